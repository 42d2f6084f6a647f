#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Brevik"));
    frame.setGeometry(60, 80, 920, 600);
    frame.show();
    return app.exec();
}
