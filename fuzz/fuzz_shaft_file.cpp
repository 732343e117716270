// Arbitrary bytes as a shaft-alignment file and as a tolerance-table file,
// loaded as the file roots load them (header, then the archive) with the
// shaft settings of a device module installed.
#include "CBBusinessSettings.h"
#include "CBSBusinessSettingsModel.h"
#include "CBToleranceTable.h"
#include "CBTrain.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CBBusinessSettings::GetInstance()->SetModel(new FuzzSettings<CBSBusinessSettingsModel>);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    {
        CBTrain train;
        LoadAs(train, input.Open());
    }
    CBToleranceTable table;
    LoadAs(table, input.Open());
    return 0;
}
