#pragma once
// Screenshots of Brevik's equaliser, crossover, limiter and noise-gate pages
// on their own, in the states their hosts' pictures do not show: shelving
// and bypassed bands, an input band from a file that the input cannot
// choose, alignments and slopes set, dynamics at their ends.
#include "tools/shots/Shots.h"

class QWidget;

namespace shots {

// Hands each page's picture to `save` under its file name; true when every
// save succeeded.
bool ShootBrevikPages(QWidget* parent, const SaveShot& save);

}  // namespace shots
