/*
 * Builds a two-element shaft train with fields set away from their defaults. The first element is
 * a foot-mounted machine. The last is a flange-and-bearing machine that carries the coupling. The
 * coupling holds its own target and tolerance, one tolerance table row, five measurements of
 * different kinds and a separate preparation measurement. Shared fillers give the coupling, its
 * target and the tolerance table coupling the same part settings. They also give each measurement
 * common fields derived from its id.
 */
#include "FullTrain.h"

#include "CAxoBearing.h"
#include "CAxoCoupling.h"
#include "CAxoDialIndicatorMeasurement.h"
#include "CAxoFoot.h"
#include "CAxoManualMeasurement.h"
#include "CAxoOstrelMeasurement.h"
#include "CAxoSensorMoveMeasurement.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoWexfoldMeasurement.h"

namespace
{
// The V shape and thermal growth flags are both set, and each has values for indexes 0 and 1, so
// every flagged feature has data.
CAxoMachine FootMachine()
{
    CAxoMachine machine;
    machine.SetName(L"Motor");
    machine.SetMachinePictureType(10, 1);
    machine.SetPlacement(1);
    machine.SetAngleToBasement(2.5f, true);
    machine.SetFlags(CAxoMachine::FlagVShape | CAxoMachine::FlagThermalGrowth);
    machine.SetVShapeAngle(CAxoValue(30.0f, CAxoUnit::TypePositionAngle, CAxoValue::SizeDimension, 0),
                           0);
    machine.SetVShapeAngle(CAxoValue(45.0f, CAxoUnit::TypePositionAngle, CAxoValue::SizeDimension, 0),
                           1);
    machine.SetReference(true, false);
    machine.SetThermalGrowthLF(0.1f, 0, true);
    machine.SetThermalGrowthLF(0.2f, 1, true);
    machine.SetThermalGrowthRF(0.3f, 0, true);
    machine.SetThermalGrowthRF(0.4f, 1, true);
    machine.SetMachineMountingType(CAxoMachine::MountingFoot);
    // Foot positions go through the text setter as "0" and "250"; only the foot at 0 is fixed.
    for (const float position : {0.0f, 250.0f})
    {
        CAxoFoot* foot = CAxoFoot::CreateInstance();
        foot->GetPosition().SetValue(std::to_wstring(static_cast<int>(position)), false);
        foot->SetFixed(position == 0.0f);
        machine.AddFixation(foot);
    }
    CAxoSoftFoot* softFoot = CAxoSoftFoot::CreateInstance();
    softFoot->SetFirstValue(400.0f, true);
    softFoot->SetSecondValue(0.05f, true);
    softFoot->SetTime(1709622489);
    // The measured value is 0.0001 × (foot + 1), so foot 2 gets 0.0003 and is the only foot whose
    // last flag is false.
    for (int foot = 0; foot < CAxoSoftFoot::FEET; ++foot)
    {
        softFoot->SetMeasuredValue(foot, 0.0001f * static_cast<float>(foot + 1), true, foot != 2);
        softFoot->SetFeelerGageValue(foot, foot, 0.01f * static_cast<float>(foot + 1), true, true);
    }
    machine.AddSoftFoot(softFoot);
    return machine;
}

CAxoMachine FlangeMachine()
{
    CAxoMachine machine;
    machine.SetName(L"Pump, north");
    machine.SetMachinePictureType(9, 1);
    machine.SetPlacement(3);
    machine.SetMachineMountingType(CAxoMachine::MountingBearing);
    // Shaft positions, flange sizes and bolt distances are each set for index 0 and 1 with
    // different numbers.
    CAxoFlange* flange = CAxoFlange::CreateInstance();
    flange->SetFlangeShape(1);
    flange->SetBoltPattern(2);
    flange->SetBoltArrangement(true);
    flange->SetViewDirection(true);
    flange->SetShaftPosition(5.0f, 0);
    flange->SetShaftPosition(-2.0f, 1);
    flange->SetFlangeSize(300.0f, 0);
    flange->SetFlangeSize(320.0f, 1);
    flange->SetBoltDistance(250.0f, 0);
    flange->SetBoltDistance(270.0f, 1);
    flange->SetTrueShape(1, false);
    CAxoBolt* bolt = CAxoBolt::CreateInstance();
    bolt->SetAngle(45.0f);
    bolt->SetRadius(125.0f, true);
    bolt->SetNumber(1);
    flange->AddBolt(bolt);
    machine.AddFixation(flange);
    CAxoBearing* bearing = CAxoBearing::CreateInstance();
    bearing->SetPosition(600.0f, true);
    bearing->SetFullBearing(true);
    CAxoBearingPoint* point = CAxoBearingPoint::CreateInstance();
    point->SetValue(CAxoValue(135.0f, CAxoUnit::TypePositionAngle, CAxoValue::SizeDimension, 0));
    bearing->AddBearingPoint(point, true, false);
    machine.AddFixation(bearing);
    return machine;
}

// The same part settings go to three couplings: the coupling itself, its target and the tolerance
// table coupling.
void FillCouplingPart(CAxoBaseCoupling& coupling)
{
    coupling.SetCouplingType(CAxoBaseCoupling::CplTypeSpacerShaft);
    coupling.SetCouplingMode(CAxoBaseCoupling::CplModeAngleOffsetB);
    coupling.SetDiameter(180.0f, true);
    coupling.GetDistance().SetValue(L"500", false);
}

// Every field comes from id so the measurements differ: time and mode shift with id, the link is
// 100 + id, and only odd ids are selected, so ids 1, 7 and 5 are selected while 8 and 4 are not.
void FillCommon(CAxoBaseMeasurement& measurement, int id)
{
    measurement.SetMeasurementID(id);
    measurement.SetTime(1709622400 + id);
    measurement.SetMeasurementMode(id);
    measurement.SetReferenceType(CAxoBaseMeasurement::ReferenceTypeMiddle);
    measurement.Select(id % 2 == 1);
    measurement.SetHistoryLinkID(100 + id);
    measurement.SetOperatorName(L"Ada");
    measurement.SetAngularity(0, 0.5f);
    measurement.SetOffset(1, -0.02f);
}

// Sensor fields shared by the move, ostrel and wexfold measurements, including an ellipse with SD,
// one point and its ABK pairs.
void FillSensor(CAxoSensorBaseMeasurement& measurement)
{
    measurement.SetSerialNumber(1, L"S-4711");
    measurement.SetAveraging(3);
    measurement.SetDistanceSensorReference(180.0f, true);
    measurement.SetLaserPosition(CAxoSensorBaseMeasurement::LaserPositionReversed);
    CAxoEllipse ellipse;
    ellipse.SetSD(0.002f);
    ellipse.Add(0.1f, 0.2f, 0.3f, 0.4f, 1.5f, true);
    ellipse.SetABK({1.0f, 2.0f}, {3.0f, 4.0f}, {5.0f, 6.0f});
    measurement.SetEllipse(ellipse);
}

CAxoCoupling* Coupling()
{
    CAxoCoupling* coupling = CAxoCoupling::CreateInstance();
    FillCouplingPart(*coupling);
    coupling->SetAngle(0.8f, 0);
    coupling->SetOffset(0.03f, 1);
    coupling->SetTargetsEnabled(true);
    coupling->SetToleranceEnabled(true);
    FillCouplingPart(coupling->GetTarget());
    coupling->GetTarget().SetTargets(0, 1, 0.1f, 0.2f);

    CAxoTolerance& tolerance = coupling->GetTolerance();
    tolerance.SetToleranceType(CAxoTolerance::ToleranceMaxValue);
    tolerance.SetRPM(1500.0f, true);
    tolerance.SetVector(true);
    tolerance.SetName(L"Table 50 Hz");
    tolerance.SetComment(L"shop standard");
    tolerance.SetInterpolationType(2);
    FillCouplingPart(tolerance.GetTableCoupling());
    CAxoTolElement* row = CAxoTolElement::CreateInstance();
    row->SetRPM(750.0f);
    row->SetValues(0, 0.09f, 0.06f);
    row->SetValues(1, 0.13f, 0.1f);
    tolerance.AddTableItem(row);
    // SetValues and SetVelocity take the coupling along with the numbers.
    tolerance.SetValues(*coupling, 0.07f, 0.04f, true);
    tolerance.SetVelocity(*coupling, 3000.0f, 12.5f, true);

    auto* dial = CAxoDialIndicatorMeasurement::CreateInstance();
    FillCommon(*dial, 1);
    dial->SetReading(2, 1, -0.12f, true);
    dial->SetMethod(3);
    dial->SetDistance(CAxoDialIndicatorMeasurement::DistanceReverseIndicator, 200.0f, true);
    dial->SetSag(0, 0.02f, true);
    coupling->AddMeasurement(dial);
    auto* manual = CAxoManualMeasurement::CreateInstance();
    FillCommon(*manual, 7);
    coupling->AddMeasurement(manual);
    auto* move = CAxoSensorMoveMeasurement::CreateInstance();
    FillCommon(*move, 8);
    FillSensor(*move);
    coupling->AddMeasurement(move);
    auto* ostrel = CAxoOstrelMeasurement::CreateInstance();
    FillCommon(*ostrel, 4);
    FillSensor(*ostrel);
    ostrel->SetTrainBasementAngle(1.5f);
    ostrel->SetSensorConstant(18.48f);
    coupling->AddMeasurement(ostrel);
    auto* wexfold = CAxoWexfoldMeasurement::CreateInstance();
    FillCommon(*wexfold, 5);
    FillSensor(*wexfold);
    wexfold->SetDistanceLaserReference(90.0f, true);
    wexfold->SetDistanceLaserPrism(CAxoValue::RES_LEN_ZERO, true);
    wexfold->SetDistanceTerm(0.75f);
    coupling->AddMeasurement(wexfold);
    // The preparation is a bare wexfold measurement with only the prism distance set; it gets
    // neither common nor sensor fields.
    auto* preparation = CAxoWexfoldMeasurement::CreateInstance();
    preparation->SetDistanceLaserPrism(35.0f, true);
    coupling->SetMeasurementPreparation(preparation);
    return coupling;
}
} // namespace

std::unique_ptr<CAxoTrain> FullTrain()
{
    auto train = std::make_unique<CAxoTrain>();
    train->SetOrientation(1);
    train->SetShimMode(CAxoTrain::ShimMode2);

    CAxoShaftTrainElement* first = CAxoShaftTrainElement::CreateInstance();
    first->SetMachine(FootMachine());
    first->SetPosition(CAxoShaftTrainElement::PositionFirst);
    // The first element's distance is on the right side and the last one's on the left, yet both
    // are added with SideRight.
    first->SetDistance(150.0f, CAxoSettings::SideRight);
    train->AddTrainElement(first, CAxoSettings::SideRight);

    CAxoShaftTrainElement* last = CAxoShaftTrainElement::CreateInstance();
    last->SetMachine(FlangeMachine());
    last->SetPosition(CAxoShaftTrainElement::PositionLast);
    last->SetDistance(175.5f, CAxoSettings::SideLeft);
    last->SetCoupling(Coupling());
    train->AddTrainElement(last, CAxoSettings::SideRight);

    CAxoHistoryEntry* entry = CAxoHistoryEntry::CreateInstance();
    entry->SetName(L"As found");
    entry->SetTime(1709622000);
    // 101 is 100 plus 1, the dial measurement's id, so the entry links to that measurement.
    entry->SetLinkID(101);
    train->AddHistoryEntry(entry);
    return train;
}
