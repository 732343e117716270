/*
 * Adds the train's angle to the basement and the sensor constant to the sensor measurement; both
 * are plain floats that start undefined and are stored without conversion.
 */
#include "CAxoOstrelMeasurement.h"

#include "CAxoDump.h"

void CAxoOstrelMeasurement::SetTrainBasementAngle(float degree)
{
    m_trainBasementAngle = degree;
}

float CAxoOstrelMeasurement::GetTrainBasementAngle() const
{
    return m_trainBasementAngle;
}

void CAxoOstrelMeasurement::SetSensorConstant(float constant)
{
    m_sensorConstant = constant;
}

float CAxoOstrelMeasurement::GetSensorConstant() const
{
    return m_sensorConstant;
}

void CAxoOstrelMeasurement::Dump(CAxoDump& dump) const
{
    // The inherited fields are written first, so the dump lists them before the two numbers of
    // this class.
    CAxoSensorBaseMeasurement::Dump(dump);
    dump.Number(L"trainBasementAngle", m_trainBasementAngle);
    dump.Number(L"sensorConstant", m_sensorConstant);
}
