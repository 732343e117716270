/*
 * Tests CBPolygon, which turns a train of machines and couplings into lines of planes that carry x
 * and height in a side and a top view. The PolygonTest helpers either build a train through
 * CBTrain and give a coupling a measured result through a manual measurement, or fill a polygon by
 * hand with lines and planes. The tests then run Calculate, RecalculateLine, FitBaseline or
 * SubtractLine and compare plane types, heights, line lengths, angles, offsets, extents and
 * V-shape projections with worked numbers. Parameterised suites cover where the machine behind a
 * coupling starts, machine line lengths, spacer corrections and baseline fits. Other tests cover
 * the error paths, line and plane order, and the text DumpAll writes to the debug output.
 */
#include "CBPolygon.h"
#include "CBBasePoint.h"
#include "CBCoupling.h"
#include "CBFixation.h"
#include "CBManualMeasurement.h"
#include "CBPolygonLine.h"
#include "CBPolygonPlane.h"
#include "CBTrain.h"
#include "CQVDebug.h"
#include "CQVMath.h"
#include "CQVUnit.h"
#include "ErrorCodes.h"
#include "MachineFixtures.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// View indices passed to every per-view getter and setter; DumpAll names the side view DIRECTION_X
// and the top view DIRECTION_Y.
constexpr int SIDE = CBPolygonPlane::DIRECTION_X;
constexpr int TOP = CBPolygonPlane::DIRECTION_Y;

// What a test expects of one plane: type, x and y of both views (x the same
// in both), fixed flag.
struct ExpectedPlane
{
    // Plane types are raw ints as GetType returns them; in lengthCases a 3 stands where feet are,
    // a 5 where a flange is and a 4 where bearings are.
    int type;
    double x;
    double ySide;
    double yTop;
    bool fixed;
};

// The count is asserted first, so indexing expected stays in range; an ASSERT failure in this
// helper only returns from the helper, not from the calling test.
void ExpectPlanes(const CBPolygonLine* line, const std::vector<ExpectedPlane>& expected)
{
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetPlaneCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < line->GetPlaneCount(); ++i)
    {
        SCOPED_TRACE("plane " + std::to_string(i));
        const CBPolygonPlane* plane = line->GetPlane(i);
        const ExpectedPlane& e = expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(plane->GetType(), e.type);
        // x must match exactly in both views, while heights get a 1e-12 tolerance because they are
        // products of mrad angles and distances that do not round exactly.
        EXPECT_DOUBLE_EQ(plane->GetX(SIDE), e.x);
        EXPECT_DOUBLE_EQ(plane->GetX(TOP), e.x);
        EXPECT_NEAR(plane->GetY(SIDE), e.ySide, 1e-12);
        EXPECT_NEAR(plane->GetY(TOP), e.yTop, 1e-12);
        EXPECT_EQ(plane->IsFixed(), e.fixed);
    }
}

// A coupling result typed in as the coupling's format shows it: first and
// second value of the side view, then of the top view.
struct TypedResult
{
    // Passed to SetFromCoupling in this order, index 0 as the first typed value and index 1 as the
    // second.
    double side[2];
    double top[2];
};

// The helpers are static, so the lambdas in the parameter tables can build trains without a
// fixture instance.
class PolygonTest : public MachineTest
{
public:
    // A machine at the end of the train on feet at the given distances from
    // the first one, all fixed or none.
    static CBMachine* AppendMachine(CBTrain& train, std::initializer_list<double> feet, bool fixed)
    {
        // Appends at the end of the train; once a machine already exists, a coupling is placed
        // before the new one, which is why BuildTwoMachines expects three elements and machines
        // sit at indices 0, 2 and 4.
        CBMachine* machine = train.AddMachineAt(train.GetElementCount());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions that
        // return void.
        EXPECT_NE(machine, nullptr) << NewestErrorEntry();
        if (!machine)
            return nullptr;
        AddFeet(*machine, feet);
        // Sets every fixation of the machine, including those AddFeet created.
        for (int k = 0; k < machine->GetFixationCount(); ++k)
            machine->GetFixation(k)->SetFixed(fixed);
        return machine;
    }

    // The coupling's measured result (result type 1) from one manual
    // measurement of the given values.
    static void SetResult(CBCoupling& coupling, CBBaseCoupling::ECouplingType type,
                          CBBaseCoupling::ECouplingFormat format, double length,
                          const TypedResult& result)
    {
        // Type and length are set before the format, so the format and the typed values are read
        // against the coupling as it will be measured.
        coupling.SetCouplingType(type);
        coupling.SetCouplingLength(length, QString());
        // Passes when the call reports success or when the format is already the requested one
        // afterwards.
        ASSERT_TRUE(coupling.SetCouplingFormat(format) || coupling.GetCouplingFormat() == format)
            << NewestErrorEntry();
        // AddMeasurement returns the base measurement type, and the manual setters need
        // CBManualMeasurement.
        auto* manual = static_cast<CBManualMeasurement*>(
            coupling.AddMeasurement(CBCoupling::MeasurementManual, true));
        ASSERT_NE(manual, nullptr) << NewestErrorEntry();
        // Side values first, then top values, each read in the coupling's current format.
        ASSERT_TRUE(manual->SetFromCoupling(result.side[0], result.side[1], SIDE, &coupling))
            << NewestErrorEntry();
        ASSERT_TRUE(manual->SetFromCoupling(result.top[0], result.top[1], TOP, &coupling))
            << NewestErrorEntry();
        manual->SetSelected(true);
    }

    // A polygon of the given lines, each a line type and the planes' x and
    // side heights; the top heights are the side ones negated.
    static void AddLines(CBPolygon& polygon,
                         std::initializer_list<std::pair<int, std::vector<ExpectedPlane>>> lines)
    {
        // Lines and planes are appended in the given order; each plane gets its x in both views
        // and the side and top heights from its own entry.
        for (const auto& [type, planes] : lines)
        {
            CBPolygonLine* line = polygon.AddPolygonLine(true);
            ASSERT_NE(line, nullptr);
            line->SetLineType(type);
            for (const ExpectedPlane& e : planes)
            {
                CBPolygonPlane* plane = line->AddPolygonPlane(true);
                ASSERT_NE(plane, nullptr);
                plane->SetType(e.type);
                plane->SetFixed(e.fixed);
                for (int view : {SIDE, TOP})
                    plane->SetX(e.x, view);
                plane->SetY(e.ySide, SIDE);
                plane->SetY(e.yTop, TOP);
            }
        }
    }

    // qobject_cast yields nullptr for an element that is not a CBCoupling; callers pass index 1,
    // which holds the coupling in trains built by AppendMachine.
    static CBCoupling* CouplingAt(CBTrain& train, int index)
    {
        return qobject_cast<CBCoupling*>(train.GetElementAt(index));
    }

    // Machine 0 on fixed feet 500 apart, a coupling, machine 2 on free feet
    // 400 apart, 50 behind the coupling; machine 0 ends at x 700 whatever
    // the coupling's length.
    static void BuildTwoMachines(CBTrain& train, double couplingLength)
    {
        CBMachine* first = AppendMachine(train, {0.0, 500.0}, true);
        CBMachine* second = AppendMachine(train, {0.0, 400.0}, false);
        ASSERT_TRUE(first && second);
        ASSERT_EQ(train.GetElementCount(), 3);
        // The right distance includes the coupling length; with length 300, machine 0 still ends
        // at 700 and machine 2 starts at 1000.
        first->SetDistanceRight(100.0 + couplingLength, QString());
        // Machine 2's first foot therefore lies 50 past its start, its second 450 past it, and its
        // end 550 past it.
        second->SetDistanceLeft(50.0, QString());
    }
};

// The fixed feet at 0 and 500 become fixed planes at 100 and 600, between an unfixed first plane
// at 0 and an unfixed last plane at 700, all at height 0.
TEST_F(PolygonTest, OneMachineOnTwoFixedFeet)
{
    CBTrain train;
    ASSERT_NE(AppendMachine(train, {0.0, 500.0}, true), nullptr);
    CBPolygon polygon(&train);
    ASSERT_TRUE(polygon.Calculate(CBCoupling::ResultMeasured));
    ASSERT_EQ(polygon.GetLineCount(), 1);
    const CBPolygonLine* line = polygon.GetLine(0);
    EXPECT_EQ(line->GetLineType(), CBPolygonLine::LineMachine);
    EXPECT_DOUBLE_EQ(line->GetLength(), 700.0); // 500 and 100 at each train end
    ExpectPlanes(line, {{1, 0.0, 0.0, 0.0, false},
                        {3, 100.0, 0.0, 0.0, true},
                        {3, 600.0, 0.0, 0.0, true},
                        {2, 700.0, 0.0, 0.0, false}});
}

// The start of the machine behind a coupling, before any baseline fit.
struct StartCase
{
    // Test name suffix; it must be a valid gtest identifier.
    const char* name;
    CBBaseCoupling::ECouplingType type;
    CBBaseCoupling::ECouplingFormat format;
    double length;
    TypedResult result;
    double x;
    double ySide;
    double yTop;
};

class PolygonStartTest : public PolygonTest, public ::testing::WithParamInterface<StartCase>
{
};

// Recalculates the three lines one by one with a shared State instead of calling Calculate, so
// machine 2's start is read before any later pass changes it.
TEST_P(PolygonStartTest, MachineBehindTheCoupling)
{
    const StartCase& c = GetParam();
    CBTrain train;
    BuildTwoMachines(train, c.length);
    SetResult(*CouplingAt(train, 1), c.type, c.format, c.length, c.result);
    CBPolygon polygon(&train);
    CBPolygon::State state;
    // The order 0, 1, 2 matters because each line starts where the State says the previous one
    // ended.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(polygon.RecalculateLine(CBCoupling::ResultMeasured, i, state));
    const CBPolygonPlane* start = polygon.GetLine(2)->GetPlane(0);
    EXPECT_EQ(start->GetType(), CBPolygonPlane::PlaneMachineLeft);
    EXPECT_DOUBLE_EQ(start->GetX(SIDE), c.x);
    EXPECT_NEAR(start->GetY(SIDE), c.ySide, 1e-12);
    EXPECT_NEAR(start->GetY(TOP), c.yTop, 1e-12);
}

// Angles are typed in mrad, offsets in mm.
const StartCase startCases[] = {
    {"ShortFlexibleRaisesByTheOffset",
     CBBaseCoupling::TypeShortFlexible,
     CBBaseCoupling::FormatAngleOffset,
     0.0,
     {{0.2, 0.1}, {0.3, -0.05}},
     700.0,
     0.1,
     -0.05},
    {"UniversalJointKeepsTheEnd",
     CBBaseCoupling::TypeUniversalJoint,
     CBBaseCoupling::FormatAngle,
     0.0,
     {{0.2, 0.0}, {0.3, 0.0}},
     700.0,
     0.0,
     0.0},
    {"CardanShaftMovesAlongItsLength",
     CBBaseCoupling::TypeCardanShaft,
     CBBaseCoupling::FormatAngle,
     300.0,
     {{0.2, 0.0}, {0.3, 0.0}},
     1000.0,
     0.0,
     0.0},
    // Offset 0.1 and angle 0.2 mrad in the side view, offset 0 and angle
    // 0.4 mrad in the top view: the centre moves by offset - 150 angle.
    {"SpacerShaftMovesByItsCentreOffset",
     CBBaseCoupling::TypeSpacerShaft,
     CBBaseCoupling::FormatOffsetAOffsetB,
     300.0,
     {{0.13, 0.07}, {0.06, -0.06}},
     1000.0,
     0.07,
     -0.06},
};

// The name generator turns each case's name into the test suffix, for example
// Couplings/PolygonStartTest.MachineBehindTheCoupling/CardanShaftMovesAlongItsLength.
INSTANTIATE_TEST_SUITE_P(Couplings, PolygonStartTest, ::testing::ValuesIn(startCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The offset of 0.1 side and -0.05 top raises machine 2's start, and the coupling angles 0.2 and
// 0.3 mrad tilt the machine by the negated angle.
TEST_F(PolygonTest, ShortFlexibleCouplingTiltsAndRaisesTheNextMachine)
{
    CBTrain train;
    BuildTwoMachines(train, 0.0);
    SetResult(*CouplingAt(train, 1), CBBaseCoupling::TypeShortFlexible,
              CBBaseCoupling::FormatAngleOffset, 0.0, {{0.2, 0.1}, {0.3, -0.05}});
    CBPolygon polygon(&train);
    ASSERT_TRUE(polygon.Calculate(CBCoupling::ResultMeasured));
    ASSERT_EQ(polygon.GetLineCount(), 3);
    // With a coupling after it, machine 0 ends in plane type 7 where the lone machine ended in 2.
    ExpectPlanes(polygon.GetLine(0), {{1, 0.0, 0.0, 0.0, false},
                                      {3, 100.0, 0.0, 0.0, true},
                                      {3, 600.0, 0.0, 0.0, true},
                                      {7, 700.0, 0.0, 0.0, false}});
    const CBPolygonLine* coupling = polygon.GetLine(1);
    EXPECT_EQ(coupling->GetLineType(), CBPolygonLine::LineCoupling);
    // A coupling line holds no planes; it carries only a length, offset and angle per view.
    EXPECT_EQ(coupling->GetPlaneCount(), 0);
    EXPECT_DOUBLE_EQ(coupling->GetLength(), 0.0);
    EXPECT_DOUBLE_EQ(coupling->GetOffset(SIDE), 0.1);
    // The typed 0.2 mrad is kept in radians, as 0.0002.
    EXPECT_DOUBLE_EQ(coupling->GetAngle(SIDE), 0.0002);
    EXPECT_DOUBLE_EQ(coupling->GetOffset(TOP), -0.05);
    EXPECT_DOUBLE_EQ(coupling->GetAngle(TOP), 0.0003);
    // Heights: offset + s x (-angle) from the machine's start at x 700.
    const CBPolygonLine* machine = polygon.GetLine(2);
    // For example, at s 450 the side height is 0.1 - 450 x 0.0002 = 0.01 and the top height is
    // -0.05 - 450 x 0.0003 = -0.185.
    ExpectPlanes(machine, {{6, 700.0, 0.1, -0.05, false},
                           {3, 750.0, 0.09, -0.065, false},
                           {3, 1150.0, 0.01, -0.185, false},
                           {2, 1250.0, -0.01, -0.215, false}});
    EXPECT_NEAR(machine->GetAngle(SIDE), -0.0002, 1e-15);
    EXPECT_NEAR(machine->GetAngle(TOP), -0.0003, 1e-15);
    // The fixed machine 0 stays untilted.
    EXPECT_DOUBLE_EQ(polygon.GetLine(0)->GetAngle(SIDE), 0.0);
}

TEST_F(PolygonTest, AFailingResultTypeLeavesNoLines)
{
    CBTrain train;
    BuildTwoMachines(train, 0.0);
    SetResult(*CouplingAt(train, 1), CBBaseCoupling::TypeShortFlexible,
              CBBaseCoupling::FormatAngleOffset, 0.0, {{0.2, 0.1}, {0.3, -0.05}});
    CBPolygon polygon(&train);
    // Each pass first rebuilds a valid polygon of three lines, so every failing type is shown to
    // clear existing lines, not merely to add none.
    for (int resultType : {0, 8, -1})
    {
        SCOPED_TRACE(resultType);
        ASSERT_TRUE(polygon.Calculate(CBCoupling::ResultMeasured));
        ASSERT_EQ(polygon.GetLineCount(), 3);
        EXPECT_FALSE(polygon.Calculate(resultType));
        EXPECT_EQ(polygon.GetLineCount(), 0);
    }
}

// Without a train, Calculate fails; AddPolygonLine still hands out a line, but GetLine cannot read
// it back.
TEST_F(PolygonTest, CalculateWithoutATrainFails)
{
    CBPolygon polygon(nullptr);
    EXPECT_FALSE(polygon.Calculate(CBCoupling::ResultMeasured));
    EXPECT_EQ(polygon.GetLineCount(), 0);
    EXPECT_NE(polygon.AddPolygonLine(true), nullptr);
    EXPECT_EQ(polygon.GetLine(0), nullptr); // no line without a train
}

TEST_F(PolygonTest, RecalculateLineClampsTheIndex)
{
    CBTrain train;
    ASSERT_NE(AppendMachine(train, {0.0, 500.0}, true), nullptr);
    CBPolygon polygon(&train);
    CBPolygon::State state;
    EXPECT_TRUE(polygon.RecalculateLine(CBCoupling::ResultMeasured, 1, state));
    EXPECT_EQ(polygon.GetLineCount(), 0);
    EXPECT_TRUE(polygon.RecalculateLine(CBCoupling::ResultMeasured, -3, state));
    ASSERT_EQ(polygon.GetLineCount(), 1);
    EXPECT_EQ(polygon.GetLine(0)->GetPlaneCount(), 4);
    // The line's end is where a next line would start.
    EXPECT_EQ(state.startSide, CBBasePoint(700.0, 0.0));
    EXPECT_EQ(state.startTop, CBBasePoint(700.0, 0.0));
    EXPECT_EQ(state.anyFixedCount, 1);
    EXPECT_EQ(state.allFixedCount, 1);
    EXPECT_EQ(state.lastAllFixedLine, 0);
}

// With StubTrain in place of CBTrain, Calculate fails, keeps no lines and reports
// PolygonItemMissing.
TEST_F(PolygonTest, AnElementThatIsNoCouplingHasNoLine)
{
    StubTrain train;
    BuildTwoMachines(train, 0.0);
    CBPolygon polygon(&train);
    EXPECT_FALSE(polygon.Calculate(CBCoupling::ResultMeasured));
    EXPECT_EQ(polygon.GetLineCount(), 0);
    EXPECT_EQ(polygon.GetLastError(false), MessageId::PolygonItemMissing);
    // rfind with position 0 can only match at index 0, so this checks that the newest log entry
    // begins with the prefix.
    EXPECT_EQ(NewestErrorEntry().rfind("300003 336001 RecalculateLine:", 0), 0u)
        << NewestErrorEntry();
}

TEST_F(PolygonTest, AMissingFixationDistanceFailsWithoutLines)
{
    CBTrain train;
    CBMachine* machine = AppendMachine(train, {0.0, 500.0, 800.0}, true);
    ASSERT_NE(machine, nullptr);
    // The middle of three feet loses its distance; Calculate then fails and leaves no partial
    // lines behind.
    machine->GetFixation(1)->SetDistance(UNDEFINED_DOUBLE, QString());
    CBPolygon polygon(&train);
    EXPECT_FALSE(polygon.Calculate(CBCoupling::ResultMeasured));
    EXPECT_EQ(polygon.GetLineCount(), 0);
}

// The line length and plane count of one machine line.
struct LengthCase
{
    // Besides the given length and types, each case is checked for a length equal to the last
    // plane's x minus the first plane's x.
    const char* name;
    std::function<void(CBTrain&)> build;
    int line;
    double length;
    std::vector<int> planeTypes;
};

class PolygonLengthTest : public PolygonTest, public ::testing::WithParamInterface<LengthCase>
{
};

TEST_P(PolygonLengthTest, MachineLine)
{
    const LengthCase& c = GetParam();
    CBTrain train;
    c.build(train);
    CBPolygon polygon(&train);
    ASSERT_TRUE(polygon.Calculate(CBCoupling::ResultMeasured)) << NewestErrorEntry();
    const CBPolygonLine* line = polygon.GetLine(c.line);
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(line->GetLength(), c.length);
    std::vector<int> types;
    for (int k = 0; k < line->GetPlaneCount(); ++k)
        types.push_back(line->GetPlane(k)->GetType());
    EXPECT_EQ(types, c.planeTypes);
    EXPECT_DOUBLE_EQ(line->GetPlane(line->GetPlaneCount() - 1)->GetX(SIDE) -
                         line->GetPlane(0)->GetX(SIDE),
                     c.length);
}

// qobject_cast yields nullptr for a non-machine; the cases use only the even indices, where the
// machines are.
CBMachine* Machine(CBTrain& train, int index)
{
    return qobject_cast<CBMachine*>(train.GetElementAt(index));
}

const LengthCase lengthCases[] = {
    {"LoneMachineWithoutFixations",
     [](CBTrain& train) { train.AddMachineAt(0); },
     0,
     1100.0,
     {1, 2}},
    {"MachineWithoutFixationsAtAnEnd",
     [](CBTrain& train)
     {
         train.AddMachineAt(0);
         PolygonTest::AppendMachine(train, {0.0, 400.0}, true);
         // With machine 0 added first on an empty train, AppendMachine puts a coupling at 1 and
         // the new machine at 2.
         Machine(train, 2)->SetDistanceLeft(50.0, QString());
     },
     0,
     1000.0,
     {1, 7}},
    {"StaticMachine",
     [](CBTrain& train)
     {
         PolygonTest::AppendMachine(train, {0.0, 500.0}, false);
         PolygonTest::AppendMachine(train, {0.0, 400.0}, false);
         Machine(train, 0)->SetDistanceRight(100.0, QString());
         // The static machine 2 shows only its start and end planes, types 6 and 2, and no plane
         // for either foot.
         Machine(train, 2)->SetStatic(true);
     },
     2,
     1000.0,
     {6, 2}},
    {"MachineBetweenTwoOthers",
     [](CBTrain& train)
     {
         for (int i = 0; i < 3; ++i)
             PolygonTest::AppendMachine(train, {0.0, 500.0}, i == 0);
         Machine(train, 0)->SetDistanceRight(100.0, QString());
         Machine(train, 2)->SetDistanceLeft(50.0, QString());
         // The middle machine's length is 50 + 500 + 70 = 620: its left distance, its feet span
         // and its right distance.
         Machine(train, 2)->SetDistanceRight(70.0, QString());
         Machine(train, 4)->SetDistanceLeft(50.0, QString());
     },
     2,
     620.0,
     {6, 3, 3, 7}},
    {"Flange",
     [](CBTrain& train) { train.AddMachineAt(0)->AddFixation(0, CBFixation::TypeFlange); },
     0,
     200.0,
     {1, 5, 2}},
    {"Bearings",
     [](CBTrain& train)
     {
         CBMachine* machine = train.AddMachineAt(0);
         machine->AddFixation(0, CBFixation::TypeBearing);
         // The second bearing sits at distance 300, and each bearing gets a type 4 plane between
         // the first and last planes.
         machine->AddFixation(1, CBFixation::TypeBearing)->SetDistance(300.0, QString());
     },
     0,
     500.0,
     {1, 4, 4, 2}},
};

INSTANTIATE_TEST_SUITE_P(Machines, PolygonLengthTest, ::testing::ValuesIn(lengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Spacer couplings move the machine behind them so that its first fixation
// follows on from the reference machine, when there is one reference.
struct SpacerCase
{
    const char* name;
    // Makes machine 0 static instead of relying on its fixed feet.
    bool staticFirst;
    // Fixes both feet of machine 2 as well, so two machines are fixed.
    bool secondFixed;
    double correctionSide;
    double correctionTop;
};

class PolygonSpacerTest : public PolygonTest, public ::testing::WithParamInterface<SpacerCase>
{
};

TEST_P(PolygonSpacerTest, SecondPass)
{
    const SpacerCase& c = GetParam();
    CBTrain train;
    BuildTwoMachines(train, 300.0);
    SetResult(*CouplingAt(train, 1), CBBaseCoupling::TypeCardanShaft, CBBaseCoupling::FormatAngle,
              300.0, {{0.5, 0.0}, {0.2, 0.0}});
    if (c.staticFirst)
        Machine(train, 0)->SetStatic(true);
    // The loop condition checks secondFixed before k, so nothing is fixed when it is false.
    for (int k = 0; c.secondFixed && k < 2; ++k)
        Machine(train, 2)->GetFixation(k)->SetFixed(true);
    CBPolygon polygon(&train);
    ASSERT_TRUE(polygon.Calculate(CBCoupling::ResultMeasured));
    // The first fixation of the machine behind lies 50 behind the coupling,
    // where the side angle 0.5 mrad lowers it by 0.025.
    EXPECT_NEAR(polygon.GetSpacerCorrection(1, SIDE), c.correctionSide, 1e-15);
    EXPECT_NEAR(polygon.GetSpacerCorrection(1, TOP), c.correctionTop, 1e-15);
    EXPECT_EQ(polygon.GetSpacerCorrection(0, SIDE), 0.0);
    // With no correction, the plane heights are not checked.
    if (c.correctionSide == 0.0)
        return;
    // With machine 0 static, machine 2 is expected to start 300 further along, at 1300.
    const double start = c.staticFirst ? 1300.0 : 1000.0;
    // The correction lifts the start by 50 x 0.0005 = 0.025 side and 50 x 0.0002 = 0.01 top, so
    // the first foot lands at 0; at +450 the side height is 0.025 - 450 x 0.0005 = -0.2.
    ExpectPlanes(polygon.GetLine(2), {{6, start, 0.025, 0.01, false},
                                      {3, start + 50.0, 0.0, 0.0, false},
                                      {3, start + 450.0, -0.2, -0.08, false},
                                      {2, start + 550.0, -0.25, -0.1, false}});
}

const SpacerCase spacerCases[] = {
    {"FixedMachineIsTheReference", false, false, 0.025, 0.01},
    {"StaticMachineIsTheReference", true, false, 0.025, 0.01},
    {"TwoFixedMachinesGiveNoReference", false, true, 0.0, 0.0},
};

INSTANTIATE_TEST_SUITE_P(Couplings, PolygonSpacerTest, ::testing::ValuesIn(spacerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Side heights after FitBaseline(-1) of one machine line whose interior
// planes stand at x 0, 1, 2 with heights 1, 3, 2.
struct BaselineCase
{
    // The first and last planes, at x -1 and 3, are not checked.
    const char* name;
    std::array<bool, 3> fixed;
    std::array<double, 3> heights;
};

class PolygonBaselineTest : public PolygonTest, public ::testing::WithParamInterface<BaselineCase>
{
};

TEST_P(PolygonBaselineTest, FitBaseline)
{
    const BaselineCase& c = GetParam();
    CBTrain train;
    CBPolygon polygon(&train);
    // Each top height is its side height negated, so the top fit must mirror the side fit.
    AddLines(polygon, {{CBPolygonLine::LineMachine,
                        {{1, -1.0, 0.0, 0.0, false},
                         {3, 0.0, 1.0, -1.0, c.fixed[0]},
                         {3, 1.0, 3.0, -3.0, c.fixed[1]},
                         {3, 2.0, 2.0, -2.0, c.fixed[2]},
                         {2, 3.0, 0.0, 0.0, false}}}});
    polygon.FitBaseline(-1);
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_NEAR(polygon.GetLine(0)->GetPlane(k + 1)->GetY(SIDE), c.heights[k], 1e-12);
        EXPECT_NEAR(polygon.GetLine(0)->GetPlane(k + 1)->GetY(TOP), -c.heights[k], 1e-12);
    }
}

const BaselineCase baselineCases[] = {
    // y = 0.5 x + 1.5
    {"LeastSquaresWithoutFixedPlanes", {false, false, false}, {-0.5, 1.0, -0.5}},
    // Through (1, 3) with the slope that fits the others best, 0.5.
    {"LeastSquaresThroughTheOneFixedPlane", {false, true, false}, {-1.5, 0.0, -1.5}},
    // Through (0, 1) and (2, 2).
    {"LineThroughTwoFixedPlanes", {true, false, true}, {0.0, 1.5, 0.0}},
};

INSTANTIATE_TEST_SUITE_P(Planes, PolygonBaselineTest, ::testing::ValuesIn(baselineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolygonTest, SubtractLineLowersEveryPlane)
{
    CBTrain train;
    CBPolygon polygon(&train);
    AddLines(polygon,
             {{CBPolygonLine::LineMachine, {{1, 0.0, 1.0, 2.0, false}, {2, 10.0, 3.0, 4.0, false}}},
              {CBPolygonLine::LineMachine, {{1, 20.0, 5.0, 6.0, false}}}});
    // Arguments are side slope, side intercept, top slope and top intercept, applied to the planes
    // of every line.
    polygon.SubtractLine(0.1, 1.0, -0.2, 0.5);
    // side: y - (0.1 x + 1), top: y - (-0.2 x + 0.5)
    EXPECT_DOUBLE_EQ(polygon.GetLine(0)->GetPlane(0)->GetY(SIDE), 0.0);
    EXPECT_DOUBLE_EQ(polygon.GetLine(0)->GetPlane(0)->GetY(TOP), 1.5);
    EXPECT_DOUBLE_EQ(polygon.GetLine(0)->GetPlane(1)->GetY(SIDE), 1.0);
    EXPECT_DOUBLE_EQ(polygon.GetLine(0)->GetPlane(1)->GetY(TOP), 5.5);
    // At x 20: side 5 - (2 + 1) = 2, top 6 - (-4 + 0.5) = 9.5.
    EXPECT_DOUBLE_EQ(polygon.GetLine(1)->GetPlane(0)->GetY(SIDE), 2.0);
    EXPECT_DOUBLE_EQ(polygon.GetLine(1)->GetPlane(0)->GetY(TOP), 9.5);
}

TEST_F(PolygonTest, ExtentsOfAnEmptyPolygonAreTheStartValues)
{
    CBTrain train;
    CBPolygon polygon(&train);
    // Each view holds max x, min x, max y and min y; maxima start at -1e10 and minima at 1e10, so
    // any real plane replaces them.
    const std::array<double, 8> start = {-1e10, 1e10, -1e10, 1e10, -1e10, 1e10, -1e10, 1e10};
    EXPECT_EQ(polygon.GetExtents(0, 10), start);
}

TEST_F(PolygonTest, ExtentsSkipMissingLines)
{
    CBTrain train;
    BuildTwoMachines(train, 0.0);
    SetResult(*CouplingAt(train, 1), CBBaseCoupling::TypeShortFlexible,
              CBBaseCoupling::FormatAngleOffset, 0.0, {{0.2, 0.1}, {0.3, -0.05}});
    CBPolygon polygon(&train);
    ASSERT_TRUE(polygon.Calculate(CBCoupling::ResultMeasured));
    // An out-of-range span still covers the lines that exist; the coupling line, with no planes,
    // adds nothing.
    const std::array<double, 8> all = polygon.GetExtents(-5, 99);
    // The side max y of 0.1 is machine 2's raised start, and the top min y of -0.215 is its end.
    const std::array<double, 8> expected = {1250.0, 0.0, 0.1, -0.01, 1250.0, 0.0, 0.0, -0.215};
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_NEAR(all[i], expected[i], 1e-12) << i;
    const std::array<double, 8> first = polygon.GetExtents(0, 1);
    // The first span sees only machine 0, whose planes end at 700.
    EXPECT_DOUBLE_EQ(first[CBPolygon::EXTENT_MAX_X], 700.0);
    EXPECT_DOUBLE_EQ(first[CBPolygon::EXTENTS_TOP + CBPolygon::EXTENT_MIN_Y], 0.0);
}

TEST_F(PolygonTest, VShapeProjectionsOfTheFixations)
{
    CBTrain train;
    BuildTwoMachines(train, 0.0);
    SetResult(*CouplingAt(train, 1), CBBaseCoupling::TypeShortFlexible,
              CBBaseCoupling::FormatAngleOffset, 0.0, {{0.2, 0.1}, {0.3, -0.05}});
    CBMachine* machine = Machine(train, 2);
    machine->SetVShape(true);
    machine->SetVShapeAngleLeft(30.0, QString());
    machine->SetVShapeAngleRight(60.0, QString());
    ASSERT_TRUE(machine->IsVShape());
    CBPolygon polygon(&train);
    ASSERT_TRUE(polygon.Calculate(CBCoupling::ResultMeasured));
    const CBPolygonLine* line = polygon.GetLine(2);
    EXPECT_TRUE(line->HasVShape());
    // The angles are typed in degrees and the line keeps them in radians.
    const double a = CQVUnit::Degree2Rad(30.0);
    const double b = CQVUnit::Degree2Rad(60.0);
    EXPECT_DOUBLE_EQ(line->GetVShapeAngleLeft(), a);
    EXPECT_DOUBLE_EQ(line->GetVShapeAngleRight(), b);
    EXPECT_FALSE(polygon.GetLine(0)->HasVShape());
    for (int k = 0; k < line->GetPlaneCount(); ++k)
    {
        SCOPED_TRACE(k);
        const CBPolygonPlane* plane = line->GetPlane(k);
        // Only fixation planes are projected; the first and last planes keep U and V at 0.
        const bool fixation = k > 0 && k < line->GetPlaneCount() - 1;
        const double side = plane->GetY(SIDE);
        const double top = plane->GetY(TOP);
        EXPECT_DOUBLE_EQ(plane->GetU(),
                         fixation ? CQVMath::Cos(b) * top - CQVMath::Sin(b) * side : 0.0);
        EXPECT_DOUBLE_EQ(plane->GetV(),
                         fixation ? CQVMath::Sin(a) * side + CQVMath::Cos(a) * top : 0.0);
    }
}

TEST_F(PolygonTest, PlaneProjectionWorkedNumbers)
{
    CBPolygonPlane plane;
    plane.SetY(2.0, SIDE);
    plane.SetY(3.0, TOP);
    // 0.6/0.8 and 0.28/0.96 are sine-cosine pairs of two angles, and U = 0.96 x 3 - 0.28 x 2 =
    // 2.32, V = 0.6 x 2 + 0.8 x 3 = 3.6, matching the formula in the V-shape test.
    plane.SetVShapeProjection(0.6, 0.8, 0.28, 0.96);
    EXPECT_DOUBLE_EQ(plane.GetU(), 0.96 * 3.0 - 0.28 * 2.0);
    EXPECT_DOUBLE_EQ(plane.GetV(), 0.6 * 2.0 + 0.8 * 3.0);
}

TEST_F(PolygonTest, APlaneStartsUndefined)
{
    CBPolygonPlane plane;
    EXPECT_EQ(plane.GetType(), CBPolygonPlane::PlaneUndefined);
    for (int view : {SIDE, TOP})
    {
        EXPECT_EQ(plane.GetX(view), UNDEFINED_DOUBLE);
        EXPECT_EQ(plane.GetY(view), UNDEFINED_DOUBLE);
    }
    // GetX with index 2 yields UNDEFINED_DOUBLE as well.
    EXPECT_EQ(plane.GetX(2), UNDEFINED_DOUBLE);
    EXPECT_FALSE(plane.IsFixed());
    EXPECT_EQ(plane.GetU(), 0.0);
    EXPECT_EQ(plane.GetV(), 0.0);
}

TEST_F(PolygonTest, LastPlainCoordinatesKeepTheLinesOnBadArguments)
{
    CBTrain train;
    CBPolygon polygon(&train);
    AddLines(polygon,
             {{CBPolygonLine::LineMachine, {{1, 0.0, 1.0, 2.0, false}, {2, 10.0, 3.0, 4.0, false}}},
              {CBPolygonLine::LineCoupling, {}}});
    CBBasePoint side(5.0, 5.0);
    CBBasePoint top(5.0, 5.0);
    // Both a null line and a coupling line with no planes fail; in each case both points are reset
    // to (0, 0) and the lines are kept.
    for (CBPolygonLine* line : {static_cast<CBPolygonLine*>(nullptr), polygon.GetLine(1)})
    {
        EXPECT_FALSE(polygon.GetLastPlainCoordinates(line, side, top));
        EXPECT_EQ(side, CBBasePoint(0.0, 0.0));
        EXPECT_EQ(top, CBBasePoint(0.0, 0.0));
        EXPECT_EQ(polygon.GetLineCount(), 2);
        EXPECT_EQ(polygon.GetLastError(false), MessageId::PolygonItemMissing);
        EXPECT_EQ(NewestErrorEntry().rfind("300003 336001 GetLastPlainCoordinates:", 0), 0u)
            << NewestErrorEntry();
    }
    // A machine line gives its last plane's x and height in each view.
    EXPECT_TRUE(polygon.GetLastPlainCoordinates(polygon.GetLine(0), side, top));
    EXPECT_EQ(side, CBBasePoint(10.0, 3.0));
    EXPECT_EQ(top, CBBasePoint(10.0, 4.0));
}

TEST_F(PolygonTest, LinesAndPlanesInOrder)
{
    CBTrain train;
    CBPolygon polygon(&train);
    CBPolygonLine* second = polygon.AddPolygonLine(true);
    // Passing false puts the new line in front, and passing true appends it.
    CBPolygonLine* first = polygon.AddPolygonLine(false);
    CBPolygonLine* third = polygon.AddPolygonLine(true);
    EXPECT_EQ(polygon.GetLine(0), first);
    EXPECT_EQ(polygon.GetLine(1), second);
    EXPECT_EQ(polygon.GetLine(2), third);
    EXPECT_EQ(polygon.GetLine(3), nullptr);
    EXPECT_EQ(polygon.GetLine(-1), nullptr);
    // Lines from index 1 on are removed, and the one before it stays.
    polygon.RemoveLinesFrom(1);
    EXPECT_EQ(polygon.GetLineCount(), 1);
    polygon.DeleteAllLines();
    EXPECT_EQ(polygon.GetLineCount(), 0);

    CBPolygonLine line;
    CBPolygonPlane* b = line.AddPolygonPlane(true);
    CBPolygonPlane* a = line.AddPolygonPlane(false);
    EXPECT_EQ(line.GetPlane(0), a);
    EXPECT_EQ(line.GetPlane(1), b);
    EXPECT_EQ(line.GetPlane(2), nullptr);
    line.RemovePlanesFrom(1);
    EXPECT_EQ(line.GetPlaneCount(), 1);
    line.DeleteAllPlanes();
    EXPECT_EQ(line.GetPlaneCount(), 0);
}

TEST_F(PolygonTest, GeneratePlanesWithoutAMachine)
{
    CBPolygonLine line;
    line.AddPolygonPlane(true);
    CBBasePoint side(0.0, 0.0);
    CBBasePoint top(0.0, 0.0);
    // Without a machine, the call fails, drops the plane that was already there and reports
    // PolygonPlaneMissing.
    EXPECT_FALSE(line.GeneratePlanes(nullptr, side, top, true, true));
    EXPECT_EQ(line.GetPlaneCount(), 0);
    EXPECT_EQ(line.GetLastError(false), MessageId::PolygonPlaneMissing);
    EXPECT_EQ(NewestErrorEntry().rfind("300003 338001 GeneratePlanes:", 0), 0u)
        << NewestErrorEntry();
}

TEST_F(PolygonTest, TheTrainCreatesItsPolygonOnce)
{
    auto train = std::make_unique<CBTrain>();
    ASSERT_NE(AppendMachine(*train, {0.0, 500.0}, true), nullptr);
    CBPolygon* polygon = train->GetPolygon();
    ASSERT_NE(polygon, nullptr);
    // A second GetPolygon call hands back the same polygon, which stays empty until Calculate.
    EXPECT_EQ(train->GetPolygon(), polygon);
    EXPECT_EQ(polygon->GetLineCount(), 0);
    ASSERT_TRUE(polygon->Calculate(CBCoupling::ResultMeasured));
    EXPECT_EQ(polygon->GetLineCount(), 1);
    train.reset(); // deletes the polygon after the elements
}

// The debug lines that produce writes, without their counters.
QStringList DebugLines(const std::function<void()>& produce)
{
    // The current debug settings are saved so they can be restored right after capture, leaving
    // later tests with the old level and outputs.
    const int level = CQVDebug::GetLevel();
    const bool toStderr = CQVDebug::IsStderrOutputEnabled();
    const bool toFile = CQVDebug::IsFileOutputEnabled();
    CQVDebug::SetLevel(0);
    CQVDebug::SetStderrOutputEnabled(true);
    // File output is switched off and stderr on, so everything lands in the captured stream.
    CQVDebug::SetFileOutputEnabled(false);
    testing::internal::CaptureStderr();
    produce();
    const QString output = QString::fromStdString(testing::internal::GetCapturedStderr());
    CQVDebug::SetLevel(level);
    CQVDebug::SetStderrOutputEnabled(toStderr);
    CQVDebug::SetFileOutputEnabled(toFile);
    // Empty lines are dropped, and the regular expression strips the leading "D" counter and tab
    // from each line.
    QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line.remove(QRegularExpression(QStringLiteral("^D[0-9]+:\t")));
    return lines;
}

TEST_F(PolygonTest, DumpAllPrintsEveryLineAndPlane)
{
    CBTrain train;
    CBPolygon polygon(&train);
    AddLines(polygon, {{CBPolygonLine::LineMachine,
                        {{1, 0.0, 0.5, -0.25, false}, {3, 100.0, 1e-7, 2.0, true}}},
                       {CBPolygonLine::LineCoupling, {}}});
    // Angles and offsets are never set on the machine line, so they print as 0.
    polygon.GetLine(0)->SetLength(700.0);
    // The extra plane is left untouched, so the dump shows it as Undefined with the undefined
    // coordinates.
    polygon.GetLine(0)->AddPolygonPlane(true);
    CBPolygonLine* coupling = polygon.GetLine(1);
    coupling->SetLength(300.0);
    coupling->SetAngle(0.0002, SIDE);
    coupling->SetOffset(0.1, SIDE);
    coupling->SetAngle(-0.0003, TOP);
    coupling->SetOffset(-0.05, TOP);
    // Only a type 1 plane prints its type line ("First plane"), and a type 3 plane prints none.
    const QStringList expected = {
        "--- Line represents machine, length 700.",
        "--- View from the side (DIRECTION_X)",
        "--- Angle   : 0",
        "--- Offset  : 0",
        "--- View from the top  (DIRECTION_Y)",
        "--- Angle   : 0",
        "--- Offset  : 0",
        "--- Number of planes: 3",
        "------ ",
        "------ Plane 0",
        "------ First plane",
        "------ View from the side (DIRECTION_X)",
        "------ (X,Y) : 0, 0.5",
        "------ View from the top  (DIRECTION_Y)",
        "------ (X,Y) : 0, -0.25",
        "------ ",
        "------ Plane 1",
        "------ View from the side (DIRECTION_X)",
        "------ (X,Y) : 100, 1e-07",
        "------ View from the top  (DIRECTION_Y)",
        "------ (X,Y) : 100, 2",
        "------ ",
        "------ Plane 2",
        "------ Undefined",
        "------ View from the side (DIRECTION_X)",
        "------ (X,Y) : -999.666, -999.666",
        "------ View from the top  (DIRECTION_Y)",
        "------ (X,Y) : -999.666, -999.666",
        "--- Line represents coupling, length 300.",
        "--- View from the side (DIRECTION_X)",
        "--- Angle   : 0.0002",
        "--- Offset  : 0.1",
        "--- View from the top  (DIRECTION_Y)",
        "--- Angle   : -0.0003",
        "--- Offset  : -0.05",
        "--- Number of planes: 0",
    };
    EXPECT_EQ(DebugLines([&] { polygon.DumpAll(); }).join(u'\n').toStdString(),
              expected.join(u'\n').toStdString());
}
}
