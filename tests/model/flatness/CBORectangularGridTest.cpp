/*
 * Tests CBORectangularGrid through the FlatnessJobTest fixture, with helpers that build grids,
 * read back line coordinates and names, and check consistency. Most tests start from BuiltGrid,
 * make one edit and then compare the sorted coordinates, names and extent against numbers worked
 * out by hand. Refused edits are checked against the error ring, both for entries recorded with a
 * text id and argument and for refusals that record nothing. Further tests cover naming, index
 * lookup, copy and assignment, Dump output and the defaults of a new grid.
 */
#include "CBORectangularGrid.h"
#include "CBORectangularPoint.h"
#include "CBOTolerance.h"
#include "CBValidator.h"
#include "FlatnessJobTest.h"
#include "FlatnessTextIds.h"
#include "GridBuilding.h"

#include <QSignalSpy>

#include <functional>

namespace
{
using RectangularGridTest = FlatnessJobTest;
using Values = std::vector<double>;

// Location strings that ExpectRefusedEdit matches against the recorded refusal, so they must equal
// the text the insert methods record.
constexpr char insertColumnWhere[] = "CBORectangularGrid::InsertNewColumn( unsigned int a_iIndex )";
constexpr char insertRowWhere[] = "CBORectangularGrid::InsertNewRow( unsigned int a_iIndex )";
} // namespace

// An empty grid has an undefined width; its first column also creates row 1 and point A:1 at the
// origin, so the extent becomes 0 rather than undefined.
TEST_F(RectangularGridTest, TheFirstColumnMakesTheFirstRowAndPoint)
{
    CBORectangularGrid grid;
    EXPECT_EQ(grid.GetGridType(), 1);
    EXPECT_FALSE(grid.GetWidth().IsDefined());
    ASSERT_TRUE(grid.InsertNewColumn(0));
    EXPECT_EQ(Names(grid, false), QStringList{QStringLiteral("A")});
    EXPECT_EQ(Names(grid, true), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Coordinates(grid, false), Values{0});
    EXPECT_EQ(Coordinates(grid, true), Values{0});
    ASSERT_NE(grid.GetPoint(0, 0), nullptr);
    EXPECT_EQ(grid.GetPoint(0, 0)->GetName(), QStringLiteral("A:1"));
    EXPECT_EQ(grid.GetWidth().GetValue(), 0.0);
    EXPECT_EQ(grid.GetLength().GetValue(), 0.0);
    // Indices outside the grid, including negative ones, yield nullptr rather than a point.
    EXPECT_EQ(grid.GetPoint(1, 0), nullptr);
    EXPECT_EQ(grid.GetPoint(0, -1), nullptr);
}

// Edits of a 3 x 3 grid with columns and rows at 0, 100, 200 mm.
struct SEditCase
{
    // Lets gtest print a case by its name instead of dumping its bytes.
    friend void PrintTo(const SEditCase& c, std::ostream* os) { *os << c.name; }

    const char* name;
    // The edit under test; its result must be true for the case to pass.
    std::function<bool(CBORectangularGrid&)> edit;
    Values columns;
    Values rows;
    // Names expected after the edit: they are always relabelled from A, whatever was inserted or
    // removed.
    QStringList columnNames;
    // Expected extent along the columns, equal to the last column coordinate after the shift to
    // zero.
    double length;
    double width;
};

class RectangularGridEditTest : public RectangularGridTest,
                                public testing::WithParamInterface<SEditCase>
{
};

TEST_P(RectangularGridEditTest, KeepsTheGridArranged)
{
    const SEditCase& c = GetParam();
    // Every case starts from a fresh 3 x 3 grid, so the edits do not affect each other.
    auto grid = BuiltGrid(3, 3);
    EXPECT_TRUE(c.edit(*grid));
    EXPECT_EQ(Coordinates(*grid, false), c.columns);
    EXPECT_EQ(Coordinates(*grid, true), c.rows);
    EXPECT_EQ(Names(*grid, false), c.columnNames);
    EXPECT_EQ(grid->GetLength().GetValue(), c.length);
    EXPECT_EQ(grid->GetWidth().GetValue(), c.width);
    ExpectConsistent(*grid);
}

const QStringList ABC{"A", "B", "C"};
const QStringList ABCD{"A", "B", "C", "D"};

// Traces: InsertNewColumn(0) puts the new column halfway to the next, (0+100)/2 = 50.
// InsertNewColumn(2) after the last repeats the last spacing, 200+100 = 300. Moving column 0 to 30
// keeps it first, and the shift to zero gives 0, 70, 170. Moving it to 150 sorts it to index 1,
// giving 100, 150, 200 shifted to 0, 50, 100, and the call returns 1.
const SEditCase editCases[] = {
    {"NothingDone",
     [](CBORectangularGrid&) { return true; },
     {0, 100, 200},
     {0, 100, 200},
     ABC,
     200,
     200},
    {"InsertBetween",
     [](CBORectangularGrid& g) { return g.InsertNewColumn(0); },
     {0, 50, 100, 200},
     {0, 100, 200},
     ABCD,
     200,
     200},
    {"InsertAfterTheLast",
     [](CBORectangularGrid& g) { return g.InsertNewColumn(2); },
     {0, 100, 200, 300},
     {0, 100, 200},
     ABCD,
     300,
     200},
    {"InsertRowAfterTheLast",
     [](CBORectangularGrid& g) { return g.InsertNewRow(2); },
     {0, 100, 200},
     {0, 100, 200, 300},
     ABC,
     200,
     300},
    {"FirstColumnMovedInPlace",
     [](CBORectangularGrid& g) { return g.SetColumnCoordinate(0, LengthOf(30)) == 0; },
     {0, 70, 170},
     {0, 100, 200},
     ABC,
     170,
     200},
    {"FirstColumnMovedBetween",
     [](CBORectangularGrid& g) { return g.SetColumnCoordinate(0, LengthOf(150)) == 1; },
     {0, 50, 100},
     {0, 100, 200},
     ABC,
     100,
     200},
    {"LastRowMovedOut",
     [](CBORectangularGrid& g) { return g.SetRowCoordinate(2, LengthOf(260)) == 2; },
     {0, 100, 200},
     {0, 100, 260},
     ABC,
     200,
     260},
    {"FirstRowRemoved",
     [](CBORectangularGrid& g) { return g.RemoveRow(0); },
     {0, 100, 200},
     {0, 100},
     ABC,
     200,
     100},
    {"MiddleColumnRemoved",
     [](CBORectangularGrid& g) { return g.RemoveColumn(1); },
     {0, 200},
     {0, 100, 200},
     {"A", "B"},
     200,
     200},
    {"LastColumnRemoved",
     [](CBORectangularGrid& g) { return g.RemoveColumn(2); },
     {0, 100},
     {0, 100, 200},
     {"A", "B"},
     100,
     200},
};

// The case name becomes the test name, so each name must stay a valid identifier.
INSTANTIATE_TEST_SUITE_P(Edits, RectangularGridEditTest, testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectangularGridTest, RemovingTheFirstRowShiftsAndRenamesTheRest)
{
    // The rows become 0, 50, 120; removing row 0 leaves 50, 120, which shift to 0, 70 and are
    // renamed 1, 2.
    auto grid = BuiltGrid(2, 3);
    grid->SetRowCoordinate(1, LengthOf(50));
    grid->SetRowCoordinate(2, LengthOf(120));
    ASSERT_TRUE(grid->RemoveRow(0));
    EXPECT_EQ(Coordinates(*grid, true), (Values{0, 70}));
    EXPECT_EQ(Names(*grid, true), (QStringList{"1", "2"}));
    EXPECT_EQ(grid->GetWidth().GetValue(), 70.0);
    ExpectConsistent(*grid);
}

TEST_F(RectangularGridTest, RemovingTheLastRowTakesTheColumnsAlong)
{
    // With only one row, removing it also drops every column, leaving both extents undefined.
    auto grid = BuiltGrid(3, 1);
    ASSERT_TRUE(grid->RemoveRow(0));
    EXPECT_EQ(grid->GetColumnCount(), 0u);
    EXPECT_EQ(grid->GetPointCount(), 0);
    EXPECT_FALSE(grid->GetWidth().IsDefined());
    EXPECT_FALSE(grid->GetLength().IsDefined());
}

TEST_F(RectangularGridTest, RefusalsAreRecordedWithTheirTexts)
{
    double low = 0;
    double high = 0;
    ASSERT_TRUE(CBValidator::GetLimits(CBValidator::LimitPositiveLength, low, high));
    // The limit argument is formatted with no decimals, as the refusal text is expected to carry
    // it.
    const QString limit = QString::number(high, 'f', 0);
    struct SCase
    {
        const char* name;
        std::function<std::unique_ptr<CBORectangularGrid>()> grid;
        std::function<bool(CBORectangularGrid&)> edit;
        const char* where;
        int textId;
        QString argument;
    };
    // 99 lines is the most allowed, so a 100th is refused with argument 99. A 12 x 12 grid has 144
    // points, and another column would add 12 more, so it is refused with 144. The extent cases
    // move the last line far out so that the line appended after it lands past the
    // LimitPositiveLength high limit.
    const SCase cases[] = {
        {"no row to remove", [] { return BuiltGrid(2, 2); },
         [](CBORectangularGrid& g) { return g.RemoveRow(2); }, "CBORectangularGrid::RemoveRow",
         FlatnessTextId::RowMissing, QString()},
        {"no column to remove", [] { return BuiltGrid(2, 2); },
         [](CBORectangularGrid& g) { return g.RemoveColumn(-1); },
         "CBORectangularGrid::RemoveColumn", FlatnessTextId::ColumnMissing, QString()},
        {"a 100th column", [] { return BuiltGrid(99, 1); },
         [](CBORectangularGrid& g) { return g.InsertNewColumn(98); }, insertColumnWhere,
         FlatnessTextId::LineLimit, QStringLiteral("99")},
        {"a 100th row", [] { return BuiltGrid(1, 99); },
         [](CBORectangularGrid& g) { return g.InsertNewRow(0); }, insertRowWhere,
         FlatnessTextId::LineLimit, QStringLiteral("99")},
        {"a 145th point", [] { return BuiltGrid(12, 12); },
         [](CBORectangularGrid& g) { return g.InsertNewColumn(3); }, insertColumnWhere,
         FlatnessTextId::PointLimit, QStringLiteral("144")},
        {"a column beyond the length limit",
         []
         {
             auto g = BuiltGrid(3, 1);
             g->SetColumnCoordinate(2, LengthOf(900000));
             return g;
         },
         [](CBORectangularGrid& g) { return g.InsertNewColumn(2); }, insertColumnWhere,
         FlatnessTextId::ColumnExtentLimit, limit},
        {"a row beyond the width limit",
         []
         {
             auto g = BuiltGrid(1, 3);
             g->SetRowCoordinate(2, LengthOf(900000));
             return g;
         },
         [](CBORectangularGrid& g) { return g.InsertNewRow(2); }, insertRowWhere,
         FlatnessTextId::RowExtentLimit, limit},
    };
    for (const SCase& c : cases)
    {
        // Tags failures with the case name, since the loop runs all cases in one test.
        SCOPED_TRACE(c.name);
        // Each case builds its own grid, so a refused edit cannot leak into the next case.
        auto grid = c.grid();
        ExpectRefusedEdit(*grid, [&] { return c.edit(*grid); }, c.where, c.textId, c.argument);
    }
}

TEST_F(RectangularGridTest, AnIndexPastTheEndIsRefusedWithoutARecord)
{
    auto grid = BuiltGrid(2, 2);
    // MarkErrorRing sets the point from which RecordedSinceMark looks for new entries.
    MarkErrorRing();
    // An index past the end on a two-line grid is refused quietly, unlike the recorded refusals
    // above, and the four points stay.
    EXPECT_FALSE(grid->InsertNewColumn(3));
    EXPECT_FALSE(grid->InsertNewRow(3));
    EXPECT_FALSE(RecordedSinceMark());
    EXPECT_EQ(grid->GetPointCount(), 4);
}

TEST_F(RectangularGridTest, ASecondLineOfAOneLineGridTakesTheCrossingSpacing)
{
    // With one column, the new column takes its spacing from the crossing rows. Row 1 moved to 40
    // gives a spacing of 40, while a 1 x 1 grid has no spacing to copy and falls back to 100.
    auto grid = BuiltGrid(1, 3);
    grid->SetRowCoordinate(1, LengthOf(40));
    ASSERT_TRUE(grid->InsertNewColumn(0));
    EXPECT_EQ(Coordinates(*grid, false), (Values{0, 40})) << "as far off as row 2";
    EXPECT_EQ(grid->GetLength().GetValue(), 40.0);

    auto single = BuiltGrid(1, 1);
    ASSERT_TRUE(single->InsertNewColumn(0));
    EXPECT_EQ(Coordinates(*single, false), (Values{0, 100})) << "the default spacing";
}

TEST_F(RectangularGridTest, ARowAppendedToAOneRowGridUpdatesTheWidth)
{
    // One row gives a width of 0; appending a row at the default spacing of 100 must update the
    // width to match.
    auto grid = BuiltGrid(3, 1);
    EXPECT_EQ(grid->GetWidth().GetValue(), 0.0);
    ASSERT_TRUE(grid->InsertNewRow(0));
    EXPECT_EQ(Coordinates(*grid, true), (Values{0, 100}));
    EXPECT_EQ(grid->GetWidth().GetValue(), 100.0);
}

TEST_F(RectangularGridTest, ColumnNamesCountInBijectiveBase26)
{
    struct SCase
    {
        qint64 n;
        const char* name;
    };
    // Bijective base 26 has no zero digit. For 27, (27-1) % 26 = 0 gives A, and (27-1)/26 = 1 then
    // gives another A, so AA. Zero and negative numbers give an empty name.
    const SCase cases[] = {{1, "A"},    {26, "Z"},    {27, "AA"}, {52, "AZ"}, {53, "BA"},
                           {702, "ZZ"}, {703, "AAA"}, {0, ""},    {-5, ""}};
    for (const SCase& c : cases)
        EXPECT_EQ(CBORectangularGrid::ColumnName(c.n), QLatin1String(c.name)) << c.n;

    auto grid = BuiltGrid(2, 1);
    // The offsets are added before naming: column offset 25 makes the first column 26 (Z) and the
    // second 27 (AA), and row offset 9 makes row 1 into 10.
    grid->SetColumnNameOffset(25);
    grid->SetRowNameOffset(9);
    grid->RenameAll();
    EXPECT_EQ(Names(*grid, false), (QStringList{"Z", "AA"}));
    EXPECT_EQ(grid->GetPoint(1, 0)->GetName(), QStringLiteral("AA:10"));
}

TEST_F(RectangularGridTest, WithAutoNamingOffMovedRowsKeepTheirPlaceAndNames)
{
    auto grid = BuiltGrid(2, 3);
    // Without auto naming, a moved row is neither sorted nor shifted, and the names stay as they
    // were.
    grid->SetAutoNaming(false);
    EXPECT_EQ(grid->SetRowCoordinate(0, LengthOf(500)), 0);
    EXPECT_EQ(Coordinates(*grid, true), (Values{500, 100, 200}));
    EXPECT_EQ(Names(*grid, true), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(grid->GetWidth().GetValue(), 200.0);
    grid->SetAutoNaming(true);
    // Turning auto naming back on subtracts the first row's 500 from each row, giving 0, -400,
    // -300, and leaves the order as it is.
    EXPECT_EQ(Coordinates(*grid, true), (Values{0, -400, -300}))
        << "switching on shifts to zero but does not sort";
}

TEST_F(RectangularGridTest, FindIndexAnswersTheFirstLineNotBelow)
{
    CBORectangularGrid empty;
    // An empty grid answers -1.
    EXPECT_EQ(empty.FindRowIndex(0), -1);
    auto grid = BuiltGrid(3, 1);
    // The answer is the first column whose coordinate is not below the value: 100 gives 1 and 101
    // gives 2. A value past the last column gives the column count, 3, which is not a valid index,
    // so its coordinate is undefined and setting it returns -1.
    EXPECT_EQ(grid->FindColumnIndex(-1), 0);
    EXPECT_EQ(grid->FindColumnIndex(100), 1);
    EXPECT_EQ(grid->FindColumnIndex(101), 2);
    EXPECT_EQ(grid->FindColumnIndex(201), 3);
    EXPECT_FALSE(grid->GetColumnCoordinate(3).IsDefined());
    EXPECT_EQ(grid->SetColumnCoordinate(3, LengthOf(1)), -1);
}

TEST_F(RectangularGridTest, AddRowChecksItsPointsAndAddNewRowItsCount)
{
    auto grid = BuiltGrid(2, 1);
    QList<CBOPoint*> none;
    // AddRow refuses both an empty list and a list of null points.
    EXPECT_FALSE(grid->AddRow(none, false));
    QList<CBOPoint*> nulls{nullptr, nullptr};
    EXPECT_FALSE(grid->AddRow(nulls, false));
    // AddNewRow needs one point per column: 3 on a two-column grid is refused, and 2 is accepted.
    // A count of 0 is also accepted here.
    EXPECT_FALSE(grid->AddNewRow(LengthOf(50), 3));
    EXPECT_TRUE(grid->AddNewRow(LengthOf(50), 2));
    EXPECT_TRUE(grid->AddNewRow(LengthOf(20), 0));
    EXPECT_EQ(Coordinates(*grid, true), (Values{0, 20, 50})) << "sorted in";
    ExpectConsistent(*grid, false);

    CBORectangularGrid fresh;
    // On an empty grid, adding a column with three points creates three rows spaced 100 apart.
    EXPECT_TRUE(fresh.AddNewColumn(LengthOf(0), 3));
    EXPECT_EQ(Coordinates(fresh, true), (Values{0, 100, 200})) << "spaced by default";
}

TEST_F(RectangularGridTest, ACopyHasCopiesOfThePointsArrangedAnew)
{
    auto source = BuiltGrid(3, 2);
    source->SetName(QStringLiteral("Table"));
    source->GetPoint(1, 1)->SetName(QStringLiteral("Corner"));
    ASSERT_TRUE(source->GetPoint(2, 0)->SetFixed(true));
    source->SetColumnNameOffset(2);
    source->GetRowDimensionOffset().SetValue(12.5);
    // The copy must carry the name, names, fixed state, name offset and dimension offset, but hold
    // its own point objects that point back to the copy.
    CBORectangularGrid copy(*source);
    EXPECT_EQ(copy.GetName(), QStringLiteral("Table"));
    EXPECT_EQ(Coordinates(copy, false), Coordinates(*source, false));
    // Column name offset 2 makes the names start at the third letter.
    EXPECT_EQ(Names(copy, false), (QStringList{"C", "D", "E"}));
    EXPECT_EQ(copy.GetPoint(1, 1)->GetName(), QStringLiteral("Corner"));
    EXPECT_NE(copy.GetPoint(1, 1), source->GetPoint(1, 1));
    EXPECT_EQ(copy.GetPoint(1, 1)->GetGrid(), &copy);
    EXPECT_TRUE(copy.GetPoint(2, 0)->IsFixed());
    EXPECT_EQ(copy.GetFixedCount(), 1);
    EXPECT_EQ(copy.GetRowDimensionOffset().GetValue(), 12.5);
    ExpectConsistent(copy);

    CBORectangularGrid assigned;
    assigned.InsertNewColumn(0);
    // Assigning over a non-empty grid must emit signalModified exactly once and replace its one
    // point with the six copied ones.
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = copy;
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(assigned.GetPointCount(), 6);
    EXPECT_EQ(assigned.GetFixedCount(), 1);
    ExpectConsistent(assigned);
}

TEST_F(RectangularGridTest, DumpListsCoordinatesNamesAndEachPointOncePerWay)
{
    auto grid = BuiltGrid(2, 2);
    grid->GetPoint(1, 1)->SetName(QStringLiteral("Corner"));
    QtMessageRecorder messages;
    grid->Dump();
    const QStringList lines = messages.All();
    // Dump writes its tables through Qt messages. For a 2 x 2 grid the recorder must catch 21
    // lines, a named point shows its own name, and an unnamed one shows its column:row name.
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines[0], QStringLiteral("\t\t0\t100"));
    EXPECT_EQ(lines[1], QStringLiteral("\t\tA\tB"));
    EXPECT_EQ(lines[2], QStringLiteral("1 0"));
    EXPECT_EQ(lines[4], QStringLiteral("Widths"));
    EXPECT_EQ(lines[5], QStringLiteral("By Row"));
    EXPECT_EQ(lines[7], QStringLiteral("\t100\t100"));
    EXPECT_EQ(lines[11], QStringLiteral("Lengths"));
    EXPECT_EQ(lines[13], QStringLiteral("\t0\t100"));
    EXPECT_EQ(lines[15], QStringLiteral("By Column"));
    EXPECT_EQ(lines[18], QStringLiteral("Names By Column"));
    EXPECT_EQ(lines[20], QStringLiteral("\tA:2\tCorner"));
}

TEST_F(RectangularGridTest, ANewGridHoldsTheDefaultToleranceAndSelectsOnlyWhatExists)
{
    CBORectangularGrid grid;
    // A new grid holds one tolerance named Default that belongs to it, selected as index 0.
    ASSERT_EQ(grid.GetToleranceTable().GetCount(), 1);
    EXPECT_EQ(grid.GetToleranceTable().GetTolerance(0)->GetName(), QStringLiteral("Default"));
    EXPECT_EQ(grid.GetToleranceTable().GetTolerance(0)->GetGrid(), &grid);
    EXPECT_EQ(grid.GetSelectedTolerance(), 0u);
    EXPECT_EQ(grid.GetPointCount(), 0);
    EXPECT_EQ(grid.GetWork(), nullptr);
    EXPECT_EQ(grid.GetFixedCount(), 0);
    EXPECT_TRUE(grid.IsAutoNaming());
    EXPECT_EQ(grid.GetReferencePlane().GetGrid(), &grid);
    EXPECT_FALSE(grid.GetLatestMeasurementTime().isValid());

    QSignalSpy modified(&grid, &CBObject::signalModified);
    // SetSelectedTolerance returns false and stays silent both for the index already selected and
    // for one past the table. It succeeds only once a second tolerance exists.
    EXPECT_FALSE(grid.SetSelectedTolerance(0)) << "unchanged";
    EXPECT_FALSE(grid.SetSelectedTolerance(1)) << "no such tolerance";
    EXPECT_EQ(modified.count(), 0);
    CBOTolerance second;
    grid.GetToleranceTable().AddTolerance(second);
    EXPECT_TRUE(grid.SetSelectedTolerance(1));
    EXPECT_EQ(modified.count(), 1);
}
