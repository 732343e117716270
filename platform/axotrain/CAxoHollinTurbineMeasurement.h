#pragma once

#include "CAxoHollinPointMeasurementT.h"

// A bore measurement of a turbine: one point at each clock position 0 to 3.
// Mode 14.
class CAxoHollinTurbineMeasurement
    : public CAxoHollinPointMeasurementT<CAxoHollinTurbineMeasurement, 4,
                                         CAxoKind::HollinTurbineMeasurement,
                                         CAxoMeasurementMode::MeasurementModeTurbine>
{
};
