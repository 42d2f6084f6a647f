#include "platform/ResponseMath.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Angle of a grid point: 2 pi f / 96000 with the constant the devices use.
constexpr double kTwoPi = 6.2831852;
constexpr double kSampleRate = 96000.0;
// Corner angle of a band or filter: f0 times this literal.
constexpr double kCornerAngle = 6.544985e-05;
constexpr double kLn2 = 0.69314718;
// Stands in for a leading denominator coefficient that comes out exactly 0.
constexpr double kZeroGuard = 1e-10;

// cos w and sin w of every grid point, computed once.
struct GridAngles {
    std::array<double, kGridPoints> cosW;
    std::array<double, kGridPoints> sinW;
    GridAngles()
    {
        for (int i = 0; i < kGridPoints; ++i) {
            const double w = kTwoPi * FrequencyGrid[i] / kSampleRate;
            cosW[i] = std::cos(w);
            sinW[i] = std::sin(w);
        }
    }
};

const GridAngles& Angles()
{
    static const GridAngles angles;
    return angles;
}

struct Section {
    double b0 = 1, b1 = 0, b2 = 0;
    double a0 = 1, a1 = 0, a2 = 0;
};

// A section's a0-normalised terms. Its value at a grid point is
// 20 log10 sqrt(|N|^2 / |D|^2); a cascade multiplies the power ratios of its
// sections and takes one logarithm, which adds the sections' dB values.
struct NormalisedSection {
    double A1, A2, B0, B1, B2;
    explicit NormalisedSection(const Section& s)
        : A1(s.a1 / s.a0), A2(s.a2 / s.a0), B0(s.b0 / s.a0), B1(s.b1 / s.a0), B2(s.b2 / s.a0)
    {
    }
    // |N|^2 / |D|^2 at the angle whose cosine and sine are c and s.
    double PowerRatio(double c, double s) const
    {
        const double dr = c + A1 + A2 * c;
        const double di = s - A2 * s;
        const double nr = B0 * c + B1 + B2 * c;
        const double ni = B0 * s - B2 * s;
        return (nr * nr + ni * ni) / (dr * dr + di * di);
    }
};

// 10 / ln 10: dB of a power ratio through the natural logarithm.
constexpr double kDbPerNeperPower = 4.3429448190325182765;

// Values the callers can always turn into pixels: settings from a file are
// not checked before they get here, and a frequency of 0 Hz or an overflowing
// gain would otherwise give NaN or infinite values.
constexpr double kLimitDb = 1000.0;

double Db(double powerRatio)
{
    double v = kDbPerNeperPower * std::log(powerRatio);
    v = v < -kLimitDb ? -kLimitDb : v;
    v = v > kLimitDb ? kLimitDb : v;
    return v == v ? v : 0.0;  // NaN compares false throughout
}

// Power ratios of a cascade, multiplied section by section. The arithmetic
// loops carry no calls, so the compiler can run them on vectors; the
// logarithms come once per point at the end.
class Cascade {
public:
    Cascade() { ratio_.fill(1.0); }
    void Add(const Section& section)
    {
        const GridAngles& g = Angles();
        const NormalisedSection n(section);
        for (int i = 0; i < kGridPoints; ++i)
            ratio_[i] *= n.PowerRatio(g.cosW[i], g.sinW[i]);
    }
    void WriteDb(GridCurve& out) const
    {
        for (int i = 0; i < kGridPoints; ++i)
            out[i] = Db(ratio_[i]);
    }

private:
    std::array<double, kGridPoints> ratio_;
};

// One section: the ratios straight into the output, then their dB values.
void Evaluate(const Section& section, GridCurve& out)
{
    const GridAngles& g = Angles();
    const NormalisedSection n(section);
    for (int i = 0; i < kGridPoints; ++i)
        out[i] = n.PowerRatio(g.cosW[i], g.sinW[i]);
    for (int i = 0; i < kGridPoints; ++i)
        out[i] = Db(out[i]);
}

double GuardZero(double a0)
{
    return a0 == 0.0 ? kZeroGuard : a0;
}

// Crossover slots: four dampings per family and slope; 0 is the identity.
// Slope 1 replaces slot 0 with a first-order section of the same damping.
using Slots = std::array<double, 4>;

constexpr std::array<Slots, 4> kLinkwitzRiley = {{
    {1.0, 0, 0, 0},
    {1.0, 0.70422535211, 0, 0},
    {0.70422535211, 0.70422535211, 0, 0},
    {0.92592592593, 0.373134315, 0.92592592593, 0.373134315},
}};
constexpr std::array<Slots, 4> kButterworth = {{
    {0.70422535, 0, 0, 0},
    {1.0, 0.5, 0, 0},
    {0.92592593, 0.38167939, 0, 0},
    {0.98039216, 0.83333333, 0.55555556, 0.1953125},
}};
constexpr std::array<Slots, 4> kBesselHighPass = {{
    {0.70422535, 0, 0, 0},
    {0.756, 0.72463768, 0, 0},
    {0.96153846, 0.61728395, 0, 0},
    {0.98039216, 0.89285714, 0.70422535, 0.40650406},
}};
constexpr std::array<double, 4> kBesselHighPassDivisor = {
    1.2683112435, 1.2854981442, 1.5006420029, 1.679120141};

// Bessel low-pass slots: analogue 1 / (q s^2 + p s + 1); p = 0 is the identity.
struct BesselSlot {
    double p, q;
};
using BesselSlots = std::array<BesselSlot, 4>;
constexpr std::array<BesselSlots, 4> kBesselLowPass = {{
    {{{1.0, 0.3333333333}, {0, 0}, {0, 0}, {0, 0}}},
    {{{0.5693712514, 0.154812441}, {0.430628846, 0.0}, {0, 0}, {0, 0}}},
    {{{0.369, 0.087858766}, {0.6278294896, 0.109408}, {0, 0}, {0, 0}}},
    {{{0.117235677, 0.02064747},
      {0.226516664, 0.0259273886},
      {0.3067559, 0.0294683265},
      {0.3494916166, 0.031272257}}},
}};
constexpr std::array<double, 4> kBesselLowPassDivisor = {
    1.3616541287, 1.75567236868, 2.1139176749, 3.17961723751};

enum class Pass { High, Low };

void DampedCascade(Pass pass, double f0Hz, const Slots& dampings, bool firstOrderSlot0,
                   GridCurve& out)
{
    Cascade cascade;
    const double w0 = f0Hz * kCornerAngle;
    const double c = std::cos(w0);
    const double s = std::sin(w0);
    const double t = std::tan(w0 / 2);
    for (int slot = 0; slot < 4; ++slot) {
        const double d = dampings[slot];
        if (d == 0.0)
            continue;  // identity section: exactly 0 dB
        Section sec;
        if (slot == 0 && firstOrderSlot0) {
            if (pass == Pass::High) {
                sec.a0 = GuardZero(d * t + 1);
                sec.a1 = d * t - 1;
                sec.a2 = 0;
                sec.b0 = 1;
                sec.b1 = -1;
                sec.b2 = 0;
            } else {
                sec.a0 = GuardZero(t + d);
                sec.a1 = t - d;
                sec.a2 = 0;
                sec.b0 = t;
                sec.b1 = t;
                sec.b2 = 0;
            }
        } else {
            const double alpha = s * d;
            sec.a0 = GuardZero(1 + alpha);
            sec.a1 = -2 * c;
            sec.a2 = 1 - alpha;
            if (pass == Pass::High) {
                sec.b0 = (1 + c) / 2;
                sec.b1 = -2 * sec.b0;
            } else {
                sec.b0 = (1 - c) / 2;
                sec.b1 = 2 * sec.b0;
            }
            sec.b2 = sec.b0;
        }
        cascade.Add(sec);
    }
    cascade.WriteDb(out);
}

void BesselLowPass(double f0Hz, int slope, GridCurve& out)
{
    Cascade cascade;
    const double w0 = f0Hz / kBesselLowPassDivisor[slope] * kCornerAngle;
    const double t = std::tan(w0 / 2);
    const double t2 = t * t;
    for (const BesselSlot& slot : kBesselLowPass[slope]) {
        if (slot.p == 0.0)
            continue;
        Section sec;
        sec.a0 = slot.p * t + t2 + slot.q;
        sec.a1 = 2 * t2 - 2 * slot.q;
        sec.a2 = t2 - slot.p * t + slot.q;
        sec.b0 = t2;
        sec.b1 = 2 * t2;
        sec.b2 = t2;
        cascade.Add(sec);
    }
    cascade.WriteDb(out);
}

}  // namespace

int ClampFilterType(int type)
{
    return std::clamp(type, 0, 2);
}

int ClampSlopeIndex(int slope)
{
    return std::clamp(slope, 0, 3);
}

int ClampShelfSlope(int slope)
{
    return std::clamp(slope, 0, 1);
}

int ClampGridIndex(int index)
{
    return std::clamp(index, 0, kGridLast);
}

void PeakingResponse(double f0Hz, double gainDb, double octaves, GridCurve& out)
{
    if (gainDb == 0.0) {
        // Numerator and denominator coincide: every point is exactly 0 dB.
        out.fill(0.0);
        return;
    }
    const double A = std::pow(10.0, gainDb / 40.0);
    const double w0 = f0Hz * kCornerAngle;
    const double s0 = std::sin(w0);
    const double alpha = s0 * std::sinh(kLn2 * octaves * w0 / s0);
    Section sec;
    sec.b0 = 1 + alpha * A;
    sec.b1 = -2 * std::cos(w0);
    sec.b2 = 1 - alpha * A;
    sec.a0 = 1 + alpha / A;
    sec.a1 = -2 * std::cos(w0);
    sec.a2 = 1 - alpha / A;
    Evaluate(sec, out);
}

void ShelfResponse(int kind, int shelfSlope, double f0Hz, double gainDb, GridCurve& out)
{
    if (gainDb == 0.0) {
        out.fill(0.0);  // identity section
        return;
    }
    const bool low = std::clamp(kind, 1, 2) == kBandLowShelf;
    const int slope = ClampShelfSlope(shelfSlope);
    // Corner scaling and slope parameter S by kind and shelf slope.
    static constexpr double kLowScale[2] = {2.0, 1.2727272727};
    static constexpr double kHighScale[2] = {0.4545454546, 0.76923076923};
    static constexpr double kS[2] = {0.5, 1.3};

    const double A = std::pow(10.0, gainDb / 40.0);
    const double w0 = f0Hz * kCornerAngle * (low ? kLowScale[slope] : kHighScale[slope]);
    const double S = kS[slope];
    const double c = std::cos(w0);
    const double alpha = (std::sin(w0) / 2) * std::sqrt((A + 1 / A) * (1 / S - 1) + 2);
    const double beta = 2 * std::sqrt(A) * alpha;

    Section sec;
    if (low) {
        sec.a0 = (A + 1) + (A - 1) * c + beta;
        sec.a1 = -2 * ((A - 1) + (A + 1) * c);
        sec.a2 = (A + 1) + (A - 1) * c - beta;
        sec.b0 = A * ((A + 1) - (A - 1) * c + beta);
        sec.b1 = 2 * A * ((A - 1) - (A + 1) * c);
        sec.b2 = A * ((A + 1) - (A - 1) * c - beta);
    } else {
        sec.a0 = (A + 1) - (A - 1) * c + beta;
        sec.a1 = 2 * ((A - 1) - (A + 1) * c);
        sec.a2 = (A + 1) - (A - 1) * c - beta;
        sec.b0 = A * ((A + 1) + (A - 1) * c + beta);
        sec.b1 = -2 * A * ((A - 1) + (A + 1) * c);
        sec.b2 = A * ((A + 1) + (A - 1) * c - beta);
    }
    Evaluate(sec, out);
}

bool BandResponse(int type, int shelfSlope, double f0Hz, double gainDb, double octaves,
                  GridCurve& out)
{
    switch (type) {
    case kBandPeaking:
        PeakingResponse(f0Hz, gainDb, octaves, out);
        return true;
    case kBandLowShelf:
    case kBandHighShelf:
        ShelfResponse(type, shelfSlope, f0Hz, gainDb, out);
        return true;
    default:
        return false;
    }
}

void HighPassResponse(double f0Hz, int filterType, int slopeIndex, GridCurve& out)
{
    const int type = ClampFilterType(filterType);
    const int slope = ClampSlopeIndex(slopeIndex);
    const bool firstOrder = slope == kSlope18;
    switch (type) {
    case kFilterLinkwitzRiley:
        DampedCascade(Pass::High, f0Hz, kLinkwitzRiley[slope], firstOrder, out);
        break;
    case kFilterBessel:
        DampedCascade(Pass::High, f0Hz / kBesselHighPassDivisor[slope], kBesselHighPass[slope],
                      firstOrder, out);
        break;
    default:
        DampedCascade(Pass::High, f0Hz, kButterworth[slope], firstOrder, out);
        break;
    }
}

void LowPassResponse(double f0Hz, int filterType, int slopeIndex, GridCurve& out)
{
    const int type = ClampFilterType(filterType);
    const int slope = ClampSlopeIndex(slopeIndex);
    const bool firstOrder = slope == kSlope18;
    switch (type) {
    case kFilterLinkwitzRiley:
        DampedCascade(Pass::Low, f0Hz, kLinkwitzRiley[slope], firstOrder, out);
        break;
    case kFilterBessel:
        BesselLowPass(f0Hz, slope, out);
        break;
    default:
        DampedCascade(Pass::Low, f0Hz, kButterworth[slope], firstOrder, out);
        break;
    }
}

}  // namespace platform
