// Record decoding through a loading archive over the caller's bytes, against memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"

// A message body of mixed fields, decoded the way a record's Serialize reads it.
static void BM_ArchiveLoadRecord(benchmark::State& state)
{
    std::vector<uint8_t> body(static_cast<size_t>(state.range(0)), 0x5A);
    const uint32_t fields = static_cast<uint32_t>(body.size() / 11);
    for (auto _ : state)
    {
        CBXMemoryFile file;
        file.CreateOnExternBuffer(body.data(), static_cast<uint32_t>(body.size()));
        CBXArchive ar(&file, CBXArchive::load, static_cast<uint32_t>(body.size()));
        uint32_t sum = 0;
        for (uint32_t i = 0; i < fields; ++i)
        {
            uint8_t a;
            uint16_t b;
            uint32_t c;
            float d;
            ar >> a >> b >> c >> d;
            sum += a + b + c + static_cast<uint32_t>(d != 0.0f);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * fields * 11);
}
BENCHMARK(BM_ArchiveLoadRecord)->Arg(256)->Arg(4 << 20);

static void BM_MemcpyBaseline(benchmark::State& state)
{
    std::vector<uint8_t> src(static_cast<size_t>(state.range(0)), 0x5A), dst(src.size());
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MemcpyBaseline)->Arg(256)->Arg(4 << 20);

// Storing the same fields through a 4096-byte buffer into a reused memory file.
static void BM_ArchiveStoreRecord(benchmark::State& state)
{
    const uint32_t fields = static_cast<uint32_t>(state.range(0) / 11);
    CBXMemoryFile file;
    file.Create(4096, 4096);
    for (auto _ : state)
    {
        file.Seek(0, BX_SEEK_BEGIN);
        CBXArchive ar(&file, CBXArchive::store);
        for (uint32_t i = 0; i < fields; ++i)
            ar << static_cast<uint8_t>(i) << static_cast<uint16_t>(i) << i << static_cast<float>(i);
        ar.Close();
        benchmark::DoNotOptimize(file.GetBuffer());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * fields * 11);
}
BENCHMARK(BM_ArchiveStoreRecord)->Arg(256)->Arg(4 << 20);
