// Load and save speed of the largest flatness and straightness file of each
// grid kind that the limits allow (see FileBench.h), and the results of each:
// the reference plane, the figures and every point's value and class.
#include "CBBusinessSettings.h"
#include "CBOBusinessSettingsModel.h"
#include "CBOResultsCalculator.h"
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

// What a view of the job asks after every change of the grid: the plane
// fitted again against the fixed points, the figures of both axes, every
// point's value and class on every axis.
template <LargeBuild build> void BM_Results(benchmark::State& state)
{
    CBOOmbrelWork work;
    if (!FileBench::Read(work, TheLargeFile<build>().bytes) || !work.GetGrid())
    {
        // Skipping does not leave the function, and there is no grid to ask.
        state.SkipWithError("the large file does not load");
        return;
    }
    work.GetParameters().GetResultsParameters().SetReferenceMode(2);
    CBOGrid* grid = work.GetGrid();
    CBOResultsCalculator* results = grid->GetResultsCalculator();
    for (auto _ : state)
    {
        emit grid->signalModified();
        double shown = 0;
        for (int axis : {0, 1})
            shown +=
                results->GetFlatness(axis) + results->GetMean(axis) + results->GetDeviation(axis);
        for (CBOPoint* point : grid->GetPoints())
        {
            for (int axis : {0, 1, 2})
            {
                double value = 0;
                results->GetPointValue(point, value, axis);
                shown += value + results->GetPointToleranceClass(point, axis);
            }
        }
        benchmark::DoNotOptimize(shown);
    }
    state.counters["points"] = double(grid->GetPointCount());
}
BENCHMARK(BM_Results<&LargeFlatness::BuildRectangular>)
    ->Name("BM_Results/rectangular")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Results<&LargeFlatness::BuildCircular>)
    ->Name("BM_Results/circular")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Results<&LargeFlatness::BuildStraightness>)
    ->Name("BM_Results/straightness")
    ->Unit(benchmark::kMicrosecond);
} // namespace
