#pragma once
// Brevik's link engine: the serial port, the queue of frames with the one in
// flight at its head, the receiver that cuts the port's bytes into reply
// frames and checks them, and the reply parsers that write what the device
// reports into a program of their own (the received program), the level
// values, the temperature and the protection byte.
//
// The main view (CBrevikView) owns one CCommand and hands it to its link
// logic (CViewLinkLogic, brevik/ui/core), which opens the port for the view,
// queues the frames the program's builders make, writes the head at each
// tick of the view's send timer through its queue step (CQueueStepper, which
// calls SendHead) and calls OnReceive for every "characters received" event
// the view hands on; a program recalled while connected is queued by the
// program store. The engine never decides what to send or when.
//
// Everything runs on the user-interface thread. The engine tells the view
// about replies with SendMessage, so the view's handlers (its link logic's)
// run nested inside the receive step, before the answered frame leaves the
// queue; the receive step is never re-entered, and message boxes that replies
// raise are shown only after it has returned.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include <QString>

#include "brevik/model/Audio_Data.h"
#include "platform/LinkCore.h"
#include "platform/wm/WndTarget.h"

namespace brevik {

// Texts of the parsers' boxes (OK button, platform::kLinkBoxOk): an input
// dump (or an output dump) of the wrong length; a program-name reply of the
// wrong length, or too many device values.
inline constexpr const char* kTextInputLengthError = "输入数据长度错误";
inline constexpr const char* kTextDataLengthError = "数据苌度错";

// Everything but the reply parsers and their stores is the links' shared
// core (platform::CLinkCore), used as it is: the port (OpenPort, ClosePort,
// IsPortOpen, Port), the window that gets the engine's messages (SetWindow,
// GetWindow), the receive step (OnReceive, OnBytes, IsSynced), the queue
// (Enqueue, which marks a frame to be written, QueueHead, DequeueHead,
// ClearQueue, QueueSize, ReaddressWaiting), SendHead (the preamble 0xFF,
// 0xA5, 0xA5 and the frame in one write) and the boxes (SetMessageHook, the
// process-wide SetDefaultMessageHook, ShowBox, DeferBox). A reply takes the
// written head off the queue only when it answers the head's request
// (AnswersRequest).
//
// What a read asks for (a channel's dump, the source) is stored only from
// the reply that answers the written head; any other such reply is dropped.
// A dump or source value without its whole layout answers nothing
// (AnswersRequest): the read stays at the head, to be written again by the
// queue step as when its answer was lost, and a channel dump of another
// length shows kTextInputLengthError once per link.
// Levels, temperature and the device's other reports are stored whenever
// they come from the device the link talks to (SetDeviceId), or answer the
// written head; a report of another device on the line is dropped. What the
// replies filled in belongs to its link: opening or closing the port
// forgets it, and the received program starts again from its defaults.
class CCommand : public platform::CLinkCore {
public:
    static constexpr int kLevelCount = 12;
    static constexpr int kDeviceValueCount = 128;
    // Program names by slot 0..30 (byte 3 of the reply).
    static constexpr int kProgramNameSlots = 31;
    static constexpr int kDefaultTemperature = 21;
    static constexpr int kDefaultReadbackOutputs = 4;

    CCommand();
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;

    // The device id the link talks to; reports from another id are dropped.
    // Until it is set (tests, tools), every id's.
    void SetDeviceId(int id) { deviceId_ = static_cast<std::uint8_t>(id); }

    // ---- What the replies filled in ----
    CAudio_Data* GetReceivedData() { return &received_; }
    const CAudio_Data* GetReceivedData() const { return &received_; }
    // Whether this link has stored the answer to a read of the source
    // (BLOCK_SYSTEM, SYS_SOURCE) or of an input or output channel's dump
    // (BLOCK_INPUT or BLOCK_OUTPUT, the channel); false for anything else.
    // What was not read on this link holds the received program's defaults.
    bool HasRead(int block, int code) const;
    // Level i (0..11) of the last level reply; 0 for another index.
    int GetMeter(int i) const;
    int GetTemperature() const { return temperature_; }
    int GetProtection() const { return protection_; }
    // The output dump whose channel is this count minus 1 completes the
    // read-back (4 unless set) when it answers the read-back's last request,
    // written and waiting at the head; a late or unasked one does not.
    void SetLastOutputCount(int count) { readbackOutputs_ = count; }
    int GetLastOutputCount() const { return readbackOutputs_; }
    // Program name of slot 0..30; empty for another slot.
    platform::ByteString GetProgramName(int slot) const;
    // Device value i (0..127) of the last value reply; 0 for another index.
    int GetDeviceValue(int i) const;
    // The two texts of the text-pair reply (9 and 4 characters).
    const platform::ByteString& GetPairText1() const { return pairText1_; }
    const platform::ByteString& GetPairText2() const { return pairText2_; }

private:
    struct Header {
        unsigned type = 0;
        unsigned idOrStatus = 0;  // byte 2: the device id, a status reply's status
        unsigned b3 = 0;
        unsigned block = 0;
        unsigned code = 0;  // channel or system code
        unsigned parameter = 0;
        std::size_t payloadLength = 0;
    };

    void ForgetLink() override;
    // A report from the device the link talks to, or the answer to the head.
    bool FromLinkedDevice(const Header& h) const;
    // A checked frame, by its header, to the parsers.
    void OnReply(std::span<const std::uint8_t> frame, std::span<const std::uint8_t> payload) override;
    void ParseReply(const Header& h, std::span<const std::uint8_t> payload);
    void ParseInputReply(const Header& h, std::span<const std::uint8_t> payload);
    void ParseOutputReply(const Header& h, std::span<const std::uint8_t> payload);
    void ParseSystemReply(const Header& h, std::span<const std::uint8_t> payload);
    // The reply being handled answers the device-id write in flight. A
    // status reply to it with anything but 0 in byte 2 says the change did
    // not take: byte 2 is the id the device kept, which need not be the id
    // the write was addressed to (a program that never connected sends it
    // to device 0).
    bool AnswersIdWrite() const;

    std::optional<std::uint8_t> deviceId_;
    // What replies filled in on this link.
    CAudio_Data received_;
    bool sourceRead_ = false;
    std::array<bool, CAudio_InRoute::kCount> inputsRead_{};
    std::array<bool, CAudio_OutRoute::kCount> outputsRead_{};
    std::array<platform::ByteString, kProgramNameSlots> programNames_{};
    int readbackOutputs_ = kDefaultReadbackOutputs;
    platform::ByteString pairText1_;
    platform::ByteString pairText2_;
    std::array<int, kLevelCount> levels_{};
    int temperature_ = kDefaultTemperature;
    int protection_ = 0;
    std::array<int, kDeviceValueCount> deviceValues_{};
    // The box of a channel dump of another length has been shown on this
    // link: the read asks again, and the box is not shown again.
    bool lengthErrorShown_ = false;
};

}  // namespace brevik
