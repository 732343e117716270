/*
 * Checks CBHElementList as an owning container of CBHElement kept in position order. It covers
 * reading and writing the list frame, re-sorting when an element moves, inserting and removing
 * elements, copying, and passing errors and modified state down to the elements. Each test starts
 * with no settings model, through the BoreTextsTest fixture. Expected bytes come from ListFrame
 * and ElementFrame and are compared as hex strings.
 */
#include "CBHElementList.h"
#include "ArchiveBuffers.h"
#include "BoreTextsTest.h"
#include "StructureFixtures.h"
#include "Undefined.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;

using CBHElementListTest = BoreTextsTest;

QByteArray Bytes(CBHElementList& list)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(list.Serialize(ar)); });
}

// Builds the stored fields of one element. An undefined position becomes the unset millimetre
// value, not a set value holding U, so Placed(32, U) describes an element without a place.
SElementFields Placed(qint32 id, double position)
{
    SElementFields fields{id};
    fields.position = position == U ? UnsetMmValue() : SetValueFrame(UNIT_MM, position);
    return fields;
}

CBHElement* AddAt(CBHElementList& list, double position)
{
    // The list creates and owns the element. Setting the position afterwards can re-sort the list,
    // so the returned element need not stay last.
    CBHElement* element = list.AddElement(nullptr);
    element->GetPosition().SetValue(position);
    return element;
}
} // namespace

TEST_F(CBHElementListTest, FrameHoldsTheElementsInListOrder)
{
    CBHElementList list;
    EXPECT_EQ(list.GetClassId(), 800031);
    EXPECT_EQ(Hex(Bytes(list)), Hex(ListFrame(ClassId::CBHElementList, 0)));

    // Stored out of order (450, undefined, 100), the elements are read into the order 33, 31, 32
    // with the undefined position last. The frame written at the end follows that sorted order,
    // not the stored one.
    const QByteArray stored = ListFrame(ClassId::CBHElementList, 3,
                                        HexBytes()
                                            .raw(ElementFrame(Placed(31, 450.0)))
                                            .raw(ElementFrame(Placed(32, U)))
                                            .raw(ElementFrame(Placed(33, 100.0))));
    // The spy is attached before reading, so a sort signal raised inside Serialize would be
    // counted.
    QSignalSpy sorted(&list, &CBHElementList::signalSorted);
    Reader r(stored);
    ASSERT_TRUE(list.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(IdsOf(list), std::vector<int>({33, 31, 32}));
    EXPECT_EQ(sorted.count(), 0) << "sorted without a signal";
    EXPECT_EQ(list.GetAt(0)->parent(), &list);
    EXPECT_EQ(list.GetAt(0)->GetStructure(), nullptr) << "a list without a structure hands none";

    const QByteArray written = ListFrame(ClassId::CBHElementList, 3,
                                         HexBytes()
                                             .raw(ElementFrame(Placed(33, 100.0)))
                                             .raw(ElementFrame(Placed(31, 450.0)))
                                             .raw(ElementFrame(Placed(32, U))));
    EXPECT_EQ(Hex(Bytes(list)), Hex(written));
}

TEST_F(CBHElementListTest, AMovedElementResortsTheList)
{
    CBHElementList list;
    CBHElement* a = AddAt(list, 100.0);
    CBHElement* b = AddAt(list, 200.0);
    CBHElement* c = AddAt(list, 300.0);
    QSignalSpy sorted(&list, &CBHElementList::signalSorted);
    QSignalSpy modified(&list, &CBObject::signalModified);
    a->GetPosition().SetValue(250.0);
    EXPECT_EQ(IdsOf(list), std::vector<int>({b->GetId(), a->GetId(), c->GetId()}));
    EXPECT_GE(sorted.count(), 1);
    EXPECT_GE(modified.count(), 1) << "an element's change is the list's";

    // Trace: c undefined and a at 50 give a, b, c. b at 50 then ties with a, and a stays first
    // because the sort keeps the earlier order. a undefined then ties with c at the end, giving b,
    // a, c.
    c->GetPosition().SetValue(U);
    a->GetPosition().SetValue(50.0);
    b->GetPosition().SetValue(50.0);
    EXPECT_EQ(IdsOf(list), std::vector<int>({a->GetId(), b->GetId(), c->GetId()}))
        << "equal positions keep their order, undefined ones go last";
    a->GetPosition().SetValue(U);
    EXPECT_EQ(IdsOf(list), std::vector<int>({b->GetId(), a->GetId(), c->GetId()}))
        << "two undefined positions are equal too";
}

TEST_F(CBHElementListTest, InsertAtPutsTheElementBeforeTheOneAtTheIndex)
{
    CBHElementList list;
    QPointer<CBHElement> a = AddAt(list, 100.0);
    QPointer<CBHElement> b = AddAt(list, 200.0);
    auto* inserted = new CBHElement(150.0);
    // Index 0 puts the element at 150 in front of the one at 100: insertion keeps the given index
    // and does not re-sort.
    ASSERT_TRUE(list.InsertAt(0, inserted));
    EXPECT_EQ(IdsOf(list), std::vector<int>({inserted->GetId(), a->GetId(), b->GetId()}));
    EXPECT_FALSE(a.isNull());
    EXPECT_FALSE(b.isNull());
    CBHElement outside;
    // With two elements, index 3 is out of range. The call fails and leaves the element
    // unparented, so the list has not taken it.
    EXPECT_FALSE(list.InsertAt(3, &outside));
    EXPECT_EQ(outside.parent(), nullptr);
}

TEST_F(CBHElementListTest, RemovedElementsAreDeletedAndNoLongerSortTheList)
{
    CBHElementList list;
    QPointer<CBHElement> a = AddAt(list, 100.0);
    QPointer<CBHElement> b = AddAt(list, 200.0);
    ASSERT_TRUE(list.RemoveAt(0));
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(list.GetCount(), 1);
    list.Clear();
    EXPECT_TRUE(b.isNull());

    // The element at 5 is added first and the one at 1 sorts before it; both are deleted with the
    // list at the closing brace.
    QPointer<CBHElement> last;
    {
        CBHElementList going;
        last = AddAt(going, 5.0);
        AddAt(going, 1.0);
    }
    EXPECT_TRUE(last.isNull()) << "a list deletes its elements when it goes";
}

TEST_F(CBHElementListTest, CopiesAreNewElementsWithTheSameContent)
{
    CBHElementList source;
    CBHElement* a = AddAt(source, 100.0);
    a->SetType(4);
    AddAt(source, 200.0)->SetName(QStringLiteral("B"));

    // Construction from a pointer gives new objects with the same ids and contents, parented to
    // the copy.
    const CBHElementList copy(&source);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_NE(copy.GetAt(0), a);
    EXPECT_EQ(copy.GetAt(0)->GetId(), a->GetId());
    EXPECT_EQ(copy.GetAt(0)->GetType(), 4);
    EXPECT_EQ(copy.GetAt(0)->parent(), &copy);

    CBHElementList assigned;
    AddAt(assigned, 7.0);
    // Assignment replaces the element already held at 7, so both lists then write the same bytes.
    assigned = source;
    EXPECT_EQ(Hex(Bytes(assigned)), Hex(Bytes(source)));
    QSignalSpy sorted(&assigned, &CBHElementList::signalSorted);
    // The copy of a moves from 100 to 300, behind the element at 200. a's id therefore ends at
    // index 1, and exactly one sort signal fires.
    assigned.GetAt(0)->GetPosition().SetValue(300.0);
    EXPECT_EQ(sorted.count(), 1) << "copied elements sort their list too";
    EXPECT_EQ(assigned.GetAt(1)->GetId(), a->GetId());

    // Copying a list onto itself succeeds and keeps both elements.
    EXPECT_TRUE(source.CopyListOfElements(source));
    EXPECT_EQ(source.GetCount(), 2);
}

TEST_F(CBHElementListTest, ElementErrorsShowOnlyWhenClearing)
{
    CBHElementList list;
    CBHElement* element = AddAt(list, 1.0);
    // The element's error appears only through GetLastError(true), and that call also clears it on
    // the element.
    element->SetError(11);
    EXPECT_EQ(list.GetLastError(false), 0);
    EXPECT_EQ(list.GetLastError(true), 11);
    EXPECT_EQ(element->GetLastError(false), 0) << "clearing the list cleared the element";

    // ClearModified(true) and SetModified with true reach the elements as well as the list.
    list.ClearModified(true);
    EXPECT_FALSE(element->IsModified());
    list.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(element->IsModified());
}
