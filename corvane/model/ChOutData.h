#pragma once
// One Corvane output channel as the device stores it.

#include <cstdint>

#include "corvane/model/ChannelData.h"

namespace corvane {

struct OutputProgramPart;

class CChOutData : public CChannelData {
public:
    std::uint8_t sourceMask = 1;          // inputs feeding this output: bit 0 In1 .. bit 3 In4
    std::uint16_t highPassFrequency = 0;  // Compact: grid index 0..240; Wide: hertz
    std::uint8_t highPassType = 0;        // 0 Linkwitz-Riley, 1 Bessel, 2 Butterworth
    std::uint8_t highPassSlope = 0;       // 0..3 = 12, 18, 24, 48 dB per octave
    std::uint16_t lowPassFrequency = 240; // as highPassFrequency
    std::uint8_t lowPassType = 0;         // as highPassType
    std::uint8_t lowPassSlope = 0;        // as highPassSlope
    int crossoverChanged = 0;             // the crossover frame must be sent
    std::uint16_t limiterThreshold = 20;  // Compact 0..80, Wide 0..400
    std::uint8_t limiterAttack = 1;       // 0..106
    std::uint8_t limiterRelease = 0;      // 0..5
    int limiterChanged = 0;               // the limiter frame must be sent
    std::int32_t reserved3 = 0;           // carried only by the archive

    // A record made outside a route is named with eight spaces and numbered
    // as output 1 (channel 4); the route names and numbers its own.
    CChOutData()
    {
        name = "        ";
        channelNumber = 4;
    }

    // The first 8 bytes of the name, taken literally.
    platform::ByteString GetName() const { return name.substr(0, 8); }

    void SetCrossoverChanged(int v) { crossoverChanged = v; }
    int GetCrossoverChanged() const { return crossoverChanged; }
    void SetLimiterChanged(int v) { limiterChanged = v; }
    int GetLimiterChanged() const { return limiterChanged; }

    // Copies the settings of another output: every band (not the frequency
    // value), the crossover, the limiter, delay, gain, source mask, mute and
    // polarity. Name, channel number, current band and flags stay as they were.
    void CopyFrom(const CChOutData& other);

    // The user's marks (see CChannelData), over the output's fields too:
    // source mask, crossover and limiter.
    template <class T>
    void MarkUser(const T& field)
    {
        MarkField(*this, &field, true);
    }
    bool IsUserMarked(const auto& field) const { return IsFieldMarked(*this, &field); }
    // Marks every field but the name: a copy or a program recall.
    void MarkUserSettings() { MarkSettings(*this); }

    // What a live read reply gives the output, as CChInData::TakeDeviceValues.
    void TakeDeviceValues(const CChOutData& device) { TakeDeviceFields(*this, device); }
    // After a program was loaded over the output, as CChInData::KeepUserValues.
    void KeepUserValues(const CChOutData& before) { KeepUserFields(*this, before); }

    // Takes name and settings from a stored program's output part. Band
    // frequency values, flags, channel number and current band stay as they
    // were; no flag is raised.
    void LoadFromProgram(const OutputProgramPart& part);

    // Live-settings archive. The name is archived as at most its first 4
    // bytes, cut at a whole character (SerializeChannelName; files and
    // devices rely on that layout).
    // Loading is all-or-nothing: on a short archive ArchiveError is thrown
    // and the record is unchanged.
    void Serialize(platform::CArchive& ar);

    bool operator==(const CChOutData&) const = default;

private:
    friend class CChannelData;
    // The fields a read reply carries (CChannelData::ForEachReplyField),
    // the output's own after the shared ones.
    template <class Fn, class... Records>
    static void ForEachReplyField(Fn&& fn, Records&... records)
    {
        CChannelData::ForEachReplyField(fn, records...);
        int i = kSharedFieldCount;
        fn(i++, records.sourceMask...);
        fn(i++, records.highPassFrequency...);
        fn(i++, records.highPassType...);
        fn(i++, records.highPassSlope...);
        fn(i++, records.lowPassFrequency...);
        fn(i++, records.lowPassType...);
        fn(i++, records.lowPassSlope...);
        fn(i++, records.limiterThreshold...);
        fn(i++, records.limiterAttack...);
        fn(i++, records.limiterRelease...);
    }

    void SerializeFields(platform::CArchive& ar);
};

}  // namespace corvane
