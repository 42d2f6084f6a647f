#pragma once
// How a drawn control reports to the window that holds it: the platform's
// control link (platform/ui/ControlLink.h), plus the knob's scroll message.
#include "platform/ui/ControlLink.h"

namespace corvane {

using platform::CControlLink;

// Trackbar scroll notification, posted by the knob (nobody handles it).
inline constexpr platform::UINT WM_HSCROLL = 0x0114;
inline constexpr platform::WPARAM SB_THUMBTRACK = 5;

}  // namespace corvane
