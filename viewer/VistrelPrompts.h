#pragma once

#include "AfxStringResource.h"

#include <QString>

// The status-bar prompt and the tooltip of a command, "prompt\ntooltip";
// a null string for an id without one.
QString VistrelCommandPrompt(UINT id);
