/*
 * Turns the mouse events the graph widget forwards into hover and drag flags on one filter of the
 * channel the mode selects, and into drag calls on that filter. MouseMove picks a current filter
 * whose marker is under the mouse: a band in the EQ modes, the high-pass or low-pass in the
 * crossover modes. ButtonDown sets the dragged flag of the handle that is hovered, later moves
 * pass the point to the filter's drag methods, and ButtonUp or EndDrags clears all three dragged
 * flags. Each drag that reports a change sets the bit of the current filter's code in changed_,
 * which TakeChanged reads and empties; selecting another channel clears current_.
 */
#include "brevik/ui/core/GraphDrag.h"

#include "brevik/model/Audio_Data.h"

namespace brevik {

namespace {

// The three handles of an equaliser band, tested in this order.
enum class Handle { Band, Left, Right };
// The order matters: MoveEq returns at the first handle that contains the point or is being
// dragged, so where the band marker overlaps a width handle the band marker wins.
constexpr Handle kHandles[] = {Handle::Band, Handle::Left, Handle::Right};

// A handle's rectangle and mouse flags on the filter.
struct HandleFlags {
    const Rect& (CFilter::*rect)() const;
    bool (CFilter::*hovered)() const;
    void (CFilter::*setHovered)(bool);
    bool (CFilter::*dragged)() const;
};

// Indexed by the Handle's underlying value, so the rows must stay in the enum's order Band, Left,
// Right.
constexpr HandleFlags kFlags[] = {
    {&CFilter::GetBandHandle, &CFilter::IsBandHovered, &CFilter::SetBandHovered, &CFilter::IsBandDragged},
    {&CFilter::GetLeftHandle, &CFilter::IsLeftHovered, &CFilter::SetLeftHovered, &CFilter::IsLeftDragged},
    {&CFilter::GetRightHandle, &CFilter::IsRightHovered, &CFilter::SetRightHovered, &CFilter::IsRightDragged},
};

// These helpers call the member pointers of a handle's row, so MoveEq and ButtonUp can treat the
// three handles in one loop.
const HandleFlags& FlagsOf(Handle h) { return kFlags[static_cast<int>(h)]; }
const Rect& RectOf(const CFilter& f, Handle h) { return (f.*FlagsOf(h).rect)(); }
bool IsHovered(const CFilter& f, Handle h) { return (f.*FlagsOf(h).hovered)(); }
void SetHovered(CFilter& f, Handle h, bool v) { (f.*FlagsOf(h).setHovered)(v); }
bool IsDragged(const CFilter& f, Handle h) { return (f.*FlagsOf(h).dragged)(); }

bool DragHandleTo(CFilter& f, Handle h, Point p)
{
    // The band marker takes the whole point, while a width handle uses only x; the result is
    // whether the filter changed.
    return h == Handle::Band ? f.DragBandTo(p) : f.DragWidthTo(p.x);
}

// Only the dragged flags are cleared; the hover flags stay as they are.
void EndDrags(CFilter& f)
{
    f.SetBandDragged(false);
    f.SetLeftDragged(false);
    f.SetRightDragged(false);
}

}  // namespace

void GraphDrag::SelectInput(int channel)
{
    // The index is checked only once a program is attached; before that any index is stored.
    if (program_ && (channel < 0 || channel >= program_->GetInRoute().GetCount()))
        return;
    input_ = channel;
    current_ = nullptr;
}

void GraphDrag::SelectOutput(int channel)
{
    if (program_ && (channel < 0 || channel >= program_->GetOutRoute().GetCount()))
        return;
    output_ = channel;
    current_ = nullptr;
}

CChannelRecord* GraphDrag::Channel() const
{
    if (!program_)
        return nullptr;
    // The mode alone picks the channel: the overview and every output mode use the selected
    // output.
    if (IsInputMode(mode_))
        return &program_->GetInput(input_);
    return &program_->GetOutput(output_);
}

std::vector<ShownCurve> GraphDrag::Curves() const
{
    std::vector<ShownCurve> curves;
    if (!program_)
        return curves;
    // In GRAPH_INPUT the input curve is recomputed only for this source; the other single-channel
    // modes always recompute.
    const bool analog = program_->GetSource() == 0;
    switch (mode_) {
    case GRAPH_OVERVIEW:
        if (analog) {
            // Inputs are listed before outputs, so output curves are drawn over them; curves
            // hidden by IsCurveVisible are left out.
            for (int i = 0; i < program_->GetInRoute().GetCount(); ++i)
                if (program_->GetInput(i).IsCurveVisible())
                    curves.push_back({&program_->GetInput(i), true});
        }
        for (int i = 0; i < program_->GetOutRoute().GetCount(); ++i)
            if (program_->GetOutput(i).IsCurveVisible())
                curves.push_back({&program_->GetOutput(i), true});
        break;
    case GRAPH_INPUT:
        curves.push_back({Channel(), analog});
        break;
    case GRAPH_INPUT_EQ:
    case GRAPH_OUTPUT_EQ:
    case GRAPH_OUTPUT_XOVER:
    case GRAPH_OUTPUT:
    case GRAPH_INPUT_XOVER:
        curves.push_back({Channel(), true});
        break;
    // An unknown mode, such as 4, draws no curve.
    default:
        break;
    }
    return curves;
}

bool GraphDrag::Step(bool changed)
{
    // For example, a drag of the low-pass (code 7) sets bit 0x80; the result passes through, so
    // callers can return it as their repaint answer.
    if (changed)
        changed_ |= 1u << code_;
    return changed;
}

void GraphDrag::MakeCurrent(CFilter& filter, int code)
{
    current_ = &filter;
    code_ = code;
    // The band hover flag is set even for a crossover filter, because ButtonDown and ButtonUp test
    // that flag in the crossover modes too.
    filter.SetBandHovered(true);
    hovering_ = true;
}

bool GraphDrag::MouseMove(Point p)
{
    if (!Channel())
        return false;
    if (mode_ == GRAPH_INPUT_EQ)
        return MoveEq(p, false);
    if (mode_ == GRAPH_OUTPUT_EQ)
        return MoveEq(p, true);
    if (IsXoverMode(mode_))
        return MoveXover(p);
    return false;
}

bool GraphDrag::MoveEq(Point p, bool outputMode)
{
    // With a current filter, each handle is tested in kHandles order, and the first one that is
    // hit or dragged ends the call.
    if (CFilter* f = current_) {
        for (Handle h : kHandles) {
            if (!RectOf(*f, h).Contains(p)) {
                // A running drag follows the mouse wherever it goes.
                if (IsDragged(*f, h)) {
                    const bool changed = Step(DragHandleTo(*f, h, p));
                    hovering_ = false;
                    return changed;
                }
                // The input page clears a handle's hover as soon as the mouse leaves it; the
                // output page clears all three only when a handle is entered.
                if (!outputMode)
                    SetHovered(*f, h, false);
                continue;
            }
            if (outputMode) {
                for (Handle other : kHandles)
                    SetHovered(*f, other, false);
            } else if (h == Handle::Right) {
                f->SetLeftHovered(false);
            }
            SetHovered(*f, h, true);
            // The && stops the drag call when the handle is only hovered, so entering a handle
            // never reports a change.
            const bool changed = IsDragged(*f, h) && Step(DragHandleTo(*f, h, p));
            // Tested after the drag, since the drag may have moved the handle away from the point.
            hovering_ = RectOf(*f, h).Contains(p);
            return changed;
        }
    }
    // The first band whose marker is under the mouse becomes current.
    CChannelRecord& channel = *Channel();
    // When no handle of the current filter was hit, the bands are searched in index order and the
    // index becomes the code (0..5); current_ is kept if none is found.
    for (int i = 0; i < channel.GetBandCount(); ++i) {
        CFilter& band = channel.GetFilter(i);
        if (band.GetBandHandle().Contains(p)) {
            MakeCurrent(band, i);
            return true;
        }
    }
    hovering_ = false;
    return false;
}

bool GraphDrag::MoveXover(Point p)
{
    CChannelRecord& channel = *Channel();
    CFilter& highPass = channel.GetHighPass();
    CFilter& lowPass = channel.GetLowPass();
    if (CFilter* f = current_) {
        if (f->IsBandDragged()) {
            // Neither crossover point passes the other.
            const int bound = f->GetType() == kFilterHighPass ? lowPass.GetFrequency() : highPass.GetFrequency();
            hovering_ = true;
            return Step(f->DragCrossoverTo(p, bound));
        }
        // Not dragged: the hover follows whether the point is on the marker.
        hovering_ = f->GetBandHandle().Contains(p);
        // Leaving the marker only lets it go: the markers are tested again
        // at the next move.
        if (!hovering_)
            current_ = nullptr;
        return false;
    }
    // Where the markers overlap, the high-pass is taken.
    if (highPass.GetBandHandle().Contains(p)) {
        MakeCurrent(highPass, CChannelRecord::HighPassIndex());
        return true;
    }
    if (lowPass.GetBandHandle().Contains(p)) {
        MakeCurrent(lowPass, CChannelRecord::LowPassIndex());
        return true;
    }
    hovering_ = false;
    return false;
}

bool GraphDrag::ButtonDown(Point p)
{
    CFilter* f = current_;
    // A press acts only on a current filter with the mouse over it, and always returns false:
    // pressing alone does not repaint.
    if (!f || !hovering_)
        return false;
    // The band marker comes before the width handles; BeginBandDrag keeps the press point for the
    // band drag.
    if (IsEqMode(mode_)) {
        if (f->IsBandHovered()) {
            f->SetBandDragged(true);
            f->BeginBandDrag(p);
        } else if (mode_ == GRAPH_OUTPUT_EQ && f->GetType() != kFilterPeaking) {
            // A shelf's bandwidth is not dragged on the output's page.
        } else if (f->IsLeftHovered()) {
            f->SetLeftDragged(true);
        } else if (f->IsRightHovered()) {
            f->SetRightDragged(true);
        }
    } else if (IsXoverMode(mode_) && f->IsBandHovered()) {
        f->SetBandDragged(true);
        f->BeginBandDrag(p);
    }
    return false;
}

bool GraphDrag::ButtonUp(Point p)
{
    CFilter* f = current_;
    if (!f)
        return false;
    bool redraw = false;
    if (IsEqMode(mode_)) {
        // In the EQ modes a release over the band marker clears only its hover; the width handles
        // lose theirs only where they can be dragged.
        if (f->IsBandHovered()) {
            f->SetBandHovered(false);
        } else if (mode_ == GRAPH_INPUT_EQ || f->GetType() == kFilterPeaking) {
            for (Handle h : {Handle::Left, Handle::Right}) {
                if (IsHovered(*f, h)) {
                    SetHovered(*f, h, false);
                    hovering_ = false;
                }
            }
        }
    } else if (IsXoverMode(mode_)) {
        // In the crossover modes the hover reflects the release point; releasing off the marker
        // drops current_ and asks for a repaint.
        const bool inside = f->GetBandHandle().Contains(p);
        f->SetBandHovered(inside);
        hovering_ = inside;
        if (!inside) {
            current_ = nullptr;
            redraw = true;
        }
    }
    // Qualified so it calls the free helper of this file, not the member EndDrags.
    brevik::EndDrags(*f);
    return redraw;
}

void GraphDrag::EndDrags()
{
    if (current_)
        brevik::EndDrags(*current_);
}

std::vector<int> GraphDrag::TakeChanged()
{
    std::vector<int> codes;
    // Codes are read in ascending order; for example changed_ 0x81 gives {0, 7}.
    for (int code = 0; code < kFiltersPerChannel; ++code)
        if (changed_ & (1u << code))
            codes.push_back(code);
    changed_ = 0;
    return codes;
}

}  // namespace brevik
