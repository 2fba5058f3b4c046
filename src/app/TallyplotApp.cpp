#include "app/TallyplotApp.h"

#include <QSystemTrayIcon>
#include <cstdio>

#include <sys/resource.h>

#include "app/MainFrame.h"
#include "app/SingleInstance.h"
#include "app/TallyplotView.h"
#include "dialogs/AboutDlg.h"
#include "engine/GraphFonts.h"
#include "platform/Icons.h"
#include "qtsettings/QtProfileStore.h"
#include "resources/StringTable.h"

namespace {

CTallyplotApp* g_pApp = nullptr;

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

CTallyplotApp::CTallyplotApp()
    : m_server([this](const InstanceMessage& message) { return m_pFrame ? m_pFrame->OnInstanceMessage(message) : 0; })
{
    g_pApp = this;
    SetPlatform(&m_platform);
}

CTallyplotApp::~CTallyplotApp()
{
    SetPlatform(nullptr);
    g_pApp = nullptr;
}

bool CTallyplotApp::InitInstance()
{
    switch (CSingleInstance(InstanceSocketPath()).Start(m_server)) {
    case StartDecision::HandedOver: return false;
    case StartDecision::NotAnswering:
        std::fprintf(stderr, "tallyplot: a Tallyplot already running does not answer\n");
        return false;
    case StartDecision::RunHere: break;
    }
    m_pStore = std::make_unique<CQtProfileStore>();
    CreateGraphFonts();
    m_pFrame = new CMainFrame(*m_pStore);
    m_pFrame->setAttribute(Qt::WA_DeleteOnClose);
    m_pFrame->show();
    m_pFrame->GetView()->OnInitialUpdate();
    return true;
}

void CTallyplotApp::RaiseOpenFileLimit()
{
    rlimit limit{};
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
    if (m_pStore)
        SaveSettings(*m_pStore);
    m_pStore.reset();
}

void CTallyplotApp::AddTrayIcon(CTallyplotView* pView)
{
    if (m_pTrayIcon != nullptr || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_pTrayIcon = new QSystemTrayIcon(AppIcon(), this);
    connect(m_pTrayIcon, &QSystemTrayIcon::activated, pView,
            [pView](QSystemTrayIcon::ActivationReason reason) { pView->OnTrayNotify(TrayMouseMessage(reason)); });
    m_pTrayIcon->show();
}

void CTallyplotApp::RemoveTrayIcon()
{
    delete m_pTrayIcon;
    m_pTrayIcon = nullptr;
}

bool CTallyplotApp::SaveSettings(CQtProfileStore& store)
{
    std::string reason;
    if (store.Sync(&reason))
        return true;
    ThePlatform().MessageBox(nullptr, FillText(LoadText(kTextSettingsSaveFailed), {store.Path() + "\n" + reason}),
                             "Tallyplot Error", kMbOk, kMbIconExclamation);
    return false;
}

void CTallyplotApp::OnAppAbout(QWidget* pOwner)
{
    CAboutDlg dlg(pOwner);
    dlg.DoModal();
}
