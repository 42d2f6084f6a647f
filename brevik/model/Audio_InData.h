#pragma once
// One Brevik input channel: the shared record plus the noise gate and the
// tail byte of the device's input dump.

#include <cstdint>

#include "brevik/model/ChannelRecord.h"

namespace brevik {

class CAudio_InData : public CChannelRecord {
public:
    // on 1, polarity 0, delay 0, gain 400 (0 dB), level aux 0, gate 0/0/0,
    // codes 9/8/7, name all NUL, nothing pending but the crossover filters.
    CAudio_InData();

    // Stores the low 8 bits; no pending flag.
    void SetTailByte(int tail) { tailByte_ = tail & 0xFF; }
    int GetTailByte() const { return tailByte_; }

    // Noise gate; each setter raises the gate pending flag and marks its
    // field as the user's.
    void SetGateThreshold(std::uint8_t v);
    void SetGateAttack(std::uint8_t v);
    void SetGateRelease(std::uint8_t v);
    std::uint8_t GetGateThreshold() const { return gateThreshold_; }
    std::uint8_t GetGateAttack() const { return gateAttack_; }
    std::uint8_t GetGateRelease() const { return gateRelease_; }
    std::uint8_t GetDynamicsCode() const { return dynamicsCode_; }

    bool IsGatePending() const { return gatePending_ != 0; }
    void SetGatePending(int v) { gatePending_ = v; }

    // Copies the level block, tail byte, filters and gate; name, codes,
    // channel number, curve settings and pending flags stay.
    void CopyFrom(const CAudio_InData& other);
    // What a read-back gives the input: as CopyFrom, but every field the
    // user marked (SetAllUserMarks) stays, an edit to be sent, while the
    // fields around it take the device's values, so that nothing stale is
    // sent with it. No pending flag changes, but for a crossover filter left
    // with nothing to send.
    void TakeDeviceValues(const CAudio_InData& device);

    // The input's record of the program file (it carries neither the gate nor
    // the name code). Loading limits the values it read; see the source.
    void Serialize(platform::CArchive& ar);

private:
    std::int32_t tailByte_ = 0;
    std::uint8_t gateThreshold_ = 0;
    std::uint8_t gateAttack_ = 0;
    std::uint8_t gateRelease_ = 0;
    std::uint8_t dynamicsCode_ = kDynamicsCode;
    int gatePending_ = 0;
};

}  // namespace brevik
