/*
 * Builds the largest job of each grid kind with the LargeFlatness builders, saves it, loads the
 * file into a new work, and compares a text listing of every stored value of both grids. The
 * loaded work is then saved again, and the two files must match byte for byte. Listing writes the
 * grid, then its columns and rows, then each point by place with its measurements.
 * ExpectSameListing reports at most five differing lines.
 */
#include "LargeFlatness.h"
#include "CBOPointAggregator.h"
#include "FlatnessJobTest.h"
#include "JobFileChecks.h"
#include "NextIdGuard.h"

#include <QStringList>

namespace
{
struct SLargeCase
{
    friend void PrintTo(const SLargeCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    // Answers false as soon as the model refuses a step, so an incomplete job stops the test
    // before any save.
    bool (*build)(CBOOmbrelWork&);
    // Expected totals: 12 x 12 = 144, 5 rings by 28 rays = 140, and 100 positions; fixed holds how
    // many points each grid may fix.
    int points;
    int fixed;
};

const SLargeCase largeCases[] = {
    {"Rectangular12x12", &LargeFlatness::BuildRectangular, 144, 3},
    {"Circular5x28", &LargeFlatness::BuildCircular, 140, 3},
    {"Line100", &LargeFlatness::BuildStraightness, 100, 2},
};

QString Number(double value)
{
    // Seventeen significant digits identify every double exactly, so a value that changes in its
    // last bit shows as a differing line.
    return QString::number(value, 'g', 17);
}

QString ValueText(const CBValue& value)
{
    // Value, text and unit joined by '/', so a value that loads right but with another unit or
    // text still differs.
    return Number(value.GetValue()) + QLatin1Char('/') + value.GetText() + QLatin1Char('/') +
           QString::number(value.GetUnit());
}

// Every stored value of the grid, one line each, and the names the grid
// gives: a loaded job must list as the job it was saved from.
QStringList Listing(CBOGrid& grid)
{
    QStringList lines;
    lines << QStringLiteral("grid %1 %2 fixed %3 width %4 length %5")
                 .arg(grid.GetName())
                 .arg(grid.GetGridType())
                 .arg(grid.GetFixedCount())
                 .arg(ValueText(grid.GetWidth()), ValueText(grid.GetLength()));
    for (unsigned c = 0; c < grid.GetColumnCount(); ++c)
    {
        const CBOPointAggregator* column = grid.GetColumn(int(c));
        lines << QStringLiteral("column %1 %2")
                     .arg(column->GetName(), ValueText(column->GetCoordinate()));
    }
    for (unsigned r = 0; r < grid.GetRowCount(); ++r)
    {
        const CBOPointAggregator* row = grid.GetRow(int(r));
        lines << QStringLiteral("row %1 %2").arg(row->GetName(), ValueText(row->GetCoordinate()));
    }
    // By place: the list of points keeps the order they came in, which a
    // load does not repeat.
    QList<CBOPoint*> points;
    for (unsigned c = 0; c < grid.GetColumnCount(); ++c)
    {
        // A grid with no rows still reads the point at row 0 of each column.
        for (unsigned r = 0; r < std::max(grid.GetRowCount(), 1u); ++r)
            points << grid.GetPoint(int(c), int(r));
    }
    // Visiting by place must reach as many points as the grid counts.
    EXPECT_EQ(points.size(), grid.GetPointCount());
    for (CBOPoint* point : std::as_const(points))
    {
        lines << QStringLiteral("point %1 used %2 fixed %3 offset %4 x %5 y %6 angle %7 "
                                "diameter %8 average %9/%10")
                     .arg(point->GetName())
                     .arg(point->IsUsed())
                     .arg(point->IsFixed())
                     .arg(ValueText(point->GetOffset()), ValueText(*point->GetX()),
                          ValueText(*point->GetY()), ValueText(*point->GetAngle()),
                          ValueText(*point->GetDiameter()), Number(point->GetAverage().GetX()),
                          Number(point->GetAverage().GetY()));
        for (int i = 0; i < point->GetMeasurementCount(); ++i)
        {
            const CBOMeasurement* m = point->GetMeasurement(i);
            const CBOResultXy result = m->GetResult();
            // The time is listed as milliseconds since the epoch, so the listing does not depend
            // on the local time zone.
            lines << QStringLiteral("  %1 id %2 at %3 %4 marked %5 result %6/%7")
                         .arg(m->GetType())
                         .arg(m->GetIndex())
                         .arg(QString::number(m->GetTime().toMSecsSinceEpoch()),
                              m->GetMeasurementText())
                         .arg(m->IsUsedToAverage())
                         .arg(Number(result.GetX()), Number(result.GetY()));
        }
    }
    return lines;
}

// The first lines that differ, rather than two listings of thousands of lines.
void ExpectSameListing(const QStringList& actual, const QStringList& expected)
{
    // Sizes are checked separately, because the loop compares only up to the shorter listing and
    // stops after five differences.
    EXPECT_EQ(actual.size(), expected.size());
    int differences = 0;
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()) && differences < 5; ++i)
    {
        if (actual[i] != expected[i])
        {
            ++differences;
            ADD_FAILURE() << "line " << i << "\n  " << actual[i].toStdString() << "\n  "
                          << expected[i].toStdString();
        }
    }
}

class LargeFlatnessTest : public FlatnessJobTest, public testing::WithParamInterface<SLargeCase>
{
protected:
    // Returns the bytes just written, so the two saves can be compared directly.
    QByteArray Saved(CBOOmbrelWork& work, const char* name)
    {
        EXPECT_TRUE(work.Save(Path(name))) << NewestErrorEntry();
        return ReadFile(Path(name));
    }

    NextIdGuard nextId;
};
} // namespace

TEST_P(LargeFlatnessTest, TheLargestJobSurvivesASaveAndALoad)
{
    const SLargeCase& c = GetParam();
    CBOOmbrelWork work;
    ASSERT_TRUE(c.build(work)) << NewestErrorEntry();
    CBOGrid& grid = *work.GetGrid();
    ASSERT_EQ(grid.GetPointCount(), c.points);
    ASSERT_EQ(grid.GetFixedCount(), c.fixed);
    for (CBOPoint* point : grid.GetPoints())
        ASSERT_EQ(point->GetMeasurementCount(), LargeFlatness::MEASUREMENTS);
    const QByteArray first = Saved(work, "first.omb");

    CBOOmbrelWork loaded;
    ASSERT_TRUE(loaded.Load(Path("first.omb"))) << NewestErrorEntry();
    ExpectSameListing(Listing(*loaded.GetGrid()), Listing(grid));
    // A loaded grid must come back with its full quota of fixed points, leaving no room for
    // another.
    EXPECT_FALSE(loaded.GetGrid()->CanAddFixedPoint());

    const QByteArray second = Saved(loaded, "second.omb");
    // The size check gives a short message first; the byte comparison uses operator== so a failure
    // does not print both files.
    EXPECT_EQ(second.size(), first.size());
    EXPECT_TRUE(second == first) << "the bytes differ";
}

INSTANTIATE_TEST_SUITE_P(Limits, LargeFlatnessTest, testing::ValuesIn(largeCases),
                         [](const auto& info) { return std::string(info.param.name); });
