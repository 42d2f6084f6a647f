/*
 * Builds Brevik's main form and passes its behaviour to two helpers: a panel logic for the channel
 * strips, curve toggles and source list, and a link logic for the connection, its timers and its
 * messages. OnInitialUpdate makes both on the program that Program() returns. Until then, commands
 * go to the base form and messages and timers go nowhere. The helpers call back through the view's
 * Show and host methods, which write captions, colours, levels and LEDs into the form's controls
 * by id. The output and input dialogs, the warning box and the read-back notice are each made on
 * first use and then kept.
 */
#include "brevik/ui/BrevikView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QLineEdit>

#include "brevik/model/Audio_Data.h"
#include "brevik/model/BrevikMessages.h"
#include "brevik/ui/BrevikDoc.h"
#include "brevik/ui/ConnectDlg.h"
#include "brevik/ui/ControlClasses.h"
#include "brevik/ui/FStatic.h"
#include "brevik/ui/InPutDlg.h"
#include "brevik/ui/MessageDlg.h"
#include "brevik/ui/ModifyDeviceidDlg.h"
#include "brevik/ui/OutPutDlg.h"
#include "brevik/ui/ProgramDlg.h"
#include "brevik/ui/SLamp.h"
#include "brevik/ui/UpFileSuccessFul.h"
#include "brevik/ui/XPStyleButton.h"
#include "brevik/ui/core/GraphModes.h"
#include "brevik/ui/core/ProgramStore.h"
#include "platform/CodePage.h"
#include "platform/ui/DynamicLED.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TypedText.h"

namespace brevik {

namespace {

// Blink period in milliseconds, given to the LED with each colour change; a green LED is also set
// continuous.
constexpr int kLedIntervalMs = 600;

// Rgb's three values go over one for one, in red, green, blue order.
QColor ToQColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

// Form columns of the strips, in dialog units.
constexpr int kLabelX = 7;
constexpr int kPolX = 41;
constexpr int kGainX = 84;
constexpr int kDelayX = 127;
constexpr int kEqX = 170;
constexpr int kXOverX = 213;
constexpr int kDynamicsX = 256;
constexpr int kMuteX = 305;
constexpr int kLampX = 351;
constexpr int kNoteX = 417;
// Default size of a strip button; the dynamics column uses kDynamicsW instead of kButtonW.
constexpr int kButtonW = 40;
constexpr int kDynamicsW = 46;
constexpr int kButtonH = 15;
// The input strip's row sits at kStripTop, and each output row one kStripPitch further down.
constexpr int kStripTop = 218;
constexpr int kStripPitch = 22;
// The link's column right of the graph.
constexpr int kSideX = 492;
// Width of the link column's controls; the two group boxes frame it 5 units out on each side,
// hence kSideX - 5 and kSideW + 10.
constexpr int kSideW = 96;

}  // namespace

// Registers the class names that the form's custom controls give as strings, such as the graph's,
// the lamps' and the note edits'.
CBrevikView::CBrevikView() : CFormView(Form())
{
    RegisterControlClasses();
}

// data() yields the raw dialog or null, and deleting null does nothing, so a dialog never made is
// skipped.
CBrevikView::~CBrevikView()
{
    // The channel dialogs go before the graph they draw on and the program
    // they edit.
    delete output_.data();
    delete input_.data();
}

// Lays the form out in dialog units: a 600 by 333 form with the graph at top left, curve toggles
// and strips below it, and the link and program groups in a column on the right.
platform::FormTemplate CBrevikView::Form()
{
    using platform::ControlKind;
    using platform::ControlSpec;
    platform::FormTemplate form;
    form.id = IDD_BREVIK_FORM;
    form.units = QSize(600, 333);
    form.font = platform::FormFont::SongTi9();
    auto& c = form.controls;
    const QString xpButton = QStringLiteral("brevik::CXPStyleButton");
    // Adds a push button at (x, y); width, height and style default to a plain strip button, so
    // most calls give only the position.
    auto button = [&c](int id, const char* caption, int x, int y, int w = kButtonW, int h = kButtonH,
                       unsigned style = platform::StyleNone) {
        c.push_back(ControlSpec(id, ControlKind::PushButton, QString::fromLatin1(caption), QRect(x, y, w, h), style));
    };

    // The graph is a custom control found by its class name; Graph() casts it back to CFStatic.
    c.push_back(ControlSpec(IDC_GRAPH, ControlKind::Custom, {}, QRect(7, 7, 473, 186), platform::StyleNone,
                            QStringLiteral("brevik::CFStatic")));

    // Curve toggles under the graph: the input's indicator, then the outputs'.
    const int toggleY = 198;
    c.push_back(ControlSpec(IDC_CURVE_A, ControlKind::OwnerDrawButton, QStringLiteral("CHA"),
                            QRect(kLabelX, toggleY, 30, 13), platform::StyleNone, xpButton));
    // CHB shares CHA's rectangle and starts hidden; ShowInputCurve hides it again every time it
    // runs.
    c.push_back(ControlSpec(IDC_CURVE_B, ControlKind::OwnerDrawButton, QStringLiteral("CHB"),
                            QRect(kLabelX, toggleY, 30, 13), platform::StyleHidden, xpButton));
    for (int i = 0; i < kViewOutputs; ++i) {
        // Toggle i sits at kPolX + 34·i, so toggle 2 is at 41 + 68 = 109; the toggles are 30 wide,
        // leaving 4 units between neighbours.
        c.push_back(ControlSpec(IDC_CURVE_1 + i, ControlKind::OwnerDrawButton, ChannelTitle(false, i),
                                QRect(kPolX + i * 34, toggleY, 30, 13), platform::StyleNone, xpButton));
    }

    // The input strip: its label and its dialog's five buttons; the second
    // input's four are there but hidden.
    button(IDC_IN_LABEL_A, "CHA", kLabelX, kStripTop, 30);
    button(IDC_IN_GAIN_A, "GAIN", kGainX, kStripTop);
    button(IDC_IN_DELAY_A, "Delay", kDelayX, kStripTop);
    button(IDC_IN_EQ_A, "EQ", kEqX, kStripTop);
    button(IDC_IN_XOVER_A, "XOver", kXOverX, kStripTop);
    button(IDC_IN_GATE_A, "Noise_Gain", kDynamicsX, kStripTop, kDynamicsW);
    // Each hidden B button has the same rectangle as its A button, so showing one would cover the
    // other.
    button(IDC_IN_GAIN_B, "GAIN", kGainX, kStripTop, kButtonW, kButtonH, platform::StyleHidden);
    button(IDC_IN_EQ_B, "EQ", kEqX, kStripTop, kButtonW, kButtonH, platform::StyleHidden);
    button(IDC_IN_XOVER_B, "XOver", kXOverX, kStripTop, kButtonW, kButtonH, platform::StyleHidden);
    button(IDC_IN_GATE_B, "Noise_Gain", kDynamicsX, kStripTop, kDynamicsW, kButtonH, platform::StyleHidden);

    // The four output strips.
    for (int i = 0; i < kViewOutputs; ++i) {
        // Output i sits one pitch below the input row per index: output 0 at 218 + 22 = 240,
        // output 3 at 218 + 4·22 = 306.
        const int y = kStripTop + (i + 1) * kStripPitch;
        // Pushed directly rather than through button(), because the caption is a QString from
        // ChannelTitle, not a Latin-1 literal.
        c.push_back(ControlSpec(IDC_OUT_LABEL_1 + i, ControlKind::PushButton, ChannelTitle(false, i),
                                QRect(kLabelX, y, 30, kButtonH)));
        button(IDC_POL_1 + i, "POL+", kPolX, y);
        button(IDC_OUT_GAIN_1 + i, "GAIN", kGainX, y);
        button(IDC_OUT_DELAY_1 + i, "Delay", kDelayX, y);
        button(IDC_OUT_EQ_1 + i, "EQ", kEqX, y);
        button(IDC_OUT_XOVER_1 + i, "XOver", kXOverX, y);
        button(IDC_OUT_LIMIT_1 + i, "Limit", kDynamicsX, y, kDynamicsW);
        button(IDC_MUTE_1 + i, "MUTE", kMuteX, y);
        // The lamp starts 2 units lower than its row's buttons and is 11 high, so it sits centred
        // against the 15-high buttons.
        c.push_back(ControlSpec(IDC_LAMP_1 + i, ControlKind::Custom, {}, QRect(kLampX, y + 2, 60, 11),
                                platform::StyleNone, QStringLiteral("brevik::CSLamp")));
        // The note edit; OnCreate caps its length and gives it its starting text.
        c.push_back(ControlSpec(IDC_LABEL_EDIT_1 + i, ControlKind::Edit, {}, QRect(kNoteX, y, 63, 14),
                                platform::StyleNone, QStringLiteral("brevik::CEditTrans")));
    }

    // The link's column.
    c.push_back(ControlSpec(platform::IDC_STATIC, ControlKind::GroupBox, QStringLiteral("Link"),
                            QRect(kSideX - 5, 3, kSideW + 10, 135)));
    button(IDC_CONNECTION, "UnConnect", kSideX, 15, 72, 16);
    c.push_back(ControlSpec(IDC_LED, ControlKind::Custom, {}, QRect(kSideX + 78, 16, 14, 14)));
    button(IDC_LINK, "UnLink", kSideX, 37, kSideW, 14);
    c.push_back(ControlSpec(platform::IDC_STATIC, ControlKind::Label, QStringLiteral("Tempreture:"),
                            QRect(kSideX, 57, kSideW, 9)));
    // Starts with the unread text until the link logic writes a reading through ShowTemperature.
    button(IDC_TEMPERATURE, kTemperatureUnreadText, kSideX, 67, kSideW, 14);
    c.push_back(ControlSpec(platform::IDC_STATIC, ControlKind::Label, QStringLiteral("Device:"),
                            QRect(kSideX, 87, kSideW, 9)));
    // Shows device 0 until the link logic writes the id through ShowDeviceId.
    button(IDC_DEVICE_ID, "0#", kSideX, 97, kSideW, 14);
    button(IDC_MODIFY_DEVICE_ID, "Modify Device id", kSideX, 116, kSideW, 16);

    c.push_back(ControlSpec(platform::IDC_STATIC, ControlKind::GroupBox, QStringLiteral("Program"),
                            QRect(kSideX - 5, 144, kSideW + 10, 74)));
    button(IDC_PROGRAM, "Program", kSideX, 156, kSideW, 16);
    c.push_back(ControlSpec(platform::IDC_STATIC, ControlKind::Label, QStringLiteral("Mode Type Select:"),
                            QRect(kSideX, 182, kSideW, 9)));
    // A sorted drop list: its rows follow text order, not source numbers, which is why
    // OnSourceChange and ShowSource match by text.
    c.push_back(ControlSpec(IDC_SOURCE, ControlKind::ComboDropList, {}, QRect(kSideX, 193, kSideW, 60),
                            platform::StyleSort));
    return form;
}

// The LED's spec names no class, so it is built here; every other control goes to the base form's
// maker.
QWidget* CBrevikView::MakeControl(const platform::ControlSpec& spec, QWidget* parent)
{
    if (spec.id == IDC_LED)
        return new platform::CDynamicLED(parent);
    return CFormView::MakeControl(spec, parent);
}

// A failed base create is returned as is, before any control is looked up.
bool CBrevikView::OnCreate()
{
    if (!CFormView::OnCreate())
        return false;
    if (auto* combo = Item<QComboBox>(IDC_SOURCE)) {
        // Adds the text of every source from 0 to kSourceCount - 1; the sorted list then reorders
        // them by text.
        for (int source = 0; source < kSourceCount; ++source)
            platform::AddComboString(combo, SourceText(source));
    }
    for (int i = 0; i < kViewOutputs; ++i) {
        if (auto* note = Item<QLineEdit>(IDC_LABEL_EDIT_1 + i)) {
            note->setMaxLength(kLabelEditLimit);
            // Notes start as Box1 to Box4, capped at kLabelEditLimit characters.
            note->setText(QStringLiteral("Box%1").arg(i + 1));
        }
    }
    return true;
}

CBrevikDoc* CBrevikView::GetDocument() const
{
    // Null when no document is attached or the document is not a CBrevikDoc.
    return dynamic_cast<CBrevikDoc*>(CFormView::GetDocument());
}

// Prefers the document's program. Without a CBrevikDoc, it makes a program of its own on first
// call and returns that same object on later calls.
CAudio_Data& CBrevikView::Program()
{
    if (CBrevikDoc* document = GetDocument())
        return document->GetProgram();
    if (!ownProgram_)
        ownProgram_ = std::make_unique<CAudio_Data>();
    return *ownProgram_;
}

CFStatic* CBrevikView::Graph() const
{
    // Null when the graph control is missing or is not a CFStatic.
    return dynamic_cast<CFStatic*>(GetDlgItem(IDC_GRAPH));
}

// These accessors return null for a dialog that has not been made yet.
COutPutDlg* CBrevikView::OutputDlg() const
{
    return output_.data();
}

CInPutDlg* CBrevikView::InputDlg() const
{
    return input_.data();
}

CMessageDlg* CBrevikView::WarningDlg() const
{
    return warning_.data();
}

CUpFileSuccessFul* CBrevikView::NoticeDlg() const
{
    return notice_.data();
}

platform::CDynamicLED* CBrevikView::Led() const
{
    return Item<platform::CDynamicLED>(IDC_LED);
}

// The order matters. Both helpers are built on the program before anything refreshes, and the
// graph is attached and switched to overview before the panel's first refresh. The store comes
// last, on the same program.
void CBrevikView::OnInitialUpdate()
{
    ResizeParentToFit(true);
    // The second input's buttons are hidden again here, whatever their hidden style already did.
    for (int id : {IDC_IN_GAIN_B, IDC_IN_EQ_B, IDC_IN_XOVER_B, IDC_IN_GATE_B})
        if (QWidget* control = GetDlgItem(id))
            control->hide();
    // The form's Chinese face draws the degree-Celsius sign blank; the
    // temperature reads it from a Latin face first.
    if (QWidget* temperature = GetDlgItem(IDC_TEMPERATURE)) {
        QFont font = temperature->font();
        QStringList families = font.families();
        // An empty families list leaves only the single family name, which is kept as the last
        // fallback.
        if (families.isEmpty())
            families << font.family();
        // Latin faces come first and the form's own families follow, so text the Latin faces lack
        // still finds the original face.
        font.setFamilies(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")} + families);
        temperature->setFont(font);
    }

    CAudio_Data& program = Program();
    // The link is given the view's output count before the link logic takes it.
    link_.SetLastOutputCount(kViewOutputs);
    // Each lamp lays itself out before the first level can be shown on it.
    for (int i = 0; i < kViewOutputs; ++i)
        if (auto* lamp = Item<CSLamp>(IDC_LAMP_1 + i))
            lamp->InitLayout();
    panel_ = std::make_unique<CViewPanelLogic>(program, *this);
    linkLogic_ = std::make_unique<CViewLinkLogic>(link_, program, *this, *this);

    ShowProgramTitle();
    if (CFStatic* graph = Graph()) {
        graph->AttachData(&program);
        graph->InitGraph();
        graph->SetDisplayMode(GRAPH_OVERVIEW);
    }
    // The first refresh passes the link logic's current connection state.
    panel_->Refresh(linkLogic_->IsConnected());
    // The store starts in the working folder as it is at this moment.
    store_ = std::make_unique<CProgramStore>(program);
    store_->SetStartFolder(QDir::currentPath());
}

void CBrevikView::ShowProgramTitle()
{
    // The program's stored name is converted with FromDevice; with no document attached, no title
    // is set.
    if (platform::CDocument* document = CFormView::GetDocument())
        document->SetTitle(platform::FromDevice(Program().GetProgramName()));
}

// ---- commands ----------------------------------------------------------------

bool CBrevikView::OnCommand(int id, unsigned code)
{
    // Until OnInitialUpdate has made both helpers, every command goes to the base form.
    if (!panel_ || !linkLogic_)
        return CFormView::OnCommand(id, code);
    // Every notification from the source list is swallowed here, and only a selection change acts.
    if (id == IDC_SOURCE) {
        if (code == platform::CBN_SELCHANGE)
            OnSourceChange();
        return true;
    }
    // Apart from the source list, only clicks are handled below.
    if (code != platform::BN_CLICKED)
        return CFormView::OnCommand(id, code);
    // Each range check turns the id into an output index, so IDC_POL_1 + 2 toggles output 2; the
    // toggle's own result is returned.
    if (id >= IDC_POL_1 && id < IDC_POL_1 + kViewOutputs)
        return panel_->TogglePolarity(id - IDC_POL_1);
    if (id >= IDC_MUTE_1 && id < IDC_MUTE_1 + kViewOutputs)
        return panel_->ToggleMute(id - IDC_MUTE_1);
    if (id >= IDC_CURVE_1 && id < IDC_CURVE_1 + kViewOutputs)
        return panel_->ToggleCurve(id - IDC_CURVE_1);
    // A button the panel claims stops here; only what it declines reaches the switch.
    if (panel_->OnChannelButton(id))
        return true;
    switch (id) {
    case IDC_CONNECTION: OnConnection(); return true;
    case IDC_MODIFY_DEVICE_ID: OnModifyDeviceId(); return true;
    case IDC_PROGRAM: OnProgram(); return true;
    default: return CFormView::OnCommand(id, code);
    }
}

void CBrevikView::OnSourceChange()
{
    auto* combo = Item<QComboBox>(IDC_SOURCE);
    if (!combo || !panel_ || !linkLogic_)
        return;
    // The list is sorted: find the source by its text, not by its row.
    int source = -1;
    // Scans every source. If no text matches, source stays -1 and goes to ChooseSource unchanged.
    for (int s = 0; s < kSourceCount; ++s)
        if (SourceText(s) == combo->currentText())
            source = s;
    // The link logic queues a change only for a choice the panel accepts.
    if (panel_->ChooseSource(source, linkLogic_->IsConnected()))
        linkLogic_->QueueSourceChange();
}

void CBrevikView::OnConnection()
{
    if (!linkLogic_)
        return;
    // The button toggles: while connected, a click disconnects and no dialog appears.
    if (linkLogic_->IsConnected()) {
        linkLogic_->Disconnect();
        return;
    }
    // A visible output dialog is closed and forgotten before the connection dialog runs.
    if (output_ && output_->isVisible()) {
        output_->ClosePanel();
        ForgetOutputHost();
    }
    // Offers the link's current port; a cancelled dialog leaves the link as it was.
    const std::optional<ConnectChoice> choice = RunConnectDialog(this, linkLogic_->PortName());
    if (!choice)
        return;
    linkLogic_->Connect(choice->port, choice->deviceId);
}

void CBrevikView::OnModifyDeviceId()
{
    // While the device is read back, or an earlier change waits for its
    // answer, a box says so instead of the dialog.
    if (!linkLogic_ || !linkLogic_->MayChangeDeviceId())
        return;
    // Both the port and the new id come from the dialog; a cancel changes nothing.
    const std::optional<DeviceIdChoice> choice = RunModifyDeviceidDialog(this);
    if (choice)
        linkLogic_->ChangeDeviceId(choice->port, choice->newId);
}

void CBrevikView::OnProgram()
{
    // Also while the device is read back: the read leaves a recalled
    // program alone and it goes to the device once the read has ended.
    if (!store_)
        return;
    // The dialog gets no parent window. A cancel, or a choice other than store or recall, does
    // nothing.
    const std::optional<int> choice = RunProgramDialog(nullptr);
    if (!choice)
        return;
    if (*choice == PROGRAM_STORE_TO_PC)
        StoreProgram();
    else if (*choice == PROGRAM_RECALL_FROM_PC)
        RecallProgram();
}

void CBrevikView::StoreProgram()
{
    // The store prepares its folder before the save dialog opens on StorePath; any result other
    // than Stored shows the write error.
    store_->PrepareFolder();
    const std::optional<QString> path =
        platform::GetStoreFileName(this, store_->StorePath(), QString::fromLatin1(kProgramFilter),
                                   QString::fromLatin1(kProgramSuffix));
    if (!path)
        return;
    if (store_->Store(*path) != ProgramStoreResult::Stored)
        platform::MessageBox(this, QString::fromLatin1(kTextMusicFileWriteError));
}

void CBrevikView::RecallProgram()
{
    // Same preparation as storing, with the open dialog on RecallPath.
    store_->PrepareFolder();
    const std::optional<QString> path =
        platform::GetOpenFileName(this, store_->RecallPath(), QString::fromLatin1(kProgramFilter));
    if (!path)
        return;
    // The store receives the link only while connected, otherwise null; any result other than
    // Recalled shows the read error and nothing is refreshed.
    if (store_->Recall(*path, linkLogic_->IsConnected() ? &link_ : nullptr) != ProgramRecallResult::Recalled) {
        platform::MessageBox(this, QString::fromLatin1(kTextMusicFileReadError));
        return;
    }
    // The LED turns green when the read-back has ended, not before.
    panel_->Refresh(linkLogic_->IsConnected() && !linkLogic_->IsReadingBack());
    // Open dialogs reload their values from the recalled program.
    RefreshOpenHosts();
}

// ---- messages ------------------------------------------------------------------

platform::LRESULT CBrevikView::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam)
{
    // The output dialog reports its own closing; the view forgets it and nothing else sees the
    // message.
    if (msg == WM_OUTPUT_CLOSED) {
        ForgetOutputHost();
        return 0;
    }
    // The link logic sees every other message first; what it claims returns 0 without reaching the
    // base form.
    if (linkLogic_ && linkLogic_->OnMessage(msg, wParam))
        return 0;
    return CFormView::OnMessage(msg, wParam, lParam);
}

void CBrevikView::OnTimer(platform::UINT id)
{
    // Timer ticks before the link logic exists are dropped.
    if (linkLogic_)
        linkLogic_->OnTimer(id);
}

// ---- IViewPanelView --------------------------------------------------------------

void CBrevikView::SetButtonText(int id, const QString& text)
{
    // A missing control, or one that is not a button, is skipped without error.
    if (auto* button = Item<QAbstractButton>(id))
        button->setText(text);
}

void CBrevikView::ShowInputCurve(Rgb colour)
{
    // Sets the input indicator's colour and always marks it active; the hidden CHB is hidden again
    // on every call.
    if (auto* indicator = Item<CXPStyleButton>(IDC_CURVE_A)) {
        indicator->SetActiveColor(ToQColor(colour));
        indicator->SetActive(true);
    }
    if (QWidget* second = GetDlgItem(IDC_CURVE_B))
        second->hide();
}

void CBrevikView::ShowCurveToggle(int output, Rgb colour, bool active)
{
    if (auto* toggle = Item<CXPStyleButton>(IDC_CURVE_1 + output)) {
        toggle->SetActiveColor(ToQColor(colour));
        toggle->SetActive(active);
    }
}

void CBrevikView::ShowMuteCaption(int output, const QString& caption)
{
    SetButtonText(IDC_MUTE_1 + output, caption);
}

void CBrevikView::ShowPolarityCaption(int output, const QString& caption)
{
    SetButtonText(IDC_POL_1 + output, caption);
}

void CBrevikView::ShowSource(int source)
{
    // An unknown source gives findText -1, and QComboBox clears its selection for index -1.
    if (auto* combo = Item<QComboBox>(IDC_SOURCE))
        combo->setCurrentIndex(combo->findText(SourceText(source)));
}

void CBrevikView::RedrawGraph()
{
    if (CFStatic* graph = Graph())
        graph->Redraw();
}

void CBrevikView::ShowPanelLed(bool green)
{
    ShowLed(green);
}

// While waiting, only the source list is disabled.
void CBrevikView::EnableWaitingControls(bool enabled)
{
    if (QWidget* source = GetDlgItem(IDC_SOURCE))
        source->setEnabled(enabled);
}

// The dialog gets the program and graph before Create. On failure the dialog is deleted, so a
// caller must not use the pointer after false.
bool CBrevikView::CreateHost(CChannelHost* host)
{
    host->SetProgram(&Program());
    host->SetGraph(Graph());
    if (host->Create())
        return true;
    delete host;
    return false;
}

// The selection is written before RefreshPage reads it, and the title comes from that same
// selection; the host shows without activating, so the main window stays active.
void CBrevikView::PresentHost(CChannelHost& host)
{
    host.SetSelection(&panel_->Selection());
    host.RefreshPage();
    host.setWindowTitle(panel_->Selection().Title);
    host.setAttribute(Qt::WA_ShowWithoutActivating);
    host.show();
}

void CBrevikView::ShowOutputHost()
{
    if (!output_) {
        auto* dialog = new COutPutDlg(this, this);
        // A failed create has already deleted the dialog; output_ stays null and the next call
        // tries again.
        if (!CreateHost(dialog))
            return;
        output_ = dialog;
    }
    // The derating text is fetched anew on every show, even when the dialog already existed.
    output_->SetDeratingText(linkLogic_->DeratingText());
    PresentHost(*output_);
}

void CBrevikView::ShowInputHost()
{
    if (!input_) {
        auto* dialog = new CInPutDlg(this, this);
        if (!CreateHost(dialog))
            return;
        input_ = dialog;
    }
    PresentHost(*input_);
}

// Only hides: the dialog and its values are kept for the next ShowInputHost.
void CBrevikView::HideInputHost()
{
    if (input_)
        input_->hide();
}

void CBrevikView::ForgetOutputHost()
{
    COutPutDlg* dialog = output_.data();
    // output_ is cleared before anything else, so a call made while the dialog hides or closes
    // finds nothing left to forget.
    output_ = nullptr;
    if (!dialog)
        return;
    dialog->hide();
    // The graph stops telling the forgotten dialog about drags; the dialog
    // may be inside its own handler (its close), so it goes later.
    if (CFStatic* graph = Graph())
        graph->SetNotifyWnd(nullptr);
    dialog->deleteLater();
}

void CBrevikView::RefreshOpenHosts()
{
    // Hidden dialogs are skipped; PresentHost refreshes them when they are next shown.
    if (output_ && output_->isVisible())
        output_->RefreshPage();
    if (input_ && input_->isVisible())
        input_->RefreshPage();
}

// ---- IViewLinkView ---------------------------------------------------------------

void CBrevikView::RunTimers(bool run)
{
    // The send and poll timers always start and stop together.
    if (run) {
        SetTimer(ID_TIMER_SEND, kSendTimerMs);
        SetTimer(ID_TIMER_POLL, kPollTimerMs);
    } else {
        KillTimer(ID_TIMER_SEND);
        KillTimer(ID_TIMER_POLL);
    }
}

void CBrevikView::ShowConnectionCaption(const QString& caption)
{
    SetButtonText(IDC_CONNECTION, caption);
}

void CBrevikView::ShowLinkText(const QString& text)
{
    SetButtonText(IDC_LINK, text);
}

void CBrevikView::ShowDeviceId(const QString& text)
{
    SetButtonText(IDC_DEVICE_ID, text);
}

void CBrevikView::ShowTemperature(const QString& text)
{
    SetButtonText(IDC_TEMPERATURE, text);
}

void CBrevikView::ShowLed(bool green)
{
    platform::CDynamicLED* led = Led();
    if (!led)
        return;
    // The LED is given this view, the colour and kLedIntervalMs; only green is also set
    // continuous.
    led->SetLED(this, green ? platform::LED_COLOR_GREEN : platform::LED_COLOR_RED, platform::LED_SHAPE_ROUND,
                kLedIntervalMs);
    led->SetContinuous(green);
}

void CBrevikView::ShowLevel(int output, int level)
{
    if (auto* lamp = Item<CSLamp>(IDC_LAMP_1 + output))
        lamp->SetLevel(level);
}

void CBrevikView::ShowMute(int output, bool on)
{
    // The caption comes from MuteCaption, the same helper for both states.
    ShowMuteCaption(output, MuteCaption(on));
}

void CBrevikView::ShowWaiting(bool wait)
{
    // Before the panel exists, the waiting state is dropped.
    if (panel_)
        panel_->SetWaiting(wait);
}

void CBrevikView::ShowReadBack()
{
    // The read-back program is refreshed as connected, so the panel can turn green.
    if (panel_)
        panel_->Refresh(true);
    // The edit the user is typing in keeps its text.
    const platform::CTextRefresh refresh;
    // The guard is made after the panel's refresh, so it covers only the title, the graph and the
    // open dialogs, until the function returns.
    ShowProgramTitle();
    RedrawGraph();
    RefreshOpenHosts();
}

void CBrevikView::ShowDerating(const QString& text)
{
    // The graph is redrawn even when no output dialog exists.
    RedrawGraph();
    // PresentHost reads the panel's selection, so the panel must exist. The existing dialog is
    // shown again even if it was hidden.
    if (!output_ || !panel_)
        return;
    const platform::CTextRefresh refresh;
    output_->SetDeratingText(text);
    PresentHost(*output_);
}

void CBrevikView::ShowProtectionWarning(int deviceId)
{
    // Made once and then reused; each warning replaces the message and shows the box without
    // activating it.
    if (!warning_) {
        warning_ = new CMessageDlg(this);
        warning_->Create();
    }
    warning_->SetMessage(ProtectionWarningText(deviceId));
    warning_->setAttribute(Qt::WA_ShowWithoutActivating);
    warning_->show();
}

void CBrevikView::ShowReadbackNotice()
{
    // Made once and reused; every read-back shows it again without activating it.
    if (!notice_) {
        notice_ = new CUpFileSuccessFul(this);
        notice_->Create();
    }
    notice_->setAttribute(Qt::WA_ShowWithoutActivating);
    notice_->show();
}

}  // namespace brevik
