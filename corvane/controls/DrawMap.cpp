/*
 * Draws an equaliser or crossover curve display into an off-screen image and turns mouse drags on
 * its markers and handles into edits of the curve data and posted messages. A render fills face_
 * in the view chosen by the data's view mode, and paintEvent only copies that image. geometry_ is
 * refreshed from the data before each use. A mouse move updates the hover flags in drag_, a press
 * turns the hovered element into a drag, and later moves apply the drag, repaint and post a drag
 * message. SetModel must run first, because every handler does nothing without data.
 */
#include "corvane/controls/DrawMap.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <array>

#include "corvane/model/ChInData.h"
#include "corvane/model/ChOutData.h"
#include "corvane/model/GloData.h"
#include "corvane/model/CorvaneMessages.h"

namespace corvane {

namespace {

// Pixels from each client edge within which the pointer counts as leaving. With a client 200 wide
// starting at 0, x ≤ 5 or x ≥ 195 ends a drag.
constexpr int kLeaveBorder = 5;

const QColor kControlBack(10, 10, 10);
const QColor kAxisText(200, 200, 200);
const QColor kGridColour(0, 0, 165);
const QColor kGuideColour(185, 185, 185);
const QColor kOffPlotHandle(223, 0, 36);
const QColor kXoverHandle(255, 0, 255);

QColor ToQColor(const CurveColor& c)
{
    return QColor(c.r, c.g, c.b);
}

QRect ToQRect(const Rect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

bool Contains(const Rect& r, QPoint p)
{
    return r.Contains({p.x(), p.y()});
}

// The text fonts: a cell 12 pixels high for the axes and the "H"/"L"
// markers, 16 for the band numbers.
QFont TextFont(int cellHeight)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    // The glyph height is 7/8 of the cell with integer division: 12 gives 10 pixels and 16 gives
    // 14.
    font.setPixelSize(cellHeight * 7 / 8);
    return font;
}

// Text written on the axis background with its cell filled, its top-left
// corner at (x, y).
void TextOut(QPainter& painter, int x, int y, const QString& text)
{
    const QFontMetrics fm(painter.font());
    // The text cell is cleared to the control's face colour first, so grid lines never show
    // through the labels.
    painter.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), kControlBack);
    painter.drawText(QPoint(x, y + fm.ascent()), text);
}

// Text centred horizontally in a rectangle, from its top (vertically too
// when asked).
void TextCentred(QPainter& painter, const Rect& r, const QString& text, bool vertically)
{
    const QFontMetrics fm(painter.font());
    const int w = fm.horizontalAdvance(text);
    const int x = r.left + (r.Width() - w) / 2;
    // Without vertical centring the text starts at the rectangle's top. A text wider than the
    // rectangle starts left of it, because the half difference goes negative.
    const int y = vertically ? r.top + (r.Height() - fm.height()) / 2 : r.top;
    TextOut(painter, x, y, text);
}

// A line from (x0, y0) up to but not including (x1, y1), horizontal or
// vertical.
void Line(QPainter& painter, int x0, int y0, int x1, int y1)
{
    if (x0 == x1 && y0 == y1)
        return;
    // The end is pulled one pixel back toward the start: x0 10 and x1 20 cover 10 to 19, so
    // segments that share an end do not overlap.
    const int ex = x1 > x0 ? x1 - 1 : x1 < x0 ? x1 + 1 : x1;
    const int ey = y1 > y0 ? y1 - 1 : y1 < y0 ? y1 + 1 : y1;
    painter.drawLine(x0, y0, ex, ey);
}

void FillRect(QPainter& painter, const Rect& r, const QColor& colour)
{
    // An empty rectangle, such as a zero-size handle, draws nothing.
    if (!r.IsEmpty())
        painter.fillRect(ToQRect(r), colour);
}

void Polyline(QPainter& painter, const std::array<Point, platform::kGridPoints>& points,
              const QColor& colour)
{
    std::array<QPoint, platform::kGridPoints> q;
    for (std::size_t i = 0; i < points.size(); ++i)
        q[i] = QPoint(points[i].x, points[i].y);
    painter.setPen(QPen(colour, 1));
    painter.drawPolyline(q.data(), static_cast<int>(q.size()));
}

// The background both views share: the control's face with the axis texts,
// then the plot with its grid.
void DrawAxesAndGrid(const CDrawMapGeometry& geometry, QPainter& painter)
{
    const Rect& client = geometry.ClientRect();
    const Rect& plot = geometry.PlotRect();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(kControlBack);
    // Width - 1 and Height - 1 because a rectangle drawn with a 1-pixel pen covers one pixel more
    // than its size, so the outline ends on the last client pixel.
    painter.drawRect(QRect(client.left, client.top, client.Width() - 1, client.Height() - 1));

    painter.setFont(TextFont(12));
    painter.setPen(kAxisText);
    static const char* const kDbTexts[] = {"  30dB", "  20dB", "  10dB", "   0dB",
                                           " -10dB", " -20dB", " -30dB", " -40dB"};
    // The plot height is split into seven rows for eight labels, from 30 dB down to -40 dB. With a
    // 350-pixel plot each row is 50 pixels, so the labels sit at plot.top + 0, 50, ..., 350.
    const int row = geometry.PlotHeight() / 7;
    for (int k = 0; k < 8; ++k)
        TextOut(painter, 2, plot.top + k * row, QString::fromLatin1(kDbTexts[k]));
    // The frequency labels sit 3 pixels below the plot. Apart from 20Hz, each starts 20 pixels
    // left of its grid line.
    const int textY = plot.bottom + 3;
    TextOut(painter, geometry.LeftMargin(), textY, QStringLiteral("20Hz"));
    const struct {
        double hz;
        const char* text;
    } kHzTexts[] = {{200, "200Hz"}, {2000, "2kHz"}, {20000, "20kHz"}};
    for (const auto& t : kHzTexts)
        TextOut(painter, FreqToX(t.hz, geometry.PlotWidth()) + geometry.LeftMargin() - 20, textY,
                QString::fromLatin1(t.text));

    painter.setPen(QPen(kGridColour, 1));
    painter.setBrush(Qt::black);
    painter.drawRect(QRect(plot.left, plot.top, plot.Width() - 1, plot.Height() - 1));
    // Only rows 1 to 6 are drawn, because rows 0 and 7 lie on the plot's outline.
    for (int k = 1; k <= 6; ++k) {
        const int y = plot.top + k * row;
        Line(painter, plot.left, y, plot.right, y);
    }
    // Lines go at 1 to 10 times each decade. The tenth line of one decade repeats the first of the
    // next (200, 2000), and the last line lands at 20 kHz.
    for (double decade : {20.0, 200.0, 2000.0}) {
        for (int m = 1; m <= 10; ++m) {
            const int x = FreqToX(decade * m, geometry.PlotWidth()) + geometry.LeftMargin();
            Line(painter, x, plot.top, x, plot.bottom);
        }
    }
    painter.setBrush(Qt::NoBrush);
}

// Short dashed strokes on the marker's centre row from a left handle to the
// marker and from the marker to a right handle.
void DrawGuides(const CDrawMapGeometry& geometry, QPainter& painter, const Rect& leftHandle,
                const Rect& marker, const Rect& rightHandle)
{
    const Rect& client = geometry.ClientRect();
    const int minX = client.left + geometry.LeftMargin();
    const int maxX = client.right - geometry.RightMargin();
    const int y = marker.Center().y;
    painter.setPen(QPen(kGuideColour, 1, Qt::DashLine));
    int x0 = leftHandle.right;
    int x1 = x0 + 2;
    // A left handle that lies left of the plot makes the strokes start at the plot's left edge.
    if (x1 < minX)
        x0 = x1 = minX;
    // Each step draws from x0 up to but not including x1, which is two pixels, and then skips one.
    // From a handle edge at 100 with the marker's left edge at 108, the strokes cover 100–101 and
    // 103–104, and the loop stops when x1 reaches 108.
    while (x1 < marker.left) {
        Line(painter, x0, y, x1, y);
        x0 = x1 + 1;
        x1 += 3;
    }
    // Right of the marker the strokes start 4 pixels past its right edge. They stop at the right
    // handle or at the plot's right margin, whichever comes first.
    x0 = marker.right + 4;
    x1 = x0 + 2;
    while (x1 < rightHandle.left && x1 < maxX) {
        Line(painter, x0, y, x1, y);
        x0 = x1 + 1;
        x1 += 3;
    }
}

// A handle pair of the current element: each drawn while it lies on the
// plot's side of its edge.
void FillHandles(const CDrawMapGeometry& geometry, QPainter& painter, const Rect& leftHandle,
                 const Rect& rightHandle, const QColor& colour)
{
    const Rect& client = geometry.ClientRect();
    if (rightHandle.left < client.right - geometry.RightMargin())
        FillRect(painter, rightHandle, colour);
    if (leftHandle.right > client.left + geometry.LeftMargin())
        FillRect(painter, leftHandle, colour);
}

void PrepareImage(const CDrawMapGeometry& geometry, QImage& image)
{
    const Rect& client = geometry.ClientRect();
    // The image spans from 0 to the client's right and bottom, at least 1 by 1, so a zero-size
    // control still gets a usable image.
    const QSize size(std::max(client.right, 1), std::max(client.bottom, 1));
    // The image is reallocated only when its size or format changes; otherwise it is reused and
    // just cleared.
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    image.fill(kControlBack);
}

}  // namespace

CDrawMap::CDrawMap(QWidget* parent) : QWidget(parent)
{
    // Tracking delivers moves with no button pressed, and the hover flags depend on those moves.
    setMouseTracking(true);
    // paintEvent covers the widget with face_, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CDrawMap::SetModel(const ModelDescriptor& model)
{
    // Any earlier data is replaced, and drag_ becomes the new data's observer.
    data_.emplace(model);
    data_->SetObserver(&drag_);
}

const CDrawMapGeometry& CDrawMap::Geometry() const
{
    // Recomputes from the data on every call, so a const accessor updates geometry_. geometry_
    // must therefore be mutable.
    geometry_.Update(Data());
    return geometry_;
}

void CDrawMap::CalcLayout()
{
    // Lays out from the widget's current size at origin 0,0. While the client rect is empty,
    // paintEvent renders nothing.
    geometry_.CalcLayout(Rect{0, 0, width(), height()});
}

void CDrawMap::LoadInputChannel(int channel, const CChInData& record)
{
    data_->LoadInputChannel(channel, record);
    PaintEqView();
}

void CDrawMap::LoadOutputChannel(int channel, const CChOutData& record)
{
    data_->LoadOutputChannel(channel, record);
    PaintEqView();
    update();
}

void CDrawMap::LoadInputChannel(int channel, int, const CChInData* record)
{
    // These overloads skip a null record. Their middle argument is unused.
    if (record)
        LoadInputChannel(channel, *record);
}

void CDrawMap::LoadOutputChannel(int channel, int, const CChOutData* record)
{
    if (record)
        LoadOutputChannel(channel, *record);
}

// ---------------------------------------------------------------------------
// Painting

void CDrawMap::RenderEqView(const CDrawMapData& data, const CDrawMapGeometry& geometry, QImage& image)
{
    PrepareImage(geometry, image);
    QPainter painter(&image);
    DrawAxesAndGrid(geometry, painter);
    painter.setFont(TextFont(16));

    auto drawCurve = [&](int channel) {
        const ChannelCurve* curve = data.GetCurve(channel);
        // Only visible curves are drawn, and a channel with no curve is skipped.
        if (curve && curve->visible)
            Polyline(painter, geometry.Channel(channel)->points, ToQColor(curve->color));
    };
    for (int c = 0; c < data.GetInputCount(); ++c)
        drawCurve(c);
    // Output channels are numbered from kFirstOutputChannel, not from the input count.
    for (int c = kFirstOutputChannel; c < kFirstOutputChannel + data.GetOutputCount(); ++c)
        drawCurve(c);

    const ChannelCurve* current = data.GetCurve(data.GetCurChannel());
    if (!current)
        return;
    const ChannelGeometry& g = *geometry.Channel(data.GetCurChannel());
    const QColor colour = ToQColor(current->color);
    // The current channel is drawn again on top, so another curve never hides it.
    Polyline(painter, g.points, colour);
    const int band = data.GetCurBand();
    const bool hasBand = band >= 0 && band < kBandCount;
    // b is used only when hasBand; 0 just keeps the index in range otherwise.
    const auto b = static_cast<std::size_t>(hasBand ? band : 0);
    if (hasBand)
        FillRect(painter, g.rightHandleRect[b], kOffPlotHandle);
    painter.setPen(kAxisText);
    // Band numbers are written from the last band to the first, so where markers overlap, band 1's
    // label ends on top.
    for (int k = kBandCount - 1; k >= 0; --k)
        TextCentred(painter, g.markerRect[static_cast<std::size_t>(k)], QString::number(k + 1), false);
    if (hasBand) {
        FillHandles(geometry, painter, g.leftHandleRect[b], g.rightHandleRect[b], colour);
        DrawGuides(geometry, painter, g.leftHandleRect[b], g.markerRect[b], g.rightHandleRect[b]);
    }
}

void CDrawMap::RenderCrossoverView(const CDrawMapData& data, const CDrawMapGeometry& geometry,
                                   QImage& image)
{
    PrepareImage(geometry, image);
    QPainter painter(&image);
    DrawAxesAndGrid(geometry, painter);
    painter.setFont(TextFont(12));
    const CrossoverGeometry& x = geometry.Crossover();
    const QColor colour = ToQColor(data.GetCrossoverColor());
    Polyline(painter, x.points, colour);
    painter.setPen(kAxisText);
    TextCentred(painter, x.lowPassMarker, QStringLiteral("L"), true);
    TextCentred(painter, x.highPassMarker, QStringLiteral("H"), true);
    // Only the selected filter gets handles and guides. High-pass handles use the fixed magenta
    // colour, and low-pass handles use the curve colour.
    if (data.GetXoverSelection() == kXoverHighPass) {
        FillHandles(geometry, painter, x.highPassLeftHandle, x.highPassRightHandle, kXoverHandle);
        DrawGuides(geometry, painter, x.highPassLeftHandle, x.highPassMarker, x.highPassRightHandle);
    } else if (data.GetXoverSelection() == kXoverLowPass) {
        FillHandles(geometry, painter, x.lowPassLeftHandle, x.lowPassRightHandle, colour);
        DrawGuides(geometry, painter, x.lowPassLeftHandle, x.lowPassMarker, x.lowPassRightHandle);
    }
}

void CDrawMap::PaintEqView()
{
    if (!data_)
        return;
    data_->SetChannelColor(data_->GetCurChannel());
    RenderEqView(*data_, Geometry(), face_);
    update();
}

void CDrawMap::PaintCrossoverView()
{
    if (!data_)
        return;
    RenderCrossoverView(*data_, Geometry(), face_);
    update();
}

void CDrawMap::paintEvent(QPaintEvent*)
{
    // face_ is rendered here only while it is still null, before any Paint call. Later paints copy
    // the last image, so a data change shows only after PaintEqView or PaintCrossoverView.
    if (face_.isNull()) {
        if (!data_ || geometry_.ClientRect().IsEmpty())
            return;
        if (data_->GetViewMode() == kViewEq)
            RenderEqView(*data_, Geometry(), face_);
        else
            RenderCrossoverView(*data_, Geometry(), face_);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, face_);
}

// ---------------------------------------------------------------------------
// Mouse

bool CDrawMap::IsLeaving(QPoint p) const
{
    const Rect& c = geometry_.ClientRect();
    return p.x() <= c.left + kLeaveBorder || p.x() >= c.right - kLeaveBorder ||
           p.y() <= c.top + kLeaveBorder || p.y() >= c.bottom - kLeaveBorder;
}

void CDrawMap::PostBand(platform::WPARAM wParam, int band)
{
    link_.Post(this, WM_CURVE_BAND_DRAGGED, wParam, band);
}

void CDrawMap::PostCrossover()
{
    link_.Post(this, WM_CURVE_CROSSOVER_DRAGGED,
               static_cast<platform::WPARAM>(data_->GetCrossoverOutput()),
               data_->GetXoverSelection());
}

void CDrawMap::OnMouseMove(QPoint p)
{
    if (!data_)
        return;
    // Called only to refresh geometry_, which the handlers below read directly.
    Geometry();
    if (data_->GetViewMode() == kViewEq)
        EqMouseMove(p);
    else
        CrossoverMouseMove(p);
}

void CDrawMap::EqMouseMove(QPoint p)
{
    const int channel = data_->GetCurChannel();
    BandPointer* pointer = drag_.Channel(channel);
    if (IsLeaving(p)) {
        // Leaving the control ends a drag without a message.
        data_->SetXoverSelection(kXoverNone);
        // With no drag state for the channel, the move stops here. Otherwise the band's drag ends
        // and the current band is cleared, but hover flags are still updated below.
        if (!pointer)
            return;
        drag_.EndBandDrag(channel, data_->GetCurBand());
        data_->SetCurBand(kNoBand);
    }
    if (!pointer)
        return;

    const ChannelGeometry& g = *geometry_.Channel(channel);
    // Elements are tested band by band, in the order marker, left handle, right handle. The first
    // hit sets its flag and stops the loop, so only flags tested before the hit are cleared, and
    // later ones keep their old values.
    for (std::size_t i = 0; i < kBandCount; ++i) {
        if (Contains(g.markerRect[i], p)) {
            pointer->markerHover[i] = 1;
            break;
        }
        pointer->markerHover[i] = 0;
        if (Contains(g.leftHandleRect[i], p)) {
            pointer->leftHover[i] = 1;
            break;
        }
        pointer->leftHover[i] = 0;
        if (Contains(g.rightHandleRect[i], p)) {
            pointer->rightHover[i] = 1;
            break;
        }
        pointer->rightHover[i] = 0;
    }

    const int band = data_->GetCurBand();
    if (band < 0 || band >= kBandCount)
        return;
    const auto b = static_cast<std::size_t>(band);
    // A marker drag moves the band to the index and gain under the point. A handle drag moves only
    // that side's bandwidth edge to the index at x.
    if (pointer->markerDrag[b]) {
        const MarkerPlace at = geometry_.MarkerPlaceAt(p.x(), p.y());
        data_->DragBandTo(at.index, at.gain);
    } else if (pointer->leftDrag[b] || pointer->rightDrag[b]) {
        data_->DragBandwidthTo(pointer->leftDrag[b] != 0, geometry_.IndexAtX(p.x()));
    } else {
        return;
    }
    PaintEqView();
    // The control's id goes in wParam with the band; the release message carries kBandReleased
    // instead.
    PostBand(static_cast<platform::WPARAM>(GetDlgCtrlID()), band);
}

namespace {

// The six crossover elements: where each is, and its pointer flags.
struct XoverElement {
    int marker;  // kXoverHighPass or kXoverLowPass
    int hover;
    int drag;
    // Member pointer to the element's rectangle, read as x.*e.rect.
    const Rect CrossoverGeometry::*rect;
};

constexpr XoverElement kHpMarker{kXoverHighPass, kHpMarkerHover, kHpMarkerDrag,
                                 &CrossoverGeometry::highPassMarker};
constexpr XoverElement kHpLeft{kXoverHighPass, kHpLeftHover, kHpLeftDrag,
                               &CrossoverGeometry::highPassLeftHandle};
constexpr XoverElement kHpRight{kXoverHighPass, kHpRightHover, kHpRightDrag,
                                &CrossoverGeometry::highPassRightHandle};
constexpr XoverElement kLpMarker{kXoverLowPass, kLpMarkerHover, kLpMarkerDrag,
                                 &CrossoverGeometry::lowPassMarker};
constexpr XoverElement kLpLeft{kXoverLowPass, kLpLeftHover, kLpLeftDrag,
                               &CrossoverGeometry::lowPassLeftHandle};
constexpr XoverElement kLpRight{kXoverLowPass, kLpRightHover, kLpRightDrag,
                                &CrossoverGeometry::lowPassRightHandle};

// Turns a flag constant into an index into the crossover flag array.
std::size_t F(int flag)
{
    return static_cast<std::size_t>(flag);
}

}  // namespace

void CDrawMap::CrossoverMouseMove(QPoint p)
{
    auto& flags = drag_.CrossoverFlags();
    if (IsLeaving(p)) {
        // Every hover and drag flag is cleared at once, which ends a crossover drag without a
        // message; the selection stays.
        flags.fill(0);
        return;
    }
    const CrossoverGeometry& x = geometry_.Crossover();

    // Every hover flag is cleared before the pass, so that a flag left from
    // an earlier position never decides what a press grabs.
    for (const XoverElement& e : {kHpMarker, kHpLeft, kHpRight, kLpMarker, kLpLeft, kLpRight})
        flags[F(e.hover)] = 0;
    // The first element that contains the point wins: high-pass before low-pass, and the marker
    // before its handles.
    for (const XoverElement& e : {kHpMarker, kHpLeft, kHpRight, kLpMarker, kLpLeft, kLpRight}) {
        if (Contains(x.*e.rect, p)) {
            flags[F(e.hover)] = 1;
            break;
        }
    }

    const int index = geometry_.IndexAtX(p.x());
    // The drag flags are checked in a fixed order, so one drag at most is applied per move.
    // Markers use the crossover index scale and handles use the plain grid index.
    if (flags[F(kHpMarkerDrag)]) {
        data_->DragCrossoverTo(kXoverHighPass, geometry_.CrossoverIndexAtX(p.x()));
    } else if (flags[F(kLpMarkerDrag)]) {
        data_->DragCrossoverTo(kXoverLowPass, geometry_.CrossoverIndexAtX(p.x()));
    } else if (flags[F(kHpLeftDrag)]) {
        data_->DragSlopeTo(kXoverHighPass, true, index);
    } else if (flags[F(kLpLeftDrag)]) {
        data_->DragSlopeTo(kXoverLowPass, true, index);
    } else if (flags[F(kHpRightDrag)]) {
        data_->DragSlopeTo(kXoverHighPass, false, index);
    } else if (flags[F(kLpRightDrag)]) {
        data_->DragSlopeTo(kXoverLowPass, false, index);
    } else {
        return;
    }
    PaintCrossoverView();
    PostCrossover();
}

void CDrawMap::OnLButtonDown(QPoint)
{
    if (!data_)
        return;
    if (data_->GetViewMode() == kViewEq)
        EqButtonDown();
    else
        CrossoverButtonDown();
}

void CDrawMap::EqButtonDown()
{
    // A press in the EQ view clears any crossover selection first.
    data_->SetXoverSelection(kXoverNone);
    const int channel = data_->GetCurChannel();
    BandPointer* pointer = drag_.Channel(channel);
    if (!pointer)
        return;
    // The first hovered band gets the matching drag flag and becomes current. If nothing is
    // hovered, no band is chosen, but the view is still repainted.
    for (int band = 0; band < kBandCount; ++band) {
        const auto i = static_cast<std::size_t>(band);
        if (pointer->markerHover[i])
            pointer->markerDrag[i] = 1;
        else if (pointer->leftHover[i])
            pointer->leftDrag[i] = 1;
        else if (pointer->rightHover[i])
            pointer->rightDrag[i] = 1;
        else
            continue;
        data_->SetCurBand(band);
        break;
    }
    data_->SetChannelColor(channel);
    PaintEqView();
}

void CDrawMap::CrossoverButtonDown()
{
    auto& flags = drag_.CrossoverFlags();
    // Right handles are tested before left ones here. At most one hover flag is set after a move,
    // so the order only decides which drag flags are reset: each element tested before the hovered
    // one is cleared.
    for (const XoverElement& e : {kHpMarker, kHpRight, kHpLeft, kLpMarker, kLpRight, kLpLeft}) {
        if (flags[F(e.hover)]) {
            flags[F(e.drag)] = 1;
            // Records which filter is held. This selects the handles drawn and is sent in the
            // crossover message.
            data_->SetXoverSelection(e.marker);
            return;
        }
        flags[F(e.drag)] = 0;
    }
}

void CDrawMap::OnLButtonUp(QPoint)
{
    if (!data_)
        return;
    // In the crossover view, a release clears all crossover flags and posts the state even if no
    // drag was under way.
    if (data_->GetViewMode() != kViewEq) {
        drag_.ClearCrossover();
        PostCrossover();
        return;
    }
    data_->SetXoverSelection(kXoverNone);
    const int channel = data_->GetCurChannel();
    if (!drag_.Channel(channel))
        return;
    const int band = data_->GetCurBand();
    drag_.EndBandDrag(channel, band);
    // Posted even when no band was grabbed, with whatever GetCurBand returns.
    PostBand(kBandReleased, band);
    data_->SetCurBand(kNoBand);
    // The released band's handles and guides go at once.
    PaintEqView();
}

void CDrawMap::mouseMoveEvent(QMouseEvent* event)
{
    // Widget coordinates, the same origin CalcLayout gives the client rect.
    OnMouseMove(event->position().toPoint());
}

void CDrawMap::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    else
        QWidget::mousePressEvent(event);
}

void CDrawMap::mouseReleaseEvent(QMouseEvent* event)
{
    // The display does not capture the mouse: a release away from it is not
    // its own.
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && rect().contains(p))
        OnLButtonUp(p);
    else
        QWidget::mouseReleaseEvent(event);
}

}  // namespace corvane
