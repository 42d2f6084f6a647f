/*
 * Shows one model's front panel. Its form and control ids come from the model's panel description,
 * and each control id is mapped once to a role and a strip index, so that clicks, edits and commit
 * messages reach either the session's panel logic or the panel commands. OnCreate sets up the
 * strip controls. OnInitialUpdate then makes the session over the document and the curve display's
 * data, passing this panel as its views. The Show methods set the looks and texts the session asks
 * for, and closing_ silences several of them while the panel goes.
 */
#include "corvane/panels/FacePanel.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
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
#include "corvane/dialogs/EditFit.h"
#include "corvane/dialogs/SettingDialog.h"
#include "corvane/model/CorvaneMessages.h"
#include "corvane/panels/PanelText.h"
#include "platform/CodePage.h"
#include "platform/ui/BitmapSlider.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/GradientProgressCtrl.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TypedText.h"
#include "platform/ui/WinApp.h"

namespace corvane {

namespace {

// The panels share the shell windows' slate background.
constexpr QColor kPanelBackground = kShellBackground;
// Key colours handed to SetBitmaps along with each button's hover and normal pictures; kGainText
// colours the gain edits' text.
const QColor kKeyGreen(0, 255, 0);
const QColor kKeyBlack(0, 0, 0);
const QColor kGainText(255, 230, 255);

// The progress bar's background and the two ends of its gradient, set in OnInitialUpdate.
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
// An open dialog's button uses the same picture for hover and normal, so the open look stays under
// the cursor.
constexpr unsigned kEqOpen = 266;
constexpr unsigned kSignalOpen = 267;
// The fader thumb, and the channel picture used when the form names none for a fader.
constexpr unsigned kFaderThumb = 135;
constexpr unsigned kFaderChannel = 134;

// The strip pictures are drawn once per process: every panel shows the same
// few dozen.
const QImage& Picture(unsigned id)
{
    // Each id is drawn by PanelBitmap at most once and then stored; the references returned stay
    // valid as entries are added, because std::map does not move its nodes.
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
    // The caption is shown only when both pictures are null; if either picture exists the text is
    // cleared so it does not draw over the picture.
    button->setText(hoverPicture.isNull() && normalPicture.isNull() ? caption : QString());
    button->SetBitmaps(hoverPicture, hoverKey, normalPicture, normalKey);
    button->DrawTransparent(true);
}

QString ChannelCaption(const StripControls& strip)
{
    // Inputs count from 1, so channel 0 shows In1; outputs start at channel 4, so channel 4 shows
    // Out1 and channel 11 shows Out8.
    return strip.input ? QStringLiteral("In%1").arg(strip.channel + 1)
                       : QStringLiteral("Out%1").arg(strip.channel - 3);
}

bool IsEnterOrEsc(int key)
{
    // Return and keypad Enter both count as Enter.
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

}  // namespace

// DescribePanel runs twice, once for the base form and once for panel_, because the base is built
// before any member. gainTextPending_ gets one false flag per strip.
CFacePanel::CFacePanel(const ModelDescriptor& model)
    : CFormView(DescribePanel(model).form),
      model_(model),
      panel_(DescribePanel(model)),
      controls_(MapControls(panel_)),
      gainTextPending_(panel_.strips.size(), false)
{
    // The form names the drawn controls by class.
    RegisterControlClasses();
}

CFacePanel::~CFacePanel()
{
    // The session closes the open channel dialogs and the link; nothing it
    // reports while it goes is shown.
    closing_ = true;
    session_.reset();
    // Stops the tick timer; RunTickTimer calls made during the session's teardown cannot restart
    // it, because closing_ is already set.
    KillTimer(kTickTimer);
}

// Builds the id lookup that OnCommand, OnStripCommand and OnMessage use. Controls the form lacks
// (kNoControl) get no entry, and because emplace is used, an id listed twice keeps its first role
// and index.
std::unordered_map<int, CFacePanel::ControlTarget> CFacePanel::MapControls(const PanelDescription& panel)
{
    std::unordered_map<int, ControlTarget> controls;
    const auto add = [&controls](int id, ControlRole role, int index) {
        if (id != kNoControl)
            controls.emplace(id, ControlTarget{role, index});
    };
    for (int c = 0; c < kPanelCommandCount; ++c)
        add(panel.commands[static_cast<std::size_t>(c)], ControlRole::Command, c);
    for (std::size_t i = 0; i < panel.strips.size(); ++i) {
        const StripControls& s = panel.strips[i];
        const int strip = static_cast<int>(i);
        add(s.curveButton, ControlRole::CurveButton, strip);
        add(s.polarity, ControlRole::Polarity, strip);
        add(s.mute, ControlRole::Mute, strip);
        add(s.eq, ControlRole::Eq, strip);
        add(s.dialogButton, ControlRole::DialogButton, strip);
        add(s.gainEdit, ControlRole::GainEdit, strip);
        add(s.nameEdit, ControlRole::NameEdit, strip);
    }
    return controls;
}

// Finds a control only when it has the asked role, so a numeric commit message that matches some
// other control's id is not taken as a gain commit.
const CFacePanel::ControlTarget* CFacePanel::TargetOf(int id, ControlRole role) const
{
    const auto it = controls_.find(id);
    return it != controls_.end() && it->second.role == role ? &it->second : nullptr;
}

bool CFacePanel::IsLinked() const
{
    return session_ && session_->IsLinked();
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

platform::CButtonST* CFacePanel::Button(int id) const
{
    // kNoControl is never looked up; a strip without that button gives nullptr, which SetLook
    // ignores.
    return id == kNoControl ? nullptr : Item<platform::CButtonST>(id);
}

bool CFacePanel::IsGainTextPending(int strip) const
{
    // A strip out of range counts as not pending instead of indexing past the flags.
    return strip >= 0 && static_cast<std::size_t>(strip) < gainTextPending_.size() &&
           gainTextPending_[static_cast<std::size_t>(strip)];
}

bool CFacePanel::OnCreate()
{
    // If the base create fails, nothing below runs: no event filter and no strip set-up.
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
    // The gain step that reads 0 dB, in tenths: a GainZero of 120 gives the numeric edits an
    // offset of 12.0.
    const double zeroDb = FrameFamilyOf(model_).GainZero() / 10.0;
    for (std::size_t s = 0; s < panel_.strips.size(); ++s) {
        const StripControls& strip = panel_.strips[s];
        if (auto* fader = Item<platform::CBitmapSlider>(strip.fader)) {
            // The form names each fader's channel picture ("#134", "#171").
            const platform::ControlSpec* spec = Template().Find(strip.fader);
            // The number after '#' picks the picture. With no spec, or any other caption,
            // kFaderChannel is used.
            const unsigned channel = spec && spec->caption.startsWith(u'#') ? spec->caption.mid(1).toUInt()
                                                                             : kFaderChannel;
            fader->SetBitmapChannel(Picture(channel));
            const QImage& thumb = Picture(kFaderThumb);
            // The thumb's top-left pixel is its key colour; a missing thumb gets an invalid
            // colour.
            fader->SetBitmapThumb(thumb, thumb.isNull() ? QColor() : thumb.pixelColor(0, 0));
            fader->SetMargin(4, 0, 0, 2);
            fader->SetVertical(true);
            // Fader positions run over 0..gainMax, the same range the numeric gain edits use.
            fader->SetRange(0, model_.gainMax);
            // Each fader speaks for its own strip.
            const auto moved = [this, index = static_cast<int>(s)](int, int position) {
                OnFaderMoved(index, position);
            };
            // Both the ongoing drag and its end reach OnFaderMoved with the same captured strip
            // index.
            connect(fader, &platform::CBitmapSlider::moving, this, moved);
            connect(fader, &platform::CBitmapSlider::moved, this, moved);
        }
        // Every caption and gain text shows whole, at every value.
        if (auto* delay = Item<CXPButton>(strip.input ? strip.dialogButton : kNoControl))
            delay->SetCaptionStretch(FittingStretch(
                CXPButton::CaptionFont(), [this] { return DelayButtonTexts(panel_, EditValues::Ends); },
                delay->CaptionRoom()));
        // Text entry uses plain edits whose typed text is committed on Enter or Esc
        // (CommitGainTexts); numeric entry uses edits that commit through a message handled in
        // OnMessage.
        if (panel_.gainEntry == GainEntry::Text) {
            if (auto* edit = Item<CEditTrans>(strip.gainEdit)) {
                edit->SetBkColor(kPanelBackground);
                edit->SetTextColor(kGainText);
                FitEditToTexts(*edit, nullptr, [] { return GainTexts(EditValues::Ends); });
            }
        } else if (auto* edit = Item<CNumEdit>(strip.gainEdit)) {
            edit->SetBkColor(kPanelBackground);
            edit->SetTextColor(kGainText);
            edit->SetRange(0, model_.gainMax);
            edit->SetStep(0.1);
            edit->SetOffset(zeroDb);
            edit->SetKind(NUMEDIT_GAIN_DB);
            FitEditToTexts(*edit, nullptr, [edit] { return edit->RangeTexts(EditValues::Ends); });
        }
        if (auto* name = Item<CEditTrans>(strip.nameEdit)) {
            // Name edits sit at their pixel places under the strips.
            const platform::Rect& at = strip.namePlace;
            name->setGeometry(at.left, at.top, at.Width(), at.Height());
            // Typing is limited to the frame family's channel name size, and the description
            // decides whether the names can be edited at all.
            LimitChannelNameEdit(name, static_cast<int>(FrameFamilyOf(model_).ChannelNameSize()));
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
    CDrawMap* curves = Curves();
    // Without a Corvane document or a curve display no session is made, and every handler that
    // checks session_ then does nothing.
    if (!document_ || !curves)
        return;
    // The display learns the model and lays itself out before the session is given its data.
    curves->SetModel(model_);
    curves->CalcLayout();
    // The panel fills the session's first six view slots and the curve display the last; the
    // session works on the display's data object.
    session_ = std::make_unique<CPanelSession>(model_, *document_, curves->Data(),
                                               PanelSessionViews{*this, *this, *this, *this, *this, this, curves});
    session_->OnFirstUpdate();
    curves->PaintEqView();

    if (auto* bar = Item<platform::CGradientProgressCtrl>(panel_.progressBar)) {
        bar->SetBkColor(kProgressRest);
        bar->SetRange(0, model_.progressMax);
        bar->SetStartColor(kProgressStart);
        bar->SetEndColor(kProgressEnd);
        bar->SetPos(0);
    }
    // The header and captions come after the session exists, because the Connection caption and
    // the LED depend on IsLinked.
    ShowHeaderAtFirstUpdate();
    SetCommandCaptions();
    Canvas()->update();
}

void CFacePanel::ShowHeaderAtFirstUpdate()
{
    // Only panels whose description asks for it show the link state at this point.
    if (!panel_.linkStateAtFirstUpdate)
        return;
    ShowLed(IsLinked());
    if (auto* led = Item<platform::CDynamicLED>(panel_.header.led))
        led->Tick();  // shown at once rather than at the first tick
    // The link text always starts out unlinked, whatever IsLinked gave the LED.
    ShowLinkText(QString::fromUtf8(kLinkTextUnlink));
}

// --- what the logic shows ------------------------------------------------

void CFacePanel::ShowGain(int strip, const StripGain& gain)
{
    // The fader gets the position; the gain edit gets the text or the step.
    if (auto* fader = Item<platform::CBitmapSlider>(Strip(strip).fader))
        fader->SetPos(gain.faderPosition);
    ShowGainText(strip, gain);
}

void CFacePanel::ShowGainText(int strip, const StripGain& gain)
{
    const StripControls& s = Strip(strip);
    // Text panels write the gain as program text; numeric panels set the step and let the edit
    // format it.
    if (panel_.gainEntry == GainEntry::Text) {
        if (auto* edit = Item<CEditTrans>(s.gainEdit))
            platform::ShowProgramText(*edit, gain.text);
    } else if (auto* edit = Item<CNumEdit>(s.gainEdit)) {
        edit->SetValue(gain.step);
    }
}

void CFacePanel::ShowPolarity(int strip, bool inverted)
{
    // Polarity and mute use one picture for both hover and normal, told apart only by the green
    // and black keys.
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
    // Each channel has its own shown picture, kCurveShown + channel, so channel 5 uses 227; hidden
    // curves share one pair of pictures.
    const unsigned colour = kCurveShown + static_cast<unsigned>(s.channel);
    // With pictures missing, a hidden curve's caption is bracketed, for example (In1).
    if (shown)
        SetLook(Button(s.curveButton), colour, kKeyGreen, colour, kKeyBlack, ChannelCaption(s));
    else
        SetLook(Button(s.curveButton), kCurveHiddenHover, kKeyGreen, kCurveHidden, kKeyBlack,
                QStringLiteral("(%1)").arg(ChannelCaption(s)));
}

// Every strip has an EQ dialog; only output strips have a signal dialog, on their dialog button.
void CFacePanel::ShowDialogButtonsClosed(int strip)
{
    const StripControls& s = Strip(strip);
    ShowDialogButtonClosed(ChannelDialogKind::Eq, s.channel);
    if (!s.input)
        ShowDialogButtonClosed(ChannelDialogKind::Signal, s.channel);
}

void CFacePanel::ShowDialogButtonOpen(ChannelDialogKind kind, int channel)
{
    // A channel with no strip on this panel changes nothing.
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
            // State 0 is the delay button's open look; ShowDelayText puts it back to state 1.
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
        // Its closed look comes with the input's delay (ShowDelayText).
        break;
    }
}

void CFacePanel::ShowDelayText(int strip, const QString& text)
{
    auto* button = Item<CXPButton>(Strip(strip).dialogButton);
    if (!button)
        return;
    // The closed look is the bitmaps, state 1 and the delay text, which is why
    // ShowDialogButtonClosed leaves the delay case to this method.
    button->SetSelectedBitmap(IDB_DELAY_SELECTED);
    button->SetNormalBitmap(IDB_DELAY_NORMAL);
    button->SetExtraBitmap(IDB_DELAY_SELECTED);
    button->SetState(1);
    button->SetText(text);
    button->update();
}

void CFacePanel::ShowDelayCaption(int strip, const QString& text)
{
    // Only the caption changes; the state stays, so an open delay dialog keeps its look.
    if (auto* button = Item<CXPButton>(Strip(strip).dialogButton)) {
        button->SetText(text);
        button->update();
    }
}

void CFacePanel::ShowName(int strip, const QString& name)
{
    if (auto* edit = Item<CEditTrans>(Strip(strip).nameEdit)) {
        platform::ShowProgramText(*edit, name);
        // The edit is refitted each time the program sets a name.
        FitName(*edit);
    }
}

void CFacePanel::FitName(QLineEdit& edit)
{
    // The only text it is fitted to is its current one.
    FitEditToTexts(edit, nullptr, [&edit] { return std::vector<std::string>{edit.text().toStdString()}; });
}

void CFacePanel::RedrawCurves()
{
    if (CDrawMap* curves = Curves())
        curves->PaintEqView();
}

void CFacePanel::RepaintPanel()
{
    // No repaint while the panel is closing.
    if (!closing_)
        Canvas()->update();
}

// --- the user ----------------------------------------------------------------

bool CFacePanel::OnCommand(int id, unsigned code)
{
    // An id the panel does not know goes back to the caller unhandled.
    const auto it = controls_.find(id);
    if (it == controls_.end())
        return false;
    const ControlTarget target = it->second;
    // Strip controls handle their own notification codes; a command acts only on a click.
    if (target.role != ControlRole::Command)
        return OnStripCommand(target, code);
    if (code != platform::BN_CLICKED)
        return false;
    OnPanelCommand(static_cast<PanelCommand>(target.index));
    return true;
}

bool CFacePanel::OnStripCommand(ControlTarget target, unsigned code)
{
    // Without a session no strip control is handled, and the caller gets false.
    if (!session_)
        return false;
    CPanelLogic& logic = session_->Logic();
    const StripControls& s = Strip(target.index);
    if (code == platform::BN_CLICKED) {
        switch (target.role) {
        case ControlRole::CurveButton: logic.OnCurveButton(s.channel); return true;
        case ControlRole::Polarity: logic.OnPolarity(s.channel); return true;
        case ControlRole::Mute: logic.OnMute(s.channel); return true;
        case ControlRole::Eq: OpenChannelDialog(ChannelDialogKind::Eq, s.channel); return true;
        case ControlRole::DialogButton:
            // An input strip's dialog button opens the delay dialog; an output strip's opens the
            // signal dialog.
            OpenChannelDialog(s.input ? ChannelDialogKind::Delay : ChannelDialogKind::Signal, s.channel);
            return true;
        default: return false;
        }
    }
    if (code == platform::EN_CHANGE) {
        switch (target.role) {
        case ControlRole::GainEdit:
            // Only the user's typing comes here; the texts the panel writes
            // itself never mark a strip pending.
            if (panel_.gainEntry == GainEntry::Text)
                gainTextPending_[static_cast<std::size_t>(target.index)] = true;
            return true;
        case ControlRole::NameEdit:
            // Each change refits the name and passes the text on to the logic at once, unlike gain
            // text, which waits for Enter or Esc.
            if (auto* edit = Item<CEditTrans>(s.nameEdit)) {
                FitName(*edit);
                logic.OnNameEdited(s.channel, edit->text());
            }
            return true;
        default: return false;
        }
    }
    return false;
}

void CFacePanel::OpenChannelDialog(ChannelDialogKind kind, int channel)
{
    // No dialog is opened while the panel is closing.
    if (session_ && !closing_)
        session_->OpenChannelDialog(kind, channel);
}

void CFacePanel::OnFaderMoved(int strip, int position)
{
    if (session_)
        session_->Logic().OnFaderMoved(Strip(strip).channel, position);
}

bool CFacePanel::PreTranslateKey(QKeyEvent* event)
{
    const int key = event->key();
    if (IsEnterOrEsc(key)) {
        // Both keys commit rather than cancel: text panels commit every pending strip, and numeric
        // panels move the focus off the edit.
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
    if (!session_)
        return;
    // Only strips typed in since their last commit are sent, and each flag is cleared before its
    // text goes to the logic.
    for (std::size_t s = 0; s < panel_.strips.size(); ++s) {
        if (!gainTextPending_[s])
            continue;
        gainTextPending_[s] = false;
        if (auto* edit = Item<CEditTrans>(panel_.strips[s].gainEdit))
            session_->Logic().OnGainTextCommitted(panel_.strips[s].channel, edit->text());
    }
    // The curves are redrawn once after the loop, even when nothing was pending.
    RedrawCurves();
}

void CFacePanel::OnTimer(platform::UINT id)
{
    if (id == kTickTimer && session_)
        session_->Tick();
}

// --- what the link logic and the program actions show ---------------------------

void CFacePanel::RunTickTimer(bool run)
{
    // Ticks every 100 ms while running; once closing_ is set, any call stops the timer.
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
        // Header texts are drawn in black.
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
        // A red LED also has its continuous mode switched off; green leaves that mode as it was.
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
    // A port's name is a path: where the box cannot hold it, its end shows.
    QString shown = text;
    // Without the port box the full text is passed on. Widths are rounded up, so a text that needs
    // a fraction of a pixel more counts as too wide.
    if (const platform::CButtonST* box = Button(panel_.header.portText)) {
        const QFontMetricsF metrics(box->font());
        shown = ShownPortName(text, box->CaptionRect().width(), [&metrics](const QString& t) {
            return static_cast<int>(std::ceil(metrics.horizontalAdvance(t)));
        });
    }
    ShowHeaderText(panel_.header.portText, shown);
}

void CFacePanel::ShowModelText(const QString& text)
{
    // An empty text shows the model's title instead.
    ShowHeaderText(panel_.header.modelText, text.isEmpty() ? QString::fromLatin1(model_.title) : text);
}

void CFacePanel::ShowProgress(int position)
{
    if (closing_)
        return;
    if (auto* bar = Item<platform::CGradientProgressCtrl>(panel_.progressBar))
        bar->SetPos(position);
}

void CFacePanel::ShowLevel(int channel, std::optional<int> level)
{
    // Every strip on that channel that has a lamp shows the level; an empty level darkens the
    // lamp.
    for (const StripControls& strip : panel_.strips) {
        if (strip.channel == channel && strip.lamp != kNoControl) {
            if (auto* lamp = Item<CSLamp>(strip.lamp)) {
                if (level)
                    lamp->SetLevel(*level);
                else
                    lamp->SetDark();
            }
        }
    }
}

void CFacePanel::ShowBox(const QString& text)
{
    platform::AfxMessageBox(text);
}

void CFacePanel::ProgramNamesChanged()
{
    ShowArrivedInOpenDialog();
}

void CFacePanel::InterfaceTextsArrived()
{
    ShowArrivedInOpenDialog();
}

void CFacePanel::ShowArrivedInOpenDialog()
{
    // An open command dialog shows what arrived from the device while it
    // runs: the program dialog its names, the interface dialog its texts;
    // what the user typed there stays.
    if (auto* dialog = findChild<CProgramDlg*>())
        dialog->RefreshLists();
    const CPanelLinkLogic& link = session_->LinkLogic();
    // The interface dialog is updated only once the link knows the interface texts.
    if (auto* dialog = findChild<CInterfaceDlg*>(); dialog && link.InterfaceKnown())
        dialog->ShowDeviceTexts(link.Interface1(), link.Interface2());
}

platform::LRESULT CFacePanel::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam)
{
    // Before the session exists, every message goes to the form.
    if (!session_)
        return CFormView::OnMessage(msg, wParam, lParam);
    // The port's events and the link's messages, sent from inside its
    // receive step.
    if (session_->OnMessage(msg, wParam, lParam))
        return 0;
    // The band arrives in lParam; the answer is 1 when the session takes the drag and 0 otherwise.
    if (msg == WM_CURVE_BAND_DRAGGED)
        return session_->OnBandDragged(static_cast<int>(lParam)) ? 1 : 0;
    if (msg == WM_CURVE_CROSSOVER_DRAGGED) {
        session_->OnCrossoverDragged(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    if (panel_.gainEntry == GainEntry::Numeric && msg >= platform::WM_USER) {
        // A numeric gain edit's commit: the message number is its id.
        const int id = static_cast<int>(msg);
        // A message number that is not a gain edit's id falls through to the form.
        if (const ControlTarget* target = TargetOf(id, ControlRole::GainEdit)) {
            if (auto* edit = Item<CNumEdit>(id))
                session_->Logic().OnGainCommitted(Strip(target->index).channel, edit->GetValue());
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
    // Group boxes draw their labels transparently on the panel background; header labels and the
    // LED are transparent with only the text colour set.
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
    // Everything else is drawn by DrawFacePanel from the panel description.
    DrawFacePanel(painter, panel_, ClientRect());
}

}  // namespace corvane
