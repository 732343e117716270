#pragma once

#include "CBLaser.h"
#include "CBObject.h"
#include "CBSensor.h"

#include <QString>
#include <QtGlobal>

// A laser and a sensor, each switched into use or out of it. The forwarding
// accessors act only on a device in use and answer a fixed default for one
// that is not. A change of either device shows as the unit's own change.
class CBMeasuringUnit : public CBObject
{
    Q_OBJECT

public:
    // Bits of the enable flags.
    enum EEnable
    {
        EnableSensorFlag = 1,
        EnableLaserFlag = 2
    };

    explicit CBMeasuringUnit(QObject* parent = nullptr, const char* name = nullptr);
    // Takes the source's flags and devices without a signal; source may be null.
    CBMeasuringUnit(const CBMeasuringUnit* source, QObject* parent = nullptr,
                    const char* name = nullptr);

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    // Frame 355000: the flags, then the frame of each device in use, laser
    // first. Reading resets both devices before it reads theirs.
    bool Serialize(CBArchive& ar) override;

    // The laser's Reset and the sensor's ResetAndNotify; the flags stay.
    virtual void Reset();

    // Takes the flags silently and assigns both devices, then signals a
    // change in any case.
    CBMeasuringUnit& operator=(const CBMeasuringUnit& other);

    bool IsSensorEnabled() const;
    bool IsLaserEnabled() const;
    // A sensor coming into use starts from its defaults.
    bool EnableSensor();
    void DisableSensor();
    bool EnableLaser();
    // The laser keeps its data for when it comes back into use.
    void DisableLaser();
    // EEnable bits; the laser is switched first.
    bool Enable(int flags);
    void Disable(int flags);

    int GetLaserType() const;
    void SetLaserType(int type);
    QString GetLaserTypeText() const;
    QString GetLaserSerialNumber() const;
    void SetLaserSerialNumber(const QString& serialNumber);
    double GetLaserRange() const;

    int GetSensorType() const;
    void SetSensorType(int type);
    int GetAveraging() const;
    void SetAveraging(int index);
    QString GetAveragingText() const;
    QString GetSensorSerialNumber() const;
    void SetSensorSerialNumber(const QString& serialNumber);
    int GetAddress() const;
    void SetAddress(int address);
    int GetPort() const;
    void SetPort(int port);
    qint64 GetBluetoothAddress() const;
    void SetBluetoothAddress(qint64 address);
    QString GetBluetoothDeviceName() const;
    void SetBluetoothDeviceName(const QString& name);

signals:
    void signalLaserEnabled(bool enabled);
    void signalSensorEnabled(bool enabled);
    void signalLaserTypeChanged(int type);
    void signalLaserSerialNumberChanged(const QString& serialNumber);
    void signalSensorTypeChanged(int type);
    void signalSerialNumberChanged(const QString& serialNumber);
    void signalAveragingChanged(int index);
    void signalAddressChanged(int address);
    void signalPortChanged(int port);
    void signalBluetoothAddressChanged(qint64 address);
    void signalBluetoothDeviceNameChanged(const QString& name);

protected:
    // The devices' change signals are forwarded from the first receiver of
    // one of the unit's own signals on.
    void connectNotify(const QMetaMethod& signal) override;

private:
    void ForwardDeviceSignals();
    void ForwardDeviceChanges();

    int m_enableFlags = 0;
    bool m_changesForwarded = false;
    CBLaser m_laser;
    CBSensor m_sensor;
};
