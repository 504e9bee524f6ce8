// Attribute reads of a rules object and ID lookups in the object list, against a memcpy of
// the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "rules/front/KVCore.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"

static void BM_MemcpyAttributes(benchmark::State& state)
{
    std::vector<int> src(CKVPlayer::ATTR_COUNT, 1), dst(src.size());
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(int));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * CKVPlayer::ATTR_COUNT);
}
BENCHMARK(BM_MemcpyAttributes);

static void BM_GetIntAllAttributes(benchmark::State& state)
{
    CORE_Init();
    CKVPlayer player;
    for (auto _ : state)
    {
        int sum = 0;
        for (int n = 0; n < CKVPlayer::ATTR_COUNT; ++n) sum += player.GetInt(n);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * CKVPlayer::ATTR_COUNT);
}
BENCHMARK(BM_GetIntAllAttributes);

static void BM_GetByID(benchmark::State& state)
{
    CKVObjList list(0x10000);
    std::vector<std::unique_ptr<CKVObject>> objects;
    for (int i = 0; i < 1000; ++i)
    {
        objects.push_back(std::make_unique<CKVObject>());
        list.Add(objects.back().get(), -1);
    }
    for (auto _ : state)
    {
        int found = 0;
        for (int id = 0; id < 1024; ++id) found += list.GetByID(id) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_GetByID);
