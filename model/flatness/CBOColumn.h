#pragma once

#include "CBOPointAggregator.h"

// A column of a rectangular grid, or a position of a single-line grid: the
// points of one X, in ascending Y.
class CBOColumn : public CBOPointAggregator
{
    Q_OBJECT

public:
    explicit CBOColumn(QObject* parent = nullptr, const char* name = nullptr);
    CBOColumn(const CBOColumn* source, QObject* parent = nullptr, const char* name = nullptr);

    void AttachPoint(CBOPoint* point) override;

protected:
    const CBValue* PointValue(CBOPoint* point) const override;
    const CBValue* SortKey(CBOPoint* point) const override;
    void GivePoint(CBOPoint* point, const CBValue& value) override;
};
