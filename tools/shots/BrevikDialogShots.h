#pragma once
// Screenshots of Brevik's connection, device-id, program, warning and
// notice dialogs, each as the view shows it.
#include "tools/shots/Shots.h"

class QWidget;

namespace shots {

// Hands each dialog's picture to `save` under its file name; true when
// every save succeeded.
bool ShootBrevikSmallDialogs(QWidget* parent, const SaveShot& save);

}  // namespace shots
