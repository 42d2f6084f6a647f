/*
 * Runs a simulated serial line on a pseudo-terminal. Start opens the master, sets the held slave
 * side to raw 9600 baud, and starts a thread whose Run loop polls the master and a wake pipe.
 * Incoming bytes go through the FrameHunter, and each good frame is logged and handed to every
 * device. Replies pass through the line-wide and per-device fault plans (hold, drop, shorten,
 * corrupt, add noise, delay, split) and are queued as timed chunks, which Run writes in order. One
 * mutex guards everything shared between the thread and callers, and changed_ wakes anyone waiting
 * on frame counts, the out queue or held replies.
 */
#include "tools/simproc/Line.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace simproc {

namespace {

// Sets *error to the step's name plus errno's text when error is given; Start then returns
// nullptr.
bool Fail(std::string* error, const char* what)
{
    if (error)
        *error = std::string(what) + ": " + std::strerror(errno);
    return false;
}

// Resets fd to -1, so closing twice does nothing.
void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The counted damages of `f` on a reply frame: false when it is dropped.
bool Damage(FaultPlan& f, const FrameShape& shape, Bytes& frame, LineStats& stats)
{
    // A drop is tried first, so a dropped reply uses up none of the plan's other counters.
    if (f.dropReplies > 0) {
        --f.dropReplies;
        ++stats.repliesDropped;
        return false;
    }
    // Removes the last payload byte (just before checksum and 0xAA), lowers the length byte and
    // recomputes the checksum, so the short frame still passes the check: a 12-byte payload
    // arrives as 11 bytes with length 11.
    if (f.shortReplies > 0 && frame.size() > shape.overhead && frame[shape.lengthIndex] > 0) {
        --f.shortReplies;
        frame.erase(frame.end() - 3);
        --frame[shape.lengthIndex];
        frame[frame.size() - 2] = FrameChecksum(frame);
    }
    // Each counter damages one reply per unit and counts down.
    if (f.badChecksumReplies > 0 && frame.size() >= 2) {
        --f.badChecksumReplies;
        frame[frame.size() - 2] ^= 0x5A;
    }
    if (f.badEndReplies > 0 && !frame.empty()) {
        --f.badEndReplies;
        frame.back() = 0xAB;
    }
    return true;
}

}  // namespace

// The hunter uses the first dialect's frame shape, and every device added later is read with it;
// deviceFaults_ keeps one plan per device index.
std::unique_ptr<Line> Line::Start(std::unique_ptr<Dialect> dialect, std::string* error)
{
    std::unique_ptr<Line> line(new Line());
    line->hunter_ = std::make_unique<FrameHunter>(dialect->Shape());
    line->devices_.push_back(std::move(dialect));
    line->deviceFaults_.resize(1);

    line->master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (line->master_ < 0) {
        Fail(error, "posix_openpt");
        return nullptr;
    }
    char name[128] = {};
    // grantpt and unlockpt must succeed before the slave side can be opened by its name.
    if (::grantpt(line->master_) != 0 || ::unlockpt(line->master_) != 0 ||
        ::ptsname_r(line->master_, name, sizeof name) != 0) {
        Fail(error, "pseudo-terminal set-up");
        return nullptr;
    }
    line->path_ = name;
    // Holding the slave open keeps the master from seeing a hang-up while no
    // program has the line open; this side never reads it.
    line->slaveHold_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (line->slaveHold_ < 0) {
        Fail(error, "open slave");
        return nullptr;
    }
    // Raw mode at 9600 baud on the slave side, so bytes pass through unchanged.
    termios tio{};
    if (::tcgetattr(line->slaveHold_, &tio) != 0) {
        Fail(error, "tcgetattr");
        return nullptr;
    }
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(line->slaveHold_, TCSANOW, &tio) != 0) {
        Fail(error, "tcsetattr");
        return nullptr;
    }
    // With a non-blocking master, Run's reads and writes return at once, and a full line gives
    // EAGAIN instead of stalling the thread.
    const int flags = ::fcntl(line->master_, F_GETFL);
    ::fcntl(line->master_, F_SETFL, flags | O_NONBLOCK);

    // The wake pipe lets other threads end Run's poll early.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        Fail(error, "pipe");
        return nullptr;
    }
    line->wakeRead_ = pipeFds[0];
    line->wakeWrite_ = pipeFds[1];
    // The thread keeps a raw pointer; HangUp, run from the destructor, joins the thread before any
    // member is destroyed.
    line->thread_ = std::thread([l = line.get()] { l->Run(); });
    return line;
}

Line::~Line()
{
    HangUp();
    // Only now may the system give the line's number to another line.
    CloseFd(slaveHold_);
    CloseFd(wakeRead_);
    CloseFd(wakeWrite_);
}

void Line::Wake()
{
    if (wakeWrite_ >= 0) {
        const char c = 1;
        // The result is ignored: if the non-blocking pipe is full, it already holds an unread wake
        // byte.
        [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &c, 1);
    }
}

void Line::HangUp()
{
    {
        // The stop flag is set under the lock, but the lock is released before join, since Run
        // takes the mutex on each pass and could not finish otherwise. A second call returns at
        // hungUp_.
        std::lock_guard<std::mutex> lock(mutex_);
        if (hungUp_)
            return;
        stop_ = true;
    }
    Wake();
    if (thread_.joinable())
        thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    // Closing the master side hangs the line up for whoever has it open.
    // The held slave side stays open: a program that still has the vanished
    // line open (its serial port keeps a lock file named after the line
    // until it closes) must not meet a new line of the same number, which
    // the system could give out, to this process or any other, as soon as
    // nothing holds this one.
    CloseFd(master_);
    // Queued bytes are dropped and waiters woken, so WaitUntilSent sees an empty queue.
    out_.clear();
    hungUp_ = true;
    changed_.notify_all();
}

bool Line::IsHungUp() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return hungUp_;
}

void Line::SetFaults(const FaultPlan& plan)
{
    std::lock_guard<std::mutex> lock(mutex_);
    faults_ = plan;
}

FaultPlan Line::Faults() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return faults_;
}

void Line::SetDeviceFaults(std::size_t index, const FaultPlan& plan)
{
    std::lock_guard<std::mutex> lock(mutex_);
    deviceFaults_.at(index) = plan;
}

FaultPlan Line::DeviceFaults(std::size_t index) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return deviceFaults_.at(index);
}

LineStats Line::Stats() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return stats_;
}

std::vector<Bytes> Line::ReceivedFrames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<Bytes> Line::IgnoredFrames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ignored_;
}

bool Line::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // goodFrames counts every good frame since Start, so count is a total, not a number of new
    // frames.
    return changed_.wait_for(lock, timeout, [&] { return stats_.goodFrames >= count; });
}

bool Line::WaitUntilSent(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return out_.empty(); });
}

void Line::SendRaw(const Bytes& bytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Raw bytes go out without a preamble, behind anything already queued.
    if (!hungUp_)
        Queue(bytes, Clock::now());
}

void Line::AddDevice(std::unique_ptr<Dialect> device)
{
    std::lock_guard<std::mutex> lock(mutex_);
    devices_.push_back(std::move(device));
    // Keeps one fault plan per device index.
    deviceFaults_.resize(devices_.size());
}

std::size_t Line::DeviceCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return devices_.size();
}

int Line::DeviceWithId(std::uint8_t id) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        // Returns the index of the first device that holds the id, or -1.
        const std::vector<std::uint8_t> ids = devices_[i]->Ids();
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            return static_cast<int>(i);
    }
    return -1;
}

// Takes no lock; HandleInput calls it with the mutex held. An id held by several other devices
// appears once for each.
std::vector<std::uint8_t> Line::IdsBesides(std::size_t index) const
{
    std::vector<std::uint8_t> ids;
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        if (i == index)
            continue;
        const std::vector<std::uint8_t> theirs = devices_[i]->Ids();
        ids.insert(ids.end(), theirs.begin(), theirs.end());
    }
    return ids;
}

void Line::SendFrame(const Bytes& frame)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (hungUp_)
        return;
    // Every frame gets the first device's preamble.
    Bytes all = devices_.front()->ReplyPreamble();
    all.insert(all.end(), frame.begin(), frame.end());
    Queue(std::move(all), Clock::now());
}

// Callers hold the mutex. A due time is never earlier than the last one queued: after a reply
// delayed 100 ms, bytes from SendRaw wait behind it.
void Line::Queue(Bytes bytes, Clock::time_point due)
{
    // Whatever goes out keeps its order, whatever its delay.
    due = std::max(due, lastDue_);
    lastDue_ = due;
    out_.push_back({due, std::move(bytes)});
    Wake();
}

void Line::QueueReply(Reply reply)
{
    // A reply is held if either the line plan or its device's plan holds replies; damage is
    // applied only when it is released.
    if (faults_.holdReplies || deviceFaults_[reply.device].holdReplies) {
        held_.push_back(std::move(reply));
        changed_.notify_all();
        return;
    }
    SendReply(std::move(reply));
}

std::size_t Line::HeldReplies() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return held_.size();
}

std::size_t Line::DropHeld()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Held replies are discarded without changing any stats.
    const std::size_t dropped = held_.size();
    held_.clear();
    changed_.notify_all();
    return dropped;
}

std::size_t Line::ReleaseHeld(std::size_t count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t released = 0;
    // Releases the oldest first and stops after count replies, when none are left, or once hung
    // up; damage uses the plans as they stand at release.
    for (; released < count && !held_.empty() && !hungUp_; ++released) {
        Reply reply = std::move(held_.front());
        held_.pop_front();
        SendReply(std::move(reply));
    }
    changed_.notify_all();
    return released;
}

bool Line::WaitForHeld(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return held_.size() >= count; });
}

void Line::SendReply(Reply reply)
{
    FaultPlan& line = faults_;
    FaultPlan& own = deviceFaults_[reply.device];
    Bytes& frame = reply.frame;
    const FrameShape shape = devices_.front()->Shape();
    // The device plan damages before the line plan; a drop by either ends the reply before it is
    // counted as sent.
    if (!Damage(own, shape, frame, stats_) || !Damage(line, shape, frame, stats_))
        return;
    // Noise nests around the frame: line noise, device noise, preamble, frame, device noise, line
    // noise.
    Bytes all = line.noiseBefore;
    all.insert(all.end(), own.noiseBefore.begin(), own.noiseBefore.end());
    const Bytes preamble = devices_.front()->ReplyPreamble();
    all.insert(all.end(), preamble.begin(), preamble.end());
    all.insert(all.end(), frame.begin(), frame.end());
    all.insert(all.end(), own.noiseAfter.begin(), own.noiseAfter.end());
    all.insert(all.end(), line.noiseAfter.begin(), line.noiseAfter.end());
    ++stats_.repliesSent;

    // The delays of both plans add up.
    Clock::time_point due = Clock::now() + std::chrono::milliseconds(line.replyDelayMs + own.replyDelayMs);
    // A device's split setting wins over the line's when it has one, and its gap goes with it: 20
    // bytes split by 8 go out as 8, 8 and 4 bytes at due, due+gap and due+2·gap.
    const FaultPlan& split = own.splitChunk > 0 ? own : line;
    if (split.splitChunk == 0) {
        Queue(std::move(all), due);
        return;
    }
    for (std::size_t at = 0; at < all.size(); at += split.splitChunk) {
        const std::size_t end = std::min(all.size(), at + split.splitChunk);
        Queue(Bytes(all.begin() + static_cast<std::ptrdiff_t>(at),
                    all.begin() + static_cast<std::ptrdiff_t>(end)),
              due);
        due += std::chrono::milliseconds(split.splitGapMs);
    }
}

bool Line::LosesRequest(FaultPlan& f, const Bytes& frame)
{
    // ignoreRequest counts matching frames down, and only the frame that brings it to 0 is lost:
    // with 3, the first two matches pass and the third is lost. An ignoreCommand below 0 matches
    // any command.
    if (f.ignoreRequest <= 0 || (f.ignoreCommand >= 0 && (frame.size() < 2 || frame[1] != f.ignoreCommand)))
        return false;
    return --f.ignoreRequest == 0;
}

void Line::HandleInput(const std::uint8_t* data, std::size_t size)
{
    std::lock_guard<std::mutex> lock(mutex_);
    stats_.bytesIn += size;
    // A silent line counts the bytes but feeds none of them to the hunter.
    if (faults_.silent) {
        stats_.ignoredBytes += size;
        changed_.notify_all();
        return;
    }
    for (HuntedFrame& frame : hunter_->Feed(data, size)) {
        // Bad frames go to every device and are never answered.
        if (!frame.valid) {
            ++stats_.badFrames;
            for (const auto& device : devices_)
                device->OnBadFrame(frame.bytes);
            continue;
        }
        // A frame lost line-wide stays out of received_ and goodFrames.
        if (LosesRequest(faults_, frame.bytes)) {
            ++stats_.ignoredRequests;
            ignored_.push_back(frame.bytes);
            continue;
        }
        ++stats_.goodFrames;
        received_.push_back(frame.bytes);
        for (std::size_t i = 0; i < devices_.size(); ++i) {
            // A device's own faults: it reads nothing, or loses this one.
            FaultPlan& own = deviceFaults_[i];
            if (own.silent)
                continue;
            // A device's own loss counts only frames that its AddressedTo accepts.
            if (devices_[i]->AddressedTo(frame.bytes) && LosesRequest(own, frame.bytes)) {
                ++stats_.ignoredRequests;
                ignored_.push_back(frame.bytes);
                continue;
            }
            // With several devices, each learns the others' ids just before it handles the frame,
            // so a change-id request sees the current ones.
            if (devices_.size() > 1)
                devices_[i]->SetIdsInUse(IdsBesides(i));
            for (Bytes& reply : devices_[i]->OnFrame(frame.bytes))
                QueueReply({std::move(reply), i});
        }
    }
    changed_.notify_all();
}

void Line::Run()
{
    std::uint8_t buffer[4096];
    for (;;) {
        // A timeout of -1 waits until input or a wake arrives.
        int timeoutMs = -1;
        bool wantWrite = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_)
                return;
            if (!out_.empty()) {
                const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                    out_.front().due - Clock::now());
                // The wait is truncated to whole milliseconds, so 1 ms is added to keep poll from
                // waking just before the chunk is due.
                if (wait.count() <= 0)
                    wantWrite = true;
                else
                    timeoutMs = static_cast<int>(wait.count()) + 1;
            }
        }
        // POLLOUT is asked for only when the front chunk is due; no lock is held during poll, so
        // other threads can queue meanwhile.
        pollfd fds[2] = {{master_, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0},
                         {wakeRead_, POLLIN, 0}};
        // Any poll error other than EINTR ends the thread.
        if (::poll(fds, 2, timeoutMs) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents & POLLIN) {
            char drain[64];
            // Drains every wake byte so the next poll blocks again.
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0)
                HandleInput(buffer, static_cast<std::size_t>(n));
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // Nobody on the other side just now; look again shortly.
            ::usleep(20000);
        }
        // Writes due chunks from the front; a partial write leaves the unwritten tail at the front
        // for the next pass.
        std::lock_guard<std::mutex> lock(mutex_);
        while (!out_.empty() && out_.front().due <= Clock::now()) {
            Chunk& chunk = out_.front();
            const ssize_t n = ::write(master_, chunk.bytes.data(), chunk.bytes.size());
            if (n < 0) {
                if (errno == EAGAIN || errno == EINTR)
                    break;  // full: wait until the line takes more
                out_.pop_front();  // the line refuses it; do not try forever
                continue;
            }
            stats_.bytesOut += static_cast<std::size_t>(n);
            if (static_cast<std::size_t>(n) < chunk.bytes.size()) {
                chunk.bytes.erase(chunk.bytes.begin(), chunk.bytes.begin() + n);
                break;
            }
            out_.pop_front();
        }
        // Wakes WaitUntilSent and the other waiters after each pass.
        changed_.notify_all();
    }
}

}  // namespace simproc
