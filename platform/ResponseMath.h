#pragma once
// Magnitude responses of the equaliser bands and crossover filters, as both
// programs draw them: digital biquad cascades at 96000 Hz, evaluated at the
// 241 FrequencyGrid points, in dB. No widgets; frequencies are hertz, gains dB,
// bandwidths octaves.
//
// Every function writes all 241 entries of its output (except BandResponse
// for an unknown band type, which leaves the output untouched). Codes outside
// their tables (filter type, slope index, shelf slope, shelf kind) are limited
// to the nearest valid code before any lookup, so no input reads outside a
// table. The responses are meant for frequencies inside 0 .. 48000 Hz
// (exclusive) and positive bandwidths; for any other input (a setting read
// unchecked from a file) every value is still a number within +-1000 dB.
#include <array>

#include "platform/FrequencyGrid.h"

namespace platform {

// One value per FrequencyGrid point, dB.
using GridCurve = std::array<double, kGridPoints>;

// Crossover family (FilterType).
enum FilterTypeCode : int {
    kFilterLinkwitzRiley = 0,  // "L_R"
    kFilterBessel = 1,         // "Bessel"
    kFilterButterworth = 2,    // "BTWorth"
};

// Crossover slope (SlopeIndex): 12, 18, 24, 48 dB per octave.
enum SlopeIndexCode : int {
    kSlope12 = 0,
    kSlope18 = 1,
    kSlope24 = 2,
    kSlope48 = 3,
};

// Equaliser band type and shelf slope (0: S = 0.5, "6 dB"; 1: S = 1.3, "12 dB").
enum BandTypeCode : int {
    kBandPeaking = 0,
    kBandLowShelf = 1,
    kBandHighShelf = 2,
};

int ClampFilterType(int type);    // 0..2
int ClampSlopeIndex(int slope);   // 0..3
int ClampShelfSlope(int slope);   // 0..1
int ClampGridIndex(int index);    // 0..240

// Peaking (bell) band at f0 with gain G and a bandwidth in octaves.
// G = 0 gives exactly 0 dB everywhere.
void PeakingResponse(double f0Hz, double gainDb, double octaves, GridCurve& out);

// Low shelf (kBandLowShelf) or high shelf (kBandHighShelf; any other kind is
// limited to 1..2) with shelf slope 0 or 1. G = 0 gives exactly 0 dB.
void ShelfResponse(int kind, int shelfSlope, double f0Hz, double gainDb, GridCurve& out);

// Band of type 0..2: the peaking or shelf response. Any other type leaves
// `out` as it was and returns false.
bool BandResponse(int type, int shelfSlope, double f0Hz, double gainDb, double octaves,
                  GridCurve& out);

// Crossover high-pass / low-pass of a FilterType and SlopeIndex at corner f0.
void HighPassResponse(double f0Hz, int filterType, int slopeIndex, GridCurve& out);
void LowPassResponse(double f0Hz, int filterType, int slopeIndex, GridCurve& out);

}  // namespace platform
