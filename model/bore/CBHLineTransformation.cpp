/*
 * Models a line slope × z + offset whose two doubles hold the undefined marker until both are set,
 * and every query and arithmetic step passes the marker through instead of computing with it.
 * SetSlope and SetOffset go through ChangeField and signal only on a real change. SetUndefined,
 * SetFromTwoPoints, operator= and operator+= signal every time. The private Add does the
 * arithmetic without a signal, so operator+ can build its result quietly on an unparented copy.
 * Serialize writes and reads both fields inside the class frame.
 */
#include "CBHLineTransformation.h"

#include "CBArchive.h"
#include "CBMath.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "Undefined.h"
#include "UndefinedArithmetic.h"

#include <cmath>

namespace
{
constexpr double identityTolerance = 1e-50;

// This is an exact comparison with the marker, so any other value, NaN included, counts as
// defined.
bool IsDefinedValue(double value)
{
    return value != UNDEFINED_DOUBLE;
}

double Negated(double value)
{
    // The marker is kept as it is, because negating it would turn it into an ordinary number.
    return IsDefinedValue(value) ? -value : UNDEFINED_DOUBLE;
}
} // namespace

CBHLineTransformation::CBHLineTransformation(QObject* parent, const char* name)
    : CBObject(parent, name), m_slope(UNDEFINED_DOUBLE), m_offset(UNDEFINED_DOUBLE)
{
}

CBHLineTransformation::CBHLineTransformation(double slope, double offset)
    : CBHLineTransformation(nullptr, nullptr)
{
    // If either input is undefined, both fields stay undefined, so this constructor never makes a
    // half-defined line.
    if (!IsDefinedValue(slope) || !IsDefinedValue(offset))
        return;
    m_slope = slope;
    m_offset = offset;
}

CBHLineTransformation::CBHLineTransformation(const CBHLineTransformation& other)
    : CBObject(nullptr, nullptr), m_slope(other.m_slope), m_offset(other.m_offset)
{
}

CBHLineTransformation::CBHLineTransformation(const CBHLineTransformation* other, QObject* parent,
                                             const char* name)
    : CBHLineTransformation(parent, name)
{
    if (!other)
        return;
    m_slope = other->m_slope;
    m_offset = other->m_offset;
}

int CBHLineTransformation::GetClassId()
{
    return ClassId::CBHLineTransformation;
}

bool CBHLineTransformation::Serialize(CBArchive& ar)
{
    // Without the frame nothing is read or written, and the archive's state alone decides the
    // result.
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    if (ar.IsReading())
        ar >> m_slope >> m_offset;
    else
        ar << m_slope << m_offset;
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

void CBHLineTransformation::SetIfChanged(double& field, double value)
{
    if (ChangeField(field, value))
        emit signalModified();
}

double CBHLineTransformation::GetSlope() const
{
    return m_slope;
}

double CBHLineTransformation::GetOffset() const
{
    return m_offset;
}

void CBHLineTransformation::SetSlope(double slope)
{
    SetIfChanged(m_slope, slope);
}

void CBHLineTransformation::SetOffset(double offset)
{
    SetIfChanged(m_offset, offset);
}

bool CBHLineTransformation::IsDefined() const
{
    return IsDefinedValue(m_slope) && IsDefinedValue(m_offset);
}

void CBHLineTransformation::SetUndefined()
{
    m_slope = UNDEFINED_DOUBLE;
    m_offset = UNDEFINED_DOUBLE;
    emit signalModified();
}

double CBHLineTransformation::Apply(double x) const
{
    // Example: slope 0.5, offset 2 and x = 4 give 4 × 0.5 + 2 = 4.
    if (!IsDefinedValue(x) || !IsDefined())
        return UNDEFINED_DOUBLE;
    return x * m_slope + m_offset;
}

double CBHLineTransformation::ApplyToValue(double position, double value) const
{
    return DefinedSum(value, Apply(position));
}

void CBHLineTransformation::SetFromTwoPoints(double x1, double y1, double x2, double y2)
{
    if (!IsDefinedValue(x1) || !IsDefinedValue(y1) || !IsDefinedValue(x2) || !IsDefinedValue(y2))
    {
        // SetUndefined signals, and so does the final emit, so this path signals twice.
        SetUndefined();
    }
    else if (x1 != x2)
    {
        double slope = UNDEFINED_DOUBLE;
        double intercept = UNDEFINED_DOUBLE;
        CBMath::LineThroughPoints(x1, y1, x2, y2, slope, intercept);
        SetSlope(slope);
        SetOffset(intercept);
    }
    else
    {
        // Equal x values give no finite slope, so y2 is ignored: (3, 5) and (3, 8) give slope 0
        // and offset 5.
        SetSlope(0.0);
        SetOffset(y1);
    }
    // This signal comes on top of any that SetSlope or SetOffset gave for a real change.
    emit signalModified();
}

void CBHLineTransformation::Add(const CBHLineTransformation& other)
{
    if (!IsDefined() || !other.IsDefined())
    {
        // The fields are written directly, so this path gives no signal either.
        m_slope = UNDEFINED_DOUBLE;
        m_offset = UNDEFINED_DOUBLE;
        return;
    }
    m_slope += other.m_slope;
    m_offset += other.m_offset;
}

CBHLineTransformation& CBHLineTransformation::operator+=(const CBHLineTransformation& other)
{
    Add(other);
    emit signalModified();
    return *this;
}

CBHLineTransformation CBHLineTransformation::operator+(const CBHLineTransformation& other) const
{
    // The copy constructor gives the sum no parent or name, and Add leaves it unsignalled.
    CBHLineTransformation sum(*this);
    sum.Add(other);
    return sum;
}

CBHLineTransformation CBHLineTransformation::operator-() const
{
    CBHLineTransformation negated(*this);
    negated.m_slope = Negated(m_slope);
    negated.m_offset = Negated(m_offset);
    return negated;
}

CBHLineTransformation& CBHLineTransformation::operator=(const CBHLineTransformation& other)
{
    m_slope = other.m_slope;
    m_offset = other.m_offset;
    emit signalModified();
    return *this;
}

bool CBHLineTransformation::operator==(const CBHLineTransformation& other) const
{
    return m_slope == other.m_slope && m_offset == other.m_offset;
}

bool CBHLineTransformation::operator!=(const CBHLineTransformation& other) const
{
    return !(*this == other);
}

bool CBHLineTransformation::IsIdentity() const
{
    return std::fabs(m_offset) < identityTolerance && std::fabs(m_slope - 1.0) < identityTolerance;
}
