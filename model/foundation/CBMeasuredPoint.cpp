/*
 * Holds one reading of four lengths, an angle and an enabled flag, and turns them into text. The
 * constructor, assignment, SetAngle and subtraction pass the angle through NormalizeAngle;
 * Serialize, Clear and SetUndefined set it directly. Arithmetic on readings uses the
 * undefined-aware sum and difference, so one undefined operand makes that result undefined. The
 * text helpers read the unit system and angle unit from the settings singleton at each call, so
 * the same point prints differently after a settings change.
 */
#include "CBMeasuredPoint.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CQVDouble.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "UndefinedArithmetic.h"

#include <cmath>

namespace
{
constexpr double fullTurn = 360.0;

// Whole turns are taken off in one step, so that a huge angle from a file
// cannot keep a loop busy; the last correction catches an angle that the
// rounding of the addition puts on 360 itself.
double NormalizeAngle(double degrees)
{
    // The undefined check comes first: otherwise fmod would turn -999.666 into -279.666 and then
    // 80.334, an ordinary angle. Example: 725 gives 5, and -30 stays -30 after fmod and then
    // becomes 330.
    if (degrees == UNDEFINED_DOUBLE)
        return degrees;
    double angle = std::fmod(degrees, fullTurn);
    if (angle < 0.0)
        angle += fullTurn;
    if (angle >= fullTurn)
        angle -= fullTurn;
    return angle;
}

QString FineLengthText(double mm, bool negate)
{
    if (mm == UNDEFINED_DOUBLE)
        return QString::fromLatin1(UNDEFINED_TEXT);
    // 0.0 - x, not -x: a negated zero prints without a sign.
    const double shown = negate ? 0.0 - mm : mm;
    // A non-metric system shows the value converted from mm to mils; the number of decimals comes
    // from the same system code.
    const int system = CBBusinessSettings::GetInstance()->GetUnitSystem();
    return CQVDouble::ToString(system == CQVUnit::UnitMetric ? shown : CQVUnit::Mm2Mils(shown),
                               CQVUnit::GetSystemFineLengthDecimals(system));
}
}

CBMeasuredPoint::CBMeasuredPoint() = default;

CBMeasuredPoint::CBMeasuredPoint(double value1, double value2, double value3, double value4,
                                 double angle)
    : m_value1(value1), m_value2(value2), m_value3(value3), m_value4(value4),
      m_angle(NormalizeAngle(angle))
{
}

// Members start from their in-class defaults, so a null source leaves readings and angle 0 and the
// point enabled.
CBMeasuredPoint::CBMeasuredPoint(const CBMeasuredPoint* source)
{
    if (source)
        CBMeasuredPoint::operator=(*source);
}

CBMeasuredPoint::CBMeasuredPoint(const CBMeasuredPoint& other) : CBMeasuredPoint(&other) {}

CBMeasuredPoint& CBMeasuredPoint::operator=(const CBMeasuredPoint& other)
{
    m_value1 = other.m_value1;
    m_value2 = other.m_value2;
    m_value3 = other.m_value3;
    m_value4 = other.m_value4;
    // Normalising here also brings into [0, 360) an angle that Serialize read unchanged from a
    // file: 370 read from a file becomes 10 in the copy.
    m_angle = NormalizeAngle(other.m_angle);
    m_enabled = other.m_enabled;
    return *this;
}

int CBMeasuredPoint::GetClassId()
{
    return ClassId::CBMeasuredPoint;
}

void CBMeasuredPoint::Clear()
{
    m_value1 = 0.0;
    m_value2 = 0.0;
    m_value3 = 0.0;
    m_value4 = 0.0;
    // Unlike SetUndefined, Clear also sets the enabled flag back to true.
    m_angle = 0.0;
    m_enabled = true;
}

void CBMeasuredPoint::Reset()
{
    // The qualified call runs this class's Clear even when a derived class overrides it.
    CBMeasuredPoint::Clear();
}

bool CBMeasuredPoint::Serialize(CBArchive& ar)
{
    if (!ar.OpenObject(ClassId::CBMeasuredPoint))
        return false;
    // Both branches list the fields in one order, and the archive carries no names, so a change to
    // either list must be made to both.
    if (ar.IsReading())
        ar >> m_value1 >> m_value2 >> m_value3 >> m_value4 >> m_angle >> m_enabled;
    else
        ar << m_value1 << m_value2 << m_value3 << m_value4 << m_angle << m_enabled;
    ar.EndOfObject(ClassId::CBMeasuredPoint);
    return ar.IsOk();
}

double CBMeasuredPoint::GetValue1() const
{
    return m_value1;
}

double CBMeasuredPoint::GetValue2() const
{
    return m_value2;
}

double CBMeasuredPoint::GetValue3() const
{
    return m_value3;
}

double CBMeasuredPoint::GetValue4() const
{
    return m_value4;
}

void CBMeasuredPoint::SetValue1(double value)
{
    m_value1 = value;
}

void CBMeasuredPoint::SetValue2(double value)
{
    m_value2 = value;
}

void CBMeasuredPoint::SetValue3(double value)
{
    m_value3 = value;
}

void CBMeasuredPoint::SetValue4(double value)
{
    m_value4 = value;
}

bool CBMeasuredPoint::IsEnabled() const
{
    return m_enabled;
}

void CBMeasuredPoint::SetEnabled(bool enabled)
{
    m_enabled = enabled;
}

double CBMeasuredPoint::GetAngle() const
{
    return m_angle;
}

void CBMeasuredPoint::SetAngle(double degrees)
{
    m_angle = NormalizeAngle(degrees);
}

void CBMeasuredPoint::SetUndefined()
{
    m_value1 = UNDEFINED_DOUBLE;
    m_value2 = UNDEFINED_DOUBLE;
    m_value3 = UNDEFINED_DOUBLE;
    m_value4 = UNDEFINED_DOUBLE;
    m_angle = UNDEFINED_DOUBLE;
}

bool CBMeasuredPoint::IsDefined(bool withAngle) const
{
    for (const double value : {m_value1, m_value2, m_value3, m_value4})
    {
        if (value == UNDEFINED_DOUBLE)
            return false;
    }
    // The angle is looked at only when withAngle is set, so a point with four readings and an
    // undefined angle counts as defined for IsDefined(false).
    return !withAngle || m_angle != UNDEFINED_DOUBLE;
}

CBMeasuredPoint& CBMeasuredPoint::operator+=(const CBMeasuredPoint& other)
{
    m_value1 = DefinedSum(m_value1, other.m_value1);
    m_value2 = DefinedSum(m_value2, other.m_value2);
    m_value3 = DefinedSum(m_value3, other.m_value3);
    m_value4 = DefinedSum(m_value4, other.m_value4);
    return *this;
}

CBMeasuredPoint& CBMeasuredPoint::operator-=(const CBMeasuredPoint& other)
{
    m_value1 = DefinedDifference(m_value1, other.m_value1);
    m_value2 = DefinedDifference(m_value2, other.m_value2);
    m_value3 = DefinedDifference(m_value3, other.m_value3);
    m_value4 = DefinedDifference(m_value4, other.m_value4);
    // Example: 10 minus 350 is -340, normalised to 20; an undefined angle on either side stays
    // undefined, because NormalizeAngle passes it through.
    m_angle = NormalizeAngle(DefinedDifference(m_angle, other.m_angle));
    return *this;
}

double CBMeasuredPoint::GetDifference(int index) const
{
    switch (index)
    {
    case 0:
        // Example: value1 0.12 and value3 0.05 give 0.07 for index 0 and -0.07 for index 1.
        return DefinedDifference(m_value1, m_value3);
    case 1:
        return DefinedDifference(m_value3, m_value1);
    case 2:
        return DefinedDifference(m_value2, m_value4);
    case 3:
        return DefinedDifference(m_value4, m_value2);
    default:
        return UNDEFINED_DOUBLE;
    }
}

QString CBMeasuredPoint::GetValue1Text() const
{
    return FineLengthText(m_value1, false);
}

QString CBMeasuredPoint::GetValue2Text(bool negate) const
{
    return FineLengthText(m_value2, negate);
}

QString CBMeasuredPoint::GetValue3Text() const
{
    return FineLengthText(m_value3, false);
}

QString CBMeasuredPoint::GetValue4Text(bool negate) const
{
    return FineLengthText(m_value4, negate);
}

QString CBMeasuredPoint::GetDifferenceText(int index, bool negate) const
{
    return FineLengthText(GetDifference(index), negate);
}

QString CBMeasuredPoint::GetAngleText() const
{
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    // HasModel is asked before the angle unit is read, so no unit is taken from settings that have
    // no model.
    if (m_angle == UNDEFINED_DOUBLE || !settings->HasModel())
        return QString::fromLatin1(UNDEFINED_TEXT);
    const int unit = settings->GetAngleUnit();
    return CQVDouble::ToString(CQVUnit::Degree2AngleUnit(m_angle, unit),
                               CQVUnit::GetAngleDecimals(unit));
}
