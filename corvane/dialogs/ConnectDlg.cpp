/*
 * Builds the connection dialog's form and background, fills the port list from a replaceable
 * lister and the id list from the found-id table, and runs the id search. A Search ID click makes
 * one CDeviceSearch over the link and starts it on the chosen port. The dialog's timer then drives
 * OnTimer, which moves the progress bar and ticks the search until it stops running, while a
 * WM_SEARCH_DONE message can end it sooner. Both endings refill the id list and hide the bar. OK,
 * Cancel, the close box and the destructor all stop a running search first.
 */
#include "corvane/dialogs/ConnectDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "corvane/controls/ShellLook.h"
#include "corvane/link/Connect.h"
#include "corvane/link/DeviceSearch.h"
#include "corvane/model/DeviceIds.h"
#include "platform/serial/PortAccess.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/DialogNote.h"
#include "platform/ui/GradientProgressCtrl.h"
#include "platform/ui/MessageBoxes.h"
#include "corvane/model/CorvaneMessages.h"

namespace corvane {

using platform::ControlKind;

namespace {

// The number at the start of a text, as the C library's atoi reads it:
// leading blanks, an optional sign, digits; 0 when there are none.
int LeadingNumber(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p != end && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    int value = 0;
    // from_chars stops at the first non-digit, so "42ab" gives 42. When there are no digits at all
    // (stop == p), or the value lies past int's range, the result is 0. For example, " -12x" skips
    // the blank, takes the minus, reads 12 and returns -12.
    const auto [stop, error] = std::from_chars(p, end, value);
    if (error != std::errc() || stop == p)
        return 0;
    return negative ? -value : value;
}

}  // namespace

platform::FormTemplate CConnectDlg::Form()
{
    platform::FormTemplate form;
    form.id = IDD;
    form.caption = QStringLiteral("Connection Dialog");
    form.units = QSize(186, 98);
    form.font = platform::FormFont::Arial9();
    // Rects are in dialog units of the 186 x 98 form. The port note starts at y 94 and reaches
    // past the form's height, and it is hidden until ShowDialogNote shows it.
    form.controls = {
        {IDC_COM_LABEL, ControlKind::Label, QStringLiteral("Com Select  :"), QRect(16, 18, 48, 9),
         platform::StyleRight},
        {IDC_COM_LIST, ControlKind::ComboDropList, {}, QRect(70, 16, 100, 80), platform::StyleSort},
        {IDC_ID_LABEL, ControlKind::Label, QStringLiteral("Device ID  :"), QRect(16, 38, 48, 9),
         platform::StyleRight},
        {IDC_ID_LIST, ControlKind::ComboDropDown, {}, QRect(70, 36, 52, 100), platform::StyleSort},
        {IDC_SEARCH_ID, ControlKind::KitButton, QStringLiteral("Search ID"), QRect(126, 35, 44, 14)},
        {IDC_SEARCH_PROGRESS, ControlKind::Progress, {}, QRect(16, 56, 154, 7), platform::StyleHidden},
        {IDC_PORT_NOTE, ControlKind::Label, {}, QRect(16, 94, 154, 8), platform::StyleHidden},
        {platform::IDOK, ControlKind::KitButton, QStringLiteral("OK"), QRect(36, 72, 48, 15)},
        {platform::IDCANCEL, ControlKind::KitButton, QStringLiteral("Cancel"), QRect(102, 72, 48, 15)},
    };
    return form;
}

QImage CConnectDlg::DrawBackground(QSize size)
{
    // expandedTo keeps a zero size from giving a null image that QPainter could not draw on.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&image);
    const QRect r = image.rect();
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, QColor(66, 74, 92));
    shade.setColorAt(0.45, kShellBackground);
    shade.setColorAt(1, QColor(38, 43, 55));
    p.fillRect(r, shade);
    // A thin light rule around the face, inset from the edge.
    p.setPen(QColor(92, 102, 124));
    p.drawRect(r.adjusted(4, 4, -5, -5));
    // A dark rule one pixel down and right of the light one, so the pair reads as a single edge.
    p.setPen(QColor(30, 34, 44));
    p.drawRect(r.adjusted(5, 5, -4, -4));
    return image;
}

// EnumComPorts is the default source of ports. SetPortLister can swap it, but only before
// OnInitDialog, which is where the list is filled.
CConnectDlg::CConnectDlg(QWidget* parent) : CBkDialog(Form(), parent), lister_(platform::EnumComPorts) {}

CConnectDlg::~CConnectDlg()
{
    // The link must not be left pointing at a dialog that is gone.
    StopSearch();
}

void CConnectDlg::SetSearchInterval(unsigned ms)
{
    // While a search runs, the timer restarts with the new period. Otherwise the period is first
    // used by the next Search ID.
    searchIntervalMs_ = ms;
    if (IsSearching())
        SetTimer(kSearchTimer, ms);
}

bool CConnectDlg::IsSearching() const
{
    return search_ && search_->IsRunning();
}

int CConnectDlg::GetDeviceId() const
{
    // This is the process-wide current id: the last id picked or typed, or whatever FillIdList
    // last set.
    return CurrentDeviceId();
}

QComboBox* CConnectDlg::PortList() const
{
    return Item<QComboBox>(IDC_COM_LIST);
}

QComboBox* CConnectDlg::IdList() const
{
    return Item<QComboBox>(IDC_ID_LIST);
}

platform::CGradientProgressCtrl* CConnectDlg::Progress() const
{
    return Item<platform::CGradientProgressCtrl>(IDC_SEARCH_PROGRESS);
}

QColor CConnectDlg::BackgroundColor() const
{
    return kShellBackground;
}

bool CConnectDlg::OnInitDialog()
{
    // The picture is first drawn at the template's pixel size. It is tiled, so a slightly larger
    // window still gets covered.
    SetBitmap(DrawBackground(Template().PixelSize()));
    SetMode(BKDLGST_MODE_TILE);
    move(300, 220);

    StyleBlueButton(Item<platform::CButtonST>(platform::IDOK));
    StyleBlueButton(Item<platform::CButtonST>(platform::IDCANCEL));
    StyleBlueButton(Item<platform::CButtonST>(IDC_SEARCH_ID));
    if (QComboBox* ids = IdList()) {
        // NoInsert keeps a typed id out of the list items. What is typed only sets the current id,
        // through CBN_EDITCHANGE.
        ids->setInsertPolicy(QComboBox::NoInsert);
        if (QLineEdit* edit = ids->lineEdit())
            edit->setMaxLength(kIdTextMax);
    }
    if (platform::CGradientProgressCtrl* bar = Progress()) {
        bar->SetStartColor(QColor(0, 98, 184));
        bar->SetEndColor(QColor(0, 190, 235));
        bar->SetBkColor(QColor(32, 36, 46));
    }

    // The port list must be filled before ShowDialogNote, because FillPortList is what computes
    // portNote_.
    FillIdList();
    FillPortList();
    platform::ShowDialogNote(*this, IDC_PORT_NOTE, portNote_);
    // Showing the note can leave the window at a size other than the template's. In that case the
    // background is drawn again at the actual size.
    if (size() != Template().PixelSize())
        SetBitmap(DrawBackground(size()));
    return true;
}

void CConnectDlg::FillIdList()
{
    QComboBox* ids = IdList();
    if (!ids)
        return;
    // Emptying the list empties its field too, so that what the field shows
    // is never an id other than the current one.
    ids->clear();
    ids->clearEditText();
    for (int id : FoundIdTable::Found())
        platform::AddComboString(ids, QString::number(id));
    if (ids->count() > 0) {
        ids->setCurrentIndex(0);
        // The first item becomes the current id, read from its text. With no found ids the current
        // id is 0, which OK rejects.
        SetCurrentDeviceId(LeadingNumber(ids->itemText(0)));
    } else {
        SetCurrentDeviceId(0);
    }
}

void CConnectDlg::FillPortList()
{
    QComboBox* list = PortList();
    if (!list)
        return;
    std::vector<platform::ComPortInfo> ports;
    // Every port of the machine, to name those the list leaves out because
    // this user may not open them.
    std::vector<platform::ComPortInfo> all;
    // The lister is called twice: once for every port (ignoreBusy false) and once for the ones the
    // list may offer (ignoreBusy true). If enumeration throws, both sets are emptied, so the list
    // falls back to "NULL" and the note is built from no ports.
    try {
        if (lister_) {
            lister_(all, false);
            lister_(ports, true);
        }
    } catch (const platform::ComPortEnumError& error) {
        ports.clear();
        all.clear();
        platform::AfxMessageBox(QString::fromStdString(error.what()), platform::MB_ICONERROR);
    }
    // This drops from all every port whose device path is also in ports. What is left is only the
    // ports the list leaves out, and DeniedPorts picks from those the ones this user may not open.
    std::erase_if(all, [&ports](const platform::ComPortInfo& port) {
        return std::ranges::any_of(ports, [&port](const platform::ComPortInfo& listed) {
            return listed.devicePath == port.devicePath;
        });
    });
    portNote_ = platform::PortDenialNote(platform::DeniedPorts(all));

    list->clear();
    // Ports with an empty display name are never listed, so neither the remembered name nor the
    // USB fallback can select them.
    for (const platform::ComPortInfo& port : ports)
        if (!port.displayName.empty())
            platform::AddComboString(list, QString::fromStdString(port.displayName));

    if (list->count() > 0) {
        int selected = -1;
        // A remembered port is taken again only under its very name.
        if (!portName_.empty())
            selected = list->findText(QString::fromStdString(portName_), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (selected < 0) {
            // Otherwise the first USB adapter: the cable the installer plugged in.
            for (const platform::ComPortInfo& port : ports) {
                if (port.usb && !port.displayName.empty()) {
                    selected = list->findText(QString::fromStdString(port.displayName),
                                              Qt::MatchExactly | Qt::MatchCaseSensitive);
                    break;
                }
            }
        }
        // If neither the remembered port nor a USB adapter is listed, the first item is taken.
        if (selected < 0)
            selected = 0;
        list->setCurrentIndex(selected);
        // portName_ always ends up as the text actually selected. A remembered name that is not
        // listed is therefore replaced.
        portName_ = list->itemText(selected).toStdString();
        return;
    }
    // With no offerable port, the single "NULL" entry becomes the choice that OK returns.
    list->addItem(QString::fromLatin1(kNoPortName));
    list->setCurrentIndex(0);
    portName_ = kNoPortName;
}

bool CConnectDlg::OnCommand(int id, unsigned code)
{
    switch (id) {
    case IDC_COM_LIST:
        if (code == platform::CBN_SELCHANGE) {
            if (QComboBox* list = PortList(); list && list->currentIndex() >= 0)
                portName_ = list->itemText(list->currentIndex()).toStdString();
            return true;
        }
        break;
    case IDC_ID_LIST:
        if (QComboBox* ids = IdList()) {
            if (code == platform::CBN_SELCHANGE && ids->currentIndex() >= 0) {
                SetCurrentDeviceId(LeadingNumber(ids->itemText(ids->currentIndex())));
                return true;
            }
            if (code == platform::CBN_EDITCHANGE) {
                // No range test here: OK holds the id to 1..250.
                SetCurrentDeviceId(LeadingNumber(ids->currentText()));
                return true;
            }
        }
        break;
    case IDC_SEARCH_ID:
        if (code == platform::BN_CLICKED) {
            OnSearchId();
            return true;
        }
        break;
    default:
        break;
    }
    // Every command not handled above, including OK and Cancel, goes to the base dialog.
    return CBkDialog::OnCommand(id, code);
}

void CConnectDlg::OnOK()
{
    // On a bad id the box is shown and the dialog stays open, and any search keeps running.
    if (!IsValidDeviceId(CurrentDeviceId())) {
        platform::AfxMessageBox(QString::fromLatin1(kTextOutOfRange));
        return;
    }
    StopSearch();
    CBkDialog::OnOK();
}

void CConnectDlg::OnCancel()
{
    StopSearch();
    CBkDialog::OnCancel();
}

void CConnectDlg::OnClose()
{
    StopSearch();
    CBkDialog::OnClose();
}

bool CConnectDlg::OnCtlColor(int id, QWidget*, platform::CtlColor& colours)
{
    switch (id) {
    case IDC_COM_LABEL:
    case IDC_ID_LABEL:
    case IDC_PORT_NOTE:
        // The labels and the note are drawn in the shell's text colour with no fill of their own,
        // so the gradient shows through.
        colours.text = kShellText;
        colours.transparent = true;
        return true;
    case platform::IDOK:
    case platform::IDCANCEL:
        colours.text = kShellText;
        colours.background = kBlueButtonFace;
        colours.transparent = true;
        return true;
    default:
        return false;
    }
}

void CConnectDlg::OnSearchId()
{
    // One search at a time: a second click while it runs changes nothing.
    if (!link_ || IsSearching())
        return;
    if (!search_)
        search_ = std::make_unique<CDeviceSearch>(*link_);
    // Port events go to the panel window when there is one, and otherwise to this dialog, which
    // OnMessage then passes to the link.
    search_->Start(portName_, panel_ ? panel_ : this, this);
    if (platform::CGradientProgressCtrl* bar = Progress()) {
        // The bar spans the id range, so the search's Progress value can be used as the position
        // directly.
        bar->SetRange(kMinDeviceId, kMaxDeviceId);
        bar->SetPos(0);
        bar->show();
    }
    SetTimer(kSearchTimer, searchIntervalMs_);
}

void CConnectDlg::OnTimer(platform::UINT id)
{
    if (id != kSearchTimer || !IsSearching())
        return;
    // The bar is moved before the tick, so it shows the progress made up to the previous step.
    if (platform::CGradientProgressCtrl* bar = Progress())
        bar->SetPos(search_->Progress());
    if (search_->Tick() == SearchTick::Running)
        return;
    // Any result other than Running ends the timer and shows the found ids.
    KillTimer(kSearchTimer);
    ShowSearchResult();
}

void CConnectDlg::StopSearch()
{
    // This returns at once when no search runs, so OK, Cancel, close and the destructor can each
    // call it safely.
    if (!IsSearching())
        return;
    KillTimer(kSearchTimer);
    search_->Stop();
}

void CConnectDlg::OnSearchDone()
{
    // Runs nested in the link's receive handling (the answer of the last
    // id): nothing here may wait on the user.
    if (!IsSearching())
        return;
    StopSearch();
    ShowSearchResult();
}

void CConnectDlg::ShowSearchResult()
{
    FillIdList();
    if (platform::CGradientProgressCtrl* bar = Progress())
        bar->hide();
}

platform::LRESULT CConnectDlg::OnMessage(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam)
{
    if (msg == WM_SEARCH_DONE) {
        OnSearchDone();
        return 0;
    }
    if (msg == platform::WM_DEFAULT_COM_MSG) {
        // Only when no panel window takes the port events for its link.
        if (!panel_ && link_ && (platform::LoWord(wParam) & platform::EV_RXCHAR))
            link_->OnReceive();
        return 0;
    }
    return CBkDialog::OnMessage(msg, wParam, lParam);
}

ConnectDialogHookType& ConnectDialogHook()
{
    // A single hook per process, built on first use.
    static ConnectDialogHookType hook;
    return hook;
}

std::optional<ConnectChoice> RunConnectDialog(QWidget* parent, const ConnectDlgInput& input)
{
    // The lambda builds the real dialog on the stack, feeds it the input's panel, link and
    // remembered port, and gives back its choice only when DoModal returns IDOK. It is handed to
    // the hook's Run together with the parent and the input.
    return ConnectDialogHook().Run(
        [](QWidget* owner, const ConnectDlgInput& in) -> std::optional<ConnectChoice> {
            CConnectDlg dialog(owner);
            dialog.SetPanelWindow(in.panel);
            dialog.SetLink(in.link);
            dialog.SetPortName(in.rememberedPort);
            if (dialog.DoModal() != platform::IDOK)
                return std::nullopt;
            return dialog.Choice();
        },
        parent, input);
}

}  // namespace corvane
