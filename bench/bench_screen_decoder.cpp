// Decoding speed of whole screen records against what the USB link can
// deliver: a full-speed link carries 12 Mbit/s, 1.5 MB/s, so it brings
// 1.5 MB/s divided by the record size frames a second. Type 2 has the
// largest record (307,206 bytes), type 3 the only one converted from RGB565.
// The plain copy of a record into a frame is the floor. The goal is at least
// 100 times the link's rate.
#include "CScreenDecoder.h"
#include "FrameFormat.h"
#include "RecordGenerator.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
constexpr double linkBytesPerSecond = 1.5e6;

void SetCounters(benchmark::State& state, std::size_t recordBytes)
{
    const double linkFrames = linkBytesPerSecond / static_cast<double>(recordBytes);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["link frames/s"] = linkFrames;
    state.counters["record bytes"] = static_cast<double>(recordBytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * recordBytes));
}

void BM_DecodeScreen(benchmark::State& state)
{
    const int deviceType = static_cast<int>(state.range(0));
    const RecordGenerator::Bytes record = RecordGenerator::Screen(deviceType, 1);
    CScreenDecoder decoder;
    decoder.SetScreenSize(deviceType);
    decoder.SetPalette(RecordGenerator::RampPalette().data());
    for (auto _ : state)
    {
        decoder.Append(record.data(), record.size());
        benchmark::ClobberMemory();
    }
    if (decoder.InputCount() != 0)
        state.SkipWithError("the record was not decoded whole");
    SetCounters(state, record.size());
}
BENCHMARK(BM_DecodeScreen)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_CopyRecord(benchmark::State& state)
{
    const RecordGenerator::Bytes record = RecordGenerator::Screen(static_cast<int>(state.range(0)), 1);
    std::vector<unsigned char> frame(FrameFormat::frameBytes);
    for (auto _ : state)
    {
        std::memcpy(frame.data(), record.data(), record.size());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    SetCounters(state, record.size());
}
BENCHMARK(BM_CopyRecord)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
} // namespace
