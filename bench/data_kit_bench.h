#pragma once
// What the two load benchmarks share: the kit at benchmark scale written once per process,
// the size of its binary files, the memcpy of that many bytes, and the memory the tables
// hold after a load (the heap's bytes in use and the table tag's figure).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/tables/ExcelTableMng.h"
#include "datakit/DataKit.h"
#include "kelmor/Kelmor.h"
#include "rules/front/KVPaths.h"

namespace benchkit
{
// The kit under the temporary folder, in a folder of its own name; empty when it could not
// be written.
inline const std::string& KitFolder(const char* name)
{
    static const std::string folder = [name]
    {
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() / name;
        fs::remove_all(dir);
        datakit::SKitOptions options;
        options.scale = datakit::EKitScale::Benchmark;
        std::string error;
        if (!datakit::WriteDataKit(dir.string(), options, &error)) return std::string();
        return dir.string();
    }();
    return folder;
}

// Points the binary loads at the kit; false (the benchmark skipped) when there is none.
inline bool UseKit(benchmark::State& state, const std::string& folder)
{
    if (folder.empty())
    {
        state.SkipWithError("the data kit could not be written");
        return false;
    }
    CExcelTableMng::m_bReadBinFile = 1;
    KV_SetResPath((folder + "\\data\\").c_str());
    KV_SetRootPath((folder + "\\").c_str());
    return true;
}

// Bytes of the folder's binary tables.
inline int64_t BinaryBytes(const std::string& folder)
{
    int64_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/data"))
    {
        const std::string ext = entry.path().extension().string();
        if (ext == ".bin" || ext == ".Bin") total += static_cast<int64_t>(entry.file_size());
    }
    return total;
}

// Heap bytes in use, mapped blocks included.
inline int64_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

// Bytes now allocated under the data tables' tag.
inline int64_t TableTagBytes()
{
    SKMTagUsage usage{};
    return KM_GetTagUsage("__ALLOC__EXCEL_TABLE_MNG__H__", &usage) ? usage.dwCurSize : 0;
}

// Heap and tagged bytes that a load added, set as the state's counters.
class CLoadMemory
{
public:
    void Before()
    {
        m_heap = HeapInUse();
        m_tagged = TableTagBytes();
    }
    void After(benchmark::State& state)
    {
        state.counters["heap_MB"] = static_cast<double>(HeapInUse() - m_heap) / 1e6;
        state.counters["tagged_MB"] = static_cast<double>(TableTagBytes() - m_tagged) / 1e6;
    }

private:
    int64_t m_heap = 0;
    int64_t m_tagged = 0;
};

// A memcpy of the folder's binary bytes.
inline void MemcpyBaseline(benchmark::State& state, const std::string& folder)
{
    if (!UseKit(state, folder)) return;
    const auto bytes = static_cast<size_t>(BinaryBytes(folder));
    std::vector<char> src(bytes, 1);
    std::vector<char> dst(bytes);
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
}  // namespace benchkit
