// Conversion speed of the largest shaft train the Tolvane limits allow, both
// ways, beside loading the same train from its file in the same run: a
// conversion should cost about what reading the file costs. The Caldrix
// engines convert the largest train the Caldrix instrument takes.
#include "CAxoBusinessSettingsModel.h"
#include "CAxoTrain.h"
#include "CBBusinessSettings.h"
#include "CBTrain.h"
#include "CBFlange.h"
#include "CBMachine.h"
#include "CBMoveMeasurement.h"
#include "CBWexfoldMeasurement.h"
#include "CConverterCaldrixToPCShaft.h"
#include "CConverterPCToCaldrixShaft.h"
#include "CConverterPCToTolvaneShaft.h"
#include "CConverterTolvaneToPCShaft.h"
#include "LargeTrain.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace
{
// The largest train, saved once into a file of its own.
struct LargeFile
{
    // Runs on the first TheLargeFile call: installs the module's settings model, then builds and
    // saves the train. The folder already exists here because members are initialised before the
    // constructor body, and any failed step aborts the program, so every benchmark can rely on the
    // saved file.
    LargeFile()
    {
        CBBusinessSettings::GetInstance()->SetModel(new CAxoBusinessSettingsModel);
        CBTrain train;
        if (!folder.isValid() || !LargeTrain::Build(train) || !train.Save(Path()))
            std::abort();
    }
    // The name within the folder is fixed, so every call names the same saved file.
    QString Path() const { return folder.filePath(QStringLiteral("large.shf")); }

    // QTemporaryDir removes the folder, and the file with it, when the static object is destroyed
    // at program exit.
    QTemporaryDir folder;
};

const LargeFile& TheLargeFile()
{
    // Function-local static, so it is built once, by the first benchmark that asks. Each caller
    // asks before its loop, so the build is never timed.
    static const LargeFile file;
    return file;
}

void BM_LoadFromFile(benchmark::State& state)
{
    const LargeFile& file = TheLargeFile();
    // Each iteration loads into a fresh train, so the timing covers the whole read plus the
    // train's destruction.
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
    // Loaded once before the loop; only the conversion, into a new host with a new engine each
    // time, is timed.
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
        // The analysis covers host elements from index 0 to the host's count. It runs inside the
        // loop, so its cost is part of each timed conversion back.
        engine.AnalyseMachineTrain(&host, 0, static_cast<unsigned>(host.GetCount()));
        if (!engine.Convert(&host, back))
            state.SkipWithError("the conversion fails");
        benchmark::DoNotOptimize(&back);
    }
}
}

namespace
{
// The largest Caldrix train: three machines (feet, a flange of 24 bolts,
// feet), each coupling with its sensor distances and 50 measurements, move
// and Wexfold in turn, each Wexfold one with its fit and 360 reading angles.
bool BuildLargeCaldrixTrain(CBTrain& train)
{
    constexpr int machines = 3;
    constexpr int measurements = 50;
    constexpr int angles = 360;
    for (int i = 0; i < machines; ++i)
    {
        // Inserting at the current element count appends each machine at the end.
        CBMachine* machine = train.AddMachineAt(train.GetElementCount());
        if (!machine)
            return false;
        if (i == 1)
        {
            // The middle machine (i == 1) gets only a flange at fixation 0, with size 400, bolt
            // distance 300 and 24 bolts. The continue skips the feet.
            auto* flange = static_cast<CBFlange*>(machine->AddFixation(0, CBFixation::TypeFlange));
            if (!flange || !flange->SetFlangeSize(400.0, QStringLiteral("400"), 0) ||
                !flange->SetBoltDistance(300.0, QStringLiteral("300"), 0) ||
                !flange->GenerateBolts(24))
                return false;
            continue;
        }
        for (int k = 0; k < 2; ++k)
        {
            CBFixation* foot = machine->AddFixation(k, CBFixation::TypeFoot);
            if (!foot)
                return false;
            // The first foot keeps its default distance; the second is set to 400.
            if (k > 0)
                foot->SetDistance(400.0, QStringLiteral("400"));
        }
    }
    // Couplings are taken at odd indices 1, 3, and so on. This holds only if elements alternate
    // machine and coupling; any other element at an odd index fails the build.
    for (int c = 1; c < train.GetElementCount(); c += 2)
    {
        auto* coupling = qobject_cast<CBCoupling*>(train.GetElementAt(c));
        if (!coupling)
            return false;
        coupling->SetDistFromSensorToCoupling(120.0, QStringLiteral("120"));
        coupling->SetDistFromSensorToLaser(250.0, QStringLiteral("250"));
        for (int m = 0; m < measurements; ++m)
        {
            // Odd m gives a Wexfold measurement and even m a move, so the 50 measurements split 25
            // and 25 on each coupling.
            const int kind = m % 2 ? CBCoupling::MeasurementWexfold : CBCoupling::MeasurementMove;
            CBBaseMeasurement* measurement = coupling->AddMeasurement(kind, true);
            if (!measurement)
                return false;
            measurement->SetMeasurementMode(1);
            auto* wexfold = qobject_cast<CBWexfoldMeasurement*>(measurement);
            // Move measurements fail the cast and take no readings or angles.
            if (!wexfold)
                continue;
            for (int r = 0; r < CBWexfoldMeasurement::READING_COUNT; ++r)
                wexfold->SetReading(r, 0.1 * (r + 1));
            for (int a = 0; a < angles; ++a)
                wexfold->AddAngle(a);
        }
    }
    return true;
}

// Built once, with the module's settings model installed first.
struct LargeCaldrixTrain
{
    LargeCaldrixTrain()
    {
        // Ownership passes to the settings only when SetModel succeeds. Otherwise the unique_ptr
        // still holds the model and deletes it at scope end.
        auto model = std::make_unique<CAxoBusinessSettingsModel>();
        if (CBBusinessSettings::GetInstance()->SetModel(model.get()))
            model.release();
        if (!BuildLargeCaldrixTrain(train.emplace()))
            std::abort();
    }

    // std::optional delays building the train until the constructor body, after the settings model
    // is installed; a plain member would be built before the body runs.
    std::optional<CBTrain> train;
};

CBTrain& TheLargeCaldrixTrain()
{
    static LargeCaldrixTrain large;
    return *large.train;
}

void BM_CaldrixConvertToHost(benchmark::State& state)
{
    CBTrain& train = TheLargeCaldrixTrain();
    for (auto _ : state)
    {
        CAxoTrain host;
        CConverterCaldrixToPCShaft engine;
        if (!engine.Convert(train, &host))
            state.SkipWithError("the conversion fails");
        benchmark::DoNotOptimize(&host);
    }
}

void BM_CaldrixConvertToInstrument(benchmark::State& state)
{
    CBTrain& train = TheLargeCaldrixTrain();
    // The train reaches the host once, before the loop. Each iteration then analyses with a fresh
    // engine and converts back into a new train.
    CAxoTrain host;
    CConverterCaldrixToPCShaft reader;
    if (!reader.Convert(train, &host))
        state.SkipWithError("the large Caldrix train does not reach the host");
    for (auto _ : state)
    {
        CBTrain back;
        CConverterPCToCaldrixShaft engine;
        engine.AnalyseMachineTrain(&host);
        if (!engine.Convert(&host, back))
            state.SkipWithError("the conversion fails");
        benchmark::DoNotOptimize(&back);
    }
}
}

BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToInstrument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaldrixConvertToHost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaldrixConvertToInstrument)->Unit(benchmark::kMillisecond);
