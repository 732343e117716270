#pragma once

#include "CAxoArrayT.h"
#include "CAxoHollinMeasurement.h"
#include "CAxoValue.h"

// A bore measurement typed in by the user: the centre's value (mm) in
// orientation 0 and 1. Mode 7.
class CAxoHollinManualMeasurement
    : public CAxoKindT<CAxoHollinManualMeasurement, CAxoHollinMeasurement,
                       CAxoKind::HollinManualMeasurement>
{
public:
    CAxoHollinManualMeasurement();

    // An orientation other than 0 and 1 is ignored and reads undefined.
    void SetValue(int orientation, float value);
    const CAxoValue& GetValue(int orientation) const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoArrayT<CAxoValue, 2> m_values{CAxoValue::RES_LEN_UNDEF};
};
