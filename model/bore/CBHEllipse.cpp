/*
 * Fits an ellipse to the enabled measured points, each an angle in degrees with reading 1
 * (tangential) and reading 2 (radial), using the algorithm in m_algorithm. Calculate checks the
 * point count and the readings, then Fit dispatches to FitHarmonics for the synthesised, harmonic
 * and direct algorithms, or to FitConic. Any failure goes through ResetFit, which leaves every
 * result undefined. The harmonic fits store complex coefficients in the base class and take their
 * axes from ComputeAxes; the conic fit works out its centre and axes itself and then builds
 * coefficients from them. Once a fit exists, Calculate keeps it, while SetAlgorithm and Clear
 * discard it.
 */
#include "CBHEllipse.h"

#include "CBArchive.h"
#include "CBMath.h"
#include "CBQuality.h"
#include "CITranslator.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "LinearSolve.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{
using Complex = CBBaseEllipse::Complex;
constexpr double pi = std::numbers::pi;
// The conic fit's quarter turn, rounded as the instrument rounds it.
constexpr double conicQuarter = 1.570796;
// The same quarter turn in single precision, for ConicReading's float arithmetic.
constexpr float conicQuarterSingle = 1.570796f;
// Reading 2 is the wall's distance from the rotation axis subtracted from this.
constexpr double conicRadius = 50.0;
// The conic has five unknowns (e, c, d, a, b), so it needs at least five enabled points.
constexpr int conicPoints = 5;
// The harmonic fit solves for three complex unknowns, x0, x1 and x2.
constexpr int harmonicPoints = 3;
// The oval's point count when the quality table has none.
constexpr int fallbackPoints = 4;
// Below this a fitted part counts as 0, a fractional part as none, and the
// axis search's step as fine enough.
constexpr double tiny = 1e-7;
// Semi-axes closer than this leave the conic without a direction.
constexpr double roundBore = 0.001;
// The first scan of [0, pi] uses a step of pi/100, about 0.0314; each refinement divides the step
// by axisSearchRefinement.
constexpr int axisSearchSteps = 100;
constexpr int axisSearchRefinement = 8;

constexpr int unknownAlgorithmTextId = 19131; // %1 the algorithm
constexpr int noEllipseTextId = 19132;
constexpr int undefinedReadingTextId = 19133; // %1 the angle in degrees
constexpr int undefinedAngleTextId = 19134;
// The location reported with every error raised during a calculation.
const QString where = QStringLiteral("CBHEllipse::Calculate");

// Cuts a fractional part below tiny; the undefined value stays.
double Snap(double x)
{
    // The undefined value is returned untouched, so comparisons against it still match.
    if (x == UNDEFINED_DOUBLE)
        return x;
    // For example, 3.00000005 gives the fraction 5e-8 and becomes 3.0, and -1.00000005 becomes
    // -1.0; 2.99999995 keeps its value, because its fraction is 0.99999995.
    const double fraction = std::fmod(x, 1.0);
    return std::abs(fraction) < tiny ? x - fraction : x;
}

// Applied to solved coefficients, so that numerical noise below 1e-7 reads as exactly 0.
double ZeroIfTiny(double x)
{
    return std::abs(x) < tiny ? 0.0 : x;
}

Complex ZeroIfTiny(const Complex& c)
{
    return {ZeroIfTiny(c.real()), ZeroIfTiny(c.imag())};
}

// Point angles are stored in degrees, while the fits work in radians.
double Radians(const CBMeasuredPoint& point)
{
    return CQVUnit::Degree2Rad(point.GetAngle());
}

// The unit complex number e^(i t).
Complex Turn(double t)
{
    return {std::cos(t), std::sin(t)};
}

// The sums of the conic fit over the wall points.
struct ConicSums
{
    // The power sums up to fourth degree that the five-unknown normal equations of FitConic need.
    double n = 0, x = 0, y = 0, xx = 0, xy = 0, yy = 0, xxx = 0, xxy = 0, xyy = 0, yyy = 0,
           xxxy = 0, xxyy = 0, xyyy = 0, yyyy = 0;

    // The float coordinates are widened to double before anything is summed.
    void Add(float pointX, float pointY)
    {
        const double px = pointX;
        const double py = pointY;
        const double pxx = px * px;
        const double pxy = px * py;
        const double pyy = py * py;
        n += 1.0;
        x += px;
        y += py;
        xx += pxx;
        xy += pxy;
        yy += pyy;
        xxx += pxx * px;
        xxy += pxx * py;
        xyy += px * pyy;
        yyy += pyy * py;
        xxxy += pxx * pxy;
        xxyy += pxx * pyy;
        xyyy += pxy * pyy;
        yyyy += pyy * pyy;
    }
};
} // namespace

CBHEllipse::CBHEllipse(QObject* parent, const char* name) : CBBaseEllipse(parent, name)
{
    // A new ellipse starts with all of its derived values undefined.
    SetUndefined();
}

CBHEllipse::CBHEllipse(const CBHEllipse* other, QObject* parent, const char* name)
    : CBHEllipse(parent, name)
{
    // A null source leaves a fresh ellipse with undefined values.
    if (!other)
        return;
    // A copy is not a change of the new ellipse.
    const QSignalBlocker quiet(this);
    *this = *other;
}

int CBHEllipse::GetClassId()
{
    return ClassId::CBHEllipse;
}

bool CBHEllipse::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHEllipse))
        return false;
    // The base part comes first, followed by the algorithm, the seven derived values in the order
    // of values, and a flag. Reading and writing must keep this order.
    const bool ellipse = CBBaseEllipse::Serialize(ar);
    double* const values[] = {&m_centreX, &m_centreY, &m_semiAxis1, &m_semiAxis2,
                              &m_extentX, &m_extentY, &m_axisAngle};
    if (ar.IsReading())
    {
        bool ignored = true;
        ar >> m_algorithm;
        for (double* value : values)
            ar >> *value;
        // The stored flag is read and then discarded; writing always stores true.
        ar >> ignored;
    }
    else
    {
        ar << m_algorithm;
        for (const double* value : values)
            ar << *value;
        ar << true;
    }
    EndObject(ar, ClassId::CBHEllipse);
    // The frame is closed even when the base part failed, and the result is false in that case.
    return ellipse && ar.IsOk();
}

void CBHEllipse::Clear()
{
    CBBaseEllipse::Clear();
    // Clearing also returns the algorithm to synthesised.
    m_algorithm = AlgorithmSynthesised;
    SetUndefined();
    emit signalModified();
}

bool CBHEllipse::Calculate()
{
    return Calculate(0);
}

double CBHEllipse::GetPointX(const CBMeasuredPoint* point)
{
    return point->GetValue2();
}

double CBHEllipse::GetPointY(const CBMeasuredPoint* point)
{
    // The harmonic and direct algorithms fit the measured reading 1, so they answer it as it is;
    // the other algorithms answer the model's value.
    if (m_algorithm == AlgorithmHarmonic || m_algorithm == AlgorithmDirect)
        return point->GetValue1();
    if (!IsCalculated())
        return UNDEFINED_DOUBLE;
    return GetParameter(ParameterCentreRe) + GetPointAt(Radians(*point)).real();
}

double CBHEllipse::GetDeviation(const CBMeasuredPoint* point)
{
    // Only the conic model answers its own deviation, as reading 2 minus the modelled reading; the
    // other algorithms use the base class.
    if (m_algorithm != AlgorithmConic)
        return CBBaseEllipse::GetDeviation(point);
    if (!IsCalculated() || !point)
        return UNDEFINED_DOUBLE;
    return point->GetValue2() - ConicReading(Radians(*point));
}

double CBHEllipse::GetValueAt(double angleDeg)
{
    if (!IsCalculated() || angleDeg == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    const double t = CQVUnit::Degree2Rad(angleDeg);
    // The conic algorithm models reading 2 directly; the other algorithms use the imaginary part
    // of the base trace shifted by the centre coefficient.
    if (m_algorithm == AlgorithmConic)
        return Snap(ConicReading(t));
    return GetParameter(ParameterCentreIm) + GetPointAt(t).imag();
}

bool CBHEllipse::Calculate(int minPoints)
{
    // A fit that already exists is kept, even when minPoints differs.
    if (IsCalculated())
        return true;
    // Too few points is not an error: the standard deviation and the centre become undefined, the
    // change is signalled, and the result is true.
    if (GetPointCount(false) < RequiredPoints(minPoints))
    {
        SetStandardDeviation(UNDEFINED_DOUBLE);
        m_centreX = UNDEFINED_DOUBLE;
        m_centreY = UNDEFINED_DOUBLE;
        emit signalModified();
        return true;
    }
    // Readings are checked before fitting, so an invalid reading never reaches the normal
    // equations.
    const bool fitted = CheckReadings() && Fit();
    if (!fitted)
        ResetFit();
    emit signalModified();
    return fitted;
}

int CBHEllipse::RequiredPoints(int minPoints) const
{
    // An explicit minimum is raised to what the algorithm needs: 4 gives 5 for the conic algorithm
    // and stays 4 for the others.
    if (minPoints != 0)
        return std::max(minPoints, m_algorithm == AlgorithmConic ? conicPoints : harmonicPoints);
    int count = 0;
    // Any mode: the oval measurement's own count for quality level 1.
    constexpr int level = 1;
    constexpr int pointCount = 2;
    constexpr int anyMode = -1;
    // Without an explicit minimum, the quality table's point count for an oval measurement at
    // level 1 applies, or fallbackPoints when the table has no entry.
    if (!CBQuality::GetRequiredPointCount(count, level, pointCount, ClassId::CBHMeasurementXyOval,
                                          anyMode))
        return fallbackPoints;
    return count;
}

bool CBHEllipse::CheckReadings()
{
    // Reading 1 must be valid only where it is fitted; the synthesised algorithm builds its own
    // reading 1 from the radial fit.
    const bool usesReading1 = m_algorithm == AlgorithmHarmonic || m_algorithm == AlgorithmDirect;
    for (int i = 0; i < GetPointCount(true); ++i)
    {
        const CBMeasuredPoint* point = GetMeasuredPoint(i);
        // Disabled points are neither checked nor fitted; every loop over the points in this class
        // skips them.
        if (!point->IsEnabled())
            continue;
        // A file may hold any angle.
        if (!CBMath::IsValid(point->GetAngle()))
        {
            RaiseError(ErrorCode::ResultCheck, MessageId::Bore, where,
                       GetTranslatedString(undefinedAngleTextId));
            return false;
        }
        if (!CBMath::IsValid(point->GetValue2()) ||
            (usesReading1 && !CBMath::IsValid(point->GetValue1())))
        {
            RaiseError(ErrorCode::ResultCheck, MessageId::Bore, where,
                       GetTranslatedString(undefinedReadingTextId)
                           .arg(QString::number(point->GetAngle())));
            return false;
        }
    }
    return true;
}

bool CBHEllipse::Fit()
{
    bool fitted = false;
    switch (m_algorithm)
    {
    // Synthesised fits reading 2 first and derives reading 1 from it. Harmonic folds the e^(-i t)
    // term into x1, which leaves a circle-like trace. Direct keeps both terms.
    case AlgorithmSynthesised:
        fitted = FitHarmonics(true, false);
        break;
    case AlgorithmHarmonic:
        fitted = FitHarmonics(false, false);
        break;
    case AlgorithmConic:
        fitted = FitConic();
        break;
    case AlgorithmDirect:
        fitted = FitHarmonics(false, true);
        break;
    default:
        // An unknown algorithm raises only this domain error, without the no-ellipse error below.
        RaiseError(ErrorCode::Domain, MessageId::Bore, where,
                   GetTranslatedString(unknownAlgorithmTextId).arg(m_algorithm));
        return false;
    }
    if (!fitted)
        RaiseError(ErrorCode::ResultCheck, MessageId::Bore, where,
                   GetTranslatedString(noEllipseTextId));
    return fitted;
}

void CBHEllipse::ResetFit()
{
    // Every coefficient is set to the undefined real part, and the results and the standard
    // deviation are made undefined.
    const Complex none(UNDEFINED_DOUBLE, 0.0);
    SetCoefficients(none, none, none);
    Invalidate();
    SetStandardDeviation(UNDEFINED_DOUBLE);
    SetUndefined();
}

// A least-squares fit of reading 2 = c cos t + s sin t + k. Each row is the basis (cos, sin, 1, r)
// multiplied by 1, cos t or sin t, which gives the normal equations. The constant k is solved for
// but then dropped. On a singular system the outputs stay undefined and the result is false.
bool CBHEllipse::FitRadialHarmonic(double& s, double& c) const
{
    s = UNDEFINED_DOUBLE;
    c = UNDEFINED_DOUBLE;
    LinearSolve::Matrix<double, 3> normal{};
    LinearSolve::Vector<double, 3> right{};
    for (int i = 0; i < GetPointCount(true); ++i)
    {
        const CBMeasuredPoint* point = GetMeasuredPoint(i);
        if (!point->IsEnabled())
            continue;
        const double t = Radians(*point);
        const double cosT = std::cos(t);
        const double sinT = std::sin(t);
        const double r = point->GetValue2();
        const double rows[3][4] = {{cosT, sinT, 1.0, r},
                                   {cosT * cosT, cosT * sinT, cosT, r * cosT},
                                   {cosT * sinT, sinT * sinT, sinT, r * sinT}};
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
                normal[row][column] += rows[row][column];
            right[row] += rows[row][3];
        }
    }
    const auto solution = LinearSolve::Gauss(normal, right);
    if (!solution)
        return false;
    c = (*solution)[0];
    s = (*solution)[1];
    return true;
}

// Fits w(t) = tangential + i radial with a complex least-squares fit. In the synthesised case the
// tangential part is s cos t - c sin t, the derivative of the fitted radial curve.
bool CBHEllipse::FitHarmonics(bool synthesise, bool direct)
{
    double s = 0.0;
    double c = 0.0;
    if (synthesise && !FitRadialHarmonic(s, c))
        return false;
    // The tangential reading as the derivative of the fitted radial curve.
    const auto w = [&](const CBMeasuredPoint& point, double t)
    {
        const double tangential =
            synthesise ? s * std::cos(t) - c * std::sin(t) : point.GetValue1();
        return Complex(tangential, point.GetValue2());
    };
    int n = 0;
    Complex s1, s2, s3, s4, r, t1, t2;
    for (int i = 0; i < GetPointCount(true); ++i)
    {
        const CBMeasuredPoint* point = GetMeasuredPoint(i);
        if (!point->IsEnabled())
            continue;
        const double t = Radians(*point);
        const Complex z = Turn(t);
        const Complex zc = std::conj(z);
        const Complex value = w(*point, t);
        ++n;
        s1 += z;
        s2 += z * z;
        s3 += zc;
        s4 += zc * zc;
        r += value;
        t1 += value * z;
        t2 += value * zc;
    }
    // Normal equations of w(t) = x0 + x1 e^(i t) + x2 e^(-i t).
    const Complex nc(n, 0.0);
    const auto solution =
        LinearSolve::Gauss<Complex, 3>({{{nc, s1, s3}, {s1, s2, nc}, {s3, nc, s4}}}, {r, t1, t2});
    if (!solution)
        return false;
    const Complex x0 = ZeroIfTiny((*solution)[0]);
    Complex x1 = ZeroIfTiny((*solution)[1]);
    Complex x2 = ZeroIfTiny((*solution)[2]);
    // Without direct, conj(x2) is added into x1 and x2 becomes 0, so the trace keeps only the e^(i
    // t) term.
    if (!direct)
    {
        x1 += std::conj(x2);
        x2 = Complex();
    }
    // The stored centre takes the parts of x1, while x0 goes to the base class as the centre
    // coefficient.
    m_centreX = Snap(x1.real());
    m_centreY = Snap(x1.imag());
    SetCoefficients(x1, x2, x0);

    // Residuals are the model minus (reading 1, reading 2). The synthesised fit never measured
    // reading 1, so only the radial part counts there. For example, 4 points with a sum of 0.03
    // give sqrt(0.03/3) = 0.1.
    double sum = 0.0;
    for (int i = 0; i < GetPointCount(true); ++i)
    {
        const CBMeasuredPoint* point = GetMeasuredPoint(i);
        if (!point->IsEnabled())
            continue;
        const Complex z = Turn(Radians(*point));
        const Complex d =
            (x0 + x1 * z + x2 * std::conj(z)) - Complex(point->GetValue1(), point->GetValue2());
        sum += d.imag() * d.imag();
        if (!synthesise)
            sum += d.real() * d.real();
    }
    SetStandardDeviation(n > 1 && sum >= 0.0 ? Snap(std::sqrt(sum / (n - 1))) : UNDEFINED_DOUBLE);
    // The fit must be marked calculated before ComputeAxes runs, because FindAxisAngle returns
    // undefined otherwise.
    SetCalculated(true);
    ComputeAxes();
    return true;
}

// Extents are the widest spread of the trace in x (real) and y (imag), taken over two
// perpendicular directions. Without an axis angle, both semi-axes are half the larger extent and
// the angle is 0. With an axis angle, the semi-axes are measured along r and r + pi/2.
void CBHEllipse::ComputeAxes()
{
    const double r = FindAxisAngle();
    Complex a;
    Complex b;
    Complex centre;
    GetCoefficients(a, b, centre);
    // The widest spread of the trace along one axis, over a pair of
    // perpendicular directions.
    const auto spread = [&](double u, auto part)
    { return std::abs(part(GetPointAt(u)) - part(GetPointAt(u + pi))); };
    const auto widest = [&](double u, auto part)
    {
        const double first = spread(u, part);
        const double second = spread(u + pi / 2.0, part);
        return second > first ? second : first;
    };
    const auto real = [](const Complex& p) { return p.real(); };
    const auto imag = [](const Complex& p) { return p.imag(); };
    m_extentX = widest(std::atan2(b.imag() - a.imag(), a.real() + b.real()), real);
    m_extentY = widest(std::atan2(a.real() - b.real(), a.imag() + b.imag()), imag);
    m_semiAxis1 = std::max(m_extentX / 2.0, m_extentY / 2.0);
    m_semiAxis2 = m_semiAxis1;
    m_axisAngle = 0.0;
    if (r != UNDEFINED_DOUBLE)
    {
        m_semiAxis1 = std::abs(GetPointAt(r) - GetPointAt(r + pi)) / 2.0;
        m_semiAxis2 = std::abs(GetPointAt(r + pi / 2.0) - GetPointAt(r + 3.0 * pi / 2.0)) / 2.0;
        // The larger semi-axis always comes first; for example, 0.2 and 0.3 become 0.3 and 0.2,
        // and the angle gains pi/2.
        if (m_semiAxis1 < m_semiAxis2)
        {
            std::swap(m_semiAxis1, m_semiAxis2);
            m_axisAngle = pi / 2.0;
        }
        const Complex p = GetPointAt(r);
        if (p.imag() != 0.0)
        {
            // The angle is offset by the direction of the trace at r, then moved into [0, 2 pi).
            m_axisAngle += std::atan2(p.real(), p.imag());
            if (m_axisAngle < 0.0)
                m_axisAngle += 2.0 * pi;
        }
    }
    for (double* value : {&m_extentX, &m_extentY, &m_semiAxis1, &m_semiAxis2, &m_axisAngle})
        *value = Snap(*value);
}

// Finds u in [0, pi] where cos^2 u p - sin u cos u q - p/2 is closest to 0. Since this equals (p
// cos 2u - q sin 2u)/2, the zero lies where p cos 2u = q sin 2u. Only the conic and direct
// algorithms get an angle, and only after a fit.
double CBHEllipse::FindAxisAngle()
{
    if ((m_algorithm != AlgorithmConic && m_algorithm != AlgorithmDirect) || !IsCalculated())
        return UNDEFINED_DOUBLE;
    Complex a;
    Complex b;
    Complex centre;
    GetCoefficients(a, b, centre);
    const Complex product = std::conj(a) * b;
    const double p = product.imag();
    const double q = product.real();
    // A scan of [0, pi] for the smallest |f|, then ever finer scans around
    // the best angle so far.
    double step = pi / axisSearchSteps;
    double high = pi;
    double best = 0.0;
    double bestValue = std::numeric_limits<double>::infinity();
    for (double u = 0.0;;)
    {
        if (u > high)
        {
            // Each refinement rescans [best - step, best + step], clamped to [0, pi], with a step
            // eight times smaller. Steps of 0.0314, 0.0039, 4.9e-4, 6.1e-5, 7.7e-6, 9.6e-7 and
            // 1.2e-7 are scanned; the next step, 1.5e-8, ends the search.
            const double low = std::max(best - step, 0.0);
            high = std::min(best + step, pi);
            step /= axisSearchRefinement;
            if (!(step > tiny))
                return best;
            u = low;
            continue;
        }
        const double cosU = std::cos(u);
        const double value = std::abs(cosU * cosU * p - std::sin(u) * cosU * q - p / 2.0);
        // The comparison is strict, so when p and q are both 0 every value ties and the answer is
        // u = 0.
        if (value < bestValue)
        {
            best = u;
            bestValue = value;
        }
        u += step;
    }
}

bool CBHEllipse::FitConic()
{
    // Results are cleared first, so every early return below leaves them undefined.
    ResetFit();
    // The wall points: reading 2 measured inwards from the conic radius, in
    // the sensor's direction.
    ConicSums sum;
    for (int i = 0; i < GetPointCount(true); ++i)
    {
        const CBMeasuredPoint* point = GetMeasuredPoint(i);
        if (!point->IsEnabled())
            continue;
        // For example, reading 2 = 0.5 at 90 degrees gives radius 49.5 and u close to 0, which is
        // the point (49.5, about 0).
        const double radius = conicRadius - point->GetValue2();
        const double u = Radians(*point) - conicQuarter;
        sum.Add(static_cast<float>(std::cos(u) * radius), static_cast<float>(std::sin(u) * radius));
    }
    // Fewer than five enabled points cannot determine the conic's five unknowns.
    if (sum.n < conicPoints)
        return false;

    // x^2 + a xy + b y^2 + c x + d y + e = 0, solved for (e, c, d, a, b).
    const auto single = [](double v) { return static_cast<float>(v); };
    LinearSolve::Vector<float, 5> conic{};
    // The normal equations use the basis (1, x, y, xy, yy) against -x^2, built in single
    // precision. A zero from ScaledSingle counts as no solution.
    const LinearSolve::Matrix<float, 5> normal{{
        {single(sum.n), single(sum.x), single(sum.y), single(sum.xy), single(sum.yy)},
        {single(sum.x), single(sum.xx), single(sum.xy), single(sum.xxy), single(sum.xyy)},
        {single(sum.y), single(sum.xy), single(sum.yy), single(sum.xyy), single(sum.yyy)},
        {single(sum.xy), single(sum.xxy), single(sum.xyy), single(sum.xxyy), single(sum.xyyy)},
        {single(sum.yy), single(sum.xyy), single(sum.yyy), single(sum.xyyy), single(sum.yyyy)},
    }};
    const LinearSolve::Vector<float, 5> right{single(-sum.xx), single(-sum.xxx), single(-sum.xxy),
                                              single(-sum.xxxy), single(-sum.xxyy)};
    if (LinearSolve::ScaledSingle(normal, right, conic) == 0.0f)
        return false;
    const auto [e, c, d, a, b] = conic;
    LinearSolve::Vector<float, 2> shift{};
    // With the gradient set to zero, the centre satisfies [2 a; a 2b] centre = -(c, d). Solving
    // with (c, d) unnegated makes shift the centre with both signs turned, and k the conic's value
    // at the centre.
    if (LinearSolve::ScaledSingle<2>({{{2.0f, a}, {a, 2.0f * b}}}, {c, d}, shift) == 0.0f)
        return false;
    const double s0 = shift[0];
    const double s1 = shift[1];
    const double ad = a;
    const double bd = b;
    const double k = e - ad * s0 * s1 - s0 * s0 - bd * s1 * s1;

    // The principal axes of [[1, a/2], [a/2, b]] have eigenvalues l1 and l2 and the angle atan2(a,
    // 1 - b)/2. For example, x^2 + y^2 - 4 = 0 gives l1 = l2 = 1, k = -4, and semi-axes 2 and 2.
    double angle = std::atan2(ad, 1.0 - bd) / 2.0;
    const double root = std::sqrt((1.0 - bd) * (1.0 - bd) + ad * ad);
    const double l1 = (root + (bd + 1.0)) / 2.0;
    const double l2 = ((bd + 1.0) - root) / 2.0;
    // A zero eigenvalue, a negative -k/l (the conic is not an ellipse) or a non-finite k means the
    // fit fails.
    if (l1 == 0.0 || l2 == 0.0 || -k / l1 < 0.0 || -k / l2 < 0.0 || !std::isfinite(k))
        return false;
    double semi1 = std::sqrt(-k / l1);
    double semi2 = std::sqrt(-k / l2);
    if (semi2 > semi1)
    {
        std::swap(semi1, semi2);
        angle += conicQuarter;
    }
    // A near-round bore has no meaningful direction, so its angle is set to 0.
    if (semi1 - semi2 < roundBore)
        angle = 0.0;
    // Brings the angle into [-conicQuarter, conicQuarter].
    while (angle > conicQuarter)
        angle -= pi;
    while (angle < -conicQuarter)
        angle += pi;
    m_centreX = s0;
    // The vertical centre turns its sign here, before the deviation: the
    // model reading must see the centre the fit leaves.
    m_centreY = -s1;
    m_semiAxis1 = semi1;
    m_semiAxis2 = semi2;
    m_axisAngle = angle;

    // The deviation uses the unsnapped axes. It is a root mean square over n points, not over n -
    // 1 as in the harmonic fits.
    double squares = 0.0;
    for (int i = 0; i < GetPointCount(true); ++i)
    {
        const CBMeasuredPoint* point = GetMeasuredPoint(i);
        if (!point->IsEnabled())
            continue;
        const double deviation = point->GetValue2() - ConicReading(Radians(*point));
        squares += deviation * deviation;
    }
    const double deviation = sum.n > 1 ? std::sqrt(squares / sum.n) : std::sqrt(squares);

    m_semiAxis1 = Snap(m_semiAxis1);
    m_semiAxis2 = Snap(m_semiAxis2);
    // Extents are set only for a round result; otherwise they keep the undefined value from
    // ResetFit.
    if (std::abs(m_semiAxis1 - m_semiAxis2) < tiny)
    {
        m_extentX = 2.0 * m_semiAxis1;
        m_extentY = 2.0 * m_semiAxis1;
    }
    for (double* value : {&m_centreX, &m_centreY, &m_extentX, &m_extentY, &m_axisAngle})
        *value = Snap(*value);
    const double difference = m_semiAxis1 - m_semiAxis2;
    // Coefficients are built from the fitted shape, so that GetParameter and the base class see
    // the same centre and axes.
    SetCoefficients(Complex(m_centreX, -m_centreY),
                    Complex(std::cos(m_axisAngle) * difference, std::sin(m_axisAngle) * difference),
                    Complex(0.0, -m_centreY));
    SetStandardDeviation(deviation);
    SetCalculated(true);
    return true;
}

// Models reading 2 at angle t, in float. It takes the ellipse's wall point at parameter d and the
// wall normal there. z is the offset from the wall point to the centre, projected on the direction
// h plus a quarter turn. The result is 50 - z, the reverse of the radius = 50 - reading 2 used by
// FitConic.
float CBHEllipse::ConicReading(double t) const
{
    const float a1 = static_cast<float>(m_semiAxis1);
    const float a2 = static_cast<float>(m_semiAxis2);
    const float g = static_cast<float>(m_axisAngle);
    const float cx = static_cast<float>(m_centreX);
    // The vertical centre's sign is turned back here, undoing the turn made in FitConic.
    const float cy = static_cast<float>(-m_centreY);
    const float cosG = std::cos(g);
    const float sinG = std::sin(g);
    const float d = static_cast<float>(t) - (g + conicQuarterSingle);
    const float cosD = std::cos(d);
    const float sinD = std::sin(d);
    // The wall point at parameter d and the normal of the wall there.
    const float u = cosG * a1 * cosD - sinG * a2 * sinD;
    const float v = sinG * a1 * cosD + cosG * a2 * sinD;
    const float normalX = cosG * a2 * cosD - sinG * a1 * sinD;
    const float normalY = sinG * a2 * cosD + cosG * a1 * sinD;
    const float h = std::atan2(normalY, normalX) + conicQuarterSingle;
    const float z = (cy - v) * std::cos(h) - (cx - u) * std::sin(h);
    return static_cast<float>(conicRadius) - z;
}

CBHEllipse& CBHEllipse::operator=(const CBHEllipse& other)
{
    // Assigning an ellipse to itself does nothing and sends no signal.
    if (&other == this)
        return *this;
    CBBaseEllipse::operator=(other);
    m_algorithm = other.m_algorithm;
    m_centreX = other.m_centreX;
    m_centreY = other.m_centreY;
    m_semiAxis1 = other.m_semiAxis1;
    m_semiAxis2 = other.m_semiAxis2;
    m_extentX = other.m_extentX;
    m_extentY = other.m_extentY;
    m_axisAngle = other.m_axisAngle;
    emit signalModified();
    return *this;
}

int CBHEllipse::GetAlgorithm() const
{
    return m_algorithm;
}

bool CBHEllipse::SetAlgorithm(int algorithm)
{
    // Setting the same algorithm again changes nothing and sends no signal; any other algorithm
    // discards the current fit.
    if (algorithm == m_algorithm)
        return false;
    m_algorithm = algorithm;
    ResetFit();
    emit signalModified();
    return true;
}

double CBHEllipse::GetCentreX() const
{
    // Goes through GetParameter, so the answer is undefined until a fit exists.
    return GetParameter(ParameterCentreX);
}

double CBHEllipse::GetCentreY() const
{
    return GetParameter(ParameterCentreY);
}

bool CBHEllipse::GetAxes(double* semiAxis1, double* semiAxis2, double* extentX, double* extentY,
                         double* angle) const
{
    // Null pointers are skipped. The values are undefined, and the result is false, when there is
    // no fit.
    const std::pair<double*, int> wanted[] = {{semiAxis1, ParameterSemiAxis1},
                                              {semiAxis2, ParameterSemiAxis2},
                                              {extentX, ParameterExtentX},
                                              {extentY, ParameterExtentY},
                                              {angle, ParameterAxisAngle}};
    for (const auto& [value, type] : wanted)
    {
        if (value)
            *value = GetParameter(type);
    }
    return IsCalculated();
}

double CBHEllipse::GetParameter(int type) const
{
    // Every parameter, and any unknown type, is undefined before a fit.
    if (!IsCalculated())
        return UNDEFINED_DOUBLE;
    Complex a;
    Complex b;
    Complex centre;
    GetCoefficients(a, b, centre);
    switch (type)
    {
    case ParameterCentreRe:
        return centre.real();
    case ParameterCentreIm:
        return centre.imag();
    case ParameterARe:
        return a.real();
    case ParameterAIm:
        return a.imag();
    case ParameterBRe:
        return b.real();
    case ParameterBIm:
        return b.imag();
    case ParameterSemiAxis1:
        return m_semiAxis1;
    case ParameterSemiAxis2:
        return m_semiAxis2;
    case ParameterExtentX:
        return m_extentX;
    case ParameterExtentY:
        return m_extentY;
    case ParameterAxisAngle:
        return m_axisAngle;
    case ParameterCentreX:
        return m_centreX;
    case ParameterCentreY:
        return m_centreY;
    default:
        return UNDEFINED_DOUBLE;
    }
}

void CBHEllipse::SetUndefined()
{
    // Only the derived values are reset; the algorithm and the base coefficients stay as they are.
    for (double* value :
         {&m_centreX, &m_centreY, &m_semiAxis1, &m_semiAxis2, &m_extentX, &m_extentY, &m_axisAngle})
        *value = UNDEFINED_DOUBLE;
}
