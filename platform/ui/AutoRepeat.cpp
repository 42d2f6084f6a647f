/*
 * A single-shot timer drives the repeat. Start arms it with the initial delay, and each Tick
 * re-arms it with the interval before calling the callback, so a Stop made inside the callback
 * cancels the shot just armed. Delays are clamped to at least 1 ms.
 */
#include "platform/ui/AutoRepeat.h"

#include <algorithm>

namespace platform {

CAutoRepeat::CAutoRepeat(std::function<void()> onRepeat, int initialDelayMs, int intervalMs)
    : onRepeat_(std::move(onRepeat)), initialDelay_(std::max(1, initialDelayMs)), interval_(std::max(1, intervalMs))
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Tick(); });
}

void CAutoRepeat::SetTiming(int initialDelayMs, int intervalMs)
{
    initialDelay_ = std::max(1, initialDelayMs);
    interval_ = std::max(1, intervalMs);
}

void CAutoRepeat::Start()
{
    running_ = true;
    repeats_ = 0;
    timer_.start(initialDelay_);
}

void CAutoRepeat::Stop()
{
    running_ = false;
    timer_.stop();
}

void CAutoRepeat::Tick()
{
    if (!running_)
        return;
    ++repeats_;
    timer_.start(interval_);
    if (onRepeat_)
        onRepeat_();  // may stop the repeat
}

int CAutoRepeat::HeldMs() const
{
    // Example: delay 400 and interval 100, after three repeats, gives 400 + 2 × 100 = 600.
    return repeats_ == 0 ? 0 : initialDelay_ + (repeats_ - 1) * interval_;
}

}  // namespace platform
