#pragma once
// Message numbers and word helpers of the window layer, plus the serial
// port's notification message and its event and error bits.
#include <cstdint>

namespace platform {

using UINT = unsigned;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// First message number free for a program's own messages.
inline constexpr UINT WM_USER = 0x0400;

constexpr unsigned LoWord(WPARAM value) { return static_cast<unsigned>(value & 0xFFFFu); }
constexpr unsigned HiWord(WPARAM value) { return static_cast<unsigned>((value >> 16) & 0xFFFFu); }
constexpr WPARAM MakeWParam(unsigned low, unsigned high)
{
    return static_cast<WPARAM>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}

// The serial port's notification message ("CSerialWnd_DefaultComMsg"): one
// fixed number of ours, in the range the system hands out for registered
// messages, so it never meets a WM_USER-based message.
inline constexpr UINT WM_DEFAULT_COM_MSG = 0xC0A1;

// Event bits, in the low word of WPARAM of WM_DEFAULT_COM_MSG. The port
// reports only these two; the mask of all events keeps the system's value.
inline constexpr unsigned EV_RXCHAR = 0x0001;   // characters received
inline constexpr unsigned EV_ERR = 0x0080;      // line error; code in the high word
inline constexpr unsigned EV_ALL_EVENTS = 0x01FF;

// Error codes, in the high word of WPARAM when EV_ERR is set.
inline constexpr unsigned CE_FRAME = 0x0008;
inline constexpr unsigned CE_IOE = 0x0400;      // I/O error: the device went away

}  // namespace platform
