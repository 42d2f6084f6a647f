// Saving the ".dia" live settings and the ".dat" bank on a disk that runs
// full: the store says so and the old file stays byte for byte, with no
// half-written file left beside it.
#include <QStringList>
#include <gtest/gtest.h>

#include "corvane/model/CorvaneDoc.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

using namespace corvane;

namespace {

// Beyond this a write goes straight to the file instead of its buffer.
constexpr qint64 kSaveBuffer = 16 * 1024;

enum class Kind { Dia, Dat };

struct Case {
    const char* what;
    Kind kind;
    bool large;      // a new file beyond the save buffer
    qint64 freeBytes;
};

const Case kCases[] = {
    {"dia_small_disk_full", Kind::Dia, false, 0},
    {"dia_large_disk_full", Kind::Dia, true, 0},
    {"dia_large_one_page_free", Kind::Dia, true, 4096},
    {"dat_disk_full", Kind::Dat, true, 0},
    {"dat_two_pages_free", Kind::Dat, true, 8192},
};

bool Store(const CCorvaneDoc& doc, Kind kind, const QString& path)
{
    return kind == Kind::Dia ? doc.StoreLiveSettingsFile(path) : doc.StoreProgramsFile(path);
}

platform::Bytes Bytes(const CCorvaneDoc& doc, Kind kind)
{
    return kind == Kind::Dia ? doc.StoreLiveSettings() : doc.StorePrograms();
}

// The document's settings changed; long channel names make a large ".dia"
// (a bank is larger than the buffer as it is).
void Change(CCorvaneDoc& doc, bool large)
{
    const platform::ByteString name = large ? platform::ByteString(5000, 'N') : "New";
    CAudioData& audio = doc.GetSettings();
    audio.GetInput(0)->gain = 77;
    for (int i = 0; i < 4; ++i)
        audio.GetInput(i)->name = name;
    for (int j = 0; j < 8; ++j)
        audio.GetOutput(j)->name = name;
    for (ProgramRecord& program : doc.GetPrograms())
        program.programName = "New";
}

class CorvaneSaveOnFullDisk : public testsupport::FullDiskTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(CorvaneSaveOnFullDisk, FailsAndKeepsTheOldFile)
{
    const Case& c = GetParam();
    const QString name = c.kind == Kind::Dia ? QStringLiteral("live.dia") : QStringLiteral("bank.dat");
    const QString path = OnDisk(name);
    CCorvaneDoc doc;
    ASSERT_TRUE(Store(doc, c.kind, path));
    const testsupport::Bytes old = testsupport::ReadFileBytes(path.toStdString());

    Change(doc, c.large);
    const auto size = static_cast<qint64>(Bytes(doc, c.kind).size());
    ASSERT_EQ(size > kSaveBuffer, c.large) << size;
    ASSERT_GT(size, c.freeBytes);
    FillLeaving(c.freeBytes);

    EXPECT_FALSE(Store(doc, c.kind, path));
    EXPECT_EQ(testsupport::ReadFileBytes(path.toStdString()), old);
    QStringList expected{kFiller, name};
    expected.sort();
    EXPECT_EQ(Files().join(u' ').toStdString(), expected.join(u' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, CorvaneSaveOnFullDisk, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });
