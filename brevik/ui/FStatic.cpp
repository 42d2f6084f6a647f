/*
 * Draws the frequency-response graph and passes mouse input to GraphDrag, which holds the display
 * mode, the selected channel, the current filter and the filters changed. GraphLayout is
 * recomputed from the widget size on every resize and gives the plot rectangle, grid positions and
 * axis labels; the program is given that plot only after InitGraph. Painting draws the labels,
 * then, clipped to the plot, the grid, the mode's markers and the curves. A timer passes the
 * changed filters to the notify window, guarded by that window's liveness token.
 */
#include "brevik/ui/FStatic.h"

#include <QMouseEvent>
#include <QPainter>

#include "brevik/model/Audio_Data.h"
#include "brevik/model/BrevikMessages.h"

namespace brevik {

namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

Point ToPoint(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

// A rectangle's outline on its inside pixels, filled with the brush.
void FrameRect(QPainter& painter, const Rect& r)
{
    if (r.IsEmpty())
        return;
    // With a zero-width pen QPainter outlines one pixel beyond the given size, so 1 is taken off:
    // a rectangle 10 wide starting at x 0 is drawn over pixels 0..9.
    painter.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}

// Text in a marker, on the opaque black the graph's texts use.
void MarkerText(QPainter& painter, const Rect& r, const QString& text, TextAlign align)
{
    // TextDontClip lets a number wider than its marker spill over rather than be cut.
    int flags = Qt::AlignVCenter | Qt::TextDontClip;
    switch (align) {
    case TextAlign::Left: flags |= Qt::AlignLeft; break;
    case TextAlign::Centre: flags |= Qt::AlignHCenter; break;
    case TextAlign::Right: flags |= Qt::AlignRight; break;
    }
    painter.drawText(ToQRect(r), flags, text);
}

void DrawCurve(QPainter& painter, const CChannelRecord& record)
{
    const auto& curve = record.GetCurve();
    // Every index up to kGridPoints is read, so the record's curve must hold at least that many
    // points.
    QPoint points[kGridPoints];
    for (int i = 0; i < kGridPoints; ++i)
        points[i] = QPoint(curve[static_cast<std::size_t>(i)].x, curve[static_cast<std::size_t>(i)].y);
    painter.setPen(QPen(ToQColor(record.GetCurveColor()), 0));
    painter.drawPolyline(points, kGridPoints);
}

}  // namespace

// The layout starts from a 0×0 size until a resize or InitGraph. Mouse tracking delivers moves
// without a button held, so hovering can change the cursor.
CFStatic::CFStatic(QWidget* parent) : QWidget(parent), layout_(LayoutGraph(0, 0))
{
    setMouseTracking(true);
    // Render fills the client rectangle with a black brush first, so Qt need not erase the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CFStatic::~CFStatic() = default;

void CFStatic::AttachData(CAudio_Data* program)
{
    program_ = program;
    drag_.Attach(program);
}

void CFStatic::InitGraph()
{
    // laidOut_ is set here, so resizeEvent and SelectOutput pass the plot to the program only
    // after this call.
    layout_ = LayoutGraph(width(), height());
    laidOut_ = true;
    if (program_)
        program_->SetCurveRect(layout_.plot);
    SetTimer(ID_TIMER_GRAPH, kGraphNotifyMs);
}

void CFStatic::SetDisplayMode(int mode)
{
    drag_.SetMode(mode);
    Redraw();
}

int CFStatic::GetDisplayMode() const { return drag_.Mode(); }

void CFStatic::SelectInput(int channel)
{
    drag_.SelectInput(channel);
    Redraw();
}

void CFStatic::SelectOutput(int channel)
{
    drag_.SelectOutput(channel);
    // Before InitGraph the program has not been given a plot, so none is passed to the newly
    // selected output.
    if (program_ && laidOut_)
        program_->GetOutput(drag_.SelectedOutput()).SetCurveRect(layout_.plot);
    Redraw();
}

void CFStatic::Redraw() { update(); }

void CFStatic::SetNotifyWnd(platform::CWndTarget* window)
{
    notifyWnd_ = window;
    // The weak token lets OnTimer notice that the window has gone without touching it.
    notifyAlive_ = window ? window->Liveness() : std::weak_ptr<void>();
}

void CFStatic::OnTimer(platform::UINT id)
{
    if (id != ID_TIMER_GRAPH)
        return;
    if (notifyWnd_ && notifyAlive_.expired())
        notifyWnd_ = nullptr;
    // Changes stay in GraphDrag while no window listens, and are sent on a later tick.
    if (!notifyWnd_ || !drag_.HasChanged())
        return;  // stays pending until someone listens
    // A local copy of the token, because a handler may call SetNotifyWnd and replace notifyAlive_
    // while the loop runs.
    const std::weak_ptr<void> alive = notifyAlive_;
    for (int code : drag_.TakeChanged()) {
        // A window may go while it handles one of them.
        if (alive.expired())
            break;
        platform::SendMessage(notifyWnd_, WM_GRAPH_NOTIFY, static_cast<platform::WPARAM>(code), 0);
    }
}

void CFStatic::Render(QPainter& painter)
{
    DrawAxisLabels(painter);
    DrawPlot(painter);
}

void CFStatic::DrawAxisLabels(QPainter& painter) const
{
    painter.setPen(QPen(ToQColor(kLabelGrey), 0));
    painter.setBrush(Qt::black);
    FrameRect(painter, layout_.client);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::black);
    const QFontMetrics metrics(painter.font());
    // drawText with a point places the baseline there, so the ascent is added to put the label's
    // top at label.at.
    for (const auto* labels : {&layout_.levelLabels, &layout_.frequencyLabels})
        for (const GraphLabel& label : *labels)
            painter.drawText(QPoint(label.at.x, label.at.y + metrics.ascent()), QString::fromLatin1(label.text));
}

void CFStatic::DrawPlot(QPainter& painter)
{
    const Rect& plot = layout_.plot;
    // With an empty plot or an unknown mode only the labels are drawn.
    if (plot.IsEmpty() || !IsKnownMode(drag_.Mode()))
        return;
    painter.save();
    painter.setClipRect(ToQRect(plot));
    painter.setPen(QPen(Qt::white, 0));
    painter.setBrush(Qt::black);
    FrameRect(painter, plot);
    // Vertical lines use gridX[1] onward, and level lines use levelY[j - 1] for j =
    // 1..kLevelLineCount; major lines get the brighter colour.
    for (int i = 1; i < kGridLineCount; ++i) {
        painter.setPen(QPen(ToQColor(IsMajorFrequencyLine(i) ? kMajorGrid : kMinorGrid), 0));
        const int x = layout_.gridX[static_cast<std::size_t>(i)];
        painter.drawLine(x, plot.top, x, plot.bottom - 1);
    }
    for (int j = 1; j <= kLevelLineCount; ++j) {
        painter.setPen(QPen(ToQColor(IsMajorLevelLine(j) ? kMajorGrid : kMinorGrid), 0));
        const int y = layout_.levelY[static_cast<std::size_t>(j - 1)];
        painter.drawLine(plot.left, y, plot.right - 1, y);
    }

    // Markers are drawn before the curves, so the curves pass over them.
    if (program_) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::black);
        CChannelRecord* channel = drag_.Channel();
        const int mode = drag_.Mode();
        if (IsEqMode(mode)) {
            DrawBandNumbers(painter, *channel);
            DrawWidthHandles(painter, *channel);
        } else if (IsXoverMode(mode)) {
            DrawCrossoverLetters(painter, *channel);
        }
        for (const ShownCurve& shown : drag_.Curves()) {
            // Only curves that GraphDrag marks for update are recomputed before they are drawn.
            if (shown.update)
                shown.record->UpdateCurve();
            DrawCurve(painter, *shown.record);
        }
    }
    painter.restore();
}

void CFStatic::DrawBandNumbers(QPainter& painter, const CChannelRecord& channel) const
{
    painter.setPen(Qt::white);
    // Last to first, so the lower band is drawn on top where two overlap.
    for (int i = channel.GetBandCount() - 1; i >= 0; --i) {
        const CFilter& band = channel.GetFilter(i);
        MarkerText(painter, band.GetBandHandle(), QString::number(i + 1),
                   BandNumberAlign(band.GetBandHandle(), band.GetFrequency(), layout_.plot));
    }
}

void CFStatic::DrawWidthHandles(QPainter& painter, const CChannelRecord& channel) const
{
    const CFilter* f = drag_.Current();
    // Width handles are shown only for a current filter of peaking type.
    if (!f || f->GetType() != kFilterPeaking)
        return;
    painter.setPen(QPen(ToQColor(channel.GetCurveColor()), 0));
    painter.setBrush(Qt::black);
    FrameRect(painter, f->GetLeftHandle());
    FrameRect(painter, f->GetRightHandle());
}

void CFStatic::DrawCrossoverLetters(QPainter& painter, const CChannelRecord& channel) const
{
    painter.setPen(Qt::white);
    const CFilter& highPass = channel.GetHighPass();
    const CFilter& lowPass = channel.GetLowPass();
    MarkerText(painter, highPass.GetBandHandle(), QStringLiteral("H"), CrossoverLetterAlign(highPass.GetFrequency()));
    MarkerText(painter, lowPass.GetBandHandle(), QStringLiteral("L"), CrossoverLetterAlign(lowPass.GetFrequency()));
}

void CFStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Render(painter);
}

void CFStatic::resizeEvent(QResizeEvent*)
{
    layout_ = LayoutGraph(width(), height());
    // The program gets the new plot only once InitGraph has run.
    if (laidOut_ && program_)
        program_->SetCurveRect(layout_.plot);
}

void CFStatic::AfterMouse(bool changed)
{
    // The cursor follows GraphDrag's hover state on every mouse event; the widget repaints only
    // when the event changed something.
    setCursor(drag_.IsHovering() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (changed)
        Redraw();
}

void CFStatic::mousePressEvent(QMouseEvent* event)
{
    // The widget keeps the mouse from press to release, so a drag follows it
    // outside; the drags clamp what they read to the plot.
    if (event->button() == Qt::LeftButton)
        AfterMouse(drag_.ButtonDown(ToPoint(event)));
    QWidget::mousePressEvent(event);
}

void CFStatic::mouseMoveEvent(QMouseEvent* event)
{
    // No drag goes on without the button: a release this graph never got
    // (it went to another window) or got while the dragged filter was not
    // current (the channel was selected again meanwhile) ends it here.
    if (!(event->buttons() & Qt::LeftButton))
        drag_.EndDrags();
    AfterMouse(drag_.MouseMove(ToPoint(event)));
    QWidget::mouseMoveEvent(event);
}

void CFStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        AfterMouse(drag_.ButtonUp(ToPoint(event)));
    QWidget::mouseReleaseEvent(event);
}

}  // namespace brevik
