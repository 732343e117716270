// The main of every benchmark program: the model's messages go to its debug
// log, as they do in a module library or the host.
#include "CQVDebug.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    CQVDebug debugLog;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
