// Arbitrary bytes as a bore / centerline file, loaded as the job root loads
// it (header, then the archive) with the bore settings of a device module
// installed.
#include "CBBusinessSettings.h"
#include "CBHBusinessSettingsModel.h"
#include "CBHOverhaul.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CBBusinessSettings::GetInstance()->SetModel(new FuzzSettings<CBHBusinessSettingsModel>);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CBHOverhaul job;
    LoadAs(job, input.Open());
    return 0;
}
