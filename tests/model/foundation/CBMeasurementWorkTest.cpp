/*
 * Checks CBMeasurementWork, the job base that a root object nests. At construction a job takes a
 * fresh ID number, the user and device from the business settings, the pinned clock's time for
 * both dates, and length and temperature unit codes derived from the settings. Serialize writes a
 * frame of five strings, two dates and three ints, and stamps the modification date with the
 * current time as it writes. Reading fills the same fields without signals. TestWork and TestRoot
 * supply the abstract parts, and SiteSettingsModel with UseSite installs the settings each case
 * needs.
 */
#include "ArchiveBuffers.h"
#include "CBMeasurementWork.h"
#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "MeasurementWorkFixtures.h"
#include "MessageIds.h"
#include "PinnedClock.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"
#include "UnitSettings.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace
{
// The fixture date's day number; as StoredJob's pairs show, a date in the frame is a day number
// and the milliseconds since midnight.
constexpr quint32 JULY_FIRST_2020 = 2459032;
// Noon as 12 × 3,600,000 = 43,200,000 ms.
constexpr quint32 NOON = 12 * 3600000;

// The base is abstract; the roots supply the type texts.
class TestWork : public CBMeasurementWork
{
public:
    using CBMeasurementWork::CBMeasurementWork;
    // The parameterless text forwards to type 0, so both overrides agree.
    QString GetTypeText() override { return GetTypeText(0); }
    QString GetTypeText(int type) override { return QStringLiteral("Job %1").arg(type); }
};

// A root of its own class that nests the job base.
class TestRoot : public TestWork
{
public:
    // Overriding the class id lets a test show that the job frame is still written under
    // CBMeasurementWork's id.
    int GetClassId() override { return ClassId::CBTrain; }
};

// Units, user and device of a site.
class SiteSettingsModel : public UnitSettingsModel
{
public:
    // The third base argument is fixed at 6; only the units, user and device vary between sites.
    SiteSettingsModel(int unitSystem, int temperatureUnit, QString user, QString device)
        : UnitSettingsModel(unitSystem, temperatureUnit, 6), m_user(std::move(user)),
          m_device(std::move(device))
    {
    }
    QString GetUserName() override { return m_user; }
    QString GetDeviceId() override { return m_device; }

private:
    QString m_user;
    QString m_device;
};

class MeasurementWorkTest : public UnitSettingsTest
{
protected:
    void SetUp() override
    {
        UnitSettingsTest::SetUp();
        ASSERT_TRUE(UseShippedEnglish());
    }

    static void UseSite(int unitSystem, int temperatureUnit, const QString& user,
                        const QString& device)
    {
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        // The old model is reset before the new one is set, so each case starts from a single
        // site.
        settings->ResetModel();
        ASSERT_TRUE(settings->SetModel(
            new SiteSettingsModel(unitSystem, temperatureUnit, user, device)));
    }
};

QDateTime NoonOfJulyFirst()
{
    // UTC noon; under the EST5 zone guard this is 07:00 local time.
    return QDateTime(QDate(2020, 7, 1), QTime(12, 0), Qt::UTC);
}

QByteArray WorkBytes(CBMeasurementWork& work)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(work.Serialize(ar)); });
}

// A job as a file holds it; the modification date is 1.5 s after the creation.
SWorkFields StoredJob()
{
    // Five strings, then creation and modification as a day and milliseconds each, then the
    // reserved int 77 and the unit codes 14 and 5.
    return {u"ID900", u"Bo", u"Ann", u"DEV-1", u"DEV-2", {JULY_FIRST_2020, NOON},
            {JULY_FIRST_2020, NOON + 1500}, 77, 14, 5};
}
} // namespace

TEST_F(MeasurementWorkTest, NewJobTakesTheSettings)
{
    struct Case
    {
        const char* what;
        int unitSystem;
        int temperatureUnit;
        int lengthUnitCode;
    };
    // Unit system 1 maps to length code 13, 2 to 14 and 3 to 15, while an unknown or out-of-table
    // system falls back to 13; the temperature code passes through unchanged.
    const Case cases[] = {
        {"metric", 1, 4, 13},
        {"inch with mils", 2, 5, 14},
        {"inch with thousandths", 3, 4, 15},
        {"unknown system", 0, 5, 13},
        {"system beyond the table", 9, 4, 13},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UseSite(c.unitSystem, c.temperatureUnit, QStringLiteral("Ann"), QStringLiteral("DEV-7"));
        // PinnedClock fixes the current time, so both dates must equal clock.Now().
        const PinnedClock clock;
        TestWork work;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^ID[0-9]+$")).match(work.GetId()).hasMatch())
            << work.GetId().toStdString();
        EXPECT_EQ(work.GetCreatorName(), QStringLiteral("Ann"));
        EXPECT_EQ(work.GetModifierName(), QStringLiteral("Ann"));
        EXPECT_EQ(work.GetCreatingDeviceId(), QStringLiteral("DEV-7"));
        EXPECT_EQ(work.GetModifyingDeviceId(), QStringLiteral("DEV-7"));
        EXPECT_EQ(work.GetCreationDate(), clock.Now());
        EXPECT_EQ(work.GetModificationDate(), clock.Now());
        EXPECT_EQ(work.GetLengthUnitCode(), c.lengthUnitCode);
        EXPECT_EQ(work.GetTemperatureUnitCode(), c.temperatureUnit);
        // Taking the defaults does not count as a modification.
        EXPECT_FALSE(work.IsModified());
    }
}

TEST_F(MeasurementWorkTest, EveryJobGetsAFreshId)
{
    TestWork first;
    TestWork second;
    // The number after the ID prefix grows by one from one job to the next.
    const qint64 a = first.GetId().mid(2).toLongLong();
    const qint64 b = second.GetId().mid(2).toLongLong();
    EXPECT_EQ(b, a + 1);
}

TEST_F(MeasurementWorkTest, WithoutASettingsModel)
{
    TestWork work;
    EXPECT_TRUE(work.GetId().startsWith(QLatin1String("ID")));
    EXPECT_TRUE(work.GetCreatorName().isEmpty());
    EXPECT_TRUE(work.GetModifierName().isEmpty());
    EXPECT_TRUE(work.GetCreatingDeviceId().isEmpty());
    EXPECT_TRUE(work.GetModifyingDeviceId().isEmpty());
    // Without a model, names are empty and the codes fall back to 13 and 4.
    EXPECT_EQ(work.GetLengthUnitCode(), 13);
    EXPECT_EQ(work.GetTemperatureUnitCode(), 4);
}

TEST_F(MeasurementWorkTest, WithoutASettingsInstance)
{
    // With the instance deleted, construction must neither fail nor create a new instance.
    delete CBBusinessSettings::PeekInstance();
    ASSERT_EQ(CBBusinessSettings::PeekInstance(), nullptr);
    TestWork work;
    EXPECT_EQ(CBBusinessSettings::PeekInstance(), nullptr) << "the defaults create none";
    // The getters return references, so these addresses name the job's own fields.
    for (const QString* text : {&work.GetId(), &work.GetModifierName(), &work.GetCreatorName(),
                                &work.GetCreatingDeviceId(), &work.GetModifyingDeviceId()})
    {
        EXPECT_TRUE(text->isEmpty());
        EXPECT_FALSE(text->isNull()) << "empty, not null";
    }
    EXPECT_EQ(work.GetCreationDate(), work.GetModificationDate());
    EXPECT_TRUE(work.GetCreationDate().isValid());
    EXPECT_EQ(work.GetLengthUnitCode(), 13);
    EXPECT_EQ(work.GetTemperatureUnitCode(), 4);
}

TEST_F(MeasurementWorkTest, SetDefaultsStartsANewJob)
{
    UseSite(2, 5, QStringLiteral("Cy"), QStringLiteral("DEV-3"));
    TimeZoneGuard zone("EST5");
    Reader r(WorkFrame(StoredJob()));
    TestWork work;
    ASSERT_TRUE(work.Serialize(r.ar));
    QSignalSpy modified(&work, &CBObject::signalModified);
    // SetDefaults replaces everything read from the frame with a new job's values and signals
    // nothing. The reserved int, 77 in the frame, returns to 0; it is the first of the three
    // trailing ints, hence written.size() - 12.
    work.SetDefaults();
    EXPECT_EQ(modified.count(), 0);
    EXPECT_NE(work.GetId(), QStringLiteral("ID900"));
    EXPECT_EQ(work.GetCreatorName(), QStringLiteral("Cy"));
    EXPECT_EQ(work.GetModifyingDeviceId(), QStringLiteral("DEV-3"));
    EXPECT_EQ(work.GetCreationDate(), work.GetModificationDate());
    EXPECT_EQ(work.GetLengthUnitCode(), 14);
    EXPECT_EQ(work.GetTemperatureUnitCode(), 5);
    const QByteArray written = WorkBytes(work);
    EXPECT_EQ(Hex(written.mid(written.size() - 12, 4)), Hex(HexBytes().be32(0)))
        << "the reserved int is back to 0";
}

TEST_F(MeasurementWorkTest, WritesTheFrameAndStampsTheModificationDate)
{
    TimeZoneGuard zone("EST5");
    TestWork work;
    // The getters return writable references, so the fields are set directly; ClearModified drops
    // the mark, so the modified state seen after writing comes from Serialize.
    work.GetId() = QStringLiteral("ID42");
    work.GetModifierName() = QStringLiteral("Bo");
    work.GetCreatorName() = QStringLiteral("Ann");
    work.GetCreatingDeviceId() = QLatin1String("");
    work.GetModifyingDeviceId() = QString();
    work.GetCreationDate() = NoonOfJulyFirst().toLocalTime();
    work.GetModificationDate() = NoonOfJulyFirst().addDays(1);
    work.SetLengthUnitCode(15);
    work.SetTemperatureUnitCode(5);
    work.ClearModified(true);

    const PinnedClock clock;
    // Writing replaces the modification date with clock.Now() and keeps the creation date.
    const QByteArray written = WorkBytes(work);

    EXPECT_EQ(work.GetModificationDate(), clock.Now());
    EXPECT_EQ(work.GetCreationDate(), NoonOfJulyFirst()) << "the creation date stays";
    EXPECT_TRUE(work.IsModified()) << "marked until Save clears the tree";
    // 12 head + 12 + 8 + 10 + 4 + 4 string bytes + 16 date bytes + 12 int bytes.
    const QByteArray expected = WorkFrame({u"ID42", u"Bo", u"Ann", u"", std::nullopt,
                                           {JULY_FIRST_2020, NOON}, JulianOf(clock.Now()), 0, 15, 5});
    // Each string takes 4 bytes plus two per character: ID42 takes 12, Bo 8, Ann 10, and the empty
    // and the null string 4 each, 38 in all. The local-time creation date still writes as the noon
    // fields of UTC.
    EXPECT_EQ(expected.size(), 78);
    EXPECT_EQ(Hex(written), Hex(expected));
    // The modification date starts after the 12 head bytes, the 38 string bytes and the 8
    // creation-date bytes.
    EXPECT_EQ(DateTimeAt(written, 12 + 38 + 8), clock.Now());
}

TEST_F(MeasurementWorkTest, NullDatesWriteAsZero)
{
    TestWork work;
    work.GetCreationDate() = QDateTime();
    const QByteArray written = WorkBytes(work);
    // The dates are the 16 bytes before the last 12, creation first. A null creation date writes
    // as two zero ints, while the modification date is stamped anyway.
    const qsizetype dates = written.size() - 12 - 16;
    EXPECT_EQ(Hex(written.mid(dates, 8)), Hex(HexBytes().be32(0).be32(0)));
    EXPECT_TRUE(work.GetModificationDate().isValid());
}

TEST_F(MeasurementWorkTest, DerivedRootsNestTheJobFrame)
{
    TestRoot root;
    ASSERT_EQ(root.GetClassId(), ClassId::CBTrain);
    const QByteArray written = WorkBytes(root);
    // Bytes 4 to 7 are the class id field of the head.
    EXPECT_EQ(Hex(written.mid(4, 4)), Hex(HexBytes().be32(ClassId::CBMeasurementWork)));
}

TEST_F(MeasurementWorkTest, ReadsHandBuiltBytesWithoutSignals)
{
    TimeZoneGuard zone("EST5");
    Reader r(WorkFrame(StoredJob()));
    TestWork work;
    QSignalSpy modified(&work, &CBObject::signalModified);
    EXPECT_TRUE(work.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(modified.count(), 0);
    // Reading emits no signal, yet it leaves the job marked modified.
    EXPECT_TRUE(work.IsModified());
    EXPECT_EQ(work.GetId(), QStringLiteral("ID900"));
    EXPECT_EQ(work.GetModifierName(), QStringLiteral("Bo"));
    EXPECT_EQ(work.GetCreatorName(), QStringLiteral("Ann"));
    EXPECT_EQ(work.GetCreatingDeviceId(), QStringLiteral("DEV-1"));
    EXPECT_EQ(work.GetModifyingDeviceId(), QStringLiteral("DEV-2"));
    EXPECT_EQ(work.GetCreationDate(), NoonOfJulyFirst());
    EXPECT_EQ(work.GetCreationDate().time(), QTime(7, 0)) << "local wall clock";
    EXPECT_EQ(work.GetModificationDate(), NoonOfJulyFirst().addMSecs(1500));
    EXPECT_EQ(work.GetLengthUnitCode(), 14);
    EXPECT_EQ(work.GetTemperatureUnitCode(), 5);

    // Written back, only the modification date differs: the reserved int too is kept.
    SWorkFields back = StoredJob();
    const QByteArray written = WorkBytes(work);
    back.modified = JulianOf(work.GetModificationDate());
    EXPECT_EQ(Hex(written), Hex(WorkFrame(back)));
}

TEST_F(MeasurementWorkTest, ReadsNullStringsAndDates)
{
    // Null strings read back as null and empty ones as empty; zero date fields read as null
    // QDateTime values.
    Reader r(WorkFrame({std::nullopt, u"", std::nullopt, u"", std::nullopt, {}, {}, 0, 13, 4}));
    TestWork work;
    EXPECT_TRUE(work.Serialize(r.ar));
    EXPECT_TRUE(work.GetId().isNull());
    EXPECT_FALSE(work.GetModifierName().isNull());
    EXPECT_TRUE(work.GetModifierName().isEmpty());
    EXPECT_TRUE(work.GetCreatorName().isNull());
    EXPECT_TRUE(work.GetCreationDate().isNull());
    EXPECT_TRUE(work.GetModificationDate().isNull());
}

// Only two strings are present. The remaining fields take the archive's defaults, which are empty
// strings, null dates and unit codes 0, and these overwrite the 14 and 5 that the site gave at
// construction.
TEST_F(MeasurementWorkTest, AFrameThatEndsEarlyGivesTheFieldDefaults)
{
    HexBytes fields;
    Str(fields, u"ID5");
    Str(fields, u"Bo");
    Reader r(Frame(ClassId::CBMeasurementWork, fields));
    UseSite(2, 5, QStringLiteral("Ann"), QStringLiteral("DEV-7"));
    TestWork work;
    EXPECT_TRUE(work.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(work.GetId(), QStringLiteral("ID5"));
    EXPECT_EQ(work.GetModifierName(), QStringLiteral("Bo"));
    for (const QString* text :
         {&work.GetCreatorName(), &work.GetCreatingDeviceId(), &work.GetModifyingDeviceId()})
    {
        EXPECT_TRUE(text->isEmpty());
        EXPECT_FALSE(text->isNull());
    }
    EXPECT_TRUE(work.GetCreationDate().isNull());
    EXPECT_TRUE(work.GetModificationDate().isNull());
    EXPECT_EQ(work.GetLengthUnitCode(), 0);
    EXPECT_EQ(work.GetTemperatureUnitCode(), 0);
}

TEST_F(MeasurementWorkTest, BadFramesFailOnTheArchive)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // The creation date starts after the 12 head bytes and 60 string bytes: ID900 14, Bo 8, Ann
    // 10, DEV-1 and DEV-2 14 each. The +4 skips its day number to reach the milliseconds, which
    // are set to 86,400,000, one past the last millisecond of a day.
    QByteArray badTime = WorkFrame(StoredJob());
    // The creation time's milliseconds: a whole day.
    badTime.replace(12 + 60 + 4, 4, HexBytes().be32(24 * 3600000).data());
    // Cutting at 20 bytes ends 8 bytes into the first string, which needs 14.
    const Case cases[] = {
        {"another class", Frame(ClassId::CBTrainProperties, HexBytes().be32(0))},
        {"cut inside a string", WorkFrame(StoredJob()).left(20)},
        {"time beyond the day", badTime},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reader r(c.bytes);
        TestWork work;
        EXPECT_FALSE(work.Serialize(r.ar));
        EXPECT_TRUE(r.ar.HasError());
    }
}

TEST_F(MeasurementWorkTest, CopiesAreTheSameJob)
{
    TimeZoneGuard zone("EST5");
    Reader r(WorkFrame(StoredJob()));
    TestWork source;
    ASSERT_TRUE(source.Serialize(r.ar));

    // Copying from a pointer takes every field, the modification date included, without marking
    // the copy modified.
    TestWork copy(&source);
    EXPECT_EQ(copy.GetId(), QStringLiteral("ID900"));
    EXPECT_EQ(copy.GetModificationDate(), source.GetModificationDate());
    EXPECT_FALSE(copy.IsModified());
    SWorkFields back = StoredJob();
    const QByteArray written = WorkBytes(copy);
    back.modified = JulianOf(copy.GetModificationDate());
    EXPECT_EQ(Hex(written), Hex(WorkFrame(back))) << "strings, dates and all three ints";

    // A null source gives a fresh job with an id of its own.
    TestWork fresh(static_cast<const CBMeasurementWork*>(nullptr));
    EXPECT_TRUE(fresh.GetId().startsWith(QLatin1String("ID")));
    EXPECT_NE(fresh.GetId(), QStringLiteral("ID900"));
}

TEST_F(MeasurementWorkTest, AssignmentCopiesAndSignals)
{
    TimeZoneGuard zone("EST5");
    Reader r(WorkFrame(StoredJob()));
    TestWork source;
    ASSERT_TRUE(source.Serialize(r.ar));
    TestWork target;
    QSignalSpy modified(&target, &CBObject::signalModified);
    CBMeasurementWork& base = target;
    // Assigning through the base reference copies the whole job and emits exactly one signal.
    base = source;
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(target.GetCreatorName(), QStringLiteral("Ann"));
    EXPECT_EQ(target.GetModifyingDeviceId(), QStringLiteral("DEV-2"));
    EXPECT_EQ(target.GetCreationDate(), source.GetCreationDate());
    EXPECT_EQ(target.GetTemperatureUnitCode(), 5);
    SWorkFields back = StoredJob();
    const QByteArray written = WorkBytes(target);
    back.modified = JulianOf(target.GetModificationDate());
    EXPECT_EQ(Hex(written), Hex(WorkFrame(back)));

    // base refers to target, so this is self-assignment, which still signals.
    base = target;
    EXPECT_EQ(modified.count(), 2) << "signals in any case";
}

TEST_F(MeasurementWorkTest, UnitSettersSignalOnlyAChange)
{
    struct Case
    {
        const char* what;
        // Member-function pointers let one loop drive both unit setters and their getters.
        void (CBMeasurementWork::*set)(int);
        int (CBMeasurementWork::*get)();
        int same;
        int other;
    };
    const Case cases[] = {
        {"length unit", &CBMeasurementWork::SetLengthUnitCode,
         &CBMeasurementWork::GetLengthUnitCode, 13, 14},
        {"temperature unit", &CBMeasurementWork::SetTemperatureUnitCode,
         &CBMeasurementWork::GetTemperatureUnitCode, 4, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestWork work;
        QSignalSpy modified(&work, &CBObject::signalModified);
        (work.*c.set)(c.same);
        EXPECT_EQ(modified.count(), 0);
        EXPECT_FALSE(work.IsModified());
        (work.*c.set)(c.other);
        EXPECT_EQ(modified.count(), 1);
        EXPECT_EQ((work.*c.get)(), c.other);
        EXPECT_TRUE(work.IsModified());
        (work.*c.set)(c.other);
        EXPECT_EQ(modified.count(), 1);
    }
}

TEST_F(MeasurementWorkTest, TypeTextsComeFromTheRoot)
{
    TestWork work;
    CBMeasurementWork& base = work;
    EXPECT_EQ(base.GetTypeText(), QStringLiteral("Job 0"));
    EXPECT_EQ(base.GetTypeText(2), QStringLiteral("Job 2"));
    // TestWork does not override GetClassId, so the base's id shows through.
    EXPECT_EQ(base.GetClassId(), ClassId::CBMeasurementWork);
}
