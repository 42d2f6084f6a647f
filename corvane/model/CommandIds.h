#pragma once
// Command and resource numbers of Corvane's shell: the model switch, the
// menus, the document templates and the model chooser's form.
namespace corvane {

// Main-frame commands of the model switch.
inline constexpr int ID_OPEN_ULMO = 32768;
inline constexpr int ID_OPEN_SELKA = 32769;
inline constexpr int ID_OPEN_WENRO = 32770;
inline constexpr int ID_OPEN_TARVO = 32772;
inline constexpr int ID_OPEN_CHOOSER = 32773;

// Menu 128 is the main window's menu while no child is open; menu 132 every
// child's, holding one empty item that nothing handles.
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDR_CORVANTYPE = 132;
inline constexpr int ID_CHILD_MENU_EMPTY = 32823;

// The model chooser's form and controls.
inline constexpr int IDD_CORVANE_FORM = 101;
inline constexpr int IDC_LOGO = 1000;
inline constexpr int IDC_ENTER_TARVO = 1001;
inline constexpr int IDC_ENTER_SELKA = 1002;
inline constexpr int IDC_ENTER_WENRO = 1003;
inline constexpr int IDC_ENTER_ULMO = 1182;

}  // namespace corvane
