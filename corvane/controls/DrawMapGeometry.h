#pragma once
// Pixel geometry of Corvane's response-curve display, without a window: the
// layout of the control's client rectangle (margins and plot), every
// channel's curve points with its band markers and bandwidth handles, and
// the shown crossover's "H" and "L" markers, slope handles and
// crossover-plus-EQ curve, all in client pixels and all computed from the
// display's values (CDrawMapData). The way back, from a pointer position to
// the values a drag step takes, is here too.
//
// Update brings the geometry up to date with the data; the widget calls it
// before it paints and before it looks at the pointer, so the geometry never
// lags the values it is drawn from. It recomputes only what changed: the
// channels whose change marks (CDrawMapData::ChannelVersion) moved since it
// last computed them, and the crossover when the shown output, its crossover
// or its channel changed; a new client rectangle recomputes everything.
#include <array>
#include <cstdint>

#include "corvane/controls/DrawMapData.h"
#include "platform/Rect.h"

namespace corvane {

using platform::Point;
using platform::Rect;

struct ChannelGeometry {
    BandArray<Rect> markerRect{}, leftHandleRect{}, rightHandleRect{};
    std::array<Point, platform::kGridPoints> points{};  // the channel curve
    bool operator==(const ChannelGeometry&) const = default;
};

struct CrossoverGeometry {
    Rect highPassMarker, highPassLeftHandle, highPassRightHandle;
    Rect lowPassMarker, lowPassLeftHandle, lowPassRightHandle;
    std::array<Point, platform::kGridPoints> points{};  // crossover-plus-EQ curve
    bool operator==(const CrossoverGeometry&) const = default;
};

// Where a dragged band marker puts its band, before the band's limits.
struct MarkerPlace {
    int index = 0;
    double gain = 0.0;
};

class CDrawMapGeometry {
public:
    // Margins and plot rectangle from the control's client rectangle.
    void CalcLayout(const Rect& client);
    const Rect& ClientRect() const { return client_; }
    const Rect& PlotRect() const { return plot_; }
    int LeftMargin() const { return leftMargin_; }
    int TopMargin() const { return topMargin_; }
    int RightMargin() const { return rightMargin_; }
    int BottomMargin() const { return bottomMargin_; }
    int PlotWidth() const { return plotWidth_; }
    int PlotHeight() const { return plotHeight_; }
    // y of a curve point with the given response and level: the flat curve at
    // level 0 lies at top margin + DbToY(0).
    int CurveY(double sumDb, double levelDb) const;

    // Every channel's curve, markers and handles and the shown crossover's
    // markers, slope handles and curve, from the data (after CalcLayout):
    // those whose values changed since the last Update are recomputed.
    void Update(const CDrawMapData& data);
    // nullptr for a channel outside 0..11.
    const ChannelGeometry* Channel(int channel) const;
    // The output the data shows in the crossover view.
    const CrossoverGeometry& Crossover() const { return crossover_; }

    // --- from the pointer to values --------------------------------------
    // A band marker dragged to the client point: its grid index and gain.
    MarkerPlace MarkerPlaceAt(int x, int y) const;
    // The grid index a bandwidth or slope handle dragged to x stands for
    // (x in the left margin reads as 240).
    int IndexAtX(int x) const;
    // The grid index a crossover marker dragged to x stands for (x in the
    // left margin reads as 0).
    int CrossoverIndexAtX(int x) const;

private:
    void CalcChannel(const ChannelCurve& curve, ChannelGeometry& g) const;
    Rect MarkerRect(const ChannelCurve& curve, std::size_t band) const;
    void CalcCurvePoints(const GridCurve& sum, double level,
                         std::array<Point, platform::kGridPoints>& points) const;
    void CalcCrossover(const CDrawMapData& data);

    std::array<ChannelGeometry, kChannelCount> channels_{};
    CrossoverGeometry crossover_;
    // The change marks of the values each part was computed from; 0: not
    // computed for this layout.
    std::array<std::uint64_t, kChannelCount> channelVersions_{};
    int crossoverOutput_ = -1;
    std::uint64_t crossoverVersion_ = 0;
    std::uint64_t crossoverChannelVersion_ = 0;
    // Client x of every grid point (a layout fact).
    std::array<int, platform::kGridPoints> gridX_{};
    Rect client_, plot_;
    int leftMargin_ = 0, topMargin_ = 0, rightMargin_ = 0, bottomMargin_ = 0;
    int plotWidth_ = 0, plotHeight_ = 0;
};

}  // namespace corvane
