/*
 * Drives a bore overhaul job through a fixed script of structure edits: groups, elements,
 * retyping, a move, plane spreading and removals. After each step it checks that the structure's
 * cross references hold and that the job saves, loads and saves again to the same bytes. Every
 * SStep changes one shared SScript, whose pointers let later steps use what earlier steps built,
 * so the steps only work in array order. ExpectConsistent is run on both the edited and the
 * reloaded job.
 */
#include "CBHOverhaulStructure.h"
#include "EditingFixtures.h"
#include "OverhaulFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

// A job edited step by step as the instrument's editor would: after every
// step the structure keeps its rules, and the job saves, loads and saves
// again to the same bytes.
namespace
{
using BoreEditSequenceTest = BoreJobTest;

// What the steps build and refer to.
struct SScript : SEditedJob
{
    // Each pointer stays null until its step runs; after a step removes an item, no later step
    // touches its pointer.
    CBHLaserSetup* setup = nullptr;
    CBHGroup* g1 = nullptr;
    CBHGroup* g2 = nullptr;
    CBHGroup* l1 = nullptr;
    CBHGroup* l2 = nullptr;
    CBHElement* e1 = nullptr;
    CBHElement* e2 = nullptr;
    CBHElement* e3 = nullptr;
    CBHElement* e4 = nullptr;
    CBHElement* e5 = nullptr;
    CBHElement* e6 = nullptr;

    // Requires the element to have at least one plane, because constFirst on an empty list is
    // undefined.
    int PlaneId(const CBHElement* element) const
    {
        return element->GetPlanes().constFirst()->GetId();
    }
};

// The name becomes the SCOPED_TRACE of every failure raised by the step and by the checks that
// follow it.
struct SStep
{
    const char* name;
    std::function<void(SScript&)> run;
};

// Each line names planes of the structure or none.
void ExpectLineNamesPlanes(const CBHOverhaulStructure& structure, const CBHLinePreset& line,
                           const QString& owner)
{
    // Sides 0 and 1 are the line's two ends: -1 means unset, and any other id must be a plane the
    // structure still has, so a removal must not leave a line naming a plane it took away.
    for (int side = 0; side < 2; ++side)
    {
        const int id = line.GetPlaneId(side);
        EXPECT_TRUE(id == -1 || structure.FindPlane(id)) << owner.toStdString() << " side " << side;
    }
}

// Plane ids must be unique, each plane's element must exist, its upper group must exist or be -1,
// and a set lower group must exist with the plane's upper group as its parent.
void ExpectConsistent(const CBHOverhaul& job)
{
    const CBHOverhaulStructure& structure = job.GetStructure();
    std::set<int> ids;
    for (int i = 0; i < structure.GetPlaneCount(); ++i)
    {
        const CBHMeasurementPlane* plane = structure.GetPlane(i);
        EXPECT_TRUE(ids.insert(plane->GetId()).second) << "plane id " << plane->GetId() << " twice";
        EXPECT_NE(structure.FindElement(plane->GetElementId()), nullptr);
        const int upper = plane->GetUpperGroupId();
        const int lower = plane->GetLowerGroupId();
        EXPECT_TRUE(upper == -1 || structure.FindUpperGroup(upper)) << "upper group " << upper;
        if (lower != -1)
        {
            const CBHGroup* group = structure.FindLowerGroup(lower);
            // A fatal failure here returns from ExpectConsistent and skips its remaining checks;
            // the test then stops at the next step's HasFatalFailure check.
            ASSERT_NE(group, nullptr) << "lower group " << lower;
            EXPECT_EQ(group->GetParentId(), upper) << "inside its upper group";
        }
    }
    // The lines of upper groups, lower groups, elements and the job itself are all checked, since
    // any of them can name a plane.
    for (int i = 0; i < structure.GetUpperGroupCount(); ++i)
        ExpectLineNamesPlanes(structure, structure.GetUpperGroup(i)->GetLinePreset(),
                              structure.GetUpperGroup(i)->GetName());
    for (int i = 0; i < structure.GetLowerGroupCount(); ++i)
        ExpectLineNamesPlanes(structure, structure.GetLowerGroup(i)->GetLinePreset(),
                              structure.GetLowerGroup(i)->GetName());
    for (int i = 0; i < structure.GetElementCount(); ++i)
        ExpectLineNamesPlanes(structure, structure.GetElement(i)->GetLinePreset(),
                              structure.GetElement(i)->GetName());
    ExpectLineNamesPlanes(structure, job.GetLinePreset(), QStringLiteral("the job"));
}

const SStep steps[] = {
    {"a laser setup", [](SScript& s) { s.setup = s.Setup(-200.0, 3000.0); }},
    {"an upper group appended",
     [](SScript& s) { ASSERT_NE(s.g1 = s.structure.AppendUpperGroup(), nullptr); }},
    {"an element behind the upper group",
     [](SScript& s) { ASSERT_NE(s.e1 = s.structure.InsertElementAfter(s.g1), nullptr); }},
    {"an element behind it",
     [](SScript& s) { ASSERT_NE(s.e2 = s.structure.InsertElementAfter(s.e1), nullptr); }},
    {"the job's line and a measurement on them",
     [](SScript& s)
     {
         // The job's line ends at the first planes of e1 and e2, so the later removal of e1 tests
         // how lines that name a removed plane are handled.
         s.job.GetLinePreset().SetPlaneId(0, s.PlaneId(s.e1));
         s.job.GetLinePreset().SetPlaneId(1, s.PlaneId(s.e2));
         // A manual measurement on e2 gives the retype in the next step measurements it can
         // affect.
         AddManual(*s.e2->GetPlanes().constFirst(), s.setup, 0.1, 0.2, At(3));
     }},
    {"the second element retyped to four planes",
     [](SScript& s)
     {
         EXPECT_TRUE(CBHOverhaulStructure::TypeChangeAffectsMeasurements(2, 4, s.e2));
         ASSERT_TRUE(s.structure.ChangeElementType(s.e2, CBHElement::Type4));
     }},
    {"a lower group behind the first element",
     [](SScript& s) { ASSERT_NE(s.l1 = s.structure.InsertLowerGroupAfter(s.e1), nullptr); }},
    {"an element behind the lower group",
     [](SScript& s) { ASSERT_NE(s.e3 = s.structure.InsertElementAfter(s.l1), nullptr); }},
    {"an element behind the job's group", [](SScript& s)
     { ASSERT_NE(s.e4 = s.structure.InsertElementAfter(&s.job.GetOverhaulGroup()), nullptr); }},
    {"an element behind the laser", [](SScript& s)
     { ASSERT_NE(s.e5 = s.structure.InsertElementAfter(s.setup->GetLaser()), nullptr); }},
    {"an element moved into the upper group",
     [](SScript& s)
     {
         // A position of 260 alone puts e4 inside g1; no move call is made.
         s.e4->GetPosition().SetValue(260.0);
         EXPECT_EQ(UpperIdOf(s.e4), s.g1->GetId());
     }},
    {"an element moved close behind the four planes, which spread",
     [](SScript& s)
     {
         // e3 is placed 20 behind e2; after spreading, e2's four planes lie 5 apart at 0, 5, 10
         // and 15.
         s.e3->GetPosition().SetValue(s.e2->GetPosition().GetValue() + 20.0);
         s.structure.SpreadPlanes(s.e2);
         EXPECT_EQ(InnerDistancesOf(s.e2), (std::vector<double>{0.0, 5.0, 10.0, 15.0}));
     }},
    {"an element retyped to an auxiliary plane",
     [](SScript& s) { ASSERT_TRUE(s.structure.ChangeElementType(s.e3, CBHElement::Type5)); }},
    {"the first element removed", [](SScript& s) { ASSERT_TRUE(s.structure.RemoveElement(s.e1)); }},
    {"the lower group removed alone",
     [](SScript& s) { ASSERT_TRUE(s.structure.RemoveGroup(s.l1, false)); }},
    {"a second upper group appended",
     [](SScript& s) { ASSERT_NE(s.g2 = s.structure.AppendUpperGroup(), nullptr); }},
    {"an element behind the second upper group",
     [](SScript& s) { ASSERT_NE(s.e6 = s.structure.InsertElementAfter(s.g2), nullptr); }},
    {"a lower group behind the second upper group",
     [](SScript& s) { ASSERT_NE(s.l2 = s.structure.InsertLowerGroupAfter(s.g2), nullptr); }},
    {"an element behind that lower group",
     [](SScript& s) { ASSERT_NE(s.structure.InsertElementAfter(s.l2), nullptr); }},
    {"the first upper group removed with its contents",
     [](SScript& s) { ASSERT_TRUE(s.structure.RemoveGroup(s.g1, true)); }},
    {"the second upper group removed alone",
     [](SScript& s) { ASSERT_TRUE(s.structure.RemoveGroup(s.g2, false)); }},
};
} // namespace

TEST_F(BoreEditSequenceTest, EveryStepKeepsTheStructureWholeAndTheJobSaves)
{
    SScript script;
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.run(script);
        // An ASSERT inside a step's lambda returns only from the lambda; this stops the test so
        // later steps never use a null pointer left by it.
        ASSERT_FALSE(HasFatalFailure());
        ExpectConsistent(script.job);

        // The job is saved, loaded back from saved.hln and saved again; byte equality shows the
        // round trip dropped and added nothing the format holds.
        const QByteArray saved = Saved(script.job);
        CBHOverhaul read;
        ASSERT_TRUE(read.Load(Path("saved.hln"))) << NewestErrorEntry();
        ExpectConsistent(read);
        EXPECT_EQ(read.GetStructure().GetPlaneCount(), script.structure.GetPlaneCount());
        const QByteArray again = Saved(read);
        EXPECT_TRUE(again == saved)
            << "saved, loaded and saved again";
    }
    // All groups are gone: g1 went with its contents, including e4, which joined it by position,
    // and l1 and g2 were removed alone.
    EXPECT_EQ(script.structure.GetUpperGroupCount(), 0);
    EXPECT_EQ(script.structure.GetLowerGroupCount(), 0);
    EXPECT_EQ(script.structure.GetElementCount(), 3) << "the elements outside the first group";
}
