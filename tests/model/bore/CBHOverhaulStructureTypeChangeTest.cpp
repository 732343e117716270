/*
 * Tests changing the type of an element in the bore overhaul structure. A change that keeps the
 * plane layout leaves planes and measurements alone. A structural change replaces the planes with
 * new ones that get fresh ids, copied settings, redirected line sides and spread distances.
 * Invalid types and foreign or null elements are refused with nothing changed. The
 * anonymous-namespace helpers reduce an element to plane shapes, an id set or a measurement total,
 * so one expectation can check a whole element. Each case builds its own SEditedJob, so no case
 * sees another's planes or measurements.
 */
#include "CBHOverhaulStructure.h"
#include "CBTranslator.h"
#include "CITranslator.h"
#include "CQVError.h"
#include "EditingFixtures.h"
#include "ErrorCodes.h"
#include "OverhaulFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace
{
using BoreStructureTypeChangeTest = BoreStructureTestBase;

// Reduces a plane to the two values the type change defines; both are compared with exact
// equality.
struct SPlaneShape
{
    int type;
    double innerDistance;
};

// Keeps the element's plane order, so comparing with a case vector checks order as well as values.
std::vector<SPlaneShape> ShapesOf(const CBHElement* element)
{
    std::vector<SPlaneShape> shapes;
    for (CBHMeasurementPlane* plane : element->GetPlanes())
        shapes.push_back({plane->GetType(), plane->GetInnerDistance().GetValue()});
    return shapes;
}

// Defined in the same anonymous namespace as SPlaneShape so that EXPECT_EQ on vectors of shapes
// finds it.
bool operator==(const SPlaneShape& a, const SPlaneShape& b)
{
    return a.type == b.type && a.innerDistance == b.innerDistance;
}

// A set collapses repeated ids, so a set smaller than the list shows that an id was reused.
std::set<int> IdsOf(const QList<CBHMeasurementPlane*>& planes)
{
    std::set<int> ids;
    for (const CBHMeasurementPlane* plane : planes)
        ids.insert(plane->GetId());
    return ids;
}

// Sums over every plane; an element without planes gives 0.
int MeasurementsOf(const CBHElement* element)
{
    int count = 0;
    for (const CBHMeasurementPlane* plane : element->GetPlanes())
        count += plane->GetMeasurementCount();
    return count;
}
} // namespace

// Type 2 to 7 keeps the layout, so the same plane pointer and its one measurement must survive.
TEST_F(BoreStructureTypeChangeTest, ANonStructuralChangeKeepsPlanesAndMeasurements)
{
    SEditedJob j;
    CBHLaserSetup* setup = j.Setup(0.0, 2000.0);
    CBHElement* element = j.Add(2, 100.0);
    CBHMeasurementPlane* plane = element->GetPlanes().constFirst();
    AddManual(*plane, setup, 0.1, 0.2, At(1));
    // Asserted first so that a wrong classification fails here rather than in the later checks.
    ASSERT_FALSE(CBHElement::IsStructuralTypeChange(2, 7));
    EXPECT_FALSE(CBHOverhaulStructure::TypeChangeAffectsMeasurements(2, 7, element));
    ASSERT_TRUE(j.structure.ChangeElementType(element, CBHElement::Type7));
    EXPECT_EQ(element->GetType(), CBHElement::Type7);
    EXPECT_EQ(element->GetPlanes(), QList<CBHMeasurementPlane*>{plane});
    EXPECT_EQ(plane->GetMeasurementCount(), 1);
}

// Each new plane has an id of its own and the distance and type of the new
// type's default planes, with the settings of the old plane at its place
// (the last old one beyond them); the old planes' measurements go.
TEST_F(BoreStructureTypeChangeTest, AStructuralChangeMakesTheNewTypesPlanes)
{
    struct Case
    {
        const char* name;
        int from;
        int to;
        std::vector<SPlaneShape> planes;
        // Indexes into the old planes; the diameter 200 + index and the shimmed first plane reveal
        // which one was copied.
        std::vector<int> settingsFrom; // the old plane each new one takes
        bool side1;                    // the element's line has a second side
    } cases[] = {
        {"one plane to four",
         2,
         4,
         {{1, 0.0}, {0, 10.0}, {0, 20.0}, {1, 30.0}},
         {0, 0, 0, 0},
         true},
        {"four planes to one", 4, 2, {{1, 0.0}}, {0}, false},
        {"four planes to three", 4, 3, {{1, 0.0}, {0, 10.0}, {1, 20.0}}, {0, 1, 2}, true},
        {"two planes to four",
         8,
         4,
         {{1, 0.0}, {0, 10.0}, {0, 20.0}, {1, 30.0}},
         {0, 1, 1, 1},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SEditedJob j;
        CBHLaserSetup* setup = j.Setup(0.0, 2000.0);
        CBHElement* element = j.Add(c.from, 100.0);
        const QList<CBHMeasurementPlane*> old = element->GetPlanes();
        for (int i = 0; i < old.size(); ++i)
        {
            // Gives each old plane a distinct diameter, so a new plane's diameter shows its
            // source: in "two planes to four", settingsFrom {0, 1, 1, 1} expects 200, 201, 201,
            // 201.
            old[i]->SetDiameter(200.0 + i);
            AddManual(*old[i], setup, 0.1, 0.2, At(1));
        }
        // Only the first old plane is shimmed, and the check below expects CorrectionMoved on
        // planes copied from any other.
        old.constFirst()->SetCorrectionMethod(CBHResultPlane::CorrectionShimmed);
        // Every case changes the layout of planes that hold measurements, so the prediction must
        // be true.
        EXPECT_TRUE(CBHOverhaulStructure::TypeChangeAffectsMeasurements(c.from, c.to, element));
        // Only the ids are kept, because the old planes are deleted by the change.
        const std::set<int> oldIds = IdsOf(old);

        ASSERT_TRUE(j.structure.ChangeElementType(element, c.to));
        EXPECT_EQ(element->GetType(), c.to);
        const QList<CBHMeasurementPlane*> planes = element->GetPlanes();
        EXPECT_EQ(ShapesOf(element), c.planes);
        EXPECT_EQ(IdsOf(planes).size(), std::size_t(planes.size())) << "ids stay unique";
        EXPECT_TRUE(std::none_of(planes.begin(), planes.end(),
                                 [&](const CBHMeasurementPlane* p)
                                 { return oldIds.count(p->GetId()) > 0; }));
        // The job holds only this element, so the structure's total plane count must equal this
        // element's new planes.
        EXPECT_EQ(j.structure.GetPlaneCount(), planes.size()) << "the old planes are deleted";
        EXPECT_EQ(MeasurementsOf(element), 0);
        for (int i = 0; i < planes.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(planes[i]->GetDiameter().GetValue(), 200.0 + c.settingsFrom[std::size_t(i)]);
            EXPECT_EQ(planes[i]->GetCorrectionMethod(), c.settingsFrom[std::size_t(i)] == 0
                                                            ? CBHResultPlane::CorrectionShimmed
                                                            : CBHResultPlane::CorrectionMoved);
        }
        // Side 0 takes the first new plane. Side 1 takes the last new plane only when the case
        // says so; "four planes to one" expects -1 there rather than the single plane.
        const CBHLinePreset& preset = element->GetLinePreset();
        EXPECT_EQ(preset.GetPlaneId(0), planes.constFirst()->GetId());
        EXPECT_EQ(preset.GetPlaneId(1), c.side1 ? planes.constLast()->GetId() : -1)
            << "no side names a deleted plane";
    }
}

TEST_F(BoreStructureTypeChangeTest, TheLinesThatNamedTheOldPlanesTakeTheNewMeasuredOnes)
{
    SEditedJob j;
    // Each element starts as type 2 with one plane: upper spans a to b, lower spans b alone, and
    // the job line names b's and c's planes.
    CBHElement* a = j.Add(2, 100.0);
    CBHElement* b = j.Add(2, 200.0);
    CBHElement* c = j.Add(2, 300.0);
    CBHGroup* upper = j.Upper(a, b);
    CBHGroup* lower = j.Lower(b, b);
    CBHLinePreset& jobLine = j.job.GetLinePreset();
    jobLine.SetPlaneId(0, b->GetPlanes().constFirst()->GetId());
    jobLine.SetPlaneId(1, c->GetPlanes().constFirst()->GetId());

    // Type 3 gives three planes. A side that named b's old plane is redirected, with side 0 going
    // to the first new plane and side 1 to the last; sides naming other elements' planes stay.
    ASSERT_TRUE(j.structure.ChangeElementType(b, CBHElement::Type3));
    const QList<CBHMeasurementPlane*> planes = b->GetPlanes();
    ASSERT_EQ(planes.size(), 3);
    for (const CBHMeasurementPlane* plane : planes)
    {
        // Both group ids are copied from b's single old plane to each of the three new ones.
        EXPECT_EQ(plane->GetUpperGroupId(), upper->GetId()) << "the settings of the old plane";
        EXPECT_EQ(plane->GetLowerGroupId(), lower->GetId());
    }
    const int first = planes[0]->GetId();
    const int last = planes[2]->GetId();
    EXPECT_EQ(upper->GetLinePreset().GetPlaneId(0), a->GetPlanes().constFirst()->GetId());
    EXPECT_EQ(upper->GetLinePreset().GetPlaneId(1), last);
    EXPECT_EQ(lower->GetLinePreset().GetPlaneId(0), first);
    EXPECT_EQ(lower->GetLinePreset().GetPlaneId(1), last);
    EXPECT_EQ(jobLine.GetPlaneId(0), first);
    EXPECT_EQ(jobLine.GetPlaneId(1), c->GetPlanes().constFirst()->GetId());

    // A type without measured planes leaves those lines without planes.
    ASSERT_TRUE(j.structure.ChangeElementType(b, CBHElement::Type5));
    // Type 5 is the case the prediction test calls a type whose planes take no measurements.
    EXPECT_EQ(lower->GetLinePreset().GetPlaneId(0), -1);
    EXPECT_EQ(lower->GetLinePreset().GetPlaneId(1), -1);
    EXPECT_EQ(jobLine.GetPlaneId(0), -1);
    EXPECT_EQ(jobLine.GetPlaneId(1), -1) << "both sides of a line that named an old plane";
    EXPECT_EQ(b->GetLinePreset().GetPlaneId(0), -1);
    EXPECT_EQ(b->GetLinePreset().GetPlaneId(1), -1);
}

// Only the types 0 to 8 have default planes: any other type would leave the
// element without planes and its measurements lost.
TEST_F(BoreStructureTypeChangeTest, ATypeWithoutPlanesIsRefusedBeforeAnythingChanges)
{
    // 9 lies just above the accepted range and -1 just below it.
    for (const int type : {9, -1})
    {
        SCOPED_TRACE(type);
        SEditedJob j;
        CBHLaserSetup* setup = j.Setup(0.0, 2000.0);
        CBHElement* element = j.Add(4, 100.0);
        const QList<CBHMeasurementPlane*> planes = element->GetPlanes();
        AddManual(*planes.constFirst(), setup, 0.1, 0.2, At(1));
        const int side0 = element->GetLinePreset().GetPlaneId(0);
        const int side1 = element->GetLinePreset().GetPlaneId(1);
        // Cleared so that the check at the end proves the refused call marked nothing as modified.
        element->ClearModified(true);

        EXPECT_FALSE(j.structure.ChangeElementType(element, type));
        // The refusal is read back as the translator's first entry, with its text filled with the
        // refused type.
        const CQVError& error = theTranslator.GetEntry(0);
        EXPECT_EQ(error.GetErrorCode(), ErrorCode::Domain);
        EXPECT_EQ(error.GetWhere(), GetTranslatedString(19181));
        EXPECT_EQ(error.GetText(), GetTranslatedString(19182).arg(type));
        EXPECT_EQ(element->GetType(), CBHElement::Type4);
        EXPECT_EQ(element->GetPlanes(), planes);
        EXPECT_EQ(MeasurementsOf(element), 1);
        EXPECT_EQ(element->GetLinePreset().GetPlaneId(0), side0);
        EXPECT_EQ(element->GetLinePreset().GetPlaneId(1), side1);
        EXPECT_FALSE(element->IsModified());
    }
    SEditedJob j;
    SEditedJob other;
    // A null element and an element of another job are refused too; the foreign element keeps its
    // single plane.
    EXPECT_FALSE(j.structure.ChangeElementType(nullptr, 4));
    CBHElement* foreign = other.Add(2, 100.0);
    EXPECT_FALSE(j.structure.ChangeElementType(foreign, 4));
    EXPECT_EQ(foreign->GetPlanes().size(), 1);
}

TEST_F(BoreStructureTypeChangeTest, TypeChangeAffectsMeasurements)
{
    SEditedJob j;
    CBHLaserSetup* setup = j.Setup(0.0, 2000.0);
    CBHElement* empty = j.Add(2, 100.0);
    CBHElement* measured = j.Add(2, 200.0);
    // The trailing false gives the measurement the case names as unselected; it still counts
    // below.
    AddManual(*measured->GetPlanes().constFirst(), setup, 0.1, 0.2, At(1), false);
    struct Case
    {
        const char* name;
        int from;
        int to;
        const CBHElement* element;
        bool affects;
    } cases[] = {
        {"the same type", 4, 4, nullptr, false},
        {"from a type whose planes take no measurements", 5, 4, nullptr, false},
        {"a change that keeps the planes", 2, 7, nullptr, false},
        {"a change of planes, no element asked", 2, 4, nullptr, true},
        {"of an element without measurements", 2, 4, empty, false},
        {"of an element with an unselected measurement", 2, 4, measured, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CBHOverhaulStructure::TypeChangeAffectsMeasurements(c.from, c.to, c.element),
                  c.affects);
    }
}

// Type 4 at 100 has planes at 0, 10, 20, 30, and type 3 has 0, 10, 20. They are compressed only
// when the next item is at or before the last plane. The expected values fit a step of the gap
// divided by the plane count, truncated: 25 / 4 = 6.25 gives 0, 6, 12, 18, and 30 / 4 = 7.5 gives
// 0, 7, 15, 22.
TEST_F(BoreStructureTypeChangeTest, SpreadPlanes)
{
    struct Case
    {
        const char* name;
        int type;
        double next; // the next item's position, 0 for none
        std::vector<double> distances;
    } cases[] = {
        {"the next item 25 behind", 4, 125.0, {0.0, 6.0, 12.0, 18.0}},
        {"the next item where the last plane is", 4, 130.0, {0.0, 7.0, 15.0, 22.0}},
        {"the next item 40 behind: nothing changes", 4, 140.0, {0.0, 10.0, 20.0, 30.0}},
        {"no next item", 4, 0.0, {0.0, 10.0, 20.0, 30.0}},
        {"three planes 15 before the next item", 3, 115.0, {0.0, 5.0, 10.0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SEditedJob j;
        CBHElement* element = j.Add(c.type, 100.0);
        // A next position of 0 means no second element is added.
        if (c.next != 0.0)
            j.Add(2, c.next);
        j.structure.SpreadPlanes(element);
        EXPECT_EQ(InnerDistancesOf(element), c.distances);
    }

    // A retyped element spreads its new planes.
    SEditedJob j;
    CBHElement* element = j.Add(2, 100.0);
    j.Add(2, 125.0);
    // The change spreads the new planes itself, giving the same result as the "25 behind" case.
    ASSERT_TRUE(j.structure.ChangeElementType(element, CBHElement::Type4));
    EXPECT_EQ(InnerDistancesOf(element), (std::vector<double>{0.0, 6.0, 12.0, 18.0}));
    // Called with nullptr only to show that it returns without effect on the test.
    j.structure.SpreadPlanes(nullptr);
}

TEST_F(BoreStructureTypeChangeTest, TheEditingTextsAreShipped)
{
    // Text id and whether its raiser fills %1.
    for (const auto [textId, filled] : {std::pair{19181, false}, {19182, true}, {19183, true}})
    {
        SCOPED_TRACE(textId);
        const QString& text = GetTranslatedString(textId);
        EXPECT_FALSE(text.isEmpty());
        // A text must have the %1 placeholder exactly when its raiser fills it; otherwise arg()
        // would leave it or append nothing useful.
        EXPECT_EQ(text.contains(QLatin1String("%1")), filled);
        EXPECT_FALSE(text.contains(QLatin1String("%2")));
    }
}
