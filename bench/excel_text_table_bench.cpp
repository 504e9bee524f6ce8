// Loading a large tab-separated GBK table and reading every row's ID once, against a plain
// pass over the same bytes that counts tabs and line ends.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "brelix/ExcelTextTable.h"

namespace
{
// An ID, a GBK name, a rate, an empty cell and a count on each line.
const std::string& Text(size_t size)
{
    static std::string text;
    if (text.size() >= size) return text;
    text = "ID\tName\tRate\tCount\n";
    for (int r = 0; text.size() < size; ++r)
        text +=
            std::to_string(r) + "\t\xC3\xFB\xB3\xC6" + std::to_string(r) + "\t1.25\t\t" + std::to_string(r * 7) + "\n";
    return text;
}

void BM_ExcelTextTableLoad(benchmark::State& state)
{
    const std::string& text = Text(static_cast<size_t>(state.range(0)));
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

void BM_CountTabsAndLineEnds(benchmark::State& state)
{
    const std::string& text = Text(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        int64_t tabs = 0, lines = 0;
        for (const char c : text)
        {
            tabs += c == '\t';
            lines += c == '\n';
        }
        benchmark::DoNotOptimize(tabs);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CountTabsAndLineEnds)->Arg(8 << 20);
}  // namespace
