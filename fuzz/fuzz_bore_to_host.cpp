// Arbitrary bytes as a bore / centerline file, loaded as the bore document
// loads it (header, then the archive) with the module's Hollin settings
// installed; a job that loads is converted into a host train, which is
// analysed against the instrument's limits and converted back.
#include "CAxoHollinBusinessSettingsModel.h"
#include "CAxoMeasurementJob.h"
#include "CAxoTrain.h"
#include "CBBusinessSettings.h"
#include "CBHOverhaul.h"
#include "CAxoTrainLimits.h"
#include "CConverterOstrelBrevikToPCQuillet.h"
#include "CConverterPCToOstrelBrevikQuillet.h"
#include "CMVFeatureList.h"
#include "CTolvaneHollinFeatures.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CBBusinessSettings::GetInstance()->SetModel(new CAxoHollinBusinessSettingsModel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CBHOverhaul job;
    if (!LoadAs(job, input.Open()))
        return 0;
    CAxoTrain train;
    CAxoMeasurementJob measurementJob;
    CConverterOstrelBrevikToPCQuillet engine;
    if (!engine.Convert(&job, &train, &measurementJob))
        return 0;
    CTolvaneHollinFeatures features;
    CConverterPCToOstrelBrevikQuillet back;
    back.Analyse(&train, &features.limits, &features.functions);
    CBHOverhaul returned;
    back.Convert(&train, &returned, &features.functions, 0);
    return 0;
}
