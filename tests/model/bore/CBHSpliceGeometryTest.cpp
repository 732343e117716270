/*
 * Checks the range, plane and line geometry that CBHSpliceManager works out between two laser
 * setups of a job. Most tests build a CSpliceJob fixture, then equip or measure its setups and
 * planes. They hand the job and its splice table to a manager through SManager before querying it.
 * The range, common-plane, fit-point and previous-setup queries read the job or the table, so they
 * fail or return nothing while a link is missing. CalculateTwoPlaneTransformation works only from
 * the setups and planes passed to it. Failed calculations leave both lines undefined, and failed
 * range queries write the empty range 1 to 0.
 */
#include "CBHSpliceManager.h"
#include "SpliceJobFixtures.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// Stands for an undefined value, both as an input meaning "no position" and as the expected slope
// and offset of a line that was not calculated.
constexpr double U = UNDEFINED_DOUBLE;

using BoreSpliceGeometryTest = BoreStructureTestBase;

// A manager working on the job's splice table, as the job's methods do.
struct SManager
{
    // Links the manager to the fixture's own job and table, so queries see edits the test makes
    // after SManager is built (CommonPlanesSkipWhatDoesNotCount relies on this).
    explicit SManager(CSpliceJob& job)
    {
        manager.SetOverhaul(&job.job);
        manager.SetSpliceTable(&job.Table());
    }

    CBHSpliceManager manager;
};

// A laser setup's units: where its laser stands and, when given, its
// enabled control sensor.
struct SUnits
{
    // The defaults give a laser at 0 looking ahead with no control sensor; an explicit
    // std::nullopt leaves the setup with no laser at all.
    std::optional<double> laser = 0.0; // none: no laser
    int direction = CBHLaserSetup::ControlSensorAhead;
    std::optional<double> control = std::nullopt; // none: no control sensor
};

// Returns before touching the setup when no laser is wanted, so the direction is then never set; a
// control sensor is only created on top of a laser. Passing U as a position still creates the part
// but leaves its position undefined.
void Equip(CBHLaserSetup& setup, const SUnits& units)
{
    if (!units.laser)
        return;
    setup.CreateLaser();
    setup.GetLaser()->GetPosition().SetValue(*units.laser);
    if (units.control)
    {
        setup.CreateControlSensor();
        setup.GetControlSensor()->GetPosition().SetValue(*units.control);
    }
    setup.SetDirection(units.direction);
}
} // namespace

TEST_F(BoreSpliceGeometryTest, CommonRangeOfTwoSetups)
{
    // at100 looks ahead with no control sensor, so its range stays open forward; at300To900 is
    // closed at 900 by its sensor.
    const SUnits at100{100.0};
    const SUnits at300To900{300.0, CBHLaserSetup::ControlSensorAhead, 900.0};
    // Each case names both setups, whether an overlap is reported, and the bounds written. Without
    // overlap the bounds come back as 1 and 0, a minimum above the maximum. An open end shows as
    // 10000000.0: at100 against an open laser at 300 gives 300 to 10000000.0. The second laser at
    // 300 looking behind runs back to the first laser, giving 100 to 300. When both look behind,
    // the second's sensor at 50 and the first laser at 100 bound the range at 50 to 100.
    const struct
    {
        const char* what;
        SUnits first;
        SUnits current;
        bool overlap;
        double minimum, maximum;
    } cases[] = {
        {"the second closed by its control sensor", at100, at300To900, true, 300.0, 900.0},
        {"the second open", at100, {300.0}, true, 300.0, 10000000.0},
        {"the second towards the first",
         at100,
         {300.0, CBHLaserSetup::ControlSensorBehind},
         true,
         100.0,
         300.0},
        {"the first looking back, the second ahead",
         {100.0, CBHLaserSetup::ControlSensorBehind},
         at300To900,
         false,
         1.0,
         0.0},
        {"both looking back",
         {100.0, CBHLaserSetup::ControlSensorBehind},
         {300.0, CBHLaserSetup::ControlSensorBehind, 50.0},
         true,
         50.0,
         100.0},
        {"the first laser without a position", {U}, at300To900, false, 1.0, 0.0},
        {"the second laser without a position", at100, {U}, false, 1.0, 0.0},
        {"a control sensor without a position closes nothing",
         at100,
         {300.0, CBHLaserSetup::ControlSensorAhead, U},
         true,
         300.0,
         10000000.0},
        {"the first without a laser", {std::nullopt}, at300To900, false, 1.0, 0.0},
        {"the second without a laser", at100, {std::nullopt}, false, 1.0, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSpliceJob job({1, 1}, {});
        Equip(*job.Setup(0), c.first);
        Equip(*job.Setup(1), c.current);
        SManager m(job);
        // Both bounds start at 7, which no case expects, so each case proves GetCommonRange wrote
        // them on success and on failure alike.
        double minimum = 7.0;
        double maximum = 7.0;
        EXPECT_EQ(m.manager.GetCommonRange(job.Id(0), job.Id(1), minimum, maximum), c.overlap);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
    }
}

TEST_F(BoreSpliceGeometryTest, CommonRangeNeedsJobTableAndSetups)
{
    CSpliceJob job({1, 1}, {});
    Equip(*job.Setup(0), {100.0});
    Equip(*job.Setup(1), {300.0});
    double minimum = 7.0;
    double maximum = 7.0;
    {
        SManager m(job);
        // An id 100 above the second setup's matches no setup, so the query fails and still resets
        // the bounds to the empty range 1 to 0.
        EXPECT_FALSE(m.manager.GetCommonRange(job.Id(0), job.Id(1) + 100, minimum, maximum));
        EXPECT_EQ(minimum, 1.0);
        EXPECT_EQ(maximum, 0.0);
        // Clearing the table alone makes the query fail even with the job still linked.
        m.manager.SetSpliceTable(nullptr);
        EXPECT_FALSE(m.manager.GetCommonRange(job.Id(0), job.Id(1), minimum, maximum));
    }
    // A manager linked only to the table fails as well: the range needs the job too.
    CBHSpliceManager withoutJob;
    withoutJob.SetSpliceTable(&job.Table());
    EXPECT_FALSE(withoutJob.GetCommonRange(job.Id(0), job.Id(1), minimum, maximum));
}

// Setup b measures zero where a measures (0.1, 0.2) at 100 mm and
// (0.3, 0.6) at 300 mm: b's results come into a's line through x
// (0.001, 0) and y (0.002, 0), whichever plane comes first.
TEST_F(BoreSpliceGeometryTest, TwoPlaneTransformations)
{
    // One plane of a case: its position, a's X and Y there, and the single level b measures for
    // both X and Y.
    struct SPlane
    {
        double position;
        double ax, ay;
        std::optional<double> b = 0.0; // b's X and Y; none: not measured with b
    };
    const struct
    {
        const char* what;
        SPlane first;
        SPlane second;
        bool done;
        double xSlope, xOffset, ySlope, yOffset;
    } cases[] = {
        {"low plane first", {100, 0.1, 0.2}, {300, 0.3, 0.6}, true, 0.001, 0.0, 0.002, 0.0},
        {"high plane first", {300, 0.3, 0.6}, {100, 0.1, 0.2}, true, 0.001, 0.0, 0.002, 0.0},
        {"b off by a level line",
         {100, 0.1, 0.2, 0.1},
         {300, 0.3, 0.6, 0.1},
         true,
         0.001,
         -0.1,
         0.002,
         -0.1},
        {"one position", {300, 0.1, 0.2}, {300, 0.3, 0.6}, false, U, U, U, U},
        {"a plane without position", {U, 0.1, 0.2}, {300, 0.3, 0.6}, false, U, U, U, U},
        {"a plane not measured with b", {100, 0.1, 0.2, {}}, {300, 0.3, 0.6}, false, U, U, U, U},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHLaserSetup a(1);
        CBHLaserSetup b(1);
        // planes[0] always takes the case's first plane, so "high plane first" shows the order of
        // the plane arguments does not change the result.
        CBHMeasurementPlane planes[2];
        int i = 0;
        for (const SPlane* p : {&c.first, &c.second})
        {
            CBHMeasurementPlane& plane = planes[i++];
            // U skips SetInnerDistance and leaves the plane without a position, which makes the
            // calculation fail.
            if (p->position != U)
                plane.SetInnerDistance(p->position);
            AddManual(plane, &a, p->ax, p->ay, At(1));
            if (p->b)
                AddManual(plane, &b, *p->b, *p->b, At(1));
        }
        // No job or table is linked: the two-plane calculation needs only the setups and planes it
        // is given.
        CBHSpliceManager manager;
        // Both lines start at (0.5, 0.5), so a failing case proves the calculation made them
        // undefined rather than leaving them untouched.
        CBHLineTransformation x(0.5, 0.5);
        CBHLineTransformation y(0.5, 0.5);
        // The y line comes before the x line in the argument list. Worked: a minus b in X is 0.1
        // at 100 and 0.3 at 300, so the slope is 0.2 / 200 = 0.001 and the offset 0.1 - 0.001 *
        // 100 = 0. With b at 0.1 the differences drop to 0 and 0.2, keeping the slope but giving
        // an offset of -0.1.
        EXPECT_EQ(manager.CalculateTwoPlaneTransformation(&a, &b, &planes[0], &planes[1], y, x),
                  c.done);
        ExpectLine(x, c.xSlope, c.xOffset);
        ExpectLine(y, c.ySlope, c.yOffset);
    }
}

// Over planes at 0, 500 and 1000 mm where a measures X 0.1, 0.3 and 0.2 and
// b zero, a's least-squares line is 1e-4 z + 0.15; its Y is twice its X.
TEST_F(BoreSpliceGeometryTest, BestFitTransformations)
{
    // Worked for three planes: the mean position is 500 and the mean X 0.2, so the slope is (-500
    // * -0.1 + 500 * 0) / (2 * 500 * 500) = 1e-4 and the offset 0.2 - 1e-4 * 500 = 0.15. Indexes
    // naming no plane (-1, 7) are skipped and a repeated index counts once, at its first place.
    // Planes sharing one position give no line.
    const struct
    {
        const char* what;
        std::vector<double> positions;
        QList<qint32> indexes;
        bool done;
        std::vector<int> used; // places of the planes used
        double xSlope, xOffset;
    } cases[] = {
        {"three planes", {0, 500, 1000}, {0, 1, 2}, true, {0, 1, 2}, 1e-4, 0.15},
        {"two planes: the line through them", {0, 500, 1000}, {0, 2}, true, {0, 2}, 1e-4, 0.1},
        {"indexes outside the planes and twice",
         {0, 500, 1000},
         {2, -1, 7, 0, 2},
         true,
         {2, 0},
         1e-4,
         0.1},
        {"one plane", {0, 500, 1000}, {1}, false, {1}, U, U},
        {"two planes at one position", {500, 500, 1000}, {0, 1}, false, {0, 1}, U, U},
        {"three planes at one position", {500, 500, 500}, {0, 1, 2}, false, {0, 1, 2}, U, U},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSpliceJob job({1, 1}, {});
        for (const double position : c.positions)
            AddElementAt(job.job.GetStructure(), CBHElement::Type2, position);
        const double readings[] = {0.1, 0.3, 0.2};
        for (int i = 0; i < 3; ++i)
        {
            CBHMeasurementPlane& plane = *job.job.GetStructure().GetPlane(i);
            // Setup 0 reads Y as twice X, so the Y line must come out as twice the X line; setup 1
            // reads zero everywhere.
            AddManual(plane, job.Setup(0), readings[i], 2 * readings[i], At(1));
            AddManual(plane, job.Setup(1), 0.0, 0.0, At(1));
        }
        SManager m(job);
        CBHLineTransformation x(0.5, 0.5);
        CBHLineTransformation y(0.5, 0.5);
        // used starts with a stray 99, so the test proves CalculateBestFit replaces the list
        // instead of appending to it.
        QList<qint32> used{99};
        EXPECT_EQ(m.manager.CalculateBestFit(job.Setup(0), job.Setup(1), c.indexes, y, x, used),
                  c.done);
        ExpectLine(x, c.xSlope, c.xOffset);
        // On failure both lines must be undefined, not left at (0.5, 0.5).
        ExpectLine(y, c.done ? 2 * c.xSlope : U, c.done ? 2 * c.xOffset : U);
        QList<qint32> expectedUsed;
        for (const int place : c.used)
            expectedUsed.append(job.job.GetStructure().GetPlane(place)->GetId());
        EXPECT_EQ(used, expectedUsed);
    }
}

TEST_F(BoreSpliceGeometryTest, FitPointsNeedAJobAndResultsInBothSetups)
{
    // Planes at 0, 500 and 1000; each reading is setup, plane, X and Y. Setup 0 measures all three
    // planes and setup 1 only planes 0 and 2 here.
    CSpliceJob job({1, 1}, {0, 500, 1000});
    Measure(job,
            {{0, 0, 0.1, 0.1}, {0, 1, 0.2, 0.2}, {0, 2, 0.3, 0.3}, {1, 0, 0, 0}, {1, 2, 0, 0}});
    // The trailing false stores setup 1's measurement on plane 1 unselected, so plane 1 lacks a
    // result in both setups and CollectFitPoints leaves it out of used.
    job.Measure(1, 1, 0.0, 0.0, false);
    SManager m(job);
    QList<qint32> used;
    EXPECT_TRUE(m.manager.CollectFitPoints(job.Setup(0), job.Setup(1), {0, 1, 2}, used));
    EXPECT_EQ(used, PlaneIds(job, {0, 2})) << "b's unselected measurement gives no result";

    // Without a job CollectFitPoints fails and empties used. CalculateBestFit, called here without
    // a used list, fails with both lines undefined.
    CBHSpliceManager withoutJob;
    used = {99};
    EXPECT_FALSE(withoutJob.CollectFitPoints(job.Setup(0), job.Setup(1), {0, 1, 2}, used));
    EXPECT_TRUE(used.isEmpty());
    CBHLineTransformation x(0.5, 0.5);
    CBHLineTransformation y(0.5, 0.5);
    EXPECT_FALSE(withoutJob.CalculateBestFit(job.Setup(0), job.Setup(1), {0, 1, 2}, y, x));
    EXPECT_FALSE(x.IsDefined());
    EXPECT_FALSE(y.IsDefined());
}

// Setups 0 and 1 fixed, 2 spliced into 0, 3 rotating; planes at 0, 100,
// 200, 300.
TEST_F(BoreSpliceGeometryTest, CommonPlanes)
{
    // common lists the plane places GetCommonPlanes must return, in plane order. A single shared
    // plane is dropped when every counting measurement of the job lies at its position. It is kept
    // once another setup measured elsewhere, as setup 3 does at plane 3. Setup 2's measurements
    // count for setup 0 through the splice below.
    const struct
    {
        const char* what;
        std::vector<SReading> readings;
        std::vector<int> common; // places of the planes
    } cases[] = {
        {"both on the same planes",
         {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {0, 2, 0, 0}},
         {0, 1}},
        {"the first's chain counts",
         {{2, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}},
         {0, 1}},
        {"all at one position", {{0, 2, 0, 0}, {1, 2, 0, 0}}, {}},
        {"the position counts over every setup's measurements",
         {{0, 2, 0, 0}, {1, 2, 0, 0}, {3, 3, 0, 0}},
         {2}},
        {"an undefined result does not count", {{0, 0, 0, 0}, {1, 0, U, 0}, {3, 3, 0, 0}}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSpliceJob job({1, 1, 1, 2}, {0, 100, 200, 300});
        // Splices setup 2 into setup 0 by two planes, which makes setup 2 part of setup 0's chain.
        AddSplice(job.Table(), {job.Id(2), job.Id(0), CBHSpliceTableItem::MethodTwoPlanes});
        for (const SReading& r : c.readings)
            job.Measure(r.setup, r.plane, r.x, r.y);
        SManager m(job);
        QList<qint32> expected;
        for (const int place : c.common)
            expected.append(job.PlaneId(place));
        EXPECT_EQ(m.manager.GetCommonPlanes(job.Id(0), job.Id(1)), expected);
        // HasCommonPlanes is true only when at least two common planes are found.
        EXPECT_EQ(m.manager.HasCommonPlanes(job.Id(0), job.Id(1)), expected.size() > 1);
    }
}

TEST_F(BoreSpliceGeometryTest, CommonPlanesSkipWhatDoesNotCount)
{
    CSpliceJob job({1, 1}, {0, 100, 200});
    Measure(job, {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}});
    // Setup 0 measures plane 2 as well, but setup 1's measurement there is unselected, so plane 2
    // is not common.
    job.Measure(0, 2, 0, 0);
    job.Measure(1, 2, 0, 0, false);
    SManager m(job);
    EXPECT_EQ(m.manager.GetCommonPlanes(job.Id(0), job.Id(1)), PlaneIds(job, {0, 1}));
    // Unselecting setup 1 as a whole empties the list although its measurements themselves stay
    // selected.
    job.Setup(1)->SetSelected(false);
    EXPECT_TRUE(m.manager.GetCommonPlanes(job.Id(0), job.Id(1)).isEmpty())
        << "an unselected setup's measurements do not count";
    job.Setup(1)->SetSelected(true);
    // An auxiliary plane is left out too, leaving plane 0 alone. A single common plane is returned
    // here because the job's measurements lie at more than one position.
    job.Plane(1).SetType(CBHResultPlane::PlaneAuxiliary);
    EXPECT_EQ(m.manager.GetCommonPlanes(job.Id(0), job.Id(1)), PlaneIds(job, {0}));
    // An unknown setup id and a manager without a job both give an empty list.
    EXPECT_TRUE(m.manager.GetCommonPlanes(job.Id(0), job.Id(1) + 100).isEmpty());
    EXPECT_TRUE(CBHSpliceManager().GetCommonPlanes(job.Id(0), job.Id(1)).isEmpty());
}

// The first setup's laser at 100 looks ahead, the other's at 300 reaches its
// control sensor at 900: planes at 0, 300, 600, 900 and 1200.
TEST_F(BoreSpliceGeometryTest, PlanesInCommonRange)
{
    // Three setups over five planes; setup 2 is spliced into setup 0 below so that its
    // measurements count for setup 0.
    CSpliceJob job({1, 1, 1}, {0, 300, 600, 900, 1200});
    Equip(*job.Setup(0), {100.0});
    Equip(*job.Setup(1), {300.0, CBHLaserSetup::ControlSensorAhead, 900.0});
    AddSplice(job.Table(), {job.Id(2), job.Id(0), CBHSpliceTableItem::MethodTwoPlanes});
    for (int plane = 0; plane < 5; ++plane)
        job.Measure(0, plane, 0.1, 0.1);
    // At 600 the newest measurement is a Move: nothing before it counts.
    AddMove(job.Plane(2), job.Setup(0));
    // At 900 only the chain's other setup measured, after an unselected
    // measurement of the setup itself.
    job.Plane(3).RemoveAllMeasurements();
    // With plane 3 emptied, setup 0's own measurement there is stored unselected, so plane 3
    // counts for setup 0 only through setup 2.
    job.Measure(0, 3, 0.1, 0.1, false);
    job.Measure(2, 3, 0.1, 0.1);
    job.Measure(1, 3, 0.1, 0.1);
    SManager m(job);
    // The common range runs from 300 to 900, so planes 0 and 1200 fall outside; plane 2 drops out
    // because of its Move, leaving planes 1 and 3.
    EXPECT_EQ(m.manager.GetPlanesInCommonRange(job.Id(0), job.Id(1)), PlaneIds(job, {1, 3}));
    // With the setups swapped, the same job yields plane 3 only, so the result depends on which
    // setup is passed first.
    EXPECT_EQ(m.manager.GetPlanesInCommonRange(job.Id(1), job.Id(0)), PlaneIds(job, {3}))
        << "seen from the other setup, the range runs on from its laser";
    // An unknown first setup id gives an empty list.
    EXPECT_TRUE(m.manager.GetPlanesInCommonRange(job.Id(0) + 100, job.Id(1)).isEmpty());
}

// Both lasers look back: the range reaches far below 0, and a plane without
// a position does not lie in it.
TEST_F(BoreSpliceGeometryTest, APlaneWithoutPositionIsNotInTheCommonRange)
{
    CSpliceJob job({1, 1}, {0, 300});
    // Both lasers look behind, from 2000 and 1500, so plane 0 lies in the range while plane 1
    // would lie in it too but for its missing position.
    Equip(*job.Setup(0), {2000.0, CBHLaserSetup::ControlSensorBehind});
    Equip(*job.Setup(1), {1500.0, CBHLaserSetup::ControlSensorBehind});
    job.Measure(0, 0, 0.1, 0.1);
    job.Measure(0, 1, 0.1, 0.1);
    // Setting the inner distance to U leaves plane 1 with no position, which the ASSERT confirms
    // before the query.
    job.Plane(1).SetInnerDistance(U);
    ASSERT_EQ(job.Plane(1).GetPosition(), U);
    SManager m(job);
    EXPECT_EQ(m.manager.GetPlanesInCommonRange(job.Id(0), job.Id(1)), PlaneIds(job, {0}));
}

TEST_F(BoreSpliceGeometryTest, PreviousSetup)
{
    // Setups: fixed, rotating, fixed unselected, rotating, fixed.
    CSpliceJob job({1, 2, 1, 2, 1}, {});
    // The unselected setup 2 is passed over when looking for a previous setup.
    job.Setup(2)->SetSelected(false);
    SManager m(job);
    // Maps a setup's place to the place GetPreviousSetupId should return, -1 meaning none. The
    // answer is the nearest earlier selected setup of the same kind: rotating 3 gives rotating 1,
    // fixed 4 skips the unselected 2 to reach 0, and fixed 2 gives 0. The first setup of each kind
    // has none, and -1 as input yields the last setup, 4.
    const struct
    {
        int setup; // -1: none
        int previous;
    } cases[] = {{-1, 4}, {4, 0}, {3, 1}, {2, 0}, {1, -1}, {0, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setup);
        const int id = c.setup == -1 ? -1 : job.Id(c.setup);
        EXPECT_EQ(m.manager.GetPreviousSetupId(id), c.previous == -1 ? -1 : job.Id(c.previous));
    }
    // An id the job lacks and a manager without a job both answer -1.
    EXPECT_EQ(m.manager.GetPreviousSetupId(job.Id(4) + 100), -1) << "a setup the job lacks";
    EXPECT_EQ(CBHSpliceManager().GetPreviousSetupId(-1), -1) << "no job";
}
