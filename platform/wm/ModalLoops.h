#pragma once
// Modal loops, and the posts that wait for them.
//
// A modal loop (a dialog, a message box, a file dialog, a popup menu) runs
// the event loop nested inside the handler that opened it: whatever was
// posted before it opened is delivered there, on top of that handler's
// stack. Each place of the window layer that runs one holds a CModalLoop
// while it runs.
//
// A post made through PostOutsideModalLoops is delivered only while no modal
// loop runs. One that comes due inside a loop waits until the last loop has
// returned, and is then posted again (so it runs after the handler that
// opened the loop has returned, and waits again for a loop that handler
// opens next). Waiting posts keep the order in which they were made; a post
// whose target was destroyed meanwhile is dropped.
//
// Both belong to the thread of the application object.
#include "platform/wm/WndTarget.h"

namespace platform {

class CModalLoop {
public:
    CModalLoop();
    ~CModalLoop();
    CModalLoop(const CModalLoop&) = delete;
    CModalLoop& operator=(const CModalLoop&) = delete;

    // The modal loops running now, nested ones each counted.
    static int Depth();
};

// As PostMessage, delivered outside every modal loop. False (and nothing
// queued) for a null target or without an application object.
bool PostOutsideModalLoops(CWndTarget* target, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace platform
