#include "platform/wm/WndTarget.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QTimerEvent>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeinfo>

namespace platform {

// Runs the window's timers on the event loop of the thread that made it.
// Each of our ids maps to one Qt timer; Qt's own ids are never reused while
// running, so a kill inside OnTimer only removes the map entry.
class CWndTarget::TimerHelper : public QObject {
public:
    explicit TimerHelper(CWndTarget& owner) : owner_(owner) {}
    ~TimerHelper() override
    {
        for (const auto& [id, qtId] : byId_)
            killTimer(qtId);
    }

    bool Set(UINT id, unsigned ms)
    {
        Kill(id);
        const int qtId = startTimer(static_cast<int>(ms), Qt::PreciseTimer);
        if (qtId == 0)
            return false;
        byId_[id] = qtId;
        return true;
    }

    bool Kill(UINT id)
    {
        const auto it = byId_.find(id);
        if (it == byId_.end())
            return false;
        killTimer(it->second);
        byId_.erase(it);
        return true;
    }

    bool IsRunning(UINT id) const { return byId_.count(id) != 0; }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        for (const auto& [id, qtId] : byId_) {
            if (qtId == event->timerId()) {
                const UINT fired = id;  // the map may change inside OnTimer
                owner_.OnTimer(fired);
                return;
            }
        }
    }

private:
    CWndTarget& owner_;
    std::map<UINT, int> byId_;
};

CWndTarget::CWndTarget() : alive_(std::make_shared<char>(0)) {}

CWndTarget::~CWndTarget() = default;

LRESULT CWndTarget::OnMessage(UINT, WPARAM, LPARAM)
{
    return 0;
}

void CWndTarget::OnTimer(UINT) {}

bool CWndTarget::SetTimer(UINT id, unsigned ms)
{
    if (!QCoreApplication::instance())
        return false;
    if (!timers_) {
        timers_ = std::make_unique<TimerHelper>(*this);
        // Named after the window's class, so that a look at the event loop
        // can tell whose timers fire.
        const char* mangled = typeid(*this).name();
        int status = 0;
        char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        timers_->setObjectName(QString::fromLatin1(status == 0 && name ? name : mangled));
        std::free(name);
    }
    return timers_->Set(id, ms);
}

bool CWndTarget::KillTimer(UINT id)
{
    return timers_ && timers_->Kill(id);
}

bool CWndTarget::IsTimerRunning(UINT id) const
{
    return timers_ && timers_->IsRunning(id);
}

LRESULT SendMessage(CWndTarget* target, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return 0;
    return target->OnMessage(msg, wParam, lParam);
}

namespace {

bool Post(CWndTarget* target, UINT msg, WPARAM wParam, LPARAM lParam, bool guarded,
          std::weak_ptr<void> guard)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!target || !app)
        return false;
    return QMetaObject::invokeMethod(
        app,
        [target, alive = target->Liveness(), guarded, guard = std::move(guard), msg, wParam,
         lParam] {
            if (alive.expired() || (guarded && guard.expired()))
                return;
            target->OnMessage(msg, wParam, lParam);
        },
        Qt::QueuedConnection);
}

}  // namespace

bool PostMessage(CWndTarget* target, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Post(target, msg, wParam, lParam, false, {});
}

bool PostMessage(CWndTarget* target, UINT msg, WPARAM wParam, LPARAM lParam,
                 std::weak_ptr<void> guard)
{
    return Post(target, msg, wParam, lParam, true, std::move(guard));
}

}  // namespace platform
