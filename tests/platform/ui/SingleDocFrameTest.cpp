// The single-document frame: one view of one document, the status bar, and
// New, Open, Save and the recent files working on that document.
#include <QSettings>
#include <QStatusBar>
#include <gtest/gtest.h>

#include "platform/ui/FileDialogs.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WinApp.h"

using namespace platform;

namespace {

// The menu id shared by the document template and the frame's menu table, so a test can check
// which menu is shown.
constexpr int kMenu = 148;

// A document that reads and writes nothing but remembers the paths, and
// fails files named "bad".
class PathDocument : public CDocument {
public:
    // A false return here makes the frame report "Failed to open document." and keep the document
    // it shows.
    bool OnOpenDocument(const QString& path) override
    {
        opened = path;
        return !path.endsWith(QLatin1String("bad"));
    }
    // A false return here makes the frame's save fail and show "Failed to save document.".
    bool OnSaveDocument(const QString& path) override
    {
        saved = path;
        return !path.endsWith(QLatin1String("bad"));
    }
    QString opened;
    QString saved;
};

// A form 100 by 40 units with one label, id 1037, which the first test finds in the frame once a
// view exists.
FormTemplate SmallForm()
{
    FormTemplate form;
    form.units = QSize(100, 40);
    form.controls = {{1037, ControlKind::Label, QStringLiteral("Link"), QRect(5, 5, 40, 8)}};
    return form;
}

// A form view that counts its first updates and records, as it ends, the
// title of its document (which must still be there).
class EndingView : public CFormView {
public:
    explicit EndingView(QStringList* ended) : CFormView(SmallForm()), ended_(ended) {}
    // Reads the document in the destructor. A "?" in `ended` would mean the frame dropped the
    // document before destroying its view.
    ~EndingView() override { ended_->append(GetDocument() ? GetDocument()->GetTitle() : QStringLiteral("?")); }
    void OnInitialUpdate() override { ++updates; }
    int updates = 0;

private:
    QStringList* ended_;
};

class TestApp : public CWinApp {
public:
    // Clears the stored settings under this key and name before the recent-file list is loaded, so
    // entries from an earlier run cannot reach the checks. 4 caps the list's length.
    TestApp() : CWinApp(QStringLiteral("SdiTest"))
    {
        SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
        QSettings(RegistryKey(), AppName()).clear();
        LoadStdProfileSettings(4);
    }
    bool InitInstance() override { return true; }
};

// Member order matters. The view factory captures `ended`, which is declared before the frame, so
// it outlives every view the frame destroys. The frame is built after the template it is given.
// The recorder and the scripted dialogs are in place for the whole test.
struct Sdi : ::testing::Test {
    TestApp app;
    QStringList ended;
    CSingleDocTemplate docTemplate{kMenu, QString(), [] { return std::make_unique<PathDocument>(); },
                                   QStringLiteral("EndingView"),
                                   [this] { return std::make_unique<EndingView>(&ended); }};
    CFrameWnd frame{docTemplate};
    ScopedRecordingMessageBoxes boxes;
    ScriptedFileDialogs dialogs;

    void SetUp() override
    {
        // The menu table maps kMenu to a single item without text.
        ASSERT_TRUE(frame.LoadFrame(QStringLiteral("Brevik"), QRect(60, 80, 920, 600),
                                    {{kMenu, {{QString(), 32771, {}}}}}));
        // Registering the frame is what lets GetMainFrame return it in the first test.
        app.SetMainWnd(&frame);
    }
    // Routes the command as a menu click would, through WM_COMMAND, instead of calling the handler
    // directly.
    void Command(int id) { SendMessage(&frame, WM_COMMAND, CommandWParam(id, CMD_MENU), 0); }
    // Null while no document is active.
    PathDocument* Doc() const { return dynamic_cast<PathDocument*>(frame.GetActiveDocument()); }
};

TEST_F(Sdi, ShowsOneFormOfOneDocumentWithItsStatusPanesAndTitle)
{
    ASSERT_TRUE(frame.CreateStatusBar({ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}));
    EXPECT_EQ(frame.PaneCount(), 4);
    EXPECT_EQ(frame.geometry(), QRect(60, 80, 920, 600));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Brevik"));
    EXPECT_EQ(app.GetMainFrame(), &frame);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);  // not a multiple-document frame

    // A new document brings a view that becomes the central widget, gets exactly one initial
    // update and shows the form's controls. The title starts as "Untitled - " before the frame
    // name and follows later SetTitle calls at once.
    ASSERT_TRUE(frame.OnFileNew());
    auto* view = dynamic_cast<EndingView*>(frame.GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame.centralWidget(), view);
    EXPECT_EQ(view->GetDocument(), frame.GetActiveDocument());
    EXPECT_EQ(view->updates, 1);
    EXPECT_NE(FindControl(&frame, 1037), nullptr);
    EXPECT_EQ(frame.ShownMenu(), kMenu);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Untitled - Brevik"));
    frame.GetActiveDocument()->SetTitle(QStringLiteral("NewProgram"));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("NewProgram - Brevik"));
}

TEST_F(Sdi, NewAndOpenReplaceTheDocumentAndItsViewTheViewEndingFirst)
{
    Command(ID_FILE_NEW);
    ASSERT_NE(Doc(), nullptr);
    Doc()->SetTitle(QStringLiteral("first"));

    dialogs.answers = {QStringLiteral("/m/prog.dia")};
    Command(ID_FILE_OPEN);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_FALSE(dialogs.requests[0].save);
    // The old view is destroyed before its document goes, so it still records that document's
    // title.
    EXPECT_EQ(ended, QStringList{QStringLiteral("first")});  // the old view saw its document
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->opened, QStringLiteral("/m/prog.dia"));
    EXPECT_EQ(Doc()->GetPathName(), QStringLiteral("/m/prog.dia"));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("prog.dia - Brevik"));
    EXPECT_EQ(app.GetRecentFileList()->Entries(), std::vector<QString>{QStringLiteral("/m/prog.dia")});

    // A file that cannot be read is reported and changes nothing.
    EXPECT_EQ(frame.OpenDocumentFile(QStringLiteral("/m/bad")), nullptr);
    // The failed open adds exactly one box and leaves the shown document's path as it was.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Failed to open document."));
    EXPECT_EQ(Doc()->GetPathName(), QStringLiteral("/m/prog.dia"));

    // A recent entry that cannot be opened leaves the list.
    app.AddToRecentFileList(QStringLiteral("/m/bad"));
    // The first recent entry is now the failing path. Trying it removes that entry and leaves only
    // prog.dia.
    Command(ID_FILE_MRU_FILE1);
    EXPECT_EQ(app.GetRecentFileList()->Entries(), std::vector<QString>{QStringLiteral("/m/prog.dia")});
    // The first entry is now prog.dia itself, and it opens again. `ended` reaches 2: only the two
    // successful opens replaced a view, while the failed ones kept it.
    Command(ID_FILE_MRU_FILE1);
    EXPECT_EQ(Doc()->opened, QStringLiteral("/m/prog.dia"));
    EXPECT_EQ(ended.size(), 2);
}

// The dialog is asked for a path only while the document has none. An empty answer fails the save.
// After a successful save the path sticks, so the second save asks nothing, which leaves two
// requests.
TEST_F(Sdi, SaveAsksForAPathOnlyWhileTheDocumentHasNone)
{
    frame.OnFileNew();
    dialogs.answers = {QString()};  // cancelled
    EXPECT_FALSE(frame.OnFileSave());
    dialogs.answers = {QStringLiteral("/m/out.dia")};
    Command(ID_FILE_SAVE);
    EXPECT_EQ(Doc()->saved, QStringLiteral("/m/out.dia"));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("out.dia - Brevik"));
    Command(ID_FILE_SAVE);
    EXPECT_EQ(dialogs.requests.size(), 2u);

    // With a path already set, saving goes straight to OnSaveDocument, and its failure shows one
    // box.
    Doc()->SetPathName(QStringLiteral("/m/bad"));
    EXPECT_FALSE(frame.OnFileSave());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Failed to save document."));
}

// A view factory returning null makes OnFileNew fail. The shown document and its view stay, so
// nothing is added to `ended`.
TEST_F(Sdi, AViewThatCannotBeMadeKeepsTheShownDocument)
{
    frame.OnFileNew();
    CDocument* shown = frame.GetActiveDocument();
    docTemplate.SetViewFactory(QStringLiteral("None"), [] { return std::unique_ptr<CView>(); });
    EXPECT_FALSE(frame.OnFileNew());
    EXPECT_EQ(frame.GetActiveDocument(), shown);
    EXPECT_TRUE(ended.isEmpty());
}

}  // namespace
