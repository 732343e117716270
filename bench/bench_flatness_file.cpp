// Load and save speed of the largest flatness and straightness file of each
// grid kind that the limits allow (see FileBench.h), the results of each
// (the reference plane, the figures and every point's value and class), and
// both conversions of the Caldrix module: the job to a host train, and the
// host train back into a new job.
#include "CAxoTrain.h"
#include "CBBusinessSettings.h"
#include "CBOBusinessSettingsModel.h"
#include "CBOResultsCalculator.h"
#include "CConverterOstrelBrevikToPCFlatness.h"
#include "CConverterPCToOstrelBrevikFlatness.h"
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

// The loaded job to a new host train: plane, points, measurements and the
// device record.
template <LargeBuild build> void BM_ToHost(benchmark::State& state)
{
    CBOOmbrelWork work;
    if (!FileBench::Read(work, TheLargeFile<build>().bytes))
    {
        state.SkipWithError("the large file does not load");
        return;
    }
    for (auto _ : state)
    {
        CAxoTrain train;
        CConverterOstrelBrevikToPCFlatness engine;
        if (engine.Convert(&train, work) != 0)
            state.SkipWithError("the job does not convert");
        benchmark::DoNotOptimize(train.GetCount());
    }
    state.counters["points"] = double(work.GetGrid()->GetPointCount());
}
BENCHMARK(BM_ToHost<&LargeFlatness::BuildRectangular>)
    ->Name("BM_ToHost/rectangular")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToHost<&LargeFlatness::BuildCircular>)
    ->Name("BM_ToHost/circular")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToHost<&LargeFlatness::BuildStraightness>)
    ->Name("BM_ToHost/straightness")
    ->Unit(benchmark::kMicrosecond);

// The host train of the loaded job back into a new job.
template <LargeBuild build> void BM_ToInstrument(benchmark::State& state)
{
    CBOOmbrelWork work;
    CAxoTrain train;
    CConverterOstrelBrevikToPCFlatness toHost;
    if (!FileBench::Read(work, TheLargeFile<build>().bytes) || toHost.Convert(&train, work) != 0)
    {
        state.SkipWithError("the large file does not load or convert");
        return;
    }
    for (auto _ : state)
    {
        CBOOmbrelWork returned;
        CConverterPCToOstrelBrevikFlatness engine;
        if (engine.Convert(returned, &train) != 0)
            state.SkipWithError("the train does not convert back");
        benchmark::DoNotOptimize(returned.GetGrid());
    }
    state.counters["points"] = double(work.GetGrid()->GetPointCount());
}
BENCHMARK(BM_ToInstrument<&LargeFlatness::BuildRectangular>)
    ->Name("BM_ToInstrument/rectangular")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToInstrument<&LargeFlatness::BuildCircular>)
    ->Name("BM_ToInstrument/circular")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToInstrument<&LargeFlatness::BuildStraightness>)
    ->Name("BM_ToInstrument/straightness")
    ->Unit(benchmark::kMicrosecond);
} // namespace
