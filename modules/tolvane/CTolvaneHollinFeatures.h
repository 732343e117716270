#pragma once

#include "CAxoTrainLimits.h"
#include "CMVFeatureList.h"

// What the Tolvane instrument can hold of a host bore / centerline train: the
// limits a train is tested against and the device functions the instrument
// supports, both filled on construction. The converter class makes one for
// each conversion.
class CTolvaneHollinFeatures
{
public:
    // The CAxoTrainLimits ids the bore analysis tests.
    enum ELimit : int
    {
        LimitElementCount = 16,
        LimitCorrectionPoints = 18, // not in the table: never fires
        LimitNameLength = 19,       // not in the table: never fires
        LimitShims = 23,
        LimitManualValues = 25,
        LimitBorePosition = 26,
        LimitBoreDiameter = 27,
        LimitBoreLength = 28,
        LimitDriftError = 29,
        LimitPreset = 30
    };

    // The device functions of bore / centerline jobs.
    enum EFunction : int
    {
        FunctionExtendRange = 5000,
        FunctionControlSensor = 5001,
        FunctionBoreDiameter = 5002,
        FunctionCorrections = 5003,
        FunctionLowerGroups = 5004,
        FunctionUpperGroup = 5005,
        FunctionUpperGroups = 5006,
        FunctionBoreTypes = 5007,
        FunctionLongBores = 5008,
        FunctionUserAxisNames = 5009,
        FunctionRotatingLaser = 5010,
        FunctionPresetLine = 5011,
        FunctionPelloxMode = 5012,
        FunctionLowerGroup = 5013,
        FunctionBores60 = 5014,
        FunctionBores120 = 5015,
        FunctionBoresMore = 5016,
        FunctionTurbine = 5017,
        FunctionTwoPoints = 5018,
        FunctionEllipseApproximation = 5020,
        FunctionCoordinateSystem = 5024
    };

    CTolvaneHollinFeatures();

    // The instrument's limits, in millimetres and inches with their value info.
    CAxoTrainLimits limits;
    // The functions the instrument supports.
    CMVFeatureList functions;
};
