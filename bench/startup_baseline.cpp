// Start-up baseline for bench/startup.sh: the smallest Widgets program shown
// the way Corvane shows its main window (maximised), which quits right after
// its first paint.
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>

namespace {

class FirstPaint : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(48, 54, 68));
        if (!done_) {
            done_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Baseline"));
    frame.setGeometry(10, 0, 1010, 740);
    frame.setCentralWidget(new FirstPaint);
    frame.showMaximized();
    return QApplication::exec();
}
