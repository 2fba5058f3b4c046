#pragma once
// The application object: start-up (one program per user), the tray icon, and exit.
#include <QObject>
#include <QPointer>
#include <memory>

#include "app/InstanceServer.h"
#include "app/MainFrame.h"
#include "platform/QtPlatform.h"

class CTallyplotView;
class CQtProfileStore;
class QSystemTrayIcon;

class CTallyplotApp : public QObject {
    Q_OBJECT
public:
    CTallyplotApp();
    ~CTallyplotApp() override;

    // False when this start ends at once (another Tallyplot took over).
    bool InitInstance();
    void ExitInstance();

    // Nothing happens on a desktop without a tray.
    void AddTrayIcon(CTallyplotView* pView);
    void RemoveTrayIcon();
    // The About box, over pOwner (the main window).
    static void OnAppAbout(QWidget* pOwner);
    // Raises this process's soft limit on open files to the hard limit, so that the program
    // does not run short of handles long before the system would let it.
    static void RaiseOpenFileLimit();
    // Writes the settings at exit, once the records have saved themselves into the store; a
    // failure is told in one message naming the file and the reason. False on a failure.
    static bool SaveSettings(CQtProfileStore& store);

    CMainFrame* GetMainFrame() const { return m_pFrame; }

private:
    CQtPlatform m_platform;
    std::unique_ptr<CQtProfileStore> m_pStore;
    CInstanceServer m_server;
    QPointer<CMainFrame> m_pFrame;
    QSystemTrayIcon* m_pTrayIcon = nullptr;
};

// The running application object, or nullptr (as in tests that build a window alone).
CTallyplotApp* TheApp();
