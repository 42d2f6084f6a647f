#include "corvane/controls/PanelBitmaps.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "corvane/controls/DrawMapData.h"

namespace corvane {

namespace {

// Numbers of the pictures.
constexpr unsigned kOutputChannel = 134;
constexpr unsigned kFaderThumb = 135;
constexpr unsigned kInputChannel = 171;
constexpr unsigned kCurveShown = 222;  // + channel 0..11
constexpr unsigned kCurveHiddenNormal = 234;
constexpr unsigned kCurveHiddenHover = 235;
constexpr unsigned kEqHover = 262;
constexpr unsigned kSignalHover = 263;
constexpr unsigned kEqNormal = 264;
constexpr unsigned kSignalNormal = 265;
constexpr unsigned kEqOpen = 266;
constexpr unsigned kSignalOpen = 267;
constexpr unsigned kMuteOff = 273;
constexpr unsigned kMuteOn = 274;
constexpr unsigned kPolarityNormal = 282;
constexpr unsigned kPolarityInverted = 283;

// Sizes in pixels of the Arial 9 forms: the strip buttons are 30 x 8 units
// (53 x 15) on Tarvo and 32 x 7 (56 x 13) elsewhere; the kit centres its
// picture, so one picture fits both. Mute buttons are 11 or 12 x 10 units
// (19 or 21 x 19). The fader channels are the Tarvo output (18 x 73 units)
// and input (15 x 63 units) pictures; the others show the output one.
constexpr QSize kStripButton(53, 13);
constexpr QSize kMuteButton(19, 19);
constexpr QSize kOutputChannelSize(32, 137);
constexpr QSize kInputChannelSize(26, 118);
constexpr QSize kThumbSize(18, 15);

// The thumb stands 4 pixels from the left and 2 from the bottom of its fader.
constexpr int kThumbLeft = 4;
constexpr int kThumbBottom = 2;

const QColor kPanel(48, 54, 68);
const QColor kHoverKey(0, 255, 0);
const QColor kNormalKey(0, 0, 0);
const QColor kCaption(255, 255, 255);

// Faces of the strip buttons.
const QColor kFace(78, 88, 110);
const QColor kFaceHover(102, 115, 142);
const QColor kFaceOpen(40, 128, 210);
const QColor kHiddenFace(96, 100, 108);
const QColor kHiddenFaceHover(122, 127, 137);
const QColor kInvertedFace(222, 142, 36);
const QColor kMutedFace(204, 44, 44);

// A transparent layer to draw a picture on, with smoothed edges.
QImage Layer(QSize size)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

// The layer as a bitmap over the panel colour. Where the layer leaves the
// panel mostly bare the pixel becomes `key` (when valid), so the kit that
// draws the picture leaves it out. No drawn pixel is ever one of the two key
// colours the panels pass: those are moved by one step.
QImage Flatten(const QImage& layer, QColor key)
{
    QImage out(layer.size(), QImage::Format_RGB32);
    out.fill(kPanel);
    {
        QPainter p(&out);
        p.drawImage(0, 0, layer);
    }
    const QRgb hoverKey = kHoverKey.rgb();
    const QRgb normalKey = kNormalKey.rgb();
    for (int y = 0; y < out.height(); ++y) {
        const QRgb* drawn = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (key.isValid() && qAlpha(drawn[x]) < 96)
                line[x] = key.rgb();
            else if (line[x] == hoverKey)
                line[x] = qRgb(0, 254, 0);
            else if (line[x] == normalKey)
                line[x] = qRgb(1, 1, 1);
        }
    }
    return out;
}

// A rounded chip filling `size`: a flat face with a light top and a dark
// bottom bevel and an outline darker than the face.
void Chip(QPainter& p, QSize size, QColor face, qreal radius = 3)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(face.darker(230), 1));
    p.setBrush(face);
    p.drawRoundedRect(r, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(QPointF(r.left() + radius, 1.5), QPointF(r.right() - radius, 1.5));
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.drawLine(QPointF(r.left() + radius, r.bottom() - 1), QPointF(r.right() - radius, r.bottom() - 1));
}

QFont CaptionFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(9);
    font.setBold(true);
    return font;
}

// A strip button with a caption and a lamp before it: dark while closed,
// lit while its dialog is open.
QImage CaptionButton(const QString& caption, QColor face, bool open, QColor key)
{
    QImage layer = Layer(kStripButton);
    QPainter p(&layer);
    Chip(p, kStripButton, face);
    const QFont font = CaptionFont();
    const int textWidth = QFontMetrics(font).horizontalAdvance(caption);
    constexpr int kLamp = 5;
    constexpr int kGap = 3;
    const int left = (kStripButton.width() - (kLamp + kGap + textWidth)) / 2;
    const QPointF lamp(left + kLamp / 2.0, kStripButton.height() / 2.0);
    const QColor lit(190, 255, 250);
    if (open) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(lit.red(), lit.green(), lit.blue(), 90));
        p.drawEllipse(lamp, 3.6, 3.6);
    }
    p.setPen(QPen(open ? lit.darker(115) : face.darker(200), 1));
    p.setBrush(open ? lit : face.darker(160));
    p.drawEllipse(lamp, 2.2, 2.2);
    p.setFont(font);
    p.setPen(kCaption);
    p.drawText(QRect(left + kLamp + kGap, 0, textWidth + 1, kStripButton.height()), Qt::AlignCenter, caption);
    p.end();
    return Flatten(layer, key);
}

// The curve chip: the channel's curve colour, or grey while hidden.
QImage Swatch(QColor face, QColor key)
{
    QImage layer = Layer(kStripButton);
    QPainter p(&layer);
    Chip(p, kStripButton, face, 4);
    p.end();
    return Flatten(layer, key);
}

// The phase sign (a slashed circle) and a plus or minus beside it.
QImage Polarity(bool inverted)
{
    QImage layer = Layer(kStripButton);
    QPainter p(&layer);
    const QColor face = inverted ? kInvertedFace : kFace;
    Chip(p, kStripButton, face);
    const QColor ink = inverted ? QColor(40, 28, 12) : kCaption;
    const qreal cy = kStripButton.height() / 2.0;
    const qreal phaseX = 21.5;
    p.setPen(QPen(ink, 1.3));
    p.drawEllipse(QPointF(phaseX, cy), 3.6, 3.6);
    p.drawLine(QPointF(phaseX - 4.5, cy + 4.5), QPointF(phaseX + 4.5, cy - 4.5));
    const qreal signX = 32.5;
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(signX - 3.5, cy), QPointF(signX + 3.5, cy));
    if (!inverted)
        p.drawLine(QPointF(signX, cy - 3.5), QPointF(signX, cy + 3.5));
    p.end();
    // Shown over the panel with either key: no pixel of it is keyed.
    return Flatten(layer, QColor());
}

// A speaker, with sound waves while it plays, crossed out while muted.
QImage Mute(bool muted)
{
    QImage layer = Layer(kMuteButton);
    QPainter p(&layer);
    Chip(p, kMuteButton, muted ? kMutedFace : kFace);
    const qreal cy = kMuteButton.height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(kCaption);
    QPolygonF speaker;
    speaker << QPointF(3.5, cy - 2) << QPointF(6, cy - 2) << QPointF(9.5, cy - 5.5) << QPointF(9.5, cy + 5.5)
            << QPointF(6, cy + 2) << QPointF(3.5, cy + 2);
    p.drawPolygon(speaker);
    p.setBrush(Qt::NoBrush);
    if (muted) {
        p.setPen(QPen(kCaption, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11.5, cy - 2.5), QPointF(16, cy + 2.5));
        p.drawLine(QPointF(11.5, cy + 2.5), QPointF(16, cy - 2.5));
    } else {
        p.setPen(QPen(kCaption, 1.2, Qt::SolidLine, Qt::RoundCap));
        for (qreal r : {3.5, 6.5}) {
            const QRectF arc(9.5 - r, cy - r, 2 * r, 2 * r);
            p.drawArc(arc, -45 * 16, 90 * 16);
        }
    }
    p.end();
    // No pixel of a mute picture has either key colour: the panels key
    // them out with black as well as green.
    return Flatten(layer, QColor());
}

// A fader's channel: a sunk slot under the thumb's middle, with nine scale
// marks on both sides at the places the thumb's middle passes at each
// eighth of its travel.
QImage Channel(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kPanel);
    QPainter p(&image);
    const int middle = kThumbLeft + kThumbSize.width() / 2;  // first column right of the middle
    const int first = kThumbSize.height() / 2;
    const int travel = size.height() - kThumbBottom - kThumbSize.height();
    const QRect slot(middle - 2, first - 3, 4, travel + 7);
    p.fillRect(slot, QColor(14, 16, 22));
    p.setPen(QColor(24, 27, 35));
    p.drawLine(slot.topLeft(), slot.bottomLeft());
    p.drawLine(slot.topLeft(), slot.topRight());
    p.setPen(QColor(104, 114, 136));
    p.drawLine(slot.topRight() + QPoint(1, 0), slot.bottomRight() + QPoint(1, 0));
    p.drawLine(slot.bottomLeft() + QPoint(0, 1), slot.bottomRight() + QPoint(1, 1));
    const int reach = middle - 1 - kThumbLeft;  // from the middle to the thumb's edge
    for (int k = 0; k <= 8; ++k) {
        const int y = first + (travel * k + 4) / 8;
        const bool major = k % 4 == 0;
        p.setPen(major ? QColor(235, 240, 250) : QColor(150, 160, 182));
        const int length = major ? 4 : 3;
        p.drawLine(middle - reach - length - 1, y, middle - reach - 2, y);
        p.drawLine(middle + reach + 1, y, middle + reach + length, y);
    }
    p.end();
    return image;
}

// A mixing-desk fader cap: ridged grey faces above and below a white index
// line; its corners are in the key colour, which is the pixel at (0, 0).
QImage Thumb()
{
    QImage layer = Layer(kThumbSize);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(kThumbSize)).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient body(0, 0, 0, kThumbSize.height());
    body.setColorAt(0.0, QColor(232, 235, 240));
    body.setColorAt(0.45, QColor(168, 174, 186));
    body.setColorAt(0.55, QColor(140, 146, 160));
    body.setColorAt(1.0, QColor(92, 98, 112));
    p.setPen(QPen(QColor(30, 33, 42), 1));
    p.setBrush(body);
    p.drawRoundedRect(r, 2.5, 2.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int mid = kThumbSize.height() / 2;
    const int right = kThumbSize.width() - 3;
    for (int y : {mid - 4, mid - 2, mid + 3, mid + 5}) {
        p.setPen(QColor(70, 75, 88, 150));
        p.drawLine(2, y, right, y);
        p.setPen(QColor(255, 255, 255, 90));
        p.drawLine(2, y + 1, right, y + 1);
    }
    p.setPen(QColor(255, 255, 255));
    p.drawLine(1, mid, kThumbSize.width() - 2, mid);
    p.end();
    return Flatten(layer, kHoverKey);
}

}  // namespace

QImage PanelBitmap(unsigned id)
{
    if (id >= kCurveShown && id < kCurveShown + 12) {
        const CurveColor c = ChannelColor(static_cast<int>(id - kCurveShown));
        return Swatch(QColor(c.r, c.g, c.b), QColor());
    }
    switch (id) {
    case kOutputChannel: return Channel(kOutputChannelSize);
    case kInputChannel: return Channel(kInputChannelSize);
    case kFaderThumb: return Thumb();
    case kCurveHiddenNormal: return Swatch(kHiddenFace, kNormalKey);
    case kCurveHiddenHover: return Swatch(kHiddenFaceHover, kHoverKey);
    case kEqHover: return CaptionButton(QStringLiteral("EQ"), kFaceHover, false, kHoverKey);
    case kEqNormal: return CaptionButton(QStringLiteral("EQ"), kFace, false, kNormalKey);
    case kEqOpen: return CaptionButton(QStringLiteral("EQ"), kFaceOpen, true, QColor());
    case kSignalHover: return CaptionButton(QStringLiteral("SIGNAL"), kFaceHover, false, kHoverKey);
    case kSignalNormal: return CaptionButton(QStringLiteral("SIGNAL"), kFace, false, kNormalKey);
    case kSignalOpen: return CaptionButton(QStringLiteral("SIGNAL"), kFaceOpen, true, QColor());
    case kMuteOff: return Mute(false);
    case kMuteOn: return Mute(true);
    case kPolarityNormal: return Polarity(false);
    case kPolarityInverted: return Polarity(true);
    default: return QImage();
    }
}

}  // namespace corvane
