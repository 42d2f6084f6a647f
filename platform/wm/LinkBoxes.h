#pragma once
// Message boxes raised by a serial link. A link has no widgets: it shows a
// box through a hook the user interface installs, its own or else the
// program's default one, and without either the text goes to the log.
//
// Boxes raised while replies are being handled are deferred: they are shown
// from the event loop once the receive step has returned, never from inside
// it. A box whose text is already waiting is not queued again, so a burst of
// bad replies does not stack up boxes.
#include <QString>

#include <deque>
#include <functional>
#include <string>

#include "platform/wm/WndTarget.h"

namespace platform {

class CLinkBoxes : private CWndTarget {
public:
    // Shows a box: its text and its button and icon flags.
    using Hook = std::function<void(const QString& text, unsigned flags)>;

    // `fallback` is the program's default hook, consulted at each box, so it
    // may be installed or replaced at any time; `logName` names the link in
    // the log.
    CLinkBoxes(std::string logName, const Hook& fallback);

    void SetHook(Hook hook) { hook_ = std::move(hook); }

    // Shows the box now.
    void Show(const QString& text, unsigned flags);
    // Shows the box from the event loop, after the current step returns.
    void Defer(const QString& text, unsigned flags);

private:
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    struct Box {
        QString text;
        unsigned flags;
    };
    std::string logName_;
    const Hook& fallback_;
    Hook hook_;
    std::deque<Box> pending_;
};

}  // namespace platform
