// Conversion speed of the largest bore / centerline jobs, both ways with the
// train analysis between them, beside loading the same job from its file in
// the same run (from memory, as FileBench loads): a conversion should cost
// about what reading the file costs. Two jobs are measured:
// - refused: the largest job the bore settings allow, whose long bores and
//   rotating setup the analysis refuses; the engines convert it all the same,
//   so the whole job is measured;
// - held: the largest job the instrument holds whole under the Tolvane Hollin
//   limits, which the analysis lets through.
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
// An element type of one plane that the instrument knows; LargeOverhaul's
// 120 elements are the most bores it holds.
constexpr int heldElementType = 2;

// LargeOverhaul's structure of one-plane bores, measured from two
// fixed-laser setups.
bool BuildHeldJob(CBHOverhaul& job)
{
    job.GetFileHeader().SetName(QStringLiteral("Largest held job"));
    for (int s = 0; s < 2; ++s)
    {
        CBHLaserSetup* setup = job.AddLaserSetup(CBHLaserSetup::Type1);
        if (!setup)
            return false;
        setup->CreateLaser();
        setup->CreateSensor();
    }
    return LargeOverhaul::FillStructure(job, heldElementType);
}

void InstallSettings()
{
    static const bool installed = CBBusinessSettings::GetInstance()->SetModel(
        new FileBench::MetricSettings<CAxoHollinBusinessSettingsModel>);
    (void)installed;
}

const FileBench::LargeFile& RefusedFile()
{
    static const FileBench::LargeFile file = []
    {
        InstallSettings();
        return FileBench::MakeLargeFile<CBHOverhaul>(&LargeOverhaul::Build);
    }();
    return file;
}

const FileBench::LargeFile& HeldFile()
{
    static const FileBench::LargeFile file = []
    {
        InstallSettings();
        return FileBench::MakeLargeFile<CBHOverhaul>(&BuildHeldJob);
    }();
    return file;
}

using FileOf = const FileBench::LargeFile& (*)();

void BM_Load(benchmark::State& state, FileOf file)
{
    for (auto _ : state)
    {
        CBHOverhaul job;
        if (!FileBench::Read(job, file().bytes))
            state.SkipWithError("the large file does not load");
        benchmark::DoNotOptimize(&job);
    }
    FileBench::Report(state, file().bytes);
}

void BM_ConvertToHost(benchmark::State& state, FileOf file)
{
    CBHOverhaul job;
    if (!FileBench::Read(job, file().bytes))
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

// refused: whether the analysis is expected to refuse the job.
void BM_AnalyseAndConvertToInstrument(benchmark::State& state, FileOf file, bool refused)
{
    CBHOverhaul job;
    CAxoTrain host;
    CConverterOstrelBrevikToPCQuillet reader;
    if (!FileBench::Read(job, file().bytes) || !reader.Convert(&job, &host, nullptr))
        state.SkipWithError("the large job does not reach the host");
    CTolvaneHollinFeatures features;
    for (auto _ : state)
    {
        CBHOverhaul back;
        CConverterPCToOstrelBrevikQuillet engine;
        engine.Analyse(&host, &features.limits, &features.functions);
        if (engine.HasErrors() != refused)
            state.SkipWithError("the analysis does not judge the job as expected");
        if (!engine.Convert(&host, &back, &features.functions, 0))
            state.SkipWithError("the conversion fails");
        benchmark::DoNotOptimize(&back);
    }
}
} // namespace

BENCHMARK_CAPTURE(BM_Load, refused, &RefusedFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertToHost, refused, &RefusedFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalyseAndConvertToInstrument, refused, &RefusedFile, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, held, &HeldFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertToHost, held, &HeldFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalyseAndConvertToInstrument, held, &HeldFile, false)
    ->Unit(benchmark::kMillisecond);
