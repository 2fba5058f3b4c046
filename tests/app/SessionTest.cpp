// The program's life on the desktop: quit signals and the session's end write the settings as
// Exit does, the window is the program when there is no tray, and the tray icon's menu.
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <csignal>

#include <sys/stat.h>

#include "AppFixture.h"
#include "app/TallyplotApp.h"
#include "qtsettings/QtProfileStore.h"
#include "settings/IniProfileStore.h"

namespace {

// Runs the program's event loop as main() does, with act run inside it; the loop's result,
// or 99 when nothing ended it within a few seconds.
int RunProgram(const std::function<void()>& act)
{
    QTimer::singleShot(0, act);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    return QApplication::exec();
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

}   // namespace

// SIGTERM (a session's end), SIGINT and SIGHUP end the program as Exit does: the settings are
// written and the socket is removed.
TEST_F(AppTest, QuitSignalsWriteTheSettingsAndRemoveTheSocket)
{
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        std::string storePath;
        {
            CTallyplotApp app(&platform);
            ASSERT_TRUE(app.InitInstance());
            storePath = app.GetStore()->Path();
            const std::string socketPath = InstanceSocketPath();
            EXPECT_TRUE(Exists(socketPath));
            app.GetMainFrame()->GetView()->SetGraphType(2 + signalNumber % 5);
            EXPECT_EQ(RunProgram([signalNumber] { std::raise(signalNumber); }), 0);
            app.ExitInstance();
            EXPECT_FALSE(Exists(socketPath));
        }
        SetPlatform(&platform);
        EXPECT_EQ(CIniProfileStore(storePath).GetInt("Preferences", "Type", 0), 2 + signalNumber % 5);
    }
}

// Without a tray, nothing depends on the icon: none is made, and closing the window ends the
// program with its settings written.
TEST_F(AppTest, WithoutATrayClosingTheWindowEndsTheProgram)
{
    platform.trayAvailable = false;
    std::string storePath;
    {
        CTallyplotApp app(&platform);
        ASSERT_TRUE(app.InitInstance());
        storePath = app.GetStore()->Path();
        EXPECT_EQ(app.TrayIcon(), nullptr);
        app.GetMainFrame()->GetView()->SetGraphType(6);
        CMainFrame* pFrame = app.GetMainFrame();
        EXPECT_EQ(RunProgram([pFrame] { pFrame->close(); }), 0);
        app.ExitInstance();
    }
    SetPlatform(&platform);
    EXPECT_EQ(CIniProfileStore(storePath).GetInt("Preferences", "Type", 0), 6);
}

// The tray icon's menu: Paste (as the double click), Show Tallyplot, Exit.
TEST_F(AppTest, TrayMenuPastesShowsAndExits)
{
    CTallyplotApp app(&platform);
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.TrayIcon(), nullptr);
    QMenu* pMenu = app.TrayMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(app.TrayIcon()->contextMenu(), pMenu);
    QStringList texts;
    for (QAction* pAction : pMenu->actions())
        texts << (pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
    ASSERT_EQ(texts, QStringList({"Paste", "Show Tallyplot", "-", "Exit"}));

    CMainFrame* pFrame = app.GetMainFrame();
    pFrame->showMinimized();
    SetClipboardText("a\t1\nb\t2");
    pMenu->actions()[0]->trigger();
    EXPECT_TRUE(pFrame->GetView()->HasData());
    EXPECT_FALSE(pFrame->isMinimized());

    pFrame->showMinimized();
    pMenu->actions()[1]->trigger();
    EXPECT_FALSE(pFrame->isMinimized());

    EXPECT_EQ(RunProgram([pMenu] { pMenu->actions()[3]->trigger(); }), 0);
    app.ExitInstance();
    SetPlatform(&platform);
}

// The session manager asks for the data before the session ends: the view writes its
// records into the store then, without waiting for its end.
TEST_F(AppTest, TheViewWritesItsSettingsWhenAsked)
{
    Start();
    View().SetGraphType(3);
    EXPECT_FALSE(store.Contains("Preferences", "Type"));
    View().SaveSettings();
    EXPECT_EQ(store.GetInt("Preferences", "Type", 0), 3);
}
