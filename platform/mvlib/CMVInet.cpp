/*
 * Keeps the global offline flag in one file-scope variable that the two static methods read and
 * set.
 */
#include "CMVInet.h"

namespace
{
BOOL globalOffline = FALSE;
}

BOOL CMVInet::IsGlobalOffline()
{
    return globalOffline;
}

void CMVInet::SetGlobalOffline(BOOL offline)
{
    globalOffline = offline;
}
