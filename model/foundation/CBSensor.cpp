/*
 * Holds a sensor's settings as a signalling model object. Each setter stores only a real change,
 * then emits the field's own signal and afterwards signalModified. The constructors, SetDefaults,
 * Reset and Serialize's reading path write the fields directly and emit nothing. Defaults and the
 * averaging check come from CQVQuorvaneSensor. Serialize writes seven fields in one fixed order
 * inside a BeginObject/EndObject frame.
 */
#include "CBSensor.h"

#include "CBArchive.h"
#include "CQVQuorvaneSensor.h"
#include "ClassIds.h"
#include "SameText.h"

CBSensor::CBSensor(QObject* parent, const char* name) : CBObject(parent, name)
{
    // Runs before the copying constructor copies any fields, so a null source leaves a sensor with
    // defaults.
    SetDefaults();
}

CBSensor::CBSensor(const CBSensor* source, QObject* parent, const char* name)
    : CBSensor(parent, name)
{
    if (!source)
        return;
    m_sensorType = source->m_sensorType;
    m_serialNumber = source->m_serialNumber;
    m_bluetoothDeviceName = source->m_bluetoothDeviceName;
    m_averaging = source->m_averaging;
    m_address = source->m_address;
    m_port = source->m_port;
    m_bluetoothAddress = source->m_bluetoothAddress;
}

void CBSensor::SetDefaults()
{
    m_sensorType = CQVQuorvaneSensor::SensorType1;
    m_serialNumber = QString();
    m_bluetoothDeviceName = QString();
    m_averaging = CQVQuorvaneSensor::DEFAULT_AVERAGING;
    // The default address depends on the sensor type, so the type must be assigned above this
    // line.
    m_address = CQVQuorvaneSensor::GetDefaultAddress(m_sensorType);
    m_port = CQVPort::Port1;
    m_bluetoothAddress = 0;
}

int CBSensor::GetClassId()
{
    return ClassId::CBSensor;
}

bool CBSensor::Reset()
{
    SetDefaults();
    return true;
}

void CBSensor::ResetAndNotify()
{
    Reset();
    emit signalModified();
}

CBSensor& CBSensor::operator=(const CBSensor& other)
{
    // The type is set first because SetAveraging checks the index against the current sensor type;
    // the reverse order would check the averaging against the old type.
    SetSensorType(other.m_sensorType);
    SetSerialNumber(other.m_serialNumber);
    SetAveraging(other.m_averaging);
    SetAddress(other.m_address);
    SetPort(other.m_port);
    SetBluetoothAddress(other.m_bluetoothAddress);
    SetBluetoothDeviceName(other.m_bluetoothDeviceName);
    return *this;
}

int CBSensor::GetSensorType() const
{
    return m_sensorType;
}

QString CBSensor::GetSerialNumber() const
{
    return m_serialNumber;
}

QString CBSensor::GetBluetoothDeviceName() const
{
    return m_bluetoothDeviceName;
}

int CBSensor::GetAveraging() const
{
    return m_averaging;
}

int CBSensor::GetAddress() const
{
    return m_address;
}

int CBSensor::GetPort() const
{
    return m_port;
}

qint64 CBSensor::GetBluetoothAddress() const
{
    return m_bluetoothAddress;
}

QString CBSensor::GetAveragingText() const
{
    return CQVQuorvaneSensor::GetAveragingText(m_sensorType, m_averaging, false);
}

void CBSensor::SetSensorType(int type)
{
    if (type == m_sensorType)
        return;
    m_sensorType = type;
    emit signalSensorTypeChanged(m_sensorType);
    emit signalModified();
}

void CBSensor::SetSerialNumber(const QString& serialNumber)
{
    // A text that SameText treats as equal changes nothing and emits nothing.
    if (SameText(serialNumber, m_serialNumber))
        return;
    m_serialNumber = serialNumber;
    emit signalSerialNumberChanged(m_serialNumber);
    emit signalModified();
}

void CBSensor::SetAveraging(int index)
{
    // Compared before the check: an index outside the steps still signals,
    // with the default it was replaced by.
    if (index == m_averaging)
        return;
    // The signal carries the stored value, which may differ from the index passed in.
    m_averaging = CQVQuorvaneSensor::CheckAveraging(m_sensorType, index);
    emit signalAveragingChanged(m_averaging);
    emit signalModified();
}

void CBSensor::SetAddress(int address)
{
    if (address == m_address)
        return;
    m_address = address;
    emit signalAddressChanged(m_address);
    emit signalModified();
}

void CBSensor::SetPort(int port)
{
    if (port == m_port)
        return;
    m_port = port;
    emit signalPortChanged(m_port);
    emit signalModified();
}

void CBSensor::SetBluetoothAddress(qint64 address)
{
    if (address == m_bluetoothAddress)
        return;
    m_bluetoothAddress = address;
    emit signalBluetoothAddressChanged(m_bluetoothAddress);
    emit signalModified();
}

void CBSensor::SetBluetoothDeviceName(const QString& name)
{
    if (SameText(name, m_bluetoothDeviceName))
        return;
    m_bluetoothDeviceName = name;
    emit signalBluetoothDeviceNameChanged(m_bluetoothDeviceName);
    emit signalModified();
}

bool CBSensor::Serialize(CBArchive& ar)
{
    // When the frame cannot be opened, nothing is read or written and the fields keep their
    // values.
    if (!BeginObject(ar, GetClassId()))
        return false;
    if (ar.IsReading())
    {
        // Must match the write order below field for field. Reading assigns the fields directly,
        // so the averaging check and the signals are bypassed.
        ar >> m_sensorType >> m_serialNumber >> m_averaging >> m_address >> m_port >>
            m_bluetoothAddress >> m_bluetoothDeviceName;
    }
    else
    {
        ar << m_sensorType << m_serialNumber << m_averaging << m_address << m_port
           << m_bluetoothAddress << m_bluetoothDeviceName;
    }
    // EndObject's own result is not used; the outcome is whatever ar.IsOk reports after it.
    EndObject(ar, GetClassId());
    return ar.IsOk();
}
