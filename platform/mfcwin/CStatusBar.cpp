/*
 * Ties a frame's Qt status bar to the frame. Create takes the main window's bar, adds one
 * stretching label as the message pane and registers itself in the frame. The destructor
 * unregisters only while the frame still points here. Pane index 0 is the label, and any other
 * index fails.
 */
#include "CStatusBar.h"

#include "AfxCommandIds.h"
#include "CFrameWnd.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

CStatusBar::~CStatusBar()
{
    if (m_frame && m_frame->m_statusBar == this)
        m_frame->m_statusBar = nullptr;
}

BOOL CStatusBar::Create(CFrameWnd* frame)
{
    if (m_bar || !frame || !frame->GetMainWindow())
        return FALSE;
    m_frame = frame;
    m_bar = frame->GetMainWindow()->statusBar();
    m_message = new QLabel(m_bar);
    m_bar->addWidget(m_message, 1);
    frame->m_statusBar = this;
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!m_bar || !ids || count < 0)
        return FALSE;
    for (int i = 0; i < count; ++i) {
        // One id other than ID_SEPARATOR fails the whole call and leaves the panes as they were.
        if (ids[i] != ID_SEPARATOR)
            return FALSE;
    }
    m_panes.assign(ids, ids + count);
    return TRUE;
}

BOOL CStatusBar::SetPaneText(int index, const QString& text)
{
    if (!m_message || index != 0)
        return FALSE;
    m_message->setText(text);
    return TRUE;
}

QString CStatusBar::GetPaneText(int index) const
{
    return m_message && index == 0 ? m_message->text() : QString();
}

bool CStatusBar::IsBarVisible() const
{
    return m_bar && !m_bar->isHidden();
}

void CStatusBar::ShowBar(bool visible)
{
    if (m_bar)
        m_bar->setVisible(visible);
}
