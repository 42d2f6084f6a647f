#pragma once
// The user's moves that bring Corvane's channel dialogs' value boxes to the
// other forms of their texts, for the checks and pictures of texts that must
// fit: a box shows one form when the dialog opens and others once a typed
// value is committed, a slider moves or a band is switched off and on.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include <vector>

#include "corvane/controls/StateButton.h"
#include "corvane/dialogs/ChannelDialog.h"
#include "corvane/dialogs/EQDialog.h"
#include "corvane/dialogs/EqDialogLogic.h"
#include "corvane/dialogs/InDelDialog.h"
#include "corvane/dialogs/SignalDialog.h"
#include "platform/ui/BitmapSlider.h"
#include "platform/ui/FormBuilder.h"
#include "tests/support/EventLoop.h"

namespace testsupport {

// How long a window and an edit may take to get the activation and the
// focus on a busy machine.
inline constexpr int kActivationWaitMs = 10000;

// Types `text` key by key into the edit in place of what it holds, then
// presses Enter, which commits every typed value of the dialog. The user
// is in the edit as after a click into it: the edit has the keyboard focus
// when its window is the active one.
inline void TypeAndEnter(QLineEdit& edit, const QString& text)
{
    edit.setFocus(Qt::MouseFocusReason);
    if (edit.isActiveWindow())
        PumpUntil([&edit] { return edit.hasFocus(); }, kActivationWaitMs);
    edit.selectAll();
    for (const QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &key);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
}

// Types every shown value box's own text back into it, one box after the
// other in the dialog's active window, each committed with Enter: every box
// then holds the text its value is rewritten to after it is typed.
inline void TypeBackEveryValue(corvane::CChannelDialog& dlg)
{
    dlg.Focus();
    PumpUntil([&dlg] { return dlg.isActiveWindow(); }, kActivationWaitMs);
    std::vector<QLineEdit*> edits;
    for (QWidget* control : dlg.Controls().All())
        if (auto* edit = qobject_cast<QLineEdit*>(control); edit && edit->isVisible())
            edits.push_back(edit);
    for (QLineEdit* edit : edits)
        TypeAndEnter(*edit, edit->text());
}

// A slider moved by the user to `position`, as it reports the end of a drag.
inline void MoveSlider(corvane::CChannelDialog& dlg, int id, int position)
{
    if (auto* slider = qobject_cast<platform::CBitmapSlider*>(dlg.GetDlgItem(id))) {
        slider->SetPos(position);
        emit slider->moved(id, slider->GetPos());
    }
}

// Every slider of the dialog moved to where it stands: each text it drives
// takes the form a slider writes.
inline void MoveEverySliderInPlace(corvane::CChannelDialog& dlg)
{
    for (QWidget* control : dlg.Controls().All())
        if (auto* slider = qobject_cast<platform::CBitmapSlider*>(control); slider && slider->isVisible())
            MoveSlider(dlg, platform::ControlIdOf(slider), slider->GetPos());
}

// The temperature slider at the top, the warmest air: the longest
// distances. The equaliser dialog has none.
inline void WarmestAir(corvane::CChannelDialog& dlg)
{
    if (qobject_cast<corvane::CSignalDialog*>(&dlg))
        MoveSlider(dlg, corvane::CSignalDialog::kIdTemperatureSlider, 0);
    else if (qobject_cast<corvane::CInDelDialog*>(&dlg))
        MoveSlider(dlg, corvane::CInDelDialog::kIdTemperatureSlider, 0);
}

// Every band of an equaliser dialog clicked OFF, or ON again; any other
// dialog is left alone.
inline void ClickEveryBandOnOff(corvane::CChannelDialog& dlg)
{
    if (!qobject_cast<corvane::CEQDialog*>(&dlg))
        return;
    for (int band = 0; band < corvane::kBandCount; ++band)
        if (auto* button = qobject_cast<corvane::CStateButton*>(dlg.GetDlgItem(corvane::CEQDialog::OnOffId(band))))
            button->click();
}

// The crossover reloaded after a drag on the curve display, as the panel
// asks of an output signal dialog; any other dialog is left alone.
inline void CrossoverDragged(corvane::CChannelDialog& dlg)
{
    if (auto* signal = qobject_cast<corvane::CSignalDialog*>(&dlg))
        signal->RefreshCrossover();
}

}  // namespace testsupport
