#pragma once
// Corvane's application object: starts the program in its fixed order
// (the links' message boxes, settings key and recent files, the five
// document templates, the main frame, a chooser document, the windows shown
// maximised) and handles the application's commands: about box, new, open,
// save, recent files.
#include <array>
#include <memory>

#include "corvane/model/ModelTable.h"
#include "platform/ui/WinApp.h"

namespace corvane {

class CMainFrame;

class CCorvaneApp : public platform::CWinApp {
public:
    CCorvaneApp();
    ~CCorvaneApp() override;

    bool InitInstance() override;
    bool OnCommand(int id, unsigned code) override;

    CMainFrame* MainFrame() const { return mainFrame_.get(); }
    platform::CMultiDocTemplate* ChooserTemplate() const { return chooser_; }
    platform::CMultiDocTemplate* ModelTemplate(ModelId model) const;

    void OnAppAbout();
    // A fresh document on the template of the window shown (the chooser's
    // when none), replacing it.
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    // Reads a ".dia" file into a new document that replaces the one shown,
    // on the same template. A file that cannot be read leaves everything as
    // it was and shows "MusicFile read Error". Returns the new document.
    platform::CDocument* OpenDocumentFile(const QString& path);

private:
    platform::CMultiDocTemplate* ShownTemplate() const;

    platform::CMultiDocTemplate* chooser_ = nullptr;
    // One template per model, indexed by ModelId.
    std::array<platform::CMultiDocTemplate*, 4> models_{};
    std::unique_ptr<CMainFrame> mainFrame_;
};

}  // namespace corvane
