// The client's data load over the kit's binary folder at benchmark scale, each iteration
// between a client start-up and a shutdown that are not timed, against a memcpy of the
// bytes it reads.
#include "data_kit_bench.h"

#include "rules/data/GameDataLoad.h"
#include "rules/front/KVStartup.h"

namespace
{
const std::string& Folder()
{
    return benchkit::KitFolder();
}

void BM_ClientLoad(benchmark::State& state)
{
    if (!benchkit::UseKit(state, Folder())) return;
    benchkit::CLoadMemory memory;
    int failures = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        KV_InitClient(2);
        memory.Before();
        state.ResumeTiming();
        failures += KV_OnInitClientPart();
        state.PauseTiming();
        memory.After(state);
        KV_Fini();
        state.ResumeTiming();
    }
    if (failures > 0) state.SkipWithError("a table of the kit could not be read");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(benchkit::LoadedBytes(false).size()));
}
// The CPU figure counts every thread of the process (the files are read ahead on threads of
// their own only when read-ahead is turned on).
BENCHMARK(BM_ClientLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_MemcpyBaseline(benchmark::State& state)
{
    if (benchkit::UseKit(state, Folder())) benchkit::MemcpyBaseline(state, benchkit::LoadedBytes(false));
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);
}  // namespace
