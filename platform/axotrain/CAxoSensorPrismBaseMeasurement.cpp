/*
 * Adds the laser's distances to the coupling's reference and to the prism, each a CAxoValue that
 * starts as an undefined length. Each distance has two setters: the float one goes through
 * SetValue with the base-unit flag, and the CAxoValue one replaces the whole value.
 */
#include "CAxoSensorPrismBaseMeasurement.h"

#include "CAxoDump.h"

void CAxoSensorPrismBaseMeasurement::SetDistanceLaserReference(float value, bool base)
{
    m_distanceLaserReference.SetValue(value, base);
}

// The flag is unused here, because the value is assigned as it is, along with its own unit data.
void CAxoSensorPrismBaseMeasurement::SetDistanceLaserReference(const CAxoValue& value, bool)
{
    m_distanceLaserReference = value;
}

CAxoValue& CAxoSensorPrismBaseMeasurement::GetDistanceLaserReference()
{
    return m_distanceLaserReference;
}

const CAxoValue& CAxoSensorPrismBaseMeasurement::GetDistanceLaserReference() const
{
    return m_distanceLaserReference;
}

void CAxoSensorPrismBaseMeasurement::SetDistanceLaserPrism(float value, bool base)
{
    m_distanceLaserPrism.SetValue(value, base);
}

void CAxoSensorPrismBaseMeasurement::SetDistanceLaserPrism(const CAxoValue& value, bool)
{
    m_distanceLaserPrism = value;
}

CAxoValue& CAxoSensorPrismBaseMeasurement::GetDistanceLaserPrism()
{
    return m_distanceLaserPrism;
}

const CAxoValue& CAxoSensorPrismBaseMeasurement::GetDistanceLaserPrism() const
{
    return m_distanceLaserPrism;
}

void CAxoSensorPrismBaseMeasurement::Dump(CAxoDump& dump) const
{
    CAxoSensorBaseMeasurement::Dump(dump);
    dump.Value(L"distanceLaserReference", m_distanceLaserReference);
    dump.Value(L"distanceLaserPrism", m_distanceLaserPrism);
}
