/*
 * Gives the equaliser, signal and delay channel dialogs their shared behaviour: titles, screen
 * corner, drawn background, control colours, keys, and the link to the curve display. Open stores
 * the settings, channel, model, curve display and host, creates and shows the window, then points
 * the curve display at the channel; activation changes do that again. Closing runs through
 * OnClose, which releases the curves and tells the host, or through CloseQuietly, which drops
 * settings and curves. Both end in Go, which sets closing_, drops the host, hides the window and
 * schedules its deletion. The host is held as a weak pointer and locked before each call.
 */
#include "corvane/dialogs/ChannelDialog.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include <map>
#include <utility>

#include "corvane/controls/ControlClasses.h"
#include "corvane/controls/DrawMap.h"
#include "corvane/controls/DrawMapData.h"
#include "corvane/controls/ShellLook.h"
#include "corvane/model/AudioData.h"
#include "corvane/model/ModelTable.h"

namespace corvane {

namespace {

// Signal dialog group boxes.
constexpr int kSignalGroupFirst = 1193;
// Group boxes with ids 1193..1199 inclusive get the shell colours in the signal dialog.
constexpr int kSignalGroupLast = 1199;
// Input dialog: white on the face colour where the face shows through.
constexpr int kInputTransparent[] = {1178, 1179, 1165, 1166, 1167, 1168};
constexpr int kInputOnFace[] = {1161, 1273, 1274, 1275, 1323, 1324, 1325};

template <std::size_t N>
bool IsIn(int id, const int (&ids)[N])
{
    // Linear scan; the lists are short.
    for (int i : ids)
        if (i == id)
            return true;
    return false;
}

}  // namespace

// self_ is owned by the host itself, so weak pointers to it expire when the host is destroyed, and
// a dialog's lock then fails.
IChannelDialogHost::IChannelDialogHost() : self_(std::make_shared<IChannelDialogHost* const>(this)) {}

IChannelDialogHost::~IChannelDialogHost() = default;

QString CChannelDialog::TitleOf(ChannelDialogKind kind, int channelNumber)
{
    // Channels below kFirstOutputChannel are inputs and those from there to kChannelCount are
    // outputs; the number is 1-based within its side, so channel kFirstOutputChannel + 2 gives
    // "Out3".
    const bool input = channelNumber >= 0 && channelNumber < kFirstOutputChannel;
    const bool output = channelNumber >= kFirstOutputChannel && channelNumber < kChannelCount;
    const int number = input ? channelNumber + 1 : channelNumber - kFirstOutputChannel + 1;
    switch (kind) {
    case ChannelDialogKind::Eq:
        if (input || output)
            return QStringLiteral("%1%2-EQDialog").arg(input ? "In" : "Out").arg(number);
        break;
    case ChannelDialogKind::Signal:
        if (output)
            return QStringLiteral("Out%1-SignalDialog").arg(number);
        break;
    case ChannelDialogKind::Delay:
        if (input)
            return QStringLiteral("In%1-DelDialog").arg(number);
        break;
    }
    // A kind on the wrong side, such as a signal dialog for an input, or a channel out of range,
    // gets an empty title.
    return {};
}

QImage CChannelDialog::DrawBackground(QSize size)
{
    // Cache keyed by size and kept for the program's life; each distinct size is drawn once and
    // never freed.
    static std::map<std::pair<int, int>, QImage> drawn;
    const auto key = std::make_pair(size.width(), size.height());
    if (auto it = drawn.find(key); it != drawn.end())
        return it->second;
    // The image is at least 1 x 1, so an empty size still gives a usable picture; the cache key
    // keeps the size as asked.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&picture);
    // The slate face, a shade lighter at the top, with a fine raised edge.
    QLinearGradient face(0, 0, 0, picture.height());
    face.setColorAt(0.0, kShellBackground.lighter(125));
    face.setColorAt(0.35, kShellBackground);
    face.setColorAt(1.0, kShellBackground.darker(115));
    p.fillRect(picture.rect(), face);
    p.setPen(QColor(255, 255, 255, 40));
    // Faint lines every 6 pixels: a 20-pixel-high picture gets them at y = 6, 12 and 18.
    for (int y = 6; y < picture.height(); y += 6)
        p.drawLine(0, y, picture.width() - 1, y);
    p.setPen(kShellBackground.lighter(160));
    p.drawLine(0, 0, picture.width() - 1, 0);
    p.drawLine(0, 0, 0, picture.height() - 1);
    p.setPen(kShellBackground.darker(160));
    p.drawLine(0, picture.height() - 1, picture.width() - 1, picture.height() - 1);
    p.drawLine(picture.width() - 1, 0, picture.width() - 1, picture.height() - 1);
    p.end();
    drawn.emplace(key, picture);
    return picture;
}

QPoint CChannelDialog::CornerOf(ChannelDialogKind kind)
{
    switch (kind) {
    case ChannelDialogKind::Eq: return {70, 500};
    case ChannelDialogKind::Signal: return {65, 510};
    case ChannelDialogKind::Delay: return {50, 520};
    }
    return {};
}

CChannelDialog::CChannelDialog(ChannelDialogKind kind, platform::FormTemplate form, QWidget* parent)
    : CBkDialog(std::move(form), parent), kind_(kind)
{
    // The forms name the drawn edits, knobs and labels by class.
    RegisterControlClasses();
}

CChannelDialog::~CChannelDialog()
{
    // Destroyed without having closed (its parent went): the host must not
    // keep it.
    if (!closing_)
        if (auto host = host_.lock())
            (*host)->OnChannelDialogClosed(*this);
}

void CChannelDialog::SetHost(IChannelDialogHost* host)
{
    // A null host gives an empty weak pointer, so later calls to the host are skipped.
    host_ = host ? host->Handle() : std::weak_ptr<IChannelDialogHost* const>();
}

CChInData* CChannelDialog::InputRecord() const
{
    const int number = ChannelNumber();
    // Null without settings or when the channel number is not an input.
    if (!settings_ || number < 0 || number >= kFirstOutputChannel)
        return nullptr;
    return settings_->GetInput(number);
}

CChOutData* CChannelDialog::OutputRecord() const
{
    const int number = ChannelNumber();
    if (!settings_ || number < kFirstOutputChannel || number >= kChannelCount)
        return nullptr;
    return settings_->GetOutput(number - kFirstOutputChannel);
}

int CChannelDialog::ChannelNumber() const
{
    if (channel_ < 0)
        return -1;
    // A signal dialog's channel_ counts outputs from 0 and is moved past the inputs; other kinds
    // already hold the full number. A negative channel_ stays -1.
    return kind_ == ChannelDialogKind::Signal ? channel_ + kFirstOutputChannel : channel_;
}

int CChannelDialog::ModelKind() const
{
    return model_ ? model_->kind : -1;
}

bool CChannelDialog::Open(CAudioData* settings, int channel, const ModelDescriptor& model, CDrawMap* curves,
                          IChannelDialogHost* host)
{
    SetSettings(settings);
    SetChannel(channel);
    SetModel(model);
    SetCurveDisplay(curves);
    SetHost(host);
    if (!Create()) {
        // Never made: the host does not hear of it.
        host_.reset();
        return false;
    }
    // Title, show, OnOpened, then curves: the curve display follows only once the dialog is up.
    SetWindowText(Title());
    ShowWindow(platform::SW_SHOWNA);
    OnOpened();
    FollowOnCurves();
    return true;
}

void CChannelDialog::FollowOnCurves()
{
    // Nothing to follow on a closing dialog or when settings or the display are missing.
    if (closing_ || !curves_ || !settings_)
        return;
    const int number = ChannelNumber();
    switch (kind_) {
    case ChannelDialogKind::Eq:
        // Back to the EQ view whatever a signal dialog showed, so a drag
        // edits this channel's bands and never an output's crossover.
        curves_->SetViewMode(kViewEq);
        curves_->SetCurChannel(number);
        // An EQ dialog always starts on band 0, loading the input record if the channel is an
        // input and otherwise the output record.
        curves_->SetCurBand(0);
        if (CChInData* in = InputRecord())
            curves_->LoadInputChannel(number, 0, in);
        else if (CChOutData* out = OutputRecord())
            curves_->LoadOutputChannel(number, 0, out);
        break;
    case ChannelDialogKind::Signal:
        if (CChOutData* out = OutputRecord()) {
            curves_->SetCurChannel(number);
            // ShowCrossover takes the output index channel_, while SetCurChannel takes the full
            // channel number.
            curves_->ShowCrossover(channel_, *out);
            curves_->PaintCrossoverView();
        }
        break;
    case ChannelDialogKind::Delay:
        break;
    }
}

void CChannelDialog::Focus()
{
    // A closing dialog is never raised again.
    if (closing_)
        return;
    show();
    raise();
    activateWindow();
    setFocus();
}

void CChannelDialog::ReleaseCurves()
{
    // Delay dialogs never take the curves. A signal dialog returns the display to the EQ view with
    // no crossover selected before the release, and the EQ view is repainted in every case.
    if (!curves_ || kind_ == ChannelDialogKind::Delay)
        return;
    if (kind_ == ChannelDialogKind::Signal) {
        curves_->SetViewMode(kViewEq);
        curves_->SetXoverSelection(kXoverNone);
    }
    curves_->ReleaseChannel();
    curves_->PaintEqView();
}

void CChannelDialog::OnClose()
{
    // A second close is ignored; Go set closing_ on the first.
    if (closing_)
        return;
    // Curves are released and the host told before Go drops host_.
    ReleaseCurves();
    if (auto host = host_.lock())
        (*host)->OnChannelDialogClosed(*this);
    Go();
}

void CChannelDialog::CloseQuietly()
{
    if (closing_)
        return;
    // Nulling these makes FollowOnCurves and ReleaseCurves skip the display; the host is not told.
    settings_ = nullptr;
    curves_ = nullptr;
    Go();
}

void CChannelDialog::Go()
{
    // closing_ is set first so OnClose, CloseQuietly, Focus, FollowOnCurves and the destructor all
    // stand down; deleteLater leaves destruction to the event loop.
    closing_ = true;
    host_.reset();
    hide();
    deleteLater();
}

bool CChannelDialog::OnInitDialog()
{
    // Tiles the cached background drawn at the form's pixel size.
    SetBitmap(DrawBackground(Template().PixelSize()));
    SetMode(BKDLGST_MODE_TILE);
    // Put on its corner of the screen the panel is on, size kept.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Corner offsets are taken from the screen's top-left: an EQ dialog on a screen starting at
    // (1920, 0) lands at (1990, 500).
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    move(origin + CornerOf(kind_));
    return true;
}

QColor CChannelDialog::BackgroundColor() const
{
    return kShellBackground;
}

// Returning true applies the filled colours; false keeps the control's default look.
bool CChannelDialog::OnCtlColor(int id, QWidget* control, platform::CtlColor& colours)
{
    const bool label = qobject_cast<QLabel*>(control) != nullptr;
    const bool group = qobject_cast<QGroupBox*>(control) != nullptr;
    switch (kind_) {
    case ChannelDialogKind::Eq:
        // EQ dialogs leave ids 1000..1200 as they are and paint every other control in near-white
        // on a transparent background.
        if (id >= 1000 && id <= 1200)
            return false;
        colours.text = QColor(255, 250, 250);
        colours.transparent = true;
        return true;
    case ChannelDialogKind::Signal:
        if (group && id >= kSignalGroupFirst && id <= kSignalGroupLast) {
            colours.text = kShellText;
            colours.background = kShellBackground;
            colours.transparent = true;
            return true;
        }
        // Static labels with no id of their own.
        if (label && id == platform::IDC_STATIC) {
            colours.text = kShellText;
            colours.background = kShellBackground;
            colours.transparent = true;
            return true;
        }
        return false;
    case ChannelDialogKind::Delay:
        // Delay dialogs colour the listed ids and the static labels; the rest keep their defaults.
        if (IsIn(id, kInputOnFace) || IsIn(id, kInputTransparent) || (label && id == platform::IDC_STATIC)) {
            colours.text = kShellText;
            colours.background = kShellBackground;
            colours.transparent = true;
            return true;
        }
        return false;
    }
    return false;
}

bool CChannelDialog::PreTranslateKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Enter and Esc commit the typed values only while settings are set and the dialog is
        // open; the key is swallowed either way.
        if (settings_ && !closing_)
            CommitTypedValues();
        // The input dialog takes the focus so that its numeric edit commits
        // on losing it.
        if (kind_ == ChannelDialogKind::Delay)
            setFocus();
        return true;
    default:
        return false;
    }
}

void CChannelDialog::keyPressEvent(QKeyEvent* event)
{
    // Delay dialogs keep the base key handling; the others handle only Enter and Esc, and ignoring
    // the rest passes them on to the parent widget, as Qt does.
    if (kind_ == ChannelDialogKind::Delay) {
        CBkDialog::keyPressEvent(event);
        return;
    }
    // No dialog keys: nothing presses a button or moves between controls.
    if (!PreTranslateKey(event))
        event->ignore();
}

bool CChannelDialog::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab stay with the focused control in the equaliser and
    // signal dialogs.
    if (kind_ != ChannelDialogKind::Delay)
        return false;
    // Returning false leaves the focus where it is.
    return CBkDialog::focusNextPrevChild(next);
}

void CChannelDialog::changeEvent(QEvent* event)
{
    // Gaining or losing the activation alike, the curve display follows;
    // but a channel dialog taking the activation from this one has the last
    // word, whichever of the two hears of it first.
    if (event->type() == QEvent::ActivationChange &&
        (isActiveWindow() || !qobject_cast<CChannelDialog*>(QApplication::activeWindow())))
        FollowOnCurves();
    CBkDialog::changeEvent(event);
}

}  // namespace corvane
