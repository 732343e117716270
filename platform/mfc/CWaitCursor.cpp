/*
 * Keeps the process's installed display in one pointer; each cursor remembers the display that
 * showed it and restores only through that display.
 */
#include "CWaitCursor.h"

namespace
{
const CWaitCursor::SDisplay* g_display = nullptr;
}

CWaitCursor::CWaitCursor()
{
    if (g_display && g_display->show())
        m_shownBy = g_display;
}

CWaitCursor::~CWaitCursor()
{
    if (m_shownBy)
        m_shownBy->restore();
}

const CWaitCursor::SDisplay* CWaitCursor::SetDisplay(const SDisplay* display)
{
    const SDisplay* previous = g_display;
    g_display = display;
    return previous;
}
