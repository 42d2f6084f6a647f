#include "corvane/model/ChannelNames.h"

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
        EXPECT_EQ(FilterName(typed), kept) << typed.toStdString();
    EXPECT_EQ(FilterName(QStringLiteral("Program-Name-Long"), 12), QStringLiteral("Program-Name"));
}
