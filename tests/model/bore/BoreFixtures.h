#pragma once

#include "CBHMeasurementLaserDrift.h"
#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "PointFixtures.h"
#include "ResultXyFixtures.h"
#include "SensorFixtures.h"

#include <QByteArray>
#include <QDateTime>

#include <bit>
#include <initializer_list>

// Hand-built frames of the laser setups and the measurement bases.

inline quint64 BitsOf(double value)
{
    return std::bit_cast<quint64>(value);
}

// A date-time field: Julian day and milliseconds of the UTC wall clock.
struct SStamp
{
    quint32 julianDay;
    quint32 msecs;
};

inline QDateTime UtcTime(SStamp stamp)
{
    return QDateTime(QDate::fromJulianDay(stamp.julianDay),
                     QTime::fromMSecsSinceStartOfDay(int(stamp.msecs)), Qt::UTC);
}

// 2024-05-06 10:11:12 UTC.
inline constexpr SStamp MAY_6_2024{2460437, 36672000};
// 2024-05-07 08:00:00 UTC.
inline constexpr SStamp MAY_7_2024{2460438, 28800000};

// Both trend points of a drift record dated at stamp (a new one is dated now).
inline void StampDrift(CBHMeasurementLaserDrift& drift, SStamp stamp)
{
    drift.GetStartPoint().SetDateTime(UtcTime(stamp));
    drift.GetEndPoint().SetDateTime(UtcTime(stamp));
}

// A trend point: the point's frame, then the sibling frame with date-time
// and collected flag; 74 bytes.
inline QByteArray TrendPointFrames(std::initializer_list<double> readingsAndAngle, bool enabled,
                                   SStamp stamp, bool collected)
{
    HexBytes point;
    for (const double value : readingsAndAngle)
        point.be64(BitsOf(value));
    point.u8(enabled ? 1 : 0);
    return HexBytes()
        .raw(Frame(ClassId::CBMeasuredPoint, point))
        .raw(Frame(ClassId::CBHTrendPoint,
                   HexBytes().be32(stamp.julianDay).be32(stamp.msecs).u8(collected ? 1 : 0)));
}

// A trend point no one has read: undefined readings and angle, disabled,
// not collected.
inline QByteArray UndefinedTrendPointFrames(SStamp stamp)
{
    const double u = -999.666;
    return TrendPointFrames({u, u, u, u, u}, false, stamp, false);
}

// The drift record around its start and end trend points; 160 bytes.
inline QByteArray DriftFrame(const QByteArray& start, const QByteArray& end)
{
    return Frame(ClassId::CBHMeasurementLaserDrift, HexBytes().raw(start).raw(end));
}

inline QByteArray FixationFrame(qint32 value)
{
    return Frame(ClassId::CBHLaserFixation, HexBytes().be32(quint32(value)));
}

// A bore unit: the measuring unit's frame, the fixation, the position.
inline QByteArray BoreUnitFrame(const QByteArray& unit, qint32 fixation, const QByteArray& position)
{
    return Frame(ClassId::CBHMeasuringUnit,
                 HexBytes().raw(unit).raw(FixationFrame(fixation)).raw(position));
}

// The measurement base: setup id, date-time, selected flag, result frame.
inline QByteArray MeasurementXyFrame(qint32 setupId, SStamp stamp, bool selected,
                                     const QByteArray& result)
{
    return Frame(ClassId::CBHMeasurementXy, HexBytes()
                                                .be32(quint32(setupId))
                                                .be32(stamp.julianDay)
                                                .be32(stamp.msecs)
                                                .u8(selected ? 1 : 0)
                                                .raw(result));
}

// A sensor measurement with nothing measured around its measurement frame:
// undefined temperature in mm, basement angle 0, a zero extend vector, both
// drift points unread and stamped, a unit without kinds or position.
inline QByteArray UnmeasuredSensorFrame(const QByteArray& measurementXy, SStamp driftStamp)
{
    const QByteArray undefinedMm = ValueFrame(nullptr, 13, Bits::Undefined);
    return Frame(ClassId::CBHMeasurementXySensor,
                 HexBytes()
                     .raw(measurementXy)
                     .raw(undefinedMm)
                     .be64(Bits::Zero)
                     .raw(MeasuredPointFrame({0, 0, 0, 0, 0}, true))
                     .raw(DriftFrame(UndefinedTrendPointFrames(driftStamp),
                                     UndefinedTrendPointFrames(driftStamp)))
                     .raw(BoreUnitFrame(UnitFrame(0), 2, undefinedMm)));
}

// What a new sensor measurement holds, with its drift points stamped.
inline QByteArray NewSensorFrame(SStamp date, SStamp driftStamp)
{
    constexpr double u = -999.666;
    return UnmeasuredSensorFrame(MeasurementXyFrame(0, date, false, ResultXyFrame(u, u, u)),
                                 driftStamp);
}
