#pragma once
// Brevik's link engine: the serial port, the queue of frames with the one in
// flight at its head, the receiver that cuts the port's bytes into reply
// frames and checks them, and the reply parsers that write what the device
// reports into a program of their own (the received program), the level
// values, the temperature and the protection byte.
//
// The main view owns one CCommand. It queues the frames the program's
// builders make, writes the head from its send timer (SendHead) and calls
// OnReceive for every "characters received" event of the port. The engine
// never decides what to send or when.
//
// Everything runs on the user-interface thread. The engine tells the view
// about replies with SendMessage, so the view's handlers run nested inside
// the receive step, before the answered frame leaves the queue; the receive
// step is never re-entered, and message boxes that replies raise are shown
// only after it has returned.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include <QString>

#include "brevik/model/Audio_Data.h"
#include "platform/FrameReceiver.h"
#include "platform/LinkQueue.h"
#include "platform/ReadLoop.h"
#include "platform/SendData.h"
#include "platform/serial/ComPort.h"
#include "platform/wm/LinkBoxes.h"
#include "platform/wm/WndTarget.h"

namespace brevik {

// Texts of the engine's message boxes.
inline constexpr const char* kTextUnableToOpenPort = "Unable to open COM-port";
// An input dump (or an output dump) of the wrong length.
inline constexpr const char* kTextInputLengthError = "输入数据长度错误";
// A program-name reply of the wrong length, or too many device values.
inline constexpr const char* kTextDataLengthError = "数据苌度错";

// Buttons and icon of an engine box (the system's values).
inline constexpr unsigned kCommandBoxOk = 0x0000;
inline constexpr unsigned kCommandBoxIconError = 0x0010;

class CCommand : public platform::ILinkQueue {
public:
    static constexpr int kLevelCount = 12;
    static constexpr int kDeviceValueCount = 128;
    // Program names by slot 0..30 (byte 3 of the reply).
    static constexpr int kProgramNameSlots = 31;
    static constexpr int kDefaultTemperature = 21;
    static constexpr int kDefaultReadbackOutputs = 4;

    // Shows a message box: its text and its button and icon flags. The user
    // interface installs one; the engine has no widgets of its own.
    using MessageHook = platform::CLinkBoxes::Hook;

    CCommand();
    ~CCommand() override;  // empties the queue and closes an open port
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;

    // ---- Port ----
    // Closes an open port, then opens `portName` for `owner` (which receives
    // the port's notification message) and sets it up: 9600 baud, 8N1, no
    // handshaking, all events. A port that cannot be opened shows "Unable
    // to open COM-port" and gives false; a refused set-up gives false
    // without a box. On success the owner becomes the destination of the
    // engine's messages. The receiver starts afresh either way; the queue is
    // not touched, so frames queued while closed go out first.
    bool OpenPort(const std::string& portName, platform::CWndTarget* owner);
    // Closes the port and forgets the owner; true when a port was closed.
    // The receiver starts afresh; the queue is not touched.
    bool ClosePort();
    bool IsPortOpen() const override;

    // Writes 0xFF, 0xA5, 0xA5 (one write each) and then the head frame, each
    // write waiting at most 150 ms; true when the whole frame was taken.
    // False on an empty queue. The head's flags are the caller's to change.
    bool SendHead() override;

    // One read of up to 150 bytes from the port, fed to the receiver. Always
    // true. A call made from a handler while an earlier call is still
    // handling replies only asks that call to read once more.
    bool OnReceive();

    // The receiver's byte path without a port: hunts for 0xFF 0xA5,
    // collects, checks and dispatches every frame the bytes complete. Bytes
    // after the end of a frame are hunted for the next one.
    void OnBytes(const std::uint8_t* data, std::size_t size);
    void OnBytes(std::span<const std::uint8_t> bytes) { OnBytes(bytes.data(), bytes.size()); }

    // The window that gets the engine's messages. OpenPort and ClosePort set
    // it; this sets it without a port (tests, tools).
    void SetOwner(platform::CWndTarget* owner) { owner_ = owner; }
    platform::CWndTarget* GetOwner() const { return owner_; }

    // Message boxes of this engine; without one, the process-wide hook;
    // without that, the text goes to the log.
    void SetMessageHook(MessageHook hook) { boxes_.SetHook(std::move(hook)); }
    static void SetDefaultMessageHook(MessageHook hook);

    // ---- Send queue ----
    // Appends a frame (the queue owns it); a null frame queues nothing.
    void Enqueue(std::unique_ptr<platform::CSendData> frame) { queue_.Enqueue(std::move(frame)); }
    // Destroys the head; nothing on an empty queue.
    void DequeueHead() override;
    // Destroys every queued frame.
    void ClearQueue();
    int QueueSize() const override { return queue_.QueueSize(); }
    // The frame in flight, or null on an empty queue.
    platform::CSendData* QueueHead() const override { return queue_.QueueHead(); }
    // True when the head has been written by SendHead: only such a head is
    // removed by a reply.
    bool IsHeadWritten() const;

    // ---- What the replies filled in ----
    CAudio_Data* GetReceivedData() { return &received_; }
    const CAudio_Data* GetReceivedData() const { return &received_; }
    // Level i (0..11) of the last level reply; 0 for another index.
    int GetMeter(int i) const;
    int GetTemperature() const { return temperature_; }
    int GetProtection() const { return protection_; }
    // The output dump whose channel is this count minus 1 completes the
    // read-back (4 unless set).
    void SetLastOutputCount(int count) { readbackOutputs_ = count; }
    int GetLastOutputCount() const { return readbackOutputs_; }
    // Program name of slot 0..30; empty for another slot.
    platform::ByteString GetProgramName(int slot) const;
    // Device value i (0..127) of the last value reply; 0 for another index.
    int GetDeviceValue(int i) const;
    // The two texts of the text-pair reply (9 and 4 characters).
    const platform::ByteString& GetPairText1() const { return pairText1_; }
    const platform::ByteString& GetPairText2() const { return pairText2_; }

    // Access for tests and tools.
    platform::CComPort& Port() { return port_; }
    // True while the receiver is collecting a frame (its start was found).
    bool IsSynced() const { return receiver_.IsSynced(); }

private:
    struct Header {
        unsigned type = 0;
        unsigned status = 0;  // byte 2
        unsigned b3 = 0;
        unsigned block = 0;
        unsigned code = 0;  // channel or system code
        unsigned parameter = 0;
        std::size_t payloadLength = 0;
    };

    void ProcessFrame(std::span<const std::uint8_t> frame);
    void ParseReply(const Header& h, std::span<const std::uint8_t> payload);
    void ParseInputReply(const Header& h, std::span<const std::uint8_t> payload);
    void ParseOutputReply(const Header& h, std::span<const std::uint8_t> payload);
    void ParseSystemReply(const Header& h, std::span<const std::uint8_t> payload);
    // Removes the head if SendHead wrote it; an unwritten head is not the
    // request this reply answers.
    void RemoveAnsweredHead();
    void Notify(platform::UINT msg);
    // A box raised while replies are handled, shown once the receive step
    // has returned.
    void DeferBox(const QString& text, unsigned flags);
    void ShowBox(const QString& text, unsigned flags);

    platform::CWndTarget* owner_ = nullptr;
    platform::CComPort port_;
    platform::CSendDataQueue queue_;
    // The head SendHead last wrote; forgotten when it leaves the queue.
    const platform::CSendData* writtenHead_ = nullptr;

    // Receiver. Opening or closing the port resets it, which also ends a
    // read whose handler did so: the rest of its bytes are stale.
    platform::FrameReceiver receiver_{platform::kBrevikFrameLayout,
                                      [this](std::span<const std::uint8_t> frame) { ProcessFrame(frame); }};
    platform::ReadLoop readLoop_;
    int dispatching_ = 0;

    // What replies filled in.
    CAudio_Data received_;
    std::array<platform::ByteString, kProgramNameSlots> programNames_{};
    int readbackOutputs_ = kDefaultReadbackOutputs;
    platform::ByteString pairText1_;
    platform::ByteString pairText2_;
    std::array<int, kLevelCount> levels_{};
    int temperature_ = kDefaultTemperature;
    int protection_ = 0;
    std::array<int, kDeviceValueCount> deviceValues_{};

    platform::CLinkBoxes boxes_;
};

}  // namespace brevik
