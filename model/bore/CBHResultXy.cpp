/*
 * Holds a bore centre's X, Y and fit deviation, using the UNDEFINED_DOUBLE sentinel for missing
 * values, and does arithmetic and text output on them. The private Combine, Divide and
 * MakeUndefined change values without a signal. The public setters and assigning operators call
 * them and then emit signalModified, while the value-returning operators work on a parentless copy
 * and emit nothing. Text output reads the unit system from the business settings and a class-wide
 * resolution flag shared by every instance.
 */
#include "CBHResultXy.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CQVUnit.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <vector>

namespace
{
bool IsDefinedValue(double value)
{
    return value != UNDEFINED_DOUBLE;
}

// printf's "%.*f" in the "C" locale: exact binary value, ties to even, the
// sign of -0 kept; unlike Qt's formatter, which rounds ties away from zero
// and drops the sign of -0. Sized for the largest double, so no text is cut.
QString FixedText(double value, int decimals)
{
    // The buffer holds a sign, every integer digit of the largest double, the point and the
    // decimals; negative decimals add no room.
    std::vector<char> text(DBL_MAX_10_EXP + 4 + static_cast<size_t>(std::max(decimals, 0)));
    const std::to_chars_result end = std::to_chars(text.data(), text.data() + text.size(), value,
                                                   std::chars_format::fixed, decimals);
    // to_chars writes no terminator, so the length comes from the returned end pointer.
    return QString::fromLatin1(text.data(), end.ptr - text.data());
}
} // namespace

const CBHResultXy CBHResultXy::UNDEFINED(nullptr, "CBHResultXy::UNDEFINED");

CBHResultXy::CBHResultXy(QObject* parent, const char* name)
    : CBObject(parent, name), m_x(UNDEFINED_DOUBLE), m_y(UNDEFINED_DOUBLE),
      m_deviation(UNDEFINED_DOUBLE)
{
}

// The QObject base cannot be copied, so only the three values are taken.
CBHResultXy::CBHResultXy(const CBHResultXy& other)
    : CBObject(nullptr, nullptr), m_x(other.m_x), m_y(other.m_y), m_deviation(other.m_deviation)
{
}

// Delegating first leaves all three values undefined, which is what a null other keeps.
CBHResultXy::CBHResultXy(const CBHResultXy* other, QObject* parent, const char* name)
    : CBHResultXy(parent, name)
{
    if (!other)
        return;
    m_x = other->m_x;
    m_y = other->m_y;
    m_deviation = other->m_deviation;
}

CBHResultXy::CBHResultXy(double x, double y)
    : CBObject(nullptr, nullptr), m_x(x), m_y(y), m_deviation(UNDEFINED_DOUBLE)
{
}

int CBHResultXy::GetClassId()
{
    return ClassId::CBHResultXy;
}

bool CBHResultXy::Serialize(CBArchive& ar)
{
    // When BeginObject declines the frame, nothing is read or written and the archive's state
    // alone is returned.
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    // The order X, Y, deviation is the file layout, for reading and writing alike.
    if (ar.IsReading())
        ar >> m_x >> m_y >> m_deviation;
    else
        ar << m_x << m_y << m_deviation;
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

void CBHResultXy::SetIfChanged(double& field, double value)
{
    // ChangeField stores the value and reports a change, so setting X to 5 twice signals only the
    // first time.
    if (ChangeField(field, value))
        emit signalModified();
}

double CBHResultXy::GetX() const
{
    return m_x;
}

void CBHResultXy::SetX(double x)
{
    SetIfChanged(m_x, x);
}

double CBHResultXy::GetY() const
{
    return m_y;
}

void CBHResultXy::SetY(double y)
{
    SetIfChanged(m_y, y);
}

double CBHResultXy::GetDeviation() const
{
    return m_deviation;
}

void CBHResultXy::SetDeviation(double deviation)
{
    SetIfChanged(m_deviation, deviation);
}

bool CBHResultXy::IsDefined() const
{
    // The deviation does not count: X 1 and Y 2 with an undefined deviation is defined.
    return IsDefinedValue(m_x) && IsDefinedValue(m_y);
}

void CBHResultXy::MakeUndefined()
{
    // Emits nothing, so Combine and Divide can use it and leave the single signal to their
    // callers.
    m_x = UNDEFINED_DOUBLE;
    m_y = UNDEFINED_DOUBLE;
    m_deviation = UNDEFINED_DOUBLE;
}

void CBHResultXy::SetUndefined()
{
    MakeUndefined();
    emit signalModified();
}

CBHResultXy& CBHResultXy::operator=(const CBHResultXy& other)
{
    m_x = other.m_x;
    m_y = other.m_y;
    m_deviation = other.m_deviation;
    // Signals even when the values were already equal.
    emit signalModified();
    return *this;
}

bool CBHResultXy::operator==(const CBHResultXy& other) const
{
    // The sentinel compares like any other value, so two undefined results are equal.
    return m_x == other.m_x && m_y == other.m_y && m_deviation == other.m_deviation;
}

double CBHResultXy::GetValue(int index, bool y) const
{
    switch (index)
    {
    case 0:
        return y ? m_y : m_x;
    case 1:
        return m_deviation;
    default:
        return UNDEFINED_DOUBLE;
    }
}

double CBHResultXy::GetLength() const
{
    // X 3 and Y 4 give 5.
    return IsDefined() ? std::sqrt(m_x * m_x + m_y * m_y) : UNDEFINED_DOUBLE;
}

void CBHResultXy::Combine(const CBHResultXy& other, double sign)
{
    // Either side undefined makes all three undefined, the deviation included.
    if (!IsDefined() || !other.IsDefined())
    {
        MakeUndefined();
        return;
    }
    m_x += sign * other.m_x;
    m_y += sign * other.m_y;
    // X 1, Y 2, deviation 0.1 plus X 3, Y -1, deviation 0.3 gives X 4, Y 1, deviation 0.3; with
    // sign -1 it gives X -2, Y 3, deviation 0.3.
    m_deviation = std::max(m_deviation, other.m_deviation);
}

CBHResultXy& CBHResultXy::operator+=(const CBHResultXy& other)
{
    Combine(other, 1.0);
    emit signalModified();
    return *this;
}

CBHResultXy& CBHResultXy::operator-=(const CBHResultXy& other)
{
    Combine(other, -1.0);
    emit signalModified();
    return *this;
}

CBHResultXy CBHResultXy::operator+(const CBHResultXy& other) const
{
    // The copy has no parent, and Combine on it emits nothing.
    CBHResultXy sum(*this);
    sum.Combine(other, 1.0);
    return sum;
}

CBHResultXy CBHResultXy::operator-(const CBHResultXy& other) const
{
    CBHResultXy difference(*this);
    difference.Combine(other, -1.0);
    return difference;
}

CBHResultXy CBHResultXy::operator-() const
{
    CBHResultXy negated(*this);
    // Negating the sentinel would give a value that no longer reads as undefined, so undefined
    // parts are kept as they are.
    if (IsDefinedValue(m_x))
        negated.m_x = -m_x;
    if (IsDefinedValue(m_y))
        negated.m_y = -m_y;
    return negated;
}

void CBHResultXy::Divide(double divisor)
{
    // Checked first, so a divisor of 0 leaves no X or Y divided.
    if (divisor == 0.0)
    {
        MakeUndefined();
        return;
    }
    // The deviation is not divided: X 4 and Y 6 over 2 give X 2 and Y 3.
    if (IsDefinedValue(m_x))
        m_x /= divisor;
    if (IsDefinedValue(m_y))
        m_y /= divisor;
}

CBHResultXy& CBHResultXy::operator/=(double divisor)
{
    Divide(divisor);
    emit signalModified();
    return *this;
}

CBHResultXy CBHResultXy::operator/(double divisor) const
{
    CBHResultXy quotient(*this);
    quotient.Divide(divisor);
    return quotient;
}

QString CBHResultXy::GetText(int index, bool y) const
{
    double value = GetValue(index, y);
    if (!IsDefinedValue(value))
        return QString::fromLatin1(UNDEFINED_TEXT);
    const int system = CBBusinessSettings::GetInstance()->GetUnitSystem();
    // System 0 and the metric system stay in mm; every other system is converted to mils before
    // formatting.
    if (system != 0 && system != CQVUnit::UnitMetric)
        value = CQVUnit::Mm2Mils(value);
    return FixedText(value, GetDecimals(system));
}

int CBHResultXy::GetDecimals(int unitSystem)
{
    switch (unitSystem)
    {
    case CQVUnit::UnitMetric:
    case CQVUnit::UnitInchMils:
    case CQVUnit::UnitInchThou:
        // With fine-length decimals of 2 and high resolution on, the text gets 3 decimals.
        return CQVUnit::GetSystemFineLengthDecimals(unitSystem) + (s_highResolution ? 1 : 0);
    default:
        return 0;
    }
}

void CBHResultXy::SetHighResolution()
{
    // No signal is emitted, so texts already shown keep their old decimals until they are asked
    // for again.
    s_highResolution = true;
}

void CBHResultXy::SetLowResolution()
{
    s_highResolution = false;
}
