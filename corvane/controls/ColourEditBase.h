#pragma once
// The colour edit the panels' and dialogs' edits share (the platform's
// colour edit), starting in the panels' idle text colour on a transparent
// background.
#include <QColor>

#include "platform/ui/ColourEdit.h"

namespace corvane {

// The colours of the panels' and dialogs' edits.
inline const QColor kEditIdleText(255, 230, 255);
inline const QColor kEditIdleBack(48, 54, 68);
inline const QColor kEditActiveText(255, 83, 83);
inline const QColor kEditActiveBack(255, 255, 255);
// Background value that means "transparent".
inline const QColor kTransparent;

class CColourEditBase : public platform::CColourEdit {
    Q_OBJECT
public:
    explicit CColourEditBase(QWidget* parent = nullptr)
        : platform::CColourEdit(parent, kEditIdleText, kTransparent)
    {
    }
};

}  // namespace corvane
