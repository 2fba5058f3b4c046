// tallyplot: the desktop program. It has no options of its own.
#include <QApplication>

#include "app/TallyplotApp.h"

int main(int argc, char** argv)
{
    CTallyplotApp::RaiseOpenFileLimit();
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane, Inc."));
    QCoreApplication::setApplicationName(QStringLiteral("Tallyplot"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tallyplot"));
    QApplication::setQuitOnLastWindowClosed(true);

    CTallyplotApp app;
    if (!app.InitInstance())
        return 0;
    const int result = application.exec();
    app.ExitInstance();
    return result;
}
