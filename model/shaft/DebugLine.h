#pragma once

#include "CQVDebug.h"

#include <QString>
#include <QtGlobal>

// One line of a debug dump, straight to the debug log's handler.
inline void DebugLine(const QString& text)
{
    CQVDebug::MessageHandler(QtDebugMsg, text.toLocal8Bit().constData());
}
