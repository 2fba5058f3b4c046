#include "app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <span>

#include <sys/stat.h>
#include <unistd.h>

#include "app/CommandIds.h"
#include "app/TallyplotApp.h"
#include "app/TallyplotView.h"
#include "engine/GraphType.h"
#include "platform/Help.h"
#include "platform/Icons.h"
#include "platform/Platform.h"

namespace {

struct CommandSpec {
    int id;
    const char* text;   // the menu text; a name for commands with no menu item
    const char* keys;   // "; " between several keys
    int image;          // the full command bar's picture, or -1
    const char* toolTip;
};

constexpr CommandSpec kCommands[] = {
    {kCmdOpenTable, "&Open Table...\tCtrl+O", "Ctrl+O", -1, nullptr},
    {kCmdFollowFile, "&Follow File", "", -1, nullptr},
    {kCmdSaveAsBitmap, "&Save Graph as Bitmap...\tCtrl+S", "Ctrl+S", 0, "Save graph as bitmap (Ctrl+S)"},
    // Ctrl+C and Ctrl+Insert copy, as on every desktop; the tooltip names the key users know.
    {kCmdSendToClipboard, "Se&nd Graph to Clipboard\tCtrl+N", "Ctrl+N; Ctrl+C; Ctrl+Ins", 2,
     "Send graph to clipboard (Ctrl+C)"},
    {kCmdEraseData, "E&rase Current Data", "", -1, nullptr},
    {kCmdExit, "E&xit", "", -1, nullptr},
    // Ctrl+V and Shift+Insert paste, as on every desktop.
    {kCmdPaste, "Paste &Data from Clipboard\tCtrl+D", "Ctrl+D; Ctrl+V; Shift+Ins", 1,
     "Paste data from clipboard (Ctrl+D)"},
    {kCmdBrowseData, "&Browse Data...\tCtrl+B", "Ctrl+B", 5, "Browse data (Ctrl+B)"},
    {kCmdGraphType, "Graph Type...\tCtrl+T", "Ctrl+T", -1, nullptr},
    {kCmdProperties, "Graph &Properties...\tCtrl+P", "Ctrl+P", 4, "Edit properties (Ctrl+P)"},
    {kCmdGraphSize, "Graph Si&ze...\tCtrl+Z", "Ctrl+Z", 3, "Change size (Ctrl+Z)"},
    {kCmdGeneralPrefs, "&General Preferences...\tCtrl+G", "Ctrl+G", -1, nullptr},
    {kCmdScalingPrefs, "&Autoscaling Preferences...\tCtrl+A", "Ctrl+A", -1, nullptr},
    {kCmdColorUse, "Color &Use...\tCtrl+U", "Ctrl+U", -1, nullptr},
    {kCmdScreenBackground, "Screen Bac&kground color...\tCtrl+K", "Ctrl+K", -1, nullptr},
    // Alt+H is also the Help menu's mnemonic; the key wins (see eventFilter()).
    {kCmdHelpTopics, "&Help Topics", "F1", -1, nullptr},
    {kCmdShortcuts, "&Shortcuts...", "", -1, nullptr},
    {kCmdAbout, "&About Tallyplot...", "Alt+?", 13, "About Tallyplot"},
    {kCmdContactInfo, "&Contact Info...", "", -1, nullptr},
    {kCmdColumn, "Column", "Alt+C", 6, "Column"},
    {kCmdBar, "Bar", "Alt+B", 7, "Bar"},
    {kCmdDescBar, "Descriptive Bar", "Alt+D", 8, "Descriptive Bar"},
    {kCmdPie, "Pie", "Alt+P", 9, "Pie"},
    {kCmdScatter, "XY Scatter/Line", "Alt+S", 10, "Scatter/Line"},
    {kCmdLine, "Line", "Alt+L", 11, "Line"},
    {kCmdStock, "Stock", "Alt+K", 12, "Stock"},
    {kCmdFewerDigits, "Fewer Digits", "Ctrl+Left", -1, nullptr},
    {kCmdMoreDigits, "More Digits", "Ctrl+Right", -1, nullptr},
};

constexpr int kSeparator = 0;

struct MenuSpec {
    const char* title;
    std::span<const int> items;   // kSeparator between groups
};

constexpr int kFileMenu[] = {kCmdOpenTable, kCmdFollowFile, kCmdSaveAsBitmap, kCmdSendToClipboard,
                             kCmdEraseData, kSeparator,     kCmdExit};
constexpr int kEditMenu[] = {kCmdPaste,        kCmdBrowseData, kSeparator,          kCmdGraphType,
                             kCmdProperties,   kCmdGraphSize,  kSeparator,          kCmdGeneralPrefs,
                             kCmdScalingPrefs, kCmdColorUse,   kCmdScreenBackground};
constexpr int kHelpMenu[] = {kCmdHelpTopics, kCmdShortcuts, kSeparator, kCmdAbout, kCmdContactInfo};
constexpr MenuSpec kMenus[] = {{"&Tallyplot", kFileMenu}, {"&Edit", kEditMenu}, {"&Help", kHelpMenu}};

constexpr int kFullBar[] = {kSeparator,    kCmdSaveAsBitmap, kCmdPaste,      kCmdSendToClipboard, kSeparator,
                            kCmdGraphSize, kCmdProperties,   kCmdBrowseData, kSeparator,          kCmdColumn,
                            kCmdBar,       kCmdDescBar,      kCmdPie,        kCmdScatter,         kCmdLine,
                            kCmdStock,     kSeparator,       kCmdAbout,      kSeparator};
// The small bar's pictures are its own six, in button order.
constexpr int kSmallBar[] = {kSeparator,    kCmdSaveAsBitmap, kCmdPaste,      kCmdSendToClipboard,
                             kCmdGraphSize, kCmdProperties,   kCmdBrowseData, kSeparator};
constexpr int kSmallScreenWidth = 600;

bool IsHelpKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_H && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

const CommandSpec* FindCommand(int id)
{
    for (const CommandSpec& spec : kCommands)
        if (spec.id == id)
            return &spec;
    return nullptr;
}

}   // namespace

CMainFrame::CMainFrame(IProfileStore& store, QWidget* parent) : QMainWindow(parent)
{
    m_bSmallLayout = ThePlatform().GetScreenMetrics().screenWidth < kSmallScreenWidth;
    m_pView = new CTallyplotView(store, this);
    setCentralWidget(m_pView);
    CreateActions();
    CreateMenus();
    CreateToolBar();

    connect(m_pView, &CTallyplotView::GraphTypeChanged, this, &CMainFrame::OnGraphTypeChanged);
    connect(m_pView, &CTallyplotView::CommandStateChanged, this, &CMainFrame::UpdateCommandUI);
    connect(m_pView, &CTallyplotView::ActivateRequested, this, [this] { BringToForeground(); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::UpdateCommandUI);

    const ScreenMetrics metrics = ThePlatform().GetScreenMetrics();
    resize(std::min(760, std::max(320, metrics.workWidth)), std::min(480, std::max(240, metrics.workHeight)));
    m_pView->setFocus();
    setAcceptDrops(true);   // table files and text, anywhere on the window
    UpdateCommandUI();
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::Action(int command) const
{
    auto it = m_actions.find(command);
    return it != m_actions.end() ? it->second : nullptr;
}

void CMainFrame::CreateActions()
{
    for (const CommandSpec& spec : kCommands) {
        auto* pAction = new QAction(QString::fromUtf8(spec.text), this);
        QList<QKeySequence> keys;
        for (const QString& key : QString::fromLatin1(spec.keys).split(QStringLiteral("; "), Qt::SkipEmptyParts))
            keys.append(QKeySequence::fromString(key, QKeySequence::PortableText));
        pAction->setShortcuts(keys);
        if (spec.toolTip != nullptr)
            pAction->setToolTip(QString::fromUtf8(spec.toolTip));
        if (GraphTypeOfCommand(spec.id) != 0 || spec.id == kCmdFollowFile)
            pAction->setCheckable(true);
        const int id = spec.id;
        connect(pAction, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // Keys of commands without a menu item or button still reach the window.
        addAction(pAction);
        m_actions[spec.id] = pAction;
    }
}

void CMainFrame::CreateMenus()
{
    for (const MenuSpec& menuSpec : kMenus) {
        QMenu* pMenu = menuBar()->addMenu(QString::fromUtf8(menuSpec.title));
        for (int id : menuSpec.items) {
            if (id == kSeparator)
                pMenu->addSeparator();
            else
                pMenu->addAction(Action(id));
        }
        connect(pMenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    }
}

void CMainFrame::CreateToolBar()
{
    m_pCommandBar = addToolBar(QStringLiteral("Commands"));
    m_pCommandBar->setObjectName(QStringLiteral("CommandBar"));
    m_pCommandBar->setMovable(false);
    m_pCommandBar->setFloatable(false);
    m_pCommandBar->setIconSize(QSize(16, 16));
    m_pCommandBar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    const std::span<const int> buttons =
        m_bSmallLayout ? std::span<const int>(kSmallBar) : std::span<const int>(kFullBar);
    int smallImage = 0;
    for (int id : buttons) {
        if (id == kSeparator) {
            m_pCommandBar->addSeparator();
            continue;
        }
        QAction* pAction = Action(id);
        pAction->setIcon(m_bSmallLayout ? ToolbarIcon(smallImage++, true) : ToolbarIcon(FindCommand(id)->image, false));
        m_pCommandBar->addAction(pAction);
    }
}

void CMainFrame::OnCommand(int command)
{
    if (int type = GraphTypeOfCommand(command); type != 0) {
        m_pView->SetGraphType(type);
        return;
    }
    switch (command) {
    case kCmdSendToClipboard: m_pView->OnSendToClipboard(); break;
    case kCmdOpenTable: m_pView->OnOpenTable(); break;
    case kCmdFollowFile: m_pView->OnFollowFile(); break;
    case kCmdSaveAsBitmap: m_pView->OnSaveAsBitmap(); break;
    case kCmdEraseData: m_pView->OnEraseData(); break;
    case kCmdExit: close(); break;
    case kCmdPaste: m_pView->OnPaste(); break;
    case kCmdBrowseData: m_pView->OnBrowseData(); break;
    case kCmdGraphType: m_pView->OnGraphTypeDialog(); break;
    case kCmdProperties: m_pView->OnProperties(); break;
    case kCmdGraphSize: m_pView->OnGraphSize(); break;
    case kCmdGeneralPrefs: m_pView->OnGeneralPreferences(); break;
    case kCmdScalingPrefs: m_pView->OnScalingPreferences(); break;
    case kCmdColorUse: m_pView->OnColorUse(); break;
    case kCmdScreenBackground: m_pView->OnScreenBackground(); break;
    case kCmdHelpTopics: ShowHelpContents(); break;
    case kCmdShortcuts: m_pView->OnShortcuts(); break;
    case kCmdAbout: CTallyplotApp::OnAppAbout(this); break;
    case kCmdContactInfo: m_pView->OnContactInfo(); break;
    case kCmdFewerDigits: m_pView->OnFewerDigits(); break;
    case kCmdMoreDigits: m_pView->OnMoreDigits(); break;
    default: break;
    }
    UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI()
{
    const bool hasData = m_pView->HasData();
    for (int id : {kCmdSaveAsBitmap, kCmdSendToClipboard, kCmdEraseData})
        Action(id)->setEnabled(hasData);
    Action(kCmdPaste)->setEnabled(m_pView->CanPaste());
    Action(kCmdFollowFile)->setEnabled(m_pView->CanFollow());
    Action(kCmdFollowFile)->setChecked(m_pView->IsFollowing());
}

namespace {

// The first local file of a drop, empty when it holds none.
QString DroppedFile(const QMimeData& data)
{
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

// Files are taken only from this machine; a link dragged from a browser is no table, though
// it comes with its address as text.
bool IsTableDrop(const QMimeData* pData)
{
    return pData != nullptr && (pData->hasUrls() ? !DroppedFile(*pData).isEmpty() : pData->hasText());
}

}   // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (IsTableDrop(event->mimeData()))
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QMimeData* pData = event->mimeData();
    if (!IsTableDrop(pData))
        return;
    event->acceptProposedAction();
    // Dropping from a file manager brings the window forward, where the questions show.
    activateWindow();
    if (const QString file = DroppedFile(*pData); !file.isEmpty())
        m_pView->OpenTableFile(file);
    else if (pData->hasText())
        m_pView->PasteDroppedText(pData->text());
    UpdateCommandUI();
}

int CMainFrame::OnGraphTypeChanged(int type)
{
    for (int t = kGraphColumn; t <= kGraphStock; ++t)
        Action(GraphTypeCommand(t))->setChecked(false);
    if (IsGraphType(type))
        Action(GraphTypeCommand(type))->setChecked(true);
    return 1;
}

int CMainFrame::OnFrameErase() { return m_pView->OnEraseMessage(); }

int CMainFrame::OnInstanceMessage(const InstanceMessage& message)
{
    switch (message.id) {
    case kMsgActivate: BringToForeground(message.text); return 1;
    case kMsgOpenFile: return OpenHandedFile(message.text) ? 1 : 0;
    case kMsgFrameErase: return OnFrameErase();
    case kMsgSetGraphType: return m_pView->OnSetGraphTypeMessage(message.param);
    case kMsgEraseData: return m_pView->OnEraseMessage();
    default: return 0;
    }
}

void CMainFrame::BringToForeground(const std::string& activationToken)
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    // Qt's Wayland shell hands the compositor the token it finds in the environment when the
    // window asks to be activated; X11 needs none.
    const bool useToken =
        !activationToken.empty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (useToken)
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(activationToken));
    activateWindow();
    if (useToken)
        qunsetenv("XDG_ACTIVATION_TOKEN");
}

bool CMainFrame::OpenHandedFile(const std::string& path)
{
    // The path comes from outside the program: nothing but its being a readable regular file
    // is taken on trust (a pipe or a device would hold the window).
    struct stat st {};
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos || stat(path.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode) || access(path.c_str(), R_OK) != 0)
        return false;
    // Opened once this message is answered, so that a question the opening asks does not keep
    // the other start waiting.
    const QString file = QString::fromStdString(path);
    QTimer::singleShot(0, this, [this, file] {
        m_pView->OpenTableFile(file);
        UpdateCommandUI();
    });
    return true;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Alt+H is also the Help menu's mnemonic, and once a tap of Alt has put the menu bar in
    // keyboard mode the bar takes every key itself: so the key is claimed here, ahead of both,
    // for any widget of this window while no menu is open.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* pWidget = qobject_cast<QWidget*>(watched);
    if (!IsHelpKey(static_cast<QKeyEvent*>(event)) || pWidget == nullptr || pWidget->window() != this ||
        QApplication::activePopupWidget() != nullptr)
        return false;
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        m_pView->setFocus();   // also ends the menu bar's keyboard mode
        Action(kCmdHelpTopics)->trigger();
    }
    return true;
}
