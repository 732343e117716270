// Arbitrary bytes as a bore / centerline file, loaded as the job root loads
// it (header, then the archive) with the bore settings of a device module
// installed.
#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBHBusinessSettingsModel.h"
#include "CBHOverhaul.h"
#include "FuzzInput.h"

namespace
{
// The bore limits and options of a device module, in metric units.
class BoreSettings : public CBHBusinessSettingsModel
{
public:
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return 1; }
    QString GetUserName() override { return QString(); }
    QString GetDeviceId() override { return QString(); }
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CBBusinessSettings::GetInstance()->SetModel(new BoreSettings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    QIODevice* device = input.Open();
    CBHOverhaul job;
    if (!job.CheckHeader(device, true))
        return 0;
    CBArchive archive(device, CBArchive::Reading);
    job.Serialize(archive);
    return 0;
}
