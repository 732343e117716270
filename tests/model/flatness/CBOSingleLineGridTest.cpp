/*
 * Checks CBOSingleLineGrid, a grid of one row whose columns are the positions along a line, each
 * holding one point named and placed like its column. BuiltLine adds the positions and then
 * renames them. Positions and Names read them back, and Names also checks each point against its
 * column. A table of edits checks that inserting, moving and removing keep the positions in order,
 * the names counting up or down, and the length equal to the span. Other tests cover the grid
 * interface, name offsets, refused edits and their records, the fixed-point limit, copies and
 * Dump.
 */
#include "CBOSingleLineGrid.h"
#include "CBOCircularPoint.h"
#include "CBOPointAggregator.h"
#include "CBORectangularPoint.h"
#include "CBValidator.h"
#include "FlatnessJobTest.h"
#include "FlatnessTextIds.h"
#include "TestValues.h"

#include <QSignalSpy>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace
{
using SingleLineGridTest = FlatnessJobTest;
using Values = std::vector<double>;

// Refusals on a line are recorded under these rectangular grid method signatures.
constexpr char insertCountWhere[] = "CBORectangularGrid::InsertNewColumn( unsigned int a_iIndex )";
constexpr char insertExtentWhere[] = "CBORectangularGrid::InsertNewPoint( unsigned int a_iIndex )";

// A line of positions at the coordinates given, arranged and named.
std::unique_ptr<CBOSingleLineGrid> BuiltLine(const Values& positions, bool descending = false)
{
    auto grid = std::make_unique<CBOSingleLineGrid>();
    grid->SetDescendingNames(descending);
    for (const double x : positions)
        EXPECT_TRUE(grid->AddPoint(LengthOf(x)));
    // Renaming comes after every position is added, so names follow the final order and naming
    // direction.
    grid->RenameAll();
    return grid;
}

Values Positions(CBOSingleLineGrid& grid)
{
    Values values;
    for (unsigned i = 0; i < grid.GetColumnCount(); ++i)
        values.push_back(grid.GetColumnCoordinate(i).GetValue());
    return values;
}

// The positions' names; each point is named as its position.
QStringList Names(CBOSingleLineGrid& grid)
{
    QStringList names;
    for (unsigned i = 0; i < grid.GetColumnCount(); ++i)
    {
        // Columns are indexed by int while the counts are unsigned, hence the casts.
        const QString name = grid.GetColumn(int(i))->GetName();
        EXPECT_EQ(grid.GetPoint(int(i), 0)->GetName(), name) << i;
        EXPECT_EQ(grid.GetPoint(int(i), 0)->GetX()->GetValue(),
                  grid.GetColumnCoordinate(i).GetValue());
        names << name;
    }
    EXPECT_EQ(grid.GetPointCount(), int(grid.GetColumnCount()));
    return names;
}

struct SEditCase
{
    friend void PrintTo(const SEditCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    Values before;
    bool descending;
    std::function<bool(CBOSingleLineGrid&)> edit;
    Values after;
    QStringList names;
    double length;
};

class SingleLineGridEditTest : public SingleLineGridTest,
                               public testing::WithParamInterface<SEditCase>
{
};

// InsertNewPoint(i) adds a position after position i. In an empty line the first goes to 0, after
// a single point it goes one spacing of 100 on, after the last it repeats the previous spacing,
// and between two points it takes the midpoint. Moving the first point below zero shifts the whole
// line so it starts at 0 again, and moving a point past the last one returns its new index. The
// length is the last position less the first, and descending names count down from the count.
const SEditCase editCases[] = {
    {"FirstPosition",
     {},
     false,
     [](CBOSingleLineGrid& g) { return g.InsertNewPoint(0); },
     {0},
     {"1"},
     0},
    {"SecondPositionOneSpacingOn",
     {40},
     false,
     [](CBOSingleLineGrid& g) { return g.InsertNewPoint(0); },
     {40, 140},
     {"1", "2"},
     100},
    {"AppendedAfterTheLast",
     {0, 100},
     false,
     [](CBOSingleLineGrid& g) { return g.InsertNewPoint(1); },
     {0, 100, 200},
     {"1", "2", "3"},
     200},
    {"InsertedHalfway",
     {0, 100},
     false,
     [](CBOSingleLineGrid& g) { return g.InsertNewPoint(0); },
     {0, 50, 100},
     {"1", "2", "3"},
     100},
    {"DescendingInsertedFirst",
     {0, 100, 200},
     true,
     [](CBOSingleLineGrid& g) { return g.InsertNewPoint(0); },
     {0, 50, 100, 200},
     {"4", "3", "2", "1"},
     200},
    {"DescendingInsertedBetween",
     {0, 100, 200},
     true,
     [](CBOSingleLineGrid& g) { return g.InsertNewPoint(1); },
     {0, 100, 150, 200},
     {"4", "3", "2", "1"},
     200},
    {"DescendingAppended",
     {0, 100, 200},
     true,
     [](CBOSingleLineGrid& g) { return g.InsertNewPoint(2); },
     {0, 100, 200, 300},
     {"4", "3", "2", "1"},
     300},
    {"FirstMovedBelowZeroShiftsTheLine",
     {0, 100},
     false,
     [](CBOSingleLineGrid& g) { return g.SetColumnCoordinate(0, LengthOf(-10)) == 0; },
     {0, 110},
     {"1", "2"},
     110},
    {"FirstMovedUpStays",
     {0, 100},
     false,
     [](CBOSingleLineGrid& g) { return g.SetColumnCoordinate(0, LengthOf(10)) == 0; },
     {10, 100},
     {"1", "2"},
     90},
    {"MovedPastTheLast",
     {0, 50, 100},
     false,
     [](CBOSingleLineGrid& g) { return g.SetColumnCoordinate(1, LengthOf(150)) == 2; },
     {0, 100, 150},
     {"1", "2", "3"},
     150},
    {"FirstRemovedIsNotShifted",
     {0, 50, 100},
     false,
     [](CBOSingleLineGrid& g) { return g.RemovePoint(0); },
     {50, 100},
     {"1", "2"},
     50},
    {"RemovedWithDescendingNames",
     {0, 50, 100},
     true,
     [](CBOSingleLineGrid& g) { return g.RemovePoint(2); },
     {0, 50},
     {"2", "1"},
     50},
    {"NamesTurnedToDescending",
     {0, 50, 100},
     false,
     [](CBOSingleLineGrid& g)
     {
         g.SetDescendingNames(true);
         return g.IsDescendingNames();
     },
     {0, 50, 100},
     {"3", "2", "1"},
     100},
};
} // namespace

TEST_P(SingleLineGridEditTest, KeepsTheLineArranged)
{
    const SEditCase& c = GetParam();
    auto grid = BuiltLine(c.before, c.descending);
    // Every edit must emit at least one signal; the exact count is left open.
    QSignalSpy modified(grid.get(), &CBObject::signalModified);
    ASSERT_TRUE(c.edit(*grid));
    EXPECT_EQ(Positions(*grid), c.after);
    EXPECT_EQ(Names(*grid), c.names);
    EXPECT_EQ(grid->GetLength().GetValue(), c.length);
    EXPECT_GE(modified.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Edits, SingleLineGridEditTest, testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleLineGridTest, ALineAnswersTheGridInterfaceAsOneRowOfPositions)
{
    auto grid = BuiltLine({0, 50, 100});
    EXPECT_EQ(grid->GetGridType(), 3);
    EXPECT_EQ(grid->GetMaxFixedPoints(), 2);
    // The line has no rows, yet GetPoint ignores its row argument: (1, 5) is the one point of
    // column 1.
    EXPECT_EQ(grid->GetRowCount(), 0u);
    EXPECT_EQ(grid->GetRow(0), nullptr);
    EXPECT_FALSE(grid->GetWidth().IsDefined());
    EXPECT_EQ(grid->GetPoint(1, 5), grid->GetColumn(1)->GetPoints().value(0));
    EXPECT_NE(grid->GetPoint(1, 5), nullptr);
    EXPECT_EQ(grid->GetPoint(3, 0), nullptr);
    // FindPositionIndex gives the index of the first position above the coordinate: 2 for 60,
    // which lies between 50 and 100. It gives the count 3 past the end and -1 on an empty line.
    EXPECT_EQ(grid->FindPositionIndex(60), 2);
    EXPECT_EQ(grid->FindPositionIndex(500), 3);
    EXPECT_EQ(CBOSingleLineGrid().FindPositionIndex(0), -1);
    // A missing column is answered with -1 and an undefined coordinate.
    EXPECT_EQ(grid->SetColumnCoordinate(3, LengthOf(1)), -1);
    EXPECT_FALSE(grid->GetColumnCoordinate(3).IsDefined());
}

TEST_F(SingleLineGridTest, NameOffsetsCountOnFromTheOffset)
{
    auto grid = BuiltLine({0, 50, 100});
    // Names start at the offset plus 1, here 11.
    grid->SetNameOffset(10);
    grid->RenameAll();
    EXPECT_EQ(Names(*grid), (QStringList{"11", "12", "13"}));
    // Switching to descending names renames at once, without a RenameAll.
    grid->SetDescendingNames(true);
    EXPECT_EQ(Names(*grid), (QStringList{"13", "12", "11"}));
}

TEST_F(SingleLineGridTest, RefusalsAreRecordedWithTheirTexts)
{
    double low = 0;
    double high = 0;
    // The upper end of the positive length range is the argument of the extent refusal, written
    // with no decimals.
    ASSERT_TRUE(CBValidator::GetLimits(CBValidator::LimitPositiveLength, low, high));
    struct SCase
    {
        const char* name;
        Values positions;
        std::function<bool(CBOSingleLineGrid&)> edit;
        const char* where;
        int textId;
        QString argument;
    };
    // Exactly 100 positions, the point limit, so one more insertion is refused with the argument
    // 100.
    Values hundred;
    for (int i = 0; i < 100; ++i)
        hundred.push_back(i * 10.0);
    // Appending after 900000 adds the previous spacing of 899900, which the test expects to pass
    // the length limit.
    const SCase cases[] = {
        {"no position to remove",
         {0, 100},
         [](CBOSingleLineGrid& g) { return g.RemovePoint(2); },
         "CBORectangularGrid::RemovePoint",
         FlatnessTextId::PositionMissing,
         QString()},
        {"a 101st position", hundred, [](CBOSingleLineGrid& g) { return g.InsertNewPoint(5); },
         insertCountWhere, FlatnessTextId::PointLimit, QStringLiteral("100")},
        {"a position beyond the length limit",
         {0, 100, 900000},
         [](CBOSingleLineGrid& g) { return g.InsertNewPoint(2); },
         insertExtentWhere,
         FlatnessTextId::PositionExtentLimit,
         QString::number(high, 'f', 0)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto grid = BuiltLine(c.positions);
        ExpectRefusedEdit(*grid, [&] { return c.edit(*grid); }, c.where, c.textId, c.argument);
        // A refused edit leaves every position in place.
        EXPECT_EQ(Positions(*grid), c.positions);
    }
}

TEST_F(SingleLineGridTest, AnIndexPastTheEndIsRefusedWithoutARecord)
{
    auto grid = BuiltLine({0, 100});
    MarkErrorRing();
    // Index 3 lies past the end of two positions, and a null or a circular point cannot be
    // inserted. These refusals return false without writing a record.
    EXPECT_FALSE(grid->InsertNewPoint(3));
    EXPECT_FALSE(grid->InsertPosition(nullptr));
    CBOCircularPoint circular(grid.get());
    EXPECT_FALSE(grid->InsertPosition(&circular)) << "rectangular points only";
    EXPECT_FALSE(RecordedSinceMark());
    EXPECT_EQ(grid->GetPointCount(), 2);
}

TEST_F(SingleLineGridTest, TwoPointsOfALineCanBeFixed)
{
    auto grid = BuiltLine({0, 50, 100});
    ASSERT_TRUE(grid->GetPoint(0, 0)->SetFixed(true));
    ASSERT_TRUE(grid->GetPoint(1, 0)->SetFixed(true));
    MarkErrorRing();
    // A third fixed point is refused, with the limit 2 as the argument.
    EXPECT_FALSE(grid->GetPoint(2, 0)->SetFixed(true));
    ExpectRefusal("CBOPoint::SetFixed( bool a_bFixed )", FlatnessTextId::FixedPointLimit,
                  QStringLiteral("2"));
    ASSERT_TRUE(grid->RemovePoint(0));
    EXPECT_EQ(grid->GetFixedCount(), 1) << "a removed fixed point leaves the count";
}

TEST_F(SingleLineGridTest, CopiesHaveTheSameLineAndCountTheirFixedPoints)
{
    // Descending names with offset 3 give 6, 5 and 4, and the middle point is fixed.
    auto source = BuiltLine({0, 40, 100}, true);
    source->SetNameOffset(3);
    source->GetDimensionOffset().SetValue(12.5);
    source->RenameAll();
    ASSERT_TRUE(source->GetPoint(1, 0)->SetFixed(true));
    const auto expectLikeSource = [&](CBOSingleLineGrid& grid)
    {
        EXPECT_EQ(Positions(grid), (Values{0, 40, 100}));
        EXPECT_EQ(Names(grid), (QStringList{"6", "5", "4"}));
        EXPECT_EQ(grid.GetNameOffset(), 3);
        EXPECT_TRUE(grid.IsDescendingNames());
        EXPECT_EQ(grid.GetDimensionOffset().GetValue(), 12.5);
        EXPECT_EQ(grid.GetLength().GetValue(), 100.0);
        EXPECT_TRUE(grid.GetPoint(1, 0)->IsFixed());
        EXPECT_EQ(grid.GetFixedCount(), 1);
        EXPECT_TRUE(grid.CanAddFixedPoint());
    };
    {
        SCOPED_TRACE("copy");
        CBOSingleLineGrid copy(*source);
        expectLikeSource(copy);
        // The copy has points of its own rather than the source's.
        EXPECT_NE(copy.GetPoint(0, 0), source->GetPoint(0, 0));
    }
    {
        // The assigned grid held two fixed points of its own, whose going
        // must not lower the count the copy starts from.
        SCOPED_TRACE("assignment");
        auto assigned = BuiltLine({0, 10});
        ASSERT_TRUE(assigned->GetPoint(0, 0)->SetFixed(true));
        ASSERT_TRUE(assigned->GetPoint(1, 0)->SetFixed(true));
        *assigned = *source;
        expectLikeSource(*assigned);
    }
}

TEST_F(SingleLineGridTest, DumpListsThePositionsAndTheirNames)
{
    auto grid = BuiltLine({0, 50, 100}, true);
    QtMessageRecorder recorder;
    grid->Dump();
    // Dump writes two tab-separated lines, the positions and then the names, each led by two tabs.
    EXPECT_EQ(recorder.All(), (QStringList{"\t\t0\t50\t100", "\t\t3\t2\t1"}));
}
