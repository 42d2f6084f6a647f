#include "corvane/model/ChannelNames.h"
#include "corvane/model/ChInData.h"
#include "corvane/model/ChOutData.h"
#include "corvane/model/FrameFamily.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <utility>

using namespace corvane;

TEST(ChannelNamesTest, NamesKeepPrintableAsciiUpToTheLimit)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Box1"), QStringLiteral("Box1")},
        {QStringLiteral("ABCDEFGHIJ"), QStringLiteral("ABCDEFGH")},
        {QStringLiteral("        "), QStringLiteral("        ")},
        {QStringLiteral("名字AB"), QStringLiteral("AB")},
        {QStringLiteral("A名B字CDEFGHIJ"), QStringLiteral("ABCDEFGH")},
        {QStringLiteral("a\tb\x7f c~"), QStringLiteral("ab c~")},
        {QStringLiteral("x\U0001F600y"), QStringLiteral("xy")},
        {QString(), QString()},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(FilterName(typed, 8), kept) << typed.toStdString();
    EXPECT_EQ(FilterName(QStringLiteral("Program-Name-Long"), 12), QStringLiteral("Program-Name"));
}

// A channel name keeps printable ASCII and the characters the device's code
// page writes in two bytes, within a byte count, and ends before the first
// character that does not fit.
TEST(ChannelNamesTest, ChannelNamesKeepTwoByteCharactersWithinTheBytes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"VeryLongName", "VeryLon"},
        {"中文中文", "中文中"},
        {"ABCDEF中G", "ABCDEF"},
        {"ABCDE中G", "ABCDE中"},
        {"Sub\u00e9woofer", "Sub\u00e9wo"},
        {"a\tb\x7f c", "ab c"},
        {"x\U0001F600y\u20ACz", "xyz"},
        {"", ""},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(FilterChannelName(QString::fromUtf8(typed), 7), QString::fromUtf8(kept)) << typed;
}

// A record's name shows as the device holds it once sent, in both families:
// 7 bytes at most, two-byte characters whole; the record keeps its name. A
// typed name is stored that way.
TEST(ChannelNamesTest, NamesShowAndAreStoredAsTheDeviceHoldsThem)
{
    struct Case {
        const char* name;  // UTF-8
        const char* shown;
    };
    const Case cases[] = {
        {"Box1", "Box1"},
        {"VeryLongName", "VeryLon"},
        {"ABCDE中", "ABCDE中"},
        {"ABCDEF中", "ABCDEF"},
        {"中文中文", "中文中"},
        {"", ""},
    };
    for (const CFrameFamily* frames : {&CompactFamily(), &WideFamily()}) {
        EXPECT_EQ(frames->ChannelNameSize(), 7u);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            CChInData record;
            record.SetName(platform::ToDevice(QString::fromUtf8(c.name)));
            EXPECT_EQ(ShownChannelName(record.name, *frames), QString::fromUtf8(c.shown));
            EXPECT_EQ(record.name, platform::ToDevice(QString::fromUtf8(c.name)));
        }
        CChOutData output;
        StoreChannelName(output, QStringLiteral("名Subwoofer-L"), *frames);
        EXPECT_EQ(output.name, platform::ToDevice(QStringLiteral("名Subwo")));
        EXPECT_EQ(output.GetWholeChanged(), 1);
    }
}
