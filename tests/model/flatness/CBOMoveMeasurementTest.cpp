/*
 * Tests CBOMoveMeasurement, which adds a second measured reading and a move result to the sensor
 * fields. Its frame is built from the sensor fields, a measured-point frame and a result frame.
 * The tests check the default write, a full round trip, copies of a loaded object, and that a
 * plain sensor frame is rejected.
 */
#include "CBOMoveMeasurement.h"
#include "ArchiveBuffers.h"
#include "NextIdGuard.h"
#include "SensorMeasurementSetup.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
class CBOMoveMeasurementTest : public ::testing::Test
{
protected:
    NextIdGuard nextId;
};

// The frame for the values the round-trip test sets: every sensor field under the given id, the
// second reading with its enabled flag false, and the move result.
QByteArray EveryFieldFrame(qint32 id)
{
    return MoveFrame(EverySensorField(id),
                     MeasuredPointFrame({Bits::Half, Bits::PointTwoFive, Bits::OnePointFive,
                                         Bits::Two, Bits::TwoSeventy},
                                        false),
                     ResultFrame(Bits::PointTwoFive, DoubleBits(-0.5)));
}
} // namespace

TEST_F(CBOMoveMeasurementTest, DefaultAndItsFrame)
{
    CBOMeasurement::SetNextId(2);
    CBOMoveMeasurement measurement;
    measurement.SetTime(FixedTime());
    // A new move measurement has an undefined move result and an enabled second reading.
    EXPECT_FALSE(measurement.GetMoveResult().IsDefined());
    EXPECT_TRUE(measurement.GetSecondReading().IsEnabled());
    const QByteArray bytes = Bytes(measurement);
    // The default write is pinned at 275 bytes.
    EXPECT_EQ(bytes.size(), 275);
    EXPECT_EQ(Hex(bytes), Hex(MoveFrame({.measurement = {.id = 2}})));
}

TEST_F(CBOMoveMeasurementTest, EveryFieldWritesReadsAndWritesAgain)
{
    CBOMeasurement::SetNextId(30);
    CBOMoveMeasurement measurement;
    SetEverySensorField(measurement);
    CBMeasuredPoint& second = measurement.GetSecondReading();
    second.SetValue1(0.5);
    second.SetValue2(0.25);
    second.SetValue3(1.5);
    second.SetValue4(2.0);
    // -90 comes out as 270, both in the written frame and after reading.
    second.SetAngle(-90.0);
    second.SetEnabled(false);
    QSignalSpy spy(&measurement, &CBObject::signalModified);
    // The second-reading edits came before the spy, so only SetMoveResult is counted.
    measurement.SetMoveResult(CBOResultXy(0.25, -0.5));
    EXPECT_EQ(spy.count(), 1);
    const QByteArray expected = EveryFieldFrame(30);
    EXPECT_EQ(Hex(Bytes(measurement)), Hex(expected));

    Reader reader(expected);
    CBOMoveMeasurement read;
    EXPECT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.GetSecondReading().GetAngle(), 270.0);
    EXPECT_EQ(read.GetMoveResult().GetY(), -0.5);
    // The text and measurement text come from SetEverySensorField and survive the load.
    EXPECT_EQ(read.GetText(), "S-17");
    EXPECT_EQ(read.GetMeasurementText(), "Corner");
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));
}

TEST_F(CBOMoveMeasurementTest, CopiesKeepEveryField)
{
    Reader reader(EveryFieldFrame(6));
    CBOMoveMeasurement source;
    // The source is loaded rather than built with setters, so the copies are checked against state
    // read from a frame.
    ASSERT_TRUE(source.Serialize(reader.ar));
    ExpectCopiesWriteAlike(source);
}

TEST_F(CBOMoveMeasurementTest, ASensorFrameIsNoMoveFrame)
{
    Reader reader(SensorFrame({}));
    CBOMoveMeasurement measurement;
    // A sensor frame fails the move read and leaves the archive not ok.
    EXPECT_FALSE(measurement.Serialize(reader.ar));
    EXPECT_FALSE(reader.ar.IsOk());
}
