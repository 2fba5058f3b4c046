#pragma once
// The application object: start-up (one program per user and session), the tray icon, and
// exit (by the window, by a quit signal, or by the session's end).
#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

#include "app/InstanceServer.h"
#include "app/MainFrame.h"
#include "platform/QtPlatform.h"

class CTallyplotView;
class CQtProfileStore;
class CQuitSignals;
class QMenu;
class QSystemTrayIcon;

// What a start was given: the token its launcher gave it to bring a window forward
// ($XDG_ACTIVATION_TOKEN, or $DESKTOP_STARTUP_ID on X11), and a table file to open.
struct StartRequest {
    std::string activationToken;
    std::string file;   // absolute; empty for none
};

class CTallyplotApp : public QObject {
    Q_OBJECT
public:
    // The platform is the desktop's unless one is given (tests give theirs).
    explicit CTallyplotApp(IPlatform* pPlatform = nullptr);
    ~CTallyplotApp() override;

    // False when this start ends at once (another Tallyplot took over, or refused the file:
    // *pExitCode says which, 0 for a hand-over).
    bool InitInstance(const StartRequest& request = {}, int* pExitCode = nullptr);
    void ExitInstance();

    // Nothing happens on a desktop without a tray: the window is then the program, and
    // closing it ends the program as Exit does.
    void AddTrayIcon(CTallyplotView* pView);
    void RemoveTrayIcon();
    QSystemTrayIcon* TrayIcon() const { return m_pTrayIcon; }
    // The tray icon's menu: Paste (as a double click), Show Tallyplot, Exit.
    QMenu* TrayMenu() const { return m_pTrayMenu; }
    // The About box, over pOwner (the main window).
    static void OnAppAbout(QWidget* pOwner);
    // Raises this process's soft limit on open files to the hard limit, so that the program
    // does not run short of handles long before the system would let it.
    static void RaiseOpenFileLimit();
    // Writes the settings at exit, once the records have saved themselves into the store; a
    // failure is told in one message naming the file and the reason. False on a failure.
    static bool SaveSettings(CQtProfileStore& store);

    CMainFrame* GetMainFrame() const { return m_pFrame; }
    CQtProfileStore* GetStore() const { return m_pStore.get(); }

private:
    // A quit signal: ends the program's event loops, so that it ends as Exit ends it.
    void OnQuitSignal(int signalNumber);
    // The session manager asks for the program's data before the session ends.
    void OnCommitData();

    CQtPlatform m_platform;
    std::unique_ptr<CQtProfileStore> m_pStore;
    CInstanceServer m_server;
    QPointer<CMainFrame> m_pFrame;
    QSystemTrayIcon* m_pTrayIcon = nullptr;
    QMenu* m_pTrayMenu = nullptr;
    CQuitSignals* m_pQuitSignals;
};

// The running application object, or nullptr (as in tests that build a window alone).
CTallyplotApp* TheApp();
