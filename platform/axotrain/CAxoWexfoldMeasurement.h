#pragma once

#include "CAxoSensorPrismBaseMeasurement.h"

// A measurement of the Wexfold sensor: its ellipse and the distance term of
// its fit.
class CAxoWexfoldMeasurement
    : public CAxoKindT<CAxoWexfoldMeasurement, CAxoSensorPrismBaseMeasurement,
                       CAxoKind::WexfoldMeasurement>
{
public:
    void SetDistanceTerm(float value);
    float GetDistanceTerm() const;

    void Dump(CAxoDump& dump) const override;

private:
    float m_distanceTerm = CAxoSettings::UNDEFINED;
};
