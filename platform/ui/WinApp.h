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

    CMultiDocTemplate* AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate);
    const std::vector<std::unique_ptr<CMultiDocTemplate>>& Templates() const { return templates_; }

    CMdiFrameWnd* GetMainWnd() const { return mainWnd_; }
    void SetMainWnd(CMdiFrameWnd* frame) { mainWnd_ = frame; }

    // Commands no window handled; true when handled.
    virtual bool OnCommand(int id, unsigned code);

private:
    QString appName_;
    QString registryKey_;
    std::unique_ptr<CRecentFileList> recent_;
    std::vector<std::unique_ptr<CMultiDocTemplate>> templates_;
    CMdiFrameWnd* mainWnd_ = nullptr;
};

// Sets up what every window of the layer relies on: the faces the form
// templates name mapped to fonts of this system, and numbers formatted and
// read in the C locale whatever the user's locale.
void InitWindowLayer();

CWinApp* AfxGetApp();
CMdiFrameWnd* AfxGetMainWnd();

}  // namespace platform
