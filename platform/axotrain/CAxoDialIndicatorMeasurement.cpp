/*
 * Keeps a dial-indicator measurement's readings in a 4-by-2 array indexed by position and then
 * gauge, along with the set-up distances, the bracket sags and the method number. Each has a
 * setter plus const and non-const getters. Dump writes the base measurement's fields first and
 * then these in a fixed order, so reordering the loops changes the listing text.
 */
#include "CAxoDialIndicatorMeasurement.h"

#include "CAxoDump.h"

void CAxoDialIndicatorMeasurement::SetReading(int position, int gauge, float value, bool base)
{
    m_readings[position][gauge].SetValue(value, base);
}

CAxoValue& CAxoDialIndicatorMeasurement::GetReading(int position, int gauge)
{
    return m_readings[position][gauge];
}

const CAxoValue& CAxoDialIndicatorMeasurement::GetReading(int position, int gauge) const
{
    return m_readings[position][gauge];
}

void CAxoDialIndicatorMeasurement::SetMethod(int method)
{
    // Stored as given; nothing here holds the method to the 1 to 5 range.
    m_method = method;
}

int CAxoDialIndicatorMeasurement::GetMethod() const
{
    return m_method;
}

void CAxoDialIndicatorMeasurement::SetDistance(int distance, float value, bool base)
{
    m_distances[distance].SetValue(value, base);
}

CAxoValue& CAxoDialIndicatorMeasurement::GetDistance(int distance)
{
    return m_distances[distance];
}

const CAxoValue& CAxoDialIndicatorMeasurement::GetDistance(int distance) const
{
    return m_distances[distance];
}

void CAxoDialIndicatorMeasurement::SetSag(int gauge, float value, bool base)
{
    m_sags[gauge].SetValue(value, base);
}

CAxoValue& CAxoDialIndicatorMeasurement::GetSag(int gauge)
{
    return m_sags[gauge];
}

const CAxoValue& CAxoDialIndicatorMeasurement::GetSag(int gauge) const
{
    return m_sags[gauge];
}

void CAxoDialIndicatorMeasurement::Dump(CAxoDump& dump) const
{
    CAxoBaseMeasurement::Dump(dump);
    // Position-major order gives the names reading[0][0], reading[0][1], reading[1][0] and so on,
    // each loop bounded by its own array's size.
    for (int position = 0; position < m_readings.Size(); ++position)
    {
        for (int gauge = 0; gauge < m_readings[position].Size(); ++gauge)
            dump.Value(CAxoDump::Indexed(L"reading", position, gauge),
                       m_readings[position][gauge]);
    }
    dump.Integer(L"method", m_method);
    for (int distance = 0; distance < m_distances.Size(); ++distance)
        dump.Value(CAxoDump::Indexed(L"distance", distance), m_distances[distance]);
    for (int gauge = 0; gauge < m_sags.Size(); ++gauge)
        dump.Value(CAxoDump::Indexed(L"sag", gauge), m_sags[gauge]);
}
