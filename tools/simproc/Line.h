#pragma once
// The line of a simulated processor: the master side of a pseudo-terminal,
// served by a thread of its own. Bytes the program writes to the slave side
// (LinePath) are cut into frames and handed to a Dialect, which keeps the
// device's state and answers (further processors of the same protocol may
// share the line: each frame goes to every one of them); the answers go back through a fault stage
// that can drop, damage, split, delay or wrap them in noise. The dialect
// knows nothing of the line and the line nothing of the frames' meaning.
//
// The line runs without any event loop, so a QSerialPort on the slave side
// in the same process never waits for it.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/simproc/FrameHunter.h"

namespace simproc {

// One device protocol: how frames look and what the device answers.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual FrameShape Shape() const = 0;
    // Bytes the device writes ahead of each reply frame.
    virtual Bytes ReplyPreamble() const = 0;
    // A good frame arrived; returns the reply frames (0xA5 .. 0xAA each).
    virtual std::vector<Bytes> OnFrame(const Bytes& frame) = 0;
    // A frame with a bad end byte or checksum arrived (the device drops it).
    virtual void OnBadFrame(const Bytes& /*frame*/) {}
    // The device ids this device answers to.
    virtual std::vector<std::uint8_t> Ids() const { return {}; }
    // Whether `frame` is addressed to this device (both protocols carry
    // the device id in byte [2]).
    bool AddressedTo(const Bytes& frame) const
    {
        const std::vector<std::uint8_t> ids = Ids();
        return frame.size() > 2 && std::find(ids.begin(), ids.end(), frame[2]) != ids.end();
    }
    // Told before each frame: the ids the other processors on the line
    // answer to. A device refuses to change its id to one of them.
    virtual void SetIdsInUse(std::vector<std::uint8_t> /*ids*/) {}
};

// Faults applied to the replies, for tests and for trying a program's
// error handling. Counts are of the next replies and run down as used.
struct FaultPlan {
    int dropReplies = 0;         // replies not sent at all
    int badChecksumReplies = 0;  // replies whose checksum byte is wrong
    int badEndReplies = 0;       // replies whose end byte is not 0xAA
    int shortReplies = 0;        // replies that lose their last payload byte, sealed
                                 // again: well formed, but shorter than asked for
    std::size_t splitChunk = 0;  // > 0: each reply goes out in writes of this size
    int splitGapMs = 0;          // pause between those writes
    Bytes noiseBefore;           // written ahead of each reply's preamble
    Bytes noiseAfter;            // written after each reply, so between frames
    int replyDelayMs = 0;        // each reply goes out this much later
    bool silent = false;         // nothing is read or answered: a dead device
    // > 0: the request that many from now is lost on the line: the device
    // never sees it. Counts down as requests arrive; with ignoreCommand >= 0
    // only requests of that command byte (frame byte [1]) count.
    int ignoreRequest = 0;
    int ignoreCommand = -1;
    // Replies wait, in order, until ReleaseHeld lets them go: a test decides
    // when each one arrives (a late answer, and the second answer to a
    // request written twice). The other faults apply when they are let go.
    bool holdReplies = false;
};

struct LineStats {
    std::size_t bytesIn = 0;
    std::size_t goodFrames = 0;
    std::size_t badFrames = 0;
    std::size_t ignoredBytes = 0;  // read while silent
    std::size_t ignoredRequests = 0;  // good frames lost on the line (ignoreRequest)
    std::size_t repliesSent = 0;
    std::size_t repliesDropped = 0;
    std::size_t bytesOut = 0;
};

class Line {
public:
    // Opens a pseudo-terminal, sets it raw and starts serving it. Returns
    // null and fills `error` when the system refuses.
    static std::unique_ptr<Line> Start(std::unique_ptr<Dialect> dialect,
                                       std::string* error = nullptr);
    ~Line();  // stops the thread and hangs up
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // The slave side to open, such as /dev/pts/3.
    const std::string& LinePath() const { return path_; }

    // Puts another processor of the same protocol on the line; it is
    // device `index` 1, 2, ... in the order added.
    void AddDevice(std::unique_ptr<Dialect> device);
    std::size_t DeviceCount() const;
    // The index of the device that answers to `id` now (ids can change
    // over the line), or -1.
    int DeviceWithId(std::uint8_t id) const;

    // Runs `f` on the first device (With) or on device `index` (WithDevice)
    // while the line holds still (no frame is handled meanwhile). `f` must
    // not call back into the line.
    template <class D, class F>
    auto With(F&& f)
    {
        return WithDevice<D>(0, std::forward<F>(f));
    }
    template <class D, class F>
    auto WithDevice(std::size_t index, F&& f)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return f(static_cast<D&>(*devices_.at(index)));
    }

    // The line's faults touch every device's requests and replies; a
    // device's own (SetDeviceFaults) touch only its own: the requests it
    // reads (silent; ignoreRequest counts the requests addressed to it, and
    // it alone never sees the one lost) and the replies it sends (held with
    // the line's, the counted damages first, its delay and noise inside the
    // line's, its split over the line's).
    void SetFaults(const FaultPlan& plan);
    FaultPlan Faults() const;
    void SetDeviceFaults(std::size_t index, const FaultPlan& plan);
    FaultPlan DeviceFaults(std::size_t index) const;

    // Writes bytes as they are, in order after what is already going out
    // (unsolicited frames, noise). SendFrame puts the reply preamble first.
    void SendRaw(const Bytes& bytes);
    void SendFrame(const Bytes& frame);

    // Closes the master side: the slave side sees the line hang up. The
    // line's number stays taken until the line is destroyed.
    void HangUp();
    bool IsHungUp() const;

    LineStats Stats() const;
    // Good frames received so far, in order.
    std::vector<Bytes> ReceivedFrames() const;
    // Good frames lost on the line (FaultPlan::ignoreRequest), in order.
    std::vector<Bytes> IgnoredFrames() const;
    // Waits until `count` good frames have been received in all.
    bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout);
    // Waits until nothing is left to write.
    bool WaitUntilSent(std::chrono::milliseconds timeout);

    // Replies held back (FaultPlan::holdReplies) so far and not let go.
    std::size_t HeldReplies() const;
    // Lets the first `count` held replies go, in order; returns how many went.
    std::size_t ReleaseHeld(std::size_t count = 1);
    // Forgets the held replies, as a line that goes away loses them;
    // returns how many were forgotten.
    std::size_t DropHeld();
    // Waits until at least `count` replies are held.
    bool WaitForHeld(std::size_t count, std::chrono::milliseconds timeout);

private:
    using Clock = std::chrono::steady_clock;
    struct Chunk {
        Clock::time_point due;
        Bytes bytes;
    };

    Line() = default;
    void Run();
    void HandleInput(const std::uint8_t* data, std::size_t size);
    // True when the line loses this good frame (under mutex_).
    static bool LosesRequest(FaultPlan& f, const Bytes& frame);
    // The ids every device but `index` answers to (under mutex_).
    std::vector<std::uint8_t> IdsBesides(std::size_t index) const;
    // A reply of device `device`.
    struct Reply {
        Bytes frame;
        std::size_t device = 0;
    };
    void QueueReply(Reply reply);  // under mutex_
    void SendReply(Reply reply);   // under mutex_: the faults, then out
    void Queue(Bytes bytes, Clock::time_point due);  // under mutex_
    void Wake();

    // The first device sets the line's frame shape and reply preamble.
    std::vector<std::unique_ptr<Dialect>> devices_;
    std::unique_ptr<FrameHunter> hunter_;
    std::string path_;
    int master_ = -1;
    // Keeps the line up while no program has it open, and its number taken
    // until the line is destroyed.
    int slaveHold_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    FaultPlan faults_;
    // Each device's own, by index.
    std::vector<FaultPlan> deviceFaults_;
    LineStats stats_;
    std::vector<Bytes> received_;
    std::vector<Bytes> ignored_;
    std::deque<Chunk> out_;
    std::deque<Reply> held_;
    Clock::time_point lastDue_{};
    bool stop_ = false;
    bool hungUp_ = false;
    std::thread thread_;
};

}  // namespace simproc
