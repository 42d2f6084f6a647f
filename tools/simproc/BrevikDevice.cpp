/*
 * Simulates the processor's end of the wire. OnFrame passes each decoded frame to Handle, which
 * checks its length and address and then routes writes to HandleWrite and reads to HandleRead.
 * Writes change the stored channels, the source or the id, and answer with an ack or a status
 * frame. Reads answer with data frames built from the channel dumps, the source, the levels or the
 * temperature. Every good frame left unanswered lands in rejected, and every reply is built by
 * MakeFrame with the id the device holds at that moment.
 */
#include "tools/simproc/BrevikDevice.h"

#include <algorithm>

namespace simproc {

namespace {

using namespace brevik_wire;

// Reads a little-endian 16-bit value: bytes 0x2C, 0x01 give 0x012C = 300.
std::uint16_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Appends low byte first, the inverse of U16: 3150 (0x0C4E) goes out as 0x4E, 0x0C.
void Put16(Bytes& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Bands, high-pass and low-pass: the first 56 bytes of both dumps.
void PutFilters(Bytes& b, const BrevikChannel& c)
{
    // Each band takes eight bytes, in the order ApplyWrite reads a band write, so six bands fill
    // 48 bytes and the two crossovers the last 8.
    for (const BrevikBand& band : c.bands) {
        Put16(b, band.frequency);
        Put16(b, band.gain);
        Put16(b, band.bandwidth);
        b.push_back(band.slope);
        b.push_back(band.type);
    }
    for (const BrevikCrossover* x : {&c.highPass, &c.lowPass}) {
        Put16(b, x->frequency);
        b.push_back(x->alignment);
        b.push_back(x->slope);
    }
}

// on, polarity, delay, gain, level aux: bytes 64..70 of both dumps.
void PutLevelBlock(Bytes& b, const BrevikChannel& c)
{
    // Same order as the first seven bytes of a kLevel write's payload.
    b.push_back(c.on);
    b.push_back(c.polarity);
    Put16(b, c.delay);
    Put16(b, c.gain);
    b.push_back(c.levelAux);
}

// Sets from a write's 8-byte payload; false when the parameter is unknown.
bool ApplyWrite(BrevikChannel& c, bool input, std::uint8_t parameter, const std::uint8_t* p)
{
    // Parameters 0 to 5 index the six bands directly; the named codes start just past them at
    // kCrossover = 6.
    if (parameter < c.bands.size()) {
        BrevikBand& band = c.bands[parameter];
        band.frequency = U16(p);
        band.gain = U16(p + 2);
        band.bandwidth = U16(p + 4);
        band.slope = p[6];
        band.type = p[7];
        return true;
    }
    switch (parameter) {
    case kCrossover:
        // Payload bytes 0 to 3 are the high-pass and 4 to 7 the low-pass, each as frequency,
        // alignment, slope.
        c.highPass = {U16(p), p[2], p[3]};
        c.lowPass = {U16(p + 4), p[6], p[7]};
        return true;
    case kDynamics:
        // One payload means a gate on an input and a limiter on an output; the limiter threshold
        // is 16-bit, so its attack and release sit one byte later.
        if (input) {
            c.gateThreshold = p[0];
            c.gateAttack = p[1];
            c.gateRelease = p[2];
        } else {
            c.limiterThreshold = U16(p);
            c.limiterAttack = p[2];
            c.limiterRelease = p[3];
        }
        return true;
    case kLevel:
        c.on = p[0];
        c.polarity = p[1];
        c.delay = U16(p + 2);
        c.gain = U16(p + 4);
        c.levelAux = p[6];
        return true;
    case kName:
        // Copies exactly eight bytes, the payload length HandleWrite requires, so the name carries
        // no terminator.
        std::copy_n(p, c.name.size(), c.name.begin());
        return true;
    default:
        return false;
    }
}

// A device-id write: the one request a program that never connected
// addresses to device 0.
bool IsIdWrite(const Bytes& f)
{
    // Handle calls this only after the 11-byte minimum has passed, so bytes 1 to 5 exist.
    return f[1] == kWrite && f[4] == kSystemBlock && f[5] == kSysDeviceId;
}

}  // namespace

BrevikDevice::BrevikDevice(std::uint8_t deviceId) : id(deviceId)
{
    // A small installed system: a tuned input, two tops and two subs.
    BrevikChannel& in = inputs[0];
    in.name = NameField("Main");
    in.bands[0] = {63, 330, 95, 0, 0};
    in.bands[1] = {250, 280, 45, 0, 0};
    in.bands[2] = {3150, 315, 140, 0, 0};
    in.bands[5] = {12000, 270, 195, 1, 2};
    in.highPass = {30, 0, 1};
    in.gateThreshold = 12;
    in.gateAttack = 3;
    in.gateRelease = 2;
    in.gain = 420;
    in.delay = 12;
    in.levelAux = 1;
    in.tail = 7;
    // Outputs 0 and 1 are tops with a 100 Hz high-pass; outputs 2 and 3 are subs with a 100 Hz
    // low-pass and more delay, and output 3 has its polarity inverted.
    for (int i = 0; i < kOutputs; ++i) {
        BrevikChannel& out = outputs[static_cast<std::size_t>(i)];
        const bool sub = i >= 2;
        out.name = NameField(sub ? (i == 2 ? "Sub L" : "Sub R") : (i == 0 ? "Top L" : "Top R"));
        if (sub) {
            out.lowPass = {100, 0, 2};
            out.highPass = {30, 2, 1};
            out.bands[0] = {45, 320, 70, 0, 0};
            out.gain = 380;
            out.delay = 240;
        } else {
            out.highPass = {100, 0, 2};
            out.bands[3] = {2500, 285, 120, 0, 0};
            out.bands[4] = {8000, 310, 250, 1, 2};
            out.gain = 395;
        }
        out.limiterThreshold = static_cast<std::uint16_t>(sub ? 180 : 220);
        out.limiterAttack = static_cast<std::uint8_t>(10 + i);
        out.limiterRelease = static_cast<std::uint8_t>(i + 1);
        out.polarity = i == 3 ? 1 : 0;
    }
    levels = {3, 5, 12, 0, 2, 4, 11, 13, 0, 0, 0, 0};
}

Bytes BrevikDevice::MakeFrame(std::uint8_t type, std::uint8_t id, std::uint8_t b3, std::uint8_t block,
                              std::uint8_t code, std::uint8_t parameter, const Bytes& payload)
{
    const auto size = static_cast<std::uint8_t>(payload.size());
    return BuildFrame({0xA5, type, id, b3, block, code, parameter, 0, size}, payload);
}

// Layout: 56 filter bytes, 3 gate bytes and 5 zeros, 7 level bytes from offset 64, and tail at
// offset 71, for 72 in all.
Bytes BrevikDevice::InputDump(const BrevikChannel& c)
{
    Bytes b;
    PutFilters(b, c);
    b.insert(b.end(), {c.gateThreshold, c.gateAttack, c.gateRelease, 0, 0, 0, 0, 0});
    PutLevelBlock(b, c);
    b.push_back(c.tail);
    return b;
}

// Differs from the input dump only at bytes 56 to 63 (limiter threshold, attack, release and four
// zeros) and at byte 71, which is always 0.
Bytes BrevikDevice::OutputDump(const BrevikChannel& c)
{
    Bytes b;
    PutFilters(b, c);
    Put16(b, c.limiterThreshold);
    b.insert(b.end(), {c.limiterAttack, c.limiterRelease, 0, 0, 0, 0});
    PutLevelBlock(b, c);
    b.push_back(0);
    return b;
}

Bytes BrevikDevice::LevelReply() const
{
    return MakeFrame(kData, id, 0, kSystemBlock, kSysLevels, 0, Bytes(levels.begin(), levels.end()));
}

Bytes BrevikDevice::TemperatureReply(std::uint8_t b3) const
{
    return MakeFrame(kData, id, b3, kSystemBlock, kSysTemperature, 0, {temperature, protection});
}

std::array<std::uint8_t, 8> BrevikDevice::NameField(const std::string& name)
{
    // Zero-initialised, so a short name is padded: "Top L" gives five characters and three zeros,
    // and longer names are cut to eight bytes.
    std::array<std::uint8_t, 8> f{};
    std::copy_n(name.begin(), std::min(name.size(), f.size()), f.begin());
    return f;
}

BrevikChannel* BrevikDevice::Channel(std::uint8_t block, std::uint8_t channel)
{
    if (block == kInputBlock && channel < inputs.size())
        return &inputs[channel];
    if (block == kOutputBlock && channel < outputs.size())
        return &outputs[channel];
    return nullptr;
}

std::vector<Bytes> BrevikDevice::OnFrame(const Bytes& frame)
{
    // Only answered frames are counted, keyed by the request's type byte.
    std::optional<Bytes> reply = Handle(frame);
    if (!reply)
        return {};
    ++typeCounts[frame[1]];
    return {std::move(*reply)};
}

std::optional<Bytes> BrevikDevice::Handle(const Bytes& f)
{
    // Eleven bytes is a frame with no payload. Address 0 is accepted only for a device-id write
    // and only while takesUnsetId is set.
    if (f.size() < 11 || (f[2] != id && !(f[2] == 0 && takesUnsetId && IsIdWrite(f)))) {
        rejected.push_back(f);
        return std::nullopt;
    }
    if (f[1] == kWrite)
        return HandleWrite(f);
    if (f[1] == kRead)
        return HandleRead(f);
    rejected.push_back(f);
    return std::nullopt;
}

std::optional<Bytes> BrevikDevice::HandleWrite(const Bytes& f)
{
    const std::uint8_t block = f[4];
    const std::uint8_t code = f[5];
    const std::uint8_t parameter = f[6];
    const std::size_t n = f[8];
    const std::uint8_t* p = f.data() + 9;
    // Built with the id held before the write; a device-id write answers with a status frame
    // instead.
    const Bytes ack = MakeFrame(kAck, id, 0, block, code, parameter, {});

    if (block == kSystemBlock) {
        if (n != 1 || (code != kSysSource && code != kSysDeviceId)) {
            rejected.push_back(f);
            return std::nullopt;
        }
        // Recorded before the id check, so a refused id change still shows in lastWrite.
        lastWrite = BrevikWriteRecord{block, code, parameter, Bytes(p, p + n)};
        if (code == kSysSource) {
            source = p[0];
            return ack;
        }
        // An id another processor on the line has is refused: the status
        // reply names the id kept.
        if (std::find(idsInUse.begin(), idsInUse.end(), p[0]) != idsInUse.end())
            return MakeFrame(kStatus, id, 0, block, code, 0, {id});
        // The new id answers from now on; the status reply carries 0 in
        // byte 2 to confirm the change.
        id = p[0];
        return MakeFrame(kStatus, 0, 0, block, code, 0, {id});
    }
    if ((block != kInputBlock && block != kOutputBlock) || n != 8 || parameter > kName) {
        rejected.push_back(f);
        return std::nullopt;
    }
    // Here code is the channel index. An output write with code 5 finds no channel but is under 8,
    // so it is acknowledged and kept in ignoredWrites; code 8 is rejected.
    BrevikChannel* ch = Channel(block, code);
    if (!ch) {
        // The protocol numbers four inputs and eight outputs; this model
        // has fewer and takes the rest without keeping it.
        if (code >= (block == kInputBlock ? 4 : 8)) {
            rejected.push_back(f);
            return std::nullopt;
        }
        ignoredWrites.push_back(f);
        return ack;
    }
    // The result can be ignored, since every parameter from 0 to kName is one ApplyWrite handles.
    ApplyWrite(*ch, block == kInputBlock, parameter, p);
    lastWrite = BrevikWriteRecord{block, code, parameter, Bytes(p, p + n)};
    return ack;
}

std::optional<Bytes> BrevikDevice::HandleRead(const Bytes& f)
{
    const std::uint8_t b3 = f[3];
    const std::uint8_t block = f[4];
    const std::uint8_t code = f[5];
    const std::size_t n = f[8];
    // A temperature read must have an empty payload; every other read must carry eight bytes,
    // whose contents are not examined.
    if (block == kSystemBlock && code == kSysTemperature) {
        if (n != 0) {
            rejected.push_back(f);
            return std::nullopt;
        }
        // Each read reply echoes b3 and carries 0 as its parameter byte.
        return TemperatureReply(b3);
    }
    if (n != 8) {
        rejected.push_back(f);
        return std::nullopt;
    }
    if (block == kSystemBlock) {
        // Source replies with one byte and levels with all twelve; any other system code,
        // kSysProgramName included, is rejected.
        if (code == kSysSource)
            return MakeFrame(kData, id, b3, block, code, 0, {source});
        if (code == kSysLevels)
            return MakeFrame(kData, id, b3, block, code, 0, Bytes(levels.begin(), levels.end()));
        rejected.push_back(f);
        return std::nullopt;
    }
    const BrevikChannel* ch = Channel(block, code);
    if (!ch) {
        rejected.push_back(f);
        return std::nullopt;
    }
    return MakeFrame(kData, id, b3, block, code, 0, block == kInputBlock ? InputDump(*ch) : OutputDump(*ch));
}

}  // namespace simproc
