/*
 * Answers the instrument's fixed count limits and a shared 60 Hz flag before falling back to the
 * base model. QueryInt scans a small table by key, and QueryBool intercepts one key. The flag is
 * static and shared by every instance, so a model created later reports what an earlier call set.
 */
#include "CAxoBusinessSettingsModel.h"

namespace
{
// The instrument's count limits, by shaft key.
struct SIntAnswer
{
    int key;
    int value;
};

constexpr SIntAnswer intAnswers[] = {
    {CBBusinessSettingsModel::ShaftMaxMachines, 14},
    {CBBusinessSettingsModel::ShaftMaxFixations, 10},
    {CBBusinessSettingsModel::ShaftMaxMeasurements, 50},
    {CBBusinessSettingsModel::ShaftMaxSoftFootStates, 50},
    {CBBusinessSettingsModel::ShaftMaxSupportPoints, 40},
    {CBBusinessSettingsModel::ShaftMaxBolts, 50},
    {CBBusinessSettingsModel::ShaftSensorSpacerDistance, -1},
};
}

CAxoBusinessSettingsModel::CAxoBusinessSettingsModel() = default;

CAxoBusinessSettingsModel::~CAxoBusinessSettingsModel() = default;

bool CAxoBusinessSettingsModel::QueryBool(int key, bool& value)
{
    if (key == ShaftTolerances60Hz)
    {
        value = s_tolerances60Hz;
        return true;
    }
    // Every other bool key goes to the base.
    return CBBusinessSettingsModel::QueryBool(key, value);
}

bool CAxoBusinessSettingsModel::QueryInt(int key, int& value)
{
    // A linear scan: with a duplicated key, the first entry would answer.
    for (const SIntAnswer& answer : intAnswers)
    {
        if (answer.key == key)
        {
            value = answer.value;
            return true;
        }
    }
    return CBBusinessSettingsModel::QueryInt(key, value);
}

void CAxoBusinessSettingsModel::SetTolerances60Hz(bool on)
{
    s_tolerances60Hz = on;
}

bool CAxoBusinessSettingsModel::IsTolerances60Hz()
{
    return s_tolerances60Hz;
}
