// One skill hit between two prepared non-player persons, physical and magic apart, with no
// host installed, against a memcpy of 4 KB.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/records/SkillRows.h"

namespace
{
constexpr size_t kHitBaselineBytes = 4096;

void PrepareHitPerson(CKVPerson& person)
{
    person.SetFloat(PA_HP_MAX, 1000.0f);
    person.SetFloat(PA_HP, 1000.0f);
    person.SetFloat(PA_MP_MAX, 500.0f);
    person.SetFloat(PA_MP, 100.0f);
    person.SetFloat(PA_PHY_ATTACK, 100.0f);
    person.SetFloat(PA_PHY_DEFENCE, 20.0f);
    person.SetFloat(PA_MAGIC_ATTACK, 100.0f);
    person.SetFloat(PA_MAGIC_DEFENCE, 20.0f);
    person.SetFloat(PA_HIT_RATE, 50.0f);
    person.SetEffectPairMul(71, 0.8f);
    person.SetEffectPairMul(72, 0.8f);
    person.SetEffectPlainValue(76, 5.0f);
}

void RunSkillHits(benchmark::State& state, int hitKind)
{
    CORE_Init();
    const formula_sections::SFloatC8 damageFormula = {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    gFormulaParaSet.KVF_Fight_Calc_DamageP = damageFormula;
    gFormulaParaSet.KVF_Fight_Calc_DamageM = damageFormula;
    gFormulaParaSet.KVF_Fight_Dice_Hit = {1.0f, 1.0f, 0.0f};
    CKVSkillNewMng mng;
    CKVPerson attacker;
    CKVPerson target;
    PrepareHitPerson(attacker);
    PrepareHitPerson(target);
    CKVNewSkillDamage damage;
    damage.GetData().dwID = 600;
    damage.GetData().byHitKind = static_cast<uint8_t>(hitKind);
    damage.GetData().nHostility = -1;
    for (auto _ : state)
    {
        target.SetFloat(PA_HP, 1000.0f);
        benchmark::DoNotOptimize(mng.HitUnit(&attacker, &target, &damage, 0, 7000, 0xFFFFFFFFu));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
}  // namespace

static void BM_MemcpyHitBaseline(benchmark::State& state)
{
    std::vector<uint8_t> src(kHitBaselineBytes, 1), dst(src.size());
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(src.size()));
}
BENCHMARK(BM_MemcpyHitBaseline);

static void BM_SkillHitPhysical(benchmark::State& state)
{
    RunSkillHits(state, 1);
}
BENCHMARK(BM_SkillHitPhysical);

static void BM_SkillHitMagic(benchmark::State& state)
{
    RunSkillHits(state, 2);
}
BENCHMARK(BM_SkillHitMagic);
