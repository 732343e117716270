#pragma once

class CBOOmbrelWork;

// The built-in flatness and straightness jobs of the simulated Ostrel Brevik
// instrument, made with the flatness model under the instrument's flatness
// settings. Each builder answers false at the first step the model refuses.
class CSampleFlatnessJobs
{
public:
    // A machine bed measured as a single line of 8 positions, the two ends
    // fixed, with sensor measurements and a move, at most three a point.
    static bool BuildStraightness(CBOOmbrelWork& work);
    // A rectangular table of that many rows and columns, two corners fixed,
    // one sensor measurement a point.
    static bool BuildRectangular(CBOOmbrelWork& work, int columns, int rows);
    // A flange: two rings of 8 rays, one sensor measurement a point.
    static bool BuildCircular(CBOOmbrelWork& work);
};
