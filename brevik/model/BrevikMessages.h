#pragma once
// Window messages between Brevik's parts. Some numbers equal Corvane's with
// other meanings; the two programs never share a window.
#include "platform/wm/WindowMessages.h"

namespace brevik {

using platform::UINT;
using platform::WM_USER;

// Graph -> channel dialog after a drag: wParam 0..5 band, 6 high-pass, 7 low-pass.
inline constexpr UINT WM_GRAPH_NOTIFY = WM_USER + 100;
// Link engine -> view.
inline constexpr UINT WM_READBACK_COMPLETE = WM_USER + 110;
inline constexpr UINT WM_LEVELS_UPDATED = WM_USER + 114;
inline constexpr UINT WM_DEVICE_ID_CHANGED = WM_USER + 115;
// The device answered the device-id write with a status reply carrying an
// id other than 0 in byte 2: the change did not take and the device kept
// that id. wParam the id.
inline constexpr UINT WM_DEVICE_ID_KEPT = WM_USER + 118;
inline constexpr UINT WM_TEMPERATURE_RECEIVED = WM_USER + 117;
// View -> itself: the temperature reply carried a non-zero protection byte.
inline constexpr UINT WM_PROTECTION_ALARM = WM_USER + 116;
// Output dialog -> view: the output dialog was closed.
inline constexpr UINT WM_OUTPUT_CLOSED = WM_USER + 120;

}  // namespace brevik
