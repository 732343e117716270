// Load and save speed of the largest shaft-alignment file the settings
// allow (see FileBench.h).
#include "CBBusinessSettings.h"
#include "CBSBusinessSettingsModel.h"
#include "CBTrain.h"
#include "FileBench.h"
#include "LargeTrain.h"

namespace
{
// The shaft limits of a device module, in metric units.
class ShaftSettings : public CBSBusinessSettingsModel
{
public:
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return 1; }
    QString GetUserName() override { return QStringLiteral("Bench"); }
    QString GetDeviceId() override { return QStringLiteral("DEV-1"); }
};

const FileBench::LargeFile& TheLargeFile()
{
    static const FileBench::LargeFile file = []
    {
        CBBusinessSettings::GetInstance()->SetModel(new ShaftSettings);
        return FileBench::MakeLargeFile<CBTrain>(&LargeTrain::Build);
    }();
    return file;
}

const bool registered = FileBench::Register<CBTrain>(&TheLargeFile);
} // namespace
