// The client's data load over the kit's binary folder at benchmark scale, each iteration
// between a client start-up and a shutdown that are not timed, against a memcpy of the
// folder's bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/tables/ExcelTableMng.h"
#include "datakit/DataKit.h"
#include "rules/data/GameDataLoad.h"
#include "rules/front/KVPaths.h"
#include "rules/front/KVStartup.h"

namespace
{
namespace fs = std::filesystem;

// The kit written once per process under the temporary folder.
const std::string& Folder()
{
    static const std::string folder = []
    {
        const fs::path dir = fs::temp_directory_path() / "kv_client_load_bench";
        fs::remove_all(dir);
        datakit::SKitOptions options;
        options.scale = datakit::EKitScale::Benchmark;
        std::string error;
        if (!datakit::WriteDataKit(dir.string(), options, &error)) return std::string();
        return dir.string();
    }();
    return folder;
}

int64_t BinaryBytes()
{
    int64_t total = 0;
    for (const auto& entry : fs::directory_iterator(Folder() + "/data"))
    {
        const std::string ext = entry.path().extension().string();
        if (ext == ".bin" || ext == ".Bin") total += static_cast<int64_t>(entry.file_size());
    }
    return total;
}

void BM_ClientLoad(benchmark::State& state)
{
    if (Folder().empty())
    {
        state.SkipWithError("the data kit could not be written");
        return;
    }
    CExcelTableMng::m_bReadBinFile = 1;
    KV_SetResPath((Folder() + "\\data\\").c_str());
    KV_SetRootPath((Folder() + "\\").c_str());
    for (auto _ : state)
    {
        state.PauseTiming();
        KV_InitClient(2);
        state.ResumeTiming();
        benchmark::DoNotOptimize(KV_OnInitClientPart());
        state.PauseTiming();
        KV_Fini();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * BinaryBytes());
}
BENCHMARK(BM_ClientLoad)->Unit(benchmark::kMillisecond);

void BM_MemcpyBaseline(benchmark::State& state)
{
    if (Folder().empty())
    {
        state.SkipWithError("the data kit could not be written");
        return;
    }
    const auto bytes = static_cast<size_t>(BinaryBytes());
    std::vector<char> src(bytes, 1);
    std::vector<char> dst(bytes);
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);
}  // namespace
