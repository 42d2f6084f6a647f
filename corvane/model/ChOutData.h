#pragma once
// One Corvane output channel as the device stores it.

#include <cstdint>

#include "ChannelData.h"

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

    // What a live read reply gives the output, as CChInData::TakeDeviceValues.
    void TakeDeviceValues(const CChOutData& device, const CChOutData& atLink);

    // Takes name and settings from a stored program's output part. Band
    // frequency values, flags, channel number and current band stay as they
    // were; no flag is raised.
    void LoadFromProgram(const OutputProgramPart& part);

    // Live-settings archive. The name is archived as its first 4 bytes only
    // (files and devices rely on that layout), so a loaded name has at most 4.
    // Loading is all-or-nothing: on a short archive ArchiveError is thrown
    // and the record is unchanged.
    void Serialize(platform::CArchive& ar);

    bool operator==(const CChOutData&) const = default;

private:
    void SerializeFields(platform::CArchive& ar);
};

}  // namespace corvane
