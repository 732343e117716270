/*
 * Places a point of a circular grid by its diameter and angle. Its X and Y, with the sine and
 * cosine they come from, are computed again after every construction, assignment, read and change.
 * The point holds pointers to its ring and ray. A change of diameter or angle is handed to that
 * line as its coordinate, and the lines' names make the point's automatic name. The destructor
 * takes the point out of both lines.
 */
#include "CBOCircularPoint.h"

#include "CBArchive.h"
#include "CBOPointAggregator.h"
#include "ClassIds.h"

#include <cmath>

namespace
{
constexpr double radiansPerDegree = 0.017453292519943295;

void MakeZeroOf(CBValue& value, int type)
{
    value.SetValueType(type);
    value.SetValue(0);
}
} // namespace

CBOCircularPoint::CBOCircularPoint(CBOGrid* grid, QObject* parent, const char* name)
    : CBOPoint(grid, parent, name)
{
    MakeZeroOf(m_diameter, CBBaseValue::TypeLength);
    MakeZeroOf(m_angle, CBBaseValue::TypeAngle);
    UpdatePosition();
}

CBOCircularPoint::CBOCircularPoint(const CBOCircularPoint* other, CBOGrid* grid, QObject* parent,
                                   const char* name)
    : CBOPoint(other, grid, parent, name)
{
    MakeZeroOf(m_diameter, CBBaseValue::TypeLength);
    MakeZeroOf(m_angle, CBBaseValue::TypeAngle);
    // A null other leaves the zero place set above.
    if (other)
        CopyPlace(*other);
    UpdatePosition();
}

CBOCircularPoint::~CBOCircularPoint()
{
    // DetachAggregator nulls the pointer of a line that lets the point go, so only lines still
    // held are told here.
    if (m_ring)
        m_ring->RemovePoint(this);
    if (m_ray)
        m_ray->RemovePoint(this);
}

void CBOCircularPoint::CopyPlace(const CBOCircularPoint& other)
{
    m_angle = other.m_angle;
    m_diameter = other.m_diameter;
    m_ringName = other.m_ringName;
    m_rayName = other.m_rayName;
}

CBOCircularPoint& CBOCircularPoint::operator=(const CBOCircularPoint& other)
{
    if (&other == this)
        return *this;
    CBOPoint::operator=(other);
    CopyPlace(other);
    // After assignment the point holds no ring or ray; the copied line names stay until lines
    // rename it.
    m_ring = nullptr;
    m_ray = nullptr;
    UpdatePosition();
    emit signalModified();
    return *this;
}

int CBOCircularPoint::GetClassId()
{
    return ClassId::CBOCircularPoint;
}

bool CBOCircularPoint::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBOCircularPoint))
        return false;
    // The base part's result is kept rather than ending early, so the angle and diameter are still
    // read or written and the frame is closed.
    const bool point = CBOPoint::Serialize(ar);
    if (ar.IsReading())
    {
        ar >> m_angle >> m_diameter;
        // X and Y are not stored, so they follow from the angle and diameter just read.
        UpdatePosition();
    }
    else
    {
        ar << m_angle << m_diameter;
    }
    EndObject(ar, ClassId::CBOCircularPoint);
    return point && ar.IsOk();
}

void CBOCircularPoint::UpdatePosition()
{
    // The angle is measured from the -Y axis towards +X. Angle 0 gives a = 90° in radians, sine 1
    // and cosine 0, so diameter 200 places the point at (0, -100). Angle 90 gives sine 0 and
    // cosine 1, so the point is at (100, -0).
    const double a = (90.0 - m_angle.GetValue()) * radiansPerDegree;
    m_sine = std::sin(a);
    m_cosine = std::cos(a);
    const double d = m_diameter.GetValue();
    m_x.SetValue(d * 0.5 * m_cosine);
    m_y.SetValue(d * -0.5 * m_sine);
}

void CBOCircularPoint::SetDiameter(const CBValue& diameter)
{
    // An unchanged value returns at once, with no signal and no call to the ring.
    if (m_diameter == diameter)
        return;
    m_diameter = diameter;
    emit signalModified();
    if (m_ring)
        m_ring->SetCoordinate(m_diameter);
    UpdatePosition();
}

void CBOCircularPoint::SetAngle(const CBValue& angle)
{
    if (m_angle == angle)
        return;
    m_angle = angle;
    emit signalModified();
    if (m_ray)
        m_ray->SetCoordinate(m_angle);
    UpdatePosition();
}

void CBOCircularPoint::SetRing(CBOPointAggregator* ring)
{
    m_ring = ring;
}

void CBOCircularPoint::SetRay(CBOPointAggregator* ray)
{
    m_ray = ray;
}

void CBOCircularPoint::DetachAggregator(CBOPointAggregator* aggregator)
{
    if (m_ring == aggregator)
        m_ring = nullptr;
    if (m_ray == aggregator)
        m_ray = nullptr;
}

void CBOCircularPoint::UpdateName()
{
    if (m_ring && m_ray)
        SetAutomaticName(m_ring->GetName() + QLatin1Char(':') + m_ray->GetName());
}

void CBOCircularPoint::OnAggregatorNameChanged(const QString& name, CBOPointAggregator* sender)
{
    // Nothing happens, not even a signal, when FollowLineName answers false. Otherwise a name set
    // by hand is kept, yet the point still signals.
    if (!FollowLineName(name, sender, m_ring, m_ringName, m_ray, m_rayName))
        return;
    if (!IsNameSetByHand())
        SetAutomaticName(m_ringName + QLatin1Char(':') + m_rayName);
    emit signalModified();
}
