// Arbitrary bytes as a shaft-alignment file and as a tolerance-table file,
// loaded as the file roots load them (header, then the archive) with the
// shaft settings of a device module installed.
#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBSBusinessSettingsModel.h"
#include "CBToleranceTable.h"
#include "CBTrain.h"
#include "FuzzInput.h"

namespace
{
// The shaft limits and options of a device module, in metric units.
class ShaftSettings : public CBSBusinessSettingsModel
{
public:
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return 1; }
    QString GetUserName() override { return QString(); }
    QString GetDeviceId() override { return QString(); }
};

void LoadAs(CBObject& root, QIODevice* device)
{
    if (!root.CheckHeader(device, true))
        return;
    CBArchive archive(device, CBArchive::Reading);
    root.Serialize(archive);
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CBBusinessSettings::GetInstance()->SetModel(new ShaftSettings);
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
