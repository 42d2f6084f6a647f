#pragma once
// Documents, views and document templates of the multiple-document window
// layer. A child frame owns its document and its view; a template knows how
// to make a fresh document and the view class that shows it.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/ui/FormHolder.h"
#include "platform/wm/WndTarget.h"

class QScrollArea;

namespace platform {

class CMdiChildWnd;
class CMultiDocTemplate;

// The framework part of a document: title and path. The program's data
// lives in a derived class.
class CDocument {
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const QString& GetTitle() const { return title_; }
    // Changes the title; the frames showing the document follow it.
    void SetTitle(const QString& title);
    const QString& GetPathName() const { return path_; }
    // Sets the path and the title to the file's name.
    void SetPathName(const QString& path);

    // A new, empty document: true to keep it.
    virtual bool OnNewDocument() { return true; }
    // Reads the file into this (new) document: true on success. The default
    // reads nothing.
    virtual bool OnOpenDocument(const QString& path);
    // Writes the document to the file: true on success.
    virtual bool OnSaveDocument(const QString& path);

    // Called after the title changed (set by the frame showing it).
    std::function<void()> titleChanged;

private:
    QString title_;
    QString path_;
};

// A view: one window showing a document inside a child frame. Made in two
// steps, as the framework does: construction, then Create (which makes its
// windows) and, once it sits in its frame, OnInitialUpdate.
class CView : public QWidget, public CWndTarget {
    Q_OBJECT
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    // Makes the view's windows (controls of a form view); false fails the
    // frame's creation.
    bool Create();
    bool IsCreated() const { return created_; }

    CDocument* GetDocument() const { return document_; }
    void SetDocument(CDocument* document) { document_ = document; }
    // The child frame holding this view, or nullptr.
    CMdiChildWnd* GetParentFrame() const;
    // The class name the framework knows the view by (without namespace).
    virtual QString RuntimeClassName() const;

    // First update after the view was put in its frame with its document.
    virtual void OnInitialUpdate() {}

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual bool OnCreate() { return true; }
    // A control notification or a command routed to the view; true when handled.
    virtual bool OnCommand(int id, unsigned code);

private:
    CDocument* document_ = nullptr;
    bool created_ = false;
};

// A view whose face is a form: controls from a template, placed in dialog
// units of the template's font, on a surface the view paints (the form, its
// controls and the holder's hooks are CFormHolder's). When the frame is
// smaller than the form the form scrolls.
class CFormView : public CView, public CFormHolder {
    Q_OBJECT
public:
    explicit CFormView(FormTemplate form, QWidget* parent = nullptr);
    ~CFormView() override;

    QScrollArea* ScrollArea() const { return scroll_; }
    // The visible part of the form in form coordinates (the view's client
    // area): its top-left is the scroll position.
    QRect ClientRect() const;
    QPoint ScrollPosition() const;
    // Makes the parent frame just big enough for the form; with shrinkOnly
    // it never grows. A maximised frame stays as it is.
    void ResizeParentToFit(bool shrinkOnly = true);

protected:
    bool OnCreate() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* scroll_ = nullptr;
};

// A document template: a resource id (the menu shown with its documents),
// the base of new documents' titles, and factories for the document and the
// view. The frames take the multiple- or the single-document kind.
class CDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using ViewFactory = std::function<std::unique_ptr<CView>()>;

    CDocTemplate(int resourceId, QString documentName, DocumentFactory makeDocument, QString viewClassName,
                 ViewFactory makeView);
    virtual ~CDocTemplate() = default;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    int ResourceId() const { return resourceId_; }
    const QString& ViewClassName() const { return viewClassName_; }
    const QString& DocumentName() const { return documentName_; }

    // A newly constructed document, nothing more.
    std::unique_ptr<CDocument> CreateNewDocument() const;
    // The title of the next untitled document: the name and a count.
    virtual QString NextUntitledTitle();
    std::unique_ptr<CView> CreateView() const;

    // Replaces the view factory (the program's later views take over).
    void SetViewFactory(QString viewClassName, ViewFactory makeView);

private:
    int resourceId_;
    QString documentName_;
    DocumentFactory makeDocument_;
    QString viewClassName_;
    ViewFactory makeView_;
    int untitledCount_ = 0;
};

// The template of a program with many documents, each in a child frame.
class CMultiDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
};

// The template of a program with one document at a time in its main frame.
class CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;

    // The one document needs no count: the name, "Untitled" without one.
    QString NextUntitledTitle() override;
};

// File Open and Save of a document, shared by the frames of both kinds.
//
// Reads `path` into a new document of the template; the document, its path
// set, or nullptr after the box `errorText` when the file cannot be read.
std::unique_ptr<CDocument> ReadDocumentFile(const CDocTemplate& docTemplate, const QString& path,
                                            const QString& errorText);
// Writes the document to its file. Without a path it first asks for one
// (save dialog over `parent` with `filter`, starting at `untitledName` in
// the current folder when the document has no title). On success the path
// becomes the document's and the first recent file. False when the user
// cancels or the writing fails (after the box `errorText`).
bool SaveDocumentFile(QWidget* parent, CDocument& document, const QString& untitledName, const QString& filter,
                      const QString& errorText);

}  // namespace platform
