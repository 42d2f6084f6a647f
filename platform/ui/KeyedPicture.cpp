/*
 * Makes a picture's key colour transparent by rewriting the pixels of an ARGB32 copy in place.
 */
#include "platform/ui/KeyedPicture.h"

namespace platform {

QImage WithoutColour(const QImage& picture, QColor key)
{
    if (picture.isNull())
        return {};
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    if (!key.isValid())
        return out;
    // Only red, green and blue are compared, so a matching pixel of any alpha becomes 0, which is
    // fully transparent.
    const QRgb rgb = key.rgb() & 0xFFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == rgb)
                line[x] = 0;
    }
    return out;
}

}  // namespace platform
