// The main view's link logic on a real pseudo-terminal against the simulated
// processor of the Brevik family, driven tick by tick.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iostream>
#include <string>
#include <random>

#include "brevik/ui/ViewLinkRig.h"
#include "brevik/model/BrevikFrames.h"

namespace brevik {
namespace {

using namespace linkrig;

// Puts `frame` on the line as the device's and waits until the engine has
// handled it: a level reply sent behind it shows when it has.
bool Inject(Rig& rig, const simproc::Bytes& frame)
{
    const std::size_t levels = rig.window.Received(WM_LEVELS_UPDATED).size();
    rig.line->SendFrame(frame);
    rig.line->SendFrame(rig.Device([](BrevikDevice& d) { return d.LevelReply(); }));
    return PumpUntil([&] { return rig.window.Received(WM_LEVELS_UPDATED).size() > levels; });
}

TEST(ViewLinkLogic, ConnectReadsTheDeviceBackThenPollsAlternate)
{
    Rig rig;
    rig.Device([](BrevikDevice& d) {
        d.source = 2;
        d.inputs[0].delay = 77;
        d.outputs[2].gain = 300;
        d.outputs[2].polarity = 1;
        d.outputs[3].bands[1].frequency = 5000;
        d.temperature = 40;
        d.levels = {0, 0, 0, 0, 1, 2, 3, 12, 0, 0, 0, 0};
        return 0;
    });
    ASSERT_TRUE(rig.linkLogic.Connect(rig.Port(), 1));
    EXPECT_EQ(rig.link.QueueSize(), 6);
    EXPECT_EQ(rig.view.idText, "1#");
    EXPECT_EQ(rig.view.caption, kCaptionConnecting);
    EXPECT_EQ(rig.view.linkText, kLinkTextLink);
    EXPECT_TRUE(rig.view.timers);
    EXPECT_TRUE(rig.panel.IsWaiting());
    EXPECT_FALSE(rig.view.led);

    const int start = rig.ticks;
    ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsReadingBack(); }));
    std::cout << "[ measure ] ticks from connect to read-back complete: " << rig.ticks - start << " ("
              << rig.clockMs << " ms of timer time)\n";
    EXPECT_EQ(rig.view.readBacks, 1);
    EXPECT_EQ(rig.view.notices, 1);
    EXPECT_TRUE(rig.view.led);
    EXPECT_FALSE(rig.panel.IsWaiting());
    rig.ExpectProgramEqualsDevice();

    ASSERT_TRUE(rig.Settle(2));
    const int r = wire::kRead, sys = wire::kSystemBlock, out = wire::kOutputBlock;
    const std::vector<Request> expected = {
        {r, sys, wire::kSysSource}, {r, wire::kInputBlock, 0}, {r, out, 0}, {r, out, 1}, {r, out, 2},
        {r, out, 3},                {r, sys, wire::kSysLevels}, {r, sys, wire::kSysTemperature},
        {r, sys, wire::kSysLevels}, {r, sys, wire::kSysTemperature},
    };
    EXPECT_EQ(RequestsOf(rig.line->ReceivedFrames()), expected);
    EXPECT_EQ(rig.view.levels, (std::array<int, kViewOutputs>{1, 2, 3, 12}));
    EXPECT_EQ(rig.view.temperature, QString::fromUtf8("40℃(104F)"));
    EXPECT_TRUE(rig.boxes.empty());

    // A change goes out at the next send tick.
    rig.program.GetOutput(1).SetGain(250);
    rig.Tick(ID_TIMER_SEND);
    EXPECT_EQ(rig.Device([](BrevikDevice& d) { return d.outputs[1].gain; }), 250);
    // The source list's change.
    rig.program.SetSource(1);
    ASSERT_TRUE(rig.linkLogic.QueueSourceChange());
    ASSERT_TRUE(rig.Settle(1));
    EXPECT_EQ(rig.Device([](BrevikDevice& d) { return d.source; }), 1);
}

TEST(ViewLinkLogic, SilentDeviceIsWrittenThreeTimesThenGivenUpWithOneBox)
{
    Rig rig;
    rig.Silence();
    ASSERT_TRUE(rig.linkLogic.Connect(rig.Port(), 1));

    // Poll ticks between the send ticks count nothing on a waiting head.
    std::vector<int> writes;
    int step = 0;
    while (rig.linkLogic.IsConnected() && step < 40) {
        ++step;
        const bool due = rig.link.QueueHead()->GetToSend();
        rig.linkLogic.OnTimer(ID_TIMER_SEND);
        if (due)
            writes.push_back(step);
        rig.linkLogic.OnTimer(ID_TIMER_POLL);
    }
    EXPECT_EQ(writes, (std::vector<int>{1, 10, 18}));
    EXPECT_EQ(step, 24);
    EXPECT_FALSE(rig.linkLogic.IsConnected());
    EXPECT_EQ(rig.link.QueueSize(), 0);
    EXPECT_FALSE(rig.view.timers);
    EXPECT_FALSE(rig.view.led);
    EXPECT_FALSE(rig.panel.IsWaiting());
    EXPECT_EQ(rig.view.caption, kCaptionUnConnected);
    EXPECT_EQ(rig.view.linkText, kLinkTextUnLink);
    EXPECT_EQ(rig.view.notices, 0);

    ASSERT_TRUE(PumpUntil([&] { return !rig.boxes.empty(); }));
    rig.linkLogic.OnTimer(ID_TIMER_SEND);
    DrainEvents();
    EXPECT_EQ(rig.boxes, (std::vector<QString>{kTextUnableToOpenComPort}));
}

TEST(ViewLinkLogic, VanishedLineEndsTheLinkWithOneBox)
{
    Rig rig;
    ASSERT_TRUE(rig.ConnectAndReadBack());
    rig.line->HangUp();
    ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsConnected(); }));
    EXPECT_EQ(rig.view.linkText, kLinkTextUnLink);
    EXPECT_FALSE(rig.view.timers);
    ASSERT_TRUE(PumpUntil([&] { return !rig.boxes.empty(); }));
    DrainEvents();
    EXPECT_EQ(rig.boxes, (std::vector<QString>{kTextUnableToOpenComPort}));
}

// The channels the read-back asks for, as the device keeps them.
struct DeviceChannels {
    std::array<simproc::BrevikChannel, BrevikDevice::kInputs> inputs;
    std::array<simproc::BrevikChannel, BrevikDevice::kOutputs> outputs;
    bool operator==(const DeviceChannels&) const = default;
};

// Everything the program holds went out: the device holds `want`, and the
// program what the device holds.
void ExpectSentAndHeld(Rig& rig, const DeviceChannels& want)
{
    ASSERT_TRUE(rig.Run([&] { return rig.AllSent(); }));
    ASSERT_TRUE(rig.Settle(1));
    rig.Device([&](BrevikDevice& d) {
        EXPECT_TRUE((DeviceChannels{d.inputs, d.outputs} == want));
        return 0;
    });
    rig.ExpectProgramEqualsDevice();
}

// An edit made while the read-back runs, as the view and its dialogs make
// it (the setters raise the group's pending flag), and the same change on
// what the device held before.
struct ReadBackEditCase {
    const char* what;
    int reply;  // the dump it meets: 0 input 0, 1..4 outputs 0..3
    std::function<void(CAudio_Data&, DeviceChannels&)> edit;
    // Before connecting: makes the device differ from the program in the
    // fields of the edited group the edit leaves alone (or gives the program
    // the value an edit returns to).
    std::function<void(BrevikDevice&, CAudio_Data&)> setUp = {};
};

// Most edits write every field of their group (the level block, a filter,
// the gate, the limiter); those that write one field leave the others to the
// device's values, which differ from the program's before the link.
const ReadBackEditCase kReadBackEditCases[] = {
    {"output level block", 1,
     [](CAudio_Data& p, DeviceChannels& d) {
         CAudio_OutData& out = p.GetOutput(0);
         simproc::BrevikChannel& dev = d.outputs[0];
         dev.on = dev.on != 0 ? 0 : 1;
         dev.polarity = dev.polarity != 0 ? 0 : 1;
         dev.delay = 321;
         dev.gain = 300;
         dev.levelAux = 0;
         out.SetOn(dev.on);
         out.SetPolarity(dev.polarity);
         out.SetDelay(dev.delay);
         out.SetGain(dev.gain);
         out.SetLevelAux(dev.levelAux);
     }},
    {"input band", 0,
     [](CAudio_Data& p, DeviceChannels& d) {
         CFilter& band = p.GetInput(0).GetFilter(2);
         band.SetType(1);
         band.SetFrequency(2500);
         band.SetGainIndex(350);
         band.SetBandwidthIndex(60);
         band.SetSlope(1);
         d.inputs[0].bands[2] = {2500, 350, 60, 1, 1};
     }},
    {"input gate", 0,
     [](CAudio_Data& p, DeviceChannels& d) {
         p.GetInput(0).SetGateThreshold(42);
         p.GetInput(0).SetGateAttack(5);
         p.GetInput(0).SetGateRelease(1);
         d.inputs[0].gateThreshold = 42;
         d.inputs[0].gateAttack = 5;
         d.inputs[0].gateRelease = 1;
     }},
    {"output high-pass", 3,
     [](CAudio_Data& p, DeviceChannels& d) {
         CFilter& highPass = p.GetOutput(2).GetHighPass();
         highPass.SetFrequency(800);
         highPass.SetAlignment(1);
         highPass.SetSlope(3);
         d.outputs[2].highPass = {800, 1, 3};
     }},
    {"output gain alone", 1,
     [](CAudio_Data& p, DeviceChannels& d) {
         p.GetOutput(0).SetGain(300);
         d.outputs[0].gain = 300;
     },
     [](BrevikDevice& d, const CAudio_Data& p) {
         const CAudio_OutData& out = p.GetOutput(0);
         simproc::BrevikChannel& dev = d.outputs[0];
         dev.on = out.GetOn() != 0 ? 0 : 1;
         dev.polarity = out.GetPolarity() != 0 ? 0 : 1;
         dev.delay = static_cast<std::uint16_t>(out.GetDelay() + 77);
         dev.gain = 380;
         dev.levelAux = out.GetLevelAux() != 0 ? 0 : 1;
     }},
    {"input gate threshold alone", 0,
     [](CAudio_Data& p, DeviceChannels& d) {
         p.GetInput(0).SetGateThreshold(42);
         d.inputs[0].gateThreshold = 42;
     },
     [](BrevikDevice& d, const CAudio_Data& p) {
         const CAudio_InData& in = p.GetInput(0);
         d.inputs[0].gateThreshold = 20;
         d.inputs[0].gateAttack = static_cast<std::uint8_t>(in.GetGateAttack() + 5);
         d.inputs[0].gateRelease = static_cast<std::uint8_t>(in.GetGateRelease() + 1);
     }},
    {"output band frequency alone", 2,
     [](CAudio_Data& p, DeviceChannels& d) {
         p.GetOutput(1).GetFilter(4).SetFrequency(3150);
         d.outputs[1].bands[4].frequency = 3150;
     },
     [](BrevikDevice& d, const CAudio_Data& p) {
         const CFilter& band = p.GetOutput(1).GetFilter(4);
         d.outputs[1].bands[4] = {1000, static_cast<std::uint16_t>(band.GetGainIndex() + 50),
                                  static_cast<std::uint16_t>(band.GetBandwidthIndex() + 60),
                                  static_cast<std::uint8_t>(band.GetSlope() != 0 ? 0 : 1),
                                  static_cast<std::uint8_t>((band.GetType() + 1) % 3)};
     }},
    {"output low-pass slope alone", 4,
     [](CAudio_Data& p, DeviceChannels& d) {
         p.GetOutput(3).GetLowPass().SetSlope(2);
         d.outputs[3].lowPass.slope = 2;
     },
     [](BrevikDevice& d, const CAudio_Data& p) {
         const CFilter& lowPass = p.GetOutput(3).GetLowPass();
         d.outputs[3].lowPass = {8000, static_cast<std::uint8_t>((lowPass.GetAlignment() + 1) % 3),
                                 static_cast<std::uint8_t>(lowPass.GetSlope() != 1 ? 1 : 0)};
     }},
    // Edits that end on the value the field had when the link started: the
    // user's all the same.
    {"output gain back to its value at the link's start", 1,
     [](CAudio_Data& p, DeviceChannels& d) {
         p.GetOutput(0).SetGain(150);
         p.GetOutput(0).SetGain(120);
         d.outputs[0].gain = 120;
     },
     [](BrevikDevice& d, CAudio_Data& p) {
         p.GetOutput(0).SetGain(120);
         d.outputs[0].gain = 200;
     }},
    {"output band frequency back to its value at the link's start", 2,
     [](CAudio_Data& p, DeviceChannels& d) {
         p.GetOutput(1).GetFilter(4).SetFrequency(3000);
         p.GetOutput(1).GetFilter(4).SetFrequency(2000);
         d.outputs[1].bands[4].frequency = 2000;
     },
     [](BrevikDevice& d, CAudio_Data& p) {
         p.GetOutput(1).GetFilter(4).SetFrequency(2000);
         d.outputs[1].bands[4].frequency = 5000;
     }},
    {"output limiter, the last dump", 4,
     [](CAudio_Data& p, DeviceChannels& d) {
         p.GetOutput(3).SetLimiterThreshold(222);
         p.GetOutput(3).SetLimiterAttack(50);
         p.GetOutput(3).SetLimiterRelease(4);
         d.outputs[3].limiterThreshold = 222;
         d.outputs[3].limiterAttack = 50;
         d.outputs[3].limiterRelease = 4;
     }},
};

// An edit made while the read-back runs, before its channel's dump or after
// it: the view shows the user's value when the read-back ends and the device
// holds it afterwards; every field the user did not touch keeps the device's
// value, so nothing from before the link is sent.
TEST(ViewLinkLogic, EditDuringTheReadBackWins)
{
    for (const ReadBackEditCase& c : kReadBackEditCases) {
        for (const bool beforeReply : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (beforeReply ? ", before" : ", after") + " its dump");
            Rig rig;
            ASSERT_TRUE(rig.line);
            DeviceChannels want = rig.Device([&](BrevikDevice& d) {
                if (c.setUp)
                    c.setUp(d, rig.program);
                return DeviceChannels{d.inputs, d.outputs};
            });
            const int source = rig.Device([](BrevikDevice& d) { return int{d.source}; });
            ASSERT_TRUE(rig.linkLogic.Connect(rig.Port(), 1));

            // The source read comes first, then input 0 and outputs 0..3.
            const int frames = rig.link.QueueSize();
            const int answered = 1 + c.reply + (beforeReply ? 0 : 1);
            ASSERT_TRUE(rig.Run([&] { return frames - rig.link.QueueSize() >= answered; }));
            ASSERT_EQ(frames - rig.link.QueueSize(), answered);
            const bool editShown = answered < frames;
            EXPECT_EQ(rig.linkLogic.IsReadingBack(), editShown);
            c.edit(rig.program, want);

            ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsReadingBack(); }));
            ASSERT_EQ(rig.view.readBacks, 1);
            if (editShown) {
                // What the panel and graph were refreshed with.
                brevtest::ExpectInput(rig.program.GetInput(0), want.inputs[0]);
                for (int i = 0; i < kViewOutputs; ++i) {
                    SCOPED_TRACE("shown output " + std::to_string(i));
                    brevtest::ExpectOutput(rig.program.GetOutput(i), want.outputs[static_cast<std::size_t>(i)]);
                }
            }
            ASSERT_TRUE(rig.Run([&] { return rig.AllSent(); }));
            ASSERT_TRUE(rig.Settle(1));
            rig.Device([&](BrevikDevice& d) {
                EXPECT_TRUE((DeviceChannels{d.inputs, d.outputs} == want));
                EXPECT_EQ(d.source, source);
                return 0;
            });
            rig.ExpectProgramEqualsDevice();
            EXPECT_TRUE(rig.boxes.empty());
        }
    }
}

// Edits made while not connected are not sent by connecting, a crossover
// filter still on its way to its frequency included: the read-back gives
// the device's values and nothing but reads goes out.
TEST(ViewLinkLogic, EditsFromBeforeTheLinkAreNotSent)
{
    Rig rig;
    ASSERT_TRUE(rig.line);
    const DeviceChannels device = rig.Device([](BrevikDevice& d) { return DeviceChannels{d.inputs, d.outputs}; });
    rig.program.GetOutput(0).GetHighPass().SetFrequency(5000);
    rig.program.GetOutput(3).GetLowPass().SetFrequency(40);
    rig.program.GetOutput(1).SetGain(10);
    ASSERT_TRUE(rig.ConnectAndReadBack());
    ASSERT_TRUE(rig.Settle(2));
    rig.Device([&](BrevikDevice& d) {
        EXPECT_EQ(d.typeCounts[wire::kWrite], 0) << "nothing but reads went out";
        EXPECT_TRUE((DeviceChannels{d.inputs, d.outputs} == device));
        return 0;
    });
    rig.ExpectProgramEqualsDevice();
    EXPECT_TRUE(rig.AllSent());

    // From now on edits are sent.
    rig.program.GetOutput(0).SetGain(300);
    ASSERT_TRUE(rig.Settle(1));
    EXPECT_EQ(rig.Device([](BrevikDevice& d) { return d.outputs[0].gain; }), 300);
}

// The last dump answered a byte short is no answer: the read-back goes on
// (source list waiting, LED red, no notice) until the dump, asked again,
// comes whole, and ends with the device's values.
TEST(ViewLinkLogic, ShortLastDumpIsReadAgainBeforeTheReadBackEnds)
{
    Rig rig;
    rig.Device([](BrevikDevice& d) {
        d.outputs[3].gain = 111;
        return 0;
    });
    ASSERT_TRUE(rig.linkLogic.Connect(rig.Port(), 1));
    ASSERT_TRUE(rig.Run([&] {
        const platform::CSendData* head = rig.link.QueueHead();
        return head && head->IsLastReadback() && head->GetToSend();
    }));
    simproc::FaultPlan shortReply;
    shortReply.shortReplies = 1;
    rig.line->SetFaults(shortReply);
    ASSERT_TRUE(rig.Run([&] { return !rig.boxes.empty(); }));
    EXPECT_EQ(rig.boxes, (std::vector<QString>{QString::fromUtf8(kTextInputLengthError)}));
    EXPECT_TRUE(rig.linkLogic.IsReadingBack());
    EXPECT_TRUE(rig.panel.IsWaiting());
    EXPECT_FALSE(rig.view.led);
    EXPECT_EQ(rig.view.notices, 0);
    ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsReadingBack(); }));
    EXPECT_TRUE(rig.linkLogic.IsConnected());
    EXPECT_FALSE(rig.panel.IsWaiting());
    EXPECT_TRUE(rig.view.led);
    EXPECT_EQ(rig.view.notices, 1);
    EXPECT_EQ(rig.view.readBacks, 1);
    EXPECT_EQ(rig.program.GetOutput(3).GetGain(), 111);
    EXPECT_EQ(rig.boxes.size(), 1u);
}

TEST(ViewLinkLogic, TemperatureDeratesAndOverheatMutesAndRestores)
{
    Rig rig;
    ASSERT_TRUE(rig.ConnectAndReadBack());
    const auto reply = [&](int celsius) {
        rig.Device([&](BrevikDevice& d) {
            d.temperature = static_cast<std::uint8_t>(celsius);
            return 0;
        });
        rig.view.derating.clear();
        rig.view.mutes.clear();
        return rig.Run([&] { return rig.view.temperature == TemperatureText(celsius); });
    };

    struct Row {
        int celsius;
        std::vector<QString> shown;  // derating texts of this reply, in order
    };
    const std::vector<Row> table = {
        {76, {"-3"}}, {90, {"-6", "-9"}}, {88, {}}, {87, {"-6"}}, {82, {"-3"}}, {72, {"0"}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.celsius);
        ASSERT_TRUE(reply(row.celsius));
        EXPECT_EQ(rig.view.derating, row.shown);
        EXPECT_TRUE(rig.view.mutes.empty());
    }
    EXPECT_EQ(TemperatureText(76), QString::fromUtf8("76℃(169F)"));
    EXPECT_EQ(rig.linkLogic.DeratingText(), "0");

    // Output 2 muted by the user before the overheat stays muted after it.
    rig.program.GetOutput(2).SetOn(0);
    ASSERT_TRUE(rig.Settle(1));
    ASSERT_TRUE(reply(100));
    EXPECT_EQ(rig.view.derating, (std::vector<QString>{"-3", "-6", "-9"}));
    EXPECT_EQ(rig.view.mutes, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}, {3, false}}));
    const auto deviceOn = [&] {
        return rig.Device([](BrevikDevice& d) {
            return std::array<int, 4>{d.outputs[0].on, d.outputs[1].on, d.outputs[2].on, d.outputs[3].on};
        });
    };
    EXPECT_TRUE(rig.Run([&] { return deviceOn() == std::array<int, 4>{0, 0, 0, 0}; }));

    ASSERT_TRUE(reply(97));
    EXPECT_EQ(rig.view.mutes, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {3, true}}));
    EXPECT_TRUE(rig.Run([&] { return deviceOn() == std::array<int, 4>{1, 1, 0, 1}; }));
    EXPECT_TRUE(rig.view.warnings.empty());

    // The stages and the overheat memory outlast the link.
    rig.linkLogic.Disconnect();
    EXPECT_EQ(rig.linkLogic.DeratingText(), "-9");
}

// A late temperature reply of 100 degrees that lands while the read-back
// runs: the outputs go quiet, on the device too, while the heat lasts; when
// it has passed each output comes back to what the device held (or to what
// the user set during the heat), never to the window's state from before
// the link, and the window shows what the device holds.
TEST(ViewLinkLogic, HeatDuringTheReadBackReturnsToTheDevicesStates)
{
    using OnStates = std::array<int, kViewOutputs>;
    struct Case {
        const char* what;
        // Mute-button presses during the heat, before the read-back ends.
        std::vector<int> presses;
        OnStates after;
    };
    // The window and the device differ on outputs 0 and 3.
    const OnStates window{1, 1, 0, 0};
    const OnStates device{0, 1, 0, 1};
    const std::vector<Case> cases = {
        {"untouched", {}, device},
        {"output 2 turned on, output 1 turned on and muted again", {2, 1, 1}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        ASSERT_TRUE(rig.line);
        const auto deviceOn = [&] {
            return rig.Device([](BrevikDevice& d) {
                return OnStates{d.outputs[0].on, d.outputs[1].on, d.outputs[2].on, d.outputs[3].on};
            });
        };
        const auto programOn = [&] {
            OnStates on{};
            for (int i = 0; i < kViewOutputs; ++i)
                on[static_cast<std::size_t>(i)] = rig.program.GetOutput(i).GetOn();
            return on;
        };
        rig.Device([&](BrevikDevice& d) {
            for (std::size_t i = 0; i < device.size(); ++i)
                d.outputs[i].on = static_cast<std::uint8_t>(device[i]);
            return 0;
        });
        for (int i = 0; i < kViewOutputs; ++i)
            rig.program.GetOutput(i).SetOn(static_cast<std::uint8_t>(window[static_cast<std::size_t>(i)]));

        ASSERT_TRUE(rig.linkLogic.Connect(rig.Port(), 1));
        // The device is hot, and the reply to an earlier poll comes late,
        // before any dump has.
        ASSERT_TRUE(Inject(rig, rig.Device([](BrevikDevice& d) {
            d.temperature = 100;
            return d.TemperatureReply();
        })));
        ASSERT_TRUE(rig.linkLogic.IsReadingBack());
        ASSERT_TRUE(rig.linkLogic.IsOverheated());
        EXPECT_EQ(programOn(), (OnStates{0, 0, 0, 0}));
        for (int output : c.presses)
            rig.panel.ToggleMute(output);

        ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsReadingBack(); }));
        ASSERT_EQ(rig.view.readBacks, 1);
        ASSERT_TRUE(rig.Run([&] { return rig.AllSent(); }));
        ASSERT_TRUE(rig.Settle(1));
        ASSERT_TRUE(rig.linkLogic.IsOverheated());
        // Quiet while hot, but for what the user turned on.
        OnStates hot{};
        for (int output : c.presses)
            hot[static_cast<std::size_t>(output)] ^= 1;
        EXPECT_EQ(deviceOn(), hot);
        rig.ExpectProgramEqualsDevice();

        rig.Device([](BrevikDevice& d) {
            d.temperature = 95;
            return 0;
        });
        ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsOverheated(); }));
        ASSERT_TRUE(rig.Run([&] { return rig.AllSent(); }));
        ASSERT_TRUE(rig.Settle(1));
        EXPECT_EQ(deviceOn(), c.after);
        EXPECT_EQ(programOn(), c.after);
        rig.ExpectProgramEqualsDevice();
        EXPECT_TRUE(rig.boxes.empty());
    }
}

TEST(ViewLinkLogic, ProtectionShowsTheWarningAtEveryReply)
{
    Rig rig;
    ASSERT_TRUE(rig.ConnectAndReadBack());
    rig.Device([](BrevikDevice& d) {
        d.protection = 3;
        return 0;
    });
    ASSERT_TRUE(rig.Run([&] { return rig.view.warnings.size() >= 2; }));
    EXPECT_EQ(rig.view.warnings[0], "WARNING!!! DEVICE(1) Has Protection!! Please Check It!!");
    EXPECT_EQ(rig.view.warnings[1], rig.view.warnings[0]);
}

// The id change, connected or in the id-change state (after a first connect
// and disconnect, since before it the program's id is 0), confirmed by the
// device or given up on.
TEST(ViewLinkLogic, DeviceIdChange)
{
    struct Case {
        bool connected;
        bool answered;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.connected ? "connected" : "not connected") +
                     (c.answered ? ", confirmed" : ", given up"));
        Rig rig;
        ASSERT_TRUE(rig.ConnectAndReadBack());
        if (!c.connected) {
            ASSERT_TRUE(rig.linkLogic.Disconnect());
        }
        if (!c.answered) {
            rig.Silence();
        }
        const std::size_t framesBefore = rig.line->ReceivedFrames().size();
        rig.program.GetOutput(1).SetGain(222);  // an edit waiting in its flag

        ASSERT_TRUE(rig.linkLogic.ChangeDeviceId(rig.Port(), 5));
        EXPECT_EQ(rig.program.GetDeviceId(), 5);
        EXPECT_EQ(rig.view.idText, "1#") << "the button waits for the device";
        EXPECT_TRUE(rig.view.timers);
        EXPECT_EQ(rig.linkLogic.IsIdChangeState(), !c.connected);
        // One change at a time, and a second one is not dropped without a word.
        EXPECT_FALSE(rig.linkLogic.ChangeDeviceId(rig.Port(), 6));
        EXPECT_EQ(rig.boxes, std::vector<QString>{IdChangeWaitingText()});
        EXPECT_EQ(rig.program.GetDeviceId(), 5);

        ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsIdChangePending(); }));
        if (c.answered) {
            EXPECT_EQ(rig.view.idText, "5#");
            EXPECT_EQ(rig.program.GetDeviceId(), 5);
            EXPECT_EQ(rig.linkLogic.DeviceId(), 5);
            EXPECT_EQ(rig.Device([](BrevikDevice& d) { return d.id; }), 5);
            DrainEvents();
            EXPECT_EQ(rig.boxes.size(), 1u);
        } else {
            EXPECT_EQ(rig.view.idText, "1#");
            EXPECT_EQ(rig.program.GetDeviceId(), 1) << "the previous id returns";
            ASSERT_TRUE(PumpUntil([&] { return rig.boxes.size() == 2; }));
            EXPECT_FALSE(rig.view.timers);
        }
        EXPECT_FALSE(rig.linkLogic.IsIdChangeState());
        EXPECT_EQ(rig.link.IsPortOpen(), c.connected && c.answered);

        const auto frames = rig.line->ReceivedFrames();
        if (c.answered) {
            ASSERT_GT(frames.size(), framesBefore);
            const simproc::Bytes& idFrame = frames[framesBefore];
            EXPECT_EQ(idFrame[2], 1) << "addressed to the old id";
            EXPECT_EQ(idFrame[5], wire::kSysDeviceId);
            EXPECT_EQ(idFrame[9], 5);
        }
        if (c.connected && c.answered) {
            // The edit queued behind the id frame reached the device under its new id.
            ASSERT_TRUE(rig.Settle(1));
            EXPECT_EQ(rig.Device([](BrevikDevice& d) { return d.outputs[1].gain; }), 222);
            EXPECT_EQ(rig.line->ReceivedFrames().back()[2], 5);
        }
        if (!c.connected && c.answered) {
            // Only the id frame went out: no poll, no pending change.
            EXPECT_EQ(frames.size(), framesBefore + 1);
            EXPECT_FALSE(rig.view.timers);
            EXPECT_EQ(rig.link.QueueSize(), 0);
        }
    }
}

// While the device is read back an id change is refused with a box that
// says so; nothing is queued, and once the read has ended the change may go.
TEST(ViewLinkLogic, IdChangeDuringTheReadBackSaysTheDeviceIsBeingRead)
{
    Rig rig;
    ASSERT_TRUE(rig.line);
    ASSERT_TRUE(rig.linkLogic.Connect(rig.Port(), 1));
    const int queued = rig.link.QueueSize();
    EXPECT_FALSE(rig.linkLogic.MayChangeDeviceId());
    EXPECT_FALSE(rig.linkLogic.ChangeDeviceId(rig.Port(), 5));
    EXPECT_EQ(rig.link.QueueSize(), queued);
    EXPECT_FALSE(rig.linkLogic.IsIdChangePending());
    EXPECT_EQ(rig.program.GetDeviceId(), 1);
    EXPECT_EQ(rig.boxes, (std::vector<QString>{DeviceBeingReadText(), DeviceBeingReadText()}));

    ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsReadingBack(); }));
    EXPECT_TRUE(rig.linkLogic.MayChangeDeviceId());
    EXPECT_TRUE(rig.linkLogic.ChangeDeviceId(rig.Port(), 5));
    ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsIdChangePending(); }));
    EXPECT_EQ(rig.Device([](BrevikDevice& d) { return d.id; }), 5);
    EXPECT_EQ(rig.boxes.size(), 2u);
}

// Two processors on one line, ids 1 and 2: changing the linked one's id to
// 2 is refused and answered with its old id. Connected or in the id-change
// state, the program's id and the button return to 1, one box says so, an
// edit built for id 2 meanwhile goes to 1, and later edits reach the linked
// device; the other processor never hears from the program.
TEST(ViewLinkLogic, IdChangeTheDeviceDidNotTakeKeepsTheOldId)
{
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "connected" : "not connected");
        Rig rig;
        rig.line->AddDevice(std::make_unique<BrevikDevice>(2));
        const auto other = [&] {
            return rig.line->WithDevice<BrevikDevice>(1, [](BrevikDevice& d) { return d.outputs; });
        };
        const auto otherBefore = other();
        ASSERT_TRUE(rig.ConnectAndReadBack());
        if (!connected) {
            ASSERT_TRUE(rig.linkLogic.Disconnect());
        }

        ASSERT_TRUE(rig.linkLogic.ChangeDeviceId(rig.Port(), 2));
        rig.program.GetOutput(1).SetGain(222);  // built for id 2 behind the id frame
        ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsIdChangePending(); }));
        EXPECT_EQ(rig.program.GetDeviceId(), 1);
        EXPECT_EQ(rig.linkLogic.DeviceId(), 1);
        EXPECT_EQ(rig.view.idText, "1#");
        EXPECT_FALSE(rig.linkLogic.IsIdChangeState());
        EXPECT_EQ(rig.link.IsPortOpen(), connected);
        EXPECT_EQ(rig.view.timers, connected);
        ASSERT_TRUE(PumpUntil([&] { return !rig.boxes.empty(); }));

        if (!connected) {
            ASSERT_TRUE(rig.ConnectAndReadBack());
            rig.program.GetOutput(1).SetGain(222);
        }
        ASSERT_TRUE(rig.Settle(2));
        rig.program.GetOutput(2).SetGain(111);
        ASSERT_TRUE(rig.Settle(1));
        rig.Device([](BrevikDevice& d) {
            EXPECT_EQ(d.id, 1);
            EXPECT_EQ(d.outputs[1].gain, 222);
            EXPECT_EQ(d.outputs[2].gain, 111);
            return 0;
        });
        EXPECT_TRUE(other() == otherBefore) << "the other processor is unchanged";
        for (const simproc::Bytes& f : rig.line->ReceivedFrames())
            EXPECT_EQ(f[2], 1) << "every frame went to the linked device";
        EXPECT_EQ(rig.boxes, std::vector<QString>{DeviceKeptIdText(1)});
    }
}

// A stale dump of output 1 (off, another gain, the polarity flipped) arrives
// between output 1's own dump and the read-back's end, while the user edits
// output 1's gain: the window shows the device's values with the user's
// gain, and the device ends up with exactly that.
TEST(ViewLinkLogic, StaleDumpDuringTheReadBackChangesNothing)
{
    Rig rig;
    ASSERT_TRUE(rig.line);
    simproc::Bytes stale;
    DeviceChannels want = rig.Device([&](BrevikDevice& d) {
        simproc::BrevikChannel old = d.outputs[1];
        old.on = 0;
        old.polarity = old.polarity != 0 ? 0 : 1;
        old.gain = 150;
        old.delay = 999;
        stale = BrevikDevice::MakeFrame(wire::kData, d.id, 0, wire::kOutputBlock, 1, 0, BrevikDevice::OutputDump(old));
        return DeviceChannels{d.inputs, d.outputs};
    });
    ASSERT_TRUE(rig.linkLogic.Connect(rig.Port(), 1));
    // The source, input 0, output 0 and output 1 answered.
    const int frames = rig.link.QueueSize();
    ASSERT_TRUE(rig.Run([&] { return frames - rig.link.QueueSize() >= 4; }));
    ASSERT_TRUE(rig.linkLogic.IsReadingBack());
    ASSERT_TRUE(Inject(rig, stale));
    EXPECT_TRUE(rig.linkLogic.IsReadingBack());
    rig.program.GetOutput(1).SetGain(330);
    want.outputs[1].gain = 330;

    ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsReadingBack(); }));
    EXPECT_EQ(rig.view.readBacks, 1);
    brevtest::ExpectOutput(rig.program.GetOutput(1), want.outputs[1]);
    ExpectSentAndHeld(rig, want);
    EXPECT_TRUE(rig.boxes.empty());
}

// Output 1 is read twice in one read-back (a read of it was waiting before
// the link) and the device's output 1 changes between the two dumps while
// the user edits its gain: the fields the user left alone show the second
// dump's values.
TEST(ViewLinkLogic, TwoDumpsOfOneChannelInOneReadLeaveTheSecondsValues)
{
    Rig rig;
    ASSERT_TRUE(rig.line);
    rig.program.SetDeviceId(1);
    rig.link.Enqueue(rig.program.BuildReadRequest(0, BLOCK_OUTPUT, 1));
    ASSERT_TRUE(rig.linkLogic.Connect(rig.Port(), 1));
    ASSERT_EQ(rig.link.QueueSize(), 7);
    ASSERT_TRUE(rig.Run([&] { return rig.link.QueueSize() <= 6; }));
    ASSERT_GT(rig.link.QueueSize(), 2) << "the second read of output 1 is still to come";
    rig.program.GetOutput(1).SetGain(330);
    DeviceChannels want = rig.Device([](BrevikDevice& d) {
        simproc::BrevikChannel& out = d.outputs[1];
        out.polarity = out.polarity != 0 ? 0 : 1;
        out.delay = 444;
        out.limiterThreshold = 123;
        out.bands[2] = {4000, 250, 70, 0, 0};
        out.highPass = {80, 1, 3};
        return DeviceChannels{d.inputs, d.outputs};
    });
    want.outputs[1].gain = 330;

    ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsReadingBack(); }));
    EXPECT_EQ(rig.view.readBacks, 1);
    brevtest::ExpectOutput(rig.program.GetOutput(1), want.outputs[1]);
    ExpectSentAndHeld(rig, want);
}

// Two processors on one line, ids 1 and 2, and a program that never
// connected (id 0): its id frame goes to device 0, which processor 1 takes as
// its own. Asked for id 2, which processor 2 has, processor 1 refuses with
// its own id: one box names it, the program's id and the button stay 0, the
// id-change state ends, and an id change asked for meanwhile was refused
// with a box. A second change, to a free id, then goes through.
TEST(ViewLinkLogic, FreshProgramsIdChangeTheDeviceRefusesThenOneItTakes)
{
    Rig rig;
    rig.line->AddDevice(std::make_unique<BrevikDevice>(2));
    rig.line->WithDevice<BrevikDevice>(1, [](BrevikDevice& d) {
        d.takesUnsetId = false;
        return 0;
    });
    const auto ids = [&] {
        return std::pair<int, int>(rig.Device([](BrevikDevice& d) { return d.id; }),
                                   rig.line->WithDevice<BrevikDevice>(1, [](BrevikDevice& d) { return d.id; }));
    };
    ASSERT_EQ(rig.program.GetDeviceId(), 0);

    ASSERT_TRUE(rig.linkLogic.ChangeDeviceId(rig.Port(), 2));
    EXPECT_TRUE(rig.linkLogic.IsIdChangeState());
    EXPECT_FALSE(rig.linkLogic.MayChangeDeviceId());
    EXPECT_FALSE(rig.linkLogic.ChangeDeviceId(rig.Port(), 9));
    EXPECT_EQ(rig.boxes, (std::vector<QString>{IdChangeWaitingText(), IdChangeWaitingText()}));

    ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsIdChangePending(); }));
    EXPECT_FALSE(rig.linkLogic.IsIdChangeState());
    EXPECT_FALSE(rig.link.IsPortOpen());
    EXPECT_FALSE(rig.view.timers);
    EXPECT_EQ(rig.link.QueueSize(), 0);
    EXPECT_EQ(rig.program.GetDeviceId(), 0) << "the previous id returns";
    EXPECT_EQ(rig.linkLogic.DeviceId(), 0);
    EXPECT_EQ(rig.view.idText, "0#");
    ASSERT_TRUE(PumpUntil([&] { return rig.boxes.size() == 3; }));
    EXPECT_EQ(rig.boxes.back(), DeviceKeptIdText(1)) << "the id the reply carries";
    EXPECT_EQ(ids(), (std::pair<int, int>(1, 2)));

    ASSERT_TRUE(rig.linkLogic.MayChangeDeviceId());
    ASSERT_TRUE(rig.linkLogic.ChangeDeviceId(rig.Port(), 7));
    ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsIdChangePending(); }));
    EXPECT_FALSE(rig.linkLogic.IsIdChangeState());
    EXPECT_FALSE(rig.link.IsPortOpen());
    EXPECT_EQ(rig.program.GetDeviceId(), 7);
    EXPECT_EQ(rig.linkLogic.DeviceId(), 7);
    EXPECT_EQ(rig.view.idText, "7#");
    EXPECT_EQ(ids(), (std::pair<int, int>(7, 2)));
    DrainEvents();
    EXPECT_EQ(rig.boxes.size(), 3u);

    const auto frames = rig.line->ReceivedFrames();
    ASSERT_EQ(frames.size(), 2u) << "the two id frames and nothing else";
    for (const simproc::Bytes& f : frames) {
        EXPECT_EQ(f[2], 0) << "addressed to device 0";
        EXPECT_EQ(f[5], wire::kSysDeviceId);
    }
    EXPECT_EQ(frames[0][9], 2);
    EXPECT_EQ(frames[1][9], 7);
}

// A late output-3 dump of the read-back before a reconnect arrives right
// after it: it is dropped, the new read-back goes on, and its real
// completion copies the device's values.
TEST(ViewLinkLogic, LateDumpAfterAReconnectDoesNotEndTheReadBack)
{
    Rig rig;
    ASSERT_TRUE(rig.ConnectAndReadBack());
    ASSERT_TRUE(rig.linkLogic.Disconnect());
    DrainEvents();
    simproc::Bytes late;
    rig.Device([&](BrevikDevice& d) {
        simproc::BrevikChannel stale = d.outputs[3];
        stale.gain = 250;
        late = BrevikDevice::MakeFrame(wire::kData, d.id, 0, wire::kOutputBlock, 3, 0, BrevikDevice::OutputDump(stale));
        d.outputs[3].gain = 333;
        d.outputs[3].delay = 77;
        return 0;
    });
    const int notices = rig.view.notices;
    const int readBacks = rig.view.readBacks;

    ASSERT_TRUE(rig.linkLogic.Connect(rig.Port(), 1));
    ASSERT_TRUE(Inject(rig, late));
    DrainEvents();
    EXPECT_NE(rig.link.GetReceivedData()->GetOutput(3).GetGain(), 250);
    EXPECT_TRUE(rig.linkLogic.IsReadingBack());
    EXPECT_TRUE(rig.panel.IsWaiting());
    EXPECT_EQ(rig.view.notices, notices);
    EXPECT_FALSE(rig.view.led);

    ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsReadingBack(); }));
    EXPECT_EQ(rig.view.notices, notices + 1);
    EXPECT_EQ(rig.view.readBacks, readBacks + 1);
    EXPECT_EQ(rig.program.GetOutput(3).GetGain(), 333);
    EXPECT_EQ(rig.program.GetOutput(3).GetDelay(), 77);
    ASSERT_TRUE(rig.Settle(1));
    rig.ExpectProgramEqualsDevice();
}

TEST(ViewLinkLogic, IdChangeStopsAtAPortThatWillNotOpen)
{
    Rig rig;
    ASSERT_TRUE(rig.ConnectAndReadBack());
    ASSERT_TRUE(rig.linkLogic.Disconnect());
    EXPECT_FALSE(rig.linkLogic.ChangeDeviceId(QStringLiteral("/dev/no-such-port"), 9));
    EXPECT_FALSE(rig.linkLogic.IsIdChangePending());
    EXPECT_FALSE(rig.linkLogic.IsIdChangeState());
    EXPECT_EQ(rig.program.GetDeviceId(), 1);
    EXPECT_EQ(rig.link.QueueSize(), 0);
    EXPECT_FALSE(rig.view.timers);
}

TEST(ViewLinkLogic, ConnectEndsAnIdChangeWithoutConnection)
{
    Rig rig;
    rig.Silence();
    ASSERT_TRUE(rig.linkLogic.ChangeDeviceId(rig.Port(), 5));
    EXPECT_EQ(rig.program.GetDeviceId(), 5);
    rig.line->SetFaults({});
    rig.replyWaitMs = kReplyWaitMs;
    ASSERT_TRUE(rig.linkLogic.Connect(rig.Port(), 1));
    EXPECT_FALSE(rig.linkLogic.IsIdChangePending());
    EXPECT_FALSE(rig.linkLogic.IsIdChangeState());
    EXPECT_EQ(rig.link.QueueSize(), 6) << "only the read-back waits";
    ASSERT_TRUE(rig.Run([&] { return !rig.linkLogic.IsReadingBack(); }));
    EXPECT_EQ(rig.view.readBacks, 1);
}

TEST(ViewLinkLogic, FaultStormThenReconnectShowsTheDevice)
{
    Rig rig;
    ASSERT_TRUE(rig.ConnectAndReadBack());
    simproc::FaultPlan storm;
    storm.dropReplies = 3;
    storm.badChecksumReplies = 3;
    storm.badEndReplies = 2;
    storm.shortReplies = 2;
    storm.splitChunk = 5;
    storm.splitGapMs = 1;
    storm.replyDelayMs = 30;
    storm.noiseBefore = {0xA5, 0x00, 0xFF};
    rig.line->SetFaults(storm);
    // A lost reply is only waited for a while: the queue step writes it again.
    rig.replyWaitMs = 150;

    std::mt19937 random(7);
    for (int round = 0; round < 60 && rig.linkLogic.IsConnected(); ++round) {
        const int out = static_cast<int>(random() % kViewOutputs);
        switch (random() % 4) {
        case 0: rig.program.GetOutput(out).SetGain(static_cast<int>(random() % 521)); break;
        case 1: rig.program.GetOutput(out).SetDelay(static_cast<int>(random() % 3800)); break;
        case 2: rig.program.GetOutput(out).SetPolarity(static_cast<std::uint8_t>(random() % 2)); break;
        default: rig.program.GetInput(0).GetFilter(static_cast<int>(random() % 6)).SetGainIndex(250 + static_cast<int>(random() % 100)); break;
        }
        rig.Advance();
        rig.Advance();
    }
    rig.line->SetFaults({});
    rig.replyWaitMs = kReplyWaitMs;
    rig.linkLogic.Disconnect();
    DrainEvents();

    ASSERT_TRUE(rig.ConnectAndReadBack());
    EXPECT_GE(rig.view.readBacks, 2);
    rig.ExpectProgramEqualsDevice();
}

}  // namespace
}  // namespace brevik
