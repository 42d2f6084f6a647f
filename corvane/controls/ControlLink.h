#pragma once
// How a drawn control reports to the window that holds it: the platform's
// control link (platform/ui/ControlLink.h), plus the knob's scroll message.
#include "platform/ui/ControlLink.h"
#include "platform/ui/ScrollCodes.h"

namespace corvane {

using platform::CControlLink;

// Trackbar scroll notification, posted by the knob (nobody handles it).
using platform::SB_THUMBTRACK;
using platform::WM_HSCROLL;

}  // namespace corvane
