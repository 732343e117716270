#pragma once

#include "CBCoupling.h"
#include "CBMachine.h"
#include "CBTrain.h"
#include "CBWexfoldMeasurement.h"
#include "InstrumentTrainFixture.h"

#include <QString>

// Caldrix shaft trains for the conversions both ways:
//
//   Motor - C0 - Pump - C1 - Fan
//
// - Motor and Pump as in the Tolvane instrument train (two feet with
//   V-shape, thermal growth and a soft-foot state; a rectangular flange
//   around an off-centre shaft); Motor is the static machine;
// - Fan: on two feet;
// - C0: a short flexible coupling with a tolerance table, the sensor
//   distances 120 and 250, and a move and a Wexfold measurement (mode 1,
//   with its fit, further value and reading angles);
// - C1: the Tolvane train's spacer shaft with a maximum-value tolerance,
//   and a Wexfold measurement of mode 2 whose laser reference is the
//   spacer's;
// and a history label that the selected measurements link.
namespace CaldrixTrain
{
inline constexpr int MOTOR = 0;
inline constexpr int C0 = 1;
inline constexpr int PUMP = 2;
inline constexpr int C1 = 3;
inline constexpr int FAN = 4;

// The fit (a, b and k, real then imaginary) and the further value.
inline constexpr double READINGS[CBWexfoldMeasurement::READING_COUNT] = {0.12, -0.04, 0.3,
                                                                        0.25, -1.5, 2.5, 0.75};
inline constexpr double ANGLES[] = {10.0, 100.0, 190.0, 280.0};

inline CBWexfoldMeasurement* AddWexfold(CBCoupling& coupling, int mode)
{
    auto* wexfold = qobject_cast<CBWexfoldMeasurement*>(
        coupling.AddMeasurement(CBCoupling::MeasurementWexfold, true));
    if (!wexfold)
        return nullptr;
    InstrumentTrain::SetMeasurementBase(*wexfold, 5, true);
    wexfold->SetMeasurementMode(mode);
    wexfold->SetSerialNumber(1, QStringLiteral("W-42"));
    wexfold->SetAveraging(6);
    wexfold->SetDistFromSensorToCoupling(110.0, QStringLiteral("110"));
    wexfold->SetDistFromSensorToLaser(260.0, QStringLiteral("260"));
    for (int i = 0; i < CBWexfoldMeasurement::READING_COUNT; ++i)
        wexfold->SetReading(i, READINGS[i]);
    for (const double angle : ANGLES)
        wexfold->AddAngle(angle);
    return wexfold;
}

inline bool BuildC0(CBCoupling& coupling)
{
    coupling.SetCouplingType(CBBaseCoupling::TypeShortFlexible);
    if (!coupling.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset))
        return false;
    coupling.SetCouplingDiameter(200.0, QStringLiteral("200"));
    coupling.SetRpm(750.0, QStringLiteral("750"));
    coupling.SetToleranceEnabled(true);
    coupling.SetToleranceType(CBTolerance::ToleranceTable);
    CBToleranceTable& table = coupling.GetToleranceTable();
    table.SetName(QStringLiteral("Plant table, north"));
    table.SetComment(QStringLiteral("Checked 2023"));
    if (!table.SetRows({{750, 0.0008, 0.1, 0.0004, 0.05}, {1500, 0.0006, 0.08, 0.0003, 0.04}}))
        return false;
    coupling.SetDistFromSensorToCoupling(120.0, QStringLiteral("120"));
    coupling.SetDistFromSensorToLaser(250.0, QStringLiteral("250"));
    auto* move =
        qobject_cast<CBMoveMeasurement*>(coupling.AddMeasurement(CBCoupling::MeasurementMove, true));
    if (!move)
        return false;
    InstrumentTrain::SetMeasurementBase(*move, 2, false);
    move->SetSerialNumber(1, QStringLiteral("S-1234"));
    move->SetAveraging(5);
    move->SetDistFromSensorToCoupling(120.0, QStringLiteral("120"));
    move->SetAngularity(0, 0.0002);
    move->SetAngularity(1, -0.0001);
    move->SetOffset(0, 0.03);
    move->SetOffset(1, -0.02);
    return AddWexfold(coupling, 1) != nullptr;
}

inline bool BuildC1(CBCoupling& coupling)
{
    if (!InstrumentTrain::BuildC1(coupling))
        return false;
    coupling.SetDistFromSensorToSpacer(400.0, QStringLiteral("400"));
    return AddWexfold(coupling, 2) != nullptr;
}

// Fills an empty train; false at the first step the model refuses.
inline bool Build(CBTrain& train)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!train.AddMachineAt(train.GetElementCount()))
            return false;
    }
    auto* motor = InstrumentTrain::ElementAt<CBMachine>(train, MOTOR);
    auto* pump = InstrumentTrain::ElementAt<CBMachine>(train, PUMP);
    auto* fan = InstrumentTrain::ElementAt<CBMachine>(train, FAN);
    auto* c0 = InstrumentTrain::ElementAt<CBCoupling>(train, C0);
    auto* c1 = InstrumentTrain::ElementAt<CBCoupling>(train, C1);
    if (!motor || !pump || !fan || !c0 || !c1 || !InstrumentTrain::BuildMotor(*motor) ||
        !InstrumentTrain::BuildPump(*pump) ||
        !BuildC0(*c0) || !BuildC1(*c1))
        return false;
    InstrumentTrain::Describe(*fan, QStringLiteral("Fan"), 1, 1, 160.0, UNDEFINED_DOUBLE);
    if (!InstrumentTrain::AddFeet(*fan, {0.0, 250.0}))
        return false;
    motor->SetStatic(true);
    // The label links the selected measurements.
    return train.AddHistoryLabel(QStringLiteral("Aligned, first"));
}
} // namespace CaldrixTrain
