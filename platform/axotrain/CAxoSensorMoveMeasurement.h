#pragma once

#include "CAxoSensorBaseMeasurement.h"

// A move measurement of a sensor: the angularity and offset it recorded while
// the machine was moved are its result.
class CAxoSensorMoveMeasurement
    : public CAxoKindT<CAxoSensorMoveMeasurement, CAxoSensorBaseMeasurement,
                       CAxoKind::SensorMoveMeasurement>
{
};
