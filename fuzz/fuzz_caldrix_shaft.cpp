// Arbitrary bytes as a Caldrix shaft-alignment file, loaded as the file root
// loads it (header, then the archive) with the module's shaft settings
// installed; a train that loads is converted into a host train, which is
// analysed against the Caldrix limits and converted back.
#include "CAxoBusinessSettingsModel.h"
#include "CAxoTrain.h"
#include "CBBusinessSettings.h"
#include "CBTrain.h"
#include "CConverterCaldrixToPCShaft.h"
#include "CConverterPCToCaldrixShaft.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CBBusinessSettings::GetInstance()->SetModel(new CAxoBusinessSettingsModel);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CBTrain train;
    if (!LoadAs(train, input.Open()))
        return 0;
    CAxoTrain host;
    CConverterCaldrixToPCShaft reader;
    if (!reader.Convert(train, &host))
        return 0;
    CConverterPCToCaldrixShaft writer;
    writer.AnalyseMachineTrain(&host);
    for (const CAxoError* error : writer.GetErrorList())
        error->GetText();
    CBTrain back;
    writer.Convert(&host, back);
    return 0;
}
