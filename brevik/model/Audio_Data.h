#pragma once
// One complete Brevik program of device settings: input source, program
// name, device id, the four input and eight output records, and the fields
// the device reports in its system replies. The document holds one (the
// program the user edits and the program file stores); the link engine holds
// another that replies are parsed into.
//
// The frame builders and the next-change scheduler belong to this class
// too; they live in a source file of their own.

#include <array>
#include <cstdint>
#include <memory>

#include "brevik/model/Audio_InRoute.h"
#include "brevik/model/Audio_OutRoute.h"
#include "brevik/model/DataDefine.h"
#include "platform/Archive.h"
#include "platform/SendData.h"

namespace brevik {

constexpr int kDeviceTextCount = 9;
// The outputs the main view shows (lamps, MUTE buttons), the link reads back
// and the heat's hold covers: outputs 0 .. kViewOutputs - 1.
constexpr int kViewOutputs = 4;
// First value of every program file this program writes.
constexpr std::int32_t kProgramFileHeader = 1;

class CAudio_Data {
public:
    // Source 0, program name "NewProgram", device id 0, download 0; inputs
    // "A".."D" and outputs "1".."8", every name and every crossover filter
    // pending.
    CAudio_Data();

    // Records: inputs 0..3, outputs 0..7; another index throws std::out_of_range.
    CAudio_InData& GetInput(int i) { return inputs_.GetAt(i); }
    const CAudio_InData& GetInput(int i) const { return inputs_.GetAt(i); }
    CAudio_OutData& GetOutput(int i) { return outputs_.GetAt(i); }
    const CAudio_OutData& GetOutput(int i) const { return outputs_.GetAt(i); }
    CAudio_InRoute& GetInRoute() { return inputs_; }
    const CAudio_InRoute& GetInRoute() const { return inputs_; }
    CAudio_OutRoute& GetOutRoute() { return outputs_; }
    const CAudio_OutRoute& GetOutRoute() const { return outputs_; }

    // Plain stores: no pending flag, no frame.
    // Source: 0 "Analog", 1 "Digital_Left", 2 "Digital_Right" (stored unchecked).
    int GetSource() const { return source_; }
    void SetSource(int source) { source_ = source; }
    const platform::ByteString& GetProgramName() const { return programName_; }
    void SetProgramName(const platform::ByteString& name) { programName_ = name; }

    // Byte 2 of every frame (low 8 bits).
    int GetDeviceId() const { return deviceId_; }
    void SetDeviceId(int id) { deviceId_ = id; }
    // Byte 3 of every write frame; nothing changes it.
    int GetB3() const { return b3_; }

    // While set, the scheduler holds back the level blocks until everything
    // else has been sent.
    int GetDownloadMode() const { return download_; }
    void SetDownloadMode(int download) { download_ = download; }

    // What the device reports in its system replies; nothing reads it.
    // Texts 1..9; another number is ignored (and reads empty).
    void SetDeviceText(int n, const platform::ByteString& text);
    platform::ByteString GetDeviceText(int n) const;
    void SetDeviceValueA(int v) { deviceValueA_ = v; }
    void SetDeviceValueB(int v) { deviceValueB_ = v; }
    void SetDeviceValueC(int v) { deviceValueC_ = v; }
    int GetDeviceValueA() const { return deviceValueA_; }
    int GetDeviceValueB() const { return deviceValueB_; }
    int GetDeviceValueC() const { return deviceValueC_; }

    // First value of the program file; a loaded value is kept as it was.
    std::int32_t GetFileHeader() const { return fileHeader_; }

    // ---- Frames and the next-change scheduler (Audio_DataFrames.cpp) ----
    // Every builder returns a new frame (the caller owns it and normally
    // queues it, which marks it to be sent); none changes a pending flag.
    // A level block carries its LevelBlockNote. Frames carry
    // the low 8 bits of the device id; values wider than their field are
    // truncated. A channel builder takes the record at that index (inputs
    // 0..3, outputs 0..7; another index throws std::out_of_range) and writes
    // the record's own channel number.
    using Frame = std::unique_ptr<platform::CSendData>;

    Frame BuildSourceFrame() const;
    // Addressed to the current device id, carrying the new one.
    Frame BuildDeviceIdFrame(int newId) const;
    // A read request with b3 in byte 3 (blocks BLOCK_INPUT, BLOCK_OUTPUT
    // with a channel, BLOCK_SYSTEM with a system code).
    Frame BuildReadRequest(int b3, int block, int code) const;
    Frame BuildLevelPoll() const;
    Frame BuildTemperaturePoll() const;
    Frame BuildInputNameFrame(int channel) const;
    Frame BuildOutputNameFrame(int channel) const;
    Frame BuildInputLevelFrame(int channel) const;
    Frame BuildOutputLevelFrame(int channel) const;
    Frame BuildInputEqBandFrame(int channel, int band) const;
    Frame BuildOutputEqBandFrame(int channel, int band) const;
    // Both crossover filters' sent frequencies, alignments and slopes.
    Frame BuildInputCrossoverFrame(int channel) const;
    Frame BuildOutputCrossoverFrame(int channel) const;
    Frame BuildInputGateFrame(int channel) const;
    Frame BuildOutputLimiterFrame(int channel) const;

    // The frame of the first pending item in the fixed scan order (inputs
    // 0..3, then outputs 0..7; per channel: name, bands, high-pass,
    // low-pass, gate or limiter, level block), with that item's pending
    // state cleared or its crossover ramp stepped; null when nothing is
    // pending. While download is set the level blocks are passed over; a
    // scan that reaches the end of the last output clears download.
    Frame SendNextDirty();
    // The link goes to another processor: every output's hold for the
    // last one's heat ends (CChannelRecord::ForgetHeatHold).
    void ForgetHeatHold();
    // 1: input 0 and outputs 0..3 become entirely pending, every field
    // marked as the user's; 0: all twelve channels stop being pending and
    // lose their marks, except that a crossover filter still on its way to
    // its frequency takes one step and stays pending.
    void SetAllDirty(int value);

    // Lays out every record's curve and filters on the graph's plot.
    void SetCurveRect(const Rect& plot);
    int GetPlotWidth() const { return plotWidth_; }
    int GetPlotHeight() const { return plotHeight_; }

    // The program file, field by field without tags or counts. Storing writes
    // it; loading reads it into this program in place and throws
    // platform::ArchiveError on a short or malformed file, leaving whatever
    // was read so far. Use LoadProgram (ProgramFile.h) for an all-or-nothing
    // load. Values read are limited to the ranges of their fields.
    void Serialize(platform::CArchive& ar);
    // Storing only (throws ArchiveError WrongMode on a loading archive).
    void Store(platform::CArchive& ar) const;

private:
    int plotHeight_ = 0;
    int plotWidth_ = 0;
    int source_ = 0;
    std::array<platform::ByteString, kDeviceTextCount> deviceTexts_;
    int deviceValueA_ = 0;
    int deviceValueB_ = 10;
    int deviceValueC_ = 0;
    platform::ByteString programName_ = "NewProgram";
    CAudio_InRoute inputs_;
    CAudio_OutRoute outputs_;
    int deviceId_ = 0;
    int b3_ = 0;
    std::int32_t fileHeader_ = kProgramFileHeader;
    int download_ = 0;
};

}  // namespace brevik
