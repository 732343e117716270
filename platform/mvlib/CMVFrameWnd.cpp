/*
 * Records the frame's allowed docking sides and the bars docked to it, without placing or drawing
 * any bar.
 */
#include "CMVFrameWnd.h"

IMPLEMENT_DYNAMIC(CMVFrameWnd, CFrameWnd)

void CMVFrameWnd::EnableDocking(DWORD sides)
{
    m_dockingSides = sides;
}

DWORD CMVFrameWnd::GetDockingSides() const
{
    return m_dockingSides;
}

void CMVFrameWnd::DockControlBar(CWnd* bar, UINT dockBarId, const RECT* rect)
{
    // Null bars are dropped and the side and rectangle go unused; docking one bar twice lists it
    // twice.
    if (bar)
        m_docked.push_back(bar);
}

const std::vector<CWnd*>& CMVFrameWnd::GetDockedBars() const
{
    return m_docked;
}
