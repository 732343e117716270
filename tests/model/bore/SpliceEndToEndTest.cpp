#include "CBHResultType.h"
#include "CBHSpliceAuto.h"
#include "CBHSpliceManual.h"
#include "CBHSpliceRotating.h"
#include "SpliceJobFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

// One job spliced by every method. Planes p0 to p4 stand at 0, 500, 1000,
// 1500 and 2000 mm; the bore's centre there is
//   X  0.10  0.30  0.20  0.40  0.10
//   Y -0.10  0.00  0.20  0.10  0.30
// Each laser setup measures the centre less its own line (slope z + offset):
//   A  X 0,                Y 0                  at p0, p1, p2, p3
//   B  X 0.0002 z + 0.1,   Y -0.0001 z + 0.05   at p2, p3, p4
//   C  X -0.0001 z - 0.2,  Y 0.0003 z           at p1, p2, p3, p4
//   R  X 0.0001 z + 0.05,  Y 0.0002 z - 0.1     at p0, p2, p4 (rotating)
// The automatic splice fits C into A over p1, p2 and p3; then B is spliced
// into A by hand over p3 and p4, where A's results come from C. In A's line
// each plane shows the centre itself. Fitting A (with B and C) into the
// rotating line then brings every setup into R's line, where each plane
// shows the centre less R's line.
namespace
{
constexpr double U = UNDEFINED_DOUBLE;

using BoreSpliceEndToEndTest = BoreStructureTestBase;

enum ESetup
{
    A,
    B,
    C,
    R
};

// Every plane's result, X and Y.
using PlaneResults = std::array<std::array<double, 2>, 5>;

constexpr PlaneResults centre{
    {{0.10, -0.10}, {0.30, 0.00}, {0.20, 0.20}, {0.40, 0.10}, {0.10, 0.30}}};
constexpr PlaneResults centreLessR{
    {{0.05, 0.00}, {0.20, 0.00}, {0.05, 0.10}, {0.20, -0.10}, {-0.15, 0.00}}};

void ExpectPlaneResults(const std::function<CBHResultXy(int)>& result, const PlaneResults& expected)
{
    for (int plane = 0; plane < 5; ++plane)
    {
        SCOPED_TRACE(plane);
        ExpectResult(result(plane), expected[std::size_t(plane)][0],
                     expected[std::size_t(plane)][1]);
    }
}

void ExpectItem(CSpliceJob& job, int index, std::array<int, 3> summary,
                const std::array<double, 4>& lines)
{
    SCOPED_TRACE(index);
    CBHSpliceTableItem& item = *job.Table().GetItems().at(index);
    EXPECT_EQ(ItemSummary(job.Table())[std::size_t(index)],
              (std::array<int, 3>{job.Id(summary[0]), job.Id(summary[1]), summary[2]}));
    ExpectLine(item.GetTransformation(CBHSpliceTableItem::AxisX), lines[0], lines[1]);
    ExpectLine(item.GetTransformation(CBHSpliceTableItem::AxisY), lines[2], lines[3]);
}
} // namespace

TEST_F(BoreSpliceEndToEndTest, FixedSetupsSplicedAutomaticallyAndByHandThenARotatingReference)
{
    CSpliceJob job({1, 1, 1}, {0, 500, 1000, 1500, 2000});
    Measure(job, {{A, 0, 0.10, -0.10},
                  {A, 1, 0.30, 0.00},
                  {A, 2, 0.20, 0.20},
                  {A, 3, 0.40, 0.10},
                  {B, 2, -0.10, 0.25},
                  {B, 3, 0.00, 0.20},
                  {B, 4, -0.40, 0.45},
                  {C, 1, 0.55, -0.15},
                  {C, 2, 0.50, -0.10},
                  {C, 3, 0.75, -0.35},
                  {C, 4, 0.50, -0.30}});
    const auto resultIn = [&](ESetup setup)
    { return [&job, setup](int plane) { return job.ResultIn(plane, setup); }; };

    // Every plane for A and C; B waits for the manual splice.
    CBHSpliceAuto& automatic = job.Splice().GetAuto();
    ASSERT_TRUE(automatic.SetAllPlanes(A));
    ASSERT_TRUE(automatic.SetAllPlanes(C));
    ASSERT_TRUE(automatic.Calculate());
    ASSERT_EQ(job.Table().GetItemCount(), 1);
    ExpectItem(job, 0, {C, A, CBHSpliceTableItem::MethodBestFit}, {-0.0001, -0.2, 0.0003, 0.0});
    EXPECT_EQ(job.Table().GetItems().at(0)->GetPlaneCount(), 3);
    ExpectPlaneResults(resultIn(A), centre);
    ExpectPlaneResults(resultIn(C), centre);

    CBHSpliceManual& manual = job.Splice().GetManual();
    manual.GetItem().SetReferenceSetupId(job.Id(A));
    manual.GetItem().SetLaserSetupId(job.Id(B));
    manual.GetItem().SetFirstPlaneId(job.PlaneId(3));
    manual.GetItem().SetSecondPlaneId(job.PlaneId(4));
    ASSERT_TRUE(manual.Calculate());
    ASSERT_EQ(job.Table().GetItemCount(), 2);
    ExpectItem(job, 1, {B, A, CBHSpliceTableItem::MethodTwoPlanes}, {0.0002, 0.1, -0.0001, 0.05});
    for (const ESetup setup : {A, B, C})
    {
        SCOPED_TRACE(setup);
        ExpectPlaneResults(resultIn(setup), centre);
    }
    // The job's reference is C, the last fixed setup, whose line is A's.
    ExpectPlaneResults([&](int plane) { return job.Plane(plane).GetResult(); }, centre);

    job.setups.push_back(job.job.AddLaserSetup(2));
    Measure(job, {{R, 0, 0.05, 0.00}, {R, 2, 0.05, 0.10}, {R, 4, -0.15, 0.00}});
    job.job.GetResultType().SetReferenceLine(1);
    ASSERT_TRUE(job.Splice().GetRotating().Calculate());
    ASSERT_EQ(job.Table().GetItemCount(), 3)
        << "A's chain is fitted as one: B and C reach the rotating line through A";
    ExpectItem(job, 2, {A, A, CBHSpliceTableItem::MethodRotating}, {-0.0001, -0.05, -0.0002, 0.1});
    ExpectPlaneResults([&](int plane) { return job.Plane(plane).GetResult(); }, centreLessR);
    // A fixed setup keeps its own line.
    ExpectPlaneResults(resultIn(B), centre);

    job.Splice().RemoveRotatingItems();
    EXPECT_EQ(job.Table().GetItemCount(), 2);
    // Without A's rotating item no fixed setup reaches the rotating line:
    // R's own readings are all that is left.
    ExpectPlaneResults([&](int plane) { return job.Plane(plane).GetResult(); },
                       {{{0.05, 0.00}, {U, U}, {0.05, 0.10}, {U, U}, {-0.15, 0.00}}});
}
