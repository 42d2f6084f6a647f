#pragma once
// The response graph's state without the widget: the display mode, the
// selected input and output, the filter under the mouse or being dragged,
// and the mouse handling that hovers, drags and releases the handles of
// equaliser bands and crossover points. The widget forwards its mouse
// events and repaints when a handler says the picture changed; its timer
// collects the codes of the filters changed since the last tick.
#include <vector>

#include "brevik/model/DataDefine.h"
#include "brevik/ui/core/GraphModes.h"

namespace brevik {

class CAudio_Data;
class CChannelRecord;
class CFilter;

// A channel curve the graph shows in a mode; `update` says whether the
// curve is recomputed before it is drawn.
struct ShownCurve {
    CChannelRecord* record;
    bool update;
};

class GraphDrag {
public:
    void Attach(CAudio_Data* program) { program_ = program; }
    CAudio_Data* Program() const { return program_; }

    // Changing the mode keeps the current filter.
    void SetMode(int mode) { mode_ = mode; }
    int Mode() const { return mode_; }

    // Both forget the current filter; an index outside the routes is ignored.
    void SelectInput(int channel);
    void SelectOutput(int channel);
    int SelectedInput() const { return input_; }
    int SelectedOutput() const { return output_; }
    // The selected input in the input modes, otherwise the selected output;
    // null before a program is attached.
    CChannelRecord* Channel() const;

    // The curves the mode draws, in drawing order: the overview shows input
    // curves only for the Analog source.
    std::vector<ShownCurve> Curves() const;

    CFilter* Current() const { return current_; }
    // The mouse is over a handle of the current filter (or a crossover
    // marker is being dragged): the hand cursor shows.
    bool IsHovering() const { return hovering_; }

    // Mouse handlers in client coordinates; each returns true when the
    // picture changed and the graph should be repainted.
    bool MouseMove(Point p);
    bool ButtonDown(Point p);
    // Ends every drag of the current filter, whatever the mode.
    bool ButtonUp(Point p);
    // Ends every drag of the current filter and nothing else: for a move
    // made without the button, whose release went elsewhere.
    void EndDrags();

    // Codes of the filters changed since the last call (0..5 band,
    // 6 high-pass, 7 low-pass), ascending; the set is emptied.
    std::vector<int> TakeChanged();
    bool HasChanged() const { return changed_ != 0; }

private:
    bool MoveEq(Point p, bool outputMode);
    bool MoveXover(Point p);
    // Keeps the result of a drag operation; a change marks the current
    // filter's code as changed.
    bool Step(bool changed);
    void MakeCurrent(CFilter& filter, int code);

    CAudio_Data* program_ = nullptr;
    int mode_ = GRAPH_OVERVIEW;
    int input_ = 0;
    int output_ = 0;
    CFilter* current_ = nullptr;
    int code_ = 0;
    bool hovering_ = false;
    unsigned changed_ = 0;
};

}  // namespace brevik
