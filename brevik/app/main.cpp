// Brevik: sets up a four-output loudspeaker processor over a serial line.
// A program file named on the command line is opened at start.
#include <QApplication>

#include "brevik/app/BrevikApp.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Brevik"));

    brevik::CBrevikApp theApp(QApplication::arguments());
    if (!theApp.InitInstance())
        return 1;
    return QApplication::exec();
}
