/*
 * Builds a frame's Qt toolbar. CreateEx makes a movable, floatable, text-only bar and registers it
 * in the frame, and LoadToolBar fills it from a toolbar table. The frame docks it at the top
 * through DockIn. The destructor unregisters and deletes the bar.
 */
#include "CToolBar.h"

#include "AfxMenuResource.h"
#include "CFrameWnd.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

CToolBar::~CToolBar()
{
    if (m_frame && m_frame->m_toolBar == this)
        m_frame->m_toolBar = nullptr;
    delete m_bar.data();
}

BOOL CToolBar::CreateEx(CFrameWnd* frame)
{
    if (m_bar || !frame || !frame->GetMainWindow())
        return FALSE;
    m_frame = frame;
    m_bar = new QToolBar(frame->GetMainWindow());
    m_bar->setMovable(true);
    m_bar->setFloatable(true);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    frame->m_toolBar = this;
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    const AFX_TOOLBAR_RESOURCE* resource = AfxFindToolBarResource(resourceId);
    if (!m_bar || !resource)
        return FALSE;
    // Clearing first makes a second load replace the buttons, not add to them.
    m_bar->clear();
    m_buttons.assign(resource->buttons, resource->buttons + resource->count);
    for (UINT id : m_buttons) {
        if (id == 0)
            m_bar->addSeparator();
        else if (QAction* action = m_frame->ActionFor(id, m_frame->GetMessageString(id).section(QLatin1Char('\n'), 1)))
            m_bar->addAction(action);
    }
    return TRUE;
}

bool CToolBar::IsBarVisible() const
{
    return m_bar && !m_bar->isHidden();
}

void CToolBar::ShowBar(bool visible)
{
    if (m_bar)
        m_bar->setVisible(visible);
}

void CToolBar::DockIn(QMainWindow& window)
{
    if (m_bar)
        window.addToolBar(Qt::TopToolBarArea, m_bar);
}
