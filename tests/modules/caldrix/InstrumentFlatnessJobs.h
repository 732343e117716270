#pragma once

#include "CBArchive.h"
#include "CBOCircularGrid.h"
#include "CBOManualMeasurement.h"
#include "CBOMoveMeasurement.h"
#include "CBOOmbrelWork.h"
#include "CBOPoint.h"
#include "CBORectangularGrid.h"
#include "CBOSensorMeasurement.h"
#include "CBOSingleLineGrid.h"
#include "CBOTolerance.h"
#include "GridType.h"
#include "TestValues.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <initializer_list>

// Instrument flatness jobs of every grid kind with every field a conversion
// carries set off its default, and the job written into memory and read
// back as a file. The flatness settings layer must be installed.
namespace InstrumentFlatness
{
inline constexpr double UNDEFINED = -999.666;

// With milliseconds, which the host's seconds do not keep.
inline QDateTime MeasuredAt(int point, int index)
{
    return QDateTime(QDate(2026, 3, 9), QTime(8, 15, 30, 250), Qt::UTC)
        .addSecs(90 * point + 7 * index);
}

// A sensor or move measurement: readings, angle, temperature, count, a
// ten-character text, one to three tubes (the third undefined) and a base
// offset of 0, 12.5 or undefined by the point's number.
inline void FillSensor(CBOSensorMeasurement& m, int point, int index)
{
    m.SetReading(0.011 * point + 0.003, -0.007 * point, 15.0 * point + 2.5, 21.5 + point,
                 40 + point, 0.25 + 0.001 * point, -0.125 * index);
    for (int t = 0; t <= (point + index) % 3; ++t)
        m.GetExtend().AddOffsetTube(LengthOf(t == 2 ? UNDEFINED : 50.0 + 25.0 * t));
    const double bases[] = {0.0, 12.5, UNDEFINED};
    m.GetExtend().SetBaseOffset(LengthOf(bases[point % 3]));
    m.SetText(QStringLiteral("ABCD%1XY").arg(point + 10 * index, 4, 10, QLatin1Char('0')));
}

// Up to three measurements by the point's number: a sensor one, then a
// manual one, then a move one; the first is marked.
inline bool FillPoint(CBOPoint& point, int number)
{
    const int count = 1 + number % 3;
    for (int i = 0; i < count; ++i)
    {
        const auto stamp = [&](CBOMeasurement& m)
        {
            m.SetTime(MeasuredAt(number, i));
            m.SetMeasurementText(QStringLiteral("M%1").arg(number));
            m.SetUsedToAverage(i == 0);
            return point.AddMeasurement(m, false, false) != nullptr;
        };
        bool added = false;
        if (i == 0)
        {
            CBOSensorMeasurement m;
            FillSensor(m, number, i);
            added = stamp(m);
        }
        else if (i == 1)
        {
            CBOManualMeasurement m;
            m.SetValues(LengthOf(0.002 * number - 0.01),
                        LengthOf(number % 4 == 1 ? UNDEFINED : 0.003 * number));
            added = stamp(m);
        }
        else
        {
            CBOMoveMeasurement m;
            FillSensor(m, number, i);
            m.GetSecondReading() = CBMeasuredPoint(1, 2, 3, 4, 45);
            m.SetMoveResult(CBOResultXy(0.1, -0.2));
            added = stamp(m);
        }
        if (!added)
            return false;
    }
    const double offsets[] = {0.0, 0.035, UNDEFINED, -0.02};
    point.SetOffset(LengthOf(offsets[number % 4]));
    return true;
}

// Every point filled; the points of the numbers given fixed, the one after
// the last of them taken out of the evaluation.
inline bool FillGrid(CBOGrid& grid, std::initializer_list<int> fixed)
{
    const QList<CBOPoint*> points = grid.GetPoints();
    for (int n = 0; n < points.size(); ++n)
    {
        if (!FillPoint(*points[n], n))
            return false;
    }
    int last = -1;
    for (const int n : fixed)
    {
        if (!points[n]->SetFixed(true))
            return false;
        last = n;
    }
    if (last + 1 < points.size())
        points[last + 1]->SetUsed(false);
    return true;
}

// The job's parameters off their defaults, the ones that do not cross too.
inline void SetParameters(CBOOmbrelWork& work, int zeroMode, int referenceMode)
{
    CBOMeasurementParameters& m = work.GetParameters().GetMeasurementParameters();
    m.SetOption1(true);
    m.SetMeasurementsPerPoint(3);
    m.SetOption2(77);
    m.SetOption3(true);
    m.SetExtendValue(LengthOf(250.5));
    m.SetExtendFlag(true);
    m.GetExtend().AddOffsetTube(LengthOf(100));
    m.GetExtend().AddOffsetTube(LengthOf(UNDEFINED));
    m.GetExtend().AddOffsetTube(LengthOf(33.25));
    m.GetExtend().SetBaseOffset(LengthOf(7.5));
    m.SetOption4(true);
    CBOResultsParameters& r = work.GetParameters().GetResultsParameters();
    r.SetZeroMode(zeroMode);
    r.SetReferenceMode(referenceMode);
    r.SetOption1(3);
    r.SetAxisSelection(1);
    r.SetOption2(1);
    r.SetOption3(3);
    r.SetPointResultMode(3);
    CBOGeneralParameters& g = work.GetParameters().GetGeneralParameters();
    g.SetFactor(1.5f);
    g.AddNamedValue(QStringLiteral("Span"), 2.25f);
}

// A second tolerance, selected, with a manual limit of axis 1 active.
inline void SetTolerances(CBOGrid& grid, double limit)
{
    CBOTolerance tight;
    tight.SetName(QStringLiteral("Tight"));
    tight.SetManualLimitValue(0.5, 0);
    tight.SetManualLimit(LengthOf(limit), 1);
    tight.SetAutomatic(false);
    grid.GetToleranceTable().AddTolerance(tight);
    grid.SetSelectedTolerance(1);
}

inline bool BuildLine(CBOOmbrelWork& work)
{
    auto* line = qobject_cast<CBOSingleLineGrid*>(work.CreateGrid(GridType::SingleLine));
    if (!line)
        return false;
    for (const double x : {0.0, 150.0, 400.0, 650.0, 900.0})
    {
        if (!line->AddPoint(LengthOf(x)))
            return false;
    }
    line->SetName(QStringLiteral("Rail"));
    line->SetDescendingNames(true);
    line->SetNameOffset(20);
    line->GetDimensionOffset().SetValue(35);
    line->RenameAll();
    SetParameters(work, 3, 1);
    SetTolerances(*line, 0.05);
    return FillGrid(*line, {1, 3});
}

inline bool BuildRectangular(CBOOmbrelWork& work, int columns, int rows)
{
    auto* grid = qobject_cast<CBORectangularGrid*>(work.CreateGrid(GridType::Rectangular));
    if (!grid || !grid->AddNewRow(LengthOf(0), unsigned(columns)))
        return false;
    for (int r = 1; r < rows; ++r)
    {
        if (!grid->AddNewRow(LengthOf(120.0 * r + 5 * r * r), 0))
            return false;
    }
    grid->SetName(QStringLiteral("Table %1x%2").arg(rows).arg(columns));
    grid->SetRowNameOffset(4);
    grid->SetColumnNameOffset(2);
    grid->GetColumnDimensionOffset().SetValue(-40);
    grid->GetRowDimensionOffset().SetValue(12.5);
    grid->RenameAll();
    SetParameters(work, 2, 2);
    SetTolerances(*grid, 0.08);
    return FillGrid(*grid, {0, columns * rows - 1});
}

inline bool BuildCircular(CBOOmbrelWork& work)
{
    auto* grid = qobject_cast<CBOCircularGrid*>(work.CreateGrid(GridType::Circular));
    if (!grid || !grid->AddNewRing(LengthOf(900), 8))
        return false;
    for (const double diameter : {600.0, 250.0})
    {
        if (!grid->AddNewRing(LengthOf(diameter), 0))
            return false;
    }
    grid->SetName(QStringLiteral("Flange"));
    grid->SetRingNameOffset(1);
    grid->SetRayNameOffset(3);
    grid->RenameAll();
    SetParameters(work, 1, 2);
    return FillGrid(*grid, {0, 5, 17});
}

// The work as a file in memory; empty when it does not write.
inline QByteArray Saved(CBOOmbrelWork& work)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    if (!work.CheckHeader(&device, false))
        return {};
    CBArchive archive(&device, CBArchive::Writing);
    return work.Serialize(archive) ? bytes : QByteArray();
}

// The bytes read into work as a file is read.
inline bool Load(CBOOmbrelWork& work, QByteArray bytes)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    if (!work.CheckHeader(&device, true))
        return false;
    CBArchive archive(&device, CBArchive::Reading);
    return work.Serialize(archive);
}
} // namespace InstrumentFlatness
