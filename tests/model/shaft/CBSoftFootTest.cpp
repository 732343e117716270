/*
 * Exercises the soft-foot model: a feet state that holds one foot per side per fixation of a
 * machine, and the height of each foot from feeler gauges, an angle or two laser readings. It also
 * covers the state's ranking and summary queries, change signals, copies, and writing and reading
 * of archive frames. Every test starts from a machine on fixations at 0 and 500 mm whose single
 * feet state is current, so four feet exist before the body runs. Feet are reached by index, where
 * index j sits on side j % 2 and fixation j / 2.
 */
#include "ArchiveBuffers.h"
#include "CBFixation.h"
#include "CBMachine.h"
#include "CBMeasuredPoint.h"
#include "CBSFFeetState.h"
#include "CBSFFoot.h"
#include "MachineFixtures.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Shorthand for the undefined double. Rows use it both for missing inputs and for expected
// undefined results, and EXPECT_EQ against it means an undefined result must be exactly this
// value.
constexpr double U = UNDEFINED_DOUBLE;

// A machine on feet at 0 and 500 mm with one soft-foot state of four feet.
class SoftFootTest : public MachineTest
{
protected:
    // The base set-up runs first, then the feet, then the state. SetFeetStateCount builds its feet
    // from the fixations already present, so AddFeet must come before it. The ASSERT stops set-up
    // before state is read if no state could be made.
    void SetUp() override
    {
        MachineTest::SetUp();
        // Two fixations at 0 and 500 mm give a feet distance of 500, which later tests use for
        // heights such as 500 x 0.001 = 0.5.
        AddFeet(machine, {0, 500});
        ASSERT_TRUE(machine.SetFeetStateCount(1));
        // The state is taken from the machine and is never deleted here.
        state = machine.GetCurrentFeetState();
    }

    // No bounds check: callers only pass indices below a count they have just asserted.
    CBSFFoot& Foot(int index) { return *state->GetFootAt(index); }

    // Writes the readings to gauges 0, 1, 2 and so on, in order. A shorter list leaves the later
    // gauges as they were.
    static void SetReadings(CBSFFoot& foot, std::initializer_list<double> readings)
    {
        int i = 0;
        for (double reading : readings)
            foot.GetFeelerGaugeValue(i++).SetValue(reading);
    }

    // The machine names itself when it is built: the texts come first.
    const bool english = UseShippedEnglish();
    // A member, so the machine and the state taken from it outlive every test body.
    CBMachine machine;
    CBSFFeetState* state = nullptr;
};

// The four feet are ordered side first: (0,0), (1,0), (0,1), (1,1). The feet distance is the span
// from the first to the last fixation, 0 to 500 here.
TEST_F(SoftFootTest, AStateForAMachineOnTwoFeet)
{
    ASSERT_EQ(state->GetFootCount(), 4);
    const int places[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Foot(i).GetSide(), places[i][0]);
        EXPECT_EQ(Foot(i).GetFixationIndex(), places[i][1]);
        EXPECT_EQ(Foot(i).GetFeetState(), state);
        EXPECT_EQ(state->GetFoot(places[i][0], places[i][1]), &Foot(i));
    }
    EXPECT_EQ(state->GetFeetDistance().GetValue(), 500.0);
    EXPECT_EQ(state->GetMachine(), &machine);
    EXPECT_TRUE(state->GetEnabled());
    EXPECT_TRUE(state->GetTime().isValid());
    // Fixation 2 does not exist on two fixations, so both the lookup and the write fail. Writing
    // at (1,1) lands on index 3.
    EXPECT_EQ(state->GetFoot(0, 2), nullptr);
    EXPECT_FALSE(state->SetMeasuredValue(0, 2, 0.1));
    EXPECT_TRUE(state->SetMeasuredValue(1, 1, 0.1));
    EXPECT_EQ(Foot(3).GetMeasuredValue(), 0.1);

    // With fixations at 0, 400 and 800 mm, the span is 800 even though the state built here has no
    // feet. Without a machine, the distance stays undefined. Only the default constructor leaves
    // the time null and the state disabled.
    CBMachine three;
    AddFeet(three, {0, 400, 800});
    CBSFFeetState none(&three, nullptr, nullptr);
    EXPECT_EQ(none.GetFootCount(), 0);
    EXPECT_EQ(none.GetFeetDistance().GetValue(), 800.0);
    CBSFFeetState alone(nullptr, nullptr, nullptr);
    EXPECT_TRUE(alone.GetTime().isValid());
    EXPECT_EQ(alone.GetFootCount(), 0);
    EXPECT_FALSE(alone.GetFeetDistance().IsDefined());
    const CBSFFeetState plain;
    EXPECT_TRUE(plain.GetTime().isNull());
    EXPECT_FALSE(plain.GetEnabled());
}

// Each fixation adds two feet, with no feet for zero or negative counts. Six fixations still give
// 10 feet, the same as five, so the layout stops at ten.
TEST_F(SoftFootTest, FootLayout)
{
    const struct
    {
        int fixations;
        int feet;
    } rows[] = {{-1, 0}, {0, 0}, {1, 2}, {3, 6}, {5, 10}, {6, 10}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.fixations);
        state->SetFootLayout(row.fixations);
        ASSERT_EQ(state->GetFootCount(), row.feet);
        for (int j = 0; j < row.feet; ++j)
        {
            EXPECT_EQ(Foot(j).GetSide(), j % 2);
            EXPECT_EQ(Foot(j).GetFixationIndex(), j / 2);
        }
    }
}

// The average counts only defined, non-negative readings: 0.10, 0.12, 0.14 give 0.12, and 0.10,
// -0.2, 0.14, 0.16 give 0.4 / 3. A height needs all four gauges filled, so a negative reading
// still counts as complete. Missing ones leave the height undefined. Every calculation clears the
// measured flag.
TEST_F(SoftFootTest, HeightFromFeelerGauges)
{
    const struct
    {
        const char* name;
        std::initializer_list<double> readings;
        bool complete;
        double height;
        double average;
    } rows[] = {
        {"four readings", {0.10, 0.12, 0.14, 0.16}, true, 0.13, 0.13},
        {"the fourth missing", {0.10, 0.12, 0.14, U}, false, U, 0.12},
        {"a negative reading", {0.10, -0.2, 0.14, 0.16}, true, 0.4 / 3, 0.4 / 3},
        {"none", {U, U, U, U}, false, U, U},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CBSFFoot& foot = Foot(0);
        foot.SetMeasured(true);
        SetReadings(foot, row.readings);
        EXPECT_NEAR(foot.GetFeelerGaugeAverage(), row.average, 1e-12);
        EXPECT_EQ(foot.CalculateFromFeelerGauges(), row.complete);
        EXPECT_NEAR(foot.GetMeasuredValue(), row.height, 1e-12);
        EXPECT_FALSE(foot.IsMeasured());
    }
}

// Readings 0.3, -0.1, U, 0.05 count as two: the negative and the undefined one are skipped, which
// also makes 0.05 the minimum. Gauge index 4 lies outside the four gauges and yields an undefined
// value.
TEST_F(SoftFootTest, ReadingStatistics)
{
    CBSFFoot& foot = Foot(0);
    SetReadings(foot, {0.3, -0.1, U, 0.05});
    EXPECT_EQ(foot.CountFeelerGaugeValues(), 2);
    EXPECT_EQ(foot.GetMinFeelerGaugeValue(), 0.05);
    EXPECT_EQ(foot.GetMaxFeelerGaugeValue(), 0.3);
    EXPECT_EQ(foot.GetFeelerGaugeValue(4).GetValue(), U);
    QSignalSpy modified(&foot, &CBObject::signalModified);
    foot.ClearFeelerGaugeValues();
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(foot.GetMaxFeelerGaugeValue(), U);
    // The spy is cleared so the second clear is judged alone. With every gauge already empty, it
    // must emit nothing.
    modified.clear();
    foot.ClearFeelerGaugeValues();
    EXPECT_EQ(modified.count(), 0) << "nothing left to clear";
}

// A height from an angle is the feet distance times the angle: 500 x 0.001 = 0.5. Changing the
// distance to 600 recomputes feet whose height came from the angle, giving 0.6. A foot flagged as
// measured keeps its entered height.
TEST_F(SoftFootTest, HeightFromTheAngleFollowsTheFeetDistance)
{
    CBSFFoot& foot = Foot(1);
    foot.SetAngle(0.001);
    EXPECT_NEAR(foot.CalculateFromAngle(), 0.5, 1e-6);
    EXPECT_NEAR(foot.GetMeasuredValue(), 0.5, 1e-6);
    CBSFFoot& measured = Foot(2);
    measured.SetAngle(0.001);
    measured.SetMeasuredValue(0.2);
    measured.SetMeasured(true);

    state->SetFeetDistance(600, QString());
    EXPECT_NEAR(foot.GetMeasuredValue(), 0.6, 1e-6);
    EXPECT_EQ(measured.GetMeasuredValue(), 0.2) << "a measured foot keeps its height";

    foot.SetAngle(U);
    EXPECT_EQ(foot.CalculateFromAngle(), U);
    // A foot with no state has no feet distance to multiply by.
    CBSFFoot loose;
    loose.SetAngle(0.001);
    EXPECT_EQ(loose.CalculateFromAngle(), U) << "no state, no feet distance";
}

// With fixations at 0 and 500, the rows accept 600 and 200 and reject 0.5 and 0. After fixation 0
// moves to 300, 200 is rejected and the message is the shown translator text. A state without a
// machine rejects even 600.
TEST_F(SoftFootTest, FeetDistanceValidator)
{
    const struct
    {
        double value;
        bool ok;
    } rows[] = {{600, true}, {0.5, false}, {0, false}, {200, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        QString message;
        EXPECT_EQ(state->GetFeetDistance().Validate(&message, row.value), row.ok);
    }
    machine.GetFixation(0)->SetDistance(300, QString());
    QString message;
    EXPECT_FALSE(state->GetFeetDistance().Validate(&message, 200));
    EXPECT_EQ(message, CBTranslator::GetMessageText(312030));
    CBSFFeetState detached;
    EXPECT_FALSE(detached.GetFeetDistance().Validate(&message, 600));
}

// A height equal to the tolerance, 0.05 against 0.05, is already out of tolerance and not valid.
// An undefined height is neither valid nor out. An undefined tolerance never puts a foot out.
TEST_F(SoftFootTest, Tolerance)
{
    const struct
    {
        double height;
        double tolerance;
        bool valid;
        bool out;
    } rows[] = {{0.05, 0.06, true, false},
                {0.05, 0.05, false, true},
                {U, 0.05, false, false},
                {0.05, U, true, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.height << " / " << row.tolerance);
        state->SetTolerance(row.tolerance);
        Foot(0).SetMeasuredValue(row.height);
        EXPECT_EQ(Foot(0).GetToleranceValue(), row.tolerance);
        EXPECT_EQ(Foot(0).IsValid(), row.valid);
        EXPECT_EQ(Foot(0).IsOutOfTolerance(), row.out);
    }
    // A foot with no state reports a tolerance of 0.
    CBSFFoot loose;
    EXPECT_EQ(loose.GetToleranceValue(), 0.0);
}

// Heights 0.1, 0.3, 0.3, 0.2 rank from highest: rank 0 is foot 2, the later of the tie, and rank 3
// is foot 0. The average is 0.9 / 4 = 0.225. The range 0.2 to 0.3 includes both ends, giving three
// feet.
TEST_F(SoftFootTest, RanksAndSummaries)
{
    const double heights[] = {0.1, 0.3, 0.3, 0.2};
    for (int i = 0; i < 4; ++i)
        Foot(i).SetMeasuredValue(heights[i]);
    EXPECT_EQ(state->GetFootByRank(0), &Foot(2)) << "the later of two equal feet";
    EXPECT_EQ(state->GetFootByRank(1), &Foot(1));
    EXPECT_EQ(state->GetFootByRank(3), &Foot(0));
    EXPECT_EQ(state->GetFootByRank(4), nullptr);
    EXPECT_EQ(state->GetMaxMeasuredValue(), 0.3);
    EXPECT_DOUBLE_EQ(state->GetAverageMeasuredValue(), 0.225);
    EXPECT_EQ(state->CountFeetWithValues(), 4);
    EXPECT_EQ(state->CountFeetInRange(0.2, 0.3), 3);
    EXPECT_TRUE(state->AllFeetHaveValues());

    // Foot 2's largest reading is 0.3 and foot 1's is 0.2, and the expected 0.25 is their mean.
    // Only foot 2 has all four gauges filled.
    EXPECT_EQ(state->GetMeanOfLargest(), U) << "no feeler gauges";
    SetReadings(Foot(2), {0.3, 0.3, 0.3, 0.3});
    SetReadings(Foot(1), {0.2, 0.2, U, U});
    EXPECT_DOUBLE_EQ(state->GetMeanOfLargest(), 0.25);
    EXPECT_EQ(state->CountFeetWithAllFeelerGauges(), 1);

    Foot(3).SetMeasuredValue(U);
    EXPECT_FALSE(state->AllFeetHaveValues());
    EXPECT_FALSE(state->IsComplete());
    EXPECT_EQ(state->GetFootByRank(3), &Foot(3)) << "undefined ranks last";

    // Readings alone do not count as feeler gauge values here; the FlagFeelerGauges flag on the
    // feet does.
    EXPECT_FALSE(state->HasFeelerGaugeValues());
    state->SetFlagOnAllFeet(CBSFFoot::FlagFeelerGauges, true);
    EXPECT_TRUE(state->HasFeelerGaugeValues());
    state->ClearFeet();
    EXPECT_EQ(state->CountFeetWithValues(), 0);
}

// Laser readings before (first) and after (second) loosening a foot.
struct LaserCase
{
    const char* name;
    double rotation;
    double first[4];
    double second[4];
    // Passed as the distance argument to CalculateAngle; 0 makes the angle undefined.
    double d;
    bool vShape;
    // Also the foot index used, which works because feet 0 and 1 sit on sides 0 and 1.
    int side;
    // The expected angle, or U when the calculation must fail.
    double angle;
};

// A change of 0.1 in the counted pair over d = 100 gives atan(0.002). Only the change between the
// two readings matters, so 0.05 to 0.15 gives the same angle as 0 to 0.1. Any undefined input, or
// a distance of 0, gives U.
TEST_F(SoftFootTest, AngleFromTwoLaserReadings)
{
    const double small = std::atan(0.002);
    const LaserCase rows[] = {
        // At 0 degrees only the horizontal pair (r4 - r2) counts.
        {"at 0 degrees", 0, {0, 0, 0, 0}, {0, 0, 0, 0.1}, 100, false, 0, small},
        {"both pairs", 0, {0, 0, 0, 0}, {0, 0, 0.3, 0.1}, 100, false, 0, small},
        // At 90 degrees only the vertical pair (r3 - r1) counts.
        {"at 90 degrees", 90, {0, 0, 0, 0}, {0, 0, 0.1, 0}, 100, false, 0, small},
        {"before and after", 0, {0, 0, 0, 0.05}, {0, 0, 0, 0.15}, 100, false, 0, small},
        // A V-shape machine turns side 1 by +45 degrees: both pairs count by 0.7071.
        {"V-shape side 1",
         0,
         {0, 0, 0, 0},
         {0, 0, 0.1, 0.1},
         100,
         true,
         1,
         2 * std::atan(0.002 * std::sqrt(0.5))},
        {"distance 0", 0, {0, 0, 0, 0}, {0, 0, 0, 0.1}, 0, false, 0, U},
        {"undefined reading", 0, {0, U, 0, 0}, {0, 0, 0, 0.1}, 100, false, 0, U},
        {"undefined rotation", U, {0, 0, 0, 0}, {0, 0, 0, 0.1}, 100, false, 0, U},
    };
    // The right V-shape angle is set once; each row only toggles whether the machine is a V-shape.
    machine.SetVShapeAngleRight(45, QString());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        machine.SetVShape(row.vShape);
        CBSFFoot& foot = Foot(row.side);
        const CBMeasuredPoint first(row.first[0], row.first[1], row.first[2], row.first[3],
                                    row.rotation);
        const CBMeasuredPoint second(row.second[0], row.second[1], row.second[2], row.second[3],
                                     row.rotation);
        const double angle = foot.CalculateAngle(first, second, row.d);
        if (row.angle == U)
        {
            EXPECT_EQ(angle, U);
        }
        else
        {
            EXPECT_NEAR(angle, row.angle, 1e-7);
        }
        // The computed angle is always stored on the foot, including an undefined one.
        EXPECT_EQ(foot.GetAngle(), angle);
    }
    // A foot with no state yields U even from readings that give atan(0.002) on a foot of the
    // state.
    CBSFFoot loose;
    const CBMeasuredPoint zero(0, 0, 0, 0, 0);
    const CBMeasuredPoint moved(0, 0, 0, 0.1, 0);
    EXPECT_EQ(loose.CalculateAngle(zero, moved, 100), U) << "a foot without state";
}

TEST_F(SoftFootTest, DisplacementAndHeightFromTwoLaserReadings)
{
    CBSFFoot& foot = Foot(0);
    // First rotation 0: r4 - r2 moves by 0.1 over 100 mm, an angle of
    // atan(0.002); r2 moves by 0.05, of which the angle over 10 mm takes 0.02.
    const CBMeasuredPoint first(0, 0, 0, 0, 0);
    const CBMeasuredPoint second(0, 0.05, 0, 0.15, 0);
    // The displacement 0.03 is the 0.05 move of r2 less the 0.02 taken by the angle. The height is
    // 500 x 0.002 = 1.0.
    EXPECT_TRUE(foot.CalculateAll(first, second, 100, 10));
    EXPECT_NEAR(foot.GetAngle(), std::atan(0.002), 1e-9);
    EXPECT_NEAR(foot.GetDisplacement(), 0.03, 1e-9);
    EXPECT_NEAR(foot.GetMeasuredValue(), 1.0, 1e-6) << "500 mm x 0.002";

    // A zero last argument gives U and overwrites the stored displacement with it. An undefined
    // angle also gives U, and CalculateAll fails on any undefined reading.
    EXPECT_EQ(foot.CalculateDisplacement(first, second, 0), U);
    EXPECT_EQ(foot.GetDisplacement(), U);
    foot.SetAngle(U);
    EXPECT_EQ(foot.CalculateDisplacement(first, second, 10), U);
    EXPECT_FALSE(foot.CalculateAll(first, CBMeasuredPoint(U, 0, 0, 0, 0), 100, 10));
}

// A fresh foot already sits at (0,0), unmeasured, with undefined displacement and angle, so
// writing those values back emits nothing. The state likewise starts enabled with an undefined
// tolerance. Disabling it emits exactly one signal.
TEST_F(SoftFootTest, SettersSignalOnlyAChange)
{
    CBSFFoot& foot = Foot(0);
    QSignalSpy modified(&foot, &CBObject::signalModified);
    foot.SetPosition(0, 0);
    foot.SetMeasured(false);
    foot.SetDisplacement(U);
    foot.SetAngle(U);
    EXPECT_EQ(modified.count(), 0);
    foot.SetAngle(0.01);
    EXPECT_GE(modified.count(), 1);
    QSignalSpy stateModified(state, &CBObject::signalModified);
    state->SetTolerance(U);
    state->SetEnabled(true);
    EXPECT_EQ(stateModified.count(), 0);
    state->SetEnabled(false);
    EXPECT_EQ(stateModified.count(), 1);
}

// AddSoftFoot stores a copy that then becomes the current state, and that copy carries the
// measured time.
TEST_F(SoftFootTest, AStateTakesTheTimeItWasMeasuredAt)
{
    const QDateTime measured(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);
    QSignalSpy modified(state, &CBObject::signalModified);
    state->SetTime(measured);
    EXPECT_EQ(state->GetTime(), measured);
    EXPECT_EQ(modified.count(), 1);
    state->SetTime(measured);
    EXPECT_EQ(modified.count(), 1) << "the same time is no change";
    ASSERT_TRUE(machine.AddSoftFoot(*state));
    EXPECT_EQ(machine.GetCurrentFeetState()->GetTime(), measured) << "a copy keeps it";
}

// Copied feet are re-parented to the new state, and gauge values keep their fine-length type. The
// machine link is not copied, so the copy reports no machine.
TEST_F(SoftFootTest, CopiesBelongToTheirNewState)
{
    Foot(0).SetMeasuredValue(0.2);
    SetReadings(Foot(0), {0.1, 0.2, 0.3, 0.4});
    state->SetTolerance(0.08);
    CBSFFeetState copy(state);
    ASSERT_EQ(copy.GetFootCount(), 4);
    EXPECT_EQ(copy.GetFootAt(0)->GetFeetState(), &copy);
    EXPECT_EQ(copy.GetFootAt(0)->parent(), &copy);
    EXPECT_EQ(copy.GetFootAt(0)->GetMeasuredValue(), 0.2);
    EXPECT_EQ(copy.GetFootAt(0)->GetFeelerGaugeValue(3).GetValue(), 0.4);
    EXPECT_EQ(copy.GetFootAt(0)->GetFeelerGaugeValue(3).GetValueType(),
              CBBaseValue::TypeFineLength);
    EXPECT_EQ(copy.GetToleranceValue(), 0.08);
    EXPECT_EQ(copy.GetTime(), state->GetTime());
    EXPECT_EQ(copy.GetFeetDistance().GetValue(), 500.0);
    EXPECT_EQ(copy.GetMachine(), nullptr);
}

// This local machine hides the fixture's. Once it is destroyed, the state reports no machine and
// validation fails as it does for a detached state.
TEST_F(SoftFootTest, TheMachineLinkEndsWithTheMachine)
{
    auto machine = std::make_unique<CBMachine>();
    CBSFFeetState detached(machine.get(), nullptr, nullptr);
    EXPECT_EQ(detached.GetMachine(), machine.get());
    machine.reset();
    EXPECT_EQ(detached.GetMachine(), nullptr);
    QString message;
    EXPECT_FALSE(detached.GetFeetDistance().Validate(&message, 600));
}

// Hex strings make a failing byte comparison readable. A default state writes an undefined
// tolerance, its four feet in index order, then its time.
TEST_F(SoftFootTest, DefaultFootAndStateFrames)
{
    const QByteArray foot = Written([&](CBArchive& ar) { EXPECT_TRUE(Foot(1).Serialize(ar)); });
    EXPECT_EQ(Hex(foot), Hex(DefaultSoftFootFrame(1, 0)));

    const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(state->Serialize(ar)); });
    const QByteArray expected =
        FeetStateFrame(ValueFrame(nullptr, 13, Bits::Undefined),
                       {DefaultSoftFootFrame(0, 0), DefaultSoftFootFrame(1, 0),
                        DefaultSoftFootFrame(0, 1), DefaultSoftFootFrame(1, 1)},
                       state->GetTime());
    EXPECT_EQ(Hex(bytes), Hex(expected));
}

// Six stored feet are all kept, although the machine has only two fixations. The frame is consumed
// to its end, and the fifth reading of the last foot is read but not kept. The feet distance still
// comes from the machine.
TEST_F(SoftFootTest, AStateReadKeepsAllItsFeet)
{
    const QDateTime time(QDate(2023, 11, 12), QTime(13, 14, 15), Qt::UTC);
    const QByteArray reading = ValueFrame(u"0.1", 13, 0.1);
    const QByteArray extra = ValueFrame(u"9", 13, 9.0);
    const QByteArray bytes = FeetStateFrame(
        ValueFrame(u"0.05", 13, 0.05),
        {DefaultSoftFootFrame(0, 0), DefaultSoftFootFrame(1, 0), DefaultSoftFootFrame(0, 1),
         DefaultSoftFootFrame(1, 1), DefaultSoftFootFrame(0, 2),
         SoftFootFrame(1, 2, ValueFrame(u"", 13, 0.1), 0.002, 0.01, true,
                       {reading, reading, reading, reading, extra})},
        time);
    Reader reader(bytes);
    ASSERT_TRUE(state->Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(state->GetFootCount(), 6);
    EXPECT_EQ(state->GetTime(), time);
    EXPECT_EQ(state->GetTolerance().GetText(), QStringLiteral("0.05"));
    CBSFFoot& last = Foot(5);
    EXPECT_EQ(last.GetFeetState(), state);
    EXPECT_EQ(last.GetSide(), 1);
    EXPECT_EQ(last.GetFixationIndex(), 2);
    EXPECT_EQ(last.GetAngle(), 0.002);
    EXPECT_EQ(last.GetDisplacement(), 0.01);
    EXPECT_TRUE(last.IsMeasured());
    EXPECT_EQ(last.GetFeelerGaugeValue(3).GetValue(), 0.1) << "the fifth reading is dropped";
    EXPECT_EQ(state->GetFeetDistance().GetValue(), 500.0);
}

// Gauges beyond the stored readings read back as 0.0, not as undefined.
TEST_F(SoftFootTest, TwoStoredReadingsLeaveTheOthersAtZero)
{
    const QByteArray reading = ValueFrame(u"0.1", 13, 0.1);
    const QByteArray bytes = SoftFootFrame(0, 0, ValueFrame(nullptr, 13, Bits::Undefined), U, U,
                                           false, {reading, reading});
    Reader reader(bytes);
    CBSFFoot& foot = Foot(0);
    ASSERT_TRUE(foot.Serialize(reader.ar));
    EXPECT_EQ(foot.GetFeelerGaugeValue(1).GetValue(), 0.1);
    EXPECT_EQ(foot.GetFeelerGaugeValue(2).GetValue(), 0.0);
    EXPECT_EQ(foot.GetFeelerGaugeValue(3).GetValue(), 0.0);
}

// A foot count of 0xFFFFFFFF or 1000000 fails with the same error, and the state is left with no
// feet. The foot frame below fails the same way when its final count is 0x7FFFFFFF.
TEST_F(SoftFootTest, CorruptCountsFailTheRead)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"negative feet",
         Frame(351000, HexBytes().raw(ValueFrame(nullptr, 13, Bits::Undefined)).be32(0xFFFFFFFF))},
        {"too many feet",
         Frame(351000, HexBytes().raw(ValueFrame(nullptr, 13, Bits::Undefined)).be32(1000000))},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Reader reader(row.bytes);
        EXPECT_FALSE(state->Serialize(reader.ar));
        EXPECT_EQ(reader.ar.GetLastError(false), 341000);
        EXPECT_EQ(state->GetFootCount(), 0);
    }
    const QByteArray readings = Frame(350000, HexBytes()
                                                  .be32(0)
                                                  .be32(0)
                                                  .raw(ValueFrame(nullptr, 13, Bits::Undefined))
                                                  .be64(BitsOf(U))
                                                  .be64(BitsOf(U))
                                                  .u8(0)
                                                  .be32(0x7FFFFFFF));
    Reader reader(readings);
    CBSFFoot foot;
    EXPECT_FALSE(foot.Serialize(reader.ar));
    EXPECT_EQ(reader.ar.GetLastError(false), 341000);
}
} // namespace
