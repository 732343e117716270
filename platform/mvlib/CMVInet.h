#pragma once

#include "WindowsTypes.h"

// The host's internet state. The stand-in keeps the global offline mode as a
// process-wide setting that the host sets (online until it does).
class CMVInet
{
public:
    static BOOL IsGlobalOffline();
    static void SetGlobalOffline(BOOL offline);
};
