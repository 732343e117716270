#pragma once

#include "CAxoKindT.h"
#include "CAxoUnit.h"
#include "CAxoValue.h"

// A support point of a bearing: its angle around the shaft (degree).
class CAxoBearingPoint : public CAxoKindT<CAxoBearingPoint, CAxoObject, CAxoKind::BearingPoint>
{
public:
    // The whole value: number, text, type and size.
    void SetValue(const CAxoValue& value);
    CAxoValue& GetValue();
    const CAxoValue& GetValue() const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoValue m_value{CAxoSettings::UNDEFINED, CAxoUnit::TypePositionAngle,
                      CAxoValue::SizeDimension, 0};
};
