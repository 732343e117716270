#pragma once

#include <QList>

// Radian trigonometry that answers the undefined value -999.666 where a
// function has no value, lines through points and least-squares lines.
//
// With smallAngle set, an argument (or ratio) up to one degree in radians is
// taken as its own sine, tangent or arc; the test is on the signed value, so
// every negative argument is returned unchanged then. The model's callers
// pass false.
class CBMath
{
public:
    // One degree in radians: the bound of the small-angle shortcut.
    static constexpr double SMALL_ANGLE = 0.017453292519943295;

    virtual ~CBMath() = default;
    virtual int GetClassId();

    static double Sin(double rad, bool smallAngle);
    static double ASin(double x, bool smallAngle);
    static double Cos(double rad);
    static double ACos(double x);
    static double Tan(double rad, bool smallAngle);
    static double ATan(double x, bool smallAngle);
    static double Cot(double rad, bool smallAngle);
    static double ACot(double x, bool smallAngle);
    // -999.666 when x is 0.
    static double ATan2(double y, double x, bool smallAngle);
    static double ATan2XY(double x, double y, bool smallAngle);

    // y = slope x + intercept through both points; 0 and 0 for x1 = x2.
    static void LineThroughPoints(double x1, double y1, double x2, double y2, double& slope,
                                  double& intercept);
    // The foot of the perpendicular from the origin on y = slope x + intercept.
    static void NearestPointToOrigin(double slope, double intercept, double& x, double& y);
    // For y1 = a t + b and y2 = c t + d: y1 = factor y2 + offset. Both stay
    // -999.666 when one of the four is undefined.
    static void LineRelation(double a, double b, double c, double d, double& factor,
                             double& offset);

    // False for the undefined value and for numbers that mark a failed
    // computation (NaN, infinities and their integer images).
    static bool IsValid(double x);
    // 0 for |x| < 1e-6, so that rounding noise shows as zero.
    static double ZeroIfTiny(double x);

    // xy holds x0, y0, x1, y1, ...; needs three points, else 0 and 0.
    static void LinearRegression(const QList<double>& xy, double& slope, double& intercept);
    // The least-squares line forced through point fixedIndex of xy. A single
    // point gives a level line through it; an index that names no point of
    // xy gives 0 and 0.
    static void LinearRegressionThroughPoint(const QList<double>& xy, int fixedIndex, double& slope,
                                             double& intercept);
};
