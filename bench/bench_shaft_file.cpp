// Load and save speed of the largest shaft-alignment file the settings
// allow (see FileBench.h).
#include "CBBusinessSettings.h"
#include "CBSBusinessSettingsModel.h"
#include "CBTrain.h"
#include "FileBench.h"
#include "LargeTrain.h"

namespace
{
const FileBench::LargeFile& TheLargeFile()
{
    static const FileBench::LargeFile file = []
    {
        CBBusinessSettings::GetInstance()->SetModel(
            new FileBench::MetricSettings<CBSBusinessSettingsModel>);
        return FileBench::MakeLargeFile<CBTrain>(&LargeTrain::Build);
    }();
    return file;
}

const bool registered = FileBench::Register<CBTrain>(&TheLargeFile);
} // namespace
