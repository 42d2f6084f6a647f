#pragma once
// What an input and an output record of Corvane share: the six equaliser
// bands, the general group, the whole-channel flag, name, channel number and
// the band the band-frame builders read gain and bandwidth from.
//
// Fields are read and written directly by their owners; no setter raises a
// changed flag by itself: whoever edits a group raises its flag. A user's
// commit also marks each field it writes (MarkUser): a live read's reply
// leaves the marked fields alone and gives every other field the device's
// newest value, so that what the user set during the read is what the
// device gets, and nothing from before the read goes with it.

#include <array>
#include <bitset>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "corvane/model/ChannelLayout.h"
#include "corvane/model/EqBand.h"
#include "platform/Archive.h"
#include "platform/DeviceMerge.h"

namespace corvane {

class CChannelData {
public:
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

    // ---- The user's marks ----
    // Marks `field`, one of this record's fields that a read reply carries
    // (name, mute, polarity, delay, gain, a band's gain, bandwidth,
    // frequency, slope or type), as written by a user's commit.
    template <class T>
    void MarkUser(const T& field)
    {
        MarkField(*this, &field, true);
    }
    bool IsUserMarked(const auto& field) const { return IsFieldMarked(*this, &field); }
    bool HasUserMarks() const { return userMarks_.any(); }
    void ClearUserMarks() { userMarks_.reset(); }

    bool operator==(const CChannelData&) const = default;

protected:
    CChannelData() = default;

    // Room for the marks of the fields of the larger record.
    static constexpr std::size_t kMarkCapacity = 64;

    // Calls fn(i, field...) for each field a read reply carries that inputs
    // and outputs share, with the same field of every record in `records`
    // and its mark index i. The name is index 0. Each record class lists
    // its own fields after these, from kSharedFieldCount on, in a
    // ForEachReplyField of its own.
    template <class Fn, class... Records>
    static void ForEachReplyField(Fn&& fn, Records&... records)
    {
        int i = 0;
        fn(i++, records.name...);
        fn(i++, records.mute...);
        fn(i++, records.polarity...);
        fn(i++, records.delay...);
        fn(i++, records.gain...);
        for (std::size_t b = 0; b < kBandCount; ++b) {
            fn(i++, records.bands[b].gain...);
            fn(i++, records.bands[b].bandwidth...);
            fn(i++, records.bands[b].frequency...);
            fn(i++, records.bands[b].slope...);
            fn(i++, records.bands[b].type...);
        }
    }
    static constexpr int kSharedFieldCount = 5 + 5 * kBandCount;

    // The mark operations of a record (`Self`), over the fields its
    // ForEachReplyField lists.
    template <class Self>
    static void MarkField(Self& self, const void* field, bool marked)
    {
        [[maybe_unused]] bool found = false;
        Self::ForEachReplyField(
            [&](int i, const auto& f) {
                if (static_cast<const void*>(&f) == field) {
                    self.userMarks_.set(static_cast<std::size_t>(i), marked);
                    found = true;
                }
            },
            self);
        assert(found && "only a field a read reply carries is marked");
    }
    template <class Self>
    static bool IsFieldMarked(const Self& self, const void* field)
    {
        bool marked = false;
        Self::ForEachReplyField(
            [&](int i, const auto& f) {
                if (static_cast<const void*>(&f) == field)
                    marked = self.userMarks_.test(static_cast<std::size_t>(i));
            },
            self);
        return marked;
    }
    // Every field but the name: what a copy or a program recall writes.
    template <class Self>
    static void MarkSettings(Self& self)
    {
        Self::ForEachReplyField([&](int i, const auto&) { self.userMarks_.set(static_cast<std::size_t>(i)); }, self);
        self.userMarks_.reset(0);
    }
    // Where a load (a read reply or a program) meets the user's values:
    // `loaded` holds the load's values and `users` the user's, and this
    // record takes, field by field, the user's value where the field is
    // marked and the load's everywhere else. A name of the user's that
    // differs from the load's raises the whole-channel flag, so that the
    // device, which has the load's name, gets the user's: a name typed, or
    // one a program recalled from the PC brought. No mark changes.
    template <class Self>
    static void MeetLoad(Self& self, const Self& loaded, const Self& users)
    {
        Self::ForEachReplyField(
            [&](int i, auto& mine, const auto& load, const auto& user) {
                mine = user;
                platform::TakeDeviceField(mine, load, self.userMarks_.test(static_cast<std::size_t>(i)));
            },
            self, loaded, users);
        if (self.userMarks_.test(0) && self.name != loaded.name)
            self.wholeChanged = 1;
    }
    // A read reply (`device`, this record with the reply's values stored).
    template <class Self>
    static void TakeDeviceFields(Self& self, const Self& device)
    {
        MeetLoad(self, device, self);
    }
    // A program loaded over a record the user has edited (`before`, the
    // record as it was).
    template <class Self>
    static void KeepUserFields(Self& self, const Self& before)
    {
        const Self loaded = self;
        MeetLoad(self, loaded, before);
    }

    std::bitset<kMarkCapacity> userMarks_;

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
