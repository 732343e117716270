#pragma once

// Load and save speed of the largest file of a file root, against a bare
// walk over the same bytes that reads frame heads and sizes only. Load and
// Save run from memory, so their numbers are the model's own; LoadFromFile
// and SaveToFile add what a real file costs (a save through a temporary
// file that is synced and renamed). Heap bytes per file byte show that the
// loaded tree grows with the file.
#include "CBArchive.h"
#include "FrameWalk.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <string>

namespace FileBench
{
// A device module's settings layer (its limits and options) in metric units,
// at a site with a user and a device.
template <typename Layer> class MetricSettings : public Layer
{
public:
    int GetTemperatureUnit() override { return 4; }
    int GetUnitSystem() override { return 1; }
    QString GetUserName() override { return QStringLiteral("Bench"); }
    QString GetDeviceId() override { return QStringLiteral("DEV-1"); }
};

template <typename Root> bool Write(Root& root, QByteArray& bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!root.CheckHeader(&buffer, false))
        return false;
    CBArchive archive(&buffer, CBArchive::Writing);
    return root.Serialize(archive);
}

template <typename Root>
bool Read(Root& root, const QByteArray& bytes, qint64* archiveStart = nullptr)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    if (!root.CheckHeader(&buffer, true))
        return false;
    if (archiveStart)
        *archiveStart = buffer.pos();
    CBArchive archive(&buffer, CBArchive::Reading);
    return root.Serialize(archive);
}

struct LargeFile
{
    QByteArray bytes;
    qint64 archiveStart = 0;
};

// The file of a root that build fills; a root that cannot be built, written
// or read back ends the program.
template <typename Root, typename Build> LargeFile MakeLargeFile(Build build)
{
    LargeFile built;
    Root root;
    Root check;
    if (!build(root) || !Write(root, built.bytes) || !Read(check, built.bytes, &built.archiveStart))
        std::abort();
    return built;
}

inline void Report(benchmark::State& state, const QByteArray& bytes)
{
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
    state.counters["file_bytes"] = double(bytes.size());
}

// Heap bytes a loaded root holds per byte of its file.
template <typename Root> double HeapPerFileByte(const QByteArray& bytes)
{
    const size_t before = mallinfo2().uordblks;
    Root root;
    if (!Read(root, bytes))
        return -1.0;
    return double(mallinfo2().uordblks - before) / double(bytes.size());
}

template <typename Root> void Load(benchmark::State& state, const LargeFile& file)
{
    for (auto _ : state)
    {
        Root root;
        if (!Read(root, file.bytes))
            state.SkipWithError("the large file does not load");
        benchmark::DoNotOptimize(&root);
    }
    Report(state, file.bytes);
    state.counters["heap_per_file_byte"] = HeapPerFileByte<Root>(file.bytes);
}

template <typename Root> void Save(benchmark::State& state, const LargeFile& file)
{
    Root root;
    if (!Read(root, file.bytes))
        state.SkipWithError("the large file does not load");
    QByteArray bytes;
    bytes.reserve(file.bytes.size());
    for (auto _ : state)
    {
        bytes.clear();
        if (!Write(root, bytes))
            state.SkipWithError("the large root does not save");
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, file.bytes);
}

// The same file through Load and Save, on a real file in a fresh folder.
template <typename Root> void LoadFromFile(benchmark::State& state, const LargeFile& file)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size())
        state.SkipWithError("the large file cannot be written");
    out.close();
    for (auto _ : state)
    {
        Root root;
        if (!root.Load(path))
            state.SkipWithError("the large file does not load");
        benchmark::DoNotOptimize(&root);
    }
    Report(state, file.bytes);
}

template <typename Root> void SaveToFile(benchmark::State& state, const LargeFile& file)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large"));
    Root root;
    if (!Read(root, file.bytes))
        state.SkipWithError("the large file does not load");
    for (auto _ : state)
    {
        if (!root.Save(path))
            state.SkipWithError("the large root does not save");
    }
    Report(state, file.bytes);
}

inline void BareFrameWalk(benchmark::State& state, const LargeFile& file)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FrameWalk::Walk(file.bytes, file.archiveStart));
    Report(state, file.bytes);
}

// Registers the five benchmarks of the root over the file that file() makes
// on first use, their names followed by kind when a program measures more
// than one file; answers true, for a static initialiser.
template <typename Root> bool Register(const LargeFile& (*file)(), const std::string& kind = {})
{
    using Run = void (*)(benchmark::State&, const LargeFile&);
    const std::pair<const char*, Run> runs[] = {
        {"BM_BareFrameWalk", &BareFrameWalk},
        {"BM_Load", &Load<Root>},
        {"BM_Save", &Save<Root>},
        {"BM_LoadFromFile", &LoadFromFile<Root>},
        {"BM_SaveToFile", &SaveToFile<Root>},
    };
    for (const auto& [name, run] : runs)
    {
        const std::string named = kind.empty() ? std::string(name) : name + ("/" + kind);
        benchmark::RegisterBenchmark(named.c_str(),
                                     [file, run](benchmark::State& state) { run(state, file()); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}
} // namespace FileBench
