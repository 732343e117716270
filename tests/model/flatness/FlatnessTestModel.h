#pragma once

#include "CBBusinessSettings.h"
#include "CBOBusinessSettingsModel.h"

#include <gtest/gtest.h>

#include <QString>

// The flatness settings layer with the host-side answers a test needs.
class CFlatnessTestModel : public CBOBusinessSettingsModel
{
public:
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return 1; }
    QString GetUserName() override { return QStringLiteral("Ada"); }
    QString GetDeviceId() override { return QStringLiteral("OB-0042"); }
};

// Installs a CFlatnessTestModel for one test and takes it away again.
class FlatnessSettingsScope
{
public:
    FlatnessSettingsScope()
    {
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        settings->ResetModel();
        EXPECT_TRUE(settings->SetModel(new CFlatnessTestModel));
    }
    ~FlatnessSettingsScope() { CBBusinessSettings::GetInstance()->ResetModel(); }
    FlatnessSettingsScope(const FlatnessSettingsScope&) = delete;
    FlatnessSettingsScope& operator=(const FlatnessSettingsScope&) = delete;
};
