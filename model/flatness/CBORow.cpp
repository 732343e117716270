/*
 * Binds the point aggregator to rectangular grids: points share their Y, sort by X, and take a
 * given Y through GivePoint. AttachPoint and GivePoint skip points that aren't rectangular.
 */
#include "CBORow.h"

#include "CBORectangularPoint.h"

CBORow::CBORow(QObject* parent, const char* name) : CBOPointAggregator(parent, name) {}

CBORow::CBORow(const CBORow* source, QObject* parent, const char* name)
    : CBOPointAggregator(source, parent, name)
{
}

void CBORow::AttachPoint(CBOPoint* point)
{
    if (auto* p = qobject_cast<CBORectangularPoint*>(point))
        p->SetRow(this);
}

const CBValue* CBORow::PointValue(CBOPoint* point) const
{
    return point->GetY();
}

const CBValue* CBORow::SortKey(CBOPoint* point) const
{
    return point->GetX();
}

void CBORow::GivePoint(CBOPoint* point, const CBValue& value)
{
    if (auto* p = qobject_cast<CBORectangularPoint*>(point))
        p->SetY(value);
}
