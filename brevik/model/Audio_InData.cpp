/*
 * The gate setters store a value, raise the gate pending flag that SendNextDirty turns into a gate
 * frame, and mark the field so that TakeDeviceValues keeps it over the device's value. The file
 * record reads and writes fields in a fixed order that existing files depend on; after a load the
 * values are limited before use.
 */
#include "brevik/model/Audio_InData.h"

#include "platform/DeviceMerge.h"

namespace brevik {

CAudio_InData::CAudio_InData() : CChannelRecord(true, 0) {}

void CAudio_InData::SetGateThreshold(std::uint8_t v)
{
    gateThreshold_ = v;
    gatePending_ = 1;
    Mark(kMarkThreshold);
}

void CAudio_InData::SetGateAttack(std::uint8_t v)
{
    gateAttack_ = v;
    gatePending_ = 1;
    Mark(kMarkAttack);
}

void CAudio_InData::SetGateRelease(std::uint8_t v)
{
    gateRelease_ = v;
    gatePending_ = 1;
    Mark(kMarkRelease);
}

void CAudio_InData::CopyFrom(const CAudio_InData& other)
{
    CopyLevelBlockFrom(other);
    tailByte_ = other.tailByte_;
    gateThreshold_ = other.gateThreshold_;
    gateAttack_ = other.gateAttack_;
    gateRelease_ = other.gateRelease_;
}

void CAudio_InData::TakeDeviceValues(const CAudio_InData& device)
{
    TakeDeviceLevelBlock(device, device.GetOn());  // an input is never held for heat
    tailByte_ = device.tailByte_;
    // A marked gate field keeps the user's value; an unmarked one takes the device's value.
    platform::TakeDeviceField(gateThreshold_, device.gateThreshold_, IsMarked(kMarkThreshold));
    platform::TakeDeviceField(gateAttack_, device.gateAttack_, IsMarked(kMarkAttack));
    platform::TakeDeviceField(gateRelease_, device.gateRelease_, IsMarked(kMarkRelease));
}

void CAudio_InData::Serialize(platform::CArchive& ar)
{
    platform::ByteString loadedName;
    SerializeNameText(ar, loadedName);
    ar.Io(reserved1_);
    ar.Io(FileOn());
    ar.Io(polarity_);
    ar.Io(delay_);
    ar.Io(gain_);
    ar.Io(levelAux_);
    ar.Io(tailByte_);
    ar.Io(levelCode_);
    ar.Io(reserved2_);
    ar.Io(channel_);
    eq_.Serialize(ar);
    if (ar.IsLoading()) {
        ApplyLoadedName(loadedName);
        // Forces on and polarity to 0/1, clamps delay and gain, and resets the name and level
        // codes, whatever the file held.
        LimitLoadedLevelBlock();
        levelAux_ = levelAux_ != 0 ? 1 : 0;  // an input reports 0 or 1
    }
}

}  // namespace brevik
