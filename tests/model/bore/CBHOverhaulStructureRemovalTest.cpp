/*
 * Checks how RemoveElement and RemoveGroup take parts out of a bore structure. Planes go with
 * their element, groups take new positions or stay empty, and line presets drop or move the plane
 * ids they named. Most tests build SGroupedJob, a fixed job of four elements and two nested
 * groups, and compare counts, positions and line preset sides after each removal. The others check
 * that null items, foreign items and the job's own group are refused and leave both structures as
 * they were.
 */
#include "CBHOverhaulStructure.h"
#include "EditingFixtures.h"
#include "OverhaulFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
using BoreStructureRemovalTest = BoreStructureTestBase;

// Upper group G over A (100), B (200) and C (300), its lower group L over
// C, and D (400) in no group.
struct SGroupedJob : SEditedJob
{
    // Members are initialised in declaration order, so the four elements exist before g and l are
    // built from them. b is a four-plane element, so the job holds 1 + 4 + 1 + 1 = 7 planes.
    CBHElement* a = Add(2, 100.0);
    CBHElement* b = Add(4, 200.0);
    CBHElement* c = Add(2, 300.0);
    CBHElement* d = Add(2, 400.0);
    CBHGroup* g = Upper(a, c);
    CBHGroup* l = Lower(c, c);

    // n counts within the element, 0 being its first plane.
    int PlaneId(const CBHElement* element, int n = 0) const
    {
        return structure.GetPlaneOfElement(element->GetId(), n)->GetId();
    }
};

// Both sides of the group's line preset as (side 0, side 1) plane ids; the tests expect −1 for a
// side that names no plane.
std::pair<int, int> SidesOf(const CBHGroup* group)
{
    return {group->GetLinePreset().GetPlaneId(0), group->GetLinePreset().GetPlaneId(1)};
}
} // namespace

TEST_F(BoreStructureRemovalTest, RemoveElementDeletesItsPlanesAndItsGroupsFollow)
{
    SGroupedJob j;
    // The plane count before any removal: 7.
    const int bPlanes = j.structure.GetPlaneCount();
    // The job's line names a's plane and d's plane, so removing a must clear side 0 and keep side
    // 1.
    j.job.GetLinePreset().SetPlaneId(0, j.PlaneId(j.a));
    j.job.GetLinePreset().SetPlaneId(1, j.PlaneId(j.d));
    QSignalSpy modified(&j.structure, &CBObject::signalModified);

    ASSERT_TRUE(j.structure.RemoveElement(j.a));
    EXPECT_EQ(j.structure.GetElementCount(), 3);
    EXPECT_EQ(j.structure.GetPlaneCount(), bPlanes - 1);
    EXPECT_GT(modified.count(), 0);
    // After a goes, g starts at b. Its sides move to b's first plane and c's plane, and one plane
    // fewer is left.
    EXPECT_EQ(j.g->GetPosition(), 200.0) << "the group starts at its new first plane";
    EXPECT_EQ(SidesOf(j.g), std::make_pair(j.PlaneId(j.b), j.PlaneId(j.c)));
    EXPECT_EQ(SidesOf(&j.job.GetOverhaulGroup()), std::make_pair(-1, j.PlaneId(j.d)))
        << "the job's line no longer names the deleted plane";

    // The lower group's last element: the group keeps its place, and its
    // line names no plane.
    ASSERT_TRUE(j.structure.RemoveElement(j.c));
    // Removing c empties l but keeps it at 300 with both sides cleared. g's side 1 moves back to
    // b's fourth plane, index 3.
    EXPECT_EQ(j.structure.GetLowerGroupCount(), 1);
    EXPECT_EQ(j.l->GetPosition(), 300.0);
    EXPECT_TRUE(j.structure.GetPlanesOfGroup(j.l->GetId()).isEmpty());
    EXPECT_EQ(SidesOf(j.l), std::make_pair(-1, -1));
    EXPECT_EQ(SidesOf(j.g), std::make_pair(j.PlaneId(j.b), j.PlaneId(j.b, 3)));
}

TEST_F(BoreStructureRemovalTest, RemoveElementRefusesWhatIsNotItsOwn)
{
    SGroupedJob j;
    SEditedJob other;
    CBHElement* foreign = other.Add(2, 100.0);
    EXPECT_FALSE(j.structure.RemoveElement(nullptr));
    EXPECT_FALSE(j.structure.RemoveElement(foreign));
    EXPECT_EQ(other.structure.GetElementCount(), 1);
    EXPECT_EQ(j.structure.GetElementCount(), 4);
}

TEST_F(BoreStructureRemovalTest, RemoveGroup)
{
    struct Case
    {
        const char* name;
        // The counts are expected after the removal. cInG and cInL are only checked while C still
        // has planes.
        bool upper; // else the lower group
        bool withContents;
        int elements;
        int planes;
        int upperGroups;
        int lowerGroups;
        // The groups of C's planes after the removal, when C is left: is it
        // still in G, in L?
        bool cInG;
        bool cInL;
    } cases[] = {
        {"an upper group alone: its lower groups go, its planes leave it", true, false, 4, 7, 0, 0,
         false, false},
        {"an upper group with its contents", true, true, 1, 1, 0, 0, false, false},
        {"a lower group alone: its planes leave it, not its upper group", false, false, 4, 7, 1, 0,
         true, false},
        {"a lower group with its contents", false, true, 3, 6, 1, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGroupedJob j;
        // C's id is kept before the removal because C may be deleted with the group's contents.
        // GetPlanesOfElement then finds no planes, and the loop checks nothing.
        const int cElement = j.c->GetId();
        CBHGroup* group = c.upper ? j.g : j.l;
        ASSERT_TRUE(j.structure.RemoveGroup(group, c.withContents));
        EXPECT_EQ(j.structure.GetElementCount(), c.elements);
        EXPECT_EQ(j.structure.GetPlaneCount(), c.planes);
        EXPECT_EQ(j.structure.GetUpperGroupCount(), c.upperGroups);
        EXPECT_EQ(j.structure.GetLowerGroupCount(), c.lowerGroups);
        for (const CBHMeasurementPlane* plane : j.structure.GetPlanesOfElement(cElement))
        {
            EXPECT_EQ(plane->GetUpperGroupId() != -1, c.cInG);
            EXPECT_EQ(plane->GetLowerGroupId() != -1, c.cInL);
        }
        // Only the lower-group rows check g's line. With C gone, side 1 moves to b's fourth plane;
        // with C kept, it still names C.
        if (!c.upper && !c.withContents)
            EXPECT_EQ(SidesOf(j.g), std::make_pair(j.PlaneId(j.a), j.PlaneId(j.c)));
        if (!c.upper && c.withContents)
            EXPECT_EQ(SidesOf(j.g), std::make_pair(j.PlaneId(j.a), j.PlaneId(j.b, 3)))
                << "the upper group's line follows what is left";
        // D is in no group, so it keeps its plane in every row.
        EXPECT_EQ(j.d->GetPlanes().size(), 1) << "D in no group stays";
    }
}

// The job's own group is no list's: removing it would delete a member of
// the job.
TEST_F(BoreStructureRemovalTest, RemoveGroupRefusesTheJobsGroupAndForeignGroups)
{
    // The refused calls must leave both jobs whole, and the job's group must still be found by its
    // id.
    SGroupedJob j;
    SGroupedJob other;
    EXPECT_FALSE(j.structure.RemoveGroup(nullptr, false));
    EXPECT_FALSE(j.structure.RemoveGroup(&j.job.GetOverhaulGroup(), false));
    EXPECT_FALSE(j.structure.RemoveGroup(&j.job.GetOverhaulGroup(), true));
    EXPECT_FALSE(j.structure.RemoveGroup(other.g, true));
    EXPECT_EQ(other.structure.GetUpperGroupCount(), 1);
    EXPECT_EQ(j.structure.GetElementCount(), 4);
    EXPECT_EQ(j.structure.FindGroup(j.job.GetOverhaulGroup().GetId()), &j.job.GetOverhaulGroup());
}
