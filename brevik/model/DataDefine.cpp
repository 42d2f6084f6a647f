#include "brevik/model/DataDefine.h"

#include <cmath>
#include <limits>

namespace brevik {

namespace {

// Truncates toward zero; a value beyond what an int holds (a response far
// off the plot) stops at the int range instead of overflowing.
int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (v <= lo)
        return std::numeric_limits<int>::min();
    if (v >= hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

}  // namespace

int DbToY(double dB, int height)
{
    return TruncToInt(height / 60.0 * (20.0 - dB) + 0.5);
}

int FreqToX(double hz, int width)
{
    return TruncToInt(std::log10(hz / 20.0) * (width / 3));
}

double YToDb(int y, int height)
{
    if (height <= 0)
        return 0.0;
    const double r = 20.0 - y * 60.0 / height;
    return r > 0.0 ? r + 0.5 : r - 0.5;
}

int XToFreq(int x, int width)
{
    const int k = width / 3;
    if (k <= 0)
        return 20;
    double f = 20.0 * std::pow(10.0, static_cast<double>(x) / k);
    if (f > 20000.0)
        f = 20000.0;
    if (f < 20.0)
        f = 20.0;
    return static_cast<int>(f);
}

double ChannelGainDb(int gainIndex)
{
    return gainIndex * 0.1 - 40.0;
}

}  // namespace brevik
