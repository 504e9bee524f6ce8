// Making and destroying a small pack on warm pools, against a memcpy of its body.
#include <benchmark/benchmark.h>

#include <cstring>

#include "base/packs/ConnectPack.h"

static void BM_CreateDestroyHPack(benchmark::State& state)
{
    AdjustClientSwitchHPackPoolLimit();
    char body[256];
    std::memset(body, 0x42, sizeof(body));
    const WORD words[4] = {100, 0xFFFF, 0xFFFF, 0xFFFF};
    for (int i = 0; i < 1000; ++i) DestroyHPack(CreateHPack(body, sizeof(body), 1, words, 1), 1);
    for (auto _ : state)
    {
        char* pack = CreateHPack(body, sizeof(body), 1, words, 1);
        benchmark::DoNotOptimize(pack);
        DestroyHPack(pack, 1);
    }
}
BENCHMARK(BM_CreateDestroyHPack);

// Baseline: a memcpy of the 256-byte body.
static void BM_HPackMemcpyBaseline(benchmark::State& state)
{
    char src[256], dst[256];
    std::memset(src, 0x42, sizeof(src));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(src);
        std::memcpy(dst, src, sizeof(src));
        benchmark::DoNotOptimize(dst);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HPackMemcpyBaseline);
