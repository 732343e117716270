#pragma once

#include "BoreFixtures.h"
#include "HexBytes.h"
#include "PointFixtures.h"
#include "SensorFixtures.h"

#include <QByteArray>

// Hand-built fields of laser setup frames.

// The fields of a setup frame up to the measured flag.
inline HexBytes SetupHead(qint32 id, bool selected, const char16_t* name, qint32 type,
                          SStamp stamp, bool measured)
{
    HexBytes fields;
    fields.be32(quint32(id)).u8(selected ? 1 : 0);
    StringField(fields, name);
    fields.be32(quint32(type)).be32(stamp.julianDay).be32(stamp.msecs).u8(measured ? 1 : 0);
    return fields;
}

// The units as CreateLaser, CreateSensor and CreateControlSensor make them
// (metric, no settings), at the positions given.
inline QByteArray LaserUnit(double position)
{
    return BoreUnitFrame(UnitFrame(2, LaserFrame(0, nullptr)), 2,
                         ValueFrame(u"", 13, BitsOf(position)));
}

inline QByteArray SensorUnit(qint32 averaging, qint32 port, double position)
{
    return BoreUnitFrame(UnitFrame(1, SensorFrame(1, nullptr, averaging, 100, port, 0, nullptr)),
                         2, ValueFrame(u"", 13, BitsOf(position)));
}

inline QByteArray DriftLimit(double mm)
{
    return ValueFrame(u"", 13, BitsOf(mm));
}
