#pragma once
// A "window" of our own: something messages can be sent or posted to and
// that can own timers by id. Widgets derive from it beside QWidget, so this
// interface holds no QObject; the timer machinery lives in a private helper.
#include <memory>

#include "platform/wm/WindowMessages.h"

namespace platform {

class CWndTarget {
public:
    CWndTarget();
    virtual ~CWndTarget();
    CWndTarget(const CWndTarget&) = delete;
    CWndTarget& operator=(const CWndTarget&) = delete;

    // A message sent or posted to this window. The default ignores it.
    virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    // A timer set with SetTimer fired. The default ignores it.
    virtual void OnTimer(UINT id);

    // Starts timer `id` firing every `ms` milliseconds on the event loop;
    // setting an id that runs already restarts it with the new period.
    // Returns false only without an event loop to run it.
    bool SetTimer(UINT id, unsigned ms);
    // Stops timer `id`; false when it was not running. Safe inside OnTimer.
    bool KillTimer(UINT id);
    bool IsTimerRunning(UINT id) const;

    // A token that expires when this window is destroyed; posts hold it
    // weakly and are dropped once it has expired.
    std::weak_ptr<void> Liveness() const { return alive_; }

private:
    class TimerHelper;
    std::shared_ptr<void> alive_;
    std::unique_ptr<TimerHelper> timers_;
};

// Calls target->OnMessage at once (nested) and returns its result; 0 for a
// null target.
LRESULT SendMessage(CWndTarget* target, UINT msg, WPARAM wParam, LPARAM lParam);

// Queues the message on the application's event loop and returns at once.
// The message is delivered later, in the order of posting, on the thread of
// the application object; a post whose target was destroyed meanwhile is
// dropped. Returns false (and queues nothing) for a null target or when no
// application object exists. May be called from any thread.
bool PostMessage(CWndTarget* target, UINT msg, WPARAM wParam, LPARAM lParam);

// As above, but the post is also dropped when `guard` has expired by the
// time of delivery (a sender that wants its pending posts gone when it
// stops, e.g. a closed port).
bool PostMessage(CWndTarget* target, UINT msg, WPARAM wParam, LPARAM lParam,
                 std::weak_ptr<void> guard);

}  // namespace platform
