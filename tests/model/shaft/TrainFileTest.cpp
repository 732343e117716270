/*
 * Checks that a whole train loads from and saves to the shaft-alignment file format, measured
 * against the hand-built golden file of GoldenTrain. The fixture puts SiteShaftSettings into the
 * business-settings singleton and holds a temporary directory, TZ=EST5 and a pinned clock for
 * every test. Saved runs Save and reads the written bytes back, so tests can compare them with
 * expected frames or load them again. The tests cover loading the full tree, zone-file lookups
 * during a load, byte-for-byte resaving, header and corruption failures, the header's user, and a
 * round trip of the largest train.
 */
#include "CBCoupling.h"
#include "CBTrain.h"
#include "ErrorCodes.h"
#include "JobFileChecks.h"
#include "LargeTrain.h"
#include "MessageIds.h"
#include "PinnedClock.h"
#include "TimeZoneGuard.h"
#include "TrainFileFixtures.h"
#include "ZoneAccessCounter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// The shaft settings of a site whose user is Ann: the header's user string.
class SiteShaftSettings : public ShaftSettingsModel
{
public:
    SiteShaftSettings() : ShaftSettingsModel(1, {}) {}
    // "Ann" is the golden header's user string, so a save that writes the settings user into the
    // header leaves those bytes as they were.
    QString GetUserName() override { return QStringLiteral("Ann"); }
};

class TrainFileTest : public FixationTest
{
protected:
    void SetUp() override
    {
        FixationTest::SetUp();
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        // The settings object is a process-wide singleton, so the model a previous test installed
        // is cleared before this test's model is set.
        settings->ResetModel();
        ASSERT_TRUE(settings->SetModel(new SiteShaftSettings));
        ASSERT_TRUE(dir.isValid());
    }

    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // The bytes Save writes for train.
    QByteArray Saved(CBTrain& train)
    {
        const QString path = Path("saved.shf");
        // EXPECT rather than ASSERT, since the helper returns a value: a failed save is reported
        // with the newest error entry and the file's bytes are still returned.
        EXPECT_TRUE(train.Save(path)) << NewestErrorEntry();
        return ReadFile(path);
    }

    QTemporaryDir dir;
    // Every test runs under EST5. The golden header stores local wall-clock seconds (1593604800 +
    // 18000 = 1593622800), and under this zone they read back as noon UTC.
    TimeZoneGuard zone{"EST5"};
    // Every save stamps the job's modification date from it.
    const PinnedClock clock;
};

TEST_F(TrainFileTest, TheGoldenFileLoadsIntoTheWholeTree)
{
    const QString path = Path("golden.shf");
    WriteFile(path, GoldenTrain::File(GoldenTrain::MODIFIED));
    CBTrain train;
    ASSERT_TRUE(train.Load(path)) << NewestErrorEntry();

    const CBQuorvaneAxoFile::SHeader& header = train.GetFileHeader().GetHeader();
    EXPECT_EQ(header.name, QStringLiteral("Pump train"));
    // The header's comment is seven UTF-8 bytes and reads back as five characters.
    EXPECT_EQ(header.comment, QStringLiteral("Gr\u00FC\u00DFe"));
    // The header's url was written as an empty string and must read back as a null QString, not
    // merely an empty one.
    EXPECT_TRUE(header.url.isNull());
    EXPECT_EQ(header.time.toUTC(), SensorMeasurementBytes::NoonOfJulyFirst());
    EXPECT_EQ(train.GetFileHeader().GetUserStrings().user5, QStringLiteral("Bay 4"));

    EXPECT_EQ(train.GetId(), QStringLiteral("ID42"));
    EXPECT_EQ(train.GetCreatorName(), QStringLiteral("Ann"));
    EXPECT_EQ(train.GetCreationDate(), SensorMeasurementBytes::NoonOfJulyFirst());
    // MODIFIED is noon plus 1500 ms, so the job base keeps milliseconds.
    EXPECT_EQ(train.GetModificationDate(), SensorMeasurementBytes::NoonOfJulyFirst().addMSecs(1500));
    EXPECT_EQ(train.GetOrientation(), 1);
    EXPECT_EQ(train.GetDefaultRpm(), 1500.0);
    EXPECT_EQ(train.GetHistoryLabelCount(), 2);
    // Label 1 is the second label written, "Aligned". Label 0 is the fixed label with id -2.
    EXPECT_EQ(train.GetCurrentHistoryLabel(), 1);
    EXPECT_EQ(train.GetHistoryLabel(1)->GetName(), QStringLiteral("Aligned"));
    EXPECT_TRUE(train.GetMeasuringUnit().IsSensorEnabled());

    // The element-type list reads machine, coupling, machine, so indices 0 and 2 must be machines
    // and index 1 the coupling.
    ASSERT_EQ(train.GetElementCount(), 3);
    auto* motor = qobject_cast<CBMachine*>(train.GetElementAt(0));
    auto* coupling = qobject_cast<CBCoupling*>(train.GetElementAt(1));
    auto* pump = qobject_cast<CBMachine*>(train.GetElementAt(2));
    ASSERT_TRUE(motor && coupling && pump);
    EXPECT_EQ(motor->GetName(), QStringLiteral("Motor"));
    EXPECT_EQ(pump->GetPictureVariant(), 1);
    ASSERT_EQ(pump->GetFixationCount(), 2);
    // The pump's first foot was written with no text and an undefined distance. Only foot 1
    // carries 650.
    EXPECT_EQ(pump->GetFixation(1)->GetDistance().GetValue(), 650.0);
    EXPECT_EQ(coupling->GetTrain(), &train);

    EXPECT_EQ(coupling->GetName(), QStringLiteral("Coupling A"));
    EXPECT_EQ(coupling->GetCouplingFormat(), CBBaseCoupling::FormatGapOffset);
    EXPECT_EQ(coupling->GetCouplingDiameter().GetValue(), 200.0);
    EXPECT_EQ(coupling->GetRpm().GetValue(), 1500.0);
    // The coupling's flags word of 3 turns on both tolerances and targets.
    EXPECT_TRUE(coupling->IsToleranceEnabled());
    EXPECT_TRUE(coupling->IsTargetsEnabled());
    EXPECT_EQ(coupling->GetToleranceTable().GetRowCount(), 2);
    EXPECT_EQ(coupling->GetToleranceTable().GetKey(), QStringLiteral("K1"));
    // The coupling's table was written with owner kind 2, which marks it as the coupling's table
    // rather than a table built alone.
    EXPECT_TRUE(coupling->GetToleranceTable().IsCouplingTable());
    EXPECT_EQ(coupling->GetToleranceSlidingFriction().GetClassId(),
              ClassId::CBToleranceSlidingFriction);
    ASSERT_EQ(coupling->GetMeasurementCount(), 1);
    CBBaseMeasurement* measurement = coupling->GetMeasurementAt(0);
    // The measurement was written with kind 4 and an Ostrel measurement frame.
    EXPECT_EQ(measurement->GetMeasurementType(), CBCoupling::MeasurementOstrel);
    EXPECT_EQ(measurement->GetMeasurementId(), GoldenTrain::MEASUREMENT_ID);
    EXPECT_EQ(measurement->GetTime(), SensorMeasurementBytes::NoonOfJulyFirst());
    EXPECT_EQ(coupling->GetSensorSetup().GetMeasurementId(), GoldenTrain::SETUP_ID);
    // The sensor-to-spacer distance was written with null text and an undefined value.
    EXPECT_FALSE(coupling->GetDistFromSensorToSpacer().IsDefined());
}

// With TZ unset every local-time conversion looks at the zone file; the
// measurements keep their times in UTC, so only the header's time does.
TEST_F(TrainFileTest, TheGoldenFileLoadsWithoutAZoneLookupPerObject)
{
    const QString path = Path("golden.shf");
    WriteFile(path, GoldenTrain::File(GoldenTrain::MODIFIED));
    // Made after WriteFile, so only the counted load runs with TZ unset.
    const TimeZoneGuard unset(nullptr);
    const auto counts = ZoneAccessCounter::CountLoad<CBTrain>(path);
    ASSERT_TRUE(counts.loaded) << NewestErrorEntry();
    // The load may look at the zone file no more often than reading the header alone does, so no
    // per-object time conversion goes local.
    EXPECT_LE(counts.load, counts.header);
}

TEST_F(TrainFileTest, TheLoadedGoldenFileSavesByteForByte)
{
    const QString path = Path("golden.shf");
    WriteFile(path, GoldenTrain::File(GoldenTrain::MODIFIED));
    CBTrain train;
    ASSERT_TRUE(train.Load(path)) << NewestErrorEntry();

    // The job base stamps the modification date with now while it is
    // written.
    EXPECT_EQ(Hex(Saved(train)), Hex(GoldenTrain::File(JulianOf(clock.Now()))));
    EXPECT_FALSE(train.IsModified());
}

TEST_F(TrainFileTest, AHeaderThatDoesNotReadFailsTheLoad)
{
    const QString path = Path("bad.shf");
    QByteArray bytes = GoldenTrain::File(GoldenTrain::MODIFIED);
    // Overwriting the first byte breaks the header. The load must stop in CheckHeader with a file
    // I/O error as the first translator entry.
    bytes[0] = 0x71;
    WriteFile(path, bytes);
    CBTrain train;
    EXPECT_FALSE(train.Load(path));
    EXPECT_EQ(train.GetLastError(false), MessageId::ArchiveReadFailed);
    EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), ErrorCode::FileIo);
    EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QStringLiteral("CheckHeader"));
}

// Cuts and byte flips of the golden file: each fails the load with the
// archive's error, and nothing crashes or hangs.
class TrainFileCorruptionTest : public TrainFileTest,
                                public ::testing::WithParamInterface<Corruption>
{
};

// Any archive error is accepted, because a cut or flip can make the read fail at different fields.
TEST_P(TrainFileCorruptionTest, FailsTheLoadWithTheArchivesError)
{
    const QString path = Path("corrupt.shf");
    WriteFile(path, GetParam().Applied(GoldenTrain::File(GoldenTrain::MODIFIED)));
    CBTrain train;
    EXPECT_FALSE(train.Load(path));
    EXPECT_TRUE(IsArchiveError(train.GetLastError(false))) << NewestErrorEntry();
}

// The test names come from each Corruption's name, so gtest needs those names to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(GoldenFile, TrainFileCorruptionTest,
                         ::testing::ValuesIn(Corruptions(GoldenTrain::File(GoldenTrain::MODIFIED),
                                                         GoldenTrain::Header().size())),
                         [](const auto& info) { return info.param.name; });

// An instrument's settings user is written into the header; settings
// without one (a PC's) keep the user the file had.
TEST_F(TrainFileTest, TheHeaderKeepsItsUserWhenTheSettingsGiveNone)
{
    struct SCase
    {
        const char* what;
        bool siteUser;
        const char* expected;
    };
    for (const SCase& c : {SCase{"the settings user wins", true, "Ann"},
                           SCase{"settings without a user", false, "Tech A"}})
    {
        SCOPED_TRACE(c.what);
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        settings->ResetModel();
        // The settings model is replaced in each case, since the singleton keeps the model of the
        // previous pass.
        ASSERT_TRUE(
            settings->SetModel(c.siteUser ? new SiteShaftSettings : new ShaftSettingsModel(1, {})));
        CBTrain train;
        // "Tech A" is the user the file has before the save. The expected values show whether Save
        // replaced it with the settings user.
        train.GetFileHeader().SetUser(QStringLiteral("Tech A"));
        const QString path = Path("user.shf");
        // Saved always writes saved.shf, so its bytes are copied to user.shf before loading.
        WriteFile(path, Saved(train));
        CBTrain loaded;
        ASSERT_TRUE(loaded.Load(path)) << NewestErrorEntry();
        EXPECT_EQ(loaded.GetFileHeader().GetHeader().user, QLatin1String(c.expected));
    }
}

TEST_F(TrainFileTest, TheLargestTrainSavesLoadsAndSavesAgainToTheSameBytes)
{
    CBTrain train;
    ASSERT_TRUE(LargeTrain::Build(train)) << NewestErrorEntry();
    ASSERT_EQ(train.CountElementsOfType(CBTrainElement::ElementMachine), LargeTrain::MACHINES);
    // Both saves stamp the same pinned clock, so the first and second files can match byte for
    // byte.
    const QByteArray first = Saved(train);
    const QString path = Path("large.shf");
    WriteFile(path, first);

    CBTrain loaded;
    ASSERT_TRUE(loaded.Load(path)) << NewestErrorEntry();
    const QByteArray second = Saved(loaded);
    EXPECT_EQ(Hex(second), Hex(first));

    ASSERT_EQ(loaded.GetElementCount(), train.GetElementCount());
    EXPECT_EQ(loaded.GetOrientation(), 1);
    EXPECT_EQ(loaded.GetFileHeader().GetUserStrings().user5, QStringLiteral("Bay 4"));
    EXPECT_EQ(loaded.GetHistoryLabelCount(), 2);
    auto* feet = qobject_cast<CBMachine*>(loaded.GetElementAt(0));
    auto* flange = qobject_cast<CBMachine*>(loaded.GetElementAt(2));
    auto* bearings = qobject_cast<CBMachine*>(loaded.GetElementAt(4));
    ASSERT_TRUE(feet && flange && bearings);
    EXPECT_EQ(feet->GetFixationCount(), 4);
    EXPECT_EQ(feet->GetFeetStateCount(), 3);
    EXPECT_EQ(feet->GetFixation(3)->GetDistance().GetValue(), 750.0);
    EXPECT_EQ(flange->GetName(), QStringLiteral("Machine 1"));
    EXPECT_EQ(flange->CountFixationsOfType(CBFixation::TypeFlange), 1);
    EXPECT_EQ(bearings->CountFixationsOfType(CBFixation::TypeBearing), 2);
    // Couplings sit at the odd indices between machines. For example, i = 3 gives index 1, the
    // second coupling.
    for (int i = 1; i < loaded.GetElementCount(); i += 2)
    {
        SCOPED_TRACE(i);
        auto* coupling = qobject_cast<CBCoupling*>(loaded.GetElementAt(i));
        auto* source = qobject_cast<CBCoupling*>(train.GetElementAt(i));
        ASSERT_TRUE(coupling && source);
        const int index = i / 2;
        ASSERT_EQ(coupling->GetMeasurementCount(), LargeTrain::MEASUREMENTS);
        // Checks the first measurement, the eighteenth and the last, rather than every one.
        for (int m : {0, 17, LargeTrain::MEASUREMENTS - 1})
        {
            CBBaseMeasurement* measurement = coupling->GetMeasurementAt(m);
            EXPECT_EQ(measurement->GetMeasurementType(), 1 + m % LargeTrain::MEASUREMENT_KINDS);
            EXPECT_EQ(measurement->GetTime(), LargeTrain::MeasuredAt(index, m));
            EXPECT_EQ(measurement->IsSelected(), source->GetMeasurementAt(m)->IsSelected());
        }
        // The rpm grows by 100 per coupling: index 1 expects 1100.
        EXPECT_EQ(coupling->GetRpm().GetValue(), 1000.0 + 100 * index);
        // Tolerance types cycle through 0, 1 and 2 as the coupling index rises.
        EXPECT_EQ(coupling->GetToleranceType(), index % 3);
        EXPECT_EQ(coupling->GetToleranceTable().GetName(), QStringLiteral("Table %1").arg(index));
        EXPECT_TRUE(coupling->IsTargetsEnabled());
    }
}
}
