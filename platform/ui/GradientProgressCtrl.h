#pragma once
// Progress bar kit: the part up to the position is filled with a gradient
// from the start colour to the end colour, the rest with the background
// colour; at or below the lower bound, or above the upper one, the bar shows
// only the button face. Drawn into an off-screen image shown from paintEvent.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace platform {

class CGradientProgressCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CGradientProgressCtrl(QWidget* parent = nullptr);

    void SetRange(int lower, int upper);
    int GetLower() const { return lower_; }
    int GetUpper() const { return upper_; }
    // Returns the previous position. The position is kept as given; the
    // drawing decides what an out-of-range position shows.
    int SetPos(int pos);
    int GetPos() const { return pos_; }
    int OffsetPos(int delta) { return SetPos(pos_ + delta); }
    void SetStep(int step) { step_ = step; }
    int StepIt() { return SetPos(pos_ + step_); }

    void SetStartColor(QColor colour);
    void SetEndColor(QColor colour);
    void SetBkColor(QColor colour);
    void SetTextColor(QColor colour);
    QColor GetStartColor() const { return start_; }
    QColor GetEndColor() const { return end_; }
    QColor GetBkColor() const { return bk_; }
    // Shows the percentage in the middle of the bar.
    void ShowPercent(bool show);

    QImage RenderLook() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Changed();

    int lower_ = 0;
    int upper_ = 100;
    int pos_ = 0;
    int step_ = 10;
    QColor start_{255, 0, 0};
    QColor end_{0, 0, 255};
    QColor bk_{255, 255, 255};
    QColor text_{255, 255, 255};
    bool percent_ = false;
    mutable QImage cache_;
};

}  // namespace platform
