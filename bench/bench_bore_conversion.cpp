// Conversion speed of the largest bore / centerline job, both ways with the
// train analysis between them, beside loading the same job from its file in
// the same run (from memory, as FileBench loads): a conversion should cost
// about what reading the file costs.
// The job's bores are long bores, which the analysis reports; the engines
// convert them all the same, so the whole job is measured.
#include "CAxoHollinBusinessSettingsModel.h"
#include "CAxoTrain.h"
#include "CBBusinessSettings.h"
#include "CBHOverhaul.h"
#include "CConverterOstrelBrevikToPCQuillet.h"
#include "CConverterPCToOstrelBrevikQuillet.h"
#include "CTolvaneHollinFeatures.h"
#include "FileBench.h"
#include "LargeOverhaul.h"

#include <benchmark/benchmark.h>

namespace
{
const FileBench::LargeFile& TheLargeFile()
{
    static const FileBench::LargeFile file = []
    {
        CBBusinessSettings::GetInstance()->SetModel(
            new FileBench::MetricSettings<CAxoHollinBusinessSettingsModel>);
        return FileBench::MakeLargeFile<CBHOverhaul>(&LargeOverhaul::Build);
    }();
    return file;
}

bool LoadLargeJob(CBHOverhaul& job)
{
    return FileBench::Read(job, TheLargeFile().bytes);
}

void BM_Load(benchmark::State& state)
{
    for (auto _ : state)
    {
        CBHOverhaul job;
        if (!LoadLargeJob(job))
            state.SkipWithError("the large file does not load");
        benchmark::DoNotOptimize(&job);
    }
    FileBench::Report(state, TheLargeFile().bytes);
}

void BM_ConvertToHost(benchmark::State& state)
{
    CBHOverhaul job;
    if (!LoadLargeJob(job))
        state.SkipWithError("the large file does not load");
    for (auto _ : state)
    {
        CAxoTrain host;
        CConverterOstrelBrevikToPCQuillet engine;
        if (!engine.Convert(&job, &host, nullptr))
            state.SkipWithError("the conversion fails");
        benchmark::DoNotOptimize(&host);
    }
}

void BM_AnalyseAndConvertToInstrument(benchmark::State& state)
{
    CBHOverhaul job;
    CAxoTrain host;
    CConverterOstrelBrevikToPCQuillet reader;
    if (!LoadLargeJob(job) || !reader.Convert(&job, &host, nullptr))
        state.SkipWithError("the large job does not reach the host");
    CTolvaneHollinFeatures features;
    for (auto _ : state)
    {
        CBHOverhaul back;
        CConverterPCToOstrelBrevikQuillet engine;
        engine.Analyse(&host, &features.limits, &features.functions);
        if (!engine.Convert(&host, &back, &features.functions, 0))
            state.SkipWithError("the conversion fails");
        benchmark::DoNotOptimize(&back);
    }
}
} // namespace

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyseAndConvertToInstrument)->Unit(benchmark::kMillisecond);
