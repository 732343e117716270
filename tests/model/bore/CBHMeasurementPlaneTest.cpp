/*
 * Tests CBHMeasurementPlane, a result plane that owns measurements of six kinds as child objects.
 * The tests compare its frame with hand-built bytes and check reads that reject bad kind codes and
 * counts. They also cover copying measurements in, the plane result and its per-setup form, counts
 * and lookups by setup and kind, removal and taking out, and how changes and errors propagate. The
 * rest covers means of oval deviation and quality, the kinds an element type permits, and removing
 * Moves linked to a carried-over Move. AddMeasurement stores a copy, so the tests keep the pointer
 * it returns rather than the source object.
 */
#include "CBHMeasurementPlane.h"
#include "CBHElement.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementXyAbsolute.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyMove.h"
#include "CBHMeasurementXyOrthodoxTurbine.h"
#include "CBHMeasurementXyOval.h"
#include "CBHMeasurementXyTwoPoints.h"
#include "CBTranslator.h"
#include "CQVError.h"
#include "EllipseFixtures.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "PlaneFixtures.h"
#include "StructureTestSupport.h"
#include "TestMeasurementKinds.h"
#include "XyFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;

using CBHMeasurementPlaneTest = XyKindTest;
using BorePlaneInStructureTest = XyKindTest;

QByteArray Bytes(CBHMeasurementPlane& plane)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(plane.Serialize(ar)); });
}

// A manual measurement whose result is the typed (x, y).
std::unique_ptr<CBHMeasurementXyManual> Typed(double x, double y, bool selected)
{
    // Callers pass *Typed(...) straight to AddMeasurement, which copies it, so the temporary is
    // freed at the end of that statement.
    auto m = std::make_unique<CBHMeasurementXyManual>();
    m->SetInputMode(1);
    m->GetValue(0).SetValue(x);
    m->GetValue(1).SetValue(y);
    m->Select(selected);
    return m;
}

// A complete move measurement without shift: its result is the move (x, y).
std::unique_ptr<CBHMeasurementXyMove> Moved(double x, double y, bool selected)
{
    auto m = std::make_unique<CBHMeasurementXyMove>();
    m->AddPoint(0, 0, 0, 0, 0);
    m->SetMoveValues(CBHResultXy(x, y));
    m->Select(selected);
    return m;
}

void ExpectResult(const CBHResultXy& result, double x, double y)
{
    ExpectNear(result.GetX(), x);
    ExpectNear(result.GetY(), y);
}

// Kind frames as a new measurement of each kind writes them, with the
// setup id given and drift points stamped May 7th 2024.
QByteArray BaseFrame(qint32 setupId)
{
    // Every kind frame starts from this: the given setup id, the default date-time, no selection
    // and an undefined result.
    return MeasurementXyFrame(setupId, JANUARY_1_1900, false, ResultXyFrame(U, U, U));
}

QByteArray SensorFrame(qint32 setupId)
{
    // Every kind but Manual wraps the base frame in these sensor fields.
    return UnmeasuredSensorFrame(BaseFrame(setupId), MAY_7_2024);
}

QByteArray UntakenReadings(int count)
{
    // Each untaken reading is a measured point of five undefined values.
    HexBytes readings;
    for (int i = 0; i < count; ++i)
        readings.raw(MeasuredPointFrame(
            {Bits::Undefined, Bits::Undefined, Bits::Undefined, Bits::Undefined, Bits::Undefined},
            true));
    return readings;
}

QByteArray KindFrame(int kind, qint32 setupId)
{
    HexBytes fields;
    // Each branch appends the fields a new object of that kind writes after the common frames. The
    // default branch serves kind 5 and any code outside 0 to 4, building an Orthodox turbine frame
    // with four readings.
    switch (kind)
    {
    case CBHMeasurementXy::KindManual:
        fields.raw(BaseFrame(setupId)).be32(1);
        for (int i = 0; i < 6; ++i)
            fields.raw(UnsetMmValue());
        return Frame(ClassId::CBHMeasurementXyManual, fields);
    case CBHMeasurementXy::KindOval:
        fields.raw(SensorFrame(setupId)).be32(0).raw(DefaultBoreEllipseFrame());
        return Frame(ClassId::CBHMeasurementXyOval, fields);
    case CBHMeasurementXy::KindMove:
        fields.raw(SensorFrame(setupId))
            .be32(0)
            .be32(2)
            .raw(MeasuredPointFrame({0, 0, 0, 0, 0}, true))
            .raw(MeasuredPointFrame({0, 0, 0, 0, 0}, true))
            .raw(ResultXyFrame(U, U, U))
            .be64(Bits::Undefined)
            .u8(1);
        return Frame(ClassId::CBHMeasurementXyMove, fields);
    case CBHMeasurementXy::KindAbsolute:
        fields.raw(SensorFrame(setupId)).raw(UntakenReadings(1));
        return Frame(ClassId::CBHMeasurementXyAbsolute, fields);
    case CBHMeasurementXy::KindTwoPoints:
        fields.raw(SensorFrame(setupId)).raw(UntakenReadings(2));
        return Frame(ClassId::CBHMeasurementXyTwoPoints, fields);
    default:
        fields.raw(SensorFrame(setupId)).raw(UntakenReadings(4));
        return Frame(ClassId::CBHMeasurementXyOrthodoxTurbine, fields);
    }
}

// A new plane holding a new measurement of each kind, in kind order, with
// the setup ids given.
QByteArray EachKindFrame(qint32 planeId, const QList<qint32>& setupIds)
{
    // Kind k is paired with setupIds[k], so six ids must be given.
    QList<SEntry> entries;
    for (int kind = 0; kind < 6; ++kind)
        entries.append({kind, KindFrame(kind, setupIds[kind])});
    return MeasurementPlaneFrame(ResultPlaneFrame({.id = planeId}), entries);
}

// A new measurement of each kind, the drift points stamped.
std::vector<std::unique_ptr<CBHMeasurementXy>> OneOfEachKind()
{
    std::vector<std::unique_ptr<CBHMeasurementXy>> kinds;
    kinds.push_back(std::make_unique<CBHMeasurementXyManual>());
    kinds.push_back(std::make_unique<CBHMeasurementXyOval>());
    kinds.push_back(std::make_unique<CBHMeasurementXyMove>());
    kinds.push_back(std::make_unique<CBHMeasurementXyAbsolute>());
    kinds.push_back(std::make_unique<CBHMeasurementXyTwoPoints>());
    kinds.push_back(std::make_unique<CBHMeasurementXyOrthodoxTurbine>());
    // The manual kind, whose frame has no sensor fields, fails the cast and is left unstamped.
    for (const auto& kind : kinds)
    {
        if (auto* sensor = qobject_cast<CBHMeasurementXySensor*>(kind.get()))
            StampDrift(*sensor);
    }
    return kinds;
}

QList<int> Kinds(const CBHMeasurementPlane& plane)
{
    QList<int> kinds;
    for (int i = 0; i < plane.GetMeasurementCount(); ++i)
        kinds.append(plane.GetMeasurementAt(i)->GetKind());
    return kinds;
}
} // namespace

TEST_F(CBHMeasurementPlaneTest, ANewMeasurementPlane)
{
    // An empty plane yields null for index 0, has no last measurement and no result, and writes
    // only the result-plane part with no entries.
    CBHMeasurementPlane plane;
    EXPECT_EQ(plane.GetClassId(), 800020);
    EXPECT_STREQ(plane.metaObject()->superClass()->className(), "CBHResultPlane");
    EXPECT_TRUE(plane.IsMeasurable());
    EXPECT_EQ(plane.GetMeasurementCount(), 0);
    EXPECT_EQ(plane.GetLastMeasurement(), nullptr);
    EXPECT_EQ(plane.GetMeasurement(0), nullptr);
    EXPECT_FALSE(plane.GetResult().IsDefined());
    EXPECT_EQ(Hex(Bytes(plane)),
              Hex(MeasurementPlaneFrame(ResultPlaneFrame({.id = plane.GetId()}), {})));
}

TEST_F(CBHMeasurementPlaneTest, APlaneHoldingEachKindAgainstHandBuiltBytes)
{
    const QByteArray expected = EachKindFrame(3, {10, 11, 12, 13, 14, 15});
    Reader reader(expected);
    CBHMeasurementPlane read;
    // Reading the hand-built frame must consume it all and produce the six kinds in code order.
    ASSERT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(Kinds(read), QList<int>({0, 1, 2, 3, 4, 5}));
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        CBHMeasurementXy* m = read.GetMeasurement(i);
        // A read measurement keeps its setup id but no setup pointer, and it is both owned by and
        // linked to the reading plane.
        EXPECT_EQ(m->GetLaserSetupId(), 10 + i);
        EXPECT_EQ(m->GetLaserSetup(), nullptr) << "linked again by the job";
        EXPECT_EQ(m->GetPlane(), &read);
        EXPECT_EQ(m->parent(), &read);
    }
    // Writing the read plane back reproduces its input byte for byte.
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));

    // The same built by adding a new measurement of each kind, each of a
    // setup of its own.
    CBHMeasurementPlane built;
    std::vector<std::unique_ptr<CBHLaserSetup>> setups;
    QList<qint32> setupIds;
    // Each measurement gets a setup of its own so the per-kind ids differ, and the copies keep
    // those ids when written.
    for (const auto& kind : OneOfEachKind())
    {
        setups.push_back(std::make_unique<CBHLaserSetup>(1));
        setupIds.append(setups.back()->GetId());
        kind->SetLaserSetup(setups.back().get());
        ASSERT_NE(built.AddMeasurement(*kind, false), nullptr);
    }
    EXPECT_EQ(Hex(Bytes(built)), Hex(EachKindFrame(built.GetId(), setupIds)));
}

TEST_F(CBHMeasurementPlaneTest, AKindCodeOutsideTheKindsFailsTheRead)
{
    const struct
    {
        const char* name;
        qint32 kind;
    } cases[] = {{"kind 6", 6}, {"kind -1", -1}, {"kind 1000", 1000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Read as an entry without bytes, the unknown kind would make the
        // Absolute's frame the next entry's kind code.
        Reader reader(MeasurementPlaneFrame(ResultPlaneFrame({.id = 1}),
                                            {{3, KindFrame(3, 0)}, {c.kind, KindFrame(3, 0)}}));
        CBHMeasurementPlane plane;
        EXPECT_FALSE(plane.Serialize(reader.ar));
        EXPECT_EQ(reader.ar.GetLastError(false), MessageId::ArchiveReadFailed);
    }
}

TEST_F(CBHMeasurementPlaneTest, CountsAreCheckedBeforeUse)
{
    // Only one entry follows the count field, so both a count of 2 and the largest 32-bit count
    // must fail the read with ArchiveReadFailed.
    const struct
    {
        const char* name;
        quint32 count;
    } cases[] = {{"more entries than the frame holds", 2}, {"the largest count", 0xFFFFFFFF}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HexBytes fields;
        // The fields are the result-plane part, the count, then one entry made of kind code 3 and
        // an Absolute frame.
        fields.raw(ResultPlaneFrame({.id = 1})).be32(c.count).be32(3).raw(KindFrame(3, 0));
        Reader reader(Frame(ClassId::CBHMeasurementPlane, fields));
        CBHMeasurementPlane plane;
        EXPECT_FALSE(plane.Serialize(reader.ar));
        EXPECT_EQ(reader.ar.GetLastError(false), MessageId::ArchiveReadFailed);
    }
}

TEST_F(CBHMeasurementPlaneTest, ReadingReplacesTheMeasurements)
{
    // Reading discards and deletes the two measurements already held, leaving only the one from
    // the frame.
    CBHMeasurementPlane plane;
    plane.AddMeasurement(*Typed(0.1, 0.2, true), false);
    plane.AddMeasurement(*Typed(0.1, 0.2, true), false);
    Reader reader(MeasurementPlaneFrame(ResultPlaneFrame({.id = 1}), {{3, KindFrame(3, 7)}}));
    ASSERT_TRUE(plane.Serialize(reader.ar));
    EXPECT_EQ(Kinds(plane), QList<int>({3}));
    EXPECT_EQ(plane.findChildren<CBHMeasurementXy*>().size(), 1) << "the old ones are deleted";
}

TEST_F(CBHMeasurementPlaneTest, AddingACopyOfEachKind)
{
    CBHLaserSetup setup(1);
    CBHMeasurementPlane plane;
    // The plane starts unmeasurable; adding measurements makes it measurable and marks the shared
    // setup measured, as checked after the loop.
    plane.SetMeasurable(false);
    int expectedCount = 0;
    for (const auto& source : OneOfEachKind())
    {
        SCOPED_TRACE(source->metaObject()->className());
        source->SetLaserSetup(&setup);
        QSignalSpy changes(&plane, &CBObject::signalModified);
        // Each copy is a new object of the source's class, parented to and linked with this plane,
        // kept on the source's setup and appended last.
        CBHMeasurementXy* copy = plane.AddMeasurement(*source, false);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, source.get());
        EXPECT_STREQ(copy->metaObject()->className(), source->metaObject()->className());
        EXPECT_EQ(copy->parent(), &plane);
        EXPECT_EQ(copy->GetPlane(), &plane);
        EXPECT_EQ(copy->GetLaserSetup(), &setup);
        EXPECT_EQ(plane.GetMeasurementCount(), ++expectedCount);
        EXPECT_EQ(plane.GetLastMeasurement(), copy);
        EXPECT_EQ(plane.IndexOfMeasurement(copy), expectedCount - 1);
        EXPECT_GT(changes.count(), 0);
    }
    EXPECT_TRUE(setup.IsMeasured());
    EXPECT_TRUE(plane.IsMeasurable());

    TestMeasurementXy unknown;
    // Kind code 6 has no class to copy into, so adding returns null and leaves the plane
    // unchanged.
    unknown.kind = 6;
    EXPECT_EQ(plane.AddMeasurement(unknown, false), nullptr);
    EXPECT_EQ(plane.GetMeasurementCount(), expectedCount);
}

TEST_F(CBHMeasurementPlaneTest, AddingDeselectsTheMeasurementsBefore)
{
    // With deselectOthers, adding a selected measurement or any Move deselects the two before it,
    // while an unselected non-Move leaves them selected. A measurement on the setup named
    // rotating, built with 2, deselects nothing; one without a setup deselects like one on the
    // setup built with 1.
    CBHLaserSetup fixed(1);
    CBHLaserSetup rotating(2);
    const struct
    {
        const char* name;
        bool deselectOthers;
        CBHLaserSetup* setup;
        bool addMove;
        bool addedSelected;
        int selectedBefore; // of the two measurements there before
    } cases[] = {
        {"a selected measurement", true, &fixed, false, true, 0},
        {"an unselected measurement", true, &fixed, false, false, 2},
        {"a move, even unselected", true, &fixed, true, false, 0},
        {"without deselecting", false, &fixed, false, true, 2},
        {"a measurement of a rotating laser", true, &rotating, false, true, 2},
        {"a measurement without setup", true, nullptr, false, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementPlane plane;
        plane.AddMeasurement(*Typed(0.1, 0.1, true), false);
        plane.AddMeasurement(*Typed(0.2, 0.2, true), false);
        std::unique_ptr<CBHMeasurementXy> added;
        if (c.addMove)
            added = Moved(1.0, 1.0, c.addedSelected);
        else
            added = Typed(0.3, 0.3, c.addedSelected);
        added->SetLaserSetup(c.setup);
        plane.AddMeasurement(*added, c.deselectOthers);
        EXPECT_EQ(int(plane.GetMeasurement(0)->IsSelected()) +
                      int(plane.GetMeasurement(1)->IsSelected()),
                  c.selectedBefore);
    }
}

TEST_F(CBHMeasurementPlaneTest, ThePlaneResult)
{
    // The result walks back from the last measurement and stops at the first Move it meets. A Move
    // that is last gives its own result if selected and nothing otherwise. If measurements follow
    // the Move, the Move is left out and only those later ones count. Among the counted ones, the
    // selected ones with a defined result and a selected or missing setup are averaged, so (0.1,
    // 0.2) and (0.3, 0.4) give (0.2, 0.3).
    CBHLaserSetup unselected(1);
    unselected.SetSelected(false);
    const struct
    {
        const char* name;
        std::function<void(CBHMeasurementPlane&)> fill;
        double x, y;
    } cases[] = {
        {"the mean of the selected",
         [](CBHMeasurementPlane& p)
         {
             p.AddMeasurement(*Typed(0.1, 0.2, true), false);
             p.AddMeasurement(*Typed(0.5, 0.5, false), false);
             p.AddMeasurement(*Typed(0.3, 0.4, true), false);
         },
         0.2, 0.3},
        {"A, B (Move), C all selected: only C",
         [](CBHMeasurementPlane& p)
         {
             p.AddMeasurement(*Typed(0.1, 0.2, true), false);
             p.AddMeasurement(*Moved(1.0, 1.0, true), false);
             p.AddMeasurement(*Typed(0.3, 0.4, true), false);
         },
         0.3, 0.4},
        {"a last Move hides what was before",
         [](CBHMeasurementPlane& p)
         {
             p.AddMeasurement(*Typed(0.1, 0.2, true), false);
             p.AddMeasurement(*Moved(1.0, 1.5, true), false);
         },
         1.0, 1.5},
        {"an unselected Move still ends the walk",
         [](CBHMeasurementPlane& p)
         {
             p.AddMeasurement(*Typed(0.1, 0.2, true), false);
             p.AddMeasurement(*Moved(1.0, 1.0, false), false);
         },
         U, U},
        {"only unselected measurements",
         [](CBHMeasurementPlane& p) { p.AddMeasurement(*Typed(0.1, 0.2, false), false); }, U, U},
        {"undefined results do not count",
         [](CBHMeasurementPlane& p)
         {
             p.AddMeasurement(*Typed(U, 0.2, true), false);
             p.AddMeasurement(*Typed(0.3, 0.4, true), false);
         },
         0.3, 0.4},
        {"a measurement of an unselected setup does not count",
         [&](CBHMeasurementPlane& p)
         {
             auto m = Typed(0.1, 0.2, true);
             m->SetLaserSetup(&unselected);
             p.AddMeasurement(*m, false);
             p.AddMeasurement(*Typed(0.3, 0.4, true), false);
         },
         0.3, 0.4},
        {"a plane of type 0",
         [](CBHMeasurementPlane& p)
         {
             p.SetType(0);
             p.AddMeasurement(*Typed(0.1, 0.2, true), false);
         },
         U, U},
        {"an empty plane", [](CBHMeasurementPlane&) {}, U, U},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementPlane plane;
        c.fill(plane);
        ExpectResult(plane.GetResult(), c.x, c.y);
    }
}

TEST_F(CBHMeasurementPlaneTest, TheResultInTheLineOfASetup)
{
    // GetResultInSetup averages only that setup's selected measurements: (0.1, 0.2) and (0.3, 0.4)
    // give (0.2, 0.3), and the unselected (0.7, 0.7) is skipped. Null matches nothing even though
    // one measurement has no setup.
    CBHLaserSetup reference(1);
    CBHLaserSetup other(1);
    CBHMeasurementPlane plane;
    const struct
    {
        CBHLaserSetup* setup;
        double x, y;
        bool selected;
    } measurements[] = {
        {&reference, 0.1, 0.2, true}, {&other, 0.9, 0.9, true},      {nullptr, 0.8, 0.8, true},
        {&reference, 0.3, 0.4, true}, {&reference, 0.7, 0.7, false},
    };
    for (const auto& m : measurements)
    {
        auto measurement = Typed(m.x, m.y, m.selected);
        measurement->SetLaserSetup(m.setup);
        plane.AddMeasurement(*measurement, false);
    }
    ExpectResult(plane.GetResultInSetup(&reference), 0.2, 0.3);
    ExpectResult(plane.GetResultInSetup(&other), 0.9, 0.9);
    ExpectResult(plane.GetResultInSetup(nullptr), U, U);
}

TEST_F(CBHMeasurementPlaneTest, MeasurementsBySetup)
{
    // Setup first holds indices 0, 2 and 4, with index 2 unselected; index 3 has no setup, and id
    // 0 never matches it.
    CBHLaserSetup first(1);
    CBHLaserSetup second(1);
    CBHMeasurementPlane plane;
    const struct
    {
        CBHLaserSetup* setup;
        bool selected;
    } measurements[] = {
        {&first, true}, {&second, true}, {&first, false}, {nullptr, true}, {&first, true}};
    for (const auto& m : measurements)
    {
        auto measurement = Typed(0.1, 0.1, m.selected);
        measurement->SetLaserSetup(m.setup);
        plane.AddMeasurement(*measurement, false);
    }
    const int id = first.GetId();
    EXPECT_EQ(plane.GetMeasurementCountOfSetup(id), 3);
    EXPECT_EQ(plane.GetSelectedCountOfSetup(id), 2);
    EXPECT_EQ(plane.GetSelectedCount(), 4);
    EXPECT_EQ(plane.FindLastMeasurementOfSetup(id), plane.GetMeasurement(4));
    EXPECT_EQ(plane.FindLastMeasurementOfSetup(second.GetId()), plane.GetMeasurement(1));
    EXPECT_EQ(plane.FindLastMeasurementOfSetup(0), nullptr) << "no setup never matches";
    EXPECT_EQ(plane.GetMeasurementCountOfSetup(0), 0);
    // GetMeasurementIndexOfSetup gives the index of the setup's n-th measurement, counting from 0
    // over selected and unselected alike; an n past the last or a negative n gives -1.
    const struct
    {
        int n;
        int index;
    } nth[] = {{0, 0}, {1, 2}, {2, 4}, {3, -1}, {-1, -1}};
    for (const auto& c : nth)
        EXPECT_EQ(plane.GetMeasurementIndexOfSetup(id, c.n), c.index) << c.n;
    // The second argument admits unselected measurements: once index 1 is deselected, setup second
    // is found only with true.
    EXPECT_TRUE(plane.HasMeasurementOfSetup(&second, false));
    plane.GetMeasurement(1)->Select(false);
    EXPECT_FALSE(plane.HasMeasurementOfSetup(&second, false));
    EXPECT_TRUE(plane.HasMeasurementOfSetup(&second, true));
    EXPECT_FALSE(plane.HasMeasurementOfSetup(nullptr, true));
}

TEST_F(CBHMeasurementPlaneTest, KindsInThePlane)
{
    CBHMeasurementPlane plane;
    plane.AddMeasurement(*Typed(0.1, 0.1, true), false);
    plane.AddMeasurement(*Moved(1.0, 1.0, false), false);
    plane.AddMeasurement(*Typed(0.1, 0.1, true), false);
    // HasKindFrom(kind, from) looks for the kind from index from onward: the Move at index 1 is
    // found from 0 and 1 but not from 2 or 7, and start -3 still finds kind 0 at index 0.
    EXPECT_TRUE(plane.HasKindFrom(2, 0));
    EXPECT_TRUE(plane.HasKindFrom(2, 1));
    EXPECT_FALSE(plane.HasKindFrom(2, 2));
    EXPECT_FALSE(plane.HasKindFrom(2, 7));
    EXPECT_TRUE(plane.HasKindFrom(0, -3));
    // HasSelectedMove needs a Move whose own flag is set. GetSelectedCountOtherKinds counts
    // selected measurements of other kinds after the Move, so the typed one before it is left out.
    EXPECT_FALSE(plane.HasSelectedMove());
    EXPECT_EQ(plane.GetSelectedCountOtherKinds(2), 1) << "the first is hidden by the Move";
    plane.RemoveMeasurementAt(2, false);
    EXPECT_FALSE(plane.HasSelectedMove()) << "a Move's own flag still counts";
    plane.GetMeasurement(1)->Select(true);
    EXPECT_TRUE(plane.HasSelectedMove());
    EXPECT_EQ(plane.GetSelectedCountOtherKinds(2), 0);
}

TEST_F(CBHMeasurementPlaneTest, HasMeasurementsWithoutAJob)
{
    // Mode 0 needs a measurement, a selected one unless unselected ones are included. Mode 1
    // answers true only for an empty plane, and mode 2 answers false without a job. The last
    // argument is -1 throughout.
    const struct
    {
        const char* name;
        QList<bool> selected; // one measurement per entry
        int mode;
        bool includeUnselected;
        bool has;
    } cases[] = {
        {"mode 0, a selected one", {false, true}, 0, false, true},
        {"mode 0, only unselected", {false}, 0, false, false},
        {"mode 0, unselected included", {false}, 0, true, true},
        {"mode 0, empty", {}, 0, true, false},
        {"mode 1 asks for an empty plane", {}, 1, false, true},
        {"mode 1 with a measurement", {true}, 1, true, false},
        {"mode 2 needs a job", {true}, 2, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementPlane plane;
        for (const bool selected : c.selected)
            plane.AddMeasurement(*Typed(0.1, 0.1, selected), false);
        EXPECT_EQ(plane.HasMeasurements(c.mode, c.includeUnselected, -1), c.has);
    }
}

TEST_F(CBHMeasurementPlaneTest, RemovingAndTakingMeasurements)
{
    CBHMeasurementPlane plane;
    CBHMeasurementXy* first = plane.AddMeasurement(*Typed(0.1, 0.1, true), false);
    CBHMeasurementXy* second = plane.AddMeasurement(*Typed(0.2, 0.2, true), false);
    CBHMeasurementXy* third = plane.AddMeasurement(*Typed(0.3, 0.3, true), false);
    QSignalSpy changes(&plane, &CBObject::signalModified);

    // TakeMeasurement unlinks without deleting or reparenting and signals once. Taking the same
    // one again fails, so the test deletes it itself.
    EXPECT_TRUE(plane.TakeMeasurement(second));
    EXPECT_FALSE(plane.TakeMeasurement(second));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(second->parent(), &plane) << "not deleted";
    delete second;

    // Two measurements remain, so indexes 2 and -1 are out of range; removal at 0 deletes the
    // measurement, as the guarded pointer shows.
    EXPECT_FALSE(plane.RemoveMeasurementAt(2, false));
    EXPECT_FALSE(plane.RemoveMeasurementAt(-1, false));
    QPointer<CBHMeasurementXy> removed(first);
    EXPECT_TRUE(plane.RemoveMeasurementAt(0, true));
    EXPECT_TRUE(removed.isNull());
    EXPECT_EQ(plane.GetMeasurementCount(), 1);

    changes.clear();
    // Deleting a measurement from outside drops it from the list and signals the plane once.
    delete third;
    EXPECT_EQ(plane.GetMeasurementCount(), 0) << "deleted elsewhere, it leaves the list";
    EXPECT_EQ(changes.count(), 1);

    plane.AddMeasurement(*Typed(0.1, 0.1, true), false);
    // Reset empties the plane and makes it measurable again.
    plane.SetMeasurable(false);
    plane.Reset();
    EXPECT_EQ(plane.GetMeasurementCount(), 0);
    EXPECT_TRUE(plane.IsMeasurable());
}

TEST_F(CBHMeasurementPlaneTest, AMeasurementMovedToAnotherPlaneLeavesTheFirst)
{
    CBHMeasurementPlane first;
    CBHMeasurementPlane second;
    CBHMeasurementXy* m = first.AddMeasurement(*Typed(0.1, 0.1, true), false);
    // Linking a measurement to another plane removes it from the first plane's list, and null
    // unlinks it entirely.
    m->SetPlane(&second);
    EXPECT_EQ(first.GetMeasurementCount(), 0);
    EXPECT_EQ(m->GetPlane(), &second);
    m->SetPlane(nullptr);
    EXPECT_EQ(m->GetPlane(), nullptr);

    // A plane that goes first leaves no dangling link behind.
    auto gone = std::make_unique<CBHMeasurementPlane>();
    // Taken out and reparented elsewhere, the measurement outlives its former plane with its plane
    // link cleared, and it can then be linked anew.
    CBHMeasurementXy* kept = gone->AddMeasurement(*Typed(0.1, 0.1, true), false);
    ASSERT_TRUE(gone->TakeMeasurement(kept));
    kept->setParent(&second);
    gone.reset();
    EXPECT_EQ(kept->GetPlane(), nullptr);
    kept->SetPlane(&second);
    EXPECT_EQ(kept->GetPlane(), &second);
}

TEST_F(CBHMeasurementPlaneTest, CopiesTakeTheMeasurements)
{
    CBHLaserSetup setup(1);
    CBHMeasurementPlane source(40.0);
    auto typed = Typed(0.1, 0.2, true);
    typed->SetLaserSetup(&setup);
    source.AddMeasurement(*typed, false);
    source.AddMeasurement(*Moved(1.0, 1.0, true), false);

    // The copy constructor gives a new id while Assign takes the source's and replaces the
    // measurement the target held. Both copy the inner distance and each measurement as a new
    // object on the new plane with its setup kept. The result is therefore again the last Move's
    // (1, 1).
    const struct
    {
        const char* name;
        std::function<std::unique_ptr<CBHMeasurementPlane>()> make;
        bool sameId;
    } cases[] = {
        {"the copy constructor", [&] { return std::make_unique<CBHMeasurementPlane>(&source); },
         false},
        {"Assign",
         [&]
         {
             auto plane = std::make_unique<CBHMeasurementPlane>();
             plane->AddMeasurement(*Typed(0.5, 0.5, true), false);
             plane->Assign(source);
             return plane;
         },
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CBHMeasurementPlane> plane = c.make();
        EXPECT_EQ(plane->GetId() == source.GetId(), c.sameId);
        EXPECT_EQ(plane->GetInnerDistance().GetValue(), 40.0);
        EXPECT_TRUE(plane->IsMeasurable()) << "every measurement added makes it measurable";
        ASSERT_EQ(Kinds(*plane), QList<int>({0, 2}));
        EXPECT_NE(plane->GetMeasurement(0), source.GetMeasurement(0));
        EXPECT_EQ(plane->GetMeasurement(0)->GetPlane(), plane.get());
        EXPECT_EQ(plane->GetMeasurement(0)->GetLaserSetup(), &setup);
        ExpectResult(plane->GetResult(), 1.0, 1.0);
    }
    // With no measurement added, a copy keeps the source's unmeasurable flag.
    CBHMeasurementPlane unmeasurable;
    unmeasurable.SetMeasurable(false);
    EXPECT_FALSE(CBHMeasurementPlane(&unmeasurable).IsMeasurable());
}

TEST_F(CBHMeasurementPlaneTest, ChangesAndErrorsOfTheMeasurements)
{
    CBHMeasurementPlane plane;
    CBHMeasurementXy* m = plane.AddMeasurement(*Typed(0.1, 0.1, true), false);
    // After clearing, a change to a measurement marks the plane modified, and marking the plane
    // with ModifiedSelf and true reaches the measurement.
    plane.ClearModified(true);
    EXPECT_FALSE(m->IsModified());
    m->Select(false);
    EXPECT_TRUE(plane.IsModified()) << "a measurement's change reaches the plane";

    plane.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(m->IsModified());

    // An error set on a measurement is reported as the plane's last error, and ClearError(true)
    // clears it on the measurement as well.
    m->SetError(1234);
    EXPECT_EQ(plane.GetLastError(false), 1234);
    plane.ClearError(true);
    EXPECT_EQ(m->GetLastError(false), 0);
}

TEST_F(CBHMeasurementPlaneTest, MeansOfOvalDeviationAndQuality)
{
    CBHMeasurementPlane plane;
    // With no measurements, both means are undefined and their texts are ---.
    EXPECT_EQ(plane.GetMeanOvalDeviation(), U);
    EXPECT_EQ(plane.GetMeanOvalDeviationText(), "---");
    EXPECT_EQ(plane.GetMeanQuality(0, -1), U);
    EXPECT_EQ(plane.GetMeanQualityText(0, -1), "---");

    CBHLaserSetup setup(1);
    // An oval fitted through four points of w(t) = (0.1 + 0.05i) + (0.2 +
    // 0.1i) e^(i t) has deviation 0; an oval without points has none.
    CBHMeasurementXyOval fitted;
    fitted.SetAlgorithm(CBHEllipse::AlgorithmHarmonic);
    fitted.AddPoint(0.3, 0.15, 0, 0, 0);
    fitted.AddPoint(0.0, 0.25, 0, 0, 90);
    fitted.AddPoint(-0.1, -0.05, 0, 0, 180);
    fitted.AddPoint(0.2, -0.15, 0, 0, 270);
    ASSERT_TRUE(fitted.GetResult().IsDefined());
    fitted.Select(true);
    CBHMeasurementXyOval empty;
    empty.Select(true);
    // Both ovals are added selected. The one without points has no standard deviation and is left
    // out, so the mean is the fitted oval's 0, printed with three decimals.
    plane.AddMeasurement(fitted, false);
    plane.AddMeasurement(empty, false);
    ASSERT_EQ(empty.GetStandardDeviation(), U);
    EXPECT_EQ(plane.GetMeanOvalDeviation(), 0.0) << "only fits that have a deviation";
    EXPECT_EQ(plane.GetMeanOvalDeviationText(), "0.000");

    // A Move of quality level 1 (complete) and a manual one of level 0.
    auto move = Moved(1.0, 1.0, true);
    move->SetLaserSetup(&setup);
    CBHMeasurementPlane graded;
    graded.AddMeasurement(*Typed(0.1, 0.1, true), false);
    graded.AddMeasurement(*move, false);
    // Filtering by the setup's id leaves only the Move, since the typed one has no setup, and the
    // mean is still 0.5. Another id matches nothing, and the text has two decimals.
    EXPECT_DOUBLE_EQ(graded.GetMeanQuality(0, -1), 0.5) << "the first is hidden by the Move";
    EXPECT_DOUBLE_EQ(graded.GetMeanQuality(0, setup.GetId()), 0.5);
    EXPECT_EQ(graded.GetMeanQuality(0, setup.GetId() + 1), U);
    EXPECT_EQ(graded.GetMeanQualityText(0, -1), "0.50");
}

TEST_F(CBHMeasurementPlaneTest, KindsAndMeasuringClassByElementType)
{
    // Under a laser that does not rotate; no plane reaches a job's rotating
    // laser before planes belong to a structure.
    const QList<int> every{0, 1, 2, 3, 4, 5};
    // The element type decides which codes from -1 to 6 CanAddKind accepts and which measuring
    // class applies. Types 0 to 4, 7 and 8 take kinds 0 to 5 with class 1, and type 6 takes only 0
    // and 3 with class 3. Types 5, 9 and -2, or no element, take none with class 0.
    const struct
    {
        const char* name;
        int type; // -1: no element
        QList<int> kinds;
        int measuringClass;
    } cases[] = {
        {"no element", -1, {}, 0}, {"type 0", 0, every, 1},  {"type 1", 1, every, 1},
        {"type 2", 2, every, 1},   {"type 3", 3, every, 1},  {"type 4", 4, every, 1},
        {"type 5", 5, {}, 0},      {"type 6", 6, {0, 3}, 3}, {"type 7", 7, every, 1},
        {"type 8", 8, every, 1},   {"type 9", 9, {}, 0},     {"type -2", -2, {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHElement element;
        element.SetType(c.type);
        CBHMeasurementPlane plane;
        if (c.type != -1)
            plane.SetElement(&element);
        QList<int> kinds;
        for (int kind = -1; kind <= 6; ++kind)
        {
            if (plane.CanAddKind(kind))
                kinds.append(kind);
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(plane.GetMeasuringClass(), c.measuringClass);
        EXPECT_EQ(plane.HasMeasuringClassOne(), c.measuringClass == 1);
    }
}

TEST_F(CBHMeasurementPlaneTest, ANullElementLeavesAMeasurementPlaneAsItIs)
{
    // The plane sits at 100 + 20 = 120 on its element. Setting a null element is ignored: the link
    // and position stay and nothing is emitted.
    CBHElement element(100.0);
    CBHMeasurementPlane plane(20.0);
    plane.SetElement(&element);
    QSignalSpy changes(&plane, &CBObject::signalModified);
    plane.SetElement(nullptr);
    EXPECT_EQ(plane.GetElement(), &element);
    EXPECT_EQ(plane.GetElementId(), element.GetId());
    EXPECT_EQ(plane.GetPosition(), 120.0);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(CBHMeasurementPlaneTest, TheControlSensorFollowsTheMeasurableFlag)
{
    // Without a job the flag alone answers.
    CBHMeasurementPlane plane;
    plane.SetMeasurable(false);
    EXPECT_FALSE(plane.IsControlSensorUsable());
    plane.SetMeasurable(true);
    EXPECT_TRUE(plane.IsControlSensorUsable());
}

// A carried-over Move takes with it only the Moves of its setup and
// date-time from the other planes: every new measurement is dated
// 1900-01-01 00:00, so the date-time alone names unrelated ones too.
TEST_F(BorePlaneInStructureTest, ACarriedOverMoveTakesOnlyItsLinkedMoves)
{
    CBHLaserSetup setup(1);
    CBHLaserSetup other(1);
    CBHOverhaulStructure structure;
    // Two elements of type 2 at 100 and 200 give the origin plane and a second plane; only
    // otherTime gets a later stamp.
    CBHMeasurementPlane* origin = AddElementAt(structure, 2, 100.0)->GetPlanes().constFirst();
    CBHMeasurementPlane* plane = AddElementAt(structure, 2, 200.0)->GetPlanes().constFirst();
    const QDateTime later = StampTime(MAY_6_2024);
    const auto add = [](CBHMeasurementPlane* to, std::unique_ptr<CBHMeasurementXy> m,
                        CBHLaserSetup* with, const QDateTime& at)
    {
        m->SetLaserSetup(with);
        if (at.isValid())
            m->SetDateTime(at);
        return to->AddMeasurement(*m, false);
    };
    auto carried = Moved(0.1, 0.1, true);
    carried->SetMoveMode(CBHMeasurementXyMove::MoveCarriedOver);
    add(origin, std::move(carried), &setup, {});
    QPointer<CBHMeasurementXy> linked = add(plane, Moved(0.2, 0.2, true), &setup, {});
    CBHMeasurementXy* typed = add(plane, Typed(0.3, 0.3, true), &setup, {});
    CBHMeasurementXy* otherSetup = add(plane, Moved(0.4, 0.4, true), &other, {});
    CBHMeasurementXy* otherTime = add(plane, Moved(0.5, 0.5, true), &setup, later);

    // Removing the carried-over Move with removeLinked takes out only the Move with the same setup
    // and date-time. The typed measurement, the Move on the other setup and the later Move stay.
    ASSERT_TRUE(origin->RemoveMeasurementAt(0, true));
    EXPECT_EQ(plane->GetMeasurementCount(), 3);
    EXPECT_EQ(plane->IndexOfMeasurement(linked), -1);
    EXPECT_FALSE(linked.isNull()) << "taken out, not deleted";
    EXPECT_NE(plane->IndexOfMeasurement(typed), -1);
    EXPECT_NE(plane->IndexOfMeasurement(otherSetup), -1);
    EXPECT_NE(plane->IndexOfMeasurement(otherTime), -1);

    const struct
    {
        const char* name;
        int moveMode;
        bool removeLinked;
    } keeping[] = {
        {"a Move of this plane only", CBHMeasurementXyMove::MoveThisPlane, true},
        {"without removeLinked", CBHMeasurementXyMove::MoveCarriedOver, false},
    };
    for (const auto& c : keeping)
    {
        SCOPED_TRACE(c.name);
        // Each new Move has the same setup and later stamp as otherTime, so only its mode or the
        // removeLinked flag keeps otherTime in place.
        auto move = Moved(0.1, 0.1, true);
        move->SetMoveMode(c.moveMode);
        add(origin, std::move(move), &setup, later);
        EXPECT_TRUE(origin->RemoveMeasurementAt(0, c.removeLinked));
        EXPECT_EQ(plane->GetMeasurementCount(), 3);
    }
}
