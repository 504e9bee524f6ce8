// The game server's data load over the kit's binary folder at benchmark scale, against a
// memcpy of the bytes it reads. The server start-up runs once, untimed; each iteration
// releases the tables untimed and times the load that reads them again. The ratio to read
// is the memcpy's bytes_per_second over the load's: how many times a copy of the same bytes
// the load takes. Both figures are real (wall) time, not the process's processor time.
#include "data_kit_bench.h"

#include "rules/data/GameDataLoad.h"
#include "rules/front/KVStartup.h"

namespace
{
const std::string& Folder()
{
    return benchkit::KitFolder();
}

void BM_ServerLoad(benchmark::State& state)
{
    if (!benchkit::UseKit(state, Folder())) return;
    KV_Init(0, 0);
    benchkit::CLoadMemory memory;
    int failures = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        KV_OnFini();
        memory.Before();
        state.ResumeTiming();
        failures += KV_OnInit();
        state.PauseTiming();
        memory.After(state);
        state.ResumeTiming();
    }
    KV_Fini();
    if (failures > 0) state.SkipWithError("a table of the kit could not be read");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(benchkit::LoadedBytes(true).size()));
}
BENCHMARK(BM_ServerLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyBaseline(benchmark::State& state)
{
    if (benchkit::UseKit(state, Folder())) benchkit::MemcpyBaseline(state, benchkit::LoadedBytes(true));
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
