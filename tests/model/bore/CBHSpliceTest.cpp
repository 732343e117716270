/*
 * Tests a splice that holds a manual splice, a splice table, an automatic splice and a rotating
 * splice, with the three splice methods linked to the table and to a job. Hand-built frames from
 * the fixtures serve as the expected bytes, so reading them back and writing again must give the
 * same bytes. Cut or flipped frames must fail with specific archive errors. Other tests cover the
 * job link and its clearing when the job is destroyed, copying, assigning, reset, table queries,
 * and how modified flags and errors spread between the splice and its members. The last tests
 * build a job with setups and check the spliced results of measurements.
 */
#include "CBHSplice.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyMove.h"
#include "CBHOverhaul.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "PlaneFixtures.h"
#include "SpliceFixtures.h"
#include "XyFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace
{
// Shorthand for the undefined double, used both as expected output and as input for an undefined
// measurement value.
constexpr double U = UNDEFINED_DOUBLE;
// Method numbers of a table item, used in the frames and in the item summaries the tests compare.
constexpr int BEST_FIT = CBHSpliceTableItem::MethodBestFit;
constexpr int TWO_PLANES = CBHSpliceTableItem::MethodTwoPlanes;
constexpr int ROTATING = CBHSpliceTableItem::MethodRotating;

using BoreSpliceTest = XyKindTest;

// A plane frame with only the given id set and the rest left at defaults, with an empty second
// part.
QByteArray EmptyPlane(qint32 id)
{
    return MeasurementPlaneFrame(ResultPlaneFrame({.id = id}), {});
}

// A plane frame carrying an inner distance in mm, an id and an element id, as stored for plane
// copies inside the manual and automatic splices.
QByteArray PlaneCopy(qint32 id, double position, qint32 elementId)
{
    return MeasurementPlaneFrame(
        ResultPlaneFrame({.innerDistance = MmFrame(position), .id = id, .elementId = elementId}),
        {});
}

// The splice of a job file: setup 102 half way into setup 101 by hand over
// plane 7; setup 103 fitted into 101 over planes 7 and 9, setup 104 into 101
// over both by hand; the automatic splice at its last step with copies of
// both planes and lists for three setups.
const QByteArray manualManager = SpliceManagerFrame(
    SpliceItemFrame({102, 101, 7, -1}, TWO_PLANES, UndefinedTransformationFrame(),
                    UndefinedTransformationFrame(), {7}));
// After reading, the test checks state 2, the first plane set, and the first plane's position of
// 500.
const QByteArray manualPart =
    ManualSpliceFrame(manualManager, 2, true, false, PlaneCopy(7, 500.0, 12), EmptyPlane(8));
// No plane ids in the item, two defined transformations and the plane list {7, 9}.
const QByteArray bestFit =
    SpliceItemFrame({103, 101, -1, -1}, BEST_FIT, TransformationFrame(0.001, -0.1),
                    TransformationFrame(0.002, 0.3), {7, 9});
const QByteArray twoPlanes =
    SpliceItemFrame({104, 101, 7, 9}, TWO_PLANES, TransformationFrame(-0.0005, 0.25),
                    TransformationFrame(0.0, 0.05), {7, 9});
// A table frame with a count of 2 followed by its two items in order.
const QByteArray tablePart = SpliceTableFrame(2, {bestFit, twoPlanes});
// Working item of the automatic splice: default ids, best fit, both transformations undefined;
// reset keeps it, as the reset test shows.
const QByteArray autoManager = SpliceManagerFrame(SpliceItemFrame(
    {}, BEST_FIT, UndefinedTransformationFrame(), UndefinedTransformationFrame(), {}));
// The reading test checks state 3, a first list of size 2, and plane 9 found with element id 13.
const QByteArray autoPart = AutoSpliceFrame(
    autoManager, 3, {PlaneCopy(7, 500.0, 12), PlaneCopy(9, 900.0, 13)}, {{7, 9}, {}, {9}});
// Manual, table and automatic parts in that order; reading this and writing it again must give the
// same bytes.
const QByteArray golden = SpliceFrame(manualPart, tablePart, autoPart);

// Checks that each of the three method managers uses the given table and job; SCOPED_TRACE names
// the failing manager by its class name.
void ExpectMethodsOn(CBHSplice& splice, const CBHSpliceTable* table, const QObject* job)
{
    for (const CBHSpliceManager* method : {static_cast<CBHSpliceManager*>(&splice.GetManual()),
                                           static_cast<CBHSpliceManager*>(&splice.GetAuto()),
                                           static_cast<CBHSpliceManager*>(&splice.GetRotating())})
    {
        SCOPED_TRACE(method->className());
        EXPECT_EQ(method->GetSpliceTable(), table);
        EXPECT_EQ(method->GetOverhaul(), job);
    }
}
} // namespace

TEST_F(BoreSpliceTest, ANewSplice)
{
    CBHSplice splice;
    // The class id that also appears big-endian in the frame head written below.
    EXPECT_EQ(splice.GetClassId(), 800028);
    EXPECT_STREQ(splice.className(), "CBHSplice");
    EXPECT_EQ(splice.GetOverhaul(), nullptr);
    ExpectMethodsOn(splice, &splice.GetSpliceTable(), nullptr);
    // Each member is a child of the splice and has an empty object name.
    for (const QObject* member :
         std::initializer_list<const QObject*>{&splice.GetSpliceTable(), &splice.GetManual(),
                                               &splice.GetAuto(), &splice.GetRotating()})
    {
        EXPECT_EQ(member->parent(), &splice);
        EXPECT_TRUE(member->objectName().isEmpty());
    }
    EXPECT_FALSE(splice.IsModified()) << "linking the methods is no change";
    EXPECT_FALSE(splice.GetManual().IsModified());

    const QByteArray written = Bytes(splice);
    // The first 12 bytes are the head: the big-endian size of the whole frame, then the class id,
    // then four fixed bytes.
    EXPECT_EQ(Hex(written.left(12)),
              Hex(HexBytes()
                      .be32(quint32(written.size()))
                      .bytes({0x00, 0x0C, 0x35, 0x1C, 0x00, 0x00, 0x00, 0x01})));
    // An empty splice writes state 0 and unset flags, with each manual plane written under the id
    // it was created with.
    EXPECT_EQ(
        Hex(written),
        Hex(SpliceFrame(ManualSpliceFrame(SpliceManagerFrame(), 0, false, false,
                                          EmptyPlane(splice.GetManual().GetFirstPlane().GetId()),
                                          EmptyPlane(splice.GetManual().GetSecondPlane().GetId())),
                        SpliceTableFrame(0, {}), AutoSpliceFrame(SpliceManagerFrame(), 0, {}, {}))))
        << "manual, table, automatic: the rotating splice is not stored";
}

TEST_F(BoreSpliceTest, ASpliceOfAJobFileAgainstHandBuiltBytes)
{
    CBHSplice splice;
    // Reading must not emit signalModified, so the count must stay at 0.
    QSignalSpy modified(&splice, &CBObject::signalModified);
    ReadWhole(splice, golden);
    EXPECT_EQ(splice.GetManual().GetState(), 2);
    EXPECT_TRUE(splice.GetManual().IsFirstPlaneSet());
    EXPECT_EQ(splice.GetManual().GetFirstPlane().GetPosition(), 500.0);
    EXPECT_EQ(ItemSummary(splice.GetSpliceTable()),
              (std::vector<std::array<int, 3>>{{103, 101, BEST_FIT}, {104, 101, TWO_PLANES}}));
    EXPECT_EQ(splice.GetAuto().GetState(), 3);
    EXPECT_EQ(splice.GetAuto().GetListSize(0), 2);
    EXPECT_EQ(splice.GetAuto().FindPlane(9)->GetElementId(), 13);
    EXPECT_EQ(modified.count(), 0);
    ExpectMethodsOn(splice, &splice.GetSpliceTable(), nullptr);
    EXPECT_EQ(Hex(Bytes(splice)), Hex(golden));
}

// Items added before the read, including a rotating one, must be gone afterwards: the read table
// holds only the two items from the frame.
TEST_F(BoreSpliceTest, ReadingReplacesWhatTheSpliceHeld)
{
    CBHSplice splice;
    AddSplice(splice.GetSpliceTable(), {105, 101, TWO_PLANES});
    AddSplice(splice.GetSpliceTable(), CompleteRotating(101));
    ReadWhole(splice, golden);
    EXPECT_EQ(ItemSummary(splice.GetSpliceTable()),
              (std::vector<std::array<int, 3>>{{103, 101, BEST_FIT}, {104, 101, TWO_PLANES}}));
}

TEST_F(BoreSpliceTest, FramesCutShortOrFlippedFailWithTheArchiveError)
{
    // Offsets of nested frame heads, built from the 12-byte outer head and the fixture sizes; for
    // example, the table starts at 12 plus the size of the manual part.
    const qsizetype manual = 12;
    const qsizetype manualItem = manual + 24;
    const qsizetype manualPlane = manual + 12 + manualManager.size() + 6;
    const qsizetype table = manual + manualPart.size();
    const qsizetype tableItem = table + 16;
    const qsizetype automatic = table + tablePart.size();
    const qsizetype autoCopy = automatic + 12 + autoManager.size() + 8;
    const QByteArray body = golden.mid(12);
    // Fewer than the 12 head bytes fail the read itself. A whole head with a body that is too
    // short gives a bad frame size. Rewrapping a truncated body under a correct outer head moves
    // the failure into the nested frames.
    std::vector<SBadBytes> cases = {
        {"head cut", golden.left(10), MessageId::ArchiveReadFailed},
        {"frame cut short", golden.left(golden.size() - 1), MessageId::ArchiveBadFrameSize},
        {"cut inside the table", Frame(ClassId::CBHSplice, body.left(table - 12 + 30)),
         MessageId::ArchiveBadFrameSize},
        {"cut inside the automatic splice's head",
         Frame(ClassId::CBHSplice, body.left(automatic - 12 + 5)), MessageId::ArchiveReadFailed},
    };
    // Every place where a frame head starts; flipping its class id must give the wrong-class
    // error.
    const struct
    {
        const char* what;
        qsizetype head;
    } heads[] = {{"splice", 0},
                 {"manual splice", manual},
                 {"its working item", manualItem},
                 {"its first plane", manualPlane},
                 {"table", table},
                 {"table item", tableItem},
                 {"automatic splice", automatic},
                 {"its first plane copy", autoCopy}};
    for (const auto& h : heads)
    {
        cases.push_back({h.what, ClassFlipped(golden, h.head), MessageId::ArchiveWrongClassId});
        // The outer head at offset 0 gets only the class flip; each nested head also gets a size
        // flip.
        if (h.head > 0)
            cases.push_back({h.what, SizeFlipped(golden, h.head), MessageId::ArchiveBadFrameSize});
    }
    // Each case is read as a splice and must fail with the message id given for it.
    ExpectArchiveErrors<CBHSplice>(cases);
}

TEST_F(BoreSpliceTest, TheJobReachesTheMethodsAndIsForgottenWhenItGoes)
{
    CBHSplice splice;
    auto job = std::make_unique<QObject>();
    splice.SetOverhaul(job.get());
    EXPECT_EQ(splice.GetOverhaul(), job.get());
    ExpectMethodsOn(splice, &splice.GetSpliceTable(), job.get());

    // Setting the job that is already set must not mark the splice modified.
    splice.ClearModified(true);
    splice.SetOverhaul(job.get());
    EXPECT_FALSE(splice.IsModified()) << "the same job again changes nothing";

    // Destroying the job clears the pointer in the splice and in all three methods; relinking then
    // fails for lack of a job.
    job.reset();
    EXPECT_EQ(splice.GetOverhaul(), nullptr);
    ExpectMethodsOn(splice, &splice.GetSpliceTable(), nullptr);
    EXPECT_FALSE(splice.RelinkAfterLoad());
}

TEST_F(BoreSpliceTest, ACopyWorksOnItsOwnTableAndOutlivesItsSource)
{
    auto job = std::make_unique<QObject>();
    auto source = std::make_unique<CBHSplice>();
    source->SetOverhaul(job.get());
    ReadWhole(*source, golden);

    QObject owner;
    // The copy takes the source's data and the given parent, but not the job; its methods point at
    // the copy's own table.
    CBHSplice copy(source.get(), &owner, nullptr);
    EXPECT_EQ(copy.parent(), &owner);
    EXPECT_EQ(copy.GetOverhaul(), nullptr);
    ExpectMethodsOn(copy, &copy.GetSpliceTable(), nullptr);
    EXPECT_FALSE(copy.IsModified());

    // Assigned, a splice takes the job, which gives it again after
    // assigning; its methods stay on its own table.
    CBHSplice assigned;
    // Unlike the copy, assignment takes the source's job along with the data.
    assigned = *source;
    EXPECT_EQ(assigned.GetOverhaul(), job.get());
    ExpectMethodsOn(assigned, &assigned.GetSpliceTable(), job.get());

    // Both objects must still write the golden bytes after the source is gone, so neither depends
    // on the source's data.
    source.reset();
    EXPECT_EQ(Hex(Bytes(copy)), Hex(golden));
    EXPECT_EQ(Hex(Bytes(assigned)), Hex(golden));
    ExpectMethodsOn(assigned, &assigned.GetSpliceTable(), job.get());
    // A null source gives an empty table, with the methods still linked to it.
    CBHSplice fromNull(nullptr, nullptr, nullptr);
    EXPECT_EQ(fromNull.GetSpliceTable().GetItemCount(), 0);
    ExpectMethodsOn(fromNull, &fromNull.GetSpliceTable(), nullptr);
}

TEST_F(BoreSpliceTest, ResetAndRotatingItems)
{
    CBHSplice splice;
    ReadWhole(splice, golden);
    AddSplice(splice.GetSpliceTable(), CompleteRotating(101));
    // Only the rotating item added after the read is removed; the two read items stay.
    splice.RemoveRotatingItems();
    EXPECT_EQ(ItemSummary(splice.GetSpliceTable()),
              (std::vector<std::array<int, 3>>{{103, 101, BEST_FIT}, {104, 101, TWO_PLANES}}));

    // Reset empties the table, sets both states to 0, and clears the automatic plane copies and
    // lists. The manual splice keeps its two plane copies, and the automatic splice keeps its
    // working item.
    splice.Reset();
    EXPECT_EQ(Hex(Bytes(splice)),
              Hex(SpliceFrame(ManualSpliceFrame(SpliceManagerFrame(), 0, false, false,
                                                PlaneCopy(7, 500.0, 12), EmptyPlane(8)),
                              SpliceTableFrame(0, {}), AutoSpliceFrame(autoManager, 0, {}, {}))));
}

TEST_F(BoreSpliceTest, RelinkingAfterALoadNeedsAJob)
{
    ExpectRelinkingNeedsAJob<CBHSplice>(golden);
}

TEST_F(BoreSpliceTest, TheTablesAnswers)
{
    CBHSplice splice;
    // Chain 102 into 101 into 103, with a rotating item on 103.
    AddSplice(splice.GetSpliceTable(), {102, 101, TWO_PLANES});
    AddSplice(splice.GetSpliceTable(), {101, 103, TWO_PLANES});
    AddSplice(splice.GetSpliceTable(), CompleteRotating(103));
    // 102 leads through 101 to 103; 104 has no item, so the result is -1.
    EXPECT_EQ(splice.GetReferenceChainEnd(102), 103);
    EXPECT_EQ(splice.GetReferenceChainEnd(104), -1);
    // The pair (101, 102) holds and (103, 102) does not, even though 102 reaches 103 through 101.
    EXPECT_TRUE(splice.IsSplicedInto(101, 102));
    EXPECT_FALSE(splice.IsSplicedInto(103, 102));
    // 102 is in the rotating chain because its chain ends at 103, which has a rotating item; 104
    // is in no chain.
    EXPECT_TRUE(splice.IsInRotatingChain(102));
    EXPECT_FALSE(splice.IsInRotatingChain(104));

    // Filled with 99 beforehand, so the test shows that the call clears the list.
    QList<qint32> connected{99};
    splice.GetConnectedSetups(102, connected);
    EXPECT_TRUE(connected.isEmpty()) << "without a job no setup is connected";
}

TEST_F(BoreSpliceTest, EffectiveReference)
{
    CBHSplice splice;
    const CBHLaserSetup alone(1);
    const CBHLaserSetup spliced(1);
    AddSplice(splice.GetSpliceTable(), {spliced.GetId(), alone.GetId(), TWO_PLANES});
    // A null setup gives null, and a setup with no table item is its own reference. A spliced
    // setup's chain end is looked up in the job, and there is none here.
    EXPECT_EQ(splice.GetEffectiveReference(nullptr), nullptr);
    EXPECT_EQ(splice.GetEffectiveReference(&alone), &alone) << "a setup that refers to none";
    EXPECT_EQ(splice.GetEffectiveReference(&spliced), nullptr)
        << "the end of a chain is found in the job";
}

TEST_F(BoreSpliceTest, ModifiedFlagsAndErrorsReachTheMembers)
{
    CBHSplice splice;
    // Setting the splice modified reaches down to the rotating splice's item.
    splice.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(splice.GetRotating().GetItem().IsModified());
    splice.ClearModified(true);
    EXPECT_FALSE(splice.GetSpliceTable().IsModified());
    EXPECT_FALSE(splice.GetAuto().GetItem().IsModified());
    // A change in a member makes the splice itself modified.
    splice.GetAuto().SetState(1);
    EXPECT_TRUE(splice.IsModified());

    const struct
    {
        CBObject* member;
        int error;
    } members[] = {{&splice.GetRotating(), 341004},
                   {&splice.GetAuto(), 341003},
                   {&splice.GetManual(), 341002},
                   {&splice.GetSpliceTable(), 341001}};
    // Each error raised in a member becomes the splice's last error.
    for (const auto& m : members)
    {
        m.member->RaiseError(ErrorCode::Domain, m.error, QStringLiteral("member"), QString());
        EXPECT_EQ(splice.GetLastError(false), m.error) << "table, manual, automatic, rotating";
    }
    // Clearing with true leaves no last error.
    splice.ClearError(true);
    EXPECT_EQ(splice.GetLastError(false), 0);
}

namespace
{
// A job with three fixed setups and a rotating one, and a plane at 500 mm
// outside its structure.
struct SJob
{
    // Indexes into setups: A, B and C are added with 1, and R with 2.
    enum ESetup
    {
        A, // fixed
        B, // fixed
        C, // fixed
        R  // rotating
    };

    // The plane gets its 500 mm position but is not added to the job.
    SJob() { plane.SetInnerDistance(500.0); }

    int Id(int setup) const { return setups[std::size_t(setup)]->GetId(); }

    // Declared first so that the job exists before splice and setups are initialised from it.
    CBHOverhaul job;
    CBHSplice* splice = &job.GetSplice();
    std::array<CBHLaserSetup*, 4> setups{job.AddLaserSetup(1), job.AddLaserSetup(1),
                                         job.AddLaserSetup(1), job.AddLaserSetup(2)};
    CBHMeasurementPlane plane;
};

// One table item between setups of the job.
struct SJobSplice
{
    int laserSetup;
    int referenceSetup;
    int method;
    std::array<double, 4> lines; // X slope and offset, Y slope and offset
};

// A measurement of the job whose result is (0.1, 0.2) with deviation 0: a
// manual one typed in, or a Move by that much.
std::unique_ptr<CBHMeasurementXy> Measured(bool move, double x = 0.1, double y = 0.2)
{
    if (move)
    {
        auto m = std::make_unique<CBHMeasurementXyMove>();
        m->AddPoint(0, 0, 0, 0, 0);
        m->SetMoveValues(CBHResultXy(x, y));
        return m;
    }
    auto m = std::make_unique<CBHMeasurementXyManual>();
    m->SetInputMode(1);
    m->GetValue(0).SetValue(x);
    m->GetValue(1).SetValue(y);
    return m;
}
} // namespace

// A result comes into the line of the reference through the splice of its
// setup; at 500 mm the two-plane splice of B into A adds 0.6 to X and 0.8
// to Y, and with A's rotating item 1.6 and 0.9.
TEST_F(BoreSpliceTest, SplicedResultsOfMeasurements)
{
    // At 500 mm: X 0.001 × 500 + 0.1 = 0.6 and Y 0.002 × 500 − 0.2 = 0.8, so (0.1, 0.2) becomes
    // (0.7, 1.0).
    const SJobSplice bIntoA{SJob::B, SJob::A, TWO_PLANES, {0.001, 0.1, 0.002, -0.2}};
    // At 500 mm this adds 1.0 to X and 0.1 to Y, which takes (0.7, 1.0) on to (1.7, 1.1).
    const SJobSplice aRotating{SJob::A, SJob::A, ROTATING, {0.002, 0.0, 0.0, 0.1}};
    // Zero slopes, so the offsets alone turn (0.1, 0.2) into (0.6, −0.3).
    const SJobSplice bRotating{SJob::B, SJob::B, ROTATING, {0.0, 0.5, 0.0, -0.5}};
    const struct
    {
        const char* what;
        int measuredWith;
        bool move;
        int reference;
        std::vector<SJobSplice> splices;
        // The Move cases under a fixed reference expect the unspliced (0.1, 0.2), whether or not
        // the setup is spliced into the reference.
        std::optional<std::array<double, 2>> expected; // none: undefined
    } cases[] = {
        {"own setup, no splice", SJob::A, false, SJob::A, {}, {{0.1, 0.2}}},
        {"another fixed setup, no splice", SJob::A, false, SJob::C, {}, {}},
        {"spliced into the reference", SJob::B, false, SJob::A, {bIntoA}, {{0.7, 1.0}}},
        {"spliced into another setup", SJob::B, false, SJob::C, {bIntoA}, {}},
        {"a Move, spliced into the reference", SJob::B, true, SJob::A, {bIntoA}, {{0.1, 0.2}}},
        {"a Move of a setup spliced elsewhere", SJob::B, true, SJob::C, {bIntoA}, {{0.1, 0.2}}},
        {"a rotating setup, fixed reference", SJob::R, false, SJob::A, {}, {}},
        {"a rotating setup, rotating reference", SJob::R, false, SJob::R, {}, {{0.1, 0.2}}},
        {"a fixed setup without a rotating line", SJob::A, false, SJob::R, {}, {}},
        {"a fixed setup spliced into one without a rotating line",
         SJob::B,
         false,
         SJob::R,
         {bIntoA},
         {}},
        {"a fixed setup through its splice and its reference's rotating line",
         SJob::B,
         false,
         SJob::R,
         {bIntoA, aRotating},
         {{1.7, 1.1}}},
        {"a fixed setup's own rotating line", SJob::B, false, SJob::R, {bRotating}, {{0.6, -0.3}}},
        {"a Move under a rotating reference is spliced",
         SJob::B,
         true,
         SJob::R,
         {bRotating},
         {{0.6, -0.3}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh job for each case, so the splices of one case never reach the next.
        SJob job;
        for (const SJobSplice& s : c.splices)
            AddSplice(job.splice->GetSpliceTable(),
                      {job.Id(s.laserSetup), job.Id(s.referenceSetup), s.method, s.lines[0],
                       s.lines[1], s.lines[2], s.lines[3]});
        auto measured = Measured(c.move);
        measured->SetLaserSetup(job.setups[std::size_t(c.measuredWith)]);
        // The spliced result is taken from the measurement this call returns.
        CBHMeasurementXy* m = job.plane.AddMeasurement(*measured, false);
        ASSERT_NE(m, nullptr);
        const CBHResultXy result = m->GetSplicedResult(job.setups[std::size_t(c.reference)]);
        // An undefined result must also report X as the undefined value.
        if (!c.expected)
        {
            EXPECT_FALSE(result.IsDefined());
            EXPECT_EQ(result.GetX(), U);
            continue;
        }
        ExpectNear(result.GetX(), (*c.expected)[0]);
        ExpectNear(result.GetY(), (*c.expected)[1]);
        // Splicing moves X and Y only; the deviation must equal the unspliced result's.
        EXPECT_EQ(result.GetDeviation(), m->GetResult().GetDeviation()) << "the deviation stays";
    }
}

TEST_F(BoreSpliceTest, SplicedResultsThatCannotBe)
{
    SJob job;
    CBHLaserSetup* a = job.setups[SJob::A];
    // Adds a manual measurement of setup A with the given X to a plane, returning what the plane
    // returns.
    const auto add = [&](CBHMeasurementPlane& plane, double x)
    {
        auto measured = Measured(false, x);
        measured->SetLaserSetup(a);
        return plane.AddMeasurement(*measured, false);
    };
    CBHMeasurementXy* placed = add(job.plane, 0.1);
    EXPECT_TRUE(placed->GetSplicedResult(a).IsDefined());

    // An undefined X gives no spliced result.
    CBHMeasurementXy* undefined = add(job.plane, U);
    EXPECT_FALSE(undefined->GetSplicedResult(a).IsDefined()) << "an undefined result";

    // A plane whose inner distance was never set gives no position on the line, so no spliced
    // result.
    CBHMeasurementPlane nowhere;
    EXPECT_FALSE(add(nowhere, 0.1)->GetSplicedResult(a).IsDefined()) << "a plane without position";

    auto loose = Measured(false);
    loose->SetLaserSetup(a);
    // The splice also gives no result for a measurement that is on no plane, for a null
    // measurement, or when the splice has no job.
    EXPECT_FALSE(job.splice->GetSplicedResult(loose.get(), a).IsDefined()) << "outside a plane";
    EXPECT_FALSE(job.splice->GetSplicedResult(nullptr, a).IsDefined()) << "no measurement";
    EXPECT_FALSE(CBHSplice().GetSplicedResult(placed, a).IsDefined()) << "a splice without job";

    // Setup A is selected again right after, so the last check runs with a selected setup.
    a->SetSelected(false);
    EXPECT_FALSE(placed->GetSplicedResult(a).IsDefined()) << "an unselected setup";
    a->SetSelected(true);

    // A setup outside a job keeps its measurements' results in its own line.
    a->SetOverhaul(nullptr);
    ExpectNear(placed->GetSplicedResult(job.setups[SJob::C]).GetX(), 0.1);
}
