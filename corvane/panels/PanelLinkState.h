#pragma once

// What the panel's actions need to know about its link: whether it is open, and
// whether a change-id request is still waiting (then every action waits too).
struct IPanelLinkState
{
    virtual ~IPanelLinkState() = default;
    virtual bool IsLinked() const = 0;
    virtual bool ActionsWait() const = 0; /* true while a change-id request waits */
};
