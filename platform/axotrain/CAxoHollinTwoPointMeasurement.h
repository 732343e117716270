#pragma once

#include "CAxoHollinPointMeasurementT.h"

// A bore measurement of two points (0 and 1). Mode 13.
class CAxoHollinTwoPointMeasurement
    : public CAxoHollinPointMeasurementT<CAxoHollinTwoPointMeasurement, 2,
                                         CAxoKind::HollinTwoPointMeasurement,
                                         CAxoMeasurementMode::MeasurementModeTwoPoints>
{
};
