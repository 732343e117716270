/*
 * Tests CBOManualMeasurement, whose result is the X and Y values set by hand, both of type
 * TypeFineLength. A helper sets both values in one SetValues call. The tests check the default
 * frame, that the result passes the two values through, and a write-read-write round trip. Each
 * test holds a NextIdGuard, because the tests call the static SetNextId.
 */
#include "CBOManualMeasurement.h"
#include "ArchiveBuffers.h"
#include "MeasurementFixtures.h"
#include "NextIdGuard.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
class CBOManualMeasurementTest : public ::testing::Test
{
protected:
    NextIdGuard nextId;
};

// Types are set before the numbers so the values match the TypeFineLength that a new measurement
// reports; the one SetValues call emits one signal.
void SetValues(CBOManualMeasurement& measurement, double x, double y)
{
    CBValue xValue;
    CBValue yValue;
    xValue.SetValueType(CBBaseValue::TypeFineLength);
    yValue.SetValueType(CBBaseValue::TypeFineLength);
    xValue.SetValue(x);
    yValue.SetValue(y);
    measurement.SetValues(xValue, yValue);
}
} // namespace

TEST_F(CBOManualMeasurementTest, DefaultAndItsFrame)
{
    // The id is set before construction so the new measurement takes 9. The time is fixed so the
    // bytes stay stable.
    CBOMeasurement::SetNextId(9);
    CBOManualMeasurement measurement;
    measurement.SetTime(FixedTime());
    EXPECT_EQ(measurement.GetXValue().GetValueType(), CBBaseValue::TypeFineLength);
    EXPECT_EQ(measurement.GetYValue().GetValueType(), CBBaseValue::TypeFineLength);
    EXPECT_FALSE(measurement.GetResult().IsDefined());
    const QByteArray bytes = Bytes(measurement);
    // The default write is pinned at 93 bytes.
    EXPECT_EQ(bytes.size(), 93);
    EXPECT_EQ(Hex(bytes), Hex(ManualFrame({.id = 9})));
}

TEST_F(CBOManualMeasurementTest, ResultIsTheTwoValues)
{
    CBOManualMeasurement measurement;
    QSignalSpy spy(&measurement, &CBObject::signalModified);
    SetValues(measurement, 5.0, 7.0);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(measurement.GetResult().GetX(), 5.0);
    EXPECT_EQ(measurement.GetResult().GetY(), 7.0);
    // An undefined Y reaches the result unchanged.
    SetValues(measurement, 5.0, UNDEFINED_DOUBLE);
    EXPECT_EQ(measurement.GetResult().GetY(), UNDEFINED_DOUBLE);
    // A manual measurement's point value is 0 regardless of its X and Y.
    EXPECT_EQ(measurement.GetPointValue(), 0.0);
}

TEST_F(CBOManualMeasurementTest, WritesReadsAndWritesAgain)
{
    CBOMeasurement::SetNextId(4);
    CBOManualMeasurement measurement;
    SetValues(measurement, 5.0, 7.0);
    measurement.SetMeasurementText(QStringLiteral("Edge"));
    measurement.SetTime(FixedTime());
    // The frame holds id 4, the text, and two unnamed value frames in mm.
    const QByteArray expected =
        ManualFrame({.id = 4, .text = u"Edge"}, ValueFrame(u"", UNIT_MM, DoubleBits(5.0)),
                    ValueFrame(u"", UNIT_MM, DoubleBits(7.0)));
    EXPECT_EQ(Hex(Bytes(measurement)), Hex(expected));

    Reader reader(expected);
    CBOManualMeasurement read;
    EXPECT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    // The index comes from the frame, so loading restores the stored id 4.
    EXPECT_EQ(read.GetIndex(), 4);
    EXPECT_EQ(read.GetResult().GetY(), 7.0);
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));

    ExpectCopiesWriteAlike(read);
}
