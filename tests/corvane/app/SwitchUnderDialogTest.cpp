// A switch asked just before a dialog opens: ESC, Ctrl+N or a model command,
// then, before the program has handled it, a click that runs a modal loop
// over the shown document (a panel's dialog, a save's file dialog). The
// dialogs here are the real ones, each in its own nested event loop, where
// everything posted before the click is delivered.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QShortcut>

#include "corvane/controls/ShellDocument.h"
#include "corvane/model/CommandIds.h"
#include "corvane/panels/PanelDescription.h"
#include "tests/corvane/app/ShellFixture.h"

using namespace corvane;
using shelltest::ShellFixture;

namespace {

enum class SwitchAsk { Esc, CtrlN, ModelCommand };

const char* AskName(SwitchAsk ask)
{
    switch (ask) {
    case SwitchAsk::Esc: return "ESC";
    case SwitchAsk::CtrlN: return "Ctrl+N";
    case SwitchAsk::ModelCommand: return "model command";
    }
    return "";
}

// What the user's modal loop is, and how the test ends it.
struct ModalEnd {
    QString className;  // of the modal widget that showed
    bool shown = false;
};

// Ends the modal loop that runs once `rounds` rounds of posted events have
// gone through it, so that whatever was posted before it opened has been
// delivered inside it. A file dialog is answered with `savePath`, any other
// dialog is cancelled.
void EndModalLoopAfter(int rounds, ModalEnd* seen, QString savePath = {})
{
    QMetaObject::invokeMethod(
        qApp,
        [rounds, seen, savePath] {
            if (rounds > 0) {
                EndModalLoopAfter(rounds - 1, seen, savePath);
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            seen->shown = true;
            seen->className = QString::fromLatin1(modal->metaObject()->className());
            if (auto* files = qobject_cast<QFileDialog*>(modal); files && !savePath.isEmpty()) {
                // Typed into the dialog's name box, as the user does.
                if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(savePath);
                static_cast<QDialog*>(files)->accept();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
        },
        Qt::QueuedConnection);
}

class SwitchUnderDialog : public ShellFixture {
protected:
    void Open(const ModelDescriptor& model)
    {
        Frame()->PostCommand(model.openCommand);
        Settle();
        ASSERT_EQ(ViewClass(), QString::fromLatin1(model.viewClass));
    }

    // Asks for the switch as the user does; nothing of it has run yet.
    // Returns the view class the switch ends on.
    QString AskSwitch(SwitchAsk ask, const ModelDescriptor& shown)
    {
        switch (ask) {
        case SwitchAsk::Esc: {
            const int esc = DescribePanel(shown).commands[CmdEsc];
            auto* button = qobject_cast<QAbstractButton*>(platform::FindControl(View(), esc));
            EXPECT_NE(button, nullptr);
            if (button)
                button->click();
            return QStringLiteral("CCorvaneView");
        }
        case SwitchAsk::CtrlN: {
            int pressed = 0;
            for (QShortcut* shortcut : Frame()->findChildren<QShortcut*>()) {
                if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::Key_N)) {
                    emit shortcut->activated();
                    ++pressed;
                }
            }
            EXPECT_EQ(pressed, 1);
            return QString::fromLatin1(shown.viewClass);
        }
        case SwitchAsk::ModelCommand: {
            const auto& models = AllModels();
            const auto at = std::find_if(models.begin(), models.end(),
                                         [&](const ModelDescriptor& m) { return &m == &shown; });
            const ModelDescriptor& other = *(std::next(at) == models.end() ? models.begin() : std::next(at));
            Frame()->PostCommand(other.openCommand);
            return QString::fromLatin1(other.viewClass);
        }
        }
        return {};
    }

    // After the click's handler has returned the switch runs: one child
    // shows, on a fresh document.
    void ExpectSwitchedTo(const QString& viewClass)
    {
        Settle();
        ASSERT_EQ(Frame()->Children().size(), 1u);
        EXPECT_EQ(Frame()->MdiArea()->subWindowList().size(), 1);
        EXPECT_EQ(ViewClass(), viewClass);
        EXPECT_NE(Marked(), kMark);
    }

    // A mark in the shown document, which a fresh one does not carry.
    static constexpr int kMark = 7;
    std::uint16_t& Marked() { return GetCorvaneDoc(Frame()->GetActiveDocument())->GetSettings().GetInput(3)->gain; }
};

TEST_F(SwitchUnderDialog, AskedJustBeforeAPanelDialogItWaitsForTheDialogOnEveryModel)
{
    struct DialogCase {
        PanelCommand command;
        const char* dialogClass;
    };
    const DialogCase dialogs[] = {
        {CmdConnection, "corvane::CConnectDlg"}, {CmdProgram, "corvane::CProgramDlg"},
        {CmdCopy, "corvane::CCopyDlg"},          {CmdDeviceId, "corvane::CDeviceDlg"},
        {CmdInterface, "corvane::CInterfaceDlg"}, {CmdBoxName, "corvane::CBoxNameDlg"},
    };
    Start();
    for (const ModelDescriptor& model : AllModels()) {
        for (const DialogCase& dialog : dialogs) {
            for (SwitchAsk ask : {SwitchAsk::Esc, SwitchAsk::CtrlN, SwitchAsk::ModelCommand}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                                 .arg(QString::fromLatin1(model.title), QString::fromLatin1(dialog.dialogClass),
                                      QString::fromLatin1(AskName(ask)))
                                 .toStdString());
                Open(model);
                platform::CDocument* before = Frame()->GetActiveDocument();
                Marked() = kMark;
                const int id = DescribePanel(model).commands[static_cast<std::size_t>(dialog.command)];
                auto* button = qobject_cast<QAbstractButton*>(platform::FindControl(View(), id));
                ASSERT_NE(button, nullptr);

                const QString target = AskSwitch(ask, model);
                ModalEnd seen;
                EndModalLoopAfter(6, &seen);
                button->click();
                EXPECT_TRUE(seen.shown);
                EXPECT_EQ(seen.className, QString::fromLatin1(dialog.dialogClass));
                // The panel outlived its dialog.
                EXPECT_EQ(Frame()->GetActiveDocument(), before);
                ExpectSwitchedTo(target);
            }
        }
    }
}

TEST_F(SwitchUnderDialog, AskedJustBeforeASaveItWaitsForTheSavedFile)
{
    Start();
    const ModelDescriptor& model = AllModels().front();
    int gain = 11;
    for (SwitchAsk ask : {SwitchAsk::Esc, SwitchAsk::CtrlN, SwitchAsk::ModelCommand}) {
        SCOPED_TRACE(AskName(ask));
        Open(model);
        platform::CDocument* before = Frame()->GetActiveDocument();
        Marked() = kMark;
        GetCorvaneDoc(before)->GetSettings().GetOutput(2)->gain = ++gain;
        const QString path = QDir(Work()).filePath(QStringLiteral("saved%1.dia").arg(gain));

        const QString target = AskSwitch(ask, model);
        ModalEnd seen;
        EndModalLoopAfter(6, &seen, path);
        platform::SendMessage(Frame(), platform::WM_COMMAND, platform::CommandWParam(platform::ID_FILE_SAVE, 0), 0);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.className, QStringLiteral("QFileDialog"));
        // The document was saved whole before the switch closed it.
        CCorvaneDoc reread;
        ASSERT_TRUE(reread.LoadLiveSettingsFile(path));
        EXPECT_EQ(reread.GetSettings().GetOutput(2)->gain, gain);
        EXPECT_EQ(Frame()->GetActiveDocument(), before);
        ExpectSwitchedTo(target);
    }
}

}  // namespace
