/*
 * Checks CBHSpliceManual, a CBHSpliceManager that steps through a dialogue. It holds a state, two
 * plane copies the user picks, and a working item naming the setups and planes. Frames nest the
 * manager frame, the state, one set flag per plane and both plane copies. At its last step,
 * Calculate adds a splice-table item from the laser setup to the end of the reference's chain,
 * deselects the reference's measurements on both planes and resets the dialogue. On a failing
 * condition it changes nothing. SetModified, ClearModified and error queries reach the working
 * item but not the plane copies.
 */
#include "CBHSpliceManual.h"
#include "CBHMeasurementXy.h"
#include "CBHSpliceTable.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "PlaneFixtures.h"
#include "SpliceFixtures.h"
#include "SpliceJobFixtures.h"
#include "XyFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace
{
// Stands for an undefined value in expected frames and results.
constexpr double U = UNDEFINED_DOUBLE;

using BoreSpliceManualTest = XyKindTest;

// A new manual centre measurement of the setup, as a plane stores it.
QByteArray NewManualEntry(qint32 setupId)
{
    // Builds the bytes a new manual XY measurement of setupId writes, with an undefined result and
    // unset mm values, so plane frames can be compared byte for byte.
    HexBytes fields;
    fields.raw(MeasurementXyFrame(setupId, JANUARY_1_1900, false, ResultXyFrame(U, U, U))).be32(1);
    for (int i = 0; i < 6; ++i)
        fields.raw(UnsetMmValue());
    return Frame(ClassId::CBHMeasurementXyManual, fields);
}

// The plane the user chose: id 7 of element 12 at 500 mm, measured once
// with setup 101.
const QByteArray chosenPlane = MeasurementPlaneFrame(
    ResultPlaneFrame({.innerDistance = MmFrame(500.0), .id = 7, .elementId = 12}),
    {{CBHMeasurementXy::KindManual, NewManualEntry(101)}});

// A plane frame with only its id set and no measurements, as an unset plane copy writes it.
QByteArray EmptyPlane(qint32 id)
{
    return MeasurementPlaneFrame(ResultPlaneFrame({.id = id}), {});
}

// Setup 102 into setup 101 over plane 7 and a plane still to choose.
const QByteArray startedItem = SpliceItemFrame({102, 101, 7, -1}, 1, UndefinedTransformationFrame(),
                                               UndefinedTransformationFrame(), {7});

// A manual splice in state 2 with the chosen plane as its first copy.
QByteArray StartedFrame(qint32 secondPlaneId)
{
    // The second copy's id comes from the caller because each manual splice gives its copies ids
    // of their own.
    return ManualSpliceFrame(SpliceManagerFrame(startedItem), 2, true, false, chosenPlane,
                             EmptyPlane(secondPlaneId));
}

// Expected frame of a fresh manual splice: empty manager, state 0, neither plane set, and both
// copies empty but for the ids this object gave them.
QByteArray NewManualFrame(CBHSpliceManual& manual)
{
    return ManualSpliceFrame(SpliceManagerFrame(), 0, false, false,
                             EmptyPlane(manual.GetFirstPlane().GetId()),
                             EmptyPlane(manual.GetSecondPlane().GetId()));
}
} // namespace

TEST_F(BoreSpliceManualTest, ANewManualSplice)
{
    CBHSpliceManual manual;
    EXPECT_EQ(manual.GetClassId(), 800029);
    EXPECT_STREQ(manual.className(), "CBHSpliceManual");
    EXPECT_STREQ(manual.metaObject()->superClass()->className(), "CBHSpliceManager");
    EXPECT_EQ(manual.GetState(), 0);
    EXPECT_FALSE(manual.IsStarted());
    EXPECT_FALSE(manual.IsFinished());
    EXPECT_FALSE(manual.IsFirstPlaneSet());
    EXPECT_FALSE(manual.IsSecondPlaneSet());
    // The two copies get distinct ids even before any plane is chosen.
    EXPECT_NE(manual.GetFirstPlane().GetId(), manual.GetSecondPlane().GetId());
    EXPECT_FALSE(manual.IsModified());
    EXPECT_EQ(Hex(Bytes(manual)), Hex(NewManualFrame(manual)));
}

TEST_F(BoreSpliceManualTest, AManualSpliceInState2WithAPlaneCopy)
{
    CBHMeasurementPlane chosen;
    ReadWhole(chosen, chosenPlane);
    CBHSpliceManual manual;
    // Built by hand, this manual must write exactly what StartedFrame describes; the second copy's
    // id is read from the object because it is generated.
    manual.SetState(2);
    manual.SetFirstPlane(chosen);
    manual.GetItem().SetLaserSetupId(102);
    manual.GetItem().SetReferenceSetupId(101);
    manual.GetItem().SetFirstPlaneId(7);
    const QByteArray expected = StartedFrame(manual.GetSecondPlane().GetId());
    EXPECT_EQ(Hex(Bytes(manual)), Hex(expected));

    CBHSpliceManual read;
    QSignalSpy modified(&read, &CBObject::signalModified);
    ReadWhole(read, expected);
    EXPECT_EQ(read.GetState(), 2);
    EXPECT_TRUE(read.IsStarted());
    EXPECT_TRUE(read.IsFirstPlaneSet());
    EXPECT_FALSE(read.IsSecondPlaneSet());
    CBHMeasurementPlane& copy = read.GetFirstPlane();
    EXPECT_EQ(copy.GetId(), 7);
    EXPECT_EQ(copy.GetElementId(), 12);
    EXPECT_EQ(copy.GetPosition(), 500.0);
    // The copy comes back with its own measurement, still naming setup 101.
    ASSERT_EQ(copy.GetMeasurementCount(), 1);
    EXPECT_EQ(copy.GetMeasurement(0)->GetLaserSetupId(), 101);
    EXPECT_EQ(read.GetItem().GetFirstPlaneId(), 7);
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));
}

TEST_F(BoreSpliceManualTest, ReadingKeepsOnlyTheStatesOfTheDialogue)
{
    // States 0 to 3 are read as stored, while 4, 7 or -1 become 0, overriding the state 1 set
    // before reading. The second plane's set flag is read in every case.
    const struct
    {
        qint32 stored;
        int read;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        CBHSpliceManual manual;
        manual.SetState(1);
        ReadWhole(manual, ManualSpliceFrame(SpliceManagerFrame(), c.stored, false, true,
                                            EmptyPlane(7), EmptyPlane(8)));
        EXPECT_EQ(manual.GetState(), c.read);
        EXPECT_EQ(manual.IsFinished(), c.read == 3);
        EXPECT_TRUE(manual.IsSecondPlaneSet());
        EXPECT_EQ(manual.GetSecondPlane().GetId(), 8);
    }
}

TEST_F(BoreSpliceManualTest, FramesCutShortOrFlippedFailWithTheArchiveError)
{
    const QByteArray whole = StartedFrame(8);
    const qsizetype manager = 12;
    // Offsets into the whole frame: the manager frame follows the 12-byte head, the first copy
    // follows the manager frame and 6 further bytes, and the second copy follows the first.
    const qsizetype firstPlane = manager + SpliceManagerFrame(startedItem).size() + 6;
    const qsizetype secondPlane = firstPlane + chosenPlane.size();
    // body drops the head, so the cut cases can rewrap a truncated body in a head whose size
    // matches it, making the cut show inside the nested frames instead.
    const QByteArray body = whole.mid(12);
    ExpectArchiveErrors<CBHSpliceManual>({
        {"head cut", whole.left(8), MessageId::ArchiveReadFailed},
        {"frame cut short", whole.left(whole.size() - 1), MessageId::ArchiveBadFrameSize},
        {"cut inside the working item", Frame(ClassId::CBHSpliceManual, body.left(40)),
         MessageId::ArchiveBadFrameSize},
        {"cut inside the first plane copy",
         Frame(ClassId::CBHSpliceManual, body.left(firstPlane - 12 + 30)),
         MessageId::ArchiveBadFrameSize},
        {"cut inside the second plane's head",
         Frame(ClassId::CBHSpliceManual, body.left(secondPlane - 12 + 4)),
         MessageId::ArchiveReadFailed},
        {"manual class flipped", ClassFlipped(whole, 0), MessageId::ArchiveWrongClassId},
        {"manager class flipped", ClassFlipped(whole, manager), MessageId::ArchiveWrongClassId},
        {"first plane class flipped", ClassFlipped(whole, firstPlane),
         MessageId::ArchiveWrongClassId},
        {"first plane size flipped", SizeFlipped(whole, firstPlane),
         MessageId::ArchiveBadFrameSize},
        {"second plane class flipped", ClassFlipped(whole, secondPlane),
         MessageId::ArchiveWrongClassId},
    });
}

TEST_F(BoreSpliceManualTest, StateAndProgress)
{
    CBHSpliceManual manual;
    QSignalSpy modified(&manual, &CBObject::signalModified);
    // Each step sets a state and checks the derived flags and the running signal count. Setting 2
    // twice signals once, IsStarted holds for 2 and 3 here, and IsFinished holds only for 3.
    const struct
    {
        int state;
        bool started, finished;
        int signalCount;
    } steps[] = {{0, false, false, 0},
                 {2, true, false, 1},
                 {2, true, false, 1},
                 {3, true, true, 2},
                 {0, false, false, 3}};
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.state);
        manual.SetState(s.state);
        EXPECT_EQ(manual.GetState(), s.state);
        EXPECT_EQ(manual.IsStarted(), s.started);
        EXPECT_EQ(manual.IsFinished(), s.finished);
        EXPECT_EQ(modified.count(), s.signalCount);
    }
}

TEST_F(BoreSpliceManualTest, ChoosingAndClearingPlanes)
{
    using IsSet = bool (CBHSpliceManual::*)() const;
    using Get = CBHMeasurementPlane& (CBHSpliceManual::*)();
    using Set = void (CBHSpliceManual::*)(const CBHMeasurementPlane&);
    using Clear = void (CBHSpliceManual::*)();
    // A table of member pointers runs the same choose-and-clear checks against the first and the
    // second plane.
    const struct
    {
        const char* what;
        IsSet isSet;
        Get get;
        Set set;
        Clear clear;
    } planes[] = {
        {"first", &CBHSpliceManual::IsFirstPlaneSet, &CBHSpliceManual::GetFirstPlane,
         &CBHSpliceManual::SetFirstPlane, &CBHSpliceManual::ClearFirstPlane},
        {"second", &CBHSpliceManual::IsSecondPlaneSet, &CBHSpliceManual::GetSecondPlane,
         &CBHSpliceManual::SetSecondPlane, &CBHSpliceManual::ClearSecondPlane},
    };
    CBHMeasurementPlane chosen;
    ReadWhole(chosen, chosenPlane);
    for (const auto& p : planes)
    {
        SCOPED_TRACE(p.what);
        CBHSpliceManual manual;
        // A reference to the manual's own copy, taken before setting, so the checks show the same
        // object is refilled rather than replaced.
        CBHMeasurementPlane& copy = (manual.*p.get)();
        // An error raised on the copy beforehand must be gone once a plane is set.
        copy.RaiseError(ErrorCode::Domain, 341001, QStringLiteral("copy"), QString());
        (manual.*p.set)(chosen);
        EXPECT_TRUE((manual.*p.isSet)());
        EXPECT_EQ(copy.GetLastError(false), 0) << "the copy's errors are cleared first";
        EXPECT_EQ(copy.GetId(), 7);
        EXPECT_EQ(copy.GetMeasurementCount(), 1);
        // The measurement is duplicated, not shared with the chosen plane.
        EXPECT_NE(copy.GetMeasurement(0), chosen.GetMeasurement(0));
        EXPECT_TRUE(manual.IsModified()) << "the copy's change reaches the splice";

        (manual.*p.clear)();
        // Clearing empties the copy's measurements but keeps its id and element id.
        EXPECT_FALSE((manual.*p.isSet)());
        EXPECT_EQ(copy.GetMeasurementCount(), 0);
        EXPECT_EQ(copy.GetId(), 7) << "the copy keeps what names its plane";
        EXPECT_EQ(copy.GetElementId(), 12);
    }
}

TEST_F(BoreSpliceManualTest, ResetStartsTheDialogueAgain)
{
    CBHSpliceManual manual;
    ReadWhole(manual, StartedFrame(8));
    // Clearing the flags first shows that Reset itself marks the manual modified.
    manual.ClearModified(true);
    manual.Reset();
    EXPECT_EQ(manual.GetState(), 0);
    EXPECT_FALSE(manual.IsFirstPlaneSet());
    EXPECT_EQ(manual.GetFirstPlane().GetMeasurementCount(), 0);
    EXPECT_EQ(manual.GetItem().GetLaserSetupId(), -1);
    // Reset keeps the first copy's id, element and 500 mm position while dropping its measurement
    // and the working item's setups.
    EXPECT_EQ(
        Hex(Bytes(manual)),
        Hex(ManualSpliceFrame(
            SpliceManagerFrame(), 0, false, false,
            MeasurementPlaneFrame(
                ResultPlaneFrame({.innerDistance = MmFrame(500.0), .id = 7, .elementId = 12}), {}),
            EmptyPlane(8))));
    EXPECT_TRUE(manual.IsModified());
}

// A copied plane takes a new id: the splice's copy would have named
// another plane than the one the user chose. Copies keep the ids, as the
// assignment and the automatic splice's copies do.
TEST_F(BoreSpliceManualTest, Copies)
{
    ExpectCopies<CBHSpliceManual>(StartedFrame(8), NewManualFrame);

    CBHSpliceManual source;
    ReadWhole(source, StartedFrame(8));
    // The copy constructor keeps plane id 7 and duplicates the measurement objects.
    CBHSpliceManual copy(&source, nullptr, nullptr);
    EXPECT_EQ(copy.GetFirstPlane().GetId(), 7);
    EXPECT_EQ(copy.GetFirstPlane().GetMeasurementCount(), 1);
    EXPECT_NE(copy.GetFirstPlane().GetMeasurement(0), source.GetFirstPlane().GetMeasurement(0));
    // A change to the copy's own plane marks the copy modified, so its planes report to it and not
    // to the source.
    copy.GetFirstPlane().SetIncluded(true);
    EXPECT_TRUE(copy.IsModified()) << "the copy's own planes reach it";
}

TEST_F(BoreSpliceManualTest, RelinkingNeedsAJob)
{
    ExpectRelinkingNeedsAJob<CBHSpliceManual>(StartedFrame(8));
}

TEST_F(BoreSpliceManualTest, ModifiedFlagsAndErrorsCoverTheWorkingItemOnly)
{
    CBHSpliceManual manual;
    manual.SetFirstPlane(CBHMeasurementPlane());
    // ClearModified(true) reaches the working item but leaves the plane copy modified.
    manual.ClearModified(true);
    EXPECT_FALSE(manual.GetItem().IsModified());
    EXPECT_TRUE(manual.GetFirstPlane().IsModified()) << "the plane copies take no part";
    manual.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(manual.GetItem().IsModified());

    manual.GetFirstPlane().RaiseError(ErrorCode::Domain, 341001, QStringLiteral("copy"), QString());
    // The copy's error is not reported by the manual, and ClearError(true) leaves it in place.
    EXPECT_EQ(manual.GetLastError(false), 0);
    manual.GetItem().RaiseError(ErrorCode::Domain, 341002, QStringLiteral("item"), QString());
    EXPECT_EQ(manual.GetLastError(false), 341002);
    manual.ClearError(true);
    EXPECT_EQ(manual.GetLastError(false), 0);
    EXPECT_EQ(manual.GetFirstPlane().GetLastError(false), 341001);
}

namespace
{
using BoreSpliceManualCalculateTest = BoreStructureTestBase;

// Setups R, S and E, R already spliced into E by level zero lines; planes
// at 100 and 300 mm where R measures (0.1, 0.2) and (0.3, 0.6) and S zero.
// The manual splice is at its last step: S into R over both planes.
struct SManualJob
{
    enum ESetup
    {
        R,
        S,
        E
    };

    SManualJob()
    {
        // R is spliced into E with all-zero lines, so S's new line into E comes out the same as
        // its line into R.
        AddSplice(job.Table(),
                  {job.Id(R), job.Id(E), CBHSpliceTableItem::MethodTwoPlanes, 0.0, 0.0, 0.0, 0.0});
        // On each plane R measures before S, and Selection lists them in that order.
        Measure(job, {{R, 0, 0.1, 0.2}, {S, 0, 0.0, 0.0}, {R, 1, 0.3, 0.6}, {S, 1, 0.0, 0.0}});
        // State 2 with both copies set and the item filled is the last step that Calculate
        // expects.
        manual.SetState(2);
        manual.SetFirstPlane(job.Plane(0));
        manual.SetSecondPlane(job.Plane(1));
        CBHSpliceTableItem& item = manual.GetItem();
        item.SetReferenceSetupId(job.Id(R));
        item.SetLaserSetupId(job.Id(S));
        item.SetFirstPlaneId(job.PlaneId(0));
        item.SetSecondPlaneId(job.PlaneId(1));
    }

    // Which measurements of both planes are selected, in plane order.
    std::vector<bool> Selection() const
    {
        std::vector<bool> selected;
        for (int plane = 0; plane < 2; ++plane)
        {
            for (int i = 0; i < job.Plane(plane).GetMeasurementCount(); ++i)
                selected.push_back(job.Plane(plane).GetMeasurement(i)->IsSelected());
        }
        return selected;
    }

    // Three fixed setups R, S and E at places 0 to 2, over planes at 100 and 300 mm.
    CSpliceJob job{{1, 1, 1}, {100, 300}};
    // The job's own manual splice, so Calculate writes into the same table the test inspects.
    CBHSpliceManual& manual = job.Splice().GetManual();
};
} // namespace

TEST_F(BoreSpliceManualCalculateTest, ASpliceOverTwoPlanesGoesToTheEndOfTheReferencesChain)
{
    SManualJob j;
    EXPECT_TRUE(j.manual.Calculate());
    const CBHSpliceTable& table = j.job.Table();
    ASSERT_EQ(table.GetItemCount(), 2);
    // The second item is the one Calculate added.
    CBHSpliceTableItem& item = *table.GetItems().at(1);
    EXPECT_EQ(ItemSummary(table)[1],
              (std::array<int, 3>{j.job.Id(SManualJob::S), j.job.Id(SManualJob::E),
                                  CBHSpliceTableItem::MethodTwoPlanes}));
    EXPECT_EQ(item.GetFirstPlaneId(), j.job.PlaneId(0));
    EXPECT_EQ(item.GetSecondPlaneId(), j.job.PlaneId(1));
    // Worked: R minus S in X is 0.1 at 100 and 0.3 at 300, giving slope 0.001 and offset 0; Y
    // doubles both values.
    ExpectLine(item.GetTransformation(CBHSpliceTableItem::AxisX), 0.001, 0.0);
    ExpectLine(item.GetTransformation(CBHSpliceTableItem::AxisY), 0.002, 0.0);

    EXPECT_EQ(j.manual.GetState(), 0);
    EXPECT_FALSE(j.manual.IsFirstPlaneSet());
    EXPECT_FALSE(j.manual.IsSecondPlaneSet());
    EXPECT_EQ(j.manual.GetFirstPlane().GetMeasurementCount(), 0);
    // The working item goes back to what a reset item writes.
    EXPECT_EQ(Hex(Bytes(j.manual.GetItem())), Hex(ResetItemFrame()));
    EXPECT_EQ(j.Selection(), (std::vector<bool>{false, true, false, true}))
        << "the planes now count the spliced setup only";
    // S read 0 at 300; through the new lines that becomes 0.001 * 300 = 0.3 and 0.002 * 300 = 0.6
    // in E.
    ExpectResult(j.job.Plane(1).GetResultInSetup(j.job.Setup(SManualJob::E)), 0.3, 0.6);
}

TEST_F(BoreSpliceManualCalculateTest, ASpliceThatCannotBeChangesNothing)
{
    using Spoil = std::function<void(SManualJob&)>;
    // Each case breaks one condition of the ready job. Calculate must then fail without touching
    // the table, the working item, the state, the second plane flag or the selection.
    const struct
    {
        const char* what;
        Spoil spoil;
    } cases[] = {
        {"the same plane twice",
         [](SManualJob& j) { j.manual.GetItem().SetSecondPlaneId(j.job.PlaneId(0)); }},
        {"a plane still to choose", [](SManualJob& j) { j.manual.GetItem().SetSecondPlaneId(-1); }},
        {"a plane the job lacks",
         [](SManualJob& j) { j.manual.GetItem().SetSecondPlaneId(j.job.PlaneId(1) + 100); }},
        {"a setup the job lacks", [](SManualJob& j)
         { j.manual.GetItem().SetReferenceSetupId(j.job.Id(SManualJob::E) + 100); }},
        {"one setup twice",
         [](SManualJob& j) { j.manual.GetItem().SetReferenceSetupId(j.job.Id(SManualJob::S)); }},
        {"already spliced into the reference",
         [](SManualJob& j)
         {
             // An existing S-into-R item makes the new splice a repeat of it.
             AddSplice(j.job.Table(), {j.job.Id(SManualJob::S), j.job.Id(SManualJob::R),
                                       CBHSpliceTableItem::MethodTwoPlanes});
         }},
        {"planes at one position", [](SManualJob& j) { j.job.Plane(1).SetPosition(100.0); }},
        {"no job", [](SManualJob& j) { j.manual.SetOverhaul(nullptr); }},
        {"no table", [](SManualJob& j) { j.manual.SetSpliceTable(nullptr); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SManualJob j;
        c.spoil(j);
        // The count and bytes are taken after spoiling, so only Calculate's own effect is
        // compared.
        const int items = j.job.Table().GetItemCount();
        const QByteArray item = Bytes(j.manual.GetItem());
        EXPECT_FALSE(j.manual.Calculate());
        EXPECT_EQ(j.job.Table().GetItemCount(), items);
        EXPECT_EQ(Hex(Bytes(j.manual.GetItem())), Hex(item));
        EXPECT_EQ(j.manual.GetState(), 2);
        EXPECT_TRUE(j.manual.IsSecondPlaneSet());
        EXPECT_EQ(j.Selection(), (std::vector<bool>{true, true, true, true}));
    }
}

// Setup S is the job's reference (the last fixed setup) and T is spliced
// into it; planes at 0 to 300 mm.
TEST_F(BoreSpliceManualCalculateTest, PlanesOfASetup)
{
    // T is place 0 and S place 1, so S is the last fixed setup and the job's reference.
    enum
    {
        T,
        S
    };
    CSpliceJob job({1, 1}, {0, 100, 200, 300, 400});
    AddSplice(job.Table(),
              {job.Id(T), job.Id(S), CBHSpliceTableItem::MethodTwoPlanes, 0.0, 0.0, 0.0, 0.0});
    job.Measure(S, 0, 0.1, 0.1);
    job.Measure(S, 1, 0.1, 0.1, false);
    job.Measure(S, 2, 0.1, 0.1);
    AddMove(job.Plane(2), job.Setup(S));
    job.Measure(S, 3, 0.1, 0.1);
    job.Measure(T, 3, 0.1, 0.1);
    job.Measure(T, 4, 0.1, 0.1);
    const CBHSpliceManual& manual = job.Splice().GetManual();
    // S's planes are 0 and 3: plane 1's only measurement is unselected and plane 2's newest entry
    // is a Move.
    EXPECT_EQ(manual.GetPlanesOfSetup(job.Id(S)), PlaneIds(job, {0, 3}));
    EXPECT_TRUE(manual.HasPlanesOfSetup(job.Id(S)));
    // T lists only the planes it measured itself, 3 and 4.
    EXPECT_EQ(manual.GetPlanesOfSetup(job.Id(T)), PlaneIds(job, {3, 4}));
    // Unselecting T empties its list and makes HasPlanesOfSetup false.
    job.Setup(T)->SetSelected(false);
    EXPECT_TRUE(manual.GetPlanesOfSetup(job.Id(T)).isEmpty());
    EXPECT_FALSE(manual.HasPlanesOfSetup(job.Id(T)));
}

TEST_F(BoreSpliceManualCalculateTest, RelinkingFindsTheCopiesElements)
{
    CSpliceJob job({1}, {100, 300});
    CBHSpliceManual& manual = job.Splice().GetManual();
    // The copies are the job's own plane bytes, so they name the same planes and elements.
    const QByteArray copy0 = Bytes(job.Plane(0));
    const QByteArray copy1 = Bytes(job.Plane(1));
    ReadWhole(manual, ManualSpliceFrame(SpliceManagerFrame(), 2, true, true, copy0, copy1));
    // Copies read from a frame hold no element until relinked.
    EXPECT_EQ(manual.GetFirstPlane().GetElement(), nullptr);
    // RelinkAfterLoad attaches both copies to the elements of the job planes they were copied
    // from, while the position still comes from the copy.
    EXPECT_TRUE(job.Splice().RelinkAfterLoad());
    EXPECT_EQ(manual.GetFirstPlane().GetElement(), job.Plane(0).GetElement());
    EXPECT_EQ(manual.GetSecondPlane().GetElement(), job.Plane(1).GetElement());
    EXPECT_EQ(manual.GetSecondPlane().GetPosition(), 300.0);
}
