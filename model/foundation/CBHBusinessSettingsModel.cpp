/*
 * Answers fixed values for six bore setting keys, two flags and four limits. Each answered key
 * returns true with the value set, and every other key goes to the base settings model.
 */
#include "CBHBusinessSettingsModel.h"

#include "ClassIds.h"

int CBHBusinessSettingsModel::GetClassId()
{
    return ClassId::CBHBusinessSettingsModel;
}

bool CBHBusinessSettingsModel::QueryBool(int key, bool& value)
{
    switch (key)
    {
    // A key answered here never reaches the base model, so these values override whatever the base
    // would give.
    case BoreLargeElementLimit:
        value = true;
        return true;
    case BoreAlternativeDefaults:
        value = false;
        return true;
    default:
        return CBBusinessSettingsModel::QueryBool(key, value);
    }
}

bool CBHBusinessSettingsModel::QueryInt(int key, int& value)
{
    switch (key)
    {
    case BoreMaxElements:
        value = 60;
        return true;
    case BoreMaxElementsLarge:
        value = 120;
        return true;
    case BoreMaxSupportPoints:
        value = 30;
        return true;
    case BoreControlSensorPort:
        value = 2;
        return true;
    default:
        return CBBusinessSettingsModel::QueryInt(key, value);
    }
}
