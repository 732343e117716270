/*
 * Checks CBTessaryMeasurement under the unit-settings fixture: its default state, that it never
 * reports results even after a fit, that copying and assignment carry its readings, and its
 * archive frame. The frame is written with a fixed time zone and compared as hex against a frame
 * built by the byte helpers. It is then read back from a hand-built frame. A frame carrying the
 * Ostrel class id must be refused and leave the archive in error.
 */
#include "CBTessaryMeasurement.h"
#include "ArchiveBuffers.h"
#include "KindFixtures.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"
#include "UnitSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
using namespace SensorMeasurementBytes;
using CBTessaryMeasurementTest = UnitSettingsTest;

const QString noText(QLatin1String(""));

TEST_F(CBTessaryMeasurementTest, ANewTessaryMeasurement)
{
    CBTessaryMeasurement m;
    EXPECT_EQ(m.GetClassId(), 335000);
    EXPECT_EQ(m.GetMeasurementType(), 5);
    EXPECT_EQ(m.GetState(), 0);
    EXPECT_TRUE(m.IsSensorMeasurement());
    EXPECT_TRUE(m.IsEllipseMeasurement());
    EXPECT_EQ(m.GetSensorDistanceCorrection(), 0.0);
    EXPECT_FALSE(m.IsModified());
}

TEST_F(CBTessaryMeasurementTest, NeverHasResultsEvenWithAFit)
{
    CBTessaryMeasurement m;
    m.SetDistFromSensorToCoupling(100.0, noText);
    // Calculate succeeds on four readings at four angles, yet Check, GetResults, GetAngularity and
    // GetOffset must all answer false.
    AddReadingsOf(m, {0.001, 0.002, 0.1, 0.2}, 1.0, {0, 90, 180, 270});
    EXPECT_TRUE(m.Calculate(true));
    EXPECT_FALSE(m.Check());
    EXPECT_EQ(m.GetLastError(false), 0) << "nothing is raised";
    EXPECT_EQ(m.GetState(), 0);
    // Every slot is preset to 7 so that the zeroing done by GetResults shows.
    double results[2][2] = {{7, 7}, {7, 7}};
    EXPECT_FALSE(m.GetResults(results[0], results[1]));
    for (const auto& pair : results)
    {
        EXPECT_EQ(pair[0], 0.0);
        EXPECT_EQ(pair[1], 0.0);
    }
    for (const int orientation : {0, 1})
    {
        // Preset to 7 again before each getter so that each call's own reset to 0 shows.
        double value = 7.0;
        EXPECT_FALSE(m.GetAngularity(value, orientation));
        EXPECT_EQ(value, 0.0);
        value = 7.0;
        EXPECT_FALSE(m.GetOffset(value, orientation));
        EXPECT_EQ(value, 0.0);
    }
}

TEST_F(CBTessaryMeasurementTest, CopiesTakeTheReadings)
{
    CBTessaryMeasurement source;
    // Only three angles this time, so the copy and the assigned measurement must each report 3
    // measured points.
    AddReadingsOf(source, {0.001, 0.002, 0.1, 0.2}, 1.0, {0, 90, 180});
    CBTessaryMeasurement copy(&source);
    EXPECT_EQ(copy.GetMeasurementId(), source.GetMeasurementId());
    CBTessaryMeasurement assigned;
    // The spy is attached before the assignment, which must emit signalModified at least once.
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = source;
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(assigned.GetMeasuredPointCount(true), 3);
    EXPECT_EQ(copy.GetMeasuredPointCount(true), 3);
}

TEST_F(CBTessaryMeasurementTest, FrameBytesOfANewTessaryMeasurement)
{
    // The zone is fixed so that the time bytes written for the noon time do not depend on the
    // machine's zone.
    TimeZoneGuard zone("EST5");
    CBTessaryMeasurement m;
    m.SetTime(NoonOfJulyFirst());
    const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(m.Serialize(ar)); });
    const QByteArray inner =
        DefaultEllipseMeasurementFrame(SensorBaseFrame(BaseFrame(m.GetMeasurementId(), 0, 2), {}));
    // The written bytes are a head of three big-endian words (364, the class id 335000 and 1)
    // followed by the default ellipse frame.
    EXPECT_EQ(Hex(bytes), Hex(HexBytes().be32(364).be32(335000).be32(1).raw(inner)));

    // A frame built with measurement id 33 and mode 1 must be read to its end and give back
    // exactly these two values.
    Reader r(Frame(ClassId::CBTessaryMeasurement,
                   DefaultEllipseMeasurementFrame(SensorBaseFrame(BaseFrame(33, 1, 2), {}))));
    CBTessaryMeasurement read;
    EXPECT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(read.GetMeasurementId(), 33);
    EXPECT_EQ(read.GetMeasurementMode(), 1);

    // The same inner bytes under another class id must make Serialize fail and put the archive in
    // error.
    Reader ostrel(Frame(ClassId::CBOstrelMeasurement, inner));
    EXPECT_FALSE(read.Serialize(ostrel.ar)) << "an Ostrel frame is not a Tessary one";
    EXPECT_FALSE(ostrel.ar.IsOk());
}
}
