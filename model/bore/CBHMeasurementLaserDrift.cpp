/*
 * Keeps a start and an end laser-drift trend point and turns drift readings into a correction that
 * grows linearly from the laser toward its control sensor. Only the start point's enabled flag
 * gates IsUsable and GetDriftMagnitude, and it is the only flag SetEnabled touches. GetCorrection
 * is plain arithmetic on two readings and three axial positions. GetCorrectionFor gathers those
 * positions from the measurement's plane and laser setup, then compares the setup's reference
 * trend point with this record's start point. Setters, Reset and operator= always signal; the
 * copying constructor does not.
 */
#include "CBHMeasurementLaserDrift.h"

#include "CBArchive.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXy.h"
#include "CBHResultXy.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <cmath>

namespace
{
// Only readings 1 and 2 are checked; the point's other readings play no part here.
bool HasXAndY(const CBMeasuredPoint& point)
{
    return point.GetValue1() != UNDEFINED_DOUBLE && point.GetValue2() != UNDEFINED_DOUBLE;
}

bool IsBetween(double x, double a, double b)
{
    // The bounds may come in either order and are included: 250 lies between 0 and 1000 and also
    // between 1000 and 0.
    return (a <= x && x <= b) || (b <= x && x <= a);
}

// (end - start) x h / l, undefined when a reading is.
double Scaled(double from, double to, double h, double l)
{
    // Either reading undefined makes the scaled difference undefined, and GetCorrection then
    // answers an undefined correction.
    if (from == UNDEFINED_DOUBLE || to == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    return (to - from) * h / l;
}
}

CBHMeasurementLaserDrift::CBHMeasurementLaserDrift(QObject* parent, const char* name)
    : CBObject(parent, name)
{
    // Both points start disabled, so a fresh record is never usable until SetEnabled(true).
    m_start.SetEnabled(false);
    m_end.SetEnabled(false);
}

CBHMeasurementLaserDrift::CBHMeasurementLaserDrift(const CBHMeasurementLaserDrift* other,
                                                   QObject* parent, const char* name)
    : CBHMeasurementLaserDrift(parent, name)
{
    if (!other)
        return;
    m_start = other->m_start;
    m_end = other->m_end;
}

int CBHMeasurementLaserDrift::GetClassId()
{
    return ClassId::CBHMeasurementLaserDrift;
}

bool CBHMeasurementLaserDrift::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHMeasurementLaserDrift))
        return false;
    // If either point fails, the read or write stops before the frame is closed.
    if (!m_start.Serialize(ar) || !m_end.Serialize(ar))
        return false;
    EndObject(ar, ClassId::CBHMeasurementLaserDrift);
    return ar.IsOk();
}

CBHMeasurementLaserDrift& CBHMeasurementLaserDrift::operator=(const CBHMeasurementLaserDrift& other)
{
    m_start = other.m_start;
    m_end = other.m_end;
    emit signalModified();
    return *this;
}

void CBHMeasurementLaserDrift::SetPoint(CBHTrendPoint& target, const CBHTrendPoint& point)
{
    target = point;
    emit signalModified();
}

void CBHMeasurementLaserDrift::SetStartPoint(const CBHTrendPoint& point)
{
    SetPoint(m_start, point);
}

void CBHMeasurementLaserDrift::SetEndPoint(const CBHTrendPoint& point)
{
    SetPoint(m_end, point);
}

CBHTrendPoint& CBHMeasurementLaserDrift::GetStartPoint()
{
    return m_start;
}

CBHTrendPoint& CBHMeasurementLaserDrift::GetEndPoint()
{
    return m_end;
}

bool CBHMeasurementLaserDrift::HasStartPoint() const
{
    return HasXAndY(m_start);
}

bool CBHMeasurementLaserDrift::HasEndPoint() const
{
    return HasXAndY(m_end);
}

bool CBHMeasurementLaserDrift::IsUsable() const
{
    return m_start.IsEnabled() && HasXAndY(m_start);
}

void CBHMeasurementLaserDrift::SetEnabled(bool enabled)
{
    // Only a real change of the flag signals.
    if (m_start.IsEnabled() == enabled)
        return;
    m_start.SetEnabled(enabled);
    emit signalModified();
}

void CBHMeasurementLaserDrift::Reset()
{
    m_start.Reset();
    m_end.Reset();
    emit signalModified();
}

double CBHMeasurementLaserDrift::GetDriftMagnitude() const
{
    // Example: start readings (0.3, 0) and end readings (0, 0.4) give dx 0.3 and dy -0.4, so the
    // drift is 0.5.
    if (!IsUsable() || !m_start.IsDefined(false) || !m_end.IsDefined(false))
        return UNDEFINED_DOUBLE;
    const double dx = m_start.GetValue1() - m_end.GetValue1();
    const double dy = m_start.GetValue2() - m_end.GetValue2();
    return std::sqrt(dx * dx + dy * dy);
}

CBHResultXy CBHMeasurementLaserDrift::GetCorrection(const CBMeasuredPoint& start,
                                                    const CBMeasuredPoint& end, double laserPos,
                                                    double pointPos, double controlPos)
{
    CBHResultXy correction;
    if (laserPos == UNDEFINED_DOUBLE || pointPos == UNDEFINED_DOUBLE ||
        controlPos == UNDEFINED_DOUBLE || !IsBetween(pointPos, laserPos, controlPos))
        return correction;
    // Both distances are absolute, so the laser may stand on either side of the control sensor.
    const double h = std::abs(pointPos - laserPos);
    const double l = std::abs(controlPos - laserPos);
    // With laser and control sensor at one position there is no distance to scale by.
    if (l == 0.0)
        return correction;
    // The axes take the difference in opposite order.
    const double x = Scaled(start.GetValue1(), end.GetValue1(), h, l);
    // Example: laser at 0, control sensor at 1000 and point at 250. X readings 0.0 then 0.4 give
    // 0.4 × 250 / 1000 = 0.1, and Y readings 0.2 then 0.0 give 0.2 × 0.25 = 0.05.
    const double y = Scaled(end.GetValue2(), start.GetValue2(), h, l);
    if (x == UNDEFINED_DOUBLE || y == UNDEFINED_DOUBLE)
        return correction;
    correction.SetX(x);
    correction.SetY(y);
    return correction;
}

CBHResultXy CBHMeasurementLaserDrift::GetCorrectionFor(const CBHMeasurementXy* measurement) const
{
    // A null measurement, or one without a plane or setup, gives an undefined correction.
    const CBHMeasurementPlane* plane = measurement ? measurement->GetPlane() : nullptr;
    const CBHLaserSetup* setup = measurement ? measurement->GetLaserSetup() : nullptr;
    if (!plane || !setup)
        return CBHResultXy();
    const CBHMeasuringUnit* laser = setup->GetLaser();
    const CBHMeasuringUnit* controlSensor = setup->GetControlSensor();
    const CBHTrendPoint* reference = setup->GetReferenceTrendPoint();
    if (!laser || !controlSensor || !reference)
        return CBHResultXy();
    // The setup's reference trend point serves as the start reading and this record's start point
    // as the end reading. The laser is the origin of the scale and the control sensor its far end.
    return GetCorrection(*reference, m_start, laser->GetPosition(), plane->GetPosition(),
                         controlSensor->GetPosition());
}
