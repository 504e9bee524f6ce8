#pragma once
// What the two load benchmarks share: the kit at benchmark scale written once per process in a
// temporary folder of its own, the bytes of the files a load reads from it, the memcpy of those
// bytes, and the memory the tables hold after a load (the heap's bytes in use and the table
// tag's figure).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/tables/ExcelTableMng.h"
#include "brelix/BXFile.h"
#include "datakit/DataKit.h"
#include "kelmor/Kelmor.h"
#include "rules/data/GameDataLoad.h"
#include "rules/front/KVPaths.h"
#include "testing/temp_dir.h"

namespace benchkit
{
// The kit in this run's folder; empty when it could not be written.
inline const std::string& KitFolder()
{
    static const kvtest::TempDir folder;
    static const std::string kit = []
    {
        datakit::SKitOptions options;
        options.scale = datakit::EKitScale::Benchmark;
        std::string error;
        if (!datakit::WriteDataKit(folder.Path(), options, &error)) return std::string();
        return folder.Path();
    }();
    return kit;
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

// The bytes of every file the client's load (`server` false) or the server's reads from the
// kit that UseKit named, one file after another, as the file layer gives them; read once.
inline const std::string& LoadedBytes(bool server)
{
    static std::string loaded[2];
    static bool read[2] = {false, false};
    std::string& bytes = loaded[server ? 1 : 0];
    if (read[server ? 1 : 0]) return bytes;
    read[server ? 1 : 0] = true;
    KV_LoadNewExecl(server ? 1 : 0);
    std::vector<std::string> paths;
    KV_LoadFiles(server, paths);
    for (const std::string& path : paths)
    {
        CBXFile file;
        if (FAILED(file.Open(path.c_str(), CBXFile::modeRead)) || file.GetLengthAtOpen() <= 0) continue;
        const size_t at = bytes.size();
        bytes.resize(at + static_cast<size_t>(file.GetLengthAtOpen()));
        bytes.resize(at + file.Read(bytes.data() + at, static_cast<uint32_t>(bytes.size() - at)));
    }
    return bytes;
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

// A memcpy of `bytes`.
inline void MemcpyBaseline(benchmark::State& state, const std::string& bytes)
{
    std::vector<char> dst(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(dst.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["files_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
}  // namespace benchkit
