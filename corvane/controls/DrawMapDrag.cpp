/*
 * Gives bounds-checked access to each channel's band pointer flags and resets them, either one
 * band's drag flags or every flag of every channel at once.
 */
#include "corvane/controls/DrawMapDrag.h"

namespace corvane {

BandPointer* CDrawMapDrag::Channel(int channel)
{
    return channel >= 0 && channel < kChannelCount ? &bands_[static_cast<std::size_t>(channel)] : nullptr;
}

const BandPointer* CDrawMapDrag::Channel(int channel) const
{
    return channel >= 0 && channel < kChannelCount ? &bands_[static_cast<std::size_t>(channel)] : nullptr;
}

void CDrawMapDrag::EndBandDrag(int channel, int band)
{
    BandPointer* p = Channel(channel);
    if (!p || band < 0 || band >= kBandCount)
        return;
    const auto b = static_cast<std::size_t>(band);
    // Only the drag flags are zeroed, so a band still under the pointer stays highlighted after
    // release.
    p->markerDrag[b] = p->leftDrag[b] = p->rightDrag[b] = 0;
}

void CDrawMapDrag::ClearBands()
{
    bands_.fill(BandPointer{});
}

}  // namespace corvane
