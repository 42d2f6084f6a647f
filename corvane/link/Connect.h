#pragma once
// The serial link of one Corvane front panel: the port, the send queue with
// the frame in flight, the receiver that cuts the incoming bytes into frames
// and checks them, the reply handling that writes what the device sent into
// the live model or into the link's own stores, and the requests the link
// builds on its own behalf (device search, id change, interface texts).
//
// The panel owns one CConnect, gives it its model kind, the document's live
// model and its channel-frame count, writes the head frame from its timer and
// calls OnReceive for every "characters received" event of the port.
//
// Everything runs on the user-interface thread. Reply handling notifies the
// panel with SendMessage, so the panel's handlers run nested inside
// OnReceive; OnReceive itself is never re-entered, and message boxes that a
// reply raises are shown only after the receive step has returned.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include <QString>

#include "corvane/model/ModelKind.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ProgramRecord.h"
#include "platform/FrameReceiver.h"
#include "platform/LinkQueue.h"
#include "platform/ReadLoop.h"
#include "platform/SendData.h"
#include "platform/serial/ComPort.h"
#include "platform/wm/LinkBoxes.h"
#include "platform/wm/WndTarget.h"

namespace corvane {

// Texts of the link's message boxes.
inline constexpr const char* kTextUnableToOpenPort = "Unable to open COM-port";
// A channel reply whose payload has the wrong length ("input data length error").
inline constexpr const char* kTextBadDataLength = "输入数据长度错误";

// Buttons and icon of a link box (the system's values).
inline constexpr unsigned kLinkBoxOk = 0x0000;
inline constexpr unsigned kLinkBoxIconError = 0x0010;

class CConnect : public platform::ILinkQueue {
public:
    static constexpr int kLevelCount = 12;
    static constexpr int kProgramCount = 30;

    // Shows a message box: its text (UTF-8 source text as a QString) and its
    // button and icon flags. The user interface installs one; the link has
    // no widgets of its own.
    using MessageHook = platform::CLinkBoxes::Hook;

    CConnect();
    ~CConnect() override;
    CConnect(const CConnect&) = delete;
    CConnect& operator=(const CConnect&) = delete;

    // ---- Port ----
    // Closes an open port, opens `portName` for `window` (which receives the
    // port's notification message) and sets it up: 9600 baud, 8N1, no
    // handshaking, all events. A port that cannot be opened shows the box
    // "Unable to open COM-port" and gives 0; a port that opens but refuses
    // its set-up is closed again and gives 0. On success the window becomes
    // the destination of the link's messages and the result is 1. The
    // receiver starts afresh either way; the queue is not touched.
    int OpenPort(const std::string& portName, platform::CWndTarget* window);
    // Closes the port and forgets the destination window; 1 when a port was
    // closed, 0 when none was open. The receiver starts afresh.
    int ClosePort();
    bool IsPortOpen() const override;

    // Writes the preamble (three single 0xFF writes, results ignored) and the
    // head frame; true when every byte of the frame was written. False on an
    // empty queue. The head's to-send flag is the caller's to change.
    bool SendHead() override;

    // One read of up to 150 bytes from the port, fed to the receiver. Always
    // 1. A call made while an earlier one is still handling replies (from a
    // handler of the panel) only asks the running call to read once more.
    int OnReceive();

    // The receiver's byte path without a port: hunts, collects, checks and
    // dispatches every frame the bytes complete. Bytes after the end of a
    // frame are hunted for the next one.
    void OnBytes(const std::uint8_t* data, std::size_t size);
    void OnBytes(std::span<const std::uint8_t> bytes) { OnBytes(bytes.data(), bytes.size()); }

    // ---- Windows and settings written by the panel ----
    platform::CWndTarget* GetWindow() const { return window_; }
    // The destination window without opening a port, for feeding bytes
    // through OnBytes (tests, tools); OpenPort and ClosePort set it too.
    void SetWindow(platform::CWndTarget* window) { window_ = window; }
    void SetNotifyWindow(platform::CWndTarget* window) { notifyWindow_ = window; }
    platform::CWndTarget* GetNotifyWindow() const { return notifyWindow_; }
    // The model code; the channel-frame count follows the model's own
    // (SetChannelFrameCount may change it afterwards).
    void SetModelKind(int kind);
    int GetModelKind() const { return modelKind_; }
    // The live model that replies for program 0 go into; while none is set
    // those replies are dropped.
    void SetModel(CAudioData* model) { model_ = model; }
    CAudioData* GetModel() const { return model_; }
    // ChannelNumber of the last channel of a complete read, plus one.
    void SetChannelFrameCount(int count) { channelFrameCount_ = count; }
    int GetChannelFrameCount() const { return channelFrameCount_; }

    // Message boxes of this link; without one, the process-wide hook; without
    // that, the text goes to the log.
    void SetMessageHook(MessageHook hook) { boxes_.SetHook(std::move(hook)); }
    static void SetDefaultMessageHook(MessageHook hook);
    // Shows one of the link's boxes now, or (DeferBox) once the running
    // receive step has returned.
    void ShowBox(const QString& text, unsigned flags);
    void DeferBox(const QString& text, unsigned flags);

    // ---- Send queue ----
    // Appends a frame (the queue owns it); a null frame queues nothing.
    void Enqueue(std::unique_ptr<platform::CSendData> frame) { queue_.Enqueue(std::move(frame)); }
    // The frame in flight, or null on an empty queue.
    platform::CSendData* QueueHead() const override { return queue_.QueueHead(); }
    void DequeueHead() override { queue_.DequeueHead(); }
    void ClearQueue() { queue_.ClearQueue(); }
    int QueueSize() const override { return queue_.QueueSize(); }

    // ---- Requests the link builds (to-send clear; the caller queues them) ----
    static std::unique_ptr<platform::CSendData> BuildSearchPing(int id);
    static std::unique_ptr<platform::CSendData> BuildChangeId(int oldId, int newId);
    static std::unique_ptr<platform::CSendData> BuildReadInterface(int id);
    // The two interface texts of this link, centred in 25-byte (Selka,
    // Tarvo) or 16-byte (Wenro, Ulmo) fields.
    std::unique_ptr<platform::CSendData> BuildInterfaceFrameCompact(int id) const;
    std::unique_ptr<platform::CSendData> BuildInterfaceFrameWide(int id) const;

    // ---- What replies filled in ----
    // Level i (0..11) of the last level reply; 0 for any other index.
    int GetMeter(int i) const;
    const ProgramRecord& GetProgramRecord() const { return program_; }
    // Names of programs 1..30, index = program - 1.
    const std::array<platform::ByteString, kProgramCount>& GetProgramNames() const { return programNames_; }
    platform::ByteString GetInterface1() const { return interface1_; }
    platform::ByteString GetInterface2() const { return interface2_; }
    void SetInterface1(const platform::ByteString& text) { interface1_ = text; }
    void SetInterface2(const platform::ByteString& text) { interface2_ = text; }

    // Access for tests and tools.
    platform::CComPort& Port() { return port_; }
    // True while the receiver is collecting a frame (its start was found).
    bool IsSynced() const { return receiver_.IsSynced(); }

private:
    struct Header {
        unsigned command = 0;
        unsigned deviceId = 0;
        unsigned program = 0;
        unsigned channel = 0;
        unsigned byte5 = 0;
        unsigned payloadLength = 0;
    };

    // Checks a complete frame and hands it to the dispatch.
    void ProcessFrame(std::span<const std::uint8_t> frame);
    void Dispatch(const Header& h, std::span<const std::uint8_t> payload);

    // Reply handlers (ConnectReplies.cpp).
    void OnLiveReply(const Header& h, std::span<const std::uint8_t> payload);
    void OnProgramReply(const Header& h, std::span<const std::uint8_t> payload, bool readProgram);
    void OnLevelReply(std::span<const std::uint8_t> payload);
    void OnPingReply(std::span<const std::uint8_t> payload);
    void OnChangeIdReply(const Header& h, std::span<const std::uint8_t> payload);
    void OnInterfaceReply(std::span<const std::uint8_t> payload);
    void OnSourceReply(std::span<const std::uint8_t> payload);
    bool IsWide() const;
    // Removes the head if it was written; an unwritten head is not the
    // request this reply answers.
    void RemoveAnsweredHead();
    void Notify(platform::CWndTarget* target, unsigned msg, platform::WPARAM wParam);
    platform::CWndTarget* window_ = nullptr;
    platform::CWndTarget* notifyWindow_ = nullptr;
    int modelKind_ = MODEL_TARVO;
    CAudioData* model_ = nullptr;
    platform::CComPort port_;
    platform::CSendDataQueue queue_;

    // Receiver. Opening or closing the port resets it, which also ends a
    // read whose handler did so: the rest of its bytes are stale.
    platform::FrameReceiver receiver_{platform::kCorvaneFrameLayout,
                                      [this](std::span<const std::uint8_t> frame) { ProcessFrame(frame); }};
    platform::ReadLoop readLoop_;

    int channelFrameCount_ = 12;
    ProgramRecord program_;
    std::array<platform::ByteString, kProgramCount> programNames_{};
    std::array<int, kLevelCount> levels_{};
    platform::ByteString interface1_;
    platform::ByteString interface2_;

    platform::CLinkBoxes boxes_;
};

}  // namespace corvane
