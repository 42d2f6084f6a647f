#pragma once
// A window for tests that keeps every message and timer tick it gets.
#include <functional>
#include <vector>

#include "platform/wm/WndTarget.h"

namespace platform {

class RecordingTarget : public CWndTarget {
public:
    struct Message {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back({msg, wParam, lParam});
        return onMessage ? onMessage(msg, wParam, lParam) : 0;
    }

    void OnTimer(UINT id) override
    {
        timers.push_back(id);
        if (onTimer)
            onTimer(id);
    }

    // Messages with the given number, in order of arrival.
    std::vector<Message> Received(UINT msg) const
    {
        std::vector<Message> out;
        for (const Message& m : messages)
            if (m.msg == msg)
                out.push_back(m);
        return out;
    }

    std::vector<Message> messages;
    std::vector<UINT> timers;
    // Optional reactions, run after recording.
    std::function<LRESULT(UINT, WPARAM, LPARAM)> onMessage;
    std::function<void(UINT)> onTimer;
};

}  // namespace platform
