/*
 * Tests the dB magnitude curves that PeakingResponse, ShelfResponse, HighPassResponse,
 * LowPassResponse and BandResponse write into a GridCurve, one value per FrequencyGrid point.
 * Worked examples, a CSV fixture of reference magnitudes and property checks (flat at zero gain,
 * boost and cut cancelling, gain met at the centre, Linkwitz-Riley corners at -6 dB) cover normal
 * settings. The last tests feed out-of-table codes and unchecked frequencies, gains and widths,
 * and require the nearest code's curve or finite values within 1000 dB.
 */
#include "platform/ResponseMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

using namespace platform;

namespace {

// 500 Hz, 1 kHz and 2 kHz lie 24 indices apart, so the grid takes 24 points per octave; 240 is its
// last index, as ClampGridIndex shows.
constexpr int k20Hz = 1;     // 20.3 Hz, the first point above 20 Hz
constexpr int k500Hz = 112;
constexpr int k1kHz = 136;
constexpr int k2kHz = 160;
constexpr int k20kHz = 240;

// Every point set to v, so a test can tell whether a call overwrote each point or left them all.
GridCurve Filled(double v)
{
    GridCurve c;
    c.fill(v);
    return c;
}

// Worked examples of the product description, one row each.
struct Example {
    const char* what;
    // A plain function pointer so the table can hold the template instantiations below.
    GridCurve (*curve)();
    int index;
    double expected;
    // Absolute error allowed in dB; exact at a peak's centre, wider for off-centre and corner
    // values.
    double tolerance;
};

GridCurve Peak12At1k()
{
    GridCurve c;
    // Centre 1000 Hz, +12 dB, width 1.0 octave, so the points an octave either side are 500 Hz and
    // 2 kHz.
    PeakingResponse(1000, 12, 1.0, c);
    return c;
}
GridCurve LowShelf12At1k()
{
    GridCurve c;
    // The second argument is the shelf slope code, 0 here.
    ShelfResponse(kBandLowShelf, 0, 1000, 12, c);
    return c;
}
// Type picks the filter family and Slope the slope code; the example names read 0 to 3 as 12, 18,
// 24 and 48 dB per octave.
template <int Type, int Slope>
GridCurve HighPass1k()
{
    GridCurve c;
    HighPassResponse(1000, Type, Slope, c);
    return c;
}
template <int Type, int Slope>
GridCurve LowPass1k()
{
    GridCurve c;
    LowPassResponse(1000, Type, Slope, c);
    return c;
}

}  // namespace

TEST(ResponseMath, WorkedExamples)
{
    // An octave from the corner a 48 dB pass is down about 48 dB, hence the 0.5 tolerance;
    // Butterworth and Bessel corners are -3 dB, Linkwitz-Riley -6 dB.
    const Example examples[] = {
        {"peak +12 dB 1 oct at f0", Peak12At1k, k1kHz, 12.0, 1e-9},
        {"peak +12 dB 1 oct, octave below", Peak12At1k, k500Hz, 6.0, 0.05},
        {"peak +12 dB 1 oct, octave above", Peak12At1k, k2kHz, 6.0, 0.05},
        {"low shelf +12 dB at 20 Hz", LowShelf12At1k, k20Hz, 12.0, 0.05},
        {"low shelf +12 dB at 2 kHz", LowShelf12At1k, k2kHz, 6.0, 0.05},
        {"L_R 12 HP at corner", HighPass1k<kFilterLinkwitzRiley, 0>, k1kHz, -6.0, 0.1},
        {"L_R 18 HP at corner", HighPass1k<kFilterLinkwitzRiley, 1>, k1kHz, -6.0, 0.1},
        {"L_R 24 HP at corner", HighPass1k<kFilterLinkwitzRiley, 2>, k1kHz, -6.0, 0.1},
        {"L_R 12 LP at corner", LowPass1k<kFilterLinkwitzRiley, 0>, k1kHz, -6.0, 0.1},
        {"L_R 18 LP at corner", LowPass1k<kFilterLinkwitzRiley, 1>, k1kHz, -6.0, 0.1},
        {"L_R 24 LP at corner", LowPass1k<kFilterLinkwitzRiley, 2>, k1kHz, -6.0, 0.1},
        {"L_R 48 HP octave below", HighPass1k<kFilterLinkwitzRiley, 3>, k500Hz, -48.0, 0.5},
        {"L_R 48 LP octave above", LowPass1k<kFilterLinkwitzRiley, 3>, k2kHz, -48.0, 0.5},
        {"BTWorth 12 HP at corner", HighPass1k<kFilterButterworth, 0>, k1kHz, -3.0, 0.1},
        {"BTWorth 18 HP at corner", HighPass1k<kFilterButterworth, 1>, k1kHz, -3.0, 0.1},
        {"BTWorth 24 HP at corner", HighPass1k<kFilterButterworth, 2>, k1kHz, -3.0, 0.1},
        {"BTWorth 48 HP at corner", HighPass1k<kFilterButterworth, 3>, k1kHz, -3.0, 0.1},
        {"BTWorth 12 LP at corner", LowPass1k<kFilterButterworth, 0>, k1kHz, -3.0, 0.1},
        {"BTWorth 18 LP at corner", LowPass1k<kFilterButterworth, 1>, k1kHz, -3.0, 0.1},
        {"BTWorth 24 LP at corner", LowPass1k<kFilterButterworth, 2>, k1kHz, -3.0, 0.1},
        {"BTWorth 48 LP at corner", LowPass1k<kFilterButterworth, 3>, k1kHz, -3.0, 0.1},
        {"Bessel 12 LP at corner", LowPass1k<kFilterBessel, 0>, k1kHz, -3.0, 0.1},
        {"Bessel 18 LP at corner", LowPass1k<kFilterBessel, 1>, k1kHz, -3.0, 0.1},
        {"Bessel 24 LP at corner", LowPass1k<kFilterBessel, 2>, k1kHz, -3.0, 0.1},
        {"Bessel 48 LP at corner", LowPass1k<kFilterBessel, 3>, k1kHz, -3.0, 0.1},
        // The Bessel high-pass is normalised to its own, lower corner.
        {"Bessel 48 HP at corner", HighPass1k<kFilterBessel, 3>, k1kHz, -3.0, 0.1},
    };
    for (const Example& e : examples) {
        // Each example builds a fresh curve, so none sees another's output.
        const GridCurve c = e.curve();
        EXPECT_NEAR(c[e.index], e.expected, e.tolerance) << e.what;
    }
}

// Reference magnitudes written by tools/refdata/response_reference.py (SciPy):
// the devices' own cascades through the analogue prototypes and the bilinear
// transform, ideal designs of each family, and the textbook peaking filter.
TEST(ResponseMath, AgreesWithReferenceMagnitudes)
{
    const auto bytes = testsupport::ReadFileBytes(
        testsupport::FixturePath("math/response_reference.csv"));
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        // Skips blank lines, '#' lines and the header row beginning "kind,".
        if (line.empty() || line[0] == '#' || line.rfind("kind,", 0) == 0)
            continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string s; std::getline(fields, s, ',');)
            f.push_back(s);
        // Columns: kind, one field not read here, f0, two kind-specific values (gain and octaves
        // for peaking, family and slope code for passes), grid index, expected dB, tolerance.
        ASSERT_EQ(f.size(), 8u) << line;
        const double f0 = std::stod(f[2]);
        const int index = std::stoi(f[5]);
        const double expected = std::stod(f[6]);
        const double tolerance = std::stod(f[7]);
        // Checked before indexing, so a bad row fails with its text instead of reading outside the
        // curve.
        ASSERT_TRUE(index >= 0 && index <= kGridLast) << line;
        GridCurve c;
        if (f[0] == "peaking")
            PeakingResponse(f0, std::stod(f[3]), std::stod(f[4]), c);
        else if (f[0] == "highpass")
            HighPassResponse(f0, std::stoi(f[3]), std::stoi(f[4]), c);
        else if (f[0] == "lowpass")
            LowPassResponse(f0, std::stoi(f[3]), std::stoi(f[4]), c);
        else
            FAIL() << "unknown kind in " << line;
        EXPECT_NEAR(c[index], expected, tolerance) << line;
        ++rows;
    }
    // Keeps an empty or mostly skipped fixture from passing with no rows checked.
    EXPECT_GT(rows, 400);
}

TEST(ResponseMath, ZeroGainIsExactlyFlat)
{
    // Three band types and two shelf slope codes; the curve starts at 99, so EXPECT_EQ against all
    // zeros proves each point was written as exactly 0. 19.7 Hz and 20 kHz put f0 at the grid's
    // two ends.
    for (int type = 0; type <= 2; ++type) {
        for (int slope = 0; slope <= 1; ++slope) {
            for (double f0 : {19.7, 1000.0, 20000.0}) {
                GridCurve c = Filled(99);
                ASSERT_TRUE(BandResponse(type, slope, f0, 0.0, 0.05, c));
                EXPECT_EQ(c, Filled(0.0)) << type << " " << slope << " " << f0;
            }
        }
    }
}

TEST(ResponseMath, BoostAndEqualCutCancel)
{
    struct Case {
        int type, slope;
        double f0, gain, octaves;
    } cases[] = {
        {kBandPeaking, 0, 1000, 12, 1.0},   {kBandPeaking, 0, 63.2, 20, 0.05},
        {kBandPeaking, 0, 15102, 7.5, 3.0}, {kBandLowShelf, 0, 250, 9, 1},
        {kBandLowShelf, 1, 4000, 15, 1},    {kBandHighShelf, 0, 1000, 6, 1},
        {kBandHighShelf, 1, 20000, 20, 1},
    };
    // In dB an equal cut mirrors the boost, so their sum must be 0 within 1e-6 at every point,
    // including a 20 dB peak only 0.05 octave wide.
    for (const Case& k : cases) {
        GridCurve boost, cut;
        BandResponse(k.type, k.slope, k.f0, k.gain, k.octaves, boost);
        BandResponse(k.type, k.slope, k.f0, -k.gain, k.octaves, cut);
        for (int i = 0; i < kGridPoints; ++i)
            ASSERT_NEAR(boost[i] + cut[i], 0.0, 1e-6) << k.type << " " << k.f0 << " at " << i;
    }
}

TEST(ResponseMath, PeakingReachesItsGainAtItsCentre)
{
    // Centres at both grid ends and between, cuts and boosts, narrow to wide.
    for (int index : {0, 57, 136, 200, 240}) {
        for (double gain : {-20.0, -0.1, 3.5, 15.0}) {
            for (double octaves : {0.05, 1.0, 3.0}) {
                GridCurve c;
                PeakingResponse(FrequencyGrid[index], gain, octaves, c);
                // f0's corner angle uses its own literal, a hair off the grid's.
                EXPECT_NEAR(c[index], gain, 1e-4) << index << " " << gain << " " << octaves;
            }
        }
    }
}

TEST(ResponseMath, LinkwitzRileyPassesAreMinus6dBAtTheCorner)
{
    // Both passes of a 12 and 24 dB Linkwitz-Riley crossover are -6 dB at
    // their common corner, wherever it lies on the grid.
    for (int index : {10, 88, 136, 184, 230}) {
        // High and low pass share the corner, so both must meet at -6 dB there.
        for (int slope : {kSlope12, kSlope24}) {
            GridCurve hp, lp;
            HighPassResponse(FrequencyGrid[index], kFilterLinkwitzRiley, slope, hp);
            LowPassResponse(FrequencyGrid[index], kFilterLinkwitzRiley, slope, lp);
            EXPECT_NEAR(hp[index], -6.0, 0.1) << index << " slope " << slope;
            EXPECT_NEAR(lp[index], -6.0, 0.1) << index << " slope " << slope;
        }
    }
}

TEST(ResponseMath, CodesOutsideTheTablesTakeTheNearestCode)
{
    // Replies may carry a crossover slope of 4 or 5 and other stray codes.
    GridCurve expected, got;
    // Slope codes 4, 5 and 255 lie above the table and must give the kSlope48 curve exactly.
    HighPassResponse(1000, kFilterLinkwitzRiley, kSlope48, expected);
    for (int slope : {4, 5, 255}) {
        HighPassResponse(1000, kFilterLinkwitzRiley, slope, got);
        EXPECT_EQ(got, expected) << slope;
    }
    LowPassResponse(1000, kFilterButterworth, kSlope12, expected);
    // Family 7 with slope -3 must fall to Butterworth and kSlope12; family -1 below must give
    // Linkwitz-Riley.
    LowPassResponse(1000, 7, -3, got);
    EXPECT_EQ(got, expected);
    HighPassResponse(1000, kFilterLinkwitzRiley, kSlope24, expected);
    HighPassResponse(1000, -1, kSlope24, got);
    EXPECT_EQ(got, expected);

    ShelfResponse(kBandHighShelf, 1, 1000, 6, expected);
    // Shelf slope code 9 must behave as code 1.
    ShelfResponse(kBandHighShelf, 9, 1000, 6, got);
    EXPECT_EQ(got, expected);

    // An unknown band type leaves the curve as it was.
    GridCurve kept = Filled(1.25);
    // Type 3 returns false, and the 1.25 fill shows no point was touched.
    EXPECT_FALSE(BandResponse(3, 0, 1000, 6, 1, kept));
    EXPECT_EQ(kept, Filled(1.25));

    // Indices clamp into 0..240; in-range ones pass unchanged.
    EXPECT_EQ(ClampGridIndex(-5), 0);
    EXPECT_EQ(ClampGridIndex(300), 240);
    EXPECT_EQ(ClampGridIndex(17), 17);
}

TEST(ResponseMath, EveryCodeAndCornerGivesFiniteValues)
{
    // Every family and slope code, corners at the grid ends and in between.
    for (int type = 0; type <= 2; ++type) {
        for (int slope = 0; slope <= 3; ++slope) {
            for (int index : {0, 1, 136, 239, k20kHz}) {
                GridCurve hp, lp;
                HighPassResponse(FrequencyGrid[index], type, slope, hp);
                LowPassResponse(FrequencyGrid[index], type, slope, lp);
                for (int i = 0; i < kGridPoints; ++i) {
                    ASSERT_TRUE(std::isfinite(hp[i]) && std::isfinite(lp[i]))
                        << type << " " << slope << " " << index << " at " << i;
                    // A pass filter must never rise to +0.5 dB at any point.
                    ASSERT_LT(hp[i], 0.5);
                    ASSERT_LT(lp[i], 0.5);
                }
            }
        }
    }
}

TEST(ResponseMath, UncheckedSettingsStillGiveNumbersWithinRange)
{
    // Settings read from a file reach the math unchecked.
    const double nan = std::nan("");
    struct Case {
        double f0, gain, octaves;
    } cases[] = {{0, 6, 1},    {-100, 6, 1}, {48000, 6, 1}, {1e9, 6, 1}, {nan, 6, 1},
                 {1000, 1e6, 1}, {1000, -1e6, 1}, {1000, nan, 1}, {1000, 6, 0},
                 {1000, 6, -2}, {1000, 6, 1e6}};
    // f0 of zero, negative, far above the grid or NaN; gains of plus or minus 1e6 dB or NaN;
    // widths of zero, negative or 1e6 octaves.
    for (const Case& k : cases) {
        for (int type = 0; type <= 2; ++type) {
            GridCurve band;
            // Only slope code 0 is tried for bands; each point must be finite and within 1000 dB.
            BandResponse(type, 0, k.f0, k.gain, k.octaves, band);
            for (double v : band)
                ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1000.0)
                    << type << " " << k.f0 << " " << k.gain << " " << k.octaves;
        }
        for (int family = 0; family <= 2; ++family) {
            for (int slope = 0; slope <= 3; ++slope) {
                GridCurve hp, lp;
                // Each bad f0 goes through every family and slope code of both passes.
                HighPassResponse(k.f0, family, slope, hp);
                LowPassResponse(k.f0, family, slope, lp);
                for (int i = 0; i < kGridPoints; ++i)
                    ASSERT_TRUE(std::isfinite(hp[i]) && std::isfinite(lp[i]) &&
                                std::fabs(hp[i]) <= 1000.0 && std::fabs(lp[i]) <= 1000.0)
                        << family << " " << slope << " " << k.f0;
            }
        }
    }
}
