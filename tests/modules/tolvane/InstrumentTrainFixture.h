#pragma once

#include "CBBaseCoupling.h"
#include "CBBearing.h"
#include "CBCoupling.h"
#include "CBDialGaugeMeasurement.h"
#include "CBFixation.h"
#include "CBFlange.h"
#include "CBMachine.h"
#include "CBManualMeasurement.h"
#include "CBMoveMeasurement.h"
#include "CBOstrelMeasurement.h"
#include "CBSFFeetState.h"
#include "CBSFFoot.h"
#include "CBTarget.h"
#include "CBToleranceMaxValue.h"
#include "CBToleranceSlidingFriction.h"
#include "CBToleranceTable.h"
#include "CBTrain.h"
#include "TolvaneSettingsTest.h"
#include "Undefined.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <initializer_list>

// A full instrument shaft train, for the conversions and their round trip:
//
//   [C] Motor - C0 - Pump, north - C1 - Gearbox - C2 - Fan
//
// - Motor: the static machine (unless asked otherwise) on two feet, with V-shape, thermal growth and
//   one soft-foot state of four feet with feeler gauges.
// - Pump, north: a rectangular flange whose shaft centre lies off the
//   flange centre, with bolts kept in polar and in cartesian form.
// - Gearbox: a half bearing with its default support points (some outside
//   what a half bearing counts) and a full bearing, both with thermal growth.
// - Fan: three feet; the last one fixed when the train has no static machine
//   (the model lets a train have either).
// - C0: a short flexible coupling shown as angle and offset, with targets on
//   both sides (angle and offset too), a tolerance table (first row 750 RPM), and one measurement
//   of every kind the Tolvane module converts, plus a Tessary measurement
//   that it does not; measurements link the two history labels.
// - C1: a spacer shaft with a maximum-value tolerance of angle and offset B.
// - C2: a cardan shaft with a sliding-friction tolerance.
// The leading coupling [C] gives the shape C M C M ...; without it the train
// is M C M ... Every step the model refuses answers false.
namespace InstrumentTrain
{
// Element indexes without the leading coupling.
inline constexpr int MOTOR = 0;
inline constexpr int C0 = 1;
inline constexpr int PUMP = 2;
inline constexpr int C1 = 3;
inline constexpr int GEARBOX = 4;
inline constexpr int C2 = 5;
inline constexpr int FAN = 6;
inline constexpr int MACHINES = 4;

inline constexpr double SHAFT_CENTRE_X = 5.0;
inline constexpr double SHAFT_CENTRE_Y = -2.0;
inline constexpr double FEET_DISTANCE = 400.0;

inline const QDateTime& MeasuredAt()
{
    static const QDateTime time(QDate(2023, 5, 4), QTime(10, 30), Qt::UTC);
    return time;
}

inline QString Text(double value)
{
    return QString::number(value);
}

// Name, type, picture variant and the distances to the couplings (those
// given).
inline void Describe(CBMachine& machine, const QString& name, int type, int pictureVariant,
                     double left, double right)
{
    machine.SetName(name, true);
    machine.SetMachineType(static_cast<CBMachine::EMachineType>(type));
    machine.SetPictureVariant(pictureVariant);
    if (left != UNDEFINED_DOUBLE)
        machine.SetDistanceLeft(left, Text(left));
    if (right != UNDEFINED_DOUBLE)
        machine.SetDistanceRight(right, Text(right));
}

inline bool AddFeet(CBMachine& machine, std::initializer_list<double> distances)
{
    int index = 0;
    for (double distance : distances)
    {
        CBFixation* foot = machine.AddFixation(index, CBFixation::TypeFoot);
        if (!foot)
            return false;
        if (index++ > 0)
            foot->SetDistance(distance, Text(distance));
    }
    return true;
}

inline bool BuildMotor(CBMachine& motor)
{
    Describe(motor, QStringLiteral("Motor"), 8, 0, UNDEFINED_DOUBLE, 150.0);
    if (!AddFeet(motor, {0.0, FEET_DISTANCE}))
        return false;
    motor.SetAngleToBasement(2.5, QStringLiteral("2.5"));
    motor.SetVShape(true);
    motor.SetVShapeAngleLeft(30.0, QStringLiteral("30"));
    motor.SetVShapeAngleRight(40.0, QStringLiteral("40"));
    motor.SetThermalGrowth(true);
    motor.GetFixation(0)->SetThermalGrowthVertical(0.1, QStringLiteral("0.1"));
    motor.GetFixation(0)->SetThermalGrowthHorizontal(0.05, QStringLiteral("0.05"));
    motor.GetFixation(1)->SetThermalGrowthVertical(0.2, QStringLiteral("0.2"));
    motor.GetFixation(1)->SetThermalGrowthHorizontal(-0.05, QStringLiteral("-0.05"));
    if (!motor.SetFeetStateCount(1))
        return false;
    CBSFFeetState* state = motor.GetFeetState(0);
    state->SetTolerance(0.05, QStringLiteral("0.05"));
    const double heights[2][2] = {{0.04, 0.08}, {0.0, 0.12}};
    for (int side = 0; side < 2; ++side)
    {
        for (int index = 0; index < 2; ++index)
        {
            CBSFFoot* foot = state->GetFoot(side, index);
            if (!foot)
                return false;
            for (int gauge = 0; gauge < CBSFFoot::FEELER_GAUGES; ++gauge)
            {
                const double reading = 0.01 * (gauge + 1) + 0.1 * side + 0.2 * index;
                foot->SetFeelerGaugeValue(gauge, reading, Text(reading));
            }
            state->SetMeasuredValue(side, index, heights[side][index]);
            foot->SetMeasured(side == 1);
        }
    }
    return true;
}

inline bool BuildPump(CBMachine& pump)
{
    Describe(pump, QStringLiteral("Pump, north"), 7, 1, 120.0, 130.0);
    auto* flange = static_cast<CBFlange*>(pump.AddFixation(0, CBFixation::TypeFlange));
    if (!flange)
        return false;
    flange->SetShape(CBFlange::ShapeRectangular);
    flange->SetMountType(CBFlange::MountRectangle);
    flange->SetViewDirection(1);
    if (!flange->SetFlangeSize(300.0, QStringLiteral("300"), 0) ||
        !flange->SetFlangeSize(320.0, QStringLiteral("320"), 1) ||
        !flange->SetBoltDistance(250.0, QStringLiteral("250"), 0) ||
        !flange->SetBoltDistance(270.0, QStringLiteral("270"), 1))
        return false;
    flange->DeleteAllBolts();
    flange->SetShaftPositionX(SHAFT_CENTRE_X, Text(SHAFT_CENTRE_X));
    flange->SetShaftPositionY(SHAFT_CENTRE_Y, Text(SHAFT_CENTRE_Y));
    // Around the shaft centre: two in polar form, one cartesian.
    if (!flange->AddBolt(45.0, 125.0, false) || !flange->AddBolt(225.0, 125.0, false) ||
        !flange->AddBolt(0.0, 100.0, true))
        return false;
    return true;
}

inline bool BuildGearbox(CBMachine& gearbox)
{
    Describe(gearbox, QStringLiteral("Gearbox"), 3, 0, 110.0, 140.0);
    for (int i = 0; i < 2; ++i)
    {
        auto* bearing = static_cast<CBBearing*>(gearbox.AddFixation(i, CBFixation::TypeBearing));
        if (!bearing)
            return false;
        bearing->SetThermalGrowthVertical(0.3 * (i + 1), Text(0.3 * (i + 1)));
        if (i == 0)
            continue;
        bearing->SetDistance(900.0, QStringLiteral("900"));
        bearing->SetBearingType(CBBearing::FullBearing);
        bearing->DeleteAllSupportPoints();
        if (!bearing->AddSupportPoint(30.0) || !bearing->AddSupportPoint(150.0))
            return false;
    }
    return true;
}

inline bool BuildFan(CBMachine& fan)
{
    Describe(fan, QStringLiteral("Fan"), 1, 1, 160.0, UNDEFINED_DOUBLE);
    if (!AddFeet(fan, {0.0, 250.0, 500.0}))
        return false;
    return true;
}

inline void SetMeasurementBase(CBBaseMeasurement& measurement, int minutes, bool selected)
{
    measurement.SetTime(MeasuredAt().addSecs(60 * minutes));
    measurement.SetOperatorName(QStringLiteral("Operator, %1").arg(minutes));
    measurement.SetSelected(selected);
}

// One measurement of each kind; the dial gauge and the move measurement are
// selected (so the first label links them), the others are not.
inline bool AddMeasurements(CBCoupling& coupling)
{
    auto* dial = qobject_cast<CBDialGaugeMeasurement*>(
        coupling.AddMeasurement(CBCoupling::MeasurementDialGauge, true));
    auto* manual = qobject_cast<CBManualMeasurement*>(
        coupling.AddMeasurement(CBCoupling::MeasurementManual, true));
    auto* move =
        qobject_cast<CBMoveMeasurement*>(coupling.AddMeasurement(CBCoupling::MeasurementMove, true));
    auto* ostrel = qobject_cast<CBOstrelMeasurement*>(
        coupling.AddMeasurement(CBCoupling::MeasurementOstrel, true));
    CBBaseMeasurement* tessary = coupling.AddMeasurement(CBCoupling::MeasurementTessary, true);
    if (!dial || !manual || !move || !ostrel || !tessary)
        return false;

    SetMeasurementBase(*dial, 0, true);
    dial->SetMethod(5);
    const double first[4] = {0.0, 0.1, 0.2, 0.1};
    const double second[4] = {0.0, -0.05, -0.1, -0.05};
    for (int p = 0; p < 4; ++p)
    {
        dial->SetFirstGaugeReading(p, first[p], Text(first[p]));
        dial->SetSecondGaugeReading(p, second[p], Text(second[p]));
    }
    const double distances[3] = {100.0, 50.0, 200.0};
    for (int d = 0; d < 3; ++d)
        dial->SetSetupDistance(d, distances[d], Text(distances[d]));
    dial->SetSag(0, 0.01, QStringLiteral("0.01"));
    dial->SetSag(1, 0.02, QStringLiteral("0.02"));

    SetMeasurementBase(*manual, 1, false);
    // Typed in as angle (mrad) and offset.
    CBBaseCoupling typed;
    typed.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset);
    if (!manual->SetFromCoupling(0.3, 0.04, 0, &typed) ||
        !manual->SetFromCoupling(-0.2, 0.01, 1, &typed))
        return false;

    SetMeasurementBase(*move, 2, true);
    move->SetSerialNumber(1, QStringLiteral("S-1234"));
    move->SetAveraging(5);
    move->SetDistFromSensorToCoupling(120.0, QStringLiteral("120"));
    move->SetAngularity(0, 0.0002);
    move->SetAngularity(1, -0.0001);
    move->SetOffset(0, 0.03);
    move->SetOffset(1, -0.02);

    SetMeasurementBase(*ostrel, 3, false);
    ostrel->SetMeasurementMode(3);
    ostrel->SetSerialNumber(1, QStringLiteral("O-77"));
    ostrel->SetAveraging(4);
    ostrel->SetDistFromSensorToCoupling(140.0, QStringLiteral("140"));
    ostrel->SetLaserPosition(1);
    ostrel->SetSensorConstant(1.5);
    for (int i = 0; i < 5; ++i)
    {
        const double angle = 30.0 + 60.0 * i;
        if (!ostrel->AddMeasuredPoint(0.01 * i, -0.02 * i, 0.03 * i + 0.01, 0.005 * i * i, angle))
            return false;
    }
    ostrel->SetTrainBasementAngle(2.0);
    ostrel->Calculate(true);

    SetMeasurementBase(*tessary, 4, false);
    return true;
}

inline bool BuildC0(CBCoupling& coupling)
{
    coupling.SetCouplingType(CBBaseCoupling::TypeShortFlexible);
    if (!coupling.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset))
        return false;
    coupling.SetCouplingDiameter(200.0, QStringLiteral("200"));
    coupling.SetRpm(750.0, QStringLiteral("750"));
    coupling.SetAngle(0.0004, 0);
    coupling.SetAngle(0.0, 1); // exactly 0: no result on the host
    coupling.SetOffset(0.05, 0);
    coupling.SetOffset(-0.03, 1);
    if (!coupling.SetTargetsEnabled(true))
        return false;
    CBTarget& target = coupling.GetTarget();
    if (!target.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset) ||
        !target.SetTargetValues(0.05, 0.02, 0, CBTarget::Side0) ||
        !target.SetTargetValues(0.1, -0.01, 1, CBTarget::Side1))
        return false;
    coupling.SetToleranceEnabled(true);
    coupling.SetToleranceType(CBTolerance::ToleranceTable);
    CBToleranceTable& table = coupling.GetToleranceTable();
    table.SetName(QStringLiteral("Plant table, north"));
    table.SetComment(QStringLiteral("Checked 2023"));
    table.SetInterpolationType(CBToleranceTable::InterpolationSteps);
    table.SetVector(true);
    if (!table.SetRows({{750, 0.0008, 0.1, 0.0004, 0.05},
                        {1500, 0.0006, 0.08, 0.0003, 0.04},
                        {3000, 0.0004, 0.05, 0.0002, 0.025}}))
        return false;
    return AddMeasurements(coupling);
}

inline bool BuildC1(CBCoupling& coupling)
{
    coupling.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
    if (!coupling.SetCouplingFormat(CBBaseCoupling::FormatAngleOffsetB))
        return false;
    coupling.SetCouplingDiameter(150.0, QStringLiteral("150"));
    coupling.SetCouplingLength(300.0, QStringLiteral("300"));
    coupling.SetRpm(1500.0, QStringLiteral("1500"));
    coupling.SetToleranceEnabled(true);
    coupling.SetToleranceType(CBTolerance::ToleranceMaxValue);
    CBToleranceMaxValue& limits = coupling.GetToleranceMaxValue();
    return limits.SetCouplingFormat(CBBaseCoupling::FormatAngleOffsetB) &&
           limits.SetValues(0.07, 0.05, 0);
}

inline bool BuildC2(CBCoupling& coupling)
{
    coupling.SetCouplingType(CBBaseCoupling::TypeCardanShaft);
    if (!coupling.SetCouplingFormat(CBBaseCoupling::FormatAngle))
        return false;
    coupling.SetCouplingDiameter(120.0, QStringLiteral("120"));
    coupling.SetRpm(3000.0, QStringLiteral("3000"));
    coupling.SetToleranceType(CBTolerance::ToleranceSlidingFriction);
    coupling.GetToleranceSlidingFriction().SetVelocity(6.0);
    return true;
}

template <class T>
T* ElementAt(CBTrain& train, int index)
{
    return qobject_cast<T*>(train.GetElementAt(index));
}

struct SOptions
{
    bool leadingCoupling = false;
    bool staticMotor = true;
};

// Fills an empty train; false at the first step the model refuses.
inline bool Build(CBTrain& train, const SOptions& options = {})
{
    for (int i = 0; i < MACHINES; ++i)
    {
        if (!train.AddMachineAt(train.GetElementCount()))
            return false;
    }
    train.SetOrientation(1);
    train.SetShimMode(1);
    auto* motor = ElementAt<CBMachine>(train, MOTOR);
    auto* pump = ElementAt<CBMachine>(train, PUMP);
    auto* gearbox = ElementAt<CBMachine>(train, GEARBOX);
    auto* fan = ElementAt<CBMachine>(train, FAN);
    auto* c0 = ElementAt<CBCoupling>(train, C0);
    auto* c1 = ElementAt<CBCoupling>(train, C1);
    auto* c2 = ElementAt<CBCoupling>(train, C2);
    if (!motor || !pump || !gearbox || !fan || !c0 || !c1 || !c2 || !BuildMotor(*motor) ||
        !BuildPump(*pump) || !BuildGearbox(*gearbox) || !BuildFan(*fan) || !BuildC0(*c0) ||
        !BuildC1(*c1) || !BuildC2(*c2))
        return false;
    // The first label links the selected measurements, the second all.
    if (!train.AddHistoryLabel(QStringLiteral("Aligned, first")))
        return false;
    for (int i = 0; i < c0->GetMeasurementCount(); ++i)
        c0->GetMeasurementAt(i)->SetSelected(true);
    if (!train.AddHistoryLabel(QStringLiteral("After the move")))
        return false;
    if (options.staticMotor)
        motor->SetStatic(true);
    else
        fan->GetFixation(2)->SetFixed(true);
    return !options.leadingCoupling || train.AddElementAt(CBTrainElement::ElementCoupling, 0);
}
} // namespace InstrumentTrain

// Tests on instrument trains run with the module's settings model.
using InstrumentTrainTest = TolvaneSettingsTest;
