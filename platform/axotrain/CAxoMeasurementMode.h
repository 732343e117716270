#pragma once

// The host's measurement modes, one table for shaft and bore measurements.
// The modes are numbers of the host; these are the ones with a meaning of
// their own.
class CAxoMeasurementMode
{
public:
    enum EMeasurementMode : int
    {
        MeasurementModeNone = 0,
        MeasurementModeDialIndicator = 6,
        MeasurementModeManual = 7,
        MeasurementModeMove = 8,
        MeasurementModeAbsolute = 11, // bore measurements only
        MeasurementModeTwoPoints = 13,
        MeasurementModeTurbine = 14
    };
};
