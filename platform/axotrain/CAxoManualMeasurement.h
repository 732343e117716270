#pragma once

#include "CAxoBaseMeasurement.h"

// A measurement typed in by the user: its result is all it holds.
class CAxoManualMeasurement
    : public CAxoKindT<CAxoManualMeasurement, CAxoBaseMeasurement, CAxoKind::ManualMeasurement>
{
};
