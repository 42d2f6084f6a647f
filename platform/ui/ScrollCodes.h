#pragma once
// Scroll messages and the codes a scroll bar reports with, at the system's
// numbers. The horizontal names are the same codes as the vertical ones.
#include "platform/wm/WindowMessages.h"

namespace platform {

inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;

inline constexpr int SB_LINEUP = 0;         // the up (left) arrow
inline constexpr int SB_LINEDOWN = 1;       // the down (right) arrow
inline constexpr int SB_PAGEUP = 2;         // the trough above (left of) the thumb
inline constexpr int SB_PAGEDOWN = 3;       // the trough below (right of) the thumb
inline constexpr int SB_THUMBPOSITION = 4;  // the thumb let go at a position
inline constexpr int SB_THUMBTRACK = 5;     // the thumb dragged to a position
inline constexpr int SB_TOP = 6;            // to the lowest position (Home)
inline constexpr int SB_BOTTOM = 7;         // to the highest position (End)
inline constexpr int SB_ENDSCROLL = 8;      // the gesture ended

inline constexpr int SB_LINELEFT = SB_LINEUP;
inline constexpr int SB_LINERIGHT = SB_LINEDOWN;
inline constexpr int SB_PAGELEFT = SB_PAGEUP;
inline constexpr int SB_PAGERIGHT = SB_PAGEDOWN;
inline constexpr int SB_LEFT = SB_TOP;
inline constexpr int SB_RIGHT = SB_BOTTOM;

}  // namespace platform
