/*
 * Exercises the sensor base measurement from end to end: its constructor defaults, setters that
 * signal only on a real change, the two indexed serial numbers, distance validators that check the
 * two distances against each other in display units, Reset, Check and the three ways of copying.
 * Static helpers for laser position texts, rotation direction and Invert are checked from tables
 * of cases. Serialization is tested in both directions against byte frames built with the
 * HexBytes, BaseFrame and SensorBaseFrame helpers, including short frames, corrupt serial number
 * counts, a wrong class id and archives already in error. Tests that need units or translations
 * use the UnitSettingsTest fixture and set the unit system or the shipped English texts first.
 */
#include "CBSensorBaseMeasurement.h"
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
using CBSensorBaseMeasurementTest = UnitSettingsTest;

// An empty but non-null string, passed as the display text where the text does not matter and used
// to tell an empty serial number from a null one.
const QString noText(QLatin1String(""));

// Writes the measurement into a fresh archive and returns the bytes; a failed write is reported by
// the expectation inside the lambda, but the bytes are still returned for comparison.
QByteArray MeasurementBytes(CBSensorBaseMeasurement& m)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(m.Serialize(ar)); });
}

// A measurement with the time every frame test writes.
void StampTime(CBSensorBaseMeasurement& m)
{
    // A fixed time keeps the time bytes of the base frame the same on every run, together with the
    // TimeZoneGuard each frame test sets.
    m.SetTime(NoonOfJulyFirst());
}

// The defaults checked here are the values that Reset and a copy from a null source are expected
// to return to as well.
TEST_F(CBSensorBaseMeasurementTest, ANewMeasurement)
{
    CBSensorBaseMeasurement m;
    // The same number heads the serialized frame and is the message id of the error that Check
    // records.
    EXPECT_EQ(m.GetClassId(), 316000);
    EXPECT_EQ(m.GetMeasurementType(), 0);
    EXPECT_TRUE(m.IsSensorMeasurement());
    EXPECT_FALSE(m.IsEllipseMeasurement());
    EXPECT_EQ(m.GetSensorPosition(), 1);
    EXPECT_EQ(m.GetLaserPosition(), 0);
    EXPECT_EQ(m.GetAveraging(), 3);
    EXPECT_EQ(m.GetRotationDirection(), 0);
    EXPECT_EQ(m.GetReferenceType(), 2);
    EXPECT_EQ(m.GetMeasurementMode(), 0);
    // Index 0 holds the laser serial number and index 1 the sensor serial number, as the case
    // names in the setter test show.
    EXPECT_EQ(m.GetSerialNumber(0), QStringLiteral("undefined"));
    EXPECT_EQ(m.GetSerialNumber(1), QStringLiteral("undefined"));
    for (CBValue* distance : {m.GetDistFromSensorToCoupling(), m.GetDistFromSensorToLaser()})
    {
        EXPECT_FALSE(distance->IsDefined());
        EXPECT_EQ(distance->GetValueType(), 1);
    }
    EXPECT_FALSE(m.IsModified()) << "the reference type is set without a signal";
}

// Each case pairs a setter with a predicate that checks the new value was stored, so one loop
// covers every setter the same way.
TEST_F(CBSensorBaseMeasurementTest, SettersSignalOnlyARealChange)
{
    struct Case
    {
        const char* name;
        std::function<void(CBSensorBaseMeasurement&)> set;
        std::function<bool(CBSensorBaseMeasurement&)> took;
    };
    const Case cases[] = {
        {"sensor position", [](auto& m) { m.SetSensorPosition(2); },
         [](auto& m) { return m.GetSensorPosition() == 2; }},
        {"laser position", [](auto& m) { m.SetLaserPosition(1); },
         [](auto& m) { return m.GetLaserPosition() == 1; }},
        {"averaging", [](auto& m) { m.SetAveraging(5); },
         [](auto& m) { return m.GetAveraging() == 5; }},
        {"rotation direction", [](auto& m) { m.SetRotationDirection(2); },
         [](auto& m) { return m.GetRotationDirection() == 2; }},
        {"laser serial number", [](auto& m) { m.SetSerialNumber(0, QStringLiteral("L-7")); },
         [](auto& m) { return m.GetSerialNumber(0) == QStringLiteral("L-7"); }},
        {"sensor serial number", [](auto& m) { m.SetSerialNumber(1, QStringLiteral("S-9")); },
         [](auto& m) { return m.GetSerialNumber(1) == QStringLiteral("S-9"); }},
        {"distance to coupling",
         [](auto& m) { m.SetDistFromSensorToCoupling(120.0, QStringLiteral("120")); },
         [](auto& m) { return m.GetDistFromSensorToCoupling()->GetValue() == 120.0; }},
        {"distance to laser",
         [](auto& m) { m.SetDistFromSensorToLaser(400.0, QStringLiteral("400")); },
         [](auto& m) { return m.GetDistFromSensorToLaser()->GetValue() == 400.0; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A parent node shows that the modified state reaches the owner, not only the measurement
        // itself.
        TestNode parent;
        CBSensorBaseMeasurement m(&parent);
        QSignalSpy modified(&m, &CBObject::signalModified);
        c.set(m);
        EXPECT_TRUE(c.took(m));
        EXPECT_EQ(modified.count(), 1);
        EXPECT_TRUE(m.IsModified());
        EXPECT_TRUE(parent.IsModified());
        // Setting the same value a second time must leave the signal count at one.
        c.set(m);
        EXPECT_EQ(modified.count(), 1) << "the same value again";
    }
}

// Only indices 0 and 1 exist; any other index is ignored by the setter and reads as a null string.
TEST_F(CBSensorBaseMeasurementTest, ThereAreTwoSerialNumbers)
{
    CBSensorBaseMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    m.SetSerialNumber(2, QStringLiteral("X"));
    m.SetSerialNumber(-1, QStringLiteral("X"));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_TRUE(m.GetSerialNumber(2).isNull());
    // Assigning to what the getter returns for a bad index changes nothing that a later read sees.
    m.GetSerialNumber(-1) = QStringLiteral("kept nowhere");
    EXPECT_TRUE(m.GetSerialNumber(-1).isNull());
    EXPECT_EQ(m.GetSerialNumber(0), QStringLiteral("undefined"));

    // Two signals in all: "undefined" to null is one change, and null to empty is a second,
    // because the two strings are not equal.
    m.SetSerialNumber(1, QString());
    EXPECT_TRUE(m.GetSerialNumber(1).isNull());
    m.SetSerialNumber(1, noText);
    EXPECT_FALSE(m.GetSerialNumber(1).isNull()) << "empty and null are different numbers";
    EXPECT_EQ(modified.count(), 2);
}

// Distances are display values; the metric system shows them in mm.
TEST_F(CBSensorBaseMeasurementTest, TheDistancesCheckEachOther)
{
    // Message texts are compared against the shipped English translations, so they must be loaded
    // before the loop.
    ASSERT_TRUE(UseShippedEnglish());
    struct Case
    {
        const char* name;
        int sensorPosition;
        double toLaser;    // stored first, undefined for none
        double toCoupling; // stored first, undefined for none
        bool checkCoupling; // which distance gets the value
        double value;
        int messageId; // 0 when the value is valid
    };
    // Undefined means no distance has been stored, so there is nothing to check against.
    constexpr double U = UNDEFINED_DOUBLE;
    // With sensor position 2 or 3, the coupling distance may not exceed the laser distance: 600
    // against 500 crosses, 500 against 500 does not. Sensor position 1 skips the cross check, but
    // the range limit of plus or minus 1000000 applies at every position and is inclusive, so
    // -1000000 passes and 1000000.5 fails.
    const Case cases[] = {
        {"coupling beyond the laser", 2, 500.0, U, true, 600.0, MessageId::SensorDistancesCrossed},
        {"coupling at the laser", 2, 500.0, U, true, 500.0, 0},
        {"coupling before the laser", 2, 500.0, U, true, 100.0, 0},
        {"sensor position 1 checks nothing", 1, 500.0, U, true, 600.0, 0},
        {"no laser distance to check against", 2, U, U, true, 600.0, 0},
        {"laser before the coupling", 2, U, 300.0, false, 200.0,
         MessageId::SensorDistancesCrossed},
        {"laser at the coupling", 3, U, 300.0, false, 300.0, 0},
        {"laser before the coupling, sensor position 1", 1, U, 300.0, false, 200.0, 0},
        {"coupling beyond the length limit", 1, U, U, true, 1000000.5,
         MessageId::ValidatorRangeInclusive},
        {"laser below the length limit", 1, U, U, false, -1000000.5,
         MessageId::ValidatorRangeInclusive},
        {"coupling at the lower length limit", 1, U, U, true, -1000000.0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The metric unit system, so values are compared as given, in mm.
        UseUnits(1);
        CBSensorBaseMeasurement m;
        // The distances are stored before the sensor position, so the pair the validator checks
        // against is already in place when the position turns the check on.
        m.SetDistFromSensorToLaser(c.toLaser, noText);
        m.SetDistFromSensorToCoupling(c.toCoupling, noText);
        m.SetSensorPosition(c.sensorPosition);
        CBValue* distance =
            c.checkCoupling ? m.GetDistFromSensorToCoupling() : m.GetDistFromSensorToLaser();

        QString message;
        // Validate returns true exactly when the case expects no message.
        EXPECT_EQ(distance->Validate(&message, c.value), c.messageId == 0);
        // The range message takes the two limits as arguments; the crossed-distance message takes
        // none.
        const QString expected =
            c.messageId == MessageId::ValidatorRangeInclusive
                ? CBTranslator::GetMessageText(c.messageId, {QStringLiteral("-1000000"),
                                                             QStringLiteral("1000000")})
                : CBTranslator::GetMessageText(c.messageId);
        // The message is compared only for an invalid value; for a valid one its content is not
        // checked.
        if (c.messageId)
        {
            EXPECT_EQ(message, expected);
        }

        // The setter stores what it is given: the check is the editor's.
        QSignalSpy modified(&m, &CBObject::signalModified);
        // Even a value that failed validation is stored with its text, raises exactly one signal
        // and records no error.
        if (c.checkCoupling)
            m.SetDistFromSensorToCoupling(c.value, QStringLiteral("typed"));
        else
            m.SetDistFromSensorToLaser(c.value, QStringLiteral("typed"));
        EXPECT_EQ(distance->GetValue(), c.value);
        EXPECT_EQ(distance->GetText(), QStringLiteral("typed"));
        EXPECT_EQ(modified.count(), 1);
        EXPECT_EQ(m.GetLastError(true), 0);
    }
}

// A conversion or a copy may set the two distances in either order; a pair
// that crosses on the way keeps both values.
TEST_F(CBSensorBaseMeasurementTest, DistancesSetInEitherOrderAreBothKept)
{
    // Starting from laser 100 and coupling 50, setting the coupling to 800 first crosses the pair
    // for a moment; setting the laser to 900 first does not. Both orders must end with 800 and 900
    // stored and no error recorded.
    UseUnits(1);
    for (const bool couplingFirst : {true, false})
    {
        SCOPED_TRACE(couplingFirst);
        CBSensorBaseMeasurement m;
        m.SetSensorPosition(2);
        m.SetDistFromSensorToLaser(100.0, noText);
        m.SetDistFromSensorToCoupling(50.0, noText);
        if (couplingFirst)
        {
            m.SetDistFromSensorToCoupling(800.0, noText);
            m.SetDistFromSensorToLaser(900.0, noText);
        }
        else
        {
            m.SetDistFromSensorToLaser(900.0, noText);
            m.SetDistFromSensorToCoupling(800.0, noText);
        }
        EXPECT_EQ(m.GetDistFromSensorToCoupling()->GetValue(), 800.0);
        EXPECT_EQ(m.GetDistFromSensorToLaser()->GetValue(), 900.0);
        EXPECT_EQ(m.GetLastError(false), 0);
    }
}

TEST_F(CBSensorBaseMeasurementTest, DistancesAreComparedInDisplayUnits)
{
    // Unit system 2 shows lengths in inches while the measurement stores mm.
    UseUnits(2);
    CBSensorBaseMeasurement m;
    m.SetSensorPosition(2);
    m.SetDistFromSensorToLaser(20.0, QStringLiteral("20"));
    // 20 inches times 25.4 is 508 mm kept.
    EXPECT_DOUBLE_EQ(m.GetDistFromSensorToLaser()->GetValue(), 508.0) << "inch in, mm kept";
    QString message;
    // The validator compares in display units: 19.5 against the laser's 20 passes, 20.5 crosses.
    EXPECT_TRUE(m.GetDistFromSensorToCoupling()->Validate(&message, 19.5));
    EXPECT_FALSE(m.GetDistFromSensorToCoupling()->Validate(&message, 20.5));
}

// Undefined may be stored for either distance, even when the cross check is active and the other
// distance is defined.
TEST_F(CBSensorBaseMeasurementTest, ClearingADistanceIsAlwaysAllowed)
{
    CBSensorBaseMeasurement m;
    m.SetDistFromSensorToCoupling(300.0, noText);
    m.SetSensorPosition(2);
    m.SetDistFromSensorToLaser(UNDEFINED_DOUBLE, noText);
    EXPECT_FALSE(m.GetDistFromSensorToLaser()->IsDefined());
    EXPECT_EQ(m.GetLastError(false), 0);
    m.SetDistFromSensorToCoupling(UNDEFINED_DOUBLE, noText);
    EXPECT_FALSE(m.GetDistFromSensorToCoupling()->IsDefined());
}

// Mode 5 is stored as 0. The first call raises no signal because the mode is already 0; 0 to 2 and
// 2 to 0 give two signals.
TEST_F(CBSensorBaseMeasurementTest, ModeFiveIsKeptAsZero)
{
    CBSensorBaseMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    m.SetMeasurementMode(5);
    EXPECT_EQ(m.GetMeasurementMode(), 0);
    EXPECT_EQ(modified.count(), 0) << "mode 0 already";
    m.SetMeasurementMode(2);
    EXPECT_EQ(m.GetMeasurementMode(), 2);
    m.SetMeasurementMode(5);
    EXPECT_EQ(m.GetMeasurementMode(), 0);
    EXPECT_EQ(modified.count(), 2);
}

// Every field is set away from its default first, so each expectation after Reset shows a field
// being restored.
TEST_F(CBSensorBaseMeasurementTest, ResetReturnsToTheDefaultsAndKeepsTheReferenceType)
{
    CBSensorBaseMeasurement m;
    m.SetReferenceType(4);
    m.SetSensorPosition(3);
    m.SetLaserPosition(1);
    m.SetAveraging(7);
    m.SetRotationDirection(1);
    m.SetSerialNumber(0, QStringLiteral("L"));
    m.SetSerialNumber(1, QStringLiteral("S"));
    m.SetDistFromSensorToCoupling(100.0, QStringLiteral("100"));
    m.SetDistFromSensorToLaser(200.0, QStringLiteral("200"));
    m.SetMeasurementMode(2);
    m.SetSelected(true);
    QSignalSpy modified(&m, &CBObject::signalModified);
    m.Reset();
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(m.GetSensorPosition(), 1);
    EXPECT_EQ(m.GetLaserPosition(), 0);
    EXPECT_EQ(m.GetAveraging(), 3);
    EXPECT_EQ(m.GetRotationDirection(), 0);
    EXPECT_EQ(m.GetSerialNumber(0), QStringLiteral("undefined"));
    EXPECT_EQ(m.GetSerialNumber(1), QStringLiteral("undefined"));
    for (CBValue* distance : {m.GetDistFromSensorToCoupling(), m.GetDistFromSensorToLaser()})
    {
        EXPECT_FALSE(distance->IsDefined());
        // Reset clears the display texts as well as the values.
        EXPECT_TRUE(distance->GetText().isEmpty());
    }
    EXPECT_EQ(m.GetMeasurementMode(), 0);
    EXPECT_EQ(m.GetReferenceType(), 4);
    EXPECT_TRUE(m.IsSelected()) << "the base's Reset touches only the mode";
}

// Check fails while the distance to the coupling is undefined and records both a last error and a
// translator entry.
TEST_F(CBSensorBaseMeasurementTest, CheckNeedsTheDistanceToTheCoupling)
{
    ASSERT_TRUE(UseShippedEnglish());
    CBSensorBaseMeasurement m;
    EXPECT_FALSE(m.Check());
    EXPECT_EQ(m.GetLastError(false), MessageId::SensorDistanceUndefined);
    // The first translator entry is the one this Check wrote, with the class id as its message id.
    const CQVError& entry = theTranslator.GetEntry(0);
    EXPECT_EQ(entry.GetErrorCode(), ErrorCode::ResultCheck);
    EXPECT_EQ(entry.GetMessageId(), 316000);
    EXPECT_EQ(entry.GetWhere(), QStringLiteral("Check"));
    EXPECT_EQ(entry.GetText(), CBTranslator::GetMessageText(316000));
    EXPECT_FALSE(entry.GetText().isEmpty());

    // The error is cleared first, so the last error read after the second Check shows its own
    // result.
    m.ClearError(true);
    m.SetDistFromSensorToCoupling(250.0, noText);
    EXPECT_TRUE(m.Check());
    EXPECT_EQ(m.GetLastError(false), 0);
}

// Sets every field to a value other than its default, so a copy that misses a field shows up in
// ExpectFilled.
void Fill(CBSensorBaseMeasurement& m)
{
    m.SetSensorPosition(2);
    m.SetLaserPosition(1);
    m.SetAveraging(6);
    m.SetRotationDirection(2);
    m.SetSerialNumber(0, QStringLiteral("L-1"));
    m.SetSerialNumber(1, QStringLiteral("S-2"));
    m.SetDistFromSensorToLaser(500.0, QStringLiteral("500"));
    m.SetDistFromSensorToCoupling(120.0, QStringLiteral("120"));
    m.SetMeasurementMode(3);
    m.SetReferenceType(4);
    m.SetSelected(true);
}

void ExpectFilled(CBSensorBaseMeasurement& m)
{
    EXPECT_EQ(m.GetSensorPosition(), 2);
    EXPECT_EQ(m.GetLaserPosition(), 1);
    EXPECT_EQ(m.GetAveraging(), 6);
    EXPECT_EQ(m.GetRotationDirection(), 2);
    EXPECT_EQ(m.GetSerialNumber(0), QStringLiteral("L-1"));
    EXPECT_EQ(m.GetSerialNumber(1), QStringLiteral("S-2"));
    EXPECT_EQ(m.GetDistFromSensorToLaser()->GetValue(), 500.0);
    EXPECT_EQ(m.GetDistFromSensorToCoupling()->GetValue(), 120.0);
    EXPECT_EQ(m.GetDistFromSensorToCoupling()->GetText(), QStringLiteral("120"));
    EXPECT_EQ(m.GetMeasurementMode(), 3);
    EXPECT_EQ(m.GetReferenceType(), 4);
    EXPECT_TRUE(m.IsSelected());
}

// Assignment copies every field, including the measurement id and the selection.
TEST_F(CBSensorBaseMeasurementTest, AssignmentCopiesEverythingAndSignals)
{
    CBSensorBaseMeasurement source;
    Fill(source);
    CBSensorBaseMeasurement target;
    QSignalSpy modified(&target, &CBObject::signalModified);
    target = source;
    ExpectFilled(target);
    EXPECT_EQ(target.GetMeasurementId(), source.GetMeasurementId());
    EXPECT_GE(modified.count(), 2) << "the base's signal and one more";

    const int before = modified.count();
    target = source;
    // Each assignment adds exactly two signals, whether or not any value changed.
    EXPECT_EQ(modified.count(), before + 2) << "an assignment that changes nothing still signals";
}

TEST_F(CBSensorBaseMeasurementTest, TheCopyConstructorCopiesWithoutSignals)
{
    CBSensorBaseMeasurement source;
    Fill(source);
    TestNode parent;
    // The copy constructor takes the source by pointer, plus a parent and a name.
    CBSensorBaseMeasurement copy(&source, &parent, "copy");
    ExpectFilled(copy);
    EXPECT_EQ(copy.GetMeasurementId(), source.GetMeasurementId());
    // Neither the copy nor its parent is marked modified by the copy.
    EXPECT_FALSE(copy.IsModified());
    EXPECT_FALSE(parent.IsModified());

    // The copy has validators of its own.
    copy.SetSensorPosition(1);
    QString message;
    EXPECT_TRUE(copy.GetDistFromSensorToCoupling()->Validate(&message, 900.0));
    EXPECT_FALSE(source.GetDistFromSensorToCoupling()->Validate(&message, 900.0));

    // A null source gives the constructor defaults and a measurement id of -1.
    const CBSensorBaseMeasurement* none = nullptr;
    CBSensorBaseMeasurement fromNothing(none);
    EXPECT_EQ(fromNothing.GetMeasurementId(), -1);
    EXPECT_EQ(fromNothing.GetReferenceType(), 2);
    EXPECT_EQ(fromNothing.GetSerialNumber(1), QStringLiteral("undefined"));
    EXPECT_FALSE(fromNothing.IsModified());
}

// CopySettings takes only the sensor and laser positions and the two distances; averaging, serial
// numbers, mode and rotation direction keep their defaults.
TEST_F(CBSensorBaseMeasurementTest, CopySettingsTakesPositionsAndDistances)
{
    CBSensorBaseMeasurement source;
    Fill(source);
    CBSensorBaseMeasurement target;
    QSignalSpy modified(&target, &CBObject::signalModified);
    target.CopySettings(&source);
    EXPECT_EQ(target.GetSensorPosition(), 2);
    EXPECT_EQ(target.GetLaserPosition(), 1);
    EXPECT_EQ(target.GetDistFromSensorToLaser()->GetValue(), 500.0);
    EXPECT_EQ(target.GetDistFromSensorToCoupling()->GetValue(), 120.0);
    EXPECT_EQ(target.GetAveraging(), 3);
    EXPECT_EQ(target.GetSerialNumber(1), QStringLiteral("undefined"));
    EXPECT_EQ(target.GetMeasurementMode(), 0);
    EXPECT_EQ(target.GetRotationDirection(), 0);
    EXPECT_GE(modified.count(), 1);

    const int before = modified.count();
    // A null source is ignored and raises no signal.
    target.CopySettings(nullptr);
    EXPECT_EQ(modified.count(), before);
}

TEST_F(CBSensorBaseMeasurementTest, LaserPositionTexts)
{
    ASSERT_TRUE(UseShippedEnglish());
    // Positions 0 and 1 each have their own text, and every other position, negative or large,
    // falls back to the same message as 2.
    const struct
    {
        int position;
        int messageId;
    } cases[] = {{0, 316001}, {1, 316002}, {2, 316004}, {-1, 316004}, {99, 316004}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.position);
        const QString text = CBSensorBaseMeasurement::GetLaserPositionText(c.position);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(text, CBTranslator::GetMessageText(c.messageId));
    }
    EXPECT_NE(CBSensorBaseMeasurement::GetLaserPositionText(0),
              CBSensorBaseMeasurement::GetLaserPositionText(1));
    // Only positions 0 and 1 are offered in the list.
    EXPECT_EQ(CBSensorBaseMeasurement::GetLaserPositionList(), QList<int>({0, 1}));
}

// Directions: 0 for none, 1 for rising and 2 for falling. Each step is taken the short way round a
// turn, so 350 to 10 rises by 20 and 90 to 0 falls. A step of exactly half a turn counts as
// neither, fewer than two angles give 0, and for mixed steps the table fixes the result: two up
// and one down give 1, while three up and two down give 0.
TEST(CBSensorBaseMeasurementStatic, RotationDirection)
{
    const struct
    {
        const char* name;
        QList<double> angles;
        int direction;
    } cases[] = {
        {"empty", {}, 0},
        {"one angle", {10}, 0},
        {"rising", {10, 20, 30, 40}, 1},
        {"falling", {40, 30, 20, 10}, 2},
        {"two up, two down", {10, 20, 10, 20, 10}, 0},
        {"rising through 0", {350, 10, 30}, 1},
        {"falling through 0", {30, 10, 350, 330}, 2},
        {"negative angles rise", {-30, -20, -10}, 1},
        {"beyond a turn", {370, 380, 390}, 1},
        {"from 0 upwards", {0, 90}, 1},
        {"from 0 downwards", {0, 270}, 2},
        {"from 0 by half a turn", {0, 180}, 0},
        {"to 0 from above", {270, 0}, 1},
        {"to 0 from below", {90, 0}, 2},
        {"steps of half a turn", {10, 190, 10}, 0},
        {"standing still", {45, 45, 45}, 0},
        {"two up, one down", {10, 20, 30, 20}, 1},
        {"one up, two down", {30, 20, 10, 20}, 2},
        {"three up, two down", {10, 20, 30, 40, 30, 20}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CBSensorBaseMeasurement::GetRotationDirection(c.angles), c.direction);
    }
}

TEST(CBSensorBaseMeasurementStatic, InvertNegates)
{
    EXPECT_FALSE(CBSensorBaseMeasurement::Invert(true));
    EXPECT_TRUE(CBSensorBaseMeasurement::Invert(false));
}

// The fixed time zone keeps the time bytes of the base frame the same wherever the test runs.
TEST_F(CBSensorBaseMeasurementTest, FrameBytesOfANewMeasurement)
{
    TimeZoneGuard zone("EST5");
    CBSensorBaseMeasurement m;
    StampTime(m);
    // Head, base frame (53), positions, two undefined distances (26 each),
    // two serial numbers with their count, averaging twice, direction.
    const QByteArray expected =
        HexBytes()
            .be32(185).be32(316000).be32(1)
            .raw(BaseFrame(m.GetMeasurementId(), 0, 2))
            .be32(1).be32(0)
            .be32(26).be32(329000).be32(1).be32(0xFFFFFFFF).be16(13).be64(Bits::Undefined)
            .be32(26).be32(329000).be32(1).be32(0xFFFFFFFF).be16(13).be64(Bits::Undefined)
            .be32(2).qstr(u"undefined").qstr(u"undefined")
            .be32(3).be32(3)
            .be32(0);
    EXPECT_EQ(Hex(MeasurementBytes(m)), Hex(expected));
    // The builder with empty fields must produce the same bytes as the layout written out by hand,
    // which ties the builder used in the tests below to that layout.
    EXPECT_EQ(Hex(expected), Hex(SensorBaseFrame(BaseFrame(m.GetMeasurementId(), 0, 2), {})));
}

TEST_F(CBSensorBaseMeasurementTest, FrameBytesWithValues)
{
    TimeZoneGuard zone("EST5");
    CBSensorBaseMeasurement m;
    Fill(m);
    // Fill selects the measurement; the bytes are compared with it deselected.
    m.SetSelected(false);
    StampTime(m);
    SensorFields f;
    f.sensorPosition = 2;
    f.laserPosition = 1;
    // Each distance frame carries the display text, the 13 and the raw bits of the value.
    f.distToCoupling = ValueFrame(u"120", 13, 0x405E000000000000ull);
    f.distToLaser = ValueFrame(u"500", 13, FiveHundred);
    f.serialNumbers = {u"L-1", u"S-2"};
    f.averaging = f.averagingAgain = 6;
    f.rotationDirection = 2;
    EXPECT_EQ(Hex(MeasurementBytes(m)),
              Hex(SensorBaseFrame(BaseFrame(m.GetMeasurementId(), 3, 4), f)));
}

// Reads a frame built by hand, with different values in the two averaging fields, to show which
// one is kept.
TEST_F(CBSensorBaseMeasurementTest, ReadsHandBuiltBytesWithoutSignals)
{
    TimeZoneGuard zone("EST5");
    SensorFields f;
    f.sensorPosition = 3;
    f.laserPosition = 1;
    f.distToCoupling = ValueFrame(u"18.5", 13, EighteenPointFive);
    f.distToLaser = ValueFrame(u"", 13, FiveHundred);
    f.serialNumbers = {u"L-1", u"S-2"};
    f.averaging = 4;
    f.averagingAgain = 5;
    f.rotationDirection = 1;
    const QByteArray bytes = SensorBaseFrame(BaseFrame(77, 2, 1), f);
    Reader r(bytes);
    CBSensorBaseMeasurement m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    EXPECT_TRUE(m.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    // Reading a frame neither signals nor marks the measurement modified.
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(m.IsModified());
    EXPECT_EQ(m.GetMeasurementId(), 77);
    EXPECT_EQ(m.GetMeasurementMode(), 2);
    EXPECT_EQ(m.GetReferenceType(), 1);
    EXPECT_EQ(m.GetTime(), NoonOfJulyFirst());
    EXPECT_EQ(m.GetSensorPosition(), 3);
    EXPECT_EQ(m.GetLaserPosition(), 1);
    EXPECT_EQ(m.GetDistFromSensorToCoupling()->GetValue(), 18.5);
    EXPECT_EQ(m.GetDistFromSensorToCoupling()->GetText(), QStringLiteral("18.5"));
    EXPECT_EQ(m.GetDistFromSensorToLaser()->GetValue(), 500.0);
    EXPECT_EQ(m.GetSerialNumber(0), QStringLiteral("L-1"));
    EXPECT_EQ(m.GetSerialNumber(1), QStringLiteral("S-2"));
    EXPECT_EQ(m.GetAveraging(), 5) << "the second averaging field is the one kept";
    EXPECT_EQ(m.GetRotationDirection(), 1);

    // Written back, the averaging appears twice.
    f.averaging = 5;
    m.SetSelected(false);
    EXPECT_EQ(Hex(MeasurementBytes(m)), Hex(SensorBaseFrame(BaseFrame(77, 2, 1), f)));
}

// The stored count decides how many strings are read. Beyond two, the extras are read and dropped,
// so the fields after them still line up and the archive ends where expected.
TEST_F(CBSensorBaseMeasurementTest, StoredSerialNumberCounts)
{
    const struct
    {
        const char* name;
        qint32 count;
        std::vector<const char16_t*> stored;
        const char16_t* laser;
        const char16_t* sensor;
    } cases[] = {
        {"three: the third is dropped", 3, {u"A", u"B", u"C"}, u"A", u"B"},
        {"one", 1, {u"A"}, u"A", u""},
        {"none: both empty, not undefined", 0, {}, u"", u""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SensorFields f;
        f.serialCount = c.count;
        f.serialNumbers = c.stored;
        f.averaging = f.averagingAgain = 9;
        Reader r(SensorBaseFrame(BaseFrame(1, 0, 2), f));
        CBSensorBaseMeasurement m;
        EXPECT_TRUE(m.Serialize(r.ar));
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(m.GetSerialNumber(0), QString::fromUtf16(c.laser));
        EXPECT_FALSE(m.GetSerialNumber(0).isNull());
        // A number not present in the frame reads as an empty string, not as "undefined" and not
        // as null.
        EXPECT_EQ(m.GetSerialNumber(1), QString::fromUtf16(c.sensor));
        EXPECT_FALSE(m.GetSerialNumber(1).isNull());
        EXPECT_EQ(m.GetAveraging(), 9) << "the fields after the numbers are in place";
    }
}

// A frame that ends early still reads without error. Every later field takes the archive's default
// of 0 or an empty string, overwriting the laser position of 1 and the coupling distance of 100
// set before.
TEST_F(CBSensorBaseMeasurementTest, AShortFrameLeavesTheArchiveDefaults)
{
    // The frame ends after the base frame and the sensor position.
    Reader r(Frame(316000, HexBytes().raw(BaseFrame(5, 0, 2)).be32(2)));
    CBSensorBaseMeasurement m;
    m.SetLaserPosition(1);
    m.SetDistFromSensorToCoupling(100.0, noText);
    EXPECT_TRUE(m.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(m.GetSensorPosition(), 2);
    EXPECT_EQ(m.GetLaserPosition(), 0);
    EXPECT_EQ(m.GetDistFromSensorToCoupling()->GetValue(), 0.0);
    EXPECT_TRUE(m.GetSerialNumber(0).isEmpty());
    EXPECT_FALSE(m.GetSerialNumber(0).isNull());
    EXPECT_EQ(m.GetAveraging(), 0);
    EXPECT_EQ(m.GetRotationDirection(), 0);
}

// A negative count, the largest int and a count larger than the strings stored all make the read
// fail with a file error recorded against SerializeSerialNumbers.
TEST_F(CBSensorBaseMeasurementTest, CorruptSerialNumberCountsAreReadErrors)
{
    ASSERT_TRUE(UseShippedEnglish());
    const struct
    {
        const char* name;
        qint32 count;
        std::vector<const char16_t*> stored;
    } cases[] = {
        {"negative", -1, {}},
        {"largest", INT_MAX, {}},
        {"more than the frame holds", 40, {u"A", u"B"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SensorFields f;
        f.serialCount = c.count;
        f.serialNumbers = c.stored;
        Reader r(SensorBaseFrame(BaseFrame(1, 0, 2), f));
        CBSensorBaseMeasurement m;
        EXPECT_FALSE(m.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveReadFailed);
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(entry.GetWhere(),
                  QStringLiteral("CBSensorBaseMeasurement::SerializeSerialNumbers()"));
    }
}

// The frame carries a class id that is not this class's, so the read is rejected before any field
// is read.
TEST_F(CBSensorBaseMeasurementTest, TheFrameIdIsChecked)
{
    Reader r(Frame(302000, HexBytes().be32(1)));
    CBSensorBaseMeasurement m;
    EXPECT_FALSE(m.Serialize(r.ar));
    EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveWrongClassId);
}

// With the archive already in error, Serialize and SerializeSerialNumbers return false without
// reading: the buffer stays at position 0 and the serial number keeps its value.
TEST_F(CBSensorBaseMeasurementTest, NothingHappensOnAnArchiveInError)
{
    CBSensorBaseMeasurement m;
    m.SetSerialNumber(0, QStringLiteral("kept"));
    Reader r(SensorBaseFrame(BaseFrame(1, 0, 2), {}));
    r.ar.SetError(MessageId::ArchiveReadFailed);
    EXPECT_FALSE(m.Serialize(r.ar));
    EXPECT_FALSE(m.SerializeSerialNumbers(r.ar));
    EXPECT_EQ(m.GetSerialNumber(0), QStringLiteral("kept"));
    EXPECT_EQ(r.buffer.pos(), 0);

    const QByteArray written = Written(
        [&](CBArchive& ar) {
            ar.SetError(MessageId::ArchiveWriteFailed);
            EXPECT_FALSE(m.Serialize(ar));
        },
        false);
    // A write on an archive in error adds no bytes at all.
    EXPECT_TRUE(written.isEmpty());
}
}
