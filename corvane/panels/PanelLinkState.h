#pragma once

namespace corvane {

// What the panel's actions need of their link: whether it is open, whether a
// change-id request is still waiting (then every action waits too), and a
// hold on the user's changes behind a read an action has queued.
class IPanelLinkState {
public:
    virtual ~IPanelLinkState() = default;
    virtual bool IsLinked() const = 0;
    // True while a change-id request waits.
    virtual bool ActionsWait() const = 0;
    // What is queued now is a read whose answers are loaded into the live
    // settings: the user's changes wait in their flags until the queue has
    // drained, so that each goes out with the loaded values around it.
    virtual void HoldChangesUntilDrained() = 0;
};

}  // namespace corvane
