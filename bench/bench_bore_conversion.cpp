// Conversion speed of the largest bore / centerline job, both ways with the
// train analysis between them, beside loading the same job from its file in
// the same run: a conversion should cost about what reading the file costs.
// The job's bores are long bores, which the analysis reports; the engines
// convert them all the same, so the whole job is measured.
#include "CAxoHollinBusinessSettingsModel.h"
#include "CAxoTrain.h"
#include "CAxoTrainLimits.h"
#include "CBBusinessSettings.h"
#include "CBHOverhaul.h"
#include "CConverterOstrelBrevikToPCQuillet.h"
#include "CConverterPCToOstrelBrevikQuillet.h"
#include "CMVFeatureList.h"
#include "CTolvaneHollinFeatures.h"
#include "LargeOverhaul.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
// The largest job, saved once into a file of its own.
struct LargeFile
{
    LargeFile()
    {
        CBBusinessSettings::GetInstance()->SetModel(new CAxoHollinBusinessSettingsModel);
        CBHOverhaul job;
        if (!folder.isValid() || !LargeOverhaul::Build(job) || !job.Save(Path()))
            std::abort();
    }
    QString Path() const { return folder.filePath(QStringLiteral("large.hln")); }

    QTemporaryDir folder;
};

const LargeFile& TheLargeFile()
{
    static const LargeFile file;
    return file;
}

void BM_LoadFromFile(benchmark::State& state)
{
    const LargeFile& file = TheLargeFile();
    for (auto _ : state)
    {
        CBHOverhaul job;
        if (!job.Load(file.Path()))
            state.SkipWithError("the large file does not load");
        benchmark::DoNotOptimize(&job);
    }
}

void BM_ConvertToHost(benchmark::State& state)
{
    CBHOverhaul job;
    if (!job.Load(TheLargeFile().Path()))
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
    if (!job.Load(TheLargeFile().Path()) || !reader.Convert(&job, &host, nullptr))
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

BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyseAndConvertToInstrument)->Unit(benchmark::kMillisecond);
