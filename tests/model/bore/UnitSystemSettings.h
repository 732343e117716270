#pragma once

#include "BoreTestModel.h"

#include <memory>

// The row value of a table of unit systems that stands for no settings model.
inline constexpr int NO_SETTINGS_MODEL = -1;

// A bore settings model with the unit system for as long as the answer
// lives; none for NO_SETTINGS_MODEL.
inline std::unique_ptr<BoreSettingsScope> SettingsFor(int unitSystem)
{
    if (unitSystem == NO_SETTINGS_MODEL)
        return nullptr;
    return std::make_unique<BoreSettingsScope>(unitSystem);
}
