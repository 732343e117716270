/*
 * Checks CBWexfoldMeasurement: its defaults, the angularity and offset it derives from seven
 * readings and two sensor distances, and reading indexes. It also covers the angle list with its
 * limits, rotation and quality class, value pairs, Reset, copying and the archive frame. Result
 * tests fill readings with SetReadings, set distances in mm under the fixture's unit system 1,
 * then query both orientations. Archive tests build expected bytes with WexfoldFrame from
 * WexfoldFields and the shared base and sensor-base frames. They write with Written and read with
 * Reader, under a fixed time zone so the time bytes in the base frame match.
 */
#include "CBWexfoldMeasurement.h"
#include "ArchiveBuffers.h"
#include "SensorMeasurementFixtures.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"
#include "Undefined.h"
#include "UnitSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace
{
using namespace SensorMeasurementBytes;
// Short name for the undefined double, which most expected results below use.
constexpr double U = UNDEFINED_DOUBLE;

// The empty text passed with each distance.
const QString noText(QLatin1String(""));

class CBWexfoldMeasurementTest : public UnitSettingsTest
{
protected:
    // Unit system 1 is set for every test, after the base fixture's own SetUp.
    void SetUp() override
    {
        UnitSettingsTest::SetUp();
        UseUnits(1);
    }
};

// Stores readings 0 to 6 in index order; each changed value signals modified.
void SetReadings(CBWexfoldMeasurement& m, const std::array<double, 7>& readings)
{
    for (int i = 0; i < 7; ++i)
        m.SetReading(i, readings[i]);
}

// A new measurement has seven zero readings, no points, pairs or angles, and direction 0, and is
// not modified. GetPairSums overwrites its outputs even with no pairs.
TEST_F(CBWexfoldMeasurementTest, ANewWexfoldMeasurement)
{
    CBWexfoldMeasurement m;
    EXPECT_EQ(m.GetClassId(), 358000);
    EXPECT_EQ(m.GetMeasurementType(), 6);
    EXPECT_TRUE(m.IsSensorMeasurement());
    EXPECT_TRUE(m.IsEllipseMeasurement());
    EXPECT_EQ(m.GetReferenceType(), 2);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m.GetReading(i), 0.0);
    EXPECT_EQ(m.GetStoredPointCount(), 0);
    EXPECT_EQ(m.GetPointCount(), 0);
    EXPECT_EQ(m.GetPairCount(), 0);
    double a = 7.0;
    double b = 7.0;
    m.GetPairSums(a, b);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_TRUE(m.GetAngles().isEmpty());
    EXPECT_EQ(m.GetRotationDirection(), 0);
    EXPECT_FALSE(m.IsModified());
}

// Readings and distances go in; out come whether results exist and the angularity and offset
// expected for orientations 0 and 1.
struct ResultCase
{
    const char* name;
    std::array<double, 7> readings;
    double toLaser;    // mm
    double toCoupling; // mm
    bool ok;
    double angularity0;
    double angularity1;
    double offset0;
    double offset1;
};

// r1 + r3 = 0.4 and r2 - r4 = 0.15 over a lever of 500 mm.
const std::array<double, 7> readings{0.1, 0.2, 0.3, 0.05, 9.0, 9.0, 10.0};

// The lever is the laser distance plus reading 7: 490 + 10 = 500, so angularity is 0.4 / 500 =
// 0.0008 and 0.15 / 500 = 0.0003, and q is 490 - 100 = 390. A reading 7 of -490 gives a lever of 0
// and no result. Readings 5 and 6 do not enter. An undefined reading 1, 4 or 7, or a missing laser
// distance, leaves every result undefined.
const ResultCase resultCases[] = {
    // q = 390: 390 x 0.0008 + 0.2, 390 x 0.0003 - 0.25.
    {"both distances", readings, 490.0, 100.0, true, 0.0008, 0.0003, 0.512, -0.133},
    // q = 50.
    {"no distance to the coupling", readings, 490.0, U, true, 0.0008, 0.0003, 0.24, -0.235},
    {"readings 5 and 6 undefined", {0.1, 0.2, 0.3, 0.05, U, U, 10.0}, 490.0, 100.0, true, 0.0008,
     0.0003, 0.512, -0.133},
    {"no distance to the laser", readings, U, 100.0, false, U, U, U, U},
    {"no distance at all", readings, U, U, false, U, U, U, U},
    {"a lever of 0", {0.1, 0.2, 0.3, 0.05, 0.0, 0.0, -490.0}, 490.0, 100.0, false, U, U, U, U},
    {"reading 1 undefined", {U, 0.2, 0.3, 0.05, 0.0, 0.0, 10.0}, 490.0, 100.0, false, U, U, U, U},
    {"reading 4 undefined", {0.1, 0.2, 0.3, U, 0.0, 0.0, 10.0}, 490.0, 100.0, false, U, U, U, U},
    {"reading 7 undefined", {0.1, 0.2, 0.3, 0.05, 0.0, 0.0, U}, 490.0, 100.0, false, U, U, U, U},
};

// Each row is checked per orientation through GetAngularity and GetOffset, whose outputs start at
// 7.0 so an untouched output would show. It is then checked again through GetResults.
TEST_F(CBWexfoldMeasurementTest, ResultsOfWorkedReadings)
{
    for (const ResultCase& c : resultCases)
    {
        SCOPED_TRACE(c.name);
        CBWexfoldMeasurement m;
        SetReadings(m, c.readings);
        m.SetDistFromSensorToLaser(c.toLaser, noText);
        m.SetDistFromSensorToCoupling(c.toCoupling, noText);
        ASSERT_EQ(m.GetDistFromSensorToLaser()->GetValue(), c.toLaser);
        ASSERT_EQ(m.GetDistFromSensorToCoupling()->GetValue(), c.toCoupling);
        // Indexed as [orientation][0 offset, 1 angularity], the order in which GetResults fills
        // each array.
        const double expected[2][2] = {{c.offset0, c.angularity0}, {c.offset1, c.angularity1}};
        for (int o = 0; o < 2; ++o)
        {
            SCOPED_TRACE(o);
            double angularity = 7.0;
            double offset = 7.0;
            // On failure both getters return false and set their output to U.
            EXPECT_EQ(m.GetAngularity(angularity, o), c.ok);
            EXPECT_EQ(m.GetOffset(offset, o), c.ok);
            if (c.ok)
            {
                EXPECT_NEAR(angularity, expected[o][1], 1e-15);
                EXPECT_NEAR(offset, expected[o][0], 1e-12);
            }
            else
            {
                EXPECT_EQ(angularity, U);
                EXPECT_EQ(offset, U);
            }
        }
        double results[2][2];
        ASSERT_EQ(m.GetResults(results[0], results[1]), c.ok);
        // Failed rows skip the array comparison.
        if (!c.ok)
            continue;
        for (int o = 0; o < 2; ++o)
        {
            EXPECT_NEAR(results[o][0], expected[o][0], 1e-12);
            EXPECT_NEAR(results[o][1], expected[o][1], 1e-15);
        }
    }
}

// Orientations other than 0 and 1 fail and write U, even with readings and a laser distance that
// give results.
TEST_F(CBWexfoldMeasurementTest, OnlyOrientationsZeroAndOneHaveResults)
{
    CBWexfoldMeasurement m;
    SetReadings(m, readings);
    m.SetDistFromSensorToLaser(490.0, noText);
    for (const int orientation : {-1, 2, INT_MAX})
    {
        SCOPED_TRACE(orientation);
        double value = 7.0;
        EXPECT_FALSE(m.GetAngularity(value, orientation));
        EXPECT_EQ(value, U);
        value = 7.0;
        EXPECT_FALSE(m.GetOffset(value, orientation));
        EXPECT_EQ(value, U);
    }
}

// SetReading signals only on a real change. An index outside 0 to 6 stores nothing, signals
// nothing and reads back as U.
TEST_F(CBWexfoldMeasurementTest, ReadingsByIndex)
{
    CBWexfoldMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    m.SetReading(6, 2.5);
    EXPECT_EQ(m.GetReading(6), 2.5);
    EXPECT_EQ(modified.count(), 1);
    m.SetReading(6, 2.5);
    EXPECT_EQ(modified.count(), 1) << "the same value is no change";
    for (const int index : {-1, 7, INT_MAX})
    {
        m.SetReading(index, 1.0);
        EXPECT_EQ(m.GetReading(index), U);
    }
    EXPECT_EQ(modified.count(), 1);
}

// Angles added in order, the expected limits from GetAngleLimits, and the expected rotation and
// rotation direction.
struct AngleCase
{
    const char* name;
    std::vector<double> angles;
    double start;
    double end;
    double rotation;
    int direction;
};

// Limits come out as a rising arc whatever the order: the falling 100, 70, 40 gives start 40 and
// end 100, and across 0 the arc from 350 to 50 spans 60. Going back inside an arc keeps its limits
// but gives direction 2. One angle gives rotation 0 and direction 0.
const AngleCase angleCases[] = {
    {"rising", {10, 40, 70, 100}, 10, 100, 90, 1},
    {"rising across 0", {350, 20, 50}, 350, 50, 60, 1},
    {"falling", {100, 70, 40}, 40, 100, 60, 2},
    {"falling across 0", {20, 350, 300}, 300, 20, 80, 2},
    {"back inside the arc", {0, 90, 45, 30}, 0, 90, 90, 2},
    {"one angle", {30}, 30, 30, 0, 0},
};

TEST_F(CBWexfoldMeasurementTest, AngleLimitsAndRotation)
{
    for (const AngleCase& c : angleCases)
    {
        SCOPED_TRACE(c.name);
        CBWexfoldMeasurement m;
        for (const double angle : c.angles)
            m.AddAngle(angle);
        double start = 0.0;
        double end = 0.0;
        m.GetAngleLimits(start, end);
        EXPECT_DOUBLE_EQ(start, c.start);
        EXPECT_DOUBLE_EQ(end, c.end);
        EXPECT_DOUBLE_EQ(m.GetStartAngle(), c.start);
        EXPECT_DOUBLE_EQ(m.GetEndAngle(), c.end);
        EXPECT_DOUBLE_EQ(m.GetRotationAngle(), c.rotation);
        EXPECT_EQ(m.GetRotationDirection(), c.direction);
    }

    // Without angles, GetAngleLimits writes U while the single getters return 0, and
    // GetRotationDirection returns whatever SetRotationDirection stored.
    CBWexfoldMeasurement m;
    double start = 0.0;
    double end = 0.0;
    m.GetAngleLimits(start, end);
    EXPECT_EQ(start, U);
    EXPECT_EQ(end, U);
    EXPECT_EQ(m.GetStartAngle(), 0.0);
    EXPECT_EQ(m.GetEndAngle(), 0.0);
    EXPECT_EQ(m.GetRotationAngle(), 0.0);
    m.SetRotationDirection(2);
    EXPECT_EQ(m.GetRotationDirection(), 2) << "the stored direction without angles";
}

// Angles are spread evenly from 20 over the span, e.g. 5 angles over 75 give 20, 38.75, 57.5,
// 76.25 and 95. The class rises with count and span, with thresholds that differ by measurement
// mode. Criteria 0, 1 and 15 give the same class in every row.
TEST_F(CBWexfoldMeasurementTest, QualityByAnglesAndRotation)
{
    const struct
    {
        const char* name;
        int mode;
        int count;
        double span;
        int quality;
    } cases[] = {
        {"mode 1, 5 angles over 75", 1, 5, 75, 2},
        {"mode 1, 4 angles over 75", 1, 4, 75, 1},
        {"mode 1, 3 angles over 75", 1, 3, 75, 0},
        {"mode 1, 5 angles over 65", 1, 5, 65, 1},
        {"mode 1, 5 angles over 55", 1, 5, 55, 0},
        {"mode 4, 4 angles over 70", 4, 4, 70, 1},
        {"mode 2, 4 angles over 70", 2, 4, 70, 2},
        {"mode 2, 3 angles over 75", 2, 3, 75, 1},
        {"mode 2, 3 angles over 59", 2, 3, 59, 0},
        {"mode 3, 5 angles over 70", 3, 5, 70, 2},
        {"mode 3, 4 angles over 75", 3, 4, 75, 1},
        {"mode 0, 3 angles over 60", 0, 3, 60, 1},
        {"one angle", 1, 1, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBWexfoldMeasurement m;
        m.SetMeasurementMode(c.mode);
        for (int i = 0; i < c.count; ++i)
            m.AddAngle(c.count > 1 ? 20.0 + c.span * i / (c.count - 1) : 20.0);
        for (const int criterion : {0, 1, 15})
            EXPECT_EQ(m.GetQualityClass(criterion), c.quality);
    }
}

// A pair with an undefined side is dropped without a signal. Each kept pair and each angle signals
// once, and the sums add per side: 1.5 + 0.25 = 1.75 and -0.5 + 2 = 1.5. ClearPairs and
// ClearAngles each signal once. GetPointCount follows the added angle count, which ClearAngles
// keeps and SetAddedAngleCount sets without a signal.
TEST_F(CBWexfoldMeasurementTest, PairsAndAngleCounts)
{
    CBWexfoldMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    m.AddPair(U, 1.0);
    m.AddPair(1.0, U);
    EXPECT_EQ(m.GetPairCount(), 0);
    EXPECT_EQ(modified.count(), 0);
    m.AddPair(1.5, -0.5);
    m.AddPair(0.25, 2.0);
    EXPECT_EQ(m.GetPairCount(), 2);
    double a = 0.0;
    double b = 0.0;
    m.GetPairSums(a, b);
    EXPECT_EQ(a, 1.75);
    EXPECT_EQ(b, 1.5);
    EXPECT_EQ(modified.count(), 2);
    m.ClearPairs();
    m.GetPairSums(a, b);
    EXPECT_EQ(m.GetPairCount(), 0);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(modified.count(), 3);

    m.AddAngle(10.0);
    m.AddAngle(20.0);
    EXPECT_EQ(m.GetPointCount(), 2);
    EXPECT_EQ(modified.count(), 5);
    m.ClearAngles();
    EXPECT_TRUE(m.GetAngles().isEmpty());
    EXPECT_EQ(m.GetPointCount(), 2) << "the added angle count stays";
    EXPECT_EQ(modified.count(), 6);
    m.SetAddedAngleCount(0);
    EXPECT_EQ(m.GetPointCount(), 0);
    EXPECT_EQ(modified.count(), 6) << "a plain store";
}

// Sets readings, both distances, a pair, two angles and averaging 5, so Reset and copying have
// non-default values to handle.
void Fill(CBWexfoldMeasurement& m)
{
    SetReadings(m, readings);
    m.SetDistFromSensorToLaser(490.0, noText);
    m.SetDistFromSensorToCoupling(100.0, noText);
    m.AddPair(1.0, 2.0);
    m.AddAngle(10.0);
    m.AddAngle(80.0);
    m.SetAveraging(5);
}

// Reset returns readings to 0, clears pairs and angles, sets averaging back to 3 and leaves the
// laser distance undefined, signalling at least once.
TEST_F(CBWexfoldMeasurementTest, ResetBringsBackTheDefaults)
{
    CBWexfoldMeasurement m;
    Fill(m);
    QSignalSpy modified(&m, &CBObject::signalModified);
    m.Reset();
    EXPECT_GE(modified.count(), 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m.GetReading(i), 0.0);
    EXPECT_EQ(m.GetPairCount(), 0);
    EXPECT_EQ(m.GetPointCount(), 0);
    EXPECT_TRUE(m.GetAngles().isEmpty());
    EXPECT_EQ(m.GetAveraging(), 3);
    EXPECT_FALSE(m.GetDistFromSensorToLaser()->IsDefined());
}

// The copy constructor and assignment both carry readings, pairs, angles, counts, averaging and
// the measurement id, so each gives the 0.512 offset of the first result row. The copy starts
// unmodified, and copying from a null pointer gives an empty angle list.
TEST_F(CBWexfoldMeasurementTest, CopiesTakeEveryField)
{
    CBWexfoldMeasurement source;
    Fill(source);
    CBWexfoldMeasurement copy(&source);
    CBWexfoldMeasurement assigned;
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = source;
    EXPECT_GE(modified.count(), 1);
    for (CBWexfoldMeasurement* m : {&copy, &assigned})
    {
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(m->GetReading(i), readings[i]);
        EXPECT_EQ(m->GetPairCount(), 1);
        EXPECT_EQ(m->GetAngles(), (QList<double>{10.0, 80.0}));
        EXPECT_EQ(m->GetPointCount(), 2);
        EXPECT_EQ(m->GetAveraging(), 5);
        EXPECT_EQ(m->GetMeasurementId(), source.GetMeasurementId());
        double value = 0.0;
        EXPECT_TRUE(m->GetOffset(value, 0));
        EXPECT_NEAR(value, 0.512, 1e-12);
    }
    EXPECT_FALSE(copy.IsModified());
    CBWexfoldMeasurement fromNull(static_cast<const CBWexfoldMeasurement*>(nullptr));
    EXPECT_TRUE(fromNull.GetAngles().isEmpty());
}

// Archive fields after the base frame, held as raw bit patterns so undefined and exact doubles are
// written byte for byte. angleCount is kept apart from angles so a test can write a count that
// disagrees with the list.
struct WexfoldFields
{
    std::array<quint64, 7> readings{};
    qint32 storedPointCount = 0;
    quint64 storedValue = Bits::Undefined;
    qint32 pairCount = 0;
    quint64 sumA = Bits::Zero;
    quint64 sumB = Bits::Zero;
    qint32 angleCount = 0;
    std::vector<quint64> angles;
    qint32 addedAngleCount = 0;
};

// Lays the fields out big-endian in archive order and wraps them in a frame for the class id. The
// order is the base frame, seven readings, stored point count, stored value, pair count, the two
// sums, angle count and angles, the sensor-base frame, then the added angle count.
QByteArray WexfoldFrame(const QByteArray& base, const QByteArray& sensorBase,
                        const WexfoldFields& f)
{
    HexBytes fields;
    fields.raw(base);
    for (const quint64 bits : f.readings)
        fields.be64(bits);
    fields.be32(quint32(f.storedPointCount)).be64(f.storedValue).be32(quint32(f.pairCount));
    fields.be64(f.sumA).be64(f.sumB).be32(quint32(f.angleCount));
    for (const quint64 bits : f.angles)
        fields.be64(bits);
    fields.raw(sensorBase).be32(quint32(f.addedAngleCount));
    return Frame(ClassId::CBWexfoldMeasurement, fields);
}

// EST5 and a fixed time keep the base frame's time bytes stable. The hand-written layout is also
// compared with WexfoldFrame, so the builder used by later tests matches the writer for defaults.
TEST_F(CBWexfoldMeasurementTest, FrameBytesOfANewWexfoldMeasurement)
{
    TimeZoneGuard zone("EST5");
    CBWexfoldMeasurement m;
    m.SetTime(NoonOfJulyFirst());
    const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(m.Serialize(ar)); });
    // The first two BaseFrame arguments become the measurement id and the mode, as the reading
    // test shows.
    const QByteArray base = BaseFrame(m.GetMeasurementId(), 0, 2);
    // Head, base frame (53), seven readings, counts, stored value, sums,
    // an empty angle list, the sensor-base frame (185) with the base frame
    // again, the added angle count.
    HexBytes expected;
    expected.be32(346).be32(358000).be32(1).raw(base);
    for (int i = 0; i < 7; ++i)
        expected.be64(Bits::Zero);
    expected.be32(0).be64(Bits::Undefined).be32(0).be64(Bits::Zero).be64(Bits::Zero).be32(0);
    expected.raw(SensorBaseFrame(base, {})).be32(0);
    EXPECT_EQ(Hex(bytes), Hex(expected));
    EXPECT_EQ(Hex(bytes), Hex(WexfoldFrame(base, SensorBaseFrame(base, {}), {})));
}

// Non-default stored fields: an undefined reading at index 4, nine stored points, two pairs, three
// angles and an added angle count of 0.
WexfoldFields StoredFields()
{
    WexfoldFields f;
    f.readings = {Bits::PointOne, Bits::PointTwo, Bits::PointThree, Bits::Half,
                  Bits::Undefined, Bits::One, Bits::Two};
    f.storedPointCount = 9;
    f.storedValue = Bits::Four;
    f.pairCount = 2;
    f.sumA = Bits::OnePointFive;
    f.sumB = Bits::Three;
    f.angleCount = 3;
    f.angles = {Bits::Ninety, Bits::TwoSeventy, Bits::ThreeThirty};
    f.addedAngleCount = 0;
    return f;
}

// Reading replaces the angle list, signals nothing and consumes the whole frame; id 6 and mode 2
// come from the second base frame. Writing back puts that second base frame in both places, so a
// round trip does not keep the first one.
TEST_F(CBWexfoldMeasurementTest, ReadsHandBuiltBytesWithTheBaseFrameTwice)
{
    TimeZoneGuard zone("EST5");
    SensorFields sensor;
    sensor.distToLaser = ValueFrame(u"500", 13, FiveHundred);
    sensor.averaging = sensor.averagingAgain = 4;
    // The second base frame is the one that stays.
    const QByteArray bytes =
        WexfoldFrame(BaseFrame(5, 1, 2), SensorBaseFrame(BaseFrame(6, 2, 2), sensor),
                     StoredFields());
    Reader r(bytes);
    CBWexfoldMeasurement m;
    // An angle present before reading, which the read must discard.
    m.AddAngle(1.0);
    QSignalSpy modified(&m, &CBObject::signalModified);
    EXPECT_TRUE(m.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(m.GetMeasurementId(), 6);
    EXPECT_EQ(m.GetMeasurementMode(), 2);
    const std::array<double, 7> stored{0.1, 0.2, 0.3, 0.5, U, 1.0, 2.0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m.GetReading(i), stored[i]);
    EXPECT_EQ(m.GetStoredPointCount(), 9);
    EXPECT_EQ(m.GetPointCount(), 9) << "the added count 0 gives way to the stored one";
    EXPECT_EQ(m.GetPairCount(), 2);
    double a = 0.0;
    double b = 0.0;
    m.GetPairSums(a, b);
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(b, 3.0);
    EXPECT_EQ(m.GetAngles(), (QList<double>{90.0, 270.0, 330.0})) << "the old list is emptied";
    EXPECT_EQ(m.GetAveraging(), 4);
    EXPECT_EQ(m.GetDistFromSensorToLaser()->GetValue(), 500.0);

    const QByteArray written = Written([&](CBArchive& ar) { EXPECT_TRUE(m.Serialize(ar)); });
    EXPECT_EQ(Hex(written),
              Hex(WexfoldFrame(BaseFrame(6, 2, 2), SensorBaseFrame(BaseFrame(6, 2, 2), sensor),
                               StoredFields())));
}

// With three stored angles, an angle count of -1, 4 or INT_MAX makes Serialize fail and leaves the
// archive not OK.
TEST_F(CBWexfoldMeasurementTest, ACorruptAngleCountIsAReadError)
{
    TimeZoneGuard zone("EST5");
    for (const qint32 count : {-1, 4, INT_MAX})
    {
        SCOPED_TRACE(count);
        WexfoldFields f = StoredFields();
        f.angleCount = count;
        // Without the sensor-base frame, a count of 4 runs past the frame.
        const QByteArray bytes = WexfoldFrame(BaseFrame(5, 1, 2), {}, f);
        Reader r(bytes.left(bytes.size() - 4));
        CBWexfoldMeasurement m;
        EXPECT_FALSE(m.Serialize(r.ar));
        EXPECT_FALSE(r.ar.IsOk());
    }
}
}
