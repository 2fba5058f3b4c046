// tallyplot [FILE]: the desktop program, opening FILE as Open Table does. With a Tallyplot
// already running in this session, the file (and the start's activation token) go to it.
#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "app/TallyplotApp.h"

namespace {

constexpr const char* kUsage = "usage: tallyplot [FILE]\n";

// Read before Qt starts: its X11 platform takes DESKTOP_STARTUP_ID out of the environment.
std::string LaunchToken()
{
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"})
        if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0')
            return value;
    return {};
}

}   // namespace

int main(int argc, char** argv)
{
    CTallyplotApp::RaiseOpenFileLimit();
    StartRequest request{LaunchToken(), {}};
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane, Inc."));
    QCoreApplication::setApplicationName(QStringLiteral("Tallyplot"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tallyplot"));
    QApplication::setQuitOnLastWindowClosed(true);

    // Qt has taken its own options out; what is left is at most one file ("--" before a name
    // that starts with '-').
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool separated = !arguments.isEmpty() && arguments.first() == QLatin1String("--");
    if (separated)
        arguments.removeFirst();
    if (!separated && !arguments.isEmpty() &&
        (arguments.first() == QLatin1String("-h") || arguments.first() == QLatin1String("--help"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (arguments.size() > 1 || (!separated && !arguments.isEmpty() && arguments.first().startsWith('-'))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!arguments.isEmpty())
        request.file = QFileInfo(arguments.first()).absoluteFilePath().toStdString();

    CTallyplotApp app;
    int exitCode = 0;
    if (!app.InitInstance(request, &exitCode))
        return exitCode;
    const int result = application.exec();
    app.ExitInstance();
    return result;
}
