#include "AfxWaitCursorDisplay.h"

#include <QCursor>
#include <QGuiApplication>

namespace
{
bool ShowWaitCursor()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    return true;
}

void RestoreCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

constexpr CWaitCursor::SDisplay display{&ShowWaitCursor, &RestoreCursor};

// Loading the window library gives every wait cursor of the process its face.
[[maybe_unused]] const bool installed = (CWaitCursor::SetDisplay(&display), true);
} // namespace

const CWaitCursor::SDisplay& AfxWaitCursorDisplay()
{
    return display;
}
