#include "corvane/panels/PlaceholderView.h"

#include <QLabel>

#include "corvane/model/CommandIds.h"
#include "corvane/dialogs/ConnectDlg.h"
#include "corvane/controls/ShellDocument.h"
#include "corvane/controls/ShellLook.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/WinApp.h"

namespace corvane {

namespace {

platform::FormTemplate PlaceholderForm(const ModelDescriptor& info)
{
    using platform::ControlKind;
    platform::FormTemplate form;
    form.units = QSize(571, 354);
    form.font = platform::FormFont::Arial9();
    form.controls = {
        {CModelPlaceholderView::IDC_CLASS_NAME, ControlKind::Label, QString::fromLatin1(info.viewClass),
         QRect(7, 13, 519, 175), platform::StyleCenter | platform::StyleVCenter},
        {info.escId, ControlKind::KitButton, QStringLiteral("ESC"), QRect(528, 170, 40, 15)},
        {CModelPlaceholderView::IDC_LINK, ControlKind::KitButton, QStringLiteral("Link"), QRect(484, 170, 40, 15)},
        {CModelPlaceholderView::IDC_LINK_STATE, ControlKind::Label, {}, QRect(7, 190, 561, 10), platform::StyleRight},
    };
    return form;
}

}  // namespace

CModelPlaceholderView::CModelPlaceholderView(const ModelDescriptor& model)
    : CFormView(PlaceholderForm(model)), info_(model)
{
    link_.SetModelKind(info_.kind);
}

QString CModelPlaceholderView::RuntimeClassName() const
{
    return QString::fromLatin1(info_.viewClass);
}

void CModelPlaceholderView::OnInitialUpdate()
{
    if (platform::CDocument* document = GetDocument())
        document->SetTitle(QString::fromLatin1(info_.title));
    if (auto* label = Item<QLabel>(IDC_CLASS_NAME)) {
        QFont font = label->font();
        font.setPixelSize(28);
        label->setFont(font);
    }
    if (CCorvaneDoc* doc = GetCorvaneDoc(GetDocument()))
        link_.SetModel(&doc->GetAudioData());
    StyleBlueButton(Item<platform::CButtonST>(IDC_LINK));
}

QColor CModelPlaceholderView::BackgroundColor() const
{
    return kShellBackground;
}

bool CModelPlaceholderView::OnCtlColor(int id, QWidget*, platform::CtlColor& colours)
{
    if (id != IDC_CLASS_NAME && id != IDC_LINK_STATE)
        return false;
    colours.text = kShellText;
    colours.transparent = true;
    return true;
}

bool CModelPlaceholderView::OnCommand(int id, unsigned code)
{
    if (code != platform::BN_CLICKED)
        return false;
    if (id == IDC_LINK) {
        OnLink();
        return true;
    }
    if (id != info_.escId)
        return false;
    // Back to the chooser once this handler has returned: the switch
    // destroys this view.
    if (platform::CMdiFrameWnd* frame = platform::AfxGetMainWnd())
        frame->PostCommand(ID_OPEN_CHOOSER);
    return true;
}

void CModelPlaceholderView::OnLink()
{
    // The dialog is application-modal: while it runs nothing can switch
    // this view away. Its search opens the link's port for this view and
    // closes it again before the dialog ends.
    CConnectDlg dialog(this);
    dialog.SetPanelWindow(this);
    dialog.SetLink(&link_);
    dialog.SetPortName(portName_);
    if (dialog.DoModal() != platform::IDOK)
        return;
    portName_ = dialog.GetPortName();
    deviceId_ = dialog.GetDeviceId();
    if (auto* state = Item<QLabel>(IDC_LINK_STATE))
        state->setText(QStringLiteral("Port: %1   Device id: %2")
                           .arg(QString::fromStdString(portName_), QString::number(deviceId_)));
}

platform::LRESULT CModelPlaceholderView::OnMessage(platform::UINT msg, platform::WPARAM wParam,
                                                   platform::LPARAM lParam)
{
    if (msg == platform::WM_DEFAULT_COM_MSG) {
        // Only the dialog's search opens the port, so these arrive while it
        // runs. The receive step never waits on the user: the link shows
        // its boxes after it.
        if (platform::LoWord(wParam) & platform::EV_RXCHAR)
            link_.OnReceive();
        return 0;
    }
    return CFormView::OnMessage(msg, wParam, lParam);
}

}  // namespace corvane
