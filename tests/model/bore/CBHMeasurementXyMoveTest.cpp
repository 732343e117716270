/*
 * Checks CBHMeasurementXyMove, a sensor measurement built from a zero reading and a second
 * reading, each made of four sensor values and an angle. Together with move values, a direction, a
 * move mode and a sensor distance, these readings give a shifted result and X and Y slopes. The
 * first tests cover the order of readings, worked numbers, how a zero or missing distance disables
 * the slopes, change signals, the move values as a child object, Reset, copies, direction texts
 * and the binary frame. SMoveJob then builds a small structure for a carried-over move. Its first
 * reading creates linked moves on the measured planes of a group or element. Its second reading
 * pushes the move into their results, growing with each plane's distance.
 */
#include "CBHMeasurementXyMove.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementXyManual.h"
#include "PointFixtures.h"
#include "StructureTestSupport.h"
#include "TestSupport.h"
#include "Undefined.h"
#include "XyFixtures.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;

using BoreMoveTest = XyKindTest;
using BoreMoveLinkTest = XyKindTest;

// The move of the worked numbers: a new measurement's zero reading at 0
// degrees first, then (0.2, 0.1, 0.4, 0.3) at the angle; move values (1, 1).
void TakeWorkedReadings(CBHMeasurementXyMove& m, double angle = 0.0)
{
    // A new measurement's zero reading sits at 0 degrees, so for another angle the readings are
    // cleared and the zero reading is taken again at that angle.
    if (angle != 0.0)
    {
        m.ClearReadings();
        ASSERT_NE(m.AddPoint(0, 0, 0, 0, angle), nullptr);
    }
    ASSERT_NE(m.AddPoint(0.2, 0.1, 0.4, 0.3, angle), nullptr);
    // The move values (1, 1) are the base to which the change between the two readings is added.
    m.SetMoveValues(CBHResultXy(1.0, 1.0));
}

const QByteArray zeroReading = MeasuredPointFrame({0, 0, 0, 0, 0}, true);
} // namespace

TEST_F(BoreMoveTest, ANewMoveMeasurement)
{
    CBHMeasurementXyMove m;
    EXPECT_EQ(m.GetClassId(), 800024);
    EXPECT_EQ(m.GetKind(), 2);
    EXPECT_EQ(m.GetMeasurementMode(), 0);
    EXPECT_TRUE(m.IsSensorMeasurement());
    EXPECT_FALSE(m.CanExtend());
    EXPECT_EQ(m.GetMoveMode(), 0);
    // Direction 2 applies the move both horizontally and vertically.
    EXPECT_EQ(m.GetDirection(), 2);
    EXPECT_EQ(m.GetSensorDistance(), U);
    EXPECT_FALSE(m.GetMoveValues().IsDefined());
    EXPECT_FALSE(m.IsComplete());
    EXPECT_EQ(m.GetQuality(1), 0.0);
    EXPECT_FALSE(m.IsModified());
}

// The new measurement's first reading is four zeros at 0 degrees and counts
// as taken: the first AddPoint fills the second reading.
TEST_F(BoreMoveTest, ANewMovesZeroReadingCountsAsTaken)
{
    CBHMeasurementXyMove m;
    QSignalSpy modified(&m, &CBObject::signalModified);
    CBMeasuredPoint* second = m.AddPoint(0.2, 0.1, 0.4, 0.3, 0.0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(modified.count(), 1);
    // A second reading that is already taken is overwritten in place rather than starting a new
    // pair.
    EXPECT_EQ(m.AddPoint(0.3, 0.1, 0.4, 0.3, 0.0), second) << "the second again";
    m.SetMoveValues(CBHResultXy(1.0, 1.0));
    EXPECT_TRUE(m.IsComplete());

    m.ClearReadings();
    EXPECT_FALSE(m.IsComplete());
    // After ClearReadings the zero reading no longer counts as taken, so this AddPoint fills the
    // first reading.
    CBMeasuredPoint* first = m.AddPoint(0.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_NE(first, second);
    EXPECT_EQ(m.AddPoint(0.2, 0.1, 0.4, 0.3, 0.0), second);
    m.ClearSecondReading();
    EXPECT_EQ(m.AddPoint(0.2, 0.1, 0.4, 0.3, 0.0), second);

    // If any one of the five arguments is undefined, the angle included, the reading is rejected.
    for (int i = 0; i < 5; ++i)
    {
        double values[] = {0.1, 0.2, 0.3, 0.4, 10.0};
        values[i] = U;
        EXPECT_EQ(m.AddPoint(values[0], values[1], values[2], values[3], values[4]), nullptr);
    }
}

TEST_F(BoreMoveTest, WorkedNumbers)
{
    struct Case
    {
        const char* name;
        int direction;
        int moveMode;
        double distance;
        double angle; // of both readings
        int laserDirection;
        bool complete;
        double x, y;
        double slopeX, slopeY;
    };
    // In "both", the second reading adds 0.2 to X and 0.1 to Y over the move values (1, 1). "X
    // only" keeps Y at the move value 1.0 and "Y only" keeps X at 1.0. A distance of 100 gives
    // slopes of ±0.002. Without a distance both slopes are undefined, and a carried-over move then
    // stays incomplete.
    const Case cases[] = {
        {"both", 2, 0, U, 0, 0, true, 1.2, 1.1, U, U},
        {"X only", 0, 0, U, 0, 0, true, 1.2, 1.0, U, U},
        {"Y only", 1, 0, U, 0, 0, true, 1.0, 1.1, U, U},
        {"distance 100", 2, 0, 100, 0, 0, true, 1.2, 1.1, 0.002, -0.002},
        {"carried over, distance 100", 2, 1, 100, 0, 0, true, 1.2, 1.1, 0.002, -0.002},
        {"carried over without a distance", 2, 1, U, 0, 0, false, U, U, U, U},
        {"turned a quarter", 2, 0, 100, 90, 0, true, 1.1, 0.8, 0.002, 0.002},
        {"mirrored laser", 2, 0, 100, 0, 1, true, 0.8, 1.1, -0.002, -0.002},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHLaserSetup setup(1, nullptr, nullptr);
        setup.SetDirection(c.laserDirection);
        CBHMeasurementXyMove m;
        m.SetLaserSetup(&setup);
        m.SetDirection(c.direction);
        m.SetMoveMode(c.moveMode);
        m.SetSensorDistance(c.distance);
        TakeWorkedReadings(m, c.angle);
        EXPECT_EQ(m.IsComplete(), c.complete);
        EXPECT_EQ(m.GetQualityLevel(1), c.complete ? 1 : 0);
        // A complete move grades at level 1 and has quality 0.5 on criterion 4; an incomplete one
        // gives 0 for both.
        EXPECT_EQ(m.GetQuality(4), c.complete ? 0.5 : 0.0);
        const CBHResultXy& result = m.GetResult();
        ExpectNear(result.GetX(), c.x);
        ExpectNear(result.GetY(), c.y);
        // A move never defines a deviation.
        EXPECT_EQ(result.GetDeviation(), U);
        ExpectNear(m.GetSlope(false), c.slopeX);
        ExpectNear(m.GetSlope(true), c.slopeY);
    }
}

// A sensor distance of 0, from a caller or a file, counts as no distance:
// the slopes are undefined instead of infinite, and a move carried over to
// other planes is incomplete.
TEST_F(BoreMoveTest, ASensorDistanceOfZeroIsNoDistance)
{
    struct Case
    {
        const char* name;
        double distance;
        bool fromFile;
    };
    const Case cases[] = {
        {"0 from a caller", 0.0, false},
        {"-0 from a caller", -0.0, false},
        {"not a number from a caller", std::numeric_limits<double>::quiet_NaN(), false},
        {"0 from a file", 0.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementXyMove m;
        // Carried-over mode is the mode that needs a distance, so completeness shows whether the
        // distance counts.
        m.SetMoveMode(1);
        TakeWorkedReadings(m);
        if (c.fromFile)
        {
            const QByteArray bytes = FrameOf(m);
            QByteArray patched = bytes;
            // The distance stands 9 bytes before the end, ahead of the flag.
            patched.replace(bytes.size() - 9, 8,
                            HexBytes().be64(std::bit_cast<quint64>(c.distance)).data());
            Reader reader(patched);
            // Serializing into the same measurement replaces its distance with the patched one.
            ASSERT_TRUE(m.Serialize(reader.ar));
        }
        else
        {
            m.SetSensorDistance(c.distance);
        }
        EXPECT_EQ(m.GetSlope(false), U);
        EXPECT_EQ(m.GetSlope(true), U);
        EXPECT_FALSE(m.IsComplete());
        EXPECT_FALSE(m.GetResult().IsDefined());
        m.SetMoveMode(0);
        EXPECT_TRUE(m.IsComplete()) << "this plane alone needs no distance";
        EXPECT_EQ(m.GetSlope(false), U);
    }
}

TEST_F(BoreMoveTest, SettersSignalAChange)
{
    struct Case
    {
        const char* name;
        std::function<void(CBHMeasurementXyMove&)> act;
        int signalCount;
    };
    // Setters stay silent when the value is unchanged, except SetSensorDistance, which signals
    // even for the same undefined distance. ClearReadings signals twice, and a change to a single
    // move value reaches the move's own signal.
    const Case cases[] = {
        {"move mode", [](auto& m) { m.SetMoveMode(1); }, 1},
        {"same move mode", [](auto& m) { m.SetMoveMode(0); }, 0},
        {"direction", [](auto& m) { m.SetDirection(0); }, 1},
        {"same direction", [](auto& m) { m.SetDirection(2); }, 0},
        {"move values", [](auto& m) { m.SetMoveValues(CBHResultXy(1.0, 1.0)); }, 1},
        {"same move values", [](auto& m) { m.SetMoveValues(CBHResultXy()); }, 0},
        {"sensor distance", [](auto& m) { m.SetSensorDistance(100.0); }, 1},
        {"same sensor distance", [](auto& m) { m.SetSensorDistance(U); }, 1},
        {"a move value", [](auto& m) { m.GetMoveValues().SetX(0.5); }, 1},
        {"clear readings", [](auto& m) { m.ClearReadings(); }, 2},
        {"clear the second", [](auto& m) { m.ClearSecondReading(); }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasurementXyMove m;
        QSignalSpy modified(&m, &CBObject::signalModified);
        c.act(m);
        EXPECT_EQ(modified.count(), c.signalCount);
    }
}

TEST_F(BoreMoveTest, TheMoveValuesAreAChild)
{
    CBHMeasurementXyMove m;
    // Setting the move's own modified flag marks the move values too, and clearing with children
    // clears both.
    m.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(m.GetMoveValues().IsModified());
    m.ClearModified(true);
    EXPECT_FALSE(m.GetMoveValues().IsModified());
    EXPECT_FALSE(m.IsModified());

    m.GetMoveValues().RaiseError(300003, 341000, QStringLiteral("test"), QString());
    EXPECT_NE(m.GetLastError(false), 0) << "the move values' error after the own";
    // Without children only the move's own error is cleared, so the error of the move values still
    // shows through GetLastError(false).
    m.ClearError(false);
    EXPECT_NE(m.GetLastError(false), 0);
    m.ClearError(true);
    EXPECT_EQ(m.GetLastError(false), 0);
}

TEST_F(BoreMoveTest, ResetGoesBackToTheStart)
{
    CBHMeasurementXyMove m;
    m.SetMoveMode(1);
    m.SetDirection(0);
    m.SetSensorDistance(100.0);
    TakeWorkedReadings(m);
    // Reset restores the defaults of a new move, except that its zero reading no longer counts as
    // taken.
    m.Reset();
    EXPECT_EQ(m.GetMoveMode(), 0);
    EXPECT_EQ(m.GetDirection(), 2);
    EXPECT_EQ(m.GetSensorDistance(), U);
    EXPECT_FALSE(m.GetMoveValues().IsDefined());
    EXPECT_FALSE(m.IsComplete());
    CBMeasuredPoint* first = m.AddPoint(0, 0, 0, 0, 0);
    EXPECT_NE(m.AddPoint(0, 0, 0, 0, 0), first) << "the readings are not taken after a reset";
}

TEST_F(BoreMoveTest, Copies)
{
    CBHMeasurementXyMove m;
    m.SetMoveMode(1);
    m.SetDirection(0);
    m.SetSensorDistance(100.0);
    TakeWorkedReadings(m);
    m.SetDateTime(QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12)));
    // GetResult runs first so that both copy paths start from a calculated result.
    m.GetResult();
    CBHMeasurementXyMove copy(&m);
    CBHMeasurementXyMove assigned;
    // Plain assignment is checked alongside the pointer constructor.
    assigned = m;
    for (auto* other : {&copy, &assigned})
    {
        EXPECT_EQ(Hex(FrameOf(*other)), Hex(FrameOf(m)));
        EXPECT_EQ(other->GetSlope(false), m.GetSlope(false));
        EXPECT_TRUE(other->GetResult() == m.GetResult());
    }
}

TEST_F(BoreMoveTest, TheDirectionTexts)
{
    LanguageFolderGuard folder;
    ASSERT_TRUE(UseShippedEnglish());
    struct Case
    {
        bool variant;
        int direction;
        const char* text;
    };
    const Case cases[] = {
        {true, 0, "Horizontal"},
        {true, 1, "Vertical"},
        {true, 2, "Horizontal and vertical"},
        {false, 0, "The move is applied horizontally only"},
        {false, 1, "The move is applied vertically only"},
        {false, 2, "The move is applied horizontally and vertically"},
        {true, 3, "Unknown"},
        {false, -1, "Unknown"},
    };
    for (const Case& c : cases)
    {
        // true picks the short label and false the sentence; directions outside 0 to 2 give
        // "Unknown".
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.direction);
        EXPECT_EQ(CBHMeasurementXyMove::GetMoveText(c.variant, c.direction), c.text);
    }
}

TEST_F(BoreMoveTest, TheDefaultFrame)
{
    CBHMeasurementXyMove m;
    StampDrift(m);
    // MoveFields lays out the move mode, direction, both readings, move values, distance bits and
    // trailing flag; a new move writes the zero reading twice.
    const QByteArray expected =
        Frame(800024, HexBytes()
                          .raw(NewSensorXyFrame())
                          .raw(MoveFields(0, 2, zeroReading, zeroReading, ResultXyFrame(U, U, U),
                                          Bits::Undefined, true)));
    EXPECT_EQ(Hex(FrameOf(m)), Hex(expected));
}

TEST_F(BoreMoveTest, AFilledFrameAndItsReading)
{
    using namespace Bits;
    CBHMeasurementXyMove m;
    StampDrift(m);
    m.SetMoveMode(1);
    m.SetDirection(0);
    m.SetSensorDistance(100.0);
    // Readings at 90 degrees make the angle show in both points.
    TakeWorkedReadings(m, 90.0);
    const QByteArray expected = Frame(
        800024, HexBytes()
                    .raw(NewSensorXyFrame())
                    .raw(MoveFields(
                        1, 0, MeasuredPointFrame({Zero, Zero, Zero, Zero, Ninety}, true),
                        MeasuredPointFrame(
                            {PointTwo, PointOne, 0x3FD999999999999Aull, PointThree, Ninety}, true),
                        ResultXyFrame(1.0, 1.0, U), 0x4059000000000000ull, true)));
    ASSERT_EQ(Hex(FrameOf(m)), Hex(expected));

    // Loading restores the mode, direction and distance, leaves the move complete and unmodified,
    // and writes the same bytes again.
    Reader reader(expected);
    CBHMeasurementXyMove read;
    ASSERT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.GetMoveMode(), 1);
    EXPECT_EQ(read.GetDirection(), 0);
    EXPECT_EQ(read.GetSensorDistance(), 100.0);
    EXPECT_TRUE(read.IsComplete());
    EXPECT_FALSE(read.IsModified());
    EXPECT_EQ(Hex(FrameOf(read)), Hex(expected));
}

TEST_F(BoreMoveTest, FramesCutShort)
{
    CBHMeasurementXyMove m;
    m.SetMoveMode(1);
    m.SetSensorDistance(100.0);
    TakeWorkedReadings(m);
    const QByteArray whole = FrameOf(m);
    // The tail is the move part: two 4-byte integers, two readings of the zero reading's size, the
    // move-values result, the 8-byte distance and the 1-byte flag.
    const qsizetype tail = 4 + 4 + 2 * zeroReading.size() + ResultXyFrame(U, U, U).size() + 8 + 1;
    // The base is everything between the 12 leading bytes and the tail.
    const qsizetype base = whole.size() - 12 - tail;
    struct Case
    {
        const char* name;
        qsizetype keep;
        bool loads;
        bool complete;
    };
    // An older frame without distance and flag reads the distance as 0,
    // which is no distance.
    const Case cases[] = {
        {"whole", base + tail, true, true},
        {"without the flag", base + tail - 1, true, true},
        {"without distance and flag", base + tail - 9, true, false},
        {"inside the move values", base + tail - 12, false, false},
        {"inside the second reading", base + 8 + zeroReading.size() + 10, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the first c.keep field bytes are wrapped again with the class id.
        Reader reader(Frame(800024, whole.mid(12, c.keep)));
        CBHMeasurementXyMove read;
        ASSERT_EQ(read.Serialize(reader.ar), c.loads);
        if (c.loads)
        {
            EXPECT_EQ(read.IsComplete(), c.complete);
            EXPECT_EQ(read.GetMoveMode(), 1);
        }
    }
}

namespace
{
// The origin plane of a bore at 0, then in group G a bore at 100, a bore at
// 200 whose plane is auxiliary and a four-plane bore at 300 (planes at 300
// to 330, measured the first and last); the bore at 100 holds a centre of
// (0.3, 0.4), the first plane of the four-plane bore one of (0.1, 0.1).
struct SMoveJob
{
    // The group spans from the bore at 100 to the four-plane bore, so the auxiliary middle plane
    // lies inside it.
    SMoveJob()
    {
        origin = AddElementAt(structure, CBHElement::Type2, 0.0)->GetPlanes().constFirst();
        near = AddElementAt(structure, CBHElement::Type2, 100.0);
        CBHElement* middle = AddElementAt(structure, CBHElement::Type2, 200.0);
        four = AddElementAt(structure, CBHElement::Type4, 300.0);
        group = structure.AddGroup(CBHGroup::TypeUpper, near, four, QString());
        Centre(near->GetPlanes().constFirst(), 0.3, 0.4);
        Centre(four->GetPlanes().constFirst(), 0.1, 0.1);
        middle->GetPlanes().constFirst()->SetType(CBHResultPlane::PlaneAuxiliary);
    }
    // A selected manual measurement in direct mode makes (x, y) the plane's centre.
    static void Centre(CBHMeasurementPlane* plane, double x, double y)
    {
        CBHMeasurementXyManual manual;
        manual.SetInputMode(1);
        manual.GetValue(0).SetValue(x);
        manual.GetValue(1).SetValue(y);
        manual.Select(true);
        plane->AddMeasurement(manual, false);
    }
    // A carried-over Move at the origin plane, its readings cleared, that
    // moves in direction with the sensor planes distance apart.
    CBHMeasurementXyMove* AddMove(int direction, double distance)
    {
        CBHMeasurementXyMove move;
        move.SetLaserSetup(&setup);
        move.SetMoveMode(CBHMeasurementXyMove::MoveCarriedOver);
        move.SetDirection(direction);
        move.SetSensorDistance(distance);
        move.SetMoveValues(CBHResultXy(0.0, 0.0));
        // From here on the measurement returned by the plane is used, not the local move.
        auto* added = qobject_cast<CBHMeasurementXyMove*>(origin->AddMeasurement(move, false));
        // The readings are cleared so that the next AddPoint is a first reading, which is the step
        // that does the linking.
        added->ClearReadings();
        return added;
    }
    // A link that has been deleted shows up as a null entry.
    QList<CBHMeasurementXy*> Linked(const CBHMeasurementXyMove& move) const
    {
        QList<CBHMeasurementXy*> linked;
        for (const QPointer<CBHMeasurementXy>& m : move.GetLinkedMeasurements())
            linked.append(m.data());
        return linked;
    }

    CBHLaserSetup setup{1};
    // A group of the job type stands for every plane of the structure.
    CBHGroup jobGroup{CBHGroup::TypeJob};
    CBHOverhaulStructure structure;
    CBHMeasurementPlane* origin = nullptr;
    CBHElement* near = nullptr;
    CBHElement* four = nullptr;
    CBHGroup* group = nullptr;
};
} // namespace

TEST_F(BoreMoveLinkTest, TheFirstReadingLinksAMoveToEachMeasuredPlane)
{
    const struct
    {
        const char* name;
        std::function<void(SMoveJob&, CBHMeasurementXyMove&)> link;
        int linked;
    } cases[] = {
        {"of the group", [](SMoveJob& j, CBHMeasurementXyMove& m) { m.SetLinkGroup(j.group); }, 3},
        {"of the element", [](SMoveJob& j, CBHMeasurementXyMove& m) { m.SetLinkElement(j.four); },
         2},
        {"of the job's group: every plane",
         [](SMoveJob& j, CBHMeasurementXyMove& m) { m.SetLinkGroup(&j.jobGroup); }, 3},
        {"of nothing", [](SMoveJob&, CBHMeasurementXyMove&) {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SMoveJob job;
        CBHMeasurementXyMove* move = job.AddMove(CBHMeasurementXyMove::DirectionBoth, 100.0);
        c.link(job, *move);
        // The first reading is what creates the links.
        ASSERT_NE(move->AddPoint(0, 0, 0, 0, 0), nullptr);
        const QList<CBHMeasurementXy*> linked = job.Linked(*move);
        ASSERT_EQ(linked.size(), c.linked);
        for (CBHMeasurementXy* m : linked)
        {
            auto* link = qobject_cast<CBHMeasurementXyMove*>(m);
            ASSERT_NE(link, nullptr);
            EXPECT_NE(link->GetPlane(), job.origin);
            EXPECT_EQ(link->GetPlane()->GetType(), CBHResultPlane::PlaneMeasured);
            EXPECT_EQ(link->GetPlane()->GetLastMeasurement(), link);
            EXPECT_EQ(link->GetLaserSetup(), &job.setup);
            EXPECT_EQ(link->GetDateTime(), move->GetDateTime());
            EXPECT_EQ(link->GetMoveMode(), CBHMeasurementXyMove::MoveCarriedOver);
            EXPECT_TRUE(link->IsSelected());
        }
        if (c.linked == 3)
        {
            auto* link = qobject_cast<CBHMeasurementXyMove*>(linked[0]);
            EXPECT_EQ(link->GetMoveValues().GetX(), 0.3) << "the plane's centre before the move";
            EXPECT_EQ(link->GetMoveValues().GetY(), 0.4);
        }
    }
}

// The second reading carries the move over: at 100 mm from the origin the
// slopes 0.002 and -0.002 add 0.2 each to the shift (0.2, -0.1).
TEST_F(BoreMoveLinkTest, TheSecondReadingCarriesTheMoveOver)
{
    const struct
    {
        int direction;
        double x; // the centre of the plane at 100 mm after the move
        double y;
    } cases[] = {
        {CBHMeasurementXyMove::DirectionBoth, 0.7, 0.7},
        {CBHMeasurementXyMove::DirectionX, 0.7, 0.4},
        {CBHMeasurementXyMove::DirectionY, 0.3, 0.7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.direction);
        SMoveJob job;
        CBHMeasurementXyMove* move = job.AddMove(c.direction, 100.0);
        move->SetLinkGroup(job.group);
        move->AddPoint(0, 0, 0, 0, 0);
        move->AddPoint(0.2, 0.1, 0.4, 0.3, 0.0);
        ExpectNear(move->GetSlope(false), 0.002);
        // X gains the 0.2 of the reading plus 0.002 per mm: 0.3 + 0.2 + 0.2 = 0.7 at 100 mm and
        // 0.1 + 0.2 + 0.6 = 0.9 at 300 mm. A direction that leaves Y out keeps the centre's 0.4,
        // and one that leaves X out keeps its 0.3.
        const CBHResultXy near = job.near->GetPlanes().constFirst()->GetResult();
        ExpectNear(near.GetX(), c.x);
        ExpectNear(near.GetY(), c.y);
        if (c.direction == CBHMeasurementXyMove::DirectionBoth)
        {
            // At 300 mm: shift (0.8, -0.7) on the centre (0.1, 0.1).
            const CBHResultXy far = job.four->GetPlanes().constFirst()->GetResult();
            ExpectNear(far.GetX(), 0.9);
            ExpectNear(far.GetY(), 0.8);
        }
    }
}

TEST_F(BoreMoveLinkTest, AnUndefinedSlopeCarriesNothingOver)
{
    SMoveJob job;
    CBHMeasurementXyMove* move = job.AddMove(CBHMeasurementXyMove::DirectionBoth, U);
    move->SetLinkGroup(job.group);
    move->AddPoint(0, 0, 0, 0, 0);
    ASSERT_EQ(job.Linked(*move).size(), 3);
    QList<QByteArray> before;
    for (CBHMeasurementXy* linked : job.Linked(*move))
        before.append(FrameOf(*linked));
    move->AddPoint(0.2, 0.1, 0.4, 0.3, 0.0);
    EXPECT_EQ(move->GetSlope(true), U);
    // With the distance undefined, the second reading leaves every linked measurement unchanged
    // byte for byte.
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(Hex(FrameOf(*job.Linked(*move)[i])), Hex(before[i])) << i;
}

// Linked measurements and links that go away leave the move alone.
TEST_F(BoreMoveLinkTest, WhatGoesAwayIsLetGo)
{
    SMoveJob job;
    CBHMeasurementXyMove* move = job.AddMove(CBHMeasurementXyMove::DirectionBoth, 100.0);
    move->SetLinkGroup(job.group);
    move->AddPoint(0, 0, 0, 0, 0);
    CBHMeasurementPlane* nearPlane = job.near->GetPlanes().constFirst();
    // Removes the link from the plane at 100, where it is the last measurement.
    ASSERT_TRUE(nearPlane->RemoveMeasurementAt(nearPlane->GetMeasurementCount() - 1, false));
    EXPECT_EQ(job.Linked(*move).first(), nullptr);
    // The remaining links still carry the move, so the plane at 300 reaches 0.9.
    move->AddPoint(0.2, 0.1, 0.4, 0.3, 0.0);
    ExpectNear(job.four->GetPlanes().constFirst()->GetResult().GetX(), 0.9);

    auto* jobGroup = new CBHGroup(CBHGroup::TypeJob);
    move->SetLinkGroup(jobGroup);
    // Once the linked group is deleted, the move's next first reading still succeeds but links no
    // plane.
    delete jobGroup;
    move->ClearReadings();
    EXPECT_NE(move->AddPoint(0, 0, 0, 0, 0), nullptr);
    EXPECT_TRUE(job.Linked(*move).isEmpty()) << "the group is gone";
}

TEST_F(BoreMoveLinkTest, DeletingTheLinkedMeasurements)
{
    SMoveJob job;
    CBHMeasurementXyMove* move = job.AddMove(CBHMeasurementXyMove::DirectionBoth, 100.0);
    move->SetLinkElement(job.four);
    move->AddPoint(0, 0, 0, 0, 0);
    const QList<CBHMeasurementXy*> linked = job.Linked(*move);
    ASSERT_EQ(linked.size(), 2);
    QPointer<CBHMeasurementXy> watched = linked[1];
    // Each link is removed from its plane and deleted, and the list is emptied; the four-plane
    // bore's first plane is left with only its centre measurement.
    move->DeleteLinkedMeasurements();
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(move->GetLinkedMeasurements().isEmpty());
    EXPECT_EQ(job.four->GetPlanes().constFirst()->GetMeasurementCount(), 1);

    CBHMeasurementXyMove alone;
    alone.SetMoveMode(CBHMeasurementXyMove::MoveCarriedOver);
    alone.SetLinkGroup(job.group);
    // A move held outside any plane links through the origin plane given here.
    alone.SetOriginPlane(job.origin);
    alone.ClearReadings();
    alone.AddPoint(0, 0, 0, 0, 0);
    EXPECT_EQ(alone.GetLinkedMeasurements().size(), 3) << "through the origin-plane link";
    // Removes the three links from the job's planes again.
    alone.DeleteLinkedMeasurements();
}
