#pragma once
// Screenshots of Corvane's front panels whole: the main frame is made just
// big enough for the panel's form, so nothing of it scrolls out of sight.
#include <QString>

#include "tools/shots/Shots.h"

namespace corvane {
class CMainFrame;
}

namespace shots {

// Makes the frame just big enough for the panel it shows (no scroll bars)
// and saves the frame's picture under `name`; a frame without a panel is
// saved as it is.
bool SaveWholePanel(corvane::CMainFrame* frame, const SaveShot& save, const QString& name);

// Puts the shown panel's strips at their longest values (every input at its
// longest delay, every gain at the lowest, every name eight 'W's, the
// widest of the characters a name holds), names the simulator's line
// (/tmp/simproc-line) as the header's port and saves the whole panel under
// `name`.
bool ShootLongestValuesPanel(corvane::CMainFrame* frame, const SaveShot& save, const QString& name);

// Opens a Tarvo panel, links it to a simulated Tarvo (names, gains, a
// band and signal on the lamps), waits for the read-back and saves the
// whole panel as "tarvo-linked.png"; unlinks afterwards.
bool ShootLinkedPanel(corvane::CMainFrame* frame, const SaveShot& save);

}  // namespace shots
