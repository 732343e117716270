#pragma once

#include "CBOCircularGrid.h"
#include "CBOGrid.h"
#include "CBOOmbrelWork.h"
#include "CBOPoint.h"
#include "CBORectangularGrid.h"
#include "CBORectangularPoint.h"
#include "CBOResultsCalculator.h"
#include "CBOResultsParameters.h"
#include "CBOSingleLineGrid.h"
#include "GridType.h"
#include "PointMeasurements.h"
#include "TestValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
            {
                ASSERT_TRUE(point->SetFixed(true)) << h.x << " " << h.y;
            }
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
    ArrangeRectangular(grid, DistinctCoordinates(heights, false),
                       DistinctCoordinates(heights, true));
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

// A circular grid with a ring at each diameter (largest first) and count
// rays spread evenly from 0 degrees.
inline void BuildCircular(CMeasuredJob& job, const std::vector<double>& diameters, unsigned rays)
{
    auto& grid = static_cast<CBOCircularGrid&>(job.Grid());
    for (size_t i = 0; i < diameters.size(); ++i)
        ASSERT_TRUE(grid.AddNewRing(LengthOf(diameters[i]), i == 0 ? rays : 0)) << diameters[i];
    ASSERT_EQ(grid.GetPointCount(), int(diameters.size() * rays));
}

// A single-line grid with a position at each x.
inline void BuildLine(CMeasuredJob& job, const std::vector<double>& xs)
{
    auto& grid = static_cast<CBOSingleLineGrid&>(job.Grid());
    for (double x : xs)
        ASSERT_TRUE(grid.AddPoint(LengthOf(x))) << x;
}

// Measures every point of the job's grid by hand with result (x, y), each
// a function of the point's position.
inline void MeasureAll(CMeasuredJob& job, const std::function<double(double, double)>& resultX,
                       const std::function<double(double, double)>& resultY)
{
    for (CBOPoint* point : job.Grid().GetPoints())
    {
        const double x = point->GetX()->GetValue();
        const double y = point->GetY()->GetValue();
        Append(*point, EKind::Manual, resultX(x, y), resultY(x, y), true);
    }
}

// The heights of every point of the job's grid on its result axis.
inline std::vector<SHeight> HeightsOf(CMeasuredJob& job, int axis)
{
    std::vector<SHeight> heights;
    for (CBOPoint* point : job.Grid().GetPoints())
    {
        const CBOResultXy result = point->GetResult(2);
        heights.push_back({point->GetX()->GetValue(), point->GetY()->GetValue(),
                           axis == 0 ? result.GetX() : result.GetY()});
    }
    return heights;
}

// The least-squares plane by Gaussian elimination of the normal equations.
inline std::array<double, 3> EliminatedPlane(const std::vector<SHeight>& heights)
{
    double m[3][4] = {};
    for (const SHeight& h : heights)
    {
        const double row[3] = {h.x, h.y, 1};
        for (int i = 0; i < 3; ++i)
        {
            for (int j = 0; j < 3; ++j)
                m[i][j] += row[i] * row[j];
            m[i][3] += row[i] * h.z;
        }
    }
    for (int col = 0; col < 3; ++col)
    {
        int pivot = col;
        for (int r = col + 1; r < 3; ++r)
            if (std::abs(m[r][col]) > std::abs(m[pivot][col]))
                pivot = r;
        std::swap(m[col], m[pivot]);
        for (int r = col + 1; r < 3; ++r)
        {
            const double f = m[r][col] / m[col][col];
            for (int j = col; j < 4; ++j)
                m[r][j] -= f * m[col][j];
        }
    }
    std::array<double, 3> solution{};
    for (int i = 2; i >= 0; --i)
    {
        double s = m[i][3];
        for (int j = i + 1; j < 3; ++j)
            s -= m[i][j] * solution[std::size_t(j)];
        solution[std::size_t(i)] = s / m[i][i];
    }
    return solution;
}
