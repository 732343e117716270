#pragma once

#include "CWnd.h"

#include <map>

class CStatusBar;
class CToolBar;
class QAction;
class QMainWindow;

// A frame window over a main window: a menu bar from a menu table, toolbars
// and a status bar, and the view, which fills the client area. A command of
// a menu item, toolbar button or shortcut goes to the view first, then the
// frame, then the application (when it handles commands); the items' enabled
// and checked states come from the same route's update handlers, before a
// menu opens and after every command. An item nobody handles is disabled.
// The frame handles Exit and the toolbar and status bar switches itself.
class CFrameWnd : public CWnd
{
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame (hidden) with the menu of that id, then OnCreate;
    // FALSE, and no window, when OnCreate fails.
    BOOL LoadFrame(UINT resourceId, const QString& title = QString());

    // The view that gets commands first and fills the client area.
    void SetActiveView(CWnd* view);
    CWnd* GetActiveView() const { return m_activeView; }

    // Offers the command (ui null) or its update to the view, the frame and
    // the application; FALSE when none handled it.
    BOOL RouteCommand(UINT id, CCmdUI* ui);
    // Runs the command as its item would, then updates the items. FALSE for
    // a disabled or unknown command.
    BOOL ExecuteCommand(UINT id);
    // Asks the update handlers for every item.
    void UpdateCommandUI();

    void CheckMenuItem(UINT id, bool checked);
    bool IsCommandChecked(UINT id) const;
    bool IsCommandEnabled(UINT id) const;
    // The action behind the command's items, null for an id without one.
    QAction* GetCommandAction(UINT id) const;
    // Menu titles and item labels as the user sees them, "&" kept, one line
    // each; items indented by two blanks.
    QStringList GetMenuListing() const;

    // The status bar's message pane (the idle prompt when empty).
    void SetMessageText(const QString& text);

    // The prompt and tooltip of a command, "prompt\ntip"; from the string
    // table by default.
    virtual QString GetMessageString(UINT id) const;

    QMainWindow* GetMainWindow() const;

    // Docking is on all sides; a toolbar docks at the top.
    void EnableDocking(DWORD sides);
    void DockControlBar(CToolBar* bar);

protected:
    // After the window exists: create the view and the bars; -1 fails.
    virtual int OnCreate();
    QWidget* CreateWidget(QWidget* parent) override;
    // Ends the program's event loop when this is its main window, then goes.
    void OnClose() override;

private:
    friend class CToolBar;
    friend class CStatusBar;

    QAction* ActionFor(UINT id, const QString& label);
    static void SetChecked(QAction* action, bool checked);
    void BuildMenu(UINT resourceId);

    std::map<UINT, QAction*> m_actions;
    CWnd* m_activeView = nullptr;
    CToolBar* m_toolBar = nullptr;
    CStatusBar* m_statusBar = nullptr;
};
