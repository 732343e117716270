#pragma once

#include "CAxoChildT.h"
#include "CAxoLaserInfo.h"
#include "CAxoSensorInfo.h"
#include "CAxoValue.h"

#include <cstdint>
#include <string>

// A laser or sensor unit of a laser setup: its axial position (mm), the
// laser and the sensor it holds (each may be missing), its serial number,
// and where it is reached: address and port, Bluetooth address (48 bits,
// kept whole) and device name.
class CAxoMeasuringUnit : public CAxoKindT<CAxoMeasuringUnit, CAxoObject, CAxoKind::MeasuringUnit>
{
public:
    // base: see CAxoObject.
    void SetPosition(float value, bool base);
    const CAxoValue& GetPosition() const;
    // Each takes a free object (CAxoObject) in place of the one before (null
    // removes it); CAxoError::ErrorInvalidObject, and nothing changed, for
    // one that is not.
    int SetLaserInfo(CAxoLaserInfo* info);
    CAxoLaserInfo* GetLaserInfo() const;
    int SetSensorInfo(CAxoSensorInfo* info);
    CAxoSensorInfo* GetSensorInfo() const;

    void SetSerialNumber(const std::wstring& serialNumber);
    const std::wstring& GetSerialNumber() const;
    void SetAddress(int address);
    int GetAddress() const;
    void SetPort(int port);
    int GetPort() const;
    void SetBluetoothAddress(std::int64_t address);
    std::int64_t GetBluetoothAddress() const;
    void SetBluetoothDeviceName(const std::wstring& name);
    const std::wstring& GetBluetoothDeviceName() const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoValue m_position = CAxoValue::DIM_LEN_UNDEF;
    CAxoChildT<CAxoLaserInfo> m_laserInfo;
    CAxoChildT<CAxoSensorInfo> m_sensorInfo;
    std::wstring m_serialNumber;
    int m_address = 0;
    int m_port = 0;
    std::int64_t m_bluetoothAddress = 0;
    std::wstring m_bluetoothDeviceName;
};
