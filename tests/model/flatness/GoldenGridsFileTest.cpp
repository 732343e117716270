/*
 * Loads the hand-built circular and straightness job files into a CBOOmbrelWork and checks their
 * grids, points, names and parameters. It then saves each file, and a copy of the loaded job,
 * comparing against the builder's bytes with the pinned clock's modification date. Cut or flipped
 * copies of both files must fail with the archive's error. A last test checks that CreateGrid
 * replaces the job's grid and resets the method and pattern for each kind. The fixture repeats the
 * rectangular golden fixture, except that Load takes the bytes to write.
 */
#include "CBOCircularGrid.h"
#include "CBOCircularPoint.h"
#include "CBOManualMeasurement.h"
#include "CBOMoveMeasurement.h"
#include "CBOOmbrelWork.h"
#include "CBOPointAggregator.h"
#include "CBOSensorMeasurement.h"
#include "CBOSingleLineGrid.h"
#include "FlatnessJobTest.h"
#include "GoldenGrids.h"
#include "GridBuilding.h"
#include "HistoryFixtures.h"
#include "JobFileChecks.h"
#include "NextIdGuard.h"

#include <QStringList>

#include <vector>

namespace
{
// The golden files' times are read under EST5, their user is Ada.
class GoldenGridsFileTest : public FlatnessJobTest
{
protected:
    // Every call overwrites the same "saved.omb". A failed save is a non-fatal failure, and the
    // file is still read, so the comparison also fails.
    QByteArray Saved(CBOOmbrelWork& work)
    {
        const QString path = Path("saved.omb");
        EXPECT_TRUE(work.Save(path)) << NewestErrorEntry();
        return ReadFile(path);
    }

    // The given bytes always replace "golden.omb" before the load.
    void Load(CBOOmbrelWork& work, const QByteArray& file)
    {
        WriteFile(Path("golden.omb"), file);
        ASSERT_TRUE(work.Load(Path("golden.omb"))) << NewestErrorEntry();
    }

    // Built after the base's UTC guard, so the shared golden header's time is read as EST5.
    TimeZoneGuard est{"EST5"};
    NextIdGuard nextId;
};

// The builder takes the modification date. The same function then yields both the file to load
// (MODIFIED) and the file a save must write (the clock's date).
struct SGoldenFile
{
    const char* name;
    QByteArray (*file)(const SJulian&);
};

// Each name becomes the instantiated test's suffix.
const SGoldenFile goldenFiles[] = {
    {"Circular", [](const SJulian& modified) { return GoldenCircular::File(modified); }},
    {"Straightness", [](const SJulian& modified) { return GoldenStraightness::File(modified); }},
};

std::vector<double> RingDiameters(CBOCircularGrid& grid)
{
    std::vector<double> values;
    // In a circular grid the columns are the rings, outermost first, so this yields 300, 200, 100.
    for (unsigned i = 0; i < grid.GetColumnCount(); ++i)
        values.push_back(grid.GetRingCoordinate(i).GetValue());
    return values;
}

std::vector<double> RayAngles(CBOCircularGrid& grid)
{
    std::vector<double> values;
    // The rows are the rays, in ascending angle.
    for (unsigned i = 0; i < grid.GetRowCount(); ++i)
        values.push_back(grid.GetRayCoordinate(i).GetValue());
    return values;
}

// The kinds of the point's measurements, by type code.
std::vector<int> Kinds(const CBOPoint& point)
{
    std::vector<int> kinds;
    // GetType returns the code the point frame stored before each measurement: 0 sensor, 1 manual
    // and 2 move in these files.
    for (int i = 0; i < point.GetMeasurementCount(); ++i)
        kinds.push_back(point.GetMeasurement(i)->GetType());
    return kinds;
}
} // namespace

TEST_F(GoldenGridsFileTest, TheCircularFileLoadsIntoTheWholeJob)
{
    using namespace GoldenCircular;
    CBOOmbrelWork work;
    Load(work, File());
    EXPECT_FALSE(work.IsModified());
    EXPECT_EQ(work.GetFileHeader().GetHeader().name, QStringLiteral("Plate 7"));
    EXPECT_EQ(work.GetLatestMeasurementTime(), GoldenFlatness::MoveTime());

    auto* grid = qobject_cast<CBOCircularGrid*>(work.GetGrid());
    ASSERT_NE(grid, nullptr);
    // The qobject_cast above yields null for any other grid kind, so the type was already checked;
    // the object name is checked separately.
    EXPECT_EQ(grid->objectName(), QStringLiteral("CircularGrid"));
    EXPECT_EQ(grid->GetName(), QStringLiteral("Surface plate"));
    EXPECT_EQ(grid->GetSelectedTolerance(), 1u);
    EXPECT_EQ(RingDiameters(*grid), DIAMETERS);
    EXPECT_EQ(RayAngles(*grid), ANGLES);
    // Ring names start at 'A' plus offset 2, giving C to E. Ray names are the offset 10 plus the
    // 1-based ray, giving 11 to 14.
    EXPECT_EQ(Names(*grid, false), (QStringList{"C", "D", "E"}));
    EXPECT_EQ(Names(*grid, true), (QStringList{"11", "12", "13", "14"}));
    EXPECT_EQ(grid->GetOuterDiameter().GetValue(), 300.0);
    EXPECT_EQ(grid->GetInnerDiameter().GetValue(), 100.0);
    // With diameters 300, 200 and 100, neighbouring rings lie 100 apart.
    EXPECT_EQ(grid->GetRingStep().GetValue(), 100.0) << "taken again from the inner diameter";
    EXPECT_EQ(grid->GetRingNameOffset(), RING_NAME_OFFSET);
    EXPECT_EQ(grid->GetRayNameOffset(), RAY_NAME_OFFSET);
    for (int ring = 0; ring < 3; ++ring)
    {
        for (int ray = 0; ray < 4; ++ray)
        {
            SCOPED_TRACE(testing::Message() << "ring " << ring << " ray " << ray);
            // For a circular grid GetPoint takes the ring first, then the ray.
            auto* point = qobject_cast<CBOCircularPoint*>(grid->GetPoint(ring, ray));
            ASSERT_NE(point, nullptr);
            EXPECT_EQ(point->GetName(), PointName(ring, ray));
            EXPECT_EQ(point->GetDiameter()->GetValue(), DIAMETERS[ring]);
            EXPECT_EQ(point->GetAngle()->GetValue(), ANGLES[ray]);
            // A ray's row lists its points by ring index, and it must hold the same objects as the
            // grid.
            EXPECT_EQ(grid->GetRow(ray)->GetPoints().value(ring), point);
        }
    }
    // C:11 (ring 0, ray 0) holds the sensor measurement. D:12 (ring 1, ray 1) holds the manual and
    // the move one, and E:13 (ring 2, ray 2) is the one fixed point.
    EXPECT_EQ(Kinds(*grid->GetPoint(0, 0)), (std::vector<int>{0}));
    EXPECT_EQ(Kinds(*grid->GetPoint(1, 1)), (std::vector<int>{1, 2}));
    EXPECT_TRUE(grid->GetPoint(2, 2)->IsFixed());
    EXPECT_EQ(grid->GetFixedCount(), 1);
    // Ring 0 has radius 150, so the point at 90 degrees has X 150. The tolerance absorbs
    // trigonometric rounding.
    EXPECT_NEAR(grid->GetPoint(0, 1)->GetX()->GetValue(), 150.0, 1e-9) << "angle 90 lies on +X";

    CBOMeasurementParameters& parameters = work.GetParameters().GetMeasurementParameters();
    EXPECT_EQ(parameters.GetGridType(), 2);
    EXPECT_EQ(parameters.GetMeasurementMethod(), 10);
    EXPECT_EQ(parameters.GetMeasurementPattern(), 8);
    EXPECT_EQ(CBOMeasurement::GetNextId(), GoldenFlatness::NEXT_ID);
}

TEST_F(GoldenGridsFileTest, TheStraightnessFileLoadsIntoTheWholeJob)
{
    using namespace GoldenStraightness;
    CBOOmbrelWork work;
    Load(work, File());
    EXPECT_FALSE(work.IsModified());

    auto* grid = qobject_cast<CBOSingleLineGrid*>(work.GetGrid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->objectName(), QStringLiteral("SingleLineGrid"));
    // A single line has 4 columns and no rows, so every point is addressed as (i, 0).
    ASSERT_EQ(grid->GetColumnCount(), 4u);
    EXPECT_EQ(grid->GetRowCount(), 0u);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(grid->GetColumnCoordinate(i).GetValue(), POSITIONS[i]) << i;
    // With descending names the four points count down from offset 5 plus 4: 9, 8, 7, 6.
    EXPECT_EQ(Names(*grid, false), (QStringList{"9", "8", "7", "6"}));
    EXPECT_EQ(grid->GetPoint(1, 0)->GetName(), QStringLiteral("8"));
    EXPECT_TRUE(grid->IsDescendingNames());
    EXPECT_EQ(grid->GetNameOffset(), NAME_OFFSET);
    EXPECT_EQ(grid->GetDimensionOffset().GetValue(), DIMENSION_OFFSET);
    EXPECT_EQ(grid->GetLength().GetValue(), 400.0);
    // A line has only a length, so no width is defined.
    EXPECT_FALSE(grid->GetWidth().IsDefined());

    EXPECT_EQ(Kinds(*grid->GetPoint(0, 0)), (std::vector<int>{0}));
    EXPECT_EQ(Kinds(*grid->GetPoint(1, 0)), (std::vector<int>{1, 2}));
    EXPECT_TRUE(grid->GetPoint(0, 0)->IsFixed());
    EXPECT_TRUE(grid->GetPoint(3, 0)->IsFixed());
    // Both ends are stored as fixed, which reaches the line's limit of two.
    EXPECT_EQ(grid->GetFixedCount(), 2);
    EXPECT_FALSE(grid->CanAddFixedPoint()) << "a line fixes two points at most";

    CBOOmbrelParameters& parameters = work.GetParameters();
    EXPECT_EQ(parameters.GetMeasurementParameters().GetGridType(), 3);
    EXPECT_EQ(parameters.GetMeasurementParameters().GetMeasurementMethod(), 1);
    EXPECT_EQ(parameters.GetMeasurementParameters().GetMeasurementPattern(), 14);
    EXPECT_EQ(parameters.GetResultsParameters().GetAxisSelection(), 0);
}

class GoldenGridsSaveTest : public GoldenGridsFileTest,
                            public ::testing::WithParamInterface<SGoldenFile>
{
};

TEST_P(GoldenGridsSaveTest, TheLoadedFileSavesByteForByte)
{
    CBOOmbrelWork work;
    Load(work, GetParam().file(GoldenFlatness::MODIFIED));
    const QByteArray written = Saved(work);
    // Only the modification date differs from the loaded file, because the save stamps it from the
    // pinned clock.
    EXPECT_EQ(Hex(written), Hex(GetParam().file(JulianOf(clock.Now()))));
    EXPECT_FALSE(work.IsModified());
}

TEST_P(GoldenGridsSaveTest, ACopyOfTheLoadedJobSavesTheSameArchive)
{
    CBOOmbrelWork work;
    Load(work, GetParam().file(GoldenFlatness::MODIFIED));
    CBOOmbrelWork copy(&work);
    // The copy does not take the header, so it is set before the save to match the file's header
    // bytes.
    copy.SetFileHeader(work.GetFileHeader());
    const QByteArray written = Saved(copy);
    EXPECT_EQ(Hex(written), Hex(GetParam().file(JulianOf(clock.Now()))));
    EXPECT_EQ(copy.GetGrid()->GetFixedCount(), work.GetGrid()->GetFixedCount());
}

INSTANTIATE_TEST_SUITE_P(GoldenGrids, GoldenGridsSaveTest, ::testing::ValuesIn(goldenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Cuts and byte flips of the golden files: each fails the load with the
// archive's error, and nothing crashes or hangs.
class GoldenGridsCorruptionTest : public GoldenGridsFileTest,
                                  public ::testing::WithParamInterface<Corruption>
{
};

TEST_P(GoldenGridsCorruptionTest, FailsTheLoadWithTheArchivesError)
{
    // rfind with position 0 tests for the prefix. Every name not starting with "Circular" is built
    // from the straightness file.
    WriteFile(Path("corrupt.omb"), GetParam().Applied(GetParam().name.rfind("Circular", 0) == 0
                                                          ? GoldenCircular::File()
                                                          : GoldenStraightness::File()));
    CBOOmbrelWork work;
    EXPECT_FALSE(work.Load(Path("corrupt.omb")));
    EXPECT_TRUE(IsArchiveError(work.GetLastError(false))) << NewestErrorEntry();
}

namespace
{
// The corruptions of both files, each named after its file.
std::vector<Corruption> BothFilesCorrupted()
{
    std::vector<Corruption> cases;
    // Both files begin with GoldenFlatness::Header(), so its size marks the archive start in each.
    const qsizetype archiveStart = GoldenFlatness::Header().size();
    for (const auto& [prefix, file] : {std::pair{"Circular", GoldenCircular::File()},
                                       std::pair{"Straightness", GoldenStraightness::File()}})
    {
        for (Corruption corruption : Corruptions(file, archiveStart))
        {
            // The prefix keeps the test names of the two files apart and tells the test which file
            // to corrupt.
            corruption.name = prefix + corruption.name;
            cases.push_back(corruption);
        }
    }
    return cases;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(GoldenGrids, GoldenGridsCorruptionTest,
                         ::testing::ValuesIn(BothFilesCorrupted()),
                         [](const auto& info) { return info.param.name; });

TEST_F(GoldenGridsFileTest, TheWorkMakesEachGridKindWithItsRules)
{
    const struct
    {
        int type;
        const char* objectName;
        int method;
        int pattern;
    } cases[] = {{2, "CircularGrid", 8, 11}, {3, "SingleLineGrid", 0, 14}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.objectName);
        CBOOmbrelWork work;
        // A rectangular grid (type 1) is made first, so each case checks that the second call
        // replaces it and the job still holds one grid.
        ASSERT_NE(work.CreateGrid(1), nullptr);
        CBOGrid* grid = work.CreateGrid(c.type);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(work.GetGridCount(), 1);
        EXPECT_EQ(grid->GetGridType(), c.type);
        EXPECT_EQ(grid->objectName(), QLatin1String(c.objectName));
        EXPECT_EQ(grid->GetWork(), &work);
        const CBOMeasurementParameters& measurement =
            work.GetParameters().GetMeasurementParameters();
        EXPECT_EQ(measurement.GetMeasurementMethod(), c.method);
        EXPECT_EQ(measurement.GetMeasurementPattern(), c.pattern);
    }
}
