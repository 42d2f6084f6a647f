#pragma once
// What Brevik's input and output records have in common: the level block
// (on, polarity, delay, gain, level aux), the name, the frame codes, the
// filter list, the channel curve for the graph and the name and level
// pending flags. CAudio_InData and CAudio_OutData add the noise gate or the
// limiter and their own program-file records.

#include <array>
#include <cstdint>

#include "brevik/model/DataDefine.h"
#include "brevik/model/EQ.h"
#include "platform/Archive.h"

namespace brevik {

constexpr int kNameLength = 8;
constexpr int kMaxDelayIndex = 3799;
constexpr int kMaxChannelGainIndex = 520;
constexpr int kZeroDbChannelGain = 400;
// Parameter bytes of a record's frames.
constexpr std::uint8_t kNameCode = 9;
constexpr std::uint8_t kLevelCode = 8;
constexpr std::uint8_t kDynamicsCode = 7;
// Filters per channel: six equaliser bands, the high-pass and the low-pass.
constexpr int kFiltersPerChannel = 8;
constexpr int kBandsPerChannel = kFiltersPerChannel - 2;

// What a channel's level block tells the heat's hold, noted on its frame as
// it is built (platform::CSendData::SetBuilderNote): whose block it is, the
// on byte it carries and the output's own on value it stands for (the same,
// but while the heat holds the output off: then the byte is the heat's mute
// and the block stands for what the output returns to).
struct LevelBlockNote {
    bool input = false;
    int index = 0;  // the record's index among the inputs or the outputs
    std::uint8_t on = 0;
    std::uint8_t standsFor = 0;
};

class CChannelRecord {
public:
    using Curve = std::array<Point, kGridPoints>;
    using NameBytes = std::array<std::uint8_t, kNameLength>;

    // Element indexes of the crossover filters (also the graph's notify codes).
    static constexpr int HighPassIndex() { return kFiltersPerChannel - 2; }
    static constexpr int LowPassIndex() { return kFiltersPerChannel - 1; }

    // Name: its whole characters within 8 bytes, the rest NUL (PutName);
    // raises the name pending flag.
    void SetName(const platform::ByteString& name);
    const NameBytes& GetNameBytes() const { return name_; }
    // The name's bytes up to the first NUL.
    platform::ByteString GetName() const;

    // The level block; each setter raises the level pending flag and marks
    // its field as the user's.
    void SetOn(std::uint8_t on);
    std::uint8_t GetOn() const { return on_; }
    void SetPolarity(std::uint8_t polarity);
    std::uint8_t GetPolarity() const { return polarity_; }
    void SetDelay(int delay);
    int GetDelay() const { return delay_; }
    // Gain index 0..520, 400 = 0 dB.
    void SetGain(int gain);
    int GetGain() const { return gain_; }
    void SetLevelAux(std::uint8_t aux);
    std::uint8_t GetLevelAux() const { return levelAux_; }

    // The program's own mute for heat, not the user's: on goes to 0 and the
    // level block becomes pending, and the field's mark stays as it was. The
    // record keeps what the output returns to when the heat has passed: its
    // on value when the hold began, the device's own from a read-back that
    // arrives meanwhile (unless the user marked the field) and the on value
    // of a program file loaded meanwhile; a program file stores it in place
    // of the mute. The user's own SetOn ends the hold: the user's value
    // stands, during the heat and after it. The hold outlasts the link to
    // its processor (CHeatHold says when it starts and ends).
    void HoldOffForHeat();
    // The heat has passed: a held record takes back what it returns to,
    // unmarked (the level block pending when that is on). True when the
    // output is on again.
    bool EndHeatHold();
    bool IsHeldForHeat() const { return heatHeld_; }
    // What the output returns to when the heat has passed: its on value
    // when not held.
    std::uint8_t GetHeatReturnOn() const { return heatHeld_ ? heatReturnOn_ : on_; }

    // The output's own on value a level block built now stands for
    // (LevelBlockNote).
    std::uint8_t LevelBlockStandsFor() const { return GetHeatReturnOn(); }
    // The link goes to another processor: a hold for the last one's heat
    // ends without a frame, the output back at what it returns to (the
    // read-back gives it the other processor's own value).
    void ForgetHeatHold();

    std::uint8_t GetNameCode() const { return nameCode_; }
    std::uint8_t GetLevelCode() const { return levelCode_; }

    void SetChannelNumber(std::uint8_t channel) { channel_ = channel; }
    std::uint8_t GetChannelNumber() const { return channel_; }

    void SetCurveShown(int shown) { curveShown_ = shown; }
    bool IsCurveVisible() const { return curveShown_ != 0; }
    void SetCurveColor(Rgb colour) { colour_ = colour; }
    Rgb GetCurveColor() const { return colour_; }

    bool IsLevelPending() const { return levelPending_ != 0; }
    bool IsNamePending() const { return namePending_ != 0; }
    void SetLevelPending(int v) { levelPending_ = v; }
    void SetNamePending(int v) { namePending_ = v; }
    // The sending step with the value on the high-pass, then the low-pass.
    void SetCrossoverPending(int value);

    // The user's marks of the record and its filters: what the setters wrote
    // since the link started (the read-back leaves those fields alone). The
    // link's start clears them with the pending flags; a program recall
    // marks everything it pends.
    void SetAllUserMarks(bool marked);

    // Filters: elements 0..5 bands, 6 high-pass, 7 low-pass. An index outside
    // the list throws std::out_of_range.
    CEQ& GetEq() { return eq_; }
    const CEQ& GetEq() const { return eq_; }
    CFilter& GetFilter(int i) { return eq_.GetAt(i); }
    const CFilter& GetFilter(int i) const { return eq_.GetAt(i); }
    int GetBandCount() const { return eq_.GetCount() - 2; }
    int GetFilterCount() const { return eq_.GetCount(); }
    CFilter& GetHighPass() { return eq_.GetAt(HighPassIndex()); }
    const CFilter& GetHighPass() const { return eq_.GetAt(HighPassIndex()); }
    CFilter& GetLowPass() { return eq_.GetAt(LowPassIndex()); }
    const CFilter& GetLowPass() const { return eq_.GetAt(LowPassIndex()); }
    // Parameter byte of the crossover frame.
    std::uint8_t GetCrossoverId() const { return GetHighPass().GetBandId(); }

    // Plot size, x of the curve points, the filters' geometry, then the curve.
    void SetCurveRect(const Rect& plot);
    // The filters' summed response moved by the channel gain.
    void UpdateCurve();
    const Curve& GetCurve() const { return curve_; }
    // y of the channel gain on the graph.
    int GetGainLine() const { return gainLine_; }
    int GetPlotWidth() const { return plotWidth_; }
    int GetPlotHeight() const { return plotHeight_; }

protected:
    CChannelRecord(bool inputChannel, std::uint8_t levelAux);

    // Puts a name into the 8-byte field: what platform::WholeCharacters keeps
    // of it within the field, the rest NUL. A two-byte character that does
    // not fit is left out whole, and so is a lead byte left at the end
    // without its trail byte, as a program file saved before names were cut
    // so may hold. The name frame carries the field as it is.
    void PutName(const platform::ByteString& name);

    // The name text of the program file: stored from the name, loaded into
    // a scratch text that ApplyLoadedName puts into the name at the end, as
    // PutName does.
    void SerializeNameText(platform::CArchive& ar, platform::ByteString& loaded) const;
    void ApplyLoadedName(const platform::ByteString& loaded);
    // The on value a program file holds: what a held output returns to,
    // else the output's on.
    std::uint8_t& FileOn() { return heatHeld_ ? heatReturnOn_ : on_; }
    // Limits the loaded level block to what the device's replies can carry
    // and puts back the fixed frame codes.
    void LimitLoadedLevelBlock();
    // The level block as a read-back copies it (no pending flag).
    void CopyLevelBlockFrom(const CChannelRecord& other);
    // The level block and the filters as a read-back gives them: each field
    // the user marked stays, every other takes the device's value; `ownOn`
    // is the output's own on value behind the device's on byte, which is
    // the heat's mute where the device was told so (CHeatHold). A record
    // held for heat takes it as what it returns to, and its level block
    // becomes pending when the device's output is on, so the device goes
    // quiet too. One whose hold has ended since (the heat passed) takes it,
    // pending when it differs from what the device does, so the device
    // plays again.
    void TakeDeviceLevelBlock(const CChannelRecord& device, std::uint8_t ownOn);

    // The user's marks of the record's own fields, one bit a field; the
    // dynamics bits are the gate's or the limiter's three settings.
    enum : unsigned {
        kMarkOn = 1u << 0,
        kMarkPolarity = 1u << 1,
        kMarkDelay = 1u << 2,
        kMarkGain = 1u << 3,
        kMarkLevelAux = 1u << 4,
        kMarkThreshold = 1u << 5,
        kMarkAttack = 1u << 6,
        kMarkRelease = 1u << 7,
        kMarkAll = (1u << 8) - 1,
    };
    void Mark(unsigned fields) { userMarks_ |= fields; }
    bool IsMarked(unsigned field) const { return (userMarks_ & field) != 0; }

    Curve curve_{};
    int gainLine_ = 0;
    int plotHeight_ = 0;
    int plotWidth_ = 0;
    CEQ eq_;
    NameBytes name_{};
    std::uint8_t nameCode_ = kNameCode;
    std::int32_t reserved1_ = 0;
    std::uint8_t on_ = 1;
    std::uint8_t polarity_ = 0;
    std::int32_t delay_ = 0;
    std::int32_t gain_ = kZeroDbChannelGain;
    std::uint8_t levelAux_ = 0;
    std::uint8_t levelCode_ = kLevelCode;
    std::int32_t reserved2_ = 0;
    std::uint8_t channel_ = 0;
    int curveShown_ = 0;
    Rgb colour_;
    int levelPending_ = 0;
    int namePending_ = 0;
    unsigned userMarks_ = 0;
    bool heatHeld_ = false;
    std::uint8_t heatReturnOn_ = 0;
};

}  // namespace brevik
