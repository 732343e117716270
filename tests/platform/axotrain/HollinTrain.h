#pragma once

#include "CAxoHollinTrainElement.h"
#include "CAxoTrain.h"

#include <memory>

// A small bore / centerline train with each kind of item of the train
// element and every field of the element off its default: two laser setups
// (one with a laser and a sensor unit and a trend point, one with a control
// sensor), two bores with three planes, a manual and an absolute
// measurement, a group, the preset line with presets, and a splice item.
// Ids: setups 11 and 12, planes 101, 102 (bore 1) and 201 (bore 2), group 7.
std::unique_ptr<CAxoTrain> SmallHollinTrain();

// The train's element 0.
CAxoHollinTrainElement& HollinElement(const CAxoTrain& train);
