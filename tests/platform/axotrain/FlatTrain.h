#pragma once

#include "CAxoTrain.h"

#include <memory>

// A small flatness train with a flat train element of each plane type,
// every field of the planes, their points and measurements off its default
// somewhere: a single line of 1 x 2 points with the instrument's record, a
// rectangular plane of 2 x 1 points with its dimension offsets added, and a
// circular plane of 1 ring x 2 rays.
std::unique_ptr<CAxoTrain> SmallFlatTrain();
