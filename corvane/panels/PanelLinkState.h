#pragma once

namespace corvane {

// What the panel's actions need to know about its link: whether it is open,
// and whether a change-id request is still waiting (then every action waits
// too).
class IPanelLinkState {
public:
    virtual ~IPanelLinkState() = default;
    virtual bool IsLinked() const = 0;
    // True while a change-id request waits.
    virtual bool ActionsWait() const = 0;
};

}  // namespace corvane
