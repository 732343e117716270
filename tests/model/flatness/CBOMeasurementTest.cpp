/*
 * Tests the state shared by sensor, manual and move measurements. A static counter hands each new
 * measurement its id and then advances. Copy constructors keep the source's id, and the counter
 * wraps from INT_MAX to INT_MIN. Loading ombrel parameters sets the counter. The tests also check
 * which edits of time, text and flag emit signalModified, and each kind's type, class id and point
 * value.
 */
#include "ArchiveBuffers.h"
#include "CBOManualMeasurement.h"
#include "CBOMoveMeasurement.h"
#include "CBOOmbrelParameters.h"
#include "CBOSensorMeasurement.h"
#include "MeasurementFixtures.h"
#include "NextIdGuard.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>

// What every kind shares: ids, time, text and the used-to-average flag.
namespace
{
class CBOMeasurementTest : public ::testing::Test
{
protected:
    NextIdGuard nextId;
};
} // namespace

TEST_F(CBOMeasurementTest, NewMeasurementsTakeConsecutiveIdsCopiesKeepTheirs)
{
    // One counter serves all three kinds, so the ids run 40, 41, 42 across them.
    CBOMeasurement::SetNextId(40);
    CBOSensorMeasurement first;
    CBOManualMeasurement second;
    CBOMoveMeasurement third;
    EXPECT_EQ(first.GetIndex(), 40);
    EXPECT_EQ(second.GetIndex(), 41);
    EXPECT_EQ(third.GetIndex(), 42);

    // Constructing from a pointer keeps the source's index and takes no new id, so the next id
    // stays 43.
    CBOSensorMeasurement sensorCopy(&first);
    CBOManualMeasurement manualCopy(&second);
    CBOMoveMeasurement moveCopy(&third);
    EXPECT_EQ(sensorCopy.GetIndex(), 40);
    EXPECT_EQ(manualCopy.GetIndex(), 41);
    EXPECT_EQ(moveCopy.GetIndex(), 42);
    EXPECT_EQ(CBOMeasurement::GetNextId(), 43);

    // A null source takes a fresh id, like default construction.
    CBOSensorMeasurement fromNull(static_cast<const CBOSensorMeasurement*>(nullptr));
    EXPECT_EQ(fromNull.GetIndex(), 43);
}

TEST_F(CBOMeasurementTest, TheCounterWrapsLikeAnInt32)
{
    // After INT_MAX the counter moves on to INT_MIN.
    CBOMeasurement::SetNextId(INT_MAX);
    CBOManualMeasurement last;
    EXPECT_EQ(last.GetIndex(), INT_MAX);
    EXPECT_EQ(CBOMeasurement::GetNextId(), INT_MIN);
    CBOManualMeasurement wrapped;
    EXPECT_EQ(wrapped.GetIndex(), INT_MIN);
    EXPECT_EQ(CBOMeasurement::GetNextId(), INT_MIN + 1);
}

TEST_F(CBOMeasurementTest, LoadedParametersSetTheNextId)
{
    CBOMeasurement::SetNextId(7);
    // Loading parameters stored with 500 moves the counter there, so the next measurement gets 500
    // instead of 7.
    Reader reader(OmbrelParametersFrame(500));
    CBOOmbrelParameters parameters;
    ASSERT_TRUE(parameters.Serialize(reader.ar));
    CBOSensorMeasurement measurement;
    EXPECT_EQ(measurement.GetIndex(), 500);
}

TEST_F(CBOMeasurementTest, TimeTextAndFlag)
{
    CBOManualMeasurement measurement;
    // By default a measurement is used to average, its text is null and its time is valid.
    EXPECT_TRUE(measurement.IsUsedToAverage());
    EXPECT_TRUE(measurement.GetMeasurementText().isNull());
    EXPECT_TRUE(measurement.GetTime().isValid());

    QSignalSpy spy(&measurement, &CBObject::signalModified);
    // SetTime returns true even when the time is unchanged, but only the real change emits a
    // signal.
    EXPECT_TRUE(measurement.SetTime(FixedTime()));
    EXPECT_TRUE(measurement.SetTime(FixedTime()));
    EXPECT_EQ(measurement.GetTime(), FixedTime());
    EXPECT_EQ(spy.count(), 1);

    // Changing the text emits no signal.
    measurement.SetMeasurementText(QStringLiteral("Corner"));
    EXPECT_EQ(measurement.GetMeasurementText(), "Corner");
    EXPECT_EQ(spy.count(), 1);

    // True matches the default and emits nothing; false changes the flag and emits once.
    measurement.SetUsedToAverage(true);
    measurement.SetUsedToAverage(false);
    EXPECT_FALSE(measurement.IsUsedToAverage());
    EXPECT_EQ(spy.count(), 2);

    // StampTime replaces the fixed time with a different one and emits a signal.
    measurement.StampTime();
    EXPECT_NE(measurement.GetTime(), FixedTime());
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(CBOMeasurementTest, KindsAndPointValues)
{
    CBOSensorMeasurement sensor;
    CBOManualMeasurement manual;
    CBOMoveMeasurement move;
    EXPECT_EQ(sensor.GetType(), 0);
    EXPECT_EQ(manual.GetType(), 1);
    EXPECT_EQ(move.GetType(), 2);
    EXPECT_TRUE(sensor.IsSensorMeasurement());
    EXPECT_FALSE(manual.IsSensorMeasurement());
    EXPECT_FALSE(move.IsSensorMeasurement());
    EXPECT_EQ(sensor.GetClassId(), 924000);
    EXPECT_EQ(manual.GetClassId(), 911000);
    EXPECT_EQ(move.GetClassId(), 929000);

    // The third argument, 45 or 90, comes back as the point value; a manual measurement reports 0.
    sensor.SetReading(1, 2, 45, 0, 0);
    move.SetReading(1, 2, 90, 0, 0);
    EXPECT_EQ(sensor.GetPointValue(), 45.0);
    EXPECT_EQ(move.GetPointValue(), 90.0);
    EXPECT_EQ(manual.GetPointValue(), 0.0);
}
