/*
 * GoogleTest cases for the alignment model: trains and their element lists, shaft elements,
 * machines with fixations, flags and thermal growth, flanges with bolts, soft-foot values,
 * tolerances, couplings with their measurements, and ellipses. Two helpers build named factory
 * elements and read a train's element names back in order, so that order checks read as a list.
 * Across the tests, parents accept objects made by CreateInstance and refuse stack objects with
 * ErrorInvalidObject, leaving their state unchanged. Getters given an orientation, side or index
 * outside the model return the undefined value or nullptr rather than failing.
 */
#include "CAxoBearing.h"
#include "CAxoCoupling.h"
#include "CAxoFoot.h"
#include "CAxoManualMeasurement.h"
#include "CAxoOstrelMeasurement.h"
#include "CAxoSensorMoveMeasurement.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"
#include "CAxoWexfoldMeasurement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Short alias for the undefined marker, which getters are expected to return for unset values and
// for out-of-range sides, orientations or feet.
constexpr float U = CAxoSettings::UNDEFINED;

// Builds the element through the factory because the train refuses elements that do not come from
// CreateInstance, as the stack case near the end of the first test shows; the caller passes the
// pointer on to AddTrainElement.
CAxoShaftTrainElement* Named(const std::wstring& name)
{
    CAxoShaftTrainElement* element = CAxoShaftTrainElement::CreateInstance();
    element->GetMachine().SetName(name);
    return element;
}

// Reads the names at indices 0 to GetCount()-1; an element that is not a shaft element makes
// KindCast return null and shows as "?", so a wrong element still shows up as a readable list
// mismatch.
std::vector<std::wstring> Names(const CAxoTrain& train)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < train.GetCount(); ++i)
    {
        const auto* element = KindCast<CAxoShaftTrainElement>(train.GetTrainElement(i));
        names.push_back(element ? element->GetMachine().GetName() : L"?");
    }
    return names;
}
} // namespace

TEST(CAxoTrainTest, ElementsGoToEitherEndAndAreRemovedByIndex)
{
    CAxoTrain train;
    // AddTrainElement returns 0 on success. SideRight appends and SideLeft prepends: B, then C
    // after it, then A before both, giving A, B, C.
    EXPECT_EQ(train.AddTrainElement(Named(L"B"), CAxoSettings::SideRight), 0);
    EXPECT_EQ(train.AddTrainElement(Named(L"C"), CAxoSettings::SideRight), 0);
    EXPECT_EQ(train.AddTrainElement(Named(L"A"), CAxoSettings::SideLeft), 0);
    EXPECT_EQ(Names(train), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    // Indices past the end and negative indices both give nullptr instead of failing.
    EXPECT_EQ(train.GetTrainElement(3), nullptr);
    EXPECT_EQ(train.GetTrainElement(-1), nullptr);

    // Removing index 1 drops B; the out-of-range index 7 is ignored and leaves A, C.
    train.RemoveTrainElement(1);
    train.RemoveTrainElement(7);
    EXPECT_EQ(Names(train), (std::vector<std::wstring>{L"A", L"C"}));
    // Removing from the front shrinks the count each time, so the loop ends with an empty train.
    while (train.GetCount() > 0)
        train.RemoveTrainElement(0);
    EXPECT_EQ(train.GetCount(), 0);

    CAxoShaftTrainElement onStack;
    // The stack element is refused before insertion, so the count stays 0 and the train never owns
    // or frees it.
    EXPECT_EQ(train.AddTrainElement(&onStack, 1), CAxoError::ErrorInvalidObject);
    EXPECT_EQ(train.GetCount(), 0);
}

TEST(CAxoTrainTest, ANewTrainHoldsNothingAndComputesNothing)
{
    CAxoTrain train;
    EXPECT_EQ(train.GetOrientation(), 0);
    EXPECT_EQ(train.GetShimMode(), CAxoTrain::ShimMode0);
    EXPECT_EQ(train.GetHistoryEntryCount(), 0);
    // ShimModeUnknown is checked at the end to read back as 0xFFFF.
    train.SetShimMode(CAxoTrain::ShimModeUnknown);
    CAxoShaftTrainElement* element = CAxoShaftTrainElement::CreateInstance();
    CAxoCoupling* coupling = CAxoCoupling::CreateInstance();
    coupling->SetAngle(1.5f, 0);
    element->SetCoupling(coupling);
    train.AddTrainElement(element, 1);
    // The coupling holds no measurements, so applying them leaves the preset angle of 1.5 for
    // orientation 0 untouched.
    train.ApplyMeasurements();
    EXPECT_EQ(coupling->GetAngle(0), 1.5f);
    EXPECT_EQ(train.GetShimMode(), 0xFFFF);
}

TEST(CAxoShaftTrainElementTest, DistancesCouplingAndPosition)
{
    CAxoShaftTrainElement element;
    // A new element sits in the middle position with both distances undefined.
    EXPECT_EQ(element.GetPosition(), CAxoShaftTrainElement::PositionMiddle);
    EXPECT_FALSE(element.GetDistanceLeft().IsDefined());
    element.SetDistance(120.5f, CAxoSettings::SideLeft);
    element.SetDistance(-40.0f, CAxoSettings::SideRight);
    // Side 2 is neither left nor right, so this call is ignored and reading side 2 gives U.
    element.SetDistance(99.0f, 2);
    EXPECT_EQ(element.GetDistanceLeft().GetValue(true), 120.5f);
    EXPECT_EQ(element.GetDistanceRight().GetValue(true), -40.0f);
    EXPECT_EQ(element.GetDistance(2).GetValue(true), U);

    EXPECT_EQ(element.GetCoupling(), nullptr);
    CAxoCoupling* first = CAxoCoupling::CreateInstance();
    // SetCoupling returns 0 for a factory coupling; a stack coupling is refused with the earlier
    // one kept, and nullptr is accepted and clears the slot.
    EXPECT_EQ(element.SetCoupling(first), 0);
    EXPECT_EQ(element.GetCoupling(), first);
    CAxoCoupling onStack;
    EXPECT_EQ(element.SetCoupling(&onStack), CAxoError::ErrorInvalidObject);
    EXPECT_EQ(element.GetCoupling(), first) << "a refused coupling changes nothing";
    EXPECT_EQ(element.SetCoupling(nullptr), 0);
    EXPECT_EQ(element.GetCoupling(), nullptr);
}

TEST(CAxoMachineTest, FixationsTellMountingFlangeAndFixedFeet)
{
    // A new machine has no mounting type and no flange.
    CAxoMachine machine;
    EXPECT_EQ(machine.GetMachineMountingType(), CAxoMachine::MountingNone);
    EXPECT_EQ(machine.GetFlange(), nullptr);
    CAxoFoot* foot = CAxoFoot::CreateInstance();
    foot->SetFixed(true);
    CAxoFlange* flange = CAxoFlange::CreateInstance();
    CAxoBearing* bearing = CAxoBearing::CreateInstance();
    bearing->SetFixed(true);
    // The fixations are a fixed foot, a flange that is not fixed, and a fixed bearing.
    machine.AddFixation(foot);
    machine.AddFixation(flange);
    machine.AddFixation(bearing);
    EXPECT_EQ(machine.GetFixationCount(), 3);
    // GetFlange finds the flange among the mixed fixations.
    EXPECT_EQ(machine.GetFlange(), flange);
    // Two is expected with one fixed foot and one fixed bearing, so the fixed bearing is counted
    // along with the foot.
    EXPECT_EQ(machine.GetCountFixedFeet(), 2);
    // Having a flange does not make a flange machine; only the mounting type does.
    EXPECT_FALSE(machine.IsFlangeMachine());
    machine.SetMachineMountingType(CAxoMachine::MountingFlange);
    EXPECT_TRUE(machine.IsFlangeMachine());
}

TEST(CAxoMachineTest, FlagsAndThermalGrowth)
{
    CAxoMachine machine;
    // Flags are bits in one mask: thermal growth is set and cleared again, so only the V-shape bit
    // is left and the mask reads 1.
    machine.SetFlag(CAxoMachine::FlagThermalGrowth, true);
    machine.SetFlag(CAxoMachine::FlagVShape, true);
    machine.SetFlag(CAxoMachine::FlagThermalGrowth, false);
    EXPECT_EQ(machine.GetFlags(), 1u);
    EXPECT_TRUE(machine.IsFlag(CAxoMachine::FlagVShape));

    // Thermal growth is kept per orientation for the left (LF) and right (RF) side; an orientation
    // counts as set once either side has a value there.
    EXPECT_FALSE(machine.IsThermalGrowthSet(0));
    machine.SetThermalGrowthRF(0.12f, 0, true);
    EXPECT_TRUE(machine.IsThermalGrowthSet(0));
    EXPECT_FALSE(machine.IsThermalGrowthSet(1));
    // A value set from text is parsed, so "0.3" reads back as 0.3 through the float getter.
    machine.GetThermalGrowthLF(1).SetValue(L"0.3", false);
    EXPECT_TRUE(machine.IsThermalGrowthSet(1));
    EXPECT_EQ(machine.GetThermalGrowthLF(1, true), 0.3f);
    EXPECT_EQ(machine.GetThermalGrowthRF(0, true), 0.12f);
    // Orientation 2 is outside the model and gives U.
    EXPECT_EQ(machine.GetThermalGrowthLF(2, true), U);
}

TEST(CAxoMachineTest, AConstMachineHandsOutItsThermalGrowthValues)
{
    CAxoMachine machine;
    machine.GetThermalGrowthLF(0).SetValue(L"0.25", false);
    machine.SetThermalGrowthRF(-0.5f, 1, true);
    // The const overloads are expected to hand back the same values, the unit type and the text as
    // it was entered.
    const CAxoMachine& seen = machine;
    EXPECT_EQ(seen.GetThermalGrowthLF(0).GetText(), L"0.25");
    EXPECT_EQ(seen.GetThermalGrowthLF(0).GetType(), CAxoUnit::TypeLength);
    EXPECT_EQ(seen.GetThermalGrowthRF(1).GetValue(true), -0.5f);
    EXPECT_FALSE(seen.GetThermalGrowthRF(0).IsDefined());
    EXPECT_FALSE(seen.GetThermalGrowthLF(2).IsDefined()) << "outside the orientations";
}

TEST(CAxoFlangeTest, ANewBoltCircleRemovesTheBolts)
{
    // Setting the same size and bolt-circle distance again keeps the bolts; only a changed value
    // removes them.
    CAxoFlange flange;
    flange.SetFlangeSize(300.0f, 0);
    flange.SetBoltDistance(250.0f, 0);
    flange.AddBolt(CAxoBolt::CreateInstance());
    flange.AddBolt(CAxoBolt::CreateInstance());
    flange.SetFlangeSize(300.0f, 0);
    flange.SetBoltDistance(250.0f, 0);
    EXPECT_EQ(flange.GetBoltCount(), 2) << "the same sizes keep the bolts";
    // Orientation 2 does not exist, so this call changes nothing and the bolts stay.
    flange.SetFlangeSize(300.0f, 2);
    EXPECT_EQ(flange.GetBoltCount(), 2) << "no such orientation";

    struct Change
    {
        const char* name;
        // Pointer to a setter that takes a value and an orientation, so one loop can exercise both
        // setters.
        void (CAxoFlange::*set)(float, int);
        int orientation;
    };
    // Each row changes a different size or orientation to 400. Orientation 0 held 300 and 250 and
    // orientation 1 was unset, so every row is a real change; after the first row the
    // orientation-0 size is 400, and the later rows touch other values.
    const Change changes[] = {{"flange size 0", &CAxoFlange::SetFlangeSize, 0},
                              {"flange size 1", &CAxoFlange::SetFlangeSize, 1},
                              {"bolt distance 0", &CAxoFlange::SetBoltDistance, 0},
                              {"bolt distance 1", &CAxoFlange::SetBoltDistance, 1}};
    for (const Change& change : changes)
    {
        // One bolt is added before each change, so the zero count shows that this change removed
        // it.
        flange.AddBolt(CAxoBolt::CreateInstance());
        (flange.*change.set)(400.0f, change.orientation);
        EXPECT_EQ(flange.GetBoltCount(), 0) << change.name;
        // The getter is picked by comparing the member pointer with SetFlangeSize, so the check
        // reads back the value that was just set.
        EXPECT_EQ((change.set == &CAxoFlange::SetFlangeSize
                       ? flange.GetFlangeSize(change.orientation, true)
                       : flange.GetBoltDistance(change.orientation, true)),
                  400.0f)
            << change.name;
    }
}

TEST(CAxoSoftFootTest, MeasuredValuesAreKeptPerMillimetreOfFeetDistance)
{
    CAxoSoftFoot softFoot;
    // The first value sets the feet distance to 400 mm; measured values are kept per millimetre of
    // it.
    softFoot.SetFirstValue(400.0f, true);
    // Right front (index 0) is given 0.0005 per mm and marked measured; reading it back as a
    // height gives 0.0005 * 400 = 0.2.
    softFoot.SetMeasuredValue(CAxoSoftFoot::FootRightFront, 0.0005f, true, true);
    // Left rear (index 3) is given a height of 0.1 and is not marked measured; it is stored as 0.1
    // / 400 = 0.00025 per mm.
    softFoot.SetMeasuredValue(CAxoSoftFoot::FootLeftRear, 0.1f, false, false);
    EXPECT_FLOAT_EQ(softFoot.GetMeasuredValue(0, true), 0.0005f);
    EXPECT_FLOAT_EQ(softFoot.GetMeasuredValue(0, false), 0.2f);
    EXPECT_TRUE(softFoot.IsMeasured(0));
    EXPECT_FLOAT_EQ(softFoot.GetMeasuredValue(3, true), 0.00025f);
    EXPECT_FALSE(softFoot.IsMeasured(3));
    EXPECT_EQ(softFoot.GetMeasuredValue(1, true), U) << "never measured";
    EXPECT_EQ(softFoot.GetMeasuredValue(4, true), U) << "no such foot";

    // With the feet distance undefined, per-mm values survive, but heights cannot be derived, so
    // they read as U.
    softFoot.SetFirstValue(U, true);
    EXPECT_FLOAT_EQ(softFoot.GetMeasuredValue(0, true), 0.0005f);
    EXPECT_EQ(softFoot.GetMeasuredValue(0, false), U) << "no height without a feet distance";
    // A height given while there is no distance cannot be converted, so foot 2 stays undefined.
    softFoot.SetMeasuredValue(2, 0.1f, false, true);
    EXPECT_EQ(softFoot.GetMeasuredValue(2, true), U);

    // Feeler gauge values are addressed by two indices; pair (1, 3) is set, (1, 2) is unset and
    // gives U, and (1, 4) is out of range.
    softFoot.SetFeelerGageValue(1, 3, 0.05f, true, true);
    EXPECT_EQ(softFoot.GetFeelerGageValue(1, 3), 0.05f);
    EXPECT_TRUE(softFoot.IsFeelerGageValid(1, 3));
    EXPECT_EQ(softFoot.GetFeelerGageValue(1, 2), U);
    EXPECT_FALSE(softFoot.IsFeelerGageValid(1, 4));
}

TEST(CAxoToleranceTest, EachKindKeepsItsDataAndItsCouplingPart)
{
    CAxoCoupling coupling;
    coupling.SetCouplingType(CAxoBaseCoupling::CplTypeSpacerShaft);
    coupling.SetCouplingMode(CAxoBaseCoupling::CplModeAngleOffsetB);
    coupling.SetDiameter(180.0f, true);
    coupling.SetDistance(500.0f, true);

    CAxoTolerance& tolerance = coupling.GetTolerance();
    // SetValues copies the coupling's mode and distance into the tolerance's max-value coupling
    // part and keeps the two limits.
    tolerance.SetValues(coupling, 0.08f, 0.05f, true);
    // SetVelocity copies the coupling's diameter into the sliding part along with both velocity
    // values.
    tolerance.SetVelocity(coupling, 1500.0f, 12.5f, true);
    tolerance.SetToleranceType(CAxoTolerance::ToleranceSlidingFriction);
    EXPECT_EQ(tolerance.GetMaxValueCoupling().GetCouplingMode(), CAxoBaseCoupling::CplModeAngleOffsetB);
    EXPECT_EQ(tolerance.GetMaxValueCoupling().GetDistance(true), 500.0f);
    EXPECT_EQ(tolerance.GetFirstValue(), 0.08f);
    EXPECT_EQ(tolerance.GetSecondValue(), 0.05f);
    EXPECT_EQ(tolerance.GetSlidingCoupling().GetDiameter(true), 180.0f);
    EXPECT_EQ(tolerance.GetVelocityRPM(), 1500.0f);
    EXPECT_EQ(tolerance.GetVelocity(), 12.5f);
    // The stored part is a base coupling, not a full coupling, so only the base data is copied.
    EXPECT_EQ(tolerance.GetMaxValueCoupling().GetKindId(), CAxoKind::BaseCoupling);

    // The coupling part may be the tolerance's own.
    tolerance.SetValues(tolerance.GetMaxValueCoupling(), 0.1f, U, true);
    // Passing the tolerance's own part must not lose its distance, and an undefined second limit
    // is stored as U.
    EXPECT_EQ(tolerance.GetMaxValueCoupling().GetDistance(true), 500.0f);
    EXPECT_EQ(tolerance.GetSecondValue(), U);
}

TEST(CAxoToleranceTest, TableRowsInOrder)
{
    CAxoTolerance table;
    for (const float rpm : {750.0f, 1500.0f, 3000.0f})
    {
        CAxoTolElement* row = CAxoTolElement::CreateInstance();
        row->SetRPM(rpm);
        // The first value for orientation 0 is rpm / 1000, so the 750 row gives 0.75; orientation
        // 1 is left unset and reads as U.
        row->SetValues(0, rpm / 1000.0f, 0.1f);
        EXPECT_EQ(table.AddTableItem(row), 0);
    }
    ASSERT_EQ(table.GetTableItemCount(), 3);
    // Rows keep the order they were added in, and index 3 is past the end, so it gives nullptr.
    EXPECT_EQ(table.GetTableItem(2)->GetRPM(), 3000.0f);
    EXPECT_EQ(table.GetTableItem(0)->GetFirstValue(0), 0.75f);
    EXPECT_EQ(table.GetTableItem(0)->GetFirstValue(1), U);
    EXPECT_EQ(table.GetTableItem(3), nullptr);

    // The copy is deep: emptying the original leaves the copy's three rows.
    const CAxoTolerance copy = table;
    table.Empty();
    EXPECT_EQ(table.GetTableItemCount(), 0);
    EXPECT_EQ(copy.GetTableItemCount(), 3) << "a copy keeps its own rows";
}

TEST(CAxoCouplingTest, MeasurementsAndThePreparation)
{
    CAxoCoupling coupling;
    auto* manual = CAxoManualMeasurement::CreateInstance();
    auto* move = CAxoSensorMoveMeasurement::CreateInstance();
    coupling.AddMeasurement(manual);
    coupling.AddMeasurement(move);
    EXPECT_EQ(coupling.GetMeasurementCount(), 2);
    // Measurements keep the order they were added in.
    EXPECT_EQ(coupling.GetMeasurement(1), move);

    // The preparation is a separate slot from the list and starts out empty.
    EXPECT_EQ(coupling.GetMeasurementPreparation(), nullptr);
    auto* wexfold = CAxoWexfoldMeasurement::CreateInstance();
    // Only the laser-to-reference distance is set, so the prism distance must read as undefined.
    wexfold->SetDistanceLaserReference(CAxoValue(120.0f, CAxoUnit::TypeLength,
                                                 CAxoValue::SizeDimension, 0),
                                       false);
    EXPECT_EQ(coupling.SetMeasurementPreparation(wexfold), 0);
    // The manual measurement is already owned by the list and is refused as a preparation.
    EXPECT_EQ(coupling.SetMeasurementPreparation(manual), CAxoError::ErrorInvalidObject)
        << "already the list's";
    const auto* prepared = KindCast<CAxoWexfoldMeasurement>(coupling.GetMeasurementPreparation());
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->GetDistanceLaserReference().GetValue(true), 120.0f);
    EXPECT_FALSE(prepared->GetDistanceLaserPrism().IsDefined());

    // Copying the coupling clones the preparation: the pointer differs and the kind is the same.
    const CAxoCoupling copy = coupling;
    EXPECT_NE(copy.GetMeasurementPreparation(), wexfold);
    EXPECT_NE(KindCast<CAxoWexfoldMeasurement>(copy.GetMeasurementPreparation()), nullptr);
}

TEST(CAxoEllipseTest, PointsAndFit)
{
    CAxoEllipse ellipse;
    // Add builds a point from the angle with undefined values and enables it; AddPoint then
    // appends a prepared point that is disabled.
    ellipse.Add(U, U, U, U, 1.25f, true);
    auto* point = CAxoMeasPoint::CreateInstance();
    point->SetValue(1, 0, 0.3f);
    point->SetEnabled(false);
    EXPECT_EQ(ellipse.AddPoint(point), 0);
    ellipse.SetABK({1.0f, 2.0f}, {3.0f, 4.0f}, {5.0f, 6.0f});
    // CalcEllipse is expected to leave the A, B and K set just before it unchanged.
    ellipse.CalcEllipse();
    ASSERT_EQ(ellipse.GetPointCount(), 2);
    EXPECT_EQ(ellipse.GetPoint(0)->GetAngle(), 1.25f);
    EXPECT_EQ(ellipse.GetPoint(0)->GetValue(0, 0), U);
    EXPECT_TRUE(ellipse.GetPoint(0)->IsEnabled());
    EXPECT_EQ(ellipse.GetPoint(1)->GetValue(1, 0), 0.3f);
    EXPECT_FALSE(ellipse.GetPoint(1)->IsEnabled());
    CAxoComplex a;
    CAxoComplex b;
    CAxoComplex k;
    ellipse.GetABK(a, b, k);
    EXPECT_EQ(a, CAxoComplex(1.0f, 2.0f));
    EXPECT_EQ(k.Imag(), 6.0f) << "CalcEllipse keeps what was set";

    CAxoOstrelMeasurement measurement;
    // SetEllipse stores a copy, so the later SD change on the local ellipse does not reach the
    // measurement, whose SD stays undefined.
    measurement.SetEllipse(ellipse);
    ellipse.SetSD(0.5f);
    EXPECT_EQ(measurement.GetEllipse().GetPointCount(), 2);
    EXPECT_EQ(measurement.GetEllipse().GetSD(), U) << "the measurement holds a copy";
}
