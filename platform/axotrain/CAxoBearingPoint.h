#pragma once

#include "CAxoKindT.h"
#include "CAxoUnit.h"
#include "CAxoValue.h"

// A support point of a bearing or of a bore plane: its angle around the
// shaft (degree) and the number of shims under it.
class CAxoBearingPoint : public CAxoKindT<CAxoBearingPoint, CAxoObject, CAxoKind::BearingPoint>
{
public:
    // The whole value: number, text, type and size.
    void SetValue(const CAxoValue& value);
    CAxoValue& GetValue();
    const CAxoValue& GetValue() const;
    void SetShimCount(int count);
    int GetShimCount() const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoValue m_value{CAxoSettings::UNDEFINED, CAxoUnit::TypePositionAngle,
                      CAxoValue::SizeDimension, 0};
    int m_shimCount = 0;
};
