#include "ArchiveBuffers.h"
#include "CBHOverhaulStructure.h"
#include "EditingFixtures.h"

#include <gtest/gtest.h>

namespace
{
using BoreStructureMoveTest = BoreStructureTestBase;

// Z (20) in no group; upper group G1 over A (100) and B (200) with lower
// group L1 over B; upper group G2 over C (500), D (600) and F (700) with
// lower group L2 over C and D; E (800) in no group. The groups' ranges: G1
// 100 to 225 (L1 is 25 long without a second plane), L2 500 to 600, G2 500
// to 700.
struct STwoGroups : SEditedJob
{
    CBHElement* z = Add(2, 20.0);
    CBHElement* a = Add(2, 100.0);
    CBHElement* b = Add(2, 200.0);
    CBHElement* c = Add(2, 500.0);
    CBHElement* d = Add(2, 600.0);
    CBHElement* f = Add(2, 700.0);
    CBHElement* e = Add(2, 800.0);
    CBHGroup* g1 = Upper(a, b);
    CBHGroup* l1 = Lower(b, b);
    CBHGroup* g2 = Upper(c, f);
    CBHGroup* l2 = Lower(c, d);
};
} // namespace

// An element moved by its position joins the groups whose range holds its
// end; else it stays in its groups unless an item now lies between.
TEST_F(BoreStructureMoveTest, AMovedElementFollowsIntoTheGroupsOfItsPlace)
{
    struct Case
    {
        const char* name;
        CBHElement* STwoGroups::*moved;
        double position;
        CBHGroup* STwoGroups::*upper; // null for none
        CBHGroup* STwoGroups::*lower;
    } cases[] = {
        {"into another upper and lower group", &STwoGroups::a, 550.0, &STwoGroups::g2,
         &STwoGroups::l2},
        {"into an upper group from no group", &STwoGroups::e, 650.0, &STwoGroups::g2, nullptr},
        {"into an upper group in front of its lower group", &STwoGroups::z, 150.0, &STwoGroups::g1,
         nullptr},
        {"behind its groups with nothing between: it stays", &STwoGroups::b, 260.0, &STwoGroups::g1,
         &STwoGroups::l1},
        {"in front of its group with nothing between: it stays", &STwoGroups::a, 50.0,
         &STwoGroups::g1, nullptr},
        {"behind its groups past an item: it leaves both", &STwoGroups::d, 900.0, nullptr, nullptr},
        {"in front of its group past an item: it leaves", &STwoGroups::a, 10.0, nullptr, nullptr},
        {"in front of its lower group past an element: it stays in the upper one", &STwoGroups::b,
         80.0, &STwoGroups::g1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        STwoGroups j;
        CBHElement* moved = j.*c.moved;
        moved->GetPosition().SetValue(c.position);
        const CBHGroup* upper = c.upper ? j.*c.upper : nullptr;
        const CBHGroup* lower = c.lower ? j.*c.lower : nullptr;
        for (const CBHMeasurementPlane* plane : moved->GetPlanes())
        {
            EXPECT_EQ(plane->GetUpperGroupId(), IdOf(upper));
            EXPECT_EQ(plane->GetLowerGroupId(), IdOf(lower));
        }
    }
}

TEST_F(BoreStructureMoveTest, TheGroupsOnBothSidesFollowTheMove)
{
    STwoGroups j;
    j.a->GetPosition().SetValue(550.0);
    EXPECT_EQ(j.g1->GetPosition(), 200.0) << "G1 starts at its new first plane";
    EXPECT_EQ(j.g1->GetLinePreset().GetPlaneId(0), j.b->GetPlanes().constFirst()->GetId());
    EXPECT_EQ(j.structure.GetPlanesOfLowerGroup(j.l2->GetId()).size(), 3);
    EXPECT_EQ(j.structure.GetElement(3), j.a) << "in axis order at once";

    // Moving in front of the group's start takes the group along.
    STwoGroups k;
    k.a->GetPosition().SetValue(50.0);
    EXPECT_EQ(k.g1->GetPosition(), 50.0);
}

TEST_F(BoreStructureMoveTest, WithoutPositionLinkingNothingFollows)
{
    STwoGroups j;
    j.b->SetPositionLinking(false);
    j.b->GetPosition().SetValue(900.0);
    EXPECT_EQ(UpperIdOf(j.b), j.g1->GetId());
    EXPECT_EQ(LowerIdOf(j.b), j.l1->GetId());

    j.structure.OnElementPositionChanged(-1);
    j.structure.OnElementPositionChanged(j.b->GetId());
    EXPECT_EQ(UpperIdOf(j.b), -1) << "asked directly, the structure follows";
}

// A read stores positions as they are: membership comes from the file.
TEST_F(BoreStructureMoveTest, ReadingKeepsTheStoredGroups)
{
    STwoGroups j;
    j.b->SetPositionLinking(false);
    j.b->GetPosition().SetValue(900.0);
    const QByteArray bytes =
        Written([&](CBArchive& ar) { EXPECT_TRUE(j.structure.Serialize(ar)); });

    SEditedJob read;
    Reader r(bytes);
    ASSERT_TRUE(read.structure.Serialize(r.ar));
    const CBHElement* b = read.structure.FindElement(j.b->GetId());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetPosition(), 900.0);
    EXPECT_EQ(UpperIdOf(b), j.g1->GetId());
    EXPECT_EQ(LowerIdOf(b), j.l1->GetId());
}
