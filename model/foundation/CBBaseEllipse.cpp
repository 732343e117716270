/*
 * Holds the readings of a rotating measurement in a list it owns, together with the fitted
 * coefficients A, B and the centre, and a flag that tells whether those coefficients still belong
 * to the points. Each change to the point list goes through Invalidate, which clears the flag and
 * emits signalCalculateInvalidated and signalModified. Only operator=, Serialize and the protected
 * SetCalculated set the flag directly. GetPointAt and GetDeviation evaluate the fit. GetAngleRange
 * and GetCoveredAngle measure how much of the circle the points span, and both rely on the
 * ascending angle order that AddMeasuredPoint keeps.
 */
#include "CBBaseEllipse.h"

#include "CBArchive.h"
#include "CBQuality.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "InsertNew.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace
{
// Degrees in a full circle; the angle figures work in degrees, while GetPointAt takes radians.
constexpr double fullTurn = 360.0;
}

CBBaseEllipse::CBBaseEllipse(QObject* parent, const char* name)
    : CBObject(parent, name), m_standardDeviation(UNDEFINED_DOUBLE)
{
}

CBBaseEllipse::CBBaseEllipse(const CBBaseEllipse* source, QObject* parent, const char* name)
    : CBBaseEllipse(parent, name)
{
    // A null source leaves a new, empty ellipse with an undefined deviation.
    if (!source)
        return;
    // A copy is not a change of the new ellipse.
    const QSignalBlocker quiet(this);
    // The blocker lasts until the constructor returns, so none of the signals that operator= and
    // the point copy emit leave this object.
    operator=(*source);
}

CBBaseEllipse::~CBBaseEllipse() = default;

int CBBaseEllipse::GetClassId()
{
    return ClassId::CBBaseEllipse;
}

bool CBBaseEllipse::Serialize(CBArchive& ar)
{
    // When the frame head fails, the members are left untouched.
    if (!BeginObject(ar, ClassId::CBBaseEllipse))
        return false;
    // Locals carry the flag and the deviation: on writing they hold the current values, and on
    // reading they hold the stored ones until the points are in.
    bool calculated = m_calculated;
    double deviation = m_standardDeviation;
    if (ar.IsReading())
        ar >> calculated >> deviation;
    else
        ar << calculated << deviation;
    SerializeComplex(ar, m_a);
    SerializeComplex(ar, m_b);
    SerializeComplex(ar, m_centre);
    const bool points = SerializeEllipsePoint(ar);
    // Reading the points invalidated the ellipse: the stored result is
    // taken over only now.
    m_calculated = calculated;
    m_standardDeviation = deviation;
    EndObject(ar, ClassId::CBBaseEllipse);
    // False when the points or the archive failed; the flag and the deviation are assigned in
    // either case.
    return points && ar.IsOk();
}

CBBaseEllipse& CBBaseEllipse::operator=(const CBBaseEllipse& other)
{
    // When the point copy fails, the list is empty and the flag is cleared, and the coefficients
    // and deviation of other are not taken.
    if (&other == this || !CopyListOfMeasuredPoints(other))
        return *this;
    m_a = other.m_a;
    m_b = other.m_b;
    m_centre = other.m_centre;
    // The flag is copied after the points, because copying them invalidated this ellipse.
    m_calculated = other.m_calculated;
    m_standardDeviation = other.m_standardDeviation;
    emit signalModified();
    return *this;
}

void CBBaseEllipse::Clear()
{
    // The result goes first; emptying the list then invalidates a second time.
    ResetResult();
    DeleteAllMeasuredPoints();
}

void CBBaseEllipse::Invalidate()
{
    m_calculated = false;
    // Emits even when the flag was already false, so each point edit is reported.
    emit signalCalculateInvalidated();
    emit signalModified();
}

void CBBaseEllipse::SerializeComplex(CBArchive& ar, Complex& value)
{
    // Two doubles, real part first, in both directions.
    if (ar.IsReading())
    {
        double real = 0.0;
        double imaginary = 0.0;
        ar >> real >> imaginary;
        value = Complex(real, imaginary);
    }
    else
    {
        ar << value.real() << value.imag();
    }
}

double CBBaseEllipse::GetDeviation(const CBMeasuredPoint* point)
{
    if (!m_calculated || !point)
        return UNDEFINED_DOUBLE;
    // Example: A = 2, B = 0, centre 0, and a point with Y = 1.5, X = 0 at angle 0 give model 2 and
    // measured 1.5; the distance is 0.5, and because 1.5 < 2 the result is -0.5.
    const Complex model = GetPointAt(CQVUnit::Degree2Rad(point->GetAngle()));
    const Complex measured = Complex(GetPointY(point), GetPointX(point)) - m_centre;
    const double distance = std::abs(model - measured);
    return std::abs(measured) < std::abs(model) ? -distance : distance;
}

// The base class has no value curve and answers undefined for every angle.
double CBBaseEllipse::GetValueAt(double)
{
    return UNDEFINED_DOUBLE;
}

bool CBBaseEllipse::SerializeEllipsePoint(CBArchive& ar)
{
    constexpr const char* where = "CBBaseEllipse::SerializeEllipsePoint()";
    // An archive already in error is left alone, and on reading the current points are kept.
    if (ar.HasError())
        return false;
    if (ar.IsWriting())
    {
        // An int count, then the point frames in list order.
        ar << static_cast<int>(m_points.size());
        for (const auto& point : m_points)
            point->Serialize(ar);
        return ar.IsOk();
    }
    // The old points go first, so a failed read leaves only the points read so far.
    DeleteAllMeasuredPoints();
    int count = 0;
    ar >> count;
    // Before each point: those still to come must each find at least a
    // frame head, so that a count the frame cannot hold fails before any point.
    for (int i = 0; ar.CheckCount(count - i, CBArchive::FRAME_HEAD_BYTES, where) && i < count; ++i)
    {
        // Each new point is appended and then read from its frame, so the file's order is kept
        // without sorting.
        CBMeasuredPoint* point = InsertNew(m_points, m_points.size());
        if (!point)
        {
            // The points read before the failure stay in the list.
            RaiseError(ErrorCode::Creation, MessageId::EllipsePointNotInserted,
                       QStringLiteral("SerializeEllipsePoint()"), QString());
            return false;
        }
        point->Serialize(ar);
    }
    return ar.IsOk();
}

CBBaseEllipse::Complex CBBaseEllipse::GetPointAt(double angleRad) const
{
    // The turn is e^(i angle), and its conjugate is e^(-i angle). Example: at angle 0 the result
    // is A + B, and at pi/2 it is i(A - B).
    const Complex turn(std::cos(angleRad), std::sin(angleRad));
    return m_a * turn + m_b * std::conj(turn);
}

void CBBaseEllipse::SetCoefficients(const Complex& a, const Complex& b, const Complex& centre)
{
    // Unchanged coefficients emit nothing; the calculated flag is not touched here.
    if (a == m_a && b == m_b && centre == m_centre)
        return;
    m_a = a;
    m_b = b;
    m_centre = centre;
    emit signalModified();
}

void CBBaseEllipse::GetCoefficients(Complex& a, Complex& b, Complex& centre) const
{
    // While not calculated, zeros are handed out and the stored coefficients stay as they are.
    a = m_calculated ? m_a : Complex();
    b = m_calculated ? m_b : Complex();
    centre = m_calculated ? m_centre : Complex();
}

double CBBaseEllipse::GetStandardDeviation() const
{
    return m_standardDeviation;
}

void CBBaseEllipse::SetStandardDeviation(double deviation)
{
    // Exact comparison, so repeating the current value emits nothing.
    if (deviation == m_standardDeviation)
        return;
    m_standardDeviation = deviation;
    emit signalModified();
}

bool CBBaseEllipse::IsCalculated() const
{
    return m_calculated;
}

void CBBaseEllipse::SetCalculated(bool calculated)
{
    // Unlike Invalidate, this emits no signal and can also set the flag to true.
    m_calculated = calculated;
}

void CBBaseEllipse::ResetResult()
{
    // The coefficient signal comes first, then Invalidate's two signals, then the deviation's
    // signal when the deviation was defined.
    SetCoefficients(Complex(), Complex(), Complex());
    Invalidate();
    SetStandardDeviation(UNDEFINED_DOUBLE);
}

void CBBaseEllipse::DeleteAllMeasuredPoints()
{
    // Swapping into a local empties the list before the signals fire; the old points are destroyed
    // only when this method returns, after the receivers have run.
    std::vector<std::unique_ptr<CBMeasuredPoint>> removed;
    removed.swap(m_points);
    Invalidate();
    emit signalModified();
}

CBMeasuredPoint* CBBaseEllipse::AddMeasuredPoint(double value1, double value2, double value3,
                                                 double value4, double angleDeg)
{
    // The result is dropped before the angle is checked, so even a refused point invalidates the
    // fit.
    Invalidate();
    SetStandardDeviation(UNDEFINED_DOUBLE);
    // A point without a usable angle cannot be placed on the circle.
    if (angleDeg == UNDEFINED_DOUBLE || !std::isfinite(angleDeg))
    {
        RaiseError(ErrorCode::Domain, MessageId::EllipseAngleUndefined,
                   QStringLiteral("AddMeasuredPoint"), QString());
        return nullptr;
    }
    // The comparison uses the angle as the point holds it, through GetAngle, rather than angleDeg.
    const CBMeasuredPoint added(value1, value2, value3, value4, angleDeg);
    // In an ascending list, the count of smaller angles is the insertion index, which puts the new
    // point before any point of equal angle. Example: angles 10, 20, 20, 30 and a new 20 give 1,
    // so it lands at index 1.
    const auto before = std::ranges::count_if(m_points, [&](const auto& point)
                                              { return point->GetAngle() < added.GetAngle(); });
    CBMeasuredPoint* point = InsertNew(m_points, static_cast<std::size_t>(before), added);
    if (!point)
    {
        RaiseError(ErrorCode::Creation, MessageId::EllipsePointNotCreated,
                   QStringLiteral("AddMeasuredPoint"), QString());
        return nullptr;
    }
    emit signalModified();
    return point;
}

bool CBBaseEllipse::RemoveMeasuredPoint(CBMeasuredPoint* point)
{
    const auto found =
        std::ranges::find_if(m_points, [&](const auto& item) { return item.get() == point; });
    // A null pointer, or one this list does not own, is refused without invalidating.
    if (!point || found == m_points.end())
        return false;
    // Erasing destroys the point, so the caller's pointer must not be used after true.
    m_points.erase(found);
    Invalidate();
    SetStandardDeviation(UNDEFINED_DOUBLE);
    return true;
}

bool CBBaseEllipse::RemoveMeasuredPointAt(int index)
{
    if (!IsIndex(index))
        return false;
    // The point is destroyed and the later points move down by one index.
    m_points.erase(m_points.begin() + index);
    Invalidate();
    return true;
}

CBMeasuredPoint* CBBaseEllipse::GetMeasuredPoint(int index) const
{
    return IsIndex(index) ? m_points[index].get() : nullptr;
}

int CBBaseEllipse::GetPointCount(bool includeDisabled) const
{
    // All points when asked; otherwise only the enabled ones.
    if (includeDisabled)
        return static_cast<int>(m_points.size());
    return static_cast<int>(
        std::ranges::count_if(m_points, [](const auto& point) { return point->IsEnabled(); }));
}

void CBBaseEllipse::ToggleMeasuredPoint(int index)
{
    if (!IsIndex(index))
        return;
    CBMeasuredPoint& point = *m_points[index];
    // A disabled point stays in the list; GetPointCount and the angle figures leave it out unless
    // told to include disabled points.
    point.SetEnabled(!point.IsEnabled());
    Invalidate();
}

bool CBBaseEllipse::CopyListOfMeasuredPoints(const CBBaseEllipse& other)
{
    if (&other == this)
        return true;
    // The own points go first; other's points are then copied in other's order.
    DeleteAllMeasuredPoints();
    for (const auto& point : other.m_points)
    {
        if (!InsertNew(m_points, m_points.size(), *point))
        {
            RaiseError(ErrorCode::Creation, MessageId::EllipsePointNotCreated,
                       QStringLiteral("CopyListOfMeasuredPoints"), QString());
            // A failed copy leaves an empty list, not a partial one.
            DeleteAllMeasuredPoints();
            return false;
        }
    }
    emit signalModified();
    return true;
}

double CBBaseEllipse::GetAngleRange(bool includeDisabled) const
{
    const std::vector<double> angles = ConsideredAngles(includeDisabled);
    // Fewer than two points span no range.
    if (angles.size() < 2)
        return 0.0;
    double largestGap = 0.0;
    double previous = 0.0;
    for (const double angle : angles)
    {
        // Gaps between neighbours in list order; previous starts at 0, so the first gap runs from
        // 0 to the first angle.
        largestGap = std::max(largestGap, angle - previous);
        previous = angle;
    }
    // The wrap-around gap from the last angle back to the first. Example: angles 30, 90 and 300
    // give gaps 30, 60 and 210 and a wrap-around of 90; the largest is 210, so the range is 150.
    largestGap = std::max(largestGap, angles.front() + fullTurn - angles.back());
    return fullTurn - largestGap;
}

double CBBaseEllipse::GetCoveredAngle(bool includeDisabled) const
{
    // Each point covers half the grading's angle margin on either side.
    const double halfWidth = CBQuality::GetAngleMargin() * 0.5;
    double covered = 0.0;
    // Starting the previous end this far back makes the first point count its full width.
    double previousEnd = -2.0 * halfWidth;
    double firstStart = 0.0;
    double lastAngle = UNDEFINED_DOUBLE;
    for (const double angle : ConsideredAngles(includeDisabled))
    {
        // Undefined angles are skipped.
        if (angle == UNDEFINED_DOUBLE)
            continue;
        if (lastAngle == UNDEFINED_DOUBLE)
            firstStart = angle - halfWidth;
        // A sector that starts at or after the previous end adds its full width; an overlapping
        // one adds only the part past that end. Example: margin 20 and angles 0, 15 and 350 add
        // 20, 10 + (15 - 10) = 15 and 20, for 55.
        covered +=
            angle - halfWidth >= previousEnd ? 2.0 * halfWidth : halfWidth + (angle - previousEnd);
        previousEnd = angle + halfWidth;
        lastAngle = angle;
    }
    // Without a usable angle, nothing is covered.
    if (lastAngle == UNDEFINED_DOUBLE)
        return 0.0;
    // The last sector may reach past 360 into the first one.
    const double overlap = lastAngle + halfWidth - fullTurn - firstStart;
    // In the example, the overlap is 350 + 10 - 360 - (-10) = 10, so 45 degrees are covered.
    return overlap > 0.0 ? covered - overlap : covered;
}

std::vector<double> CBBaseEllipse::ConsideredAngles(bool includeDisabled) const
{
    std::vector<double> angles;
    for (const auto& point : m_points)
    {
        if (includeDisabled || point->IsEnabled())
            angles.push_back(point->GetAngle());
    }
    return angles;
}

bool CBBaseEllipse::IsIndex(int index) const
{
    return index >= 0 && index < static_cast<int>(m_points.size());
}
