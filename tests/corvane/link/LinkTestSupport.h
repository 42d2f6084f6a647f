#pragma once
// Helpers of the link tests: reply frames as a device sends them, written
// from the protocol's byte tables on their own (not with the program's
// builders), and a link fixture with a recording panel window.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "corvane/link/Connect.h"
#include "support/FrameSeal.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/ModelTable.h"
#include "platform/wm/RecordingTarget.h"
#include "support/EventLoop.h"

namespace linktest {

using Bytes = std::vector<std::uint8_t>;

// A frame: A5, command, id, program, channel, 0, N, payload, XOR, AA.
Bytes Frame(int command, int program, int channel, const Bytes& payload, int id = 1);
// The same with the device's three 0xFF bytes in front.
Bytes Wire(const Bytes& frame);
Bytes Wire(int command, int program, int channel, const Bytes& payload, int id = 1);
// Joins byte strings.
using testsupport::Cat;

struct WireBand {
    unsigned gain = 200, frequency = 136, bandwidth = 0, slope = 0, type = 0;
};

// One channel as the device reports it. Values are written as given (one
// byte fields take the low byte).
struct WireChannel {
    std::array<WireBand, 6> bands{};
    unsigned mute = 0, polarity = 0, flag = 0, delay = 50, gain = 120;
    unsigned gate = 0, sourceMask = 1;
    unsigned hpFrequency = 0, hpType = 0, hpSlope = 0;
    unsigned lpFrequency = 240, lpType = 0, lpSlope = 0;
    unsigned limThreshold = 20, limAttack = 1, limRelease = 0;
    std::string name;
};

enum class Kind { Live, Program, ReadProgram };

// The 8-byte name field as a device stores it.
Bytes NameField(const std::string& name);
// Compact channel payload (input 50, output 62 bytes) for every reply kind.
Bytes CompactPayload(const WireChannel& ch, bool input);
// Wide channel payload (80 bytes) of the given reply kind.
Bytes WidePayload(const WireChannel& ch, bool input, Kind kind);

using testsupport::PumpUntil;
// Delivers what is posted now (deferred boxes), without waiting.
void DrainEvents();

// A request with plain zero payload, for PlayedLink::EnqueueWritten: the kind
// of head a reply of its kind removes.
std::unique_ptr<platform::CSendData> WrittenRequest(int command = 'W', int program = 0, int channel = 0);
// The written request that the reply on `wire` (FF FF FF, then the frame)
// answers: 'Q' for an 'S', 'R' for a 'T', else the reply's own command, with
// the reply's program and channel.
std::unique_ptr<platform::CSendData> RequestAnsweredBy(const Bytes& wire);

// A link whose queue step has run: a head with its to-send flag clear has
// been written. Such a head is written (SendHead, without a port) when bytes
// are fed and as soon as a reply took the one before it off the queue, so
// that a request counts as written the moment the test says so.
class PlayedLink : public corvane::CConnect {
public:
    using CConnect::CConnect;
    // Queues `frame` with its to-send flag cleared, as the queue step leaves
    // a frame it wrote.
    void EnqueueWritten(std::unique_ptr<platform::CSendData> frame);
    void DequeueHead() override;
    void WriteDueHead();
};

// A link with a model and a recording panel window; boxes are recorded.
struct LinkFixture {
    explicit LinkFixture(const corvane::ModelDescriptor& described = corvane::Describe(corvane::ModelId::Tarvo));
    ~LinkFixture();
    // Puts a fresh link for `described` in place of the fixture's link, set
    // up as the first one was (model, boxes, and the window if attached).
    void Use(const corvane::ModelDescriptor& described);
    // Makes `window` the destination without a port (as OpenPort would).
    void AttachWindow();
    void Feed(const Bytes& bytes)
    {
        link.WriteDueHead();
        link.OnBytes(bytes.data(), bytes.size());
    }
    void QueueWritten(int n, int command = 'W');

    corvane::CAudioData model;
    PlayedLink link;
    platform::RecordingTarget window;
    std::vector<QString> boxes;

private:
    void SetUpLink();
};

}  // namespace linktest
