#pragma once
// The child frame of every Corvane window: the window layer's own child
// frame, which owns its document and view and adds nothing.
#include "platform/ui/MdiFrame.h"

namespace corvane {

using CChildFrame = platform::CMdiChildWnd;

}  // namespace corvane
