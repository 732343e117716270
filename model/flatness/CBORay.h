#pragma once

#include "CBOPointAggregator.h"

// A ray of a circular grid: the points of one angle, in descending diameter.
// The angle is kept within 0..360.
class CBORay : public CBOPointAggregator
{
    Q_OBJECT

public:
    explicit CBORay(QObject* parent = nullptr, const char* name = nullptr);
    CBORay(const CBORay* source, QObject* parent = nullptr, const char* name = nullptr);

    void AttachPoint(CBOPoint* point) override;
    // An undefined value changes nothing; others are brought into 0..360 first.
    void SetCoordinate(const CBValue& value) override;
    // An angle within 0..360; undefined as it is.
    double HeldValue(const CBValue& value) const override;

protected:
    const CBValue* PointValue(CBOPoint* point) const override;
    const CBValue* SortKey(CBOPoint* point) const override;
    void GivePoint(CBOPoint* point, const CBValue& value) override;
    bool IsDescending() const override { return true; }

private:
    // Brings a defined angle into 0..360.
    static void Fold(CBValue& angle);
};
