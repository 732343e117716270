#pragma once

#include "CBBusinessSettings.h"

// A bool of the business settings as the bore model reads it at first use:
// false while no settings singleton exists, which asking must not create.
inline bool QueryBoreBool(int key)
{
    bool on = false;
    if (CBBusinessSettings* settings = CBBusinessSettings::PeekInstance())
        settings->QueryBool(key, on);
    return on;
}
