/*
 * Gives the shaft tests fixed business settings: the angle and temperature units, unit system 1, a
 * user and a device id. Int and bool queries are answered from the maps passed to the constructor.
 */
#pragma once

#include "CBSBusinessSettingsModel.h"

#include <QMap>

// The shaft layer's limits in unit system 1, with chosen int and bool keys
// answered instead.
class ShaftSettingsModel : public CBSBusinessSettingsModel
{
public:
    explicit ShaftSettingsModel(QMap<int, int> ints = {}, QMap<int, bool> bools = {})
        : m_ints(std::move(ints)), m_bools(std::move(bools))
    {
    }

    int GetAngleUnit() override { return 6; }
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return 1; }
    QString GetUserName() override { return QStringLiteral("Ann"); }
    QString GetDeviceId() override { return QStringLiteral("TV-7"); }
    // A key missing from the int map falls through to the base model, so only the listed keys are
    // overridden.
    bool QueryInt(int key, int& value) override
    {
        if (!m_ints.contains(key))
            return CBSBusinessSettingsModel::QueryInt(key, value);
        value = m_ints.value(key);
        return true;
    }
    // Unlike QueryInt, a missing key does not fall back to the base model: it reports false and
    // sets the value to false.
    bool QueryBool(int key, bool& value) override
    {
        value = m_bools.value(key, false);
        return m_bools.contains(key);
    }

private:
    QMap<int, int> m_ints;
    QMap<int, bool> m_bools;
};
