#pragma once
// What the response graph shows. The values travel between the view, the
// channel dialogs and the graph as plain ints; 4 is not used.

namespace brevik {

enum GraphMode {
    GRAPH_OVERVIEW = 0,      // every shown input (Analog source only) and output curve
    GRAPH_INPUT_EQ = 1,      // selected input: band numbers, width handles, curve
    GRAPH_OUTPUT_EQ = 2,     // the same for the selected output
    GRAPH_OUTPUT_XOVER = 3,  // selected output: "H" and "L" markers, curve
    GRAPH_INPUT = 5,         // the selected input's curve
    GRAPH_OUTPUT = 6,        // the selected output's curve
    GRAPH_INPUT_XOVER = 7,   // selected input: "H" and "L" markers, curve
};

// The graph's notification timer and its period.
inline constexpr unsigned ID_TIMER_GRAPH = 3;
inline constexpr unsigned kGraphNotifyMs = 300;

inline bool IsEqMode(int mode) { return mode == GRAPH_INPUT_EQ || mode == GRAPH_OUTPUT_EQ; }
inline bool IsXoverMode(int mode) { return mode == GRAPH_OUTPUT_XOVER || mode == GRAPH_INPUT_XOVER; }
inline bool IsInputMode(int mode) { return mode == GRAPH_INPUT_EQ || mode == GRAPH_INPUT || mode == GRAPH_INPUT_XOVER; }
inline bool IsKnownMode(int mode) { return mode >= 0 && mode <= 7 && mode != 4; }

}  // namespace brevik
