/*
 * Renders an instrument flatness job as plain text, so that two jobs can be compared as strings.
 * Listing first walks the work's parameters. When there is a grid, it then lists the tolerances,
 * the extra offsets of whichever grid kind it is, the rows, and finally each column followed by
 * its points and each point's measurements. Number, Reading and Extend give every value one fixed
 * text form. ListPoint indents points by two spaces and ListMeasurement indents measurements by
 * four, so the nesting can be read back.
 */
#pragma once

#include "CBOCircularGrid.h"
#include "CBOGeneralParameters.h"
#include "CBOGrid.h"
#include "CBOManualMeasurement.h"
#include "CBOMoveMeasurement.h"
#include "CBOOmbrelWork.h"
#include "CBOPoint.h"
#include "CBOPointAggregator.h"
#include "CBORectangularGrid.h"
#include "CBOSensorMeasurement.h"
#include "CBOSingleLineGrid.h"
#include "CBOTolerance.h"
#include "CBValue.h"

#include <QString>
#include <QStringList>

#include <algorithm>

// Every field of an instrument flatness job that a file holds, one a line,
// the points line by line. Two rules of the host's model hold for every
// line: numbers are the host's floats (six significant digits are shown),
// times its seconds (milliseconds are not shown). Measurement ids are left
// out: the way back makes new measurements, which take the next ids.
namespace InstrumentFlatness
{
inline QString Number(double value)
{
    return value == -999.666 ? QStringLiteral("undefined") : QString::number(value, 'g', 6);
}

// An undefined CBValue is listed without reading its value. A defined one goes through the double
// overload, so it too lists as undefined when it holds -999.666.
inline QString Number(const CBValue& value)
{
    return value.IsDefined() ? Number(value.GetValue()) : QStringLiteral("undefined");
}

// Four values, then the angle, then the enabled flag as 1 or 0, all separated by single spaces.
inline QString Reading(const CBMeasuredPoint& p)
{
    return QStringList{Number(p.GetValue1()), Number(p.GetValue2()), Number(p.GetValue3()),
                       Number(p.GetValue4()), Number(p.GetAngle()),
                       QString::number(p.IsEnabled())}
        .join(QLatin1Char(' '));
}

// Tubes are listed in index order inside brackets; an extend with no tubes gives "tubes [] base"
// followed by the base offset.
inline QString Extend(const CBOExtend& extend)
{
    QStringList tubes;
    for (int i = 0; i < extend.GetTubeCount(); ++i)
        tubes << Number(*extend.GetTube(i));
    return QStringLiteral("tubes [%1] base %2")
        .arg(tubes.join(QLatin1Char(' ')), Number(extend.GetBaseOffset()));
}

// The common fields come first, and an invalid time lists as -1 instead of a seconds count. Each
// subtype adds its fields through its own separate qobject_cast, so a measurement that is none of
// the three keeps just the common part.
inline void ListMeasurement(QStringList& lines, const CBOMeasurement& m)
{
    QString line = QStringLiteral("    measurement type %1 used %2 time %3 text \"%4\"")
                       .arg(m.GetType())
                       .arg(m.IsUsedToAverage())
                       .arg(m.GetTime().isValid() ? m.GetTime().toSecsSinceEpoch() : -1)
                       .arg(m.GetMeasurementText());
    if (const auto* manual = qobject_cast<const CBOManualMeasurement*>(&m))
        line += QStringLiteral(" x %1 y %2").arg(Number(manual->GetXValue()),
                                                   Number(manual->GetYValue()));
    if (const auto* sensor = qobject_cast<const CBOSensorMeasurement*>(&m))
    {
        line += QStringLiteral(" reading %1 temperature %2 count %3 sensor \"%4\" %5")
                    .arg(Reading(sensor->GetReading()), Number(sensor->GetTemperature()))
                    .arg(sensor->GetCount())
                    .arg(sensor->GetText(), Extend(sensor->GetExtend()));
    }
    if (const auto* move = qobject_cast<const CBOMoveMeasurement*>(&m))
        line += QStringLiteral(" second %1 move %2 %3")
                    .arg(Reading(move->GetSecondReading()), Number(move->GetMoveResult().GetX()),
                         Number(move->GetMoveResult().GetY()));
    lines << line;
}

// A null point still takes a line, so the number of point entries under a column does not depend
// on which points exist.
inline void ListPoint(QStringList& lines, CBOPoint* point)
{
    if (!point)
    {
        lines << QStringLiteral("  missing");
        return;
    }
    // X, Y, angle and diameter are dereferenced, so every listed point must return non-null
    // pointers for all four.
    lines << QStringLiteral("  point \"%1\" by hand %2 used %3 fixed %4 offset %5 at %6 %7 %8 %9")
                 .arg(point->GetName())
                 .arg(point->IsNameSetByHand())
                 .arg(point->IsUsed())
                 .arg(point->IsFixed())
                 .arg(Number(point->GetOffset()), Number(*point->GetX()), Number(*point->GetY()),
                      Number(*point->GetAngle()), Number(*point->GetDiameter()));
    for (int i = 0; i < point->GetMeasurementCount(); ++i)
        ListMeasurement(lines, *point->GetMeasurement(i));
}

// Measurement, results and general parameters each take their own line. The measurement extend
// gets a line of its own between the first two groups.
inline void ListParameters(QStringList& lines, CBOOmbrelWork& work)
{
    const CBOMeasurementParameters& m = work.GetParameters().GetMeasurementParameters();
    lines << QStringLiteral("measurement option1 %1 method %2 pattern %3 per point %4 option2 %5 "
                            "extend value %6 flag %7 option4 %8")
                 .arg(m.GetOption1())
                 .arg(m.GetMeasurementMethod())
                 .arg(m.GetMeasurementPattern())
                 .arg(m.GetMeasurementsPerPoint())
                 .arg(m.GetOption2())
                 .arg(Number(m.GetExtendValue()))
                 .arg(m.GetExtendFlag())
                 .arg(m.GetOption4());
    lines << QStringLiteral("measurement extend %1").arg(Extend(m.GetExtend()));
    const CBOResultsParameters& r = work.GetParameters().GetResultsParameters();
    lines << QStringLiteral("results zero %1 reference %2 option1 %3 axis %4 option2 %5 option3 "
                            "%6 point result %7")
                 .arg(r.GetZeroMode())
                 .arg(r.GetReferenceMode())
                 .arg(r.GetOption1())
                 .arg(r.GetAxisSelection())
                 .arg(r.GetOption2())
                 .arg(r.GetOption3())
                 .arg(r.GetPointResultMode());
    const CBOGeneralParameters& g = work.GetParameters().GetGeneralParameters();
    QString general = QStringLiteral("general factor %1").arg(Number(g.GetFactor()));
    // Named values follow the factor as name=value pairs, in the order GetNamedValues yields them;
    // with none, the line ends after the factor.
    for (const auto& [name, value] : g.GetNamedValues())
        general += QStringLiteral(" %1=%2").arg(name, Number(value));
    lines << general;
}

inline void ListTolerances(QStringList& lines, CBOGrid& grid)
{
    // The selected index comes first, then every table entry in order with its two manual and two
    // automatic limits.
    lines << QStringLiteral("selected tolerance %1").arg(grid.GetSelectedTolerance());
    const CBOToleranceTable& table = grid.GetToleranceTable();
    for (int i = 0; i < table.GetCount(); ++i)
    {
        const CBOTolerance& t = *table.GetTolerance(i);
        lines << QStringLiteral("tolerance \"%1\" automatic %2 manual %3 %4 automatic %5 %6")
                     .arg(t.GetName())
                     .arg(t.IsAutomatic())
                     .arg(Number(t.GetManualLimit(0)), Number(t.GetManualLimit(1)),
                          Number(t.GetAutomaticLimit(0)), Number(t.GetAutomaticLimit(1)));
    }
}

inline QString Listing(CBOOmbrelWork& work)
{
    QStringList lines;
    ListParameters(lines, work);
    CBOGrid* grid = work.GetGrid();
    // Without a grid only the parameter lines are listed.
    if (!grid)
        return lines.join(QLatin1Char('\n'));
    lines << QStringLiteral("grid type %1 \"%2\"").arg(grid->GetGridType()).arg(grid->GetName());
    ListTolerances(lines, *grid);
    // Only the branch matching the grid's actual class adds its line, so a grid of any other kind
    // lists no offsets.
    if (auto* rectangular = qobject_cast<CBORectangularGrid*>(grid))
    {
        lines << QStringLiteral("name offsets %1 %2 dimension offsets %3 %4")
                     .arg(rectangular->GetRowNameOffset())
                     .arg(rectangular->GetColumnNameOffset())
                     .arg(Number(rectangular->GetRowDimensionOffset()),
                          Number(rectangular->GetColumnDimensionOffset()));
    }
    if (auto* line = qobject_cast<CBOSingleLineGrid*>(grid))
    {
        lines << QStringLiteral("name offset %1 dimension offset %2 descending %3")
                     .arg(line->GetNameOffset())
                     .arg(Number(line->GetDimensionOffset()))
                     .arg(line->IsDescendingNames());
    }
    if (auto* circular = qobject_cast<CBOCircularGrid*>(grid))
    {
        lines << QStringLiteral("name offsets %1 %2")
                     .arg(circular->GetRingNameOffset())
                     .arg(circular->GetRayNameOffset());
    }
    // All rows are listed by name and coordinate before any column, because points are listed
    // under their column, not their row.
    for (unsigned r = 0; r < grid->GetRowCount(); ++r)
    {
        const CBOPointAggregator* row = grid->GetRow(int(r));
        lines << QStringLiteral("row \"%1\" at %2").arg(row->GetName(), Number(row->GetCoordinate()));
    }
    for (unsigned c = 0; c < grid->GetColumnCount(); ++c)
    {
        const CBOPointAggregator* column = grid->GetColumn(int(c));
        lines << QStringLiteral("column \"%1\" at %2")
                     .arg(column->GetName(), Number(column->GetCoordinate()));
        // The point loop runs at least once. A grid with zero rows still lists point (c, 0) under
        // each column, so two columns give two point entries. Three rows give three entries per
        // column, in row order.
        for (unsigned r = 0; r < std::max(1u, grid->GetRowCount()); ++r)
            ListPoint(lines, grid->GetPoint(int(c), int(r)));
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace InstrumentFlatness
