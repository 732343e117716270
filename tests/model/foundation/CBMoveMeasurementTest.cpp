/*
 * Tests CBMoveMeasurement, a sensor measurement with class id 339000 and measurement type 3. It
 * holds start and current angularity and offset for orientations 0 and 1, plus an index, a move
 * word, a move double and a move coupling pointer. Set* stores a value as both start and current.
 * Move* sets the current value to the start plus a delta. Check needs all four current results and
 * then a sensor-to-coupling distance. The archive tests build frames by hand from the
 * SensorMeasurementBytes fixtures and check reading, writing back, array length handling and
 * corrupt counts.
 */
#include "CBMoveMeasurement.h"
#include "ArchiveBuffers.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "SensorMeasurementFixtures.h"
#include "TestObjects.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"
#include "Undefined.h"
#include "UnitSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace
{
using namespace SensorMeasurementBytes;
using CBMoveMeasurementTest = UnitSettingsTest;
// Every result starts at this undefined marker.
constexpr double U = UNDEFINED_DOUBLE;

// Passed as the text argument of SetDistFromSensorToCoupling.
const QString noText(QLatin1String(""));

QByteArray MeasurementBytes(CBMoveMeasurement& m)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(m.Serialize(ar)); });
}

// Every result of both orientations: current angularity, current offset,
// start angularity, start offset.
std::array<double, 8> Results(const CBMoveMeasurement& m)
{
    // Results lists values in the order the four stored arrays hold them, so a frame's arrays can
    // be compared in one step.
    return {m.GetCurrentAngularity(0), m.GetCurrentAngularity(1), m.GetCurrentOffset(0),
            m.GetCurrentOffset(1),     m.GetStartAngularity(0),   m.GetStartAngularity(1),
            m.GetStartOffset(0),       m.GetStartOffset(1)};
}

TEST_F(CBMoveMeasurementTest, ANewMoveMeasurement)
{
    CBMoveMeasurement m;
    EXPECT_EQ(m.GetClassId(), 339000);
    EXPECT_EQ(m.GetMeasurementType(), 3);
    EXPECT_TRUE(m.IsSensorMeasurement());
    EXPECT_FALSE(m.IsEllipseMeasurement());
    EXPECT_EQ(m.GetReferenceType(), 2);
    EXPECT_EQ(m.GetSensorPosition(), 1);
    for (const double result : Results(m))
        EXPECT_EQ(result, U);
    // Index -1, move word 0 and a null coupling are the defaults that copying and assignment are
    // later shown to restore.
    EXPECT_EQ(m.GetIndex(), -1);
    EXPECT_EQ(m.GetMoveWord(), 0u);
    EXPECT_EQ(m.GetMoveCoupling(), nullptr);
    EXPECT_FALSE(m.IsModified());
}

TEST_F(CBMoveMeasurementTest, SettingAndMovingResults)
{
    struct Case
    {
        const char* name;
        std::function<bool(CBMoveMeasurement&)> act;
        double start;   // of the touched result, orientation 0
        double current; // of the touched result, orientation 0
        bool angularity;
    };
    const Case cases[] = {
        {"offset set", [](auto& m) { m.SetOffset(0, 0.1); return true; }, 0.1, 0.1, false},
        {"offset moved",
         [](auto& m) {
             m.SetOffset(0, 0.1);
             // The current value becomes start + delta: 0.1 + 0.05 = 0.15.
             return m.MoveOffset(0, 0.05);
         },
         0.1, 0.15, false},
        {"current offset set", [](auto& m) { m.SetCurrentOffset(0, 0.3); return true; }, U, 0.3,
         false},
        {"offset moved from an undefined start", [](auto& m) { return m.MoveOffset(0, 0.05); },
         U, U, false},
        {"angularity set", [](auto& m) { m.SetAngularity(0, 0.002); return true; }, 0.002, 0.002,
         true},
        {"angularity moved",
         [](auto& m) {
             m.SetAngularity(0, 0.002);
             m.SetCurrentAngularity(0, 0.7);
             // The earlier current value of 0.7 is ignored: 0.002 - 0.001 = 0.001.
             return m.MoveAngularity(0, -0.001);
         },
         0.002, 0.001, true},
        {"angularity moved from an undefined start",
         [](auto& m) { return m.MoveAngularity(0, 0.001); }, U, U, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBMoveMeasurement m;
        QSignalSpy modified(&m, &CBObject::signalModified);
        EXPECT_TRUE(c.act(m));
        // At least one signalModified fires; a single call may emit more than one.
        EXPECT_GE(modified.count(), 1);
        const double start = c.angularity ? m.GetStartAngularity(0) : m.GetStartOffset(0);
        const double current = c.angularity ? m.GetCurrentAngularity(0) : m.GetCurrentOffset(0);
        EXPECT_DOUBLE_EQ(start, c.start);
        EXPECT_DOUBLE_EQ(current, c.current);
        double answered = 0.0;
        // GetAngularity and GetOffset hand back the current value through the out-parameter.
        EXPECT_TRUE(c.angularity ? m.GetAngularity(answered, 0) : m.GetOffset(answered, 0));
        EXPECT_EQ(answered, current) << "the results are the current values";
        for (const double other : {m.GetCurrentAngularity(1), m.GetCurrentOffset(1),
                                   m.GetStartAngularity(1), m.GetStartOffset(1)})
            EXPECT_EQ(other, U) << "orientation 1 is untouched";
    }
}

TEST_F(CBMoveMeasurementTest, OnlyOrientationsZeroAndOneHaveResults)
{
    CBMoveMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    // Orientations other than 0 and 1 are ignored by every setter and move. The getters answer
    // false and overwrite the out value with U, as the preset 7.0 shows.
    for (const int orientation : {-1, 2, INT_MAX})
    {
        SCOPED_TRACE(orientation);
        m.SetAngularity(orientation, 1.0);
        m.SetOffset(orientation, 1.0);
        m.SetCurrentAngularity(orientation, 1.0);
        m.SetCurrentOffset(orientation, 1.0);
        EXPECT_FALSE(m.MoveAngularity(orientation, 1.0));
        EXPECT_FALSE(m.MoveOffset(orientation, 1.0));
        EXPECT_EQ(m.GetCurrentAngularity(orientation), U);
        EXPECT_EQ(m.GetStartOffset(orientation), U);
        double value = 7.0;
        EXPECT_FALSE(m.GetAngularity(value, orientation));
        EXPECT_EQ(value, U);
        value = 7.0;
        EXPECT_FALSE(m.GetOffset(value, orientation));
        EXPECT_EQ(value, U);
    }
    EXPECT_EQ(modified.count(), 0);
    for (const double result : Results(m))
        EXPECT_EQ(result, U);
}

TEST_F(CBMoveMeasurementTest, PlainStoresAreNoChange)
{
    CBMoveMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    // Only the address matters: the coupling is never reached through it.
    auto* coupling = reinterpret_cast<CBCoupling*>(&m);
    m.SetMoveCoupling(coupling);
    // Setting the move word, move double and coupling raises no signalModified; only SetIndex
    // does.
    m.SetMoveWord(0xDEADBEEF);
    m.SetMoveDouble(2.5);
    EXPECT_EQ(m.GetMoveCoupling(), coupling);
    EXPECT_EQ(m.GetMoveWord(), 0xDEADBEEF);
    EXPECT_EQ(modified.count(), 0);
    m.SetIndex(4);
    EXPECT_EQ(m.GetIndex(), 4);
    EXPECT_EQ(modified.count(), 1);
}

// Each Set stores both start and current, so all eight results are defined afterwards.
void SetAllResults(CBMoveMeasurement& m)
{
    m.SetAngularity(0, 0.001);
    m.SetAngularity(1, -0.002);
    m.SetOffset(0, 0.05);
    m.SetOffset(1, -0.1);
}

TEST_F(CBMoveMeasurementTest, CheckNeedsEveryCurrentResultThenTheDistance)
{
    ASSERT_TRUE(UseShippedEnglish());
    // Each case undefines one current result. Check then fails silently, with no last error and no
    // new translator entry.
    const struct
    {
        const char* name;
        std::function<void(CBMoveMeasurement&)> undefine;
    } missing[] = {
        {"angularity 0", [](auto& m) { m.SetCurrentAngularity(0, U); }},
        {"angularity 1", [](auto& m) { m.SetCurrentAngularity(1, U); }},
        {"offset 0", [](auto& m) { m.SetCurrentOffset(0, U); }},
        {"offset 1", [](auto& m) { m.SetCurrentOffset(1, U); }},
    };
    for (const auto& c : missing)
    {
        SCOPED_TRACE(c.name);
        CBMoveMeasurement m;
        m.SetDistFromSensorToCoupling(100.0, noText);
        SetAllResults(m);
        c.undefine(m);
        // The newest entry is captured before Check so that any entry Check added would show as a
        // change.
        const CQVError newest = theTranslator.GetEntry(0);
        EXPECT_FALSE(m.Check());
        EXPECT_EQ(m.GetLastError(false), 0) << "no error is raised";
        EXPECT_EQ(theTranslator.GetEntry(0).GetMessageId(), newest.GetMessageId());
        EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), newest.GetWhere());
    }

    CBMoveMeasurement m;
    SetAllResults(m);
    EXPECT_FALSE(m.Check());
    // With every result present but no distance, Check fails with SensorDistanceUndefined. So
    // results are checked before the distance, and only the distance raises an error.
    EXPECT_EQ(m.GetLastError(true), MessageId::SensorDistanceUndefined);
    m.SetDistFromSensorToCoupling(100.0, noText);
    EXPECT_TRUE(m.Check());
}

TEST_F(CBMoveMeasurementTest, AssignmentCopiesTheResultsAndTheSensorPart)
{
    CBMoveMeasurement source;
    SetAllResults(source);
    source.MoveOffset(1, 0.5);
    source.SetSensorPosition(2);
    source.SetSerialNumber(1, QStringLiteral("S-1"));
    source.SetIndex(3);
    source.SetMoveWord(9);
    CBMoveMeasurement target;
    QSignalSpy modified(&target, &CBObject::signalModified);
    // Assignment copies the results, the sensor part and the measurement id, but not the index or
    // the move word.
    target = source;
    EXPECT_EQ(Results(target), Results(source));
    EXPECT_EQ(target.GetSensorPosition(), 2);
    EXPECT_EQ(target.GetSerialNumber(1), QStringLiteral("S-1"));
    EXPECT_EQ(target.GetMeasurementId(), source.GetMeasurementId());
    EXPECT_EQ(target.GetIndex(), -1) << "only the results and the sensor part";
    EXPECT_EQ(target.GetMoveWord(), 0u);
    EXPECT_GE(modified.count(), 3);
}

TEST_F(CBMoveMeasurementTest, TheCopyConstructorTakesTheResultsOnly)
{
    CBMoveMeasurement source;
    SetAllResults(source);
    source.SetCurrentOffset(0, 0.07);
    source.SetLaserPosition(1);
    source.SetIndex(2);
    source.SetMoveWord(5);
    source.SetMoveCoupling(reinterpret_cast<CBCoupling*>(&source));
    TestNode parent;
    // The copy constructor takes the results and the sensor's laser position. The coupling, index
    // and move word go back to their defaults, and neither the copy nor the parent is marked
    // modified.
    CBMoveMeasurement copy(&source, &parent, "copy");
    EXPECT_EQ(Results(copy), Results(source));
    EXPECT_EQ(copy.GetLaserPosition(), 1);
    EXPECT_EQ(copy.GetMoveCoupling(), nullptr);
    EXPECT_EQ(copy.GetIndex(), -1);
    EXPECT_EQ(copy.GetMoveWord(), 0u);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_FALSE(parent.IsModified());

    // A typed null pointer selects the copy constructor. The result is a new measurement with id
    // -1.
    const CBMoveMeasurement* none = nullptr;
    CBMoveMeasurement fromNothing(none);
    for (const double result : Results(fromNothing))
        EXPECT_EQ(result, U);
    EXPECT_EQ(fromNothing.GetMeasurementId(), -1);
}

// The move frame around a sensor-base frame, with the arrays as given.
QByteArray MoveFrame(const QByteArray& sensorBase, const QByteArray& arrays, quint32 word,
                     quint64 moveDouble, const QByteArray& points)
{
    // Field order inside the frame: sensor base, the four arrays, the move word, the move double
    // as raw bits, and the points.
    return Frame(ClassId::CBMoveMeasurement,
                 HexBytes().raw(sensorBase).raw(arrays).be32(word).be64(moveDouble).raw(points));
}

TEST_F(CBMoveMeasurementTest, FrameBytesOfANewMoveMeasurement)
{
    // A fixed time zone keeps the stored time bytes the same on every machine.
    TimeZoneGuard zone("EST5");
    CBMoveMeasurement m;
    m.SetTime(NoonOfJulyFirst());
    // A count of 2, then two undefined doubles: 4 + 16 = 20 bytes.
    const QByteArray undefinedPair = HexBytes().be32(2).be64(Bits::Undefined).be64(Bits::Undefined);
    // Head, sensor base (185), four arrays of two (20 each), word, double, two
    // points (53 each).
    const QByteArray expected = HexBytes()
                                    .be32(395).be32(339000).be32(1)
                                    .raw(SensorBaseFrame(BaseFrame(m.GetMeasurementId(), 0, 2), {}))
                                    .raw(undefinedPair)
                                    .raw(undefinedPair)
                                    .raw(undefinedPair)
                                    .raw(undefinedPair)
                                    .be32(0)
                                    .be64(Bits::Undefined)
                                    .raw(ZeroPointFrame())
                                    .raw(ZeroPointFrame());
    // The size 395 is 12 for the header, plus 185, plus 4 × 20 = 80, plus 4, plus 8, plus 2 × 53 =
    // 106.
    EXPECT_EQ(Hex(MeasurementBytes(m)), Hex(expected));
}

QByteArray StoredPoints()
{
    return MeasuredPointFrame({Bits::One, Bits::Two, Bits::Three, Bits::Four, Bits::Ninety},
                              false) +
           MeasuredPointFrame({Bits::Half, Bits::Zero, Bits::Zero, Bits::Zero, Bits::ThreeThirty},
                              true);
}

TEST_F(CBMoveMeasurementTest, ReadsHandBuiltBytesWithoutSignals)
{
    TimeZoneGuard zone("EST5");
    SensorFields f;
    // The stored distance frame carries the text "500" and its value.
    f.distToCoupling = ValueFrame(u"500", 13, FiveHundred);
    const QByteArray sensorBase = SensorBaseFrame(BaseFrame(31, 1, 2), f);
    const QByteArray arrays = DoubleArray({Bits::PointOne, Bits::PointTwo}) +
                              DoubleArray({PointOneFive, Bits::Half}) +
                              DoubleArray({Bits::One, Bits::Two}) +
                              DoubleArray({PointZeroFive, Bits::Three});
    // The move word and move double read here must come back unchanged when written.
    const QByteArray bytes = MoveFrame(sensorBase, arrays, 0x01020304, Bits::TwentyFivePointFour,
                                       StoredPoints());
    Reader r(bytes);
    CBMoveMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    EXPECT_TRUE(m.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    // Reading emits no signals and leaves the measurement unmodified.
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(m.IsModified());
    EXPECT_EQ(m.GetMeasurementId(), 31);
    EXPECT_EQ(m.GetDistFromSensorToCoupling()->GetValue(), 500.0);
    const std::array<double, 8> expected{0.1, 0.2, 0.15, 0.5, 1.0, 2.0, 0.05, 3.0};
    EXPECT_EQ(Results(m), expected);
    EXPECT_EQ(m.GetMoveWord(), 0x01020304u);
    // Check passes because all four current results and the distance were read.
    EXPECT_TRUE(m.Check());
    EXPECT_EQ(Hex(MeasurementBytes(m)), Hex(bytes)) << "double and points are kept";
}

TEST_F(CBMoveMeasurementTest, StoredArrayLengths)
{
    TimeZoneGuard zone("EST5");
    const QByteArray sensorBase = SensorBaseFrame(BaseFrame(1, 0, 2), {});
    // Only the first array varies between cases; these three follow it in their usual two-value
    // form.
    const QByteArray canonicalTail = DoubleArray({Bits::One, Bits::Two}) +
                                     DoubleArray({Bits::One, Bits::Two}) +
                                     DoubleArray({Bits::One, Bits::Two});
    const struct
    {
        const char* name;
        QByteArray first;      // the current angularity as stored
        QByteArray firstRead;  // as written back
    } cases[] = {
        {"three values: the third is dropped",
         DoubleArray({Bits::Half, Bits::Three, Bits::Four}),
         DoubleArray({Bits::Half, Bits::Three})},
        {"one value: the other is 0", DoubleArray({Bits::Half}),
         DoubleArray({Bits::Half, Bits::Zero})},
        {"none: both 0", DoubleArray({}), DoubleArray({Bits::Zero, Bits::Zero})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QByteArray tail = canonicalTail + HexBytes().be32(0).be64(Bits::Zero) +
                                ZeroPointFrame() + ZeroPointFrame();
        // However many values the first array stores, exactly two are kept: extra ones are
        // dropped, and missing ones become 0.
        Reader r(Frame(339000, sensorBase + c.first + tail));
        CBMoveMeasurement m;
        EXPECT_TRUE(m.Serialize(r.ar));
        EXPECT_TRUE(r.AtEnd());
        // 2.0 is the second value of the second array, so reading continued at the right place
        // after the odd first array.
        EXPECT_EQ(m.GetCurrentOffset(1), 2.0) << "the arrays after it are in place";
        m.SetTime(NoonOfJulyFirst());
        EXPECT_EQ(Hex(MeasurementBytes(m)), Hex(Frame(339000, sensorBase + c.firstRead + tail)));
    }
}

TEST_F(CBMoveMeasurementTest, AFrameThatEndsEarlyLeavesZeros)
{
    // The frame ends after the sensor base, so every result and the move word read as 0, replacing
    // the values set beforehand.
    Reader r(Frame(339000, SensorBaseFrame(BaseFrame(1, 0, 2), {})));
    CBMoveMeasurement m;
    SetAllResults(m);
    m.SetMoveWord(3);
    EXPECT_TRUE(m.Serialize(r.ar));
    for (const double result : Results(m))
        EXPECT_EQ(result, 0.0);
    EXPECT_EQ(m.GetMoveWord(), 0u);
}

TEST_F(CBMoveMeasurementTest, CorruptArrayCountsAreReadErrors)
{
    ASSERT_TRUE(UseShippedEnglish());
    const QByteArray sensorBase = SensorBaseFrame(BaseFrame(1, 0, 2), {});
    const struct
    {
        const char* name;
        QByteArray arrays;
    } cases[] = {
        {"negative", HexBytes().be32(0xFFFFFFFF)},
        {"largest", HexBytes().be32(INT_MAX).be64(Bits::One)},
        {"more than the frame holds", DoubleArray({Bits::One, Bits::Two}) +
                                          HexBytes().be32(9).be64(Bits::One).be64(Bits::Two)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(Frame(339000, sensorBase + c.arrays));
        CBMoveMeasurement m;
        EXPECT_FALSE(m.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveReadFailed);
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
        // The error is logged as a file I/O error at CBMoveMeasurement::Serialize().
        EXPECT_EQ(entry.GetWhere(), QStringLiteral("CBMoveMeasurement::Serialize()"));
    }
}

TEST_F(CBMoveMeasurementTest, TheFrameIdIsChecked)
{
    // A frame with class id 316000 instead of 339000 is rejected before any field is read.
    Reader r(Frame(316000, SensorBaseFrame(BaseFrame(1, 0, 2), {})));
    CBMoveMeasurement m;
    EXPECT_FALSE(m.Serialize(r.ar));
    EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveWrongClassId);
}
}
