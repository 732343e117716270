/*
 * Stores the distance term of a Wexfold measurement and adds it to the dump.
 */
#include "CAxoWexfoldMeasurement.h"

#include "CAxoDump.h"

void CAxoWexfoldMeasurement::SetDistanceTerm(float value)
{
    m_distanceTerm = value;
}

float CAxoWexfoldMeasurement::GetDistanceTerm() const
{
    return m_distanceTerm;
}

void CAxoWexfoldMeasurement::Dump(CAxoDump& dump) const
{
    // The base measurement's fields are written first, so distanceTerm follows them.
    CAxoSensorPrismBaseMeasurement::Dump(dump);
    dump.Number(L"distanceTerm", m_distanceTerm);
}
