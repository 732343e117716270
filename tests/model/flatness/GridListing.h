#pragma once

#include "CBOGrid.h"
#include "CBOMeasurement.h"
#include "CBOPoint.h"

#include <QString>

#include <algorithm>

// The grid point by point, line by line (columns, rings or positions, and
// within each the rows or rays): a point a line, its name, "fixed" when it
// is, and the ids of its measurements.
inline QString GridListing(CBOGrid& grid)
{
    QString listing;
    const unsigned rows = std::max(1u, grid.GetRowCount());
    for (unsigned c = 0; c < grid.GetColumnCount(); ++c)
    {
        for (unsigned r = 0; r < rows; ++r)
        {
            const CBOPoint* point = grid.GetPoint(int(c), int(r));
            if (!point)
            {
                listing += QStringLiteral("missing\n");
                continue;
            }
            listing += point->GetName();
            if (point->IsFixed())
                listing += QStringLiteral(" fixed");
            for (int m = 0; m < point->GetMeasurementCount(); ++m)
                listing += QLatin1Char(' ') + QString::number(point->GetMeasurement(m)->GetIndex());
            listing += QLatin1Char('\n');
        }
    }
    return listing;
}
