/*
 * Fills or clears a dialog's note label and sets the dialog's fixed size to fit it.
 */
#include "platform/ui/DialogNote.h"

#include <QLabel>

#include <algorithm>

#include "platform/ui/Dialog.h"

namespace platform {

void ShowDialogNote(CDialog& dialog, int labelId, const QString& text)
{
    QLabel* label = dialog.Item<QLabel>(labelId);
    const QSize form = dialog.Template().PixelSize();
    if (!label)
        return;
    if (text.isEmpty()) {
        label->clear();
        label->hide();
        dialog.setFixedSize(form);
        return;
    }
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    // The height the wrapped text needs at the label's present width, never less than its size
    // hint.
    const int height = label->heightForWidth(label->width());
    label->resize(label->width(), std::max(height, label->sizeHint().height()));
    label->show();
    // As far below the note as the form's controls keep from its left edge.
    const int bottom = label->y() + label->height() + std::max(label->x(), 6);
    dialog.setFixedSize(form.width(), std::max(form.height(), bottom));
}

}  // namespace platform
