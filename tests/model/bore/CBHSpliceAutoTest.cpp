/*
 * Tests CBHSpliceAuto, a splice manager that keeps a dialogue state, child copies of measurement
 * planes and one list of plane ids per setup. The first group reads hand-built frames with
 * ReadWhole and writes them back with Bytes to check the byte layout. It also covers read
 * failures, editing of copies and lists, copying, resetting and how modified flags and errors
 * spread. The second group places the splice inside a CSpliceJob fixture to test partner search,
 * splicing, Calculate and the list helpers against the job's setups and planes.
 */
#include "CBHSpliceAuto.h"
#include "CBHMeasurementPlane.h"
#include "CBHSpliceTable.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "PlaneFixtures.h"
#include "SpliceFixtures.h"
#include "SpliceJobFixtures.h"
#include "XyFixtures.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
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
    // The plane frame carries only the id and inner distance and an empty measurement list, so a
    // copy read from it reports the position given here through GetPosition.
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
    // The outer loop stops at the first list index whose size is negative, so a splice without
    // lists gives an empty result.
    Lists lists;
    for (int i = 0; splice.GetListSize(i) >= 0; ++i)
    {
        std::vector<int> list;
        // GetListValue takes the value's place first and the list index second.
        for (int j = 0; j < splice.GetListSize(i); ++j)
            list.push_back(splice.GetListValue(j, i));
        lists.push_back(list);
    }
    return lists;
}

// The splice argument is unused; the signature is the frame factory that ExpectCopies calls. It
// gives the frame of a fresh splice: an empty manager, state 0, no copies and no lists.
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
    // With no lists at all, even list 0 answers -1.
    EXPECT_EQ(splice.GetListSize(0), -1);
    EXPECT_FALSE(splice.IsModified());
    const QByteArray fresh = Bytes(splice);
    // A splice frame ends with the copy count and then the list count, each a big-endian 32-bit
    // word, so the last 8 bytes are both counts.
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
    // A value place past a list's end and a negative list index both answer -1.
    EXPECT_EQ(splice.GetListValue(2, 0), -1);
    EXPECT_EQ(splice.GetListValue(0, -1), -1);
    ASSERT_TRUE(splice.HasPlane(9));
    EXPECT_EQ(splice.FindPlane(9)->GetPosition(), 300.0);
    // Each copy is a QObject child of the splice.
    EXPECT_EQ(splice.FindPlane(9)->parent(), &splice);
    EXPECT_FALSE(splice.HasPlane(8));
    EXPECT_EQ(splice.GetItem().GetMethod(), 0);
    // The flags are cleared before writing, and the written bytes then match the frame they were
    // read from.
    splice.ClearModified(true);
    EXPECT_EQ(Hex(Bytes(splice)), Hex(listed));

    // The same splice built through its operations.
    CBHSpliceAuto built;
    CBHMeasurementPlane plane7;
    CBHMeasurementPlane plane9;
    ReadWhole(plane7, PlaneCopy(7, 100.0));
    ReadWhole(plane9, PlaneCopy(9, 300.0));
    // AddPlane returns true here, but the read below replaces these copies with the ones in its
    // frame.
    EXPECT_TRUE(built.AddPlane(plane7));
    EXPECT_TRUE(built.AddPlane(plane9));
    // The read gives state 3, the best fit item and three empty lists, so the list edits below
    // have lists to fill.
    ReadWhole(built, AutoSpliceFrame(SpliceManagerFrame(bestFitItem), 3,
                                     {PlaneCopy(7, 100.0), PlaneCopy(9, 300.0)}, {{}, {}, {}}));
    // Values are appended in call order, so 7 then 9 gives list 0 as {7, 9}.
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
        // Plane 9 is stored twice and the later copy wins, which is why its position is 350. The
        // single list {5} replaces all three lists.
        ReadWhole(splice, AutoSpliceFrame(SpliceManagerFrame(), c.stored,
                                          {PlaneCopy(9, 250.0), PlaneCopy(9, 350.0)}, {{5}}));
        EXPECT_EQ(splice.GetState(), c.read);
        // Only state 4 counts as finished.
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
    // The manager frame starts at offset 12, as the flipped-manager case shows. The first copy
    // follows the manager and two words, the state and the copy count.
    const qsizetype firstCopy = 12 + manager.size() + 8;
    const qsizetype secondCopy = firstCopy + copy.size();
    const QByteArray whole =
        withFields(HexBytes().be32(2).raw(copy).raw(PlaneCopy(9, 300.0)).be32(0));
    // Count checks fail inside the splice's own Serialize, while frame faults are reported by the
    // archive's ReadObject.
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
        // Each case starts from listed, so copiesLeft is measured against its two copies.
        ReadWhole(splice, listed);
        Reader r(c.bytes);
        EXPECT_FALSE(splice.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), c.error);
        // Entry 0 of the translator records where the error was raised.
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

    // AddPlane stores a new object, not the plane passed in.
    EXPECT_TRUE(splice.AddPlane(plane));
    CBHMeasurementPlane* copy = splice.FindPlane(7);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &plane);
    EXPECT_EQ(copy->parent(), &splice);
    // Neither AddPlane call counts a signal on the spy; only the removals below add to it.
    EXPECT_TRUE(splice.IsModified()) << "a new copy's change reaches the splice";

    plane.SetInnerDistance(150.0);
    // A second AddPlane with the same id updates the existing copy in place, keeping its pointer.
    EXPECT_TRUE(splice.AddPlane(plane));
    EXPECT_EQ(splice.FindPlane(7), copy) << "one copy per plane id";
    EXPECT_EQ(copy->GetPosition(), 150.0);

    const QPointer<CBHMeasurementPlane> removed(copy);
    // Removing an id with no copy returns false and sends no signal.
    EXPECT_FALSE(splice.RemovePlane(8));
    EXPECT_EQ(modified.count(), 0);
    // Removing deletes the copy, which the QPointer then shows as null, and signals once.
    EXPECT_TRUE(splice.RemovePlane(7));
    EXPECT_TRUE(removed.isNull());
    EXPECT_EQ(modified.count(), 1);

    splice.AddPlane(plane);
    const QPointer<CBHMeasurementPlane> cleared(splice.FindPlane(7));
    // ClearPlanes deletes every copy and adds one more signal, making two in all.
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
    // The copy constructor rebuilds the copies as children of the new splice. They are distinct
    // objects and start unmodified.
    CBHSpliceAuto copy(&source, nullptr, nullptr);
    EXPECT_EQ(copy.FindPlane(7)->parent(), &copy);
    EXPECT_NE(copy.FindPlane(7), source.FindPlane(7));
    EXPECT_FALSE(copy.FindPlane(7)->IsModified());

    // Copying the lists of a splice onto itself succeeds without losing its copies.
    EXPECT_TRUE(copy.CopyListOfPlanes(copy));
    EXPECT_TRUE(copy.HasPlane(9)) << "copied onto itself, the copies stay";
}

TEST_F(BoreSpliceAutoTest, ResetEmptiesEverythingAndLeavesABestFit)
{
    CBHSpliceAuto splice;
    ReadWhole(splice, listed);
    splice.ClearModified(true);
    EXPECT_TRUE(splice.ResetAll());
    // After ResetAll the splice writes as a best fit item with empty setups and undefined
    // transformations, state 0, no copies and no lists.
    EXPECT_EQ(Hex(Bytes(splice)), Hex(AutoSpliceFrame(SpliceManagerFrame(SpliceItemFrame(
                                                          {}, 0, UndefinedTransformationFrame(),
                                                          UndefinedTransformationFrame(), {})),
                                                      0, {}, {})));
    EXPECT_TRUE(splice.findChildren<CBHMeasurementPlane*>().isEmpty());
    // ResetAll leaves the splice modified even though its flags were cleared just before.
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
        // The spy is created per step, so it counts only that step's signals.
        QSignalSpy modified(&splice, &CBObject::signalModified);
        EXPECT_EQ(s.edit(splice), s.answer);
        EXPECT_EQ(ListsOf(splice), s.lists);
        EXPECT_EQ(modified.count() > 0, s.signalled);
    }

    CBHSpliceAuto withoutLists;
    // With no lists, even "every list" (-1) fails for each edit.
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
    // The working item is changed before the clear so that it has a flag to clear.
    item.SetLaserSetupId(104);
    splice.ClearModified(true);
    EXPECT_FALSE(item.IsModified());
    EXPECT_FALSE(copy.IsModified());
    item.SetLaserSetupId(105);
    // A change to the working item after the clear still marks the splice modified.
    EXPECT_TRUE(splice.IsModified());
    // Setting the splice modified with the second argument true also marks its copies.
    splice.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(copy.IsModified());

    copy.RaiseError(ErrorCode::Domain, 341001, QStringLiteral("copy"), QString());
    EXPECT_EQ(splice.GetLastError(false), 341001);
    item.RaiseError(ErrorCode::Domain, 341002, QStringLiteral("item"), QString());
    // Although the copy's error was raised first, the working item's error is the one reported.
    EXPECT_EQ(splice.GetLastError(false), 341002) << "the working item before the copies";
    // ClearError(true) also clears the copies' errors.
    splice.ClearError(true);
    EXPECT_EQ(splice.GetLastError(false), 0);
    EXPECT_EQ(copy.GetLastError(false), 0);
}

namespace
{
// A reading with this value gives the plane no result in that setup.
constexpr double U = UNDEFINED_DOUBLE;

using BoreSpliceAutoCalculateTest = BoreStructureTestBase;

// The lists given as places of the job's planes, one list per setup.
void SetLists(CSpliceJob& job, const std::vector<std::vector<int>>& lists)
{
    CBHSpliceAuto& splice = job.Splice().GetAuto();
    // InitLists makes one list per job setup and keeps lists that already exist.
    splice.InitLists();
    for (std::size_t i = 0; i < lists.size(); ++i)
    {
        for (const int plane : lists[i])
            EXPECT_TRUE(splice.AddPlaneToList(job.PlaneId(plane), int(i)));
    }
}

// The items' lines and planes, by places of the job's setups and planes.
struct SBestFit
{
    // laserSetup and referenceSetup are places of setups, which ExpectBestFit maps to ids with
    // job.Id.
    int laserSetup;
    int referenceSetup;
    std::array<double, 4> lines; // X slope and offset, Y slope and offset
    std::vector<int> planes;
};

void ExpectBestFit(CSpliceJob& job, CBHSpliceTableItem& item, const SBestFit& expected)
{
    EXPECT_EQ(item.GetMethod(), CBHSpliceTableItem::MethodBestFit);
    EXPECT_EQ(item.GetLaserSetupId(), job.Id(expected.laserSetup));
    EXPECT_EQ(item.GetReferenceSetupId(), job.Id(expected.referenceSetup));
    ExpectLine(item.GetTransformation(CBHSpliceTableItem::AxisX), expected.lines[0],
               expected.lines[1]);
    ExpectLine(item.GetTransformation(CBHSpliceTableItem::AxisY), expected.lines[2],
               expected.lines[3]);
    // The item's plane ids are compared in their stored order.
    QList<qint32> planes;
    for (int i = 0; i < item.GetPlaneCount(); ++i)
        planes.append(item.GetPlaneId(i));
    QList<qint32> expectedPlanes;
    for (const int plane : expected.planes)
        expectedPlanes.append(job.PlaneId(plane));
    EXPECT_EQ(planes, expectedPlanes);
}
} // namespace

// Three setups, planes at 0, 100 and 200 mm; setup 0 measured every plane.
TEST_F(BoreSpliceAutoCalculateTest, BestPartner)
{
    // Every case is searched from list 0 unless listIndex says otherwise. Setup 0 has a result at
    // every plane.
    const std::vector<int> all{0, 1, 2};
    const struct
    {
        const char* what;
        std::vector<SReading> readings; // besides setup 0's
        std::vector<std::vector<int>> lists;
        int listIndex;
        int partner;
    } cases[] = {
        {"a tie goes to the lower index",
         {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 0}, {2, 0, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 0}},
         {all, all, all},
         0,
         1},
        {"the one sharing more",
         {{1, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 0}},
         {all, all, all},
         0,
         2},
        {"planes without a result in the partner do not count",
         {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, U, 0}, {2, 0, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 0}},
         {all, all, all},
         0,
         2},
        {"only the list's planes count",
         {{1, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 0}},
         {{0, 1}, all, all},
         0,
         1},
        {"an empty list is no partner",
         {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 0}, {2, 0, 0, 0}, {2, 1, 0, 0}},
         {all, {}, all},
         0,
         2},
        {"one shared plane is no partner", {{1, 0, 0, 0}, {2, 2, 0, 0}}, {all, all, all}, 0, -1},
        {"the list's usable planes at one position",
         {{1, 0, 0, 0}, {1, 1, 0, 0}},
         {{1}, all, all},
         0,
         -1},
        {"a setup without usable planes", {{2, 0, 0, 0}, {2, 1, 0, 0}}, {all, all, all}, 1, -1},
        {"an index outside the lists", {}, {all, all, all}, 3, -1},
        {"a negative index", {}, {all, all, all}, -1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Three setups and planes at 0, 100 and 200 mm; the lists are set after the readings.
        CSpliceJob job({1, 1, 1}, {0, 100, 200});
        Measure(job, {{0, 0, 0.1, 0.1}, {0, 1, 0.1, 0.1}, {0, 2, 0.1, 0.1}});
        for (const SReading& r : c.readings)
            job.Measure(r.setup, r.plane, r.x, r.y);
        SetLists(job, c.lists);
        EXPECT_EQ(job.Splice().GetAuto().FindBestPartner(c.listIndex), c.partner);
    }
    CBHSpliceAuto withoutJob;
    // Without a job there is nothing to search.
    EXPECT_EQ(withoutJob.FindBestPartner(0), -1);
}

// Setups 0, 1 and 2 and setup E, into which 0 is spliced by level zero
// lines; planes at 0 to 1500 mm. The bore's centre is (0.1, 0.0), (0.3,
// 0.1), (0.2, 0.1), (0.4, 0.2); setup 0 measures it as it is, setup 2 off by
// x 0.0002 z + 0.1 and y -0.0001 z at the first three planes, setup 1 off by
// x -0.0001 z + 0.05 and y 0.0002 z - 0.1 at the last two. Setup 0 pairs
// with 2 (three planes), then, its list grown by 2's, with 1 (two planes).
TEST_F(BoreSpliceAutoCalculateTest, ThreeSetupsPairedOneAfterTheOther)
{
    CSpliceJob job({1, 1, 1, 1}, {0, 500, 1000, 1500});
    enum
    {
        E = 3
    };
    // This existing item splices setup 0 into E. It stays first in the table, so the fits found by
    // Calculate follow it at items[1] and items[2].
    AddSplice(job.Table(),
              {job.Id(0), job.Id(E), CBHSpliceTableItem::MethodTwoPlanes, 0.0, 0.0, 0.0, 0.0});
    Measure(job, {{0, 0, 0.1, 0.0},
                  {0, 1, 0.3, 0.1},
                  {0, 2, 0.2, 0.1},
                  {0, 3, 0.4, 0.2},
                  {2, 0, 0.0, 0.0},
                  {2, 1, 0.1, 0.15},
                  {2, 2, -0.1, 0.2},
                  {1, 2, 0.25, 0.0},
                  {1, 3, 0.5, 0.0}});
    // Each list holds exactly the planes its setup measured; E's list is empty.
    SetLists(job, {{0, 1, 2, 3}, {2, 3}, {0, 1, 2}, {}});
    CBHSpliceAuto& splice = job.Splice().GetAuto();
    splice.SetState(3);
    splice.AddPlane(job.Plane(0));
    // The working item is given plane 3 here, so the check below can show that this plane does not
    // leak into the new items.
    splice.GetItem().AddPlaneId(job.PlaneId(3));

    EXPECT_TRUE(splice.Calculate());
    const QList<CBHSpliceTableItem*> items = job.Table().GetItems();
    ASSERT_EQ(items.size(), 3);
    // Setup 2 reads each centre less x 0.0002 z + 0.1. At plane 1, z is 500, the offset is 0.2,
    // and 0.3 - 0.2 = 0.1 is the reading. It is spliced into E, not into 0, because 0 is already
    // spliced there.
    ExpectBestFit(job, *items[1], {2, E, {0.0002, 0.1, -0.0001, 0.0}, {0, 1, 2}});
    // Each item lists the planes of its own fit only, not those of the fits
    // before it nor what the working item held.
    ExpectBestFit(job, *items[2], {1, E, {-0.0001, 0.05, 0.0002, -0.1}, {2, 3}});
    // After the run the lists, state and copies are all gone.
    EXPECT_EQ(splice.GetListSize(0), -1) << "a finished run resets the splice";
    EXPECT_EQ(splice.GetState(), 0);
    EXPECT_FALSE(splice.HasPlane(job.PlaneId(0)));
    for (int plane = 0; plane < 4; ++plane)
    {
        SCOPED_TRACE(plane);
        const double x[] = {0.1, 0.3, 0.2, 0.4};
        const double y[] = {0.0, 0.1, 0.1, 0.2};
        // Once setups 1 and 2 are spliced, the results at every plane match the bore's centre
        // given above.
        ExpectResult(job.ResultIn(plane, 1), x[plane], y[plane]);
    }

    // With the lists reset, a second run has nothing to pair and fails.
    EXPECT_FALSE(splice.Calculate()) << "no lists left";
}

TEST_F(BoreSpliceAutoCalculateTest, NoPartnerNoSplice)
{
    CSpliceJob job({1, 1}, {0, 100});
    // Setup 1 shares only plane 0 with setup 0, so setup 0 has no partner.
    Measure(job, {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}});
    SetLists(job, {{0, 1}, {0, 1}});
    CBHSpliceAuto& splice = job.Splice().GetAuto();
    EXPECT_FALSE(splice.Calculate());
    EXPECT_EQ(job.Table().GetItemCount(), 0);
    // A failed run still resets the lists.
    EXPECT_EQ(splice.GetListSize(0), -1) << "reset all the same";
}

TEST_F(BoreSpliceAutoCalculateTest, SplicingTwoSetups)
{
    CSpliceJob job({1, 1, 1}, {0, 100, 200});
    Measure(job, {{0, 0, 0.1, 0.1}, {0, 1, 0.2, 0.2}, {1, 0, 0.0, 0.0}, {1, 1, 0.0, 0.0}});
    SetLists(job, {{0, 1, 2}, {0, 1}, {}});
    CBHSpliceAuto& splice = job.Splice().GetAuto();
    const struct
    {
        const char* what;
        int reference;
        int setup;
        bool answer;
        int items;
    } steps[] = {
        {"equal indexes", 0, 0, false, 0},    {"an index outside the lists", 0, 3, false, 0},
        {"no common planes", 0, 2, false, 0}, {"spliced", 0, 1, true, 1},
        {"spliced already", 0, 1, true, 1},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(splice.SpliceSetups(s.reference, s.setup), s.answer);
        EXPECT_EQ(job.Table().GetItemCount(), s.items);
    }
    // Setup 1 reads 0 where setup 0 reads 0.1 at 0 mm and 0.2 at 100 mm. That gives offset 0.1 and
    // slope 0.1 / 100 = 0.001 on both axes.
    ExpectBestFit(job, *job.Table().GetItems().at(0), {1, 0, {0.001, 0.1, 0.001, 0.1}, {0, 1}});
    // Without a splice table, SpliceSetups fails.
    splice.SetSpliceTable(nullptr);
    EXPECT_FALSE(splice.SpliceSetups(0, 1));
}

// Three fixed setups and planes at 0 to 300 mm, the last an auxiliary one.
TEST_F(BoreSpliceAutoCalculateTest, ListsOfTheJob)
{
    CSpliceJob job({1, 1, 1}, {0, 100, 200, 300});
    job.Plane(3).SetType(CBHResultPlane::PlaneAuxiliary);
    Measure(job, {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 0, 0}});
    CBHSpliceAuto& splice = job.Splice().GetAuto();
    QSignalSpy modified(&splice, &CBObject::signalModified);

    // With no lists yet, AddPlaneToList first makes one list per setup, three here, and then adds
    // to list 1.
    EXPECT_TRUE(splice.AddPlaneToList(job.PlaneId(1), 1)) << "the lists are made first";
    EXPECT_EQ(ListsOf(splice), (Lists{{}, {job.PlaneId(1)}, {}}));
    // A second InitLists neither adds lists nor empties list 1.
    splice.InitLists();
    EXPECT_EQ(ListsOf(splice).size(), 3u) << "made once";
    // SetAllPlanes fills a list with every plane that has measurements in the job, not only those
    // of that setup. Plane 3, auxiliary and unmeasured, is left out. Index 3 is outside the lists.
    EXPECT_TRUE(splice.SetAllPlanes(0));
    EXPECT_FALSE(splice.SetAllPlanes(3));
    const std::vector<int> measured{job.PlaneId(0), job.PlaneId(1), job.PlaneId(2)};
    EXPECT_EQ(ListsOf(splice), (Lists{measured, {job.PlaneId(1)}, {}}));
    // Index -1 fills every list and replaces list 1's earlier content.
    EXPECT_TRUE(splice.SetAllPlanes(-1));
    EXPECT_EQ(ListsOf(splice), (Lists{measured, measured, measured}));
    EXPECT_GT(modified.count(), 0);

    EXPECT_TRUE(splice.RemovePlaneFromList(job.PlaneId(0), 1));
    EXPECT_TRUE(splice.RemovePlaneFromList(job.PlaneId(1), 2));
    // The answers are compared with plane places, not ids. List 1 now holds planes 1 and 2 and
    // list 2 holds planes 0 and 2, so they share only plane 2.
    EXPECT_EQ(splice.GetCommonPlaneIndexes(1, 2), (QList<qint32>{2}));
    EXPECT_EQ(splice.GetCommonPlaneIndexes(0, 1), (QList<qint32>{1, 2}));
    // A list paired with itself, or with an index outside the lists, has no common planes.
    EXPECT_TRUE(splice.GetCommonPlaneIndexes(1, 1).isEmpty());
    EXPECT_TRUE(splice.GetCommonPlaneIndexes(1, 3).isEmpty());

    EXPECT_FALSE(splice.MergeLists(1, 1));
    EXPECT_FALSE(splice.MergeLists(1, 3));
    // MergeLists(1, 0) appends list 0's missing ids to list 1 and empties list 0. Using the same
    // list or an index outside fails.
    EXPECT_TRUE(splice.MergeLists(1, 0));
    EXPECT_EQ(ListsOf(splice), (Lists{{},
                                      {job.PlaneId(1), job.PlaneId(2), job.PlaneId(0)},
                                      {job.PlaneId(0), job.PlaneId(2)}}));

    // GetMeasuredPlanes takes a setup id and returns the planes that setup measured, here as ids
    // of planes 0, 1 and 2.
    EXPECT_EQ(splice.GetMeasuredPlanes(job.Id(1)), PlaneIds(job, {0, 1, 2}));
    EXPECT_TRUE(splice.HasMeasuredPlanes(job.Id(0)));
    EXPECT_TRUE(splice.GetMeasuredPlanes(job.Id(2)).isEmpty());
    EXPECT_TRUE(splice.GetMeasuredPlanes(-1).isEmpty());
    job.Plane(1).RemoveAllMeasurements();
    // Setup 0 keeps a measurement only at plane 0, and a single position counts as no measured
    // planes.
    EXPECT_TRUE(splice.GetMeasuredPlanes(job.Id(0)).isEmpty()) << "one position left";
    EXPECT_FALSE(splice.HasMeasuredPlanes(job.Id(0)));

    CBHSpliceAuto withoutJob;
    // Without a job, SetAllPlanes fails and no setup has measured planes.
    EXPECT_FALSE(withoutJob.SetAllPlanes(-1));
    EXPECT_TRUE(withoutJob.GetMeasuredPlanes(job.Id(0)).isEmpty());
}
