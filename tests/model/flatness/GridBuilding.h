#pragma once

#include "CBOPoint.h"
#include "CBOPointAggregator.h"
#include "CBORectangularGrid.h"
#include "CBValue.h"
#include "TestValues.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A grid of columns by rows built as an editor builds it: the first column,
// then columns and rows appended one by one (default spacing, metric: 0,
// 100, 200, ...).
inline std::unique_ptr<CBORectangularGrid> BuiltGrid(int columns, int rows)
{
    auto grid = std::make_unique<CBORectangularGrid>();
    EXPECT_TRUE(grid->InsertNewColumn(0));
    for (int c = 1; c < columns; ++c)
        EXPECT_TRUE(grid->InsertNewColumn(unsigned(c - 1)));
    for (int r = 1; r < rows; ++r)
        EXPECT_TRUE(grid->InsertNewRow(unsigned(r - 1)));
    return grid;
}

// The coordinates (mm) of the rows or columns, in list order.
inline std::vector<double> Coordinates(CBORectangularGrid& grid, bool rows)
{
    std::vector<double> values;
    const unsigned count = rows ? grid.GetRowCount() : grid.GetColumnCount();
    for (unsigned i = 0; i < count; ++i)
        values.push_back(rows ? grid.GetRowCoordinate(i).GetValue()
                              : grid.GetColumnCoordinate(i).GetValue());
    return values;
}

// The names of the rows (rays) or the columns (rings, positions), in list
// order.
inline QStringList Names(CBOGrid& grid, bool rows)
{
    QStringList names;
    const unsigned count = rows ? grid.GetRowCount() : grid.GetColumnCount();
    for (unsigned i = 0; i < count; ++i)
        names << (rows ? grid.GetRow(int(i)) : grid.GetColumn(int(i)))->GetName();
    return names;
}

// Every point sits at its lines' coordinates and, unless the lines are
// still unnamed, is named after them.
inline void ExpectConsistent(CBORectangularGrid& grid, bool named = true)
{
    ASSERT_EQ(grid.GetPointCount(), int(grid.GetRowCount() * grid.GetColumnCount()));
    for (unsigned c = 0; c < grid.GetColumnCount(); ++c)
    {
        for (unsigned r = 0; r < grid.GetRowCount(); ++r)
        {
            SCOPED_TRACE(testing::Message() << "column " << c << " row " << r);
            CBOPoint* point = grid.GetPoint(int(c), int(r));
            ASSERT_NE(point, nullptr);
            EXPECT_EQ(grid.GetRow(int(r))->GetPoints().value(int(c)), point);
            EXPECT_EQ(point->GetX()->GetValue(), grid.GetColumnCoordinate(c).GetValue());
            EXPECT_EQ(point->GetY()->GetValue(), grid.GetRowCoordinate(r).GetValue());
            if (named && !point->IsNameSetByHand())
            {
                EXPECT_EQ(point->GetName(), grid.GetColumn(int(c))->GetName() + QLatin1Char(':') +
                                                grid.GetRow(int(r))->GetName());
            }
        }
    }
}
