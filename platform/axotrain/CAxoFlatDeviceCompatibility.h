#pragma once

#include "CAxoKindT.h"

#include <vector>

// The instrument's own measurement and result parameters of a flatness or
// straightness job, which the host keeps with the flat train element so that
// they survive a trip through a host file. The host gives them no meaning;
// the conversions fill and read the members directly, in this order. Until
// set they hold what a new job on the instrument holds.
class CAxoFlatDeviceCompatibility
    : public CAxoKindT<CAxoFlatDeviceCompatibility, CAxoObject, CAxoKind::FlatDeviceCompatibility>
{
public:
    void Dump(CAxoDump& dump) const override;

    bool measurementOption1 = false;
    int measurementMethod = 0;
    int measurementPattern = 2;
    int measurementsPerPoint = 1;
    int measurementOption2 = 128;
    bool measurementOption3 = false;
    float extendValue = 0.0f;
    bool extendFlag = false;
    // The lengths of the offset tubes (mm), in order.
    std::vector<float> tubeLengths;
    int zeroMode = 1;
    int referenceMode = 1;
    int resultsOption1 = 1;
    int axisSelection = 2;
    int resultsOption2 = 2;
};
