#pragma once
// The application object of a program on the window layer: its name, its
// settings key and recent-file list, its document templates and its main
// window. One exists at a time; AfxGetApp finds it.
#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/DocView.h"
#include "platform/ui/RecentFileList.h"

namespace platform {

class CFrameWndBase;
class CMdiFrameWnd;

class CWinApp {
public:
    explicit CWinApp(QString appName);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual bool InitInstance() = 0;

    const QString& AppName() const { return appName_; }
    // The organisation the settings are kept under.
    void SetRegistryKey(const QString& key) { registryKey_ = key; }
    const QString& RegistryKey() const { return registryKey_; }
    // Reads the recent-file list of `mruCount` entries.
    void LoadStdProfileSettings(int mruCount);
    CRecentFileList* GetRecentFileList() const { return recent_.get(); }
    void AddToRecentFileList(const QString& path);

    // Keeps the template (of either kind) and returns it.
    template <class Template>
    Template* AddDocTemplate(std::unique_ptr<Template> docTemplate)
    {
        Template* added = docTemplate.get();
        templates_.push_back(std::move(docTemplate));
        return added;
    }
    const std::vector<std::unique_ptr<CDocTemplate>>& Templates() const { return templates_; }

    // The main window, whichever kind of frame it is.
    CFrameWndBase* GetMainFrame() const { return mainWnd_; }
    // The main window of a multiple-document program; nullptr for a frame
    // of another kind.
    CMdiFrameWnd* GetMainWnd() const;
    void SetMainWnd(CFrameWndBase* frame) { mainWnd_ = frame; }

    // Commands no window handled; true when handled.
    virtual bool OnCommand(int id, unsigned code);

private:
    QString appName_;
    QString registryKey_;
    std::unique_ptr<CRecentFileList> recent_;
    std::vector<std::unique_ptr<CDocTemplate>> templates_;
    CFrameWndBase* mainWnd_ = nullptr;
};

// Sets up what every window of the layer relies on: the faces the form
// templates name mapped to fonts of this system, and numbers formatted and
// read in the C locale whatever the user's locale.
void InitWindowLayer();

CWinApp* AfxGetApp();
// The running program's name: the application object's, or Qt's display
// name while there is none.
QString AfxGetAppName();
// The application's main window as a multiple-document frame, or nullptr.
CMdiFrameWnd* AfxGetMainWnd();
// The application's main window of any kind, or nullptr.
CFrameWndBase* AfxGetMainFrame();

}  // namespace platform
