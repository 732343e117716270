#pragma once

#include "CBOGrid.h"
#include "CBOOmbrelWork.h"
#include "CBOPoint.h"
#include "CBORectangularGrid.h"
#include "CBORectangularPoint.h"
#include "CBOResultsCalculator.h"
#include "CBOResultsParameters.h"
#include "GridType.h"
#include "PointMeasurements.h"
#include "TestValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// A position of a grid with the height measured there (the y result of one
// manual measurement) and whether the point is fixed.
struct SHeight
{
    double x;
    double y;
    double z;
    bool fixed = false;
};

// A flatness job whose one grid a test builds, measures and fixes.
class CMeasuredJob
{
public:
    explicit CMeasuredJob(int type) : m_grid(m_work.CreateGrid(type)) {}

    CBOGrid& Grid() { return *m_grid; }
    CBOResultsParameters& Results() { return m_work.GetParameters().GetResultsParameters(); }
    CBOResultsCalculator& Calculator() { return *m_grid->GetResultsCalculator(); }
    CBOReferencePlane& Plane() { return m_grid->GetReferencePlane(); }
    CBOOmbrelWork& Work() { return m_work; }

    // The point at (x, y), null when there is none.
    CBOPoint* PointAt(double x, double y)
    {
        for (CBOPoint* point : m_grid->GetPoints())
        {
            if (point->GetX()->GetValue() == x && point->GetY()->GetValue() == y)
                return point;
        }
        return nullptr;
    }

    // Measures each height at its point and fixes the fixed ones, in the
    // order given.
    void Measure(const std::vector<SHeight>& heights)
    {
        for (const SHeight& h : heights)
        {
            CBOPoint* point = PointAt(h.x, h.y);
            ASSERT_NE(point, nullptr) << h.x << " " << h.y;
            Append(*point, EKind::Manual, 0, h.z, true);
            if (h.fixed)
                ASSERT_TRUE(point->SetFixed(true)) << h.x << " " << h.y;
        }
    }

private:
    CBOOmbrelWork m_work;
    CBOGrid* m_grid;
};

// The distinct values of one coordinate of the heights, ascending.
inline std::vector<double> DistinctCoordinates(const std::vector<SHeight>& heights, bool ys)
{
    std::vector<double> values;
    for (const SHeight& h : heights)
        values.push_back(ys ? h.y : h.x);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// A rectangular grid with a column at each x and a row at each y, in
// ascending order; the coordinates are set as given (auto naming off, so
// that the grid neither shifts nor re-sorts them).
inline void ArrangeRectangular(CBORectangularGrid& grid, const std::vector<double>& xs,
                               const std::vector<double>& ys)
{
    ASSERT_TRUE(grid.InsertNewColumn(0));
    for (size_t c = 1; c < xs.size(); ++c)
        ASSERT_TRUE(grid.InsertNewColumn(unsigned(c - 1)));
    for (size_t r = 1; r < ys.size(); ++r)
        ASSERT_TRUE(grid.InsertNewRow(unsigned(r - 1)));
    grid.SetAutoNaming(false);
    for (size_t c = 0; c < xs.size(); ++c)
        grid.SetColumnCoordinate(int(c), LengthOf(xs[c]));
    for (size_t r = 0; r < ys.size(); ++r)
        grid.SetRowCoordinate(int(r), LengthOf(ys[r]));
}

// A rectangular job with a point at every combination of the heights'
// coordinates, measured where a height is given.
inline void BuildRectangular(CMeasuredJob& job, const std::vector<SHeight>& heights)
{
    auto& grid = static_cast<CBORectangularGrid&>(job.Grid());
    ArrangeRectangular(grid, DistinctCoordinates(heights, false), DistinctCoordinates(heights, true));
    job.Measure(heights);
}

// Fixes the point whatever the grid's limit and its used flag say, as a
// file may hold it: the flag goes in through a copy without grid.
inline void ForceFixed(CBOPoint& point, bool used = true)
{
    CBORectangularPoint copy(nullptr);
    static_cast<CBOPoint&>(copy) = point;
    copy.SetUsed(used);
    copy.SetFixed(true);
    static_cast<CBOPoint&>(point) = copy;
}

// The heights of a plane z = a x + b y + c at the positions.
inline std::vector<SHeight> OnPlane(const std::vector<std::pair<double, double>>& positions,
                                    double a, double b, double c)
{
    std::vector<SHeight> heights;
    for (const auto& [x, y] : positions)
        heights.push_back({x, y, a * x + b * y + c});
    return heights;
}
