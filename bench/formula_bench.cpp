// Two hot rule formulas against baselines that do the same arithmetic on local copies of
// their parameters (the combined hit with the same three draws), and a memcpy of the
// parameter bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "win32/crt.h"

namespace
{
constexpr int kInputs = 64;

// Parameters under which every roll of the combined hit draws.
void SetUpParameters()
{
    gFormulaParaSet.KVF_Fight_Calc_DamageP = {10, 10, 2, 0.5f, 1, 1, 1, 0};
    gFormulaParaSet.KVF_Fight_Dice_Hit = {1.0f, 5.0f, 0.1f};
    gFormulaParaSet.KVF_Fight_Dice_Block = {1.0f, 5.0f, 0.1f};
    gFormulaParaSet.KVF_Fight_Calc_Block_Damage.C1 = 1.0f;
    gFormulaParaSet.KVF_Attrib_Calc_HPMax = {100.0f, 50.0f, 1.0f, 2.0f, {1, 1.5f, 2, 2.5f, 3, 3.5f}};
}

// Chances strictly between 0 and 1, so that each roll draws.
struct Input
{
    float attack, defence;
    int a, b, blockB, c;
};

std::array<Input, kInputs> Inputs()
{
    std::array<Input, kInputs> in{};
    for (int i = 0; i < kInputs; ++i)
        in[static_cast<size_t>(i)] = {100.0f + i, 50.0f + (i * 7) % 40, 10 + i % 10, 40 - i % 20, 30 + i % 10, i % 6};
    return in;
}

// The hit and block chance held to C3..1, as the formula takes it.
float Chance(float c1, float c2, float c3, int a, int b)
{
    const double p = (static_cast<double>(a < 0 ? 0 : a) + c2) * c1 / (static_cast<double>(b < 0 ? 0 : b) + c2);
    const double q = p <= c3 ? c3 : p;
    return static_cast<float>(q > 1.0 ? 1.0 : q);
}
}  // namespace

static void BM_MemcpyParameters(benchmark::State& state)
{
    const SFormulaParaFields& src = gFormulaParaSet;
    SFormulaParaFields dst;
    for (auto _ : state)
    {
        std::memcpy(static_cast<void*>(&dst), &src, sizeof(dst));
        benchmark::DoNotOptimize(&dst);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sizeof(dst)));
}
BENCHMARK(BM_MemcpyParameters);

static void BM_DamageExBaseline(benchmark::State& state)
{
    SetUpParameters();
    const auto damage = gFormulaParaSet.KVF_Fight_Calc_DamageP;
    const auto hitKeys = gFormulaParaSet.KVF_Fight_Dice_Hit;
    const auto blockKeys = gFormulaParaSet.KVF_Fight_Dice_Block;
    const float blockFloor = gFormulaParaSet.KVF_Fight_Calc_Block_Damage.C1;
    const auto in = Inputs();
    msvc_srand(7);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const Input& x : in)
        {
            if (msvc_rand() * 3.05185094e-5f > Chance(hitKeys.C1, hitKeys.C2, hitKeys.C3, x.a, x.b)) continue;
            const double t = (x.attack + damage.C8) * damage.C1 / (x.defence + damage.C2);
            const double u = damage.C3 * 1.0;
            double d = t < u ? t : u + (t - u) * (damage.C4 + damage.C5 / (damage.C6 * 1.0 + damage.C7));
            const int r = msvc_rand();
            if (static_cast<int>(r * 100.0 / 32767) <= 30) d *= 2.0f;
            if (msvc_rand() * 3.05185094e-5f <= 1.0f - Chance(blockKeys.C1, blockKeys.C2, blockKeys.C3, x.a, x.blockB))
                d = d - 4.0 <= blockFloor ? blockFloor : d - 4.0;
            sum += static_cast<float>(d);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kInputs);
}
BENCHMARK(BM_DamageExBaseline);

static void BM_DamageEx(benchmark::State& state)
{
    SetUpParameters();
    const auto in = Inputs();
    msvc_srand(7);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const Input& x : in)
        {
            int hit = 0, blocked = 0, deathblow = 0;
            sum += KVF_Fight_Calc_Damage_Ex(hit, blocked, deathblow, ATTACK_TYPE_PHYSICAL, x.attack, x.defence, 1.0f,
                                            1.0f, 30, x.a, x.b, x.blockB, 4.0f);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kInputs);
}
BENCHMARK(BM_DamageEx);

static void BM_HPMaxBaseline(benchmark::State& state)
{
    SetUpParameters();
    const auto s = gFormulaParaSet.KVF_Attrib_Calc_HPMax;
    const auto in = Inputs();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const Input& x : in)
        {
            const int c = x.c < 0 ? 0 : x.c > 5 ? 5 : x.c;
            const double divisor = static_cast<double>(x.b) * s.C4 + x.a + s.C3;
            sum += static_cast<float>((s.C1 - s.C2 / divisor) * s.P1[c] + 0.5f);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kInputs);
}
BENCHMARK(BM_HPMaxBaseline);

static void BM_HPMax(benchmark::State& state)
{
    SetUpParameters();
    const auto in = Inputs();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const Input& x : in) sum += KVF_Attrib_Calc_HPMax(x.a, x.b, x.c, 0.5f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kInputs);
}
BENCHMARK(BM_HPMax);
