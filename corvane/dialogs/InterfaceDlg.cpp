/*
 * Edits two interface texts that are held in the device's byte encoding. InterfaceDlgState keeps
 * the texts, the character limit of the model's frame family and an edited flag for each text.
 * CInterfaceDlg builds the form, fills both edits from the state and sends each change back to it.
 * Texts the device reports later replace only those the user has not edited. RunInterfaceDialog
 * shows the dialog modally through a shared hook and returns the state's Result only on OK.
 */
#include "corvane/dialogs/InterfaceDlg.h"

#include <QLineEdit>

#include "corvane/controls/EditTrans.h"
#include "corvane/model/ChannelNames.h"
#include "corvane/model/FrameFamily.h"
#include "platform/CodePage.h"

namespace corvane {

using platform::ControlKind;

InterfaceDlgState::InterfaceDlgState(const InterfaceDlgInput& input)
    : limit_(TextLimit(input.model)), texts_{input.text1, input.text2}
{
}

int InterfaceDlgState::TextLimit(const ModelDescriptor& model)
{
    return static_cast<int>(FrameFamilyOf(model).InterfaceTextLength());
}

QString InterfaceDlgState::Text(int which) const
{
    // Any which other than 1 reads the second text.
    return platform::FromDevice(which == 1 ? texts_.text1 : texts_.text2);
}

void InterfaceDlgState::Edit(int which, const QString& typed)
{
    // Other values change nothing. A typed text is filtered to the model's limit and converted to
    // device bytes, and its edited flag then keeps later device texts from replacing it.
    if (which != 1 && which != 2)
        return;
    (which == 1 ? texts_.text1 : texts_.text2) = platform::ToDevice(FilterName(typed, limit_));
    (which == 1 ? texts_.edited1 : texts_.edited2) = true;
}

void InterfaceDlgState::DeviceTexts(const platform::ByteString& text1, const platform::ByteString& text2)
{
    // Once a text has been edited, a reported device text for it is dropped, so the user's typing
    // survives a device update.
    if (!texts_.edited1)
        texts_.text1 = text1;
    if (!texts_.edited2)
        texts_.text2 = text2;
}

platform::FormTemplate CInterfaceDlg::Form()
{
    const QString trans = QStringLiteral("CStaticTrans");
    const QString edit = QStringLiteral("CEditTrans");
    platform::FormTemplate form;
    form.id = IDD;
    form.caption = QStringLiteral("Interface Dialog");
    form.units = QSize(196, 100);
    form.font = platform::FormFont::Arial9();
    form.controls = {
        {IDC_TITLE, ControlKind::Custom, QStringLiteral("Interface Information"), QRect(12, 10, 172, 10),
         platform::StyleNone, trans},
        {IDC_LABEL1, ControlKind::Custom, QStringLiteral("Interface1 :"), QRect(12, 32, 42, 9), platform::StyleNone,
         trans},
        {IDC_INTERFACE1, ControlKind::Custom, {}, QRect(58, 30, 126, 12), platform::StyleCenter, edit},
        {IDC_LABEL2, ControlKind::Custom, QStringLiteral("Interface2 :"), QRect(12, 52, 42, 9), platform::StyleNone,
         trans},
        {IDC_INTERFACE2, ControlKind::Custom, {}, QRect(58, 50, 126, 12), platform::StyleCenter, edit},
        {platform::IDOK, ControlKind::KitButton, QStringLiteral("OK"), QRect(38, 74, 48, 15)},
        {platform::IDCANCEL, ControlKind::KitButton, QStringLiteral("Cancel"), QRect(110, 74, 48, 15)},
    };
    return form;
}

CInterfaceDlg::CInterfaceDlg(const InterfaceDlgInput& input, QWidget* parent)
    : CSettingDialog(Form(), parent), state_(input)
{
}

bool CInterfaceDlg::OnInitDialog()
{
    CSettingDialog::OnInitDialog();
    // Each edit gets idle colours, the model's character limit and its current text; a missing
    // edit is skipped.
    for (int which : {1, 2}) {
        auto* edit = Item<CEditTrans>(which == 1 ? IDC_INTERFACE1 : IDC_INTERFACE2);
        if (!edit)
            continue;
        edit->SetBkColor(kEditIdleBack);
        edit->SetTextColor(kEditIdleText);
        LimitTextEdit(edit, state_.TextLimit());
        edit->setText(state_.Text(which));
    }
    return true;
}

void CInterfaceDlg::ShowDeviceTexts(const platform::ByteString& text1, const platform::ByteString& text2)
{
    // The state is updated first, so each unedited edit then shows the device's new text from it.
    state_.DeviceTexts(text1, text2);
    for (int which : {1, 2}) {
        // What the user typed stays where it is, cursor and all.
        if (state_.Edited(which))
            continue;
        if (auto* edit = Item<CEditTrans>(which == 1 ? IDC_INTERFACE1 : IDC_INTERFACE2))
            edit->setText(state_.Text(which));
    }
}

bool CInterfaceDlg::OnCommand(int id, unsigned code)
{
    // Every change is stored in the state at once, and returning true keeps the change from
    // CSettingDialog.
    if ((id == IDC_INTERFACE1 || id == IDC_INTERFACE2) && code == platform::EN_CHANGE) {
        if (auto* edit = Item<QLineEdit>(id))
            state_.Edit(id == IDC_INTERFACE1 ? 1 : 2, edit->text());
        return true;
    }
    return CSettingDialog::OnCommand(id, code);
}

InterfaceDialogHookType& InterfaceDialogHook()
{
    // There is one hook for the program, made on first use.
    static InterfaceDialogHookType hook;
    return hook;
}

std::optional<InterfaceTexts> RunInterfaceDialog(QWidget* parent, const InterfaceDlgInput& input)
{
    // The hook gets a function that runs the dialog modally, along with the parent and the input.
    // Any result other than IDOK, such as Cancel, gives no value.
    return InterfaceDialogHook().Run(
        [](QWidget* owner, const InterfaceDlgInput& in) -> std::optional<InterfaceTexts> {
            CInterfaceDlg dlg(in, owner);
            if (dlg.DoModal() != platform::IDOK)
                return std::nullopt;
            return dlg.State().Result();
        },
        parent, input);
}

}  // namespace corvane
