/*
 * Computes the bore centre from two sensor readings taken half a turn apart. AddPoint fills the
 * first reading, then the second. Calculate turns half their difference by the first reading's
 * angle, then applies the inherited drift correction and the direction sign. The static angle
 * helpers check whether two angles are opposite or near an axis, and derive the opposite angle of
 * one.
 */
#include "CBHMeasurementXyTwoPoints.h"

#include "CBArchive.h"
#include "CBHResultXy.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "Undefined.h"
#include "XyKinds.h"

#include <cmath>

namespace
{
constexpr int twoPointsKind = 4;
constexpr int pointCountCriterion = 2;
constexpr double halfTurn = 180.0;
constexpr double fullTurn = 360.0;
// How far from an exact half turn (or an axis) an angle may lie, exclusive.
constexpr double angleTolerance = 3.0;
} // namespace

CBHMeasurementXyTwoPoints::CBHMeasurementXyTwoPoints(QObject* parent, const char* name)
    : CBHMeasurementXySensor(parent, name), m_first(XyKinds::Untaken()),
      m_second(XyKinds::Untaken())
{
}

CBHMeasurementXyTwoPoints::CBHMeasurementXyTwoPoints(const CBHMeasurementXy* other, QObject* parent,
                                                     const char* name)
    : CBHMeasurementXySensor(other, parent, name), m_first(XyKinds::Untaken()),
      m_second(XyKinds::Untaken())
{
    // Readings are copied only from another two-point measurement. Any other kind leaves both
    // untaken; the base constructor has already taken the sensor parts.
    if (const auto* twoPoints = qobject_cast<const CBHMeasurementXyTwoPoints*>(other))
    {
        m_first = twoPoints->m_first;
        m_second = twoPoints->m_second;
    }
}

int CBHMeasurementXyTwoPoints::GetClassId()
{
    return ClassId::CBHMeasurementXyTwoPoints;
}

bool CBHMeasurementXyTwoPoints::Serialize(CBArchive& ar)
{
    // A failure in any part returns at once without closing the frame. The readings follow the
    // sensor frame, which is the file layout.
    if (!BeginObject(ar, ClassId::CBHMeasurementXyTwoPoints) ||
        !CBHMeasurementXySensor::Serialize(ar) ||
        !XyKinds::SerializeReadings(ar, {&m_first, &m_second}))
        return false;
    EndObject(ar, ClassId::CBHMeasurementXyTwoPoints);
    return ar.IsOk();
}

int CBHMeasurementXyTwoPoints::GetKind()
{
    return twoPointsKind;
}

int CBHMeasurementXyTwoPoints::GetMeasurementMode()
{
    return 0;
}

void CBHMeasurementXyTwoPoints::Reset()
{
    m_first = XyKinds::Untaken();
    m_second = XyKinds::Untaken();
    CBHMeasurementXySensor::Reset();
}

int CBHMeasurementXyTwoPoints::GetQualityLevel(int criterion)
{
    if (criterion == pointCountCriterion)
    {
        const bool angles =
            m_first.GetAngle() != UNDEFINED_DOUBLE && m_second.GetAngle() != UNDEFINED_DOUBLE;
        return angles ? 2 : 0;
    }
    return XyKinds::HasXy(m_first) && XyKinds::HasXy(m_second) ? 1 : 0;
}

void CBHMeasurementXyTwoPoints::Calculate()
{
    // The first reading needs its angle because that angle sets the rotation. The second needs
    // only X and Y, yet its angle still goes to IsOpposite.
    if (!XyKinds::HasXyAndAngle(m_first) || !XyKinds::HasXy(m_second) ||
        !IsOpposite(m_first.GetAngle(), m_second.GetAngle()))
    {
        if (m_result.IsDefined())
            m_result.SetUndefined();
        return;
    }
    // Example: first at 0 degrees with values 0.2 and 0.1, second with 0.4 and -0.1, gives dx 0.1
    // and dy 0.1, so X 0.1 and Y 0.1. With the first at 90 degrees the same values give X -0.1 and
    // Y 0.1.
    const double t = CQVUnit::Degree2Rad(m_first.GetAngle());
    const double dx = (m_second.GetValue1() - m_first.GetValue1()) * 0.5;
    const double dy = (m_first.GetValue2() - m_second.GetValue2()) * 0.5;
    XyKinds::StoreResult(m_result, std::cos(t) * dx - std::sin(t) * dy,
                         std::sin(t) * dx + std::cos(t) * dy, UNDEFINED_DOUBLE);
    // Drift is corrected on the unflipped X. The direction sign comes last, so it flips the
    // corrected value.
    ApplyDriftCorrection();
    ApplyDirection();
}

CBMeasuredPoint* CBHMeasurementXyTwoPoints::AddPoint(double value1, double value2, double value3,
                                                     double value4, double angle)
{
    // Drift is prepared before the values are checked. A refused reading therefore still lets an
    // unusable drift record take the setup's last trend point as its start.
    PrepareDrift();
    if (XyKinds::AnyUndefined({value1, value2, value3, value4, angle}))
        return nullptr;
    CBMeasuredPoint& reading = m_first.IsDefined(true) ? m_second : m_first;
    reading = CBMeasuredPoint(value1, value2, value3, value4, angle);
    emit signalModified();
    return &reading;
}

CBHMeasurementXyTwoPoints&
CBHMeasurementXyTwoPoints::operator=(const CBHMeasurementXyTwoPoints& other)
{
    m_first = other.m_first;
    m_second = other.m_second;
    CBHMeasurementXySensor::Assign(other);
    emit signalModified();
    return *this;
}

bool CBHMeasurementXyTwoPoints::IsOpposite(double angle1, double angle2)
{
    // Example: 10 and 190 give |180 - 180| = 0, opposite. 10 and 185 give 5, not opposite. 10 and
    // 350 give 160.
    double c = std::abs(std::abs(angle2 - angle1) - halfTurn);
    if (c > fullTurn)
        c -= fullTurn;
    return c >= 0.0 && c < angleTolerance;
}

bool CBHMeasurementXyTwoPoints::IsNearAxis(double angle)
{
    if (angle > fullTurn - angleTolerance || angle < angleTolerance)
        return true;
    for (const double axis : {90.0, 180.0, 270.0})
    {
        if (angle > axis - angleTolerance && angle < axis + angleTolerance)
            return true;
    }
    return false;
}

// Computed in doubles: an angle beyond the int range rounds and wraps
// without overflowing, and one that is not a number counts as undefined.
int CBHMeasurementXyTwoPoints::GetOppositeAngle(double angle)
{
    if (angle == UNDEFINED_DOUBLE || !std::isfinite(angle))
        return int(halfTurn);
    // Example: 200.4 becomes 200; adding 180 gives 380, and the remainder gives 20.
    return int(std::fmod(std::trunc(angle + 0.5) + halfTurn, fullTurn));
}

const CBMeasuredPoint& CBHMeasurementXyTwoPoints::GetPoint(int index) const
{
    return index == 0 ? m_first : m_second;
}
