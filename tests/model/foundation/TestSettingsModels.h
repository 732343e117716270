#pragma once

#include "CBBusinessSettingsModel.h"
#include "CBHBusinessSettingsModel.h"
#include "CBSBusinessSettingsModel.h"

// Device-module stand-ins: they answer the pure operations and tell when they
// are destroyed, so that the owner's delete can be seen.
template <typename Layer> class TestSettingsModel : public Layer
{
public:
    explicit TestSettingsModel(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~TestSettingsModel() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

    int GetTemperatureUnit() override { return 5; }
    int GetUnitSystem() override { return 3; }
    QString GetUserName() override { return QStringLiteral("Ada"); }
    QString GetDeviceId() override { return QStringLiteral("TV-0042"); }

private:
    bool* m_destroyed;
};

using TestBaseModel = TestSettingsModel<CBBusinessSettingsModel>;
using TestShaftModel = TestSettingsModel<CBSBusinessSettingsModel>;
using TestBoreModel = TestSettingsModel<CBHBusinessSettingsModel>;
