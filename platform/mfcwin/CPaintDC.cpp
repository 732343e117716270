/*
 * Binds a paint context to a window's widget only while its OnPaint runs.
 */
#include "CPaintDC.h"

#include "CWnd.h"

#include <QWidget>

CPaintDC::CPaintDC(CWnd* window)
{
    if (window && window->IsPainting())
        BeginOn(window->GetQWidget());
}
