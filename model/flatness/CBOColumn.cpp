/*
 * Ties a rectangular grid's column to its points through the aggregator's hooks. A point's X is
 * the column's value and its Y the order within the column. A value given to the column is set as
 * each point's X.
 */
#include "CBOColumn.h"

#include "CBORectangularPoint.h"

CBOColumn::CBOColumn(QObject* parent, const char* name) : CBOPointAggregator(parent, name) {}

CBOColumn::CBOColumn(const CBOColumn* source, QObject* parent, const char* name)
    : CBOPointAggregator(source, parent, name)
{
}

void CBOColumn::AttachPoint(CBOPoint* point)
{
    // Other kinds of point are not linked.
    if (auto* p = qobject_cast<CBORectangularPoint*>(point))
        p->SetColumn(this);
}

const CBValue* CBOColumn::PointValue(CBOPoint* point) const
{
    return point->GetX();
}

const CBValue* CBOColumn::SortKey(CBOPoint* point) const
{
    return point->GetY();
}

void CBOColumn::GivePoint(CBOPoint* point, const CBValue& value)
{
    if (auto* p = qobject_cast<CBORectangularPoint*>(point))
        p->SetX(value);
}
