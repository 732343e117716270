/*
 * Tests the rotating splice manager. Alone it writes only the manager's frame, and Reset and
 * copying bring it back to that frame. Inside a fixture job, Calculate fits the fixed setup to the
 * line of the rotating setups and writes a rotating item for it into the splice table. The job
 * tests also call the manager's steps one by one: ResizeLists, CollectSetups,
 * FindBestPartnerOfReference, GetCommonPlaneIndexes, MergePlaneLists and SpliceSetup. Rotating
 * items are derived, so a run marks the splice modified but leaves its saved bytes unchanged.
 */
#include "CBHSpliceRotating.h"
#include "CBHResultType.h"
#include "SpliceFixtures.h"
#include "SpliceJobFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace
{
// A stored rotating item with laser and reference setup both 4, no plane fields and no plane list.
// It is read in before Reset so there is something to discard.
const QByteArray rotatingItem = SpliceItemFrame({4, 4, -1, -1}, 2, TransformationFrame(0.002, 0.1),
                                                TransformationFrame(0.0, 0.3), {});
} // namespace

TEST(BoreSpliceRotatingTest, ANewRotatingSplice)
{
    CBHSpliceRotating rotating;
    EXPECT_EQ(rotating.GetClassId(), 800041);
    EXPECT_STREQ(rotating.className(), "CBHSpliceRotating");
    EXPECT_STREQ(rotating.metaObject()->superClass()->className(), "CBHSpliceManager");
    // Without SetOverhaul there is no job, so there is no splice table to reach.
    EXPECT_EQ(rotating.GetOverhaul(), nullptr);
    EXPECT_EQ(rotating.GetSpliceTable(), nullptr);
    EXPECT_FALSE(rotating.IsModified());
    EXPECT_EQ(Hex(Bytes(rotating)), Hex(SpliceManagerFrame()))
        << "alone it writes only the manager's frame";
}

TEST(BoreSpliceRotatingTest, ResetSignalsAndResetsTheWorkingItem)
{
    CBHSpliceRotating rotating;
    // Loading the item first makes Reset a real change, so exactly one signalModified is expected
    // and the item must be gone from the written bytes.
    ReadWhole(rotating, SpliceManagerFrame(rotatingItem));
    QSignalSpy modified(&rotating, &CBObject::signalModified);
    rotating.Reset();
    EXPECT_EQ(Hex(Bytes(rotating)), Hex(SpliceManagerFrame()));
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(rotating.IsModified());
}

TEST(BoreSpliceRotatingTest, Copies)
{
    ExpectCopies<CBHSpliceRotating>(SpliceManagerFrame(rotatingItem),
                                    [](CBHSpliceRotating&) { return SpliceManagerFrame(); });
}

namespace
{
constexpr int ROTATING = CBHSpliceTableItem::MethodRotating;
constexpr int TWO_PLANES = CBHSpliceTableItem::MethodTwoPlanes;

using BoreSpliceRotatingJobTest = BoreStructureTestBase;

// Rotating setups R1 and R2 and the fixed setup F; planes at 0, 500 and
// 1000 mm. The bore's centre is (0.1, 0.2), (0.2, 0.0), (0.0, 0.1); the
// rotating line is the bore's line, F's is off by x 0.0001 z + 0.05 and
// y -0.0002 z + 0.1. R1 measured the first two planes, R2 the last, F all.
struct SRotatingJob
{
    enum ESetup
    {
        R1,
        F,
        R2
    };

    SRotatingJob()
    {
        // Each entry is setup, plane, x and y. At 500 mm the bore's x is 0.2 and F reads 0.1; the
        // gap 0.1 = 0.0001 * 500 + 0.05 is the X line the test later expects for F.
        Measure(job, {{R1, 0, 0.1, 0.2},
                      {R1, 1, 0.2, 0.0},
                      {R2, 2, 0.0, 0.1},
                      {F, 0, 0.05, 0.1},
                      {F, 1, 0.1, 0.0},
                      {F, 2, -0.15, 0.2}});
    }

    // The second list places the planes at 0, 500 and 1000 mm. The first has one entry per setup,
    // in ESetup order.
    CSpliceJob job{{2, 1, 2}, {0, 500, 1000}};
    // This is declared after job, so job is built before the reference into its splice is taken.
    CBHSpliceRotating& rotating = job.Splice().GetRotating();
};
} // namespace

TEST_F(BoreSpliceRotatingJobTest, AFixedSetupFittedIntoTheRotatingLine)
{
    SRotatingJob j;
    // Two runs show that a second Calculate replaces F's item instead of adding a second one.
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        EXPECT_TRUE(j.rotating.Calculate());
        EXPECT_EQ(ItemSummary(j.job.Table()),
                  (std::vector<std::array<int, 3>>{
                      {j.job.Id(SRotatingJob::F), j.job.Id(SRotatingJob::F), ROTATING}}))
            << "one item, referring to its own setup; a new run replaces it";
        CBHSpliceTableItem& item = *j.job.Table().GetItems().at(0);
        ExpectLine(item.GetTransformation(CBHSpliceTableItem::AxisX), 0.0001, 0.05);
        ExpectLine(item.GetTransformation(CBHSpliceTableItem::AxisY), -0.0002, 0.1);
    }
    // Collected setups keep ESetup order, so R2 is at index 2 and an unknown id gives -1.
    EXPECT_EQ(j.rotating.IndexOfSetup(j.job.Id(SRotatingJob::R2)), 2);
    EXPECT_EQ(j.rotating.IndexOfSetup(-1), -1);

    j.job.job.GetResultType().SetReferenceLine(1);
    const double x[] = {0.1, 0.2, 0.0};
    const double y[] = {0.2, 0.0, 0.1};
    for (int plane = 0; plane < 3; ++plane)
    {
        SCOPED_TRACE(plane);
        ExpectResult(j.job.Plane(plane).GetResult(), x[plane], y[plane]);
    }

    EXPECT_TRUE(j.rotating.RemoveRotatingItems());
    EXPECT_EQ(j.job.Table().GetItemCount(), 0);
}

TEST_F(BoreSpliceRotatingJobTest, NoRotatingItemsWhereNothingFits)
{
    using Change = std::function<void(SRotatingJob&)>;
    const struct
    {
        const char* what;
        Change change;
    } cases[] = {
        {"no rotating setup",
         [](SRotatingJob& j)
         {
             j.job.job.RemoveLaserSetupById(j.job.Id(SRotatingJob::R2));
             j.job.job.RemoveLaserSetupById(j.job.Id(SRotatingJob::R1));
         }},
        {"every counting measurement at one position",
         [](SRotatingJob& j)
         {
             // Only plane 2 is left, so every measurement stands at one position and no line can
             // be fitted.
             j.job.Plane(0).RemoveAllMeasurements();
             j.job.Plane(1).RemoveAllMeasurements();
         }},
        {"the fixed setup shares one plane only",
         [](SRotatingJob& j)
         {
             j.job.Plane(1).RemoveAllMeasurements();
             // Index 1 on plane 2 is F's reading, since R2's was measured first. With plane 1
             // empty, F then shares only plane 0 with the rotating setups.
             j.job.Plane(2).GetMeasurement(1)->Select(false);
         }},
        {"no job", [](SRotatingJob& j) { j.rotating.SetOverhaul(nullptr); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SRotatingJob j;
        // A complete rotating item for F is added before each change, so the test can see that a
        // failing Calculate still clears the earlier run's items.
        AddSplice(j.job.Table(), CompleteRotating(j.job.Id(SRotatingJob::F)));
        c.change(j);
        EXPECT_FALSE(j.rotating.Calculate());
        EXPECT_EQ(j.job.Table().GetItemCount(), 0) << "the earlier run's items are gone";
    }
}

// A fixed setup S spliced into T, which already has its complete rotating
// item, is tied to the rotating line through T: whichever item comes first
// in the table.
TEST_F(BoreSpliceRotatingJobTest, ASetupTiedThroughItsReferenceIsPassedOver)
{
    enum
    {
        R,
        S,
        T
    };
    for (const bool rotatingFirst : {false, true})
    {
        SCOPED_TRACE(rotatingFirst);
        CSpliceJob job({2, 1, 1}, {0, 500});
        Measure(job, {{R, 0, 0, 0}, {R, 1, 0, 0}, {S, 0, 0, 0}, {S, 1, 0, 0}});
        // S is spliced into T by two planes with zero lines. The loop puts this item before or
        // after T's rotating item.
        const SSplice sIntoT{job.Id(S), job.Id(T), TWO_PLANES, 0.0, 0.0, 0.0, 0.0};
        if (!rotatingFirst)
            AddSplice(job.Table(), sIntoT);
        AddSplice(job.Table(), CompleteRotating(job.Id(T)));
        if (rotatingFirst)
            AddSplice(job.Table(), sIntoT);
        CBHSpliceRotating& rotating = job.Splice().GetRotating();
        // ASSERT stops the case here, because SpliceSetup takes an index into the lists that
        // CollectSetups builds.
        ASSERT_TRUE(rotating.CollectSetups());
        // S is list index 1 and succeeds without a new item, because it already reaches the
        // rotating line through T's complete item.
        EXPECT_TRUE(rotating.SpliceSetup(S));
        EXPECT_EQ(job.Table().GetItemCount(), 2) << "nothing added";
        // T + 1 is index 3, past the three collected setups.
        EXPECT_FALSE(rotating.SpliceSetup(T + 1)) << "no setup there";
        EXPECT_FALSE(rotating.SpliceSetup(R)) << "the reference itself";
    }
}

TEST_F(BoreSpliceRotatingJobTest, ListsFollowTheJobsSetups)
{
    SRotatingJob j;
    EXPECT_EQ(j.rotating.IndexOfSetup(j.job.Id(SRotatingJob::F)), -1) << "nothing collected yet";
    EXPECT_TRUE(j.rotating.ResizeLists());
    EXPECT_EQ(j.rotating.IndexOfSetup(j.job.Id(SRotatingJob::F)), -1) << "blank infos";
    EXPECT_EQ(j.rotating.FindBestPartnerOfReference(), -1) << "no reference";
    EXPECT_TRUE(j.rotating.CollectSetups());
    EXPECT_EQ(j.rotating.IndexOfSetup(j.job.Id(SRotatingJob::F)), 1);
    EXPECT_EQ(j.rotating.FindBestPartnerOfReference(), 1);
    // Index 0 is R1; after collection it holds planes 0, 1 and 2. F at index 1 shares them, while
    // R2 at index 2 shares none with F.
    EXPECT_EQ(j.rotating.GetCommonPlaneIndexes(0, 1), (QList<qint32>{0, 1, 2}))
        << "both rotating setups' planes are the reference's";
    EXPECT_TRUE(j.rotating.GetCommonPlaneIndexes(2, 1).isEmpty());
    // Once F is merged into the reference, the reference has no partner left, so the search
    // returns -1. Merging a list into itself fails.
    EXPECT_TRUE(j.rotating.MergePlaneLists(0, 1));
    EXPECT_EQ(j.rotating.FindBestPartnerOfReference(), -1);
    EXPECT_FALSE(j.rotating.MergePlaneLists(0, 0));

    // Without the overhaul there are no setups to size or collect, so both steps fail.
    j.rotating.SetOverhaul(nullptr);
    EXPECT_FALSE(j.rotating.ResizeLists());
    EXPECT_FALSE(j.rotating.CollectSetups());
}

// Rotating items are made again from the measurements: adding them signals
// as the table does, taking them out does not, and a saved splice never
// holds them.
TEST_F(BoreSpliceRotatingJobTest, RotatingItemsAreDerived)
{
    SRotatingJob j;
    CBHSplice& splice = j.job.Splice();
    // These bytes are taken before any rotating item exists. Matching them after Calculate shows
    // the derived items are never written.
    const QByteArray stored = Bytes(splice);
    splice.ClearModified(true);
    QSignalSpy tableModified(&j.job.Table(), &CBObject::signalModified);
    ASSERT_TRUE(j.rotating.Calculate());
    EXPECT_GT(tableModified.count(), 0);
    EXPECT_TRUE(splice.IsModified());
    EXPECT_EQ(Hex(Bytes(splice)), Hex(stored));

    tableModified.clear();
    // Removal runs on a table whose only items are rotating, so its count drops to zero.
    j.rotating.RemoveRotatingItems();
    EXPECT_EQ(tableModified.count(), 0);
    EXPECT_EQ(j.job.Table().GetItemCount(), 0);
}
