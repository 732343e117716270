/*
 * Tests CBOstrelMeasurement: its defaults, and results fitted on demand from readings of a known
 * alignment. It also tests the state derived from point count and angle range, copying and
 * assignment, and the archive frame it writes and reads. AddReadingsOf makes readings from an
 * Alignment and a sensor constant, so each result can be checked against the alignment it came
 * from. Frame tests fix the time zone and compare against the SensorMeasurementBytes helpers.
 */
#include "CBOstrelMeasurement.h"
#include "ArchiveBuffers.h"
#include "KindFixtures.h"
#include "MessageIds.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"
#include "Undefined.h"
#include "UnitSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>

namespace
{
using namespace SensorMeasurementBytes;
using CBOstrelMeasurementTest = UnitSettingsTest;

// An empty, non-null string for the text argument of SetDistFromSensorToCoupling.
const QString noText(QLatin1String(""));

TEST_F(CBOstrelMeasurementTest, ANewOstrelMeasurement)
{
    CBOstrelMeasurement m;
    EXPECT_EQ(m.GetClassId(), 331000);
    EXPECT_EQ(m.GetMeasurementType(), 4);
    EXPECT_TRUE(m.IsSensorMeasurement());
    EXPECT_TRUE(m.IsEllipseMeasurement());
    // 18.48 is added to the set distance to give the reach the results use.
    EXPECT_EQ(m.GetSensorDistanceCorrection(), 18.48);
    EXPECT_EQ(m.GetState(), 1);
    EXPECT_FALSE(m.IsModified());
}

// One alignment with the sensor set-up used to read it. The alignment gives angularity 0,
// angularity 1, offset 0, offset 1 in that order.
struct ResultCase
{
    const char* name;
    Alignment alignment;
    double sensorConstant;
    double distance; // sensor to coupling, mm
    int laserPosition;
};

const ResultCase resultCases[] = {
    {"laser left", {0.0005, -0.0012, 0.03, -0.05}, 1.0, 500.0, 0},
    {"laser right", {0.0005, -0.0012, 0.03, -0.05}, 1.0, 500.0, 1},
    {"sensor constant 2", {-0.002, 0.0004, -0.1, 0.07}, 2.0, 250.0, 0},
    {"offset only", {0.0, 0.0, 0.25, -0.4}, 1.0, 100.0, 1},
    {"angularity only", {0.003, -0.001, 0.0, 0.0}, 0.5, 0.0, 0},
};

class CBOstrelMeasurementResults : public ::testing::TestWithParam<ResultCase>
{
};

TEST_P(CBOstrelMeasurementResults, ReadingsOfAKnownAlignmentGiveItBack)
{
    const ResultCase& c = GetParam();
    TestCoupling coupling;
    coupling.SetCouplingType(CBBaseCoupling::TypeShortFlexible);
    CBOstrelMeasurement m;
    m.SetCoupling(&coupling);
    EXPECT_TRUE(m.SetSensorConstant(c.sensorConstant));
    m.SetDistFromSensorToCoupling(c.distance, noText);
    m.SetLaserPosition(c.laserPosition);
    // Readings at six angles spread over the full turn give the fit enough points.
    AddReadingsOf(m, c.alignment, c.sensorConstant, {0, 60, 120, 180, 240, 300});

    // For "laser left": reach = 500 + 18.48 = 518.48, and results[0][0] = 0.03 + 0.0005 * 518.48 =
    // 0.28924.
    const double reach = c.distance + 18.48;
    const double angularity[2] = {c.alignment.angularity0, c.alignment.angularity1};
    const double offset[2] = {c.alignment.offset0, c.alignment.offset1};
    double results[2][2];
    ASSERT_TRUE(m.GetResults(results[0], results[1])) << "the fit runs on demand";
    for (int o = 0; o < 2; ++o)
    {
        SCOPED_TRACE(o);
        EXPECT_NEAR(results[o][0], offset[o] + angularity[o] * reach, 1e-9);
        // GetResults gives the angularity as read. GetAngularity negates it when the laser
        // position is 1.
        EXPECT_NEAR(results[o][1], angularity[o], 1e-12) << "never negated";
        double value = 0.0;
        ASSERT_TRUE(m.GetAngularity(value, o));
        EXPECT_NEAR(value, c.laserPosition == 1 ? -angularity[o] : angularity[o], 1e-12);
        ASSERT_TRUE(m.GetOffset(value, o));
        // A short coupling carries the offset over the corrected distance.
        EXPECT_NEAR(value, offset[o] * std::cos(angularity[o]) + reach * std::sin(angularity[o]),
                    1e-9);
    }
}

// Test names may hold only letters, digits and underscores, so "laser left" becomes "laser_left".
INSTANTIATE_TEST_SUITE_P(Cases, CBOstrelMeasurementResults, ::testing::ValuesIn(resultCases),
                         [](const ::testing::TestParamInfo<ResultCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                             {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });

TEST_F(CBOstrelMeasurementTest, ResultsNeedAFitAndTheDistance)
{
    const Alignment k{0.001, 0.002, 0.1, 0.2};
    {
        SCOPED_TRACE("two points cannot be fitted");
        CBOstrelMeasurement m;
        m.SetDistFromSensorToCoupling(100.0, noText);
        AddReadingsOf(m, k, 1.0, {0, 90});
        // The outputs start at 7 to show that a failed fit sets them to 0.
        double results[2][2] = {{7, 7}, {7, 7}};
        EXPECT_FALSE(m.GetResults(results[0], results[1]));
        for (const auto& pair : results)
        {
            EXPECT_EQ(pair[0], 0.0);
            EXPECT_EQ(pair[1], 0.0);
        }
        double value = 7.0;
        EXPECT_FALSE(m.GetAngularity(value, 0));
        EXPECT_EQ(value, 0.0);
    }
    {
        SCOPED_TRACE("without the distance sensor to coupling");
        CBOstrelMeasurement m;
        AddReadingsOf(m, k, 1.0, {0, 90, 180, 270});
        double results[2][2];
        EXPECT_FALSE(m.GetResults(results[0], results[1]));
        double value = 7.0;
        EXPECT_FALSE(m.GetAngularity(value, 1));
        EXPECT_EQ(value, 0.0);
        // A missing distance is recorded as SensorDistanceUndefined. GetLastError(true) also
        // clears it.
        EXPECT_EQ(m.GetLastError(true), MessageId::SensorDistanceUndefined);
    }
}

TEST_F(CBOstrelMeasurementTest, TheOffsetNeedsTheOwningCoupling)
{
    CBOstrelMeasurement m;
    m.SetDistFromSensorToCoupling(100.0, noText);
    AddReadingsOf(m, {0.001, 0.002, 0.1, 0.2}, 1.0, {0, 90, 180, 270});
    double value = 7.0;
    // Without a coupling the offset fails and the value is set to 0.
    EXPECT_FALSE(m.GetOffset(value, 0));
    EXPECT_EQ(value, 0.0);

    QObject notACoupling;
    // A QObject that is not a coupling is refused like no coupling at all.
    m.SetCoupling(&notACoupling);
    EXPECT_FALSE(m.GetOffset(value, 0));

    auto coupling = std::make_unique<TestCoupling>();
    m.SetCoupling(coupling.get());
    EXPECT_TRUE(m.GetOffset(value, 0));
    coupling.reset();
    EXPECT_FALSE(m.GetOffset(value, 0)) << "a destroyed coupling is forgotten";
}

// Mode 1 gives 1 below three points and 2 from three points. It gives 3 from five points over more
// than 60 degrees; exactly 60 still gives 2. Mode 2 reaches 3 with four points.
TEST_F(CBOstrelMeasurementTest, StateByPointsAndAngleRange)
{
    const struct
    {
        const char* name;
        int mode;
        int points;
        double range;
        int state;
    } cases[] = {
        {"no point", 1, 0, 0.0, 1},
        {"two points", 1, 2, 100.0, 1},
        {"three points", 1, 3, 100.0, 2},
        {"five points over 100 degrees", 1, 5, 100.0, 3},
        {"five points over 50 degrees", 1, 5, 50.0, 2},
        {"five points over exactly 60 degrees", 1, 5, 60.0, 2},
        {"four points over 100 degrees", 1, 4, 100.0, 2},
        {"four points over 100 degrees in mode 2", 2, 4, 100.0, 3},
        {"three points over 100 degrees in mode 2", 2, 3, 100.0, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBOstrelMeasurement m;
        m.SetMeasurementMode(c.mode);
        for (int i = 0; i < c.points; ++i)
            m.AddMeasuredPoint(0, 0, 0, 0, c.range * i / (c.points - 1));
        EXPECT_EQ(m.GetState(), c.state);
    }

    CBOstrelMeasurement m;
    m.SetMeasurementMode(1);
    for (int i = 0; i < 6; ++i)
        m.AddMeasuredPoint(0, 0, 0, 0, 20.0 * i);
    // Six points at 0 to 100 degrees. A disabled point is not counted, so five points over 80
    // degrees still give 3, and four give 2.
    m.GetMeasuredPoint(5)->SetEnabled(false);
    EXPECT_EQ(m.GetState(), 3) << "five enabled points over 80 degrees";
    m.GetMeasuredPoint(4)->SetEnabled(false);
    EXPECT_EQ(m.GetState(), 2);
}

TEST_F(CBOstrelMeasurementTest, SensorConstantZeroIsKeptAsOne)
{
    CBOstrelMeasurement m;
    m.SetDistFromSensorToCoupling(100.0, noText);
    EXPECT_TRUE(m.SetSensorConstant(2.0));
    // A zero constant returns false and sets 1, not the earlier 2. Readings made with constant 1
    // therefore give back 0.002.
    EXPECT_FALSE(m.SetSensorConstant(0.0)) << "kept as 1";
    AddReadingsOf(m, {0.001, 0.002, 0.1, 0.2}, 1.0, {0, 90, 180, 270});
    double value = 0.0;
    ASSERT_TRUE(m.GetAngularity(value, 1));
    EXPECT_NEAR(value, 0.002, 1e-12);
}

TEST_F(CBOstrelMeasurementTest, CopiesTakeTheReadings)
{
    CBOstrelMeasurement source;
    source.SetDistFromSensorToCoupling(100.0, noText);
    AddReadingsOf(source, {0.001, 0.002, 0.1, 0.2}, 1.0, {0, 90, 180, 270});

    // Constructing from a pointer takes the readings and keeps the measurement id.
    CBOstrelMeasurement copy(&source);
    EXPECT_EQ(copy.GetMeasuredPointCount(true), 4);
    EXPECT_EQ(copy.GetMeasurementId(), source.GetMeasurementId());
    double value = 0.0;
    ASSERT_TRUE(copy.GetAngularity(value, 0));
    EXPECT_NEAR(value, 0.001, 1e-12);

    CBOstrelMeasurement assigned;
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    // Assignment takes the readings and the distance, and emits signalModified at least once.
    assigned = source;
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(assigned.GetMeasuredPointCount(true), 4);
    EXPECT_EQ(assigned.GetDistFromSensorToCoupling()->GetValue(), 100.0);

    // A null source gives a measurement with no readings.
    CBOstrelMeasurement fromNull(static_cast<const CBOstrelMeasurement*>(nullptr));
    EXPECT_EQ(fromNull.GetMeasuredPointCount(true), 0);
}

// The whole frame of a measurement with the given id and default contents, built from the nested
// helper frames.
QByteArray OstrelFrame(qint32 id)
{
    return Frame(ClassId::CBOstrelMeasurement,
                 DefaultEllipseMeasurementFrame(SensorBaseFrame(BaseFrame(id, 0, 2), {})));
}

TEST_F(CBOstrelMeasurementTest, FrameBytesOfANewOstrelMeasurement)
{
    // The fixed zone keeps the bytes written for the local NoonOfJulyFirst the same on every
    // machine.
    TimeZoneGuard zone("EST5");
    CBOstrelMeasurement m;
    m.SetTime(NoonOfJulyFirst());
    const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(m.Serialize(ar)); });
    // Head, then the ellipse-measurement frame (352 bytes).
    const QByteArray head = HexBytes().be32(364).be32(331000).be32(1);
    EXPECT_EQ(Hex(bytes), Hex(head + DefaultEllipseMeasurementFrame(
                                         SensorBaseFrame(BaseFrame(m.GetMeasurementId(), 0, 2), {}))));
    EXPECT_EQ(Hex(bytes), Hex(OstrelFrame(m.GetMeasurementId())));
}

TEST_F(CBOstrelMeasurementTest, ReadsItsFrameAndChecksTheId)
{
    TimeZoneGuard zone("EST5");
    {
        Reader r(OstrelFrame(21));
        CBOstrelMeasurement m;
        m.SetMeasurementMode(1);
        EXPECT_TRUE(m.Serialize(r.ar));
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(m.GetMeasurementId(), 21);
        // Reading overwrites the mode set beforehand with the frame's 0.
        EXPECT_EQ(m.GetMeasurementMode(), 0);
        EXPECT_EQ(m.GetTime(), NoonOfJulyFirst());
    }
    {
        QByteArray bytes = OstrelFrame(21);
        bytes[7] = char(0x99); // the class id's last byte
        Reader r(bytes);
        CBOstrelMeasurement m;
        EXPECT_FALSE(m.Serialize(r.ar));
        EXPECT_FALSE(r.ar.IsOk());
    }
    {
        // A frame cut to 100 bytes fails the read and leaves the archive not ok.
        Reader r(OstrelFrame(21).left(100));
        CBOstrelMeasurement m;
        EXPECT_FALSE(m.Serialize(r.ar));
        EXPECT_FALSE(r.ar.IsOk());
    }
}
}
