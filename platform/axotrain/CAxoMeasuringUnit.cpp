/*
 * Keeps a unit's position as a CAxoValue, its laser and sensor info in two CAxoChildT slots, and
 * its identification and connection data as plain fields. The info setters pass their argument to
 * the slot and return the slot's result, and the getters read the slot back. Dump writes the plain
 * fields first, then each info that is present.
 */
#include "CAxoMeasuringUnit.h"

#include "CAxoDump.h"

void CAxoMeasuringUnit::SetPosition(float value, bool base)
{
    m_position.SetValue(value, base);
}

const CAxoValue& CAxoMeasuringUnit::GetPosition() const
{
    return m_position;
}

int CAxoMeasuringUnit::SetLaserInfo(CAxoLaserInfo* info)
{
    // Returns the slot's result unchanged, so the caller gets the same code that Set gives.
    return m_laserInfo.Set(info);
}

CAxoLaserInfo* CAxoMeasuringUnit::GetLaserInfo() const
{
    return m_laserInfo.Get();
}

int CAxoMeasuringUnit::SetSensorInfo(CAxoSensorInfo* info)
{
    return m_sensorInfo.Set(info);
}

CAxoSensorInfo* CAxoMeasuringUnit::GetSensorInfo() const
{
    return m_sensorInfo.Get();
}

void CAxoMeasuringUnit::SetSerialNumber(const std::wstring& serialNumber)
{
    m_serialNumber = serialNumber;
}

const std::wstring& CAxoMeasuringUnit::GetSerialNumber() const
{
    return m_serialNumber;
}

void CAxoMeasuringUnit::SetAddress(int address)
{
    m_address = address;
}

int CAxoMeasuringUnit::GetAddress() const
{
    return m_address;
}

void CAxoMeasuringUnit::SetPort(int port)
{
    m_port = port;
}

int CAxoMeasuringUnit::GetPort() const
{
    return m_port;
}

// The full 64-bit value is stored; no bits are masked off.
void CAxoMeasuringUnit::SetBluetoothAddress(std::int64_t address)
{
    m_bluetoothAddress = address;
}

std::int64_t CAxoMeasuringUnit::GetBluetoothAddress() const
{
    return m_bluetoothAddress;
}

void CAxoMeasuringUnit::SetBluetoothDeviceName(const std::wstring& name)
{
    m_bluetoothDeviceName = name;
}

const std::wstring& CAxoMeasuringUnit::GetBluetoothDeviceName() const
{
    return m_bluetoothDeviceName;
}

void CAxoMeasuringUnit::Dump(CAxoDump& dump) const
{
    dump.Value(L"position", m_position);
    dump.Text(L"serialNumber", m_serialNumber);
    dump.Integer(L"address", m_address);
    dump.Integer(L"port", m_port);
    // The 64-bit address goes through Integer like the smaller fields.
    dump.Integer(L"bluetoothAddress", m_bluetoothAddress);
    dump.Text(L"bluetoothDeviceName", m_bluetoothDeviceName);
    // A missing laser or sensor writes nothing, not an empty entry, so a dump shows whether each
    // info is present.
    if (const CAxoLaserInfo* info = m_laserInfo.Get())
        dump.Object(*info, L"laserInfo");
    if (const CAxoSensorInfo* info = m_sensorInfo.Get())
        dump.Object(*info, L"sensorInfo");
}
