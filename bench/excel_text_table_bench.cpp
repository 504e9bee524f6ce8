// Loading a large tab-separated table and reading every cell once.
#include <benchmark/benchmark.h>

#include <string>

#include "brelix/ExcelTextTable.h"

static void BM_ExcelTextTableLoad(benchmark::State& state)
{
    std::string text = "ID\tName\tRate\tCount\n";
    for (int r = 0; text.size() < static_cast<size_t>(state.range(0)); ++r)
        text += std::to_string(r) + "\tname" + std::to_string(r) + "\t1.25\t\t" + std::to_string(r * 7) + "\n";
    for (auto _ : state)
    {
        CExcelTextTable table(1, 1);
        table.ReadExcelTableFromBuffer(text.data(), text.size(), 1, -1);
        int64_t sum = 0;
        for (int r = 0; r < table.GetMaxLn(); ++r)
        {
            int32_t v;
            table.Get(r, 0, v, -1);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ExcelTextTableLoad)->Arg(8 << 20);
