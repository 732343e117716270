#pragma once

#include "CBaseConverter.h"

#include <optional>

class CAxoTrain;
class CAxoTrainLimits;
class CBHOverhaul;
class CMVFeatureList;

// The engine that turns a host bore / centerline train into an instrument
// job. The converter class creates it on the stack of one conversion:
// Analyse lists what the instrument cannot take (errors refuse the
// conversion, warnings let the user decide). The maps translate the host's
// enumerations into the instrument's, each a fixed table whose last row
// answers any other value.
class CConverterPCToOstrelBrevikQuillet : public CBaseConverter
{
public:
    // Runs the train analysis and keeps the findings the instrument's
    // functions do not cover: at most one error, after the warnings before
    // it. True when nothing was kept.
    bool Analyse(CAxoTrain* train, CAxoTrainLimits* limits, CMVFeatureList* supported);
    // Fills overhaul from the train's bore / centerline element, replacing
    // what the job held. Error 1 and false without a train, a job, or a
    // first element of that kind; false when a step failed. The function
    // list and the last argument are not read.
    bool Convert(CAxoTrain* train, CBHOverhaul* overhaul, CMVFeatureList* supported, int);

    static int MapResultType(int hostType);
    static int MapReferenceLine(int hostReferenceType);
    static int MapOptimizing(int hostReferenceType);
    static int MapResultViewType(int hostViewType);
    static int MapLabelsVH(int hostAxisNameMode);
    static int MapCoordinateSystem(int hostSystem);
    static int MapNamingSchema(int hostSchema);
    static int MapLaserSetupType(int hostType);
    static int MapLaserType(int hostType);
    static int MapSensorType(int hostType);
    static int MapSetupDirection(int hostDirection);
    static int MapElementType(int hostBoreType);
    static int MapGroupType(int hostGroupType);
    static int MapCorrectionMethod(int hostMethod);
    static int MapSpliceMethod(int hostMethod);
    static int MapOvalAlgorithm(int hostApproximation);
    // The oval mode of a host ellipse mode; none for a mode that leaves the
    // oval's own.
    static std::optional<int> MapOvalMode(int hostMode);
    // The samples of a host averaging index (2 to the power index + 3); none
    // for an index outside 0 to 27, which keeps the instrument's default.
    static std::optional<int> MapAveraging(int hostIndex);
};
