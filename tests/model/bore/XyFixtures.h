#pragma once

#include "ArchiveBuffers.h"
#include "BoreFixtures.h"
#include "BoreTestModel.h"
#include "CBHMeasurementXySensor.h"
#include "ResultXyFixtures.h"
#include "TimeZoneGuard.h"
#include "Undefined.h"

#include <QDateTime>

#include <gtest/gtest.h>

// What the tests of the measurement kinds share.

// The kinds' tests run in the metric unit system and under UTC.
class XyKindTest : public ::testing::Test
{
protected:
    BoreSettingsScope settings{CQVUnit::UnitMetric};
    TimeZoneGuard zone{"UTC"};
};

// The frame the measurement writes.
inline QByteArray FrameOf(CBHMeasurementXy& measurement)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(measurement.Serialize(ar)); });
}

// A new measurement's date, 1900-01-01 00:00.
inline constexpr SStamp JANUARY_1_1900{2415021, 0};

inline QDateTime StampTime(SStamp stamp)
{
    return QDateTime(QDate::fromJulianDay(stamp.julianDay),
                     QTime::fromMSecsSinceStartOfDay(int(stamp.msecs)), Qt::UTC);
}

// A computed value within rounding of the expected one; the undefined mark exactly.
inline void ExpectNear(double actual, double expected)
{
    if (expected == UNDEFINED_DOUBLE)
        EXPECT_EQ(actual, expected);
    else
        EXPECT_NEAR(actual, expected, 1e-12);
}

// A new measurement's drift points carry the time they were made; the
// tests stamp them with May 7th 2024.
inline void StampDrift(CBHMeasurementXySensor& measurement)
{
    measurement.GetLaserDrift().GetStartPoint().SetDateTime(StampTime(MAY_7_2024));
    measurement.GetLaserDrift().GetEndPoint().SetDateTime(StampTime(MAY_7_2024));
}

// The sensor frame of a new measurement with stamped drift points, holding
// the result given.
inline QByteArray NewSensorXyFrame(const QByteArray& result = ResultXyFrame(UNDEFINED_DOUBLE,
                                                                            UNDEFINED_DOUBLE,
                                                                            UNDEFINED_DOUBLE))
{
    return UnmeasuredSensorFrame(MeasurementXyFrame(0, JANUARY_1_1900, false, result), MAY_7_2024);
}

// The fields of a move frame after its sensor frame.
inline QByteArray MoveFields(qint32 moveMode, qint32 direction, const QByteArray& first,
                             const QByteArray& second, const QByteArray& moveValues,
                             quint64 distanceBits, bool autoUpdate)
{
    return HexBytes()
        .be32(quint32(moveMode))
        .be32(quint32(direction))
        .raw(first)
        .raw(second)
        .raw(moveValues)
        .be64(distanceBits)
        .u8(autoUpdate ? 1 : 0);
}
