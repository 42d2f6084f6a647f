/*
 * Builds device-side byte strings for the link tests and a fixture around the link. Frame passes a
 * header of command, id, program, channel and a zero to the shared frame sealer, and Wire puts the
 * device's three 0xFF bytes in front. NameField, CompactPayload and WidePayload lay channel fields
 * out byte by byte with a small chaining writer. PlayedLink marks queued requests as already
 * written and sends a due head when bytes are fed or the previous head is removed. LinkFixture
 * ties the link to its model, records boxes through the message hook, and can rebuild the link in
 * place for another model descriptor.
 */
#include "tests/corvane/link/LinkTestSupport.h"

#include <memory>

#include <QThread>

#include "support/FrameSeal.h"

namespace linktest {

namespace {

// Appends to b in call order, and each method returns *this so fields chain in wire order. Le
// writes the low byte first and Be the high byte first, both keeping only 16 bits: Le(0x1234)
// gives 34 12 and Be gives 12 34.
class Writer {
public:
    Writer& U8(unsigned v) { b.push_back(static_cast<std::uint8_t>(v & 0xFF)); return *this; }
    Writer& Le(unsigned v) { return U8(v).U8(v >> 8); }
    Writer& Be(unsigned v) { return U8(v >> 8).U8(v); }
    Writer& Zeros(std::size_t n) { b.insert(b.end(), n, 0); return *this; }
    Writer& Add(const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); return *this; }
    Bytes b;
};

}  // namespace

// Each int is cut to its low byte, so an id of 257 goes out as 1.
Bytes Frame(int command, int program, int channel, const Bytes& payload, int id)
{
    return testsupport::SealedFrame(platform::kCorvaneFrameLayout,
                                    {static_cast<std::uint8_t>(command), static_cast<std::uint8_t>(id),
                                     static_cast<std::uint8_t>(program), static_cast<std::uint8_t>(channel), 0},
                                    payload);
}

Bytes Wire(const Bytes& frame)
{
    return testsupport::AfterFF(frame, 3);
}

Bytes Wire(int command, int program, int channel, const Bytes& payload, int id)
{
    return Wire(Frame(command, program, channel, payload, id));
}


// Copies at most 7 characters into eight spaces and puts a 0 right after them, so "Box" gives B o
// x 0 followed by four spaces. An empty name gets its 0 at index 7 instead of index 0, and a name
// of 7 or more characters also ends with its 0 at index 7.
Bytes NameField(const std::string& name)
{
    Bytes f(8, ' ');
    const std::size_t n = std::min<std::size_t>(name.size(), 7);
    for (std::size_t i = 0; i < n; ++i)
        f[i] = static_cast<std::uint8_t>(name[i]);
    f[name.empty() ? 7 : n] = 0;
    return f;
}

// Input is name 8 + six bytes + 6 bands of 6 = 50 bytes. Output is name 8 + 18 bytes of settings +
// 36 = 62 bytes. The two families place gain differently: input writes mute, flag, polarity, gain,
// and output writes mute, gain, polarity, source mask.
Bytes CompactPayload(const WireChannel& ch, bool input)
{
    Writer w;
    w.Add(NameField(ch.name));
    if (input) {
        w.U8(ch.mute).U8(ch.flag).U8(ch.polarity).U8(ch.gain).Le(ch.delay);
    } else {
        w.U8(ch.mute).U8(ch.gain).U8(ch.polarity).U8(ch.sourceMask).Le(ch.delay);
        w.U8(ch.limThreshold).U8(ch.limAttack).U8(ch.limRelease).Zeros(3);
        w.U8(ch.hpFrequency).U8(ch.hpType).U8(ch.hpSlope);
        w.U8(ch.lpFrequency).U8(ch.lpType).U8(ch.lpSlope);
    }
    for (const WireBand& b : ch.bands)
        w.Le(b.gain).U8(b.frequency).U8(b.bandwidth).U8(b.slope).U8(b.type);
    return w.b;
}

// Bands come first here, at 8 bytes each (48 in all), then mute and polarity. Every branch pads to
// 80 bytes. For example, an output is 50, plus delay, pad and mask (4), plus four 16-bit words and
// six single bytes, plus the 8-byte name and a final zero.
Bytes WidePayload(const WireChannel& ch, bool input, Kind kind)
{
    Writer w;
    for (const WireBand& b : ch.bands)
        w.Le(b.gain).Le(b.frequency).U8(b.bandwidth).U8(b.slope).U8(b.type).Zeros(1);
    w.U8(ch.mute).U8(ch.polarity);
    if (input) {
        if (kind == Kind::ReadProgram) {
            // Read-program input replies put the flag before the delay and write gain high byte
            // first.
            w.U8(ch.flag).Le(ch.delay).Be(ch.gain).Zeros(12).U8(ch.gate).Zeros(3);
            w.Add(NameField(ch.name)).Zeros(1);
        } else {
            w.Le(ch.delay);
            // Live replies carry the flag in the first of its two bytes, and Program replies carry
            // it in the second.
            if (kind == Kind::Live)
                w.U8(ch.flag).Zeros(1);
            else
                w.Zeros(1).U8(ch.flag);
            w.Le(ch.gain).Zeros(12).U8(ch.gate).Zeros(3).Add(NameField(ch.name));
        }
        return w.b;
    }
    // Read-program output replies write their 16-bit words high byte first, and the other kinds
    // write them low byte first.
    const bool be = kind == Kind::ReadProgram;
    const auto word = [&](unsigned v) -> Writer& { return be ? w.Be(v) : w.Le(v); };
    w.Le(ch.delay).Zeros(1).U8(ch.sourceMask);
    word(ch.gain);
    word(ch.hpFrequency);
    w.U8(ch.hpType).U8(ch.hpSlope);
    word(ch.lpFrequency);
    w.U8(ch.lpType).U8(ch.lpSlope);
    word(ch.limThreshold);
    w.U8(ch.limAttack).U8(ch.limRelease).U8(0x11).U8(0x22).U8(0x33);
    w.Add(NameField(ch.name)).Zeros(1);
    return w.b;
}

void DrainEvents()
{
    QCoreApplication::processEvents();
}

// The payload is six zeros, the same body the query and set cases use.
std::unique_ptr<platform::CSendData> WrittenRequest(int command, int program, int channel)
{
    return std::make_unique<platform::CSendData>(Frame(command, program, channel, Bytes(6, 0)));
}

std::unique_ptr<platform::CSendData> RequestAnsweredBy(const Bytes& wire)
{
    // FF FF FF A5, command, id, program, channel.
    const int reply = wire.size() > 4 ? wire[4] : 0;
    const int program = wire.size() > 6 ? wire[6] : 0;
    const int channel = wire.size() > 7 ? wire[7] : 0;
    // Reads fixed offsets after FF FF FF A5, and each field is 0 when the wire is too short. For
    // example, Wire('S', 0, 11, …) yields a 'Q' request for program 0, channel 11, and a 'T'
    // yields an 'R'.
    const int request = reply == 'S' ? 'Q' : (reply == 'T' ? 'R' : reply);
    return WrittenRequest(request, program, channel);
}

void PlayedLink::DequeueHead()
{
    // Once the base has removed the head, the new head is written straight away. This way a queued
    // request counts as sent without the test calling SendHead.
    CConnect::DequeueHead();
    WriteDueHead();
}

void PlayedLink::EnqueueWritten(std::unique_ptr<platform::CSendData> frame)
{
    // The pointer is taken before the move, because frame may no longer own it afterwards. A null
    // frame leaves the flag untouched.
    platform::CSendData* queued = frame.get();
    Enqueue(std::move(frame));
    if (queued)
        queued->SetToSend(false);
}

void PlayedLink::WriteDueHead()
{
    const platform::CSendData* head = QueueHead();
    // Sends only an existing head whose to-send flag is clear and which is not yet marked as
    // written.
    if (head && !head->GetToSend() && !IsHeadWritten())
        SendHead();
}

LinkFixture::LinkFixture(const corvane::ModelDescriptor& described) : link(described)
{
    // Device ids are reset both here and in the destructor, so one fixture's ids do not reach the
    // next test.
    corvane::ResetDeviceIds();
    SetUpLink();
}

void LinkFixture::SetUpLink()
{
    link.SetSettings(&model);
    link.SetMessageHook([this](const QString& text, unsigned) { boxes.push_back(text); });
}

void LinkFixture::Use(const corvane::ModelDescriptor& described)
{
    // The window state is read before the old link is destroyed, so it can be restored afterwards.
    // Rebuilding in place keeps the member's address, so references to f.link stay on the live
    // link.
    const bool attached = link.GetWindow() == &window;
    std::destroy_at(&link);
    std::construct_at(&link, described);
    SetUpLink();
    if (attached)
        AttachWindow();
}

LinkFixture::~LinkFixture()
{
    corvane::ResetDeviceIds();
}

void LinkFixture::AttachWindow()
{
    link.SetWindow(&window);
}

void LinkFixture::QueueWritten(int n, int command)
{
    // Queues n requests marked as written, then writes the head once so the first one counts as
    // sent. When n is 0, this still writes any head that is already due.
    for (int i = 0; i < n; ++i)
        link.EnqueueWritten(WrittenRequest(command));
    link.WriteDueHead();
}

}  // namespace linktest
