#pragma once

#include "CAxoArrayT.h"
#include "CAxoHollinMeasurement.h"
#include "CAxoValue.h"

// A bore measurement read from a dial indicator: radial readings (mm) at the
// indexes 0 to 4, of which the clock positions 0 to 3 are the first four.
// Mode 6.
class CAxoHollinDialIndicatorMeasurement
    : public CAxoKindT<CAxoHollinDialIndicatorMeasurement, CAxoHollinMeasurement,
                       CAxoKind::HollinDialIndicatorMeasurement>
{
public:
    static constexpr int READINGS = 5;

    CAxoHollinDialIndicatorMeasurement();

    // Any index outside 0 to 4 is taken as 0.
    void SetRadialReading(int index, float value);
    const CAxoValue& GetRadialReading(int index) const;

    void Dump(CAxoDump& dump) const override;

private:
    CAxoArrayT<CAxoValue, READINGS> m_readings{CAxoValue::RES_LEN_UNDEF};
};
