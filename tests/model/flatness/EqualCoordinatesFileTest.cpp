/*
 * Each case builds a whole work file byte by byte from the golden frame helpers and writes it to
 * disk. It loads the file, checks the listing of the stored grid, and then twice loads, saves and
 * reloads into fresh works, checking the listing each time. The stored measurement ids 0, 1 and 2
 * appear in every listing as 7, 8 and 9. The point marked fixed appears as fixed. Several cases
 * share one expected listing, so different ways of storing coinciding lines must all load to the
 * same grid.
 */
#include "CBOOmbrelWork.h"
#include "FlatnessJobTest.h"
#include "GoldenGrids.h"
#include "GridListing.h"
#include "JobFileChecks.h"
#include "NextIdGuard.h"

#include <vector>

// Files whose lines share a coordinate (two rows at one Y, two rays at one
// angle, two positions at one X): loaded, the lines keep their stored order,
// so every measurement stays on the point it was stored on, and a save and a
// reload keep it there.
namespace
{
using GoldenFlatness::Manual;
using GoldenFlatness::Move;
using GoldenFlatness::Sensor;
using GoldenFlatness::SPoint;

// file is a plain function pointer, so the bytes are built when the test runs, not when the table
// is initialised.
struct SEqualCase
{
    friend void PrintTo(const SEqualCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    QByteArray (*file)();
    // The grid as the file stores it (GridListing).
    const char* listing;
};

// Fills one stored point. By default it has no measurements and is not fixed.
SPoint At(const char16_t* name, double x, double y,
          std::vector<GoldenFlatness::SStoredMeasurement> measurements = {}, bool fixed = false)
{
    SPoint p{name};
    p.x = x;
    p.y = y;
    p.measurements = std::move(measurements);
    p.fixed = fixed;
    return p;
}

// Joins the point frames into a 2 by 2 grid frame. Two big-endian 32-bit values of 1 come before
// it inside the work archive, and the file header goes in front.
QByteArray Rectangular(const std::vector<QByteArray>& points)
{
    QByteArray frames;
    for (const QByteArray& point : points)
        frames += point;
    return GoldenFlatness::Header() + GoldenFlatness::WorkArchive(HexBytes().be32(1).be32(1).raw(
                                          GoldenFlatness::GridFrame(2, 2, frames)));
}

// Two rays of two rings, ray by ray; names from ring C and ray 11 on.
QByteArray Circular(const std::vector<std::pair<double, double>>& anglesAndDiameters)
{
    // The names follow ray-by-ray order. The first point gets the sensor measurement, the last
    // gets the manual and move measurements, and the second is fixed.
    const char16_t* names[] = {u"C:11", u"D:11", u"C:12", u"D:12"};
    QByteArray frames;
    for (int i = 0; i < 4; ++i)
    {
        SPoint p{names[i]};
        if (i == 0)
            p.measurements = {{0, Sensor()}};
        if (i == 3)
            p.measurements = {{1, Manual()}, {2, Move()}};
        p.fixed = i == 1;
        frames += GoldenCircular::CircularPointFrame(p, anglesAndDiameters[i].first,
                                                     anglesAndDiameters[i].second);
    }
    return GoldenFlatness::Header() +
           GoldenCircular::Archive(GoldenFlatness::MODIFIED,
                                   GoldenCircular::GridFrame(2, 2, frames));
}

// Three positions, named backwards from 8.
QByteArray Line(const std::vector<QByteArray>& points)
{
    // The frames are joined in the order given, so the first point in the vector is stored first.
    QByteArray frames;
    for (const QByteArray& point : points)
        frames += point;
    return GoldenFlatness::Header() +
           GoldenStraightness::Archive(GoldenFlatness::MODIFIED,
                                       GoldenStraightness::GridFrame(3, frames));
}

QByteArray PointAt(const SPoint& p)
{
    return GoldenFlatness::PointFrame(p);
}

// A rectangular point whose X and Y frames were swapped.
QByteArray SwappedPoint(const SPoint& p)
{
    // The point part is followed by the X frame and then the Y frame. The case that uses it
    // expects the same listing as rows that were truly stored at one Y.
    return Frame(
        ClassId::CBORectangularPoint,
        HexBytes().raw(GoldenFlatness::PointPart(p)).raw(LengthFrame(p.x)).raw(LengthFrame(p.y)));
}

// A rectangular point whose frame ends before its Y and X: both read as 0.
QByteArray CutPoint(const SPoint& p)
{
    return Frame(ClassId::CBORectangularPoint, GoldenFlatness::PointPart(p));
}

// The rectangular cases store A:1, B:1, A:2, B:2 in that order, and all three expect this listing.
constexpr char rectangularListing[] = "A:1 7\n"
                                      "A:2 8 9\n"
                                      "B:1\n"
                                      "B:2 fixed\n";
constexpr char circularListing[] = "C:11 7\n"
                                   "C:12\n"
                                   "D:11 fixed\n"
                                   "D:12 8 9\n";
constexpr char lineListing[] = "8 7\n"
                               "7 8 9\n"
                               "6 fixed\n";

const SEqualCase equalCases[] = {
    {"RectangularRowsAtOneY",
     []
     {
         return Rectangular({PointAt(At(u"A:1", 0, 0, {{0, Sensor()}})),
                             PointAt(At(u"B:1", 100, 0)),
                             PointAt(At(u"A:2", 0, 0, {{1, Manual()}, {2, Move()}})),
                             PointAt(At(u"B:2", 100, 0, {}, true))});
     },
     rectangularListing},
    {"RectangularColumnsAtOneX",
     []
     {
         return Rectangular({PointAt(At(u"A:1", 0, 0, {{0, Sensor()}})), PointAt(At(u"B:1", 0, 0)),
                             PointAt(At(u"A:2", 0, 100, {{1, Manual()}, {2, Move()}})),
                             PointAt(At(u"B:2", 0, 100, {}, true))});
     },
     rectangularListing},
    {"SwappedFramesPutTwoRowsAtOneY",
     []
     {
         return Rectangular({PointAt(At(u"A:1", 0, 0, {{0, Sensor()}})),
                             PointAt(At(u"B:1", 100, 0)),
                             SwappedPoint(At(u"A:2", 0, 100, {{1, Manual()}, {2, Move()}})),
                             PointAt(At(u"B:2", 100, 100, {}, true))});
     },
     rectangularListing},
    {"CircularRaysAtOneAngle",
     [] {
         // All four points lie at 90 degrees, so both rays share one angle while the rings differ.
         return Circular({{90, 300}, {90, 100}, {90, 300}, {90, 100}});
     },
     circularListing},
    {"CircularRingsAtOneDiameter",
     [] {
         // Every point has diameter 200, so the two rings coincide while the rays lie at 0 and 180
         // degrees.
         return Circular({{0, 200}, {0, 200}, {180, 200}, {180, 200}});
     },
     circularListing},
    {"AnAngleWithinTwoTurnsFoldsOntoAnotherRay",
     [] {
         // 450 is 360 + 90, so the second ray folds onto the first one at 90 degrees.
         return Circular({{90, 300}, {90, 100}, {450, 300}, {450, 100}});
     },
     circularListing},
    {"LinePositionsAtOneX",
     []
     {
         // Positions 7 and 6 share X 100, while 8 sits apart at 0.
         return Line({PointAt(At(u"8", 0, 0, {{0, Sensor()}})),
                      PointAt(At(u"7", 100, 0, {{1, Manual()}, {2, Move()}})),
                      PointAt(At(u"6", 100, 0, {}, true))});
     },
     lineListing},
    {"CutPointFramesPutTwoPositionsAtZero",
     []
     {
         // Both cut frames read as X 0, so all three positions end up at one coordinate.
         return Line({PointAt(At(u"8", 0, 0, {{0, Sensor()}})),
                      CutPoint(At(u"7", 100, 0, {{1, Manual()}, {2, Move()}})),
                      CutPoint(At(u"6", 100, 0, {}, true))});
     },
     lineListing},
};

class EqualCoordinatesFileTest : public FlatnessJobTest,
                                 public testing::WithParamInterface<SEqualCase>
{
protected:
    // Both guards are members, so each test runs with a time zone of EST5 and has its own next-id
    // guard.
    TimeZoneGuard est{"EST5"};
    NextIdGuard nextId;
};
} // namespace

TEST_P(EqualCoordinatesFileTest, SavesAndReloadsKeepEveryMeasurementOnItsPoint)
{
    const SEqualCase& c = GetParam();
    // The hand-built bytes go straight to disk, so the first load reads a file that no writer of
    // the model produced.
    WriteFile(Path("stored.omb"), c.file());
    CBOOmbrelWork work;
    ASSERT_TRUE(work.Load(Path("stored.omb"))) << NewestErrorEntry();
    ASSERT_NE(work.GetGrid(), nullptr);
    // This first check covers the layout as stored, before any save by the model.
    EXPECT_EQ(GridListing(*work.GetGrid()), QString::fromLatin1(c.listing));
    QString from = Path("stored.omb");
    // Each cycle saves what it loaded and reloads that save into another fresh work, so every save
    // is checked by its own reload.
    for (const char* cycle : {"first.omb", "second.omb"})
    {
        SCOPED_TRACE(cycle);
        CBOOmbrelWork loaded;
        ASSERT_TRUE(loaded.Load(from)) << NewestErrorEntry();
        ASSERT_TRUE(loaded.Save(Path(cycle))) << NewestErrorEntry();
        CBOOmbrelWork reloaded;
        ASSERT_TRUE(reloaded.Load(Path(cycle))) << NewestErrorEntry();
        EXPECT_EQ(GridListing(*reloaded.GetGrid()), QString::fromLatin1(c.listing));
        from = Path(cycle);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, EqualCoordinatesFileTest, testing::ValuesIn(equalCases),
                         [](const auto& info) { return std::string(info.param.name); });
