#pragma once

#include "CBOCircularGrid.h"
#include "CBOManualMeasurement.h"
#include "CBOMoveMeasurement.h"
#include "CBOOmbrelWork.h"
#include "CBOPoint.h"
#include "CBORectangularGrid.h"
#include "CBOSensorMeasurement.h"
#include "CBOSingleLineGrid.h"
#include "GridType.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The largest jobs the limits allow, one per grid kind: a 12 x 12
// rectangular grid, 5 rings by 28 rays, a line of 100 positions. Every
// point holds the 20 measurements a point may hold, sensor, manual and move
// ones by turns (the sensor ones on all 12 offset tubes), and each grid
// fixes as many points as it may. Each builder answers false when the model
// refuses a step, so a test or benchmark sees at once when the job is not
// whole. The flatness settings layer must be installed.
namespace LargeFlatness
{
inline constexpr int MEASUREMENTS = 20;
inline constexpr int KINDS = 3;

inline QDateTime MeasuredAt(int point, int index)
{
    return QDateTime(QDate(2026, 1, 5), QTime(7, 0), Qt::UTC).addSecs(600 * point + 20 * index);
}

inline CBValue& Fine(CBValue& value, double mm)
{
    value.SetValueType(CBBaseValue::TypeFineLength);
    value.SetValue(mm);
    return value;
}

// The common part of every measurement; the first one is marked.
inline void Stamp(CBOMeasurement& m, int point, int index)
{
    m.SetTime(MeasuredAt(point, index));
    m.SetMeasurementText(QStringLiteral("M%1.%2").arg(point).arg(index));
    m.SetUsedToAverage(index == 0);
}

inline bool AddSensor(CBOPoint& point, int number, int index)
{
    CBOSensorMeasurement m;
    m.SetReading(0.01 * number, -0.001 * index, 7.5 * index, 0.5, 0.25);
    for (int t = 0; t < CBOExtend::MAX_TUBES; ++t)
    {
        CBValue tube;
        tube.SetValue(50.0 + t);
        if (!m.GetExtend().AddOffsetTube(tube))
            return false;
    }
    m.SetText(QStringLiteral("S%1").arg(index));
    Stamp(m, number, index);
    return point.AddMeasurement(m, false, true) != nullptr;
}

inline bool AddManual(CBOPoint& point, int number, int index)
{
    CBOManualMeasurement m;
    CBValue x;
    CBValue y;
    m.SetValues(Fine(x, 0.002 * index), Fine(y, 0.003 * number));
    Stamp(m, number, index);
    return point.AddMeasurement(m, false, true) != nullptr;
}

inline bool AddMove(CBOPoint& point, int number, int index)
{
    CBOMoveMeasurement m;
    m.SetReading(0.02 * number, 0.004 * index, 3.0 * index, 0, 0);
    m.SetMoveResult(CBOResultXy(0.1 * index, -0.1 * number));
    Stamp(m, number, index);
    return point.AddMeasurement(m, false, true) != nullptr;
}

// Every point's measurements and offset; the first points fixed.
inline bool Fill(CBOGrid& grid)
{
    const QList<CBOPoint*> points = grid.GetPoints();
    for (int n = 0; n < points.size(); ++n)
    {
        CBOPoint& point = *points[n];
        for (int i = 0; i < MEASUREMENTS; ++i)
        {
            const bool added = i % KINDS == 0   ? AddSensor(point, n, i)
                               : i % KINDS == 1 ? AddManual(point, n, i)
                                                : AddMove(point, n, i);
            if (!added)
                return false;
        }
        CBValue offset;
        offset.SetValue(0.001 * (n % 7));
        point.SetOffset(offset);
        if (n < grid.GetMaxFixedPoints() && !point.SetFixed(true))
            return false;
    }
    return grid.GetFixedCount() == grid.GetMaxFixedPoints();
}

inline bool BuildRectangular(CBOOmbrelWork& work)
{
    auto* grid = qobject_cast<CBORectangularGrid*>(work.CreateGrid(GridType::Rectangular));
    if (!grid || !grid->InsertNewColumn(0))
        return false;
    for (unsigned c = 1; c < 12; ++c)
    {
        if (!grid->InsertNewColumn(c - 1))
            return false;
    }
    for (unsigned r = 1; r < 12; ++r)
    {
        if (!grid->InsertNewRow(r - 1))
            return false;
    }
    grid->SetName(QStringLiteral("Bed"));
    return grid->GetPointCount() == CBORectangularGrid::MAX_POINTS && Fill(*grid);
}

inline bool BuildCircular(CBOOmbrelWork& work)
{
    auto* grid = qobject_cast<CBOCircularGrid*>(work.CreateGrid(GridType::Circular));
    CBValue outer;
    outer.SetValue(1600);
    if (!grid || !grid->AddNewRing(outer, 28))
        return false;
    // Each new ring halves the innermost.
    for (unsigned r = 1; r < CBOCircularGrid::MAX_RINGS; ++r)
    {
        if (!grid->InsertNewRing(r))
            return false;
    }
    grid->RenameAll();
    grid->SetName(QStringLiteral("Flange"));
    return grid->GetPointCount() == CBOCircularGrid::MAX_POINTS && Fill(*grid);
}

inline bool BuildStraightness(CBOOmbrelWork& work)
{
    auto* grid = qobject_cast<CBOSingleLineGrid*>(work.CreateGrid(GridType::SingleLine));
    if (!grid)
        return false;
    for (unsigned p = 0; p < CBOSingleLineGrid::MAX_POINTS; ++p)
    {
        if (!grid->InsertNewPoint(p == 0 ? 0 : p - 1))
            return false;
    }
    grid->SetName(QStringLiteral("Rail"));
    return grid->GetPointCount() == CBOSingleLineGrid::MAX_POINTS && Fill(*grid);
}
} // namespace LargeFlatness
