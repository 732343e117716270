/*
 * Fits the reference plane of one result axis to a grid's points, lazily from GetPlaneValue.
 * GetPlaneValue drops a stale working list, picks the axis and calls Init when that axis is not
 * valid. Init sets the position tolerance, counts the usable fixed points and, by that count,
 * fills the working list m_points and runs one fitting branch. Each branch first tests whether the
 * points lie on one line in position and then in result. It then either fits a line, kept in
 * m_line and turned into a plane by PlaneFromLine, or fits a plane by least squares held through
 * the fixed points; every step writes only the slot of the current axis.
 */
#include "CBOGrid.h"
#include "CBOPoint.h"
#include "CBOReferencePlane.h"
#include "FlatnessTextIds.h"
#include "GridType.h"
#include "Refusal.h"
#include "ResultComponent.h"

#include <algorithm>
#include <cmath>

namespace
{
// How far a point may lie off a line and still be on it.
constexpr double onLine = 1e-6;
// Coordinates closer than this share of the grid's extent are the same.
constexpr double positionResolution = 1e-9;

// A quotient whose determinant is exactly 0 is 0: degenerate geometry gives
// a flat answer, never a division by zero.
double DeterminantQuotient(double numerator, double determinant)
{
    return determinant == 0 ? 0 : numerator / determinant;
}

// A coordinate the fit can take: defined and finite (a file may hold any
// bits).
bool UsableCoordinate(double value)
{
    return value != UNDEFINED_DOUBLE && std::isfinite(value);
}

double Determinant3(double a1, double b1, double c1, double a2, double b2, double c2, double a3,
                    double b3, double c3)
{
    // Cofactor expansion along the first row of the 3x3 matrix with rows (a1, b1, c1), (a2, b2,
    // c2), (a3, b3, c3).
    return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
}
} // namespace

void CBOReferencePlane::Reset()
{
    m_points.clear();
    m_valid[0] = m_valid[1] = false;
}

bool CBOReferencePlane::Sample(const CBOPoint* point, SSample& sample) const
{
    // On false the caller must ignore sample: it keeps its earlier values after the first check,
    // or holds partly new ones after the last.
    if (!point || !point->IsUsed() || !point->HasMeasurementUsedToAverage())
        return false;
    // The accessors are not const; reading them changes nothing.
    auto* reading = const_cast<CBOPoint*>(point);
    sample.x = reading->GetX()->GetValue();
    sample.y = reading->GetY()->GetValue();
    // The point's result in the current result mode, reduced by ResultComponent to the component
    // of the current axis.
    sample.z = ResultComponent(point->GetResult(m_resultMode), m_currentAxis);
    sample.fixed = point->IsFixed();
    // x and y must be defined and finite; z only has to be defined.
    return UsableCoordinate(sample.x) && UsableCoordinate(sample.y) && sample.z != UNDEFINED_DOUBLE;
}

CBOReferencePlane::SSample CBOReferencePlane::SampleAt(qsizetype index) const
{
    SSample sample;
    // value() gives null past the end or for a lost point; Sample then refuses, and the default
    // sample (all 0, not fixed) comes back.
    Sample(m_points.value(index), sample);
    return sample;
}

bool CBOReferencePlane::HasLostPoint() const
{
    // A QPointer turns null when its point is deleted, which is how a point the grid removed
    // without notice shows up.
    return std::any_of(m_points.cbegin(), m_points.cend(),
                       [](const QPointer<CBOPoint>& point) { return point.isNull(); });
}

int CBOReferencePlane::CountFixedPoints() const
{
    // -1 without a grid; GetMode passes it on and Init reports a missing grid.
    if (!m_grid)
        return -1;
    // Only the points the working list takes: a fixed point that is not
    // used (files may hold one) is not there to pass through.
    SSample sample;
    // Counts over the grid's whole point list, not the working list, because Init asks before
    // filling that list.
    const QList<CBOPoint*>& points = m_grid->GetPoints();
    return int(std::count_if(points.cbegin(), points.cend(),
                             [&](const CBOPoint* point)
                             { return Sample(point, sample) && sample.fixed; }));
}

int CBOReferencePlane::GetMode() const
{
    // 4 stands for any count above three; Init then fits to the fixed points alone.
    return std::min(CountFixedPoints(), 4);
}

int CBOReferencePlane::NextFixedIndex(int from) const
{
    // Null entries are skipped and a negative from starts at 0; -1 when no fixed point lies at or
    // after from.
    for (qsizetype i = std::max(from, 0); i < m_points.size(); ++i)
    {
        if (m_points[i] && m_points[i]->IsFixed())
            return int(i);
    }
    return -1;
}

void CBOReferencePlane::UpdatePositionTolerance()
{
    // A zero tolerance without a grid means only exactly equal coordinates count as the same.
    m_positionTolerance = 0;
    if (!m_grid)
        return;
    double low[2] = {0, 0};
    double high[2] = {0, 0};
    // low and high start from the first usable point, not from 0, so a grid lying away from the
    // origin gets its true span.
    bool first = true;
    for (CBOPoint* point : m_grid->GetPoints())
    {
        const double position[2] = {point->GetX()->GetValue(), point->GetY()->GetValue()};
        if (!UsableCoordinate(position[0]) || !UsableCoordinate(position[1]))
            continue;
        for (int i = 0; i < 2; ++i)
        {
            low[i] = first ? position[i] : std::min(low[i], position[i]);
            high[i] = first ? position[i] : std::max(high[i], position[i]);
        }
        first = false;
    }
    // The tolerance scales with the larger span: points spanning 0 to 200 in x and 0 to 50 in y
    // give 1e-9 * 200 = 2e-7.
    m_positionTolerance = positionResolution * std::max(high[0] - low[0], high[1] - low[1]);
}

bool CBOReferencePlane::SameCoordinate(double a, double b) const
{
    return std::abs(a - b) <= m_positionTolerance;
}

double CBOReferencePlane::PositionQuotient(double numerator, double difference) const
{
    // With a tolerance of 2e-7, a difference of 1e-14 gives 0 instead of a huge quotient.
    return std::abs(difference) <= m_positionTolerance ? 0 : numerator / difference;
}

void CBOReferencePlane::FillWithPoints(bool all)
{
    if (!m_grid)
    {
        RaiseNoGrid("FillWithPoints()");
        return;
    }
    // The list is rebuilt each time, so points that left the grid or are no longer usable drop
    // out.
    m_points.clear();
    SSample sample;
    for (CBOPoint* point : m_grid->GetPoints())
    {
        if (Sample(point, sample) && (all || sample.fixed))
            m_points.append(point);
    }
}

void CBOReferencePlane::Init()
{
    // The axis is marked valid before fitting; a branch that cannot fit clears both flags again so
    // that the next call retries.
    m_valid[CurrentIndex()] = true;
    // The tolerance comes first, because LineThroughPoints in every branch below depends on it.
    UpdatePositionTolerance();
    // The mode is the number of usable fixed points, capped at 4, or -1 without a grid. A grid
    // with two usable fixed points runs case 2: all usable points are listed and the plane passes
    // through both fixed ones.
    switch (GetMode())
    {
    case 0:
        FillWithPoints(true);
        ZeroFixedPoints(true);
        break;
    case 1:
        FillWithPoints(true);
        OneFixedPoint();
        break;
    case 2:
        FillWithPoints(true);
        // When two fixed entries cannot be found, nothing is fitted and both axes stay stale for
        // the next call.
        if (!TwoFirstFixedPoints())
            m_valid[0] = m_valid[1] = false;
        break;
    case 3:
        FillWithPoints(true);
        ThreeFixedPoints();
        break;
    case 4:
        // Beyond three fixed points the list holds only them, so the free fit below follows the
        // fixed points' own plane or line.
        FillWithPoints(false);
        ZeroFixedPoints(false);
        break;
    default:
        // Reached for -1, a plane without grid.
        RaiseNoGrid("Init()");
        m_valid[0] = m_valid[1] = false;
        break;
    }
}

bool CBOReferencePlane::TwoFirstFixedPoints()
{
    const int first = NextFixedIndex(0);
    // The second search starts after the first, so one point is never taken twice.
    const int second = first < 0 ? -1 : NextFixedIndex(first + 1);
    if (second < 0)
        return false;
    TwoFixedPoints(m_points[first], m_points[second]);
    return true;
}

CBOReferencePlane::SForms CBOReferencePlane::FormsAlong(bool alongY)
{
    // Along y the free coordinate is y, with positions as x of y and results as z of y; along x
    // the free one is x.
    return alongY ? SForms{FormXofY, FormZofY} : SForms{FormYofX, FormZofX};
}

bool CBOReferencePlane::LineHoldsAll(const SSample& p1, const SSample& p2, int form)
{
    // The line stays in the current axis's m_line slot whatever the answer, and callers build the
    // plane from it.
    LineThroughPoints(p1, p2, form);
    const std::array<double, 2> line = m_line[CurrentIndex()];
    return AllPointsOnLine(line[0], line[1], form);
}

void CBOReferencePlane::ZeroFixedPoints(bool all)
{
    // Too few points zero only axis 1, leaving an axis 0 already fitted for a single-line grid in
    // place.
    if (TooFewPoints(2, "ZeroFixedPoints()", true))
        return;
    const SSample p1 = SampleAt(0);
    const SSample p2 = SampleAt(1);
    // The first two points choose the direction: y values more than onLine apart make the line run
    // along y, else along x. For example (0, 0) and (0, 5) give x of y and z of y.
    const SForms forms = FormsAlong(std::abs(p1.y - p2.y) > onLine);
    // Positions off one line span an area: a plane fitted by least squares with no point held.
    if (!LineHoldsAll(p1, p2, forms.position))
    {
        FitPlane();
        return;
    }
    // Positions on one line but results scattered: the best result line along that direction,
    // stretched to a plane that is constant across it.
    if (!LineHoldsAll(p1, p2, forms.result))
    {
        FitLine(forms.result);
        PlaneFromLine(forms.result);
        return;
    }
    if (!all)
    {
        // The fixed points' results lie on one line: the plane through the
        // first two of them, fitted to all points.
        FillWithPoints(true);
        TwoFirstFixedPoints();
        return;
    }
    // Positions and results all on the line through the first two points: the plane follows that
    // line exactly.
    PlaneFromLine(forms.result);
}

void CBOReferencePlane::OneFixedPoint()
{
    if (TooFewPoints(2, "OneFixedPoint()", false))
        return;
    const SSample p1 = SampleAt(0);
    const SSample p2 = SampleAt(1);
    // Here the direction follows x: when the first two points share x within onLine the line runs
    // along y, else along x.
    const SForms forms = FormsAlong(!(std::abs(p1.x - p2.x) > onLine));
    if (!LineHoldsAll(p1, p2, forms.position))
    {
        // Positions span an area: a least squares plane held through the first fixed point.
        FitPlaneThroughPoint();
        return;
    }
    // Results off the line are fitted as a line through the fixed point; otherwise the line
    // through the first two points stays, and either becomes the plane.
    if (!LineHoldsAll(p1, p2, forms.result))
        FitLineThroughPoint(forms.result);
    PlaneFromLine(forms.result);
}

void CBOReferencePlane::TwoFixedPoints(CBOPoint* first, CBOPoint* second)
{
    if (TooFewPoints(2, "TwoFixedPoints()", false))
        return;
    SSample f1;
    SSample f2;
    // An unusable fixed point leaves the plane as it was.
    if (!Sample(first, f1) || !Sample(second, f2))
        return;
    const SForms forms = FormsAlong(std::abs(f1.y - f2.y) > onLine);
    if (!LineHoldsAll(f1, f2, forms.position))
    {
        // The plane is held through both fixed points, with one slope left free for the other
        // points.
        FitPlaneThroughTwoPoints(f1, f2);
        return;
    }
    // All positions lie on the line: the plane is the result line through the two fixed points
    // alone, whatever the other points' results.
    LineThroughPoints(f1, f2, forms.result);
    PlaneFromLine(forms.result);
}

void CBOReferencePlane::ThreeFixedPoints()
{
    if (TooFewPoints(3, "ThreeFixedPoints()", false))
        return;
    const int i1 = NextFixedIndex(0);
    const int i2 = i1 < 0 ? -1 : NextFixedIndex(i1 + 1);
    const int i3 = i2 < 0 ? -1 : NextFixedIndex(i2 + 1);
    // With fewer than three fixed entries in the list the plane is left as it was.
    if (i3 < 0)
        return;
    CBOPoint* first = m_points[i1];
    CBOPoint* second = m_points[i2];
    const SSample f1 = SampleAt(i1);
    const SSample f2 = SampleAt(i2);
    const SSample f3 = SampleAt(i3);
    const SForms forms = FormsAlong(std::abs(f1.y - f2.y) > onLine);
    const int positionForm = forms.position;
    const int resultForm = forms.result;
    LineThroughPoints(f1, f2, positionForm);
    const std::array<double, 2> positionLine = m_line[CurrentIndex()];
    // How far the third fixed point lies off the position line through the first two, measured in
    // the dependent coordinate.
    const double offLine =
        Coordinate(f3, positionForm, true) -
        (positionLine[0] * Coordinate(f3, positionForm, false) + positionLine[1]);
    // The three fixed points span an area: the one plane through all three.
    if (std::abs(offLine) > onLine)
    {
        PlaneThroughThreePoints(f1, f2, f3);
        return;
    }
    LineThroughPoints(f1, f2, resultForm);
    const std::array<double, 2> resultLine = m_line[CurrentIndex()];
    const double u3 = Coordinate(f3, resultForm, false);
    // The third fixed point's result also lies on the line through the first two, so the two-point
    // case gives the plane.
    if (std::abs(resultLine[0] * u3 + resultLine[1] - f3.z) <= onLine)
    {
        TwoFixedPoints(first, second);
        return;
    }
    // Tested before FillWithPoints(false) replaces the list, so it covers all usable points and
    // not only the fixed ones.
    const bool allOnLine = AllPointsOnLine(positionLine[0], positionLine[1], positionForm);
    FillWithPoints(false);
    // A least squares result line through the fixed points only.
    FitLine(resultForm);
    if (allOnLine)
    {
        // Every point lies on the position line, so the fitted line itself becomes the plane.
        PlaneFromLine(resultForm);
        return;
    }
    // The fixed points' own line gives the heights the plane passes through.
    const std::array<double, 2> fixedLine = m_line[CurrentIndex()];
    SSample h1 = f1;
    SSample h2 = f2;
    h1.z = fixedLine[0] * Coordinate(f1, resultForm, false) + fixedLine[1];
    h2.z = fixedLine[0] * Coordinate(f2, resultForm, false) + fixedLine[1];
    // The plane through h1 and h2 keeps one slope free, fitted to all usable points;
    // FitPlaneThroughTwoPoints skips the fixed ones.
    FillWithPoints(true);
    FitPlaneThroughTwoPoints(h1, h2);
}

double CBOReferencePlane::Coordinate(const SSample& sample, int form, bool dependent)
{
    // dependent picks the coordinate the line gives, otherwise its free one; an unknown form is
    // taken as z of x.
    switch (form)
    {
    case FormYofX:
        return dependent ? sample.y : sample.x;
    case FormXofY:
        return dependent ? sample.x : sample.y;
    case FormZofY:
        return dependent ? sample.z : sample.y;
    case FormZofX:
    default:
        return dependent ? sample.z : sample.x;
    }
}

void CBOReferencePlane::LineThroughPoints(const SSample& p1, const SSample& p2, int form)
{
    // The free coordinate is always a position.
    const double u1 = Coordinate(p1, form, false);
    const double u2 = Coordinate(p2, form, false);
    const double v1 = Coordinate(p1, form, true);
    const double v2 = Coordinate(p2, form, true);
    // Two points sharing the free coordinate within tolerance give slope 0 and intercept v1: a
    // line constant at the first point's value.
    const double slope = PositionQuotient(v2 - v1, u2 - u1);
    m_line[CurrentIndex()] = {slope, v1 - slope * u1};
}

bool CBOReferencePlane::AllPointsOnLine(double slope, double intercept, int form) const
{
    for (qsizetype i = 0; i < m_points.size(); ++i)
    {
        const SSample sample = SampleAt(i);
        const double off =
            Coordinate(sample, form, true) - (slope * Coordinate(sample, form, false) + intercept);
        // Written as a negated <= so that a NaN distance counts as off the line.
        if (!(std::abs(off) <= onLine))
            return false;
    }
    return true;
}

void CBOReferencePlane::PlaneFromLine(int form)
{
    const std::array<double, 2>& line = m_line[CurrentIndex()];
    // A z of y line fills b and c; other forms put the slope in a. Slope 0.5 and intercept 2 of a
    // z of x line give 0.5 x + 0 y + 2.
    if (form == FormZofY)
        SetPlane(0, line[0], line[1]);
    else
        SetPlane(line[0], 0, line[1]);
}

void CBOReferencePlane::SetPlane(double a, double b, double c)
{
    m_plane[CurrentIndex()] = {a, b, c};
}

void CBOReferencePlane::ZeroAxisOne()
{
    // Only axis 1: axis 0 keeps what a single-line fit put there.
    m_plane[1] = {};
    m_line[1] = {};
}

void CBOReferencePlane::ZeroAll()
{
    m_plane = {};
    m_line = {};
}

void CBOReferencePlane::FitLine(int form)
{
    // Only result forms can be fitted; a position form zeroes both axes.
    if (form != FormZofX && form != FormZofY)
    {
        ZeroAll();
        return;
    }
    double su = 0, sz = 0, suu = 0, suz = 0;
    for (qsizetype i = 0; i < m_points.size(); ++i)
    {
        const SSample s = SampleAt(i);
        const double u = Coordinate(s, form, false);
        su += u;
        sz += s.z;
        suu += u * u;
        suz += u * s.z;
    }
    // Least squares: slope = (n Σuz − Σu Σz) / (n Σuu − (Σu)²), intercept = (Σz − slope Σu) / n.
    // For (0,1), (1,3), (2,5): n 3, Σu 3, Σz 9, Σuu 5, Σuz 13, slope (39 − 27) / (15 − 9) = 2,
    // intercept (9 − 6) / 3 = 1.
    const double n = double(unsigned(m_points.size()));
    const double slope = DeterminantQuotient(n * suz - su * sz, n * suu - su * su);
    m_line[CurrentIndex()] = {slope, n > 0 ? (sz - slope * su) / n : 0};
}

void CBOReferencePlane::FitLineThroughPoint(int form)
{
    // The line passes through the first fixed point; the non-fixed points set its slope by least
    // squares about it, slope = Σ(u Δz) / Σu².
    const int fixed = NextFixedIndex(0);
    if (fixed < 0)
        return;
    const SSample p0 = SampleAt(fixed);
    const double u0 = Coordinate(p0, form, false);
    double suu = 0, suz = 0;
    for (qsizetype i = 0; i < m_points.size(); ++i)
    {
        const SSample s = SampleAt(i);
        if (s.fixed)
            continue;
        const double u = Coordinate(s, form, false) - u0;
        suu += u * u;
        suz += u * (s.z - p0.z);
    }
    // When every free point shares the fixed point's u, suu is 0 and the line is flat through the
    // fixed point.
    const double slope = DeterminantQuotient(suz, suu);
    m_line[CurrentIndex()] = {slope, p0.z - slope * u0};
}

void CBOReferencePlane::FitPlane()
{
    // Sums about the centre: the same normal equations, without the
    // cancellation of large coordinates.
    const double n = double(unsigned(m_points.size()));
    // With no points the plane is flat at 0.
    if (n == 0)
    {
        SetPlane(0, 0, 0);
        return;
    }
    double mx = 0, my = 0, mz = 0;
    for (qsizetype i = 0; i < m_points.size(); ++i)
    {
        const SSample s = SampleAt(i);
        mx += s.x;
        my += s.y;
        mz += s.z;
    }
    mx /= n;
    my /= n;
    mz /= n;
    double sxx = 0, syy = 0, sxy = 0, sxz = 0, syz = 0;
    for (qsizetype i = 0; i < m_points.size(); ++i)
    {
        const SSample s = SampleAt(i);
        const double x = s.x - mx, y = s.y - my, z = s.z - mz;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
        sxz += x * z;
        syz += y * z;
    }
    // The determinant is 0 when the positions are collinear or all one point; the plane is then
    // flat at 0.
    const double determinant = sxx * syy - sxy * sxy;
    if (determinant == 0)
    {
        SetPlane(0, 0, 0);
        return;
    }
    // Cramer's rule on the normal equations sxx a + sxy b = sxz and sxy a + syy b = syz; c puts
    // the plane through the centroid.
    const double a = (sxz * syy - syz * sxy) / determinant;
    const double b = (sxx * syz - sxy * sxz) / determinant;
    SetPlane(a, b, mz - a * mx - b * my);
}

void CBOReferencePlane::FitPlaneThroughPoint()
{
    const int fixed = NextFixedIndex(0);
    if (fixed < 0)
        return;
    // The same least squares with the first fixed point as origin; fixed points take no part in
    // the sums.
    const SSample p0 = SampleAt(fixed);
    double suu = 0, svv = 0, suv = 0, suw = 0, svw = 0;
    for (qsizetype i = 0; i < m_points.size(); ++i)
    {
        const SSample s = SampleAt(i);
        if (s.fixed)
            continue;
        const double u = s.x - p0.x, v = s.y - p0.y, w = s.z - p0.z;
        suu += u * u;
        svv += v * v;
        suv += u * v;
        suw += u * w;
        svw += v * w;
    }
    const double determinant = suu * svv - suv * suv;
    const double a = DeterminantQuotient(suw * svv - svw * suv, determinant);
    const double b = DeterminantQuotient(suu * svw - suv * suw, determinant);
    // c makes the plane pass exactly through the fixed point.
    SetPlane(a, b, p0.z - a * p0.x - b * p0.y);
}

void CBOReferencePlane::FitPlaneThroughTwoPoints(const SSample& p1, const SSample& p2)
{
    // The plane through both points keeps one free slope, fitted by least
    // squares to the other points: z - z1 = k (s - s1) + free * q.
    const bool sameX = SameCoordinate(p1.x, p2.x);
    double k = 0; // slope along the line through the points
    double m = 0; // how the other slope follows the free one
    // The plane through p1 and p2 must have a = k + m b. For p1 (0,0,0) and p2 (2,2,4): k = −4 /
    // −2 = 2, m = 2 / −2 = −1, so a = 2 − b, and 2a + 2b = 4 holds for any b.
    if (!sameX)
    {
        k = (p1.z - p2.z) / (p1.x - p2.x);
        m = (p2.y - p1.y) / (p1.x - p2.x);
    }
    else
        k = PositionQuotient(p1.z - p2.z, p1.y - p2.y);
    double sqq = 0, srq = 0;
    for (qsizetype i = 0; i < m_points.size(); ++i)
    {
        const SSample s = SampleAt(i);
        if (s.fixed)
            continue;
        const double dx = s.x - p1.x, dy = s.y - p1.y;
        const double r = sameX ? s.z - p1.z - k * dy : s.z - p1.z - k * dx;
        const double q = sameX ? dx : m * dx + dy;
        sqq += q * q;
        srq += r * q;
    }
    // free = Σrq / Σqq is the least squares choice; it is 0 when no other point moves q.
    const double free = DeterminantQuotient(srq, sqq);
    const double a = sameX ? free : k + free * m;
    const double b = sameX ? k : free;
    SetPlane(a, b, p1.z - a * p1.x - b * p1.y);
}

void CBOReferencePlane::PlaneThroughThreePoints(const SSample& p1, const SSample& p2,
                                                const SSample& p3)
{
    // Cramer's rule for a x + b y + c = z at the three points; collinear positions give a
    // determinant of 0 and a flat plane.
    const double determinant = Determinant3(p1.x, p1.y, 1, p2.x, p2.y, 1, p3.x, p3.y, 1);
    if (determinant == 0)
    {
        SetPlane(0, 0, 0);
        return;
    }
    const double a = Determinant3(p1.z, p1.y, 1, p2.z, p2.y, 1, p3.z, p3.y, 1) / determinant;
    const double b = Determinant3(p1.x, p1.z, 1, p2.x, p2.z, 1, p3.x, p3.z, 1) / determinant;
    const double c =
        Determinant3(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, p3.x, p3.y, p3.z) / determinant;
    SetPlane(a, b, c);
}

bool CBOReferencePlane::TooFewPoints(qsizetype least, const char* where, bool axisOneOnly)
{
    if (m_points.size() >= least)
        return false;
    RaiseRefusal(*this, where, RefusalText(FlatnessTextId::TooFewPoints));
    if (axisOneOnly)
        ZeroAxisOne();
    else
        ZeroAll();
    return true;
}

void CBOReferencePlane::RaiseNoGrid(const char* where)
{
    RaiseRefusal(*this, where, RefusalText(FlatnessTextId::PlaneWithoutGrid));
}

double CBOReferencePlane::GetPlaneValue(CBOPoint* point, int resultMode, int axis)
{
    // A point deleted since the fit leaves the fit meaningless.
    if (HasLostPoint())
        Reset();
    // A new result mode makes both axes stale and is kept for the samples that follow.
    if (resultMode != m_resultMode)
    {
        m_valid[0] = m_valid[1] = false;
        m_resultMode = resultMode;
    }
    // Only a single-line grid fits axis 0; any other grid answers axis 1, and axis 0 is marked
    // valid so that IsValid(0) answers true.
    if (m_grid && m_grid->GetGridType() == GridType::SingleLine)
        m_currentAxis = axis == 0 ? 0 : 1;
    else
    {
        m_valid[0] = true;
        m_currentAxis = 1;
    }
    if (!m_valid[CurrentIndex()])
        Init();
    // Checked before point, so a null point still gets 0 or the single result here.
    if (m_points.size() < 2)
    {
        SSample sample;
        return m_points.size() == 1 && Sample(m_points.first(), sample) ? sample.z : 0.0;
    }
    if (!point)
        return UNDEFINED_DOUBLE;
    const double x = point->GetX()->GetValue();
    const double y = point->GetY()->GetValue();
    // Only the undefined marker is refused here; other non-finite heights are caught by the
    // isfinite check below.
    if (x == UNDEFINED_DOUBLE || y == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    const std::array<double, 3>& plane = m_plane[CurrentIndex()];
    const double height = plane[0] * x + plane[1] * y + plane[2];
    return std::isfinite(height) ? height : UNDEFINED_DOUBLE;
}
