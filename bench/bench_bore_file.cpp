// Load and save speed of the largest bore / centerline file the settings
// allow (see FileBench.h).
#include "CBBusinessSettings.h"
#include "CBHBusinessSettingsModel.h"
#include "CBHOverhaul.h"
#include "CBHPolygon.h"
#include "CBHResultType.h"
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

// The result graph of the largest job against its rotating reference, as a
// converter asks for it after the load: the rotating splice fitted again,
// then every plane's result, reference line and presets.
void BM_RecalculateRotating(benchmark::State& state)
{
    CBHOverhaul job;
    if (!FileBench::Read(job, TheLargeFile().bytes))
        state.SkipWithError("the large file does not load");
    job.GetResultType().SetReferenceLine(CBHResultType::ReferenceRotatingLaser);
    if (!job.IsReferenceRotating())
        state.SkipWithError("the large job has no rotating reference");
    CBHPolygon* polygon = job.GetPolygon();
    for (auto _ : state)
    {
        if (!polygon->Recalculate(nullptr))
            state.SkipWithError("the result polygon does not calculate");
    }
    state.counters["planes"] = double(polygon->GetPlaneCount());
    state.counters["rotating_items"] = double(job.GetSplice().GetSpliceTable().GetItemCount());
}
BENCHMARK(BM_RecalculateRotating)->Unit(benchmark::kMicrosecond);
} // namespace
