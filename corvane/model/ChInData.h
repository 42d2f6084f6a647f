#pragma once
// One Corvane input channel as the device stores it.

#include <cstdint>

#include "corvane/model/ChannelData.h"

namespace corvane {

struct InputProgramPart;

class CChInData : public CChannelData {
public:
    std::uint8_t switchByte = 0;       // 0 or 1; sent after mute in the Compact general frame
    std::uint8_t spareByte = 0;        // carried between records and stored programs; never sent
    std::uint16_t gateValueA = 0;      // noise-gate value carried by the gate frame; never edited
    std::uint8_t gateValueB = 0;       // as gateValueA
    std::uint8_t gateValueC = 0;       // as gateValueA
    std::uint16_t gateThreshold = 0;   // noise-gate threshold, edited by the input dialog
    std::uint8_t gateValueD = 0;       // as gateValueA
    std::uint8_t gateValueE = 0;       // as gateValueA
    int gateChanged = 0;               // the Wide gate frame must be sent

    CChInData() = default;

    // The whole name.
    const platform::ByteString& GetName() const { return name; }

    void SetGateChanged(int v) { gateChanged = v; }
    int GetGateChanged() const { return gateChanged; }

    // Copies the settings of another input: every band (frequency value
    // included), switch byte, delay, spare byte, gain, mute, polarity and gate
    // threshold. Name, channel number, current band, flags and gate values
    // A..E stay as they were.
    void CopyFrom(const CChInData& other);

    // The user's marks (see CChannelData), over the input's fields too: the
    // switch byte and the gate threshold.
    template <class T>
    void MarkUser(const T& field)
    {
        MarkField(*this, &field, true);
    }
    bool IsUserMarked(const auto& field) const { return IsFieldMarked(*this, &field); }
    // Marks every field but the name and the switch byte: a copy or a
    // program recall. No control edits the switch byte and the Wide models
    // are never sent it, so during a read it stays the device's.
    void MarkUserSettings()
    {
        MarkSettings(*this);
        MarkField(*this, &switchByte, false);
    }

    // What a live read reply gives the input: `device` is this record with
    // the reply's values stored. Each field a user's commit marked stays;
    // every other takes the device's value. No mark changes; a marked name
    // the device does not have raises the whole-channel flag.
    void TakeDeviceValues(const CChInData& device) { TakeDeviceFields(*this, device); }
    // After a program was loaded over the input (`before`, the input as it
    // was): each field a user's commit marked gets back the user's value,
    // and a marked name the program does not have raises the whole-channel
    // flag.
    void KeepUserValues(const CChInData& before) { KeepUserFields(*this, before); }

    // Takes name and settings from a stored program's input part. Band
    // frequency values, gate values A..E, flags, channel number and current
    // band stay as they were; no flag is raised.
    void LoadFromProgram(const InputProgramPart& part);

    // Live-settings archive: name, reserved 1 and 2, bands, delay, gain,
    // mute, polarity, gate threshold. Loading is all-or-nothing: on a short
    // archive ArchiveError is thrown and the record is unchanged.
    void Serialize(platform::CArchive& ar);

    bool operator==(const CChInData&) const = default;

private:
    friend class CChannelData;
    // The fields a read reply carries (CChannelData::ForEachReplyField),
    // the input's own after the shared ones.
    template <class Fn, class... Records>
    static void ForEachReplyField(Fn&& fn, Records&... records)
    {
        CChannelData::ForEachReplyField(fn, records...);
        int i = kSharedFieldCount;
        fn(i++, records.switchByte...);
        fn(i++, records.gateThreshold...);
    }

    void SerializeFields(platform::CArchive& ar);
};

}  // namespace corvane
