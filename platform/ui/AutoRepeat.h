#pragma once
// The auto-repeat of a held button: after the press the first repeat comes
// after an initial delay, then one every interval until the button is let
// go. Paced by a timer on the event loop, never by waiting; Tick does what
// one timer shot does, so a control can expose it to callers and tests that
// drive the pace themselves.
#include <QTimer>
#include <functional>

namespace platform {

class CAutoRepeat {
public:
    explicit CAutoRepeat(std::function<void()> onRepeat, int initialDelayMs = 400, int intervalMs = 100);

    void SetTiming(int initialDelayMs, int intervalMs);
    int InitialDelay() const { return initialDelay_; }
    int Interval() const { return interval_; }

    // Arms the first repeat (the press itself is the caller's step).
    void Start();
    void Stop();
    bool IsRunning() const { return running_; }

    // One repeat now, while running; the next follows an interval later.
    void Tick();
    // Repeats since Start.
    int Repeats() const { return repeats_; }
    // How long the button has been held by the pace of the repeats so far:
    // 0 before the first repeat, then the delay and an interval per repeat.
    int HeldMs() const;

private:
    std::function<void()> onRepeat_;
    int initialDelay_;
    int interval_;
    bool running_ = false;
    int repeats_ = 0;
    QTimer timer_;
};

}  // namespace platform
