#pragma once
// Screenshots of every page of Brevik's input and output dialogs, on a
// program with a few settings made so each page shows something.
#include "tools/shots/Shots.h"

class QWidget;

namespace shots {

// Hands each page's picture (the whole dialog on that tab) to `save` under
// its file name; true when every save succeeded.
bool ShootBrevikHosts(QWidget* parent, const SaveShot& save);

}  // namespace shots
