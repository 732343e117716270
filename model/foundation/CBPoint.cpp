/*
 * Keeps one point in two stored values whose meaning depends on m_cartesian: x and y in mm when
 * cartesian, angle in degrees and radius in mm when polar. The accessors of one form switch the
 * stored form before returning a member, so a plain read can convert the point and fire OnChanged.
 * Undefined values pass through every conversion and arithmetic step by way of Store, and a
 * conversion with either value undefined leaves both undefined. Every change ends in OnChanged,
 * which is empty here.
 */
#include "CBPoint.h"

#include "CBArchive.h"
#include "CBValidator.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "LimitCheck.h"
#include "UndefinedArithmetic.h"

#include <cmath>

namespace
{
// Init binds lengthCheck to both values; UpdateValueTypes swaps angleCheck onto the first value
// only when the point goes polar.
constexpr auto lengthCheck = &CheckLimitKind<CBValidator::LimitLength, true, true>;
constexpr auto angleCheck = &CheckLimitKind<CBValidator::LimitAngle0To360, true, false>;
}

CBPoint::CBPoint()
{
    Init();
}

CBPoint::CBPoint(const CBPoint& other) : CBPoint(&other) {}

CBPoint::CBPoint(const CBPoint* source)
{
    // Init runs before the copy, even for a null source, so the new point's validators are bound
    // to this object.
    Init();
    if (source)
    {
        m_first = source->m_first;
        m_second = source->m_second;
        m_cartesian = source->m_cartesian;
    }
}

CBPoint::~CBPoint() = default;

void CBPoint::Init()
{
    m_first.SetValidator(lengthCheck, this);
    m_second.SetValidator(lengthCheck, this);
}

void CBPoint::Store(CBValue& value, double number)
{
    // Results of the Defined* helpers can be the undefined mark, so Store turns that mark into an
    // undefined value instead of keeping it as a number.
    if (number == UNDEFINED_DOUBLE)
        value.SetUndefined();
    else
        value.SetValue(number);
}

void CBPoint::ToPolar()
{
    if (m_cartesian)
    {
        // Both inputs are captured before either member is overwritten, so the radius is computed
        // from the original x, not from the new angle.
        const double x = m_first.GetValue();
        const double y = m_second.GetValue();
        if (m_first.IsDefined() && m_second.IsDefined())
        {
            // For x = 0 and y = -5, atan2 gives -pi/2, so the angle stored is -90 degrees and the
            // radius is 5.
            Store(m_first, CQVUnit::Rad2Degree(std::atan2(y, x)));
            Store(m_second, std::sqrt(x * x + y * y));
        }
        else
        {
            m_first.SetUndefined();
            m_second.SetUndefined();
        }
    }
    // This runs even when the point was already polar, so a direct ToPolar always reports a
    // change.
    m_cartesian = false;
    OnChanged();
}

void CBPoint::ConvertToPolar()
{
    if (m_cartesian)
        ToPolar();
}

void CBPoint::ToCartesian()
{
    // An early return here means there is no OnChanged when nothing is converted.
    if (m_cartesian)
        return;
    if (m_first.IsDefined() && m_second.IsDefined())
    {
        // For an angle of 90 and a radius of 2, the result is x = 2*cos(pi/2), a tiny value rather
        // than exactly 0, and y = 2.
        const double angle = CQVUnit::Degree2Rad(m_first.GetValue());
        const double radius = m_second.GetValue();
        Store(m_first, radius * std::cos(angle));
        Store(m_second, radius * std::sin(angle));
    }
    else
    {
        m_first.SetUndefined();
        m_second.SetUndefined();
    }
    m_cartesian = true;
    OnChanged();
}

int CBPoint::GetClassId()
{
    return ClassId::CBPoint;
}

bool CBPoint::Read(CBArchive& ar)
{
    if (!ar.IsReading() || !ar.OpenObject(ClassId::CBPoint))
        return false;
    // The field order must match Write: flag, first, second.
    ar >> m_cartesian >> m_first >> m_second;
    ar.EndOfObject(ClassId::CBPoint);
    return ar.IsOk();
}

bool CBPoint::Write(CBArchive& ar) const
{
    if (!ar.IsWriting() || !ar.OpenObject(ClassId::CBPoint))
        return false;
    ar << m_cartesian << m_first << m_second;
    ar.EndOfObject(ClassId::CBPoint);
    return ar.IsOk();
}

void CBPoint::OnChanged() {}

bool CBPoint::IsCartesian() const
{
    return m_cartesian;
}

void CBPoint::SetCartesian(bool cartesian)
{
    // Asking for the current form neither converts nor calls OnChanged.
    if (cartesian == m_cartesian)
        return;
    if (cartesian)
        ToCartesian();
    else
        ToPolar();
}

void CBPoint::SetX(double value, const QString& text)
{
    // The point converts first, so the untouched y is the converted value and not a stale polar
    // radius.
    ToCartesian();
    m_first.SetDisplayValue(value, text);
    OnChanged();
}

void CBPoint::SetY(double value, const QString& text)
{
    ToCartesian();
    m_second.SetDisplayValue(value, text);
    OnChanged();
}

CBValue& CBPoint::GetX()
{
    ToCartesian();
    return m_first;
}

CBValue& CBPoint::GetY()
{
    ToCartesian();
    return m_second;
}

void CBPoint::SetAngle(double value, const QString& text)
{
    // Because ConvertToPolar skips ToPolar when already polar, setting an angle fires OnChanged
    // only once.
    ConvertToPolar();
    m_first.SetDisplayValue(value, text);
    OnChanged();
}

void CBPoint::SetRadius(double value, const QString& text)
{
    ConvertToPolar();
    m_second.SetDisplayValue(value, text);
    OnChanged();
}

CBValue& CBPoint::GetAngle()
{
    ConvertToPolar();
    return m_first;
}

CBValue& CBPoint::GetRadius()
{
    ConvertToPolar();
    return m_second;
}

void CBPoint::SetValues(double first, double second, const QString& firstText,
                        const QString& secondText)
{
    // Nothing is converted: the numbers are taken in whatever form the point is in.
    m_first.SetDisplayValue(first, firstText);
    m_second.SetDisplayValue(second, secondText);
    OnChanged();
}

void CBPoint::SetXY(double x, double y)
{
    // The form is set outright and the old values are overwritten without any conversion.
    m_cartesian = true;
    Store(m_first, x);
    Store(m_second, y);
    OnChanged();
}

void CBPoint::UpdateValueTypes(bool cartesian, bool force)
{
    // Only the stored form is compared, not the first value's current type; m_cartesian and the
    // second value stay as they are.
    if (cartesian == m_cartesian && !force)
        return;
    if (cartesian)
    {
        m_first.SetValueType(CBBaseValue::TypeLength);
        m_first.SetValidator(lengthCheck, this);
    }
    else
    {
        m_first.SetValueType(CBBaseValue::TypeAngle);
        m_first.SetValidator(angleCheck, this);
    }
    OnChanged();
}

bool CBPoint::operator==(const CBPoint& other) const
{
    return m_cartesian == other.m_cartesian && m_first == other.m_first &&
           m_second == other.m_second;
}

bool CBPoint::operator!=(const CBPoint& other) const
{
    return m_cartesian != other.m_cartesian || m_first != other.m_first ||
           m_second != other.m_second;
}

CBPoint& CBPoint::operator/=(double divisor)
{
    // A divisor of 0 yields undefined rather than an infinity.
    if (divisor == 0.0 || divisor == UNDEFINED_DOUBLE)
    {
        m_first.SetUndefined();
        m_second.SetUndefined();
    }
    else
    {
        // In polar form only the radius is scaled, so the point moves along its ray: (30°, 10) / 2
        // becomes (30°, 5).
        if (m_cartesian)
            Store(m_first, DefinedQuotient(m_first.GetValue(), divisor));
        Store(m_second, DefinedQuotient(m_second.GetValue(), divisor));
    }
    OnChanged();
    return *this;
}

CBPoint& CBPoint::operator*=(int factor)
{
    if (m_cartesian)
        Store(m_first, DefinedProduct(m_first.GetValue(), factor));
    Store(m_second, DefinedProduct(m_second.GetValue(), factor));
    OnChanged();
    return *this;
}

CBPoint& CBPoint::operator+=(const CBPoint& other)
{
    // With mixed forms the values stay unchanged, yet OnChanged still fires.
    if (m_cartesian && other.m_cartesian)
    {
        Store(m_first, DefinedSum(m_first.GetValue(), other.m_first.GetValue()));
        Store(m_second, DefinedSum(m_second.GetValue(), other.m_second.GetValue()));
    }
    OnChanged();
    return *this;
}

CBPoint& CBPoint::operator-=(const CBPoint& other)
{
    if (m_cartesian && other.m_cartesian)
    {
        Store(m_first, DefinedDifference(m_first.GetValue(), other.m_first.GetValue()));
        Store(m_second, DefinedDifference(m_second.GetValue(), other.m_second.GetValue()));
    }
    OnChanged();
    return *this;
}

CBPoint& CBPoint::operator=(const CBPoint& other)
{
    // Self-assignment returns without OnChanged.
    if (&other == this)
        return *this;
    m_first = other.m_first;
    m_second = other.m_second;
    m_cartesian = other.m_cartesian;
    OnChanged();
    return *this;
}
