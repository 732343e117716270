/*
 * Tests a list of bore groups: its framed bytes, its ordering by position, ownership of the groups
 * it holds, deep copies and how modified and error state move between the list and its groups.
 * Groups reach the list through three routes: read from frames built with LowerGroup, added
 * through AddNamed, or inserted directly. Bytes writes a list, Reader reads one back, and the two
 * Names overloads turn both the result and the expected order into vectors of QString that one
 * expectation can compare.
 */
#include "CBHGroupList.h"
#include "ArchiveBuffers.h"
#include "BoreTextsTest.h"
#include "CBTranslator.h"
#include "StructureFixtures.h"
#include "Undefined.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// U is the undefined position; the tests expect groups holding it to sort after every defined
// position.
constexpr double U = UNDEFINED_DOUBLE;

using CBHGroupListTest = BoreTextsTest;

// Writes the list into a fresh buffer; a failed Serialize is a non-fatal expectation, so the bytes
// are still returned for comparison.
QByteArray Bytes(CBHGroupList& list)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(list.Serialize(ar)); });
}

// A lower group at position with parent 1 and name.
SGroupFields LowerGroup(qint32 id, const char16_t* name, double position)
{
    // Fields not set below keep their SGroupFields defaults, including the stored type.
    SGroupFields fields{id};
    fields.parentId = 1;
    fields.name = name;
    fields.autoName = false;
    fields.position = position;
    return fields;
}

// Reads names in index order, so a single comparison checks the whole order of the list.
std::vector<QString> Names(const CBHGroupList& list)
{
    std::vector<QString> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetAt(i)->GetName());
    return names;
}

// Turns Latin-1 literals into QStrings so both sides of an expectation have the same vector type.
std::vector<QString> Names(std::initializer_list<const char*> names)
{
    std::vector<QString> texts;
    for (const char* name : names)
        texts.push_back(QString::fromLatin1(name));
    return texts;
}

// The group is created and owned by the list before it is named; the position set here is the key
// slotSort orders by.
CBHGroup* AddNamed(CBHGroupList& list, const char* name, double position)
{
    CBHGroup* group = list.AddGroup(CBHGroup::TypeUpper);
    group->SetName(QString::fromLatin1(name));
    group->SetPosition(position);
    return group;
}
} // namespace

// An empty list answers a null pointer for index 0 instead of failing, writes the same bytes as
// ListFrame with a count of zero, and reading those bytes consumes all of them.
TEST_F(CBHGroupListTest, AnEmptyListIsACountOfNothing)
{
    CBHGroupList list;
    EXPECT_EQ(list.GetClassId(), 800017);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
    const QByteArray empty = QByteArray::fromHex("000000100"
                                                 "00C3511"
                                                 "00000001"
                                                 "00000000");
    EXPECT_EQ(Hex(Bytes(list)), Hex(empty));
    EXPECT_EQ(Hex(ListFrame(ClassId::CBHGroupList, 0)), Hex(empty));

    Reader r(empty);
    ASSERT_TRUE(list.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(list.GetCount(), 0);
}

// After reading, the defined positions come first in ascending order, the tie at 300 keeps its
// stored order (L3 before L4), and the undefined position goes last.
TEST_F(CBHGroupListTest, ReadingTakesEachGroupsStoredTypeAndSortsByPosition)
{
    // Stored out of order: 300, undefined, 100, 300.
    const QByteArray stored = ListFrame(ClassId::CBHGroupList, 4,
                                        HexBytes()
                                            .raw(GroupFrame(LowerGroup(21, u"L3", 300.0)))
                                            .raw(GroupFrame(LowerGroup(22, u"L0", U)))
                                            .raw(GroupFrame(LowerGroup(23, u"L1", 100.0)))
                                            .raw(GroupFrame(LowerGroup(24, u"L4", 300.0))));
    CBHGroupList list;
    QSignalSpy sorted(&list, &CBHGroupList::signalSorted);
    Reader r(stored);
    ASSERT_TRUE(list.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(Names(list), Names({"L1", "L3", "L4", "L0"}));
    // A load reorders the groups without telling listeners of signalSorted.
    EXPECT_EQ(sorted.count(), 0) << "sorted without a signal";
    for (int i = 0; i < list.GetCount(); ++i)
    {
        // Each group's type comes from its frame, and every group read is parented to the list.
        EXPECT_EQ(list.GetAt(i)->GetType(), 2) << "created as upper groups, read as lower ones";
        EXPECT_EQ(list.GetAt(i)->parent(), &list);
    }

    const QByteArray sortedBytes = ListFrame(ClassId::CBHGroupList, 4,
                                             HexBytes()
                                                 .raw(GroupFrame(LowerGroup(23, u"L1", 100.0)))
                                                 .raw(GroupFrame(LowerGroup(21, u"L3", 300.0)))
                                                 .raw(GroupFrame(LowerGroup(24, u"L4", 300.0)))
                                                 .raw(GroupFrame(LowerGroup(22, u"L0", U))));
    // Rewriting produces the sorted order, so these bytes differ from the stored ones.
    EXPECT_EQ(Hex(Bytes(list)), Hex(sortedBytes)) << "a list is written in its order";
}

// a at 100 comes first, then b1 and b2 at 200 in insertion order, then u1 and u2 in insertion
// order; only a non-empty list emits signalSorted.
TEST_F(CBHGroupListTest, SortingIsStableWithUndefinedPositionsLast)
{
    CBHGroupList list;
    AddNamed(list, "u1", U);
    AddNamed(list, "b1", 200.0);
    AddNamed(list, "a", 100.0);
    AddNamed(list, "u2", U);
    AddNamed(list, "b2", 200.0);
    QSignalSpy sorted(&list, &CBHGroupList::signalSorted);
    list.slotSort();
    EXPECT_EQ(Names(list), Names({"a", "b1", "b2", "u1", "u2"}));
    EXPECT_EQ(sorted.count(), 1);

    CBHGroupList empty;
    QSignalSpy emptySorted(&empty, &CBHGroupList::signalSorted);
    empty.slotSort();
    EXPECT_EQ(emptySorted.count(), 0) << "an empty list is not sorted";
}

// InsertAt(1) shifts b to index 2; an index equal to the count, a negative index or a null group
// is refused, and Append is the way to add at the end.
TEST_F(CBHGroupListTest, InsertAtPutsTheGroupBeforeTheOneAtTheIndex)
{
    CBHGroupList list;
    QPointer<CBHGroup> a = AddNamed(list, "a", 100.0);
    QPointer<CBHGroup> b = AddNamed(list, "b", 200.0);
    auto* inserted = new CBHGroup(1);
    inserted->SetName(QStringLiteral("c"));
    ASSERT_TRUE(list.InsertAt(1, inserted));
    EXPECT_EQ(Names(list), Names({"a", "c", "b"})) << "nothing is overwritten";
    EXPECT_FALSE(a.isNull());
    EXPECT_FALSE(b.isNull());
    EXPECT_EQ(inserted->parent(), &list) << "the list owns what it holds";

    CBHGroup outside(1);
    EXPECT_FALSE(list.InsertAt(3, &outside)) << "past the last group";
    EXPECT_FALSE(list.InsertAt(-1, &outside));
    EXPECT_FALSE(list.InsertAt(0, nullptr));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(outside.parent(), nullptr) << "a refused group stays the caller's";

    EXPECT_TRUE(list.Append(new CBHGroup(1)));
    EXPECT_FALSE(list.Append(nullptr));
    EXPECT_EQ(list.GetCount(), 4);
}

// b is moved to 50, ahead of a's 100, before any removal, so the order checked after RemoveAt
// reflects positions rather than insertion order; indexes 3 and -1 are out of range.
TEST_F(CBHGroupListTest, RemovedGroupsAreDeleted)
{
    CBHGroupList list;
    QPointer<CBHGroup> a = AddNamed(list, "a", 100.0);
    QPointer<CBHGroup> b = AddNamed(list, "b", 200.0);
    QPointer<CBHGroup> c = AddNamed(list, "c", 300.0);
    b->SetPosition(50.0);
    EXPECT_FALSE(list.RemoveAt(3));
    EXPECT_FALSE(list.RemoveAt(-1));
    ASSERT_TRUE(list.RemoveAt(0));
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(Names(list), Names({"b", "c"})) << "what is left is sorted";

    // Clear deletes the groups rather than only detaching them.
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.isNull());

    QPointer<CBHGroup> last;
    {
        CBHGroupList going;
        last = going.AddGroup(2);
    }
    EXPECT_TRUE(last.isNull()) << "a list deletes its groups when it goes";
}

// Copying from a pointer builds new group objects parented to the copy, keeping ids, types and the
// lower group's link to the upper group's id.
TEST_F(CBHGroupListTest, CopiesAreNewGroupsWithTheSameContent)
{
    CBHGroupList source;
    CBHGroup* upper = AddNamed(source, "a", 100.0);
    source.AddGroup(CBHGroup::TypeLower)->SetParentId(upper->GetId());

    const CBHGroupList copy(&source);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_NE(copy.GetAt(0), source.GetAt(0));
    EXPECT_EQ(copy.GetAt(0)->parent(), &copy);
    EXPECT_EQ(copy.GetAt(0)->GetId(), upper->GetId());
    EXPECT_EQ(copy.GetAt(1)->GetParentId(), upper->GetId());
    EXPECT_EQ(copy.GetAt(1)->GetType(), 2);

    CBHGroupList assigned;
    AddNamed(assigned, "old", 1.0);
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    // Assignment drops the old group, takes copies of the source's groups and writes identical
    // bytes.
    assigned = source;
    EXPECT_GE(modified.count(), 1);
    // The lower group was never named, so its name is empty.
    EXPECT_EQ(Names(assigned), Names({"a", ""}));
    EXPECT_EQ(assigned.GetAt(1)->GetType(), 2);
    EXPECT_EQ(Hex(Bytes(assigned)), Hex(Bytes(source)));

    modified.clear();
    // Copying a list onto itself succeeds without losing groups; copying an empty list empties the
    // target; a list built from a null pointer starts empty.
    EXPECT_TRUE(source.CopyListOfGroups(source));
    EXPECT_EQ(source.GetCount(), 2);
    CBHGroupList empty;
    EXPECT_TRUE(assigned.CopyListOfGroups(empty));
    EXPECT_EQ(assigned.GetCount(), 0);
    EXPECT_EQ(CBHGroupList(static_cast<const CBHGroupList*>(nullptr)).GetCount(), 0);
}

// ClearModified(true) clears both the list and its groups; a group's change marks the list, and
// SetModified with true marks every group.
TEST_F(CBHGroupListTest, DeepOperationsReachEveryGroup)
{
    CBHGroupList list;
    CBHGroup* a = list.AddGroup(1);
    CBHGroup* b = list.AddGroup(2);
    list.ClearModified(true);
    EXPECT_FALSE(a->IsModified() || b->IsModified() || list.IsModified());
    b->SetPosition(3.0);
    EXPECT_TRUE(list.IsModified()) << "a group's change reaches its list";
    list.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(a->IsModified());

    // ClearError(false) clears only the list's own error, so group b's 9 still answers;
    // ClearError(true) clears the groups too.
    b->SetError(9);
    EXPECT_EQ(list.GetLastError(false), 9) << "the groups are asked whenever the list has none";
    list.ClearError(false);
    EXPECT_EQ(list.GetLastError(false), 9);
    list.ClearError(true);
    EXPECT_EQ(list.GetLastError(false), 0);
}
