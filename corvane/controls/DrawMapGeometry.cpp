/*
 * Computes the display's pixel layout and, from it, each channel's and the shown crossover's
 * geometry, plus the reverse mapping from pointer positions to grid index and gain. CalcLayout
 * must run first: it sets the margins, plot size and cached x of each grid point, and on a new
 * client rectangle resets the stored change marks. Update then compares the stored change marks
 * with the data's and recomputes only the stale channels and crossover. The pointer helpers remove
 * the margins before converting back to grid index or dB.
 */
#include "corvane/controls/DrawMapGeometry.h"

#include <algorithm>

#include "corvane/model/GloData.h"

namespace corvane {

namespace {

constexpr int kPoints = platform::kGridPoints;
constexpr int kMarkerSize = 16;
constexpr int kHandleHalf = 4;
constexpr int kXoverMarkerSize = 12;
// A dragged marker's y is read this many pixels below the top margin.
constexpr int kDragYOffset = 30;

std::size_t U(int i)
{
    return static_cast<std::size_t>(i);
}

// An 8 px square (twice kHandleHalf) centred on (x, cy).
Rect SquareAround(int x, int cy)
{
    return {x - kHandleHalf, cy - kHandleHalf, x + kHandleHalf, cy + kHandleHalf};
}

}  // namespace

void CDrawMapGeometry::CalcLayout(const Rect& client)
{
    // Resetting the marks makes the next Update treat every channel and the crossover as not
    // computed for this layout, so nothing keeps pixels from the old size.
    if (client != client_) {
        // Every point and rectangle moves with the layout.
        channelVersions_.fill(0);
        crossoverOutput_ = -1;
    }
    client_ = client;
    // Margins scale with the client. Example: 1000 x 480 gives w = 40 and h = 30, so left 45, top
    // 15, right 15, bottom 30.
    const int w = client.Width() / 25;
    const int h = client.Height() / 16;
    leftMargin_ = w + 5;
    topMargin_ = h - 15;
    rightMargin_ = w - 25;
    bottomMargin_ = h;
    plot_ = client.Deflated(leftMargin_, topMargin_, rightMargin_, bottomMargin_);
    plotWidth_ = plot_.Width();
    plotHeight_ = plot_.Height();
    // Caching each grid point's client x once per layout spares CalcCurvePoints a conversion per
    // point.
    for (int i = 0; i < kPoints; ++i)
        gridX_[U(i)] = IndexToX(i, plotWidth_) + leftMargin_;
}

int CDrawMapGeometry::CurveY(double sumDb, double levelDb) const
{
    // The level shifts the curve by its distance from 0 dB; the offset puts
    // 0 dB on the plot's 0 dB line whatever the control's height.
    const int zeroY = DbToY(0.0, plotHeight_);
    return DbToY(sumDb, plotHeight_) + DbToY(levelDb, plotHeight_) - zeroY + topMargin_;
}

void CDrawMapGeometry::CalcCurvePoints(const GridCurve& sum, double level,
                                       std::array<Point, kPoints>& points) const
{
    const int zeroY = DbToY(0.0, plotHeight_);
    // The same sum as CurveY, with the level part taken out of the loop because it is the same for
    // every point.
    const int shift = DbToY(level, plotHeight_) - zeroY + topMargin_;
    for (int i = 0; i < kPoints; ++i) {
        points[U(i)].x = gridX_[U(i)];
        points[U(i)].y = DbToY(sum[U(i)], plotHeight_) + shift;
    }
}

void CDrawMapGeometry::Update(const CDrawMapData& data)
{
    for (int c = 0; c < kChannelCount; ++c) {
        const std::uint64_t version = data.ChannelVersion(c);
        // A channel whose data version still matches the one stored at its last computation is
        // skipped.
        if (channelVersions_[U(c)] == version)
            continue;
        CalcChannel(*data.GetCurve(c), channels_[U(c)]);
        channelVersions_[U(c)] = version;
    }
    // The crossover view's curve is the shown output's crossover and bands
    // at the output's level.
    const int output = data.GetCrossoverOutput();
    const std::uint64_t version = data.CrossoverVersion(output);
    const std::uint64_t channelVersion = data.ChannelVersion(kFirstOutputChannel + output);
    // The crossover depends on the shown output, that output's crossover values, and the output
    // channel's curve, whose level CalcCrossover reads. A change in any of the three recomputes
    // it.
    if (crossoverOutput_ != output || crossoverVersion_ != version ||
        crossoverChannelVersion_ != channelVersion) {
        CalcCrossover(data);
        crossoverOutput_ = output;
        crossoverVersion_ = version;
        crossoverChannelVersion_ = channelVersion;
    }
}

const ChannelGeometry* CDrawMapGeometry::Channel(int channel) const
{
    return channel >= 0 && channel < kChannelCount ? &channels_[U(channel)] : nullptr;
}

Rect CDrawMapGeometry::MarkerRect(const ChannelCurve& curve, std::size_t band) const
{
    Rect r;
    // A 16 px square centred on the band's grid x and gain y.
    r.left = IndexToX(curve.gridIndex[band], plotWidth_) + leftMargin_ - kMarkerSize / 2;
    r.top = DbToY(curve.gain[band], plotHeight_) + topMargin_ - kMarkerSize / 2;
    // A high gain would push the marker above y 0. It is pinned there instead.
    if (r.top <= 0)
        r.top = 0;
    r.right = r.left + kMarkerSize;
    r.bottom = r.top + kMarkerSize;
    // Past the plot's right edge, the marker is shifted left, keeping its 16 px width.
    if (r.right > plotWidth_ + leftMargin_) {
        r.right = plotWidth_ + leftMargin_;
        r.left = r.right - kMarkerSize;
    }
    // The bottom is capped at plotHeight_ + 8, and the marker moves up to keep its 16 px height.
    if (r.bottom > plotHeight_ + kMarkerSize / 2) {
        r.bottom = plotHeight_ + kMarkerSize / 2;
        r.top = r.bottom - kMarkerSize;
    }
    return r;
}

void CDrawMapGeometry::CalcChannel(const ChannelCurve& curve, ChannelGeometry& g) const
{
    for (std::size_t i = 0; i < kBandCount; ++i) {
        g.markerRect[i] = MarkerRect(curve, i);
        // The bandwidth handles sit on the marker's centre line, 3 grid steps
        // and the bandwidth's steps either side of the band.
        const int k = OctavesToBandwidthStep(curve.bandwidth[i]);
        const int index = curve.gridIndex[i];
        const int cy = g.markerRect[i].Center().y;
        const int xl = IndexToX(index - k - 3, plotWidth_) + leftMargin_;
        g.leftHandleRect[i] = SquareAround(xl, cy);
        const int xr = IndexToX(index + k + 3, plotWidth_) + leftMargin_;
        // Unlike the left handle, the right one is the 8 px strip just right of xr, not centred on
        // it.
        g.rightHandleRect[i] = {xr + 1, cy - kHandleHalf, xr + 9, cy + kHandleHalf};
    }
    CalcCurvePoints(curve.total, curve.level, g.points);
}

void CDrawMapGeometry::CalcCrossover(const CDrawMapData& data)
{
    const CrossoverState& x = data.ShownCrossover();
    CrossoverGeometry& g = crossover_;

    // Markers on the plot's bottom edge, held inside the margins.
    const int minLeft = client_.left + leftMargin_;
    const int maxRight = client_.right - rightMargin_;
    auto marker = [&](int index) {
        Rect r;
        // The marker is centred on its index, pushed right to the margin if needed, then pulled
        // back inside the right margin. It sits 14 px above the plot's bottom.
        r.left = std::max(IndexToX(index, plotWidth_) + leftMargin_ - kXoverMarkerSize / 2, minLeft);
        r.right = r.left + kXoverMarkerSize;
        if (r.right > maxRight) {
            r.right = maxRight;
            r.left = r.right - kXoverMarkerSize;
        }
        r.top = plot_.bottom - 14;
        r.bottom = r.top + kXoverMarkerSize;
        return r;
    };
    g.highPassMarker = marker(x.highPassIndex);
    g.lowPassMarker = marker(x.lowPassIndex);

    // Slope handles 10 grid steps out per slope step, from 10 for the first.
    auto handles = [&](int index, int slope, const Rect& m, Rect& left, Rect& right) {
        // Example: slope index 1 gives d = 20, so a high-pass at index 120 has handles at 100 and
        // 140.
        const int d = platform::ClampSlopeIndex(slope) * 10 + 10;
        const int cy = m.Center().y;
        left = SquareAround(IndexToX(index - d, plotWidth_) + leftMargin_, cy);
        right = SquareAround(IndexToX(index + d, plotWidth_) + leftMargin_, cy);
    };
    handles(x.highPassIndex, x.highPassSlope, g.highPassMarker, g.highPassLeftHandle,
            g.highPassRightHandle);
    handles(x.lowPassIndex, x.lowPassSlope, g.lowPassMarker, g.lowPassLeftHandle,
            g.lowPassRightHandle);

    // The level comes from the output's channel curve, which is why Update also watches that
    // channel's version.
    const ChannelCurve& curve = *data.GetCurve(kFirstOutputChannel + data.GetCrossoverOutput());
    CalcCurvePoints(data.ShownCrossoverTotal(), curve.level, g.points);
}

MarkerPlace CDrawMapGeometry::MarkerPlaceAt(int x, int y) const
{
    // The pointer is held inside the plot's left edge and its top and bottom before the margins
    // are removed. The gain is then read 30 px above the pointer.
    x = std::max(x, client_.left + leftMargin_);
    y = std::max(y, client_.top + topMargin_);
    y = std::min(y, client_.bottom - bottomMargin_);
    x -= leftMargin_;
    y -= topMargin_ + kDragYOffset;
    return {XToIndex(x, plotWidth_), YToDb(y, plotHeight_)};
}

int CDrawMapGeometry::IndexAtX(int x) const
{
    // Unlike CrossoverIndexAtX, x is converted without any clamp.
    return XToIndex(x - leftMargin_, plotWidth_);
}

int CDrawMapGeometry::CrossoverIndexAtX(int x) const
{
    // Any x left of the plot reads as plot x 0.
    const int xp = x < client_.left + leftMargin_ ? 0 : x - leftMargin_;
    return XToIndex(xp, plotWidth_);
}

}  // namespace corvane
