// Load and save speed of the largest flatness and straightness file of each
// grid kind that the limits allow (see FileBench.h).
#include "CBBusinessSettings.h"
#include "CBOBusinessSettingsModel.h"
#include "FileBench.h"
#include "LargeFlatness.h"

namespace
{
using LargeBuild = bool (*)(CBOOmbrelWork&);

template <LargeBuild build> const FileBench::LargeFile& TheLargeFile()
{
    static const FileBench::LargeFile file = []
    {
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        if (!settings->HasModel())
            settings->SetModel(new FileBench::MetricSettings<CBOBusinessSettingsModel>);
        return FileBench::MakeLargeFile<CBOOmbrelWork>(build);
    }();
    return file;
}

const bool registered =
    FileBench::Register<CBOOmbrelWork>(&TheLargeFile<&LargeFlatness::BuildRectangular>,
                                       "rectangular") &&
    FileBench::Register<CBOOmbrelWork>(&TheLargeFile<&LargeFlatness::BuildCircular>, "circular") &&
    FileBench::Register<CBOOmbrelWork>(&TheLargeFile<&LargeFlatness::BuildStraightness>,
                                       "straightness");
} // namespace
