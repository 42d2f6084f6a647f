/*
 * A picture-and-text push button. It renders its whole look into an image and caches it under a
 * key of size, hover, pressed, focus, enabled state and shown text, so repaints with unchanged
 * state reuse the image. Setters for pictures, colours and style call Changed, which clears the
 * key so the next paint redraws. Hover is tracked by the enter and leave events. When a menu is
 * set, a click pops it up below the button and sends the chosen item's id as a WM_COMMAND message
 * to the owner.
 */
#include "platform/ui/ButtonST.h"

#include <QEnterEvent>
#include <QMenu>
#include <QPainter>

#include "platform/ui/KeyedPicture.h"
#include "platform/ui/KitDrawing.h"
#include "platform/ui/UiMessages.h"
#include "platform/wm/ModalLoops.h"

namespace platform {

namespace {

const QColor kFace(212, 208, 200);
const QColor kCaption(0, 0, 0);
const QColor kHighlight(255, 255, 255);
const QColor kLight(223, 223, 223);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(64, 64, 64);

// A raised (or sunken) two-pixel edge inside `r`.
void DrawEdge(QPainter& p, const QRect& r, bool sunken)
{
    // Two nested one-pixel frames: raised uses the light colours outside and the dark ones inside,
    // and sunken exchanges them.
    DrawEdgeLines(p, r, sunken ? kShadow : kHighlight, sunken ? kHighlight : kDarkShadow);
    DrawEdgeLines(p, r.adjusted(1, 1, -1, -1), sunken ? kDarkShadow : kLight, sunken ? kLight : kShadow);
}

}  // namespace

CButtonST::CButtonST(QWidget* parent) : QAbstractButton(parent)
{
    // No repaint is needed here, since the widget has not been shown yet.
    SetDefaultColors(false);
    // Without WA_Hover the enter and leave events that drive hover_ would not arrive.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A button without menu items just acts as a plain button.
        if (!menu_.empty())
            ShowMenu();
    });
}

CButtonST::~CButtonST() = default;

void CButtonST::SetBitmaps(const QImage& hover, QColor hoverTransparent, const QImage& normal,
                           QColor normalTransparent, bool repaint)
{
    hoverImage_ = WithoutColour(hover, hoverTransparent);
    normalImage_ = WithoutColour(normal, normalTransparent);
    Changed(repaint);
}

void CButtonST::SetBitmaps(const QImage& both, QColor transparent, bool repaint)
{
    SetBitmaps(both, transparent, both, transparent, repaint);
}

void CButtonST::SetColor(ColorIndex index, QColor colour, bool repaint)
{
    // An out-of-range index is ignored by SetColor and gives an invalid colour from GetColor.
    if (index < 0 || index >= BTNST_MAX_COLORS)
        return;
    colours_[index] = colour;
    Changed(repaint);
}

QColor CButtonST::GetColor(ColorIndex index) const
{
    if (index < 0 || index >= BTNST_MAX_COLORS)
        return {};
    return colours_[index];
}

void CButtonST::SetDefaultColors(bool repaint)
{
    // All three states, hovered, focused and idle, get the same face and caption colours.
    colours_[BTNST_COLOR_BK_IN] = kFace;
    colours_[BTNST_COLOR_FG_IN] = kCaption;
    colours_[BTNST_COLOR_BK_OUT] = kFace;
    colours_[BTNST_COLOR_FG_OUT] = kCaption;
    colours_[BTNST_COLOR_BK_FOCUS] = kFace;
    colours_[BTNST_COLOR_FG_FOCUS] = kCaption;
    Changed(repaint);
}

void CButtonST::SetFlat(bool flat, bool repaint)
{
    flat_ = flat;
    Changed(repaint);
}

void CButtonST::DrawTransparent(bool repaint)
{
    // Makes RenderLook skip the background fill, leaving the image transparent behind the picture
    // and text.
    transparent_ = true;
    Changed(repaint);
}

void CButtonST::DrawBorder(bool enable, bool repaint)
{
    border_ = enable;
    Changed(repaint);
}

void CButtonST::SetCaptionText(const QString& text, QColor colour)
{
    // No Changed call is needed for the text, because the shown text is part of the cache key.
    captionText_ = text;
    captionColour_ = colour;
}

QString CButtonST::DisplayText() const
{
    return captionText_.isEmpty() ? text() : captionText_;
}

void CButtonST::SetMenu(std::vector<MenuItem> items, CWndTarget* owner)
{
    menu_ = std::move(items);
    menuOwner_ = owner;
}

void CButtonST::ShowMenu()
{
    QMenu menu(this);
    for (const MenuItem& item : menu_) {
        // An item with id 0 is a separator and cannot be chosen.
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(item.caption);
        action->setData(item.id);
    }
    QAction* chosen = nullptr;
    {
        // The loop object lives only while menu.exec runs and ends before the command is sent.
        const CModalLoop loop;
        chosen = menu.exec(mapToGlobal(QPoint(0, height())));
    }
    // Nothing is sent when the menu is dismissed or no owner is set.
    if (chosen && menuOwner_)
        SendMessage(menuOwner_, WM_COMMAND, CommandWParam(chosen->data().toInt(), CMD_MENU), 0);
}

void CButtonST::Changed(bool repaint)
{
    // A real key always contains "x" and "|", so an empty key can never match and the next paint
    // must render.
    cacheKey_.clear();
    if (repaint)
        update();
}

const QImage& CButtonST::Picture() const
{
    // The picture of the state, the other one when it has none.
    return (hover_ && !hoverImage_.isNull()) || normalImage_.isNull() ? hoverImage_ : normalImage_;
}

QRect CButtonST::CaptionRect() const
{
    // The caption sits in a 3-pixel inset; beside a picture it starts 3 pixels past the picture's
    // right edge.
    QRect text = QRect(QPoint(0, 0), size().expandedTo(QSize(1, 1))).adjusted(3, 3, -3, -3);
    if (const QImage& picture = Picture(); !picture.isNull())
        text.setLeft(3 + picture.width() + 3);
    return text;
}

QImage CButtonST::RenderLook() const
{
    const bool pressed = isDown();
    const bool focus = hasFocus();
    const QString shown = DisplayText();
    // Colours, pictures and the flat, border and transparent flags are not in the key; their
    // setters clear it through Changed instead.
    const QString key = QStringLiteral("%1x%2|%3%4%5%6|%7")
                            .arg(width())
                            .arg(height())
                            .arg(hover_)
                            .arg(pressed)
                            .arg(focus)
                            .arg(isEnabled())
                            .arg(shown);
    if (key == cacheKey_ && !cache_.isNull())
        return cache_;

    // Growing to at least 1 × 1 keeps the image valid while the widget has zero size.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QRect r = image.rect();

    if (!transparent_) {
        const QColor bk = hover_ ? colours_[BTNST_COLOR_BK_IN]
                                 : (focus ? colours_[BTNST_COLOR_BK_FOCUS] : colours_[BTNST_COLOR_BK_OUT]);
        p.fillRect(r, bk);
    }

    const QImage& picture = Picture();
    // While pressed, the picture and text move one pixel right and down.
    const int shift = pressed ? 1 : 0;
    const QRect textRect = CaptionRect();
    if (!picture.isNull()) {
        // Alone, the picture is centred; with text it sits 3 pixels from the left, beside the
        // caption.
        const QPoint at = shown.isEmpty()
                              ? QPoint((r.width() - picture.width()) / 2, (r.height() - picture.height()) / 2)
                              : QPoint(3, (r.height() - picture.height()) / 2);
        p.drawImage(at + QPoint(shift, shift), picture);
    }

    if (!shown.isEmpty()) {
        const QColor fg = hover_ ? colours_[BTNST_COLOR_FG_IN]
                                 : (focus ? colours_[BTNST_COLOR_FG_FOCUS] : colours_[BTNST_COLOR_FG_OUT]);
        p.setFont(font());
        // Disabled text is drawn in the shadow grey, whatever the colour of the state.
        p.setPen(isEnabled() ? fg : kShadow);
        p.drawText(textRect.translated(shift, shift), Qt::AlignCenter | Qt::TextSingleLine, shown);
    }

    // Pressed buttons get a sunken edge; otherwise a flat button shows its raised edge only while
    // hovered.
    if (border_) {
        if (pressed)
            DrawEdge(p, r, true);
        else if (!flat_ || hover_)
            DrawEdge(p, r, false);
    }
    p.end();
    cache_ = image;
    cacheKey_ = key;
    return cache_;
}

QSize CButtonST::sizeHint() const
{
    // The hint is the text size plus 12 × 8 padding and does not account for the picture.
    const QSize text = fontMetrics().size(Qt::TextSingleLine, DisplayText());
    return text + QSize(12, 8);
}

void CButtonST::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, RenderLook());
}

void CButtonST::enterEvent(QEnterEvent* event)
{
    hover_ = true;
    // Only the key changes with hover_, so this update re-renders the look rather than drawing the
    // cached one.
    update();
    QAbstractButton::enterEvent(event);
}

void CButtonST::leaveEvent(QEvent* event)
{
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CButtonST::changeEvent(QEvent* event)
{
    // The font is not in the cache key, so a font change must clear it here; enabled state is
    // already in the key.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        cacheKey_.clear();
    QAbstractButton::changeEvent(event);
}

}  // namespace platform
