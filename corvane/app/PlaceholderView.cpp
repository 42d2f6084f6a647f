/*
 * Shows a form with a centred label holding the model's panel class name and an ESC button under
 * the model's escId. Clicking that button posts the chooser command to the main window. The form
 * is built from the model's info before the base view exists. OnInitialUpdate then titles the
 * document and enlarges the label font. The colour hooks paint the label white over the dark
 * background.
 */
#include "corvane/app/PlaceholderView.h"

#include <QLabel>

#include "corvane/app/AppCommands.h"
#include "platform/ui/ButtonST.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/WinApp.h"

namespace corvane {

namespace {

platform::FormTemplate PlaceholderForm(const ShellModelInfo& info)
{
    using platform::ControlKind;
    platform::FormTemplate form;
    form.units = QSize(571, 354);
    form.font = platform::FormFont::Arial9();
    form.controls = {
        {CModelPlaceholderView::IDC_CLASS_NAME, ControlKind::Label, QString::fromLatin1(info.viewClass),
         QRect(7, 13, 519, 175), platform::StyleCenter | platform::StyleVCenter},
        {info.escId, ControlKind::KitButton, QStringLiteral("ESC"), QRect(528, 170, 40, 15)},
    };
    return form;
}

}  // namespace

CModelPlaceholderView::CModelPlaceholderView(ShellModel model)
    : CFormView(PlaceholderForm(ModelInfo(model))), info_(ModelInfo(model))
{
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
        // A pixel size fixes the label's height at 28 pixels, whatever the font's point size was.
        font.setPixelSize(28);
        label->setFont(font);
    }
}

QColor CModelPlaceholderView::BackgroundColor() const
{
    // The same value as the panels' idle edit background.
    return {48, 54, 68};
}

bool CModelPlaceholderView::OnCtlColor(int id, QWidget*, platform::CtlColor& colours)
{
    // Only the class-name label is coloured here; false leaves every other control to the default
    // colouring.
    if (id != IDC_CLASS_NAME)
        return false;
    colours.text = QColor(255, 255, 255);
    // Transparent lets the view's background show behind the white text.
    colours.transparent = true;
    return true;
}

bool CModelPlaceholderView::OnCommand(int id, unsigned code)
{
    // Only a click on this model's own ESC id is claimed. Anything else returns false and stays
    // unhandled.
    if (id != info_.escId || code != platform::BN_CLICKED)
        return false;
    // Back to the chooser once this handler has returned: the switch
    // destroys this view.
    platform::PostMessage(platform::AfxGetMainWnd(), platform::WM_COMMAND,
                          platform::CommandWParam(ID_OPEN_CHOOSER, platform::CMD_MENU), 0);
    return true;
}

}  // namespace corvane
