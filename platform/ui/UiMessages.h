#pragma once
// Command messages, control notifications and the framework's command ids of
// the window layer. A control tells its holder what happened by sending it
// WM_COMMAND with wParam = MakeWParam(control id, notification code) and
// lParam = the control's QWidget pointer.
#include <QWidget>

#include "platform/wm/WindowMessages.h"

namespace platform {

inline constexpr UINT WM_COMMAND = 0x0111;

// Notification codes (high word of WM_COMMAND's wParam).
inline constexpr unsigned BN_CLICKED = 0;
inline constexpr unsigned CBN_SELCHANGE = 1;
inline constexpr unsigned CBN_EDITCHANGE = 5;
inline constexpr unsigned EN_CHANGE = 0x0300;
// Menus and accelerators send code 0.
inline constexpr unsigned CMD_MENU = 0;

// Dialog results and the ids of the standard dialog buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
// Id of controls nobody addresses (labels, frames).
inline constexpr int IDC_STATIC = -1;

// The framework's own commands.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_MRU_FILE1 = 57616;  // .. +15
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

// Status bar and its standard panes.
inline constexpr int AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr int ID_SEPARATOR = 0;
inline constexpr int ID_INDICATOR_CAPS = 59137;
inline constexpr int ID_INDICATOR_NUM = 59138;
inline constexpr int ID_INDICATOR_SCRL = 59139;

inline WPARAM CommandWParam(int id, unsigned code)
{
    return MakeWParam(static_cast<unsigned>(id), code);
}

inline LPARAM ControlLParam(QWidget* control)
{
    return reinterpret_cast<LPARAM>(control);
}

}  // namespace platform
