#pragma once

#include "CAxoTrain.h"

#include <memory>

// A train with every kind of host object and every field set to a value of
// its own: a foot machine, a flange and bearing machine with a coupling that
// holds targets, a tolerance of each kind and one measurement of each kind.
std::unique_ptr<CAxoTrain> FullTrain();
