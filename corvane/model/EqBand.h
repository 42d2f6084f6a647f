#pragma once
// One of the six parametric equaliser bands of a Corvane channel record, in
// the device's own units.

#include <cstdint>

#include "platform/Archive.h"

namespace corvane {

struct EqBand {
    std::uint16_t gain = 200;        // gain step 0..400, 200 = 0 dB, 0.1 dB per step
    std::uint8_t bandwidth = 0;      // bandwidth step 0..59 = 0.05 .. 3.00 octaves
    std::uint16_t frequency = 136;   // Compact: grid index 0..240 (136 = 1 kHz); Wide: hertz
    double frequencyValue = 20.0;    // carried, copied and archived; nothing computes with it
    std::uint8_t slope = 0;          // shelf slope: 0 = 6 dB, 1 = 12 dB
    std::uint8_t type = 0;           // 0 parametric, 1 low shelf, 2 high shelf
    int changed = 0;                 // the band frame must be sent

    // Live-settings archive layout of a band (15 bytes).
    void Serialize(platform::CArchive& ar)
    {
        ar.Io(bandwidth);
        ar.Io(frequency);
        ar.Io(frequencyValue);
        ar.Io(gain);
        ar.Io(slope);
        ar.Io(type);
    }

    // Takes another band's settings (not its changed flag); a channel copy
    // leaves the carried frequency value of an output's bands alone.
    void CopySettingsFrom(const EqBand& other, bool withFrequencyValue)
    {
        bandwidth = other.bandwidth;
        gain = other.gain;
        frequency = other.frequency;
        if (withFrequencyValue)
            frequencyValue = other.frequencyValue;
        slope = other.slope;
        type = other.type;
    }

    // Takes a stored program's band; its bandwidth is 16 bits wide there and
    // only the low byte is kept. The frequency value and flag stay.
    template <typename StoredBand>
    void LoadFromProgram(const StoredBand& from)
    {
        frequency = from.frequency;
        gain = from.gain;
        bandwidth = static_cast<std::uint8_t>(from.bandwidth & 0xFF);
        slope = from.slope;
        type = from.type;
    }

    bool operator==(const EqBand&) const = default;
};

}  // namespace corvane
