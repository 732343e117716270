// Load and save speed of the largest bore / centerline file the settings
// allow (see FileBench.h).
#include "CBBusinessSettings.h"
#include "CBHBusinessSettingsModel.h"
#include "CBHOverhaul.h"
#include "FileBench.h"
#include "LargeOverhaul.h"

namespace
{
// The bore limits of a device module, in metric units.
class BoreSettings : public CBHBusinessSettingsModel
{
public:
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return 1; }
    QString GetUserName() override { return QStringLiteral("Bench"); }
    QString GetDeviceId() override { return QStringLiteral("DEV-1"); }
};

const FileBench::LargeFile& TheLargeFile()
{
    static const FileBench::LargeFile file = [] {
        CBBusinessSettings::GetInstance()->SetModel(new BoreSettings);
        return FileBench::MakeLargeFile<CBHOverhaul>(&LargeOverhaul::Build);
    }();
    return file;
}

const bool registered = FileBench::Register<CBHOverhaul>(&TheLargeFile);
}
