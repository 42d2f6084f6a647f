// The panel's link logic against the simulated processor through a real
// pseudo-terminal, ticked by hand: link start and read-back, the progress
// bar, level polls, edits reaching the device, link loss, lost and late
// replies, the device id actions and the interface texts.
//
// Each tick that writes a frame waits (with a generous bound) until the
// device has had it and its reply, if one comes, has been handled, so that
// a loaded machine changes nothing but the time the tests take.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "tests/corvane/link/SimDeviceState.h"
#include "corvane/link/Connect.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/CorvaneMessages.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/model/ModelTable.h"
#include "corvane/panels/PanelLinkLogic.h"
#include "corvane/panels/PanelDescription.h"
#include "support/EventLoop.h"
#include "support/LineWatch.h"
#include "tools/simproc/CorvaneDevice.h"
#include "tools/simproc/Line.h"

using corvane::ModelId;
using simproc::CorvaneDevice;
using testsupport::PumpUntil;

namespace {

constexpr int kReplyWaitMs = 15000;

// The link, counting every write of a head frame.
class CountingLink : public corvane::CConnect {
public:
    using CConnect::CConnect;
    bool SendHead() override
    {
        ++writes;
        return CConnect::SendHead();
    }
    int writes = 0;
};

class RecordingView : public corvane::IPanelLinkView {
public:
    void RunTickTimer(bool run) override { timer = run; }
    void ShowConnectionCaption(const QString& c) override { caption = c; }
    void ShowLed(bool green) override { led = green; }
    void ShowLinkText(const QString& t) override { linkText = t; }
    void ShowDeviceId(const QString& t) override { idText = t; }
    void ShowPort(const QString& t) override { port = t; }
    void ShowModelText(const QString& t) override { modelText = t; }
    void ShowProgress(int p) override { progress.push_back(p); }
    void ShowLevel(int channel, std::optional<int> level) override
    {
        levels.at(static_cast<std::size_t>(channel)) = level;
        ++levelCalls;
    }
    void InterfaceTextsArrived() override { ++interfaceArrivals; }
    // The link logic's read-back hook.
    void ShowReadBack()
    {
        ++readBacks;
        if (onReadBack)
            onReadBack();
    }

    bool timer = false;
    bool led = false;
    QString caption, linkText, idText, port, modelText;
    std::vector<int> progress;
    std::array<std::optional<int>, 12> levels{};
    int levelCalls = 0;
    int interfaceArrivals = 0;
    int readBacks = 0;
    std::function<void()> onReadBack;
};

// The panel window: port events and the link's messages go to the link logic.
class PanelWindow : public platform::CWndTarget {
public:
    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM w, platform::LPARAM) override
    {
        if (!linkLogic)
            return 0;
        if (msg == platform::WM_DEFAULT_COM_MSG)
            linkLogic->OnSerialEvent(w);
        else if (msg == corvane::WM_LINK_DATA_COMPLETE)
            linkLogic->OnLinkDataComplete();
        else if (msg == corvane::WM_PROGRAM_NAMES_RECEIVED)
            linkLogic->OnProgramNamesReceived();
        else if (msg == corvane::WM_CHANGE_ID_ANSWERED)
            linkLogic->OnChangeIdAnswered(static_cast<int>(w));
        else if (msg == corvane::WM_INTERFACE_RECEIVED)
            linkLogic->OnInterfaceReceived();
        return 0;
    }
    corvane::CPanelLinkLogic* linkLogic = nullptr;
};

// A simulated device on its line and a panel's link logic over it.
struct Bench {
    explicit Bench(ModelId id, std::vector<std::uint8_t> ids = {1})
        : model(corvane::Describe(id)),
          link(model),
          linkLogic(model, link, audio, window, view)
    {
        corvane::ResetDeviceIds();
        std::string error;
        line = simproc::Line::Start(std::make_unique<CorvaneDevice>(simstate::SimModel(id), std::move(ids)), &error);
        EXPECT_TRUE(line) << error;
        link.SetSettings(&audio);
        link.SetMessageHook([this](const QString& text, unsigned) { boxes.push_back(text); });
        window.linkLogic = &linkLogic;
        linkLogic.SetReadBackHook([this] { view.ShowReadBack(); });
        linkLogic.SetLinkChangedHook([this](bool linked) { linkChanges.push_back(linked); });
    }
    ~Bench()
    {
        window.linkLogic = nullptr;
        link.ClosePort();
        corvane::ResetDeviceIds();
    }

    bool Wide() const { return model.family == corvane::ProtocolVariant::Wide; }

    template <class F>
    auto Device(F&& f)
    {
        return line->With<CorvaneDevice>(std::forward<F>(f));
    }

    // One tick of timer 1. When it wrote a frame: waits until the device
    // has had it and has sent what it sends, then (unless the reply was
    // spoiled) until the reply has taken the head.
    void Tick()
    {
        testsupport::LineWatch(link, line.get()).Tick([&] { linkLogic.Tick(); });
        ++ticks;
    }

    // Ticks until the queue is empty after two ticks in a row: nothing
    // waits and no changed flag was left. False when `maxTicks` ran out or
    // the link went.
    bool RunUntilIdle(int maxTicks = 400)
    {
        int quiet = 0;
        for (int i = 0; i < maxTicks && linkLogic.IsLinked(); ++i) {
            Tick();
            quiet = link.QueueSize() == 0 ? quiet + 1 : 0;
            if (quiet == 2)
                return true;
        }
        return false;
    }

    bool Link(int id = 1) { return linkLogic.OpenLink(QString::fromStdString(line->LinePath()), id); }
    // Linked to device 1 with the read done and nothing waiting.
    bool LinkedAndIdle() { return line && Link() && RunUntilIdle(); }

    int Count(std::uint8_t command)
    {
        return Device([&](CorvaneDevice& d) { return d.commandCounts[command]; });
    }

    // After unlink or loss: port closed, queue empty, timer stopped,
    // progress bar at 0, the unlinked look, one open and one close told.
    void ExpectUnlinked()
    {
        EXPECT_FALSE(linkLogic.IsLinked());
        EXPECT_FALSE(link.IsPortOpen());
        EXPECT_EQ(link.QueueSize(), 0);
        EXPECT_FALSE(view.timer);
        EXPECT_EQ(view.progress.back(), 0);
        EXPECT_FALSE(view.led);
        EXPECT_EQ(view.linkText, corvane::kLinkTextUnlink);
        EXPECT_EQ(view.caption, corvane::kCaptionConnection);
        EXPECT_EQ(linkChanges, (std::vector<bool>{true, false}));
    }

    void ExpectDeviceEqualsPanel()
    {
        Device([&](CorvaneDevice& d) { simstate::ExpectLiveEqual(audio, d); });
    }

    const corvane::ModelDescriptor& model;
    std::unique_ptr<simproc::Line> line;
    corvane::CAudioData audio;
    CountingLink link;
    PanelWindow window;
    RecordingView view;
    corvane::CPanelLinkLogic linkLogic;
    std::vector<QString> boxes;
    std::vector<bool> linkChanges;
    int ticks = 0;
};

QString UnableToOpen()
{
    return QString::fromUtf8(corvane::kTextUnableToOpenComPort);
}

struct StartCase {
    ModelId id;
    int frames;  // 'u', 31 program names, 12 channel queries (Wide: and the input source)
};

constexpr StartCase kStartCases[] = {
    {ModelId::Tarvo, 44},
    {ModelId::Selka, 44},
    {ModelId::Wenro, 45},
    {ModelId::Ulmo, 45},
};

// What a tick shows on the progress bar while `waiting` frames wait at its
// start, in a burst that began with `burst` frames.
int ExpectedProgress(int burst, int waiting, int full)
{
    if (waiting < 2)
        return full;
    return static_cast<int>((burst - waiting) * (static_cast<double>(full) / burst) + 0.5);
}

}  // namespace

// Link start on every model: the queued frames, one per tick, the progress
// bar's values, the read-back equal to the device, the linked look; then an
// idle link polls the levels into the lamps. Prints the ticks the link start
// takes and what its bytes take on a 9600-baud line.
TEST(PanelLinkLogic, LinkStartReadsTheDeviceBack)
{
    for (const StartCase& c : kStartCases) {
        Bench bench(c.id, {7});
        SCOPED_TRACE(bench.model.title);
        ASSERT_TRUE(bench.line);
        bench.Device([&](CorvaneDevice& d) { simstate::Randomize(d, 40 + static_cast<unsigned>(c.id)); });

        ASSERT_TRUE(bench.Link(7));
        EXPECT_TRUE(bench.linkLogic.IsLinked());
        EXPECT_TRUE(bench.view.timer);
        EXPECT_EQ(bench.view.idText, "7#");
        EXPECT_EQ(bench.view.caption, corvane::kCaptionUnconnect);
        EXPECT_EQ(corvane::CurrentDeviceId(), 7);
        EXPECT_EQ(bench.audio.GetDeviceId(), 7);
        EXPECT_EQ(bench.linkChanges, std::vector<bool>{true});
        ASSERT_EQ(bench.link.QueueSize(), c.frames);
        EXPECT_TRUE(bench.linkLogic.ReadPending());

        const int full = bench.model.progressMax;
        while (bench.link.QueueSize() > 0 && bench.ticks < 2 * c.frames) {
            const int waiting = bench.link.QueueSize();
            bench.Tick();
            ASSERT_FALSE(bench.view.progress.empty());
            EXPECT_EQ(bench.view.progress.back(), ExpectedProgress(c.frames, waiting, full)) << "tick " << bench.ticks;
        }
        EXPECT_EQ(bench.view.progress.front(), 0);
        EXPECT_EQ(bench.link.writes, c.frames);
        EXPECT_EQ(bench.ticks, c.frames);
        EXPECT_EQ(bench.view.readBacks, 1);
        EXPECT_TRUE(bench.view.led);
        EXPECT_EQ(bench.view.linkText, corvane::kLinkTextLink);

        const auto stats = bench.line->Stats();
        const double seconds = static_cast<double>(stats.bytesIn + stats.bytesOut) * 10.0 / 9600.0;
        std::printf("[ measure  ] %s link start: %d frames, %d ticks (%.1f s at 100 ms); %zu bytes out, %zu in: "
                    "%.2f s of line time at 9600 baud\n",
                    bench.model.title, c.frames, bench.ticks, bench.ticks * 0.1, stats.bytesIn, stats.bytesOut,
                    seconds);

        const bool wide = bench.Wide();
        bench.Device([&](CorvaneDevice& d) {
            simstate::ExpectLiveEqual(bench.audio, d);
            const std::size_t nameBytes = wide ? 8 : 12;
            const std::size_t textBytes = wide ? 15 : 24;
            for (std::size_t p = 1; p <= 30; ++p)
                EXPECT_EQ(bench.link.GetProgramNames()[p - 1], simstate::Trimmed(d.programs[p].name.data(), nameBytes));
            EXPECT_EQ(bench.audio.GetProgramName(), simstate::Trimmed(d.liveProgramName.data(), nameBytes));
            EXPECT_EQ(bench.linkLogic.Interface1(), simstate::Trimmed(d.interface1.data(), textBytes));
            EXPECT_EQ(bench.view.modelText.toStdString(), simstate::Trimmed(d.interface2.data(), textBytes));
            if (wide) {
                EXPECT_EQ(bench.audio.inputSource, d.source);
            }
        });

        // Idle: every tick polls the levels once; the lamps show them.
        const int polls = bench.Count('W');
        bench.Tick();
        EXPECT_FALSE(bench.linkLogic.ReadPending());
        bench.Tick();
        EXPECT_EQ(bench.Count('W'), polls + 2);
        EXPECT_EQ(bench.view.progress.back(), full);
        const corvane::PanelDescription& panel = corvane::DescribePanel(bench.model);
        int lamps = 0;
        bench.Device([&](CorvaneDevice& d) {
            for (const corvane::StripControls& s : panel.strips) {
                if (s.lamp == corvane::kNoControl)
                    continue;
                ++lamps;
                EXPECT_EQ(bench.view.levels[static_cast<std::size_t>(s.channel)], d.levels[static_cast<std::size_t>(s.channel)])
                    << s.channel;
            }
        });
        EXPECT_EQ(lamps > 0, c.id != ModelId::Ulmo);
        EXPECT_EQ(bench.view.levelCalls > 0, lamps > 0);
        EXPECT_TRUE(bench.boxes.empty());

        // Unlink: closed, queue empty, timer stopped, unlinked look.
        EXPECT_TRUE(bench.linkLogic.CloseLink());
        bench.ExpectUnlinked();
        EXPECT_FALSE(bench.linkLogic.CloseLink());
    }
}

// A port that will not open: the link's box, then the panel's; unlinked,
// and the header and the ids keep what they showed before (nothing on a new
// panel, the last linked device after an unlink).
TEST(PanelLinkLogic, PortThatWillNotOpen)
{
    Bench bench(ModelId::Selka);
    EXPECT_FALSE(bench.linkLogic.OpenLink("/dev/no-such-corvane-port", 5));
    EXPECT_FALSE(bench.linkLogic.IsLinked());
    EXPECT_EQ(bench.boxes, (std::vector<QString>{"Unable to open COM-port", UnableToOpen()}));
    EXPECT_EQ(bench.view.caption, corvane::kCaptionConnection);
    EXPECT_FALSE(bench.view.timer);
    EXPECT_TRUE(bench.linkChanges.empty());
    EXPECT_EQ(bench.view.idText, QString());
    EXPECT_EQ(bench.view.port, QString());
    EXPECT_NE(bench.linkLogic.DeviceId(), 5);
    EXPECT_NE(corvane::CurrentDeviceId(), 5);

    ASSERT_TRUE(bench.Link(1));
    const QString linkedPort = QString::fromStdString(bench.line->LinePath());
    EXPECT_EQ(bench.view.idText, "1#");
    EXPECT_EQ(bench.view.port, linkedPort);
    ASSERT_TRUE(bench.linkLogic.CloseLink());
    bench.boxes.clear();

    EXPECT_FALSE(bench.linkLogic.OpenLink("/dev/no-such-corvane-port", 5));
    EXPECT_EQ(bench.boxes, (std::vector<QString>{"Unable to open COM-port", UnableToOpen()}));
    EXPECT_EQ(bench.view.idText, "1#");
    EXPECT_EQ(bench.view.port, linkedPort);
    EXPECT_EQ(bench.linkLogic.DeviceId(), 1);
    EXPECT_EQ(corvane::CurrentDeviceId(), 1);
    EXPECT_EQ(bench.audio.GetDeviceId(), 1);
}

namespace {

// Raises the general flag of input 0 with a new gain, its mark too, as a
// fader move does.
void MoveFader(corvane::CAudioData& audio, int gain)
{
    audio.GetInput(0)->gain = static_cast<std::uint16_t>(gain);
    audio.GetInput(0)->MarkUser(audio.GetInput(0)->gain);
    audio.GetInput(0)->SetGeneralChanged(1);
}

int DeviceGain(Bench& bench, int channel)
{
    return bench.Device([&](CorvaneDevice& d) { return d.live[static_cast<std::size_t>(channel)].gain; });
}

}  // namespace

// Edits made while unlinked are dropped at link start; a fader move on a
// linked, idle panel reaches the device within two ticks (the level poll
// goes first).
TEST(PanelLinkLogic, FaderMoveReachesTheDeviceAtTheNextTicks)
{
    for (const ModelId id : {ModelId::Tarvo, ModelId::Wenro}) {
        Bench bench(id);
        ASSERT_TRUE(bench.line);
        MoveFader(bench.audio, 17);  // unlinked: never sent
        bench.audio.GetOutput(1)->SetWholeChanged(1);
        bench.audio.GetInput(1)->SetGateChanged(1);
        bench.audio.SetSourceChanged(1);
        ASSERT_TRUE(bench.Link());
        ASSERT_TRUE(bench.RunUntilIdle());
        EXPECT_EQ(bench.Count('R') + bench.Count('X') + bench.Count(0x81), 0);

        MoveFader(bench.audio, 33);
        bench.Tick();
        bench.Tick();
        EXPECT_EQ(DeviceGain(bench, 0), 33);
        EXPECT_EQ(bench.Count('R'), 1);
        ASSERT_TRUE(bench.RunUntilIdle());
        bench.ExpectDeviceEqualsPanel();
        EXPECT_TRUE(bench.boxes.empty());
    }
}

namespace {

// The device's settings an edit during the read may touch.
struct DeviceSettings {
    std::array<simproc::SimChannel, 12> live;
    std::uint8_t source = 0;
    bool operator==(const DeviceSettings&) const = default;
};

DeviceSettings SettingsOf(const CorvaneDevice& d)
{
    return {d.live, d.source};
}

// Marks the fields a user's commit wrote, as the panel's commits do.
template <class Record, class... Fields>
void MarkAll(Record& record, const Fields&... fields)
{
    (record.MarkUser(fields), ...);
}

// An edit made while the live read runs: on the panel's model (with its
// group's flag and its fields' marks), and the same change on what the
// device held before.
struct ReadEditCase {
    const char* what;
    ModelId id;
    int reply;  // which reply of the read it meets: channel 0..11, 12 the input source
    std::function<void(corvane::CAudioData&, DeviceSettings&)> edit;
    // Before linking: makes the device differ from the panel in the fields
    // of the edited group the edit leaves alone.
    std::function<void(CorvaneDevice&, const corvane::CAudioData&)> setUp = {};
};

// Most edits write every field their group's frame carries; those that
// write one field of a group (or rename a channel) leave the others to the
// device's values, which differ from the panel's before the link. Each edit
// marks the fields it writes, as the panel's commits do.
const ReadEditCase kReadEditCases[] = {
    {"input general", ModelId::Tarvo, 0,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         corvane::CChInData& in = *a.GetInput(0);
         simproc::SimChannel& dev = d.live[0];
         dev.mute = dev.mute != 0 ? 0 : 1;
         dev.polarity = dev.polarity != 0 ? 0 : 1;
         dev.flagByte = dev.flagByte != 0 ? 0 : 1;
         dev.gain = 7;
         dev.delay = 1111;
         in.mute = dev.mute;
         in.polarity = dev.polarity;
         in.switchByte = dev.flagByte;
         in.gain = dev.gain;
         in.delay = dev.delay;
         MarkAll(in, in.mute, in.polarity, in.switchByte, in.gain, in.delay);
         in.SetGeneralChanged(1);
     },
     [](CorvaneDevice& d, const corvane::CAudioData& a) {
         // The switches the edit flips start alike on both sides.
         d.live[0].mute = a.GetInput(0)->mute;
         d.live[0].polarity = a.GetInput(0)->polarity;
         d.live[0].flagByte = a.GetInput(0)->switchByte;
     }},
    {"input band", ModelId::Wenro, 2,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         corvane::CChInData& in = *a.GetInput(2);
         in.SetBandGain(3, 55);
         in.SetBandBandwidth(3, 12);
         in.Band(3)->frequency = 1234;
         in.Band(3)->slope = 1;
         in.Band(3)->type = 2;
         const corvane::EqBand& b = in.bands[3];
         MarkAll(in, b.gain, b.bandwidth, b.frequency, b.slope, b.type);
         in.SetBandChanged(3, 1);
         d.live[2].bands[3] = {55, 1234, 12, 1, 2};
     }},
    {"input gate", ModelId::Ulmo, 1,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         a.GetInput(1)->gateThreshold = 99;
         a.GetInput(1)->MarkUser(a.GetInput(1)->gateThreshold);
         a.GetInput(1)->SetGateChanged(1);
         d.live[1].gateThreshold = 99;
     }},
    {"output general", ModelId::Wenro, 6,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         corvane::CChOutData& out = *a.GetOutput(2);
         simproc::SimChannel& dev = d.live[6];
         dev.mute = dev.mute != 0 ? 0 : 1;
         dev.polarity = dev.polarity != 0 ? 0 : 1;
         dev.gain = 471;
         dev.delay = 999;
         dev.sourceMask = 9;
         out.mute = dev.mute;
         out.polarity = dev.polarity;
         out.gain = dev.gain;
         out.delay = dev.delay;
         out.sourceMask = dev.sourceMask;
         MarkAll(out, out.mute, out.polarity, out.gain, out.delay, out.sourceMask);
         out.SetGeneralChanged(1);
     },
     [](CorvaneDevice& d, const corvane::CAudioData& a) {
         d.live[6].mute = a.GetOutput(2)->mute;
         d.live[6].polarity = a.GetOutput(2)->polarity;
     }},
    {"output crossover, last channel of a Selka read", ModelId::Selka, 9,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         corvane::CChOutData& out = *a.GetOutput(5);
         simproc::SimChannel& dev = d.live[9];
         dev.hpFreq = 17;
         dev.hpType = 1;
         dev.hpSlope = 3;
         dev.lpFreq = 233;
         dev.lpType = 2;
         dev.lpSlope = 1;
         out.highPassFrequency = dev.hpFreq;
         out.highPassType = dev.hpType;
         out.highPassSlope = dev.hpSlope;
         out.lowPassFrequency = dev.lpFreq;
         out.lowPassType = dev.lpType;
         out.lowPassSlope = dev.lpSlope;
         MarkAll(out, out.highPassFrequency, out.highPassType, out.highPassSlope, out.lowPassFrequency,
                 out.lowPassType, out.lowPassSlope);
         out.SetCrossoverChanged(1);
     }},
    {"output limiter", ModelId::Tarvo, 11,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         corvane::CChOutData& out = *a.GetOutput(7);
         out.limiterThreshold = 77;
         out.limiterAttack = 105;
         out.limiterRelease = 4;
         MarkAll(out, out.limiterThreshold, out.limiterAttack, out.limiterRelease);
         out.SetLimiterChanged(1);
         d.live[11].limThreshold = 77;
         d.live[11].limAttack = 105;
         d.live[11].limRelease = 4;
     }},
    {"input gain alone", ModelId::Tarvo, 0,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         a.GetInput(0)->gain = 7;
         a.GetInput(0)->MarkUser(a.GetInput(0)->gain);
         a.GetInput(0)->SetGeneralChanged(1);
         d.live[0].gain = 7;
     },
     [](CorvaneDevice& d, const corvane::CAudioData& a) {
         const corvane::CChInData& in = *a.GetInput(0);
         simproc::SimChannel& dev = d.live[0];
         dev.mute = in.mute != 0 ? 0 : 1;
         dev.polarity = in.polarity != 0 ? 0 : 1;
         dev.flagByte = in.switchByte != 0 ? 0 : 1;
         dev.delay = static_cast<std::uint16_t>(in.delay + 100);
         dev.gain = 186;
     }},
    {"output band gain alone", ModelId::Wenro, 5,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         a.GetOutput(1)->SetBandGain(2, 250);
         a.GetOutput(1)->MarkUser(a.GetOutput(1)->bands[2].gain);
         a.GetOutput(1)->SetBandChanged(2, 1);
         d.live[5].bands[2].gain = 250;
     },
     [](CorvaneDevice& d, const corvane::CAudioData& a) {
         const corvane::EqBand& band = *a.GetOutput(1)->Band(2);
         d.live[5].bands[2] = {100, static_cast<std::uint16_t>(band.frequency + 500),
                               static_cast<std::uint8_t>(band.bandwidth + 10),
                               static_cast<std::uint8_t>(band.slope != 0 ? 0 : 1),
                               static_cast<std::uint8_t>((band.type + 1) % 3)};
     }},
    {"output limiter threshold alone", ModelId::Tarvo, 11,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         a.GetOutput(7)->limiterThreshold = 77;
         a.GetOutput(7)->MarkUser(a.GetOutput(7)->limiterThreshold);
         a.GetOutput(7)->SetLimiterChanged(1);
         d.live[11].limThreshold = 77;
     },
     [](CorvaneDevice& d, const corvane::CAudioData& a) {
         const corvane::CChOutData& out = *a.GetOutput(7);
         d.live[11].limThreshold = 40;
         d.live[11].limAttack = static_cast<std::uint8_t>(out.limiterAttack + 10);
         d.live[11].limRelease = static_cast<std::uint8_t>((out.limiterRelease + 3) % 6);
     }},
    {"output renamed (the whole channel)", ModelId::Wenro, 6,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         a.GetOutput(2)->SetName("SUBWOOF");
         a.GetOutput(2)->MarkUser(a.GetOutput(2)->name);
         a.GetOutput(2)->SetWholeChanged(1);
         d.live[6].nameField = {'S', 'U', 'B', 'W', 'O', 'O', 'F', 0};
     },
     [](CorvaneDevice& d, const corvane::CAudioData& a) {
         const corvane::CChOutData& out = *a.GetOutput(2);
         simproc::SimChannel& dev = d.live[6];
         dev.mute = out.mute != 0 ? 0 : 1;
         dev.gain = static_cast<std::uint16_t>(out.gain + 50);
         dev.delay = static_cast<std::uint16_t>(out.delay + 100);
         dev.hpFreq = static_cast<std::uint16_t>(out.highPassFrequency + 300);
         dev.limThreshold = static_cast<std::uint16_t>(out.limiterThreshold + 30);
         dev.bands[0].gain = static_cast<std::uint16_t>(out.bands[0].gain + 40);
     }},
    {"input source", ModelId::Ulmo, 12,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         d.source = d.source == 0 ? 1 : 0;
         a.inputSource = d.source;
         a.MarkUserSource();
         a.SetSourceChanged(1);
     },
     [](CorvaneDevice& d, const corvane::CAudioData& a) { d.source = a.inputSource; }},
};

}  // namespace

// An edit made while the live read runs, before its channel's reply or
// after it: the user's value is what the panel shows at the end of the read
// and what the device holds afterwards; every field the user did not touch
// keeps the device's value, so nothing from before the read is sent.
TEST(PanelLinkLogic, EditDuringTheLiveReadWins)
{
    for (const ReadEditCase& c : kReadEditCases) {
        for (const bool beforeReply : {true, false}) {
            Bench bench(c.id);
            SCOPED_TRACE(std::string(bench.model.title) + ": " + c.what + (beforeReply ? ", before" : ", after") +
                         " its reply");
            ASSERT_TRUE(bench.line);
            bench.Device([&](CorvaneDevice& d) {
                simstate::Randomize(d, 77 + static_cast<unsigned>(c.reply));
                if (c.setUp)
                    c.setUp(d, bench.audio);
            });
            DeviceSettings want = bench.Device([](CorvaneDevice& d) { return SettingsOf(d); });
            // What the panel was refreshed with when the read ended.
            corvane::CAudioData shown;
            bench.view.onReadBack = [&] { shown = bench.audio; };
            ASSERT_TRUE(bench.Link());

            // The 'u' request and 31 name reads come first; each tick has
            // one frame answered.
            const int frames = bench.link.QueueSize();
            const int answered = 32 + c.reply + (beforeReply ? 0 : 1);
            while (frames - bench.link.QueueSize() < answered && bench.ticks < 2 * frames)
                bench.Tick();
            ASSERT_EQ(frames - bench.link.QueueSize(), answered);
            // The read ends with the reply of the model's last channel frame.
            const bool editShown = answered < 32 + bench.model.channelFrameCount;
            EXPECT_EQ(bench.view.readBacks, editShown ? 0 : 1);
            c.edit(bench.audio, want);

            const auto sets = [&] { return bench.Count('R') + bench.Count('X') + bench.Count(0x81); };
            const int setsBefore = sets();
            while (bench.link.QueueSize() > 0 && bench.ticks < 2 * frames)
                bench.Tick();
            EXPECT_EQ(sets(), setsBefore);  // nothing went while the read ran
            ASSERT_EQ(bench.view.readBacks, 1);
            ASSERT_TRUE(bench.RunUntilIdle());
            EXPECT_EQ(sets() - setsBefore, 1);

            bench.Device([&](CorvaneDevice& d) {
                EXPECT_TRUE(SettingsOf(d) == want);
                simstate::ExpectLiveEqual(bench.audio, d);
                EXPECT_EQ(bench.audio.inputSource, bench.Wide() ? d.source : 0);
                if (!editShown)
                    return;
                // The strips and curves were refreshed with the user's value.
                corvane::CAudioData atReadEnd = bench.audio;
                if (c.reply < 4)
                    *atReadEnd.GetInput(c.reply) = *shown.GetInput(c.reply);
                else
                    *atReadEnd.GetOutput(c.reply - 4) = *shown.GetOutput(c.reply - 4);
                simstate::ExpectLiveEqual(atReadEnd, d);
            });
            EXPECT_TRUE(bench.boxes.empty());
        }
    }
}

namespace {

// The read's last request answered late: the panel writes it again and the
// device answers both. The user's edit made during the read meets the
// second answer after the edit has gone.
struct LateAnswerCase {
    ModelId id;
    // The edit, on the panel's model and on what the device held before.
    std::function<void(corvane::CAudioData&, DeviceSettings&)> edit;
};

const LateAnswerCase kLateAnswerCases[] = {
    // The last query is output 7's, whose gain is edited.
    {ModelId::Tarvo,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         corvane::CChOutData& out = *a.GetOutput(7);
         out.gain = static_cast<std::uint16_t>(d.live[11].gain == 200 ? 201 : 200);
         out.MarkUser(out.gain);
         out.SetGeneralChanged(1);
         d.live[11].gain = out.gain;
     }},
    {ModelId::Selka,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         corvane::CChOutData& out = *a.GetOutput(7);
         out.mute = d.live[11].mute != 0 ? 0 : 1;
         out.MarkUser(out.mute);
         out.SetGeneralChanged(1);
         d.live[11].mute = out.mute;
     }},
    // The last request is the input source's read.
    {ModelId::Ulmo,
     [](corvane::CAudioData& a, DeviceSettings& d) {
         d.source = d.source == 0 ? 1 : 0;
         a.inputSource = d.source;
         a.MarkUserSource();
         a.SetSourceChanged(1);
     }},
};

}  // namespace

// The answer to the read's last request comes late; the panel writes the
// request again and the device answers twice. The first answer ends the
// read, the user's edit goes out, and the second answer, which finds
// another request written, is dropped: the panel and the device end equal,
// with the edit.
TEST(PanelLinkLogic, ASecondLateAnswerAfterTheReadIsDropped)
{
    for (const LateAnswerCase& c : kLateAnswerCases) {
        Bench bench(c.id);
        SCOPED_TRACE(bench.model.title);
        ASSERT_TRUE(bench.line);
        bench.Device([&](CorvaneDevice& d) { simstate::Randomize(d, 31 + static_cast<unsigned>(c.id)); });
        ASSERT_TRUE(bench.Link());
        const int frames = bench.link.QueueSize();
        while (bench.link.QueueSize() > 1 && bench.ticks < 2 * frames)
            bench.Tick();
        ASSERT_EQ(bench.link.QueueSize(), 1);

        DeviceSettings want = bench.Device([](CorvaneDevice& d) { return SettingsOf(d); });
        c.edit(bench.audio, want);

        // The last request is written, then written again: both answers wait.
        simproc::FaultPlan hold;
        hold.holdReplies = true;
        bench.line->SetFaults(hold);
        const int writes = bench.link.writes;
        for (int i = 0; i < 10 && bench.link.writes < writes + 2; ++i)
            bench.linkLogic.Tick();
        ASSERT_EQ(bench.link.writes, writes + 2);
        ASSERT_TRUE(bench.line->WaitForHeld(2, std::chrono::milliseconds(kReplyWaitMs)));
        bench.line->SetFaults({});

        // The first answer ends the read.
        ASSERT_EQ(bench.line->ReleaseHeld(1), 1u);
        ASSERT_TRUE(PumpUntil([&] { return bench.link.QueueSize() == 0; }, kReplyWaitMs));
        EXPECT_EQ(bench.view.readBacks, 1);
        // A level poll is answered and the edit is taken from its flag.
        bench.Tick();
        ASSERT_EQ(bench.link.QueueSize(), 1);
        // The second answer arrives ahead of the edit's acknowledgement.
        ASSERT_EQ(bench.line->ReleaseHeld(1), 1u);
        bench.Tick();
        ASSERT_TRUE(bench.RunUntilIdle());

        bench.Device([&](CorvaneDevice& d) {
            EXPECT_TRUE(SettingsOf(d) == want);
            simstate::ExpectLiveEqual(bench.audio, d);
            EXPECT_EQ(bench.audio.inputSource, bench.Wide() ? d.source : 0);
        });
        EXPECT_EQ(bench.view.readBacks, 1);
        EXPECT_TRUE(bench.boxes.empty());
    }
}

// The device falls silent: the unanswered head is written again at counts
// 4 and 8 and the link is given up at the 11th counted tick, 13 ticks in
// all; one box, shown from the event loop after the tick, the unlinked look,
// and later ticks do nothing.
TEST(PanelLinkLogic, SilenceLosesTheLinkWithOneBox)
{
    Bench bench(ModelId::Tarvo);
    ASSERT_TRUE(bench.LinkedAndIdle());
    simproc::FaultPlan silent;
    silent.silent = true;
    bench.line->SetFaults(silent);
    const int writes = bench.link.writes;
    int ticks = 0;
    while (bench.linkLogic.IsLinked() && ticks < 30) {
        bench.linkLogic.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 13);
    EXPECT_EQ(bench.link.writes, writes + 3);
    for (int i = 0; i < 5; ++i)
        bench.linkLogic.Tick();
    EXPECT_TRUE(bench.boxes.empty());  // never inside the tick
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(bench.boxes, std::vector<QString>{UnableToOpen()});
    bench.ExpectUnlinked();
}

// The line hangs up under a linked panel: the link ends at once with one
// box, shown from the event loop.
TEST(PanelLinkLogic, VanishedLineLosesTheLinkWithOneBox)
{
    Bench bench(ModelId::Ulmo);
    ASSERT_TRUE(bench.LinkedAndIdle());
    bench.line->HangUp();
    EXPECT_TRUE(PumpUntil([&] { return !bench.linkLogic.IsLinked(); }, kReplyWaitMs));
    EXPECT_TRUE(PumpUntil([&] { return !bench.boxes.empty(); }, kReplyWaitMs));
    bench.linkLogic.Tick();
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(bench.boxes, std::vector<QString>{UnableToOpen()});
    EXPECT_FALSE(bench.view.timer);
}

namespace {

struct FaultyReplyCase {
    const char* what;
    ModelId id;
    simproc::FaultPlan plan;
    int ticksWithoutWaiting;  // ticks after the write that do not wait for the reply
    int writes;               // how often the set frame goes to the device
};

simproc::FaultPlan Faulty(int dropReplies, int replyDelayMs)
{
    simproc::FaultPlan plan;
    plan.dropReplies = dropReplies;
    plan.replyDelayMs = replyDelayMs;
    return plan;
}

}  // namespace

// One faulty reply to a fader move: a dropped reply has its request written
// again at the fourth counted tick; a reply late by three ticks has it
// written once. The link holds and device and panel end equal.
TEST(PanelLinkLogic, OneFaultyReplyHoldsTheLink)
{
    const FaultyReplyCase cases[] = {
        {"dropped", ModelId::Selka, Faulty(1, 0), 0, 2},
        {"dropped", ModelId::Ulmo, Faulty(1, 0), 0, 2},
        {"late by three ticks", ModelId::Wenro, Faulty(0, 400), 3, 1},
        {"late by three ticks", ModelId::Tarvo, Faulty(0, 400), 3, 1},
    };
    for (const FaultyReplyCase& c : cases) {
        Bench bench(c.id);
        SCOPED_TRACE(std::string(bench.model.title) + ": " + c.what);
        ASSERT_TRUE(bench.LinkedAndIdle());
        MoveFader(bench.audio, 44);
        bench.Tick();  // the poll goes, the gain waits behind it
        bench.line->SetFaults(c.plan);
        if (c.ticksWithoutWaiting > 0) {
            bench.linkLogic.Tick();  // writes the gain
            for (int i = 0; i < c.ticksWithoutWaiting; ++i)
                bench.linkLogic.Tick();  // counts while the reply is on its way
            EXPECT_TRUE(PumpUntil([&] { return !bench.link.IsHeadWritten(); }, kReplyWaitMs));
            bench.line->SetFaults({});
        }
        ASSERT_TRUE(bench.RunUntilIdle());
        EXPECT_TRUE(bench.linkLogic.IsLinked());
        EXPECT_EQ(bench.Count('R'), c.writes);
        EXPECT_EQ(DeviceGain(bench, 0), 44);
        bench.ExpectDeviceEqualsPanel();
        EXPECT_TRUE(bench.boxes.empty());
    }
}

// Changing the id of a linked device: the request waits alone (the tick
// takes no changed frame, the actions wait); when the device confirms, the
// panel's id and CurrentDeviceId follow and the waiting edit goes to the
// new id.
TEST(PanelLinkLogic, ChangeIdConfirmedMovesThePanelToTheNewId)
{
    Bench bench(ModelId::Wenro);
    ASSERT_TRUE(bench.LinkedAndIdle());
    EXPECT_FALSE(bench.linkLogic.ChangeDeviceId(1));    // the same id
    EXPECT_FALSE(bench.linkLogic.ChangeDeviceId(251));  // no such id
    ASSERT_TRUE(bench.linkLogic.ChangeDeviceId(5));
    EXPECT_TRUE(bench.linkLogic.ActionsWait());
    EXPECT_EQ(bench.audio.GetDeviceId(), 5);
    EXPECT_EQ(bench.view.idText, "5#");
    EXPECT_EQ(corvane::CurrentDeviceId(), 1);
    EXPECT_FALSE(bench.linkLogic.ChangeDeviceId(6));
    EXPECT_EQ(bench.linkLogic.ReconnectTo(1), corvane::ReconnectRefusal::Waiting);
    EXPECT_EQ(bench.boxes, std::vector<QString>{corvane::ReconnectRefusedText(corvane::ReconnectRefusal::Waiting, 1)});
    bench.boxes.clear();
    EXPECT_FALSE(bench.linkLogic.WriteInterface(QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_FALSE(bench.linkLogic.ReadInterface());

    MoveFader(bench.audio, 66);
    EXPECT_EQ(bench.link.QueueSize(), 1);
    bench.Tick();
    EXPECT_EQ(bench.Count('R'), 0);
    EXPECT_FALSE(bench.linkLogic.ActionsWait());
    EXPECT_EQ(corvane::CurrentDeviceId(), 5);
    EXPECT_EQ(bench.linkLogic.DeviceId(), 5);
    ASSERT_TRUE(bench.RunUntilIdle());
    EXPECT_EQ(bench.Device([](CorvaneDevice& d) { return d.ids; }), std::vector<std::uint8_t>{5});
    EXPECT_EQ(DeviceGain(bench, 0), 66);
    EXPECT_TRUE(bench.linkLogic.IsLinked());
    EXPECT_TRUE(bench.boxes.empty());
}

// Two processors on one line, ids 1 and 2: changing the linked one's id to
// 2 is refused, its 't' answer naming the id it kept. The model's id and the
// header return to 1, one box says so, later edits reach the linked device
// and nothing goes to the other one.
TEST(PanelLinkLogic, ChangeIdTheDeviceDidNotTakeKeepsTheOldId)
{
    for (const ModelId id : {ModelId::Tarvo, ModelId::Ulmo}) {
        Bench bench(id);
        SCOPED_TRACE(bench.model.title);
        ASSERT_TRUE(bench.line);
        bench.line->AddDevice(std::make_unique<CorvaneDevice>(simstate::SimModel(id), std::vector<std::uint8_t>{2}));
        const auto other = [&] {
            return bench.line->WithDevice<CorvaneDevice>(1, [](CorvaneDevice& d) { return d.live; });
        };
        const auto otherBefore = other();
        ASSERT_TRUE(bench.LinkedAndIdle());

        ASSERT_TRUE(bench.linkLogic.ChangeDeviceId(2));
        EXPECT_EQ(bench.view.idText, "2#");
        MoveFader(bench.audio, 66);  // waits in its flag behind the request
        bench.Tick();
        ASSERT_EQ(bench.Count('t'), 1);
        EXPECT_FALSE(bench.linkLogic.ActionsWait());
        EXPECT_EQ(bench.audio.GetDeviceId(), 1);
        EXPECT_EQ(bench.view.idText, "1#");
        EXPECT_EQ(bench.linkLogic.DeviceId(), 1);
        EXPECT_EQ(corvane::CurrentDeviceId(), 1);
        ASSERT_TRUE(PumpUntil([&] { return !bench.boxes.empty(); }, kReplyWaitMs));

        ASSERT_TRUE(bench.RunUntilIdle());
        MoveFader(bench.audio, 77);
        bench.audio.GetOutput(0)->SetWholeChanged(1);
        ASSERT_TRUE(bench.RunUntilIdle());
        EXPECT_TRUE(bench.linkLogic.IsLinked());
        EXPECT_EQ(DeviceGain(bench, 0), 77);
        bench.ExpectDeviceEqualsPanel();
        EXPECT_EQ(bench.Device([](CorvaneDevice& d) { return d.ids; }), std::vector<std::uint8_t>{1});
        EXPECT_TRUE(other() == otherBefore) << "the other processor is unchanged";
        for (const simproc::Bytes& f : bench.line->ReceivedFrames())
            EXPECT_EQ(f[2], 1) << "every frame went to the linked device";
        EXPECT_EQ(bench.boxes, std::vector<QString>{corvane::DeviceKeptIdText(1)});
    }
}

// The device never confirms the change: the request is not written again
// and the link is given up; the panel's id stays and the model's id and the
// header return to it.
TEST(PanelLinkLogic, ChangeIdNotConfirmedIsGivenUp)
{
    Bench bench(ModelId::Tarvo);
    ASSERT_TRUE(bench.LinkedAndIdle());
    simproc::FaultPlan drop;
    drop.dropReplies = 1;
    bench.line->SetFaults(drop);
    ASSERT_TRUE(bench.linkLogic.ChangeDeviceId(9));
    for (int i = 0; i < 20 && bench.linkLogic.IsLinked(); ++i)
        bench.Tick();
    EXPECT_FALSE(bench.linkLogic.IsLinked());
    EXPECT_EQ(bench.Count('t'), 1);
    PumpUntil([] { return false; }, 50);  // the box comes after the tick
    EXPECT_EQ(bench.boxes, std::vector<QString>{UnableToOpen()});
    EXPECT_EQ(corvane::CurrentDeviceId(), 1);
    EXPECT_EQ(bench.linkLogic.DeviceId(), 1);
    EXPECT_EQ(bench.audio.GetDeviceId(), 1);
    EXPECT_EQ(bench.view.idText, "1#");
    EXPECT_FALSE(bench.linkLogic.ActionsWait());
}

// Reconnect to a found device: only the selected entry, only when found,
// and a refusal says why; the queue starts afresh and the found device is
// read back as at a link start: its interface texts, its program names, its
// channels.
TEST(PanelLinkLogic, ReconnectToAFoundIdReadsThatDeviceBack)
{
    using corvane::ReconnectRefusal;
    Bench bench(ModelId::Tarvo, {1, 3});
    EXPECT_EQ(bench.linkLogic.ReconnectTo(3), ReconnectRefusal::NotLinked);
    ASSERT_TRUE(bench.LinkedAndIdle());
    corvane::FoundIdTable::Set(3, 3);
    EXPECT_EQ(bench.linkLogic.ReconnectTo(std::nullopt), ReconnectRefusal::NoneChosen);
    EXPECT_EQ(bench.linkLogic.ReconnectTo(4), ReconnectRefusal::NotFound);
    EXPECT_EQ(bench.boxes, (std::vector<QString>{corvane::ReconnectRefusedText(ReconnectRefusal::NotLinked, 3),
                                                 corvane::ReconnectRefusedText(ReconnectRefusal::NoneChosen, 0),
                                                 corvane::ReconnectRefusedText(ReconnectRefusal::NotFound, 4)}));
    EXPECT_EQ(bench.linkLogic.DeviceId(), 1);
    MoveFader(bench.audio, 99);  // dropped by the reconnect
    ASSERT_TRUE(bench.view.led);
    ASSERT_EQ(bench.linkLogic.ReconnectTo(3), ReconnectRefusal::None);
    // The LED and the link text are the new device's: not read yet.
    EXPECT_FALSE(bench.view.led);
    EXPECT_EQ(bench.view.linkText, corvane::kLinkTextUnlink);
    EXPECT_EQ(bench.link.QueueSize(), 1 + 31 + 12);
    ASSERT_NE(bench.link.QueueHead(), nullptr);
    EXPECT_EQ(bench.link.QueueHead()->GetData()[1], 'u');
    EXPECT_EQ(bench.link.QueueHead()->GetData()[2], 3);
    EXPECT_EQ(bench.audio.GetInput(0)->GetGeneralChanged(), 0);
    EXPECT_EQ(corvane::CurrentDeviceId(), 3);
    EXPECT_EQ(bench.audio.GetDeviceId(), 3);
    EXPECT_EQ(bench.view.idText, "3#");
    ASSERT_TRUE(bench.RunUntilIdle());
    EXPECT_EQ(bench.view.readBacks, 2);
    EXPECT_TRUE(bench.view.led);
    EXPECT_EQ(bench.view.linkText, corvane::kLinkTextLink);
    EXPECT_EQ(bench.Count('R'), 0);
    const auto frames = bench.line->ReceivedFrames();
    EXPECT_EQ(frames.back()[2], 3);  // the last poll went to id 3
    bench.ExpectDeviceEqualsPanel();
}

// The lamps of every model with lamps, on a processor answering ids 1 and 2
// whose levels include 0 (every segment lit) and 0x40 (the red one dark):
// nothing is lit from the link start, all through its read, until the
// device has answered a level poll; then each lamp shows its channel's
// level. A reconnect to id 2 and Disconnect turn them dark again at once;
// after the reconnect they stay dark until the device reports again.
TEST(PanelLinkLogic, LampsAreDarkUntilTheDeviceReportsItsLevels)
{
    for (ModelId id : {ModelId::Tarvo, ModelId::Selka, ModelId::Wenro}) {
        Bench bench(id, {1, 2});
        SCOPED_TRACE(bench.model.title);
        ASSERT_TRUE(bench.line);
        bench.Device([](CorvaneDevice& d) {
            for (std::size_t c = 0; c < d.levels.size(); ++c)
                d.levels[c] = static_cast<std::uint8_t>(c % 2 == 0 ? 0 : 0x40 + 2 * c);
        });
        std::vector<int> lamps;
        for (const corvane::StripControls& s : corvane::DescribePanel(bench.model).strips)
            if (s.lamp != corvane::kNoControl)
                lamps.push_back(s.channel);
        ASSERT_FALSE(lamps.empty());
        const auto dark = [&] {
            return std::none_of(lamps.begin(), lamps.end(),
                                [&](int c) { return bench.view.levels[static_cast<std::size_t>(c)].has_value(); });
        };
        const auto showsDevice = [&] {
            return bench.Device([&](CorvaneDevice& d) {
                return std::all_of(lamps.begin(), lamps.end(), [&](int c) {
                    const auto shown = bench.view.levels[static_cast<std::size_t>(c)];
                    return shown && *shown == d.levels[static_cast<std::size_t>(c)];
                });
            });
        };
        // Until the device answers a poll (the read comes first) no lamp is
        // lit; the tick after the answer shows the levels.
        const auto darkUntilReported = [&] {
            const int polls = bench.Count('W');
            const int calls = bench.view.levelCalls;
            int ticks = 0;
            while (bench.Count('W') == polls && ticks++ < 200) {
                bench.Tick();
                EXPECT_TRUE(dark()) << "tick " << ticks;
            }
            EXPECT_GT(bench.view.levelCalls, calls);
            bench.Tick();
            EXPECT_TRUE(showsDevice());
        };

        ASSERT_TRUE(bench.Link(1));
        EXPECT_TRUE(dark());
        darkUntilReported();

        corvane::FoundIdTable::Set(2, 2);
        ASSERT_EQ(bench.linkLogic.ReconnectTo(2), corvane::ReconnectRefusal::None);
        EXPECT_TRUE(dark());
        darkUntilReported();

        ASSERT_TRUE(bench.linkLogic.CloseLink());
        EXPECT_TRUE(dark());
        EXPECT_TRUE(bench.boxes.empty());
    }
}

// Interface texts: printable ASCII only, held to the family's length,
// blanks kept where they were typed; written to the device while linked,
// kept by the link while unlinked, and read again on demand.
TEST(PanelLinkLogic, InterfaceTexts)
{
    EXPECT_EQ(corvane::InterfaceTextFor(QString::fromUtf8("Hall\x01 A – main"), 24), "Hall A  main");
    EXPECT_EQ(corvane::InterfaceTextFor("0123456789abcdefghij", 15), "0123456789abcde");
    EXPECT_EQ(corvane::InterfaceTextFor("  Rack 2 with a blank ", 24), "  Rack 2 with a blank ");
    EXPECT_EQ(corvane::InterfaceTextFor("   ", 15), "   ");

    for (const ModelId id : {ModelId::Tarvo, ModelId::Ulmo}) {
        Bench bench(id);
        ASSERT_TRUE(bench.line);
        const int limit = bench.linkLogic.InterfaceTextLimit();
        EXPECT_EQ(limit, bench.Wide() ? 15 : 24);
        ASSERT_TRUE(bench.linkLogic.WriteInterface(QStringLiteral("offline"), QStringLiteral("text")));  // unlinked
        EXPECT_EQ(bench.linkLogic.Interface1(), "offline");
        ASSERT_TRUE(bench.Link());
        ASSERT_TRUE(bench.RunUntilIdle());
        EXPECT_EQ(bench.linkLogic.Interface1(), "Corvane");  // read back, the offline text never went

        ASSERT_TRUE(bench.linkLogic.WriteInterface(QStringLiteral("Main hall left stack and more"), QStringLiteral("Rack 2")));
        // Cut to the family's length, a blank at the cut kept.
        const std::string want1 = bench.Wide() ? "Main hall left" : "Main hall left stack and";
        EXPECT_EQ(bench.linkLogic.Interface1(), bench.Wide() ? want1 + " " : want1);
        if (bench.Wide()) {
            EXPECT_EQ(bench.view.modelText, "Rack 2");
        }
        ASSERT_TRUE(bench.RunUntilIdle());
        bench.Device([&](CorvaneDevice& d) {
            EXPECT_EQ(simstate::Trimmed(d.interface1.data(), static_cast<std::size_t>(limit)), want1);
            EXPECT_EQ(simstate::Trimmed(d.interface2.data(), static_cast<std::size_t>(limit)), "Rack 2");
            d.interface2 = CorvaneDevice::InterfaceField("Changed", d.InterfaceWidth());
        });
        ASSERT_TRUE(bench.linkLogic.ReadInterface());
        ASSERT_TRUE(bench.RunUntilIdle());
        EXPECT_EQ(bench.linkLogic.Interface2(), "Changed");

        // Blanks at either end reach the frame as typed: the device centres
        // the text with them.
        ASSERT_TRUE(bench.linkLogic.WriteInterface(QStringLiteral("  Hall A"), QStringLiteral("B ")));
        ASSERT_TRUE(bench.RunUntilIdle());
        const auto frames = bench.line->ReceivedFrames();
        const auto v = std::find_if(frames.rbegin(), frames.rend(), [](const auto& f) { return f[1] == 'v'; });
        ASSERT_NE(v, frames.rend());
        const std::string payload(v->begin() + 7, v->end() - 2);
        const std::string field1 = bench.Wide() ? "     Hall A     " : "          Hall A         ";
        const std::string field2 = bench.Wide() ? "      B         " : "           B             ";
        EXPECT_EQ(payload, field1 + field2);
    }
}

namespace {

// An edit as the panel and its dialogs make them: a field of a group,
// within what both the device and the read-back keep, with the group's flag.
void RandomEdit(std::mt19937& rng, corvane::CAudioData& audio, bool wide)
{
    const auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    const int frequency = wide ? pick(20, 20000) : pick(0, 240);
    switch (pick(0, 4)) {
    case 0: {
        corvane::CChInData& in = *audio.GetInput(pick(0, 3));
        in.gain = static_cast<std::uint16_t>(pick(0, 240));
        in.mute = static_cast<std::uint8_t>(pick(0, 1));
        in.SetGeneralChanged(1);
        break;
    }
    case 1: {
        corvane::CChInData& in = *audio.GetInput(pick(0, 3));
        const int band = pick(0, 5);
        in.SetCurBand(band);
        in.SetBandGain(band, pick(0, 400));
        in.Band(band)->frequency = static_cast<std::uint16_t>(frequency);
        in.SetBandChanged(band, 1);
        break;
    }
    case 2: {
        corvane::CChOutData& out = *audio.GetOutput(pick(0, 7));
        const int band = pick(0, 5);
        out.SetBandGain(band, pick(0, 400));
        out.SetBandBandwidth(band, pick(0, 59));
        out.SetBandChanged(band, 1);
        break;
    }
    case 3: {
        corvane::CChOutData& out = *audio.GetOutput(pick(0, 7));
        out.lowPassFrequency = static_cast<std::uint16_t>(frequency);
        out.highPassSlope = static_cast<std::uint8_t>(pick(0, 3));
        out.SetCrossoverChanged(1);
        break;
    }
    default: {
        corvane::CChOutData& out = *audio.GetOutput(pick(0, 7));
        out.limiterThreshold = static_cast<std::uint16_t>(pick(0, 80));
        out.limiterRelease = static_cast<std::uint8_t>(pick(0, 5));
        out.SetLimiterChanged(1);
        break;
    }
    }
}

struct Fault {
    const char* what;
    std::function<void(simproc::FaultPlan&)> set;
};

}  // namespace

// Faults one at a time while edits are made, on each frame family: every
// fault is met, the link holds without a box, and at the end the device
// holds exactly what the panel shows.
TEST(PanelLinkLogic, FaultStormHoldsTheLinkAndEndsEqual)
{
    const Fault faults[] = {
        {"dropped reply", [](auto& p) { p.dropReplies = 1; }},
        {"bad XOR", [](auto& p) { p.badChecksumReplies = 1; }},
        {"bad end byte", [](auto& p) { p.badEndReplies = 1; }},
        {"late reply", [](auto& p) { p.replyDelayMs = 250; }},
        {"split reply", [](auto& p) { p.splitChunk = 3; p.splitGapMs = 2; }},
        {"noise", [](auto& p) { p.noiseBefore = {0x00, 0x13, 0xA5, 0xAA}; p.noiseAfter = {0x00, 0xFF, 0x42}; }},
    };
    for (const ModelId id : {ModelId::Tarvo, ModelId::Wenro}) {
        Bench bench(id);
        ASSERT_TRUE(bench.line);
        bench.Device([&](CorvaneDevice& d) { simstate::Randomize(d, 9); });
        ASSERT_TRUE(bench.Link());
        ASSERT_TRUE(bench.RunUntilIdle());
        std::mt19937 rng(1234);
        for (int round = 0; round < 2; ++round) {
            for (const Fault& f : faults) {
                SCOPED_TRACE(std::string(bench.model.title) + ": " + f.what);
                for (int e = 0; e < 3; ++e)
                    RandomEdit(rng, bench.audio, bench.Wide());
                bench.Tick();  // the poll, with the first edit behind it
                simproc::FaultPlan plan;
                f.set(plan);
                bench.line->SetFaults(plan);
                // A delayed reply is met by ticks that do not wait for it.
                if (plan.replyDelayMs > 0) {
                    bench.linkLogic.Tick();
                    bench.linkLogic.Tick();
                }
                for (int e = 0; e < 8 && bench.linkLogic.IsLinked(); ++e)
                    bench.Tick();
                bench.line->SetFaults({});
                ASSERT_TRUE(bench.RunUntilIdle());
                ASSERT_TRUE(bench.linkLogic.IsLinked());
            }
        }
        PumpUntil([] { return false; }, 50);
        EXPECT_TRUE(bench.boxes.empty());
        bench.ExpectDeviceEqualsPanel();
    }
}
