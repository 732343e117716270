#pragma once

#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"

#include <QByteArray>

// A string field: null for nullptr.
inline HexBytes& StringField(HexBytes& bytes, const char16_t* text)
{
    return text ? bytes.qstr(text) : bytes.be32(0xFFFFFFFF);
}

// A sensor frame: type, serial number, averaging, address, port, Bluetooth
// address, Bluetooth device name.
inline QByteArray SensorFrame(qint32 type, const char16_t* serial, qint32 averaging,
                              qint32 address, qint32 port, qint64 bluetoothAddress,
                              const char16_t* bluetoothName)
{
    HexBytes fields;
    fields.be32(quint32(type));
    StringField(fields, serial);
    fields.be32(quint32(averaging)).be32(quint32(address)).be32(quint32(port));
    fields.be64(quint64(bluetoothAddress));
    StringField(fields, bluetoothName);
    return Frame(ClassId::CBSensor, fields);
}

// The frame of a new sensor.
inline QByteArray DefaultSensorFrame()
{
    return SensorFrame(1, nullptr, 3, 100, 1, 0, nullptr);
}

// A laser frame: type, serial number.
inline QByteArray LaserFrame(qint32 type, const char16_t* serial)
{
    HexBytes fields;
    fields.be32(quint32(type));
    StringField(fields, serial);
    return Frame(ClassId::CBLaser, fields);
}

// A measuring-unit frame: the flags, then the device frames given.
inline QByteArray UnitFrame(qint32 flags, const QByteArray& devices = {})
{
    return Frame(ClassId::CBMeasuringUnit, HexBytes().be32(quint32(flags)).raw(devices));
}
