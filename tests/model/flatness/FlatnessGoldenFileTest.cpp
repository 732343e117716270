/*
 * Checks that a hand-built rectangular flatness job file loads into a complete CBOOmbrelWork,
 * saves back byte for byte, and refuses corrupted copies. Each test writes GoldenFlatness::File()
 * into the temporary folder from FlatnessJobTest, loads it, and compares loaded values or saved
 * bytes against the same builders. Each save stamps its modification date from the pinned clock,
 * so the expected bytes are rebuilt with JulianOf(clock.Now()) in place of MODIFIED. The EST5
 * guard and NextIdGuard live for the whole fixture, because header times are read in local time
 * and a load changes the process-wide next measurement id.
 */
#include "CBOManualMeasurement.h"
#include "CBOMoveMeasurement.h"
#include "CBOOmbrelWork.h"
#include "CBORectangularGrid.h"
#include "CBORectangularPoint.h"
#include "CBOSensorMeasurement.h"
#include "CBOTolerance.h"
#include "FlatnessJobTest.h"
#include "GoldenFlatness.h"
#include "GridBuilding.h"
#include "HistoryFixtures.h"
#include "JobFileChecks.h"
#include "NextIdGuard.h"
#include "ZoneAccessCounter.h"

namespace
{
// The golden file's times are read under EST5, its user is Ada.
class FlatnessGoldenFileTest : public FlatnessJobTest
{
protected:
    // Every call overwrites the same "saved.omb" and returns what is on disk. A failed save is
    // recorded as a non-fatal failure with the newest error entry, and the file is still read, so
    // the byte comparison that follows also fails.
    QByteArray Saved(CBOOmbrelWork& work)
    {
        const QString path = Path("saved.omb");
        EXPECT_TRUE(work.Save(path)) << NewestErrorEntry();
        return ReadFile(path);
    }

    // The loaded golden file.
    void Load(CBOOmbrelWork& work)
    {
        // The bytes are always rewritten first, so each test loads a fresh copy of the builder's
        // output.
        WriteFile(Path("golden.omb"), GoldenFlatness::File());
        ASSERT_TRUE(work.Load(Path("golden.omb"))) << NewestErrorEntry();
    }

    // Members are built after the base class, so this guard is set after the base's UTC guard. The
    // header's time is then read as EST5: HEADER_TIME is the move measurement's UTC second plus 5
    // h.
    TimeZoneGuard est{"EST5"};
    NextIdGuard nextId;
};

void ExpectPair(const CBOResultXy& pair, double x, double y)
{
    // EXPECT_DOUBLE_EQ allows four ULPs, so computed averages such as -298.5 match exactly enough.
    EXPECT_DOUBLE_EQ(pair.GetX(), x);
    EXPECT_DOUBLE_EQ(pair.GetY(), y);
}
} // namespace

TEST_F(FlatnessGoldenFileTest, TheGoldenFileLoadsIntoTheWholeJob)
{
    using namespace GoldenFlatness;
    CBOOmbrelWork work;
    Load(work);
    EXPECT_FALSE(work.IsModified());

    const CBQuorvaneAxoFile::SHeader& header = work.GetFileHeader().GetHeader();
    EXPECT_EQ(header.name, QStringLiteral("Plate 7"));
    EXPECT_EQ(header.user, QStringLiteral("Ada"));
    EXPECT_EQ(header.comment, QStringLiteral("Gr\u00FC\u00DFe"));
    // The header stores whole seconds, while MoveTime carries 535 ms, so only the seconds are
    // compared.
    EXPECT_EQ(header.time.toSecsSinceEpoch(), MoveTime().toSecsSinceEpoch());
    EXPECT_EQ(work.GetFileHeader().GetUserStrings().user5, QStringLiteral("Hall 5"));
    EXPECT_EQ(work.GetId(), QStringLiteral("ID9"));
    EXPECT_EQ(work.GetCreatingDeviceId(), QStringLiteral("OB-0001"));
    // The newest of the three measurements is the move one, stamped 120000 ms after the sensor
    // one.
    EXPECT_EQ(work.GetLatestMeasurementTime(), MoveTime());

    ASSERT_EQ(work.GetGridCount(), 1);
    auto* grid = qobject_cast<CBORectangularGrid*>(work.GetGrid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetWork(), &work);
    EXPECT_EQ(grid->GetName(), QStringLiteral("Surface plate"));
    ASSERT_EQ(grid->GetToleranceTable().GetCount(), 2);
    // Index 1 is the second table entry, "Fine". Its limit frame gives threshold 0.02 at (1, 0).
    EXPECT_EQ(grid->GetSelectedTolerance(), 1u);
    const CBOTolerance* fine = grid->GetToleranceTable().GetTolerance(1);
    EXPECT_EQ(fine->GetName(), QStringLiteral("Fine"));
    EXPECT_FALSE(fine->IsAutomatic());
    EXPECT_DOUBLE_EQ(fine->GetThreshold(1, 0), 0.02);

    // false selects the columns A to C and true the rows 1 and 2, matching the grid frame's 2 rows
    // by 3 columns.
    EXPECT_EQ(Coordinates(*grid, false), (std::vector<double>{0, 100, 200}));
    EXPECT_EQ(Coordinates(*grid, true), (std::vector<double>{0, 100}));
    EXPECT_EQ(Names(*grid, false), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Names(*grid, true), (QStringList{"1", "2"}));
    // The length spans the columns from 0 to 200 and the width the rows from 0 to 100. The 5 is
    // the column dimension offset written into the grid frame.
    EXPECT_EQ(grid->GetLength().GetValue(), 200.0);
    EXPECT_EQ(grid->GetWidth().GetValue(), 100.0);
    EXPECT_EQ(grid->GetColumnDimensionOffset().GetValue(), 5.0);
    ExpectConsistent(*grid);

    // GetPoint takes the column first: (1, 0) below is B:1.
    CBOPoint* a1 = grid->GetPoint(0, 0);
    ASSERT_EQ(a1->GetMeasurementCount(), 1);
    auto* sensor = qobject_cast<CBOSensorMeasurement*>(a1->GetMeasurement(0));
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetIndex(), SENSOR_ID);
    EXPECT_EQ(sensor->GetExtend().GetTubeCount(), 2);
    // The sensor measurement is the point's only one, so its result is the average.
    ExpectPair(a1->GetAverage(), 1.0, -298.5);

    CBOPoint* b1 = grid->GetPoint(1, 0);
    ASSERT_EQ(b1->GetMeasurementCount(), 2);
    EXPECT_NE(qobject_cast<CBOManualMeasurement*>(b1->GetMeasurement(0)), nullptr);
    auto* move = qobject_cast<CBOMoveMeasurement*>(b1->GetMeasurement(1));
    ASSERT_NE(move, nullptr);
    // The move measurement is stored unmarked, so only the manual one (5, 7) enters the average.
    // Its time still counts as the point's latest.
    EXPECT_FALSE(move->IsUsedToAverage());
    EXPECT_EQ(move->GetTime(), MoveTime());
    ExpectPair(b1->GetAverage(), 5, 7);
    EXPECT_EQ(b1->GetLatestTime(), MoveTime()) << "unmarked measurements count for the time";

    // C:1 is the only point stored as fixed, so the count is 1.
    EXPECT_TRUE(grid->GetPoint(2, 0)->IsFixed());
    EXPECT_EQ(grid->GetFixedCount(), 1);
    EXPECT_FALSE(grid->GetPoint(0, 1)->IsUsed());
    EXPECT_EQ(grid->GetPoint(1, 1)->GetName(), QStringLiteral("Corner"));
    EXPECT_TRUE(grid->GetPoint(1, 1)->IsNameSetByHand());
    // C:2 has no measurements, so its average stays undefined. Result 3 still carries the stored
    // 0.5 mm offset as Y.
    ExpectPair(grid->GetPoint(2, 1)->GetResult(3), 0, 0.5);
    EXPECT_FALSE(grid->GetPoint(2, 1)->GetAverage().IsDefined());

    CBOOmbrelParameters& parameters = work.GetParameters();
    // These values come from the golden Parameters frame and differ from the defaults.
    EXPECT_EQ(parameters.GetResultsParameters().GetZeroMode(), 2);
    EXPECT_EQ(parameters.GetResultsParameters().GetAxisSelection(), 0);
    EXPECT_EQ(parameters.GetMeasurementParameters().GetMeasurementMethod(), 1);
    EXPECT_EQ(parameters.GetMeasurementParameters().GetMeasurementPattern(), 3);
    EXPECT_EQ(parameters.GetMeasurementParameters().GetGridType(), 1);
    EXPECT_EQ(parameters.GetMeasurementParameters().GetExtend().GetTubeCount(), 1);
    ASSERT_EQ(parameters.GetGeneralParameters().GetNamedValues().size(), 1);
    // The next measurement id is read from the parameters frame during the load.
    EXPECT_EQ(CBOMeasurement::GetNextId(), NEXT_ID);
}

// With TZ unset every local-time conversion looks at the zone file; the
// measurements keep their times in UTC and the points their latest, so only
// the header's time does.
TEST_F(FlatnessGoldenFileTest, TheGoldenFileLoadsWithoutAZoneLookupPerObject)
{
    WriteFile(Path("golden.omb"), GoldenFlatness::File());
    // The TZ variable is unset only for this test's scope, on top of the fixture's EST5 guard.
    const TimeZoneGuard unset(nullptr);
    const auto counts = ZoneAccessCounter::CountLoad<CBOOmbrelWork>(Path("golden.omb"));
    ASSERT_TRUE(counts.loaded) << NewestErrorEntry();
    // Per-object conversions would make the load's count grow with the number of measurements.
    // Here it may not exceed the header's count.
    EXPECT_LE(counts.load, counts.header);
}

TEST_F(FlatnessGoldenFileTest, TheLoadedGoldenFileSavesByteForByte)
{
    CBOOmbrelWork work;
    Load(work);
    const QByteArray written = Saved(work);
    // Only the modification date differs from the loaded file, because the save stamps it from the
    // pinned clock. A save also clears the modified flag.
    EXPECT_EQ(Hex(written), Hex(GoldenFlatness::File(JulianOf(clock.Now()))));
    EXPECT_FALSE(work.IsModified());
}

TEST_F(FlatnessGoldenFileTest, OmittedMeasurementsAreLeftOutOfOneSaveOnly)
{
    CBOOmbrelWork work;
    Load(work);
    // The flag covers one save only. That save writes header time 0 and leaves out measurements
    // and tubes; afterwards the flag is cleared, and the next save writes the whole file again.
    work.SetMeasurementsOmitted(true);
    const QByteArray omitted = Saved(work);
    EXPECT_EQ(Hex(omitted), Hex(GoldenFlatness::OmittedFile(JulianOf(clock.Now()))));
    EXPECT_FALSE(work.AreMeasurementsOmitted());
    EXPECT_EQ(work.GetGrid()->GetPoint(1, 0)->GetMeasurementCount(), 2) << "the job keeps them";

    const QByteArray whole = Saved(work);
    EXPECT_EQ(Hex(whole), Hex(GoldenFlatness::File(JulianOf(clock.Now()))));
}

TEST_F(FlatnessGoldenFileTest, ACopyOfTheLoadedJobSavesTheSameArchive)
{
    CBOOmbrelWork work;
    Load(work);
    // Copying from the pointer leaves the header empty. It must be set before the save, or the
    // header bytes would differ.
    CBOOmbrelWork copy(&work);
    EXPECT_TRUE(copy.GetFileHeader().GetHeader().name.isNull()) << "the header is not copied";
    EXPECT_EQ(copy.GetParameters().GetMeasurementParameters().GetGridType(), 1);
    copy.SetFileHeader(work.GetFileHeader());
    const QByteArray written = Saved(copy);
    EXPECT_EQ(Hex(written), Hex(GoldenFlatness::File(JulianOf(clock.Now()))));
}

// Cuts and byte flips of the golden file: each fails the load with the
// archive's error, and nothing crashes or hangs.
class FlatnessGoldenFileCorruptionTest : public FlatnessGoldenFileTest,
                                         public ::testing::WithParamInterface<Corruption>
{
};

TEST_P(FlatnessGoldenFileCorruptionTest, FailsTheLoadWithTheArchivesError)
{
    // Each parameter cuts or flips the golden bytes. Only the archive part after the header is
    // targeted, as set up in the instantiation below.
    WriteFile(Path("corrupt.omb"), GetParam().Applied(GoldenFlatness::File()));
    CBOOmbrelWork work;
    EXPECT_FALSE(work.Load(Path("corrupt.omb")));
    // The failure must be reported as the archive's error, not any other kind.
    EXPECT_TRUE(IsArchiveError(work.GetLastError(false))) << NewestErrorEntry();
}

// The header size marks where the archive starts. Each corruption's name becomes the test name
// suffix.
INSTANTIATE_TEST_SUITE_P(GoldenFile, FlatnessGoldenFileCorruptionTest,
                         ::testing::ValuesIn(Corruptions(GoldenFlatness::File(),
                                                         GoldenFlatness::Header().size())),
                         [](const auto& info) { return info.param.name; });
