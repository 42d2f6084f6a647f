#pragma once
// The gallery's window: a grid of cells, each a control in a fixed-size
// holder with a caption below it, row titles at the left, on slate.
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace gallery {

inline const QColor kSlate(48, 54, 68);

// One cell of the gallery: a control, placed by the caller, under a caption.
class Gallery : public QWidget {
public:
    Gallery()
    {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, kSlate);
        pal.setColor(QPalette::WindowText, Qt::white);
        setPalette(pal);
        setAutoFillBackground(true);
        layout_ = new QGridLayout(this);
        layout_->setHorizontalSpacing(14);
        layout_->setVerticalSpacing(6);
    }

    // A row title at the start of a row.
    void Title(int row, const QString& text)
    {
        auto* label = new QLabel(text, this);
        label->setStyleSheet("font-weight: bold; color: white;");
        layout_->addWidget(label, row * 2, 0, 2, 1, Qt::AlignTop | Qt::AlignLeft);
    }

    // A control in a fixed-size holder with a caption below it.
    template <class T>
    T* Cell(int row, int column, const QString& caption, QSize size, int columnSpan = 1)
    {
        auto* holder = new QWidget(this);
        holder->setFixedSize(size);
        auto* control = new T(holder);
        control->setGeometry(0, 0, size.width(), size.height());
        layout_->addWidget(holder, row * 2, column, 1, columnSpan, Qt::AlignLeft | Qt::AlignBottom);
        auto* label = new QLabel(caption, this);
        label->setStyleSheet("color: #d0d0d0; font-size: 10px;");
        layout_->addWidget(label, row * 2 + 1, column, 1, columnSpan, Qt::AlignLeft | Qt::AlignTop);
        return control;
    }

private:
    QGridLayout* layout_;
};

}  // namespace gallery
