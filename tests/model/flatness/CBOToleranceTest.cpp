/*
 * Tests tolerances and tolerance tables through their public calls only. Thresholds are read back
 * from the limit that the automatic switch makes active. QSignalSpy counts signalModified to check
 * that each change emits one signal. Archive tests write an object, compare its bytes as hex
 * against a frame from the fixtures, then read that frame back into a fresh object. Table tests
 * cover the default contents, loading from good and bad frames, assignment into a table that
 * already has a grid, and removal.
 */
#include "CBOTolerance.h"
#include "ArchiveBuffers.h"
#include "CBORectangularGrid.h"
#include "CBOToleranceTable.h"
#include "FlatnessJobTest.h"
#include "ToleranceFixtures.h"
#include "Undefined.h"

#include <QSignalSpy>

namespace
{
using ToleranceTest = FlatnessJobTest;
// Short name for the undefined value, which the cases expect to pass through the threshold
// calculation unchanged.
constexpr double U = UNDEFINED_DOUBLE;

// Compares all five thresholds of one axis. The streamed text names the axis and the index, so a
// failing check inside a loop says which threshold differed. Index 4 is expected to be -1 in every
// case in this file.
void ExpectThresholds(const CBOTolerance& tolerance, int axis, std::array<double, 5> expected)
{
    for (int k = 0; k < 5; ++k)
        EXPECT_DOUBLE_EQ(tolerance.GetThreshold(axis, k), expected[std::size_t(k)])
            << "axis " << axis << " threshold " << k;
}
} // namespace

TEST_F(ToleranceTest, ThresholdsFollowTheActiveLimit)
{
    struct SCase
    {
        const char* name;
        double limit;
        std::array<double, 5> thresholds;
    };
    // The thresholds are the absolute value of the limit times 1, 1/2, 1/4 and 1/10. For example,
    // -2.0 gives 2.0, 1.0, 0.5 and 0.2. A limit of 1e-8 comes out as four zeros, and an undefined
    // limit gives four undefined values.
    const SCase cases[] = {
        {"one mm", 1.0, {1.0, 0.5, 0.25, 0.1, -1}},
        {"negative", -2.0, {2.0, 1.0, 0.5, 0.2, -1}},
        {"below the float epsilon", 1e-8, {0, 0, 0, 0, -1}},
        {"undefined", U, {U, U, U, U, -1}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBOTolerance tolerance;
        tolerance.SetAutomatic(false);
        tolerance.SetManualLimitValue(c.limit, 1);
        ExpectThresholds(tolerance, 1, c.thresholds);
        // Only axis 1 was given a limit, so axis 0 keeps undefined thresholds.
        ExpectThresholds(tolerance, 0, {U, U, U, U, -1});
    }
}

TEST_F(ToleranceTest, TheSwitchChoosesWhichLimitsAreActive)
{
    CBOTolerance tolerance;
    // A new tolerance starts automatic, so the manual limit set next is stored but does not yet
    // drive any thresholds.
    EXPECT_TRUE(tolerance.IsAutomatic());
    tolerance.SetManualLimitValue(1.0, 1);
    // The manual limit is not active yet.
    ExpectThresholds(tolerance, 1, {U, U, U, U, -1});
    // Counts the emissions from here on, so the first switch to manual must count exactly one.
    QSignalSpy modified(&tolerance, &CBObject::signalModified);
    tolerance.SetAutomatic(false);
    EXPECT_EQ(modified.count(), 1);
    ExpectThresholds(tolerance, 1, {1.0, 0.5, 0.25, 0.1, -1});
    // Setting the switch to the value it already has must not emit again.
    tolerance.SetAutomatic(false);
    EXPECT_EQ(modified.count(), 1) << "no change, no signal";
    // SetLimitValue writes into whichever limit is active. With the switch on manual, the 2.0
    // lands in the manual limit, and GetActiveLimit returns that limit's own address.
    tolerance.SetLimitValue(2.0, 1);
    EXPECT_EQ(tolerance.GetManualLimit(1).GetValue(), 2.0) << "the active limit is the manual one";
    EXPECT_EQ(tolerance.GetActiveLimit(1), &tolerance.GetManualLimit(1));
}

TEST_F(ToleranceTest, AxisTwoTakesTheDefinedOrTheLargerLimit)
{
    struct SCase
    {
        double limit0, limit1;
        int chosen;
    };
    // Each case is {axis-0 limit, axis-1 limit, axis that axis 2 should follow}. An undefined
    // limit loses to a defined one. Otherwise the larger magnitude wins, so -3.0 beats 2.0. On a
    // tie, such as 2.0 against 2.0, axis 1 is taken.
    const SCase cases[] = {{U, 1.0, 1}, {1.0, U, 0}, {2.0, -3.0, 1}, {-3.0, 2.0, 0}, {2.0, 2.0, 1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.limit0 << " " << c.limit1);
        CBOTolerance tolerance;
        tolerance.SetAutomaticLimitValue(c.limit0, 0);
        tolerance.SetAutomaticLimitValue(c.limit1, 1);
        EXPECT_EQ(tolerance.GetActiveLimit(2), tolerance.GetActiveLimit(c.chosen));
    }
    CBOTolerance tolerance;
    // Axis 3 is out of range and yields a null pointer rather than a limit.
    EXPECT_EQ(tolerance.GetActiveLimit(3), nullptr);
}

TEST_F(ToleranceTest, ACopyTakesNameLimitsAndSwitchButNoGrid)
{
    CBOTolerance source;
    source.SetName(QStringLiteral("Tight"));
    source.SetManualLimitValue(0.5, 1);
    source.SetAutomaticLimitValue(0.7, 0);
    source.SetAutomatic(false);
    CBORectangularGrid grid;
    source.SetGrid(&grid);
    // Constructing from a pointer copies the name, the switch and both sets of limits, but not the
    // grid. The thresholds follow the copied manual limit of 0.5: 0.5, 0.25, 0.125, 0.05.
    CBOTolerance copy(&source);
    EXPECT_EQ(copy.GetName(), QStringLiteral("Tight"));
    EXPECT_FALSE(copy.IsAutomatic());
    EXPECT_EQ(copy.GetManualLimit(1).GetValue(), 0.5);
    EXPECT_EQ(copy.GetAutomaticLimit(0).GetValue(), 0.7);
    EXPECT_EQ(copy.GetGrid(), nullptr);
    ExpectThresholds(copy, 1, {0.5, 0.25, 0.125, 0.05, -1});

    CBOTolerance assigned;
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    // Copying several fields by assignment must still emit signalModified only once.
    assigned = source;
    EXPECT_EQ(modified.count(), 1) << "one signal for the whole assignment";
    EXPECT_FALSE(assigned.IsAutomatic());
}

TEST_F(ToleranceTest, ATolerancesFrameHoldsAxisOneFirst)
{
    CBOTolerance tolerance;
    tolerance.SetName(QStringLiteral("T"));
    tolerance.SetManualLimitValue(1.0, 1);
    tolerance.SetManualLimitValue(0.5, 0);
    tolerance.SetAutomatic(false);
    // The expected frame holds the name, then the axis-1 pair of limits, then the automatic flag,
    // then the axis-0 pair. A set limit carries empty text, while the undefined ones carry none.
    const QByteArray expected =
        ToleranceFrame(u"T", LimitFrame(Bits::One, u""), LimitFrame(Bits::Undefined), false,
                       LimitFrame(Bits::Half, u""), LimitFrame(Bits::Undefined));
    // Both sides are turned into hex, so a mismatch prints as readable bytes.
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(tolerance.Serialize(ar)); })),
              Hex(expected));

    // Reading the same bytes must succeed and consume them all, which checks that the writer and
    // the reader agree on the field order.
    Reader reader(expected);
    CBOTolerance read;
    ASSERT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.GetName(), QStringLiteral("T"));
    EXPECT_FALSE(read.IsAutomatic());
    EXPECT_EQ(read.GetActiveLimit(0)->GetValue(), 0.5);
    ExpectThresholds(read, 1, {1.0, 0.5, 0.25, 0.1, -1});
}

TEST_F(ToleranceTest, ANewTableHoldsOneDefaultTolerance)
{
    CBOToleranceTable table;
    // A new table is not empty: it holds one tolerance named Default. FindTolerance returns its
    // index, or -1 for a name that is not in the table.
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.GetTolerance(0)->GetName(), QStringLiteral("Default"));
    EXPECT_EQ(table.FindTolerance(QStringLiteral("Default")), 0);
    EXPECT_EQ(table.FindTolerance(QStringLiteral("Other")), -1);
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(table.Serialize(ar)); })),
              Hex(ToleranceTableFrame(1, UnsetToleranceFrame(u"Default"))));
}

TEST_F(ToleranceTest, ALoadedTableHoldsExactlyTheStoredTolerances)
{
    struct SCase
    {
        const char* name;
        QByteArray frame;
        int count;
        bool ok;
    };
    // A frame with a count of 0 loads no tolerances, and the default one is not added back. A
    // negative count, a count larger than the bytes can hold, or a tolerance cut to 30 bytes makes
    // Serialize fail, and the table is left with no tolerances.
    const SCase cases[] = {
        {"none", ToleranceTableFrame(0, {}), 0, true},
        {"two", ToleranceTableFrame(2, UnsetToleranceFrame(u"A") + UnsetToleranceFrame(u"B")), 2,
         true},
        {"negative count", ToleranceTableFrame(-1, {}), 0, false},
        {"more than the frame holds", ToleranceTableFrame(1000000, UnsetToleranceFrame(u"A")), 0,
         false},
        {"a cut tolerance", ToleranceTableFrame(1, UnsetToleranceFrame(u"A").left(30)), 0, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader reader(c.frame);
        CBOToleranceTable table;
        EXPECT_EQ(table.Serialize(reader.ar), c.ok);
        EXPECT_EQ(table.GetCount(), c.count);
    }
}

// Assigning into a table that has a grid keeps that grid and gives it to each copied tolerance.
// The copies are new objects, not the source's pointers. The count of 2 comes from Default plus
// Manual.
TEST_F(ToleranceTest, TheTableForwardsChangesAndAssignmentCopiesIntoItsGrid)
{
    CBOToleranceTable source;
    CBOTolerance manual;
    manual.SetName(QStringLiteral("Manual"));
    source.AddTolerance(manual);
    CBORectangularGrid tableGrid;
    CBOGrid* grid = &tableGrid;
    CBOToleranceTable table;
    table.SetGrid(grid);
    table = source;
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_NE(table.GetTolerance(1), source.GetTolerance(1));
    EXPECT_EQ(table.GetTolerance(1)->GetName(), QStringLiteral("Manual"));
    EXPECT_EQ(table.GetTolerance(1)->GetGrid(), grid);
    EXPECT_EQ(table.GetGrid(), grid);

    // Renaming a tolerance that the table owns must show up as one signalModified on the table
    // itself.
    QSignalSpy modified(&table, &CBObject::signalModified);
    table.GetTolerance(1)->SetName(QStringLiteral("Renamed"));
    EXPECT_EQ(modified.count(), 1);

    // Index 2 is past the end of the two tolerances, so removal fails. Removing index 0 shifts the
    // renamed tolerance down to index 0.
    EXPECT_FALSE(table.RemoveTolerance(2));
    EXPECT_TRUE(table.RemoveTolerance(0));
    EXPECT_EQ(table.GetTolerance(0)->GetName(), QStringLiteral("Renamed"));
    table.AddTolerance(manual);
    table.AddTolerance(manual);
    // With three tolerances in the table, only the first one is kept.
    table.RemoveAllButFirst();
    EXPECT_EQ(table.GetCount(), 1);
}
