// Saving a program file on a disk that runs full: the save says so and the
// old file stays byte for byte, with no half-written file left beside it.
#include <QStringList>
#include <gtest/gtest.h>

#include "brevik/model/Audio_Data.h"
#include "brevik/model/ProgramFile.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

using namespace brevik;

namespace {

// Beyond this a write goes straight to the file instead of its buffer.
constexpr qint64 kSaveBuffer = 16 * 1024;

struct Case {
    const char* what;
    bool large;  // a new file beyond the save buffer (a long program name)
    qint64 freeBytes;
};

const Case kCases[] = {
    {"small_disk_full", false, 0},
    {"small_one_page_free", false, 4096},
    {"large_disk_full", true, 0},
    {"large_one_page_free", true, 4096},
};

class BrevikSaveOnFullDisk : public testsupport::FullDiskTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(BrevikSaveOnFullDisk, FailsAndKeepsTheOldFile)
{
    const Case& c = GetParam();
    const QString name = QStringLiteral("program.dia");
    const QString path = OnDisk(name);
    CAudio_Data program;
    ASSERT_TRUE(SaveProgramFile(program, path));
    const testsupport::Bytes old = testsupport::ReadFileBytes(path.toStdString());

    program.SetProgramName(c.large ? platform::ByteString(20000, 'P') : "Changed");
    const auto size = static_cast<qint64>(StoreProgram(program).size());
    ASSERT_EQ(size > kSaveBuffer, c.large) << size;
    ASSERT_GT(size, c.freeBytes);
    FillLeaving(c.freeBytes);

    EXPECT_FALSE(SaveProgramFile(program, path));
    EXPECT_EQ(testsupport::ReadFileBytes(path.toStdString()), old);
    QStringList expected{kFiller, name};
    expected.sort();
    EXPECT_EQ(Files().join(u' ').toStdString(), expected.join(u' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, BrevikSaveOnFullDisk, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });
