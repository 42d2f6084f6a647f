#pragma once
// One Brevik output channel: the shared record plus the limiter.

#include <cstdint>

#include "brevik/model/ChannelRecord.h"

namespace brevik {

constexpr int kMaxLimiterThreshold = 400;
constexpr int kMaxLimiterAttack = 106;
constexpr int kMaxLimiterRelease = 5;

class CAudio_OutData : public CChannelRecord {
public:
    // on 1, polarity 0, delay 0, gain 400 (0 dB), level aux 1, limiter
    // threshold 40, attack 0, release 0, codes 9/8/7, name all NUL, nothing
    // pending but the crossover filters.
    CAudio_OutData();

    // Limiter; each setter raises the limiter pending flag and marks its
    // field as the user's.
    void SetLimiterThreshold(int v);
    void SetLimiterAttack(std::uint8_t v);
    void SetLimiterRelease(std::uint8_t v);
    int GetLimiterThreshold() const { return limiterThreshold_; }
    std::uint8_t GetLimiterAttack() const { return limiterAttack_; }
    std::uint8_t GetLimiterRelease() const { return limiterRelease_; }
    std::uint8_t GetDynamicsCode() const { return dynamicsCode_; }

    bool IsLimiterPending() const { return limiterPending_ != 0; }
    void SetLimiterPending(int v) { limiterPending_ = v; }

    // Copies the level block, filters and limiter; name, codes, channel
    // number, curve settings and pending flags stay.
    void CopyFrom(const CAudio_OutData& other);
    // What a read-back gives the output, as CAudio_InData::TakeDeviceValues
    // (the limiter in place of the gate); `ownOn` is the output's own on
    // value behind the device's on byte (CHeatHold::TakeDeviceOnByte).
    void TakeDeviceValues(const CAudio_OutData& device, std::uint8_t ownOn);

    // The output's record of the program file. Loading limits the values it
    // read; see the source.
    void Serialize(platform::CArchive& ar);

private:
    std::int32_t limiterThreshold_ = 40;
    std::uint8_t limiterAttack_ = 0;
    std::uint8_t limiterRelease_ = 0;
    std::uint8_t dynamicsCode_ = kDynamicsCode;
    int limiterPending_ = 0;
};

}  // namespace brevik
