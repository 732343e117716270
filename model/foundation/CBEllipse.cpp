/*
 * Fits w = a·z + b·conj(z) + centre to the enabled measured points by least squares, where z is
 * the unit complex number of each point's angle. Calculate gathers the sums of the normal
 * equations, solves the 3×3 complex system by Cramer's rule and stores the coefficients through
 * the base class, then derives the standard deviation. Every failure goes through FitFailed, so no
 * stale coefficients survive. The deviation, angularity and offset queries read the stored
 * coefficients back and give the undefined marker while nothing is calculated. The sensor constant
 * is kept non-zero and divides only the angularity.
 */
#include "CBEllipse.h"

#include "CBArchive.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <array>
#include <cmath>

namespace
{
using Complex = CBBaseEllipse::Complex;
using Matrix = std::array<std::array<Complex, 3>, 3>;

// The result operations evaluate the ellipse at these rounded angles, not at
// full-precision pi / 2 and pi.
constexpr double quarterTurn = 1.570796326795;
constexpr double halfTurn = 3.14159265359;
// Below this squared modulus the normal equations count as singular.
constexpr double singularNorm = 1e-13;

// Cofactor expansion of a 3×3 complex determinant along the first row.
Complex Determinant(const Matrix& m)
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// m is taken by value, so the normal matrix survives for the other two columns while one column is
// swapped for the right-hand side.
Matrix WithColumn(Matrix m, int column, const std::array<Complex, 3>& values)
{
    for (int row = 0; row < 3; ++row)
        m[row][column] = values[row];
    return m;
}

bool IsFinite(const Complex& c)
{
    return std::isfinite(c.real()) && std::isfinite(c.imag());
}

// Degrees become a unit complex number; for example, 90° gives (0, 1) up to rounding.
Complex Turn(const CBMeasuredPoint& point)
{
    const double theta = CQVUnit::Degree2Rad(point.GetAngle());
    return {std::cos(theta), std::sin(theta)};
}
}

CBEllipse::CBEllipse(QObject* parent, const char* name) : CBBaseEllipse(parent, name) {}

CBEllipse::CBEllipse(const CBEllipse* source, QObject* parent, const char* name)
    : CBBaseEllipse(source, parent, name)
{
    if (source)
        m_sensorConstant = source->m_sensorConstant;
}

int CBEllipse::GetClassId()
{
    return ClassId::CBEllipse;
}

bool CBEllipse::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBBaseEllipse))
        return false;
    // The base part is written inside this frame ahead of the sensor constant. Its result is kept,
    // so the constant is still read or written after a base failure.
    const bool ellipse = CBBaseEllipse::Serialize(ar);
    if (ar.IsReading())
    {
        ar >> m_sensorConstant;
        // A constant missing from the frame reads as 0, which divides nothing.
        if (m_sensorConstant == 0.0)
            m_sensorConstant = 1.0;
    }
    else
    {
        ar << m_sensorConstant;
    }
    EndObject(ar, ClassId::CBBaseEllipse);
    return ellipse && ar.IsOk();
}

CBEllipse& CBEllipse::operator=(const CBEllipse& other)
{
    // Self-assignment returns early and emits nothing.
    if (&other == this)
        return *this;
    CBBaseEllipse::operator=(other);
    m_sensorConstant = other.m_sensorConstant;
    emit signalModified();
    return *this;
}

void CBEllipse::Clear()
{
    CBBaseEllipse::Clear();
    // Going through the setter means a constant other than 1 is reset with a modification signal.
    SetSensorConstant(1.0);
}

bool CBEllipse::Calculate()
{
    // The count includes disabled points, so the loop walks the whole list and skips disabled
    // points itself; n counts only enabled ones. With two or fewer points in all, no sums are
    // gathered and n stays 0.
    const int count = GetPointCount(true);
    int n = 0;
    Complex sz;
    Complex szc;
    Complex szz;
    Complex szczc;
    Complex sw;
    Complex swz;
    Complex swzc;
    if (count > 2)
    {
        for (int i = 0; i < count; ++i)
        {
            const CBMeasuredPoint* point = GetMeasuredPoint(i);
            if (!point->IsEnabled())
                continue;
            const Complex z = Turn(*point);
            const Complex zc = std::conj(z);
            // The real part is value4 - value2 and the imaginary part is value2, the same layout
            // that GetDeviation and CalculateStandardDeviation use.
            const Complex w(GetPointY(point), GetPointX(point));
            ++n;
            sz += z;
            szc += zc;
            szz += z * z;
            szczc += zc * zc;
            sw += w;
            swz += w * z;
            swzc += w * zc;
        }
    }
    // Three unknown complex coefficients need at least three enabled points. For example, five
    // points of which three are disabled fail here.
    if (n <= 2)
        return FitFailed();

    const Complex nc(n, 0.0);
    // These are the normal equations for minimising the sum of |a z + b conj(z) + centre - w|².
    // Each row is the derivative with respect to conj(a), conj(b) and conj(centre) in turn.
    const Matrix normal{{{nc, szczc, szc}, {szz, nc, sz}, {sz, szc, nc}}};
    const std::array<Complex, 3> right{swzc, swz, sw};
    const Complex d = Determinant(normal);
    // Points on fewer than three angles, or readings that are not numbers,
    // leave the coefficients undetermined: that is no result, not zero.
    if (!(std::norm(d) >= singularNorm))
        return FitFailed();
    // Cramer's rule: each coefficient is the determinant with its own column replaced by the
    // right-hand side, divided by d.
    const Complex a = Determinant(WithColumn(normal, 0, right)) / d;
    const Complex b = Determinant(WithColumn(normal, 1, right)) / d;
    const Complex centre = Determinant(WithColumn(normal, 2, right)) / d;
    // The division can still overflow into infinities, which are rejected rather than stored.
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(centre))
        return FitFailed();

    SetCoefficients(a, b, centre);
    SetCalculated(true);
    // This must follow SetCalculated(true), because CalculateStandardDeviation returns early on an
    // uncalculated ellipse.
    CalculateStandardDeviation();
    emit signalModified();
    return true;
}

bool CBEllipse::FitFailed()
{
    // Zero coefficients and an undefined deviation replace any earlier fit.
    SetCoefficients(Complex(), Complex(), Complex());
    SetStandardDeviation(UNDEFINED_DOUBLE);
    SetCalculated(false);
    return false;
}

double CBEllipse::GetPointX(const CBMeasuredPoint* point)
{
    return point->GetValue2();
}

double CBEllipse::GetPointY(const CBMeasuredPoint* point)
{
    return point->GetValue4() - point->GetValue2();
}

double CBEllipse::GetDeviation(const CBMeasuredPoint* point)
{
    if (!IsCalculated() || !point)
        return UNDEFINED_DOUBLE;
    Complex a;
    Complex b;
    Complex centre;
    GetCoefficients(a, b, centre);
    const Complex model = GetPointAt(CQVUnit::Degree2Rad(point->GetAngle())) + centre;
    const Complex measured(GetPointY(point), GetPointX(point));
    const double distance = std::abs(model - measured);
    // The sign gives the radial side. For example, a model modulus of 2 and a measured modulus of
    // 1.5, at distance 0.5, give -0.5.
    return std::abs(measured) < std::abs(model) ? -distance : distance;
}

double CBEllipse::GetSensorConstant() const
{
    return m_sensorConstant;
}

bool CBEllipse::SetSensorConstant(double constant)
{
    const double stored = constant == 0.0 ? 1.0 : constant;
    // A signal follows only when the stored value changes, so passing 0 while the constant is
    // already 1 emits nothing.
    if (stored != m_sensorConstant)
    {
        m_sensorConstant = stored;
        emit signalModified();
    }
    return constant != 0.0;
}

bool CBEllipse::CalculateStandardDeviation()
{
    // Cleared first, so a call that fails leaves no old deviation behind.
    SetStandardDeviation(UNDEFINED_DOUBLE);
    if (!IsCalculated())
        return false;
    Complex a;
    Complex b;
    Complex centre;
    GetCoefficients(a, b, centre);
    double sum = 0.0;
    int n = 0;
    for (int i = 0; i < GetPointCount(true); ++i)
    {
        const CBMeasuredPoint* point = GetMeasuredPoint(i);
        if (!point->IsEnabled())
            continue;
        const Complex z = Turn(*point);
        const Complex w(GetPointY(point), GetPointX(point));
        sum += std::norm(a * z + b * std::conj(z) + centre - w);
        ++n;
    }
    // Dividing by n - 1 needs at least two enabled points.
    if (n <= 1)
        return false;
    SetStandardDeviation(std::sqrt(sum / (n - 1)));
    return true;
}

double CBEllipse::GetDeviationAt(int index)
{
    const CBMeasuredPoint* point = GetMeasuredPoint(index);
    return IsCalculated() && point ? GetDeviation(point) : UNDEFINED_DOUBLE;
}

double CBEllipse::GetAngularity(int orientation)
{
    if (!IsCalculated())
        return UNDEFINED_DOUBLE;
    // Orientation 0 evaluates at quarterTurn and any other value at angle 0. Only the real part is
    // used, and the centre is not added.
    const double angle = orientation == 0 ? quarterTurn : 0.0;
    return -GetPointAt(angle).real() / m_sensorConstant;
}

double CBEllipse::GetOffset(int orientation)
{
    if (!IsCalculated())
        return UNDEFINED_DOUBLE;
    // The result is half the imaginary part of the difference between the two opposite points. For
    // example, imaginary parts of 0.3 and -0.1 give 0.2.
    const Complex span = orientation == 0 ? GetPointAt(quarterTurn) - GetPointAt(-quarterTurn)
                                          : GetPointAt(0.0) - GetPointAt(halfTurn);
    return span.imag() * 0.5;
}
