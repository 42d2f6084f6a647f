/*
 * The level-block setters store a value, raise levelPending_ and mark the field. The heat-hold
 * members mute a channel while remembering its on value in heatReturnOn_, and TakeDeviceLevelBlock
 * merges a read-back around that hold. The curve members combine the equaliser's curve with the
 * gain line for drawing.
 */
#include "brevik/model/ChannelRecord.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/CodePage.h"
#include "platform/DeviceMerge.h"

namespace brevik {

// levelAux_ starts at the value passed in, which is 0 for inputs and 1 for outputs.
CChannelRecord::CChannelRecord(bool inputChannel, std::uint8_t levelAux) : levelAux_(levelAux)
{
    eq_.Init(inputChannel, kFiltersPerChannel);
}

void CChannelRecord::SetName(const platform::ByteString& name)
{
    // PutName stores without raising the flag; only SetName raises namePending_.
    PutName(name);
    namePending_ = 1;
}

void CChannelRecord::PutName(const platform::ByteString& name)
{
    // Zero-fills first, so any bytes left from a longer earlier name are cleared and a shorter
    // name ends in NUL.
    const platform::ByteString kept = platform::WholeCharacters(name, kNameLength);
    name_.fill(0);
    std::copy(kept.begin(), kept.end(), name_.begin());
}

platform::ByteString CChannelRecord::GetName() const
{
    // Reads up to the first NUL, or all kNameLength bytes if there is none.
    const auto end = std::find(name_.begin(), name_.end(), std::uint8_t{0});
    return platform::ByteString(name_.begin(), end);
}

void CChannelRecord::SetOn(std::uint8_t on)
{
    on_ = on;
    levelPending_ = 1;
    Mark(kMarkOn);
    // A user's on choice ends any heat hold, so EndHeatHold later restores nothing.
    heatHeld_ = false;
}

void CChannelRecord::SetPolarity(std::uint8_t polarity)
{
    polarity_ = polarity;
    levelPending_ = 1;
    Mark(kMarkPolarity);
}

void CChannelRecord::SetDelay(int delay)
{
    delay_ = delay;
    levelPending_ = 1;
    Mark(kMarkDelay);
}

void CChannelRecord::SetGain(int gain)
{
    gain_ = gain;
    levelPending_ = 1;
    Mark(kMarkGain);
}

void CChannelRecord::SetLevelAux(std::uint8_t aux)
{
    levelAux_ = aux;
    levelPending_ = 1;
    Mark(kMarkLevelAux);
}

void CChannelRecord::HoldOffForHeat()
{
    // Only the first call saves on_. A repeat call while held would otherwise save the 0 it set.
    if (!heatHeld_) {
        heatHeld_ = true;
        heatReturnOn_ = on_;
    }
    on_ = 0;
    levelPending_ = 1;
}

// Returns true only when a non-zero on value was restored and a level frame raised.
bool CChannelRecord::EndHeatHold()
{
    if (!heatHeld_)
        return false;
    heatHeld_ = false;
    if (heatReturnOn_ == 0)
        return false;  // the device is off already, the heat's mute or its own
    on_ = heatReturnOn_;
    levelPending_ = 1;
    return true;
}

void CChannelRecord::ForgetHeatHold()
{
    if (heatHeld_)
        on_ = heatReturnOn_;
    heatHeld_ = false;
}

void CChannelRecord::SetCrossoverPending(int value)
{
    GetHighPass().StepSentFrequency(value);
    GetLowPass().StepSentFrequency(value);
}

void CChannelRecord::SetAllUserMarks(bool marked)
{
    // Covers the level block's marks and every equaliser filter's marks.
    userMarks_ = marked ? unsigned{kMarkAll} : 0u;
    for (int i = 0; i < eq_.GetCount(); ++i)
        eq_.GetAt(i).SetAllUserMarks(marked);
}

void CChannelRecord::SetCurveRect(const Rect& plot)
{
    plotHeight_ = plot.Height();
    plotWidth_ = plot.Width();
    for (int i = 0; i < kGridPoints; ++i)
        curve_[i] = {FreqToX(FrequencyGrid[i], plotWidth_) + kPlotLeft, plotHeight_ / 2};
    eq_.SetCurveRect(plot);
    UpdateCurve();
}

void CChannelRecord::UpdateCurve()
{
    const int zero = DbToY(0.0, plotHeight_) + kPlotTop;
    gainLine_ = DbToY(ChannelGainDb(gain_), plotHeight_) + kPlotTop;
    eq_.UpdateCurve();
    const CEQ::Curve& eqCurve = eq_.GetCurve();
    for (int i = 0; i < kGridPoints; ++i) {
        // The equaliser's y is shifted by the gain line's offset from 0 dB. For example, zero 100
        // and gainLine_ 40 move each point up by 60. The sum is done in long long and clamped so
        // it cannot overflow int.
        const long long y = static_cast<long long>(eqCurve[i].y) + gainLine_ - zero;
        curve_[i].y = static_cast<int>(std::clamp<long long>(y, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
}

void CChannelRecord::SerializeNameText(platform::CArchive& ar, platform::ByteString& loaded) const
{
    if (ar.IsStoring())
        ar.WriteString(GetName());
    else
        loaded = ar.ReadString();
}

void CChannelRecord::ApplyLoadedName(const platform::ByteString& loaded)
{
    PutName(loaded);
}

void CChannelRecord::LimitLoadedLevelBlock()
{
    // File values are reduced to the allowed range: on, heat return and polarity to 0/1, delay and
    // gain clamped.
    on_ = on_ != 0 ? 1 : 0;
    heatReturnOn_ = heatReturnOn_ != 0 ? 1 : 0;
    polarity_ = polarity_ != 0 ? 1 : 0;
    delay_ = std::clamp(delay_, 0, kMaxDelayIndex);
    gain_ = std::clamp(gain_, 0, kMaxChannelGainIndex);
    nameCode_ = kNameCode;
    levelCode_ = kLevelCode;
}

void CChannelRecord::CopyLevelBlockFrom(const CChannelRecord& other)
{
    on_ = other.on_;
    polarity_ = other.polarity_;
    delay_ = other.delay_;
    gain_ = other.gain_;
    levelAux_ = other.levelAux_;
    eq_.CopyFrom(other.eq_);
}

void CChannelRecord::TakeDeviceLevelBlock(const CChannelRecord& device, std::uint8_t ownOn)
{
    // While held, on_ stays 0, and the user's or device's on value goes into heatReturnOn_
    // instead.
    if (heatHeld_) {
        platform::TakeDeviceField(heatReturnOn_, ownOn, IsMarked(kMarkOn));
        if (device.on_ != 0)
            levelPending_ = 1;  // the device goes quiet too
    } else {
        platform::TakeDeviceField(on_, ownOn, IsMarked(kMarkOn));
        if (on_ != device.on_)
            levelPending_ = 1;  // the device still holds the heat's mute
    }
    platform::TakeDeviceField(polarity_, device.polarity_, IsMarked(kMarkPolarity));
    platform::TakeDeviceField(delay_, device.delay_, IsMarked(kMarkDelay));
    platform::TakeDeviceField(gain_, device.gain_, IsMarked(kMarkGain));
    platform::TakeDeviceField(levelAux_, device.levelAux_, IsMarked(kMarkLevelAux));
    eq_.TakeDeviceValues(device.eq_);
}

}  // namespace brevik
