#pragma once

#include "CAxoHollinSensorMeasurement.h"

// A bore measurement of one point that gives the centre at once. Mode 11.
class CAxoHollinAbsoluteMeasurement
    : public CAxoKindT<CAxoHollinAbsoluteMeasurement, CAxoHollinSensorMeasurement,
                       CAxoKind::HollinAbsoluteMeasurement>
{
public:
    CAxoHollinAbsoluteMeasurement();

    void SetPoint(const CAxoMeasPoint& point);
    const CAxoMeasPoint& GetPoint() const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoMeasPoint m_point;
};
