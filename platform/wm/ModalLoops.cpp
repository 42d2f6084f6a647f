/*
 * Counts the running modal loops and delivers posts through the application's queue. At delivery,
 * a post whose target's token has expired is dropped, and one that arrives inside a loop is parked
 * in Waiting. When the outermost loop ends, the parked posts are queued again, in order.
 */
#include "platform/wm/ModalLoops.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <deque>

namespace platform {

namespace {

struct WaitingPost {
    CWndTarget* target;
    std::weak_ptr<void> alive;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

int depth = 0;

// Posts that came due inside a modal loop, in the order they were made.
std::deque<WaitingPost>& Waiting()
{
    static std::deque<WaitingPost> waiting;
    return waiting;
}

bool Post(WaitingPost post)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    return QMetaObject::invokeMethod(
        app,
        [post = std::move(post)] {
            if (post.alive.expired())
                return;
            // Checked at delivery, so a post made before a loop opened also waits.
            if (depth > 0) {
                Waiting().push_back(post);
                return;
            }
            post.target->OnMessage(post.msg, post.wParam, post.lParam);
        },
        Qt::QueuedConnection);
}

}  // namespace

CModalLoop::CModalLoop()
{
    ++depth;
}

CModalLoop::~CModalLoop()
{
    // With two nested loops, the inner one's end leaves depth at 1 and releases nothing.
    if (--depth > 0)
        return;
    std::deque<WaitingPost> due;
    // Empties the shared queue before reposting the posts it held.
    due.swap(Waiting());
    for (WaitingPost& post : due)
        Post(std::move(post));
}

int CModalLoop::Depth()
{
    return depth;
}

bool PostOutsideModalLoops(CWndTarget* target, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!target)
        return false;
    return Post({target, target->Liveness(), msg, wParam, lParam});
}

}  // namespace platform
