// Corvane: sets up Tarvo, Selka, Wenro and Ulmo processors over a serial line.
//
// --quit-after-first-paint (or CORVANE_QUIT_AFTER_FIRST_PAINT=1) ends the
// program right after the model chooser was first painted, for start-up
// timing.
#include <QApplication>
#include <QTimer>
#include <cstring>

#include "corvane/app/CorvaneApp.h"
#include "corvane/app/CorvaneView.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane"));

    bool quitAfterFirstPaint = qEnvironmentVariableIntValue("CORVANE_QUIT_AFTER_FIRST_PAINT") != 0;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quit-after-first-paint") == 0)
            quitAfterFirstPaint = true;
    if (quitAfterFirstPaint)
        corvane::CCorvaneView::SetFirstPaintHook([] { QCoreApplication::quit(); });

    corvane::CCorvaneApp theApp;
    if (!theApp.InitInstance())
        return 1;
    return QApplication::exec();
}
