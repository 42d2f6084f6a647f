// A panel's session without a widget: over a document, a curve display's
// data and recording views, it links to the simulated processor, ticks the
// link start out and routes the link's replies back; the commands reach the
// channel dialogs it keeps, and going it closes them and the link.
#include "corvane/panels/PanelSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "tests/corvane/link/SimDeviceState.h"
#include "corvane/controls/DrawMapData.h"
#include "corvane/dialogs/CopyDlg.h"
#include "corvane/dialogs/DeviceDlg.h"
#include "corvane/dialogs/InterfaceDlg.h"
#include "corvane/dialogs/ProgramAction.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/model/CorvaneMessages.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/Frames.h"
#include "corvane/panels/PanelText.h"
#include "platform/ui/FileDialogs.h"
#include "support/EventLoop.h"
#include "tools/simproc/CorvaneDevice.h"
#include "tools/simproc/Line.h"

using namespace corvane;
using testsupport::PumpUntil;

namespace {

constexpr int kWaitMs = 15000;

// Every view the session reports to, recording what matters here; the
// window hands its messages to the session as the panel does.
class Views : public platform::CWndTarget,
              public IPanelView,
              public IPanelLinkView,
              public IProgramReport,
              public IChannelDialogButtons {
public:
    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM w, platform::LPARAM l) override
    {
        if (session && session->OnMessage(msg, w, l))
            return 0;
        ++otherMessages;
        return CWndTarget::OnMessage(msg, w, l);
    }

    // IPanelView
    void ShowGain(int, const StripGain&) override {}
    void ShowGainText(int, const StripGain&) override {}
    void ShowPolarity(int, bool) override {}
    void ShowMute(int, bool) override {}
    void ShowCurveButton(int, bool) override {}
    void ShowDialogButtonsClosed(int) override {}
    void ShowDelayText(int, const QString&) override {}
    void ShowDelayCaption(int, const QString&) override {}
    void ShowName(int, const QString&) override {}
    void RedrawCurves() override { ++redraws; }
    // After the live read and after a recall.
    void RepaintPanel() override { ++repaints; }
    // IPanelLinkView
    void RunTickTimer(bool run) override { timer = run; }
    void ShowConnectionCaption(const QString& text) override { caption = text; }
    void ShowLed(bool green) override { led = green; }
    void ShowLinkText(const QString&) override {}
    void ShowDeviceId(const QString&) override {}
    void ShowPort(const QString&) override {}
    void ShowModelText(const QString& text) override { modelTexts.push_back(text); }
    void ShowProgress(int) override {}
    void ShowLevel(int channel, std::optional<int> level) override { levels.emplace_back(channel, level); }
    void InterfaceTextsArrived() override {}
    // IProgramReport
    void ShowBox(const QString& text) override { boxes.push_back(text); }
    void ProgramNamesChanged() override { ++nameChanges; }
    // IChannelDialogButtons
    void ShowDialogButtonOpen(ChannelDialogKind, int channel) override { open[channel] = true; }
    void ShowDialogButtonClosed(ChannelDialogKind, int channel) override { open[channel] = false; }

    CPanelSession* session = nullptr;
    int otherMessages = 0;
    int redraws = 0;
    bool timer = false;
    bool led = false;
    QString caption;
    int repaints = 0;
    int nameChanges = 0;
    std::vector<QString> boxes;
    std::map<int, bool> open;
    std::vector<QString> modelTexts;
    std::vector<std::pair<int, std::optional<int>>> levels;  // channel, level (none: nothing lit)
};

// A channel dialog that counts what reaches it.
class CountingDialog : public IChannelDialog {
public:
    CountingDialog(ChannelDialogKind kind, int channel) : kind_(kind), channel_(channel) {}
    ChannelDialogKind Kind() const override { return kind_; }
    int ChannelNumber() const override { return channel_; }
    void Focus() override {}
    void Reload() override { ++reloads; }
    void Refresh(int) override {}
    void RefreshCrossover() override {}
    void CloseQuietly() override { closedQuietly = true; }

    int reloads = 0;
    bool closedQuietly = false;

private:
    ChannelDialogKind kind_;
    int channel_;
};

struct Bench {
    explicit Bench(ModelId id) : model(Describe(id))
    {
        ResetDeviceIds();
        session = std::make_unique<CPanelSession>(model, doc, curves,
                                                  PanelSessionViews{views, views, views, views, views});
        views.session = session.get();
        session->Link().SetMessageHook([this](const QString& text, unsigned) { views.boxes.push_back(text); });
        session->OnFirstUpdate();
    }
    ~Bench()
    {
        End();
        ResetDeviceIds();
    }
    void End()
    {
        session.reset();
        views.session = nullptr;
    }

    CAudioData& Settings() { return doc.GetSettings(); }

    // One tick; waits until the reply to what it wrote has been handled.
    void Tick()
    {
        session->Tick();
        EXPECT_TRUE(PumpUntil([&] { return !session->Link().IsHeadWritten(); }, kWaitMs));
    }
    // Ticks until the read has been shown and nothing waits two ticks in a
    // row; false when `maxTicks` ran out.
    bool RunUntilIdle(int maxTicks = 400)
    {
        int quiet = 0;
        for (int i = 0; i < maxTicks; ++i) {
            Tick();
            quiet = views.repaints > 0 && session->Link().QueueSize() == 0 ? quiet + 1 : 0;
            if (quiet == 2)
                return true;
        }
        return false;
    }

    const ModelDescriptor& model;
    CCorvaneDoc doc;
    CDrawMapData curves{model};
    Views views;
    std::unique_ptr<CPanelSession> session;
};

// A device on a line, its state made up from `seed`.
std::unique_ptr<simproc::Line> StartDevice(ModelId id, unsigned seed)
{
    std::string error;
    auto line = simproc::Line::Start(std::make_unique<simproc::CorvaneDevice>(simstate::SimModel(id),
                                                                             std::vector<std::uint8_t>{1}),
                                     &error);
    EXPECT_TRUE(line) << error;
    if (line)
        line->With<simproc::CorvaneDevice>([&](simproc::CorvaneDevice& d) { simstate::Randomize(d, seed); });
    return line;
}

}  // namespace

// Linking ticks the link start's frames out one per tick; the device's
// replies come back as port events to the window, and the link's messages
// reach both the link logic (the read-back is shown once; on this model the
// program names turn the LED green) and the program actions (the names are
// taken). Going, the session unlinks.
TEST(PanelSession, TicksTheLinkStartOutAndRoutesTheRepliesBack)
{
    std::string error;
    auto line = simproc::Line::Start(std::make_unique<simproc::CorvaneDevice>(simproc::Model::Tarvo,
                                                                             std::vector<std::uint8_t>{7}),
                                     &error);
    ASSERT_TRUE(line) << error;
    line->With<simproc::CorvaneDevice>([](simproc::CorvaneDevice& d) { simstate::Randomize(d, 21); });
    Bench b(ModelId::Tarvo);

    const QString port = QString::fromStdString(line->LinePath());
    ASSERT_TRUE(b.session->LinkTo(port, 7));
    EXPECT_EQ(b.session->LinkLogic().PortName().toStdString(), line->LinePath());
    EXPECT_EQ(b.session->LinkLogic().DeviceId(), 7);
    EXPECT_TRUE(b.views.timer);
    const int queued = b.session->Link().QueueSize();
    ASSERT_GT(queued, 1);

    int ticks = 0;
    for (; ticks < 4 * queued && b.views.repaints == 0; ++ticks) {
        b.session->Tick();
        ASSERT_TRUE(PumpUntil([&] { return !b.session->Link().IsHeadWritten(); }, kWaitMs));
    }
    EXPECT_EQ(b.views.repaints, 1);
    EXPECT_GE(ticks, queued);
    EXPECT_EQ(line->Stats().goodFrames, static_cast<std::size_t>(ticks));
    EXPECT_TRUE(b.views.led);
    EXPECT_GE(b.views.nameChanges, 1);
    const std::size_t nameBytes = static_cast<std::size_t>(b.session->Transfer().NameLimit());
    line->With<simproc::CorvaneDevice>([&](simproc::CorvaneDevice& d) {
        simstate::ExpectLiveEqual(b.doc.GetSettings(), d);
        EXPECT_EQ(b.session->Transfer().DeviceProgramNames()[0].toStdString(),
                  simstate::Trimmed(d.programs[1].name.data(), nameBytes));
    });
    EXPECT_EQ(b.views.otherMessages, 0);
    EXPECT_TRUE(b.views.boxes.empty());

    b.End();
    EXPECT_FALSE(b.views.timer);
    EXPECT_EQ(b.views.caption, kCaptionConnection);
}

// The dialogs the session keeps are made by its factory and told of what
// the other objects change: a copy reloads the target's open dialog, a
// recall every open one; going, the session closes them quietly. Messages
// that are not the link's are left to the window.
TEST(PanelSession, CommandsReachTheOpenDialogsAndGoingClosesThem)
{
    Bench b(ModelId::Selka);
    std::vector<std::unique_ptr<CountingDialog>> made;
    b.session->DialogFactory().SetOpener(
        ChannelDialogKind::Eq, [&made](QWidget*, CAudioData*, int channel, const ModelDescriptor&, CDrawMap*, IChannelDialogHost*) {
            made.push_back(std::make_unique<CountingDialog>(ChannelDialogKind::Eq, channel));
            return made.back().get();
        });
    b.session->OpenChannelDialog(ChannelDialogKind::Eq, 1);
    b.session->OpenChannelDialog(ChannelDialogKind::Eq, 2);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(b.views.open[1]);

    ASSERT_TRUE(b.session->CopyChannel(CopyChoice{0, 1, false}));
    EXPECT_EQ(made[0]->reloads, 1);
    EXPECT_EQ(made[1]->reloads, 0);

    const int redraws = b.views.redraws;
    b.session->ShowRecalledSettings(true);
    EXPECT_EQ(made[0]->reloads, 2);
    EXPECT_EQ(made[1]->reloads, 1);
    EXPECT_EQ(b.views.redraws, redraws + 1);

    EXPECT_FALSE(b.session->OnMessage(WM_CURVE_BAND_DRAGGED, 0, 0));
    EXPECT_FALSE(b.session->OnMessage(platform::WM_USER + 1000, 0, 0));

    b.End();
    EXPECT_TRUE(made[0]->closedQuietly);
    EXPECT_TRUE(made[1]->closedQuietly);
}

namespace {

// The settings of a channel a commit writes, as the device should end.
void ExpectSettings(const CChannelData& got, const CChannelData& want)
{
    EXPECT_EQ(got.mute, want.mute);
    EXPECT_EQ(got.polarity, want.polarity);
    EXPECT_EQ(got.delay, want.delay);
    EXPECT_EQ(got.gain, want.gain);
    for (int b = 0; b < kBandCount; ++b) {
        const EqBand& g = *got.Band(b);
        const EqBand& w = *want.Band(b);
        EXPECT_EQ(g.gain, w.gain) << b;
        EXPECT_EQ(g.bandwidth, w.bandwidth) << b;
        EXPECT_EQ(g.frequency, w.frequency) << b;
        EXPECT_EQ(g.slope, w.slope) << b;
        EXPECT_EQ(g.type, w.type) << b;
    }
}

// A user's commit made as the link starts, before any channel's reply: it
// writes values the panel already held (what a read-back would call
// untouched), so only the user's marks tell them from the device's.
struct PutBackCase {
    const char* what;
    ModelId id;
    std::function<void(Bench&)> commit;
    // What the device ends with, against the model right after the commit.
    std::function<void(const CAudioData& end, const CAudioData& committed)> check;
};

const PutBackCase kPutBackCases[] = {
    {"gain moved and put back", ModelId::Tarvo,
     [](Bench& b) {
         const int gain = b.Settings().GetInput(0)->gain;
         b.session->Logic().OnFaderMoved(0, FaderPosition(b.model, gain + 30));
         b.session->Logic().OnFaderMoved(0, FaderPosition(b.model, gain));
         EXPECT_EQ(b.Settings().GetInput(0)->gain, gain);
     },
     [](const CAudioData& end, const CAudioData& committed) {
         EXPECT_EQ(end.GetInput(0)->gain, committed.GetInput(0)->gain);
     }},
    {"copy onto an input that held the same", ModelId::Wenro,
     [](Bench& b) { EXPECT_TRUE(b.session->CopyChannel(CopyChoice{0, 1, false})); },
     [](const CAudioData& end, const CAudioData& committed) {
         ExpectSettings(*end.GetInput(1), *committed.GetInput(1));
     }},
    {"program recalled from the PC that the panel held", ModelId::Selka,
     [](Bench& b) {
         SettingsToProgram(*b.doc.GetProgram(4), b.Settings(), ChannelSpan{4, 8});
         b.session->Transfer().RecallProgramFromList(4);
     },
     [](const CAudioData& end, const CAudioData& committed) {
         for (int i = 0; i < 4; ++i)
             ExpectSettings(*end.GetInput(i), *committed.GetInput(i));
         for (int j = 0; j < 8; ++j)
             ExpectSettings(*end.GetOutput(j), *committed.GetOutput(j));
     }},
};

}  // namespace

// A commit during the read that leaves a field as the panel held it at the
// link's start is the user's all the same: the read-back leaves it, and the
// device gets it.
TEST(PanelSession, ACommitOfTheValueHeldAtLinkStartReachesTheDevice)
{
    for (const PutBackCase& c : kPutBackCases) {
        SCOPED_TRACE(c.what);
        auto line = StartDevice(c.id, 88);
        ASSERT_TRUE(line);
        Bench b(c.id);
        ASSERT_TRUE(b.session->LinkTo(QString::fromStdString(line->LinePath()), 1));
        c.commit(b);
        const CAudioData committed = b.Settings();
        ASSERT_TRUE(b.RunUntilIdle());

        c.check(b.Settings(), committed);
        line->With<simproc::CorvaneDevice>([&](simproc::CorvaneDevice& d) { simstate::ExpectLiveEqual(b.Settings(), d); });
        EXPECT_TRUE(b.views.boxes.empty());
    }
}

// Two replies for one channel in one read (the device changed the channel
// between them): the fields the user did not touch show the second reply's
// values, the one the user committed stays, and the device ends equal.
TEST(PanelSession, TheLaterOfTwoRepliesForAChannelGivesTheUntouchedFields)
{
    auto line = StartDevice(ModelId::Tarvo, 89);
    ASSERT_TRUE(line);
    Bench b(ModelId::Tarvo);
    const CChOutData& out = *b.Settings().GetOutput(0);
    line->With<simproc::CorvaneDevice>([&](simproc::CorvaneDevice& d) {
        d.live[4].mute = out.mute != 0 ? 0 : 1;
        d.live[4].delay = static_cast<std::uint16_t>(out.delay + 100);
    });
    ASSERT_TRUE(b.session->LinkTo(QString::fromStdString(line->LinePath()), 1));
    const int gain = out.gain == 50 ? 60 : 50;
    b.session->Logic().OnFaderMoved(4, FaderPosition(b.model, gain));
    ASSERT_EQ(out.gain, gain);

    // Up to output 0's reply: the interface texts, 31 names and 5 channels.
    for (int i = 0; i < 37; ++i)
        b.Tick();
    ASSERT_EQ(out.mute, line->With<simproc::CorvaneDevice>([](simproc::CorvaneDevice& d) { return d.live[4].mute; }));
    std::uint8_t mute = 0;
    std::uint16_t delay = 0;
    line->With<simproc::CorvaneDevice>([&](simproc::CorvaneDevice& d) {
        d.live[4].mute = mute = d.live[4].mute != 0 ? 0 : 1;
        d.live[4].delay = delay = static_cast<std::uint16_t>(d.live[4].delay + 100);
    });
    b.session->Link().Enqueue(FrameFamilyOf(b.model).BuildQueryChannel(b.Settings(), 4, 0));
    ASSERT_TRUE(b.RunUntilIdle());

    EXPECT_EQ(out.gain, gain);
    EXPECT_EQ(out.mute, mute);
    EXPECT_EQ(out.delay, delay);
    line->With<simproc::CorvaneDevice>([&](simproc::CorvaneDevice& d) { simstate::ExpectLiveEqual(b.Settings(), d); });
    EXPECT_TRUE(b.views.boxes.empty());
}

namespace {

using simproc::CorvaneDevice;

// A processor whose every field the move looks at carries its tag: interface
// texts "A-IF1" and "A-IF2", live program "A-LIVE", programs "A-P1".."A-P30",
// all levels and input 0's gain its own.
void Mark(CorvaneDevice& d, const std::string& tag, unsigned seed, std::uint8_t level, std::uint16_t gain0)
{
    simstate::Randomize(d, seed);
    d.interface1 = CorvaneDevice::InterfaceField(tag + "-IF1", d.InterfaceWidth());
    d.interface2 = CorvaneDevice::InterfaceField(tag + "-IF2", d.InterfaceWidth());
    d.liveProgramName = CorvaneDevice::ProgramNameField(tag + "-LIVE");
    for (std::size_t p = 1; p < d.programs.size(); ++p)
        d.programs[p].name = CorvaneDevice::ProgramNameField(tag + "-P" + std::to_string(p));
    d.levels.fill(level);
    d.live[0].gain = gain0;
}

struct MoveCase {
    ModelId model;
    bool oneLine;  // B under id 2 on A's line (DeviceID's reconnect); else B on a line of its own
};

std::string MoveCaseName(const testing::TestParamInfo<MoveCase>& info)
{
    return std::string(info.param.model == ModelId::Tarvo ? "Tarvo" : "Wenro") +
           (info.param.oneLine ? "OneLineTwoIds" : "TwoLines");
}

class MoveBetweenProcessors : public testing::TestWithParam<MoveCase> {};

bool IsLiveQueryOfChannel0(const platform::CSendData* frame)
{
    return frame && frame->GetData()[1] == CMD_QUERY && frame->GetData()[3] == 0 && frame->GetData()[4] == 0;
}

}  // namespace

// A technician links to processor A, reads it and stores its programs to the
// PC, then moves to processor B: by DeviceID's reconnect to id 2 on the same
// line, or by Disconnect and Connect to another line. On one line A's answer
// to its channel-0 query comes late, after B's was written. What the window
// then shows is B's: the live settings, the header's model text, the
// interface texts, the device's program names, the live program name and
// the level lamps (A's levels never once). What the user does next writes
// only B's own: Store All Program to PC reads B's programs, editing only
// interface text 1 keeps B's text 2, Store Program to Device with the name
// emptied keeps B's program name, a polarity press keeps B's gain. A is left
// as it was; back on A, the window shows A's own again and A holds what it
// held when the panel left it.
TEST_P(MoveBetweenProcessors, NothingOfTheFirstIsShownOrWrittenAsTheSeconds)
{
    const MoveCase c = GetParam();
    const simproc::Model sim = simstate::SimModel(c.model);
    std::string error;
    auto lineA = simproc::Line::Start(std::make_unique<CorvaneDevice>(sim, std::vector<std::uint8_t>{1}), &error);
    ASSERT_TRUE(lineA) << error;
    std::unique_ptr<simproc::Line> lineB;
    if (c.oneLine) {
        lineA->AddDevice(std::make_unique<CorvaneDevice>(sim, std::vector<std::uint8_t>{2}));
    } else {
        lineB = simproc::Line::Start(std::make_unique<CorvaneDevice>(sim, std::vector<std::uint8_t>{1}), &error);
        ASSERT_TRUE(lineB) << error;
    }
    const auto withA = [&](auto f) { return lineA->With<CorvaneDevice>(f); };
    const auto withB = [&](auto f) {
        return c.oneLine ? lineA->WithDevice<CorvaneDevice>(1, f) : lineB->With<CorvaneDevice>(f);
    };
    withA([](CorvaneDevice& d) { Mark(d, "A", 1, 11, 130); });
    withB([](CorvaneDevice& d) { Mark(d, "B", 2, 22, 90); });
    const CorvaneDevice aBefore = withA([](CorvaneDevice& d) { return d; });
    const CorvaneDevice bBefore = withB([](CorvaneDevice& d) { return d; });
    platform::ScriptedFileDialogs files;  // every save dialog is cancelled

    Bench b(c.model);
    CPanelSession& session = *b.session;
    ASSERT_TRUE(session.LinkTo(QString::fromStdString(lineA->LinePath()), 1));
    ASSERT_TRUE(b.RunUntilIdle());
    ASSERT_TRUE(session.Transfer().Perform(PROGRAM_STORE_ALL_TO_PC, 0, 0, {}));
    ASSERT_TRUE(b.RunUntilIdle(2000));
    ASSERT_EQ(files.requests.size(), 1u);
    ASSERT_EQ(b.doc.GetPrograms()[0].programName, "A-P1");
    ASSERT_EQ(session.LinkLogic().Interface2(), "A-IF2");
    ASSERT_FALSE(b.views.levels.empty());
    ASSERT_EQ(b.views.levels.back().second, 11);

    // A as the panel leaves it: nothing of what follows may change it.
    const CorvaneDevice aLeft = withA([](CorvaneDevice& d) { return d; });

    b.views.modelTexts.clear();
    b.views.levels.clear();
    if (c.oneLine) {
        FoundIdTable::Set(1, 1);  // as the device search lists them
        FoundIdTable::Set(2, 2);
        DeviceChoice choice;
        choice.action = DEVICE_RECONNECT;
        choice.foundId = 2;
        session.ApplyDeviceChoice(choice);
        ASSERT_EQ(session.LinkLogic().DeviceId(), 2);

        for (int i = 0; i < 200 && !IsLiveQueryOfChannel0(session.Link().QueueHead()); ++i)
            b.Tick();
        ASSERT_TRUE(IsLiveQueryOfChannel0(session.Link().QueueHead()));
        simproc::FaultPlan hold;
        hold.holdReplies = true;
        lineA->SetFaults(hold);
        session.Tick();  // writes B's query of channel 0
        ASSERT_TRUE(lineA->WaitForHeld(1, std::chrono::milliseconds(kWaitMs)));
        const auto late = withA([](CorvaneDevice& d) {
            return CorvaneDevice::MakeFrame('S', 1, 0, 0, 0, d.ChannelReplyPayload(d.live[0], 0, 0, false));
        });
        const std::size_t handled = session.Link().RepliesHandled();
        lineA->SendFrame(late);
        ASSERT_TRUE(PumpUntil([&] { return session.Link().RepliesHandled() > handled; }, kWaitMs));
        lineA->SetFaults({});
        lineA->ReleaseHeld(lineA->HeldReplies());
    } else {
        ASSERT_TRUE(session.Unlink());
        ASSERT_TRUE(session.LinkTo(QString::fromStdString(lineB->LinePath()), 1));
    }
    ASSERT_TRUE(b.RunUntilIdle());
    for (int i = 0; i < 3; ++i)
        b.Tick();  // B's levels are polled

    // Shown as B's: what B holds.
    withB([&](CorvaneDevice& d) { simstate::ExpectLiveEqual(b.Settings(), d); });
    EXPECT_EQ(b.Settings().GetInput(0)->gain, 90);
    EXPECT_EQ(b.Settings().GetProgramName(), "B-LIVE");
    EXPECT_EQ(session.LinkLogic().Interface1(), "B-IF1");
    EXPECT_EQ(session.LinkLogic().Interface2(), "B-IF2");
    ASSERT_FALSE(b.views.modelTexts.empty());
    EXPECT_EQ(b.views.modelTexts.back(), "B-IF2");
    for (const QString& text : b.views.modelTexts)
        EXPECT_FALSE(text.startsWith("A-")) << text.toStdString();
    const std::vector<QString> deviceNames = session.Transfer().DeviceProgramNames();
    for (std::size_t k = 0; k < deviceNames.size(); ++k)
        EXPECT_EQ(deviceNames[k].toStdString(), "B-P" + std::to_string(k + 1));
    ASSERT_FALSE(b.views.levels.empty());
    EXPECT_EQ(b.views.levels.back().second, 22);
    for (const auto& [channel, level] : b.views.levels)
        EXPECT_NE(level, 11) << "A's level on lamp " << channel;

    // Store All Program to PC reads B's programs before the bank is stored.
    ASSERT_TRUE(session.Transfer().Perform(PROGRAM_STORE_ALL_TO_PC, 0, 0, {}));
    ASSERT_TRUE(b.RunUntilIdle(2000));
    EXPECT_EQ(files.requests.size(), 2u);
    for (std::size_t k = 0; k < 30; ++k) {
        SCOPED_TRACE("program " + std::to_string(k + 1));
        EXPECT_EQ(b.doc.GetPrograms()[k].programName, "B-P" + std::to_string(k + 1));
        EXPECT_EQ(b.doc.GetPrograms()[k].inputs[0].delay, bBefore.programs[k + 1].channels[0].delay);
    }

    // The interface dialog shows the link's texts; only text 1 is edited.
    InterfaceTexts texts;
    texts.text1 = "NEW1";
    texts.text2 = session.LinkLogic().Interface2();
    texts.edited1 = true;
    session.WriteInterface(texts);
    // Store Program to Device with the name emptied: the dialog gives the
    // row's device name.
    ASSERT_TRUE(session.Transfer().Perform(PROGRAM_STORE_TO_DEVICE, 4, 4, deviceNames[4]));
    session.Logic().OnPolarity(0);
    ASSERT_TRUE(b.RunUntilIdle());

    withB([&](CorvaneDevice& d) {
        EXPECT_EQ(d.interface1, CorvaneDevice::InterfaceField("NEW1", d.InterfaceWidth()));
        EXPECT_EQ(d.interface2, CorvaneDevice::InterfaceField("B-IF2", d.InterfaceWidth()));
        EXPECT_EQ(d.programs[5].name, CorvaneDevice::ProgramNameField("B-P5"));
        EXPECT_EQ(d.live[0].gain, 90);
        EXPECT_NE(d.live[0].polarity, bBefore.live[0].polarity);
        simstate::ExpectLiveEqual(b.Settings(), d);
    });
    withA([&](CorvaneDevice& d) {
        EXPECT_EQ(d.interface1, aBefore.interface1);
        EXPECT_EQ(d.live[0].polarity, aBefore.live[0].polarity);
        EXPECT_EQ(d.programs[5].name, aBefore.programs[5].name);
    });

    // Back to A, the way the panel came: A kept its own, and the window
    // shows A's again, nothing of B's.
    b.views.modelTexts.clear();
    b.views.levels.clear();
    if (c.oneLine) {
        DeviceChoice choice;
        choice.action = DEVICE_RECONNECT;
        choice.foundId = 1;
        session.ApplyDeviceChoice(choice);
        ASSERT_EQ(session.LinkLogic().DeviceId(), 1);
    } else {
        ASSERT_TRUE(session.Unlink());
        ASSERT_TRUE(session.LinkTo(QString::fromStdString(lineA->LinePath()), 1));
    }
    ASSERT_TRUE(b.RunUntilIdle());
    for (int i = 0; i < 3; ++i)
        b.Tick();  // A's levels are polled

    withA([&](CorvaneDevice& d) {
        EXPECT_TRUE(d.live == aLeft.live) << "A's channels are as the panel left them";
        EXPECT_EQ(d.source, aLeft.source);
        EXPECT_EQ(d.interface1, aLeft.interface1);
        EXPECT_EQ(d.interface2, aLeft.interface2);
        EXPECT_EQ(d.liveProgramName, aLeft.liveProgramName);
        for (std::size_t p = 1; p < d.programs.size(); ++p) {
            EXPECT_EQ(d.programs[p].name, aLeft.programs[p].name) << p;
            EXPECT_TRUE(d.programs[p].channels == aLeft.programs[p].channels) << p;
        }
        simstate::ExpectLiveEqual(b.Settings(), d);
    });
    EXPECT_EQ(b.Settings().GetInput(0)->gain, aLeft.live[0].gain);
    EXPECT_EQ(b.Settings().GetProgramName(), "A-LIVE");
    EXPECT_EQ(session.LinkLogic().Interface1(), "A-IF1");
    EXPECT_EQ(session.LinkLogic().Interface2(), "A-IF2");
    ASSERT_FALSE(b.views.modelTexts.empty());
    EXPECT_EQ(b.views.modelTexts.back(), "A-IF2");
    for (const QString& text : b.views.modelTexts)
        EXPECT_FALSE(text.startsWith("B-") || text == "NEW1") << text.toStdString();
    const std::vector<QString> namesBack = session.Transfer().DeviceProgramNames();
    for (std::size_t k = 0; k < namesBack.size(); ++k)
        EXPECT_EQ(namesBack[k].toStdString(), "A-P" + std::to_string(k + 1));
    ASSERT_FALSE(b.views.levels.empty());
    EXPECT_EQ(b.views.levels.back().second, 11);
    for (const auto& [channel, level] : b.views.levels)
        EXPECT_NE(level, 22) << "B's level on lamp " << channel;
    EXPECT_TRUE(b.views.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(TarvoAndWenro, MoveBetweenProcessors,
                         testing::Values(MoveCase{ModelId::Tarvo, true}, MoveCase{ModelId::Tarvo, false},
                                         MoveCase{ModelId::Wenro, true}, MoveCase{ModelId::Wenro, false}),
                         MoveCaseName);
