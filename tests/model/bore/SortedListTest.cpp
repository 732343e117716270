// The three sorted lists of a bore structure share one design: their frames
// are checked alike, and where their signals differ, one table says how.
#include "ArchiveBuffers.h"
#include "BoreTextsTest.h"
#include "CBHElementList.h"
#include "CBHGroupList.h"
#include "CBHPlaneList.h"
#include "PlaneFixtures.h"
#include "StructureFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using SortedListTest = BoreTextsTest;

// One list class as the table drives it.
class IListUnderTest
{
public:
    // Each operation the tests need is named once here and mapped by each subclass onto its list
    // class's own method, so one loop can run the same steps on all three lists.
    virtual ~IListUnderTest() = default;
    virtual CBObject& List() = 0;
    virtual int Count() = 0;
    virtual void Add() = 0;
    virtual bool InsertAtFront() = 0;
    virtual bool RemoveFirst() = 0;
    virtual void Clear() = 0;
    virtual void CopyOfItself() = 0;
    virtual int ClassId() = 0;
    // An item's frame, and the frame of an item of another list.
    virtual QByteArray ItemFrame() = 0;
    virtual QByteArray ForeignItemFrame() = 0;
};

// Holds the list by value and supplies the operations whose method names the three list classes
// share; InsertAtFront passes a fresh default-constructed item to InsertAt at index 0.
template <typename ListType, typename ItemType> class CListUnderTest : public IListUnderTest
{
public:
    CBObject& List() override { return m_list; }
    int Count() override { return m_list.GetCount(); }
    bool InsertAtFront() override { return m_list.InsertAt(0, new ItemType); }
    bool RemoveFirst() override { return m_list.RemoveAt(0); }
    void Clear() override { m_list.Clear(); }

protected:
    ListType m_list;
};

class CGroups : public CListUnderTest<CBHGroupList, CBHGroup>
{
public:
    // Groups are added as upper groups; the element and plane lists take nullptr as their
    // argument.
    void Add() override { m_list.AddGroup(CBHGroup::TypeUpper); }
    void CopyOfItself() override { m_list.CopyListOfGroups(m_list); }
    int ClassId() override { return ClassId::CBHGroupList; }
    // Item frames carry id 3; the foreign frame is an item of another list, used to see a list
    // refuse an item of the wrong class.
    QByteArray ItemFrame() override { return GroupFrame({3}); }
    QByteArray ForeignItemFrame() override { return ElementFrame({3}); }
};

class CElements : public CListUnderTest<CBHElementList, CBHElement>
{
public:
    void Add() override { m_list.AddElement(nullptr); }
    void CopyOfItself() override { m_list.CopyListOfElements(m_list); }
    int ClassId() override { return ClassId::CBHElementList; }
    QByteArray ItemFrame() override { return ElementFrame({3}); }
    QByteArray ForeignItemFrame() override { return GroupFrame({3}); }
};

class CPlanes : public CListUnderTest<CBHPlaneList, CBHMeasurementPlane>
{
public:
    void Add() override { m_list.AddPlane(nullptr); }
    void CopyOfItself() override { m_list.CopyListOfPlanes(m_list); }
    int ClassId() override { return ClassId::CBHPlaneList; }
    QByteArray ItemFrame() override
    {
        // A measurement plane with the default result-plane fields of SPlaneFields, id 3 and no
        // measurements.
        SPlaneFields plane;
        plane.id = 3;
        return MeasurementPlaneFrame(ResultPlaneFrame(plane), {});
    }
    QByteArray ForeignItemFrame() override { return GroupFrame({3}); }
};

struct SListKind
{
    const char* name;
    std::function<std::unique_ptr<IListUnderTest>()> make;
};

// The order here is the column order of signalTable and of every expected array in the tests
// below.
const SListKind kinds[] = {
    {"group list", [] { return std::make_unique<CGroups>(); }},
    {"element list", [] { return std::make_unique<CElements>(); }},
    {"plane list", [] { return std::make_unique<CPlanes>(); }},
};

// Signals of an operation on a list that holds `items` items: how many
// signalModified each list class gives, in the order of kinds.
struct SSignalRow
{
    const char* operation;
    int items;
    void (*run)(IListUnderTest&);
    // Sized by kinds, so each row must give one count per list class.
    int signalModified[std::size(kinds)];
};

void AddOne(IListUnderTest& list)
{
    list.Add();
}
void InsertOne(IListUnderTest& list)
{
    EXPECT_TRUE(list.InsertAtFront());
}
void RemoveOne(IListUnderTest& list)
{
    EXPECT_TRUE(list.RemoveFirst());
}
// Removing from an empty list must fail, and the table expects no signal from it.
void RemoveNone(IListUnderTest& list)
{
    EXPECT_FALSE(list.RemoveFirst());
}
void ClearAll(IListUnderTest& list)
{
    list.Clear();
}
void CopyItself(IListUnderTest& list)
{
    list.CopyOfItself();
}

// Columns: group list, element list, plane list.
const SSignalRow signalTable[] = {
    {"add an item", 0, &AddOne, {1, 1, 1}},
    {"insert before the first", 1, &InsertOne, {1, 1, 1}},
    {"remove the last remaining item", 1, &RemoveOne, {0, 1, 1}},
    {"remove from an empty list", 0, &RemoveNone, {0, 0, 0}},
    {"clear a filled list", 2, &ClearAll, {0, 1, 1}},
    {"clear an empty list", 0, &ClearAll, {0, 0, 0}},
    {"copy of the same items", 2, &CopyItself, {0, 0, 0}},
};
} // namespace

TEST_F(SortedListTest, SignalModifiedDiffersByListClass)
{
    // Each row runs on a new list of each kind: for "remove the last remaining item" one item is
    // added first, and the group list then gives 0 signals while the element and plane lists give
    // 1.
    for (const SSignalRow& row : signalTable)
    {
        for (std::size_t k = 0; k < std::size(kinds); ++k)
        {
            SCOPED_TRACE(testing::Message() << kinds[k].name << ": " << row.operation);
            const auto list = kinds[k].make();
            for (int i = 0; i < row.items; ++i)
                list->Add();
            // The spy starts only after the items are added, so it counts the signals of row.run
            // alone.
            QSignalSpy modified(&list->List(), &CBObject::signalModified);
            row.run(*list);
            EXPECT_EQ(modified.count(), row.signalModified[k]);
        }
    }
}

TEST_F(SortedListTest, InsertAtSignalsBeforeOrAfterTheItemIsIn)
{
    // The count the list has when it signals: the group and element lists
    // signal before the item is in, the plane list after.
    const int expected[] = {1, 1, 2};
    for (std::size_t k = 0; k < std::size(kinds); ++k)
    {
        SCOPED_TRACE(kinds[k].name);
        const auto list = kinds[k].make();
        list->Add();
        // Stays -1 if InsertAt does not signal, which fails the check below.
        int countAtSignal = -1;
        QObject::connect(&list->List(), &CBObject::signalModified,
                         [&] { countAtSignal = list->Count(); });
        ASSERT_TRUE(list->InsertAtFront());
        EXPECT_EQ(countAtSignal, expected[k]);
    }
}

TEST_F(SortedListTest, OnlyThePlaneListSaysThatAReadSortedIt)
{
    const int sortedSignals[] = {0, 0, 1};
    for (std::size_t k = 0; k < std::size(kinds); ++k)
    {
        SCOPED_TRACE(kinds[k].name);
        const auto list = kinds[k].make();
        // Connected by name through SIGNAL, so isValid also checks that each list class declares
        // signalSorted.
        QSignalSpy sorted(&list->List(), SIGNAL(signalSorted()));
        ASSERT_TRUE(sorted.isValid());
        // A frame of the list's own class holding one of its own items, which Serialize reads into
        // the list.
        Reader r(ListFrame(list->ClassId(), 1, list->ItemFrame()));
        ASSERT_TRUE(list->List().Serialize(r.ar));
        EXPECT_EQ(list->Count(), 1);
        EXPECT_EQ(sorted.count(), sortedSignals[k]);
    }
}

TEST_F(SortedListTest, CountsAreCheckedBeforeAnyItemIsMade)
{
    struct Case
    {
        const char* name;
        QByteArray (*bytes)(IListUnderTest& list);
        // The count of items the list holds after the failed read: only the case with another
        // list's item leaves one behind.
        int itemsMade;
    } cases[] = {
        {"a negative count", [](IListUnderTest& l) { return ListFrame(l.ClassId(), -1); }, 0},
        {"items in a frame that holds none",
         [](IListUnderTest& l) { return ListFrame(l.ClassId(), 2); }, 0},
        {"more item heads than the frame holds",
         [](IListUnderTest& l)
         {
             const QByteArray item = l.ItemFrame();
             // A count one above the item's size divided by 12, so the heads it promises cannot
             // fit in the bytes that follow.
             return ListFrame(l.ClassId(), qint32(item.size() / 12 + 1), item);
         },
         0},
        {"the largest count",
         [](IListUnderTest& l) { return ListFrame(l.ClassId(), 0x7FFFFFFF, l.ItemFrame()); }, 0},
        {"an item of another list",
         [](IListUnderTest& l) { return ListFrame(l.ClassId(), 1, l.ForeignItemFrame()); }, 1},
        {"a frame of another class",
         [](IListUnderTest& l) { return ListFrame(ClassId::CBHOverhaulStructure, 0); }, 0},
    };
    for (const SListKind& kind : kinds)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << kind.name << ": " << c.name);
            const auto list = kind.make();
            Reader r(c.bytes(*list));
            // A refused frame must both return false and leave an error set on the archive.
            EXPECT_FALSE(list->List().Serialize(r.ar));
            EXPECT_TRUE(r.ar.HasError());
            EXPECT_EQ(list->Count(), c.itemsMade);
        }
    }
}
