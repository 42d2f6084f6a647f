#pragma once
// Our flat button kit: a push button drawn by itself, with a normal and a
// hover look (a picture, or the kit's default face), caption colours per
// state, optional transparent drawing over its parent, an optional popup
// menu and a caption text that replaces the window text when set. The look
// is drawn into an off-screen image, kept until something that changes it
// changes, and shown from paintEvent.
#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

#include "platform/wm/WndTarget.h"

namespace platform {

class CButtonST : public QAbstractButton {
    Q_OBJECT
public:
    enum ColorIndex {
        BTNST_COLOR_BK_IN = 0,    // background while the mouse is over the button
        BTNST_COLOR_FG_IN,        // caption while the mouse is over the button
        BTNST_COLOR_BK_OUT,       // background otherwise
        BTNST_COLOR_FG_OUT,       // caption otherwise
        BTNST_COLOR_BK_FOCUS,     // background while it has the focus
        BTNST_COLOR_FG_FOCUS,     // caption while it has the focus
        BTNST_MAX_COLORS
    };

    struct MenuItem {
        int id = 0;               // command sent to the menu's owner; 0 for a separator
        QString caption;
    };

    explicit CButtonST(QWidget* parent = nullptr);
    ~CButtonST() override;

    // The hover look and the normal look; pixels of the given colour are
    // left out (an invalid colour keeps every pixel). Either image may be
    // null: the other is used, or the kit's face when both are.
    void SetBitmaps(const QImage& hover, QColor hoverTransparent, const QImage& normal,
                    QColor normalTransparent, bool repaint = true);
    void SetBitmaps(const QImage& both, QColor transparent, bool repaint = true);

    void SetColor(ColorIndex index, QColor colour, bool repaint = true);
    QColor GetColor(ColorIndex index) const;
    // Every colour back to the kit's defaults.
    void SetDefaultColors(bool repaint = true);

    // Flat buttons show their edge only while the mouse is over them (default).
    void SetFlat(bool flat, bool repaint = true);
    // Draws no background: the parent shows through.
    void DrawTransparent(bool repaint = false);
    // Whether an edge is drawn at all (default yes).
    void DrawBorder(bool enable, bool repaint = true);

    // Caption shown instead of the window text while not empty. The colour
    // is kept with it only; the kit's caption colours draw it. Nothing is
    // repainted: the text shows at the next repaint.
    void SetCaptionText(const QString& text, QColor colour);
    QString GetCaptionText() const { return captionText_; }
    QColor GetCaptionColor() const { return captionColour_; }
    // The text the kit draws: the caption text, else the window text.
    QString DisplayText() const;
    // The rectangle the kit draws a caption in, as the button is now (beside
    // its picture when it has one); a caption wider than it is cut at both ends.
    QRect CaptionRect() const;

    // A click opens this menu below the button; the chosen item is sent to
    // `owner` as WM_COMMAND with the item's id. An empty list removes it.
    void SetMenu(std::vector<MenuItem> items, CWndTarget* owner);

    bool IsHovering() const { return hover_; }

    // The look in the button's present state, as painted.
    QImage RenderLook() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowMenu();
    // The picture drawn in the present state.
    const QImage& Picture() const;
    void Changed(bool repaint);

    QImage hoverImage_;
    QImage normalImage_;
    QColor colours_[BTNST_MAX_COLORS];
    bool flat_ = true;
    bool transparent_ = false;
    bool border_ = true;
    bool hover_ = false;
    QString captionText_;
    QColor captionColour_;
    std::vector<MenuItem> menu_;
    CWndTarget* menuOwner_ = nullptr;

    // Off-screen look and what it was drawn for.
    mutable QImage cache_;
    mutable QString cacheKey_;
};

}  // namespace platform
