/*
 * Stores one flatness measurement: its flags, the offset tubes and manual offset as CAxoValue, and
 * the raw values the instrument gave. SetRawValues writes all raw values in one call, keeping the
 * four readings and the angle in a CAxoMeasPoint addressed by plane and orientation, and the
 * getters read them back one at a time. Dump writes every member in a fixed order.
 */
#include "CAxoFlatMeasurement.h"

#include "CAxoDump.h"

void CAxoFlatMeasurement::SetValid(bool valid)
{
    m_valid = valid;
}

bool CAxoFlatMeasurement::IsValid() const
{
    return m_valid;
}

void CAxoFlatMeasurement::SetManual(bool manual)
{
    m_manual = manual;
}

bool CAxoFlatMeasurement::IsManual() const
{
    return m_manual;
}

void CAxoFlatMeasurement::SetMoved(bool moved)
{
    m_moved = moved;
}

bool CAxoFlatMeasurement::IsMoved() const
{
    return m_moved;
}

void CAxoFlatMeasurement::AddTube(const CAxoValue& length)
{
    m_tubes.push_back(length);
}

int CAxoFlatMeasurement::GetTubeCount() const
{
    return static_cast<int>(m_tubes.size());
}

const CAxoValue& CAxoFlatMeasurement::GetTube(int index) const
{
    // An index below 0 or past the last tube returns the shared undefined constant without
    // touching the vector; with two tubes, index 2 reads undefined.
    if (index < 0 || index >= GetTubeCount())
        return CAxoValue::RES_LEN_UNDEF;
    return m_tubes[static_cast<std::size_t>(index)];
}

void CAxoFlatMeasurement::SetManualOffset(const CAxoValue& offset)
{
    m_manualOffset = offset;
}

const CAxoValue& CAxoFlatMeasurement::GetManualOffset() const
{
    return m_manualOffset;
}

void CAxoFlatMeasurement::SetRawValues(float value1, float value2, float value3, float value4,
                                       float angle, float temperature, std::int16_t count,
                                       std::int64_t time, std::int16_t sensorNumber)
{
    // The readings fill plane 0 and then plane 1, orientation 0 before 1, so GetValue(1, 0) later
    // returns value3.
    m_point.SetValue(0, 0, value1);
    m_point.SetValue(0, 1, value2);
    m_point.SetValue(1, 0, value3);
    m_point.SetValue(1, 1, value4);
    m_point.SetAngle(angle);
    m_temperature = temperature;
    m_count = count;
    m_time = time;
    m_sensorNumber = sensorNumber;
}

float CAxoFlatMeasurement::GetValue(int plane, int orientation) const
{
    return m_point.GetValue(plane, orientation);
}

float CAxoFlatMeasurement::GetSensorPhi() const
{
    return m_point.GetAngle();
}

// The flag is not used; the stored temperature comes back as it is.
float CAxoFlatMeasurement::GetValue(bool) const
{
    return m_temperature;
}

std::int16_t CAxoFlatMeasurement::GetCount() const
{
    return m_count;
}

std::int16_t CAxoFlatMeasurement::GetSensorNumber() const
{
    return m_sensorNumber;
}

std::int64_t CAxoFlatMeasurement::GetTime() const
{
    return m_time;
}

void CAxoFlatMeasurement::Dump(CAxoDump& dump) const
{
    dump.Flag(L"valid", m_valid);
    dump.Flag(L"manual", m_manual);
    dump.Flag(L"moved", m_moved);
    for (int i = 0; i < GetTubeCount(); ++i)
        dump.Value(CAxoDump::Indexed(L"tube", i), GetTube(i));
    dump.Value(L"manualOffset", m_manualOffset);
    // Four entries, both planes in both orientations, indexed by plane and then orientation.
    for (int plane = 0; plane < 2; ++plane)
    {
        for (int o = 0; o < 2; ++o)
            dump.Number(CAxoDump::Indexed(L"value", plane, o), m_point.GetValue(plane, o));
    }
    dump.Number(L"sensorPhi", m_point.GetAngle());
    dump.Number(L"temperature", m_temperature);
    dump.Integer(L"count", m_count);
    dump.Integer(L"sensorNumber", m_sensorNumber);
    dump.Time(L"time", m_time);
}
