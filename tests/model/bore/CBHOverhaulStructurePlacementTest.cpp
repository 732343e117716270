/*
 * Checks where InsertElementAfter and InsertLowerGroupAfter put a new element or lower group along
 * the axis, and which groups the result joins. It also checks how GetNextFreePosition and
 * AppendUpperGroup find the next free place. Each table row builds its own SEditedJob in the row's
 * unit system through the BorePlacementRows fixture. The fixture hands the test the item to place
 * behind and the groups the result must belong to. The remaining tests check that a new element
 * copies the setup of the element it follows, and that an impossible place is refused with a
 * Domain error.
 */
#include "CBHOverhaulStructure.h"
#include "CBTranslator.h"
#include "CITranslator.h"
#include "CQVError.h"
#include "EditingFixtures.h"
#include "ErrorCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// Where new elements and groups go. The expected places are worked by hand
// from the placement rules with the default distance d of 100 mm (101.6 mm,
// 4 inch, outside the metric system): behind an element, its end plus the
// gap before it (else plus d), or the middle to the item after it; behind a
// group, its end plus d, or the middle to the item after its end item;
// otherwise the next free position: the last item's end plus the gap before
// that item (plus d without an item before it).
namespace
{
// In the lower-group rows U marks the rows where no group is made; the test returns before it
// compares the position.
constexpr double U = UNDEFINED_DOUBLE;
// The unit systems a row builds its job in. In inch rows d is 101.6 mm, and every expected
// position is still given in mm.
constexpr int METRIC = CQVUnit::UnitMetric;
constexpr int INCH = CQVUnit::UnitInchMils;

using BoreStructurePlacementTest = BoreStructureTestBase;

// The item to place behind and the groups a new element there joins.
struct SPlace
{
    // item is passed straight to the insert call and may be null. upper and lower are the groups
    // the new element's planes must carry, left null where it joins none.
    const CBHOverhaulItem* item;
    const CBHGroup* upper = nullptr;
    const CBHGroup* lower = nullptr;
};

// One row of the element table. The name becomes the parameter name of the test, so it must be
// unique and made only of letters and digits. position is the expected place in mm, and type is
// the expected element type.
struct SElementCase
{
    const char* name;
    int unitSystem;
    std::function<SPlace(SEditedJob&)> build;
    double position;
    int type;
};

// A lone element at 100 has no item before or after it, so the place is its end plus d: 100 + 100
// = 200, or 100 + 101.6 = 201.6 in inch. The type is the one of the element it follows.
const SElementCase elementCases[] = {
    {"BehindAnElementAlone", METRIC, [](SEditedJob& j) { return SPlace{j.Add(2, 100.0)}; }, 200.0,
     2},
    {"BehindAnElementAloneInInch", INCH, [](SEditedJob& j) { return SPlace{j.Add(2, 100.0)}; },
     201.6, 2},
    {"BehindAnElementWithOneBeforeItTheSameGapAgain", METRIC,
     [](SEditedJob& j)
     {
         j.Add(2, 100.0);
         // The gap before the element at 250 is 150 back to the one at 100, so the new one goes to
         // 250 + 150 = 400.
         return SPlace{j.Add(2, 250.0)};
     },
     400.0, 2},
    {"BehindAFourPlaneElementWithAnItemAfterItTheMiddleFromItsLastPlane", METRIC,
     [](SEditedJob& j)
     {
         CBHElement* a = j.Add(4, 100.0);
         j.Add(2, 300.0);
         // The four-plane element at 100 ends at its last plane, 130. With an item at 300 after it
         // the place is the middle, (130 + 300) / 2 = 215, and type 4 is copied.
         return SPlace{a};
     },
     215.0, 4},
    {"BehindAnElementWithOneBeforeAndAnItemAfterIt", METRIC,
     [](SEditedJob& j)
     {
         j.Add(2, 100.0);
         CBHElement* b = j.Add(6, 200.0);
         j.Add(2, 500.0);
         // An item after the element wins over the gap before it. b ends at 200 and the next item
         // is at 500, so the place is 350, although the 100 gap back to a would give 300.
         return SPlace{b};
     },
     350.0, 6},
    {"BehindAnElementInAnUpperAndALowerGroup", METRIC,
     [](SEditedJob& j)
     {
         CBHElement* a = j.Add(2, 100.0);
         CBHElement* b = j.Add(2, 200.0);
         CBHGroup* upper = j.Upper(a, b);
         CBHGroup* lower = j.Lower(b, b);
         // b at 200 has the 100 gap back to a and nothing after it, so the place is 300. The new
         // planes must carry both groups b's planes are in.
         return SPlace{b, upper, lower};
     },
     300.0, 2},
    {"BehindAnUpperGroup", METRIC,
     [](SEditedJob& j)
     {
         CBHElement* a = j.Add(2, 100.0);
         CBHGroup* upper = j.Upper(a, j.Add(6, 200.0));
         // The upper group ends at its type-6 element at 200 and nothing follows, so the place is
         // 200 + 100 = 300. The expected type is 6, that of the group's last element, and only the
         // upper group is joined.
         return SPlace{upper, upper};
     },
     300.0, 6},
    {"BehindAnUpperGroupWithAnItemAfterItsEnd", METRIC,
     [](SEditedJob& j)
     {
         CBHGroup* upper = j.Upper(j.Add(2, 100.0), j.Add(6, 200.0));
         j.Add(2, 260.0);
         // The group ends at 200 and the element at 260 follows its end item, so the place is the
         // middle, 230.
         return SPlace{upper, upper};
     },
     230.0, 6},
    {"BehindAnUpperGroupWhoseLowerGroupReachesPastTheItemAfterItsEnd", METRIC,
     [](SEditedJob& j)
     {
         CBHElement* a = j.Add(2, 100.0);
         CBHGroup* upper = j.Upper(a, a);
         j.EmptyLower(upper, 150.0); // 25 long: the group ends at 175
         // The upper group's end is taken past its own element at 100 to where its lower group
         // ends, 175. The place is 175 + 100 = 275, and the inch row below gives 175 + 101.6 =
         // 276.6.
         return SPlace{upper, upper};
     },
     275.0, 2},
    {"BehindThatUpperGroupInInch", INCH,
     [](SEditedJob& j)
     {
         CBHElement* a = j.Add(2, 100.0);
         CBHGroup* upper = j.Upper(a, a);
         j.EmptyLower(upper, 150.0);
         return SPlace{upper, upper};
     },
     276.6, 2},
    {"BehindAnEmptyUpperGroup", METRIC,
     [](SEditedJob& j)
     {
         CBHGroup* upper = j.EmptyUpper(500.0);
         // An empty upper group at 500 with nothing around it gives 500 + 100 = 600, with the
         // default type 2.
         return SPlace{upper, upper};
     },
     600.0, 2},
    {"BehindALowerGroupWithAnItemAfterIt", METRIC,
     [](SEditedJob& j)
     {
         CBHElement* a = j.Add(2, 100.0);
         CBHElement* b = j.Add(6, 200.0);
         CBHGroup* upper = j.Upper(a, j.Add(2, 300.0));
         CBHGroup* lower = j.Lower(a, b);
         // The lower group over a and b ends at b's 200, and the element at 300 follows b, so the
         // place is the middle, 250. The new element takes b's type 6 and joins both groups.
         return SPlace{lower, upper, lower};
     },
     250.0, 6},
    {"BehindALowerGroupAtTheEnd", METRIC,
     [](SEditedJob& j)
     {
         CBHElement* b = j.Add(2, 200.0);
         CBHGroup* upper = j.Upper(j.Add(2, 100.0), b);
         CBHGroup* lower = j.Lower(b, b);
         // b is added before the element at 100, yet the structure keeps axis order, so the upper
         // group runs from 100 to b. The lower group over b ends at 200 with nothing after it,
         // which gives 300.
         return SPlace{lower, upper, lower};
     },
     300.0, 2},
    {"BehindAnEmptyLowerGroup", METRIC,
     [](SEditedJob& j)
     {
         CBHElement* a = j.Add(2, 100.0);
         CBHGroup* upper = j.Upper(a, a);
         CBHGroup* lower = j.EmptyLower(upper, 150.0);
         // An empty lower group at 150 gives 150 + 100 = 250, and the new element joins both the
         // upper group and that empty lower group.
         return SPlace{lower, upper, lower};
     },
     250.0, 2},
    {"BehindTheJobsGroupTheNextFreePosition", METRIC,
     [](SEditedJob& j)
     {
         j.Add(2, 100.0);
         j.Add(6, 250.0);
         // Behind the job's own group the next free position is used. The last item at 250 has the
         // gap of 150 before it, which gives 400, with type 2 and no group. The next row, an empty
         // job in inch, gives 101.6.
         return SPlace{&j.job.GetOverhaulGroup()};
     },
     400.0, 2},
    {"BehindTheJobsGroupOfAnEmptyJobInInch", INCH,
     [](SEditedJob& j) { return SPlace{&j.job.GetOverhaulGroup()}; }, 101.6, 2},
    {"BehindAMeasuringUnitTheNextFreePosition", METRIC,
     [](SEditedJob& j)
     {
         j.Add(2, 100.0);
         j.Add(2, 250.0);
         // Behind a measuring unit's laser the next free position is used as well. The unit at
         // 1000 to 1500 is passed over, so the result is still 250 + 150 = 400.
         return SPlace{j.Setup(1000.0, 1500.0)->GetLaser()};
     },
     400.0, 2},
};

// A row's job, built in the row's unit system, and the place it gives.
template <typename Case>
class BorePlacementRows : public BoreStructurePlacementTest,
                          public ::testing::WithParamInterface<Case>
{
protected:
    // The base SetUp runs first. The unit system is then set before the job exists, so everything
    // the row builds uses it. build runs last, so the test body only sees a finished job.
    void SetUp() override
    {
        BoreStructurePlacementTest::SetUp();
        UseUnitSystem(this->GetParam().unitSystem);
        job = std::make_unique<SEditedJob>();
        place = this->GetParam().build(*job);
    }
    // The job is released before the base TearDown, so its objects are gone before the base
    // fixture tears down.
    void TearDown() override
    {
        job.reset();
        BoreStructurePlacementTest::TearDown();
    }

    std::unique_ptr<SEditedJob> job;
    // The item stays null until SetUp stores what the row's build returns.
    SPlace place{nullptr};
};

using BoreInsertElementAfter = BorePlacementRows<SElementCase>;

// The element count must rise by one, and the position must match in mm to within 1e-9. Every
// plane of the new element must carry exactly the row's group ids, as IdOf gives them, also for a
// null group.
TEST_P(BoreInsertElementAfter, PlacesTheElement)
{
    const SElementCase& c = GetParam();
    SEditedJob& j = *job;
    const int elements = j.structure.GetElementCount();
    CBHElement* element = j.structure.InsertElementAfter(place.item);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(j.structure.GetElementCount(), elements + 1);
    EXPECT_NEAR(element->GetPosition().GetValue(), c.position, 1e-9);
    EXPECT_EQ(element->GetType(), c.type);
    for (const CBHMeasurementPlane* plane : element->GetPlanes())
    {
        EXPECT_EQ(plane->GetUpperGroupId(), IdOf(place.upper));
        EXPECT_EQ(plane->GetLowerGroupId(), IdOf(place.lower));
    }
}

// The name generator returns the row's name, so each row reports as
// Rows/BoreInsertElementAfter.PlacesTheElement/<name>.
INSTANTIATE_TEST_SUITE_P(Rows, BoreInsertElementAfter, ::testing::ValuesIn(elementCases),
                         [](const auto& info) { return info.param.name; });

struct SLowerGroupCase
{
    const char* name;
    int unitSystem;
    // The item, and the upper group that holds the new group (null when
    // none is made).
    std::function<SPlace(SEditedJob&)> build;
    // The expected place in mm; it is not read in rows whose build returns no upper group.
    double position;
};

const SLowerGroupCase lowerGroupCases[] = {
    {"BehindAnUpperGroupWithAnItemAfterItsEnd", METRIC,
     [](SEditedJob& j)
     {
         CBHGroup* upper = j.Upper(j.Add(2, 100.0), j.Add(2, 200.0));
         j.Add(2, 300.0);
         // The upper group ends at 200 and the item after it is at 300, so the new lower group
         // goes to the middle, 250.
         return SPlace{upper, upper};
     },
     250.0},
    {"BehindAnUpperGroupAtTheEndInInch", INCH,
     [](SEditedJob& j)
     {
         CBHGroup* upper = j.Upper(j.Add(2, 100.0), j.Add(2, 200.0));
         // With nothing after the group's end at 200 the place is 200 + 101.6 = 301.6 in inch.
         return SPlace{upper, upper};
     },
     301.6},
    {"BehindAnEmptyUpperGroupTheMiddleToTheNextItem", METRIC,
     [](SEditedJob& j)
     {
         CBHGroup* upper = j.EmptyUpper(500.0);
         j.Add(2, 560.0);
         // The empty upper group at 500 and the element at 560 give the middle, 530.
         return SPlace{upper, upper};
     },
     530.0},
    {"BehindALowerGroup", METRIC,
     [](SEditedJob& j)
     {
         CBHElement* a = j.Add(2, 100.0);
         CBHGroup* upper = j.Upper(a, j.Add(2, 200.0));
         // Behind a lower group over a, its end item a at 100 has b at 200 after it, so the place
         // is 150. The new group shares the parent of the group it follows.
         return SPlace{j.Lower(a, a), upper};
     },
     150.0},
    {"BehindAnElementOfALowerGroupBehindThatGroup", METRIC,
     [](SEditedJob& j)
     {
         CBHElement* a = j.Add(2, 100.0);
         CBHElement* b = j.Add(2, 200.0);
         CBHGroup* upper = j.Upper(a, b);
         j.Lower(a, b);
         // Behind an element of a lower group the new group goes behind that whole group: its end
         // at 200 plus 100 gives 300, not the middle between a and b.
         return SPlace{a, upper};
     },
     300.0},
    {"BehindAnElementOfAnUpperGroupOnly", METRIC,
     [](SEditedJob& j)
     {
         CBHElement* a = j.Add(2, 100.0);
         CBHGroup* upper = j.Upper(a, j.Add(2, 200.0));
         // a is only in an upper group, so the new group goes to the middle from 100 to b at 200,
         // which is 150.
         return SPlace{a, upper};
     },
     150.0},
    {"BehindTheLastElementOfAnUpperGroupInInch", INCH,
     [](SEditedJob& j)
     {
         CBHElement* b = j.Add(2, 200.0);
         CBHGroup* upper = j.Upper(j.Add(2, 100.0), b);
         // Here b is added first and still ends the upper group at 200, which gives 200 + 101.6 =
         // 301.6.
         return SPlace{b, upper};
     },
     301.6},
    {"BehindAnElementInNoGroup", METRIC, [](SEditedJob& j) { return SPlace{j.Add(2, 100.0)}; }, U},
    {"BehindTheJobsGroup", METRIC,
     [](SEditedJob& j)
     {
         // This row and the ones around it have no upper group to hold a new lower group: an
         // element in no group, the job's group (even with an upper group in the job), a measuring
         // unit, and a null item. Each expects null and an unchanged count.
         CBHElement* a = j.Add(2, 100.0);
         j.Upper(a, a);
         return SPlace{&j.job.GetOverhaulGroup()};
     },
     U},
    {"BehindAMeasuringUnit", METRIC,
     [](SEditedJob& j)
     {
         CBHElement* a = j.Add(2, 100.0);
         j.Upper(a, a);
         return SPlace{j.Setup(150.0, 1500.0)->GetLaser()};
     },
     U},
    {"BehindNothing", METRIC, [](SEditedJob&) { return SPlace{nullptr}; }, U},
};

using BoreInsertLowerGroupAfter = BorePlacementRows<SLowerGroupCase>;

// A made group must be of the lower type, have the row's upper group as parent, stand at the
// expected place and hold no planes. The lower group count must rise by one.
TEST_P(BoreInsertLowerGroupAfter, PlacesTheGroupInItsUpperGroup)
{
    const SLowerGroupCase& c = GetParam();
    SEditedJob& j = *job;
    const int groups = j.structure.GetLowerGroupCount();
    const CBHGroup* group = j.structure.InsertLowerGroupAfter(place.item);
    // In rows without an upper group nothing may be made and the count must stay as it was.
    if (!place.upper)
    {
        EXPECT_EQ(group, nullptr);
        EXPECT_EQ(j.structure.GetLowerGroupCount(), groups);
        return;
    }
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetType(), CBHGroup::TypeLower);
    EXPECT_EQ(group->GetParentId(), place.upper->GetId());
    EXPECT_NEAR(group->GetPosition(), c.position, 1e-9);
    EXPECT_TRUE(j.structure.GetPlanesOfGroup(group->GetId()).isEmpty());
    EXPECT_EQ(j.structure.GetLowerGroupCount(), groups + 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, BoreInsertLowerGroupAfter, ::testing::ValuesIn(lowerGroupCases),
                         [](const auto& info) { return info.param.name; });
} // namespace

// The next free position is the last item's end plus the gap between the end of the item before it
// and the start of the last item. With no item before, d is added; with no items at all, the
// result is d itself.
TEST_F(BoreStructurePlacementTest, NextFreePosition)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        std::function<void(SEditedJob&)> build;
        double position;
    } cases[] = {
        {"an empty job", METRIC, [](SEditedJob&) {}, 100.0},
        {"an empty job in inch", INCH, [](SEditedJob&) {}, 101.6},
        {"one element: d behind it", METRIC, [](SEditedJob& j) { j.Add(2, 100.0); }, 200.0},
        {"one element in inch", INCH, [](SEditedJob& j) { j.Add(2, 100.0); }, 201.6},
        {"the gap before the last item again", METRIC,
         [](SEditedJob& j)
         {
             j.Add(2, 100.0);
             j.Add(2, 250.0);
         },
         400.0},
        {"items at the last item's place are passed over", METRIC,
         [](SEditedJob& j)
         {
             // The type-6 element at the same place as the last one is passed over when the item
             // before is looked for. The gap is 300 − 100 = 200, so the result is 300 + 200 = 500.
             j.Add(2, 100.0);
             j.Add(2, 300.0);
             j.Add(6, 300.0);
         },
         500.0},
        {"a four-plane element ends at its last plane", METRIC,
         [](SEditedJob& j)
         {
             j.Add(2, 100.0);
             // The four-plane element at 250 ends at 280, and the gap before it is 250 − 100 =
             // 150, so the result is 430.
             j.Add(4, 250.0);
         },
         430.0},
        {"a group last: its end (50 long without planes)", METRIC,
         [](SEditedJob& j)
         {
             j.Add(2, 100.0);
             // The empty group at 500 is 50 long and ends at 550, and the gap before it is 400, so
             // the result is 950.
             j.EmptyUpper(500.0);
         },
         950.0},
        {"measuring units are passed over", METRIC,
         [](SEditedJob& j)
         {
             j.Add(2, 100.0);
             j.Add(2, 250.0);
             j.Setup(1000.0, 2000.0);
         },
         400.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row sets its own unit system before it builds a fresh job, and that job is
        // destroyed at the end of the iteration.
        UseUnitSystem(c.unitSystem);
        SEditedJob j;
        c.build(j);
        EXPECT_NEAR(j.structure.GetNextFreePosition(), c.position, 1e-9);
    }
}

// The next free position behind the element at 250 is 250 + 150 = 400. The new group holds no
// planes and sorts behind the existing group at 100, as index 1.
TEST_F(BoreStructurePlacementTest, AppendUpperGroupAddsAnEmptyGroupAtTheNextFreePosition)
{
    SEditedJob j;
    CBHElement* a = j.Add(2, 100.0);
    j.Upper(a, a);
    j.Add(2, 250.0);
    const CBHGroup* group = j.structure.AppendUpperGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetType(), CBHGroup::TypeUpper);
    EXPECT_EQ(group->GetPosition(), 400.0);
    EXPECT_TRUE(j.structure.GetPlanesOfGroup(group->GetId()).isEmpty());
    EXPECT_EQ(j.structure.GetUpperGroup(1), group);
}

// The type-3 element at 100 has planes at 0, 10 and 20, so it ends at 120. With no item before or
// after it the new element goes to 120 + 100 = 220. It takes the angle, shape and per-plane setup,
// but its planes get new ids and are not included.
TEST_F(BoreStructurePlacementTest, TheNewElementsPlanesAreSetUpLikeThoseItFollows)
{
    SEditedJob j;
    CBHElement* reference = j.Add(3, 100.0);
    reference->SetAngle(45.0, QStringLiteral("45"));
    reference->SetCircularShape(true);
    for (CBHMeasurementPlane* plane : reference->GetPlanes())
    {
        plane->SetCorrectionMethod(CBHResultPlane::CorrectionShimmed);
        plane->SetDiameter(400.0);
        plane->SetIncluded(true);
    }
    CBHElement* element = j.structure.InsertElementAfter(reference);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetPosition().GetValue(), 220.0);
    EXPECT_EQ(element->GetAngle().GetValue(), 45.0);
    EXPECT_TRUE(element->IsCircularShape());
    const QList<CBHMeasurementPlane*> planes = element->GetPlanes();
    ASSERT_EQ(planes.size(), 3);
    for (int i = 0; i < planes.size(); ++i)
    {
        SCOPED_TRACE(i);
        const CBHMeasurementPlane* model = reference->GetPlanes()[i];
        EXPECT_EQ(planes[i]->GetType(), model->GetType());
        EXPECT_EQ(planes[i]->GetInnerDistance().GetValue(), 10.0 * i);
        EXPECT_EQ(planes[i]->GetDiameter().GetValue(), 400.0);
        EXPECT_EQ(planes[i]->GetCorrectionMethod(), CBHResultPlane::CorrectionShimmed);
        EXPECT_EQ(planes[i]->GetSupportPointCount(), model->GetSupportPointCount());
        EXPECT_FALSE(planes[i]->IsIncluded()) << "a new plane is not included yet";
        EXPECT_NE(planes[i]->GetId(), model->GetId());
    }

    // Without an element to follow, the diameters come from the element
    // before the new one.
    planes.constFirst()->SetDiameter(321.0);
    // Behind the job's group the next free position is used. The new element at 220 ends at 240,
    // and the gap from 120 to 220 is 100, so the result is 340. The type is the default 2, and
    // plane 0 takes its diameter from the element before but not its correction method.
    CBHElement* free = j.structure.InsertElementAfter(&j.job.GetOverhaulGroup());
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GetPosition().GetValue(), 340.0);
    EXPECT_EQ(free->GetType(), CBHElement::Type2);
    EXPECT_EQ(free->GetPlanes().constFirst()->GetDiameter().GetValue(), 321.0)
        << "plane 0 of the element before";
    EXPECT_EQ(free->GetPlanes().constFirst()->GetCorrectionMethod(),
              CBHResultPlane::CorrectionMoved);
}

// The element sits at 999950, so a place behind it lies outside the limits. The call returns null,
// raises a Domain error whose where-text is text 10729 and whose text is not empty, and adds
// nothing. theTranslator's entry 0 holds the latest error raised.
TEST_F(BoreStructurePlacementTest, APlaceOutsideTheLimitsIsRefusedWithAnError)
{
    SEditedJob j;
    CBHElement* far = j.Add(2, 999950.0);
    EXPECT_EQ(j.structure.InsertElementAfter(far), nullptr);
    const CQVError& error = theTranslator.GetEntry(0);
    EXPECT_EQ(error.GetErrorCode(), ErrorCode::Domain);
    EXPECT_EQ(error.GetWhere(), GetTranslatedString(10729));
    EXPECT_FALSE(error.GetText().isEmpty());
    EXPECT_EQ(j.structure.GetElementCount(), 1);

    // A group with an undefined position gives no place to derive from. The error text is then
    // text 19183, filled with the group's name.
    CBHGroup* nowhere = j.EmptyUpper(U);
    EXPECT_EQ(j.structure.InsertElementAfter(nowhere), nullptr);
    EXPECT_EQ(theTranslator.GetEntry(0).GetText(),
              GetTranslatedString(19183).arg(nowhere->GetName()));
    EXPECT_EQ(j.structure.GetElementCount(), 1);
    EXPECT_EQ(j.structure.InsertElementAfter(nullptr), nullptr);
}
