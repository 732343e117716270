#pragma once

#include "CBBaseMeasurement.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "PointFixtures.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <initializer_list>
#include <vector>

// Hand-built frames of the sensor measurements, written out from their
// format tables.
namespace SensorMeasurementBytes
{
inline constexpr quint32 JULY_FIRST_2020 = 2459032;
inline constexpr quint32 NOON = 12 * 3600000;
// 500.0, 18.5, 0.05 and 0.15 as IEEE bit patterns.
inline constexpr quint64 FiveHundred = 0x407F400000000000ull;
inline constexpr quint64 EighteenPointFive = 0x4032800000000000ull;
inline constexpr quint64 PointZeroFive = 0x3FA999999999999Aull;
inline constexpr quint64 PointOneFive = 0x3FC3333333333333ull;

// The instant every frame test stamps its measurement with.
inline QDateTime NoonOfJulyFirst()
{
    return QDateTime(QDate(2020, 7, 1), QTime(12, 0), Qt::UTC);
}

// The measurement base frame at noon of July 1st 2020, with an empty
// operator name, not selected and without history links.
inline QByteArray BaseFrame(qint32 id, qint32 mode, qint32 referenceType)
{
    HexBytes fields;
    fields.be32(quint32(id)).be32(JULY_FIRST_2020).be32(NOON);
    fields.be32(quint32(mode)).be32(quint32(referenceType));
    fields.qstr(u"").u8(0);
    fields.raw(Frame(ClassId::CBHistoryLink, HexBytes().be32(0)));
    return Frame(ClassId::CBBaseMeasurement, fields);
}

// An undefined length as a new measurement holds it: null text, mm.
inline QByteArray UndefinedDistance()
{
    return ValueFrame(nullptr, 13, Bits::Undefined);
}

// The fields of the sensor-base frame, at their defaults.
struct SensorFields
{
    qint32 sensorPosition = 1;
    qint32 laserPosition = 0;
    QByteArray distToCoupling = UndefinedDistance();
    QByteArray distToLaser = UndefinedDistance();
    qint32 serialCount = 2;
    std::vector<const char16_t*> serialNumbers{u"undefined", u"undefined"};
    qint32 averaging = 3;
    qint32 averagingAgain = 3;
    qint32 rotationDirection = 0;
};

inline QByteArray SensorBaseFrame(const QByteArray& base, const SensorFields& f)
{
    HexBytes fields;
    fields.raw(base).be32(quint32(f.sensorPosition)).be32(quint32(f.laserPosition));
    fields.raw(f.distToCoupling).raw(f.distToLaser).be32(quint32(f.serialCount));
    for (const char16_t* number : f.serialNumbers)
        fields.qstr(number);
    fields.be32(quint32(f.averaging)).be32(quint32(f.averagingAgain));
    fields.be32(quint32(f.rotationDirection));
    return Frame(ClassId::CBSensorBaseMeasurement, fields);
}

// A double array of the move measurement: count, then the values.
inline QByteArray DoubleArray(std::initializer_list<quint64> values)
{
    HexBytes bytes;
    bytes.be32(quint32(values.size()));
    for (const quint64 bits : values)
        bytes.be64(bits);
    return bytes;
}

// The ellipse of an ellipse measurement: the outer frame 347000 around the
// base frame 347000 (flag, deviation, A, B, C, point count, points) and the
// sensor constant.
inline QByteArray EllipseFrame(bool calculated, quint64 deviation,
                               std::initializer_list<quint64> abc, qint32 count,
                               const QByteArray& points, quint64 sensorConstant)
{
    HexBytes fields;
    fields.u8(calculated ? 1 : 0).be64(deviation);
    for (const quint64 bits : abc)
        fields.be64(bits);
    fields.be32(quint32(count)).raw(points);
    return Frame(ClassId::CBBaseEllipse,
                 HexBytes().raw(Frame(ClassId::CBBaseEllipse, fields)).be64(sensorConstant));
}

inline QByteArray EmptyEllipseFrame()
{
    return EllipseFrame(false, Bits::Undefined, {0, 0, 0, 0, 0, 0}, 0, {}, Bits::One);
}

// A default point: zeros, enabled.
inline QByteArray ZeroPointFrame()
{
    return MeasuredPointFrame({Bits::Zero, Bits::Zero, Bits::Zero, Bits::Zero, Bits::Zero}, true);
}
}
