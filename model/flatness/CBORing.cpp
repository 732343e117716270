/*
 * Binds the point aggregator to circular grids: points share their diameter, sort by angle, and
 * take a given diameter through GivePoint. AttachPoint and GivePoint skip points that aren't
 * circular.
 */
#include "CBORing.h"

#include "CBOCircularPoint.h"

CBORing::CBORing(QObject* parent, const char* name) : CBOPointAggregator(parent, name) {}

CBORing::CBORing(const CBORing* source, QObject* parent, const char* name)
    : CBOPointAggregator(source, parent, name)
{
}

void CBORing::AttachPoint(CBOPoint* point)
{
    if (auto* p = qobject_cast<CBOCircularPoint*>(point))
        p->SetRing(this);
}

const CBValue* CBORing::PointValue(CBOPoint* point) const
{
    return point->GetDiameter();
}

const CBValue* CBORing::SortKey(CBOPoint* point) const
{
    return point->GetAngle();
}

void CBORing::GivePoint(CBOPoint* point, const CBValue& value)
{
    if (auto* p = qobject_cast<CBOCircularPoint*>(point))
        p->SetDiameter(value);
}
