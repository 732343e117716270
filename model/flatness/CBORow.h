#pragma once

#include "CBOPointAggregator.h"

// A row of a rectangular grid: the points of one Y, in ascending X.
class CBORow : public CBOPointAggregator
{
    Q_OBJECT

public:
    explicit CBORow(QObject* parent = nullptr, const char* name = nullptr);
    CBORow(const CBORow* source, QObject* parent = nullptr, const char* name = nullptr);

    void AttachPoint(CBOPoint* point) override;

protected:
    const CBValue* PointValue(CBOPoint* point) const override;
    const CBValue* SortKey(CBOPoint* point) const override;
    void GivePoint(CBOPoint* point, const CBValue& value) override;
};
