/*
 * Exercises the dial-gauge measurement through gtest: its construction defaults, the bytes it
 * writes and reads through CBArchive, the check messages for each missing or zero set-up distance,
 * angularity and offset results per method and orientation, SetResults round trips, reading
 * validation, modified signals, set-up copying, errors raised on the set-up child, and Qt
 * ownership. Helpers at the top put a Geometry and eight readings into a measurement and pull the
 * readings back out. They also build expected frames from HexBytes pieces, so a written archive
 * can be compared byte for byte. Every test starts from the fixture's unit system 1 and shipped
 * English texts, and reads failures from translator entry 0.
 */
#include "CBDialGaugeMeasurement.h"
#include "ArchiveBuffers.h"
#include "CBTranslator.h"
#include "DialGaugeFixtures.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "TestObjects.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"
#include "UnitSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace
{
using Four = std::array<double, 4>;

// U marks a field as undefined: Text gives it an empty string, and the result getters hand it back
// when they have no result.
constexpr double U = UNDEFINED_DOUBLE;
// Tolerance for computed angularities and offsets, which come from arc sines and sums of doubles,
// so exact equality is not expected.
constexpr double NEAR = 1e-9;
constexpr quint32 JULY_FIRST_2020 = 2459032;
// Twelve hours in milliseconds, 43,200,000; with JULY_FIRST_2020 it gives the instant that
// NoonOfJulyFirst builds and that BaseFrameOf writes.
constexpr quint32 NOON = 12 * 3600000;

// Texts the check writes, one per reason; when several reasons hold, they are joined by newlines
// into one translator entry in the order shown by CheckReportsEveryReasonAndTheLastId.
const QString COUPLING_DISTANCE_UNDEFINED =
    QStringLiteral("The distance from indicator to coupling is not defined.");
const QString REVERSE_DISTANCE_UNDEFINED =
    QStringLiteral("The distance between the reverse indicators is not defined.");
const QString COUPLING_DISTANCE_ZERO =
    QStringLiteral("The distance from indicator to coupling must not be 0.");
const QString CENTRE_LINE_DISTANCE_UNDEFINED =
    QStringLiteral("The distance from indicator to centre line is not defined.");
const QString CENTRE_LINE_DISTANCE_ZERO =
    QStringLiteral("The distance from indicator to centre line must not be 0.");
const QString READING_MISSING = QStringLiteral("A dial indicator reading is missing.");

class CBDialGaugeMeasurementTest : public UnitSettingsTest
{
protected:
    // Metric units (system 1) and the shipped English texts are chosen before each test, so
    // validator limits and message texts match the expectations; if the texts fail to load, the
    // test stops at once.
    void SetUp() override
    {
        UnitSettingsTest::SetUp();
        UseUnits(1);
        ASSERT_TRUE(UseShippedEnglish());
    }
};

// The geometry of a set-up, in mm; U leaves a field undefined.
struct Geometry
{
    // Methods 1 to 4 need the distance to the centre line, while method 5, the double reversed
    // one, needs the reverse distance instead, as the check cases show.
    int method;
    // Set-up distance 0; a value of 0 passes the check for method 1 but fails for method 5.
    double toCoupling;
    // Set-up distance 1; for methods 1 to 4 it must be defined and non-zero.
    double toCentreLine;
    // Set-up distance 2, which the check requires only for method 5.
    double reverse;
    // Sags 0 and 1 stay undefined unless a case sets them.
    double sag0 = U;
    double sag1 = U;
};

// An undefined value gets an empty text, so a field left at U carries no text; any other value
// uses QString::number, e.g. 0.05 becomes "0.05".
QString Text(double value)
{
    return value == U ? QString() : QString::number(value);
}

void Apply(CBDialGaugeMeasurement& m, const Geometry& g)
{
    // The method goes in before the distances and sags. Indices 0, 1 and 2 of SetSetupDistance are
    // the distances to the coupling, to the centre line and between the reverse indicators,
    // matching the check messages.
    m.SetMethod(g.method);
    m.SetSetupDistance(0, g.toCoupling, Text(g.toCoupling));
    m.SetSetupDistance(1, g.toCentreLine, Text(g.toCentreLine));
    m.SetSetupDistance(2, g.reverse, Text(g.reverse));
    m.SetSag(0, g.sag0, Text(g.sag0));
    m.SetSag(1, g.sag1, Text(g.sag1));
}

void SetReadings(CBDialGaugeMeasurement& m, const Four& first, const Four& second)
{
    // Covers positions 0 to 3 of both gauges, each value with its text; a U leaves that position
    // undefined, which Check reports as a missing reading.
    for (int p = 0; p < 4; ++p)
    {
        m.SetFirstGaugeReading(p, first[p], Text(first[p]));
        m.SetSecondGaugeReading(p, second[p], Text(second[p]));
    }
}

Four First(CBDialGaugeMeasurement& m)
{
    // Compares values only, not texts; an undefined reading comes back as U.
    return {m.GetFirstGaugeReading(0)->GetValue(), m.GetFirstGaugeReading(1)->GetValue(),
            m.GetFirstGaugeReading(2)->GetValue(), m.GetFirstGaugeReading(3)->GetValue()};
}

Four Second(CBDialGaugeMeasurement& m)
{
    return {m.GetSecondGaugeReading(0)->GetValue(), m.GetSecondGaugeReading(1)->GetValue(),
            m.GetSecondGaugeReading(2)->GetValue(), m.GetSecondGaugeReading(3)->GetValue()};
}

// A complete method-1 measurement whose results are all 0.
void MakeComplete(CBDialGaugeMeasurement& m)
{
    // Method 1 needs only the distances to the coupling and the centre line, so the reverse
    // distance may stay undefined; with all readings 0, every result is 0.
    Apply(m, {1, 200, 100, U});
    SetReadings(m, {0, 0, 0, 0}, {0, 0, 0, 0});
}

QByteArray Bytes(CBDialGaugeMeasurement& m)
{
    // A failing Serialize is recorded as a test failure inside the writer callback rather than
    // returned to the caller.
    return Written([&](CBArchive& ar) { EXPECT_TRUE(m.Serialize(ar)); });
}

// The base frame as a new dial-gauge measurement writes it: mode 5,
// reference type 1, empty operator name, not selected, no links.
QByteArray BaseFrameOf(qint32 id, qint32 mode = 5, qint32 referenceType = 1)
{
    // Id, date and time come before mode and reference type, so FilledMeasurementFrame differs
    // from a new measurement's base frame only in those two words besides the id.
    return HexBytes()
        .be32(53)
        .be32(302000)
        .be32(1)
        .be32(quint32(id))
        .be32(JULY_FIRST_2020)
        .be32(NOON)
        .be32(quint32(mode))
        .be32(quint32(referenceType))
        .be32(0)
        .u8(0)
        .be32(16)
        .be32(346000)
        .be32(1)
        .be32(0);
}

QByteArray MeasurementFrame(const QByteArray& base, const QByteArray& first,
                            const QByteArray& second, const QByteArray& setup)
{
    // Concatenates the parts into one frame of the dial-gauge class; an empty part gives a frame
    // that ends early, which the reading tests use for defaults and truncation.
    return Frame(ClassId::CBDialGaugeMeasurement,
                 HexBytes().raw(base).raw(first).raw(second).raw(setup));
}

QDateTime NoonOfJulyFirst()
{
    // The UTC instant that JULY_FIRST_2020 and NOON encode in BaseFrameOf.
    return QDateTime(QDate(2020, 7, 1), QTime(12, 0), Qt::UTC);
}

TEST_F(CBDialGaugeMeasurementTest, ANewMeasurement)
{
    TestNode parent;
    // The id counter is read before construction, so the new measurement must take exactly that
    // value.
    const int next = CBBaseMeasurement::GetNextMeasurementId();
    CBDialGaugeMeasurement m(&parent, "dial");
    EXPECT_EQ(m.GetMeasurementId(), next);
    EXPECT_EQ(m.GetClassId(), 330000);
    EXPECT_EQ(m.GetMeasurementType(), 1);
    EXPECT_EQ(m.GetMeasurementMode(), 5);
    EXPECT_EQ(m.GetReferenceType(), 1);
    EXPECT_EQ(m.GetMethod(), 1);
    EXPECT_FALSE(m.IsSensorMeasurement());
    EXPECT_FALSE(m.IsEllipseMeasurement());
    // Construction under a parent marks neither the measurement nor the parent as modified.
    EXPECT_FALSE(m.IsModified());
    EXPECT_FALSE(parent.IsModified());
    EXPECT_FALSE(m.HasReadings());
    EXPECT_FALSE(m.IsSetupComplete());
    // The set-up and the double-reversed calculator are both Qt children of the measurement, so
    // they are deleted with it.
    EXPECT_EQ(m.GetSetup()->parent(), &m);
    EXPECT_EQ(m.qt_metacast("CBDialGaugeBase"), static_cast<CBDialGaugeBase*>(&m));
    const auto* calculator =
        m.findChild<CBDialGaugeDoubleReversed*>(QStringLiteral("m_DoubleReversedCalculator"));
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(calculator->parent(), &m);
    for (int p = 0; p < 4; ++p)
    {
        SCOPED_TRACE(p);
        // Both gauges hold fine-length values, all undefined at first.
        for (CBValue* reading : {m.GetFirstGaugeReading(p), m.GetSecondGaugeReading(p)})
        {
            ASSERT_NE(reading, nullptr);
            EXPECT_FALSE(reading->IsDefined());
            EXPECT_EQ(reading->GetValueType(), CBBaseValue::TypeFineLength);
        }
    }
    // Indices -1 and 4 fall outside the four positions and yield null; set-up distance 3 and sag 2
    // are each one past the last index.
    for (const int outside : {-1, 4})
    {
        EXPECT_EQ(m.GetFirstGaugeReading(outside), nullptr);
        EXPECT_EQ(m.GetSecondGaugeReading(outside), nullptr);
    }
    EXPECT_EQ(m.GetSetupDistance(3), nullptr);
    EXPECT_EQ(m.GetSag(2), nullptr);
}

TEST_F(CBDialGaugeMeasurementTest, FrameBytesOfANewMeasurement)
{
    // EST5 puts local time five hours behind UTC, so the time set is local 07:00; the frame must
    // still hold NOON, which shows the written time does not depend on the zone.
    TimeZoneGuard zone("EST5");
    CBDialGaugeMeasurement m;
    m.SetTime(NoonOfJulyFirst().toLocalTime());
    // 435 bytes: head, base frame (53), two arrays of four undefined values
    // (108 each), set-up frame (154).
    const QByteArray expected = HexBytes()
                                    .be32(435)
                                    .be32(330000)
                                    .be32(1)
                                    .raw(BaseFrameOf(m.GetMeasurementId()))
                                    .raw(UndefinedValues(4))
                                    .raw(UndefinedValues(4))
                                    .raw(DefaultSetupFrame());
    EXPECT_EQ(expected.size(), 435);
    EXPECT_EQ(Hex(Bytes(m)), Hex(expected));
}

QByteArray FilledMeasurementFrame(qint32 id)
{
    // Each value frame carries the typed text, mm as unit, and the number.
    const auto v = [](std::u16string_view text, double value)
    { return ValueFrame(text, UNIT_MM, value); };
    // Mode 2, reference type 4 and method 3 all differ from the defaults, so a writer or reader
    // that dropped any of them would be caught; the reverse distance and sag 1 stay undefined.
    return MeasurementFrame(
        BaseFrameOf(id, 2, 4),
        ValueArray({v(u"0", 0), v(u"0.1", 0.1), v(u"0.2", 0.2), v(u"0.1", 0.1)}),
        ValueArray({v(u"0", 0), v(u"-0.05", -0.05), v(u"0.3", 0.3), v(u"0.35", 0.35)}),
        SetupFrame(3, ValueArray({v(u"200", 200), v(u"100", 100), UndefinedValueFrame()}),
                   ValueArray({v(u"0.01", 0.01), UndefinedValueFrame()})));
}

TEST_F(CBDialGaugeMeasurementTest, FrameBytesWithValues)
{
    TimeZoneGuard zone("EST5");
    CBDialGaugeMeasurement m;
    // Set directly in UTC; FilledMeasurementFrame stores the same instant.
    m.SetTime(NoonOfJulyFirst());
    m.SetMeasurementMode(2);
    m.SetReferenceType(4);
    Apply(m, {3, 200, 100, U, 0.01, U});
    SetReadings(m, {0, 0.1, 0.2, 0.1}, {0, -0.05, 0.3, 0.35});
    EXPECT_EQ(Hex(Bytes(m)), Hex(FilledMeasurementFrame(m.GetMeasurementId())));
}

TEST_F(CBDialGaugeMeasurementTest, ReadsHandBuiltBytesWithoutSignals)
{
    TimeZoneGuard zone("EST5");
    // The frame sets the id to next + 77, but the counter moves only once, for constructing m, so
    // reading an id does not advance it.
    const int next = CBBaseMeasurement::GetNextMeasurementId();
    const QByteArray bytes = FilledMeasurementFrame(next + 77);
    TestNode parent;
    CBDialGaugeMeasurement m(&parent);
    // Both spies are needed because set-up fields signal on the set-up object, not on the
    // measurement.
    QSignalSpy modified(&m, &CBObject::signalModified);
    QSignalSpy setupModified(m.GetSetup(), &CBObject::signalModified);
    Reader r(bytes);
    EXPECT_TRUE(m.Serialize(r.ar));
    // The reader must consume the whole frame, leaving no bytes behind.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(setupModified.count(), 0);
    EXPECT_FALSE(parent.IsModified());
    EXPECT_EQ(m.GetMeasurementId(), next + 77);
    EXPECT_EQ(CBBaseMeasurement::GetNextMeasurementId(), next + 1);
    EXPECT_EQ(m.GetMeasurementMode(), 2);
    EXPECT_EQ(m.GetReferenceType(), 4);
    EXPECT_EQ(m.GetMethod(), 3);
    EXPECT_EQ(First(m), (Four{0, 0.1, 0.2, 0.1}));
    EXPECT_EQ(Second(m), (Four{0, -0.05, 0.3, 0.35}));
    EXPECT_EQ(m.GetSecondGaugeReading(1)->GetText(), QStringLiteral("-0.05"));
    EXPECT_EQ(m.GetSetupDistance(0)->GetValue(), 200.0);
    EXPECT_EQ(m.GetSetupDistance(1)->GetValue(), 100.0);
    EXPECT_FALSE(m.GetSetupDistance(2)->IsDefined());
    EXPECT_EQ(m.GetSag(0)->GetValue(), 0.01);
    // Writing again must reproduce the input exactly, texts such as "-0.05" included.
    EXPECT_EQ(Hex(Bytes(m)), Hex(bytes));
}

TEST_F(CBDialGaugeMeasurementTest, AFrameEndingAfterTheBaseReadsTheArchiveDefaults)
{
    TimeZoneGuard zone("EST5");
    // Only the base frame is present; the readings and set-up parts are empty.
    Reader r(MeasurementFrame(BaseFrameOf(3), {}, {}, {}));
    CBDialGaugeMeasurement m;
    // Method 5 and distances 1, 2, 3 are set first, so the zeros afterwards show that the reader
    // overwrote them rather than leaving them as they were.
    Apply(m, {5, 1, 2, 3});
    EXPECT_TRUE(m.Serialize(r.ar));
    EXPECT_EQ(First(m), (Four{0, 0, 0, 0})) << "a missing value reads as 0";
    EXPECT_EQ(Second(m), (Four{0, 0, 0, 0}));
    EXPECT_EQ(m.GetMethod(), 0) << "an absent set-up reads the archive defaults";
    EXPECT_EQ(m.GetSetupDistance(2)->GetValue(), 0.0);
}

TEST_F(CBDialGaugeMeasurementTest, CorruptFramesAreReadErrors)
{
    TimeZoneGuard zone("EST5");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int messageId;
        const char* where;
    };
    // Each case breaks one part: 0xFFFFFFFF read as a signed count is -1; INT_MAX is a count far
    // beyond the bytes; a count of 40 comes with a single value; the set-up part carries the
    // measurement's own class id; and the whole frame has the manual-measurement class. Counts
    // fail in ReadValues, class ids in ReadObject.
    const Case cases[] = {
        {"negative reading count",
         MeasurementFrame(BaseFrameOf(1), HexBytes().be32(0xFFFFFFFF), UndefinedValues(4),
                          DefaultSetupFrame()),
         MessageId::ArchiveReadFailed, "CBArchive::ReadValues()"},
        {"largest reading count",
         MeasurementFrame(BaseFrameOf(1), UndefinedValues(4), HexBytes().be32(INT_MAX),
                          DefaultSetupFrame()),
         MessageId::ArchiveReadFailed, "CBArchive::ReadValues()"},
        {"more readings than the frame holds",
         MeasurementFrame(BaseFrameOf(1), HexBytes().be32(40).raw(UndefinedValueFrame()), {}, {}),
         MessageId::ArchiveReadFailed, "CBArchive::ReadValues()"},
        {"a set-up frame of another class",
         MeasurementFrame(BaseFrameOf(1), UndefinedValues(4), UndefinedValues(4),
                          Frame(ClassId::CBDialGaugeMeasurement, HexBytes().be32(1))),
         MessageId::ArchiveWrongClassId, "CBArchive::ReadObject()"},
        {"another kind's frame", Frame(ClassId::CBManualMeasurement, BaseFrameOf(1)),
         MessageId::ArchiveWrongClassId, "CBArchive::ReadObject()"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(c.bytes);
        CBDialGaugeMeasurement m;
        // A failed read returns false, leaves the message id on the archive, and puts a file I/O
        // entry at translator index 0 naming the archive function where it failed.
        EXPECT_FALSE(m.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), c.messageId);
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(entry.GetMessageId(), c.messageId);
        EXPECT_EQ(entry.GetWhere(), QLatin1String(c.where));
    }
}

TEST_F(CBDialGaugeMeasurementTest, CheckReportsEveryReasonAndTheLastId)
{
    struct Case
    {
        const char* name;
        Geometry geometry;
        bool readings;
        int messageId; // 0: passes
        QStringList texts;
    };
    // The expected id is that of the last reason found, while the text lists every reason. For
    // example, "new" fails three ways and reports DialGaugeReadingMissing because the reading
    // check comes last; "double reversed with nothing" reports the reverse distance after the
    // coupling distance.
    const Case cases[] = {
        {"complete rim and face", {1, 200, 100, U}, true, 0, {}},
        {"complete double reversed", {5, 200, U, 400}, true, 0, {}},
        {"new",
         {1, U, U, U},
         false,
         MessageId::DialGaugeReadingMissing,
         {COUPLING_DISTANCE_UNDEFINED, CENTRE_LINE_DISTANCE_UNDEFINED, READING_MISSING}},
        {"no distance to the coupling",
         {2, U, 100, U},
         true,
         MessageId::DialGaugeCouplingDistanceUndefined,
         {COUPLING_DISTANCE_UNDEFINED}},
        {"radius 0",
         {3, 200, 0, U},
         true,
         MessageId::DialGaugeCentreLineDistanceZero,
         {CENTRE_LINE_DISTANCE_ZERO}},
        {"no radius",
         {4, 200, U, 400},
         true,
         MessageId::DialGaugeCentreLineDistanceUndefined,
         {CENTRE_LINE_DISTANCE_UNDEFINED}},
        {"distance to the coupling 0 is allowed for rim and face", {1, 0, 100, U}, true, 0, {}},
        {"double reversed without the reverse distance",
         {5, 200, 100, U},
         true,
         MessageId::DialGaugeReverseDistanceUndefined,
         {REVERSE_DISTANCE_UNDEFINED}},
        {"double reversed with distance 0 to the coupling",
         {5, 0, U, 400},
         true,
         MessageId::DialGaugeCouplingDistanceZero,
         {COUPLING_DISTANCE_ZERO}},
        {"double reversed with nothing",
         {5, U, U, U},
         true,
         MessageId::DialGaugeReverseDistanceUndefined,
         {COUPLING_DISTANCE_UNDEFINED, REVERSE_DISTANCE_UNDEFINED}},
        {"readings missing",
         {1, 200, 100, U},
         false,
         MessageId::DialGaugeReadingMissing,
         {READING_MISSING}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBDialGaugeMeasurement m;
        Apply(m, c.geometry);
        if (c.readings)
            SetReadings(m, {0, 0, 0, 0}, {0, 0, 0, 0});
        // Entry 0 is kept so that a passing check can be shown to add no entry.
        const CQVError before = theTranslator.GetEntry(0);
        // Check returns true exactly when the case expects no message id.
        EXPECT_EQ(m.Check(), c.messageId == 0);
        if (c.messageId == 0)
        {
            EXPECT_EQ(m.GetLastError(false), 0);
            EXPECT_EQ(theTranslator.GetEntry(0).GetText(), before.GetText());
            continue;
        }
        EXPECT_EQ(m.GetLastError(false), c.messageId);
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::ResultCheck);
        EXPECT_EQ(entry.GetMessageId(), c.messageId);
        EXPECT_EQ(entry.GetClassName(), QStringLiteral("CBDialGaugeMeasurement"));
        EXPECT_EQ(entry.GetWhere(), QStringLiteral("Check"));
        EXPECT_EQ(entry.GetText(), c.texts.join(u'\n'));
    }
}

TEST_F(CBDialGaugeMeasurementTest, OneMissingReadingIsEnough)
{
    // Each of the eight readings is cleared in turn: 0 to 3 on the first gauge, then 4 to 7 mapped
    // to positions 0 to 3 of the second, each time starting from a complete measurement.
    for (int missing = 0; missing < 8; ++missing)
    {
        SCOPED_TRACE(missing);
        CBDialGaugeMeasurement m;
        MakeComplete(m);
        CBValue* reading =
            missing < 4 ? m.GetFirstGaugeReading(missing) : m.GetSecondGaugeReading(missing - 4);
        // Check reads the values themselves, so clearing one through its CBValue is enough to fail
        // it.
        reading->SetValue(U);
        EXPECT_FALSE(m.Check());
        EXPECT_EQ(m.GetLastError(false), MessageId::DialGaugeReadingMissing);
        EXPECT_EQ(theTranslator.GetEntry(0).GetText(), READING_MISSING);
    }
}

TEST_F(CBDialGaugeMeasurementTest, CheckOfTheReadingsOnlyLeavesTheSetupAlone)
{
    CBDialGaugeMeasurement m;
    SetReadings(m, {0, 0, 0, 0}, {0, 0, 0, 0});
    // With readings alone, Check(true) passes and Check(false) fails. The default method 1 lacks
    // both distances, and the centre-line reason comes after the coupling one, so it is the last
    // id.
    EXPECT_TRUE(m.Check(true));
    EXPECT_FALSE(m.Check(false));
    EXPECT_EQ(m.GetLastError(false), MessageId::DialGaugeCentreLineDistanceUndefined);
}

TEST_F(CBDialGaugeMeasurementTest, GetStateTakesTheCheckErrorBack)
{
    CBDialGaugeMeasurement m;
    const CQVError before = theTranslator.GetEntry(0);
    const CQVError second = theTranslator.GetEntry(1);
    // A new measurement has state 2 and no flags. Whatever GetState examines, it leaves no last
    // error, and entries 0 and 1 keep their texts.
    EXPECT_EQ(m.GetState(), 2);
    EXPECT_EQ(m.GetStateFlags(0), 0);
    EXPECT_EQ(m.GetLastError(false), 0);
    EXPECT_EQ(theTranslator.GetEntry(0).GetMessageId(), before.GetMessageId());
    EXPECT_EQ(theTranslator.GetEntry(0).GetText(), before.GetText());
    EXPECT_EQ(theTranslator.GetEntry(1).GetText(), second.GetText());

    MakeComplete(m);
    // Once complete, the state becomes 3, and flag 4 appears for index 0 and index 7 alike.
    EXPECT_EQ(m.GetState(), 3);
    EXPECT_EQ(m.GetStateFlags(0), 4);
    EXPECT_EQ(m.GetStateFlags(7), 4);
}

// Results of hand-picked readings, worked out from the formulas by hand.
struct KnownReadingsCase
{
    const char* name;
    Geometry geometry;
    Four first;
    Four second;
    double angularity0, angularity1, offset0, offset1;
};

TEST_F(CBDialGaugeMeasurementTest, ResultsOfKnownReadings)
{
    // a is the arc sine of a 0.2 difference over 200, 0.2 / 200 = 0.001; half uses 0.1 / 200 =
    // 0.0005, as in the sags and orientation 0 cases.
    const double a = std::asin(0.001);
    const double half = std::asin(0.0005);
    // In the method cases only first-gauge position 2 is non-zero, so orientation 0 stays 0 and
    // orientation 1 carries the result. The methods differ only in signs: method 2 negates both,
    // method 3 the offset, method 4 the angularity. Readings at positions 1 and 3 feed orientation
    // 0. The not-zeroed case adds 0.1 to every first and -0.3 to every second reading of the
    // zeroed one, with identical results.
    const KnownReadingsCase cases[] = {
        {"method 1", {1, 200, 100, U}, {0, 0, 0.2, 0}, {0, 0, 0, 0}, 0, a, 0, 0.2},
        {"method 2", {2, 200, 100, U}, {0, 0, 0.2, 0}, {0, 0, 0, 0}, 0, -a, 0, -0.2},
        {"method 3", {3, 200, 100, U}, {0, 0, 0.2, 0}, {0, 0, 0, 0}, 0, a, 0, -0.2},
        {"method 4", {4, 200, 100, U}, {0, 0, 0.2, 0}, {0, 0, 0, 0}, 0, -a, 0, 0.2},
        {"orientation 0",
         {1, 200, 100, U},
         {0, -0.05, 0, 0.05},
         {0, 0.1, 0, -0.1},
         half,
         0,
         0.2,
         0},
        {"sags", {1, 200, 100, U, 0.05, 0.02}, {0, 0, 0.2, 0}, {0, 0, -0.04, 0}, 0, half, 0, 0.14},
        {"double reversed",
         {5, 400, U, 100},
         {0, 0.1, 0.4, 0.3},
         {0, -0.2, -0.1, 0.1},
         0.000625,
         0.000375,
         0.0375,
         0.1625},
        {"double reversed, readings not zeroed",
         {5, 400, U, 100},
         {0.1, 0.2, 0.5, 0.4},
         {-0.3, -0.5, -0.4, -0.2},
         0.000625,
         0.000375,
         0.0375,
         0.1625},
        {"double reversed with sags",
         {5, 400, U, 100, 0.01, 0.02},
         {0, 0.1, 0.4, 0.3},
         {0, -0.2, -0.1, 0.1},
         0.000625,
         0.0003,
         0.0375,
         0.16},
    };
    for (const KnownReadingsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBDialGaugeMeasurement m;
        Apply(m, c.geometry);
        SetReadings(m, c.first, c.second);
        const double expected[2][2] = {{c.angularity0, c.angularity1}, {c.offset0, c.offset1}};
        for (int o = 0; o < 2; ++o)
        {
            SCOPED_TRACE(o);
            // Seeded with 7, so a getter that returned true without writing a value would be
            // caught.
            double value = 7.0;
            EXPECT_TRUE(m.GetAngularity(value, o));
            EXPECT_NEAR(value, expected[0][o], NEAR);
            EXPECT_TRUE(m.GetOffset(value, o));
            EXPECT_NEAR(value, expected[1][o], NEAR);
        }
        EXPECT_EQ(First(m), c.first) << "computing leaves the readings as they are";
    }
}

// SetResults builds readings from known results; the results come back.
struct RoundTripCase
{
    const char* name;
    Geometry geometry;
    double angularity0, angularity1, offset0, offset1;
};

std::vector<RoundTripCase> RoundTripCases()
{
    // Five methods times four result sets times two sag variants make 40 cases. All three
    // distances are defined, so every method's set-up is complete; the last result set has large
    // angularities and offsets of several mm.
    std::vector<RoundTripCase> cases;
    const struct
    {
        double a0, a1, o0, o1;
    } results[] = {
        {0.0005, -0.0003, 0.12, -0.08},
        {-0.002, 0.001, -0.4, 0.25},
        {0, 0, 0, 0},
        {0.3, -0.2, 1.5, -2.0},
    };
    for (int method = 1; method <= 5; ++method)
    {
        for (const auto& r : results)
        {
            cases.push_back({"no sag", {method, 250, 80, 500}, r.a0, r.a1, r.o0, r.o1});
            // The sags are non-zero and one is negative, so the readings SetResults builds must
            // account for them for the results to come back.
            cases.push_back({"sags", {method, 250, 80, 500, 0.015, -0.02}, r.a0, r.a1, r.o0, r.o1});
        }
    }
    return cases;
}

TEST_F(CBDialGaugeMeasurementTest, SetResultsGivesReadingsThatGiveTheResultsBack)
{
    for (const RoundTripCase& c : RoundTripCases())
    {
        SCOPED_TRACE(testing::Message()
                     << "method " << c.geometry.method << ", " << c.name << ", " << c.angularity0
                     << " " << c.angularity1 << " " << c.offset0 << " " << c.offset1);
        CBDialGaugeMeasurement m;
        Apply(m, c.geometry);
        // The built readings must pass Check and already count as normalized.
        ASSERT_TRUE(m.SetResults(c.angularity0, c.angularity1, c.offset0, c.offset1));
        EXPECT_TRUE(m.Check());
        EXPECT_TRUE(m.AreReadingsNormalized());
        const double expected[2][2] = {{c.angularity0, c.angularity1}, {c.offset0, c.offset1}};
        for (int o = 0; o < 2; ++o)
        {
            SCOPED_TRACE(o);
            double value = 7.0;
            EXPECT_TRUE(m.GetAngularity(value, o));
            EXPECT_NEAR(value, expected[0][o], NEAR);
            EXPECT_TRUE(m.GetOffset(value, o));
            EXPECT_NEAR(value, expected[1][o], NEAR);
        }
    }
}

TEST_F(CBDialGaugeMeasurementTest, SetResultsCountsAnUndefinedOffsetAsZero)
{
    // With both offsets given as U, the offsets that come back are 0 for both orientations, for
    // rim-and-face and double-reversed methods alike.
    for (const int method : {1, 3, 5})
    {
        SCOPED_TRACE(method);
        CBDialGaugeMeasurement m;
        Apply(m, {method, 250, 80, 500});
        ASSERT_TRUE(m.SetResults(0.001, -0.001, U, U));
        for (int o = 0; o < 2; ++o)
        {
            double value = 7.0;
            EXPECT_TRUE(m.GetOffset(value, o));
            EXPECT_NEAR(value, 0.0, NEAR);
        }
    }
}

TEST_F(CBDialGaugeMeasurementTest, SetResultsRefusesWhatHasNoReadings)
{
    struct Case
    {
        const char* name;
        Geometry geometry;
        double angularity0;
        double angularity1;
    };
    // Each case lacks something SetResults needs: a distance its method uses, a method within 1 to
    // 5, or one of the two angularities; the offsets are always given.
    const Case cases[] = {
        {"no radius", {1, 250, U, 500}, 0.001, 0.001},
        {"no distance to the coupling", {3, U, 80, 500}, 0.001, 0.001},
        {"no reverse distance", {5, 250, 80, U}, 0.001, 0.001},
        {"method 0", {0, 250, 80, 500}, 0.001, 0.001},
        {"method 6", {6, 250, 80, 500}, 0.001, 0.001},
        {"negative method", {-1, 250, 80, 500}, 0.001, 0.001},
        {"angularity 0 undefined", {2, 250, 80, 500}, U, 0.001},
        {"angularity 1 undefined", {4, 250, 80, 500}, 0.001, U},
        {"double reversed, angularity undefined", {5, 250, 80, 500}, U, 0.001},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBDialGaugeMeasurement m;
        Apply(m, c.geometry);
        // Readings are set beforehand so the refusal can be seen to clear them, not merely to
        // leave them alone.
        SetReadings(m, {0, 0.1, 0.2, 0.1}, {0, 0.1, 0.2, 0.1});
        EXPECT_FALSE(m.SetResults(c.angularity0, c.angularity1, 0.1, 0.1));
        EXPECT_FALSE(m.HasReadings()) << "every reading undefined";
    }
}

// Setting the opposite results must give the opposite readings, even though
// they have the same magnitudes as the ones already there.
TEST_F(CBDialGaugeMeasurementTest, SetResultsWithFlippedSignsGivesFlippedResults)
{
    for (int method = 1; method <= 5; ++method)
    {
        SCOPED_TRACE(method);
        CBDialGaugeMeasurement m;
        Apply(m, {method, 250, 80, 500});
        ASSERT_TRUE(m.SetResults(0.0004, 0.0002, 0.05, 0.03));
        // A result is computed between the two calls, so the second SetResults meets readings and
        // a computed result already present.
        double value = 0.0;
        ASSERT_TRUE(m.GetAngularity(value, 0));
        ASSERT_TRUE(m.SetResults(-0.0004, -0.0002, -0.05, -0.03));
        const double expected[2][2] = {{-0.0004, -0.0002}, {-0.05, -0.03}};
        for (int o = 0; o < 2; ++o)
        {
            EXPECT_TRUE(m.GetAngularity(value, o));
            EXPECT_NEAR(value, expected[0][o], NEAR) << o;
            EXPECT_TRUE(m.GetOffset(value, o));
            EXPECT_NEAR(value, expected[1][o], NEAR) << o;
        }
    }
}

TEST_F(CBDialGaugeMeasurementTest, NoResultsWithoutBothOrientations)
{
    CBDialGaugeMeasurement m;
    Apply(m, {1, 200, 100, U});
    // Orientation 1 out of reach of the arc sine: (250 - 0) / 200 > 1.
    SetReadings(m, {0, 0, 250, 0}, {0, 0, 0, 0});
    for (int o = 0; o < 2; ++o)
    {
        SCOPED_TRACE(o);
        double value = 7.0;
        EXPECT_FALSE(m.GetAngularity(value, o));
        EXPECT_EQ(value, U);
        value = 7.0;
        EXPECT_FALSE(m.GetOffset(value, o));
        EXPECT_EQ(value, U);
    }
    SetReadings(m, {0, 0, 0, 0}, {0, 0, 0, 0});
    // Even with valid readings, orientations -1 and 2 are out of range and give U.
    for (const int outside : {-1, 2})
    {
        double value = 7.0;
        EXPECT_FALSE(m.GetAngularity(value, outside));
        EXPECT_EQ(value, U);
        EXPECT_FALSE(m.GetOffset(value, outside));
    }
}

TEST_F(CBDialGaugeMeasurementTest, ReadingsThatAreNoNumbersGiveNoResults)
{
    TimeZoneGuard zone("EST5");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Value frames without text; NaN and infinity enter through the archive at position 1 of the
    // first gauge, for methods 1 and 5.
    const auto v = [](double value) { return ValueFrame(std::nullopt, UNIT_MM, value); };
    for (const int method : {1, 5})
    {
        for (const double bad : {nan, infinity})
        {
            SCOPED_TRACE(testing::Message() << method << " " << bad);
            Reader r(MeasurementFrame(
                BaseFrameOf(1), ValueArray({v(0), v(bad), v(0), v(0)}), UndefinedValues(4),
                SetupFrame(method, ValueArray({v(400), v(100), v(100)}), UndefinedValues(2))));
            CBDialGaugeMeasurement m;
            ASSERT_TRUE(m.Serialize(r.ar));
            // The second gauge is filled with 0 through the setter, so the bad first reading is
            // the only fault.
            for (int p = 0; p < 4; ++p)
                m.SetSecondGaugeReading(p, 0.0, QStringLiteral("0"));
            for (int o = 0; o < 2; ++o)
            {
                double value = 7.0;
                EXPECT_FALSE(m.GetAngularity(value, o)) << o;
                EXPECT_EQ(value, U);
                EXPECT_FALSE(m.GetOffset(value, o)) << o;
                EXPECT_EQ(value, U);
            }
        }
    }
}

TEST_F(CBDialGaugeMeasurementTest, AnIncompleteMeasurementHasNoResultsAndSaysWhy)
{
    CBDialGaugeMeasurement m;
    // Method 2 without the centre-line distance: asking for a result runs the check, which leaves
    // its id as last error and a result-check entry.
    Apply(m, {2, 200, U, U});
    SetReadings(m, {0, 0, 0, 0}, {0, 0, 0, 0});
    double value = 7.0;
    EXPECT_FALSE(m.GetAngularity(value, 0));
    EXPECT_EQ(value, U);
    EXPECT_EQ(m.GetLastError(false), MessageId::DialGaugeCentreLineDistanceUndefined);
    EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), ErrorCode::ResultCheck);

    CBDialGaugeMeasurement reverse;
    Apply(reverse, {5, 400, U, 100});
    // Double reversed with first reading 2 missing gives no offset either.
    SetReadings(reverse, {0, 0, U, 0}, {0, 0, 0, 0});
    EXPECT_FALSE(reverse.GetOffset(value, 1));
    EXPECT_EQ(value, U);
}

TEST_F(CBDialGaugeMeasurementTest, AnUnknownMethodHasNoResults)
{
    // Methods 0 and 6 pass Check, yet give no results, so the method is judged only when
    // computing.
    for (const int method : {0, 6})
    {
        SCOPED_TRACE(method);
        CBDialGaugeMeasurement m;
        Apply(m, {method, 200, 100, 400});
        SetReadings(m, {0, 0, 0.2, 0}, {0, 0, 0, 0});
        EXPECT_TRUE(m.Check());
        double value = 7.0;
        EXPECT_FALSE(m.GetAngularity(value, 1));
        EXPECT_EQ(value, U);
        EXPECT_FALSE(m.GetOffset(value, 1));
    }
}

TEST_F(CBDialGaugeMeasurementTest, AResultOfADoubleReversedMeasurementDoesNotOutliveItsReadings)
{
    CBDialGaugeMeasurement m;
    Apply(m, {5, 400, U, 100});
    // SetResults fills every reading; clearing one afterwards must make the earlier result
    // unavailable and set the value to U.
    ASSERT_TRUE(m.SetResults(0.001, 0.002, 0.1, 0.2));
    double value = 0.0;
    ASSERT_TRUE(m.GetAngularity(value, 0));
    m.SetFirstGaugeReading(2, U, QString());
    EXPECT_FALSE(m.GetAngularity(value, 0));
    EXPECT_EQ(value, U);
}

TEST_F(CBDialGaugeMeasurementTest, ReadingValidator)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        double value;
        bool valid;
        const char* message;
    };
    // The limits depend on the unit system: plus or minus 100 for system 1, and 4000 printed with
    // three decimals for systems 2 and 3. An unknown system 9 allows only 0.
    const Case cases[] = {
        {"metric limit", 1, 100, true, ""},
        {"metric low limit", 1, -100, true, ""},
        {"metric too large", 1, 150, false, "The value must lie between -100 and 100."},
        {"metric too small", 1, -100.5, false, "The value must lie between -100 and 100."},
        {"mils limit", 2, -4000, true, ""},
        {"mils too large", 2, 4000.5, false, "The value must lie between -4000.000 and 4000.000."},
        {"thousandths limit", 3, 4000, true, ""},
        {"thousandths too small", 3, -4001, false,
         "The value must lie between -4000.000 and 4000.000."},
        {"unknown unit system, 0", 9, 0, true, ""},
        {"unknown unit system", 9, 0.1, false, "The value must lie between 0 and 0."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseUnits(c.unitSystem);
        CBDialGaugeMeasurement m;
        for (CBValue* reading : {m.GetFirstGaugeReading(0), m.GetSecondGaugeReading(3)})
        {
            // The message starts as ">" to show that Validate appends to it and leaves it
            // unchanged on success.
            QString message = QStringLiteral(">");
            EXPECT_EQ(reading->Validate(&message, c.value), c.valid);
            EXPECT_EQ(message, QStringLiteral(">") + QLatin1String(c.message));
        }
    }
}

TEST_F(CBDialGaugeMeasurementTest, TheReadingValidatorNeedsTheSettings)
{
    CBDialGaugeMeasurement m;
    // With the settings singleton deleted, Validate must fail with the prompt for a value rather
    // than create a new instance.
    delete CBBusinessSettings::PeekInstance();
    ASSERT_EQ(CBBusinessSettings::PeekInstance(), nullptr);
    QString message;
    EXPECT_FALSE(m.GetFirstGaugeReading(1)->Validate(&message, 0.0));
    EXPECT_EQ(CBBusinessSettings::PeekInstance(), nullptr) << "the check creates none";
    // The settings are recreated for the tests and teardown that follow.
    CBBusinessSettings::GetInstance();
    EXPECT_EQ(message, QStringLiteral("Please enter a value."));
}

TEST_F(CBDialGaugeMeasurementTest, SettersSignalOnlyARealChange)
{
    struct Case
    {
        const char* name;
        // The getter proves the value arrived; the two spies are summed because set-up fields
        // signal on the set-up.
        std::function<void(CBDialGaugeMeasurement&)> set;
        std::function<double(CBDialGaugeMeasurement&)> get;
    };
    const Case cases[] = {
        {"first gauge", [](auto& m) { m.SetFirstGaugeReading(2, 0.25, QStringLiteral("0.25")); },
         [](auto& m) { return m.GetFirstGaugeReading(2)->GetValue(); }},
        {"second gauge", [](auto& m) { m.SetSecondGaugeReading(3, 0.25, QStringLiteral("0.25")); },
         [](auto& m) { return m.GetSecondGaugeReading(3)->GetValue(); }},
        {"set-up distance", [](auto& m) { m.SetSetupDistance(1, 0.25, QStringLiteral("0.25")); },
         [](auto& m) { return m.GetSetupDistance(1)->GetValue(); }},
        {"sag", [](auto& m) { m.SetSag(0, 0.25, QStringLiteral("0.25")); },
         [](auto& m) { return m.GetSag(0)->GetValue(); }},
        {"method", [](auto& m) { m.SetMethod(4); }, [](auto& m) { return double(m.GetMethod()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestNode parent;
        CBDialGaugeMeasurement m(&parent);
        QSignalSpy modified(&m, &CBObject::signalModified);
        QSignalSpy setupModified(m.GetSetup(), &CBObject::signalModified);
        c.set(m);
        EXPECT_NE(c.get(m), U);
        EXPECT_GE(modified.count() + setupModified.count(), 1);
        EXPECT_TRUE(m.IsModified());
        EXPECT_TRUE(parent.IsModified());
        const int count = modified.count() + setupModified.count();
        // Repeating the same value with the same text must add no signal.
        c.set(m);
        EXPECT_EQ(modified.count() + setupModified.count(), count) << "the same again";
    }
}

TEST_F(CBDialGaugeMeasurementTest, SetMethodSignalsThroughTheSetup)
{
    CBDialGaugeMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    QSignalSpy setupModified(m.GetSetup(), &CBObject::signalModified);
    // The method lives in the set-up: its spy sees one signal and the measurement's sees none, yet
    // the measurement reports itself modified through its child.
    m.SetMethod(5);
    EXPECT_EQ(m.GetSetup()->GetMethod(), 5);
    EXPECT_EQ(setupModified.count(), 1);
    EXPECT_EQ(modified.count(), 0);
    EXPECT_TRUE(m.IsModified()) << "a child changed";
}

TEST_F(CBDialGaugeMeasurementTest, PositionsOutsideTheGaugesChangeNothing)
{
    TimeZoneGuard zone("EST5");
    CBDialGaugeMeasurement m;
    m.SetTime(NoonOfJulyFirst());
    const QByteArray before = Bytes(m);
    QSignalSpy modified(&m, &CBObject::signalModified);
    // Position 4, position -1, set-up distance 3 and sag -1 are all outside their ranges; each
    // write is ignored, with no signal and identical bytes.
    m.SetFirstGaugeReading(4, 1.0, QStringLiteral("1"));
    m.SetSecondGaugeReading(-1, 1.0, QStringLiteral("1"));
    m.SetSetupDistance(3, 1.0, QStringLiteral("1"));
    m.SetSag(-1, 1.0, QStringLiteral("1"));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(Hex(Bytes(m)), Hex(before));
}

TEST_F(CBDialGaugeMeasurementTest, NormalizeReadings)
{
    CBDialGaugeMeasurement m;
    // The first gauge starts at 0.1, so it is not normalized; the second already starts at 0.
    SetReadings(m, {0.1, 0.2, 0.3, 0.2}, {0, 0.1, 0.2, 0.1});
    EXPECT_FALSE(m.AreReadingsNormalized());
    QSignalSpy modified(&m, &CBObject::signalModified);
    // Normalizing subtracts position 0 from each reading of a gauge, so 0.1, 0.2, 0.3, 0.2 become
    // 0, 0.1, 0.2, 0.1; the near comparison allows for the floating-point subtraction.
    EXPECT_TRUE(m.NormalizeReadings());
    EXPECT_GE(modified.count(), 1);
    const Four first = First(m);
    const Four expected = {0, 0.1, 0.2, 0.1};
    for (int p = 0; p < 4; ++p)
        EXPECT_NEAR(first[p], expected[p], 1e-12) << p;
    EXPECT_EQ(m.GetSecondGaugeReading(1)->GetText(), QStringLiteral("0.1"))
        << "normalised readings keep their texts";
    EXPECT_TRUE(m.AreReadingsNormalized());

    const int count = modified.count();
    EXPECT_TRUE(m.NormalizeReadings());
    EXPECT_EQ(modified.count(), count) << "nothing to do";

    // A missing reading makes normalizing fail, with the reading-missing id as last error and as
    // entry 0.
    m.SetSecondGaugeReading(0, U, QString());
    EXPECT_FALSE(m.NormalizeReadings());
    EXPECT_EQ(m.GetLastError(false), MessageId::DialGaugeReadingMissing);
    EXPECT_EQ(theTranslator.GetEntry(0).GetMessageId(), MessageId::DialGaugeReadingMissing);
}

TEST_F(CBDialGaugeMeasurementTest, HasReadingsFillAndReset)
{
    TestNode parent;
    CBDialGaugeMeasurement m(&parent);
    Apply(m, {3, 200, 100, U});
    m.SetMeasurementMode(2);
    EXPECT_FALSE(m.HasReadings());
    // One defined reading is enough for HasReadings.
    m.SetSecondGaugeReading(2, 0.3, QStringLiteral("0.3"));
    EXPECT_TRUE(m.HasReadings());

    QSignalSpy modified(&m, &CBObject::signalModified);
    // Undefined readings become 0 with text "0", while defined ones keep their value and text.
    m.FillUndefinedReadings();
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(First(m), (Four{0, 0, 0, 0}));
    EXPECT_EQ(Second(m), (Four{0, 0, 0.3, 0}));
    EXPECT_EQ(m.GetFirstGaugeReading(0)->GetText(), QStringLiteral("0"));
    EXPECT_EQ(m.GetSecondGaugeReading(2)->GetText(), QStringLiteral("0.3"));
    const int filled = modified.count();
    m.FillUndefinedReadings();
    EXPECT_EQ(modified.count(), filled + 1) << "signals in any case";

    // Reset clears the readings and signals, but keeps the method, the distances and the mode.
    m.Reset();
    EXPECT_FALSE(m.HasReadings());
    EXPECT_GT(modified.count(), filled + 1);
    EXPECT_EQ(m.GetMethod(), 3) << "the set-up stays";
    EXPECT_EQ(m.GetSetupDistance(0)->GetValue(), 200.0);
    EXPECT_EQ(m.GetMeasurementMode(), 2) << "the mode stays";
}

TEST_F(CBDialGaugeMeasurementTest, SetupOperations)
{
    CBDialGaugeMeasurement source;
    Apply(source, {5, 400, 60, 100, 0.01, U});
    CBDialGaugeMeasurement m;
    EXPECT_FALSE(m.IsSetupComplete());
    // Copying from a complete double-reversed set-up makes this one complete, sags included; a
    // null source changes nothing.
    m.CopySetup(&source);
    EXPECT_TRUE(m.IsSetupComplete());
    EXPECT_EQ(m.GetMethod(), 5);
    EXPECT_EQ(m.GetSag(0)->GetValue(), 0.01);
    m.CopySetup(nullptr);
    EXPECT_EQ(m.GetMethod(), 5);

    m.SetReferenceType(4);
    // ResetSetup restores method 1 and undefined distances, and also returns the reference type to
    // 1.
    m.ResetSetup();
    EXPECT_EQ(m.GetMethod(), 1);
    EXPECT_FALSE(m.GetSetupDistance(0)->IsDefined());
    EXPECT_EQ(m.GetReferenceType(), 1);

    // CopySetupFrom takes the set-up object itself; null again changes nothing.
    m.CopySetupFrom(source.GetSetup());
    EXPECT_EQ(m.GetSetupDistance(2)->GetValue(), 100.0);
    m.CopySetupFrom(nullptr);
    EXPECT_EQ(m.GetSetupDistance(2)->GetValue(), 100.0);
}

TEST_F(CBDialGaugeMeasurementTest, AssignmentCopiesSetupReadingsAndBaseAndAlwaysSignals)
{
    TimeZoneGuard zone("EST5");
    Reader r(FilledMeasurementFrame(4711));
    CBDialGaugeMeasurement source;
    ASSERT_TRUE(source.Serialize(r.ar));
    CBDialGaugeMeasurement target;
    QSignalSpy modified(&target, &CBObject::signalModified);
    // Assignment from a pointer copies base, set-up and readings, id 4711 included, as the
    // identical bytes show. It signals every time, even when nothing differs; assigning null
    // neither changes anything nor signals.
    target = &source;
    EXPECT_EQ(target.GetMeasurementId(), 4711);
    EXPECT_EQ(Hex(Bytes(target)), Hex(FilledMeasurementFrame(4711)));
    EXPECT_GE(modified.count(), 1);
    const int count = modified.count();
    target = &source;
    EXPECT_GE(modified.count(), count + 1) << "nothing changed, still a signal";
    const int again = modified.count();
    target = nullptr;
    EXPECT_EQ(modified.count(), again);
}

TEST_F(CBDialGaugeMeasurementTest, TheCopyConstructorCopiesWithoutSignals)
{
    TimeZoneGuard zone("EST5");
    Reader r(FilledMeasurementFrame(4711));
    CBDialGaugeMeasurement source;
    ASSERT_TRUE(source.Serialize(r.ar));
    const int next = CBBaseMeasurement::GetNextMeasurementId();
    TestNode parent;
    // The copy takes the source's id 4711, so the id counter does not advance, and it starts
    // unmodified.
    CBDialGaugeMeasurement copy(&source, &parent, "copy");
    EXPECT_EQ(CBBaseMeasurement::GetNextMeasurementId(), next);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_FALSE(parent.IsModified());
    EXPECT_EQ(Hex(Bytes(copy)), Hex(FilledMeasurementFrame(4711)));
    EXPECT_EQ(copy.GetSetup()->parent(), &copy);
    EXPECT_EQ(copy.findChild<CBDialGaugeDoubleReversed*>(), nullptr)
        << "the copy's calculator has no parent";

    // Changes to the copy reach its parent and leave the source's reading at 0.
    copy.SetFirstGaugeReading(0, 0.5, QStringLiteral("0.5"));
    EXPECT_TRUE(parent.IsModified());
    EXPECT_EQ(source.GetFirstGaugeReading(0)->GetValue(), 0.0);

    // Copying from null gives id -1 and the defaults of a new measurement.
    CBDialGaugeMeasurement fromNothing(nullptr, nullptr, nullptr);
    EXPECT_EQ(fromNothing.GetMeasurementId(), -1);
    EXPECT_EQ(fromNothing.GetMeasurementMode(), 5);
    EXPECT_EQ(fromNothing.GetReferenceType(), 1);
    EXPECT_FALSE(fromNothing.HasReadings());
    EXPECT_FALSE(fromNothing.IsModified());
}

TEST_F(CBDialGaugeMeasurementTest, ErrorsOfTheSetupCount)
{
    CBDialGaugeMeasurement m;
    // An error raised on the set-up child counts as the measurement's last error.
    m.GetSetup()->RaiseError(ErrorCode::Domain, ClassId::CBDialGaugeSetup, QStringLiteral("x"),
                             QString());
    EXPECT_EQ(m.GetLastError(false), ClassId::CBDialGaugeSetup);
    // ClearError(false) clears only the measurement's own error, while ClearError(true) also
    // clears the set-up's.
    m.ClearError(false);
    EXPECT_EQ(m.GetLastError(false), ClassId::CBDialGaugeSetup) << "not deep";
    m.ClearError(true);
    EXPECT_EQ(m.GetLastError(false), 0);

    m.GetSetup()->RaiseError(ErrorCode::Domain, ClassId::CBDialGaugeSetup, QStringLiteral("x"),
                             QString());
    // After Check, both the measurement and the set-up hold an error. GetLastError(true) returns
    // and clears them one at a time, the measurement's own first and then the set-up's, after
    // which none is left.
    EXPECT_FALSE(m.Check());
    EXPECT_EQ(m.GetLastError(false), MessageId::DialGaugeReadingMissing) << "its own first";
    EXPECT_EQ(m.GetLastError(true), MessageId::DialGaugeReadingMissing);
    EXPECT_EQ(m.GetLastError(true), ClassId::CBDialGaugeSetup);
    EXPECT_EQ(m.GetLastError(false), 0);
}

TEST_F(CBDialGaugeMeasurementTest, ModifiedFlagsReachTheSetupWhenDeep)
{
    CBDialGaugeMeasurement m;
    // The second argument decides whether the flag reaches the set-up: false leaves it clear and
    // true sets it; ClearModified follows the same rule.
    m.SetModified(CBObject::ModifiedSelf, false);
    EXPECT_FALSE(m.GetSetup()->IsModified());
    m.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(m.GetSetup()->IsModified());
    m.ClearModified(false);
    EXPECT_FALSE(m.IsModified());
    EXPECT_TRUE(m.GetSetup()->IsModified());
    m.ClearModified(true);
    EXPECT_FALSE(m.GetSetup()->IsModified());
}

TEST_F(CBDialGaugeMeasurementTest, AParentDeletesItsMeasurement)
{
    auto parent = std::make_unique<TestNode>();
    auto* m = new CBDialGaugeMeasurement(parent.get());
    MakeComplete(*m);
    // Deleting the parent deletes the measurement exactly once through Qt ownership.
    QSignalSpy destroyed(m, &QObject::destroyed);
    parent.reset();
    EXPECT_EQ(destroyed.count(), 1);

    TestNode other;
    // Destroying a measurement marks its parent modified.
    delete new CBDialGaugeMeasurement(&other);
    EXPECT_TRUE(other.IsModified()) << "losing a measurement is a change";
}
} // namespace
