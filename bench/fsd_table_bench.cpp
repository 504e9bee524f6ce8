// Loading a typed data table's binary image (about 4 MB) from memory, against a memcpy of
// the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "brelix/BXMemoryFile.h"
#include "rules/data/FSDExcelTable.h"

namespace
{
constexpr int kCols = 40;

// Columns cycle int, float, DWORD, int64, all with default 0; column 0 holds the ID.
class CBenchTable : public CFSDExcelTable
{
public:
    CBenchTable() : CFSDExcelTable(kCols, 0)
    {
        for (int c = 0; c < kCols; ++c)
        {
            switch (c % 4)
            {
                case 0:
                    SetIntField(c, 0);
                    break;
                case 1:
                    SetFloatField(c, 0);
                    break;
                case 2:
                    SetDWORDField(c, 0);
                    break;
                default:
                    SetInt64Field(c, 0);
            }
        }
        UpdateRowDataSize();
    }
};

class Image
{
public:
    template <class T>
    void Put(T v)
    {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        m_bytes.insert(m_bytes.end(), p, p + sizeof(T));
    }
    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// Rows in which every other column holds a value off its default.
std::vector<uint8_t> MakeImage(size_t target)
{
    const uint32_t rowBytes = 4 + 2 * kCols + 20 * 6;  // about: half the columns stored
    const uint32_t rows = static_cast<uint32_t>(target / rowBytes);
    Image img;
    img.Put<uint32_t>(2);
    img.Put<int32_t>(0);
    img.Put<int32_t>(0);
    img.Put<int32_t>(kCols);
    img.Put<uint32_t>(1);  // one index table over IDs 1 .. rows
    img.Put<uint32_t>(1);
    img.Put<uint32_t>(1);
    img.Put<uint32_t>(4096);
    img.Put<uint32_t>(rows);
    for (uint32_t r = 0; r < rows; ++r) img.Put<uint32_t>(r);
    img.Put<uint32_t>(rows);
    for (uint32_t r = 0; r < rows; ++r)
    {
        std::vector<uint8_t> data;
        uint16_t offsets[kCols];
        for (int c = 0; c < kCols; ++c)
        {
            offsets[c] = 0xFFFF;
            if (c % 2 != 0 && c != 0) continue;
            offsets[c] = static_cast<uint16_t>(data.size());
            const int size = c % 4 == 3 ? 8 : 4;
            const uint64_t v = c == 0 ? r + 1 : r * 31 + c;
            const auto* p = reinterpret_cast<const uint8_t*>(&v);
            data.insert(data.end(), p, p + size);
        }
        img.Put<int32_t>(static_cast<int32_t>(data.size()));
        img.Bytes().insert(img.Bytes().end(), data.begin(), data.end());
        for (uint16_t o : offsets) img.Put<uint16_t>(o);
    }
    return std::move(img.Bytes());
}

const std::vector<uint8_t>& TheImage()
{
    static const std::vector<uint8_t> image = MakeImage(4 << 20);
    return image;
}
}  // namespace

static void BM_FSDTableReadFromMemory(benchmark::State& state)
{
    const auto& image = TheImage();
    CBenchTable table;
    for (auto _ : state)
    {
        state.PauseTiming();
        table.Reset();
        state.ResumeTiming();
        CBXMemoryFile file;
        file.CreateOnExternBuffer(image.data(), static_cast<uint32_t>(image.size()));
        if (table.ReadFromVirtualFile(file, "bench") != S_OK) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(table.GetMaxLn());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
    state.counters["rows"] = table.GetMaxLn();
}
BENCHMARK(BM_FSDTableReadFromMemory)->Unit(benchmark::kMillisecond);

// The baseline: copying the image's bytes.
static void BM_FSDTableImageMemcpy(benchmark::State& state)
{
    const auto& image = TheImage();
    std::vector<uint8_t> dst(image.size());
    for (auto _ : state)
    {
        std::memcpy(dst.data(), image.data(), image.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
}
BENCHMARK(BM_FSDTableImageMemcpy)->Unit(benchmark::kMillisecond);
