#pragma once

#include "CBBusinessSettings.h"
#include "CBBusinessSettingsModel.h"

#include <gtest/gtest.h>

// A settings model that answers the units it is built with.
class UnitSettingsModel : public CBBusinessSettingsModel
{
public:
    UnitSettingsModel(int unitSystem, int temperatureUnit, int angleUnit)
        : m_unitSystem(unitSystem), m_temperatureUnit(temperatureUnit), m_angleUnit(angleUnit)
    {
    }
    int GetAngleUnit() override { return m_angleUnit; }
    int GetTemperatureUnit() override { return m_temperatureUnit; }
    int GetUnitSystem() override { return m_unitSystem; }
    QString GetUserName() override { return QString(); }
    QString GetDeviceId() override { return QString(); }

private:
    int m_unitSystem;
    int m_temperatureUnit;
    int m_angleUnit;
};

// Tests that depend on the settings' units: each installs the units it needs
// and none is left installed afterwards.
class UnitSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { CBBusinessSettings::GetInstance()->ResetModel(); }
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }

    static void UseUnits(int unitSystem, int temperatureUnit = 4, int angleUnit = 6)
    {
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        settings->ResetModel();
        ASSERT_TRUE(
            settings->SetModel(new UnitSettingsModel(unitSystem, temperatureUnit, angleUnit)));
    }
};
