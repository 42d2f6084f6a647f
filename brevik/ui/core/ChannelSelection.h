#pragma once
// The channel the main view's buttons chose for editing, shared by the view
// with the input and output dialogs and their pages through a pointer. A
// channel button fills all of it before it opens a dialog; a tab click in a
// dialog writes the new tab back.
#include <QString>

namespace brevik {

// Pages of the input dialog, by tab.
enum InputTab { kInputTabGain = 0, kInputTabEq = 1, kInputTabXOver = 2, kInputTabNoiseGain = 3, kInputTabDelay = 4 };
// Pages of the output dialog, by tab.
enum OutputTab { kOutputTabGain = 0, kOutputTabDelay = 1, kOutputTabXOver = 2, kOutputTabLimit = 3, kOutputTabEq = 4 };
inline constexpr int kTabCount = 5;

struct ChannelSelection {
    int IsInput = 0;   // 1 input, 0 output
    int Channel = 0;   // within its block, 0-based
    int Tab = 0;       // page to show, by the dialog's own tab order
    QString Title;     // the dialog's caption
};

// The caption of a channel's dialog: "CHA", "CHB" for the inputs, "CH1".."CH4"
// for the outputs (and on in the same way).
QString ChannelTitle(bool isInput, int channel);

// The whole selection a channel button makes.
ChannelSelection SelectionFor(bool isInput, int channel, int tab);

}  // namespace brevik
