// Start-up order and result, and the switch between model documents.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QAction>
#include <QFile>
#include <QMdiSubWindow>
#include <QSettings>
#include <QMdiArea>
#include <algorithm>

#include "tests/corvane/app/ShellFixture.h"
#include "corvane/model/CommandIds.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/controls/ShellDocument.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

using namespace corvane;
using shelltest::ShellFixture;

namespace {

using ShellStartup = ShellFixture;

// Start builds the app and runs InitInstance before settling the event loop, so every check here
// sees the state right after start-up, before any command has run.
TEST_F(ShellStartup, ShowsTheChooserInOneMaximisedChildOfAMaximisedMainWindow)
{
    Start();
    CMainFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(platform::AfxGetMainWnd(), frame);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Corvane - [Corvane1]"));
    ASSERT_EQ(frame->Children().size(), 1u);
    EXPECT_TRUE(frame->Children().front()->isMaximized());
    EXPECT_EQ(ViewClass(), QStringLiteral("CCorvaneView"));
    EXPECT_NE(GetCorvaneDoc(frame->GetActiveDocument()), nullptr);

    // Templates in their order, all on the child menu 132.
    QStringList views;
    // Each template is checked for the child menu resource and its view class collected, so the
    // list below fixes both the set of views and their order.
    for (const auto& t : app_->Templates()) {
        views << t->ViewClassName();
        EXPECT_EQ(t->ResourceId(), IDR_CORVANTYPE);
    }
    EXPECT_EQ(views, (QStringList{"CCorvaneView", "CTarvoFaceView", "CWenroFaceView", "CSelkaFaceView", "CUlmoFace"}));

    // Status bar: message pane, caps, num and scroll lock.
    ASSERT_EQ(frame->PaneCount(), 4);
    EXPECT_EQ(frame->PaneId(0), platform::ID_SEPARATOR);
    EXPECT_EQ(frame->PaneId(1), platform::ID_INDICATOR_CAPS);
    EXPECT_EQ(frame->PaneId(2), platform::ID_INDICATOR_NUM);
    EXPECT_EQ(frame->PaneId(3), platform::ID_INDICATOR_SCRL);

    // Menus: the child's menu shows; the main window's menu has its captions.
    EXPECT_EQ(frame->ShownMenu(), IDR_CORVANTYPE);
    QStringList bar;
    // Only the top-level captions of the main window's menu are read here; ShownMenu above shows
    // that the child's menu is the one on screen.
    for (QAction* a : frame->MenuBarActions(IDR_MAINFRAME))
        bar << a->text();
    EXPECT_EQ(bar, (QStringList{"文件(&F)", "查看(&V)", "帮助(&H)"}));
    ASSERT_NE(frame->FindMenuCommand(IDR_MAINFRAME, platform::ID_APP_ABOUT), nullptr);
    EXPECT_EQ(frame->FindMenuCommand(IDR_MAINFRAME, platform::ID_APP_ABOUT)->text(),
              QStringLiteral("关于 Corvane(&A)..."));
    // The child menu must hold the placeholder command, so FindMenuCommand gives a non-null action
    // for it.
    EXPECT_NE(frame->FindMenuCommand(IDR_CORVANTYPE, ID_CHILD_MENU_EMPTY), nullptr);
}

TEST_F(ShellStartup, ReadsTheRecentFileListFromTheSettings)
{
    // The same organisation and application names as the fixture's SetUp, which clears them first,
    // so only the two entries written here are in the store when Start reads it.
    QSettings settings(QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Corvane"));
    settings.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/music/a.dia"));
    settings.setValue(QStringLiteral("Recent File List/File2"), QStringLiteral("/music/b.dia"));
    settings.sync();
    Start();
    ASSERT_NE(app_->GetRecentFileList(), nullptr);
    // GetSize reports 4 while Entries lists only the two stored names, so the size is not the
    // number of entries held.
    EXPECT_EQ(app_->GetRecentFileList()->GetSize(), 4);
    EXPECT_EQ(app_->GetRecentFileList()->Entries(), (std::vector<QString>{"/music/a.dia", "/music/b.dia"}));
}

using ShellSwitch = ShellFixture;

struct EnterCase {
    int button;
    const char* viewClass;
    const char* title;
};

TEST_F(ShellSwitch, EachEnterButtonOpensItsModelOnAFreshDocumentAfterTheClick)
{
    // One case per chooser button; each run returns to the chooser through ESC, so the next case
    // again starts from a chooser view.
    const EnterCase cases[] = {
        {IDC_ENTER_TARVO, "CTarvoFaceView", "Tarvo"},
        {IDC_ENTER_SELKA, "CSelkaFaceView", "Selka"},
        {IDC_ENTER_WENRO, "CWenroFaceView", "Wenro"},
        {IDC_ENTER_ULMO, "CUlmoFace", "Ulmo"},
    };
    Start();
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.viewClass);
        ASSERT_EQ(ViewClass(), QStringLiteral("CCorvaneView"));
        // The chooser's document is kept so the check further down can prove the switch made a new
        // document and did not reuse this one.
        platform::CDocument* chooserDoc = Frame()->GetActiveDocument();
        auto* button = platform::FindControl(View(), c.button);
        ASSERT_NE(qobject_cast<QAbstractButton*>(button), nullptr);
        // The click runs the button's handler synchronously; the switch it asks for only takes
        // effect once Settle lets the event loop run.
        qobject_cast<QAbstractButton*>(button)->click();
        // The switch waits until the click's handler has returned.
        EXPECT_EQ(ViewClass(), QStringLiteral("CCorvaneView"));
        Settle();

        ASSERT_EQ(Frame()->Children().size(), 1u);
        EXPECT_TRUE(Frame()->Children().front()->isMaximized());
        EXPECT_EQ(ViewClass(), QString::fromLatin1(c.viewClass));
        EXPECT_EQ(Frame()->MDIGetActive()->GetTemplate()->ViewClassName(), QString::fromLatin1(c.viewClass));
        // A different document from the chooser's, so the model did not take over the old one.
        EXPECT_NE(Frame()->GetActiveDocument(), chooserDoc);
        EXPECT_EQ(Frame()->GetActiveDocument()->GetTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Corvane - [%1]").arg(QString::fromLatin1(c.title)));
        CCorvaneDoc* doc = GetCorvaneDoc(Frame()->GetActiveDocument());
        ASSERT_NE(doc, nullptr);
        // The defaults of a new document, its gains at the model's 0 dB.
        const auto model = std::find_if(AllModels().begin(), AllModels().end(),
                                        [&](const ModelDescriptor& m) { return m.chooserButton == c.button; });
        ASSERT_NE(model, AllModels().end());
        EXPECT_EQ(doc->GetSettings().GetInput(0)->gain, FrameFamilyOf(*model).GainZero());

        // The panel's ESC button goes back to the chooser.
        auto* esc = qobject_cast<QAbstractButton*>(platform::FindControl(View(), Describe(ModelId::Tarvo).escId));
        if (c.button != IDC_ENTER_TARVO)
            esc = qobject_cast<QAbstractButton*>(platform::FindControl(View(), 1182));
        ASSERT_NE(esc, nullptr);
        // ESC asks for the switch back to the chooser; as with the enter buttons, it takes effect
        // only after Settle.
        esc->click();
        Settle();
        ASSERT_EQ(Frame()->Children().size(), 1u);
        EXPECT_EQ(ViewClass(), QStringLiteral("CCorvaneView"));
    }
}

TEST_F(ShellSwitch, CommandsInARowAlwaysLeaveOneChildAndAFreshDocument)
{
    Start();
    // Each document the test has seen carries a mark no new document has; a
    // new one may take a freed one's address, so the address tells nothing.
    constexpr int kSeenMark = 250;
    // A document that is not a CCorvaneDoc is left unmarked, since GetCorvaneDoc then gives null.
    const auto markSeen = [](platform::CDocument* doc) {
        if (CCorvaneDoc* corvane = GetCorvaneDoc(doc))
            corvane->GetSettings().SetDeviceId(kSeenMark);
    };
    markSeen(Frame()->GetActiveDocument());
    // The chooser comes three times, twice in a row, so a switch to the view already shown must
    // still replace the document.
    const int commands[] = {ID_OPEN_TARVO, ID_OPEN_CHOOSER, ID_OPEN_SELKA, ID_OPEN_ULMO, ID_OPEN_WENRO,
                            ID_OPEN_CHOOSER, ID_OPEN_CHOOSER};
    // Starting with post and flipping after each command sends the odd-numbered ones and posts the
    // rest, so both delivery paths meet every kind of switch.
    bool send = false;
    for (int command : commands) {
        // Sent or posted, a switch runs from the event loop, after the
        // handler that asked for it (a panel's ESC sends it).
        platform::CView* asking = View();
        if (send)
            platform::SendMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(command, 0), 0);
        else
            platform::PostMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(command, 0), 0);
        // Even a sent command must not have replaced the view by the time SendMessage returns.
        EXPECT_EQ(View(), asking);
        send = !send;
        Settle();
        ASSERT_EQ(Frame()->Children().size(), 1u) << command;
        // Counting the MDI area's own subwindows as well as Children catches a closed child that
        // is still attached to the area.
        EXPECT_EQ(Frame()->MdiArea()->subWindowList().size(), 1);
        EXPECT_TRUE(Frame()->Children().front()->isMaximized()) << command;
        // The new view fills the MDI viewport, as a maximised child should.
        EXPECT_EQ(View()->size(), Frame()->MdiArea()->viewport()->size()) << command;
        platform::CDocument* doc = Frame()->GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        CCorvaneDoc* corvane = GetCorvaneDoc(doc);
        ASSERT_NE(corvane, nullptr) << command;
        // A document still holding the mark would be one the loop had already seen, so every
        // command must have built a new one.
        EXPECT_NE(corvane->GetSettings().GetDeviceId(), kSeenMark) << command;  // never a document seen before
        markSeen(doc);
    }
    EXPECT_EQ(ViewClass(), QStringLiteral("CCorvaneView"));
    // A chooser opened by the switch has an untitled document: the title is the program's.
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Corvane"));
}

TEST_F(ShellSwitch, AboutBoxRunsModallyFromTheHelpCommand)
{
    Start();
    QString title;
    // The zero-delay timer fires inside the modal dialog's own event loop, reads the active modal
    // widget's title and closes it, so SendMessage can return; without it the test would block.
    QTimer::singleShot(0, [&title] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            title = box->windowTitle();
            box->close();
        }
    });
    platform::SendMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(platform::ID_APP_ABOUT, 0), 0);
    // The title stays empty if the timer found no modal widget, so this also shows the box was
    // modal.
    EXPECT_EQ(title, QStringLiteral("关于 Corvane"));
    EXPECT_EQ(ViewClass(), QStringLiteral("CCorvaneView"));
}

using ShellFiles = ShellFixture;

TEST_F(ShellFiles, FileOpenReplacesTheShownDocumentOnItsTemplate)
{
    // A standalone document writes the file before Start, so the app's own documents play no part
    // in making it.
    CCorvaneDoc stored;
    stored.GetSettings().GetInput(2)->gain = 77;
    const QString path = QDir(Work()).filePath(QStringLiteral("live.dia"));
    ASSERT_TRUE(stored.StoreLiveSettingsFile(path));

    Start();
    // Switching to Wenro first lets the test show that the opened file stays on the template of
    // the shown view.
    platform::PostMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(ID_OPEN_WENRO, 0), 0);
    Settle();
    {
        // The scripted dialogs live only in this block, so the single answer serves just the File
        // Open sent inside it, which must have asked exactly once and not in save mode.
        platform::ScriptedFileDialogs dialogs;
        dialogs.answers = {path};
        platform::SendMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(platform::ID_FILE_OPEN, 0), 0);
        ASSERT_EQ(dialogs.requests.size(), 1u);
        EXPECT_FALSE(dialogs.requests[0].save);
    }
    Settle();
    ASSERT_EQ(Frame()->Children().size(), 1u);
    EXPECT_EQ(ViewClass(), QStringLiteral("CWenroFaceView"));
    CCorvaneDoc* doc = GetCorvaneDoc(Frame()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetSettings().GetInput(2)->gain, 77);
    EXPECT_EQ(Frame()->GetActiveDocument()->GetPathName(), path);
    // A file that opens is the only entry in the recent list.
    ASSERT_EQ(app_->GetRecentFileList()->Count(), 1);
    EXPECT_EQ((*app_->GetRecentFileList())[0], path);
}

TEST_F(ShellFiles, AFileThatDoesNotLoadLeavesTheShownDocumentAndSaysSo)
{
    const QString damaged = QDir(Work()).filePath(QStringLiteral("short.dia"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x01\x41\x00", 3);
    }
    Start();
    platform::CDocument* before = Frame()->GetActiveDocument();
    platform::ScopedRecordingMessageBoxes boxes;
    // Two failures, damaged bytes and a missing file; each must leave the same document and a
    // single child.
    for (const QString& path : {damaged, QDir(Work()).filePath(QStringLiteral("missing.dia"))}) {
        EXPECT_EQ(app_->OpenDocumentFile(path), nullptr);
        Settle();
        EXPECT_EQ(Frame()->GetActiveDocument(), before);
        EXPECT_EQ(Frame()->Children().size(), 1u);
    }
    // One box per failed open; only the first box's text is checked.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("MusicFile read Error"));
    EXPECT_EQ(app_->GetRecentFileList()->Count(), 0);

    // A recent entry that no longer opens leaves the list.
    app_->AddToRecentFileList(damaged);
    platform::SendMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(platform::ID_FILE_MRU_FILE1, 0), 0);
    EXPECT_EQ(app_->GetRecentFileList()->Count(), 0);
    EXPECT_EQ(boxes.shown.size(), 3u);
}

TEST_F(ShellFiles, SaveWritesTheDocumentsLiveSettings)
{
    Start();
    GetCorvaneDoc(Frame()->GetActiveDocument())->GetSettings().GetOutput(1)->gain = 33;
    const QString path = QDir(Work()).filePath(QStringLiteral("saved.dia"));
    {
        platform::ScriptedFileDialogs dialogs;
        dialogs.answers = {path};
        // Save on a document that has never been saved asks for a name, which the scripted dialog
        // supplies.
        platform::SendMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(platform::ID_FILE_SAVE, 0), 0);
    }
    CCorvaneDoc reread;
    ASSERT_TRUE(reread.LoadLiveSettingsFile(path));
    EXPECT_EQ(reread.GetSettings().GetOutput(1)->gain, 33);
    // After saving, the document's title becomes the file name.
    EXPECT_EQ(Frame()->GetActiveDocument()->GetTitle(), QStringLiteral("saved.dia"));
}

}  // namespace
