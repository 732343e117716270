/*
 * Holds the fields that the sensor measurements share and writes them to a dump after the base
 * measurement's own fields. The distance goes through CAxoValue with a base-unit flag, and
 * SetEllipse overwrites the ellipse member by assignment.
 */
#include "CAxoSensorBaseMeasurement.h"

#include "CAxoDump.h"

#include <cstdint>

void CAxoSensorBaseMeasurement::SetSerialNumber(int device, const std::wstring& serialNumber)
{
    m_serialNumbers[device] = serialNumber;
}

const std::wstring& CAxoSensorBaseMeasurement::GetSerialNumber(int device) const
{
    return m_serialNumbers[device];
}

int CAxoSensorBaseMeasurement::GetIndexFromAveriging(int samples)
{
    int index = 0;
    // Doubles the threshold from 16 until it passes samples. For example, 100 passes 16, 32 and
    // 64, stops at 128 and gives 3. The 64-bit shift keeps 16 << index from overflowing while
    // index climbs for samples near the top of the int range.
    while (samples >= (std::int64_t{16} << index))
        ++index;
    return index;
}

void CAxoSensorBaseMeasurement::SetAveraging(int averaging)
{
    m_averaging = averaging;
}

int CAxoSensorBaseMeasurement::GetAveraging() const
{
    return m_averaging;
}

void CAxoSensorBaseMeasurement::SetDistanceSensorReference(float value, bool base)
{
    m_distanceSensorReference.SetValue(value, base);
}

CAxoValue& CAxoSensorBaseMeasurement::GetDistanceSensorReference()
{
    return m_distanceSensorReference;
}

const CAxoValue& CAxoSensorBaseMeasurement::GetDistanceSensorReference() const
{
    return m_distanceSensorReference;
}

void CAxoSensorBaseMeasurement::SetLaserPosition(int position)
{
    m_laserPosition = position;
}

int CAxoSensorBaseMeasurement::GetLaserPosition() const
{
    return m_laserPosition;
}

void CAxoSensorBaseMeasurement::SetEllipse(const CAxoEllipse& ellipse)
{
    m_ellipse = ellipse;
}

CAxoEllipse& CAxoSensorBaseMeasurement::GetEllipse()
{
    return m_ellipse;
}

const CAxoEllipse& CAxoSensorBaseMeasurement::GetEllipse() const
{
    return m_ellipse;
}

void CAxoSensorBaseMeasurement::Dump(CAxoDump& dump) const
{
    CAxoBaseMeasurement::Dump(dump);
    // Writes one indexed serialNumber entry per device slot, in slot order.
    for (int device = 0; device < m_serialNumbers.Size(); ++device)
        dump.Text(CAxoDump::Indexed(L"serialNumber", device), m_serialNumbers[device]);
    dump.Integer(L"averaging", m_averaging);
    dump.Value(L"distanceSensorReference", m_distanceSensorReference);
    dump.Integer(L"laserPosition", m_laserPosition);
    dump.Object(m_ellipse, L"ellipse");
}
