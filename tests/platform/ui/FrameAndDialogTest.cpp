// The multiple-document frame, child frames that own their documents, the
// recent-file list and form dialogs.
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/WinApp.h"

using namespace platform;

namespace {

// Payload that the view reads back while it is destroyed; 7 is what a freshly created document
// holds, and the user-close case expects to see that value.
struct Data {
    int value = 7;
};

// Document type whose Data member lets the view's destructor report what it found, so the tests
// can tell the document was still alive when its view went.
class DataDocument : public CDocument {
public:
    Data data;
};

// A view that reads its document while it is destroyed, as panels do when
// they close their link.
class ReadingView : public CView {
public:
    // The int belongs to the test and must outlive the view, because the destructor writes through
    // it.
    explicit ReadingView(int* seen) : seen_(seen) {}
    ~ReadingView() override
    {
        // dynamic_cast yields nullptr for a missing or foreign document, so the write only happens
        // when a DataDocument is attached.
        if (auto* doc = dynamic_cast<DataDocument*>(GetDocument()))
            *seen_ = doc->data.value;
    }
    // The title set here is what the frame shows in brackets once the child opens, as in "Corvane
    // - [Tarvo]".
    void OnInitialUpdate() override { GetDocument()->SetTitle(QStringLiteral("Tarvo")); }

private:
    int* seen_;
};

// Two menus keyed by id: the test expects 128 while no child is open and 132 while a child of the
// template with id 132 is active.
std::vector<MenuSpec> Menus()
{
    return {
        {128, {{QStringLiteral("文件(&F)"), 0, {{QStringLiteral("新建(&N)"), ID_FILE_NEW, {}}}}}},
        {132, {{QString(), 32823, {}}}},
    };
}

TEST(MdiFrame, StatusBarHasOnePanePerIndicator)
{
    CMdiFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(QStringLiteral("Corvane"), QRect(10, 0, 1010, 740), Menus()));
    // One status bar pane is made for each indicator id, in the given order, so pane 0 is the
    // separator and pane 3 is the scroll indicator.
    ASSERT_TRUE(frame.CreateStatusBar({ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}));
    ASSERT_EQ(frame.PaneCount(), 4);
    EXPECT_EQ(frame.PaneId(0), ID_SEPARATOR);
    EXPECT_EQ(frame.PaneId(3), ID_INDICATOR_SCRL);
    frame.SetPaneText(0, QStringLiteral("x"));
    EXPECT_EQ(frame.GetPaneText(0), QStringLiteral("x"));

    CMdiFrameWnd other;
    other.LoadFrame(QStringLiteral("Corvane"), QRect(), {});
    // A frame loaded with no menus and an empty rect still refuses a status bar that names an
    // unknown indicator id.
    EXPECT_FALSE(other.CreateStatusBar({ID_SEPARATOR, 12345}));
}

TEST(MdiFrame, ChildOwnsItsDocumentLongerThanItsViewAndTheTitleFollowsIt)
{
    int seen = 0;
    // The template couples resource id 132 with a document factory and a view factory; the view
    // factory captures seen by reference so every view it builds reports into the same int.
    CMultiDocTemplate docTemplate(
        132, QStringLiteral("Corvane"), [] { return std::make_unique<DataDocument>(); }, QStringLiteral("ReadingView"),
        [&seen] { return std::make_unique<ReadingView>(&seen); });
    CMdiFrameWnd frame;
    ASSERT_TRUE(frame.LoadFrame(QStringLiteral("Corvane"), QRect(10, 0, 1010, 740), Menus()));
    frame.show();
    EXPECT_EQ(frame.ShownMenu(), 128);

    auto document = docTemplate.CreateNewDocument();
    // The value is set before ownership moves into CreateChild, so the 42 read back later can only
    // come from this document.
    static_cast<DataDocument*>(document.get())->data.value = 42;
    CMdiChildWnd* child = frame.CreateChild(std::move(document), docTemplate);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->isMaximized());
    EXPECT_EQ(frame.Children().size(), 1u);
    // A new child opens maximized, is counted by the frame and becomes the active child; its view
    // is linked both to the child's document and to the child as parent frame.
    EXPECT_EQ(frame.MDIGetActive(), child);
    EXPECT_EQ(child->GetActiveView()->GetDocument(), child->GetActiveDocument());
    EXPECT_EQ(child->GetActiveView()->GetParentFrame(), child);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Corvane - [Tarvo]"));
    EXPECT_EQ(frame.ShownMenu(), 132);
    // Retitling the document goes straight through to the frame caption, with no call on the
    // frame.
    child->GetActiveDocument()->SetTitle(QStringLiteral("Selka"));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Corvane - [Selka]"));

    // Closing the active child destroys the view while the document is still alive, which is why
    // seen holds 42. The frame title and menu then fall back, and a second close finds no child
    // and returns false.
    EXPECT_TRUE(frame.CloseActiveChild());
    EXPECT_EQ(seen, 42);  // the view read a living document
    EXPECT_TRUE(frame.Children().empty());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Corvane"));
    EXPECT_EQ(frame.ShownMenu(), 128);
    EXPECT_FALSE(frame.CloseActiveChild());

    // Closed by the user: the window goes later, still before its document.
    seen = 0;
    // This document keeps the default value 7, so the 7 checked below proves this second view read
    // its own document.
    CMdiChildWnd* closing = frame.CreateChild(docTemplate.CreateNewDocument(), docTemplate);
    ASSERT_NE(closing, nullptr);
    closing->close();
    // Deleting the child is deferred: DeferredDelete events only run when they are sent
    // explicitly, and processEvents drains whatever the deletion posts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(frame.Children().empty());
    EXPECT_EQ(frame.ShownMenu(), 128);
}

TEST(MdiFrame, UntitledDocumentsCountUpPerTemplate)
{
    // With null factories, the template still counts untitled names per template, starting at name
    // plus 1. The test expects a document even without a factory, but CreateView returns nullptr.
    CMultiDocTemplate docTemplate(132, QStringLiteral("Corvane"), nullptr, QStringLiteral("CView"), nullptr);
    EXPECT_EQ(docTemplate.NextUntitledTitle(), QStringLiteral("Corvane1"));
    EXPECT_EQ(docTemplate.NextUntitledTitle(), QStringLiteral("Corvane2"));
    EXPECT_NE(docTemplate.CreateNewDocument(), nullptr);
    EXPECT_EQ(docTemplate.CreateView(), nullptr);
}

TEST(RecentFileList, KeepsTheNewestFourInTheSettings)
{
    const QString organisation = QStringLiteral("Local AppWizard-Generated Applications");
    const QString application = QStringLiteral("RecentTest");
    // The settings are cleared first, so entries left by an earlier run cannot turn up in
    // ReadList.
    QSettings(organisation, application).clear();

    CRecentFileList list(organisation, application, 4);
    list.ReadList();
    EXPECT_EQ(list.Count(), 0);
    // With room for four, the fifth add drops the oldest entry (a.dia). Re-adding c.dia moves it
    // to the front instead of storing it twice, which gives c, e, d, b.
    for (const char* name : {"/m/a.dia", "/m/b.dia", "/m/c.dia", "/m/d.dia", "/m/e.dia"})
        list.Add(QString::fromLatin1(name));
    list.Add(QStringLiteral("/m/c.dia"));
    EXPECT_EQ(list.Entries(), (std::vector<QString>{"/m/c.dia", "/m/e.dia", "/m/d.dia", "/m/b.dia"}));
    // Menu text uses a one-based accelerator digit and the bare file name, so index 1 reads "&2
    // e.dia".
    EXPECT_EQ(list.MenuText(1), QStringLiteral("&2 e.dia"));

    // A fresh list over the same settings reads back the same order, so Add writes through at
    // once; File1 holds the newest entry.
    CRecentFileList again(organisation, application, 4);
    again.ReadList();
    EXPECT_EQ(again.Entries(), list.Entries());
    EXPECT_EQ(QSettings(organisation, application).value(QStringLiteral("Recent File List/File1")).toString(),
              QStringLiteral("/m/c.dia"));

    // Remove(0) drops c.dia and is stored; Remove(9) is past the end and leaves the count at
    // three.
    again.Remove(0);
    again.Remove(9);
    CRecentFileList third(organisation, application, 4);
    third.ReadList();
    EXPECT_EQ(third.Count(), 3);
    EXPECT_EQ(third[0], QStringLiteral("/m/e.dia"));
}

// Form used by both the dialog and the form view. The sizes the tests expect (160 x 60 units to
// 280 x 113 pixels, 40 x 16 to 70 x 30) match 1.75 pixels per unit across and 1.875 down, with
// 112.5 rounded up.
FormTemplate SmallDialog()
{
    FormTemplate form;
    form.id = 247;
    form.caption = QStringLiteral("Device Dialog");
    form.units = QSize(160, 60);
    form.controls = {
        {1160, ControlKind::Label, QStringLiteral("Device ID  :"), QRect(5, 5, 50, 8)},
        {IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(20, 40, 40, 14)},
        {IDCANCEL, ControlKind::PushButton, QStringLiteral("Cancel"), QRect(80, 40, 40, 14)},
    };
    return form;
}

class CountingDialog : public CDialog {
public:
    CountingDialog() : CDialog(SmallDialog()) {}
    // Counts OnInitDialog calls, so repeated DoModal runs and Create can be checked for how often
    // the dialog was initialised.
    int inits = 0;
    // When set, PreTranslateKey consumes Return and Escape before the dialog acts on them.
    bool swallowReturn = false;

protected:
    bool OnInitDialog() override
    {
        ++inits;
        return true;
    }
    QColor BackgroundColor() const override { return {48, 54, 68}; }
    // Only the label 1160 gets white text on a transparent background. Returning false for other
    // ids leaves their default colours, and the test reads the white back from the label's
    // palette.
    bool OnCtlColor(int id, QWidget*, CtlColor& colours) override
    {
        if (id != 1160)
            return false;
        colours.text = QColor(255, 255, 255);
        colours.transparent = true;
        return true;
    }
    bool PreTranslateKey(QKeyEvent* event) override
    {
        return swallowReturn && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Escape);
    }
};

TEST(Dialog, ModalDialogEndsWithTheButtonsOkAndCancelAndEsc)
{
    CountingDialog dialog;
    // DoModal blocks in its own loop, so the click is queued beforehand with a zero timer and runs
    // inside that loop; the button's id becomes the result.
    QTimer::singleShot(0, [&] { dialog.Item<QPushButton>(IDOK)->click(); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.inits, 1);
    EXPECT_EQ(dialog.size(), QSize(280, 113));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Device Dialog"));
    EXPECT_EQ(dialog.Item<QLabel>(1160)->palette().color(QPalette::WindowText), QColor(255, 255, 255));

    QTimer::singleShot(0, [&] { dialog.Item<QPushButton>(IDCANCEL)->click(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // Escape sent to the dialog with no PreTranslateKey interception ends the modal loop as a
    // cancel. The same dialog object is reused across all three runs.
    QTimer::singleShot(0, [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &esc);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(Dialog, ModelessDialogCanKeepEnterAndEscForItself)
{
    CountingDialog dialog;
    dialog.swallowReturn = true;
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOWNA);
    EXPECT_TRUE(dialog.isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is consumed both when it arrives at a control and at the dialog itself, so the
    // modeless dialog stays visible.
    QCoreApplication::sendEvent(dialog.GetDlgItem(IDOK), &esc);
    QCoreApplication::sendEvent(&dialog, &esc);
    EXPECT_TRUE(dialog.isVisible());
    dialog.swallowReturn = false;
    dialog.close();  // the close box hides a modeless dialog
    EXPECT_FALSE(dialog.isVisible());
    // Create ran OnInitDialog once; showing, keys and close did not run it again.
    EXPECT_EQ(dialog.inits, 1);
}

// A form view on the same form that keeps Space and Esc for itself.
class KeyKeepingView : public CFormView {
public:
    KeyKeepingView() : CFormView(SmallDialog()) {}
    // Counts every key press that reaches PreTranslateKey, whichever widget received it.
    int keys = 0;

protected:
    bool PreTranslateKey(QKeyEvent* event) override
    {
        ++keys;
        // Returning true consumes the key, so the widget it was sent to never sees it.
        return event->key() == Qt::Key_Space || event->key() == Qt::Key_Escape;
    }
};

TEST(FormView, KeyPressesInTheViewAndItsControlsComeToPreTranslateKeyFirst)
{
    KeyKeepingView view;
    ASSERT_TRUE(view.Create());
    auto* ok = view.Item<QPushButton>(IDOK);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // A key sent to a child button reaches the view's PreTranslateKey first; because Space is
    // consumed, the button is never pressed down.
    QCoreApplication::sendEvent(ok, &space);
    EXPECT_EQ(view.keys, 1);
    EXPECT_FALSE(ok->isDown()) << "the view keeps the key from its control";

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &esc);
    EXPECT_EQ(view.keys, 2);
}

}  // namespace

namespace {

// A 20 x 10 tile over a 70 x 30 canvas. Tiled, it repeats to the edges; centred, it covers x
// 25..44 and y 10..19, so (5, 5) is outside it; stretched, it covers the whole canvas.
TEST(BkDialog, DrawsItsPictureUnderTheControlsInEachMode)
{
    FormTemplate form;
    form.units = QSize(40, 16);  // 70 x 30 pixels
    CBkDialog dialog(form);
    ASSERT_TRUE(dialog.Create());
    QImage tile(20, 10, QImage::Format_RGB32);
    tile.fill(QColor(10, 20, 30));
    // The corner pixel is the one passed as the transparent colour. In tile mode the second tile
    // down and across starts at (20, 10), so that point must not show the tile colour.
    tile.setPixelColor(0, 0, QColor(255, 0, 255));
    dialog.SetBitmap(tile, QColor(255, 0, 255));

    QImage shot = dialog.Canvas()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(10, 20, 30));
    EXPECT_EQ(shot.pixelColor(65, 25), QColor(10, 20, 30));      // tiled to the edge
    EXPECT_NE(shot.pixelColor(20, 10), QColor(10, 20, 30));      // a transparent pixel of the second tile

    dialog.SetMode(CBkDialog::BKDLGST_MODE_CENTER);
    shot = dialog.Canvas()->grab().toImage();
    EXPECT_NE(shot.pixelColor(5, 5), QColor(10, 20, 30));
    EXPECT_EQ(shot.pixelColor(35, 15), QColor(10, 20, 30));

    dialog.SetMode(CBkDialog::BKDLGST_MODE_STRETCH);
    shot = dialog.Canvas()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(68, 28), QColor(10, 20, 30));
}

}  // namespace
