#pragma once
// The serial link of one Corvane front panel: the port, the send queue with
// the frame in flight, the receiver that cuts the incoming bytes into frames
// and checks them, the reply handling that writes what the device sent into
// the live settings or into the link's own stores. Every frame queued on it
// is built by its model's frame family (Family()).
//
// The panel's session (CPanelSession, corvane/panels/PanelSession.h) owns
// one CConnect, made for its model, and gives it the document's live
// settings. The session's link logic (CPanelLinkLogic) opens the port for
// the panel window, writes the head frame at each tick of the panel's timer
// through its queue step (CQueueStepper, which calls SendHead) and calls
// OnReceive for every "characters received" event the window hands on.
// During a device search the connection dialog's CDeviceSearch opens the
// port and writes the pings through a stepper of its own instead.
// When the device answers a change-id request the link had written, the
// window gets WM_CHANGE_ID_ANSWERED with the id the device has now; when it
// has sent its interface texts, WM_INTERFACE_RECEIVED.
//
// Everything runs on the user-interface thread. Reply handling notifies the
// window with SendMessage, so the session's handlers run nested inside
// OnReceive; OnReceive itself is never re-entered, and message boxes that a
// reply raises are shown only after the receive step has returned.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <QString>

#include "corvane/model/FrameFamily.h"
#include "corvane/model/ModelTable.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ProgramRecord.h"
#include "platform/LinkCore.h"
#include "platform/SendData.h"
#include "platform/wm/WndTarget.h"

namespace corvane {

// Texts of the link's message boxes.
inline constexpr const char* kTextUnableToOpenPort = platform::kLinkTextUnableToOpenPort;
// A channel reply whose payload has the wrong length ("input data length error").
inline constexpr const char* kTextBadDataLength = "输入数据长度错误";

// Buttons and icon of a link box (the system's values).
inline constexpr unsigned kLinkBoxOk = platform::kLinkBoxOk;
inline constexpr unsigned kLinkBoxIconError = platform::kLinkBoxIconError;

// Everything but the frames, the reply handling and what it fills in is the
// links' shared core (platform::CLinkCore), used as it is: the port
// (OpenPort, ClosePort, IsPortOpen, Port), the window that gets the link's
// messages (SetWindow, GetWindow), the receive step (OnReceive, OnBytes,
// IsSynced), the queue (Enqueue, which marks a frame to be written,
// QueueHead, DequeueHead, ClearQueue, QueueSize, ReaddressWaiting), SendHead
// (the preamble 0xFF 0xFF 0xFF and the frame in one write) and the boxes
// (SetMessageHook, the process-wide SetDefaultMessageHook, ShowBox,
// DeferBox). A reply takes the written head off the queue only when it
// answers the head's request (AnswersRequest). A reply that carries
// settings or names (a channel, a program's name, the input source) is
// stored only then too: a late copy of an answer already taken, or one
// nobody asked for, is dropped; so is the answer of another processor on the
// line, whose device id (frame byte 2) is not the request's. Ping and
// change-id replies are taken whenever they come; level and interface
// replies too, unless they come from another device id than the live
// settings' own.
class CConnect : public platform::CLinkCore {
public:
    static constexpr int kLevelCount = 12;
    static constexpr int kProgramCount = 30;

    // A link for `model`: it speaks the model's frame family and a read is
    // complete at the model's channel-frame count.
    explicit CConnect(const ModelDescriptor& model);
    CConnect(const CConnect&) = delete;
    CConnect& operator=(const CConnect&) = delete;

    // ---- Windows and settings written by the panel ----
    // The window told WM_SEARCH_DONE when the device search's last ping is
    // answered: the connection dialog, not the window the port was opened
    // for (GetWindow); null while no search runs. Opening or closing the
    // port leaves it as it is.
    void SetNotifyWindow(platform::CWndTarget* window) { notifyWindow_ = window; }
    platform::CWndTarget* GetNotifyWindow() const { return notifyWindow_; }
    // The model the link was made for.
    const ModelDescriptor& Model() const { return model_; }
    // The live settings that replies for program 0 go into; while none is set
    // those replies are dropped.
    void SetSettings(CAudioData* settings) { settings_ = settings; }
    CAudioData* GetSettings() const { return settings_; }
    // ChannelNumber of the last channel of a complete read, plus one.
    void SetChannelFrameCount(int count) { channelFrameCount_ = count; }
    int GetChannelFrameCount() const { return channelFrameCount_; }

    // The frame family the link speaks: the one builder of every frame
    // queued on it (the search's pings, the id change, the interface texts).
    const CFrameFamily& Family() const { return family_; }

    // ---- What replies filled in ----
    // Level i (0..11) of the last level reply; 0 for any other index and
    // for a level the device has not reported.
    int GetMeter(int i) const;
    // Level i as the device reported it in the last level reply since the
    // port was opened or the link moved to another device; none before, and
    // none for a channel the reply did not carry.
    std::optional<int> ReportedMeter(int i) const;
    const ProgramRecord& GetProgramRecord() const { return program_; }
    // Names of programs 1..30, index = program - 1.
    const std::array<platform::ByteString, kProgramCount>& GetProgramNames() const { return programNames_; }
    platform::ByteString GetInterface1() const { return interface1_; }
    platform::ByteString GetInterface2() const { return interface2_; }
    void SetInterface1(const platform::ByteString& text) { interface1_ = text; }
    void SetInterface2(const platform::ByteString& text) { interface2_ = text; }
    // The interface texts are the device's: it has sent them since the
    // link to it started.
    bool InterfaceKnown() const { return interfaceKnown_; }
    // A link to a processor starts from what that processor reports: no
    // level is reported, the program names and the interface texts empty
    // and not known.
    // The received program is left as it is: a program is taken from it
    // only when a whole read of it has come back.
    void ForgetDevice();

protected:
    // The port was opened or closed: the levels of whatever was on the line
    // are no longer reported.
    void ForgetLink() override;
    // A checked frame, by its header, to the reply handlers.
    void OnReply(std::span<const std::uint8_t> frame, std::span<const std::uint8_t> payload) override;

private:
    struct Header {
        unsigned command = 0;
        unsigned deviceId = 0;
        unsigned program = 0;
        unsigned channel = 0;
        unsigned byte5 = 0;
        unsigned payloadLength = 0;
    };

    void Dispatch(const Header& h, std::span<const std::uint8_t> payload);
    // The reply answers the written head, or comes from the device id of the
    // live settings (or no settings are set).
    bool FromLinkedDevice(const Header& h) const;

    // Reply handlers (ConnectReplies.cpp).
    // 'S' (live or stored program) and 'w' (read program) channel and name
    // replies.
    void OnChannelReply(const Header& h, std::span<const std::uint8_t> payload, bool readProgram);
    void OnLevelReply(std::span<const std::uint8_t> payload);
    void OnPingReply(std::span<const std::uint8_t> payload);
    void OnChangeIdReply(const Header& h, std::span<const std::uint8_t> payload);
    void OnInterfaceReply(std::span<const std::uint8_t> payload);
    void OnSourceReply(std::span<const std::uint8_t> payload);
    bool IsWide() const;

    platform::CWndTarget* notifyWindow_ = nullptr;
    const ModelDescriptor& model_;
    const CFrameFamily& family_;
    CAudioData* settings_ = nullptr;

    int channelFrameCount_;
    ProgramRecord program_;
    std::array<platform::ByteString, kProgramCount> programNames_{};
    std::array<std::optional<int>, kLevelCount> levels_{};
    platform::ByteString interface1_;
    platform::ByteString interface2_;
    bool interfaceKnown_ = false;
};

}  // namespace corvane
