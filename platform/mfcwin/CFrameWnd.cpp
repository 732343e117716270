/*
 * Builds a frame on a QMainWindow. LoadFrame creates the window, fills the menu bar from a menu
 * table, calls OnCreate and then refreshes the items. Each command id gets one QAction, and
 * triggering it runs ExecuteCommand, which offers the id to the active view, the frame and the
 * application in turn. UpdateCommandUI sends a CCmdUI for every known id down the same route and
 * copies its enabled and checked answers onto the action. It runs before a menu opens and after
 * every command.
 */
#include "CFrameWnd.h"

#include "AfxCommandIds.h"
#include "AfxMenuResource.h"
#include "AfxStringResource.h"
#include "AFX_MODULE_STATE.h"
#include "CCmdUI.h"
#include "CStatusBar.h"
#include "CToolBar.h"
#include "CWinApp.h"
#include "CWndWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

CFrameWnd::CFrameWnd()
{
    // The handlers are registered in the constructor, so they are in place before LoadFrame routes
    // any update.
    OnCommand(ID_APP_EXIT, [this] { OnClose(); });
    OnCommand(ID_VIEW_TOOLBAR, [this] {
        if (m_toolBar)
            m_toolBar->ShowBar(!m_toolBar->IsBarVisible());
    });
    OnUpdateCommand(ID_VIEW_TOOLBAR, [this](CCmdUI* ui) {
        ui->Enable(m_toolBar != nullptr);
        ui->SetCheck(m_toolBar && m_toolBar->IsBarVisible());
    });
    OnCommand(ID_VIEW_STATUS_BAR, [this] {
        if (m_statusBar)
            m_statusBar->ShowBar(!m_statusBar->IsBarVisible());
    });
    OnUpdateCommand(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) {
        ui->Enable(m_statusBar != nullptr);
        ui->SetCheck(m_statusBar && m_statusBar->IsBarVisible());
    });
}

CFrameWnd::~CFrameWnd()
{
    DestroyWindow();
}

QWidget* CFrameWnd::CreateWidget(QWidget* parent)
{
    return new CWndWidget<QMainWindow>(*this, parent);
}

QMainWindow* CFrameWnd::GetMainWindow() const
{
    return qobject_cast<QMainWindow*>(GetQWidget());
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, const QString& title)
{
    // The window must exist first, since BuildMenu adds its menus to the main window's menu bar.
    if (!Create(RECT{0, 0, 640, 480}))
        return FALSE;
    SetWindowText(title);
    BuildMenu(resourceId);
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    // OnCreate has made the view and the bars by now, so the first update reaches their handlers.
    UpdateCommandUI();
    return TRUE;
}

int CFrameWnd::OnCreate()
{
    return 0;
}

void CFrameWnd::BuildMenu(UINT resourceId)
{
    const AFX_MENU_RESOURCE* resource = AfxFindMenuResource(resourceId);
    if (!resource)
        return;
    QMenu* menu = nullptr;
    for (std::size_t i = 0; i < resource->count; ++i) {
        const AFX_MENU_ITEM& item = resource->items[i];
        const QString text = QString::fromWCharArray(item.text ? item.text : L"");
        if (item.flags & MF_POPUP) {
            menu = GetMainWindow()->menuBar()->addMenu(text);
            // Each popup refreshes all items just before it opens, so the states shown stay
            // current.
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { UpdateCommandUI(); });
        } else if (!menu) {
            // Items before the first popup have no menu to go into and are dropped.
            continue;
        } else if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
        } else {
            // A command listed twice shares one action, so both items show the same state.
            QAction* action = ActionFor(item.nID, text);
            if (item.flags & MF_CHECKED)
                SetChecked(action, true);
            menu->addAction(action);
        }
    }
}

QAction* CFrameWnd::ActionFor(UINT id, const QString& label)
{
    if (QAction* known = GetCommandAction(id))
        return known;
    // "Label\tShortcut": the shortcut runs the command, as its label says.
    const QString shortcut = label.section(QLatin1Char('\t'), 1);
    // For "&Open...\tCtrl+O" the action text is "&Open..." and the shortcut is Ctrl+O.
    auto* action = new QAction(label.section(QLatin1Char('\t'), 0, 0), GetQWidget());
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        // WindowShortcut makes the key work anywhere in the frame window, not only while a menu is
        // open.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    const QString message = GetMessageString(id);
    // The string's first line becomes the status prompt, and the text after the newline becomes
    // the tooltip.
    action->setStatusTip(message.section(QLatin1Char('\n'), 0, 0));
    const QString tip = message.section(QLatin1Char('\n'), 1);
    if (!tip.isEmpty())
        action->setToolTip(tip);
    // The check mark is the handlers' to set, not the click's.
    QObject::connect(action, &QAction::triggered, action, [this, id, action](bool checked) {
        // Qt has already flipped the mark when triggered fires; setting it back to !checked
        // restores the old state, so only an update handler changes it.
        if (action->isCheckable())
            action->setChecked(!checked);
        ExecuteCommand(id);
    });
    m_actions[id] = action;
    return action;
}

QString CFrameWnd::GetMessageString(UINT id) const
{
    const wchar_t* text = AfxFindString(id);
    return text ? QString::fromWCharArray(text) : QString();
}

void CFrameWnd::SetActiveView(CWnd* view)
{
    m_activeView = view;
    if (view && view->GetQWidget() && GetMainWindow())
        GetMainWindow()->setCentralWidget(view->GetQWidget());
}

BOOL CFrameWnd::RouteCommand(UINT id, CCmdUI* ui)
{
    // The view is asked first, and the first handler that answers TRUE ends the route.
    if (m_activeView && m_activeView->OnCmdMsg(id, ui))
        return TRUE;
    if (OnCmdMsg(id, ui))
        return TRUE;
    // The application is asked only when it is also a CCmdTarget.
    auto* application = dynamic_cast<CCmdTarget*>(AfxGetApp());
    return application && application->OnCmdMsg(id, ui);
}

BOOL CFrameWnd::ExecuteCommand(UINT id)
{
    // A command with an action runs only while that action is enabled, as the last update left it.
    if (GetCommandAction(id) && !IsCommandEnabled(id))
        return FALSE;
    const BOOL handled = RouteCommand(id, nullptr);
    // The command may have closed the frame.
    if (GetQWidget())
        UpdateCommandUI();
    return handled;
}

void CFrameWnd::UpdateCommandUI()
{
    for (const auto& [id, action] : m_actions) {
        // Each update starts from false and the action's current check, so an id that no handler
        // answers ends up disabled and keeps its mark.
        CCmdUI ui(id, false, action->isChecked());
        RouteCommand(id, &ui);
        action->setEnabled(ui.IsEnabled());
        SetChecked(action, ui.IsChecked());
    }
}

void CFrameWnd::CheckMenuItem(UINT id, bool checked)
{
    if (QAction* action = GetCommandAction(id))
        SetChecked(action, checked);
}

void CFrameWnd::SetChecked(QAction* action, bool checked)
{
    // An item gets room for a check mark once it has been checked.
    if (checked)
        action->setCheckable(true);
    action->setChecked(checked);
}

bool CFrameWnd::IsCommandChecked(UINT id) const
{
    const QAction* action = GetCommandAction(id);
    return action && action->isChecked();
}

bool CFrameWnd::IsCommandEnabled(UINT id) const
{
    const QAction* action = GetCommandAction(id);
    return action && action->isEnabled();
}

QAction* CFrameWnd::GetCommandAction(UINT id) const
{
    const auto action = m_actions.find(id);
    return action == m_actions.end() ? nullptr : action->second;
}

QStringList CFrameWnd::GetMenuListing() const
{
    QStringList lines;
    if (!GetMainWindow())
        return lines;
    for (const QAction* top : GetMainWindow()->menuBar()->actions()) {
        lines << top->text();
        if (!top->menu())
            continue;
        for (const QAction* item : top->menu()->actions()) {
            // Separators are skipped, and a shortcut follows the label after a tab.
            if (item->isSeparator())
                continue;
            QString line = QStringLiteral("  ") + item->text();
            if (!item->shortcut().isEmpty())
                line += QLatin1Char('\t') + item->shortcut().toString();
            lines << line;
        }
    }
    return lines;
}

void CFrameWnd::SetMessageText(const QString& text)
{
    if (m_statusBar)
        m_statusBar->SetPaneText(0, text);
}

void CFrameWnd::EnableDocking(DWORD)
{
    // The sides argument is not read; every frame gets the same docking options.
    if (GetMainWindow())
        GetMainWindow()->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
}

void CFrameWnd::DockControlBar(CToolBar* bar)
{
    if (bar && GetMainWindow())
        bar->DockIn(*GetMainWindow());
}

void CFrameWnd::OnClose()
{
    CWinApp* application = AfxGetApp();
    // Only the application's main window ends the event loop; other frames just close.
    if (application && application->m_pMainWnd == this) {
        application->m_pMainWnd = nullptr;
        QCoreApplication::quit();
    }
    CWnd::OnClose();
}
