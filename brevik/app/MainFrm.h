#pragma once
// Brevik's main window: a single-document frame holding the main view, with
// a status bar of four panes (messages, caps, num and scroll lock). The
// program offers no menu commands: its one menu holds a single empty item.
#include <QRect>

#include "platform/ui/FrameWnd.h"

namespace brevik {

// The template's resource: the menu with the single empty item.
inline constexpr int IDR_BREVIK_MENU = 148;

class CMainFrame : public platform::CFrameWnd {
    Q_OBJECT
public:
    explicit CMainFrame(platform::CSingleDocTemplate& docTemplate);

    // Where the frame opens: 920 x 600 at (60, 80).
    static QRect InitialGeometry() { return QRect(60, 80, 920, 600); }
    static std::vector<platform::MenuSpec> Menus();

protected:
    int OnCreate() override;
};

}  // namespace brevik
