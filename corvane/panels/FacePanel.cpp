#include "corvane/panels/FacePanel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <map>

#include "corvane/controls/ControlClasses.h"
#include "corvane/controls/DrawMap.h"
#include "platform/ui/DynamicLED.h"
#include "corvane/controls/EditTrans.h"
#include "corvane/controls/NumEdit.h"
#include "corvane/controls/PanelBitmaps.h"
#include "corvane/controls/SLamp.h"
#include "corvane/controls/ShellDocument.h"
#include "corvane/controls/ShellLook.h"
#include "corvane/controls/StateButton.h"
#include "corvane/controls/XPButton.h"
#include "corvane/dialogs/BoxNameDlg.h"
#include "corvane/dialogs/ConnectDlg.h"
#include "corvane/dialogs/CopyDlg.h"
#include "corvane/dialogs/DeviceDlg.h"
#include "corvane/dialogs/InterfaceDlg.h"
#include "corvane/dialogs/SettingDialog.h"
#include "corvane/model/CommandIds.h"
#include "corvane/model/CorvaneMessages.h"
#include "corvane/model/DeviceIds.h"
#include "corvane/panels/ChannelCopy.h"
#include "corvane/panels/ChannelDialogFactory.h"
#include "corvane/panels/CurveReload.h"
#include "corvane/panels/PanelLogic.h"
#include "corvane/panels/PanelDescription.h"
#include "corvane/panels/PanelText.h"
#include "corvane/panels/ProgramFiles.h"
#include "platform/CodePage.h"
#include "platform/ui/BitmapSlider.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/GradientProgressCtrl.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WinApp.h"

namespace corvane {

namespace {

// The panels share the shell windows' slate background.
constexpr QColor kPanelBackground = kShellBackground;
const QColor kKeyGreen(0, 255, 0);
const QColor kKeyBlack(0, 0, 0);
const QColor kGainText(255, 230, 255);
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
const QColor kFrameDark(20, 20, 20);
const QColor kFrameLight(250, 250, 250);
const QColor kProgressRest(255, 0, 0);
const QColor kProgressStart(0, 255, 0);
const QColor kProgressEnd(0, 0, 255);

// Pictures of the strip buttons (hover / normal).
constexpr unsigned kCurveShown = 222;  // + channel
constexpr unsigned kCurveHiddenHover = 235;
constexpr unsigned kCurveHidden = 234;
constexpr unsigned kPolarityOff = 282;
constexpr unsigned kPolarityOn = 283;
constexpr unsigned kMuteOff = 273;
constexpr unsigned kMuteOn = 274;
constexpr unsigned kEqClosedHover = 262;
constexpr unsigned kEqClosed = 264;
constexpr unsigned kSignalClosedHover = 263;
constexpr unsigned kSignalClosed = 265;
constexpr unsigned kEqOpen = 266;
constexpr unsigned kSignalOpen = 267;
constexpr unsigned kFaderThumb = 135;
constexpr unsigned kFaderChannel = 134;

// The strip pictures are drawn once per process: every panel shows the same
// few dozen.
const QImage& Picture(unsigned id)
{
    static std::map<unsigned, QImage> pictures;
    auto it = pictures.find(id);
    if (it == pictures.end())
        it = pictures.emplace(id, PanelBitmap(id)).first;
    return it->second;
}

// Where a picture is missing the kit draws its own face with this caption,
// so the button still tells what it is and in which state.
void SetLook(platform::CButtonST* button, unsigned hover, QColor hoverKey, unsigned normal, QColor normalKey,
             const QString& caption)
{
    if (!button)
        return;
    const QImage& hoverPicture = Picture(hover);
    const QImage& normalPicture = Picture(normal);
    button->setText(hoverPicture.isNull() && normalPicture.isNull() ? caption : QString());
    button->SetBitmaps(hoverPicture, hoverKey, normalPicture, normalKey);
    button->DrawTransparent(true);
}

QString ChannelCaption(const StripControls& strip)
{
    return strip.input ? QStringLiteral("In%1").arg(strip.channel + 1)
                       : QStringLiteral("Out%1").arg(strip.channel - 3);
}

bool IsEnterOrEsc(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

}  // namespace

QFont CFacePanel::LabelFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    return font;
}

CFacePanel::CFacePanel(const ModelDescriptor& model)
    : CFormView(DescribePanel(model).form),
      model_(model),
      panel_(DescribePanel(model)),
      link_(model),
      gainTextPending_(panel_.strips.size(), false)
{
    // The form names the drawn controls by class.
    RegisterControlClasses();
}

CFacePanel::~CFacePanel()
{
    // A panel that goes while linked (Esc, another model) closes its port;
    // the link's deferred boxes and the program actions' deferred calls go
    // with their objects.
    closing_ = true;
    // Open channel dialogs close quietly while the curve display and the
    // document are still there.
    dialogs_.reset();
    if (cycle_)
        cycle_->CloseLink();
    KillTimer(kTickTimer);
}

bool CFacePanel::IsLinked() const
{
    return cycle_ && cycle_->IsLinked();
}

QString CFacePanel::RuntimeClassName() const
{
    return QString::fromLatin1(model_.viewClass);
}

CDrawMap* CFacePanel::Curves() const
{
    return Item<CDrawMap>(panel_.curveDisplay);
}

const StripControls& CFacePanel::Strip(int strip) const
{
    return panel_.strips[static_cast<std::size_t>(strip)];
}

int CFacePanel::StripIndex(const StripControls* strip) const
{
    return strip ? static_cast<int>(strip - panel_.strips.data()) : -1;
}

platform::CButtonST* CFacePanel::Button(int id) const
{
    return id == kNoControl ? nullptr : Item<platform::CButtonST>(id);
}

bool CFacePanel::IsGainTextPending(int strip) const
{
    return strip >= 0 && static_cast<std::size_t>(strip) < gainTextPending_.size() &&
           gainTextPending_[static_cast<std::size_t>(strip)];
}

bool CFacePanel::OnCreate()
{
    if (!CFormView::OnCreate())
        return false;
    // Keys pressed on the panel itself (after Enter took the focus there)
    // pass the same filter as the controls'.
    Canvas()->installEventFilter(this);
    setFocusPolicy(Qt::ClickFocus);
    SetUpStripControls();
    return true;
}

void CFacePanel::SetUpStripControls()
{
    const double zeroDb = FrameFamilyOf(model_).GainZero() / 10.0;
    for (const StripControls& strip : panel_.strips) {
        if (auto* fader = Item<platform::CBitmapSlider>(strip.fader)) {
            // The form names each fader's channel picture ("#134", "#171").
            const platform::ControlSpec* spec = Template().Find(strip.fader);
            const unsigned channel = spec && spec->caption.startsWith(u'#') ? spec->caption.mid(1).toUInt()
                                                                             : kFaderChannel;
            fader->SetBitmapChannel(Picture(channel));
            const QImage& thumb = Picture(kFaderThumb);
            fader->SetBitmapThumb(thumb, thumb.isNull() ? QColor() : thumb.pixelColor(0, 0));
            fader->SetMargin(4, 0, 0, 2);
            fader->SetVertical(true);
            fader->SetRange(0, model_.gainMax);
            connect(fader, &platform::CBitmapSlider::moving, this, &CFacePanel::OnFaderMoved);
            connect(fader, &platform::CBitmapSlider::moved, this, &CFacePanel::OnFaderMoved);
        }
        if (panel_.gainEntry == GainEntry::Text) {
            if (auto* edit = Item<CEditTrans>(strip.gainEdit)) {
                edit->SetBkColor(kPanelBackground);
                edit->SetTextColor(kGainText);
            }
        } else if (auto* edit = Item<CNumEdit>(strip.gainEdit)) {
            edit->SetBkColor(kPanelBackground);
            edit->SetTextColor(kGainText);
            edit->SetRange(0, model_.gainMax);
            edit->SetStep(0.1);
            edit->SetOffset(zeroDb);
            edit->SetKind(NUMEDIT_GAIN_DB);
        }
        for (int id : {strip.gainEdit, strip.nameEdit}) {
            // The drawn edits take the form's centred text too.
            const platform::ControlSpec* spec = Template().Find(id);
            if (auto* edit = Item<QLineEdit>(id); edit && spec && (spec->style & platform::StyleCenter))
                edit->setAlignment(Qt::AlignCenter);
        }
        if (auto* name = Item<CEditTrans>(strip.nameEdit)) {
            // Name edits sit at their pixel places under the strips.
            const platform::Rect& at = strip.namePlace;
            name->setGeometry(at.left, at.top, at.Width(), at.Height());
            LimitTextEdit(name, panel_.names.limit);
            name->setReadOnly(panel_.names.readOnly);
        }
        if (auto* lamp = Item<CSLamp>(strip.lamp))
            lamp->InitLayout();
    }
}

void CFacePanel::OnInitialUpdate()
{
    if (platform::CDocument* document = GetDocument())
        document->SetTitle(QString::fromLatin1(model_.title));
    document_ = GetCorvaneDoc(GetDocument());
    if (!document_)
        return;
    CAudioData& audio = document_->GetAudioData();
    link_.SetModel(&audio);

    CDrawMap* curves = Curves();
    if (!curves)
        return;
    curves->CalcLayout();
    controller_ = std::make_unique<CPanelLogic>(model_, *document_, curves->Data(), *this);
    cycle_ = std::make_unique<CPanelLinkLogic>(model_, link_, audio, *this, *this);
    files_ = std::make_unique<CProgramFiles>(*document_, this);
    files_->OnFirstUpdate();
    transfer_ = std::make_unique<CProgramTransfer>(link_, *document_, model_, *cycle_, *files_, *this);
    cycle_->SetLinkChangedHook([transfer = transfer_.get()](bool linked) { transfer->OnLinkChanged(linked); });
    copy_ = std::make_unique<CChannelCopy>(model_, audio, curves->Data(), *controller_, *this);
    dialogFactory_ = std::make_unique<CChannelDialogFactory>(this, model_);
    dialogFactory_->SetDocument(&audio, curves);
    dialogs_ = std::make_unique<CChannelDialogSlots>(model_, *this, *dialogFactory_);
    const bool loaded = document_->WasLoaded();
    controller_->OnFirstUpdate(!loaded);
    if (loaded)
        ReloadCurves(curves->Data(), document_->GetAudioData(), {model_.inputCount, model_.outputCount}, false);
    curves->PaintEqView();

    if (auto* bar = Item<platform::CGradientProgressCtrl>(panel_.progressBar)) {
        bar->SetBkColor(kProgressRest);
        bar->SetRange(0, model_.progressMax);
        bar->SetStartColor(kProgressStart);
        bar->SetEndColor(kProgressEnd);
        bar->SetPos(0);
    }
    ShowHeaderAtFirstUpdate();
    SetCommandCaptions();
    Canvas()->update();
}

void CFacePanel::ShowHeaderAtFirstUpdate()
{
    if (!panel_.linkStateAtFirstUpdate)
        return;
    ShowLed(IsLinked());
    if (auto* led = Item<platform::CDynamicLED>(panel_.header.led))
        led->Tick();  // shown at once rather than at the first tick
    ShowLinkText(QString::fromUtf8(kLinkTextUnlink));
}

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

// --- what the controller shows ------------------------------------------------

void CFacePanel::ShowGain(int strip, const StripGain& gain)
{
    const StripControls& s = Strip(strip);
    if (auto* fader = Item<platform::CBitmapSlider>(s.fader))
        fader->SetPos(gain.faderPosition);
    if (panel_.gainEntry == GainEntry::Text) {
        if (auto* edit = Item<CEditTrans>(s.gainEdit))
            edit->setText(gain.text);
    } else if (auto* edit = Item<CNumEdit>(s.gainEdit)) {
        edit->SetValue(gain.step);
    }
}

void CFacePanel::ShowPolarity(int strip, bool inverted)
{
    const unsigned picture = inverted ? kPolarityOn : kPolarityOff;
    SetLook(Button(Strip(strip).polarity), picture, kKeyGreen, picture, kKeyBlack,
            inverted ? QStringLiteral("Inv") : QStringLiteral("Norm"));
}

void CFacePanel::ShowMute(int strip, bool muted)
{
    const unsigned picture = muted ? kMuteOn : kMuteOff;
    SetLook(Button(Strip(strip).mute), picture, kKeyGreen, picture, kKeyBlack,
            muted ? QStringLiteral("Mute") : QStringLiteral("On"));
}

void CFacePanel::ShowCurveButton(int strip, bool shown)
{
    const StripControls& s = Strip(strip);
    const unsigned colour = kCurveShown + static_cast<unsigned>(s.channel);
    if (shown)
        SetLook(Button(s.curveButton), colour, kKeyGreen, colour, kKeyBlack, ChannelCaption(s));
    else
        SetLook(Button(s.curveButton), kCurveHiddenHover, kKeyGreen, kCurveHidden, kKeyBlack,
                QStringLiteral("(%1)").arg(ChannelCaption(s)));
}

void CFacePanel::ShowDialogButtonsClosed(int strip)
{
    const StripControls& s = Strip(strip);
    ShowDialogButtonClosed(ChannelDialogKind::Eq, s.channel);
    if (!s.input)
        ShowDialogButtonClosed(ChannelDialogKind::Signal, s.channel);
}

void CFacePanel::ShowDialogButtonOpen(ChannelDialogKind kind, int channel)
{
    const StripControls* s = panel_.StripOfChannel(channel);
    if (!s)
        return;
    switch (kind) {
    case ChannelDialogKind::Eq:
        SetLook(Button(s->eq), kEqOpen, kKeyGreen, kEqOpen, kKeyBlack, QStringLiteral("[EQ]"));
        break;
    case ChannelDialogKind::Signal:
        SetLook(Button(s->dialogButton), kSignalOpen, kKeyGreen, kSignalOpen, kKeyBlack, QStringLiteral("[Signal]"));
        break;
    case ChannelDialogKind::Delay:
        // Pictures and caption stay; only the state shows the open dialog.
        if (auto* button = Item<CXPButton>(s->dialogButton)) {
            button->SetState(0);
            button->update();
        }
        break;
    }
}

void CFacePanel::ShowDialogButtonClosed(ChannelDialogKind kind, int channel)
{
    const StripControls* s = panel_.StripOfChannel(channel);
    if (!s)
        return;
    switch (kind) {
    case ChannelDialogKind::Eq:
        SetLook(Button(s->eq), kEqClosedHover, kKeyGreen, kEqClosed, kKeyBlack, QStringLiteral("EQ"));
        break;
    case ChannelDialogKind::Signal:
        SetLook(Button(s->dialogButton), kSignalClosedHover, kKeyGreen, kSignalClosed, kKeyBlack,
                QStringLiteral("Signal"));
        break;
    case ChannelDialogKind::Delay:
        if (controller_)
            controller_->RefreshDelayButton(channel);
        break;
    }
}

void CFacePanel::ShowDelayText(int strip, const QString& text)
{
    auto* button = Item<CXPButton>(Strip(strip).dialogButton);
    if (!button)
        return;
    button->SetSelectedBitmap(IDB_DELAY_SELECTED);
    button->SetNormalBitmap(IDB_DELAY_NORMAL);
    button->SetExtraBitmap(IDB_DELAY_SELECTED);
    button->SetState(1);
    button->SetText(text);
    button->update();
}

void CFacePanel::ShowDelayCaption(int strip, const QString& text)
{
    if (auto* button = Item<CXPButton>(Strip(strip).dialogButton)) {
        button->SetText(text);
        button->update();
    }
}

void CFacePanel::ShowName(int strip, const QString& name)
{
    if (auto* edit = Item<CEditTrans>(Strip(strip).nameEdit))
        edit->setText(name);
}

void CFacePanel::RedrawCurves()
{
    if (CDrawMap* curves = Curves())
        curves->PaintEqView();
}

// --- the user ----------------------------------------------------------------

bool CFacePanel::OnCommand(int id, unsigned code)
{
    if (code == platform::BN_CLICKED) {
        if (id == panel_.commands[CmdConnection]) {
            OnConnection();
            return true;
        }
        if (id == panel_.commands[CmdBoxName]) {
            OnBoxName();
            return true;
        }
        if (id == panel_.commands[CmdEsc]) {
            OnEsc();
            return true;
        }
        if (id == panel_.commands[CmdProgram]) {
            OnProgram();
            return true;
        }
        if (id == panel_.commands[CmdCopy]) {
            OnCopy();
            return true;
        }
        if (id == panel_.commands[CmdDeviceId]) {
            OnDeviceIdCommand();
            return true;
        }
        if (id == panel_.commands[CmdInterface]) {
            OnInterface();
            return true;
        }
    }
    return OnStripCommand(id, code);
}

bool CFacePanel::OnStripCommand(int id, unsigned code)
{
    if (!controller_)
        return false;
    if (code == platform::BN_CLICKED) {
        if (const StripControls* s = panel_.StripWith(&StripControls::curveButton, id)) {
            controller_->OnCurveButton(s->channel);
            return true;
        }
        if (const StripControls* s = panel_.StripWith(&StripControls::polarity, id)) {
            controller_->OnPolarity(s->channel);
            return true;
        }
        if (const StripControls* s = panel_.StripWith(&StripControls::mute, id)) {
            controller_->OnMute(s->channel);
            return true;
        }
        if (const StripControls* s = panel_.StripWith(&StripControls::eq, id)) {
            OpenChannelDialog(ChannelDialogKind::Eq, s->channel);
            return true;
        }
        if (const StripControls* s = panel_.StripWith(&StripControls::dialogButton, id)) {
            OpenChannelDialog(s->input ? ChannelDialogKind::Delay : ChannelDialogKind::Signal, s->channel);
            return true;
        }
        return false;
    }
    if (code == platform::EN_CHANGE) {
        if (const StripControls* s = panel_.StripWith(&StripControls::gainEdit, id)) {
            // Only the user's typing comes here; the texts the panel writes
            // itself never mark a strip pending.
            if (panel_.gainEntry == GainEntry::Text)
                gainTextPending_[static_cast<std::size_t>(StripIndex(s))] = true;
            return true;
        }
        if (const StripControls* s = panel_.StripWith(&StripControls::nameEdit, id)) {
            if (auto* edit = Item<CEditTrans>(id))
                controller_->OnNameEdited(s->channel, edit->text());
            return true;
        }
    }
    return false;
}

void CFacePanel::OpenChannelDialog(ChannelDialogKind kind, int channel)
{
    if (dialogs_ && !closing_)
        dialogs_->Open(kind, channel);
}

void CFacePanel::OnFaderMoved(int controlId, int position)
{
    const StripControls* s = panel_.StripWith(&StripControls::fader, controlId);
    if (controller_ && s)
        controller_->OnFaderMoved(s->channel, position);
}

bool CFacePanel::PreTranslateKey(QKeyEvent* event)
{
    const int key = event->key();
    if (IsEnterOrEsc(key)) {
        if (panel_.gainEntry == GainEntry::Text)
            CommitGainTexts();
        else
            setFocus(Qt::OtherFocusReason);  // the edit being typed in commits
        return true;
    }
    // No dialog keys on a panel: Tab and Backtab move nothing.
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

void CFacePanel::CommitGainTexts()
{
    if (!controller_)
        return;
    for (std::size_t s = 0; s < panel_.strips.size(); ++s) {
        if (!gainTextPending_[s])
            continue;
        gainTextPending_[s] = false;
        if (auto* edit = Item<CEditTrans>(panel_.strips[s].gainEdit))
            controller_->OnGainTextCommitted(panel_.strips[s].channel, edit->text());
    }
    RedrawCurves();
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
    if (Unlink())
        return;
    // The dialog is application-modal: while it runs nothing can switch
    // this panel away. Its search opens the link's port for this panel and
    // closes it again before the dialog ends.
    SinkCommand(CmdConnection, true);
    CConnectDlg dialog(this);
    dialog.SetPanelWindow(this);
    dialog.SetLink(&link_);
    dialog.SetPortName(portName_);
    const bool accepted = dialog.DoModal() == platform::IDOK;
    SinkCommand(CmdConnection, false);
    if (!accepted)
        return;
    LinkTo(QString::fromStdString(dialog.GetPortName()), dialog.GetDeviceId());
}

bool CFacePanel::LinkTo(const QString& port, int id)
{
    portName_ = port.toStdString();
    if (!cycle_ || !cycle_->OpenLink(port, id))
        return false;
    deviceId_ = id;
    return true;
}

bool CFacePanel::Unlink()
{
    return cycle_ && cycle_->CloseLink();
}

void CFacePanel::OnTimer(platform::UINT id)
{
    if (id != kTickTimer || !cycle_)
        return;
    // The program actions step first: a drained store-all counts before
    // the cycle queues the next poll.
    transfer_->OnTick();
    cycle_->Tick();
}

bool CFacePanel::ActionsReady() const
{
    return cycle_ && !cycle_->ActionsWait();
}

void CFacePanel::OnProgram()
{
    if (!ActionsReady())
        return;
    SinkCommand(CmdProgram, true);
    const std::optional<ProgramChoice> choice = RunProgramDialog(this, model_, *this);
    SinkCommand(CmdProgram, false);
    // The dialog's loop may have ended the link or begun a change of id.
    if (choice && ActionsReady())
        transfer_->Perform(choice->action, choice->deviceRow, choice->pcRow, choice->name);
    Canvas()->update();
}

void CFacePanel::OnCopy()
{
    if (!ActionsReady())
        return;
    SinkCommand(CmdCopy, true);
    const std::optional<CopyChoice> choice = RunCopyDialog(this, model_);
    SinkCommand(CmdCopy, false);
    if (choice && copy_ && copy_->CopyChannel(choice->source, choice->target, choice->outputs) && dialogs_)
        dialogs_->ReloadChannel(choice->outputs ? kFirstOutputChannel + choice->target : choice->target);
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
    if (!choice || !ActionsReady())
        return;
    if (choice->action == DEVICE_CHANGE_ID)
        cycle_->ChangeDeviceId(choice->newId);
    else if (choice->action == DEVICE_RECONNECT)
        cycle_->ReconnectTo(choice->foundId);
    deviceId_ = document_->GetAudioData().GetDeviceId();
}

void CFacePanel::OnInterface()
{
    if (!ActionsReady())
        return;
    SinkCommand(CmdInterface, true);
    const std::optional<InterfaceTexts> texts =
        RunInterfaceDialog(this, InterfaceDlgInput{model_, cycle_->Interface1(), cycle_->Interface2()});
    SinkCommand(CmdInterface, false);
    if (texts && texts->changed && ActionsReady())
        cycle_->WriteInterface(QString::fromLatin1(texts->text1), QString::fromLatin1(texts->text2));
    Canvas()->update();
}

// --- what the link cycle and the program actions show ---------------------------

void CFacePanel::RunTickTimer(bool run)
{
    if (run && !closing_)
        SetTimer(kTickTimer, 100);
    else
        KillTimer(kTickTimer);
}

void CFacePanel::ShowHeaderText(int id, const QString& text)
{
    if (closing_)
        return;
    if (auto* button = Button(id)) {
        button->SetCaptionText(text, kKeyBlack);
        button->update();
    }
}

void CFacePanel::ShowLed(bool green)
{
    if (closing_)
        return;
    if (auto* led = Item<platform::CDynamicLED>(panel_.header.led)) {
        led->SetLED(this, green ? platform::LED_COLOR_GREEN : platform::LED_COLOR_RED, platform::LED_SHAPE_ROUND, 600);
        if (!green)
            led->SetContinuous(false);
    }
}

void CFacePanel::ShowLinkText(const QString& text)
{
    ShowHeaderText(panel_.header.linkText, text);
}

void CFacePanel::ShowDeviceId(const QString& text)
{
    ShowHeaderText(panel_.header.deviceText, text);
}

void CFacePanel::ShowPort(const QString& text)
{
    ShowHeaderText(panel_.header.portText, text);
}

void CFacePanel::ShowModelText(const QString& text)
{
    ShowHeaderText(panel_.header.modelText, text.isEmpty() ? QString::fromLatin1(model_.title) : text);
}

void CFacePanel::ShowProgress(int position)
{
    if (closing_)
        return;
    if (auto* bar = Item<platform::CGradientProgressCtrl>(panel_.progressBar))
        bar->SetPos(position);
}

void CFacePanel::ShowLevel(int channel, int level)
{
    for (const StripControls& strip : panel_.strips) {
        if (strip.channel == channel && strip.lamp != kNoControl) {
            if (auto* lamp = Item<CSLamp>(strip.lamp))
                lamp->SetLevel(level);
        }
    }
}

void CFacePanel::ShowReadBack()
{
    if (closing_ || !controller_ || !document_)
        return;
    controller_->RefreshAllChannels();
    // Every band is switched on first, so that a band switched off before
    // the link shows the gain the device holds.
    if (CDrawMap* curves = Curves())
        ReloadCurves(curves->Data(), document_->GetAudioData(), {model_.inputCount, model_.outputCount}, true);
    RedrawCurves();
    if (dialogs_)
        dialogs_->OnLinkReadComplete();
    Canvas()->update();
}

void CFacePanel::ShowBox(const QString& text)
{
    platform::AfxMessageBox(text);
}

void CFacePanel::ShowRecalledSettings(bool bandsOn)
{
    if (closing_ || !controller_ || !document_)
        return;
    controller_->RefreshAllChannels();
    if (CDrawMap* curves = Curves())
        ReloadCurves(curves->Data(), document_->GetAudioData(), transfer_->Plan().curves, bandsOn);
    RedrawCurves();
    if (dialogs_)
        dialogs_->ReloadAll();
    Canvas()->update();
}

void CFacePanel::ProgramNamesChanged()
{
    // An open program dialog shows the names that arrived while it runs.
    if (auto* dialog = findChild<CProgramDlg*>())
        dialog->RefreshLists();
}

std::vector<QString> CFacePanel::DeviceProgramNames() const
{
    return transfer_ ? transfer_->DeviceProgramNames() : std::vector<QString>(kProgramCount);
}

std::vector<QString> CFacePanel::PcProgramNames() const
{
    return transfer_ ? transfer_->PcProgramNames() : std::vector<QString>(kProgramCount);
}

bool CFacePanel::DeleteDeviceProgramName(int row)
{
    return transfer_ && transfer_->DeleteDeviceProgramName(row);
}

void CFacePanel::OnBoxName()
{
    if (!controller_ || !document_)
        return;
    SinkCommand(CmdBoxName, true);
    const std::vector<QString> names = OutputNames(document_->GetAudioData());
    // Enter and Esc in the dialog hand their names over at once, OK the rest.
    CPanelLogic& controller = *controller_;
    const BoxNameSink sink = [&controller](std::span<const BoxNameEdit> edits) { controller.OnBoxNames(edits); };
    const std::optional<std::vector<BoxNameEdit>> edits = RunBoxNameDialog(this, model_, names, sink);
    SinkCommand(CmdBoxName, false);
    if (edits)
        controller.OnBoxNames(*edits);
    Canvas()->update();
}

void CFacePanel::OnEsc()
{
    // Back to the chooser once this handler has returned: the switch
    // destroys this panel.
    if (platform::CMdiFrameWnd* frame = platform::AfxGetMainWnd())
        frame->PostCommand(ID_OPEN_CHOOSER);
}

platform::LRESULT CFacePanel::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam)
{
    if (msg == platform::WM_DEFAULT_COM_MSG) {
        // The receive step never waits on the user: the link shows its
        // boxes after it.
        if (cycle_)
            cycle_->OnSerialEvent(wParam);
        else if (platform::LoWord(wParam) & platform::EV_RXCHAR)
            link_.OnReceive();
        return 0;
    }
    // The link's messages, sent from inside its receive step.
    if (cycle_) {
        switch (msg) {
        case WM_LINK_DATA_COMPLETE: cycle_->OnLinkDataComplete(); return 0;
        case WM_PROGRAM_NAMES_RECEIVED:
            cycle_->OnProgramNamesReceived();
            transfer_->OnProgramNamesReceived();
            return 0;
        case WM_PROGRAM_RECALLED: transfer_->OnProgramRecalled(static_cast<int>(wParam)); return 0;
        case WM_PROGRAM_RECEIVED: transfer_->OnProgramReceived(static_cast<int>(wParam)); return 0;
        case WM_CHANGE_ID_ANSWERED:
            cycle_->OnChangeIdAnswered(static_cast<int>(wParam));
            deviceId_ = cycle_->DeviceId();
            return 0;
        default: break;
        }
    }
    if (msg == WM_CURVE_BAND_DRAGGED) {
        if (!controller_)
            return 0;
        const int band = static_cast<int>(lParam);
        const int channel = controller_->OnBandDragged(band);
        if (channel < 0)
            return 0;
        if (dialogs_)
            dialogs_->OnBandDragged(channel, band);
        return 1;
    }
    if (msg == WM_CURVE_CROSSOVER_DRAGGED) {
        if (!controller_)
            return 0;
        const int output = controller_->OnCrossoverDragged(static_cast<int>(wParam), static_cast<int>(lParam));
        if (output >= 0 && dialogs_)
            dialogs_->OnCrossoverDragged(output);
        return 0;
    }
    if (panel_.gainEntry == GainEntry::Numeric && msg >= platform::WM_USER) {
        // A numeric gain edit's commit: the message number is its id.
        const int id = static_cast<int>(msg);
        if (const StripControls* s = panel_.StripWith(&StripControls::gainEdit, id)) {
            if (auto* edit = Item<CNumEdit>(id); edit && controller_)
                controller_->OnGainCommitted(s->channel, edit->GetValue());
            return 0;
        }
    }
    return CFormView::OnMessage(msg, wParam, lParam);
}

// --- painting ----------------------------------------------------------------

QColor CFacePanel::BackgroundColor() const
{
    return kPanelBackground;
}

bool CFacePanel::OnCtlColor(int id, QWidget*, platform::CtlColor& colours)
{
    const bool groupBox =
        std::find(panel_.groupBoxes.begin(), panel_.groupBoxes.end(), id) != panel_.groupBoxes.end();
    if (groupBox) {
        colours.text = kLabelColour;
        colours.background = kPanelBackground;
        colours.transparent = true;
        return true;
    }
    const HeaderControls& h = panel_.header;
    if (id == h.modelLabel || id == h.deviceLabel || id == h.portLabel || id == h.led) {
        colours.text = kLabelColour;
        colours.transparent = true;
        return true;
    }
    return false;
}

void CFacePanel::OnPaint(QPainter& painter)
{
    // The drawing is given in client pixels that move with the scroll
    // position; the canvas is the whole form.
    const QRect client = ClientRect();
    painter.save();
    painter.translate(client.topLeft());
    const QRect area(QPoint(0, 0), client.size());
    if (panel_.drawsStripFrames) {
        DrawStripFrames(painter, area);
        DrawLabels(painter);
        DrawBands(painter, area);
    } else {
        DrawBands(painter, area);
        DrawLabels(painter);
    }
    painter.restore();
}

void CFacePanel::DrawBands(QPainter& painter, const QRect& client) const
{
    const platform::Point scroll{ScrollPosition().x(), ScrollPosition().y()};
    for (const PanelBand& band : panel_.bands) {
        // Pen and fill are of one colour; right and bottom edges lie outside.
        const platform::Rect r = band.Place(client.height(), scroll);
        painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), kBandColour);
    }
}

void CFacePanel::DrawLabels(QPainter& painter) const
{
    painter.save();
    painter.setFont(LabelFont());
    painter.setPen(kLabelColour);
    const QPoint scroll = ScrollPosition();
    const int ascent = painter.fontMetrics().ascent();
    for (const PanelLabel& label : panel_.labels)
        painter.drawText(label.at.x - scroll.x(), label.at.y - scroll.y() + ascent, QString::fromLatin1(label.text));
    painter.restore();
}

void CFacePanel::DrawStripFrames(QPainter& painter, const QRect& client) const
{
    const QPoint scroll = ScrollPosition();
    const auto sunken = [&painter](int left, int top, int right, int bottom) {
        painter.setPen(QPen(kFrameDark, 1));
        painter.drawLine(left, top, right - 2, top);
        painter.drawLine(left, top, left, bottom - 2);
        painter.drawLine(left, bottom - 1, right - 2, bottom - 1);
        painter.drawLine(right - 1, top, right - 1, bottom - 2);
        painter.drawLine(left + 2, top + 2, right - 2, top + 2);
        painter.drawLine(left + 2, top + 2, left + 2, bottom - 2);
        painter.setPen(QPen(kFrameLight, 1));
        painter.drawLine(left + 1, top + 1, right - 3, top + 1);
        painter.drawLine(left + 1, top + 1, left + 1, bottom - 3);
        painter.drawLine(left, bottom, right, bottom);
        painter.drawLine(right, top, right, bottom - 1);
    };
    painter.save();
    for (const platform::Rect& f : panel_.stripFrames)
        sunken(f.left - scroll.x(), f.top - scroll.y(), f.right - scroll.x(), f.bottom - scroll.y());
    sunken(client.left(), client.top(), client.right() + 1, client.bottom() + 1);
    painter.restore();
}

}  // namespace corvane
