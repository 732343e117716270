/*
 * Holds the single measured point of an absolute bore measurement. The constructor sets the mode
 * to absolute, and Dump writes the sensor measurement's base fields before the point.
 */
#include "CAxoHollinAbsoluteMeasurement.h"

#include "CAxoDump.h"

CAxoHollinAbsoluteMeasurement::CAxoHollinAbsoluteMeasurement()
{
    SetMeasurementMode(MeasurementModeAbsolute);
}

void CAxoHollinAbsoluteMeasurement::SetPoint(const CAxoMeasPoint& point)
{
    m_point = point;
}

const CAxoMeasPoint& CAxoHollinAbsoluteMeasurement::GetPoint() const
{
    return m_point;
}

void CAxoHollinAbsoluteMeasurement::Dump(CAxoDump& dump) const
{
    CAxoHollinSensorMeasurement::Dump(dump);
    dump.Object(m_point, L"point");
}
