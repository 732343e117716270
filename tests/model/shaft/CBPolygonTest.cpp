#include "CBBasePoint.h"
#include "CBCoupling.h"
#include "CBFixation.h"
#include "CBManualMeasurement.h"
#include "CBPolygon.h"
#include "CBPolygonLine.h"
#include "CBPolygonPlane.h"
#include "CBTrain.h"
#include "CQVDebug.h"
#include "CQVMath.h"
#include "MachineFixtures.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
constexpr int SIDE = CBPolygonPlane::DIRECTION_X;
constexpr int TOP = CBPolygonPlane::DIRECTION_Y;

// What a test expects of one plane: type, x and y of both views (x the same
// in both), fixed flag.
struct ExpectedPlane
{
    int type;
    double x;
    double ySide;
    double yTop;
    bool fixed;
};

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
    double side[2];
    double top[2];
};

class PolygonTest : public MachineTest
{
protected:
    // A machine at the end of the train on feet at the given distances from
    // the first one, all fixed or none.
    static CBMachine* AppendMachine(CBTrain& train, std::initializer_list<double> feet, bool fixed)
    {
        CBMachine* machine = train.AddMachineAt(train.GetElementCount());
        EXPECT_NE(machine, nullptr) << NewestErrorEntry();
        if (!machine)
            return nullptr;
        AddFeet(*machine, feet);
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
        coupling.SetCouplingType(type);
        coupling.SetCouplingLength(length, QString());
        ASSERT_TRUE(coupling.SetCouplingFormat(format) || coupling.GetCouplingFormat() == format)
            << NewestErrorEntry();
        auto* manual = static_cast<CBManualMeasurement*>(
            coupling.AddMeasurement(CBCoupling::MeasurementManual, true));
        ASSERT_NE(manual, nullptr) << NewestErrorEntry();
        ASSERT_TRUE(manual->SetFromCoupling(result.side[0], result.side[1], SIDE, &coupling))
            << NewestErrorEntry();
        ASSERT_TRUE(manual->SetFromCoupling(result.top[0], result.top[1], TOP, &coupling))
            << NewestErrorEntry();
        manual->SetSelected(true);
    }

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
        first->SetDistanceRight(100.0 + couplingLength, QString());
        second->SetDistanceLeft(50.0, QString());
    }
};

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

TEST_P(PolygonStartTest, MachineBehindTheCoupling)
{
    const StartCase& c = GetParam();
    CBTrain train;
    BuildTwoMachines(train, c.length);
    SetResult(*CouplingAt(train, 1), c.type, c.format, c.length, c.result);
    CBPolygon polygon(&train);
    CBPolygon::State state;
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
    {"ShortFlexibleRaisesByTheOffset", CBBaseCoupling::TypeShortFlexible,
     CBBaseCoupling::FormatAngleOffset, 0.0, {{0.2, 0.1}, {0.3, -0.05}}, 700.0, 0.1, -0.05},
    {"UniversalJointKeepsTheEnd", CBBaseCoupling::TypeUniversalJoint, CBBaseCoupling::FormatAngle,
     0.0, {{0.2, 0.0}, {0.3, 0.0}}, 700.0, 0.0, 0.0},
    {"CardanShaftMovesAlongItsLength", CBBaseCoupling::TypeCardanShaft,
     CBBaseCoupling::FormatAngle, 300.0, {{0.2, 0.0}, {0.3, 0.0}}, 1000.0, 0.0, 0.0},
    // Offset 0.1 and angle 0.2 mrad in the side view, offset 0 and angle
    // 0.4 mrad in the top view: the centre moves by offset - 150 angle.
    {"SpacerShaftMovesByItsCentreOffset", CBBaseCoupling::TypeSpacerShaft,
     CBBaseCoupling::FormatOffsetAOffsetB, 300.0, {{0.13, 0.07}, {0.06, -0.06}}, 1000.0, 0.07,
     -0.06},
};

INSTANTIATE_TEST_SUITE_P(Couplings, PolygonStartTest, ::testing::ValuesIn(startCases),
                         [](const auto& info) { return std::string(info.param.name); });
}
