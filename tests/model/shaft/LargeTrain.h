/*
 * Builds one fixed, fully populated train through the model's own setters, for tests and
 * benchmarks. Build first appends the machines, giving each one a fixation kind picked by its
 * index. It then walks every train element and fills only the couplings, numbering them in order.
 * Each helper returns false at the first refusal, and Build passes that false straight on.
 */
#pragma once

#include "CBBearing.h"
#include "CBBaseMeasurement.h"
#include "CBCoupling.h"
#include "CBFixation.h"
#include "CBFlange.h"
#include "CBMachine.h"
#include "CBTarget.h"
#include "CBToleranceTable.h"
#include "CBTrain.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The largest train the shaft settings allow (14 machines, 50 measurements a
// coupling), with every fixation kind, soft-foot states, targets, tolerances
// and measurements of every kind. Each step that the model refuses answers
// false, so a test or benchmark sees at once when the train is not whole.
namespace LargeTrain
{
inline constexpr int MACHINES = 14;
inline constexpr int MEASUREMENTS = 50;
inline constexpr int MEASUREMENT_KINDS = 6;

// The day moves on by one for each coupling and the clock by one minute per measurement from 08:00
// UTC, so the 50 measurements of a coupling run from 08:00 to 08:49.
inline QDateTime MeasuredAt(int coupling, int index)
{
    return QDateTime(QDate(2021, 3, 1 + coupling), QTime(8, 0).addSecs(60 * index), Qt::UTC);
}

inline bool AddFeet(CBMachine& machine, int index)
{
    for (int i = 0; i < 4; ++i)
    {
        CBFixation* foot = machine.AddFixation(i, CBFixation::TypeFoot);
        if (!foot)
            return false;
        // Only feet after the first get a distance; for machine 3, foot 2 gets 503.0 with the text
        // "503".
        if (i > 0)
            foot->SetDistance(250.0 * i + index, QString::number(250 * i + index));
    }
    // The soft-foot states are set only after all four feet exist.
    return machine.SetFeetStateCount(3);
}

inline bool AddFlange(CBMachine& machine, int index)
{
    // The cast assumes that a TypeFlange fixation is a CBFlange; the && chain stops at the first
    // setter that fails.
    auto* flange = static_cast<CBFlange*>(machine.AddFixation(0, CBFixation::TypeFlange));
    return flange && flange->SetFlangeSize(400.0 + index, QString::number(400 + index), 0) &&
           flange->SetBoltDistance(300.0, QStringLiteral("300"), 0) && flange->GenerateBolts(8);
}

inline bool AddBearings(CBMachine& machine, int index)
{
    for (int i = 0; i < 2; ++i)
    {
        auto* bearing = static_cast<CBBearing*>(machine.AddFixation(i, CBFixation::TypeBearing));
        if (!bearing)
            return false;
        // The second bearing sits at 900 + index; both bearings get support points at 30 and 150.
        if (i > 0)
            bearing->SetDistance(900.0 + index, QString::number(900 + index));
        for (double angle : {30.0, 150.0})
        {
            if (!bearing->AddSupportPoint(angle))
                return false;
        }
    }
    return true;
}

inline bool FillCoupling(CBCoupling& coupling, int index)
{
    // The values grow with the coupling index, so coupling 2 gets rpm 1200 and sensor distance
    // 152.
    coupling.SetRpm(1000.0 + 100 * index, QString::number(1000 + 100 * index));
    coupling.SetDistFromSensorToCoupling(150.0 + index, QString::number(150 + index));
    if (!coupling.SetTargetsEnabled(true) ||
        !coupling.GetTarget().SetTargetValues(0.0001 * index, 0.01 * index, 0, CBTarget::Side0))
        return false;
    coupling.SetToleranceType(index % 3);
    CBToleranceTable& table = coupling.GetToleranceTable();
    table.SetRows({{1000, 0.002, 0.25, 0.001, 0.125}, {3000, 0.0005, 0.0625, 0.00025, 0.03125}});
    table.SetName(QStringLiteral("Table %1").arg(index));
    for (int i = 0; i < MEASUREMENTS; ++i)
    {
        // The kind cycles through 1 to 6, and every fifth measurement (i = 0, 5, ...) is selected,
        // which gives 10 of the 50.
        CBBaseMeasurement* measurement = coupling.AddMeasurement(1 + i % MEASUREMENT_KINDS, false);
        if (!measurement)
            return false;
        measurement->SetTime(MeasuredAt(index, i));
        measurement->SetOperatorName(QStringLiteral("Operator %1").arg(i % 4));
        measurement->SetSelected(i % 5 == 0);
    }
    return true;
}

// Fills an empty train; false at the first step the model refuses.
inline bool Build(CBTrain& train)
{
    for (int i = 0; i < MACHINES; ++i)
    {
        // Passing the current element count as the position appends the machine at the end.
        CBMachine* machine = train.AddMachineAt(train.GetElementCount());
        if (!machine || !machine->SetName(QStringLiteral("Machine %1").arg(i), true))
            return false;
        // Machines 0, 3, 6, ... get feet, machines 1, 4, ... get a flange, and the rest get
        // bearings.
        const bool fixed = i % 3 == 0   ? AddFeet(*machine, i)
                           : i % 3 == 1 ? AddFlange(*machine, i)
                                        : AddBearings(*machine, i);
        if (!fixed)
            return false;
    }
    // The coupling counter counts only couplings, so FillCoupling sees 0, 1, 2, ... whatever their
    // place in the element list.
    for (int i = 0, coupling = 0; i < train.GetElementCount(); ++i)
    {
        auto* element = qobject_cast<CBCoupling*>(train.GetElementAt(i));
        if (element && !FillCoupling(*element, coupling++))
            return false;
    }
    train.SetOrientation(1);
    train.SetAngleToBasement(5.0, QStringLiteral("5"));
    train.GetFileHeader().SetName(QStringLiteral("Large train"));
    train.GetFileHeader().SetUser5(QStringLiteral("Bay 4"));
    // Only the history label's result decides the return value here; the setters just above are
    // not checked.
    return train.AddHistoryLabel(QStringLiteral("Aligned"));
}
}
