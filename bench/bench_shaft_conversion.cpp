// Conversion speed of the largest shaft train the Tolvane limits allow, both
// ways, beside loading the same train from its file in the same run: a
// conversion should cost about what reading the file costs.
#include "CAxoBusinessSettingsModel.h"
#include "CAxoTrain.h"
#include "CBBusinessSettings.h"
#include "CBTrain.h"
#include "CConverterPCToTolvaneShaft.h"
#include "CConverterTolvaneToPCShaft.h"
#include "LargeTrain.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{
// The largest train, saved once into a file of its own.
struct LargeFile
{
    LargeFile()
    {
        CBBusinessSettings::GetInstance()->SetModel(new CAxoBusinessSettingsModel);
        CBTrain train;
        if (!folder.isValid() || !LargeTrain::Build(train) || !train.Save(Path()))
            std::abort();
    }
    QString Path() const { return folder.filePath(QStringLiteral("large.shf")); }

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
        CBTrain train;
        if (!train.Load(file.Path()))
            state.SkipWithError("the large file does not load");
        benchmark::DoNotOptimize(&train);
    }
}

void BM_ConvertToHost(benchmark::State& state)
{
    CBTrain train;
    if (!train.Load(TheLargeFile().Path()))
        state.SkipWithError("the large file does not load");
    for (auto _ : state)
    {
        CAxoTrain host;
        CConverterTolvaneToPCShaft engine;
        if (!engine.Convert(train, &host))
            state.SkipWithError("the conversion fails");
        benchmark::DoNotOptimize(&host);
    }
}

void BM_ConvertToInstrument(benchmark::State& state)
{
    CBTrain train;
    CAxoTrain host;
    CConverterTolvaneToPCShaft reader;
    if (!train.Load(TheLargeFile().Path()) || !reader.Convert(train, &host))
        state.SkipWithError("the large train does not reach the host");
    for (auto _ : state)
    {
        CBTrain back;
        CConverterPCToTolvaneShaft engine;
        engine.AnalyseMachineTrain(&host, 0, static_cast<unsigned>(host.GetCount()));
        if (!engine.Convert(&host, back))
            state.SkipWithError("the conversion fails");
        benchmark::DoNotOptimize(&back);
    }
}
}

BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToInstrument)->Unit(benchmark::kMillisecond);
