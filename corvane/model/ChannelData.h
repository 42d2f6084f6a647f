#pragma once
// What an input and an output record of Corvane share: the six equaliser
// bands, the general group, the whole-channel flag, name, channel number and
// the band the band-frame builders read gain and bandwidth from.
//
// Fields are read and written directly by their owners; no setter raises a
// changed flag by itself: whoever edits a group raises its flag.

#include <array>
#include <cstddef>
#include <cstdint>

#include "EqBand.h"
#include "platform/Archive.h"
#include "platform/DeviceMerge.h"

namespace corvane {

class CChannelData {
public:
    static constexpr int kBandCount = 6;

    std::int32_t reserved1 = 0;               // carried only by the archive
    std::int32_t reserved2 = 0;               // carried only by the archive
    std::array<EqBand, kBandCount> bands{};   // bands 0..5
    std::uint8_t mute = 0;                    // 0 on, 1 muted
    std::uint8_t polarity = 0;                // 0 normal, 1 inverted
    std::uint16_t delay = 50;                 // delay step code
    std::uint16_t gain = 120;                 // gain step: Compact 0..240 (120 = 0 dB), Wide 0..560 (360 = 0 dB)
    int generalChanged = 0;                   // the general frame must be sent
    int wholeChanged = 0;                     // the whole channel (name too) must be stored as program 0
    platform::ByteString name;                // channel name, device code-page bytes
    std::uint8_t channelNumber = 0;           // 0..3 inputs, 4..11 outputs; frame byte [4]
    int curBand = 0;                          // band whose gain and bandwidth band frames read

    // Band b, or nullptr when b is not 0..5 (6 means "no band" elsewhere).
    EqBand* Band(int b) { return b >= 0 && b < kBandCount ? &bands[static_cast<std::size_t>(b)] : nullptr; }
    const EqBand* Band(int b) const { return b >= 0 && b < kBandCount ? &bands[static_cast<std::size_t>(b)] : nullptr; }

    void SetName(const platform::ByteString& text) { name = text; }
    void SetChannelNumber(int n) { channelNumber = static_cast<std::uint8_t>(n); }
    std::uint8_t GetChannelNumber() const { return channelNumber; }
    // The current band is stored as given; readers of a band outside 0..5 get 0.
    void SetCurBand(int b) { curBand = b; }
    int GetCurBand() const { return curBand; }
    static constexpr int GetBandCount() { return kBandCount; }

    // Band accessors ignore a band outside 0..5 (and read 0 for it).
    void SetBandGain(int b, int v)
    {
        if (EqBand* band = Band(b))
            band->gain = static_cast<std::uint16_t>(v);
    }
    std::uint16_t GetCurBandGain() const
    {
        const EqBand* band = Band(curBand);
        return band ? band->gain : 0;
    }
    // Keeps the low 8 bits of v.
    void SetBandBandwidth(int b, int v)
    {
        if (EqBand* band = Band(b))
            band->bandwidth = static_cast<std::uint8_t>(v & 0xFF);
    }
    std::uint8_t GetCurBandBandwidth() const
    {
        const EqBand* band = Band(curBand);
        return band ? band->bandwidth : 0;
    }
    void SetBandChanged(int b, int v)
    {
        if (EqBand* band = Band(b))
            band->changed = v;
    }
    int GetBandChanged(int b) const
    {
        const EqBand* band = Band(b);
        return band ? band->changed : 0;
    }

    void SetGeneralChanged(int v) { generalChanged = v; }
    int GetGeneralChanged() const { return generalChanged; }
    void SetWholeChanged(int v) { wholeChanged = v; }
    int GetWholeChanged() const { return wholeChanged; }

    bool operator==(const CChannelData&) const = default;

protected:
    CChannelData() = default;

    // The name, general group and bands of a read reply (`device`, this
    // record with the reply's values stored), each field as
    // platform::TakeDeviceField says against `atLink`, the record as the
    // link started. A raised whole-channel flag holds every group and the
    // name. No flag changes.
    void TakeDeviceChannel(const CChannelData& device, const CChannelData& atLink)
    {
        const bool whole = wholeChanged != 0;
        platform::TakeDeviceField(name, device.name, atLink.name, whole);
        const bool general = whole || generalChanged != 0;
        platform::TakeDeviceField(mute, device.mute, atLink.mute, general);
        platform::TakeDeviceField(polarity, device.polarity, atLink.polarity, general);
        platform::TakeDeviceField(delay, device.delay, atLink.delay, general);
        platform::TakeDeviceField(gain, device.gain, atLink.gain, general);
        for (std::size_t b = 0; b < bands.size(); ++b) {
            EqBand& band = bands[b];
            const EqBand& from = device.bands[b];
            const EqBand& was = atLink.bands[b];
            const bool held = whole || band.changed != 0;
            platform::TakeDeviceField(band.gain, from.gain, was.gain, held);
            platform::TakeDeviceField(band.bandwidth, from.bandwidth, was.bandwidth, held);
            platform::TakeDeviceField(band.frequency, from.frequency, was.frequency, held);
            platform::TakeDeviceField(band.slope, from.slope, was.slope, held);
            platform::TakeDeviceField(band.type, from.type, was.type, held);
        }
    }

    // Archive part shared by both records: reserved 1 and 2, then bands 0..5.
    void SerializeReservedAndBands(platform::CArchive& ar)
    {
        ar.Io(reserved1);
        ar.Io(reserved2);
        for (EqBand& band : bands)
            band.Serialize(ar);
    }
};

}  // namespace corvane
