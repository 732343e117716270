// Arbitrary bytes as a bore / centerline file, loaded as the bore document
// loads it (header, then the archive) with the module's Hollin settings
// installed; a job that loads is converted into a host train.
#include "CAxoHollinBusinessSettingsModel.h"
#include "CAxoMeasurementJob.h"
#include "CAxoTrain.h"
#include "CBBusinessSettings.h"
#include "CBHOverhaul.h"
#include "CConverterOstrelBrevikToPCQuillet.h"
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
    engine.Convert(&job, &train, &measurementJob);
    return 0;
}
