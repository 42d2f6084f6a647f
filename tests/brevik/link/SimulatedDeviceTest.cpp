// The simulator's Brevik device on its own, without a line: what it answers
// to each request, byte for byte, and what it refuses. Requests are written
// out by hand from the protocol's tables.
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "tests/brevik/link/LinkSupport.h"
#include "tools/simproc/BrevikDevice.h"

using namespace brevtest;
using simproc::BrevikDevice;
using testsupport::Hex;

namespace {

// Puts the arguments into Frame's order, with the parameter last and id 1, b3 0 unless given, so
// rows read type, block, channel, parameter, payload.
Bytes Request(int type, int block, int code, int parameter, const Bytes& payload, int id = 1, int b3 = 0)
{
    return Frame(type, block, code, payload, b3, id, parameter);
}

}  // namespace

TEST(BrevikSimulatedDevice, AnswersEveryRequestOfTheProtocol)
{
    struct Row {
        const char* what;
        Bytes request;
        Bytes reply;  // empty: no answer
    };
    // probe only supplies the expected level reply and dumps; the rows run on d, whose id changes
    // partway.
    BrevikDevice probe(1);
    const Bytes levels(probe.levels.begin(), probe.levels.end());
    // Eight bytes is the payload a write needs: the row with seven is refused. The temperature
    // poll is refused when it carries them.
    const Bytes zeros(8, 0);
    // Rows run in order on one device: after the id change to 9, the old id 1 is refused and 9 is
    // answered.
    const std::vector<Row> rows = {
        {"output 0 level write (the documented frame)",
         {0xA5, 0xA1, 0x01, 0x00, 0x02, 0x00, 0x08, 0x00, 0x08, 0x01, 0x00, 0x00, 0x00, 0x90, 0x01, 0x01,
          0x00, 0x33, 0xAA},
         Frame(0x52, 2, 0, {}, 0, 1, 8)},
        {"temperature poll (the documented frame)", {0xA5, 0xA2, 0x01, 0x00, 0x03, 0x05, 0x00, 0x00, 0x00, 0xA5, 0xAA},
         Frame(0x53, 3, 5, {35, 0})},
        {"level poll", Request(0xA2, 3, 3, 0, zeros), Frame(0x53, 3, 3, levels)},
        {"source write", Request(0xA1, 3, 1, 0, {2}), Frame(0x52, 3, 1, {})},
        {"source read", Request(0xA2, 3, 1, 0, zeros), Frame(0x53, 3, 1, {2})},
        {"input 0 read keeps b3", Request(0xA2, 1, 0, 0, zeros, 1, 4),
         Frame(0x53, 1, 0, BrevikDevice::InputDump(probe.inputs[0]), 4)},
        {"output 3 read", Request(0xA2, 2, 3, 0, zeros), Frame(0x53, 2, 3, BrevikDevice::OutputDump(probe.outputs[3]))},
        {"write to input 2, which this model lacks, is taken", Request(0xA1, 1, 2, 8, zeros),
         Frame(0x52, 1, 2, {}, 0, 1, 8)},
        {"read of output 4, which this model lacks", Request(0xA2, 2, 4, 0, zeros), {}},
        {"input 4 does not exist", Request(0xA1, 1, 4, 8, zeros), {}},
        {"write with a short payload", Request(0xA1, 2, 0, 8, Bytes(7, 0)), {}},
        {"unknown parameter", Request(0xA1, 2, 0, 10, zeros), {}},
        {"temperature poll with a payload", Request(0xA2, 3, 5, 0, zeros), {}},
        {"unknown system read", Request(0xA2, 3, 2, 0, zeros), {}},
        {"a reply type is not a request", Frame(0x52, 2, 0, {}), {}},
        {"another device id", Request(0xA2, 3, 3, 0, zeros, 2), {}},
        {"a read addressed to device 0", Request(0xA2, 3, 3, 0, zeros, 0), {}},
        {"device id from 1 to 9", Request(0xA1, 3, 0x16, 0, {9}), Frame(0x51, 3, 0x16, {9}, 0, 0)},
        {"the old id is no longer answered", Request(0xA2, 3, 3, 0, zeros, 1), {}},
        {"the new one is", Request(0xA2, 3, 5, 0, {}, 9), Frame(0x53, 3, 5, {35, 0}, 0, 9)},
    };
    BrevikDevice d(1);
    std::size_t rejected = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<Bytes> replies = d.OnFrame(row.request);
        if (row.reply.empty()) {
            EXPECT_TRUE(replies.empty());
            // The running count checks that each silent row added exactly one rejection.
            EXPECT_EQ(d.rejected.size(), ++rejected);
        } else {
            ASSERT_EQ(replies.size(), 1u);
            EXPECT_EQ(Hex(replies[0]), Hex(row.reply));
        }
    }
    EXPECT_EQ(d.ignoredWrites.size(), 1u);
    // The source write stored 2, which the later source read also returned.
    EXPECT_EQ(d.source, 2);
}

// A program that never connected addresses its device-id write to device 0:
// the device takes it as its own, refuses an id another processor on the
// line has with its own id in byte 2, and takes a free one; a device told not
// to take device 0's frames stays silent.
TEST(BrevikSimulatedDevice, TakesTheDeviceIdWriteAddressedToDeviceZero)
{
    // The last argument, 0, is the header's device id; the new id is the single payload byte.
    const auto idWrite = [](int newId) { return Request(0xA1, 3, 0x16, 0, {static_cast<std::uint8_t>(newId)}, 0); };
    BrevikDevice d(3);
    d.SetIdsInUse({7});
    const std::vector<Bytes> refused = d.OnFrame(idWrite(7));
    ASSERT_EQ(refused.size(), 1u);
    // The refusal is a status reply with the device's own id 3 in payload and header, and the id
    // stays 3.
    EXPECT_EQ(Hex(refused[0]), Hex(Frame(0x51, 3, 0x16, {3}, 0, 3)));
    EXPECT_EQ(d.id, 3);
    const std::vector<Bytes> taken = d.OnFrame(idWrite(9));
    ASSERT_EQ(taken.size(), 1u);
    // A free id is taken and confirmed with 9 in the payload and 0 as the header id.
    EXPECT_EQ(Hex(taken[0]), Hex(Frame(0x51, 3, 0x16, {9}, 0, 0)));
    EXPECT_EQ(d.id, 9);

    BrevikDevice quiet(4);
    quiet.takesUnsetId = false;
    EXPECT_TRUE(quiet.OnFrame(idWrite(9)).empty());
    EXPECT_EQ(quiet.id, 4);
}

TEST(BrevikSimulatedDevice, WritesChangeTheStoredSettings)
{
    BrevikDevice d(1);
    const auto write = [&](int block, int ch, int parameter, const Bytes& payload) {
        ASSERT_EQ(d.OnFrame(Request(0xA1, block, ch, parameter, payload)).size(), 1u);
    };
    // Words are little-endian: E8 03 is 1000, 68 01 is 360, then 0x5F is 95, as bands[3] shows
    // below.
    write(2, 1, 3, {0xE8, 0x03, 0x68, 0x01, 0x5F, 0x00, 0x01, 0x02});
    write(2, 1, 6, {0x64, 0x00, 0x00, 0x02, 0x10, 0x27, 0x01, 0x03});
    // Parameter 7 on an output gives limiter threshold 0x012C = 300, attack 0x6A = 106, release 5.
    // On an input (the last write), it gives gate threshold 50, attack 3, release 200.
    write(2, 1, 7, {0x2C, 0x01, 0x6A, 0x05, 0, 0, 0, 0});
    // 00 is on, 01 polarity, D7 0E the delay 3799, 08 02 the gain 520.
    write(2, 1, 8, {0x00, 0x01, 0xD7, 0x0E, 0x08, 0x02, 0x00, 0x00});
    write(2, 1, 9, {'S', 'i', 'd', 'e', 0, 0, 0, 0});
    write(1, 0, 7, {0x32, 0x03, 0xC8, 0, 0, 0, 0, 0});

    const simproc::BrevikChannel& out = d.outputs[1];
    EXPECT_EQ(out.bands[3], (simproc::BrevikBand{1000, 360, 95, 1, 2}));
    EXPECT_EQ(out.highPass, (simproc::BrevikCrossover{100, 0, 2}));
    EXPECT_EQ(out.lowPass, (simproc::BrevikCrossover{10000, 1, 3}));
    EXPECT_EQ(out.limiterThreshold, 300);
    EXPECT_EQ(out.limiterAttack, 106);
    EXPECT_EQ(out.limiterRelease, 5);
    EXPECT_EQ(out.on, 0);
    EXPECT_EQ(out.polarity, 1);
    EXPECT_EQ(out.delay, 3799);
    EXPECT_EQ(out.gain, 520);
    EXPECT_EQ(out.levelAux, 0);
    EXPECT_EQ(out.name, BrevikDevice::NameField("Side"));
    EXPECT_EQ(d.inputs[0].gateThreshold, 50);
    EXPECT_EQ(d.inputs[0].gateAttack, 3);
    EXPECT_EQ(d.inputs[0].gateRelease, 200);
    ASSERT_TRUE(d.lastWrite.has_value());
    EXPECT_EQ(d.lastWrite->block, 1);
    EXPECT_EQ(d.lastWrite->parameter, 7);
}

TEST(BrevikSimulatedDevice, DumpsFollowTheLayout)
{
    simproc::BrevikChannel c;
    // Distinct 16-bit values make byte order visible: 0x1234 is dumped as 34 12.
    c.bands[0] = {0x1234, 0x0156, 0x0127, 1, 2};
    c.highPass = {0x0BB8, 1, 3};
    c.lowPass = {0x4E20, 2, 1};
    c.gateThreshold = 9;
    c.limiterThreshold = 0x0190;
    c.limiterAttack = 7;
    c.on = 0;
    c.delay = 0x0ED7;
    c.gain = 0x0208;
    c.tail = 0x66;
    const Bytes in = BrevikDevice::InputDump(c);
    const Bytes out = BrevikDevice::OutputDump(c);
    ASSERT_EQ(in.size(), 72u);
    ASSERT_EQ(out.size(), 72u);
    // Offsets from the frame's first byte minus 9.
    EXPECT_EQ(Hex(Bytes(in.begin(), in.begin() + 8)), "34 12 56 01 27 01 01 02");
    EXPECT_EQ(Hex(Bytes(in.begin() + 48, in.begin() + 56)), "B8 0B 01 03 20 4E 02 01");
    // From offset 56 the input dump carries the gate threshold 09 and ends with the tail byte
    // 0x66.
    EXPECT_EQ(Hex(Bytes(in.begin() + 56, in.end())), "09 00 00 00 00 00 00 00 00 00 D7 0E 08 02 01 66");
    // The output dump has limiter threshold 90 01 and attack 07 there instead, and ends in 00
    // rather than the tail.
    EXPECT_EQ(Hex(Bytes(out.begin() + 56, out.end())), "90 01 07 00 00 00 00 00 00 00 D7 0E 08 02 01 00");
}
