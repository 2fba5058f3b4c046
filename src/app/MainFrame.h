#pragma once
// The main window: menus, the command bar (a tool bar), the keys, and the view inside.
// Every command is one QAction shared by its menu item, button and keys.
#include <QMainWindow>
#include <map>
#include <string>

#include "platform/InstanceLink.h"

class CTallyplotView;
class IProfileStore;
class QAction;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(IProfileStore& store, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CTallyplotView* GetView() const { return m_pView; }
    // The action of a command number; nullptr for a number the program does not know.
    QAction* Action(int command) const;
    QToolBar* CommandBar() const { return m_pCommandBar; }
    bool IsSmallLayout() const { return m_bSmallLayout; }

    // A message from another program or from a second start; returns its result.
    int OnInstanceMessage(const InstanceMessage& message);
    // The view has switched to type.
    int OnGraphTypeChanged(int type);
    // Outside erase addressed to the main window: passed to the view.
    int OnFrameErase();
    // Brings the window forward; on Wayland with the token the compositor gave the start
    // that asked (without one, a compositor may only mark the window as wanting attention).
    void BringToForeground(const std::string& activationToken = {});
    // A table file handed over by another start: taken only when it is an absolute path to a
    // regular file that can be read, then opened as Open Table opens it. False when refused.
    bool OpenHandedFile(const std::string& path);
    // Applies the commands' enable rules.
    void UpdateCommandUI();

protected:
    // Takes Alt+H for Help Topics before any widget of this window sees it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void OnCommand(int command);

    bool m_bSmallLayout = false;
    CTallyplotView* m_pView = nullptr;
    QToolBar* m_pCommandBar = nullptr;
    std::map<int, QAction*> m_actions;
};
