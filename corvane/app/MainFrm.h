#pragma once
// Corvane's main window: a multiple-document frame with a status bar of four
// panes that always shows one maximised child, the model chooser or one
// model's front panel. The five switch commands close the active document
// and open a fresh one on the chosen template. A switch command runs from the
// event loop, never nested in the handler that asked for it (which belongs to
// the window the switch destroys), however it was sent, and never inside a
// modal loop: one asked just before a dialog, a message box or a file dialog
// opened over the document waits until that has closed and its handler has
// returned, then runs.
#include "corvane/model/ModelTable.h"
#include "platform/ui/MdiFrame.h"

namespace corvane {

class CCorvaneApp;

class CMainFrame : public platform::CMdiFrameWnd {
    Q_OBJECT
public:
    explicit CMainFrame(CCorvaneApp& app);
    ~CMainFrame() override;

    // Place and size before the frame is shown (maximised afterwards).
    static QRect InitialGeometry() { return QRect(10, 0, 1010, 740); }

    platform::LRESULT OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

    // A fresh document of the model on its panel, in place of the active one.
    void OnOpenModel(const ModelDescriptor& model);
    void OnOpenChooser();

    // Closes the active document with its window and view, then shows
    // `document` on the template in their place.
    void ReplaceActiveDocument(std::unique_ptr<platform::CDocument> document,
                               platform::CMultiDocTemplate& docTemplate);

protected:
    int OnCreate() override;
    bool OnCommand(int id, unsigned code) override;
    void OnUpdateCommandUI(int id, QAction* action) override;

private:
    // Closes the active document and shows a fresh document of the template.
    void SwitchTo(platform::CMultiDocTemplate* docTemplate);

    CCorvaneApp& app_;
};

}  // namespace corvane
