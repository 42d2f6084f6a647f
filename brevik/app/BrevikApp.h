#pragma once
// Brevik's application object: starts the window layer, routes the link
// engine's boxes to real boxes, keeps the recent-file settings, makes the
// one document template (CBrevikDoc in CMainFrame shown by CBrevikView) and
// the frame, and opens either a new program or the program file named on
// the command line before the view's first update.
#include <QStringList>
#include <memory>

#include "platform/ui/WinApp.h"

namespace brevik {

class CMainFrame;

class CBrevikApp : public platform::CWinApp {
public:
    // `arguments` as the command line gives them, the program's own name
    // first; a second one is a program file to open.
    explicit CBrevikApp(QStringList arguments = {});
    ~CBrevikApp() override;

    // False ends the program: the frame cannot be made, or the program file
    // named on the command line cannot be read (after the framework's box).
    bool InitInstance() override;
    bool OnCommand(int id, unsigned code) override;

    CMainFrame* MainFrame() const { return frame_.get(); }
    void OnAppAbout();

private:
    QStringList arguments_;
    platform::CSingleDocTemplate* template_ = nullptr;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace brevik
