#pragma once

#include "CBBusinessSettings.h"
#include "CBHBusinessSettingsModel.h"

#include <gtest/gtest.h>

#include <QString>

// The bore settings layer with the unit system and user a test chooses.
class CBoreTestModel : public CBHBusinessSettingsModel
{
public:
    explicit CBoreTestModel(int unitSystem = 0, const QString& user = QStringLiteral("Ada"))
        : m_unitSystem(unitSystem), m_user(user)
    {
    }

    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return m_unitSystem; }
    QString GetUserName() override { return m_user; }
    QString GetDeviceId() override { return QStringLiteral("TV-0042"); }

    void SetUnitSystem(int unitSystem) { m_unitSystem = unitSystem; }
    void SetUserName(const QString& user) { m_user = user; }

private:
    int m_unitSystem;
    QString m_user;
};

// Installs a CBoreTestModel for one test and takes it away again.
class BoreSettingsScope
{
public:
    explicit BoreSettingsScope(int unitSystem = 0, const QString& user = QStringLiteral("Ada"))
        : m_model(new CBoreTestModel(unitSystem, user))
    {
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        settings->ResetModel();
        EXPECT_TRUE(settings->SetModel(m_model));
    }
    ~BoreSettingsScope() { CBBusinessSettings::GetInstance()->ResetModel(); }
    BoreSettingsScope(const BoreSettingsScope&) = delete;
    BoreSettingsScope& operator=(const BoreSettingsScope&) = delete;

    // Owned by the settings singleton while the scope lives.
    CBoreTestModel& Model() { return *m_model; }

private:
    CBoreTestModel* m_model;
};
