// One class-1 frame over a room of 1000 persons with three live sub-effects each, against a
// memcpy of their 1000 attribute vectors.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "rules/front/KVCore.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonAttribs.h"

namespace
{
constexpr int kPersons = 1000;
constexpr size_t kAttrBytes = CKVPerson::ATTR_COUNT * 4;  // 620 bytes a person
}  // namespace

static void BM_MemcpyRoomAttributes(benchmark::State& state)
{
    std::vector<uint8_t> src(kPersons * kAttrBytes, 1), dst(src.size());
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(src.size()));
}
BENCHMARK(BM_MemcpyRoomAttributes);

static void BM_PersonLogicFrame(benchmark::State& state)
{
    CORE_Init();
    std::vector<std::unique_ptr<CKVPerson>> room;
    for (int i = 0; i < kPersons; ++i)
    {
        auto person = std::make_unique<CKVPerson>();
        person->SetFloat(PA_HP_MAX, 1000.0f);
        person->SetFloat(PA_HP, 500.0f);
        person->SetFloat(7, 1000.0f);
        person->SetFloat(PA_MP, 500.0f);
        person->SetFloat(PA_STAMINA_MAX, 100.0f);
        person->SetFloat(PA_STAMINA, 50.0f);
        for (int e = 0; e < 3; ++e)
        {
            SKVPersonSubEffect effect;
            effect.nMode = 1;
            effect.fRemainTime = -1.0f;
            effect.sEffect.nEffectID = 100 + e;
            person->GetPersonSubEffectList().push_back(effect);
        }
        room.push_back(std::move(person));
    }
    for (auto _ : state)
    {
        for (auto& person : room) person->LogicFrame(1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPersons);
}
BENCHMARK(BM_PersonLogicFrame);
