/*
 * Exercises how a bore overhaul structure measures itself: where an upper or lower group ends and
 * which item ends it, the total length, the plane range against the full extent, and which
 * elements a group may take. Each case builds its own SEditedJob with Add(type, position),
 * Upper/Lower and EmptyUpper/EmptyLower, then reads the result back from its structure. From the
 * cases, a type 2 element adds one plane at its position and a type 4 element adds planes 30
 * further on.
 */
#include "CBHOverhaulStructure.h"
#include "EditingFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// The value expected from range and extent when the job has no planes.
constexpr double U = UNDEFINED_DOUBLE;

using BoreStructureExtentTest = BoreStructureTestBase;

// The group asked and the item expected to end it: the group itself, an
// element or a lower group.
struct SEnd
{
    const CBHGroup* group;
    const CBHOverhaulItem* item;
};

// One group end case: its name, a builder that fills a fresh job and returns the group and the
// expected ending item, and the expected end position.
struct SEndCase
{
    const char* name;
    std::function<SEnd(SEditedJob&)> build;
    double end;
};
} // namespace

TEST_F(BoreStructureExtentTest, GroupEnds)
{
    const SEndCase cases[] = {
        {"an empty lower group ends where it starts",
         [](SEditedJob& j)
         {
             CBHElement* a = j.Add(2, 100.0);
             // The empty lower group's own end is its start, 150, even though it counts as 25 long
             // inside its upper group.
             const CBHGroup* lower = j.EmptyLower(j.Upper(a, a), 150.0);
             return SEnd{lower, lower};
         },
         150.0},
        {"a lower group ends with its last element's last plane",
         [](SEditedJob& j)
         {
             CBHElement* a = j.Add(4, 100.0);
             j.Upper(a, a);
             return SEnd{j.Lower(a, a), a};
         },
         130.0},
        {"an upper group ends with its last element",
         [](SEditedJob& j)
         {
             CBHElement* b = j.Add(2, 200.0);
             return SEnd{j.Upper(j.Add(2, 100.0), b), b};
         },
         200.0},
        {"an upper group whose lower group ends after its last element: that end, the element",
         [](SEditedJob& j)
         {
             CBHElement* a = j.Add(2, 100.0);
             CBHGroup* upper = j.Upper(a, a);
             // The upper group ends at 150 + 25 = 175, past A at 100, so the end comes from the
             // lower group while the item stays A.
             j.EmptyLower(upper, 150.0); // 25 long
             return SEnd{upper, a};
         },
         175.0},
        {"an upper group whose lower group ends before its last element",
         [](SEditedJob& j)
         {
             CBHElement* a = j.Add(2, 100.0);
             CBHElement* b = j.Add(2, 200.0);
             CBHGroup* upper = j.Upper(a, b);
             // L over A ends at 100 + 25 = 125, before B at 200, so B decides the end.
             j.Lower(a, a); // 25 long
             return SEnd{upper, b};
         },
         200.0},
        {"an upper group of lower groups only: the last lower group",
         [](SEditedJob& j)
         {
             CBHGroup* upper = j.EmptyUpper(500.0);
             // With no elements, the end is the lower group's start plus its 25 length: 520 + 25 =
             // 545.
             const CBHGroup* lower = j.EmptyLower(upper, 520.0);
             return SEnd{upper, lower};
         },
         545.0},
    };
    for (const SEndCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a new job, so groups from one case never reach the next.
        SEditedJob j;
        const auto [group, expected] = c.build(j);
        const CBHOverhaulItem* item = nullptr;
        double end = 0.0;
        // The group's type picks the getter, so a case only needs to give a group.
        const bool upper = group->GetType() == CBHGroup::TypeUpper;
        ASSERT_TRUE(upper ? j.structure.GetUpperGroupEnd(group, item, end)
                          : j.structure.GetLowerGroupEnd(group, item, end));
        EXPECT_EQ(item, expected);
        EXPECT_EQ(end, c.end);
    }
    SEditedJob j;
    const CBHOverhaulItem* item = nullptr;
    double end = 0.0;
    // A null group makes both getters return false.
    EXPECT_FALSE(j.structure.GetUpperGroupEnd(nullptr, item, end));
    EXPECT_FALSE(j.structure.GetLowerGroupEnd(nullptr, item, end));
}

// A (100, diameter 300), B (type 4 at 200: planes to 230), an empty upper
// group at 50 (40 long: 0.8 of the gap to A) and an upper group over B.
TEST_F(BoreStructureExtentTest, LengthsRangesAndExtents)
{
    struct SExtent
    {
        double min;
        double max;
        double diameter;
    };
    const auto range = [](const CBHOverhaulStructure& s)
    {
        SExtent e{0.0, 0.0, 0.0};
        s.GetPlaneRange(&e.min, &e.max, &e.diameter);
        return e;
    };
    const auto extent = [](const CBHOverhaulStructure& s)
    {
        SExtent e{0.0, 0.0, 0.0};
        s.GetExtent(&e.min, &e.max, &e.diameter);
        return e;
    };
    const auto expect = [](const SExtent& e, double min, double max, double diameter)
    {
        SCOPED_TRACE(testing::Message() << "expected " << min << " to " << max);
        EXPECT_EQ(e.min, min);
        EXPECT_EQ(e.max, max);
        EXPECT_EQ(e.diameter, diameter);
    };

    SEditedJob j;
    // A job with no planes still reports a length of 100 in the default unit system.
    EXPECT_EQ(j.structure.GetTotalLength(), 100.0) << "without planes";
    expect(range(j.structure), U, U, U);
    expect(extent(j.structure), U, U, U);

    CBHElement* a = j.Add(2, 100.0);
    a->GetPlanes().constFirst()->SetDiameter(300.0);
    CBHElement* b = j.Add(4, 200.0);
    // From A's plane at 100 to B's last plane at 230: 230 - 100 = 130.
    EXPECT_EQ(j.structure.GetTotalLength(), 130.0) << "first to last plane";
    expect(range(j.structure), 100.0, 230.0, 300.0);
    expect(extent(j.structure), 100.0, 230.0, 300.0);

    j.EmptyUpper(50.0);
    j.Upper(b, b);
    // The empty upper group at 50 moves only the extent's start, so the length becomes 230 - 50 =
    // 180 while the plane range stays 100 to 230.
    EXPECT_EQ(j.structure.GetTotalLength(), 180.0) << "from the first upper group";
    expect(range(j.structure), 100.0, 230.0, 300.0);
    expect(extent(j.structure), 50.0, 230.0, 300.0);

    // After a setup, the extent takes the setup's bounds, and the diameter stays at A's 300.
    j.Setup(-300.0, 1500.0);
    // The units of the last setup.
    expect(extent(j.structure), -300.0, 1500.0, 300.0);
    // Null output pointers are accepted by both getters.
    j.structure.GetPlaneRange(nullptr, nullptr, nullptr);
    j.structure.GetExtent(nullptr, nullptr, nullptr);

    // The unit system is switched before the new job is built, and its length without planes is
    // then 101.6.
    UseUnitSystem(CQVUnit::UnitInchThou);
    SEditedJob inch;
    EXPECT_EQ(inch.structure.GetTotalLength(), 101.6);
}

// A (100) to E (500); upper group G over B and C, upper group H over E.
// Inside a second job, upper group G over A to D with lower groups L over B
// and M over D, and E outside.
TEST_F(BoreStructureExtentTest, CollectAssignableElements)
{
    SEditedJob j;
    CBHElement* a = j.Add(2, 100.0);
    CBHElement* b = j.Add(2, 200.0);
    CBHElement* c = j.Add(2, 300.0);
    CBHElement* d = j.Add(2, 400.0);
    CBHElement* e = j.Add(2, 500.0);
    CBHGroup* g = j.Upper(b, c);
    j.Upper(e, e);

    SEditedJob k;
    CBHElement* ka = k.Add(2, 100.0);
    CBHElement* kb = k.Add(2, 200.0);
    CBHElement* kc = k.Add(2, 300.0);
    CBHElement* kd = k.Add(2, 400.0);
    k.Add(2, 500.0);
    k.Upper(ka, kd);
    CBHGroup* l = k.Lower(kb, kb);
    k.Lower(kd, kd);

    struct Case
    {
        const char* name;
        // A reference, so each case reads the structure of j or k in place.
        const CBHOverhaulStructure& structure;
        CBHGroup* group;
        CBHElement* element;
        CBHElement* other;
        std::vector<CBHElement*> elements;
        // In every case the expected count equals the index of the other end in the expected list:
        // C at 2, B at 1, kb at 1.
        int count;
    } cases[] = {
        {"G's first element with C the other end", j.structure, g, b, c, {a, b, c, d}, 2},
        {"G's last element with B the other end", j.structure, g, c, b, {a, b, c, d}, 1},
        {"an element of another upper group", j.structure, g, e, c, {}, 0},
        {"no group", j.structure, nullptr, b, c, {}, 0},
        {"no other end", j.structure, g, b, nullptr, {}, 0},
        {"a lower group: inside its upper group, short of another lower group",
         k.structure,
         l,
         kb,
         kb,
         {ka, kb, kc},
         1},
    };
    for (const Case& x : cases)
    {
        SCOPED_TRACE(x.name);
        // The list starts holding A, and the failing cases expect it to end up empty, so the call
        // replaces the list's contents.
        QList<CBHElement*> elements{a};
        // Starting at -1 shows that a count of 0 in the failing cases was written by the call.
        int count = -1;
        x.structure.CollectAssignableElements(elements, x.group, x.element, x.other, &count);
        EXPECT_EQ(std::vector<CBHElement*>(elements.cbegin(), elements.cend()), x.elements);
        EXPECT_EQ(count, x.count);
    }
    QList<CBHElement*> elements;
    // A null count pointer still fills the list.
    j.structure.CollectAssignableElements(elements, g, b, c, nullptr);
    EXPECT_EQ(elements.size(), 4);
}
