#pragma once
// A Brevik main view's link without the view: the simulated processor on a
// real pseudo-terminal, the engine, the document's program, a view that
// records what it is told, and the link logic between them. Tests are the
// view's timers: they call OnTimer on a clock of their own (the send timer
// every 200 ms, the poll timer every 300 ms), and after a tick that wrote a
// frame they wait for the device's answer, as the real timers' periods
// leave it time to.
#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brevik/link/Command.h"
#include "brevik/link/DeviceCompare.h"
#include "brevik/link/LinkSupport.h"
#include "brevik/model/Audio_Data.h"
#include "brevik/model/BrevikMessages.h"
#include "brevik/ui/core/ViewLinkLogic.h"
#include "brevik/ui/core/ViewPanelLogic.h"
#include "platform/wm/RecordingTarget.h"
#include "tools/simproc/BrevikDevice.h"

namespace brevik::linkrig {

using brevtest::DrainEvents;
using simproc::BrevikDevice;
using testsupport::PumpUntil;
namespace wire = simproc::brevik_wire;

constexpr int kReplyWaitMs = 5000;

// As the view does, it hands the read-back's waiting and its end on to the
// panel logic, when it has one.
class RecordingView : public IViewLinkView {
public:
    void RunTimers(bool run) override { timers = run; }
    void ShowConnectionCaption(const QString& caption) override { this->caption = caption; }
    void ShowLinkText(const QString& text) override { linkText = text; }
    void ShowDeviceId(const QString& text) override { idText = text; }
    void ShowTemperature(const QString& text) override { temperature = text; }
    void ShowLed(bool green) override { led = green; }
    void ShowLevel(int output, int level) override { levels.at(static_cast<std::size_t>(output)) = level; }
    void ShowMute(int output, bool on) override { mutes.push_back({output, on}); }
    void ShowWaiting(bool wait) override
    {
        if (panel)
            panel->SetWaiting(wait);
    }
    void ShowReadBack() override
    {
        if (panel)
            panel->Refresh(true);
        ++readBacks;
    }
    void ShowDerating(const QString& text) override { derating.push_back(text); }
    void ShowProtectionWarning(int deviceId) override { warnings.push_back(ProtectionWarningText(deviceId)); }
    void ShowReadbackNotice() override { ++notices; }

    bool timers = false;
    QString caption, linkText, idText, temperature;
    bool led = false;
    std::array<int, kViewOutputs> levels{};
    std::vector<std::pair<int, bool>> mutes;
    int readBacks = 0;
    std::vector<QString> derating;
    std::vector<QString> warnings;
    int notices = 0;
    CViewPanelLogic* panel = nullptr;
};

// The main view's panel as the link logic's tests need it: shown nowhere.
class QuietPanelView : public IViewPanelView {
public:
    void ShowInputCurve(Rgb) override {}
    void ShowCurveToggle(int, Rgb, bool) override {}
    void ShowMuteCaption(int, const QString&) override {}
    void ShowPolarityCaption(int, const QString&) override {}
    void ShowSource(int) override {}
    void RedrawGraph() override {}
    void ShowPanelLed(bool) override {}
    void EnableWaitingControls(bool) override {}
    void ShowOutputHost() override {}
    void ShowInputHost() override {}
    void HideInputHost() override {}
    void ForgetOutputHost() override {}
};

// A simulated processor on its line, the engine, the document's program, a
// recording view and the link logic between them.
struct Rig {
    explicit Rig(std::uint8_t deviceId = 1)
    {
        std::string error;
        line = simproc::Line::Start(std::make_unique<BrevikDevice>(deviceId), &error);
        EXPECT_TRUE(line) << error;
        window.onMessage = [this](platform::UINT msg, platform::WPARAM w, platform::LPARAM) -> platform::LRESULT {
            linkLogic.OnMessage(msg, w);
            return 0;
        };
        link.SetMessageHook([this](const QString& text, unsigned) { boxes.push_back(text); });
        view.panel = &panel;
    }

    ~Rig()
    {
        linkLogic.Disconnect();
        link.ClosePort();
        line.reset();
        DrainEvents();
    }

    // A dead device: nothing is answered, so nothing is waited for.
    void Silence()
    {
        simproc::FaultPlan silent;
        silent.silent = true;
        line->SetFaults(silent);
        replyWaitMs = 0;
    }

    QString Port() const { return QString::fromStdString(line->LinePath()); }

    template <class F>
    auto Device(F&& f)
    {
        return line->With<BrevikDevice>(std::forward<F>(f));
    }

    // One timer tick; when it wrote the head, waits (at most `replyWaitMs`)
    // for the reply that takes it off, for a reply that does not answer it
    // (a short one) or for the line to go.
    void Tick(platform::UINT id)
    {
        const platform::CSendData* before = link.QueueHead();
        const bool due = before && before->GetToSend();
        linkLogic.OnTimer(id);
        ++ticks;
        const platform::CSendData* head = link.QueueHead();
        const bool wrote = head && link.IsHeadWritten() && !head->GetToSend() && (head != before || due);
        if (!wrote)
            return;
        const std::size_t replies = link.RepliesHandled();
        PumpUntil(
            [&] {
                return !link.IsHeadWritten() || link.QueueHead() != head || !link.IsPortOpen() ||
                       link.RepliesHandled() > replies;
            },
            replyWaitMs);
    }

    // 100 ms of the view's clock.
    void Advance()
    {
        clockMs += 100;
        if (clockMs % kSendTimerMs == 0)
            Tick(ID_TIMER_SEND);
        if (clockMs % kPollTimerMs == 0)
            Tick(ID_TIMER_POLL);
    }

    // Runs the clock until `done` holds; false after `limitMs` of the
    // view's clock or when the timers stopped.
    bool Run(const std::function<bool()>& done, int limitMs = 60000)
    {
        const int end = clockMs + limitMs;
        while (!done()) {
            if (clockMs >= end || !view.timers)
                return done();
            Advance();
        }
        return true;
    }

    bool ConnectAndReadBack()
    {
        if (!linkLogic.Connect(Port(), 1))
            return false;
        return Run([&] { return !linkLogic.IsReadingBack(); });
    }

    // Runs until every queued frame and pending change went out and the
    // temperature has been asked for `polls` more times.
    bool Settle(int polls = 2)
    {
        const std::size_t until = temperatureReplies() + static_cast<std::size_t>(polls);
        return Run([&] { return temperatureReplies() >= until; });
    }

    // Nothing queued and nothing of the shown channels waits to be sent.
    bool AllSent() const
    {
        if (link.QueueSize() != 0)
            return false;
        return brevtest::NothingPending(program, kViewOutputs);
    }

    std::size_t temperatureReplies() const { return window.Received(WM_TEMPERATURE_RECEIVED).size(); }

    void ExpectProgramEqualsDevice()
    {
        Device([&](BrevikDevice& d) {
            brevtest::ExpectInput(program.GetInput(0), d.inputs[0]);
            for (int i = 0; i < kViewOutputs; ++i) {
                SCOPED_TRACE("output " + std::to_string(i));
                brevtest::ExpectOutput(program.GetOutput(i), d.outputs[static_cast<std::size_t>(i)]);
            }
            EXPECT_EQ(program.GetSource(), d.source);
            return 0;
        });
    }

    std::unique_ptr<simproc::Line> line;
    platform::RecordingTarget window;
    CCommand link;
    CAudio_Data program;
    RecordingView view;
    QuietPanelView panelView;
    CViewPanelLogic panel{program, panelView};
    CViewLinkLogic linkLogic{link, program, window, view};
    std::vector<QString> boxes;
    int clockMs = 0;
    int ticks = 0;
    int replyWaitMs = kReplyWaitMs;
};

// What a request frame asks: its type, block and channel or system code.
struct Request {
    int type, block, code;
    bool operator==(const Request&) const = default;
};

inline std::vector<Request> RequestsOf(const std::vector<simproc::Bytes>& frames)
{
    std::vector<Request> out;
    for (const auto& f : frames)
        out.push_back({f[1], f[4], f[5]});
    return out;
}

}  // namespace brevik::linkrig
