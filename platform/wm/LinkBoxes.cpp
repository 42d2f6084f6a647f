/*
 * Shows a link's boxes: Show tries the link's own hook, then the program's fallback, held by
 * reference so a later replacement is seen, then the log. Defer skips a box whose text and flags
 * already wait, queues it and posts itself one message per box. OnMessage shows the oldest box for
 * each message.
 */
#include "platform/wm/LinkBoxes.h"

#include <QDebug>

namespace platform {

namespace {
// Private message of the deferred boxes.
constexpr UINT kShowDeferredBox = WM_USER + 1;
}  // namespace

CLinkBoxes::CLinkBoxes(std::string logName, const Hook& fallback)
    : logName_(std::move(logName)), fallback_(fallback)
{
}

void CLinkBoxes::Show(const QString& text, unsigned flags)
{
    if (hook_)
        hook_(text, flags);
    else if (fallback_)
        fallback_(text, flags);
    else
        qWarning("%s: %s", logName_.c_str(), qUtf8Printable(text));
}

void CLinkBoxes::Defer(const QString& text, unsigned flags)
{
    for (const Box& box : pending_)
        if (box.text == text && box.flags == flags)
            return;
    pending_.push_back({text, flags});
    // Removes the box it just queued, so every waiting box has a post on its way.
    if (!PostMessage(this, kShowDeferredBox, 0, 0)) {
        // No event loop to defer to: nothing can be shown anyway.
        pending_.pop_back();
        qWarning("%s: %s", logName_.c_str(), qUtf8Printable(text));
    }
}

LRESULT CLinkBoxes::OnMessage(UINT msg, WPARAM, LPARAM)
{
    if (msg != kShowDeferredBox || pending_.empty())
        return 0;
    const Box box = pending_.front();
    pending_.pop_front();
    Show(box.text, box.flags);
    return 0;
}

}  // namespace platform
