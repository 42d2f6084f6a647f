#pragma once
// Pointer state of Corvane's response-curve display, without a window: for
// every channel, which band marker or bandwidth handle is under the pointer
// (hover) or grabbed (drag), and the same for the six crossover elements.
// The display widget owns one and registers it with its data, which clears
// the band flags when it initialises its curves and the crossover flags when
// it loads a crossover.
#include <array>

#include "corvane/controls/DrawMapData.h"

namespace corvane {

// Crossover pointer flags: hover and drag of the six crossover elements.
enum CrossoverFlag : int {
    kHpMarkerHover, kHpMarkerDrag, kHpLeftHover, kHpLeftDrag, kHpRightHover, kHpRightDrag,
    kLpMarkerHover, kLpMarkerDrag, kLpLeftHover, kLpLeftDrag, kLpRightHover, kLpRightDrag,
    kCrossoverFlagCount
};

// Band pointer flags of one channel, 1 while set.
struct BandPointer {
    BandArray<int> markerHover{}, markerDrag{};
    BandArray<int> leftHover{}, leftDrag{};
    BandArray<int> rightHover{}, rightDrag{};
};

class CDrawMapDrag : public IDrawMapDataObserver {
public:
    // nullptr for a channel outside 0..11.
    BandPointer* Channel(int channel);
    const BandPointer* Channel(int channel) const;
    std::array<int, kCrossoverFlagCount>& CrossoverFlags() { return crossover_; }
    const std::array<int, kCrossoverFlagCount>& CrossoverFlags() const { return crossover_; }

    // Ends the drag of a band of a channel (its hover flags stay); nothing
    // for a channel or band out of range.
    void EndBandDrag(int channel, int band);
    // Every band flag of every channel.
    void ClearBands();
    void ClearCrossover() { crossover_.fill(0); }

    void OnCurvesInitialised() override { ClearBands(); }
    void OnCrossoverLoaded() override { ClearCrossover(); }

private:
    std::array<BandPointer, kChannelCount> bands_{};
    std::array<int, kCrossoverFlagCount> crossover_{};
};

}  // namespace corvane
