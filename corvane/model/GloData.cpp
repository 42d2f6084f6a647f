/*
 * Converts between bandwidth steps and octaves, and between plot coordinates and gain in dB,
 * frequency in hertz or grid index, for the curve display; each function stands alone and shares
 * no state.
 */
#include "corvane/model/GloData.h"

#include <cmath>

namespace corvane {

double BandwidthStepToOctaves(int step)
{
    return 0.05 * step + 0.05;
}

int OctavesToBandwidthStep(double octaves)
{
    // The nearest step: 1.00 octave gives (1.00 - 0.05) / 0.05 = 19, and step 19 gives 0.05 * 19 +
    // 0.05 = 1.00 again.
    return static_cast<int>(std::lround((octaves - 0.05) / 0.05));
}

int DbToY(double dB, int height)
{
    return static_cast<int>(height / 70.0 * (30.0 - dB) + 0.5);
}

int FreqToX(double hz, int width)
{
    return static_cast<int>(std::log10(hz / 20.0) * (width / 3));
}

int IndexToX(int index, int width)
{
    return static_cast<int>(index * (width / 240.0) + 0.5);
}

int XToIndex(int x, int width)
{
    const double step = width / 240.0;
    for (int i = 0; i < 240; ++i) {
        if (static_cast<int>(i * step) == x)
            return i;
        // With width 480 (step 2), x = 5 matches no exact position; it falls in 4 < 5 <= 6 at i =
        // 2 and gives index 3.
        if (i * step < x && x <= (i + 1) * step)
            return i + 1;
    }
    return 240;
}

double YToDb(int y, int height)
{
    if (height <= 0)
        return 0.0;
    const double v = 20.0 - y * 60.0 / height;
    return v > 0 ? v + 0.5 : v - 0.5;
}

}  // namespace corvane
