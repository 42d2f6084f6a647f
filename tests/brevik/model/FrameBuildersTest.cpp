// The request frames of a Brevik program, byte for byte. Expected frames are
// written out by hand; where only the head is given, the XOR and end byte are
// added here from the protocol's rule, apart from the program's builders.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "support/FrameSeal.h"
#include "support/TestSupport.h"
#include "brevik/model/Audio_Data.h"
#include "brevik/model/BrevikFrames.h"
#include "platform/FrameCheck.h"

using namespace brevik;
using testsupport::Bytes;
using testsupport::Hex;

namespace {

// Reads whitespace-separated hex pairs. A token that is not hex makes std::stoul throw, and the
// cast keeps only the low byte of a larger value.
Bytes ParseHex(const std::string& text)
{
    Bytes out;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair)
        out.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    return out;
}

// A frame head (0xA5 .. last payload byte) with its XOR and 0xAA.
Bytes Sealed(const std::string& head)
{
    // The XOR and end byte come from the support helper and the platform layout, not from the
    // builders under test, so a builder cannot pass by agreeing with itself.
    return testsupport::SealHead(platform::kBrevikFrameLayout, ParseHex(head));
}

// One row of the table: prepare, when set, edits the program before build makes the frame whose
// bytes must equal expected.
struct FrameCase {
    const char* what;
    std::function<void(CAudio_Data&)> prepare;
    std::function<CAudio_Data::Frame(const CAudio_Data&)> build;
    Bytes expected;
};

}  // namespace

// Each case starts from a new CAudio_Data with device id 1. Every frame must match byte for byte,
// pass the platform frame check, and come back unsent, not a readback, and with a wait count of 0.
TEST(BrevikFrames, EveryRequestHasItsBytes)
{
    const std::vector<FrameCase> cases = {
        {"output 0 level block with the defaults", nullptr,
         [](const CAudio_Data& d) { return d.BuildOutputLevelFrame(0); },
         ParseHex("A5 A1 01 00 02 00 08 00 08 01 00 00 00 90 01 01 00 33 AA")},
        {"temperature poll", nullptr, [](const CAudio_Data& d) { return d.BuildTemperaturePoll(); },
         ParseHex("A5 A2 01 00 03 05 00 00 00 A5 AA")},
        {"level poll", nullptr, [](const CAudio_Data& d) { return d.BuildLevelPoll(); },
         ParseHex("A5 A2 01 00 03 03 00 00 08 00 00 00 00 00 00 00 00 AB AA")},
        {"device id from 1 to 5", nullptr, [](const CAudio_Data& d) { return d.BuildDeviceIdFrame(5); },
         ParseHex("A5 A1 01 00 03 16 00 00 01 05 B1 AA")},
        {"source write", [](CAudio_Data& d) { d.SetSource(2); },
         [](const CAudio_Data& d) { return d.BuildSourceFrame(); },
         Sealed("A5 A1 01 00 03 01 00 00 01 02")},
        {"source read request", nullptr,
         [](const CAudio_Data& d) { return d.BuildReadRequest(0, BLOCK_SYSTEM, SYS_SOURCE); },
         Sealed("A5 A2 01 00 03 01 00 00 08 00 00 00 00 00 00 00 00")},
        {"read request carries b3", nullptr,
         [](const CAudio_Data& d) { return d.BuildReadRequest(7, BLOCK_OUTPUT, 3); },
         Sealed("A5 A2 01 07 02 03 00 00 08 00 00 00 00 00 00 00 00")},
        {"input name, NUL padding included", nullptr,
         [](const CAudio_Data& d) { return d.BuildInputNameFrame(0); },
         Sealed("A5 A1 01 00 01 00 09 00 08 41 00 00 00 00 00 00 00")},
        {"output name of eight bytes", [](CAudio_Data& d) { d.GetOutput(6).SetName("SUBWOOFER"); },
         [](const CAudio_Data& d) { return d.BuildOutputNameFrame(6); },
         Sealed("A5 A1 01 00 02 06 09 00 08 53 55 42 57 4F 4F 46 45")},
        {"input level block", [](CAudio_Data& d) {
             CAudio_InData& in = d.GetInput(3);
             in.SetOn(0);
             in.SetPolarity(1);
             in.SetDelay(3799);
             // Delay 3799 and gain 520 are the top values a loaded program keeps, so the level
             // block is checked at its upper ends.
             in.SetGain(520);
             in.SetLevelAux(1);
         },
         [](const CAudio_Data& d) { return d.BuildInputLevelFrame(3); },
         Sealed("A5 A1 01 00 01 03 08 00 08 00 01 D7 0E 08 02 01 00")},
        {"output equaliser band", [](CAudio_Data& d) {
             CFilter& f = d.GetOutput(1).GetFilter(2);
             f.SetFrequency(1000);
             f.SetGainIndex(360);
             f.SetBandwidthIndex(95);
             f.SetSlope(1);
             f.SetType(kFilterLowShelf);
         },
         [](const CAudio_Data& d) { return d.BuildOutputEqBandFrame(1, 2); },
         Sealed("A5 A1 01 00 02 01 02 00 08 E8 03 68 01 5F 00 01 01")},
        {"a flat band goes out at index 300", [](CAudio_Data& d) {
             CFilter& f = d.GetInput(0).GetFilter(5);
             f.SetFrequency(20000);
             // A stored gain index of 120 on a bypassed band must not reach the frame, which
             // carries index 300.
             f.SetGainIndex(120);
             f.SetFlat(true);
             f.SetBandwidthIndex(295);
         },
         [](const CAudio_Data& d) { return d.BuildInputEqBandFrame(0, 5); },
         Sealed("A5 A1 01 00 01 00 05 00 08 20 4E 2C 01 27 01 00 00")},
        {"crossover carries the sent frequencies", [](CAudio_Data& d) {
             CAudio_OutData& out = d.GetOutput(3);
             out.GetHighPass().SetFrequency(1000);  // sent stays at 20 until a step
             out.GetHighPass().SetAlignment(kAlignLR);
             out.GetHighPass().SetSlope(2);
             out.GetLowPass().SetAlignment(kAlignBessel);
             out.GetLowPass().SetSlope(3);
         },
         [](const CAudio_Data& d) { return d.BuildOutputCrossoverFrame(3); },
         Sealed("A5 A1 01 00 02 03 06 00 08 14 00 00 02 20 4E 01 03")},
        {"input crossover", nullptr, [](const CAudio_Data& d) { return d.BuildInputCrossoverFrame(1); },
         Sealed("A5 A1 01 00 01 01 06 00 08 14 00 02 00 20 4E 02 00")},
        {"noise gate", [](CAudio_Data& d) {
             CAudio_InData& in = d.GetInput(0);
             in.SetGateThreshold(50);
             in.SetGateAttack(3);
             in.SetGateRelease(200);
         },
         [](const CAudio_Data& d) { return d.BuildInputGateFrame(0); },
         Sealed("A5 A1 01 00 01 00 07 00 08 32 03 C8 00 00 00 00 00")},
        {"limiter", [](CAudio_Data& d) {
             CAudio_OutData& out = d.GetOutput(7);
             out.SetLimiterThreshold(300);
             out.SetLimiterAttack(106);
             out.SetLimiterRelease(5);
         },
         [](const CAudio_Data& d) { return d.BuildOutputLimiterFrame(7); },
         Sealed("A5 A1 01 00 02 07 07 00 08 2C 01 6A 05 00 00 00 00")},
        {"device id above 255 keeps its low byte", [](CAudio_Data& d) { d.SetDeviceId(300); },
         [](const CAudio_Data& d) { return d.BuildTemperaturePoll(); },
         Sealed("A5 A2 2C 00 03 05 00 00 00")},
    };

    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        CAudio_Data data;
        // This is set before prepare runs, so a case such as the device-id one can override it.
        data.SetDeviceId(1);
        if (c.prepare)
            c.prepare(data);
        const CAudio_Data::Frame frame = c.build(data);
        // A null frame stops this case before its bytes are read.
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(Hex(frame->GetBytes()), Hex(c.expected));
        EXPECT_EQ(platform::CheckFrame(frame->GetBytes(), platform::kBrevikFrameLayout),
                  platform::FrameStatus::Good);
        EXPECT_FALSE(frame->GetToSend());
        EXPECT_FALSE(frame->IsReadback());
        EXPECT_FALSE(frame->IsLastReadback());
        EXPECT_EQ(frame->GetWaitCount(), 0);
    }
}

// SetAllDirty(0) leaves the name and limiter flags clear, and the two edits mark output 0's level
// and filter 1 pending. Building every frame afterwards must change none of that.
TEST(BrevikFrames, BuildingChangesNoPendingFlag)
{
    CAudio_Data data;
    data.SetAllDirty(0);
    data.GetOutput(0).SetGain(410);
    data.GetOutput(0).GetFilter(1).SetFrequency(500);
    // Four inputs and eight outputs, the channel counts the builders accept.
    for (int i = 0; i < 4; ++i) {
        data.BuildInputNameFrame(i);
        data.BuildInputLevelFrame(i);
        data.BuildInputGateFrame(i);
        data.BuildInputCrossoverFrame(i);
    }
    for (int i = 0; i < 8; ++i) {
        data.BuildOutputNameFrame(i);
        data.BuildOutputLimiterFrame(i);
        data.BuildOutputEqBandFrame(i, 1);
    }
    EXPECT_TRUE(data.GetOutput(0).IsLevelPending());
    EXPECT_TRUE(data.GetOutput(0).GetFilter(1).IsPending());
    EXPECT_FALSE(data.GetInput(0).IsNamePending());
    EXPECT_FALSE(data.GetOutput(5).IsLimiterPending());
}

// Input channels outside 0..3, output channels outside 0..7 and a filter index of 8 throw
// std::out_of_range instead of building a frame.
TEST(BrevikFrames, ChannelBuildersRefuseAChannelOutsideTheRoutes)
{
    const CAudio_Data data;
    EXPECT_THROW(data.BuildInputLevelFrame(4), std::out_of_range);
    EXPECT_THROW(data.BuildOutputLevelFrame(8), std::out_of_range);
    EXPECT_THROW(data.BuildOutputEqBandFrame(0, 8), std::out_of_range);
    EXPECT_THROW(data.BuildInputNameFrame(-1), std::out_of_range);
}
