#pragma once

#include "CQVUnit.h"

#include <QString>

// What the modules' settings models fix whatever the job: metric units,
// degrees Celsius, and no user or device name. Layer is the model layer of
// the job (shaft, bore / centerline or flatness) the model derives from.
template <class Layer>
class CAxoFixedSettingsT : public Layer
{
public:
    int GetTemperatureUnit() override { return CQVUnit::UnitCelsius; }
    int GetUnitSystem() override { return CQVUnit::UnitMetric; }
    QString GetUserName() override { return QString(); }
    QString GetDeviceId() override { return QString(); }
};
