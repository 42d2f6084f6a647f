#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Corvane"));
    frame.setGeometry(10, 0, 1010, 740);
    frame.showMaximized();
    return app.exec();
}
