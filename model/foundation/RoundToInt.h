#pragma once

// The nearest integer, halves rounded up (floor(x + 0.5)), negative values
// too: -2.5 gives -2. Values beyond the int range give its nearest end, and
// NaN gives 0, so that no caller ever meets an undefined conversion.
int RoundToInt(double x);
