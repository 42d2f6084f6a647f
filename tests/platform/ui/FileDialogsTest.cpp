// A save dialog keeps the file type the user chose: a name typed without a
// suffix gets the chosen filter's suffix.
#include <gtest/gtest.h>

#include "platform/ui/FileDialogs.h"

namespace {

using platform::AddFilterSuffix;
using platform::FilterSuffix;

// Only the first filter in the string counts, and within it the first pattern with a real suffix.
// So "*.*" is skipped for "dia", "All files (*)" adds nothing, and a bare "*.dat" works without
// parentheses.
TEST(FileDialogs, ANameWithoutSuffixTakesTheFiltersSuffix)
{
    const QString dia = QStringLiteral("Corvane (*.dia);;All files (*)");
    struct Case {
        const char* path;
        QString filter;
        const char* saved;
    };
    // A trailing dot gets the suffix without a second dot. A path ending in "/" names no file and
    // is left alone.
    const Case cases[] = {
        {"/music/live", dia, "/music/live.dia"},
        {"/music/live.", dia, "/music/live.dia"},
        {"/music/live.dia", dia, "/music/live.dia"},
        {"/music/live.txt", dia, "/music/live.txt"},        // a suffix of its own stays
        {"/music.d/live", dia, "/music.d/live.dia"},        // the folder's dot is not the name's
        {"/music/live", QStringLiteral("All files (*)"), "/music/live"},
        {"/music/live", QStringLiteral("Programs (*.dat *.DAT)"), "/music/live.dat"},
        {"/music/live", QStringLiteral("*.dat"), "/music/live.dat"},
        {"/music/live", QStringLiteral("Any (*.* *.dia)"), "/music/live.dia"},
        {"/music/", dia, "/music/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddFilterSuffix(QString::fromUtf8(c.path), c.filter), QString::fromUtf8(c.saved))
            << c.path << " under " << c.filter.toStdString();
    EXPECT_EQ(FilterSuffix(dia), QStringLiteral("dia"));
    // "All files (*)" comes first here, so there is no suffix to give.
    EXPECT_EQ(FilterSuffix(QStringLiteral("All files (*);;Corvane (*.dia)")), QString());
}

TEST(FileDialogs, SavingAddsTheSuffixOfTheFilterTheUserChose)
{
    const QString filter = QStringLiteral("Corvane (*.dia);;All files (*)");
    platform::ScriptedFileDialogs dialogs;
    // The four answers are used up in order by the four save calls below. The empty last one
    // stands for a cancelled dialog.
    dialogs.answers = {QStringLiteral("/music/live"), QStringLiteral("/music/live"), QStringLiteral("/music/b.dia"),
                       QString()};
    EXPECT_EQ(platform::GetSaveFileName(nullptr, QStringLiteral("/music/Tarvo"), filter),
              std::optional<QString>(QStringLiteral("/music/live.dia")));
    // Choosing the suffix-less filter keeps the typed name bare.
    dialogs.selectedFilter = QStringLiteral("All files (*)");
    EXPECT_EQ(platform::GetSaveFileName(nullptr, QStringLiteral("/music/Tarvo"), filter),
              std::optional<QString>(QStringLiteral("/music/live")));
    dialogs.selectedFilter.clear();
    EXPECT_EQ(platform::GetSaveFileName(nullptr, QStringLiteral("/music/Tarvo"), filter),
              std::optional<QString>(QStringLiteral("/music/b.dia")));
    EXPECT_EQ(platform::GetSaveFileName(nullptr, QStringLiteral("/music/Tarvo"), filter), std::nullopt);  // cancel
    // Each call records its request, and save requests pass the filter string through unchanged.
    ASSERT_EQ(dialogs.requests.size(), 4u);
    EXPECT_TRUE(dialogs.requests[0].save);
    EXPECT_EQ(dialogs.requests[0].filter, filter);

    // Opening takes the name as chosen.
    dialogs.answers = {QStringLiteral("/music/live")};
    EXPECT_EQ(platform::GetOpenFileName(nullptr, QStringLiteral("/music"), filter),
              std::optional<QString>(QStringLiteral("/music/live")));
}

}  // namespace
