// A front panel on the line, end to end: the shell's panel linked to the
// simulated processor on a pseudo-terminal through its own link action, with
// the real port code. Linking starts the panel's 100 ms timer; the tests then
// run its handler by hand, each tick once the device has had its say on the
// frame the tick before wrote, so that a busy machine never costs the link
// (the timer counts an unanswered frame towards its loss). The header, the strips and
// the lamps after the read-back, a fader move reaching the device, unlink;
// the Program, Copy, DeviceID and Interface buttons answered through their
// dialogs' hooks; a storm of faults while editing, then a reconnect.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/corvane/link/SimDeviceState.h"
#include "tests/corvane/app/ShellFixture.h"
#include "platform/ui/DynamicLED.h"
#include "corvane/controls/DrawMap.h"
#include "corvane/controls/EditTrans.h"
#include "corvane/controls/NumEditText.h"
#include "corvane/controls/SLamp.h"
#include "corvane/controls/ShellDocument.h"
#include "corvane/controls/StateButton.h"
#include "corvane/dialogs/BoxNameDlg.h"
#include "corvane/dialogs/CopyDlg.h"
#include "corvane/dialogs/DeviceDlg.h"
#include "corvane/dialogs/EQDialog.h"
#include "corvane/model/ChannelScales.h"
#include "corvane/dialogs/InterfaceDlg.h"
#include "corvane/dialogs/ProgramDlg.h"
#include "corvane/dialogs/SignalDialog.h"
#include "corvane/model/ChannelNames.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/panels/FacePanel.h"
#include "corvane/panels/PanelLinkLogic.h"
#include "corvane/panels/PanelDescription.h"
#include "corvane/panels/PanelText.h"
#include "corvane/panels/ProgramTransfer.h"
#include "platform/CodePage.h"
#include "platform/ui/BitmapSlider.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/GradientProgressCtrl.h"
#include "platform/ui/MessageBoxes.h"
#include "support/DialogScript.h"
#include "support/EventLoop.h"
#include "support/LineWatch.h"
#include "support/SlowAnswers.h"
#include "support/WidgetEvents.h"
#include "tools/simproc/CorvaneDevice.h"
#include "tools/simproc/Line.h"

using namespace corvane;
using simproc::CorvaneDevice;
using testsupport::PumpUntil;

namespace {

// Generous: the tests wait on a real line on a busy machine.
constexpr int kWaitMs = 60000;

class PanelOnTheLine : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ResetDeviceIds();
    }
    void TearDown() override
    {
        ShellFixture::TearDown();
        line.reset();
        ResetDeviceIds();
    }

    template <class F>
    auto Device(F&& f)
    {
        return line->With<CorvaneDevice>(std::forward<F>(f));
    }

    // The model's panel in the started shell, a device of id 1 with a state
    // made up from `seed` on the line.
    CFacePanel* Open(ModelId model, unsigned seed)
    {
        std::string error;
        line = simproc::Line::Start(std::make_unique<CorvaneDevice>(simstate::SimModel(model), std::vector<std::uint8_t>{1}),
                                    &error);
        EXPECT_TRUE(line) << error;
        if (!line)
            return nullptr;
        Device([&](CorvaneDevice& d) { simstate::Randomize(d, seed); });
        if (!app_)
            Start();
        platform::PostMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(Describe(model).openCommand, 0),
                              0);
        Settle();
        return dynamic_cast<CFacePanel*>(View());
    }

    QString LinePath() const { return QString::fromStdString(line->LinePath()); }

    // Links and ticks until the read-back has shown.
    bool LinkedAndRead(CFacePanel& view, const QString& path)
    {
        return view.Session()->LinkTo(path, 1) && TickUntil(view, [&] { return ReadDone(view); });
    }
    static bool ReadDone(CFacePanel& view)
    {
        return view.Session()->IsLinked() && !view.Session()->LinkLogic().ReadPending() && HeaderText(view, view.Panel().header.linkText) ==
                                                                            QString::fromUtf8(kLinkTextLink);
    }
    static QString HeaderText(const CFacePanel& view, int id)
    {
        auto* button = view.Item<platform::CButtonST>(id);
        return button ? button->DisplayText() : QString();
    }
    static QString ConnectionCaption(const CFacePanel& view)
    {
        return view.Item<CStateButton>(view.Panel().commands[CmdConnection])->GetText();
    }
    static void Click(CFacePanel& view, int command)
    {
        view.Item<QAbstractButton>(view.Panel().commands[static_cast<std::size_t>(command)])->click();
    }
    static CAudioData& Audio(const CFacePanel& view) { return view.Document()->GetSettings(); }
    static int RecordGain(const CFacePanel& view, int channel)
    {
        return channel < 4 ? Audio(view).GetInput(channel)->gain : Audio(view).GetOutput(channel - 4)->gain;
    }
    static int DeviceGain(CorvaneDevice& d, int channel) { return d.live[static_cast<std::size_t>(channel)].gain; }

    // Every strip's name edit and fader show the device's channel.
    void ExpectStripsShowDevice(const CFacePanel& view)
    {
        Device([&](CorvaneDevice& d) {
            simstate::ExpectLiveEqual(Audio(view), d);
            for (const StripControls& s : view.Panel().strips) {
                SCOPED_TRACE(s.channel);
                const simproc::SimChannel& c = d.live[static_cast<std::size_t>(s.channel)];
                auto* name = view.Item<CEditTrans>(s.nameEdit);
                if (name && view.Panel().names.exchanged) {
                    EXPECT_EQ(name->text().toStdString(), simstate::NameOf(c.nameField));
                }
                if (auto* fader = view.Item<platform::CBitmapSlider>(s.fader)) {
                    EXPECT_EQ(fader->GetPos(), FaderPosition(view.Model(), c.gain));
                }
            }
        });
    }

    // The name the device holds for bank row `row` (0..29), as wide as the
    // panel's model keeps names.
    std::string DeviceProgramName(const CFacePanel& view, int row)
    {
        const auto nameBytes = static_cast<std::size_t>(view.Session()->Transfer().NameLimit());
        return Device([&](CorvaneDevice& d) {
            return simstate::Trimmed(d.programs[static_cast<std::size_t>(row + 1)].name.data(), nameBytes);
        });
    }

    // The program dialog's device list, and with `bankToo` the bank's
    // names, are what the device holds, row by row.
    void ExpectNamesAsDevice(CFacePanel& view, bool bankToo, const char* when)
    {
        SCOPED_TRACE(when);
        const std::vector<QString> list = view.Session()->Transfer().DeviceProgramNames();
        const CCorvaneDoc::ProgramBank& bank = view.Document()->GetPrograms();
        for (int row = 0; row < CProgramTransfer::kProgramCount; ++row) {
            const auto r = static_cast<std::size_t>(row);
            const std::string device = DeviceProgramName(view, row);
            EXPECT_EQ(list[r].toStdString(), device) << "row " << row;
            if (bankToo) {
                EXPECT_EQ(bank[r].programName, device) << "row " << row;
            }
        }
    }

    // Runs timer 1's handler by hand in its stead while the panel is
    // linked, each tick once the device has had its say on the frame the
    // tick before wrote, until `done` holds: the bank's hundreds of frames
    // take the line's time, not 100 ms each. False when the ticks ran out.
    bool TickUntil(CFacePanel& view, const std::function<bool()>& done, int maxTicks = 5000)
    {
        view.KillTimer(CFacePanel::kTickTimer);
        testsupport::LineWatch watch(view.Session()->Link(), line.get());
        watch.TickWhile([&] { return view.Session()->IsLinked() && !done(); },
                        [&] { view.OnTimer(CFacePanel::kTickTimer); }, maxTicks);
        return done();
    }
    // Level polls ('W') the device has answered.
    int LevelPolls()
    {
        return Device([](CorvaneDevice& d) { return d.commandCounts['W']; });
    }

    // Moves the first strip's fader as the user would; the record's new gain.
    static int MoveFirstFader(CFacePanel& view, int position)
    {
        const StripControls& s = view.Panel().strips.front();
        auto* fader = view.Item<platform::CBitmapSlider>(s.fader);
        EXPECT_NE(fader, nullptr);
        if (!fader)
            return -1;
        fader->SetPos(position);
        emit fader->moved(s.fader, position);
        return RecordGain(view, s.channel);
    }

    // Runs the Program button with the dialog answering `choice`.
    static void ChooseProgram(CFacePanel& view, const ProgramChoice& choice)
    {
        auto hook = ProgramDialogHook().Install(
            [&](QWidget*, const ModelDescriptor&, IProgramActions&) { return std::optional<ProgramChoice>(choice); });
        Click(view, CmdProgram);
    }
    // Replies wait on the line until let go.
    void HoldReplies(bool hold)
    {
        simproc::FaultPlan plan;
        plan.holdReplies = hold;
        line->SetFaults(plan);
        if (!hold)
            line->ReleaseHeld(100000);
    }
    // No read is waiting, no changed flag is left and at most the level
    // poll is on the line.
    static bool Settled(CFacePanel& view)
    {
        CAudioData settings = Audio(view);
        return !view.Session()->LinkLogic().ReadPending() && view.Session()->Link().QueueSize() <= 1 &&
               !FrameFamilyOf(view.Model()).NextChangedFrame(settings);
    }

    platform::ScopedRecordingMessageBoxes boxes;
    std::unique_ptr<simproc::Line> line;
};

// Every model: the panel's link action links it (header id and port, the
// Connection caption "UnConnect"), the read-back shows the device's names and
// gains in the strips, "Link" and the green LED, the lamps the device's
// levels and a full progress bar; a fader move reaches the device at a
// later tick; the Connection button unlinks.
TEST_F(PanelOnTheLine, EveryModelLinksReadsBackSendsAFaderMoveAndUnlinks)
{
    for (ModelId model : {ModelId::Tarvo, ModelId::Selka, ModelId::Wenro, ModelId::Ulmo}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 70 + static_cast<unsigned>(model));
        ASSERT_NE(view, nullptr);
        const HeaderControls& h = view->Panel().header;

        ASSERT_TRUE(view->Session()->LinkTo(LinePath(), 1));
        EXPECT_EQ(HeaderText(*view, h.deviceText), QStringLiteral("1#"));
        EXPECT_EQ(HeaderText(*view, h.portText), LinePath());
        EXPECT_EQ(ConnectionCaption(*view), QString::fromUtf8(kCaptionUnconnect));
        EXPECT_TRUE(view->IsTimerRunning(CFacePanel::kTickTimer));
        ASSERT_TRUE(TickUntil(*view, [&] { return ReadDone(*view); }));

        ExpectStripsShowDevice(*view);
        auto* led = view->Item<platform::CDynamicLED>(h.led);
        ASSERT_NE(led, nullptr);
        EXPECT_EQ(led->ColourId(), platform::LED_COLOR_GREEN);
        // Idle, the link polls the levels.
        const int polls = LevelPolls();
        EXPECT_TRUE(TickUntil(*view, [&] { return LevelPolls() > polls; }));
        auto* bar = view->Item<platform::CGradientProgressCtrl>(view->Panel().progressBar);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(TickUntil(*view, [&] { return bar->GetPos() == view->Model().progressMax; }));
        // The lamps show the device's levels once a level poll has been
        // answered.
        const auto lampsShowDevice = [&](bool expect) {
            bool all = true;
            for (const StripControls& s : view->Panel().strips) {
                auto* lamp = view->Item<CSLamp>(s.lamp);
                if (!lamp)
                    continue;
                const int level =
                    Device([&](CorvaneDevice& d) { return d.levels[static_cast<std::size_t>(s.channel)]; });
                for (int i = 1; i <= 6; ++i) {
                    const bool same = lamp->IsDark(6 - i) == (((level >> i) & 1) != 0);
                    all = all && same;
                    if (expect) {
                        EXPECT_TRUE(same) << "channel " << s.channel << " bit " << i;
                    }
                }
            }
            return all;
        };
        TickUntil(*view, [&] { return lampsShowDevice(false); });
        lampsShowDevice(true);

        const int channel = view->Panel().strips.front().channel;
        const int before = RecordGain(*view, channel);
        const int gain = MoveFirstFader(*view, FaderPosition(view->Model(), before == 100 ? 120 : 100));
        EXPECT_NE(gain, before);
        EXPECT_TRUE(TickUntil(*view, [&] { return Device([&](CorvaneDevice& d) { return DeviceGain(d, channel); }) == gain; }));

        Click(*view, CmdConnection);
        EXPECT_FALSE(view->Session()->IsLinked());
        EXPECT_FALSE(view->Session()->Link().IsPortOpen());
        EXPECT_FALSE(view->IsTimerRunning(CFacePanel::kTickTimer));
        EXPECT_EQ(ConnectionCaption(*view), QString::fromUtf8(kCaptionConnection));
        EXPECT_EQ(HeaderText(*view, h.linkText), QString::fromUtf8(kLinkTextUnlink));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The lamps on a Compact and a Wide panel, whose device's levels include 0
// (every segment lit): nothing lit on the new panel, from Connect all
// through the read until the device has answered a level poll, and again
// after Disconnect; in between each lamp shows its channel's level.
TEST_F(PanelOnTheLine, TheLampsAreDarkUntilTheDeviceReportsItsLevels)
{
    for (ModelId model : {ModelId::Tarvo, ModelId::Wenro}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 90 + static_cast<unsigned>(model));
        ASSERT_NE(view, nullptr);
        Device([](CorvaneDevice& d) {
            for (std::size_t c = 0; c < d.levels.size(); ++c)
                d.levels[c] = static_cast<std::uint8_t>(c % 3 == 0 ? 0 : 0x20 + 4 * c);
        });
        // Each lamp: every segment dark, or lit as its channel's level says.
        const auto lamps = [&](bool device) {
            bool all = true;
            for (const StripControls& s : view->Panel().strips) {
                auto* lamp = view->Item<CSLamp>(s.lamp);
                if (!lamp)
                    continue;
                const int level =
                    Device([&](CorvaneDevice& d) { return d.levels[static_cast<std::size_t>(s.channel)]; });
                for (int i = 1; i <= 6; ++i)
                    all = all && lamp->IsDark(6 - i) == (!device || ((level >> i) & 1) != 0);
            }
            return all;
        };
        EXPECT_TRUE(lamps(false));

        ASSERT_TRUE(view->Session()->LinkTo(LinePath(), 1));
        EXPECT_TRUE(lamps(false));
        int litEarly = 0;
        ASSERT_TRUE(TickUntil(*view, [&] {
            // The tick shows the lamps before it writes: a poll answered in
            // it shows at the next.
            litEarly += lamps(false) ? 0 : 1;
            return LevelPolls() > 0;
        }));
        EXPECT_EQ(litEarly, 0);
        EXPECT_TRUE(ReadDone(*view));
        EXPECT_TRUE(TickUntil(*view, [&] { return lamps(true); }));

        Click(*view, CmdConnection);
        ASSERT_FALSE(view->Session()->IsLinked());
        EXPECT_TRUE(lamps(false));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The Program button on a Compact and a Wide panel, answered through the
// program dialog's hook: the bank stored to the device, the document's bank
// changed, recalled from the device again; a device program recalled shows
// in the strips.
TEST_F(PanelOnTheLine, ProgramButtonStoresAndRecallsTheBank)
{
    for (ModelId model : {ModelId::Tarvo, ModelId::Wenro}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 80);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        CProgramTransfer& transfer = view->Session()->Transfer();
        CCorvaneDoc::ProgramBank& bank = view->Document()->GetPrograms();
        bank[9].inputs[0].gain = 37;
        const CCorvaneDoc::ProgramBank stored = bank;

        ProgramChoice choice{PROGRAM_STORE_ALL_TO_DEVICE, 0, 0, {}};
        auto hook = ProgramDialogHook().Install([&](QWidget*, const ModelDescriptor& model, IProgramActions& actions) {
            EXPECT_EQ(&model, &view->Model());
            EXPECT_EQ(actions.PcProgramNames(), transfer.PcProgramNames());
            return std::optional<ProgramChoice>(choice);
        });
        Click(*view, CmdProgram);
        ASSERT_TRUE(TickUntil(*view, [&] { return transfer.ProgramListCurrent(); }));
        Device([&](CorvaneDevice& d) { EXPECT_EQ(d.programs[10].channels[0].gain, 37); });

        for (ProgramRecord& p : bank)
            p = ProgramRecord{};
        choice = {PROGRAM_RECALL_ALL_FROM_DEVICE, 0, 0, {}};
        Click(*view, CmdProgram);
        EXPECT_FALSE(transfer.ProgramListCurrent());
        ASSERT_TRUE(TickUntil(*view, [&] { return transfer.ProgramListCurrent(); }));
        const ChannelSpan span = transfer.Plan().storeAll;
        for (std::size_t p = 0; p < stored.size(); ++p) {
            SCOPED_TRACE(p + 1);
            for (int i = 0; i < span.inputs; ++i) {
                InputProgramPart want = stored[p].inputs[static_cast<std::size_t>(i)];
                const InputProgramPart& got = bank[p].inputs[static_cast<std::size_t>(i)];
                // A Wide whole-input frame carries no switch byte: the device keeps its own.
                if (FrameFamilyOf(view->Model()).Variant() == ProtocolVariant::Wide)
                    want.firstFlag = got.firstFlag;
                EXPECT_EQ(got, want) << "input " << i;
            }
            for (int j = 0; j < span.outputs; ++j)
                EXPECT_EQ(bank[p].outputs[static_cast<std::size_t>(j)], stored[p].outputs[static_cast<std::size_t>(j)])
                    << "output " << j;
        }

        choice = {PROGRAM_RECALL_FROM_DEVICE, 9, 0, {}};
        Click(*view, CmdProgram);
        const StripControls& first = view->Panel().strips.front();
        auto* fader = view->Item<platform::CBitmapSlider>(first.fader);
        ASSERT_NE(fader, nullptr);
        EXPECT_TRUE(TickUntil(*view, [&] { return fader->GetPos() == FaderPosition(view->Model(), 37); }));
        EXPECT_EQ(Audio(*view).GetInput(0)->gain, 37);
        view->Session()->Unlink();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// Store Program To Device on a Compact and a Wide panel, to a device that
// acknowledges each frame about 450 ms late (5 of the panel's ticks, after
// the panel has written it again) over a line that loses the fourth store,
// program 5's third output: the lost frame is written again, so the device
// ends with program 5 equal to the panel's live settings field by field;
// each frame leaves the queue for its own answer only, the link stays up and
// no box shows.
TEST_F(PanelOnTheLine, StoreProgramToASlowDeviceOverALossyLineLosesNoFrame)
{
    for (ModelId model : {ModelId::Tarvo, ModelId::Wenro}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 150);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        CConnect& link = view->Session()->Link();
        // The last tick's level poll answered: the store starts on an empty line.
        ASSERT_TRUE(PumpUntil([&] { return !link.IsHeadWritten(); }, kWaitMs));

        simproc::FaultPlan plan;
        plan.ignoreRequest = 4;
        plan.ignoreCommand = simproc::corvane_cmd::kStore;
        line->SetFaults(plan);
        auto hook = ProgramDialogHook().Install([&](QWidget*, const ModelDescriptor&, IProgramActions&) {
            return std::optional<ProgramChoice>(ProgramChoice{PROGRAM_STORE_TO_DEVICE, 4, 0, QStringLiteral("Slow")});
        });
        Click(*view, CmdProgram);
        ASSERT_GT(link.QueueSize(), 1);

        testsupport::SlowAnswers slow(link, *line, 5);
        EXPECT_TRUE(slow.TickWhile([&] { return view->Session()->IsLinked() && link.QueueSize() > 0; },
                                   [&] { view->OnTimer(CFacePanel::kTickTimer); }, 5000));
        slow.ReleaseAll();
        EXPECT_TRUE(view->Session()->IsLinked());
        EXPECT_EQ(line->IgnoredFrames().size(), 1u);
        EXPECT_EQ(slow.wrongRemovals, 0);
        EXPECT_EQ(slow.needlessWrites, 0);
        const ChannelSpan span = view->Session()->Transfer().Plan().store;
        Device([&](CorvaneDevice& d) { simstate::ExpectProgramHoldsSettings(Audio(*view), d, 5, span); });
        view->Session()->Unlink();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// A gain committed on output 1 while "Recall Program From Device" has its
// reads on the line, on a Compact and a Wide panel: the recalled program
// keeps the user's gain, which goes out after the last read with the
// program's mute and delay around it, so the window and the device hold
// the same; a polarity click afterwards changes only the polarity.
TEST_F(PanelOnTheLine, AGainCommittedDuringADeviceRecallKeepsWindowAndDeviceEqual)
{
    constexpr std::size_t kOut1 = static_cast<std::size_t>(kFirstOutputChannel) + 1;
    constexpr int kProgram = 2;
    for (ModelId model : {ModelId::Tarvo, ModelId::Wenro}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 120 + static_cast<unsigned>(model));
        ASSERT_NE(view, nullptr);
        Device([&](CorvaneDevice& d) {
            const simproc::SimChannel& live = d.live[kOut1];
            simproc::SimChannel& stored = d.programs[kProgram].channels[kOut1];
            stored = live;
            stored.gain = 50;
            stored.mute = live.mute ? 0 : 1;
            stored.delay = static_cast<std::uint16_t>(live.delay == 60 ? 70 : 60);
        });
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        const StripControls* strip = nullptr;
        for (const StripControls& s : view->Panel().strips)
            if (s.channel == static_cast<int>(kOut1))
                strip = &s;
        ASSERT_NE(strip, nullptr);
        auto* fader = view->Item<platform::CBitmapSlider>(strip->fader);
        ASSERT_NE(fader, nullptr);

        simproc::FaultPlan hold;
        hold.holdReplies = true;
        line->SetFaults(hold);
        auto hook = ProgramDialogHook().Install([&](QWidget*, const ModelDescriptor&, IProgramActions&) {
            return std::optional<ProgramChoice>(ProgramChoice{PROGRAM_RECALL_FROM_DEVICE, kProgram - 1, 0, {}});
        });
        Click(*view, CmdProgram);
        // The first read is on the line (or the poll before it): the user
        // commits while the recall runs.
        ASSERT_TRUE(TickUntil(*view, [&] { return line->HeldReplies() >= 1; }));
        const int position = FaderPosition(view->Model(), 180);
        fader->SetPos(position);
        emit fader->moved(strip->fader, position);
        const int userGain = RecordGain(*view, strip->channel);
        ASSERT_NE(userGain, 50);
        line->SetFaults({});
        line->ReleaseHeld(1000);

        const auto deviceChannel = [&] { return Device([&](CorvaneDevice& d) { return d.live[kOut1]; }); };
        const auto settled = [&] {
            return !view->Session()->LinkLogic().ReadPending() && view->Session()->Link().QueueSize() <= 1 &&
                   deviceChannel().gain == userGain;
        };
        ASSERT_TRUE(TickUntil(*view, settled));
        const simproc::SimChannel stored = Device([&](CorvaneDevice& d) { return d.programs[kProgram].channels[kOut1]; });
        const CChOutData& record = *Audio(*view).GetOutput(1);
        EXPECT_EQ(record.gain, userGain);
        EXPECT_EQ(record.mute, stored.mute);
        EXPECT_EQ(record.delay, stored.delay);
        EXPECT_EQ(fader->GetPos(), FaderPosition(view->Model(), userGain));
        Device([&](CorvaneDevice& d) { simstate::ExpectLiveEqual(Audio(*view), d); });

        const std::uint8_t polarity = deviceChannel().polarity;
        view->Item<QAbstractButton>(strip->polarity)->click();
        ASSERT_TRUE(TickUntil(*view, [&] { return deviceChannel().polarity != polarity; }));
        ASSERT_TRUE(TickUntil(*view, [&] { return view->Session()->Link().QueueSize() <= 1; }));
        const simproc::SimChannel after = deviceChannel();
        EXPECT_EQ(after.gain, userGain);
        EXPECT_EQ(after.mute, stored.mute);
        EXPECT_EQ(after.delay, stored.delay);
        Device([&](CorvaneDevice& d) { simstate::ExpectLiveEqual(Audio(*view), d); });
        view->Session()->Unlink();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// "ReCall Program From PC" of a program whose channel names differ from the
// device's, on a Compact and a Wide panel: the device then holds the
// program's names in each of the model's channels, and its values.
TEST_F(PanelOnTheLine, APcRecallSendsTheProgramsChannelNames)
{
    for (ModelId model : {ModelId::Selka, ModelId::Ulmo}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 130 + static_cast<unsigned>(model));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        const ModelDescriptor& m = view->Model();
        ProgramRecord& program = view->Document()->GetPrograms()[6];
        SettingsToProgram(program, Audio(*view), {4, 8});
        std::vector<std::pair<int, std::string>> names;
        for (int i = 0; i < m.inputCount; ++i) {
            program.inputs[static_cast<std::size_t>(i)].name = "PcIn" + std::to_string(i);
            program.inputs[static_cast<std::size_t>(i)].gain = static_cast<std::uint16_t>(100 + i);
            names.emplace_back(i, "PcIn" + std::to_string(i));
        }
        for (int j = 0; j < m.outputCount; ++j) {
            program.outputs[static_cast<std::size_t>(j)].name = "PcOut" + std::to_string(j);
            names.emplace_back(kFirstOutputChannel + j, "PcOut" + std::to_string(j));
        }

        auto hook = ProgramDialogHook().Install([&](QWidget*, const ModelDescriptor&, IProgramActions&) {
            return std::optional<ProgramChoice>(ProgramChoice{PROGRAM_RECALL_FROM_PC, 0, 6, {}});
        });
        Click(*view, CmdProgram);
        const auto deviceHoldsTheNames = [&] {
            return Device([&](CorvaneDevice& d) {
                for (const auto& [channel, name] : names)
                    if (simstate::NameOf(d.live[static_cast<std::size_t>(channel)].nameField) != name)
                        return false;
                return true;
            });
        };
        ASSERT_TRUE(TickUntil(*view, [&] { return deviceHoldsTheNames() && view->Session()->Link().QueueSize() <= 1; }));
        ASSERT_TRUE(TickUntil(*view, [&] {
            return Device([&](CorvaneDevice& d) { return d.live[1].gain == 101; }) &&
                   view->Session()->Link().QueueSize() <= 1;
        }));
        Device([&](CorvaneDevice& d) {
            for (int i = 0; i < m.inputCount; ++i)
                EXPECT_EQ(d.live[static_cast<std::size_t>(i)].gain, 100 + i);
        });
        for (const auto& [channel, name] : names) {
            const CChannelData& record = channel < kFirstOutputChannel
                                             ? static_cast<const CChannelData&>(*Audio(*view).GetInput(channel))
                                             : *Audio(*view).GetOutput(channel - kFirstOutputChannel);
            EXPECT_EQ(record.name, name);
        }
        view->Session()->Unlink();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The longest names the user enters, ASCII and Chinese (two bytes each on
// the device's code page), on every model and in every place a name is
// entered: a strip's name edit, the box-name dialog, the program dialog's
// name, and the channel names of a stored program "ReCall Program From PC"
// sends. Once sent, the window shows what the device holds, whole
// characters only, and the next read-back brings the same names back.
TEST_F(PanelOnTheLine, TheLongestNamesEnteredAreWhatTheDeviceHoldsAndReadsBack)
{
    enum class Place { Strip, BoxName, ProgramName, PcRecall };
    struct Case {
        ModelId model;
        Place place;
        int index;         // channel (strip, PC recall), output (box name) or program row
        const char* entered;  // typed, or the stored program's channel name (UTF-8)
        const char* held;     // what the device holds, the window shows and the read-back brings
    };
    using enum ModelId;
    using enum Place;
    const Case cases[] = {
        {Tarvo, Strip, 0, "VeryLongName", "VeryLon"},
        {Tarvo, Strip, 7, "名Subwoofer", "名Subwo"},      // a Chinese character takes two bytes
        {Tarvo, BoxName, 6, "舞台返送音箱", "舞台返"},
        {Tarvo, BoxName, 7, "Monitor-Left", "Monitor"},
        {Tarvo, ProgramName, 3, "Conference-Hall", "Conference-H"},
        {Tarvo, PcRecall, 1, "中文中文", "中文中"},       // 8 bytes: the fourth character does not fit
        {Tarvo, PcRecall, 4, "ABCDEF中", "ABCDEF"},
        {Tarvo, PcRecall, 5, "ABCDE中", "ABCDE中"},       // 7 bytes: whole
        {Selka, Strip, 1, "讲台Microphone", "讲台Mic"},
        {Selka, Strip, 2, "Lectern-Mic", "Lectern"},
        {Selka, BoxName, 4, "低音炮Right", "低音炮R"},
        {Selka, BoxName, 5, "Subwoofer-R", "Subwoof"},
        {Selka, ProgramName, 0, "Wedding-Party", "Wedding-Part"},
        {Selka, PcRecall, 0, "左声道主音箱", "左声道"},
        {Wenro, Strip, 0, "左A右B中文", "左A右B"},        // one byte left, too few for 中
        {Wenro, Strip, 1, "VeryLongName", "VeryLon"},
        {Wenro, Strip, 6, "Balcony-Fill", "Balcony"},
        {Wenro, Strip, 7, "中文中文", "中文中"},
        {Wenro, ProgramName, 29, "Conference-Hall", "Conferen"},
        {Wenro, PcRecall, 4, "A中文中文", "A中文中"},
        {Ulmo, ProgramName, 7, "主日Sunday-Service", "Sunday-S"},  // program names are ASCII
        {Ulmo, PcRecall, 0, "中文中文", "中文中"},
        {Ulmo, PcRecall, 7, "Stage-Right", "Stage-R"},
    };
    constexpr int kPcRow = 6;

    for (ModelId model : {Tarvo, Selka, Wenro, Ulmo}) {
        SCOPED_TRACE(Describe(model).title);
        std::vector<const Case*> here;
        for (const Case& c : cases)
            if (c.model == model)
                here.push_back(&c);
        CFacePanel* view = Open(model, 140 + static_cast<unsigned>(model));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        const PanelDescription& panel = view->Panel();
        const CFrameFamily& family = FrameFamilyOf(view->Model());
        CProgramTransfer& transfer = view->Session()->Transfer();
        const auto channelOf = [](const Case& c) { return c.place == BoxName ? kFirstOutputChannel + c.index : c.index; };
        const auto held = [](const Case& c) { return QString::fromUtf8(c.held); };
        const auto deviceName = [&](const Case& c) {
            return Device([&](CorvaneDevice& d) {
                if (c.place == ProgramName)
                    return simstate::Trimmed(d.programs[static_cast<std::size_t>(c.index + 1)].name.data(),
                                             family.NameReplySize());
                return simstate::NameOf(d.live[static_cast<std::size_t>(channelOf(c))].nameField);
            });
        };
        // A place's names have reached the device once each differs from
        // the device's own and nothing more waits to go.
        std::vector<std::string> before;
        for (const Case* c : here)
            before.push_back(deviceName(*c));
        const auto settled = [&](Place place) {
            for (std::size_t k = 0; k < here.size(); ++k)
                if (here[k]->place == place && deviceName(*here[k]) == before[k])
                    return false;
            return view->Session()->Link().QueueSize() <= 1;
        };

        // A stored program with the PC recall's names, recalled from the PC.
        ProgramRecord& program = view->Document()->GetPrograms()[kPcRow];
        SettingsToProgram(program, Audio(*view), {4, 8});
        for (const Case* c : here) {
            if (c->place != PcRecall)
                continue;
            const platform::ByteString name = platform::ToDevice(QString::fromUtf8(c->entered));
            if (c->index < kFirstOutputChannel)
                program.inputs[static_cast<std::size_t>(c->index)].name = name;
            else
                program.outputs[static_cast<std::size_t>(c->index - kFirstOutputChannel)].name = name;
        }
        {
            auto hook = ProgramDialogHook().Install([&](QWidget*, const ModelDescriptor&, IProgramActions&) {
                return std::optional<ProgramChoice>(ProgramChoice{PROGRAM_RECALL_FROM_PC, 0, kPcRow, {}});
            });
            Click(*view, CmdProgram);
        }
        ASSERT_TRUE(TickUntil(*view, [&] { return settled(PcRecall); }));

        // Typed into the strips' name edits, key by key.
        for (const Case* c : here) {
            if (c->place != Strip)
                continue;
            auto* edit = view->Item<CEditTrans>(panel.StripOfChannel(c->index)->nameEdit);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            edit->selectAll();
            testsupport::Type(edit, QString::fromUtf8(c->entered));
            edit->clearFocus();
        }
        ASSERT_TRUE(TickUntil(*view, [&] { return settled(Strip); }));

        // Typed into the box-name dialog, committed with OK.
        if (std::any_of(here.begin(), here.end(), [](const Case* c) { return c->place == BoxName; })) {
            testsupport::RunModal([&] { Click(*view, CmdBoxName); }, [&](platform::CDialog& dlg) {
                for (const Case* c : here) {
                    if (c->place != BoxName)
                        continue;
                    auto* edit = dlg.Item<QLineEdit>(CBoxNameDlg::IDC_FIRST_NAME + c->index);
                    edit->setFocus();
                    edit->selectAll();
                    testsupport::Type(edit, QString::fromUtf8(c->entered));
                }
                dlg.Item<platform::CButtonST>(platform::IDOK)->click();
            });
            ASSERT_TRUE(TickUntil(*view, [&] { return settled(BoxName); }));
        }

        // "Store Program to Device" with a name typed into the program dialog.
        for (const Case* c : here) {
            if (c->place != ProgramName)
                continue;
            testsupport::RunModal([&] { Click(*view, CmdProgram); }, [&](platform::CDialog& dlg) {
                auto* list = dlg.Item<QTreeWidget>(CProgramDlg::IDC_DEVICE_LIST);
                QTreeWidgetItem* row = list->topLevelItem(c->index);
                list->setCurrentItem(row);
                emit list->itemClicked(row, 1);
                dlg.Item<QRadioButton>(CProgramDlg::IDC_STORE_TO_DEVICE)->click();
                auto* name = dlg.Item<QLineEdit>(CProgramDlg::IDC_NAME);
                name->setFocus();
                name->selectAll();
                testsupport::Type(name, QString::fromUtf8(c->entered));
                dlg.Item<platform::CButtonST>(platform::IDOK)->click();
            });
            ASSERT_TRUE(TickUntil(*view, [&] { return settled(ProgramName); }));
        }

        // Window, records and device agree; then again after the read-back.
        const auto expectShownAsHeld = [&](const char* when) {
            SCOPED_TRACE(when);
            const std::vector<QString> programNames = transfer.DeviceProgramNames();
            const std::vector<QString> boxNames = OutputNames(Audio(*view), family);
            for (const Case* c : here) {
                SCOPED_TRACE(c->entered);
                EXPECT_EQ(deviceName(*c), platform::ToDevice(held(*c)));
                if (c->place == ProgramName) {
                    EXPECT_EQ(programNames[static_cast<std::size_t>(c->index)], held(*c));
                    continue;
                }
                const int channel = channelOf(*c);
                const CChannelData& record = channel < kFirstOutputChannel
                                                 ? static_cast<const CChannelData&>(*Audio(*view).GetInput(channel))
                                                 : *Audio(*view).GetOutput(channel - kFirstOutputChannel);
                EXPECT_EQ(record.name, platform::ToDevice(held(*c)));
                if (channel >= kFirstOutputChannel) {
                    EXPECT_EQ(boxNames[static_cast<std::size_t>(channel - kFirstOutputChannel)], held(*c));
                }
                if (panel.names.exchanged) {
                    EXPECT_EQ(view->Item<CEditTrans>(panel.StripOfChannel(channel)->nameEdit)->text(), held(*c));
                }
            }
        };
        expectShownAsHeld("sent");
        view->Session()->Unlink();
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        expectShownAsHeld("read back");
        view->Session()->Unlink();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// Output 1's name cleared in its strip, on the three panels whose strips
// show names: the device gets the field of an empty name (seven spaces and
// a 0). After Disconnect and Connect the name comes back empty: the box
// shows nothing and takes an "X" typed into it, and a live-settings file
// saved before holds an empty name.
TEST_F(PanelOnTheLine, AClearedNameComesBackEmpty)
{
    constexpr int kOutput1 = kFirstOutputChannel;
    for (ModelId model : {ModelId::Tarvo, ModelId::Selka, ModelId::Wenro}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 190 + static_cast<unsigned>(model));
        ASSERT_NE(view, nullptr);
        Device([](CorvaneDevice& d) { d.live[kOutput1].nameField = CorvaneDevice::NameField("Main"); });
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        auto* edit = view->Item<CEditTrans>(view->Panel().StripOfChannel(kOutput1)->nameEdit);
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->text(), "Main");

        edit->setFocus();
        testsupport::SelectAllKeys(*edit);
        testsupport::Key(*edit, Qt::Key_Delete);
        edit->clearFocus();
        const auto deviceField = [&] { return Device([](CorvaneDevice& d) { return d.live[kOutput1].nameField; }); };
        ASSERT_TRUE(TickUntil(*view, [&] { return deviceField() == CorvaneDevice::NameField("") && Settled(*view); }));

        view->Session()->Unlink();
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        EXPECT_EQ(Audio(*view).GetOutput(0)->name, "");
        EXPECT_EQ(edit->text(), "");
        const QString file = QDir(Work()).filePath(QStringLiteral("cleared.dia"));
        ASSERT_TRUE(view->Document()->StoreLiveSettingsFile(file));
        CCorvaneDoc saved;
        ASSERT_TRUE(saved.LoadLiveSettingsFile(file));
        EXPECT_EQ(saved.GetSettings().GetOutput(0)->name, "");

        edit->setFocus();
        testsupport::Key(*edit, Qt::Key_End);
        testsupport::Type(edit, QStringLiteral("X"));
        edit->clearFocus();
        EXPECT_EQ(edit->text(), "X");
        EXPECT_EQ(Audio(*view).GetOutput(0)->name, "X");
        ASSERT_TRUE(TickUntil(*view, [&] { return deviceField() == CorvaneDevice::NameField("X") && Settled(*view); }));
        view->Session()->Unlink();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// Two loads of the live settings on the line at once, on a Compact and a
// Wide panel: "ReCall Program From PC" asked while "Recall Program From
// Device" or the link start's read-back has its reads on the line, and the
// device recall asked while the PC recall's frames go out; the PC program's
// channel names equal to the window's or not. The load asked last wins in
// every value and every channel name of the model, and the window and the
// device end equal.
TEST_F(PanelOnTheLine, OverlappingRecallsEndAsTheOneAskedLast)
{
    enum class First { ReadBack, Device, Pc };
    struct Case {
        First first;
        bool namesEqual;
    };
    constexpr Case kCases[] = {
        {First::Device, true}, {First::Device, false}, {First::Pc, true},
        {First::Pc, false},    {First::ReadBack, true}, {First::ReadBack, false},
    };
    constexpr int kDeviceProgram = 2;
    constexpr int kPcRow = 6;
    for (ModelId model : {ModelId::Selka, ModelId::Wenro}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(Describe(model).title) + " first " + std::to_string(static_cast<int>(c.first)) +
                         (c.namesEqual ? " names equal" : " names differ"));
            CFacePanel* view = Open(model, 140 + static_cast<unsigned>(model));
            ASSERT_NE(view, nullptr);
            const ModelDescriptor& m = view->Model();
            // The device's program 2 differs from its live settings in every
            // channel's name; the channels the model has not keep the live
            // values, which no load changes.
            Device([&](CorvaneDevice& d) {
                for (std::size_t ch = 0; ch < 12; ++ch) {
                    simproc::SimChannel& stored = d.programs[kDeviceProgram].channels[ch];
                    const bool shown = ch < 4 ? static_cast<int>(ch) < m.inputCount
                                              : static_cast<int>(ch) - 4 < m.outputCount;
                    if (!shown)
                        stored = d.live[ch];
                    stored.nameField = CorvaneDevice::NameField("Dev2c" + std::to_string(ch));
                }
            });
            if (c.first != First::ReadBack) {
                ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
            }

            // The PC program: the window's settings, other gains, and the
            // window's names or others.
            const auto makePcProgram = [&] {
                ProgramRecord& program = view->Document()->GetPrograms()[kPcRow];
                SettingsToProgram(program, Audio(*view), {4, 8});
                for (int i = 0; i < m.inputCount; ++i) {
                    InputProgramPart& part = program.inputs[static_cast<std::size_t>(i)];
                    part.gain = static_cast<std::uint16_t>(30 + 7 * i);
                    if (!c.namesEqual)
                        part.name = "PcIn" + std::to_string(i);
                }
                for (int j = 0; j < m.outputCount; ++j) {
                    OutputProgramPart& part = program.outputs[static_cast<std::size_t>(j)];
                    part.gain = static_cast<std::uint16_t>(60 + 7 * j);
                    if (!c.namesEqual)
                        part.name = "PcOut" + std::to_string(j);
                }
                return program;
            };
            const ProgramChoice fromDevice{PROGRAM_RECALL_FROM_DEVICE, kDeviceProgram - 1, 0, {}};
            const ProgramChoice fromPc{PROGRAM_RECALL_FROM_PC, 0, kPcRow, {}};
            ProgramRecord pc;
            switch (c.first) {
            case First::ReadBack:
                pc = makePcProgram();
                HoldReplies(true);
                ASSERT_TRUE(view->Session()->LinkTo(LinePath(), 1));
                ASSERT_TRUE(TickUntil(*view, [&] { return line->HeldReplies() >= 1; }));
                ChooseProgram(*view, fromPc);
                HoldReplies(false);
                break;
            case First::Device:
                pc = makePcProgram();
                HoldReplies(true);
                ChooseProgram(*view, fromDevice);
                ASSERT_TRUE(TickUntil(*view, [&] { return line->HeldReplies() >= 1; }));
                ChooseProgram(*view, fromPc);
                HoldReplies(false);
                break;
            case First::Pc:
                pc = makePcProgram();
                ChooseProgram(*view, fromPc);
                // Some of the PC program has gone out.
                ASSERT_TRUE(TickUntil(*view, [&] {
                    return Device([&](CorvaneDevice& d) { return d.live[0].gain == pc.inputs[0].gain; });
                }));
                ChooseProgram(*view, fromDevice);
                break;
            }
            ASSERT_TRUE(TickUntil(*view, [&] { return Settled(*view); }));

            const bool pcLast = c.first != First::Pc;
            const simproc::SimProgram device2 = Device([&](CorvaneDevice& d) { return d.programs[kDeviceProgram]; });
            for (int ch = 0; ch < 12; ++ch) {
                const bool input = ch < kFirstOutputChannel;
                const int index = input ? ch : ch - kFirstOutputChannel;
                if (index >= (input ? m.inputCount : m.outputCount))
                    continue;
                SCOPED_TRACE(ch);
                const CChannelData& record =
                    input ? static_cast<const CChannelData&>(*Audio(*view).GetInput(index)) : *Audio(*view).GetOutput(index);
                const auto& pcName = input ? pc.inputs[static_cast<std::size_t>(index)].name
                                           : pc.outputs[static_cast<std::size_t>(index)].name;
                const int pcGain = input ? pc.inputs[static_cast<std::size_t>(index)].gain
                                         : pc.outputs[static_cast<std::size_t>(index)].gain;
                const simproc::SimChannel& stored = device2.channels[static_cast<std::size_t>(ch)];
                EXPECT_EQ(record.name, pcLast ? pcName : simstate::NameOf(stored.nameField));
                EXPECT_EQ(record.gain, pcLast ? pcGain : stored.gain);
            }
            Device([&](CorvaneDevice& d) { simstate::ExpectLiveEqual(Audio(*view), d, m.inputCount, m.outputCount); });
            view->Session()->Unlink();
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// A bank row and what the device holds for it, as read back into the bank:
// equal over the span's channels. A Wide whole-input frame carries no switch
// byte: the device keeps its own.
void ExpectRowEqual(const ProgramRecord& row, const ProgramRecord& device, ChannelSpan span, bool wide)
{
    EXPECT_EQ(row.programName, device.programName);
    for (int i = 0; i < span.inputs; ++i) {
        InputProgramPart want = device.inputs[static_cast<std::size_t>(i)];
        if (wide)
            want.firstFlag = row.inputs[static_cast<std::size_t>(i)].firstFlag;
        EXPECT_EQ(row.inputs[static_cast<std::size_t>(i)], want) << "input " << i;
    }
    for (int j = 0; j < span.outputs; ++j)
        EXPECT_EQ(row.outputs[static_cast<std::size_t>(j)], device.outputs[static_cast<std::size_t>(j)]) << "output " << j;
}

// "Store Program to Device" into program 2's row, and "Store all Program to
// Device", each asked while "Recall Program From Device" of program 2 has its
// reads on the line, on a Compact and a Wide panel: the device's program 2
// holds the stored gain, and the PC's bank holds what the device holds, field
// by field, as a later read of the device shows; after the store-all the bank
// counts as current, and "Store All Program to PC" writes at once a bank
// file holding what the device holds.
TEST_F(PanelOnTheLine, AStoreDuringADeviceRecallLeavesTheBankAsTheDevice)
{
    constexpr int kProgram = 2;
    constexpr int kRow = kProgram - 1;
    constexpr std::size_t kOut1 = static_cast<std::size_t>(kFirstOutputChannel) + 1;
    for (ModelId model : {ModelId::Tarvo, ModelId::Ulmo}) {
        for (bool all : {false, true}) {
            SCOPED_TRACE(std::string(Describe(model).title) + (all ? " store all" : " store"));
            CFacePanel* view = Open(model, 150 + static_cast<unsigned>(model));
            ASSERT_NE(view, nullptr);
            Device([&](CorvaneDevice& d) {
                d.live[kOut1].gain = 150;
                d.programs[kProgram].channels[kOut1].gain = 50;
            });
            ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
            CProgramTransfer& transfer = view->Session()->Transfer();
            CCorvaneDoc::ProgramBank& bank = view->Document()->GetPrograms();
            const bool wide = FrameFamilyOf(view->Model()).Variant() == ProtocolVariant::Wide;
            if (all)
                SettingsToProgram(bank[kRow], Audio(*view), {4, 8});

            HoldReplies(true);
            ChooseProgram(*view, {PROGRAM_RECALL_FROM_DEVICE, kRow, 0, {}});
            ASSERT_TRUE(TickUntil(*view, [&] { return line->HeldReplies() >= 1; }));
            ChooseProgram(*view, all ? ProgramChoice{PROGRAM_STORE_ALL_TO_DEVICE, 0, 0, {}}
                                     : ProgramChoice{PROGRAM_STORE_TO_DEVICE, kRow, 0, QStringLiteral("Stored")});
            HoldReplies(false);
            ASSERT_TRUE(TickUntil(*view, [&] { return Settled(*view) && (!all || transfer.ProgramListCurrent()); }));
            EXPECT_EQ(Device([&](CorvaneDevice& d) { return d.programs[kProgram].channels[kOut1].gain; }), 150);
            EXPECT_EQ(bank[kRow].outputs[1].gain, 150);
            EXPECT_EQ(Audio(*view).GetOutput(1)->gain, 50);  // the device runs the program as it was read
            const CCorvaneDoc::ProgramBank before = bank;
            const QString file = QDir(Work()).filePath(QStringLiteral("bank%1.dat").arg(static_cast<int>(model)));
            if (all) {
                platform::ScriptedFileDialogs dialogs;
                dialogs.answers = {file};
                ChooseProgram(*view, {PROGRAM_STORE_ALL_TO_PC, 0, 0, {}});
                EXPECT_TRUE(QFileInfo::exists(file));
            }

            // What the device holds, read into the bank.
            if (all) {
                ChooseProgram(*view, {PROGRAM_RECALL_ALL_FROM_DEVICE, 0, 0, {}});
                ASSERT_TRUE(TickUntil(*view, [&] { return transfer.ProgramListCurrent(); }));
                CCorvaneDoc stored;
                ASSERT_TRUE(stored.LoadProgramsFile(file));
                for (int r = 0; r < CProgramTransfer::kProgramCount; ++r) {
                    SCOPED_TRACE(r + 1);
                    ExpectRowEqual(before[static_cast<std::size_t>(r)], bank[static_cast<std::size_t>(r)],
                                   transfer.Plan().storeAll, wide);
                    // A bank file keeps no gate threshold.
                    ProgramRecord device = bank[static_cast<std::size_t>(r)];
                    for (InputProgramPart& in : device.inputs)
                        in.gateThreshold = 0;
                    ExpectRowEqual(stored.GetPrograms()[static_cast<std::size_t>(r)], device, transfer.Plan().storeAll,
                                   wide);
                }
            } else {
                ChooseProgram(*view, {PROGRAM_RECALL_FROM_DEVICE, kRow, 0, {}});
                ASSERT_TRUE(TickUntil(*view, [&] { return Settled(*view); }));
                ExpectRowEqual(before[kRow], bank[kRow], transfer.Plan().store, wide);
                EXPECT_EQ(Device([&](CorvaneDevice& d) {
                              return simstate::Trimmed(d.programs[kProgram].name.data(),
                                                       static_cast<std::size_t>(transfer.NameLimit()));
                          }),
                          bank[kRow].programName);
            }
            view->Session()->Unlink();
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// "Store Program to Device" with a new name into program 3 and Delete of
// program 5's name, asked while the names read of Connect is on the line, on
// a Compact and a Wide panel: before the device has answered any name (and
// then "Recall Program From Device" of program 3 too, a read of the row's
// program asked after the store), and after it has answered the names of
// both rows. When the read ends the device
// holds the stored name and the empty one, and the device list and the
// bank's names are what the device holds, row by row; a later store into
// program 3 with the name emptied keeps the stored name, and a new Connect
// reads the same names back.
TEST_F(PanelOnTheLine, ANameStoredOrDeletedDuringTheNamesReadStaysAsTheUserSetIt)
{
    constexpr int kStoredRow = 2;
    constexpr int kDeletedRow = 4;
    enum class When { BeforeNames, BeforeNamesThenRecall, AfterRowsNames };
    for (ModelId model : {ModelId::Tarvo, ModelId::Wenro}) {
        for (When when : {When::BeforeNames, When::BeforeNamesThenRecall, When::AfterRowsNames}) {
            const bool namesAnswered = when == When::AfterRowsNames;
            SCOPED_TRACE(std::string(Describe(model).title) + (namesAnswered ? " after the rows' names came"
                                                               : when == When::BeforeNames ? " before any name came"
                                                                                           : " before any name came, then a recall"));
            CFacePanel* view = Open(model, 170 + static_cast<unsigned>(model));
            ASSERT_NE(view, nullptr);
            Device([&](CorvaneDevice& d) {
                d.programs[kStoredRow + 1].name = CorvaneDevice::ProgramNameField("Old3");
                d.programs[kDeletedRow + 1].name = CorvaneDevice::ProgramNameField("Old5");
            });
            // The PC's bank has names of its own, as a bank file gives them.
            for (ProgramRecord& program : view->Document()->GetPrograms())
                program.programName = "Pc";
            const auto deviceName = [&](int row) { return DeviceProgramName(*view, row); };
            // The device list and the bank's names are the device's.
            const auto expectNamesAsDevice = [&](const char* when) { ExpectNamesAsDevice(*view, true, when); };

            const auto& names = view->Session()->Link().GetProgramNames();
            if (namesAnswered) {
                ASSERT_TRUE(view->Session()->LinkTo(LinePath(), 1));
                ASSERT_TRUE(TickUntil(*view, [&] { return names[kStoredRow] == "Old3" && names[kDeletedRow] == "Old5"; }));
                ASSERT_TRUE(view->Session()->LinkLogic().ReadPending());
            } else {
                HoldReplies(true);
                ASSERT_TRUE(view->Session()->LinkTo(LinePath(), 1));
                ASSERT_TRUE(TickUntil(*view, [&] { return line->HeldReplies() >= 1; }));
            }
            {
                auto hook = ProgramDialogHook().Install([&](QWidget*, const ModelDescriptor&, IProgramActions& actions) {
                    EXPECT_TRUE(actions.DeleteDeviceProgramName(kDeletedRow));
                    return std::optional<ProgramChoice>(
                        ProgramChoice{PROGRAM_STORE_TO_DEVICE, kStoredRow, 0, QStringLiteral("New3")});
                });
                Click(*view, CmdProgram);
            }
            if (when == When::BeforeNamesThenRecall)
                ChooseProgram(*view, {PROGRAM_RECALL_FROM_DEVICE, kStoredRow, 0, {}});
            if (!namesAnswered)
                HoldReplies(false);
            ASSERT_TRUE(TickUntil(*view, [&] { return ReadDone(*view) && Settled(*view); }));
            EXPECT_EQ(deviceName(kStoredRow), "New3");
            EXPECT_EQ(deviceName(kDeletedRow), "");
            expectNamesAsDevice("names read");

            ChooseProgram(*view, {PROGRAM_STORE_TO_DEVICE, kStoredRow, 0, QString()});
            ASSERT_TRUE(TickUntil(*view, [&] { return Settled(*view); }));
            EXPECT_EQ(deviceName(kStoredRow), "New3");
            expectNamesAsDevice("store with the name emptied");

            view->Session()->Unlink();
            ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
            ASSERT_TRUE(TickUntil(*view, [&] { return Settled(*view); }));
            expectNamesAsDevice("read again");
            view->Session()->Unlink();
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// "Store all Program to Device" asked while the names read of Connect is on
// the line, on a Compact and a Wide panel, with bank names longer than a
// Wide device keeps: when the read ends the device list and the bank's
// names are what the device holds, row by row, and a new Connect reads the
// same back.
TEST_F(PanelOnTheLine, AStoreAllDuringTheNamesReadListsTheNamesTheDeviceHolds)
{
    for (ModelId model : {ModelId::Tarvo, ModelId::Wenro}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 180 + static_cast<unsigned>(model));
        ASSERT_NE(view, nullptr);
        CCorvaneDoc::ProgramBank& bank = view->Document()->GetPrograms();
        for (std::size_t row = 0; row < bank.size(); ++row)
            bank[row].programName = "Bank " + std::to_string(row + 1) + " name";
        CProgramTransfer& transfer = view->Session()->Transfer();
        // The device list is the device's, and the device holds the bank's
        // names (cut to what the model keeps).
        const auto expectNamesAsDevice = [&](const char* when) {
            ExpectNamesAsDevice(*view, false, when);
            for (int row = 0; row < CProgramTransfer::kProgramCount; ++row)
                EXPECT_EQ(DeviceProgramName(*view, row).substr(0, 4), "Bank") << when << ", row " << row;
        };

        HoldReplies(true);
        ASSERT_TRUE(view->Session()->LinkTo(LinePath(), 1));
        ASSERT_TRUE(TickUntil(*view, [&] { return line->HeldReplies() >= 1; }));
        ChooseProgram(*view, {PROGRAM_STORE_ALL_TO_DEVICE, 0, 0, {}});
        HoldReplies(false);
        ASSERT_TRUE(TickUntil(*view, [&] { return ReadDone(*view) && Settled(*view) && transfer.ProgramListCurrent(); }));
        expectNamesAsDevice("names read");
        EXPECT_EQ(bank[9].programName, "Bank 10 name");

        view->Session()->Unlink();
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        ASSERT_TRUE(TickUntil(*view, [&] { return Settled(*view); }));
        expectNamesAsDevice("read again");
        view->Session()->Unlink();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// "Store all Program to Device", and "Store Program to Device" into the last
// row, asked while "Recall all Program From Device" is reading the device's
// programs, on a Compact and a Wide panel: each says "Device Programs Are
// Being Read!! Please Wait!!" and sends nothing, so the device keeps the
// programs the download then gives the bank; once the download is over the
// store-all runs and the bank counts as current.
TEST_F(PanelOnTheLine, AStoreAllDuringADownloadWaitsForIt)
{
    for (ModelId model : {ModelId::Selka, ModelId::Wenro}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 160 + static_cast<unsigned>(model));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        CProgramTransfer& transfer = view->Session()->Transfer();
        CCorvaneDoc::ProgramBank& bank = view->Document()->GetPrograms();
        const auto devicePrograms = [&] { return Device([](CorvaneDevice& d) { return d.programs; }); };
        const auto programsBefore = devicePrograms();
        for (ProgramRecord& p : bank)
            p.inputs[0].gain = 33;

        HoldReplies(true);
        ChooseProgram(*view, {PROGRAM_RECALL_ALL_FROM_DEVICE, 0, 0, {}});
        ASSERT_TRUE(TickUntil(*view, [&] { return line->HeldReplies() >= 1; }));
        ChooseProgram(*view, {PROGRAM_STORE_ALL_TO_DEVICE, 0, 0, {}});
        ChooseProgram(*view, {PROGRAM_STORE_TO_DEVICE, CProgramTransfer::kProgramCount - 1, 0, QStringLiteral("Late")});
        ASSERT_EQ(boxes.shown.size(), 2u);
        for (const auto& box : boxes.shown)
            EXPECT_EQ(box.text, QString::fromLatin1(kTextProgramsBeingRead));
        boxes.shown.clear();
        HoldReplies(false);
        ASSERT_TRUE(TickUntil(*view, [&] { return transfer.ProgramListCurrent() && Settled(*view); }));

        const auto programsAfter = devicePrograms();
        for (std::size_t p = 1; p <= static_cast<std::size_t>(CProgramTransfer::kProgramCount); ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(programsAfter[p].name, programsBefore[p].name);
            for (std::size_t ch = 0; ch < 12; ++ch)
                EXPECT_TRUE(programsAfter[p].channels[ch] == programsBefore[p].channels[ch]) << "channel " << ch;
            EXPECT_EQ(bank[p - 1].inputs[0].gain, programsAfter[p].channels[0].gain);
            EXPECT_EQ(bank[p - 1].outputs[0].gain, programsAfter[p].channels[4].gain);
        }

        // The download is over: the bank goes to the device.
        bank[4].outputs[0].gain = 77;
        ChooseProgram(*view, {PROGRAM_STORE_ALL_TO_DEVICE, 0, 0, {}});
        ASSERT_TRUE(TickUntil(*view, [&] { return transfer.ProgramListCurrent() && Settled(*view); }));
        EXPECT_EQ(Device([](CorvaneDevice& d) { return d.programs[5].channels[4].gain; }), 77);
        EXPECT_TRUE(boxes.shown.empty());
        view->Session()->Unlink();
    }
}

// A Wide program holding the top of the gain range (560, +20.0 dB) and
// +8.0 dB (440) on an input and on an output, on both Wide models, keeps
// those gains on both roads back to the device: downloaded into a bank file,
// loaded from it and recalled from the PC into the device's live settings;
// and downloaded into the document's bank and stored back as the device's
// own programs.
TEST_F(PanelOnTheLine, WideProgramGainsSurviveTheBankFileAndTheBank)
{
    struct ChannelGain {
        int channel;
        std::uint16_t gain;
    };
    constexpr ChannelGain kGains[] = {{0, 560}, {1, 440}, {4, 440}, {5, 560}};
    constexpr std::uint16_t kZeroDb = 360;
    constexpr int kProgram = 5;
    const auto bankGain = [](const ProgramRecord& p, int channel) {
        return channel < 4 ? p.inputs[static_cast<std::size_t>(channel)].gain
                           : p.outputs[static_cast<std::size_t>(channel - 4)].gain;
    };
    const auto expectBankHoldsTheGains = [&](const ProgramRecord& p) {
        for (const ChannelGain& g : kGains)
            EXPECT_EQ(bankGain(p, g.channel), g.gain) << "channel " << g.channel;
    };
    const auto deviceHoldsTheGains = [&](bool live) {
        return Device([&](CorvaneDevice& d) {
            const auto& channels = live ? d.live : d.programs[kProgram].channels;
            for (const ChannelGain& g : kGains) {
                if (channels[static_cast<std::size_t>(g.channel)].gain != g.gain)
                    return false;
            }
            return true;
        });
    };
    const auto setDeviceGains = [&](bool live, const std::function<std::uint16_t(const ChannelGain&)>& gain) {
        Device([&](CorvaneDevice& d) {
            auto& channels = live ? d.live : d.programs[kProgram].channels;
            for (const ChannelGain& g : kGains)
                channels[static_cast<std::size_t>(g.channel)].gain = gain(g);
        });
    };

    for (ModelId model : {ModelId::Wenro, ModelId::Ulmo}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 110 + static_cast<unsigned>(model));
        ASSERT_NE(view, nullptr);
        setDeviceGains(false, [](const ChannelGain& g) { return g.gain; });
        setDeviceGains(true, [](const ChannelGain&) { return kZeroDb; });
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        CProgramTransfer& transfer = view->Session()->Transfer();
        CCorvaneDoc::ProgramBank& bank = view->Document()->GetPrograms();

        ProgramChoice choice;
        auto hook = ProgramDialogHook().Install(
            [&](QWidget*, const ModelDescriptor&, IProgramActions&) { return std::optional<ProgramChoice>(choice); });
        const QString file = QDir(Work()).filePath(QString::fromUtf8(Describe(model).title) + QStringLiteral(".dat"));
        platform::ScriptedFileDialogs dialogs;
        dialogs.answers = {file, file};

        // Device -> file: the bank is downloaded first, then stored.
        choice = {PROGRAM_STORE_ALL_TO_PC, 0, 0, {}};
        Click(*view, CmdProgram);
        ASSERT_TRUE(TickUntil(*view, [&] { return QFileInfo::exists(file); }));

        // File -> device: a cleared bank loaded from the file, the program
        // recalled from the PC list and sent to the live settings.
        for (ProgramRecord& p : bank)
            p = ProgramRecord{};
        choice = {PROGRAM_RECALL_ALL_FROM_PC, 0, 0, {}};
        Click(*view, CmdProgram);
        expectBankHoldsTheGains(bank[kProgram - 1]);
        choice = {PROGRAM_RECALL_FROM_PC, 0, kProgram - 1, {}};
        Click(*view, CmdProgram);
        EXPECT_TRUE(TickUntil(*view, [&] { return deviceHoldsTheGains(true); }, 1000));

        // Device -> bank -> device: the device's program changed meanwhile
        // is rewritten from the bank.
        for (ProgramRecord& p : bank)
            p = ProgramRecord{};
        choice = {PROGRAM_RECALL_ALL_FROM_DEVICE, 0, 0, {}};
        Click(*view, CmdProgram);
        ASSERT_TRUE(TickUntil(*view, [&] { return transfer.ProgramListCurrent(); }));
        expectBankHoldsTheGains(bank[kProgram - 1]);
        setDeviceGains(false, [](const ChannelGain&) { return kZeroDb; });
        choice = {PROGRAM_STORE_ALL_TO_DEVICE, 0, 0, {}};
        Click(*view, CmdProgram);
        EXPECT_TRUE(TickUntil(
            *view, [&] { return deviceHoldsTheGains(false) && view->Session()->Link().QueueSize() <= 1; }, 1000));
        view->Session()->Unlink();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// Copy, DeviceID and Interface, each answered through its dialog's hook,
// reach the device; while the change-id request waits, the buttons do
// nothing.
TEST_F(PanelOnTheLine, CopyDeviceIdAndInterfaceButtonsReachTheDevice)
{
    for (ModelId model : {ModelId::Selka, ModelId::Ulmo}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 90);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));

        int copies = 0;
        auto copyHook = CopyDialogHook().Install([&](QWidget*, const ModelDescriptor&) {
            ++copies;
            return std::optional<CopyChoice>(CopyChoice{0, 1, true});
        });
        Click(*view, CmdCopy);
        EXPECT_EQ(copies, 1);
        EXPECT_TRUE(TickUntil(*view, [&] {
            return Device([&](CorvaneDevice& d) {
                const simproc::SimChannel& a = d.live[4];
                const simproc::SimChannel& b = d.live[5];
                return a.gain == b.gain && a.delay == b.delay && a.hpFreq == b.hpFreq && a.lpFreq == b.lpFreq &&
                       a.limThreshold == b.limThreshold && a.bands[0].freq == b.bands[0].freq;
            });
        }));

        auto deviceHook = DeviceDialogHook().Install([&](QWidget*, const DeviceDlgInput& input) {
            EXPECT_EQ(input.currentId, 1);
            return std::optional<DeviceChoice>(DeviceChoice{DEVICE_CHANGE_ID, 9, 0});
        });
        Click(*view, CmdDeviceId);
        EXPECT_EQ(HeaderText(*view, view->Panel().header.deviceText), QStringLiteral("9#"));
        if (view->Session()->LinkLogic().ActionsWait()) {
            Click(*view, CmdCopy);  // waits with the request
            EXPECT_EQ(copies, 1);
        }
        ASSERT_TRUE(TickUntil(*view, [&] { return !view->Session()->LinkLogic().ActionsWait() && CurrentDeviceId() == 9; }));
        EXPECT_EQ(view->Session()->LinkLogic().DeviceId(), 9);

        auto interfaceHook = InterfaceDialogHook().Install([&](QWidget*, const InterfaceDlgInput& input) {
            EXPECT_EQ(&input.model, &view->Model());
            return std::optional<InterfaceTexts>(InterfaceTexts{"Hall A", "Main", true, true});
        });
        Click(*view, CmdInterface);
        const std::size_t width = view->Session()->LinkLogic().InterfaceTextLimit();
        EXPECT_TRUE(TickUntil(*view, [&] {
            return Device([&](CorvaneDevice& d) {
                return simstate::Trimmed(d.interface1.data(), width) == "Hall A" &&
                       simstate::Trimmed(d.interface2.data(), width) == "Main";
            });
        }));
        if (FrameFamilyOf(view->Model()).Variant() == ProtocolVariant::Wide) {
            EXPECT_EQ(HeaderText(*view, view->Panel().header.modelText), QStringLiteral("Main"));
        }

        // The device answers to its new id: a fader move still arrives.
        const int channel = view->Panel().strips.front().channel;
        const int gain = MoveFirstFader(*view, FaderPosition(view->Model(), 55));
        EXPECT_TRUE(TickUntil(*view, [&] { return Device([&](CorvaneDevice& d) { return DeviceGain(d, channel); }) == gain; }));
        view->Session()->Unlink();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The Interface dialog opened as a link starts, before the device has sent
// its texts (a Disconnect and Connect to the same processor, or DeviceID's
// reconnect to another on the line): both edits are empty, not the last
// device's. The user types into one edit only and presses OK before the
// texts arrive, or after they have arrived and the other edit shows the
// device's text. Either way the device gets the typed text and keeps its
// other one; the processor left behind keeps both.
TEST_F(PanelOnTheLine, TheInterfaceDialogNeverBlanksATextTheUserDidNotEdit)
{
    struct Case {
        ModelId model;
        int edited;          // the edit typed in
        bool move;           // to the processor with id 2, else the same one again
        bool okBeforeTexts;  // OK before the device's texts have arrived
    };
    const Case cases[] = {
        {ModelId::Tarvo, 1, false, true},  {ModelId::Wenro, 2, false, true},  {ModelId::Tarvo, 1, false, false},
        {ModelId::Wenro, 2, false, false}, {ModelId::Wenro, 1, true, true},   {ModelId::Tarvo, 2, true, true},
        {ModelId::Wenro, 1, true, false},  {ModelId::Tarvo, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Describe(c.model).title) + " edit " + std::to_string(c.edited) +
                     (c.move ? " after a move" : " on the same processor") +
                     (c.okBeforeTexts ? ", OK before the texts" : ", OK after the texts"));
        boxes.shown.clear();
        CFacePanel* view = Open(c.model, 140);
        ASSERT_NE(view, nullptr);
        line->AddDevice(std::make_unique<CorvaneDevice>(simstate::SimModel(c.model), std::vector<std::uint8_t>{2}));
        const auto mark = [](CorvaneDevice& d, const std::string& tag) {
            d.interface1 = CorvaneDevice::InterfaceField(tag + "-IF1", d.InterfaceWidth());
            d.interface2 = CorvaneDevice::InterfaceField(tag + "-IF2", d.InterfaceWidth());
        };
        const auto withB = [&](auto f) { return line->WithDevice<CorvaneDevice>(1, f); };
        Device([&](CorvaneDevice& d) { mark(d, "A"); });
        withB([&](CorvaneDevice& d) { mark(d, "B"); });
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        CPanelSession& session = *view->Session();
        ASSERT_EQ(session.LinkLogic().Interface1(), "A-IF1");

        if (c.move) {
            FoundIdTable::Set(2, 2);  // as the device search lists it
            session.ApplyDeviceChoice(DeviceChoice{DEVICE_RECONNECT, 0, 2});
            ASSERT_EQ(session.LinkLogic().DeviceId(), 2);
        } else {
            ASSERT_TRUE(session.Unlink());
            ASSERT_TRUE(session.LinkTo(LinePath(), 1));
        }
        // Nothing is written until the dialog is up.
        view->KillTimer(CFacePanel::kTickTimer);
        const std::string tag = c.move ? "B" : "A";

        testsupport::RunModal(
            [&] {
                Click(*view, CmdInterface);
                return 0;
            },
            [&](platform::CDialog& dlg) {
                auto* edit1 = dlg.Item<QLineEdit>(CInterfaceDlg::IDC_INTERFACE1);
                auto* edit2 = dlg.Item<QLineEdit>(CInterfaceDlg::IDC_INTERFACE2);
                ASSERT_TRUE(edit1 && edit2);
                EXPECT_EQ(edit1->text(), QString());
                EXPECT_EQ(edit2->text(), QString());
                QLineEdit* typed = c.edited == 1 ? edit1 : edit2;
                QLineEdit* other = c.edited == 1 ? edit2 : edit1;
                typed->setFocus();
                testsupport::Type(typed, QStringLiteral("NEW"));
                if (!c.okBeforeTexts) {
                    EXPECT_TRUE(TickUntil(*view, [&] { return session.LinkLogic().InterfaceKnown(); }));
                    EXPECT_EQ(other->text().toStdString(), tag + (c.edited == 1 ? "-IF2" : "-IF1"));
                    EXPECT_EQ(typed->text(), QStringLiteral("NEW"));
                }
                dlg.Item<platform::CButtonST>(platform::IDOK)->click();
            });
        ASSERT_TRUE(TickUntil(*view, [&] { return Settled(*view) && session.LinkLogic().InterfaceKnown(); }));

        const auto expectTexts = [&](CorvaneDevice& d, const std::string& text1, const std::string& text2) {
            EXPECT_EQ(d.interface1, CorvaneDevice::InterfaceField(text1, d.InterfaceWidth()));
            EXPECT_EQ(d.interface2, CorvaneDevice::InterfaceField(text2, d.InterfaceWidth()));
        };
        const std::string want1 = c.edited == 1 ? "NEW" : tag + "-IF1";
        const std::string want2 = c.edited == 2 ? "NEW" : tag + "-IF2";
        if (c.move) {
            withB([&](CorvaneDevice& d) { expectTexts(d, want1, want2); });
            Device([&](CorvaneDevice& d) { expectTexts(d, "A-IF1", "A-IF2"); });
        } else {
            Device([&](CorvaneDevice& d) { expectTexts(d, want1, want2); });
            withB([&](CorvaneDevice& d) { expectTexts(d, "B-IF1", "B-IF2"); });
        }
        EXPECT_EQ(session.LinkLogic().Interface1(), want1);
        EXPECT_EQ(session.LinkLogic().Interface2(), want2);
        session.Unlink();
        EXPECT_TRUE(boxes.shown.empty());
    }
}

// The first output strip's signal button on a Compact and a Wide panel: the
// signal dialog opens on output 1, a move of its high-pass frequency slider
// reaches the device at a later tick; the dialog closes, the panel unlinks.
TEST_F(PanelOnTheLine, SignalDialogHighPassMoveReachesTheDevice)
{
    for (ModelId model : {ModelId::Tarvo, ModelId::Wenro}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 120);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));

        const StripControls* out1 = nullptr;
        for (const StripControls& s : view->Panel().strips)
            if (!s.input && !out1)
                out1 = &s;
        ASSERT_NE(out1, nullptr);
        auto* button = view->Item<QAbstractButton>(out1->dialogButton);
        ASSERT_NE(button, nullptr);
        button->click();
        auto* dialog = dynamic_cast<CSignalDialog*>(
            view->Session()->ChannelDialogs().Dialog(ChannelDialogKind::Signal, out1->channel));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Out1-SignalDialog"));

        // To the lowest frequency, or one step above it when already there.
        const CSignalDialogLogic& logic = dialog->Logic();
        const int output = out1->channel - 4;
        const int before = Audio(*view).GetOutput(output)->highPassFrequency;
        const int lowest = logic.SliderMax(kSliderHighPassFrequency);
        const int position = before == logic.SliderMin(kSliderHighPassFrequency) ? lowest - 1 : lowest;
        const int sliderId = CSignalDialog::SliderId(kSliderHighPassFrequency);
        auto* slider = dialog->Item<platform::CBitmapSlider>(sliderId);
        ASSERT_NE(slider, nullptr);
        slider->SetPos(position);
        emit slider->moved(sliderId, position);
        const int frequency = Audio(*view).GetOutput(output)->highPassFrequency;
        EXPECT_NE(frequency, before);
        EXPECT_TRUE(TickUntil(*view, [&] {
            return Device([&](CorvaneDevice& d) { return d.live[static_cast<std::size_t>(out1->channel)].hpFreq; }) ==
                   frequency;
        }));

        QPointer<CSignalDialog> gone(dialog);
        dialog->close();
        EXPECT_FALSE(view->Session()->ChannelDialogs().IsOpen(ChannelDialogKind::Signal, out1->channel));
        EXPECT_TRUE(PumpUntil([&] { return gone.isNull(); }, kWaitMs));
        view->Session()->Unlink();
        EXPECT_FALSE(view->Session()->IsLinked());
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// Dense faults from every reply fault the device has while the user edits:
// nothing crashes, a link loss shows one box, and after a reconnect's
// read-back the panel shows exactly the device's state.
TEST_F(PanelOnTheLine, DenseFaultsWhileEditingThenReconnectShowsTheDevice)
{
    for (ModelId model : {ModelId::Tarvo, ModelId::Wenro}) {
        SCOPED_TRACE(Describe(model).title);
        boxes.shown.clear();
        CFacePanel* view = Open(model, 100);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        std::mt19937 rng(7 + static_cast<unsigned>(model));
        int losses = 0;
        for (int round = 0; round < 6; ++round) {
            simproc::FaultPlan plan;
            plan.dropReplies = static_cast<int>(rng() % 4);
            plan.badChecksumReplies = static_cast<int>(rng() % 3);
            plan.badEndReplies = static_cast<int>(rng() % 3);
            if (rng() % 2)
                plan.splitChunk = 1 + rng() % 7;
            if (rng() % 3 == 0)
                plan.noiseBefore = {0x00, 0x55};
            if (rng() % 3 == 0)
                plan.replyDelayMs = 150;
            line->SetFaults(plan);
            MoveFirstFader(*view, static_cast<int>(rng() % static_cast<unsigned>(view->Model().gainMax + 1)));
            // Until the spoiled replies are used up, or the link has gone.
            TickUntil(*view, [&] { return testsupport::SpoilingFaults(line->Faults()) == 0; });
            line->SetFaults({});
            if (!view->Session()->IsLinked()) {
                ++losses;
                ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
            }
        }
        EXPECT_LE(boxes.shown.size(), static_cast<std::size_t>(losses));
        for (const auto& box : boxes.shown)
            EXPECT_EQ(box.text, QString::fromUtf8(kTextUnableToOpenComPort));

        // Reconnect: unlink and link again; the read-back is the device.
        view->Session()->Unlink();
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        ExpectStripsShowDevice(*view);
        std::printf("[ measure  ] %s: %d link losses in 6 rounds of dense faults\n", view->Model().title, losses);
        view->Session()->Unlink();
    }
}

// A band at +6 dB switched OFF in its equaliser, the dialog closed, then its
// bandwidth handle dragged on the panel's curve display: the device ends with
// the new bandwidth and the band flat, as the curve shows it.
TEST_F(PanelOnTheLine, ASwitchedOffBandDraggedOnTheCurveReachesTheDeviceFlat)
{
    for (ModelId model : {ModelId::Tarvo, ModelId::Wenro}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 130);
        ASSERT_NE(view, nullptr);
        const StripControls* out1 = nullptr;
        for (const StripControls& s : view->Panel().strips)
            if (!s.input && !out1)
                out1 = &s;
        ASSERT_NE(out1, nullptr);
        const int channel = out1->channel;
        const auto ch = static_cast<std::size_t>(channel);
        const bool wide = Describe(model).family == ProtocolVariant::Wide;
        // Band 2 peaking at 1 kHz, +6 dB; the other bands far below it, flat.
        Device([&](CorvaneDevice& d) {
            for (std::size_t b = 0; b < 6; ++b)
                d.live[ch].bands[b] = {200, static_cast<std::uint16_t>(wide ? 20 : 0), 10, 0, 0};
            d.live[ch].bands[2] = {260, static_cast<std::uint16_t>(wide ? 1000 : 136), 10, 0, 0};
        });
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        const auto deviceBand = [&] { return Device([&](CorvaneDevice& d) { return d.live[ch].bands[2]; }); };
        const EqBand& record = Audio(*view).GetOutput(channel - 4)->bands[2];

        view->Item<QAbstractButton>(out1->eq)->click();
        auto* eq = dynamic_cast<CEQDialog*>(view->Session()->ChannelDialogs().Dialog(ChannelDialogKind::Eq, channel));
        ASSERT_NE(eq, nullptr);
        eq->Item<QAbstractButton>(CEQDialog::OnOffId(2))->click();
        EXPECT_TRUE(TickUntil(*view, [&] { return deviceBand().gain == 200; }));
        QPointer<CEQDialog> gone(eq);
        eq->close();
        EXPECT_TRUE(PumpUntil([&] { return gone.isNull(); }, kWaitMs));

        CDrawMap* map = view->Curves();
        ASSERT_NE(map, nullptr);
        map->SetCurChannel(channel);
        const platform::Rect r = map->Geometry().Channel(channel)->rightHandleRect[2];
        const QPoint handle(r.Center().x, r.Center().y);
        testsupport::Hover(*map, handle);
        testsupport::Press(*map, handle);
        testsupport::Move(*map, handle + QPoint(30, 0));
        testsupport::Release(*map, handle + QPoint(30, 0));
        ASSERT_GT(map->Data().GetCurve(channel)->bandwidth[2], 0.55 + 1e-9);
        EXPECT_TRUE(PumpUntil([&] { return record.bandwidth > 10; }, kWaitMs));
        EXPECT_EQ(record.gain, 200);
        EXPECT_TRUE(TickUntil(*view, [&] { return deviceBand().bandwidth == record.bandwidth; }));
        EXPECT_EQ(deviceBand().gain, 200);
        view->Session()->Unlink();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// Typing across the end of the read-back, on a typed-text panel and a
// numeric-edit panel. The gain edit the user is typing in keeps the typed
// text, and Enter sends it to the device; an edit typed into that has lost
// the focus, and one that has the focus but was not typed into, show the
// device's gains.
TEST_F(PanelOnTheLine, TheGainBeingTypedSurvivesTheReadBackAndEnterSendsIt)
{
    for (ModelId model : {ModelId::Tarvo, ModelId::Selka}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 100);
        ASSERT_NE(view, nullptr);
        Frame()->activateWindow();
        ASSERT_TRUE(PumpUntil([&] { return Frame()->isActiveWindow(); }, kWaitMs));
        const int zero = FrameFamilyOf(view->Model()).GainZero();
        const auto shown = [&](int step) {
            return view->Panel().gainEntry == GainEntry::Text
                       ? QString::fromStdString(FormatGainText(step))
                       : QString::fromStdString(FormatNumEditText(NUMEDIT_GAIN_DB, step, 0.1, zero / 10.0));
        };
        const StripControls& typing = view->Panel().strips[0];
        const StripControls& left = view->Panel().strips[1];
        const StripControls& focused = view->Panel().strips[2];
        auto* typingEdit = view->Item<QLineEdit>(typing.gainEdit);
        auto* leftEdit = view->Item<QLineEdit>(left.gainEdit);
        auto* focusedEdit = view->Item<QLineEdit>(focused.gainEdit);
        ASSERT_TRUE(typingEdit && leftEdit && focusedEdit);
        const auto setDevice = [&](int gainOffset) {
            Device([&](CorvaneDevice& d) {
                for (const StripControls* s : {&typing, &left, &focused})
                    d.live[static_cast<std::size_t>(s->channel)].gain =
                        static_cast<std::uint16_t>(zero - gainOffset - 10 * s->channel);
            });
        };
        const auto deviceGain = [&](int channel) { return Device([&](CorvaneDevice& d) { return DeviceGain(d, channel); }); };
        const auto typeInto = [&](QLineEdit* edit, const QString& text) {
            edit->setFocus();
            ASSERT_TRUE(PumpUntil([&] { return edit->hasFocus(); }, kWaitMs));
            edit->selectAll();
            testsupport::Type(edit, text);
        };

        // Typed into one edit, then into another that keeps the focus.
        setDevice(20);
        typeInto(leftEdit, QStringLiteral("7"));
        typeInto(typingEdit, QStringLiteral("5"));
        Settle();  // a numeric edit's commit on leaving arrives before the link starts
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        EXPECT_EQ(typingEdit->text(), QStringLiteral("5"));
        EXPECT_EQ(leftEdit->text(), shown(deviceGain(left.channel)));
        testsupport::Key(*typingEdit, Qt::Key_Return);
        EXPECT_TRUE(TickUntil(*view, [&] { return deviceGain(typing.channel) == zero + 50; }));
        EXPECT_EQ(RecordGain(*view, typing.channel), zero + 50);
        EXPECT_EQ(typingEdit->text(), shown(zero + 50));
        view->Session()->Unlink();

        // The focus in an edit, nothing typed: the device's gain shows.
        setDevice(30);
        focusedEdit->setFocus();
        ASSERT_TRUE(PumpUntil([&] { return focusedEdit->hasFocus(); }, kWaitMs));
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
        EXPECT_TRUE(focusedEdit->hasFocus());
        EXPECT_EQ(focusedEdit->text(), shown(deviceGain(focused.channel)));
        EXPECT_EQ(RecordGain(*view, focused.channel), deviceGain(focused.channel));
        view->Session()->Unlink();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// "Recall Program From Device" ends while the user has clicked a gain edit
// and selected its text, on a typed-text panel and a numeric-edit panel: the
// recalled gain shows still all selected, so "6.0" typed next replaces it and
// Enter sends 6.0 dB to the window and the device.
TEST_F(PanelOnTheLine, AGainSelectedDuringADeviceRecallIsReplacedByWhatIsTyped)
{
    constexpr int kProgram = 2;
    for (ModelId model : {ModelId::Tarvo, ModelId::Selka}) {
        SCOPED_TRACE(Describe(model).title);
        CFacePanel* view = Open(model, 130 + static_cast<unsigned>(model));
        ASSERT_NE(view, nullptr);
        Frame()->activateWindow();
        ASSERT_TRUE(PumpUntil([&] { return Frame()->isActiveWindow(); }, kWaitMs));
        const int zero = FrameFamilyOf(view->Model()).GainZero();
        const StripControls& strip = view->Panel().strips[0];
        const auto ch = static_cast<std::size_t>(strip.channel);
        auto* edit = view->Item<QLineEdit>(strip.gainEdit);
        ASSERT_NE(edit, nullptr);
        Device([&](CorvaneDevice& d) {
            d.programs[kProgram].channels[ch] = d.live[ch];
            d.programs[kProgram].channels[ch].gain = static_cast<std::uint16_t>(zero - 70);
            d.live[ch].gain = static_cast<std::uint16_t>(zero - 20);
        });
        ASSERT_TRUE(LinkedAndRead(*view, LinePath()));

        HoldReplies(true);
        auto hook = ProgramDialogHook().Install([&](QWidget*, const ModelDescriptor&, IProgramActions&) {
            return std::optional<ProgramChoice>(ProgramChoice{PROGRAM_RECALL_FROM_DEVICE, kProgram - 1, 0, {}});
        });
        Click(*view, CmdProgram);
        ASSERT_TRUE(TickUntil(*view, [&] { return line->HeldReplies() >= 1; }));
        edit->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(PumpUntil([&] { return edit->hasFocus(); }, kWaitMs));
        testsupport::SelectAllKeys(*edit);
        ASSERT_EQ(edit->selectedText(), edit->text());
        HoldReplies(false);
        ASSERT_TRUE(TickUntil(*view, [&] { return Settled(*view) && RecordGain(*view, strip.channel) == zero - 70; }));
        ASSERT_TRUE(edit->hasFocus());

        testsupport::Type(edit, QStringLiteral("6.0"));
        testsupport::Key(*edit, Qt::Key_Return);
        testsupport::Deliver();
        ASSERT_EQ(RecordGain(*view, strip.channel), zero + 60) << edit->text().toStdString();
        EXPECT_TRUE(TickUntil(*view, [&] {
            return Device([&](CorvaneDevice& d) { return DeviceGain(d, strip.channel); }) == zero + 60;
        }));
        view->Session()->Unlink();
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// Typing across the end of the read-back in a channel dialog: the band gain
// the user is typing keeps its text and Enter sends it to the device; a band
// gain typed into and left shows the device's gain.
TEST_F(PanelOnTheLine, ABandGainBeingTypedInItsDialogSurvivesTheReadBack)
{
    CFacePanel* view = Open(ModelId::Selka, 110);
    ASSERT_NE(view, nullptr);
    const StripControls& in1 = view->Panel().strips.front();
    const auto ch = static_cast<std::size_t>(in1.channel);
    Device([&](CorvaneDevice& d) {
        d.live[ch].bands[1].gain = 180;
        d.live[ch].bands[2].gain = 170;
    });
    view->Item<QAbstractButton>(in1.eq)->click();
    auto* eq = dynamic_cast<CEQDialog*>(view->Session()->ChannelDialogs().Dialog(ChannelDialogKind::Eq, in1.channel));
    ASSERT_NE(eq, nullptr);
    eq->activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return eq->isActiveWindow(); }, kWaitMs));
    auto* typing = eq->Item<QLineEdit>(CEQDialog::EditId(1, kEqGain));
    auto* left = eq->Item<QLineEdit>(CEQDialog::EditId(2, kEqGain));
    ASSERT_TRUE(typing && left);
    for (QLineEdit* edit : {left, typing}) {
        edit->setFocus();
        ASSERT_TRUE(PumpUntil([&] { return edit->hasFocus(); }, kWaitMs));
        edit->selectAll();
        testsupport::Type(edit, edit == typing ? QStringLiteral("3") : QStringLiteral("-4"));
    }

    ASSERT_TRUE(LinkedAndRead(*view, LinePath()));
    EXPECT_EQ(typing->text(), QStringLiteral("3"));
    EXPECT_EQ(left->text(), QString::fromStdString(EqGainText(170)));
    testsupport::Key(*typing, Qt::Key_Return);
    const auto deviceGain = [&](std::size_t band) {
        return Device([&](CorvaneDevice& d) { return int(d.live[ch].bands[band].gain); });
    };
    EXPECT_TRUE(TickUntil(*view, [&] { return deviceGain(1) == 230; }));
    EXPECT_EQ(Audio(*view).GetInput(in1.channel)->bands[1].gain, 230);
    EXPECT_EQ(typing->text(), QString::fromStdString(EqGainText(230)));
    EXPECT_EQ(deviceGain(2), 170);
    view->Session()->Unlink();
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
