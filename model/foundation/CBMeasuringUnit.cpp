/*
 * Combines a laser and a sensor with a bit set that says which of them is in use. Each device's
 * signalModified is forwarded from construction, while the detailed change signals are connected
 * only when a receiver first connects to one of the unit's own signals. Enabling and disabling
 * switch a bit, reset the sensor where needed and emit the matching enabled signal plus
 * signalModified. Modified flags set or cleared deeply reach both devices, and serialisation
 * stores only the devices whose bit is set.
 */
#include "CBMeasuringUnit.h"

#include "CBArchive.h"
#include "CITranslator.h"
#include "CQVQuorvaneSensor.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <QMetaMethod>
#include <QSignalBlocker>

namespace
{
// The laser type text of a unit whose laser is not in use.
constexpr int noLaserTextId = 20794;
// The range of a laser that is not in use.
constexpr double noRange = 0.0;
} // namespace

// Only the two signalModified links are made here; the nine detailed links wait for connectNotify.
CBMeasuringUnit::CBMeasuringUnit(QObject* parent, const char* name) : CBObject(parent, name)
{
    ForwardDeviceSignals();
}

// Delegating first makes the forwarding links exist before the devices are assigned, which is why
// the blockers below are needed.
CBMeasuringUnit::CBMeasuringUnit(const CBMeasuringUnit* source, QObject* parent, const char* name)
    : CBMeasuringUnit(parent, name)
{
    if (!source)
        return;
    m_enableFlags = source->m_enableFlags;
    // The devices' assignments keep their checks (the averaging), but a copy
    // is not a change.
    const QSignalBlocker quietLaser(m_laser);
    const QSignalBlocker quietSensor(m_sensor);
    m_laser = source->m_laser;
    m_sensor = source->m_sensor;
}

void CBMeasuringUnit::ForwardDeviceSignals()
{
    connect(&m_laser, &CBObject::signalModified, this, &CBObject::signalModified);
    connect(&m_sensor, &CBObject::signalModified, this, &CBObject::signalModified);
}

void CBMeasuringUnit::connectNotify(const QMetaMethod& signal)
{
    CBObject::connectNotify(signal);
    // Every measurement holds a unit that nobody watches, and a file holds
    // thousands: eight forwarding connections each would be most of their
    // cost. Nobody can tell the difference before a receiver connects.
    if (m_changesForwarded || signal.enclosingMetaObject() != &CBMeasuringUnit::staticMetaObject)
        return;
    m_changesForwarded = true;
    ForwardDeviceChanges();
}

void CBMeasuringUnit::ForwardDeviceChanges()
{
    connect(&m_laser, &CBLaser::signalLaserTypeChanged, this,
            &CBMeasuringUnit::signalLaserTypeChanged);
    connect(&m_laser, &CBLaser::signalLaserSerialNumberChanged, this,
            &CBMeasuringUnit::signalLaserSerialNumberChanged);

    connect(&m_sensor, &CBSensor::signalSensorTypeChanged, this,
            &CBMeasuringUnit::signalSensorTypeChanged);
    connect(&m_sensor, &CBSensor::signalSerialNumberChanged, this,
            &CBMeasuringUnit::signalSerialNumberChanged);
    connect(&m_sensor, &CBSensor::signalAveragingChanged, this,
            &CBMeasuringUnit::signalAveragingChanged);
    connect(&m_sensor, &CBSensor::signalAddressChanged, this,
            &CBMeasuringUnit::signalAddressChanged);
    connect(&m_sensor, &CBSensor::signalPortChanged, this, &CBMeasuringUnit::signalPortChanged);
    connect(&m_sensor, &CBSensor::signalBluetoothAddressChanged, this,
            &CBMeasuringUnit::signalBluetoothAddressChanged);
    connect(&m_sensor, &CBSensor::signalBluetoothDeviceNameChanged, this,
            &CBMeasuringUnit::signalBluetoothDeviceNameChanged);
}

int CBMeasuringUnit::GetClassId()
{
    return ClassId::CBMeasuringUnit;
}

void CBMeasuringUnit::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    // With deep false only the unit's own bits change; deep true passes the same bits on to both
    // devices, whether or not they are in use.
    if (!deep)
        return;
    m_laser.SetModified(bits, deep);
    m_sensor.SetModified(bits, deep);
}

void CBMeasuringUnit::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    m_laser.ClearModified(deep);
    m_sensor.ClearModified(deep);
}

void CBMeasuringUnit::Reset()
{
    m_laser.Reset();
    m_sensor.ResetAndNotify();
}

CBMeasuringUnit& CBMeasuringUnit::operator=(const CBMeasuringUnit& other)
{
    // Unlike the pointer constructor, these device assignments are not blocked, so any signal the
    // devices emit during assignment is forwarded as usual, before the final signalModified.
    m_enableFlags = other.m_enableFlags;
    m_laser = other.m_laser;
    m_sensor = other.m_sensor;
    emit signalModified();
    return *this;
}

bool CBMeasuringUnit::IsSensorEnabled() const
{
    return m_enableFlags & EnableSensorFlag;
}

bool CBMeasuringUnit::IsLaserEnabled() const
{
    return m_enableFlags & EnableLaserFlag;
}

bool CBMeasuringUnit::EnableSensor()
{
    if (IsSensorEnabled())
        return true;
    m_enableFlags |= EnableSensorFlag;
    // After the quiet Reset, the port is set to the default for the sensor type that Reset left,
    // so a sensor newly in use does not keep an old port.
    m_sensor.Reset();
    m_sensor.SetPort(CQVQuorvaneSensor::GetDefaultPort(m_sensor.GetSensorType()));
    emit signalSensorEnabled(true);
    emit signalModified();
    return true;
}

void CBMeasuringUnit::DisableSensor()
{
    if (!IsSensorEnabled())
        return;
    m_enableFlags &= ~EnableSensorFlag;
    // Disabling clears the sensor's data with the notifying reset, unlike DisableLaser, which
    // leaves the laser untouched.
    m_sensor.ResetAndNotify();
    emit signalSensorEnabled(false);
    emit signalModified();
}

bool CBMeasuringUnit::EnableLaser()
{
    if (IsLaserEnabled())
        return true;
    m_enableFlags |= EnableLaserFlag;
    emit signalLaserEnabled(true);
    emit signalModified();
    return true;
}

void CBMeasuringUnit::DisableLaser()
{
    if (!IsLaserEnabled())
        return;
    m_enableFlags &= ~EnableLaserFlag;
    emit signalLaserEnabled(false);
    emit signalModified();
}

bool CBMeasuringUnit::Enable(int flags)
{
    bool enabled = true;
    // The call comes before && so that a false from an earlier switch can never skip it; as shown,
    // both enable methods return true, so the result is true.
    if (flags & EnableLaserFlag)
        enabled = EnableLaser() && enabled;
    if (flags & EnableSensorFlag)
        enabled = EnableSensor() && enabled;
    return enabled;
}

void CBMeasuringUnit::Disable(int flags)
{
    // Disabling runs the sensor first, the reverse of the order in Enable.
    if (flags & EnableSensorFlag)
        DisableSensor();
    if (flags & EnableLaserFlag)
        DisableLaser();
}

int CBMeasuringUnit::GetLaserType() const
{
    // A device out of use answers a fixed value instead of its stored one, for example laser type
    // LaserType0 and range 0 while the laser is disabled; setters on a disabled device do nothing.
    return IsLaserEnabled() ? m_laser.GetLaserType() : CBLaser::LaserType0;
}

void CBMeasuringUnit::SetLaserType(int type)
{
    if (IsLaserEnabled())
        m_laser.SetLaserType(type);
}

QString CBMeasuringUnit::GetLaserTypeText() const
{
    return IsLaserEnabled() ? m_laser.GetLaserTypeText() : GetTranslatedString(noLaserTextId);
}

QString CBMeasuringUnit::GetLaserSerialNumber() const
{
    return IsLaserEnabled() ? m_laser.GetSerialNumber() : QString();
}

void CBMeasuringUnit::SetLaserSerialNumber(const QString& serialNumber)
{
    if (IsLaserEnabled())
        m_laser.SetSerialNumber(serialNumber);
}

double CBMeasuringUnit::GetLaserRange() const
{
    return IsLaserEnabled() ? m_laser.GetRange() : noRange;
}

int CBMeasuringUnit::GetSensorType() const
{
    // While the sensor is disabled the answers are SensorType1, the default averaging, the
    // undefined text, empty strings, address and Bluetooth address 0, and Port1.
    return IsSensorEnabled() ? m_sensor.GetSensorType() : CQVQuorvaneSensor::SensorType1;
}

void CBMeasuringUnit::SetSensorType(int type)
{
    if (IsSensorEnabled())
        m_sensor.SetSensorType(type);
}

int CBMeasuringUnit::GetAveraging() const
{
    return IsSensorEnabled() ? m_sensor.GetAveraging() : CQVQuorvaneSensor::DEFAULT_AVERAGING;
}

void CBMeasuringUnit::SetAveraging(int index)
{
    if (IsSensorEnabled())
        m_sensor.SetAveraging(index);
}

QString CBMeasuringUnit::GetAveragingText() const
{
    return IsSensorEnabled() ? m_sensor.GetAveragingText() : QString::fromLatin1(UNDEFINED_TEXT);
}

QString CBMeasuringUnit::GetSensorSerialNumber() const
{
    return IsSensorEnabled() ? m_sensor.GetSerialNumber() : QString();
}

void CBMeasuringUnit::SetSensorSerialNumber(const QString& serialNumber)
{
    if (IsSensorEnabled())
        m_sensor.SetSerialNumber(serialNumber);
}

int CBMeasuringUnit::GetAddress() const
{
    return IsSensorEnabled() ? m_sensor.GetAddress() : 0;
}

void CBMeasuringUnit::SetAddress(int address)
{
    if (IsSensorEnabled())
        m_sensor.SetAddress(address);
}

int CBMeasuringUnit::GetPort() const
{
    return IsSensorEnabled() ? m_sensor.GetPort() : CQVPort::Port1;
}

void CBMeasuringUnit::SetPort(int port)
{
    if (IsSensorEnabled())
        m_sensor.SetPort(port);
}

qint64 CBMeasuringUnit::GetBluetoothAddress() const
{
    return IsSensorEnabled() ? m_sensor.GetBluetoothAddress() : 0;
}

void CBMeasuringUnit::SetBluetoothAddress(qint64 address)
{
    if (IsSensorEnabled())
        m_sensor.SetBluetoothAddress(address);
}

QString CBMeasuringUnit::GetBluetoothDeviceName() const
{
    return IsSensorEnabled() ? m_sensor.GetBluetoothDeviceName() : QString();
}

void CBMeasuringUnit::SetBluetoothDeviceName(const QString& name)
{
    if (IsSensorEnabled())
        m_sensor.SetBluetoothDeviceName(name);
}

bool CBMeasuringUnit::Serialize(CBArchive& ar)
{
    // The frame of this class whatever the run-time class: a derived unit
    // nests it inside its own.
    if (!BeginObject(ar, ClassId::CBMeasuringUnit))
        return false;
    if (ar.IsReading())
    {
        // The flags are read first because they decide which device frames follow, and both
        // devices are reset before that, so a disabled device ends up with its defaults after
        // loading.
        ar >> m_enableFlags;
        m_laser.Reset();
        m_sensor.ResetAndNotify();
    }
    else
    {
        ar << m_enableFlags;
    }
    // Example: flags 2 write or read only the laser's frame, and flags 3 the laser's and then the
    // sensor's; the data a disabled laser keeps in memory is therefore not saved.
    if (IsLaserEnabled())
        m_laser.Serialize(ar);
    if (IsSensorEnabled())
        m_sensor.Serialize(ar);
    EndObject(ar, ClassId::CBMeasuringUnit);
    return ar.IsOk();
}
