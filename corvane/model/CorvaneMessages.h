#pragma once
// Window messages between Corvane's parts.
#include "platform/wm/WindowMessages.h"

namespace corvane {

using platform::UINT;
using platform::WM_USER;

// From the link to its panel (sent, nested in the receive handling).
inline constexpr UINT WM_PROGRAM_RECALLED = WM_USER + 111;        // wParam program 1..30
inline constexpr UINT WM_PROGRAM_RECEIVED = WM_USER + 117;        // wParam program number
inline constexpr UINT WM_PROGRAM_NAMES_RECEIVED = WM_USER + 118;  // wParam 30
inline constexpr UINT WM_LINK_DATA_COMPLETE = WM_USER + 120;
// The device answered a change-id request the link had written: wParam the
// id it has now (the old one when it did not take the change).
inline constexpr UINT WM_CHANGE_ID_ANSWERED = WM_USER + 121;
// The linked device's interface texts have been read.
inline constexpr UINT WM_INTERFACE_RECEIVED = WM_USER + 122;
// From the link to the connection dialog during a device search.
inline constexpr UINT WM_SEARCH_DONE = WM_USER + 115;

// From the rotary knob: wParam the knob's control id, lParam the value.
inline constexpr UINT WM_KBUTSLIDER_MOVED = WM_USER + 9401;
inline constexpr UINT WM_KBUTSLIDER_KEY = WM_USER + 9402;
// From the response-curve display.
inline constexpr UINT WM_CURVE_BAND_DRAGGED = WM_USER + 9431;
inline constexpr UINT WM_CURVE_CROSSOVER_DRAGGED = WM_USER + 9432;

// A numeric edit posts its commit under a number of its own control id:
// control id n posts WM_USER + (n - 1024), which is n itself.
constexpr UINT NumEditCommitMessage(UINT controlId) { return WM_USER + (controlId - 1024); }

}  // namespace corvane
