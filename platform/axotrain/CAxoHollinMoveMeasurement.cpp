/*
 * Keeps a move measurement's mode flag, sensor distance, two move values and two reading points,
 * and dumps them after the sensor measurement's fields.
 */
#include "CAxoHollinMoveMeasurement.h"

#include "CAxoDump.h"

CAxoHollinMoveMeasurement::CAxoHollinMoveMeasurement()
{
    // Every new move measurement starts in the two-way move mode; the one-direction modes must be
    // set afterwards through SetMeasurementMode.
    SetMeasurementMode(MeasurementModeMove);
}

void CAxoHollinMoveMeasurement::SetMoveMode(bool on)
{
    m_moveMode = on;
}

bool CAxoHollinMoveMeasurement::IsMoveMode() const
{
    return m_moveMode;
}

void CAxoHollinMoveMeasurement::SetSensorDistance(float value, bool base)
{
    // The distance starts as an undefined dimension length, unlike the move values, which start as
    // undefined result lengths.
    m_sensorDistance.SetValue(value, base);
}

const CAxoValue& CAxoHollinMoveMeasurement::GetSensorDistance() const
{
    return m_sensorDistance;
}

void CAxoHollinMoveMeasurement::SetMoveValue(int orientation, float value)
{
    // Move values are always stored with base true; only the sensor distance lets the caller
    // choose.
    m_moveValues[orientation].SetValue(value, true);
}

const CAxoValue& CAxoHollinMoveMeasurement::GetMoveValue(int orientation) const
{
    return m_moveValues[orientation];
}

void CAxoHollinMoveMeasurement::SetReadingPoint(int index, const CAxoMeasPoint& point)
{
    m_readingPoints[index] = point;
}

const CAxoMeasPoint& CAxoHollinMoveMeasurement::GetReadingPoint(int index) const
{
    return m_readingPoints[index];
}

void CAxoHollinMoveMeasurement::Dump(CAxoDump& dump) const
{
    CAxoHollinSensorMeasurement::Dump(dump);
    dump.Flag(L"moveMode", m_moveMode);
    dump.Value(L"sensorDistance", m_sensorDistance);
    for (int o = 0; o < m_moveValues.Size(); ++o)
        dump.Value(CAxoDump::Indexed(L"moveValue", o), m_moveValues[o]);
    // Both reading points are written under the single name readingPoint.
    dump.Objects(L"readingPoint", m_readingPoints);
}
