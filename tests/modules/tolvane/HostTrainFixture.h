/*
 * Builds host-side shaft trains for tests from small inline builders, each making one value,
 * machine, fixation, coupling, tolerance or measurement. FullTrain joins them into four elements
 * and two history entries. Objects made with CreateInstance go straight into a container's Add
 * call, and the builders keep no pointer to them. Order matters in places: a coupling's own part
 * must be filled before FillTable copies it, and flange sizes must be set before bolts. Dated
 * objects take their times as offsets from TIME, and measurements link to the history entries
 * through the link ids 101 and 102 set in FillCommon.
 */
#pragma once

#include "CAxoBearing.h"
#include "CAxoCoupling.h"
#include "CAxoDialIndicatorMeasurement.h"
#include "CAxoFoot.h"
#include "CAxoManualMeasurement.h"
#include "CAxoOstrelMeasurement.h"
#include "CAxoSensorMoveMeasurement.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"
#include "CAxoWexfoldMeasurement.h"

#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>

// Host shaft trains for the conversions into the instrument. FullTrain holds
// every kind of host object with every field the conversions carry set to a
// value of its own; the builders make the parts of smaller trains.
//
// The full train, from left to right:
// - A "Motor, north": on two feet, V-shaped, with thermal growth and a soft
//   foot measurement;
// - B "Gearbox": on a flange with four bolts; coupling A-B short flexible,
//   angle and offset, targets on both sides, a tolerance table of three
//   rows, a dial-indicator and a manual measurement;
// - C "Turbine": in a full and a half bearing; coupling B-C a spacer shaft,
//   angle and offset B, a max-value tolerance, a move, an Ostrel and a
//   Wexfold measurement (which the instrument does not hold);
// - D "Generator": the static machine on three fixed feet; coupling C-D a
//   cardan shaft, angle only, a sliding-friction tolerance;
// and two history entries that the measurements link.
namespace HostTrainFixture
{
// The time every dated object of the full train is near.
constexpr std::time_t TIME = 1709622400;

inline CAxoValue Length(float mm)
{
    return CAxoValue(mm, CAxoUnit::TypeLength, CAxoValue::SizeDimension, 0);
}

// Wraps degrees as a position-angle value. The V-shape angles and the bearing points use it.
inline CAxoValue PositionAngle(float degree)
{
    return CAxoValue(degree, CAxoUnit::TypePositionAngle, CAxoValue::SizeDimension, 0);
}

// A new element, free for a train to take, with a copy of machine and the
// coupling on its left (null for none).
inline CAxoShaftTrainElement* Element(const CAxoMachine& machine, CAxoCoupling* coupling,
                                      float distanceLeft, float distanceRight)
{
    // The coupling pointer, null or not, goes to SetCoupling. FullTrain passes null only for the
    // leftmost element.
    CAxoShaftTrainElement* element = CAxoShaftTrainElement::CreateInstance();
    element->SetMachine(machine);
    element->SetCoupling(coupling);
    // Ends without a neighbour get CAxoSettings::UNDEFINED from FullTrain: A's left and D's right.
    element->SetDistance(distanceLeft, CAxoSettings::SideLeft);
    element->SetDistance(distanceRight, CAxoSettings::SideRight);
    return element;
}

// A machine of the picture and mounting given, without fixations.
inline CAxoMachine Machine(const std::wstring& name, int pictureType, int pictureSubType,
                           int mountingType)
{
    CAxoMachine machine;
    machine.SetName(name);
    machine.SetMachinePictureType(pictureType, pictureSubType);
    machine.SetMachineMountingType(mountingType);
    return machine;
}

// A machine on feet at the positions given (the first one's stays
// undefined, as the host keeps it).
inline CAxoMachine FootMachine(const std::wstring& name, std::initializer_list<float> positions,
                               bool fixed)
{
    // Starts with picture 0/0. MotorA and GeneratorD replace it afterwards.
    CAxoMachine machine = Machine(name, 0, 0, CAxoMachine::MountingFoot);
    bool first = true;
    // The first value is read but never applied. {0, 400} gives feet at undefined and 400, and {0,
    // 300, 650} gives feet at undefined, 300 and 650.
    for (const float position : positions)
    {
        CAxoFoot* foot = CAxoFoot::CreateInstance();
        if (!first)
            foot->SetPosition(position, true);
        // Every foot gets the same fixed flag, so one machine's feet are either all fixed or all
        // free.
        foot->SetFixed(fixed);
        machine.AddFixation(foot);
        first = false;
    }
    return machine;
}

inline CAxoMachine MotorA()
{
    CAxoMachine machine = FootMachine(L"Motor, north", {0.0f, 400.0f}, false);
    // Overrides the 0/0 picture set by FootMachine.
    machine.SetMachinePictureType(10, 2);
    machine.SetPlacement(3);
    machine.SetAngleToBasement(2.5f, true);
    // Enables both feature groups whose values are set just below. The V-shape angles are set per
    // side and the thermal growth per front foot and index.
    machine.SetFlags(CAxoMachine::FlagVShape | CAxoMachine::FlagThermalGrowth);
    machine.SetVShapeAngle(PositionAngle(30.0f), CAxoSettings::SideLeft);
    machine.SetVShapeAngle(PositionAngle(45.5f), CAxoSettings::SideRight);
    machine.SetThermalGrowthLF(0.1f, 0, true);
    machine.SetThermalGrowthLF(0.2f, 1, true);
    machine.SetThermalGrowthRF(0.3f, 0, true);
    machine.SetThermalGrowthRF(-0.4f, 1, true);
    CAxoSoftFoot* softFoot = CAxoSoftFoot::CreateInstance();
    softFoot->SetFirstValue(400.0f, true);
    softFoot->SetSecondValue(0.05f, true);
    // TIME + 89 keeps the soft-foot time apart from the measurement times, which are TIME + 1 to
    // TIME + 5.
    softFoot->SetTime(TIME + 89);
    // Each cell gets its own value, so swapped feet or gauges show up after a conversion. The
    // measured value is 0.0001·(foot+1), e.g. 0.0002 for foot 1. A feeler gauge reads
    // 0.01·(foot+1) + 0.001·gauge, e.g. foot 1, gauge 2 gives 0.022.
    for (int foot = 0; foot < CAxoSoftFoot::FEET; ++foot)
    {
        softFoot->SetMeasuredValue(foot, 0.0001f * static_cast<float>(foot + 1), true, true);
        for (int gauge = 0; gauge < CAxoSoftFoot::GAUGES; ++gauge)
            softFoot->SetFeelerGageValue(foot, gauge,
                                         0.01f * static_cast<float>(foot + 1) +
                                             0.001f * static_cast<float>(gauge),
                                         true, true);
    }
    machine.AddSoftFoot(softFoot);
    return machine;
}

inline CAxoFlange* Flange(int bolts)
{
    CAxoFlange* flange = CAxoFlange::CreateInstance();
    flange->SetFlangeShape(1);
    flange->SetBoltPattern(1);
    flange->SetViewDirection(true);
    // Index 0 and index 1 get different values (5 and −2), as do the sizes and bolt distances, so
    // a swap is visible.
    flange->SetShaftPosition(5.0f, 0);
    flange->SetShaftPosition(-2.0f, 1);
    flange->SetFlangeSize(300.0f, 0);
    flange->SetFlangeSize(320.0f, 1);
    flange->SetBoltDistance(250.0f, 0);
    flange->SetBoltDistance(270.0f, 1);
    // The bolts come after the sizes, whose change removes them.
    for (int i = 0; i < bolts; ++i)
    {
        CAxoBolt* bolt = CAxoBolt::CreateInstance();
        // i % 4 places the bolts at 45, 135, 225 and 315 degrees. Each further group of four adds
        // one degree and 1 to the radius: with eight bolts, bolt 5 sits at 46° and radius 126.
        // Flange(4) gives one group at radius 125, numbered 1 to 4.
        bolt->SetAngle(45.0f + 90.0f * static_cast<float>(i % 4) + static_cast<float>(i / 4));
        bolt->SetRadius(125.0f + static_cast<float>(i / 4), true);
        bolt->SetNumber(i + 1);
        flange->AddBolt(bolt);
    }
    return flange;
}

inline CAxoMachine GearboxB()
{
    CAxoMachine machine = Machine(L"Gearbox", 1, 0, CAxoMachine::MountingFlange);
    machine.SetPlacement(1);
    machine.AddFixation(Flange(4));
    return machine;
}

inline CAxoBearing* Bearing(float position, bool full, std::initializer_list<float> points)
{
    CAxoBearing* bearing = CAxoBearing::CreateInstance();
    // Accepts UNDEFINED as the position, which TurbineC uses for its first bearing.
    bearing->SetPosition(position, true);
    bearing->SetFullBearing(full);
    // Each angle becomes one bearing point in list order. TurbineC gives three points to the full
    // bearing and two to the half bearing.
    for (const float angle : points)
    {
        CAxoBearingPoint* point = CAxoBearingPoint::CreateInstance();
        point->SetValue(PositionAngle(angle));
        bearing->AddBearingPoint(point, true, false);
    }
    return bearing;
}

inline CAxoMachine TurbineC()
{
    CAxoMachine machine = Machine(L"Turbine", 9, 1, CAxoMachine::MountingBearing);
    machine.SetPlacement(3);
    machine.AddFixation(Bearing(CAxoSettings::UNDEFINED, true, {90.0f, 180.0f, 270.0f}));
    machine.AddFixation(Bearing(600.0f, false, {100.0f, 200.0f}));
    return machine;
}

inline CAxoMachine GeneratorD()
{
    // The host marks the fixations of its reference machine fixed.
    CAxoMachine machine = FootMachine(L"Generator", {0.0f, 300.0f, 650.0f}, true);
    machine.SetMachinePictureType(3, 0);
    machine.SetReference(true, true);
    return machine;
}

// Works on any CAxoBaseCoupling. It fills the coupling itself, its target and the tolerance
// table's coupling alike, so those parts match.
inline void FillCouplingPart(CAxoBaseCoupling& coupling, int type, int mode, float diameter,
                             float distance)
{
    coupling.SetCouplingType(type);
    coupling.SetCouplingMode(mode);
    coupling.SetDiameter(diameter, true);
    coupling.SetDistance(distance, true);
}

inline void FillCommon(CAxoBaseMeasurement& measurement, int id, int mode, int referenceType,
                       bool selected)
{
    measurement.SetMeasurementID(id);
    // The time and history link both come from the id. The link is 101 + id % 2: ids 1, 3 and 5
    // link 102, ids 2 and 4 link 101.
    measurement.SetTime(TIME + id);
    measurement.SetMeasurementMode(mode);
    measurement.SetReferenceType(referenceType);
    measurement.Select(selected);
    measurement.SetHistoryLinkID(101 + id % 2);
    // Every measurement carries the same operator. The name contains a comma, which a text
    // conversion must keep.
    measurement.SetOperatorName(L"Smith, J.");
}

inline CAxoDialIndicatorMeasurement* DialIndicator()
{
    auto* dial = CAxoDialIndicatorMeasurement::CreateInstance();
    FillCommon(*dial, 1, 6, CAxoBaseMeasurement::ReferenceTypeEndB, true);
    // Position p reads 0.01·p on gauge 0 and −0.02·p on gauge 1, so position 0 reads zero on both.
    for (int position = 0; position < 4; ++position)
    {
        dial->SetReading(position, 0, 0.01f * static_cast<float>(position), true);
        dial->SetReading(position, 1, -0.02f * static_cast<float>(position), true);
    }
    dial->SetMethod(3);
    // Three distinct distances (100, 150, 200) keep the three setup distances from being confused
    // with one another.
    dial->SetDistance(CAxoDialIndicatorMeasurement::DistanceIndicatorToCoupling, 100.0f, true);
    dial->SetDistance(CAxoDialIndicatorMeasurement::DistanceIndicatorToCentreLine, 150.0f, true);
    dial->SetDistance(CAxoDialIndicatorMeasurement::DistanceReverseIndicator, 200.0f, true);
    dial->SetSag(0, 0.02f, true);
    dial->SetSag(1, 0.03f, true);
    return dial;
}

inline CAxoManualMeasurement* Manual()
{
    auto* manual = CAxoManualMeasurement::CreateInstance();
    // Id 2 with selected false: link 101 and a time of TIME + 2.
    FillCommon(*manual, 2, CAxoBaseMeasurement::MeasurementModeManual,
               CAxoBaseMeasurement::ReferenceTypeMiddle, false);
    manual->SetAngularity(0, 0.5f);
    manual->SetOffset(0, 0.02f);
    manual->SetAngularity(1, -0.25f);
    manual->SetOffset(1, -0.03f);
    return manual;
}

inline void FillSensor(CAxoSensorBaseMeasurement& measurement, const std::wstring& serialNumber,
                       float distance)
{
    // Serial 0 is "L-1" for every sensor measurement, and serial 1 differs per kind. "SN 12,5"
    // contains a comma and a space.
    measurement.SetSerialNumber(0, L"L-1");
    measurement.SetSerialNumber(1, serialNumber);
    measurement.SetAveraging(5);
    measurement.SetDistanceSensorReference(distance, true);
}

inline CAxoSensorMoveMeasurement* Move()
{
    auto* move = CAxoSensorMoveMeasurement::CreateInstance();
    FillCommon(*move, 3, CAxoBaseMeasurement::MeasurementModeMove,
               CAxoBaseMeasurement::ReferenceTypeEndA, true);
    FillSensor(*move, L"SN 12,5", 180.0f);
    move->SetAngularity(0, 0.3f);
    move->SetOffset(0, 0.05f);
    move->SetAngularity(1, -0.4f);
    move->SetOffset(1, 0.06f);
    return move;
}

inline CAxoOstrelMeasurement* Ostrel()
{
    auto* ostrel = CAxoOstrelMeasurement::CreateInstance();
    FillCommon(*ostrel, 4, 4, CAxoBaseMeasurement::ReferenceTypeMiddle, false);
    FillSensor(*ostrel, L"O-0815", 210.0f);
    ostrel->SetLaserPosition(CAxoSensorBaseMeasurement::LaserPositionReversed);
    ostrel->SetTrainBasementAngle(1.5f);
    ostrel->SetSensorConstant(18.48f);
    CAxoEllipse ellipse;
    ellipse.SetSD(0.002f);
    // Eight points around the shaft, every 45 degrees (in rad), the last one
    // left out of the fit.
    for (int i = 0; i < 8; ++i)
    {
        // For step i the values are 0.1i, −0.05i, 0.02i and 0.3 − 0.01i. At i = 2 that gives 0.2,
        // −0.1, 0.04 and 0.28 at about 1.571 rad. The flag i != 7 is false only for the eighth
        // point.
        const float angle = 0.785398163f * static_cast<float>(i);
        const float step = static_cast<float>(i);
        ellipse.Add(0.1f * step, -0.05f * step, 0.02f * step, 0.3f - 0.01f * step, angle, i != 7);
    }
    // Three distinct pairs, so each of the three ellipse parameter pairs can be told apart.
    ellipse.SetABK({1.0f, 2.0f}, {3.0f, 4.0f}, {5.0f, 6.0f});
    ostrel->SetEllipse(ellipse);
    return ostrel;
}

inline CAxoWexfoldMeasurement* Wexfold()
{
    auto* wexfold = CAxoWexfoldMeasurement::CreateInstance();
    // Id 5 is selected and links 102.
    FillCommon(*wexfold, 5, 5, CAxoBaseMeasurement::ReferenceTypeMiddle, true);
    FillSensor(*wexfold, L"W-1", 90.0f);
    wexfold->SetDistanceTerm(0.75f);
    return wexfold;
}

// A tolerance table in the coupling part's mode: rows at 750, 1500 and 3000
// RPM, level 1 wider than level 2.
inline void FillTable(CAxoTolerance& tolerance, const CAxoBaseCoupling& coupling)
{
    // Must run after the coupling part is filled, since the table coupling copies its type, mode,
    // diameter and distance. For CouplingAB that copies the undefined distance too.
    tolerance.SetVector(true);
    tolerance.SetName(L"Short flexible, 50 Hz");
    tolerance.SetComment(L"shop standard, 2024");
    tolerance.SetInterpolationType(2);
    FillCouplingPart(tolerance.GetTableCoupling(), coupling.GetCouplingType(),
                     coupling.GetCouplingMode(), coupling.GetDiameter(true),
                     coupling.GetDistance(true));
    const struct
    {
        float rpm;
        float angle1;
        float offset1;
        float angle2;
        float offset2;
    } rows[] = {{750.0f, 0.13f, 0.1f, 0.09f, 0.06f},
                {1500.0f, 0.07f, 0.05f, 0.05f, 0.03f},
                {3000.0f, 0.04f, 0.03f, 0.03f, 0.02f}};
    // Each row becomes one table item: index 0 takes the level 1 angle and offset, index 1 the
    // level 2 ones. At 750 RPM that is 0.13/0.1 and 0.09/0.06.
    for (const auto& row : rows)
    {
        CAxoTolElement* item = CAxoTolElement::CreateInstance();
        item->SetRPM(row.rpm);
        item->SetValues(0, row.angle1, row.offset1);
        item->SetValues(1, row.angle2, row.offset2);
        tolerance.AddTableItem(item);
    }
}

inline CAxoCoupling* CouplingAB()
{
    CAxoCoupling* coupling = CAxoCoupling::CreateInstance();
    FillCouplingPart(*coupling, CAxoBaseCoupling::CplTypeShortFlexible,
                     CAxoBaseCoupling::CplModeAngleOffset, 200.0f, CAxoSettings::UNDEFINED);
    // Enables both the targets and the tolerance, so both are filled below.
    coupling->SetTargetsEnabled(true);
    coupling->SetToleranceEnabled(true);
    CAxoTarget& target = coupling->GetTarget();
    FillCouplingPart(target, CAxoBaseCoupling::CplTypeShortFlexible,
                     CAxoBaseCoupling::CplModeAngleOffset, 200.0f, CAxoSettings::UNDEFINED);
    // Four distinct target pairs. The (1, 0) pair is the negative of the (0, 0) pair.
    target.SetTargets(0, 0, 0.05f, 0.01f);
    target.SetTargets(0, 1, 0.06f, 0.02f);
    target.SetTargets(1, 0, -0.05f, -0.01f);
    target.SetTargets(1, 1, 0.07f, 0.03f);
    CAxoTolerance& tolerance = coupling->GetTolerance();
    tolerance.SetToleranceType(CAxoTolerance::ToleranceTable);
    // 1500 RPM matches the middle table row.
    tolerance.SetRPM(1500.0f, true);
    FillTable(tolerance, *coupling);
    coupling->AddMeasurement(DialIndicator());
    coupling->AddMeasurement(Manual());
    return coupling;
}

inline CAxoCoupling* CouplingBC()
{
    CAxoCoupling* coupling = CAxoCoupling::CreateInstance();
    FillCouplingPart(*coupling, CAxoBaseCoupling::CplTypeSpacerShaft,
                     CAxoBaseCoupling::CplModeAngleOffsetB, 180.0f, 500.0f);
    coupling->SetTargetsEnabled(true);
    // The tolerance is disabled here but still gets a type, RPM and values. This covers a disabled
    // tolerance that carries data.
    coupling->SetToleranceEnabled(false);
    CAxoTarget& target = coupling->GetTarget();
    FillCouplingPart(target, CAxoBaseCoupling::CplTypeSpacerShaft,
                     CAxoBaseCoupling::CplModeAngleOffsetB, 180.0f, 500.0f);
    // The (0, x) and (1, x) pairs are identical here, unlike the pairs in CouplingAB.
    target.SetTargets(0, 0, 0.2f, 0.1f);
    target.SetTargets(0, 1, -0.1f, 0.05f);
    target.SetTargets(1, 0, 0.2f, 0.1f);
    target.SetTargets(1, 1, -0.1f, 0.05f);
    CAxoTolerance& tolerance = coupling->GetTolerance();
    tolerance.SetToleranceType(CAxoTolerance::ToleranceMaxValue);
    tolerance.SetRPM(3000.0f, true);
    // Max values 0.07 and 0.04 are set against this coupling's own mode.
    tolerance.SetValues(*coupling, 0.07f, 0.04f, true);
    coupling->AddMeasurement(Move());
    coupling->AddMeasurement(Ostrel());
    coupling->AddMeasurement(Wexfold());
    return coupling;
}

inline CAxoCoupling* CouplingCD()
{
    CAxoCoupling* coupling = CAxoCoupling::CreateInstance();
    FillCouplingPart(*coupling, CAxoBaseCoupling::CplTypeCardanShaft,
                     CAxoBaseCoupling::CplModeAngle, 150.0f, 800.0f);
    // The targets and tolerance enable flags are never set here, so CouplingCD keeps their
    // defaults.
    CAxoTolerance& tolerance = coupling->GetTolerance();
    tolerance.SetToleranceType(CAxoTolerance::ToleranceSlidingFriction);
    tolerance.SetRPM(1800.0f, true);
    // Sliding friction takes a speed, 1800, matching the RPM above, and a value of 12.5.
    tolerance.SetVelocity(*coupling, 1800.0f, 12.5f, true);
    return coupling;
}

inline std::unique_ptr<CAxoTrain> FullTrain()
{
    auto train = std::make_unique<CAxoTrain>();
    train->SetOrientation(1);
    train->SetShimMode(CAxoTrain::ShimMode2);
    // Marks the open outer ends of the train: A's left and D's right.
    constexpr float none = CAxoSettings::UNDEFINED;
    // Elements are appended on the right in the order A, B, C, D. Each coupling belongs to the
    // element on its right, so CouplingAB sits between A and B.
    train->AddTrainElement(Element(MotorA(), nullptr, none, 150.0f), CAxoSettings::SideRight);
    train->AddTrainElement(Element(GearboxB(), CouplingAB(), 175.5f, 200.0f),
                           CAxoSettings::SideRight);
    train->AddTrainElement(Element(TurbineC(), CouplingBC(), 120.0f, 130.0f),
                           CAxoSettings::SideRight);
    train->AddTrainElement(Element(GeneratorD(), CouplingCD(), 90.0f, none),
                           CAxoSettings::SideRight);
    // Two entries, linked 101 and 102, matching the links FillCommon gives the measurements. They
    // are dated TIME and TIME + 3600.
    for (const auto& [name, offset, link] :
         {std::tuple{L"As found", 0, 101}, std::tuple{L"As left", 3600, 102}})
    {
        CAxoHistoryEntry* entry = CAxoHistoryEntry::CreateInstance();
        entry->SetName(name);
        entry->SetTime(TIME + offset);
        entry->SetLinkID(link);
        train->AddHistoryEntry(entry);
    }
    return train;
}
} // namespace HostTrainFixture
