#include "corvane/panels/ProgramTransfer.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "corvane/link/Connect.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/model/CorvaneMessages.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/Frames.h"
#include "corvane/panels/ProgramFiles.h"
#include "platform/QueueStepper.h"
#include "platform/wm/WindowMessages.h"
#include "platform/wm/WndTarget.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "support/EventLoop.h"
#include "support/LineWatch.h"
#include "support/TestSupport.h"
#include "tools/simproc/CorvaneDevice.h"
#include "tools/simproc/Line.h"
#include "tests/corvane/link/SimDeviceState.h"

using namespace corvane;

namespace {

struct FakeState : IPanelLinkState {
    bool linked = true;
    bool wait = false;
    bool IsLinked() const override { return linked; }
    bool ActionsWait() const override { return wait; }
    int holds = 0;
    void HoldChangesUntilDrained() override { ++holds; }
};

struct FakeReport : IProgramReport {
    std::vector<QString> boxes;
    int recalls = 0;
    bool bandsOn = false;
    int namesChanged = 0;
    void ShowBox(const QString& text) override { boxes.push_back(text); }
    // The transfer's recalled hook.
    void ShowRecalledSettings(bool on)
    {
        ++recalls;
        bandsOn = on;
    }
    void ProgramNamesChanged() override { ++namesChanged; }
};

// A panel's program actions over a link without a port: frames only queue.
struct Bench {
    explicit Bench(ModelId id)
        : model(Describe(id)), link(model), files(doc), transfer(link, doc, model, state, files, report)
    {
        link.SetSettings(&doc.GetSettings());
        transfer.SetRecalledHook([this](bool on) { report.ShowRecalledSettings(on); });
        files.OnFirstUpdate(QString::fromStdString(dir));
    }
    ~Bench() { QDir(QString::fromStdString(dir)).removeRecursively(); }

    struct Sent {
        int command, program, channel;
    };
    std::vector<Sent> Drain()
    {
        std::vector<Sent> sent;
        while (const platform::CSendData* head = link.QueueHead()) {
            const auto& b = head->GetBytes();
            sent.push_back({b[1], b[3], b[4]});
            link.DequeueHead();
        }
        return sent;
    }

    std::string dir = testsupport::MakeTempDir();
    const ModelDescriptor& model;
    CCorvaneDoc doc;
    CConnect link;
    FakeState state;
    FakeReport report;
    CProgramFiles files;
    CProgramTransfer transfer;
};

struct PlanCase {
    ModelId id;
    int store, storeAll, readAll;
};

constexpr PlanCase kPlans[] = {
    {ModelId::Tarvo, 13, 390, 360},
    {ModelId::Selka, 13, 300, 270},
    {ModelId::Wenro, 7, 210, 360},
    {ModelId::Ulmo, 7, 210, 360},
};

}  // namespace

// Each device action queues its model's frames, in order: recall 'Q' of the
// twelve channels, store the name and then outputs before inputs, store-all
// and read-all per program.
TEST(ProgramTransferTest, PlanFrameCountsPerModel)
{
    for (const PlanCase& c : kPlans) {
        SCOPED_TRACE(Describe(c.id).title);
        Bench b(c.id);
        const ProgramPlan& plan = b.transfer.Plan();

        ASSERT_TRUE(b.transfer.Perform(PROGRAM_RECALL_FROM_DEVICE, 4, 0, "x"));
        const auto recall = b.Drain();
        ASSERT_EQ(recall.size(), 12u);
        for (std::size_t k = 0; k < recall.size(); ++k) {
            EXPECT_EQ(recall[k].command, CMD_QUERY);
            EXPECT_EQ(recall[k].program, 5);
            EXPECT_EQ(recall[k].channel, static_cast<int>(k));
        }

        ASSERT_TRUE(b.transfer.Perform(PROGRAM_STORE_TO_DEVICE, 4, 0, "x"));
        const auto store = b.Drain();
        ASSERT_EQ(static_cast<int>(store.size()), c.store);
        EXPECT_EQ(store[0].channel, kNameChannel);
        EXPECT_EQ(store[1].channel, kFirstOutputChannel);
        EXPECT_EQ(store[static_cast<std::size_t>(plan.store.outputs) + 1].channel, 0);
        for (const auto& s : store)
            EXPECT_EQ(s.program, 5);

        ASSERT_TRUE(b.transfer.Perform(PROGRAM_STORE_ALL_TO_DEVICE, 0, 0, {}));
        const auto storeAll = b.Drain();
        ASSERT_EQ(static_cast<int>(storeAll.size()), c.storeAll);
        EXPECT_EQ(storeAll.back().program, 30);

        ASSERT_TRUE(b.transfer.Perform(PROGRAM_RECALL_ALL_FROM_DEVICE, 0, 0, {}));
        const auto readAll = b.Drain();
        ASSERT_EQ(static_cast<int>(readAll.size()), c.readAll);
        EXPECT_EQ(readAll.front().command, CMD_READ_PROGRAM);
        EXPECT_EQ(readAll.back().program, 30);
        EXPECT_EQ(readAll.back().channel, kFirstOutputChannel + plan.readAll.outputs - 1);

        ASSERT_TRUE(b.transfer.Perform(PROGRAM_STORE_ALL_TO_PC, 0, 0, {}));  // downloads first
        EXPECT_EQ(static_cast<int>(b.Drain().size()), c.readAll);

        ASSERT_TRUE(b.transfer.DeleteDeviceProgramName(2));
        const auto del = b.Drain();
        ASSERT_EQ(del.size(), 1u);
        EXPECT_EQ(del[0].program, 3);
        EXPECT_EQ(del[0].channel, kNameChannel);
    }
}

namespace {

// Steps: L link opens, U link closes, u unlinked from the start, W actions
// wait, 0..7 an action (device row 2, PC row 3), R program 30 arrives, r
// program 3 arrives, D the queue has drained and a tick runs, T a tick with
// frames waiting.
struct FlagCase {
    const char* steps;
    bool current;
    bool storeAfter;
    int boxes;
    int bankStores;
    const char* box = kTextPleaseOpenComPort;
};

constexpr FlagCase kFlagCases[] = {
    {"u0", false, false, 1, 0},
    {"u2", false, false, 1, 0},
    {"u3", false, false, 1, 0},
    {"u5", false, false, 1, 0},
    {"u1", false, false, 1, 0},    // the document still takes the program
    {"L3", false, false, 0, 0},
    {"L3R", true, false, 0, 0},
    {"LR", false, false, 0, 0},    // no download was started
    {"L3R5", false, false, 0, 1},  // the bank is current: stored at once
    {"L5", false, true, 0, 0},
    {"L5R", true, false, 0, 1},    // stored after the receive step
    {"L52", false, true, 1, 0, kTextProgramsBeingRead},  // the download has still to read
    {"L32", false, false, 1, 0, kTextProgramsBeingRead},
    {"L31", false, false, 1, 0, kTextProgramsBeingRead},  // program 3 not read yet
    {"L3r1", false, false, 0, 0},                         // program 3 read
    {"L3r2", false, false, 1, 0, kTextProgramsBeingRead},
    {"L3R2", false, false, 0, 0},
    {"L3D2", false, false, 0, 0},                         // the reads are gone (a reconnect)
    {"L3U2", false, false, 1, 0},                         // unlinked
    {"L53", false, false, 0, 0},
    {"L53R", true, false, 0, 0},
    {"L2T", false, false, 0, 0},
    {"L2D", true, false, 0, 0},
    {"L2D5", false, false, 0, 1},
    {"L3RU", false, false, 0, 0},
    {"L5U", false, false, 0, 0},
    {"L5UR", false, false, 0, 0},
    {"L3R1", false, false, 0, 0},
    {"L3R4", false, false, 0, 0},  // a loaded bank
    {"L2D6", true, false, 0, 0},   // a PC recall leaves the flags
    {"LW3R", false, false, 0, 0},
    {"LW5", false, false, 0, 0},
};

}  // namespace

TEST(ProgramTransferTest, FlagsAcrossActionsAndLinkChanges)
{
    for (const FlagCase& c : kFlagCases) {
        SCOPED_TRACE(c.steps);
        Bench b(ModelId::Selka);
        const QString bank = QDir(b.files.MusicFolder()).filePath(QStringLiteral("bank.dat"));
        QDir().mkpath(b.files.MusicFolder());
        ASSERT_TRUE(b.doc.StoreProgramsFile(bank));
        platform::ScriptedFileDialogs dialogs;
        dialogs.answers.assign(4, bank);
        // Each bank store replaces the file stored above.
        platform::ScopedRecordingMessageBoxes replace;
        replace.answer = platform::IDYES;
        for (const char* s = c.steps; *s; ++s) {
            switch (*s) {
            case 'L': b.state.linked = true; b.transfer.OnLinkChanged(true); break;
            case 'U': b.state.linked = false; b.transfer.OnLinkChanged(false); break;
            case 'u': b.state.linked = false; break;
            case 'W': b.state.wait = true; break;
            case 'R': b.transfer.OnProgramReceived(30); break;
            case 'r': b.transfer.OnProgramReceived(3); break;
            case 'D': b.link.ClearQueue(); b.transfer.OnTick(); break;
            case 'T': b.transfer.OnTick(); break;
            default: b.transfer.Perform(*s - '0', 2, 3, QStringLiteral("Prog")); break;
            }
        }
        testsupport::PumpFor(20);
        EXPECT_EQ(b.transfer.ProgramListCurrent(), c.current);
        EXPECT_EQ(b.transfer.StoreAfterDownload(), c.storeAfter);
        EXPECT_EQ(static_cast<int>(b.report.boxes.size()), c.boxes);
        for (const QString& box : b.report.boxes)
            EXPECT_EQ(box, QString::fromLatin1(c.box));
        int stores = 0;
        for (const auto& r : dialogs.requests)
            stores += r.save ? 1 : 0;
        EXPECT_EQ(stores, c.bankStores);
        // Nothing is queued by an action refused from the start.
        if (b.state.wait || c.steps[0] == 'u') {
            EXPECT_EQ(b.link.QueueSize(), 0);
        }
    }
}

// The bank after a download is stored once the receive step is over, and
// not at all when the panel has gone before.
TEST(ProgramTransferTest, BankStoreAfterDownloadIsDeferredAndDroppedWithThePanel)
{
    platform::ScriptedFileDialogs dialogs;
    platform::ScopedRecordingMessageBoxes boxes;
    dialogs.answers.assign(2, QStringLiteral("/nonexistent/bank.dat"));
    {
        Bench b(ModelId::Tarvo);
        b.transfer.Perform(PROGRAM_STORE_ALL_TO_PC, 0, 0, {});
        b.transfer.OnProgramReceived(30);
        EXPECT_TRUE(dialogs.requests.empty());
        testsupport::PumpUntil([&] { return !dialogs.requests.empty(); });
        EXPECT_EQ(dialogs.requests.size(), 1u);
    }
    {
        auto b = std::make_unique<Bench>(ModelId::Tarvo);
        b->transfer.Perform(PROGRAM_STORE_ALL_TO_PC, 0, 0, {});
        b->transfer.OnProgramReceived(30);
        b.reset();
        testsupport::PumpFor(30);
        EXPECT_EQ(dialogs.requests.size(), 1u);
    }
}

// A stored program starts as the document's and takes the listed fields,
// the gate threshold and the second flag byte of the model's channels; the
// channels beyond the model keep the document's values.
TEST(ProgramTransferTest, ModelToProgramCopiesFirst)
{
    CAudioData audio;
    audio.SetProgramName("Live");
    CChInData& in = *audio.GetInput(1);
    in.gain = 77;
    in.switchByte = 1;
    in.spareByte = 9;
    in.gateThreshold = 33;
    in.bands[2].bandwidth = 41;
    in.SetName("Vox");
    CChOutData& out = *audio.GetOutput(3);
    out.highPassFrequency = 500;
    out.limiterRelease = 4;
    out.SetName("LongName12");
    audio.GetInput(3)->gain = 5;

    ProgramRecord base;
    base.outputs[3].spareByte = 7;
    base.inputs[3].gain = 99;
    ProgramRecord program = base;
    SettingsToProgram(program, audio, {2, 4});

    EXPECT_EQ(program.programName, "Live");
    EXPECT_EQ(program.inputs[1].gain, 77);
    EXPECT_EQ(program.inputs[1].firstFlag, 1);
    EXPECT_EQ(program.inputs[1].secondFlag, 9);
    EXPECT_EQ(program.inputs[1].gateThreshold, 33);
    EXPECT_EQ(program.inputs[1].bands[2].bandwidth, 41);
    EXPECT_EQ(program.inputs[1].name, "Vox");
    EXPECT_EQ(program.outputs[3].highPassFrequency, 500);
    EXPECT_EQ(program.outputs[3].limiterRelease, 4);
    EXPECT_EQ(program.outputs[3].name, "LongName12");
    EXPECT_EQ(program.outputs[3].spareByte, 7);
    EXPECT_EQ(program.inputs[3], base.inputs[3]);
    EXPECT_EQ(program.outputs[4], base.outputs[4]);
}

// Store Program to Device: a typed name is held to what the device gives
// back (8 on Wide models); an emptied name keeps the row's name.
TEST(ProgramTransferTest, StoreToDeviceNames)
{
    struct Case {
        ModelId id;
        const char* typed;
        const char* rowName;
        const char* stored;
    } cases[] = {
        {ModelId::Tarvo, "Concert Hall 1", "Old", "Concert Hall"},
        {ModelId::Wenro, "Concert Hall 1", "Old", "Concert "},
        {ModelId::Tarvo, "", "Old", "Old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Bench b(c.id);
        b.transfer.Perform(PROGRAM_STORE_TO_DEVICE, 6, 0, QString::fromLatin1(c.rowName));
        b.Drain();
        b.transfer.Perform(PROGRAM_STORE_TO_DEVICE, 6, 0, QString::fromLatin1(c.typed));
        EXPECT_EQ(b.transfer.DeviceProgramNames()[6], QString::fromLatin1(c.stored));
        EXPECT_EQ(b.transfer.PcProgramNames()[6], QString::fromLatin1(c.stored));
        EXPECT_EQ(b.doc.GetSettings().GetProgramName(), c.stored);
    }
    // Unlinked the document takes the program, the device list stays.
    Bench b(ModelId::Selka);
    b.state.linked = false;
    b.doc.GetSettings().GetOutput(2)->gain = 17;
    b.transfer.Perform(PROGRAM_STORE_TO_DEVICE, 0, 0, QStringLiteral("Offline"));
    EXPECT_EQ(b.doc.GetPrograms()[0].outputs[2].gain, 17);
    EXPECT_EQ(b.transfer.PcProgramNames()[0], QStringLiteral("Offline"));
    EXPECT_EQ(b.transfer.DeviceProgramNames()[0], QString());
    EXPECT_EQ(b.link.QueueSize(), 0);
}

// A PC recall makes the program live and marks every parameter (and, where
// the model has them, the gates) for sending, and each of the model's
// channels whose name it changes for a whole-channel store, as a name edit
// does; every name of the model's channels is the user's; it works unlinked.
TEST(ProgramTransferTest, RecallFromPcMarksEverything)
{
    for (ModelId id : {ModelId::Tarvo, ModelId::Wenro}) {
        Bench b(id);
        b.state.linked = false;
        CAudioData& audio = b.doc.GetSettings();
        ProgramRecord& program = b.doc.GetPrograms()[4];
        program.programName = "Five";
        program.inputs[0].gain = 55;
        audio.GetOutput(0)->name = program.outputs[0].name = "Same";
        audio.GetOutput(1)->name = "Old";
        program.outputs[1].name = "Horn";
        program.outputs[5].name = "Past";  // beyond Wenro's four outputs
        ASSERT_TRUE(b.transfer.Perform(PROGRAM_RECALL_FROM_PC, 0, 4, {}));
        EXPECT_EQ(audio.GetProgramName(), "Five");
        EXPECT_EQ(audio.GetInput(0)->gain, 55);
        EXPECT_EQ(audio.GetInput(0)->GetGeneralChanged(), 1);
        EXPECT_EQ(audio.GetOutput(0)->GetCrossoverChanged(), 1);
        EXPECT_EQ(audio.GetInput(0)->GetGateChanged(), id == ModelId::Wenro ? 1 : 0);
        EXPECT_EQ(audio.GetOutput(1)->name, "Horn");
        EXPECT_EQ(audio.GetOutput(1)->GetWholeChanged(), 1);
        EXPECT_TRUE(audio.GetOutput(1)->IsUserMarked(audio.GetOutput(1)->name));
        // The same name goes only if a read brings the device's other one.
        EXPECT_EQ(audio.GetOutput(0)->GetWholeChanged(), 0);
        EXPECT_TRUE(audio.GetOutput(0)->IsUserMarked(audio.GetOutput(0)->name));
        EXPECT_EQ(audio.GetOutput(5)->GetWholeChanged(), id == ModelId::Tarvo ? 1 : 0);
        EXPECT_EQ(b.report.recalls, 1);
        EXPECT_FALSE(b.report.bandsOn);
        EXPECT_TRUE(b.report.boxes.empty());
    }
}

// "ReCall Program From PC" of a program made from live settings loaded from
// a file that holds half a character in an output name (saved before names
// were cut at a whole character): the channel's whole frame carries the name
// without it, and no frame carries the half character.
TEST(ProgramTransferTest, APcRecallOfLoadedSettingsSendsNoHalfCharacter)
{
    Bench b(ModelId::Tarvo);
    platform::Bytes file = CCorvaneDoc().StoreLiveSettings();
    const platform::Bytes box1 = {4, 'B', 'o', 'x', '1'};  // output 1's name
    const auto at = std::search(file.begin(), file.end(), box1.begin(), box1.end());
    ASSERT_NE(at, file.end());
    const platform::Bytes split = {4, 'A', 0xD6, 0xD0, 0xCE};  // "A中文" cut through "文"
    std::copy(split.begin(), split.end(), at);
    ASSERT_TRUE(b.doc.LoadLiveSettings(file));
    CAudioData& settings = b.doc.GetSettings();
    SettingsToProgram(*b.doc.GetProgram(4), settings, {4, 8});
    settings.GetOutput(0)->SetName("Box1");  // the window has other settings when the program is recalled
    ASSERT_TRUE(b.transfer.Perform(PROGRAM_RECALL_FROM_PC, 0, 4, {}));

    const platform::Bytes half = {'A', 0xD6, 0xD0, 0xCE};
    const platform::Bytes whole = {'A', 0xD6, 0xD0, 0};  // the name, then the field's closing 0
    int named = 0;
    while (const auto frame = FrameFamilyOf(b.model).NextChangedFrame(settings)) {
        const platform::Bytes& bytes = frame->GetBytes();
        EXPECT_EQ(std::search(bytes.begin(), bytes.end(), half.begin(), half.end()), bytes.end());
        named += std::search(bytes.begin(), bytes.end(), whole.begin(), whole.end()) != bytes.end() ? 1 : 0;
    }
    EXPECT_EQ(named, 1);
}

namespace {

constexpr int kTickMs = 100;

// Stands in for a panel on the line: port events go to the link, program
// messages to the actions; timer 1 runs the queue step with the panel
// policy, and a head freed by a reply is written at once. A tick counts on a
// written head only once the device has had its say on it, so that however
// busy the machine an answer on its way is never taken for silence.
class LinePanel : public platform::CWndTarget {
public:
    LinePanel(Bench& bench, simproc::Line* line)
        : bench_(bench), session_(bench.link, platform::kCorvanePanelPolicy), watch_(bench.link, line)
    {
    }
    ~LinePanel() override { KillTimer(1); }

    bool Open(const std::string& path)
    {
        if (!bench_.link.OpenPort(path, this))
            return false;
        SetTimer(1, kTickMs);
        return true;
    }

    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM w, platform::LPARAM) override
    {
        switch (msg) {
        case platform::WM_DEFAULT_COM_MSG:
            if (platform::LoWord(w) & platform::EV_RXCHAR)
                bench_.link.OnReceive();
            WriteFreedHead();
            break;
        case WM_PROGRAM_RECALLED: bench_.transfer.OnProgramRecalled(static_cast<int>(w)); break;
        case WM_PROGRAM_RECEIVED: bench_.transfer.OnProgramReceived(static_cast<int>(w)); break;
        case WM_PROGRAM_NAMES_RECEIVED: bench_.transfer.OnProgramNamesReceived(); break;
        default: break;
        }
        return 0;
    }

    void OnTimer(platform::UINT) override
    {
        bench_.transfer.OnTick();
        if (watch_.DeviceHadItsSay())
            QueueStep();
    }

    void WriteFreedHead()
    {
        const platform::CSendData* head = bench_.link.QueueHead();
        if (head && head->GetToSend())
            QueueStep();
    }

    void QueueStep()
    {
        const platform::CSendData* head = bench_.link.QueueHead();
        if (head && head->GetToSend())
            watch_.Writing();
        if (session_.QueueStep() == platform::LinkStep::Lost)
            lost = true;
    }

    // Runs until the queue has drained (and a tick has seen it) or the link is lost.
    bool Run(int timeoutMs = 60000)
    {
        WriteFreedHead();
        return testsupport::PumpUntil([&] { return bench_.link.QueueSize() == 0 || lost; }, timeoutMs) && !lost;
    }

    bool lost = false;

private:
    Bench& bench_;
    platform::CQueueStepper session_;
    testsupport::LineWatch watch_;
};

struct LineCase {
    ModelId id;
    simproc::Model sim;
};

}  // namespace

// Through the simulated processor on a pseudo-terminal: a download fills
// the bank, store-all puts it on a device whose programs were changed, and
// a second download after the bank was cleared gives back what was stored;
// a single recall makes a program live.
TEST(ProgramTransferTest, DeviceRoundTripThroughTheSimulator)
{
    const LineCase cases[] = {
        {ModelId::Tarvo, simproc::Model::Tarvo},
        {ModelId::Selka, simproc::Model::Selka},
        {ModelId::Wenro, simproc::Model::Wenro},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(Describe(c.id).title);
        ResetDeviceIds();
        SetCurrentDeviceId(1);
        std::string error;
        auto line = simproc::Line::Start(std::make_unique<simproc::CorvaneDevice>(c.sim), &error);
        ASSERT_TRUE(line) << error;
        line->With<simproc::CorvaneDevice>([](simproc::CorvaneDevice& d) { simstate::Randomize(d, 1); });

        Bench b(c.id);
        LinePanel panel(b, line.get());
        ASSERT_TRUE(panel.Open(line->LinePath()));
        b.transfer.OnLinkChanged(true);

        // The names, as the link start reads them.
        for (int p = 1; p <= 30; ++p) {
            b.link.Enqueue(FrameFamilyOf(b.model).BuildReadProgramName(p));
        }
        ASSERT_TRUE(panel.Run());
        const std::size_t nameBytes = static_cast<std::size_t>(b.transfer.NameLimit());
        line->With<simproc::CorvaneDevice>([&](simproc::CorvaneDevice& d) {
            EXPECT_EQ(b.transfer.DeviceProgramNames()[0].toStdString(),
                      simstate::Trimmed(d.programs[1].name.data(), nameBytes));
        });

        ASSERT_TRUE(b.transfer.Perform(PROGRAM_RECALL_ALL_FROM_DEVICE, 0, 0, {}));
        ASSERT_TRUE(panel.Run());
        ASSERT_TRUE(b.transfer.ProgramListCurrent());
        const CCorvaneDoc::ProgramBank stored = b.doc.GetPrograms();

        line->With<simproc::CorvaneDevice>([](simproc::CorvaneDevice& d) { simstate::Randomize(d, 2); });
        ASSERT_TRUE(b.transfer.Perform(PROGRAM_STORE_ALL_TO_DEVICE, 0, 0, {}));
        ASSERT_TRUE(panel.Run());
        EXPECT_TRUE(testsupport::PumpUntil([&] { return b.transfer.ProgramListCurrent(); }));
        line->With<simproc::CorvaneDevice>([&](simproc::CorvaneDevice& d) {
            EXPECT_EQ(simstate::Trimmed(d.programs[8].name.data(), nameBytes), b.doc.GetPrograms()[7].programName);
        });

        for (ProgramRecord& p : b.doc.GetPrograms())
            p = ProgramRecord{};
        ASSERT_TRUE(b.transfer.Perform(PROGRAM_RECALL_ALL_FROM_DEVICE, 0, 0, {}));
        ASSERT_TRUE(panel.Run());
        const ChannelSpan span = b.transfer.Plan().storeAll;
        for (std::size_t p = 0; p < stored.size(); ++p) {
            SCOPED_TRACE(p + 1);
            for (int i = 0; i < span.inputs; ++i) {
                InputProgramPart want = stored[p].inputs[static_cast<std::size_t>(i)];
                const InputProgramPart& got = b.doc.GetPrograms()[p].inputs[static_cast<std::size_t>(i)];
                // A Wide whole-input frame carries no switch byte: the device keeps its own.
                if (FrameFamilyOf(b.model).Variant() == ProtocolVariant::Wide)
                    want.firstFlag = got.firstFlag;
                EXPECT_EQ(got, want) << "input " << i;
            }
            for (int j = 0; j < span.outputs; ++j)
                EXPECT_EQ(b.doc.GetPrograms()[p].outputs[static_cast<std::size_t>(j)],
                          stored[p].outputs[static_cast<std::size_t>(j)]) << "output " << j;
        }

        ASSERT_TRUE(b.transfer.Perform(PROGRAM_RECALL_FROM_DEVICE, 9, 0, {}));
        ASSERT_TRUE(panel.Run());
        EXPECT_EQ(b.report.recalls, 1);
        EXPECT_TRUE(b.report.bandsOn);
        EXPECT_EQ(b.doc.GetSettings().GetInput(0)->gain, stored[9].inputs[0].gain);
        EXPECT_EQ(b.doc.GetSettings().GetOutput(1)->lowPassFrequency, stored[9].outputs[1].lowPassFrequency);
        EXPECT_EQ(b.doc.GetSettings().GetOutput(1)->GetGeneralChanged(), 0);
        b.link.ClosePort();
    }
    ResetDeviceIds();
}
