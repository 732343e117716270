#pragma once

#include "CBObject.h"

#include <QString>
#include <QtGlobal>

// The receiver of a measuring unit: its sensor type and identity and how it
// is reached (bus address, port, Bluetooth). Defaults and the averaging check
// come from the sensor catalogue.
class CBSensor : public CBObject
{
    Q_OBJECT

public:
    explicit CBSensor(QObject* parent = nullptr, const char* name = nullptr);
    // Takes the source's fields without a signal; source may be null.
    CBSensor(const CBSensor* source, QObject* parent = nullptr, const char* name = nullptr);

    int GetClassId() override;
    // Frame 354000; reading stores the fields as they are, without signals.
    bool Serialize(CBArchive& ar) override;

    // Every field back to its default without a signal; true.
    virtual bool Reset();
    // Reset, then signalModified.
    virtual void ResetAndNotify();

    // Through the setters, each signalling only its own change.
    CBSensor& operator=(const CBSensor& other);

    int GetSensorType() const;
    QString GetSerialNumber() const;
    QString GetBluetoothDeviceName() const;
    int GetAveraging() const;
    int GetAddress() const;
    int GetPort() const;
    qint64 GetBluetoothAddress() const;
    // The samples of the averaging, without the time.
    QString GetAveragingText() const;

    void SetSensorType(int type);
    void SetSerialNumber(const QString& serialNumber);
    // An index outside the type's steps stores the default averaging.
    void SetAveraging(int index);
    void SetAddress(int address);
    void SetPort(int port);
    void SetBluetoothAddress(qint64 address);
    void SetBluetoothDeviceName(const QString& name);

signals:
    void signalSensorTypeChanged(int type);
    void signalSerialNumberChanged(const QString& serialNumber);
    void signalAveragingChanged(int index);
    void signalAddressChanged(int address);
    void signalPortChanged(int port);
    void signalBluetoothAddressChanged(qint64 address);
    void signalBluetoothDeviceNameChanged(const QString& name);

private:
    void SetDefaults();

    int m_sensorType;
    QString m_serialNumber;
    QString m_bluetoothDeviceName;
    qint32 m_averaging;
    qint32 m_address;
    int m_port;
    qint64 m_bluetoothAddress;
};
