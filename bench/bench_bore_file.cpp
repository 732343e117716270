// Load and save speed of the largest bore / centerline file the settings
// allow (see FileBench.h).
#include "CBBusinessSettings.h"
#include "CBHBusinessSettingsModel.h"
#include "CBHOverhaul.h"
#include "FileBench.h"
#include "LargeOverhaul.h"

namespace
{
const FileBench::LargeFile& TheLargeFile()
{
    static const FileBench::LargeFile file = []
    {
        CBBusinessSettings::GetInstance()->SetModel(
            new FileBench::MetricSettings<CBHBusinessSettingsModel>);
        return FileBench::MakeLargeFile<CBHOverhaul>(&LargeOverhaul::Build);
    }();
    return file;
}

const bool registered = FileBench::Register<CBHOverhaul>(&TheLargeFile);
} // namespace
