#pragma once

#include "CBBusinessSettings.h"
#include "CQVUnit.h"

// A bool of the business settings as the bore model reads it at first use:
// false while no settings singleton exists, which asking must not create.
inline bool QueryBoreBool(int key)
{
    bool on = false;
    if (CBBusinessSettings* settings = CBBusinessSettings::PeekInstance())
        settings->QueryBool(key, on);
    return on;
}

// The settings' unit system is the metric one; the settings singleton is
// created when it does not exist yet.
inline bool IsMetricUnitSystem()
{
    return CBBusinessSettings::GetInstance()->GetUnitSystem() == CQVUnit::UnitMetric;
}
