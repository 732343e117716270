// Load and save speed of the largest shaft-alignment file the settings
// allow, against a bare walk over the same bytes that reads frame heads and
// sizes only. Load and Save run from memory, so their numbers are the
// model's own; LoadFromFile and SaveToFile add what a real file costs (a
// save through a temporary file that is synced and renamed). Heap bytes per
// file byte show that the loaded tree grows with the file.
#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBSBusinessSettingsModel.h"
#include "CBTrain.h"
#include "FrameWalk.h"
#include "LargeTrain.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>

namespace
{
// The shaft limits of a device module, in metric units.
class ShaftSettings : public CBSBusinessSettingsModel
{
public:
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return 1; }
    QString GetUserName() override { return QStringLiteral("Bench"); }
    QString GetDeviceId() override { return QStringLiteral("DEV-1"); }
};

bool Write(CBTrain& train, QByteArray& bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!train.CheckHeader(&buffer, false))
        return false;
    CBArchive archive(&buffer, CBArchive::Writing);
    return train.Serialize(archive);
}

bool Read(CBTrain& train, const QByteArray& bytes, qint64* archiveStart = nullptr)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    if (!train.CheckHeader(&buffer, true))
        return false;
    if (archiveStart)
        *archiveStart = buffer.pos();
    CBArchive archive(&buffer, CBArchive::Reading);
    return train.Serialize(archive);
}

struct LargeFile
{
    QByteArray bytes;
    qint64 archiveStart = 0;
};

const LargeFile& TheLargeFile()
{
    static const LargeFile file = [] {
        CBBusinessSettings::GetInstance()->SetModel(new ShaftSettings);
        LargeFile built;
        CBTrain train;
        CBTrain check;
        if (!LargeTrain::Build(train) || !Write(train, built.bytes) ||
            !Read(check, built.bytes, &built.archiveStart))
            std::abort();
        return built;
    }();
    return file;
}

void Report(benchmark::State& state, const QByteArray& bytes)
{
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
    state.counters["file_bytes"] = double(bytes.size());
}

// Heap bytes a loaded train holds per byte of its file.
double HeapPerFileByte(const QByteArray& bytes)
{
    const size_t before = mallinfo2().uordblks;
    CBTrain train;
    if (!Read(train, bytes))
        return -1.0;
    return double(mallinfo2().uordblks - before) / double(bytes.size());
}

void BM_Load(benchmark::State& state)
{
    const LargeFile& file = TheLargeFile();
    for (auto _ : state)
    {
        CBTrain train;
        if (!Read(train, file.bytes))
            state.SkipWithError("the large file does not load");
        benchmark::DoNotOptimize(&train);
    }
    Report(state, file.bytes);
    state.counters["heap_per_file_byte"] = HeapPerFileByte(file.bytes);
}

void BM_Save(benchmark::State& state)
{
    const LargeFile& file = TheLargeFile();
    CBTrain train;
    if (!Read(train, file.bytes))
        state.SkipWithError("the large file does not load");
    QByteArray bytes;
    bytes.reserve(file.bytes.size());
    for (auto _ : state)
    {
        bytes.clear();
        if (!Write(train, bytes))
            state.SkipWithError("the large train does not save");
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, file.bytes);
}

// The same file through Load and Save, on a real file in a fresh folder.
void BM_LoadFromFile(benchmark::State& state)
{
    const LargeFile& file = TheLargeFile();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.shf"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size())
        state.SkipWithError("the large file cannot be written");
    out.close();
    for (auto _ : state)
    {
        CBTrain train;
        if (!train.Load(path))
            state.SkipWithError("the large file does not load");
        benchmark::DoNotOptimize(&train);
    }
    Report(state, file.bytes);
}

void BM_SaveToFile(benchmark::State& state)
{
    const LargeFile& file = TheLargeFile();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.shf"));
    CBTrain train;
    if (!Read(train, file.bytes))
        state.SkipWithError("the large file does not load");
    for (auto _ : state)
    {
        if (!train.Save(path))
            state.SkipWithError("the large train does not save");
    }
    Report(state, file.bytes);
}

void BM_BareFrameWalk(benchmark::State& state)
{
    const LargeFile& file = TheLargeFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(FrameWalk::Walk(file.bytes, file.archiveStart));
    Report(state, file.bytes);
}
}

BENCHMARK(BM_BareFrameWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMicrosecond);
