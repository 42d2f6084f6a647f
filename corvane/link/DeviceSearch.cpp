/*
 * Runs a device search over a CConnect link: Start opens the port, clears the found-id table entry
 * for each id from kMinDeviceId to kMaxDeviceId and queues one search ping per id. The queue
 * stepper then sends the queue one step per owner Tick. The search ends when the queue is empty or
 * the stepper reports the line lost. Stop closes the port, detaches the notify window only if it
 * is still the one Start set, and drops the pings left over; running_ keeps that cleanup to a
 * single run.
 */
#include "corvane/link/DeviceSearch.h"

#include "corvane/link/Connect.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/Frames.h"

namespace corvane {

static_assert(platform::kCorvanePanelPolicy.neverRewrittenByte == CMD_CHANGE_ID,
              "the panel link logic must never write a change-id request twice");

CDeviceSearch::CDeviceSearch(CConnect& link) : link_(link), stepper_(link, platform::kDeviceSearchPolicy) {}

CDeviceSearch::~CDeviceSearch()
{
    Stop();
}

bool CDeviceSearch::Start(const std::string& portName, platform::CWndTarget* portWindow,
                          platform::CWndTarget* notify)
{
    // A search already running gives up its port and its queue before the new one resets the
    // stepper.
    Stop();
    stepper_.Reset();
    // running_ is set before the open, so a failed open still leaves a running search with an
    // empty queue, which the first Tick ends as Done.
    running_ = true;
    if (!link_.OpenPort(portName, portWindow))
        return false;
    notify_ = notify;
    link_.SetNotifyWindow(notify);
    for (int id = kMinDeviceId; id <= kMaxDeviceId; ++id) {
        FoundIdTable::Set(id, 0);
        link_.Enqueue(link_.Family().BuildSearchPing(id));
    }
    return true;
}

SearchTick CDeviceSearch::Tick()
{
    if (!running_)
        return SearchTick::Done;
    if (link_.QueueSize() == 0) {
        Stop();
        return SearchTick::Done;
    }
    if (stepper_.Step() != platform::LinkStep::Lost)
        return SearchTick::Running;
    // The port closed under the search (cable pulled). The box waits for the
    // event loop: this may run from wherever the owner ticks.
    Stop();
    link_.DeferBox(QString::fromUtf8(kTextUnableToOpenPort), kLinkBoxIconError);
    return SearchTick::LineLost;
}

void CDeviceSearch::Stop()
{
    if (!running_)
        return;
    running_ = false;
    stepper_.Reset();
    link_.ClosePort();
    // A notify window that someone else set on the link since Start stays in place.
    if (notify_ && link_.GetNotifyWindow() == notify_)
        link_.SetNotifyWindow(nullptr);
    notify_ = nullptr;
    // Pings left over are of no use to anyone.
    link_.ClearQueue();
}

int CDeviceSearch::Progress() const
{
    // With 250 ids and 10 pings still queued, this gives 240.
    return kMaxDeviceId - link_.QueueSize();
}

}  // namespace corvane
