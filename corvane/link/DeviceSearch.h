#pragma once
// The device search of the connection dialog, without the dialog: it opens
// the port through a panel's link, pings ids 1..250 one at a time from its
// owner's timer and ends when every ping is answered or given up, when the
// answer of id 250 arrives (the link's WM_SEARCH_DONE to the notify window;
// the owner then calls Stop), or when the line goes away under it. The ids
// that answer land in the process-wide found-id table.
//
// The owner runs the timer: Start, then Tick at every tick until it reports
// the end; Stop at any time. After the end the port is closed, the queue
// empty and the notify window detached.
#include <string>

#include "platform/QueueStepper.h"
#include "platform/wm/WndTarget.h"

namespace corvane {

class CConnect;

enum class SearchTick {
    Running,   // pings still go out
    Done,      // every ping answered or given up
    LineLost,  // the line went away; the link's box "Unable to open COM-port" follows
};

class CDeviceSearch {
public:
    explicit CDeviceSearch(CConnect& link);
    ~CDeviceSearch();  // stops a running search
    CDeviceSearch(const CDeviceSearch&) = delete;
    CDeviceSearch& operator=(const CDeviceSearch&) = delete;

    // Opens `portName` through the link for `portWindow` (which receives the
    // port's events and hands them to the link). When it opens, `notify`
    // becomes the link's notify window, the found-id table entries are
    // cleared and a ping for every id 1..250 is queued; when it does not,
    // the link has shown its box and the first tick ends the search. The
    // search runs either way; the result tells whether the port opened.
    bool Start(const std::string& portName, platform::CWndTarget* portWindow, platform::CWndTarget* notify);
    // One tick of the owner's timer. A search that ends here has stopped.
    SearchTick Tick();
    // Ends the search: closes the port, empties the queue and detaches the
    // notify window. Nothing happens when no search runs.
    void Stop();

    bool IsRunning() const { return running_; }
    // Position of the progress bar (range 1..250): the pings no longer queued.
    int Progress() const;

private:
    CConnect& link_;
    platform::CQueueStepper stepper_;
    platform::CWndTarget* notify_ = nullptr;
    bool running_ = false;
};

}  // namespace corvane
