/*
 * Supplies the defaults a derived model inherits: a fixed angle unit and separator, an empty
 * string, and Query methods that know no key, answering false with the value set to the undefined
 * mark or false.
 */
#include "CBBusinessSettingsModel.h"

#include "ClassIds.h"
#include "Undefined.h"

int CBBusinessSettingsModel::GetClassId()
{
    return ClassId::CBBusinessSettingsModel;
}

int CBBusinessSettingsModel::GetAngleUnit()
{
    return 6;
}

QString CBBusinessSettingsModel::GetString7()
{
    return QString();
}

char CBBusinessSettingsModel::GetSeparatorChar()
{
    return ',';
}

bool CBBusinessSettingsModel::QueryBool(int, bool& value)
{
    value = false;
    return false;
}

bool CBBusinessSettingsModel::QueryDouble(int, double& value)
{
    value = UNDEFINED_DOUBLE;
    return false;
}

bool CBBusinessSettingsModel::QueryInt(int, int& value)
{
    value = UNDEFINED_INT;
    return false;
}
