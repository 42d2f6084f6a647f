/*
 * Holds the box-name dialog's logic and widgets. CBoxNames keeps the kOutputCount names, a typed
 * flag for each since the last commit, and the shown count, editability and byte limit taken from
 * the model. CBoxNameDlg builds its form, passes each edit's change through
 * CBoxNames::OnNameChange and writes the filtered text back. Enter and Esc commit to the sink and
 * OK commits into the result; Commit clears the flags, so each typed name is reported once, by
 * whichever comes first. RunBoxNameDialog hands the hook a lambda that builds the dialog, gives it
 * the sink and runs it modally.
 */
#include "corvane/dialogs/BoxNameDlg.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "corvane/model/FrameFamily.h"
#include "platform/ui/FrameWndBase.h"
#include "platform/ui/WinApp.h"

namespace corvane {

using platform::ControlKind;

namespace {

// Where the dialog stands on the screen.
constexpr QPoint kScreenPlace(350, 445);

// Spread names, in client pixels: label k at (35 + 150k, 20), 37 x 18;
// edit k at (30 + 150k, 60), 60 x 18.
constexpr int kSpreadStep = 150;
// Example: output 3 (k = 2) has its label at (335, 20) and its edit at (330, 60).
constexpr QRect kSpreadLabel(35, 20, 37, 18);
constexpr QRect kSpreadEdit(30, 60, 60, 18);

// The border drawn around a name edit, just outside it.
constexpr QColor kEditBorder(112, 124, 150);

}  // namespace

// --- CBoxNames ---------------------------------------------------------------

CBoxNames::CBoxNames(const ModelDescriptor& model, std::span<const QString> names)
    : shown_(std::clamp(model.outputCount, 0, kOutputCount)),
      editable_(model.boxNamesEditable),
      limit_(static_cast<int>(FrameFamilyOf(model).ChannelNameSize()))
{
    // Copies at most kOutputCount names; a shorter span leaves the rest empty. shown_ is clamped,
    // so a model reporting more outputs shows kOutputCount and a negative count shows none.
    for (std::size_t j = 0; j < names_.size() && j < names.size(); ++j)
        names_[j] = names[j];
}

QString CBoxNames::Name(int j) const
{
    // An index outside 0..kOutputCount-1 gives an empty name instead of reading past the array.
    return j >= 0 && j < kOutputCount ? names_[static_cast<std::size_t>(j)] : QString();
}

bool CBoxNames::IsTyped(int j) const
{
    return j >= 0 && j < kOutputCount && typed_[static_cast<std::size_t>(j)];
}

QString CBoxNames::OnNameChange(int j, const QString& text)
{
    // A refused change returns the stored name, so the dialog puts it back into the edit. An index
    // at or past shown_ is refused even though names_ holds a name there.
    if (!editable_ || j < 0 || j >= shown_)
        return Name(j);
    const auto i = static_cast<std::size_t>(j);
    names_[i] = FilterChannelName(text, limit_);
    // The flag is set even when the filtered text equals the old name, so the name is still
    // reported at the next commit.
    typed_[i] = true;
    return names_[i];
}

std::vector<BoxNameEdit> CBoxNames::Commit()
{
    std::vector<BoxNameEdit> edits;
    // Index order puts Out1 first; clearing each flag as it is collected means a name is sent
    // again only after it is typed again.
    for (int j = 0; j < kOutputCount; ++j) {
        const auto i = static_cast<std::size_t>(j);
        if (!typed_[i])
            continue;
        edits.push_back({j, names_[i]});
        typed_[i] = false;
    }
    return edits;
}

// --- CBoxNameDlg -------------------------------------------------------------

platform::FormTemplate CBoxNameDlg::Form()
{
    // Dialog-unit x positions of each output's label and edit; each edit starts 10 units left of
    // its label.
    static constexpr int kLabelX[kOutputCount] = {19, 63, 107, 151, 195, 240, 284, 328};
    static constexpr int kEditX[kOutputCount] = {9, 53, 97, 141, 185, 230, 274, 318};
    platform::FormTemplate form;
    form.id = IDD;
    form.caption = QStringLiteral("Box Name");
    form.units = QSize(367, 60);
    form.font = platform::FormFont::Arial9();
    // Label and edit of each output in turn, so that the edits' order is Out1 first.
    for (int j = 0; j < kOutputCount; ++j) {
        form.controls.push_back({IDC_FIRST_LABEL + j, ControlKind::Label, QStringLiteral("Out%1:").arg(j + 1),
                                 QRect(kLabelX[j], 8, 18, 8)});
        // The name edit is a Custom control named by its class, centred; its kind is chosen by
        // that class name.
        form.controls.push_back({IDC_FIRST_NAME + j, ControlKind::Custom, {}, QRect(kEditX[j], 26, 40, 12),
                                 platform::StyleCenter, QStringLiteral("CEditTrans")});
    }
    form.controls.push_back({platform::IDOK, ControlKind::KitButton, QStringLiteral("OK"), QRect(152, 49, 27, 8)});
    form.controls.push_back(
        {platform::IDCANCEL, ControlKind::KitButton, QStringLiteral("Cancel"), QRect(187, 49, 27, 8)});
    return form;
}

CBoxNameDlg::CBoxNameDlg(const ModelDescriptor& model, std::span<const QString> names, QWidget* parent)
    : CSettingDialog(Form(), parent), names_(model, names)
{
}

bool CBoxNameDlg::OnInitDialog()
{
    // The base sets up the controls first, so GetDlgItem and Item below can find them.
    CSettingDialog::OnInitDialog();

    for (int j = 0; j < kOutputCount; ++j) {
        QWidget* label = GetDlgItem(IDC_FIRST_LABEL + j);
        auto* edit = Item<QLineEdit>(IDC_FIRST_NAME + j);
        // An output whose label or edit is missing is skipped, not treated as an error.
        if (!label || !edit)
            continue;
        LimitChannelNameEdit(edit, names_.Limit());
        edit->setText(names_.Name(j));
        const bool shown = j < names_.Shown();
        label->setVisible(shown);
        edit->setVisible(shown);
        // Editability applies to every edit, hidden ones included.
        edit->setEnabled(names_.Editable());
        // Spread layouts replace the form's positions with client-pixel ones, and only for shown
        // outputs.
        if (shown && names_.Spread()) {
            label->setGeometry(kSpreadLabel.translated(kSpreadStep * j, 0));
            edit->setGeometry(kSpreadEdit.translated(kSpreadStep * j, 0));
        }
    }
    // The dialog is placed at a fixed screen point, whatever its parent.
    move(kScreenPlace);
    return true;
}

bool CBoxNameDlg::OnCommand(int id, unsigned code)
{
    // Edit ids 1096..1103 map to j = 0..7; other ids or codes fall through to the base.
    const int j = id - IDC_FIRST_NAME;
    if (code == platform::EN_CHANGE && j >= 0 && j < kOutputCount) {
        OnNameChange(j);
        return true;
    }
    return CSettingDialog::OnCommand(id, code);
}

void CBoxNameDlg::OnNameChange(int j)
{
    auto* edit = Item<QLineEdit>(IDC_FIRST_NAME + j);
    if (!edit)
        return;
    const QString kept = names_.OnNameChange(j, edit->text());
    // The edit is rewritten only when filtering changed the text.
    if (kept != edit->text())
        edit->setText(kept);
}

void CBoxNameDlg::CommitTyped()
{
    const std::vector<BoxNameEdit> edits = names_.Commit();
    // An empty commit is not sent. With no sink, the typed names are still marked committed and so
    // are left out of OK's result.
    if (!edits.empty() && sink_)
        sink_(edits);
}

void CBoxNameDlg::OnOK()
{
    // Commit clears the flags, so OK returns only names typed since the last Enter or Esc.
    result_ = names_.Commit();
    CSettingDialog::OnOK();
}

bool CBoxNameDlg::PreTranslateKey(QKeyEvent* event)
{
    // Keys reach the focused control as ordinary keys: Enter and Esc commit
    // the typed names and neither press OK nor cancel; Tab moves nothing.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        CommitTyped();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return CSettingDialog::PreTranslateKey(event);
    }
}

void CBoxNameDlg::OnPaint(QPainter& painter)
{
    CSettingDialog::OnPaint(painter);
    painter.setPen(kEditBorder);
    painter.setBrush(Qt::NoBrush);
    for (int j = 0; j < names_.Shown(); ++j)
        if (const QWidget* edit = GetDlgItem(IDC_FIRST_NAME + j))
            painter.drawRect(edit->geometry().adjusted(-1, -1, 0, 0));
}

// --- runner ------------------------------------------------------------------

BoxNameDialogHookType& BoxNameDialogHook()
{
    // One hook for the whole program, built on first use.
    static BoxNameDialogHookType hook;
    return hook;
}

std::optional<std::vector<BoxNameEdit>> RunBoxNameDialog(QWidget* parent, const ModelDescriptor& model,
                                                         std::span<const QString> names, const BoxNameSink& sink)
{
    return BoxNameDialogHook().Run(
        [](QWidget* owner, const ModelDescriptor& m, std::span<const QString> shown,
           const BoxNameSink& committed) -> std::optional<std::vector<BoxNameEdit>> {
            // A null parent falls back to the main frame.
            CBoxNameDlg dlg(m, shown, owner ? owner : platform::AfxGetMainFrame());
            dlg.SetSink(committed);
            // Any result other than IDOK counts as cancel and returns nothing; commits already
            // sent stay sent.
            if (dlg.DoModal() != platform::IDOK)
                return std::nullopt;
            return dlg.Result();
        },
        parent, model, names, sink);
}

}  // namespace corvane
