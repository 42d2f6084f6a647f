#pragma once
// Transparent label: text over the holder's background, black unless the
// holder gives it another colour (the dialogs turn their labels white).
#include <QColor>
#include <QLabel>

namespace corvane {

class CStaticTrans : public QLabel {
    Q_OBJECT
public:
    explicit CStaticTrans(QWidget* parent = nullptr);
    explicit CStaticTrans(const QString& text, QWidget* parent = nullptr);

    void SetTextColor(const QColor& colour);
    // An invalid or fully transparent colour makes the background transparent.
    void SetBkColor(const QColor& colour);
    QColor GetTextColor() const { return text_; }
    QColor GetBkColor() const { return back_; }

private:
    void ApplyColours();

    QColor text_{0, 0, 0};
    QColor back_;
};

}  // namespace corvane
