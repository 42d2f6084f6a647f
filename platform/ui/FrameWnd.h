#pragma once
// The main frame of a single-document program: one document at a time,
// shown by one view of the program's template that fills the frame, with
// the menus, status bar and accelerators every frame has. New, Open, the
// recent files and Save work on that one document: a new or opened document
// takes the place of the old one with a fresh view.
#include <QString>
#include <memory>

#include "platform/ui/DocView.h"
#include "platform/ui/FrameWndBase.h"

namespace platform {

class CFrameWnd : public CFrameWndBase {
    Q_OBJECT
public:
    // The template (not owned) makes every document and view of the frame.
    explicit CFrameWnd(CSingleDocTemplate& docTemplate, QWidget* parent = nullptr);
    ~CFrameWnd() override;

    CSingleDocTemplate& GetTemplate() const { return template_; }
    CDocument* GetActiveDocument() const override { return document_.get(); }
    CView* GetActiveView() const override { return view_; }

    // Shows the document with a new view of the template in place of the
    // document and view shown now (which end, the view first), shows the
    // template's menu and runs the view's first update. False, with the old
    // document and view kept, when the view cannot be made. Never call it
    // from inside a handler of the shown view: post a command instead.
    bool ShowDocument(std::unique_ptr<CDocument> document);
    // A new document of the template under its untitled title, shown in
    // place of the old one; false when the document refuses to start or
    // cannot be shown.
    bool OnFileNew();
    // Reads the file into a new document, shows it in place of the old one
    // and puts the path first in the recent-file list. Nullptr, after the
    // open-error box, when the file cannot be read; the old document stays.
    CDocument* OpenDocumentFile(const QString& path);
    // Writes the document to its file, asking for a path when it has none.
    // False when there is no document, the user cancels, or the writing
    // fails (after the save-error box).
    bool OnFileSave();

    // Filter of the open and save dialogs, in Qt's form.
    void SetFileFilter(const QString& filter) { filter_ = filter; }
    // Texts of the boxes shown when a file cannot be read or written.
    void SetFileErrorTexts(const QString& openError, const QString& saveError);

    // "<document title> - <title>", the title alone while the document has
    // none.
    void UpdateFrameTitle() override;

protected:
    // New, Open, Save and the recent-file entries; the rest as every frame.
    bool OnCommand(int id, unsigned code) override;

private:
    void OnFileOpen();
    void OpenRecentFile(int index);
    // Ends the view, then the document.
    void RetireDocument();

    CSingleDocTemplate& template_;
    std::unique_ptr<CDocument> document_;
    CView* view_ = nullptr;
    QString filter_ = QStringLiteral("All files (*)");
    QString openError_ = QStringLiteral("Failed to open document.");
    QString saveError_ = QStringLiteral("Failed to save document.");
};

}  // namespace platform
