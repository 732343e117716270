/*
 * Tests a measurement that holds an x/y result, a date, a selection flag and a link to a laser
 * setup, using TestMeasurementXy as the concrete measurement. Each test builds measurements and
 * drives them through serialization, reset, the setters that report changes through
 * signalModified, plane membership, setup links, spliced results and text formatting. Expected
 * bytes come from frame builders and are compared as hex strings, so a failure shows the differing
 * bytes. Guard objects pin the time zone, locale, clock and unit settings for the scope of a test
 * or of one loop iteration.
 */
#include "ArchiveBuffers.h"
#include "BoreFixtures.h"
#include "BoreTextsTest.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaul.h"
#include "CITranslator.h"
#include "GermanLocaleGuard.h"
#include "PinnedClock.h"
#include "ResultXyFixtures.h"
#include "TestMeasurementKinds.h"
#include "TestSupport.h"
#include "UnitSystemSettings.h"
#include "TimeZoneGuard.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// U marks an undefined value in the expected results, which keeps the case tables short;
// ResultXyFrame(U, U, U) is the frame of an empty result.
constexpr double U = UNDEFINED_DOUBLE;

using CBHMeasurementXyTest = BoreTextsTest;

// Writes the measurement into a fresh buffer through Written and returns the bytes; a failed
// Serialize is reported as a test failure.
QByteArray Bytes(CBHMeasurementXy& measurement)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(measurement.Serialize(ar)); });
}

// Builds a QDateTime without a time spec, so it is local time; the zone guards in the tests decide
// which UTC instant it stands for.
QDateTime Local(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}
} // namespace

TEST_F(CBHMeasurementXyTest, ANewMeasurementIsUnselectedAndDatedAtTheStartOf1900)
{
    TestMeasurementXy measurement;
    EXPECT_EQ(measurement.GetClassId(), 800008);
    EXPECT_FALSE(measurement.IsSelected());
    EXPECT_EQ(measurement.GetDateTime(), Local(1900, 1, 1, 0, 0, 0));
    EXPECT_EQ(measurement.GetLaserSetupId(), 0);
    EXPECT_EQ(measurement.GetLaserSetup(), nullptr);
    EXPECT_EQ(measurement.GetLaserSetupType(), 0);
    EXPECT_EQ(measurement.GetPlane(), nullptr);
    EXPECT_FALSE(measurement.IsSensorMeasurement());
    EXPECT_FALSE(measurement.IsModified());
    // Stored() is the result kept in the measurement, apart from reading; the tests set reading
    // and call GetResult before they expect Stored to hold values.
    EXPECT_FALSE(measurement.Stored().IsDefined());
    // The converters tell the kinds apart by their meta objects.
    EXPECT_STREQ(CBHMeasurementXy::staticMetaObject.className(), "CBHMeasurementXy");
    EXPECT_TRUE(measurement.inherits("CBHMeasurementXy"));
}

// The date of a new measurement is local midnight: its UTC wall clock, as
// the file holds it, depends on the zone.
TEST_F(CBHMeasurementXyTest, ANewMeasurementWritesItsLocalDateAsUtc)
{
    // Each zone is a POSIX TZ string; the stamp pairs a day number with milliseconds into that
    // day. EST5 is five hours behind UTC, so local midnight is 5 * 3600000 ms into the day, and
    // JST-9 is nine hours ahead, so midnight falls at 15:00 of the day before.
    struct Case
    {
        const char* zone;
        SStamp stamp;
    } cases[] = {
        {"UTC0", {2415021, 0}},               // 1900-01-01 00:00 UTC
        {"EST5", {2415021, 5 * 3600000}},     // 1900-01-01 05:00 UTC
        {"JST-9", {2415020, 15 * 3600000}},   // 1899-12-31 15:00 UTC
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.zone);
        TimeZoneGuard zone(c.zone);
        TestMeasurementXy measurement;
        const QByteArray expected =
            MeasurementXyFrame(0, c.stamp, false, ResultXyFrame(U, U, U));
        // Checking the size first tests the frame builder itself, so a change in the expected
        // layout shows up before the byte comparison.
        EXPECT_EQ(expected.size(), 61);
        EXPECT_EQ(Hex(Bytes(measurement)), Hex(expected));

        TestMeasurementXy read;
        // SetDateTimeNow first puts a different date in place, so the check below proves that the
        // date came from the bytes and not from the default.
        read.SetDateTimeNow();
        Reader r(expected);
        EXPECT_TRUE(read.Serialize(r.ar));
        // Reading turns the stored UTC stamp back into the current zone, so every case ends at
        // local midnight of 1 Jan 1900.
        EXPECT_EQ(read.GetDateTime(), Local(1900, 1, 1, 0, 0, 0));
    }
}

TEST_F(CBHMeasurementXyTest, AFilledMeasurementWritesItsFields)
{
    // With UTC as the local zone, the local time written below is the same instant as the
    // MAY_6_2024 stamp in the expected frame.
    TimeZoneGuard zone("UTC0");
    CBHLaserSetup setup(1);
    TestMeasurementXy measurement;
    measurement.SetLaserSetup(&setup);
    measurement.SetDateTime(Local(2024, 5, 6, 10, 11, 12));
    measurement.Select(true);
    measurement.reading.SetX(1.5);
    measurement.reading.SetY(-0.25);
    measurement.reading.SetDeviation(0.125);
    // GetResult copies reading into the stored result, which is the result that the frame writes.
    measurement.GetResult();

    const QByteArray expected =
        MeasurementXyFrame(setup.GetId(), MAY_6_2024, true, ResultXyFrame(1.5, -0.25, 0.125));
    EXPECT_EQ(Hex(Bytes(measurement)), Hex(expected));

    // Reading stores the fields and unlinks the setup; the plane links it again.
    TestMeasurementXy read;
    // A setup is linked before reading to show that reading drops the link instead of keeping an
    // earlier one.
    read.SetLaserSetup(&setup);
    Reader r(expected);
    ASSERT_TRUE(read.Serialize(r.ar));
    // AtEnd shows that reading consumed exactly the bytes of the frame, no more and no fewer.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(read.GetLaserSetup(), nullptr);
    EXPECT_EQ(read.GetLaserSetupId(), setup.GetId());
    EXPECT_EQ(read.GetDateTime(), Local(2024, 5, 6, 10, 11, 12));
    EXPECT_TRUE(read.IsSelected());
    EXPECT_EQ(read.Stored().GetX(), 1.5);
    EXPECT_EQ(read.Stored().GetY(), -0.25);
    EXPECT_EQ(read.Stored().GetDeviation(), 0.125);
}

TEST_F(CBHMeasurementXyTest, ReadingAForeignOrBrokenFrameFails)
{
    // The frames are, in order: one naming the sensor class; one that declares 61 bytes but is
    // followed by only two 32-bit words; and a well-formed measurement whose nested result frame
    // names a value class.
    struct Case
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"another class", Frame(ClassId::CBHMeasurementXySensor, HexBytes().be32(0))},
        {"a frame longer than the file", HexBytes().be32(61).be32(ClassId::CBHMeasurementXy).be32(1)},
        {"a result of another class",
         MeasurementXyFrame(7, MAY_6_2024, false, Frame(ClassId::CBValue, HexBytes()))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestMeasurementXy read;
        Reader r(c.bytes);
        EXPECT_FALSE(read.Serialize(r.ar));
        // A failure shows both ways, as false from Serialize and as the error flag on the archive.
        EXPECT_TRUE(r.ar.HasError());
    }
}

TEST_F(CBHMeasurementXyTest, ResetKeepsTheTimeOfDay)
{
    TestMeasurementXy measurement;
    measurement.SetDateTime(Local(2024, 5, 6, 10, 11, 12));
    measurement.Select(true);
    measurement.reading = CBHResultXy(1.0, 2.0);
    measurement.GetResult();
    QSignalSpy modified(&measurement, &CBObject::signalModified);

    // Reset sets the date back to 1 Jan 1900 but keeps 10:11:12, clears the selection and the
    // stored result; the test asks for at least one signal, not an exact count.
    measurement.Reset();
    EXPECT_EQ(measurement.GetDateTime(), Local(1900, 1, 1, 10, 11, 12));
    EXPECT_FALSE(measurement.IsSelected());
    EXPECT_FALSE(measurement.Stored().IsDefined());
    EXPECT_GE(modified.count(), 1);
}

TEST_F(CBHMeasurementXyTest, DateTimeSettersSignalAChange)
{
    TestMeasurementXy measurement;
    QSignalSpy modified(&measurement, &CBObject::signalModified);
    // SetDateTime returns whether the value changed and signals only then, so the second call with
    // the same time returns false and adds no signal.
    EXPECT_TRUE(measurement.SetDateTime(Local(2024, 5, 6, 10, 11, 12)));
    EXPECT_FALSE(measurement.SetDateTime(Local(2024, 5, 6, 10, 11, 12)));
    EXPECT_EQ(modified.count(), 1);
    // PinnedClock fixes the time that SetDateTimeNow reads, so both calls store the same value and
    // the result can be compared with clock.Now().
    const PinnedClock clock;
    measurement.SetDateTimeNow();
    measurement.SetDateTimeNow();
    EXPECT_EQ(modified.count(), 3) << "now signals even when the same";
    EXPECT_EQ(measurement.GetDateTime(), clock.Now());
}

TEST_F(CBHMeasurementXyTest, SelectAnswersWhetherTheFlagChanged)
{
    TestMeasurementXy measurement;
    QSignalSpy modified(&measurement, &CBObject::signalModified);
    // Select returns true only for a real change: deselecting an unselected measurement and
    // selecting twice in a row do nothing, so the spy counts the two real changes.
    EXPECT_FALSE(measurement.Select(false));
    EXPECT_TRUE(measurement.Select(true));
    EXPECT_TRUE(measurement.IsSelected());
    EXPECT_FALSE(measurement.Select(true));
    EXPECT_TRUE(measurement.Select(false));
    EXPECT_EQ(modified.count(), 2);
}

TEST_F(CBHMeasurementXyTest, InsideAPlaneALaterMoveHidesTheMeasurementsBeforeIt)
{
    // Each case adds measurements of the given kinds and flags, then reads the flags back as the
    // plane shows them. A set flag reads false when a move follows it, and a move reads true only
    // when it is last. For absolute, move, absolute with all flags set, this gives false (a move
    // follows), false (the move is not last), true.
    constexpr int A = CBHMeasurementXy::KindAbsolute;
    constexpr int M = CBHMeasurementXy::KindMove;
    const struct
    {
        const char* name;
        QList<int> kinds;
        QList<bool> flags;
        QList<bool> selected;
    } cases[] = {
        {"absolute, move, absolute", {A, M, A}, {true, true, true}, {false, false, true}},
        {"a move last", {A, M}, {true, true}, {false, true}},
        {"a move first", {M, A}, {true, true}, {false, true}},
        {"no move", {A, A}, {true, true}, {true, true}},
        {"unset flags stay unset", {A, M, A}, {false, true, false}, {false, false, false}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementPlane plane;
        for (int i = 0; i < c.kinds.size(); ++i)
        {
            TestMeasurementXy source;
            source.kind = c.kinds[i];
            source.Select(c.flags[i]);
            // AddMeasurement returns the plane's own measurement built from source, so source can
            // go out of scope at the end of each pass.
            ASSERT_NE(plane.AddMeasurement(source, false), nullptr);
        }
        QList<bool> selected;
        for (int i = 0; i < plane.GetMeasurementCount(); ++i)
            selected.append(plane.GetMeasurement(i)->IsSelected());
        EXPECT_EQ(selected, c.selected);
    }
}

TEST_F(CBHMeasurementXyTest, SelectingAMeasurementThatALaterMoveHidesIsRefused)
{
    CBHMeasurementPlane plane;
    TestMeasurementXy source;
    source.kind = CBHMeasurementXy::KindAbsolute;
    CBHMeasurementXy* first = plane.AddMeasurement(source, false);
    source.kind = CBHMeasurementXy::KindMove;
    CBHMeasurementXy* move = plane.AddMeasurement(source, false);
    source.kind = CBHMeasurementXy::KindAbsolute;
    CBHMeasurementXy* last = plane.AddMeasurement(source, false);

    // A move follows first, so selecting first is refused: Select returns false and no signal is
    // sent.
    QSignalSpy modified(first, &CBObject::signalModified);
    EXPECT_FALSE(first->Select(true));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_TRUE(move->Select(true)) << "no later move: the flag is stored";
    EXPECT_FALSE(move->IsSelected()) << "but a move counts only as the last";
    EXPECT_TRUE(last->Select(true));
    EXPECT_TRUE(last->IsSelected());

    // Taking measurements out changes which one is last. Once last is gone, the move is last and
    // its stored flag shows. Once the move is gone, nothing hides first, but its flag is still
    // unset.
    ASSERT_TRUE(plane.TakeMeasurement(last));
    EXPECT_TRUE(move->IsSelected());
    ASSERT_TRUE(plane.TakeMeasurement(move));
    EXPECT_FALSE(first->IsSelected()) << "the refused selection was not stored";
    EXPECT_TRUE(first->Select(true));
    EXPECT_TRUE(first->IsSelected());
}

TEST_F(CBHMeasurementXyTest, TheSetupLinkTakesTheSetupsIdAndTypeAndForgetsADeletedSetup)
{
    TestMeasurementXy measurement;
    auto setup = std::make_unique<CBHLaserSetup>(2);
    QSignalSpy modified(&measurement, &CBObject::signalModified);
    // The second link to the same setup is no change and sends no signal.
    measurement.SetLaserSetup(setup.get());
    measurement.SetLaserSetup(setup.get());
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(measurement.GetLaserSetupId(), setup->GetId());
    EXPECT_EQ(measurement.GetLaserSetupType(), 2);

    // Unlinking keeps the id, which is what the file refers to.
    measurement.SetLaserSetup(nullptr);
    EXPECT_EQ(measurement.GetLaserSetupId(), setup->GetId());
    // Deleting a linked setup clears the link, and the type falls back to 0, as for a measurement
    // without a setup.
    measurement.SetLaserSetup(setup.get());
    setup.reset();
    EXPECT_EQ(measurement.GetLaserSetup(), nullptr);
    EXPECT_EQ(measurement.GetLaserSetupType(), 0);
}

TEST_F(CBHMeasurementXyTest, TheSplicedResultOfAnUnselectedSetupIsUndefined)
{
    CBHLaserSetup setup(1);
    TestMeasurementXy measurement;
    measurement.reading = CBHResultXy(0.5, -0.25);

    // With no setup link and no target setup, the spliced result is the reading itself.
    const CBHResultXy alone = measurement.GetSplicedResult(nullptr);
    EXPECT_EQ(alone.GetX(), 0.5);
    EXPECT_EQ(alone.GetY(), -0.25);

    measurement.SetLaserSetup(&setup);
    EXPECT_TRUE(measurement.GetSplicedResult(nullptr).IsDefined());
    // Once the linked setup is unselected, splicing into it gives an undefined result, while
    // GetResult still returns the measurement's own values.
    setup.SetSelected(false);
    EXPECT_FALSE(measurement.GetSplicedResult(&setup).IsDefined());
    EXPECT_TRUE(measurement.GetResult().IsDefined()) << "its own result stays";
}

// The job's splice brings a result into another setup's line; a setup that
// belongs to no job, or to an owner without a splice of its own, keeps it.
TEST_F(CBHMeasurementXyTest, TheSplicedResultComesFromTheSpliceOfTheSetupsJob)
{
    CBHOverhaul job;
    CBHLaserSetup* setup = job.AddLaserSetup(1);
    const CBHLaserSetup other(1);
    QObject notAJob;
    CBHMeasurementPlane plane;
    plane.SetInnerDistance(500.0);
    TestMeasurementXy measurement;
    measurement.reading = CBHResultXy(0.5, -0.25);
    measurement.SetLaserSetup(setup);
    measurement.SetPlane(&plane);

    // In the job's splice no line leads from the setup to the other one.
    const struct
    {
        const char* what;
        QObject* owner;
        bool defined;
    } cases[] = {
        {"no job", nullptr, true},
        {"an owner that is no job", &notAJob, true},
        {"the job's splice", &job, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gives the setup a different owner. Only the job itself as owner makes its
        // splice apply, and that splice has no line to other, so only that case yields an
        // undefined result.
        setup->SetOverhaul(c.owner);
        EXPECT_EQ(measurement.GetSplicedResult(&other).IsDefined(), c.defined);
    }
    // The loop leaves the job as owner; splicing into the measurement's own setup still returns
    // the reading's x.
    EXPECT_EQ(measurement.GetSplicedResult(setup).GetX(), 0.5) << "in its own line";
}

TEST_F(CBHMeasurementXyTest, ResultTextsByUnitSystem)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        double x, y;
        const char* xText;
        const char* yText;
    } cases[] = {
        {"no settings model", NO_SETTINGS_MODEL, -0.05, 0.1234, "-0.050", "0.123"},
        {"metric", 1, 1.0, 2.0, "1.000", "2.000"},
        {"inch with mils", 2, -0.05, 0.1234, "-2.0", "4.9"},
        {"inch with thousandths", 3, 0.0254, 2.54, "1.0", "100.0"},
        {"undefined", 1, U, U, "---", "---"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SettingsFor installs a settings model with the given unit system for one pass; with
        // NO_SETTINGS_MODEL the texts look like metric, three decimals. The inch systems divide by
        // 0.0254 and show one decimal: -0.05 gives about -1.97, shown as -2.0, and 2.54 gives
        // 100.0.
        const auto settings = SettingsFor(c.unitSystem);
        TestMeasurementXy measurement;
        measurement.reading = CBHResultXy(c.x, c.y);
        QString yText;
        QString xText;
        // GetResultTexts takes the y text first and the x text second, which is easy to swap.
        measurement.GetResultTexts(yText, xText);
        EXPECT_EQ(xText, QLatin1String(c.xText));
        EXPECT_EQ(yText, QLatin1String(c.yText));
    }
}

TEST_F(CBHMeasurementXyTest, ResultTextsTakeThePointWhateverTheLocale)
{
    // The German locale uses a comma as decimal separator, yet the texts keep a point and no group
    // separator, as 1234.500 shows.
    GermanLocaleGuard german;
    TestMeasurementXy measurement;
    measurement.reading = CBHResultXy(-0.05, 1234.5);
    QString yText;
    QString xText;
    measurement.GetResultTexts(yText, xText);
    EXPECT_EQ(xText, QLatin1String("-0.050"));
    EXPECT_EQ(yText, QLatin1String("1234.500"));
}

TEST_F(CBHMeasurementXyTest, KindAndModeNames)
{
    struct Case
    {
        int value;
        int kindText;
        int modeText;
    } cases[] = {
        {-1, 10024, 10025}, {0, 10020, 10025}, {1, 10021, 10026}, {2, 10022, 10027},
        {3, 10023, 10028},  {4, 10988, 10582}, {5, 11008, 10025}, {6, 10024, 10025},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        TestMeasurementXy measurement;
        measurement.kind = c.value;
        measurement.mode = c.value;
        // Each text id must translate to a non-empty string, so an empty name cannot pass by
        // matching a missing translation.
        EXPECT_FALSE(GetTranslatedString(c.kindText).isEmpty());
        EXPECT_EQ(measurement.GetKindName(), GetTranslatedString(c.kindText));
        EXPECT_FALSE(GetTranslatedString(c.modeText).isEmpty());
        EXPECT_EQ(measurement.GetMeasurementModeName(), GetTranslatedString(c.modeText));
    }
}

TEST_F(CBHMeasurementXyTest, QualityIsTheThresholdOfTheLevel)
{
    struct Case
    {
        int level;
        double quality;
        const char* text;
    } cases[] = {{0, 0.0, "0.00"}, {1, 0.5, "0.50"}, {2, 0.75, "0.75"}, {3, 0.0, "0.00"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        TestMeasurementXy measurement;
        measurement.level = c.level;
        EXPECT_EQ(measurement.GetQuality(1), c.quality);
        EXPECT_EQ(measurement.GetQualityText(1), QLatin1String(c.text));
    }
}

TEST_F(CBHMeasurementXyTest, CopiesAndAssignment)
{
    CBHLaserSetup setup(1);
    TestMeasurementXy source;
    source.SetLaserSetup(&setup);
    source.SetDateTime(Local(2024, 5, 6, 10, 11, 12));
    source.Select(true);
    source.reading = CBHResultXy(1.0, 2.0);
    source.GetResult();

    // The copy constructor takes a pointer to the source; it copies the setup id but not the link,
    // and the copy starts unmodified.
    TestMeasurementXy copy(&source);
    EXPECT_TRUE(copy.IsSelected());
    EXPECT_EQ(copy.GetDateTime(), source.GetDateTime());
    EXPECT_EQ(copy.GetLaserSetupId(), setup.GetId());
    EXPECT_EQ(copy.GetLaserSetup(), nullptr) << "the copy is linked by its plane";
    EXPECT_EQ(copy.Stored().GetY(), 2.0);
    EXPECT_FALSE(copy.IsModified());

    TestMeasurementXy assigned;
    // Unlike the copy constructor, Assign keeps the link to the same setup.
    assigned.Assign(source);
    EXPECT_TRUE(assigned.IsSelected());
    EXPECT_EQ(assigned.GetDateTime(), source.GetDateTime());
    EXPECT_EQ(assigned.GetLaserSetup(), &setup);
    EXPECT_EQ(assigned.GetLaserSetupId(), setup.GetId());

    // The three-pointer constructor accepts nulls and gives an unselected measurement.
    TestMeasurementXy empty(nullptr, nullptr, nullptr);
    EXPECT_FALSE(empty.IsSelected());
}

TEST_F(CBHMeasurementXyTest, AChangedResultIsAChangeOfTheMeasurement)
{
    TestMeasurementXy measurement;
    QSignalSpy modified(&measurement, &CBObject::signalModified);
    measurement.reading = CBHResultXy(1.0, 2.0);
    // Storing a new result through GetResult is what marks the measurement modified, as both the
    // spy and IsModified show.
    measurement.GetResult();
    EXPECT_GE(modified.count(), 1);
    EXPECT_TRUE(measurement.IsModified());

    // SetModified with true as its second argument passes the flag down to the stored result, and
    // ClearModified(true) clears it in both.
    measurement.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(measurement.Stored().IsModified());
    measurement.ClearModified(true);
    EXPECT_FALSE(measurement.IsModified());
    EXPECT_FALSE(measurement.Stored().IsModified());
}
