// The curve display's geometry kept up to date step by step: after any
// change, a geometry brought up to date after every step holds what a
// geometry computed afresh from the same values holds, for every channel and
// the shown crossover; and a change marks only the channel or crossover it
// touches, which is what lets the geometry leave the others alone.
#include "corvane/controls/DrawMapData.h"
#include "corvane/controls/DrawMapGeometry.h"

#include <gtest/gtest.h>

#include <functional>

#include "corvane/model/ChInData.h"
#include "corvane/model/ChOutData.h"

using namespace corvane;

namespace {

// The client rectangle the kept geometry is first laid out in; the fresh geometry in
// ExpectSameAsFresh always takes the kept one's current ClientRect, so a later CalcLayout step is
// followed by both.
const Rect kClient{0, 0, 908, 328};

// Every channel's bands, level and (outputs) crossover set apart from the
// others, so that a curve computed from the wrong channel shows.
void Load(CDrawMapData& data)
{
    // The curves are initialised before the first load, and then each of the kChannelCount
    // channels is loaded once, inputs and outputs alike.
    data.InitCurves();
    for (int c = 0; c < kChannelCount; ++c) {
        CChOutData record;
        record.SetChannelNumber(c);
        for (std::size_t b = 0; b < kBandCount; ++b) {
            // Each field mixes the channel and band numbers, e.g. channel 2, band 3: frequency 20
            // + 105 + 2 = 127, gain 120 + 24 + 21 = 165, bandwidth 18, type (3 + 2) % 3 = 2.
            record.bands[b].frequency = static_cast<std::uint16_t>(20 + 35 * b + c);
            record.bands[b].gain = static_cast<std::uint16_t>(120 + 12 * c + 7 * b);
            record.bands[b].bandwidth = static_cast<std::uint8_t>(3 + 5 * b);
            record.bands[b].type = static_cast<std::uint8_t>((b + c) % 3);
        }
        // Channel 4, for instance, gets level 110, high-pass 34 with slope 0, and low-pass 206
        // with type 1.
        record.gain = static_cast<std::uint16_t>(90 + 5 * c);
        record.highPassFrequency = static_cast<std::uint16_t>(30 + c);
        record.highPassSlope = static_cast<std::uint8_t>(c % 4);
        record.lowPassFrequency = static_cast<std::uint16_t>(210 - c);
        record.lowPassType = static_cast<std::uint8_t>(c % 3);
        // Channels below kFirstOutputChannel take the input path: the record's CChannelData part
        // is assigned into a CChInData, and that is loaded as an input.
        if (c < kFirstOutputChannel) {
            CChInData input;
            static_cast<CChannelData&>(input) = record;
            data.LoadInputChannel(c, input);
        } else {
            data.LoadOutputChannel(c, record);
        }
    }
}

// The geometry computed afresh matches the one kept up to date, part by part.
void ExpectSameAsFresh(const CDrawMapData& data, const CDrawMapGeometry& kept, const char* step)
{
    // The reference geometry has no history: it is laid out in the kept geometry's rectangle and
    // then updated once from the data as it now stands.
    CDrawMapGeometry fresh;
    fresh.CalcLayout(kept.ClientRect());
    fresh.Update(data);
    for (int c = 0; c < kChannelCount; ++c)
        EXPECT_TRUE(*kept.Channel(c) == *fresh.Channel(c)) << step << ": channel " << c;
    EXPECT_TRUE(kept.Crossover() == fresh.Crossover()) << step << ": crossover";
}

// An output record with the given crossover grid indices and band 1 raised; all other fields keep
// their default-constructed values.
CChOutData OutputRecord(int channel, int highPass, int lowPass)
{
    CChOutData r;
    r.SetChannelNumber(channel);
    r.highPassFrequency = static_cast<std::uint16_t>(highPass);
    r.lowPassFrequency = static_cast<std::uint16_t>(lowPass);
    r.bands[1].gain = 310;
    r.bands[1].frequency = 90;
    return r;
}

}  // namespace

// Each step changes the data or the geometry, the kept geometry is updated once, and the result
// must match a geometry built from scratch.
TEST(DrawMapGeometry, KeptUpToDateStepByStepEqualsComputedAfresh)
{
    CDrawMapData data(Describe(ModelId::Tarvo));
    Load(data);
    CDrawMapGeometry kept;
    kept.CalcLayout(kClient);
    kept.Update(data);

    // Each step gets the kept geometry as well as the data, so it can read pixel-derived places
    // from it or give it a new layout.
    const struct {
        const char* step;
        std::function<void(CDrawMapData&, CDrawMapGeometry&)> apply;
    } steps[] = {
        {"band gain of an input", [](CDrawMapData& d, CDrawMapGeometry&) { d.SetBandGain(2, 3, -9.5); }},
        {"level of an output", [](CDrawMapData& d, CDrawMapGeometry&) { d.SetLevel(9, 7.0); }},
        {"band switched off", [](CDrawMapData& d, CDrawMapGeometry&) { d.SetBandOn(6, 0, false); }},
        {"band type", [](CDrawMapData& d, CDrawMapGeometry&) { d.SetBandType(1, 4, 2); }},
        {"band marker dragged",
         [](CDrawMapData& d, CDrawMapGeometry& g) {
             d.SetCurChannel(7);
             d.SetCurBand(2);
             // The drag target is read from the kept geometry at pixel (400, 120), so the band
             // moves to wherever that pixel maps in the current layout.
             const MarkerPlace at = g.MarkerPlaceAt(400, 120);
             d.DragBandTo(at.index, at.gain);
         }},
        {"bandwidth handle dragged",
         [](CDrawMapData& d, CDrawMapGeometry& g) { d.DragBandwidthTo(false, g.IndexAtX(520)); }},
        {"channel released", [](CDrawMapData& d, CDrawMapGeometry&) { d.ReleaseChannel(); }},
        {"output loaded", [](CDrawMapData& d, CDrawMapGeometry&) { d.LoadOutputChannel(5, OutputRecord(5, 60, 180)); }},
        {"crossover of the shown output loaded",
         [](CDrawMapData& d, CDrawMapGeometry&) { d.LoadCrossover(0, OutputRecord(4, 80, 200)); }},
        {"another output shown", [](CDrawMapData& d, CDrawMapGeometry&) { d.ShowCrossover(3, OutputRecord(7, 50, 150)); }},
        {"band of the shown output", [](CDrawMapData& d, CDrawMapGeometry&) { d.SetBandGain(7, 5, 12.0); }},
        {"level of the shown output", [](CDrawMapData& d, CDrawMapGeometry&) { d.SetLevel(7, -4.0); }},
        {"high-pass dragged", [](CDrawMapData& d, CDrawMapGeometry& g) {
             d.DragCrossoverTo(kXoverHighPass, g.CrossoverIndexAtX(300));
         }},
        {"low-pass slope dragged", [](CDrawMapData& d, CDrawMapGeometry& g) {
             d.DragSlopeTo(kXoverLowPass, false, g.IndexAtX(800));
         }},
        {"shown output switched without a load", [](CDrawMapData& d, CDrawMapGeometry&) { d.SetCrossoverOutput(6); }},
        {"written through the channel's pointer",
         [](CDrawMapData& d, CDrawMapGeometry&) {
             // These writes go through the pointer and skip the setters; the step still expects
             // the kept geometry to pick them up on the next Update.
             ChannelCurve& c = *d.GetCurve(10);
             c.level = 9.0;
             c.gridIndex[1] = 200;
         }},
        {"written through the crossover's pointer",
         [](CDrawMapData& d, CDrawMapGeometry&) {
             CrossoverState& x = *d.GetCrossover(6);
             x.lowPassIndex = 150;
             x.lowPassSlope = 3;
         }},
        {"a new client rectangle", [](CDrawMapData&, CDrawMapGeometry& g) { g.CalcLayout({0, 0, 640, 300}); }},
        {"the same client rectangle again", [](CDrawMapData& d, CDrawMapGeometry& g) {
             // The rectangle is repeated unchanged and is followed by a data change, so a layout
             // call that changes nothing must not hide the next change from Update.
             g.CalcLayout({0, 0, 640, 300});
             d.SetBandGain(0, 0, 4.0);
         }},
        {"curves initialised", [](CDrawMapData& d, CDrawMapGeometry&) { d.InitCurves(); }},
    };
    // Every step is followed by exactly one Update before the comparison.
    for (const auto& s : steps) {
        s.apply(data, kept);
        kept.Update(data);
        ExpectSameAsFresh(data, kept, s.step);
    }

    // Another display's data, loaded alike, in the same geometry.
    CDrawMapData other(Describe(ModelId::Tarvo));
    // A second data object, loaded the same way but with one band changed. Feeding it to the
    // geometry last updated from `data` must still give what a fresh geometry gives.
    Load(other);
    other.SetBandGain(11, 1, -3.0);
    kept.Update(other);
    ExpectSameAsFresh(other, kept, "another display's data");
}

TEST(DrawMapGeometry, AChangeMarksOnlyTheChannelOrCrossoverItTouches)
{
    CDrawMapData data(Describe(ModelId::Tarvo));
    Load(data);
    const auto marks = [&] {
        // The first kChannelCount entries hold the channel marks; output o's crossover mark
        // follows at kChannelCount + o.
        std::array<std::uint64_t, kChannelCount + kOutputCount> m{};
        for (int c = 0; c < kChannelCount; ++c)
            m[static_cast<std::size_t>(c)] = data.ChannelVersion(c);
        for (int o = 0; o < kOutputCount; ++o)
            m[static_cast<std::size_t>(kChannelCount + o)] = data.CrossoverVersion(o);
        return m;
    };
    // kNone stands for "no mark moves"; it must match no index of the marks array for the check
    // below to hold.
    const std::size_t kNone = 99;
    const struct {
        const char* step;
        std::function<void(CDrawMapData&)> apply;
        std::size_t channel, crossover;  // the marks that move (kNone: none)
    } steps[] = {
        {"band gain", [](CDrawMapData& d) { d.SetBandGain(2, 3, -9.5); }, 2, kNone},
        {"level", [](CDrawMapData& d) { d.SetLevel(9, 7.0); }, 9, kNone},
        {"band dragged",
         [](CDrawMapData& d) {
             d.SetCurChannel(4);
             d.SetCurBand(1);
             d.DragBandTo(150, 6.0);
         },
         4, kNone},
        {"colour, visibility, current band and view",
         [](CDrawMapData& d) {
             d.SetChannelColor(4);
             d.SetChannelVisible(5, false);
             d.SetCurBand(3);
             d.SetViewMode(kViewEq);
         },
         kNone, kNone},
        {"crossover dragged",
         [](CDrawMapData& d) {
             // With output 2 shown, a crossover drag is expected to move both channel 6's mark and
             // crossover mark kChannelCount + 2.
             d.SetCrossoverOutput(2);
             d.DragCrossoverTo(kXoverLowPass, 190);
         },
         6, kChannelCount + 2},
        {"out of range", [](CDrawMapData& d) { d.SetBandGain(12, 0, 1.0); }, kNone, kNone},
    };
    for (const auto& s : steps) {
        const auto before = marks();
        s.apply(data);
        const auto after = marks();
        for (std::size_t i = 0; i < before.size(); ++i) {
            // The check runs both ways: each named mark must move, and every other mark must keep
            // its value.
            const bool moves = i == s.channel || i == s.crossover;
            EXPECT_EQ(after[i] != before[i], moves) << s.step << ": mark " << i;
        }
    }
    // A channel number out of range, or a negative output, reads as mark 0.
    EXPECT_EQ(data.ChannelVersion(12), 0u);
    EXPECT_EQ(data.CrossoverVersion(-1), 0u);
    // A copy keeps the marks of the values it copied; the next change of
    // either gets a mark of its own.
    CDrawMapData copy = data;
    EXPECT_EQ(copy.ChannelVersion(3), data.ChannelVersion(3));
    copy.SetLevel(3, 1.0);
    data.SetLevel(3, 2.0);
    EXPECT_NE(copy.ChannelVersion(3), data.ChannelVersion(3));
}
