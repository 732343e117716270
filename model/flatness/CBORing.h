#pragma once

#include "CBOPointAggregator.h"

// A ring of a circular grid: the points of one diameter, in ascending angle.
class CBORing : public CBOPointAggregator
{
    Q_OBJECT

public:
    explicit CBORing(QObject* parent = nullptr, const char* name = nullptr);
    CBORing(const CBORing* source, QObject* parent = nullptr, const char* name = nullptr);

    void AttachPoint(CBOPoint* point) override;

protected:
    const CBValue* PointValue(CBOPoint* point) const override;
    const CBValue* SortKey(CBOPoint* point) const override;
    void GivePoint(CBOPoint* point, const CBValue& value) override;
};
