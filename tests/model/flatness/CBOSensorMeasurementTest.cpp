/*
 * Checks CBOSensorMeasurement: its default state and archive frame, how its result comes from the
 * reading and the mounted tubes, the reading setters, a full write, read and write round trip,
 * copies, and the passing of modified and error state to its extend. Each test runs with a
 * NextIdGuard member. Tests that compare frames first set the next id through
 * CBOMeasurement::SetNextId, so the written id is known. Expected frames come from SensorFrame and
 * the SSensorPart fixtures.
 */
#include "CBOSensorMeasurement.h"
#include "ArchiveBuffers.h"
#include "CBOMoveMeasurement.h"
#include "NextIdGuard.h"
#include "SensorMeasurementSetup.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;

class CBOSensorMeasurementTest : public ::testing::Test
{
protected:
    NextIdGuard nextId;
};

// x is value1 unchanged. y is value2 less the sum of the tubes and the base offset, and is
// undefined if any of them is: 2 - (100 + 200) - 0.5 = -298.5.
struct SResultCase
{
    const char* name;
    double value1, value2;
    std::initializer_list<double> tubes;
    double base;
    double x, y;
};

const SResultCase resultCases[] = {
    {"tubes and base offset", 1.0, 2.0, {100, 200}, 0.5, 1.0, -298.5},
    {"no tubes", 1.0, 2.0, {}, 0.0, 1.0, 2.0},
    {"value 2 undefined", 1.0, U, {100}, 0.5, 1.0, U},
    {"value 1 undefined", U, 2.0, {}, 0.0, U, 2.0},
    {"an undefined tube", 1.0, 2.0, {100, U}, 0.5, 1.0, U},
    {"an undefined base offset", 1.0, 2.0, {100}, U, 1.0, U},
};

// The two kinds whose result is the sensor result.
const std::function<std::unique_ptr<CBOSensorMeasurement>()> sensorKinds[] = {
    [] { return std::make_unique<CBOSensorMeasurement>(); },
    [] { return std::make_unique<CBOMoveMeasurement>(); },
};
} // namespace

TEST_F(CBOSensorMeasurementTest, DefaultAndItsFrame)
{
    // Id 5 is the one the default measurement takes, and it appears in the expected part.
    CBOMeasurement::SetNextId(5);
    CBOSensorMeasurement measurement;
    measurement.SetTime(FixedTime());
    EXPECT_EQ(measurement.GetCount(), 32);
    EXPECT_TRUE(measurement.GetText().isNull());
    EXPECT_FALSE(measurement.GetTemperature().IsDefined());
    EXPECT_EQ(measurement.GetTemperature().GetValueType(), CBBaseValue::TypeTemperature);
    EXPECT_TRUE(measurement.GetReading().IsEnabled());
    EXPECT_EQ(measurement.GetExtend().GetTubeCount(), 0);

    SSensorPart expected;
    expected.measurement.id = 5;
    // The 29-byte measurement part is contained in the 182-byte sensor frame.
    EXPECT_EQ(MeasurementFrame(expected.measurement).size(), 29);
    const QByteArray bytes = Bytes(measurement);
    EXPECT_EQ(bytes.size(), 182);
    EXPECT_EQ(Hex(bytes), Hex(SensorFrame(expected)));
}

TEST_F(CBOSensorMeasurementTest, ResultIsTheReadingLessTheTubes)
{
    // Both kinds must give the same result for every case.
    for (const auto& make : sensorKinds)
    {
        for (const SResultCase& c : resultCases)
        {
            std::unique_ptr<CBOSensorMeasurement> measurement = make();
            SCOPED_TRACE(::testing::Message() << measurement->GetType() << " " << c.name);
            // Only the first two reading values enter the result; the other arguments are 0.
            measurement->SetReading(c.value1, c.value2, 0.0, 0.0, 0.0);
            MountTubes(*measurement, c.tubes, c.base);
            const CBOResultXy result = measurement->GetResult();
            EXPECT_EQ(result.GetX(), c.x);
            EXPECT_EQ(result.GetY(), c.y);
        }
    }
}

TEST_F(CBOSensorMeasurementTest, SetReadingNormalisesTheAngleAndStampsTheTime)
{
    CBOSensorMeasurement measurement;
    measurement.SetTime(FixedTime());
    QSignalSpy spy(&measurement, &CBObject::signalModified);
    measurement.SetReading(1.0, 2.0, -30.0, 3.0, 4.0);
    const CBMeasuredPoint& reading = measurement.GetReading();
    // The angle is brought within one full turn: -30 becomes 330, and 400 becomes 40 below.
    EXPECT_EQ(reading.GetAngle(), 330.0);
    EXPECT_EQ(reading.GetValue1(), 1.0);
    EXPECT_EQ(reading.GetValue2(), 2.0);
    EXPECT_EQ(reading.GetValue3(), 3.0);
    EXPECT_EQ(reading.GetValue4(), 4.0);
    // SetReading replaces the fixed time with a new stamp and emits one signal.
    EXPECT_NE(measurement.GetTime(), FixedTime());
    EXPECT_EQ(spy.count(), 1);

    // The seven-argument form also sets the temperature 18 and the count 7, again with one signal.
    measurement.SetReading(0.0, 0.0, 400.0, 18.0, 7, 0.0, 0.0);
    EXPECT_EQ(measurement.GetReading().GetAngle(), 40.0);
    EXPECT_EQ(measurement.GetTemperature().GetValue(), 18.0);
    EXPECT_EQ(measurement.GetCount(), 7);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(CBOSensorMeasurementTest, EveryFieldWritesReadsAndWritesAgain)
{
    CBOMeasurement::SetNextId(12);
    CBOSensorMeasurement measurement;
    SetEverySensorField(measurement);
    // Built with id 12, matching the id SetNextId gave the measurement.
    const QByteArray expected = SensorFrame(EverySensorField(12));
    EXPECT_EQ(Hex(Bytes(measurement)), Hex(expected));

    // The count and the spare come from a file only.
    SSensorPart stored = EverySensorField(-8);
    stored.count = 64;
    stored.spare = 9;
    const QByteArray storedBytes = SensorFrame(stored);
    Reader reader(storedBytes);
    CBOSensorMeasurement read;
    QSignalSpy spy(&read, &CBObject::signalModified);
    EXPECT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(spy.count(), 0);
    // The index comes from the stored id -8.
    EXPECT_EQ(read.GetIndex(), -8);
    EXPECT_EQ(read.GetTime(), FixedTime());
    EXPECT_EQ(read.GetMeasurementText(), "Corner");
    EXPECT_EQ(read.GetText(), "S-17");
    EXPECT_EQ(read.GetCount(), 64);
    EXPECT_EQ(read.GetExtend().GetTubeCount(), 3);
    // Writing the read object reproduces the stored bytes, count and spare included.
    EXPECT_EQ(Hex(Bytes(read)), Hex(storedBytes));
}

TEST_F(CBOSensorMeasurementTest, CopiesKeepEveryField)
{
    SSensorPart stored = EverySensorField(3);
    stored.spare = 9;
    // The source is read from a frame so that the spare, which only a file sets, is among the
    // fields the copies must keep.
    Reader reader(SensorFrame(stored));
    CBOSensorMeasurement source;
    ASSERT_TRUE(source.Serialize(reader.ar));
    ExpectCopiesWriteAlike(source);
}

TEST_F(CBOSensorMeasurementTest, TextAndExtendChangesSignal)
{
    CBOSensorMeasurement measurement;
    QSignalSpy spy(&measurement, &CBObject::signalModified);
    // A null text and an empty text differ: setting a null QString over the default null text
    // emits nothing, while the empty string emits.
    measurement.SetText(QString());
    EXPECT_EQ(spy.count(), 0);
    measurement.SetText(QStringLiteral(""));
    EXPECT_EQ(spy.count(), 1);
    measurement.SetText(QStringLiteral("S-1"));
    EXPECT_EQ(spy.count(), 2);
    // A change to the extend's base offset signals through the measurement and lowers the result's
    // y to 0 - 2.
    measurement.GetExtend().SetBaseOffsetValue(2.0);
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(measurement.GetResult().GetY(), -2.0);
}

TEST_F(CBOSensorMeasurementTest, DeepStateReachesTheExtend)
{
    CBOSensorMeasurement measurement;
    // Modified state set with a deep flag reaches the extend, and clearing with true clears it
    // there too.
    measurement.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(measurement.GetExtend().IsModified());
    measurement.ClearModified(true);
    EXPECT_FALSE(measurement.GetExtend().IsModified());
    measurement.GetExtend().SetError(4);
    // The extend's error shows in the measurement's last error, and ClearError(true) clears it.
    EXPECT_EQ(measurement.GetLastError(false), 4);
    measurement.ClearError(true);
    EXPECT_EQ(measurement.GetLastError(false), 0);
}
