#pragma once

#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "PointFixtures.h"

#include <QByteArray>

#include <initializer_list>

// The base ellipse frame 347000: calculated flag, deviation, A, B and the
// centre coefficient (real and imaginary bits each), point count, points.
inline QByteArray BaseEllipseFrame(bool calculated, quint64 deviation,
                                   std::initializer_list<quint64> coefficients, qint32 count,
                                   const QByteArray& points)
{
    HexBytes fields;
    fields.u8(calculated ? 1 : 0).be64(deviation);
    for (const quint64 bits : coefficients)
        fields.be64(bits);
    fields.be32(quint32(count)).raw(points);
    return Frame(ClassId::CBBaseEllipse, fields);
}

// The bore ellipse frame 800013: the base frame, the algorithm, centre X and
// Y, the semi-axes, the extents, the axis angle and the closing flag.
inline QByteArray BoreEllipseFrame(const QByteArray& base, qint32 algorithm,
                                   std::initializer_list<quint64> values, bool flag = true)
{
    HexBytes fields;
    fields.raw(base).be32(quint32(algorithm));
    for (const quint64 bits : values)
        fields.be64(bits);
    fields.u8(flag ? 1 : 0);
    return Frame(ClassId::CBHEllipse, fields);
}

// A new ellipse: no fit, no points, algorithm 0, all seven values undefined.
inline QByteArray DefaultBoreEllipseFrame()
{
    constexpr quint64 u = Bits::Undefined;
    return BoreEllipseFrame(BaseEllipseFrame(false, u, {0, 0, 0, 0, 0, 0}, 0, {}), 0,
                            {u, u, u, u, u, u, u});
}

// A calculated ellipse of algorithm 3 with two points, the second disabled.
inline QByteArray StoredBoreEllipseFrame(bool flag)
{
    constexpr quint64 minusHalf = 0xBFE0000000000000ull;
    const QByteArray points =
        MeasuredPointFrame({Bits::PointOne, Bits::PointTwo, 0, 0, Bits::Ninety}, true) +
        MeasuredPointFrame({Bits::Half, Bits::One, 0, 0, Bits::TwoSeventy}, false);
    return BoreEllipseFrame(
        BaseEllipseFrame(true, Bits::PointTwoFive,
                         {Bits::One, Bits::Two, Bits::Three, Bits::Four, Bits::Half, minusHalf}, 2,
                         points),
        3,
        {Bits::PointTwoFive, minusHalf, Bits::Four, Bits::Three, Bits::Two, Bits::OnePointFive,
         Bits::Half},
        flag);
}

// An oval measurement frame: the sensor frame, the mode, the ellipse frame.
inline QByteArray OvalFrame(const QByteArray& sensor, qint32 mode, const QByteArray& ellipse)
{
    return Frame(ClassId::CBHMeasurementXyOval,
                 HexBytes().raw(sensor).be32(quint32(mode)).raw(ellipse));
}
