// The front panel's command buttons: their captions, and the dialogs they run.
#include "corvane/panels/FacePanel.h"

#include <QFontMetrics>
#include <array>

#include "corvane/controls/StateButton.h"
#include "corvane/dialogs/BoxNameDlg.h"
#include "corvane/dialogs/ConnectDlg.h"
#include "corvane/dialogs/CopyDlg.h"
#include "corvane/dialogs/DeviceDlg.h"
#include "corvane/dialogs/InterfaceDlg.h"
#include "corvane/model/CommandIds.h"
#include "corvane/model/CorvaneDoc.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/model/FrameFamily.h"
#include "corvane/panels/PanelText.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/WinApp.h"

namespace corvane {

namespace {

const QColor kCommandText(255, 254, 255);
const QColor kEscText(255, 255, 255);

// Caption colours of a command button while its dialog runs and after it.
struct CommandCaptionColours {
    QColor sunk;
    QColor raised;
};
const QColor kSunkRed(255, 0, 0);
const QColor kSunkDialogRed(255, 5, 5);
const QColor kRaisedInterface(255, 250, 250);
const std::array<CommandCaptionColours, kPanelCommandCount> kCommandCaptionColours{{
    {kSunkRed, kEscText},                      // Connection
    {kSunkDialogRed, kEscText},                // Program
    {kSunkDialogRed, kEscText},                // Copy
    {kSunkDialogRed, kEscText},                // DeviceID
    {kSunkRed, kRaisedInterface},              // Interface
    {kSunkRed, kEscText},                      // BoxName
    {kSunkRed, kEscText},                      // ESC (opens nothing)
}};

}  // namespace

void CFacePanel::SetCommandCaptions()
{
    for (int c = 0; c < kPanelCommandCount; ++c) {
        if (auto* button = Item<CStateButton>(panel_.commands[static_cast<std::size_t>(c)]))
            button->SetTextColor(c == CmdEsc ? kEscText : kCommandText);
        const QString caption = c == CmdConnection
                                    ? QString::fromUtf8(IsLinked() ? kCaptionUnconnect : kCaptionConnection)
                                    : QString::fromLatin1(kCommandCaptions[static_cast<std::size_t>(c)]);
        ShowCommandCaption(c, caption);
    }
}

void CFacePanel::ShowCommandCaption(int command, const QString& caption)
{
    const auto c = static_cast<std::size_t>(command);
    auto* button = Item<CStateButton>(panel_.commands[c]);
    if (!button)
        return;
    button->SetText(caption);
    const int offset = panel_.captionOffsets[c];
    if (offset != kDefaultCaptionOffset)
        button->SetTextOffset(FittingOffset(*button, offset));
    button->update();
}

int CFacePanel::FittingOffset(const CStateButton& button, int offset)
{
    // The caption starts `offset` left of where a one-digit text would be
    // centred; it is moved further left where it would run past the edge.
    const QFontMetrics fm(button.font());
    const int digitStart = (button.width() - fm.horizontalAdvance(QStringLiteral("4"))) / 2;
    const int end = digitStart - offset + fm.horizontalAdvance(button.GetText());
    const int overrun = end - (button.width() - 3);
    return overrun > 0 ? std::min(offset + overrun, digitStart - 2) : offset;
}

void CFacePanel::ShowConnectionCaption(const QString& caption)
{
    if (!closing_)
        ShowCommandCaption(CmdConnection, caption);
}

void CFacePanel::OnPanelCommand(PanelCommand command)
{
    switch (command) {
    case CmdConnection: OnConnection(); break;
    case CmdProgram: OnProgram(); break;
    case CmdCopy: OnCopy(); break;
    case CmdDeviceId: OnDeviceIdCommand(); break;
    case CmdInterface: OnInterface(); break;
    case CmdBoxName: OnBoxName(); break;
    case CmdEsc: OnEsc(); break;
    case kPanelCommandCount: break;
    }
}

void CFacePanel::SinkCommand(int command, bool sunk)
{
    auto* button = Item<CStateButton>(panel_.commands[static_cast<std::size_t>(command)]);
    if (!button)
        return;
    const CommandCaptionColours& colours = kCommandCaptionColours[static_cast<std::size_t>(command)];
    if (sunk) {
        button->SetState(0);
        button->SetTextColor(colours.sunk);
    } else {
        button->SetTextColor(colours.raised);
        button->SetState(1);
    }
    button->update();
}

void CFacePanel::OnConnection()
{
    if (!session_ || session_->Unlink())
        return;
    // The dialog is application-modal: while it runs nothing can switch
    // this panel away (a switch asked just before waits for it). Its search
    // opens the link's port for this panel and closes it again before the
    // dialog ends.
    SinkCommand(CmdConnection, true);
    const std::optional<ConnectChoice> choice =
        RunConnectDialog(this, ConnectDlgInput{this, &session_->Link(), session_->LinkLogic().PortName().toStdString()});
    SinkCommand(CmdConnection, false);
    if (choice)
        session_->LinkTo(QString::fromStdString(choice->port), choice->deviceId);
}

bool CFacePanel::ActionsReady() const
{
    return session_ && session_->ActionsReady();
}

void CFacePanel::OnProgram()
{
    if (!ActionsReady())
        return;
    SinkCommand(CmdProgram, true);
    const std::optional<ProgramChoice> choice = RunProgramDialog(this, model_, session_->Transfer());
    SinkCommand(CmdProgram, false);
    // The dialog's loop may have ended the link or begun a change of id.
    if (choice)
        session_->PerformProgram(*choice);
    Canvas()->update();
}

void CFacePanel::OnCopy()
{
    if (!ActionsReady())
        return;
    SinkCommand(CmdCopy, true);
    const std::optional<CopyChoice> choice = RunCopyDialog(this, model_);
    SinkCommand(CmdCopy, false);
    if (choice)
        session_->CopyChannel(*choice);
    Canvas()->update();
}

void CFacePanel::OnDeviceIdCommand()
{
    if (!ActionsReady())
        return;
    SinkCommand(CmdDeviceId, true);
    const std::optional<DeviceChoice> choice =
        RunDeviceDialog(this, DeviceDlgInput{CurrentDeviceId(), FoundIdTable::Found()});
    SinkCommand(CmdDeviceId, false);
    if (choice)
        session_->ApplyDeviceChoice(*choice);
}

void CFacePanel::OnInterface()
{
    if (!ActionsReady())
        return;
    SinkCommand(CmdInterface, true);
    const CPanelLinkLogic& linkLogic = session_->LinkLogic();
    const std::optional<InterfaceTexts> texts =
        RunInterfaceDialog(this, InterfaceDlgInput{model_, linkLogic.Interface1(), linkLogic.Interface2()});
    SinkCommand(CmdInterface, false);
    if (texts)
        session_->WriteInterface(*texts);
    Canvas()->update();
}

void CFacePanel::OnBoxName()
{
    if (!session_)
        return;
    SinkCommand(CmdBoxName, true);
    const std::vector<QString> names = OutputNames(document_->GetSettings(), FrameFamilyOf(model_));
    // Enter and Esc in the dialog hand their names over at once, OK the rest.
    CPanelLogic& logic = session_->Logic();
    const BoxNameSink sink = [&logic](std::span<const BoxNameEdit> edits) { logic.OnBoxNames(edits); };
    const std::optional<std::vector<BoxNameEdit>> edits = RunBoxNameDialog(this, model_, names, sink);
    SinkCommand(CmdBoxName, false);
    if (edits)
        logic.OnBoxNames(*edits);
    Canvas()->update();
}

void CFacePanel::OnEsc()
{
    // Back to the chooser once this handler has returned: the switch
    // destroys this panel.
    if (platform::CMdiFrameWnd* frame = platform::AfxGetMainWnd())
        frame->PostCommand(ID_OPEN_CHOOSER);
}

}  // namespace corvane
