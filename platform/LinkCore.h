#pragma once
// What both programs' serial links are made of: the port with its fixed
// set-up, the send queue with the frame in flight at its head, the preamble
// and the head frame written to the line, the receiver that cuts the line
// into frames and checks them, the message boxes with the process-wide
// default box hook, and the window that gets the link's messages. A
// program's link derives from CLinkCore, passes its LinkTraits and adds its
// reply handling (OnReply) and what the replies fill in; it uses the port,
// queue, window and box functions as they are, without wrapping them.
//
// The frame in flight: a reply takes the head off the queue only when
// SendHead has written that very frame (a late reply never takes off a frame
// that is still waiting to be written) and when it is the reply the head's
// request gets, as the program's matcher tells. A reply that answers
// something else, late or twice, is handled all the same but leaves the head
// where it is. A head written more than once owes the line an answer for
// each further write once its first answer has taken it off; such a late
// answer is taken as what it is (COwedAnswers) and removes nothing. Enqueue
// marks a frame to-send; from then on the head's to-send flag and wait count
// are the queue step's (CQueueStepper).
//
// Everything runs on the user-interface thread. Reply handling may notify
// windows with SendMessage, whose handlers then run inside the receive step;
// that step is never re-entered, and boxes raised inside it are shown once it
// has returned.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/FrameCheck.h"
#include "platform/FrameReceiver.h"
#include "platform/LinkQueue.h"
#include "platform/OwedAnswers.h"
#include "platform/ReadLoop.h"
#include "platform/SendData.h"
#include "platform/serial/ComPort.h"
#include "platform/wm/LinkBoxes.h"
#include "platform/wm/WndTarget.h"

namespace platform {

// The box of a port that will not open or will not take the links' settings.
inline constexpr const char* kLinkTextUnableToOpenPort = "Unable to open COM-port";
// Buttons and icon of a link box (the system's values).
inline constexpr unsigned kLinkBoxOk = 0x0000;
inline constexpr unsigned kLinkBoxIconError = 0x0010;
inline constexpr unsigned kLinkBoxIconWarning = 0x0030;

// What makes a link one program's.
struct LinkTraits {
    FrameLayout layout;
    // Written ahead of each frame, in the same write.
    std::span<const std::uint8_t> preamble;
    ReplyMatcher answers = nullptr;
    // Names the link in the log.
    const char* logName = "";
};

class CLinkCore : public ILinkQueue {
public:
    // Shows a message box: its text and its button and icon flags.
    using MessageHook = CLinkBoxes::Hook;

    ~CLinkCore() override;  // destroys the queued frames and closes the port
    CLinkCore(const CLinkCore&) = delete;
    CLinkCore& operator=(const CLinkCore&) = delete;

    // ---- Port ----
    // Closes an open port, forgets the window, opens `portName` for `window`
    // (which receives the port's notification message) and sets it up: 9600
    // baud, 8N1, no handshaking, all events. A port that will not open, or
    // that opens but refuses the set-up (it is closed again), shows "Unable
    // to open COM-port" and gives false, leaving the link without a window;
    // when this user may not open the line, a second box names the port and
    // says what to do (PortDenialNote).
    // On success `window` gets the link's messages, and whatever the line
    // held before the open is dropped unread: a late answer of another
    // link's device is not this link's. The receiver starts afresh either
    // way and the program's reply handling forgets the last link
    // (ForgetLink); the queue is not touched, so frames queued while closed
    // go out first.
    bool OpenPort(const std::string& portName, CWndTarget* window);
    // Closes the port and forgets the window, whether or not a port was
    // open; true when a port was closed (a port that closed itself when its
    // device went away counts). The receiver starts afresh and the program's
    // reply handling forgets the link (ForgetLink); the queue is not
    // touched.
    bool ClosePort();
    bool IsPortOpen() const override;

    // Writes the preamble and the head frame in one write, waiting at most
    // 150 ms; true when every byte (the frame's too) was taken. False on an
    // empty queue. From now on a reply that answers this frame takes it off
    // the queue; each write of the same head counts towards the answers it
    // is owed.
    bool SendHead() override;

    // One read of up to 150 bytes from the port, fed to the receiver. A call
    // made from a handler while an earlier call is still handling replies
    // only asks that call to read once more. Always true.
    bool OnReceive();

    // The receiver's byte path without a port: hunts for 0xFF 0xA5,
    // collects, checks and hands every good frame the bytes complete to the
    // reply handling. Bytes after the end of a frame are hunted for the next.
    void OnBytes(const std::uint8_t* data, std::size_t size);
    void OnBytes(std::span<const std::uint8_t> bytes) { OnBytes(bytes.data(), bytes.size()); }

    // The window that gets the link's messages. OpenPort and ClosePort set
    // it; this sets it without a port (tests, tools).
    void SetWindow(CWndTarget* window) { window_ = window; }
    CWndTarget* GetWindow() const { return window_; }

    // ---- Boxes ----
    // This link's box hook; without one, the default hook; without that, the
    // text goes to the log.
    void SetMessageHook(MessageHook hook) { boxes_.SetHook(std::move(hook)); }
    // The process-wide default hook of every link without a hook of its own,
    // consulted at each box, so links made before it was set use it too. The
    // program's application object sets it at start and clears it at its end.
    static void SetDefaultMessageHook(MessageHook hook);
    // Shows a box now, or (DeferBox) once the running receive step has
    // returned.
    void ShowBox(const QString& text, unsigned flags) { boxes_.Show(text, flags); }
    void DeferBox(const QString& text, unsigned flags) { boxes_.Defer(text, flags); }

    // ---- Send queue ----
    // Appends a frame marked to-send, for the queue step to write (the queue
    // owns it); a null frame queues nothing.
    void Enqueue(std::unique_ptr<CSendData> frame) { queue_.Enqueue(std::move(frame)); }
    // The frame in flight, or null on an empty queue.
    CSendData* QueueHead() const override { return queue_.QueueHead(); }
    // Destroys the head; nothing on an empty queue.
    void DequeueHead() override;
    // Destroys every queued frame and forgets the answers owed for frames
    // already gone.
    void ClearQueue();
    int QueueSize() const override { return queue_.QueueSize(); }
    // True when the head is the frame SendHead last wrote.
    bool IsHeadWritten() const;
    // Every waiting frame whose device-id byte [2] is `from` is addressed
    // to `to` instead (its check byte follows); a head already written is
    // on the line and stays as it is. Returns how many frames changed.
    int ReaddressWaiting(std::uint8_t from, std::uint8_t to);
    // Told about each head a reply takes off the queue, just before it
    // goes: the frame the device has answered.
    using AnsweredHook = std::function<void(const CSendData& frame)>;
    void SetAnsweredHook(AnsweredHook hook) { answered_ = std::move(hook); }
    // Late answers still owed for heads that were written more than once
    // and are gone; opening, closing and clearing the queue forget them.
    COwedAnswers* OwedAnswers() override { return &owed_; }

    // Access for tests and tools.
    CComPort& Port() { return port_; }
    // Frame i counted from the head, or null when there is none.
    const CSendData* QueuedAt(int index) const { return queue_.At(index); }
    // True while the receiver is collecting a frame (its start was found).
    bool IsSynced() const { return receiver_.IsSynced(); }
    // Bytes OnReceive has taken from the port since the link was made, over
    // every port it opened.
    std::size_t BytesRead() const { return bytesRead_; }
    // Good frames handed to the reply handling so far.
    std::size_t RepliesHandled() const { return repliesHandled_; }

protected:
    explicit CLinkCore(const LinkTraits& traits);

    // The port opens or closes: what the reply handling filled in belongs
    // to the link it came on and is forgotten here. Nothing by default.
    virtual void ForgetLink() {}
    // A frame whose end byte and XOR are good, for the program's reply
    // handling, with its payload (the bytes its length byte announces).
    virtual void OnReply(std::span<const std::uint8_t> frame, std::span<const std::uint8_t> payload) = 0;
    // Gives the open line the links' settings; anything but kComOk is a
    // refusal. A test link may refuse here, which no pseudo-terminal does.
    virtual long SetUpLine(CComPort& port);

    // The head, when it was written and the reply being handled answers
    // it; null otherwise (outside the reply handling too).
    const CSendData* AnsweredHead() const;
    // Called by the reply handling once the reply being handled is taken:
    // removes the head when it was written and the reply answers it. True
    // when the head went.
    bool RemoveAnsweredHead();
    // A box raised by the link itself: shown now, or deferred when raised
    // inside the receive step.
    void RaiseBox(const QString& text, unsigned flags);
    // Sends `msg` to `target`, if there is one; its handler runs at once.
    static void Notify(CWndTarget* target, UINT msg, WPARAM wParam = 0);

private:
    static MessageHook& DefaultMessageHook();
    // Checks a complete frame and hands a good one to OnReply.
    void ProcessFrame(std::span<const std::uint8_t> frame);

    LinkTraits traits_;
    CWndTarget* window_ = nullptr;
    CComPort port_;
    CSendDataQueue queue_;
    // The frame SendHead last wrote, and how often; forgotten when it
    // leaves the queue.
    const CSendData* writtenHead_ = nullptr;
    int headWrites_ = 0;
    COwedAnswers owed_;
    AnsweredHook answered_;
    std::size_t repliesHandled_ = 0;
    // The reply being handled; empty outside the reply handling.
    std::span<const std::uint8_t> reply_;
    int replying_ = 0;

    // Opening or closing the port resets the receiver, which also ends a
    // read whose handler did so: the rest of its bytes are stale.
    FrameReceiver receiver_;
    ReadLoop readLoop_;
    std::size_t bytesRead_ = 0;
    CLinkBoxes boxes_;
};

}  // namespace platform
