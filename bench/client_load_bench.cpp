// The client's data load over the kit's binary folder at benchmark scale, each iteration
// between a client start-up and a shutdown that are not timed, against a memcpy of the
// bytes it reads and against reading its files alone. The ratio to read is the memcpy's
// bytes_per_second over the load's: how many times a copy of the same bytes the load takes
// (BM_ReadFilesAlone's over the memcpy's likewise for the reads alone). Every figure here is
// real (wall) time, the time a person waits, not the process's processor time.
#include "brelix/BXFileReader.h"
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
BENCHMARK(BM_ClientLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyBaseline(benchmark::State& state)
{
    if (benchkit::UseKit(state, Folder())) benchkit::MemcpyBaseline(state, benchkit::LoadedBytes(false));
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// The files the load reads, each opened, read whole and closed as the load's reader does (the
// folder held open, one buffer for all), with nothing parsed.
void BM_ReadFilesAlone(benchmark::State& state)
{
    if (!benchkit::UseKit(state, Folder())) return;
    benchkit::LoadedBytes(false);  // also reads the table names the list of files maps
    std::vector<std::string> paths;
    KV_LoadFiles(false, paths);
    int64_t bytes = 0;
    for (auto _ : state)
    {
        CBXFileReader reader;
        for (const std::string& path : paths)
        {
            const uint8_t* data = nullptr;
            uint32_t size = 0;
            if (reader.ReadAll(path.c_str(), data, size)) bytes += size;
        }
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadFilesAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
