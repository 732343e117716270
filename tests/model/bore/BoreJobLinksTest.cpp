// The answers of setups, planes, groups, the structure and the splice that
// go through the job that holds them.
#include "CBHGroup.h"
#include "CBHMeasurementXyMove.h"
#include "CBHOverhaul.h"
#include "OverhaulFixtures.h"
#include "SpliceFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using BoreJobLinksTest = BoreJobTest;

// A job with one bore (a plane at 100 mm) and one four-plane bore (planes at
// 300 to 330 mm).
void AddBores(CBHOverhaul& job)
{
    // ASSERT inside a void helper only returns from the helper, so a test calling it goes on even
    // when an element was not added.
    ASSERT_NE(job.GetStructure().AddElement(2, 100.0, QString()), nullptr) << NewestErrorEntry();
    ASSERT_NE(job.GetStructure().AddElement(4, 300.0, QString()), nullptr) << NewestErrorEntry();
}

CBHMeasurementPlane* Plane(CBHOverhaul& job, int index)
{
    // Planes are indexed across the whole structure: 0 is the first bore's plane, 1 to 4 are the
    // four-plane bore's.
    return job.GetStructure().GetPlane(index);
}

QList<qint32> Connected(const CBHOverhaul& job, int setupId)
{
    // The list starts with -7, and none of the expected lists holds it, so the tests show that
    // GetConnectedSetups replaces the contents instead of appending to them.
    QList<qint32> ids{-7};
    job.GetSplice().GetConnectedSetups(setupId, ids);
    return ids;
}
} // namespace

TEST_F(BoreJobLinksTest, TheStructureReachesTheJobsGroupAndLastSetup)
{
    CBHOverhaul job;
    CBHOverhaulStructure& structure = job.GetStructure();
    EXPECT_EQ(structure.GetOverhaul(), &job);
    EXPECT_EQ(structure.GetOverhaulGroup(), &job.GetOverhaulGroup());
    EXPECT_EQ(structure.FindGroup(job.GetOverhaulGroup().GetId()), &job.GetOverhaulGroup());
    EXPECT_EQ(structure.GetLastLaserSetup(), nullptr);
    // A new job's structure already holds the job's group as its one item.
    EXPECT_EQ(structure.GetItemCount(), 1) << "the job's group alone";
    CBHLaserSetup* setup = job.AddLaserSetup(1);
    EXPECT_EQ(structure.GetLastLaserSetup(), setup);
    setup->CreateLaser();
    setup->CreateSensor();
    setup->CreateControlSensor();
    // Three parts are created, but only two of them, the laser and the control sensor, add to the
    // count.
    EXPECT_EQ(structure.GetItemCount(), 3) << "and the laser and control sensor of the last setup";
    AddBores(job);
    EXPECT_EQ(Plane(job, 0)->GetOverhaul(), &job);
}

TEST_F(BoreJobLinksTest, TheJobsGroupIsNamedAfterTheJob)
{
    CBHOverhaul job;
    job.GetProperties().SetName(QStringLiteral("Stern tube"));
    // Naming the job renames its group; a group outside any structure keeps the name set on it.
    EXPECT_EQ(job.GetOverhaulGroup().GetName(), QStringLiteral("Stern tube"));
    CBHGroup loose(CBHGroup::TypeJob);
    loose.SetName(QStringLiteral("Overhaul"));
    EXPECT_EQ(loose.GetName(), QStringLiteral("Overhaul")) << "without a structure";
}

TEST_F(BoreJobLinksTest, ASetupChangesItsTypeOnlyAsTheJobsOnlySetup)
{
    CBHOverhaul job;
    CBHLaserSetup* first = job.AddLaserSetup(1);
    EXPECT_TRUE(first->CanChangeType());
    // With a single setup in the job, the type can be changed.
    EXPECT_TRUE(first->SetType(2));
    CBHLaserSetup* second = job.AddLaserSetup(1);
    EXPECT_FALSE(first->CanChangeType()) << "two setups";
    EXPECT_FALSE(second->SetType(2));
    // After the removal the second setup is the only one and may change type again; the removed
    // one may not, since it is no longer the job's single setup.
    ASSERT_TRUE(job.RemoveLaserSetupAt(0));
    EXPECT_TRUE(second->CanChangeType());
    EXPECT_FALSE(first->CanChangeType()) << "a single setup that is not this one";
}

TEST_F(BoreJobLinksTest, TheControlSensorGoesBeyondThePlanes)
{
    struct Case
    {
        const char* name;
        bool planes;
        int direction;
        double expected;
    } cases[] = {
        {"no planes, ahead", false, 0, 200.0},
        {"no planes, behind", false, 1, -200.0},
        {"behind the last plane", true, 0, 530.0},
        {"before the first plane", true, 1, -100.0},
    };
    // Without planes the default lies 200 mm ahead of or behind zero by direction; with planes it
    // lies 200 mm past the last plane at 330 (530) for direction 0, or 200 mm before the first
    // plane at 100 (-100) for direction 1.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHOverhaul job;
        if (c.planes)
            AddBores(job);
        CBHLaserSetup* setup = job.AddLaserSetup(1);
        setup->SetDirection(c.direction);
        EXPECT_DOUBLE_EQ(setup->GetDefaultControlSensorPosition(), c.expected);
    }
    // A setup outside any job gives the same value as the no-planes, direction 0 case.
    EXPECT_DOUBLE_EQ(CBHLaserSetup(1).GetDefaultControlSensorPosition(), 200.0) << "no job";
}

TEST_F(BoreJobLinksTest, MeasuredPlanesOfASetup)
{
    CBHOverhaul job;
    AddBores(job);
    CBHLaserSetup* a = job.AddLaserSetup(1);
    CBHLaserSetup* b = job.AddLaserSetup(1);
    // A setup outside any job answers -1 rather than a count.
    EXPECT_EQ(CBHLaserSetup(1).GetMeasuredPlaneCount(), -1);
    EXPECT_EQ(a->GetMeasuredPlaneCount(), 0);
    // The first measurement is added unselected, and plane 0 gets two measurements from a, so the
    // count must ignore selection and count each plane once.
    ASSERT_NE(AddManual(*Plane(job, 0), a, 0.1, 0.1, At(6), false), nullptr);
    ASSERT_NE(AddManual(*Plane(job, 0), a, 0.1, 0.1, At(7)), nullptr);
    ASSERT_NE(AddManual(*Plane(job, 4), a, 0.1, 0.1, At(7)), nullptr);
    ASSERT_NE(AddManual(*Plane(job, 1), b, 0.1, 0.1, At(7)), nullptr);
    EXPECT_EQ(a->GetMeasuredPlaneCount(), 2) << "selected or not, each plane once";
    EXPECT_EQ(b->GetMeasuredPlaneCount(), 1);
}

TEST_F(BoreJobLinksTest, APlaneAttachedToAnElementTakesTheJobsSetups)
{
    CBHOverhaul job;
    AddBores(job);
    CBHLaserSetup* setup = job.AddLaserSetup(1);
    CBHMeasurementXyManual loose;
    loose.SetLaserSetup(setup);
    // The plane is not yet attached to an element, so clearing the pointer leaves only the stored
    // setup id.
    CBHMeasurementPlane plane;
    CBHMeasurementXy* measurement = plane.AddMeasurement(loose, false);
    measurement->SetLaserSetup(nullptr);
    EXPECT_EQ(measurement->GetLaserSetupId(), setup->GetId());
    // Attaching the plane to an element in the job relinks the measurement's setup from that id.
    plane.SetElement(job.GetStructure().GetElement(0));
    EXPECT_EQ(measurement->GetLaserSetup(), setup);
}

// The job's last setup tells whether the laser rotates and whether the
// control sensor can be used.
TEST_F(BoreJobLinksTest, APlaneUnderTheJobsLastSetup)
{
    struct Case
    {
        const char* name;
        int lastType; // 0: no setup
        bool controlSensor;
        bool absoluteAllowed;
        bool controlSensorUsable;
    } cases[] = {
        {"no setup", 0, false, true, true},
        {"a fixed laser without control sensor", 1, false, true, false},
        {"a fixed laser with control sensor", 1, true, true, true},
        {"a rotating laser", 2, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHOverhaul job;
        AddBores(job);
        // lastType 0 adds no setup; any other value adds one setup of that type, which becomes the
        // job's last.
        if (c.lastType != 0)
        {
            CBHLaserSetup* setup = job.AddLaserSetup(c.lastType);
            if (c.controlSensor)
                setup->SetControlSensorEnabled(true);
        }
        const CBHMeasurementPlane* plane = Plane(job, 0);
        // A rotating last setup forbids absolute measurements; the control sensor is usable with
        // no setup at all, or with a fixed laser whose control sensor is enabled.
        EXPECT_EQ(plane->CanAddKind(CBHMeasurementXy::KindAbsolute), c.absoluteAllowed);
        EXPECT_EQ(plane->IsControlSensorUsable(), c.controlSensorUsable);
    }
}

TEST_F(BoreJobLinksTest, ConnectedSetupsAndResultsInASetup)
{
    CBHOverhaul job;
    AddBores(job);
    CBHLaserSetup* a = job.AddLaserSetup(1);
    CBHLaserSetup* b = job.AddLaserSetup(1);
    CBHLaserSetup* r1 = job.AddLaserSetup(2);
    CBHLaserSetup* r2 = job.AddLaserSetup(2);
    // B's results reach A's line 0.5 higher in X.
    AddSplice(job.GetSplice().GetSpliceTable(),
              {b->GetId(), a->GetId(), CBHSpliceTableItem::MethodTwoPlanes, 0.0, 0.5, 0.0, 0.0});
    // A's connected list holds B, spliced into it, followed by A itself.
    EXPECT_EQ(Connected(job, a->GetId()), (QList<qint32>{b->GetId(), a->GetId()}));
    // A setup without splices has no chain; a rotating one has the others.
    EXPECT_EQ(Connected(job, r1->GetId()), (QList<qint32>{r2->GetId()}));
    // An unknown id gives an empty list, with the -7 cleared as well.
    EXPECT_TRUE(Connected(job, 999).isEmpty());

    CBHMeasurementPlane* plane = Plane(job, 0);
    ASSERT_NE(AddManual(*plane, a, 0.1, 0.2, At(6)), nullptr);
    ASSERT_NE(AddManual(*plane, b, 0.3, 0.4, At(7)), nullptr);
    ASSERT_NE(AddManual(*plane, r1, 9.0, 9.0, At(8)), nullptr);
    const CBHResultXy inA = plane->GetResultInSetup(a);
    // B's X of 0.3 is shifted by its splice's 0.5 to 0.8 and averaged with A's 0.1, giving 0.45; Y
    // is not shifted: (0.2 + 0.4) / 2 = 0.3. R1's 9.0 is left out, since the rotating setups are
    // not connected to A.
    EXPECT_DOUBLE_EQ(inA.GetX(), (0.1 + 0.8) / 2) << "B through its splice";
    EXPECT_DOUBLE_EQ(inA.GetY(), (0.2 + 0.4) / 2);
    // R2 has no measurement of its own but reads R1's through their shared line.
    EXPECT_DOUBLE_EQ(plane->GetResultInSetup(r2).GetX(), 9.0) << "the rotating setups share a line";

    // Mode 2 asks about the setups connected to the reference (the job's
    // last selected fixed setup, B, for -1).
    EXPECT_TRUE(plane->HasMeasurements(2, false, -1));
    EXPECT_TRUE(plane->HasMeasurements(2, false, r2->GetId()));
    // Plane 1 has no measurement at all.
    EXPECT_FALSE(Plane(job, 1)->HasMeasurements(2, true, -1));
    // An unknown setup id, -5, finds nothing.
    EXPECT_FALSE(plane->HasMeasurements(2, true, -5));
    // Mode 1 asks about the job's last setup, R2.
    EXPECT_FALSE(plane->HasMeasurements(1, true, -1));
    // With R2 deselected, mode 1 answers false for plane 0, which has measurements, and true for
    // the empty plane 1.
    r2->SetSelected(false);
    EXPECT_FALSE(plane->HasMeasurements(1, true, -1)) << "without it: whether the plane is empty";
    EXPECT_TRUE(Plane(job, 1)->HasMeasurements(1, true, -1));
}

// Without a reference the job's reference setup is taken, and the job tells
// whether its reference rotates; a setup spliced into another has that
// one's line as effective reference.
TEST_F(BoreJobLinksTest, SplicedResultsWithTheJobsReference)
{
    CBHOverhaul job;
    AddBores(job);
    CBHLaserSetup* a = job.AddLaserSetup(1);
    CBHLaserSetup* b = job.AddLaserSetup(1);
    AddSplice(job.GetSplice().GetSpliceTable(),
              {b->GetId(), a->GetId(), CBHSpliceTableItem::MethodTwoPlanes, 0.0, 0.5, 0.0, 0.0});
    CBHMeasurementXy* ofA = AddManual(*Plane(job, 0), a, 0.1, 0.2, At(6));
    CBHMeasurementXy* ofB = AddManual(*Plane(job, 1), b, 0.3, 0.4, At(7));
    ASSERT_TRUE(ofA && ofB);
    // B is spliced into A, so B's effective reference is A; A is spliced into nothing and is its
    // own.
    EXPECT_EQ(job.GetSplice().GetEffectiveReference(b), a);
    EXPECT_EQ(job.GetSplice().GetEffectiveReference(a), a);

    // The job's reference is B, whose effective reference is A.
    EXPECT_EQ(job.GetReferenceLaserSetup(), b);
    // With a null reference the job's reference B is used, whose effective reference A takes B's
    // 0.3 through the 0.5 splice to 0.8; A's own 0.1 is unchanged.
    EXPECT_DOUBLE_EQ(ofB->GetSplicedResult(nullptr).GetX(), 0.8);
    EXPECT_DOUBLE_EQ(ofA->GetSplicedResult(nullptr).GetX(), 0.1);
    // Plane 1 holds only B's measurement, so its result is that spliced 0.8.
    EXPECT_DOUBLE_EQ(Plane(job, 1)->GetResult().GetX(), 0.8);

    // Asking for a rotating reference without a rotating setup: the job's
    // reference line rotates, and no fixed setup has a rotating line.
    job.GetResultType().SetReferenceLine(1);
    EXPECT_FALSE(ofA->GetSplicedResult(nullptr).IsDefined());
}

TEST_F(BoreJobLinksTest, TheAutomaticSpliceMakesAListPerSetup)
{
    CBHOverhaul job;
    CBHSpliceAuto& automatic = job.GetSplice().GetAuto();
    // With no setups there are no lists to add to.
    EXPECT_FALSE(automatic.AddPlaneToList(5, -1)) << "no setups, no lists";
    job.AddLaserSetup(1);
    job.AddLaserSetup(2);
    EXPECT_FALSE(automatic.RemovePlaneFromList(5, -1)) << "removing makes no lists";
    // No list exists yet, so the size answers -1.
    EXPECT_EQ(automatic.GetListSize(0), -1);
    // Toggling plane 5 in list 1 creates one list per setup: list 0 exists and is empty,
    // GetListValue(0, 1) reads plane 5, and list 2 lies past the two setups.
    EXPECT_TRUE(automatic.TogglePlaneInList(5, 1));
    EXPECT_EQ(automatic.GetListSize(0), 0);
    EXPECT_EQ(automatic.GetListValue(0, 1), 5);
    EXPECT_EQ(automatic.GetListSize(2), -1);
}
