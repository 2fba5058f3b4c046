/*
 * Holds the single application object, which TheApp returns. The constructor connects the instance
 * server to the main window, and connects quit signals and the session's commit request to their
 * handlers. InitInstance asks CSingleInstance whether this start runs, and only then builds the
 * profile store, fonts and main window. ExitInstance takes these down and writes the settings
 * last, and the tray icon and its menu send their clicks to the view.
 */
#include "app/TallyplotApp.h"

#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <cstdio>

#include <sys/resource.h>

#include "app/MainFrame.h"
#include "app/QuitSignals.h"
#include "app/SingleInstance.h"
#include "app/TallyplotView.h"
#include "dialogs/AboutDlg.h"
#include "engine/GraphFonts.h"
#include "platform/Icons.h"
#include "qtsettings/QtProfileStore.h"
#include "resources/StringTable.h"

namespace {

CTallyplotApp* g_pApp = nullptr;

// A single click, and any activation not listed, counts as a left button press.
int TrayMouseMessage(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick: return kTrayLeftDoubleClick;
    case QSystemTrayIcon::Context: return kTrayRightButtonUp;
    case QSystemTrayIcon::MiddleClick: return kTrayMiddleButtonUp;
    default: return kTrayLeftButtonDown;
    }
}

}   // namespace

CTallyplotApp* TheApp() { return g_pApp; }

// Messages that arrive before the window exists or after it is gone are answered with 0.
CTallyplotApp::CTallyplotApp(IPlatform* pPlatform)
    : m_server([this](const InstanceMessage& message) { return m_pFrame ? m_pFrame->OnInstanceMessage(message) : 0; }),
      m_pQuitSignals(new CQuitSignals(this))
{
    g_pApp = this;
    // The given platform, or this object's own Qt one, serves ThePlatform until the destructor
    // resets it.
    SetPlatform(pPlatform != nullptr ? pPlatform : &m_platform);
    connect(m_pQuitSignals, &CQuitSignals::QuitRequested, this, &CTallyplotApp::OnQuitSignal);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &CTallyplotApp::OnCommitData);
}

CTallyplotApp::~CTallyplotApp()
{
    SetPlatform(nullptr);
    g_pApp = nullptr;
}

bool CTallyplotApp::InitInstance(const StartRequest& request, int* pExitCode)
{
    // -1 marks the only case that goes on running; 0 and 1 are exit codes for a start that ends.
    int exitCode = 0;
    switch (CSingleInstance(InstanceSocketPath(), request.activationToken, request.file).Start(m_server)) {
    case StartDecision::HandedOver: break;
    case StartDecision::FileRefused:
        std::fprintf(stderr, "tallyplot: %s: not a regular file that can be read\n", request.file.c_str());
        exitCode = 1;
        break;
    case StartDecision::NotAnswering:
        std::fprintf(stderr, "tallyplot: a Tallyplot already running does not answer\n");
        exitCode = 1;
        break;
    case StartDecision::RunHere: exitCode = -1; break;
    }
    if (exitCode >= 0) {
        if (pExitCode != nullptr)
            *pExitCode = exitCode;
        return false;
    }
    // Built only after the single-instance check, so a start that hands over creates no store and
    // no window.
    m_pStore = std::make_unique<CQtProfileStore>();
    CreateGraphFonts();
    m_pFrame = new CMainFrame(*m_pStore);
    // The window is deleted when closed and the QPointer then reads null, so ExitInstance deletes
    // only a window that is still open.
    m_pFrame->setAttribute(Qt::WA_DeleteOnClose);
    m_pFrame->show();
    m_pFrame->GetView()->OnInitialUpdate();
    // The view's initial update runs first, then any given file goes to the view.
    if (!request.file.empty())
        m_pFrame->GetView()->OpenTableFile(QString::fromStdString(request.file));
    return true;
}

void CTallyplotApp::OnQuitSignal(int)
{
    // Every loop ends, a modal dialog's included, and main() then runs ExitInstance.
    QCoreApplication::exit(0);
}

void CTallyplotApp::OnCommitData()
{
    // The view saves its settings into the store first, and the store is synced afterwards.
    if (m_pFrame)
        m_pFrame->GetView()->SaveSettings();
    if (m_pStore)
        SaveSettings(*m_pStore);
}

void CTallyplotApp::RaiseOpenFileLimit()
{
    rlimit limit{};
    // The limit is raised only when it is below the hard limit; a failing setrlimit leaves it as
    // it was.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void CTallyplotApp::ExitInstance()
{
    // Closing the window has normally destroyed it (and saved the settings) already.
    delete m_pFrame.data();
    m_server.Close();
    RemoveTrayIcon();
    DeleteGraphFonts();
    // Settings are written after the window and the tray are gone, and the store is released after
    // that.
    if (m_pStore)
        SaveSettings(*m_pStore);
    m_pStore.reset();
}

void CTallyplotApp::AddTrayIcon(CTallyplotView* pView)
{
    // A second call, or a desktop without a tray, adds nothing.
    if (m_pTrayIcon != nullptr || !ThePlatform().IsSystemTrayAvailable())
        return;
    m_pTrayIcon = new QSystemTrayIcon(AppIcon(), this);
    // The view is the context object, so the connection ends when the view is destroyed.
    connect(m_pTrayIcon, &QSystemTrayIcon::activated, pView,
            [pView](QSystemTrayIcon::ActivationReason reason) { pView->OnTrayNotify(TrayMouseMessage(reason)); });
    // The menu has no parent; RemoveTrayIcon deletes it.
    m_pTrayMenu = new QMenu;
    m_pTrayMenu->addAction(QStringLiteral("Paste"), pView, [pView] { pView->OnTrayNotify(kTrayLeftDoubleClick); });
    m_pTrayMenu->addAction(QStringLiteral("Show Tallyplot"), pView, [pView] { emit pView->ActivateRequested(); });
    m_pTrayMenu->addSeparator();
    m_pTrayMenu->addAction(QStringLiteral("Exit"), pView, [pView] { pView->window()->close(); });
    m_pTrayIcon->setContextMenu(m_pTrayMenu);
    m_pTrayIcon->show();
}

void CTallyplotApp::RemoveTrayIcon()
{
    // The icon goes before its context menu, so it never holds a deleted menu.
    delete m_pTrayIcon;
    m_pTrayIcon = nullptr;
    delete m_pTrayMenu;
    m_pTrayMenu = nullptr;
}

bool CTallyplotApp::SaveSettings(CQtProfileStore& store)
{
    std::string reason;
    if (store.Sync(&reason))
        return true;
    // The file path and the reason are filled into the numbered text as plain values.
    ThePlatform().MessageBox(nullptr, FillText(LoadText(kTextSettingsSaveFailed), {store.Path() + "\n" + reason}),
                             "Tallyplot Error", kMbOk, kMbIconExclamation);
    return false;
}

void CTallyplotApp::OnAppAbout(QWidget* pOwner)
{
    // Modal; returns when the box is closed.
    CAboutDlg dlg(pOwner);
    dlg.DoModal();
}
