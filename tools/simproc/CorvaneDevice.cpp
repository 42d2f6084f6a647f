/*
 * Simulates a Corvane processor answering frames from a program. Handle reads a frame's header
 * (command, id, program, channel, parameter, length) and picks a case by command byte. The helpers
 * below pack and unpack channel settings in two layouts: Compact, with 6-byte groups and one-byte
 * frequencies and gains, and Wide, with 8-byte groups and 16-bit values sent low byte first.
 * OnFrame first checks the length byte against the frame size, then counts each answered command
 * or logs the frame as rejected. Set frames change live channels one group at a time, store frames
 * replace a whole live or stored channel, and query replies come from ChannelReplyPayload.
 */
#include "tools/simproc/CorvaneDevice.h"

#include <algorithm>
#include <cctype>

namespace simproc {

namespace {

using namespace corvane_cmd;

// Reads two bytes low byte first, the order of every 16-bit field unless a caller asks otherwise:
// {0x90, 0x01} gives 0x0190 = 400.
std::uint16_t U16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint8_t Lo(std::uint16_t v)
{
    return static_cast<std::uint8_t>(v & 0xFF);
}

std::uint8_t Hi(std::uint16_t v)
{
    return static_cast<std::uint8_t>(v >> 8);
}

void Put16(Bytes& b, std::uint16_t v)
{
    b.push_back(Lo(v));
    b.push_back(Hi(v));
}

// Writes the high byte first; only Wide read-program replies use this, for gains, crossover
// frequencies and the limiter threshold.
void Put16HighFirst(Bytes& b, std::uint16_t v)
{
    b.push_back(Hi(v));
    b.push_back(Lo(v));
}

void PutZeros(Bytes& b, std::size_t n)
{
    b.insert(b.end(), n, 0);
}

template <std::size_t N>
void PutArray(Bytes& b, const std::array<std::uint8_t, N>& a)
{
    b.insert(b.end(), a.begin(), a.end());
}

// ---- Compact: 6-byte groups, one-byte frequencies, gains and thresholds.

void PutBandCompact(Bytes& b, const SimBand& band)
{
    // Six bytes: the 16-bit gain, only the low byte of the frequency (a grid index in this
    // family), then bandwidth, slope and type, the layout GetBandCompact reads back.
    Put16(b, band.gain);
    b.insert(b.end(), {Lo(band.freq), band.bandwidth, band.slope, band.type});
}

void GetBandCompact(SimBand& band, const std::uint8_t* p)
{
    band.gain = U16(p);
    band.freq = p[2];
    band.bandwidth = p[3];
    band.slope = p[4];
    band.type = p[5];
}

void PutInGeneralCompact(Bytes& b, const SimChannel& c)
{
    // An input's six bytes: the gain is cut to its low byte, while the delay keeps both bytes at
    // offsets 4 and 5.
    b.insert(b.end(), {c.mute, c.flagByte, c.polarity, Lo(c.gain)});
    Put16(b, c.delay);
}

void GetInGeneralCompact(SimChannel& c, const std::uint8_t* p)
{
    c.mute = p[0];
    c.flagByte = p[1];
    c.polarity = p[2];
    c.gain = p[3];
    c.delay = U16(p + 4);
}

void PutOutGeneralCompact(Bytes& b, const SimChannel& c)
{
    // An output puts gain second and the source mask fourth, unlike the input layout, so the input
    // and output getters cannot be swapped.
    b.insert(b.end(), {c.mute, Lo(c.gain), c.polarity, c.sourceMask});
    Put16(b, c.delay);
}

void GetOutGeneralCompact(SimChannel& c, const std::uint8_t* p)
{
    c.mute = p[0];
    c.gain = p[1];
    c.polarity = p[2];
    c.sourceMask = p[3];
    c.delay = U16(p + 4);
}

void PutCrossoverCompact(Bytes& b, const SimChannel& c)
{
    b.insert(b.end(), {Lo(c.hpFreq), c.hpType, c.hpSlope, Lo(c.lpFreq), c.lpType, c.lpSlope});
}

void GetCrossoverCompact(SimChannel& c, const std::uint8_t* p)
{
    c.hpFreq = p[0];
    c.hpType = p[1];
    c.hpSlope = p[2];
    c.lpFreq = p[3];
    c.lpType = p[4];
    c.lpSlope = p[5];
}

void PutLimiterCompact(Bytes& b, const SimChannel& c)
{
    b.insert(b.end(), {Lo(c.limThreshold), c.limAttack, c.limRelease});
    PutArray(b, c.limExtra);
}

void GetLimiterCompact(SimChannel& c, const std::uint8_t* p)
{
    c.limThreshold = p[0];
    c.limAttack = p[1];
    c.limRelease = p[2];
    std::copy(p + 3, p + 6, c.limExtra.begin());
}

// ---- Wide: 8-byte groups, 16-bit frequencies, gains and thresholds.

void PutBandWide(Bytes& b, const SimBand& band)
{
    Put16(b, band.gain);
    Put16(b, band.freq);
    // The fourth byte only pads the band to eight bytes; GetBandWide skips it.
    b.insert(b.end(), {band.bandwidth, band.slope, band.type, 0});
}

void GetBandWide(SimBand& band, const std::uint8_t* p)
{
    band.gain = U16(p);
    band.freq = U16(p + 2);
    band.bandwidth = p[4];
    band.slope = p[5];
    band.type = p[6];
}

// Bytes 4 and 5 are not read, so an input's general group leaves the switch byte unchanged.
void GetInGeneralWide(SimChannel& c, const std::uint8_t* p)
{
    c.mute = p[0];
    c.polarity = p[1];
    c.delay = U16(p + 2);
    c.gain = U16(p + 6);
}

// Byte 4 is skipped and the source mask sits at byte 5, the order the reply writes as {0,
// sourceMask}.
void GetOutGeneralWide(SimChannel& c, const std::uint8_t* p)
{
    c.mute = p[0];
    c.polarity = p[1];
    c.delay = U16(p + 2);
    c.sourceMask = p[5];
    c.gain = U16(p + 6);
}

// With highFirst both frequencies go out high byte first; GetCrossoverWide always reads them low
// byte first.
void PutCrossoverWide(Bytes& b, const SimChannel& c, bool highFirst = false)
{
    highFirst ? Put16HighFirst(b, c.hpFreq) : Put16(b, c.hpFreq);
    b.insert(b.end(), {c.hpType, c.hpSlope});
    highFirst ? Put16HighFirst(b, c.lpFreq) : Put16(b, c.lpFreq);
    b.insert(b.end(), {c.lpType, c.lpSlope});
}

void GetCrossoverWide(SimChannel& c, const std::uint8_t* p)
{
    c.hpFreq = U16(p);
    c.hpType = p[2];
    c.hpSlope = p[3];
    c.lpFreq = U16(p + 4);
    c.lpType = p[6];
    c.lpSlope = p[7];
}

void GetLimiterWide(SimChannel& c, const std::uint8_t* p)
{
    c.limThreshold = U16(p);
    c.limAttack = p[2];
    c.limRelease = p[3];
    std::copy(p + 4, p + 7, c.limExtra.begin());
}

void GetGateWide(SimChannel& c, const std::uint8_t* p)
{
    c.gateA = U16(p);
    c.gateB = p[2];
    c.gateC = p[3];
    c.gateThreshold = U16(p + 4);
    c.gateD = p[6];
    c.gateE = p[7];
}

}  // namespace

Family FamilyOf(Model model)
{
    // Tarvo and Selka use the Compact layouts; every other model uses Wide.
    return model == Model::Tarvo || model == Model::Selka ? Family::Compact : Family::Wide;
}

const char* ModelName(Model model)
{
    switch (model) {
    case Model::Tarvo: return "Tarvo";
    case Model::Selka: return "Selka";
    case Model::Wenro: return "Wenro";
    case Model::Ulmo: return "Ulmo";
    }
    return "?";
}

std::optional<Model> ModelFromName(const std::string& name)
{
    // Lower-cases the whole input and the first letter of each model name; the rest of each name
    // is already lower case, so "TARVO" and "Tarvo" both match.
    std::string lower;
    for (char c : name)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (Model m : {Model::Tarvo, Model::Selka, Model::Wenro, Model::Ulmo}) {
        std::string n = ModelName(m);
        n[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(n[0])));
        if (n == lower)
            return m;
    }
    return std::nullopt;
}

Bytes CorvaneDevice::MakeFrame(std::uint8_t cmd, std::uint8_t id, std::uint8_t program,
                               std::uint8_t channel, std::uint8_t param, const Bytes& payload)
{
    // Seven header bytes with the length at index 6, plus checksum and 0xAA, give the {6, 9} shape
    // the device reports.
    const auto size = static_cast<std::uint8_t>(payload.size());
    return BuildFrame({0xA5, cmd, id, program, channel, param, size}, payload);
}

std::array<std::uint8_t, 8> CorvaneDevice::NameField(const std::string& name)
{
    // The text is followed by a zero byte and then spaces: "Box1" becomes B, o, x, 1, 0 and three
    // spaces. An empty name becomes seven spaces and a 0. A name of eight or more characters keeps
    // only seven, so byte 7 is always 0.
    std::array<std::uint8_t, 8> f{};
    const std::size_t len = std::min<std::size_t>(name.size(), 8);
    if (len == 0) {
        f.fill(0x20);
        f[7] = 0;
    } else if (len < 8) {
        f.fill(0x20);
        std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(len), f.begin());
        f[len] = 0;
    } else {
        std::copy(name.begin(), name.begin() + 7, f.begin());
        f[7] = 0;
    }
    return f;
}

Bytes CorvaneDevice::InterfaceField(const std::string& text, std::size_t width)
{
    // Keeps at most width-1 characters, puts half the spare room before them and fills to width
    // with spaces: "Corvane" in 25 bytes gets (24-7)/2 = 8 leading spaces, the 7 letters, then 10
    // trailing spaces.
    const std::string t = text.substr(0, width - 1);
    Bytes f((width - 1 - t.size()) / 2, 0x20);
    f.insert(f.end(), t.begin(), t.end());
    f.resize(width, 0x20);
    return f;
}

std::array<std::uint8_t, 12> CorvaneDevice::ProgramNameField(const std::string& name)
{
    std::array<std::uint8_t, 12> f{};
    // Space padded with no terminator; a name of 12 characters or more fills all 12 bytes.
    f.fill(0x20);
    std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(name.size(), 12)),
              f.begin());
    return f;
}

CorvaneDevice::CorvaneDevice(Model model, std::vector<std::uint8_t> deviceIds)
    : ids(std::move(deviceIds)), model_(model), family_(FamilyOf(model))
{
    // Each family starts from its own scales: band frequency 136 (Compact) or 1000 (Wide), gain
    // 120 or 400, high-pass 0 or 20, low-pass 240 or 20000, limiter threshold 20 or 200.
    const bool compact = family_ == Family::Compact;
    for (std::size_t c = 0; c < live.size(); ++c) {
        SimChannel& ch = live[c];
        for (SimBand& band : ch.bands)
            band.freq = compact ? 136 : 1000;
        ch.gain = compact ? 120 : 400;
        ch.hpFreq = compact ? 0 : 20;
        ch.lpFreq = compact ? 240 : 20000;
        ch.limThreshold = compact ? 20 : 200;
        // Inputs 0..3 are named A to D and outputs 4..11 Box1 to Box8; channel 4 gives "Box" +
        // "1".
        ch.nameField = c < 4 ? NameField(std::string(1, static_cast<char>('A' + c)))
                             : NameField("Box" + std::to_string(c - 3));
    }
    liveProgramName = ProgramNameField("");
    for (SimProgram& p : programs) {
        p.name = ProgramNameField("");
        // The copy is made after the defaults are set, so each stored program starts equal to the
        // live channels.
        p.channels = live;
    }
    interface1 = InterfaceField("Corvane", InterfaceWidth());
    interface2 = InterfaceField(ModelName(model), InterfaceWidth());
}

bool CorvaneDevice::HasId(std::uint8_t id) const
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<Bytes> CorvaneDevice::OnFrame(const Bytes& frame)
{
    std::vector<Bytes> replies;
    // A frame needs seven header bytes plus checksum and end byte, and its size must equal the
    // length byte at index 6 plus 9: a 10-byte frame must carry length 1.
    if (frame.size() < 9 || frame.size() != frame[6] + 9u) {
        rejected.push_back(frame);
        return replies;
    }
    if (std::optional<Bytes> reply = Handle(frame)) {
        ++commandCounts[frame[1]];
        replies.push_back(std::move(*reply));
    } else {
        rejected.push_back(frame);
    }
    return replies;
}

// An 8-byte name, then the input's 6-byte general group or the output's general, limiter and
// crossover groups (18 bytes), then six 6-byte bands. That gives 50 bytes for an input and 62 for
// an output, the lengths ApplyStore demands.
Bytes CorvaneDevice::WholeCompact(const SimChannel& ch, bool input) const
{
    Bytes b;
    PutArray(b, ch.nameField);
    if (input) {
        PutInGeneralCompact(b, ch);
    } else {
        PutOutGeneralCompact(b, ch);
        PutLimiterCompact(b, ch);
        PutCrossoverCompact(b, ch);
    }
    for (const SimBand& band : ch.bands)
        PutBandCompact(b, band);
    return b;
}

Bytes CorvaneDevice::ChannelReplyPayload(const SimChannel& ch, int channel, int program,
                                         bool readProgram) const
{
    const bool input = channel < 4;
    if (family_ == Family::Compact)
        return WholeCompact(ch, input);
    Bytes b;
    for (const SimBand& band : ch.bands)
        PutBandWide(b, band);
    if (input) {
        // A query reply sends mute, polarity, delay, a two-byte slot holding the switch byte
        // (first byte for program 0, second for a stored program) and gain: 8 bytes. A
        // read-program reply sends the switch byte as one byte and the gain high byte first: 7
        // bytes.
        b.insert(b.end(), {ch.mute, ch.polarity});
        if (readProgram) {
            b.push_back(ch.flagByte);
            Put16(b, ch.delay);
            Put16HighFirst(b, ch.gain);
        } else {
            Put16(b, ch.delay);
            if (program == 0)
                b.insert(b.end(), {ch.flagByte, 0});
            else
                b.insert(b.end(), {0, ch.flagByte});
            Put16(b, ch.gain);
        }
        // After 48 bytes of bands, 8 of general group, 12 zeros, the gate threshold's low byte, 3
        // zeros and the name, a query reply holds 80 bytes and a read-program reply 79.
        PutZeros(b, 12);
        b.push_back(Lo(ch.gateThreshold));
        PutZeros(b, 3);
        PutArray(b, ch.nameField);
    } else {
        // Outputs: 8 bytes of general group, 8 of crossover, 7 of limiter and the 8-byte name, 79
        // bytes in all with the bands.
        b.insert(b.end(), {ch.mute, ch.polarity});
        Put16(b, ch.delay);
        b.insert(b.end(), {0, ch.sourceMask});
        readProgram ? Put16HighFirst(b, ch.gain) : Put16(b, ch.gain);
        PutCrossoverWide(b, ch, readProgram);
        readProgram ? Put16HighFirst(b, ch.limThreshold) : Put16(b, ch.limThreshold);
        b.insert(b.end(), {ch.limAttack, ch.limRelease});
        PutArray(b, ch.limExtra);
        PutArray(b, ch.nameField);
    }
    // Pads every Wide reply with zeros to 80 bytes, the length a Wide store carries.
    b.resize(80, 0);
    return b;
}

// The param byte picks the group. Compact inputs: 1 is the general group and 2..7 are bands 0..5.
// Compact outputs: 1 general, 2 limiter, 3 crossover and 4..9 bands 0..5, so param 6 on an output
// sets band 2. Any other value returns false and Handle sends nothing. Handle has already checked
// that the payload is 6 or 8 bytes, which each getter here reads within.
bool CorvaneDevice::ApplySet(SimChannel& ch, bool input, std::uint8_t param, const std::uint8_t* p)
{
    if (family_ == Family::Compact) {
        if (input) {
            if (param == 1)
                GetInGeneralCompact(ch, p);
            else if (param >= 2 && param <= 7)
                GetBandCompact(ch.bands[param - 2u], p);
            else
                return false;
        } else {
            if (param == 1)
                GetOutGeneralCompact(ch, p);
            else if (param == 2)
                GetLimiterCompact(ch, p);
            else if (param == 3)
                GetCrossoverCompact(ch, p);
            else if (param >= 4 && param <= 9)
                GetBandCompact(ch.bands[param - 4u], p);
            else
                return false;
        }
        return true;
    }
    // Wide: 0..5 are bands, 6 is the general group, 7 the crossover (outputs only), and 8 the gate
    // for inputs or the limiter for outputs.
    if (param <= 5)
        GetBandWide(ch.bands[param], p);
    else if (param == 6)
        input ? GetInGeneralWide(ch, p) : GetOutGeneralWide(ch, p);
    else if (param == 7 && !input)
        GetCrossoverWide(ch, p);
    else if (param == 8)
        input ? GetGateWide(ch, p) : GetLimiterWide(ch, p);
    else
        return false;
    return true;
}

// The payload must be exactly the reply layout's length: 50 or 62 bytes in Compact, 80 in Wide.
// Any other length returns false before anything changes.
bool CorvaneDevice::ApplyStore(SimChannel& ch, bool input, const std::uint8_t* p, std::size_t n)
{
    if (family_ == Family::Compact) {
        if (n != (input ? 50u : 62u))
            return false;
        std::copy(p, p + 8, ch.nameField.begin());
        p += 8;
        if (input) {
            GetInGeneralCompact(ch, p);
            p += 6;
        } else {
            GetOutGeneralCompact(ch, p);
            GetLimiterCompact(ch, p + 6);
            GetCrossoverCompact(ch, p + 12);
            p += 18;
        }
        for (SimBand& band : ch.bands) {
            GetBandCompact(band, p);
            p += 6;
        }
        return true;
    }
    if (n != 80)
        return false;
    // The Wide order follows ChannelReplyPayload: bands first and the name last, at bytes 72..79.
    for (SimBand& band : ch.bands) {
        GetBandWide(band, p);
        p += 8;
    }
    if (input) {
        GetInGeneralWide(ch, p);
        // Skips the general group and the 12 bytes the reply fills with zeros; a store does not
        // set gateA, gateB or gateC.
        p += 8 + 12;
        ch.gateThreshold = U16(p);
        ch.gateD = p[2];
        ch.gateE = p[3];
        p += 4;
    } else {
        // The general group starts at 48, crossover at 56 and limiter at 64, so the name again
        // starts at 72.
        GetOutGeneralWide(ch, p);
        GetCrossoverWide(ch, p + 8);
        GetLimiterWide(ch, p + 16);
        p += 24;
    }
    std::copy(p, p + 8, ch.nameField.begin());
    return true;
}

// Header fields sit at fixed offsets and the payload starts at byte 7. plainLength is the fixed
// payload length of this family's requests that carry no whole channel; the ack payload is one
// zero byte.
std::optional<Bytes> CorvaneDevice::Handle(const Bytes& f)
{
    const std::uint8_t cmd = f[1];
    const std::uint8_t id = f[2];
    const std::uint8_t program = f[3];
    const std::uint8_t channel = f[4];
    const std::uint8_t param = f[5];
    const std::size_t n = f[6];
    const std::uint8_t* p = f.data() + 7;
    const bool compact = family_ == Family::Compact;
    const std::size_t plainLength = compact ? 6 : 8;
    const Bytes ackPayload{0};

    if (cmd == kPing) {
        // A ping must carry exactly the id it is addressed to, and this device must answer that
        // id.
        if (n != 1 || p[0] != id || !HasId(id))
            return std::nullopt;
        return MakeFrame(kPing, id, 0, 0, 0, {id});
    }
    // Any other command to an id this device lacks gets no reply, and OnFrame logs it as rejected.
    if (!HasId(id))
        return std::nullopt;

    // Program 0 means the live name; Compact replies carry all 12 name bytes, Wide replies only
    // the first 8.
    const auto nameReply = [&](int prog) {
        const auto& name = prog == 0 ? liveProgramName : programs[static_cast<std::size_t>(prog)].name;
        Bytes payload(name.begin(), name.begin() + (compact ? 12 : 8));
        return MakeFrame(kData, id, static_cast<std::uint8_t>(prog), kNameChannel, 0, payload);
    };

    switch (cmd) {
    case kSet: {
        // Set frames change only live channels; the program byte is just echoed in the ack.
        if (n != plainLength || channel > 11)
            return std::nullopt;
        if (!ApplySet(live[channel], channel < 4, param, p))
            return std::nullopt;
        lastSet = SimSetRecord{channel, param, Bytes(p, p + n)};
        return MakeFrame(kAck, id, program, channel, param, ackPayload);
    }
    case kStore: {
        // programs has 31 slots: 0 stands for the live settings and 1..30 for stored programs.
        if (program > 30)
            return std::nullopt;
        if (channel == kNameChannel) {
            if (n != 12)
                return std::nullopt;
            auto& name = program == 0 ? liveProgramName : programs[program].name;
            std::copy(p, p + 12, name.begin());
        } else {
            if (channel > 11)
                return std::nullopt;
            SimChannel& target = program == 0 ? live[channel] : programs[program].channels[channel];
            if (!ApplyStore(target, channel < 4, p, n))
                return std::nullopt;
        }
        // A store is acknowledged with its own command byte and param 0, not with kAck.
        return MakeFrame(kStore, id, program, channel, 0, ackPayload);
    }
    case kLevels:
        if (n != plainLength)
            return std::nullopt;
        return MakeFrame(kLevels, id, 0, 0, 0, Bytes(levels.begin(), levels.end()));
    case kQuery: {
        if (n != plainLength || program > 30)
            return std::nullopt;
        if (channel == kNameChannel)
            return nameReply(program);
        if (channel > 11)
            return std::nullopt;
        // With recallOnQuery, querying a stored program copies only that channel and the program's
        // name into live before replying, so the reply bytes are the same either way.
        if (program != 0 && recallOnQuery) {
            live[channel] = programs[program].channels[channel];
            liveProgramName = programs[program].name;
        }
        const SimChannel& ch = program == 0 ? live[channel] : programs[program].channels[channel];
        return MakeFrame(kData, id, program, channel, 0,
                         ChannelReplyPayload(ch, channel, program, false));
    }
    case kReadProgram: {
        if (n != plainLength || program > 30)
            return std::nullopt;
        if (channel == kNameChannel)
            return nameReply(program);
        // Read-program reads stored programs only, so program 0 is refused unless the name channel
        // is asked for.
        if (channel > 11 || program == 0)
            return std::nullopt;
        return MakeFrame(kReadProgram, id, program, channel, 0,
                         ChannelReplyPayload(programs[program].channels[channel], channel, program,
                                             true));
    }
    case kChangeId: {
        if (n != 1 || p[0] == 0)
            return std::nullopt;
        // idsInUse holds the ids other devices answer; in that case the reply carries the
        // unchanged id.
        if (std::find(idsInUse.begin(), idsInUse.end(), p[0]) != idsInUse.end())
            return MakeFrame(kChangeId, id, 0, 0, 0, {id});  // taken: the device keeps its id
        // Each occurrence of the old id becomes the new one; the reply header keeps the old id and
        // the payload carries the new one.
        std::replace(ids.begin(), ids.end(), id, p[0]);
        return MakeFrame(kChangeId, id, 0, 0, 0, {p[0]});
    }
    case kReadInterface: {
        // The request payload must be 6 bytes in both families; the reply holds both fields back
        // to back, 50 bytes in Compact and 32 in Wide.
        if (n != 6)
            return std::nullopt;
        Bytes payload = interface1;
        payload.insert(payload.end(), interface2.begin(), interface2.end());
        return MakeFrame(kReadInterface, id, 0, 0, 0, payload);
    }
    case kWriteInterface: {
        const std::size_t w = InterfaceWidth();
        // Both fields are stored exactly as sent, with no centring.
        if (n != 2 * w)
            return std::nullopt;
        interface1.assign(p, p + w);
        interface2.assign(p + w, p + 2 * w);
        return MakeFrame(kAck, id, 0, 0, 0, ackPayload);
    }
    case kReadSource:
        // Source commands exist only in the Wide family.
        if (compact || n != 1)
            return std::nullopt;
        return MakeFrame(kReadSource, id, 0, 0, 0, {source});
    case kWriteSource:
        if (compact || n != 1)
            return std::nullopt;
        source = p[0];
        return MakeFrame(kWriteSource, id, 0, 0, 0, {source});
    default:
        return std::nullopt;
    }
}

}  // namespace simproc
