#pragma once

// The texts the flatness model raises, by their ids in the language file.
// Records carry error code 0 and message id 0; the text says what happened.
namespace FlatnessTextId
{
// %1 the most measurements per point the settings allow.
inline constexpr int MeasurementsPerPointLimit = 30337;
// %1 the most offset tubes of one extend.
inline constexpr int OffsetTubeLimit = 30445;

// Every id above, for the check that the shipped language file has a text
// for each.
inline constexpr int all[] = {MeasurementsPerPointLimit, OffsetTubeLimit};
} // namespace FlatnessTextId
