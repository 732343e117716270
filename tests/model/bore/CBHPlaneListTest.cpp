/*
 * Tests for the list of measurement planes. Reading a stored list sorts its planes by position and
 * emits signalSorted once, even when a plane fails to read. Afterwards the list re-sorts when an
 * inner distance changes. A plane's position includes the position of its element. Copy
 * construction gives planes new ids, while assignment keeps them. The tests also cover reset,
 * error reporting and ownership. The helpers write lists to bytes and build stored plane frames
 * that differ only in id and inner distance.
 */
#include "CBHPlaneList.h"
#include "ArchiveBuffers.h"
#include "BoreTextsTest.h"
#include "CBHElement.h"
#include "CBHMeasurementXyManual.h"
#include "PlaneFixtures.h"
#include "StructureFixtures.h"
#include "Undefined.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using CBHPlaneListTest = BoreTextsTest;

// The list is written into a byte array. A failing write shows up as a failed expectation, not as
// an empty result.
QByteArray Bytes(CBHPlaneList& list)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(list.Serialize(ar)); });
}

// A plane of element 5 at its inner distance, without measurements.
QByteArray PlaneOfElement5(qint32 id, double innerDistance)
{
    // Only the id, the element id and the inner distance are set. Every other field keeps the
    // SPlaneFields default, and the measurement list is empty.
    SPlaneFields fields;
    fields.id = id;
    fields.elementId = 5;
    fields.innerDistance = MmFrame(innerDistance);
    return MeasurementPlaneFrame(ResultPlaneFrame(fields), {});
}

CBHMeasurementPlane* AddAt(CBHPlaneList& list, double innerDistance)
{
    // The returned pointer is used without a check.
    CBHMeasurementPlane* plane = list.AddPlane(nullptr);
    plane->SetInnerDistance(innerDistance);
    return plane;
}
} // namespace

TEST_F(CBHPlaneListTest, ReadingSortsTheStoredPlanesAndSaysSo)
{
    CBHPlaneList list;
    EXPECT_EQ(list.GetClassId(), 800018);
    // An empty list writes a list frame with a count of 0.
    EXPECT_EQ(Hex(Bytes(list)), Hex(ListFrame(ClassId::CBHPlaneList, 0)));

    // The planes of a three-plane element, stored from its far end.
    const QByteArray stored = ListFrame(ClassId::CBHPlaneList, 3,
                                        HexBytes()
                                            .raw(PlaneOfElement5(73, 20.0))
                                            .raw(PlaneOfElement5(71, 0.0))
                                            .raw(PlaneOfElement5(72, 10.0)));
    // The stored order is 73, 71, 72 at 20, 0 and 10 mm. After reading, the order is 71, 72, 73 by
    // ascending distance.
    QSignalSpy sorted(&list, &CBHPlaneList::signalSorted);
    Reader r(stored);
    ASSERT_TRUE(list.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(IdsOf(list), std::vector<int>({71, 72, 73}));
    EXPECT_EQ(sorted.count(), 1) << "one sort after the read, with its signal";
    EXPECT_EQ(list.GetAt(0)->GetElementId(), 5);
    EXPECT_EQ(list.GetAt(0)->parent(), &list);

    // Writing follows the sorted order, so the written bytes differ from the stored input.
    const QByteArray written = ListFrame(ClassId::CBHPlaneList, 3,
                                         HexBytes()
                                             .raw(PlaneOfElement5(71, 0.0))
                                             .raw(PlaneOfElement5(72, 10.0))
                                             .raw(PlaneOfElement5(73, 20.0)));
    EXPECT_EQ(Hex(Bytes(list)), Hex(written));
}

TEST_F(CBHPlaneListTest, APlaneThatFailsStillLeavesTheListSorted)
{
    // A plane with a measurement of kind 9 cannot be read.
    SPlaneFields broken;
    // Apart from its id, the broken plane keeps the default fields.
    broken.id = 82;
    const QByteArray stored =
        ListFrame(ClassId::CBHPlaneList, 3,
                  HexBytes()
                      .raw(PlaneOfElement5(81, 30.0))
                      .raw(PlaneOfElement5(80, 5.0))
                      .raw(MeasurementPlaneFrame(ResultPlaneFrame(broken), {{9, QByteArray()}})));
    CBHPlaneList list;
    QSignalSpy sorted(&list, &CBHPlaneList::signalSorted);
    Reader r(stored);
    // The read fails and marks the archive. Still, all three planes are listed, one sort runs, and
    // 80 (5 mm) comes before 81 (30 mm).
    EXPECT_FALSE(list.Serialize(r.ar));
    EXPECT_TRUE(r.ar.HasError());
    EXPECT_EQ(sorted.count(), 1);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(0)->GetId(), 80);
    EXPECT_EQ(list.GetAt(1)->GetId(), 81);

    // After a failed read, a later change of distance still triggers a sort.
    QSignalSpy resorted(&list, &CBHPlaneList::signalSorted);
    list.GetAt(0)->SetInnerDistance(40.0);
    EXPECT_EQ(resorted.count(), 1) << "sorting is on again";
}

TEST_F(CBHPlaneListTest, AChangedInnerDistanceResortsTheList)
{
    CBHPlaneList list;
    // a is at 0 and b at 10. Moving a to 20 puts it after b, with one sort.
    CBHMeasurementPlane* a = AddAt(list, 0.0);
    CBHMeasurementPlane* b = AddAt(list, 10.0);
    QSignalSpy sorted(&list, &CBHPlaneList::signalSorted);
    a->SetInnerDistance(20.0);
    EXPECT_EQ(IdsOf(list), std::vector<int>({b->GetId(), a->GetId()}));
    EXPECT_EQ(sorted.count(), 1);

    // Index 1 now holds a.
    ASSERT_TRUE(list.RemoveAt(1));
    EXPECT_EQ(list.GetCount(), 1);
    // InsertAt places the plane at index 0 even though its 30 mm is larger than b's 10. Insertion
    // does not sort.
    auto* inserted = new CBHMeasurementPlane(30.0);
    ASSERT_TRUE(list.InsertAt(0, inserted));
    EXPECT_EQ(IdsOf(list), std::vector<int>({inserted->GetId(), b->GetId()}))
        << "before the plane at the index, whatever its place";
}

TEST_F(CBHPlaneListTest, PlanesOnElementsSortByTheirElementsPositionsToo)
{
    // The position is the element position plus the inner distance. a is 100 + 0 = 100 and b is 50
    // + 20 = 70. The test calls slotSort itself after each change.
    CBHElement near(50.0);
    CBHElement far(100.0);
    CBHPlaneList list;
    CBHMeasurementPlane* a = AddAt(list, 0.0);
    a->SetElement(&far);
    CBHMeasurementPlane* b = AddAt(list, 20.0);
    b->SetElement(&near);
    list.slotSort();
    EXPECT_EQ(IdsOf(list), std::vector<int>({b->GetId(), a->GetId()})) << "70 before 100";
    far.GetPosition().SetValue(60.0);
    list.slotSort();
    EXPECT_EQ(IdsOf(list), std::vector<int>({a->GetId(), b->GetId()})) << "60 before 70";
}

TEST_F(CBHPlaneListTest, CopiesTakeNewIdsAndAssignmentsKeepThem)
{
    CBHPlaneList source;
    CBHMeasurementPlane* a = AddAt(source, 0.0);
    // The second plane's type is set to 0 to show that the type survives a copy.
    AddAt(source, 10.0)->SetType(0);

    // Constructing from a pointer copies the planes as new objects with new ids.
    const CBHPlaneList copy(&source);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_NE(copy.GetAt(0)->GetId(), a->GetId()) << "a copied plane is a new plane";
    EXPECT_EQ(copy.GetAt(1)->GetType(), 0);

    CBHPlaneList assigned;
    AddAt(assigned, 3.0);
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    // Assignment keeps the source ids and writes identical bytes, yet makes its own plane objects.
    assigned = source;
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(IdsOf(assigned), IdsOf(source));
    EXPECT_EQ(Hex(Bytes(assigned)), Hex(Bytes(source)));
    EXPECT_NE(assigned.GetAt(0), a);

    modified.clear();
    // Copying a list onto itself succeeds and changes nothing, so no signal is emitted.
    EXPECT_TRUE(assigned.CopyListOfPlanes(assigned));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_TRUE(assigned.CopyListOfPlanes(source))
        << "another list, even of equal planes, is copied";
    EXPECT_GE(modified.count(), 1);
}

TEST_F(CBHPlaneListTest, ResetAllPlanesTakesEveryMeasurement)
{
    // Each plane gets one manual measurement and is made unmeasurable. The reset must undo both.
    CBHPlaneList list;
    for (double distance : {0.0, 10.0})
    {
        CBHMeasurementPlane* plane = AddAt(list, distance);
        ASSERT_NE(plane->AddMeasurement(CBHMeasurementXyManual(), false), nullptr);
        plane->SetMeasurable(false);
    }
    list.ResetAllPlanes();
    for (int i = 0; i < list.GetCount(); ++i)
    {
        EXPECT_EQ(list.GetAt(i)->GetMeasurementCount(), 0);
        EXPECT_TRUE(list.GetAt(i)->IsMeasurable());
    }
}

// A plane's error is reported only when GetLastError gets true. Clear deletes the planes, which
// the QPointer sees.
TEST_F(CBHPlaneListTest, PlaneErrorsShowOnlyWhenClearing)
{
    CBHPlaneList list;
    QPointer<CBHMeasurementPlane> plane = AddAt(list, 1.0);
    plane->SetError(13);
    EXPECT_EQ(list.GetLastError(false), 0);
    EXPECT_EQ(list.GetLastError(true), 13);
    list.Clear();
    EXPECT_TRUE(plane.isNull());
}
