/*
 * Answers true for the bore's extra element-types key and leaves every other bool key to the bore
 * settings layer.
 */
#include "CAxoHollinBusinessSettingsModel.h"

CAxoHollinBusinessSettingsModel::~CAxoHollinBusinessSettingsModel() = default;

bool CAxoHollinBusinessSettingsModel::QueryBool(int key, bool& value)
{
    if (key == BoreExtraElementTypes)
    {
        value = true;
        return true;
    }
    return CBHBusinessSettingsModel::QueryBool(key, value);
}
