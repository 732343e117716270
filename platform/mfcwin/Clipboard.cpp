/*
 * Maps the Windows clipboard calls onto the Qt clipboard; OpenClipboard sets a process-wide open
 * flag, CloseClipboard clears it, and emptying or setting data succeeds only in between.
 */
#include "Clipboard.h"

#include "CBitmap.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

bool& IsOpen()
{
    static bool open = false;
    return open;
}

}

BOOL OpenClipboard(HWND)
{
    if (IsOpen() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return FALSE;
    IsOpen() = true;
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!IsOpen())
        return FALSE;
    QGuiApplication::clipboard()->clear();
    return TRUE;
}

BOOL SetClipboardData(UINT format, CBitmap* bitmap)
{
    if (!IsOpen() || format != CF_BITMAP || !bitmap || bitmap->IsNull())
        return FALSE;
    // The picture goes to the clipboard before DeleteObject nulls the bitmap.
    QGuiApplication::clipboard()->setImage(bitmap->Image());
    bitmap->DeleteObject();
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!IsOpen())
        return FALSE;
    IsOpen() = false;
    return TRUE;
}
