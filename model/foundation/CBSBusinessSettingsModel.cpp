/*
 * Answers fixed count limits for the shaft model and hands every other key to the base settings
 * model.
 */
#include "CBSBusinessSettingsModel.h"

#include "ClassIds.h"

int CBSBusinessSettingsModel::GetClassId()
{
    return ClassId::CBSBusinessSettingsModel;
}

bool CBSBusinessSettingsModel::QueryInt(int key, int& value)
{
    switch (key)
    {
    case ShaftMaxMachines:
        value = 14;
        return true;
    case ShaftMaxFixations:
        value = 10;
        return true;
    case ShaftMaxMeasurements:
    case ShaftMaxSoftFootStates:
    case ShaftMaxBolts:
        value = 50;
        return true;
    case ShaftMaxSupportPoints:
        value = 40;
        return true;
    default:
        // For keys not listed here, both the result and whether value is set come from the base
        // model.
        return CBBusinessSettingsModel::QueryInt(key, value);
    }
}
