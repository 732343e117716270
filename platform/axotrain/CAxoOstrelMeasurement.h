#pragma once

#include "CAxoSensorBaseMeasurement.h"

// A rotating measurement of the Ostrel sensor: its ellipse, with the train's
// angle to the basement and the sensor constant it was taken with.
class CAxoOstrelMeasurement
    : public CAxoKindT<CAxoOstrelMeasurement, CAxoSensorBaseMeasurement,
                       CAxoKind::OstrelMeasurement>
{
public:
    void SetTrainBasementAngle(float degree);
    float GetTrainBasementAngle() const;
    void SetSensorConstant(float constant);
    float GetSensorConstant() const;

    void Dump(CAxoDump& dump) const override;

private:
    float m_trainBasementAngle = CAxoSettings::UNDEFINED;
    float m_sensorConstant = CAxoSettings::UNDEFINED;
};
