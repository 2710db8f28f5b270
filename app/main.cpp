// The tarnwick program: start-up, the event loop, shutdown.

#include "app/frame/CBrovanelApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarnwick"));
    tk::frame::CBrovanelApp theApp;
    if (!theApp.InitInstance(QApplication::arguments().mid(1)))
        return theApp.exitCode();
    const int result = QApplication::exec();
    theApp.ExitInstance();
    return result;
}
