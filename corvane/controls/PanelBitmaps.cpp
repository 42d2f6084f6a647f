#include "corvane/controls/PanelBitmaps.h"

namespace corvane {

QImage PanelBitmap(unsigned)
{
    return QImage();
}

}  // namespace corvane
