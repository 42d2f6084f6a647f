#pragma once
// The line of a simulated processor: the master side of a pseudo-terminal,
// served by a thread of its own. Bytes the program writes to the slave side
// (LinePath) are cut into frames and handed to a Dialect, which keeps the
// device's state and answers; the answers go back through a fault stage
// that can drop, damage, split, delay or wrap them in noise. The dialect
// knows nothing of the line and the line nothing of the frames' meaning.
//
// The line runs without any event loop, so a QSerialPort on the slave side
// in the same process never waits for it.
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
};

struct LineStats {
    std::size_t bytesIn = 0;
    std::size_t goodFrames = 0;
    std::size_t badFrames = 0;
    std::size_t ignoredBytes = 0;  // read while silent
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

    // Runs `f` on the dialect while the line holds still (no frame is
    // handled meanwhile). `f` must not call back into the line.
    template <class D, class F>
    auto With(F&& f)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return f(static_cast<D&>(*dialect_));
    }

    void SetFaults(const FaultPlan& plan);
    FaultPlan Faults() const;

    // Writes bytes as they are, in order after what is already going out
    // (unsolicited frames, noise). SendFrame puts the reply preamble first.
    void SendRaw(const Bytes& bytes);
    void SendFrame(const Bytes& frame);

    // Closes the master side: the slave side sees the line hang up.
    void HangUp();
    bool IsHungUp() const;

    LineStats Stats() const;
    // Good frames received so far, in order.
    std::vector<Bytes> ReceivedFrames() const;
    // Waits until `count` good frames have been received in all.
    bool WaitForFrames(std::size_t count, std::chrono::milliseconds timeout);
    // Waits until nothing is left to write.
    bool WaitUntilSent(std::chrono::milliseconds timeout);

private:
    using Clock = std::chrono::steady_clock;
    struct Chunk {
        Clock::time_point due;
        Bytes bytes;
    };

    Line() = default;
    void Run();
    void HandleInput(const std::uint8_t* data, std::size_t size);
    void QueueReply(Bytes frame);  // under mutex_
    void Queue(Bytes bytes, Clock::time_point due);  // under mutex_
    void Wake();
    void CloseFds();

    std::unique_ptr<Dialect> dialect_;
    std::unique_ptr<FrameHunter> hunter_;
    std::string path_;
    int master_ = -1;
    int slaveHold_ = -1;  // keeps the line up while no program has it open
    int wakeRead_ = -1;
    int wakeWrite_ = -1;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    FaultPlan faults_;
    LineStats stats_;
    std::vector<Bytes> received_;
    std::deque<Chunk> out_;
    Clock::time_point lastDue_{};
    bool stop_ = false;
    bool hungUp_ = false;
    std::thread thread_;
};

}  // namespace simproc
