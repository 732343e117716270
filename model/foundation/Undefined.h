#pragma once

// The model's mark for a number that has no value yet. Compared exactly:
// it is only ever assigned, never computed.
inline constexpr double UNDEFINED_DOUBLE = -999.666;

// Counts and codes that have no value yet.
inline constexpr int UNDEFINED_INT = -1;

// How every undefined value is shown.
inline constexpr char UNDEFINED_TEXT[] = "---";
