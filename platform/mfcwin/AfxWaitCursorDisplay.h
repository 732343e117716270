#pragma once

#include "CWaitCursor.h"

// The wait cursor of a program with windows: Qt's override cursor while a
// GUI application runs, nothing otherwise. The library installs it as the
// process's display (CWaitCursor::SetDisplay) when it is loaded.
const CWaitCursor::SDisplay& AfxWaitCursorDisplay();
