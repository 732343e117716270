/*
 * Ties circular points to one angle. AttachPoint and GivePoint act only on CBOCircularPoint
 * points, the shared coordinate is the angle, and the line is ordered by diameter with the largest
 * first. SetCoordinate and HeldValue both pass the angle through Fold, so the held angle stays
 * within 0..360.
 */
#include "CBORay.h"

#include "CBOCircularPoint.h"

#include <cmath>

namespace
{
constexpr double fullTurn = 360.0;
}

CBORay::CBORay(QObject* parent, const char* name) : CBOPointAggregator(parent, name) {}

CBORay::CBORay(const CBORay* source, QObject* parent, const char* name)
    : CBOPointAggregator(source, parent, name)
{
}

void CBORay::AttachPoint(CBOPoint* point)
{
    if (auto* p = qobject_cast<CBOCircularPoint*>(point))
        p->SetRay(this);
}

const CBValue* CBORay::PointValue(CBOPoint* point) const
{
    return point->GetAngle();
}

const CBValue* CBORay::SortKey(CBOPoint* point) const
{
    return point->GetDiameter();
}

void CBORay::GivePoint(CBOPoint* point, const CBValue& value)
{
    if (auto* p = qobject_cast<CBOCircularPoint*>(point))
        p->SetAngle(value);
}

void CBORay::SetCoordinate(const CBValue& value)
{
    if (IsSameNumber(m_coordinate.GetValue(), value.GetValue()) || !value.IsDefined())
        return;
    CBValue angle;
    angle = value;
    Fold(angle);
    // The folded angle is compared again: 370 folds to 10, and a ray already at 10 stores nothing
    // and emits no signal.
    if (!IsSameNumber(angle.GetValue(), m_coordinate.GetValue()))
        StoreCoordinate(angle);
}

void CBORay::Fold(CBValue& angle)
{
    // Whole turns at once: a huge angle must not loop.
    if (angle.GetValue() > fullTurn)
        angle.SubtractDisplayValue(fullTurn * std::ceil((angle.GetValue() - fullTurn) / fullTurn));
    if (angle.GetValue() < 0)
        angle.AddDisplayValue(fullTurn * std::ceil(-angle.GetValue() / fullTurn));
}

double CBORay::HeldValue(const CBValue& value) const
{
    if (!value.IsDefined())
        return value.GetValue();
    CBValue angle;
    angle = value;
    Fold(angle);
    return angle.GetValue();
}
