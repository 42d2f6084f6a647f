#include <QDir>
#include <cmath>
#include <map>
#include <string>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/FileIo.h"
#include "platform/FrequencyGrid.h"

TEST(CodePage, ChineseRoundTripsThroughGbkBytes)
{
    const QString text = QString::fromUtf8("输入数据长度错误");
    const platform::ByteString bytes = platform::ToDevice(text);
    EXPECT_EQ(bytes.size(), 16u);  // two bytes per character in GBK
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xCA);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xE4);
    EXPECT_EQ(platform::FromDevice(bytes), text);
    EXPECT_EQ(platform::FromDevice("Box1"), QStringLiteral("Box1"));
}

// A text is cut to a byte count at a whole character: a two-byte
// character that does not fit goes whole; a lead byte without its trail
// byte counts as a character of its own. WholeCharacters, what a name field
// of a file keeps, also leaves out such a byte where it ends the cut (half
// a character); one inside the text stays.
TEST(CodePage, CutToCharactersNeverSplitsATwoByteCharacter)
{
    const auto gbk = [](const char* utf8) { return platform::ToDevice(QString::fromUtf8(utf8)); };
    constexpr std::size_t kAll = platform::ByteString::npos;
    struct Case {
        platform::ByteString text;
        std::size_t maxBytes;
        platform::ByteString cut;    // CutToCharacters
        platform::ByteString whole;  // WholeCharacters
    };
    const Case cases[] = {
        {"VeryLongName", 7, "VeryLon", "VeryLon"},
        {"Box1", 7, "Box1", "Box1"},
        {"", 7, "", ""},
        {"Box1", 0, "", ""},
        {gbk("ABCDE中"), 7, gbk("ABCDE中"), gbk("ABCDE中")},
        {gbk("ABCDEF中"), 7, "ABCDEF", "ABCDEF"},
        {gbk("中文中文"), 7, gbk("中文中"), gbk("中文中")},
        {gbk("中文中文"), 8, gbk("中文中文"), gbk("中文中文")},
        {gbk("中"), 1, "", ""},
        {gbk("A中文"), 4, gbk("A中"), gbk("A中")},
        {"AB\x81", 7, "AB\x81", "AB"},                          // a lone lead byte at the end
        {"A\xD6\xD0\xCE", 4, "A\xD6\xD0\xCE", gbk("A中")},      // "A中文" cut through "文"
        {"A\xD6\xD0\xCE", kAll, "A\xD6\xD0\xCE", gbk("A中")},
        {"\xCE", 4, "\xCE", ""},
        {"ABCDEFG\xD6 ", 8, "ABCDEFG\xD6", "ABCDEFG"},         // the byte after the lead byte is past the cut
        {"A\x81 BCDEF", 3, "A\x81 ", "A\x81 "},                // a lead byte before a byte that cannot trail it
        {"\x80\xFF\x81\x7F", 3, "\x80\xFF\x81", "\x80\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " in " + std::to_string(c.maxBytes));
        EXPECT_EQ(platform::CutToCharacters(c.text, c.maxBytes), c.cut);
        EXPECT_EQ(platform::WholeCharacters(c.text, c.maxBytes), c.whole);
    }
}

TEST(FileIo, SaveReplacesWholeFileAndLoadLimitsSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.dat");
    ASSERT_TRUE(platform::SaveBytes(path, {1, 2, 3}));
    ASSERT_TRUE(platform::SaveBytes(path, {9}));
    EXPECT_EQ(platform::LoadBytes(path), platform::Bytes{9});
    EXPECT_FALSE(platform::LoadBytes(dir.filePath("missing")).has_value());
    ASSERT_TRUE(platform::SaveBytes(path, platform::Bytes(100, 7)));
    EXPECT_FALSE(platform::LoadBytes(path, 99).has_value());
    EXPECT_FALSE(platform::SaveBytes(dir.filePath("no/such/folder/x"), {1}));
}

TEST(FrequencyGrid, FollowsItsDefiningRule)
{
    using platform::FrequencyGrid;
    EXPECT_EQ(FrequencyGrid[0], 19.7);
    EXPECT_EQ(FrequencyGrid[136], 1000.0);
    EXPECT_EQ(FrequencyGrid[240], 20000.0);

    // 1000 * 2^((i-136)/24), rounded half up to three significant digits
    // below index 140 and to whole hertz from 140, but for the listed points.
    const std::map<int, double> exceptions = {{72, 158},    {76, 179},    {99, 344},   {105, 409},
                                              {140, 1123},  {142, 1190},  {182, 3776}, {217, 10374},
                                              {222, 11987}, {240, 20000}};
    for (int i = 0; i < platform::kGridPoints; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_LT(FrequencyGrid[i - 1], FrequencyGrid[i]);
        }
        if (auto it = exceptions.find(i); it != exceptions.end()) {
            EXPECT_EQ(FrequencyGrid[i], it->second);
            continue;
        }
        const double exact = 1000.0 * std::pow(2.0, (i - 136) / 24.0);
        double expected;
        if (i < 140) {
            const double scale = std::pow(10.0, 2 - static_cast<int>(std::floor(std::log10(exact))));
            expected = std::floor(exact * scale + 0.5) / scale;
        } else {
            expected = std::floor(exact + 0.5);
        }
        EXPECT_NEAR(FrequencyGrid[i], expected, 1e-9);
    }
}

TEST(QTable, MatchesBandwidthFormula)
{
    using platform::QTable;
    EXPECT_EQ(QTable[0], 28.852);
    EXPECT_EQ(QTable[5], 14.424);
    EXPECT_EQ(QTable[25], 4.8);
    EXPECT_EQ(QTable[95], 1.414);
    EXPECT_EQ(QTable[295], 0.404);
    for (int k = 1; k < platform::kQTableSize; ++k)
        EXPECT_LT(QTable[k], QTable[k - 1]) << k;
}
