// Program store and recall: the folder, the file names, whole-file checks
// before anything changes, and the download of a recalled program to a
// connected simulated processor.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <random>

#include "brevik/model/ProgramFile.h"
#include "brevik/ui/FStatic.h"
#include "brevik/ui/core/GraphModes.h"
#include "brevik/ui/core/ProgramStore.h"
#include "support/WidgetEvents.h"
#include "tests/brevik/ui/ViewLinkRig.h"

namespace brevik {
namespace {

using platform::Bytes;

// A program unlike the default one in every part the file carries.
CAudio_Data BusyProgram()
{
    CAudio_Data p;
    p.SetProgramName("Hall 2");
    p.GetInput(0).SetName("Mic");
    p.GetInput(0).GetFilter(3).SetGainIndex(340);
    for (int i = 0; i < kViewOutputs; ++i) {
        CAudio_OutData& out = p.GetOutput(i);
        out.SetGain(300 + 20 * i);
        out.SetDelay(100 * i);
        out.SetPolarity(static_cast<std::uint8_t>(i % 2));
        out.SetLimiterThreshold(100 + i);
        out.GetFilter(1).SetFrequency(2000 + 100 * i);
    }
    p.GetOutput(2).GetHighPass().SetFrequency(80);
    return p;
}

bool WriteFile(const QString& path, const Bytes& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) &&
           f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

TEST(ProgramStore, SuffixIsAddedWhenTheFileNameLacksIt)
{
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/m/test", "/m/test.dia"},
        {"/m/test.dia", "/m/test.dia"},
        {"/m/TEST.DIA", "/m/TEST.DIA.dia"},
        {"/m/old.dia.bak", "/m/old.dia.bak"},
        {"/m/x.dia/live", "/m/x.dia/live.dia"},  // the folder's name does not count
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramPathFor(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.written)) << c.chosen;
}

TEST(ProgramStore, FolderIsMadeUnderTheStartFolderOnce)
{
    QTemporaryDir start;
    ASSERT_TRUE(start.isValid());
    CAudio_Data program;
    CProgramStore store(program);
    store.SetStartFolder(start.path());
    store.SetStartFolder(QDir::tempPath());  // later calls change nothing
    EXPECT_EQ(store.StartFolder(), QDir(start.path()).absolutePath());
    EXPECT_EQ(store.StorePath(), QDir(start.path()).filePath("MusicFile/*.dia"));
    EXPECT_EQ(store.RecallPath(), store.StorePath());

    store.PrepareFolder();
    EXPECT_TRUE(QFileInfo(store.MusicFolder()).isDir());
    store.PrepareFolder();  // there already

    // A file of that name is left alone.
    QTemporaryDir other;
    ASSERT_TRUE(WriteFile(QDir(other.path()).filePath("MusicFile"), {1, 2}));
    CProgramStore second(program);
    second.SetStartFolder(other.path());
    second.PrepareFolder();
    EXPECT_TRUE(QFileInfo(second.MusicFolder()).isFile());
}

TEST(ProgramStore, StoreAndOfflineRecallRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CAudio_Data busy = BusyProgram();
    CProgramStore storing(busy);
    QString written;
    ASSERT_EQ(storing.Store(QDir(dir.path()).filePath("live"), &written), ProgramStoreResult::Stored);
    EXPECT_EQ(written, QDir(dir.path()).filePath("live.dia"));

    CAudio_Data program;
    program.SetDeviceId(4);
    program.SetAllDirty(0);
    CProgramStore recalling(program);
    CCommand link;
    ASSERT_EQ(recalling.Recall(written, nullptr), ProgramRecallResult::Recalled);
    // The file's program, everything shown marked for sending (which starts
    // the crossover ramps afresh).
    CAudio_Data expected;
    ASSERT_TRUE(LoadProgramFile(expected, written));
    expected.SetAllDirty(1);
    EXPECT_EQ(StoreProgram(program), StoreProgram(expected));
    EXPECT_EQ(program.GetProgramName(), "Hall 2");
    EXPECT_EQ(link.QueueSize(), 0);
    EXPECT_EQ(program.GetDownloadMode(), 0);
    EXPECT_EQ(program.GetDeviceId(), 4) << "the file does not carry the id";
    EXPECT_TRUE(program.GetInput(0).IsLevelPending());
    EXPECT_TRUE(program.GetOutput(3).IsLimiterPending());
    EXPECT_EQ(program.GetOutput(0).GetOn(), 1);
}

TEST(ProgramStore, StoreFailureIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.dia"));
    CAudio_Data program;
    CProgramStore store(program);
    EXPECT_EQ(store.Store(QDir(dir.path()).filePath("missing/live")), ProgramStoreResult::WriteError);
    EXPECT_EQ(store.Store(QDir(dir.path()).filePath("taken.dia")), ProgramStoreResult::WriteError);
}

TEST(ProgramStore, BadFileChangesNothing)
{
    QTemporaryDir dir;
    const Bytes good = StoreProgram(BusyProgram());
    std::mt19937 random(11);
    Bytes noise(good.size());
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(random());
    // The header, then a program name claiming four gigabytes.
    const Bytes hostile = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x'};
    Bytes trailing = good;
    trailing.push_back(0);

    const struct {
        const char* what;
        std::optional<Bytes> bytes;  // none: no file at all
    } cases[] = {
        {"empty", Bytes{}},
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"one byte short", Bytes(good.begin(), good.end() - 1)},
        {"trailing bytes", trailing},
        {"hostile lengths", hostile},
        {"noise", noise},
        {"missing", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(dir.path()).filePath(QString::fromUtf8(c.what) + ".dia");
        if (c.bytes) {
            ASSERT_TRUE(WriteFile(path, *c.bytes));
        }

        CAudio_Data program;
        program.SetAllDirty(0);
        program.GetOutput(1).SetGain(123);
        const Bytes before = StoreProgram(program);
        CCommand link;
        CProgramStore store(program);
        EXPECT_EQ(store.Recall(path, &link), ProgramRecallResult::ReadError);
        EXPECT_EQ(StoreProgram(program), before);
        EXPECT_EQ(link.QueueSize(), 0);
        EXPECT_EQ(program.GetDownloadMode(), 0);
        EXPECT_EQ(program.GetOutput(0).GetOn(), 1);
        EXPECT_FALSE(program.GetOutput(0).IsLevelPending());
    }
}

// The graph keeps the band last under the mouse after its dialog has gone;
// a recall must leave that band where it was, so the graph's next release
// touches the recalled band and not freed memory.
TEST(ProgramStore, RecallLeavesEveryFilterWhereTheGraphHoldsIt)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("hall.dia");
    ASSERT_TRUE(SaveProgramFile(BusyProgram(), path));

    CAudio_Data program;
    CFStatic graph;
    graph.resize(760, 300);
    graph.AttachData(&program);
    graph.InitGraph();
    graph.SelectOutput(0);
    graph.SetDisplayMode(GRAPH_OUTPUT_EQ);
    CFilter& band = program.GetOutput(0).GetFilter(0);
    band.SetFlat(false);
    const Rect handle = band.GetBandHandle();
    testsupport::Hover(graph, {handle.Center().x, handle.Center().y});
    ASSERT_EQ(graph.State().Current(), &band);
    graph.SetDisplayMode(GRAPH_OVERVIEW);  // the output dialog closed

    CProgramStore store(program);
    ASSERT_EQ(store.Recall(path, nullptr), ProgramRecallResult::Recalled);
    EXPECT_EQ(&program.GetOutput(0).GetFilter(0), &band);
    EXPECT_EQ(program.GetOutput(1).GetFilter(1).GetFrequency(), 2100);
    testsupport::Release(graph, {10, 10});
    EXPECT_FALSE(band.IsBandDragged());

    // Opening the file as a document reads it the same way.
    ASSERT_TRUE(LoadProgramFile(program, path));
    EXPECT_EQ(&program.GetOutput(0).GetFilter(0), &band);
}

// Connected: the outputs go quiet on the device first, everything else of
// the recalled program follows, and its level blocks come last.
TEST(ProgramStore, ConnectedRecallDownloadsWithTheOutputsMutedFirst)
{
    linkrig::Rig rig;
    ASSERT_TRUE(rig.ConnectAndReadBack());
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("hall.dia");
    ASSERT_TRUE(SaveProgramFile(BusyProgram(), path));

    const std::size_t before = rig.line->ReceivedFrames().size();
    CProgramStore store(rig.program);
    ASSERT_EQ(store.Recall(path, &rig.link), ProgramRecallResult::Recalled);
    EXPECT_EQ(rig.link.QueueSize(), 4);
    EXPECT_EQ(rig.program.GetDownloadMode(), 1);

    ASSERT_TRUE(rig.Run([&] { return rig.AllSent(); }));
    EXPECT_EQ(rig.program.GetDownloadMode(), 0);
    rig.ExpectProgramEqualsDevice();
    EXPECT_EQ(rig.program.GetProgramName(), "Hall 2");

    const auto frames = rig.line->ReceivedFrames();
    std::vector<simproc::Bytes> writes;
    for (std::size_t i = before; i < frames.size(); ++i)
        if (frames[i][1] == simproc::brevik_wire::kWrite)
            writes.push_back(frames[i]);
    ASSERT_GT(writes.size(), 8u);
    const auto isOutputLevel = [](const simproc::Bytes& f) {
        return f[4] == simproc::brevik_wire::kOutputBlock && f[6] == simproc::brevik_wire::kLevel;
    };
    for (int i = 0; i < kViewOutputs; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(isOutputLevel(writes[static_cast<std::size_t>(i)]));
        EXPECT_EQ(writes[static_cast<std::size_t>(i)][5], i);
        EXPECT_EQ(writes[static_cast<std::size_t>(i)][9], 0) << "off";
    }
    // The level blocks of the recall close the download.
    const std::size_t n = writes.size();
    for (std::size_t i = 4; i < n; ++i) {
        const bool level = writes[i][6] == simproc::brevik_wire::kLevel;
        EXPECT_EQ(level, i >= n - 5) << "write " << i;
    }
    EXPECT_TRUE(rig.boxes.empty());
}

}  // namespace
}  // namespace brevik
