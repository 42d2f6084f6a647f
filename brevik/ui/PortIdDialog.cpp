/*
 * Builds the shared port-and-id form and runs its two lists. OnInitDialog fills the ports from the
 * lister, fills the ids 1..250, and shows the port note. After that, each selection change updates
 * portName_ or id_ at once. OK is refused while the chosen port is the no-port name, and the
 * dialog's own text is shown instead. An id is its list position plus kMinDeviceId, so the list
 * order must stay 1..250.
 */
#include "brevik/ui/PortIdDialog.h"

#include <QComboBox>

#include "platform/serial/PortAccess.h"
#include "platform/ui/DialogNote.h"
#include "platform/ui/MessageBoxes.h"

namespace brevik {

using platform::ControlKind;

platform::FormTemplate CPortIdDialog::PortIdForm(int id, const QString& caption, QSize units, Lists lists,
                                                 bool cancel)
{
    // Two labelled lists one above the other, the buttons centred below.
    const int w = units.width();
    // For the 134-unit width of the device-id dialog, the lists start at x 60 and are 64 wide. The
    // 14-high buttons end 10 units above the bottom.
    const int labelW = 46;
    const int listX = 10 + labelW + 4;
    const int listW = w - listX - 10;
    const int buttonW = 46;
    const int buttonY = units.height() - 14 - 10;
    const int noteY = units.height() - 4;
    platform::FormTemplate form;
    form.id = id;
    form.caption = caption;
    form.units = units;
    form.font = platform::FormFont::System10();
    form.controls = {
        {platform::IDC_STATIC, ControlKind::Label, QStringLiteral("Com Select:"), QRect(10, 12, labelW, 12),
         platform::StyleRight | platform::StyleVCenter},
        {lists.portList, ControlKind::ComboDropList, {}, QRect(listX, 12, listW, 80)},
        {platform::IDC_STATIC, ControlKind::Label, QStringLiteral("Device id:"), QRect(10, 32, labelW, 12),
         platform::StyleRight | platform::StyleVCenter},
        {lists.idList, ControlKind::ComboDropList, {}, QRect(listX, 32, listW, 100)},
        {kPortNoteId, ControlKind::Label, {}, QRect(10, noteY, w - 20, 8), platform::StyleHidden},
    };
    if (cancel) {
        const int gap = 12;
        // The two buttons and the gap are centred together. A width of 134 gives left = (134 -
        // 104) / 2 = 15.
        const int left = (w - 2 * buttonW - gap) / 2;
        form.controls.push_back(
            {platform::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), QRect(left, buttonY, buttonW, 14)});
        form.controls.push_back({platform::IDCANCEL, ControlKind::PushButton, QStringLiteral("Cancel"),
                                 QRect(left + buttonW + gap, buttonY, buttonW, 14)});
    } else {
        // A lone OK is centred: (134 - 46) / 2 = 44.
        form.controls.push_back({platform::IDOK, ControlKind::DefPushButton, QStringLiteral("OK"),
                                 QRect((w - buttonW) / 2, buttonY, buttonW, 14)});
    }
    return form;
}

// The port list is filled only in OnInitDialog. SetPortLister and SetPortName must therefore come
// before the dialog initialises to have any effect.
CPortIdDialog::CPortIdDialog(platform::FormTemplate form, Lists lists, QString noPortText, QWidget* parent)
    : CDialog(std::move(form), parent), lists_(lists), noPortText_(std::move(noPortText)),
      lister_(platform::EnumComPorts)
{
}

QComboBox* CPortIdDialog::PortList() const
{
    return Item<QComboBox>(lists_.portList);
}

QComboBox* CPortIdDialog::IdList() const
{
    return Item<QComboBox>(lists_.idList);
}

bool CPortIdDialog::OnInitDialog()
{
    FillPortList();
    FillIdList();
    platform::ShowDialogNote(*this, kPortNoteId, portNote_);
    return true;
}

void CPortIdDialog::FillPortList()
{
    std::vector<platform::ComPortInfo> ports;
    try {
        if (lister_)
            lister_(ports, false);  // ports other programs hold stay listed
    } catch (const platform::ComPortEnumError& error) {
        // A listing that fails partway drops whatever it had gathered. After the error box, the
        // dialog goes on with no ports.
        ports.clear();
        platform::MessageBox(this, QString::fromStdString(error.what()), {}, platform::MB_ICONERROR);
    }
    // The note is worked out from the same list that ChoosePort sees.
    portNote_ = platform::PortDenialNote(platform::DeniedPorts(ports));
    const PortChoice choice = ChoosePort(ports, portName_);
    // The stored name becomes the preselected port. OK then returns the port shown even if the
    // user never touches the list.
    portName_ = choice.portName;
    if (QComboBox* list = PortList()) {
        list->clear();
        list->addItems(choice.items);
        list->setCurrentIndex(choice.selected);
    }
}

void CPortIdDialog::FillIdList()
{
    // The id goes back to 1 whatever was chosen before, matching the list's first entry.
    id_ = kMinDeviceId;
    QComboBox* list = IdList();
    if (!list)
        return;
    list->clear();
    for (int id = kMinDeviceId; id <= kMaxDeviceId; ++id)
        list->addItem(QString::number(id));
    list->setCurrentIndex(0);
}

bool CPortIdDialog::OnCommand(int id, unsigned code)
{
    if (code == platform::CBN_SELCHANGE) {
        if (id == lists_.portList) {
            // A negative index means no current item, and the stored name stays as it was.
            if (QComboBox* list = PortList(); list && list->currentIndex() >= 0)
                portName_ = list->currentText();
            return true;
        }
        if (id == lists_.idList) {
            if (QComboBox* list = IdList(); list && list->currentIndex() >= 0)
                id_ = list->currentIndex() + kMinDeviceId;
            return true;
        }
    }
    // Other commands, including other notification codes from the same lists, go to the base
    // dialog.
    return CDialog::OnCommand(id, code);
}

void CPortIdDialog::OnOK()
{
    // The dialog stays open. The user can only pick another port or close it.
    if (portName_ == QLatin1String(kNoPortName)) {
        platform::MessageBox(this, noPortText_);
        return;
    }
    CDialog::OnOK();
}

}  // namespace brevik
