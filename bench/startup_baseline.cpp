// Start-up baseline for bench/startup.sh: the smallest Widgets program shown
// the way Corvane shows its main window (maximised), which quits right after
// its first paint. It takes no arguments: --help prints its usage, anything
// else is refused before a window is made.
#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

const char* kUsage =
    "usage: startup_baseline\n"
    "Shows the smallest Qt Widgets main window, maximised as Corvane shows its own,\n"
    "and ends right after its first paint: what bench/startup.sh times Corvane's\n"
    "start against. Takes no arguments.\n";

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
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "startup_baseline: %s %s\n%s", argv[1][0] == '-' ? "unknown option" : "unexpected argument",
                     argv[1], kUsage);
        return 2;
    }
    QApplication application(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Baseline"));
    frame.setGeometry(10, 0, 1010, 740);
    frame.setCentralWidget(new FirstPaint);
    frame.showMaximized();
    return QApplication::exec();
}
