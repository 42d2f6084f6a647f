#pragma once
// Screenshots of Brevik's main window as the program starts it: without a
// device, and connected to the simulated processor after the read-back.
#include "tools/shots/Shots.h"

namespace shots {

// Starts Brevik (its own application object: call it after the other
// program's windows are done), hands each picture of the main window to
// `save` under its file name; true when every picture was taken and saved.
bool ShootBrevikMainWindow(const SaveShot& save);

}  // namespace shots
