#include "CBHSpliceAuto.h"
#include "CBHMeasurementPlane.h"
#include "CBHSpliceTable.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "PlaneFixtures.h"
#include "SpliceFixtures.h"
#include "XyFixtures.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using BoreSpliceAutoTest = XyKindTest;
using Lists = std::vector<std::vector<int>>;

// A plane copy: a plane of the structure at a position, without
// measurements.
QByteArray PlaneCopy(qint32 id, double position)
{
    return MeasurementPlaneFrame(ResultPlaneFrame({.innerDistance = MmFrame(position), .id = id}),
                                 {});
}

// A best fit of setup 103 into setup 101 found over planes 7 and 9.
const QByteArray bestFitItem =
    SpliceItemFrame({103, 101, -1, -1}, 0, TransformationFrame(0.001, -0.1),
                    TransformationFrame(0.002, 0.3), {7, 9});

// State 3, copies of planes 7 and 9, lists for three setups.
const QByteArray listed =
    AutoSpliceFrame(SpliceManagerFrame(bestFitItem), 3, {PlaneCopy(7, 100.0), PlaneCopy(9, 300.0)},
                    {{7, 9}, {}, {9}});

// Each list as read through the accessors, up to the first index that
// answers no list.
Lists ListsOf(const CBHSpliceAuto& splice)
{
    Lists lists;
    for (int i = 0; splice.GetListSize(i) >= 0; ++i)
    {
        std::vector<int> list;
        for (int j = 0; j < splice.GetListSize(i); ++j)
            list.push_back(splice.GetListValue(j, i));
        lists.push_back(list);
    }
    return lists;
}

QByteArray NewAutoFrame(CBHSpliceAuto&)
{
    return AutoSpliceFrame(SpliceManagerFrame(), 0, {}, {});
}
} // namespace

TEST_F(BoreSpliceAutoTest, ANewAutomaticSplice)
{
    CBHSpliceAuto splice;
    EXPECT_EQ(splice.GetClassId(), 800040);
    EXPECT_STREQ(splice.className(), "CBHSpliceAuto");
    EXPECT_STREQ(splice.metaObject()->superClass()->className(), "CBHSpliceManager");
    EXPECT_EQ(splice.GetState(), 0);
    EXPECT_FALSE(splice.IsStarted());
    EXPECT_EQ(splice.GetListSize(0), -1);
    EXPECT_FALSE(splice.IsModified());
    const QByteArray fresh = Bytes(splice);
    EXPECT_EQ(Hex(fresh.mid(fresh.size() - 8)), Hex(HexBytes().be32(0).be32(0)))
        << "no copies, no lists";
    EXPECT_EQ(Hex(fresh), Hex(NewAutoFrame(splice)));
}

TEST_F(BoreSpliceAutoTest, PlaneCopiesAndListsAgainstHandBuiltBytes)
{
    CBHSpliceAuto splice;
    QSignalSpy modified(&splice, &CBObject::signalModified);
    ReadWhole(splice, listed);
    EXPECT_EQ(splice.GetState(), 3);
    EXPECT_TRUE(splice.IsStarted());
    EXPECT_FALSE(splice.IsFinished());
    EXPECT_EQ(ListsOf(splice), (Lists{{7, 9}, {}, {9}}));
    EXPECT_EQ(splice.GetListValue(2, 0), -1);
    EXPECT_EQ(splice.GetListValue(0, -1), -1);
    ASSERT_TRUE(splice.HasPlane(9));
    EXPECT_EQ(splice.FindPlane(9)->GetPosition(), 300.0);
    EXPECT_EQ(splice.FindPlane(9)->parent(), &splice);
    EXPECT_FALSE(splice.HasPlane(8));
    EXPECT_EQ(splice.GetItem().GetMethod(), 0);
    splice.ClearModified(true);
    EXPECT_EQ(Hex(Bytes(splice)), Hex(listed));

    // The same splice built through its operations.
    CBHSpliceAuto built;
    CBHMeasurementPlane plane7;
    CBHMeasurementPlane plane9;
    ReadWhole(plane7, PlaneCopy(7, 100.0));
    ReadWhole(plane9, PlaneCopy(9, 300.0));
    EXPECT_TRUE(built.AddPlane(plane7));
    EXPECT_TRUE(built.AddPlane(plane9));
    ReadWhole(built, AutoSpliceFrame(SpliceManagerFrame(bestFitItem), 3,
                                     {PlaneCopy(7, 100.0), PlaneCopy(9, 300.0)}, {{}, {}, {}}));
    EXPECT_TRUE(built.AddPlaneToList(7, 0));
    EXPECT_TRUE(built.AddPlaneToList(9, 0));
    EXPECT_TRUE(built.AddPlaneToList(9, 2));
    EXPECT_EQ(Hex(Bytes(built)), Hex(listed));
}

TEST_F(BoreSpliceAutoTest, ReadingReplacesCopiesAndListsAndKeepsTheStatesOfTheDialogue)
{
    const struct
    {
        qint32 stored;
        int read;
    } cases[] = {{0, 0}, {1, 1}, {4, 4}, {5, 0}, {-2, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        CBHSpliceAuto splice;
        ReadWhole(splice, listed);
        const QPointer<CBHMeasurementPlane> old = splice.FindPlane(7);
        ReadWhole(splice, AutoSpliceFrame(SpliceManagerFrame(), c.stored,
                                          {PlaneCopy(9, 250.0), PlaneCopy(9, 350.0)}, {{5}}));
        EXPECT_EQ(splice.GetState(), c.read);
        EXPECT_EQ(splice.IsFinished(), c.read == 4);
        EXPECT_TRUE(old.isNull()) << "copies that were held are deleted";
        EXPECT_EQ(splice.findChildren<CBHMeasurementPlane*>().size(), 1)
            << "a plane id stored twice makes one copy";
        EXPECT_EQ(splice.FindPlane(9)->GetPosition(), 350.0);
        EXPECT_EQ(ListsOf(splice), (Lists{{5}}));
    }
}

// A copy that cannot be read leaves no copy behind, not even those read
// before it; a list that cannot be read keeps the copies.
TEST_F(BoreSpliceAutoTest, BadBytesFailWithTheArchiveError)
{
    const QByteArray manager = SpliceManagerFrame();
    const auto withFields = [&](const HexBytes& fields)
    { return Frame(ClassId::CBHSpliceAuto, HexBytes().raw(manager).be32(1).raw(fields)); };
    const QByteArray copy = PlaneCopy(7, 100.0);
    const qsizetype firstCopy = 12 + manager.size() + 8;
    const qsizetype secondCopy = firstCopy + copy.size();
    const QByteArray whole =
        withFields(HexBytes().be32(2).raw(copy).raw(PlaneCopy(9, 300.0)).be32(0));
    constexpr const char* countWhere = "CBHSpliceAuto::Serialize()";
    constexpr const char* frameWhere = "CBArchive::ReadObject()";
    const struct
    {
        const char* what;
        QByteArray bytes;
        int error;
        const char* where;
        qsizetype copiesLeft;
    } cases[] = {
        {"a negative copy count", withFields(HexBytes().be32(quint32(-1))),
         MessageId::ArchiveReadFailed, countWhere, 0},
        {"more copies than the frame holds", withFields(HexBytes().be32(3).raw(copy).be32(0)),
         MessageId::ArchiveReadFailed, countWhere, 0},
        {"a copy cut short", withFields(HexBytes().be32(1).raw(copy.left(40))),
         MessageId::ArchiveBadFrameSize, frameWhere, 0},
        {"the second copy's class flipped", ClassFlipped(whole, secondCopy),
         MessageId::ArchiveWrongClassId, frameWhere, 0},
        {"the first copy's size flipped", SizeFlipped(whole, firstCopy),
         MessageId::ArchiveBadFrameSize, frameWhere, 0},
        {"a negative list count", withFields(HexBytes().be32(1).raw(copy).be32(quint32(-4))),
         MessageId::ArchiveReadFailed, countWhere, 1},
        {"a list longer than the frame",
         withFields(HexBytes().be32(1).raw(copy).be32(1).be32(0x7FFFFFFF).be32(7)),
         MessageId::ArchiveReadFailed, countWhere, 1},
        {"the manager's class flipped", ClassFlipped(whole, 12), MessageId::ArchiveWrongClassId,
         frameWhere, 0},
        {"the splice cut short: nothing read", whole.left(whole.size() - 2),
         MessageId::ArchiveBadFrameSize, frameWhere, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHSpliceAuto splice;
        ReadWhole(splice, listed);
        Reader r(c.bytes);
        EXPECT_FALSE(splice.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), c.error);
        EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), c.where);
        EXPECT_EQ(splice.findChildren<CBHMeasurementPlane*>().size(), c.copiesLeft);
    }
}

TEST_F(BoreSpliceAutoTest, PlaneCopies)
{
    CBHSpliceAuto splice;
    CBHMeasurementPlane plane;
    ReadWhole(plane, PlaneCopy(7, 100.0));
    QSignalSpy modified(&splice, &CBObject::signalModified);

    EXPECT_TRUE(splice.AddPlane(plane));
    CBHMeasurementPlane* copy = splice.FindPlane(7);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &plane);
    EXPECT_EQ(copy->parent(), &splice);
    EXPECT_TRUE(splice.IsModified()) << "a new copy's change reaches the splice";

    plane.SetInnerDistance(150.0);
    EXPECT_TRUE(splice.AddPlane(plane));
    EXPECT_EQ(splice.FindPlane(7), copy) << "one copy per plane id";
    EXPECT_EQ(copy->GetPosition(), 150.0);

    const QPointer<CBHMeasurementPlane> removed(copy);
    EXPECT_FALSE(splice.RemovePlane(8));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_TRUE(splice.RemovePlane(7));
    EXPECT_TRUE(removed.isNull());
    EXPECT_EQ(modified.count(), 1);

    splice.AddPlane(plane);
    const QPointer<CBHMeasurementPlane> cleared(splice.FindPlane(7));
    splice.ClearPlanes();
    EXPECT_TRUE(cleared.isNull());
    EXPECT_FALSE(splice.HasPlane(7));
    EXPECT_EQ(modified.count(), 2);
}

TEST_F(BoreSpliceAutoTest, Copies)
{
    ExpectCopies<CBHSpliceAuto>(listed, NewAutoFrame);

    CBHSpliceAuto source;
    ReadWhole(source, listed);
    CBHSpliceAuto copy(&source, nullptr, nullptr);
    EXPECT_EQ(copy.FindPlane(7)->parent(), &copy);
    EXPECT_NE(copy.FindPlane(7), source.FindPlane(7));
    EXPECT_FALSE(copy.FindPlane(7)->IsModified());

    EXPECT_TRUE(copy.CopyListOfPlanes(copy));
    EXPECT_TRUE(copy.HasPlane(9)) << "copied onto itself, the copies stay";
}

TEST_F(BoreSpliceAutoTest, ResetEmptiesEverythingAndLeavesABestFit)
{
    CBHSpliceAuto splice;
    ReadWhole(splice, listed);
    splice.ClearModified(true);
    EXPECT_TRUE(splice.ResetAll());
    EXPECT_EQ(Hex(Bytes(splice)), Hex(AutoSpliceFrame(SpliceManagerFrame(SpliceItemFrame(
                                                          {}, 0, UndefinedTransformationFrame(),
                                                          UndefinedTransformationFrame(), {})),
                                                      0, {}, {})));
    EXPECT_TRUE(splice.findChildren<CBHMeasurementPlane*>().isEmpty());
    EXPECT_TRUE(splice.IsModified());
}

TEST_F(BoreSpliceAutoTest, EditingTheLists)
{
    using Edit = std::function<bool(CBHSpliceAuto&)>;
    const struct
    {
        const char* what;
        Edit edit;
        bool answer;
        Lists lists;
        bool signalled;
    } steps[] = {
        {"toggle in every list",
         [](CBHSpliceAuto& s) { return s.TogglePlaneInList(7, -1); },
         true,
         {{9}, {7}, {9, 7}},
         true},
        {"add where missing",
         [](CBHSpliceAuto& s) { return s.AddPlaneToList(9, -1); },
         true,
         {{9}, {7, 9}, {9, 7}},
         true},
        {"add where listed",
         [](CBHSpliceAuto& s) { return s.AddPlaneToList(9, 0); },
         true,
         {{9}, {7, 9}, {9, 7}},
         false},
        {"remove from one",
         [](CBHSpliceAuto& s) { return s.RemovePlaneFromList(9, 2); },
         true,
         {{9}, {7, 9}, {7}},
         true},
        {"remove what is absent",
         [](CBHSpliceAuto& s) { return s.RemovePlaneFromList(5, -1); },
         true,
         {{9}, {7, 9}, {7}},
         false},
        {"a list outside",
         [](CBHSpliceAuto& s) { return s.AddPlaneToList(5, 3); },
         false,
         {{9}, {7, 9}, {7}},
         false},
        {"a negative list",
         [](CBHSpliceAuto& s) { return s.TogglePlaneInList(5, -2); },
         false,
         {{9}, {7, 9}, {7}},
         false},
        {"a negative plane id",
         [](CBHSpliceAuto& s) { return s.AddPlaneToList(-1, 0); },
         false,
         {{9}, {7, 9}, {7}},
         false},
    };
    CBHSpliceAuto splice;
    ReadWhole(splice, AutoSpliceFrame(SpliceManagerFrame(), 1, {}, {{7, 9}, {}, {9}}));
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.what);
        QSignalSpy modified(&splice, &CBObject::signalModified);
        EXPECT_EQ(s.edit(splice), s.answer);
        EXPECT_EQ(ListsOf(splice), s.lists);
        EXPECT_EQ(modified.count() > 0, s.signalled);
    }

    CBHSpliceAuto withoutLists;
    EXPECT_FALSE(withoutLists.AddPlaneToList(7, -1));
    EXPECT_FALSE(withoutLists.TogglePlaneInList(7, -1));
    EXPECT_FALSE(withoutLists.RemovePlaneFromList(7, -1));
    EXPECT_EQ(withoutLists.GetListSize(0), -1);
}

TEST_F(BoreSpliceAutoTest, RelinkingNeedsAJob)
{
    ExpectRelinkingNeedsAJob<CBHSpliceAuto>(listed);
}

// The working item's flag was never cleared with the splice's: once set,
// its later changes no longer reached the job, which then had nothing to
// save.
TEST_F(BoreSpliceAutoTest, ModifiedFlagsAndErrorsCoverTheWorkingItemAndTheCopies)
{
    CBHSpliceAuto splice;
    ReadWhole(splice, listed);
    CBHSpliceTableItem& item = splice.GetItem();
    CBHMeasurementPlane& copy = *splice.FindPlane(9);
    item.SetLaserSetupId(104);
    splice.ClearModified(true);
    EXPECT_FALSE(item.IsModified());
    EXPECT_FALSE(copy.IsModified());
    item.SetLaserSetupId(105);
    EXPECT_TRUE(splice.IsModified());
    splice.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(copy.IsModified());

    copy.RaiseError(ErrorCode::Domain, 341001, QStringLiteral("copy"), QString());
    EXPECT_EQ(splice.GetLastError(false), 341001);
    item.RaiseError(ErrorCode::Domain, 341002, QStringLiteral("item"), QString());
    EXPECT_EQ(splice.GetLastError(false), 341002) << "the working item before the copies";
    splice.ClearError(true);
    EXPECT_EQ(splice.GetLastError(false), 0);
    EXPECT_EQ(copy.GetLastError(false), 0);
}
