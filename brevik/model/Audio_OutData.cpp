/*
 * The limiter setters store a value, raise the limiter pending flag for SendNextDirty and mark the
 * field so that a read-back keeps it. Read-back, copy and file handling follow the input channel's
 * pattern, with the limiter in place of the gate.
 */
#include "brevik/model/Audio_OutData.h"

#include <algorithm>

#include "platform/DeviceMerge.h"

namespace brevik {

CAudio_OutData::CAudio_OutData() : CChannelRecord(false, 1) {}

void CAudio_OutData::SetLimiterThreshold(int v)
{
    limiterThreshold_ = v;
    limiterPending_ = 1;
    Mark(kMarkThreshold);
}

void CAudio_OutData::SetLimiterAttack(std::uint8_t v)
{
    limiterAttack_ = v;
    limiterPending_ = 1;
    Mark(kMarkAttack);
}

void CAudio_OutData::SetLimiterRelease(std::uint8_t v)
{
    limiterRelease_ = v;
    limiterPending_ = 1;
    Mark(kMarkRelease);
}

void CAudio_OutData::CopyFrom(const CAudio_OutData& other)
{
    CopyLevelBlockFrom(other);
    limiterThreshold_ = other.limiterThreshold_;
    limiterAttack_ = other.limiterAttack_;
    limiterRelease_ = other.limiterRelease_;
}

void CAudio_OutData::TakeDeviceValues(const CAudio_OutData& device, std::uint8_t ownOn)
{
    // ownOn replaces the device's on byte, so an output held for heat merges its own on value
    // rather than the device's mute.
    TakeDeviceLevelBlock(device, ownOn);
    platform::TakeDeviceField(limiterThreshold_, device.limiterThreshold_, IsMarked(kMarkThreshold));
    platform::TakeDeviceField(limiterAttack_, device.limiterAttack_, IsMarked(kMarkAttack));
    platform::TakeDeviceField(limiterRelease_, device.limiterRelease_, IsMarked(kMarkRelease));
}

void CAudio_OutData::Serialize(platform::CArchive& ar)
{
    platform::ByteString loadedName;
    SerializeNameText(ar, loadedName);
    ar.Io(reserved1_);
    // The name code read here is replaced by kNameCode in LimitLoadedLevelBlock.
    ar.Io(nameCode_);
    ar.Io(FileOn());
    ar.Io(gain_);
    ar.Io(polarity_);
    ar.Io(levelAux_);
    ar.Io(delay_);
    ar.Io(levelCode_);
    ar.Io(reserved2_);
    ar.Io(limiterThreshold_);
    ar.Io(limiterAttack_);
    ar.Io(limiterRelease_);
    ar.Io(dynamicsCode_);
    ar.Io(channel_);
    eq_.Serialize(ar);
    if (ar.IsLoading()) {
        ApplyLoadedName(loadedName);
        LimitLoadedLevelBlock();
        // Out-of-range file values are pulled into range: threshold 500 becomes 400 and -3 becomes
        // 0, attack 200 becomes 106, release 9 becomes 5.
        limiterThreshold_ = std::clamp(limiterThreshold_, 0, kMaxLimiterThreshold);
        limiterAttack_ = std::min<std::uint8_t>(limiterAttack_, kMaxLimiterAttack);
        limiterRelease_ = std::min<std::uint8_t>(limiterRelease_, kMaxLimiterRelease);
        // The stored dynamics code is ignored; kDynamicsCode is restored on every load.
        dynamicsCode_ = kDynamicsCode;
    }
}

}  // namespace brevik
