// A 6 x 6 grid-object form written into a 256 x 256 unit array at 1000 spots and given back
// (CGridObj::ApplyForm then ErasureForm), against a baseline timed in the same run that saves
// the same 36 units of each spot into a plain array, writes them and restores them from the
// saved copy. BM_GridFormOverBaseline reports both times per round and their ratio ("ratio":
// form / baseline), and the time of a memcpy of the unit array as every benchmark's baseline.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench_clock.h"
#include "objects/siege/GridObj.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/scene/GridObjFormLib.h"

namespace
{
constexpr int kGridBenchSide = 256;
constexpr int kGridBenchSpots = 1000;
constexpr int kGridBenchForm = 6;

struct GridFormWorld
{
    GridFormWorld() : units(kGridBenchSide * kGridBenchSide)
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        lib.New();
        SGridObjForm form;
        form.m_dwID = 1;
        form.AddTag(0, 0, 0x3, 0, 7, -1, 1.0f, 1.0f, kGridBenchForm, kGridBenchForm, -1);
        lib.AddForm(&form);
        SGridObjInit init;
        init.m_byNumFormIDs = 1;
        init.m_dwFormIDs[0] = 1;
        std::mt19937 rng{11};
        std::uniform_int_distribution<int> coord(0, kGridBenchSide - kGridBenchForm);
        for (int i = 0; i < kGridBenchSpots; ++i)
        {
            objs.push_back(std::make_unique<CGridObj>());
            objs.back()->SpecifyForms(&init);
            objs.back()->SetPos(float(coord(rng)), 0.0f, float(coord(rng)), 1);
        }
    }

    CGridObjFormLib lib;
    std::vector<SMapUnitEx> units;
    std::vector<std::unique_ptr<CGridObj>> objs;
};

void BM_GridFormOverBaseline(benchmark::State& state)
{
    GridFormWorld world;
    std::vector<SMapUnitEx> saved(kGridBenchForm * kGridBenchForm), copy(world.units.size());
    double formSeconds = 0.0, baseSeconds = 0.0, copySeconds = 0.0;
    int64_t rounds = 0;
    SMapUnitEx* units = world.units.data();
    for (auto _ : state)
    {
        const double t0 = BenchNowSeconds();
        for (auto& obj : world.objs)
        {
            obj->ApplyForm(kGridBenchSide, kGridBenchSide, units, static_cast<ECurrentState>(2), 0);
            obj->ErasureForm(kGridBenchSide, kGridBenchSide, units, static_cast<ECurrentState>(2));
        }
        const double t1 = BenchNowSeconds();
        for (auto& obj : world.objs)
        {
            const int x0 = obj->GetMapPosX(), z0 = obj->GetMapPosZ();
            int n = 0;
            for (int j = 0; j < kGridBenchForm; ++j)
                for (int k = 0; k < kGridBenchForm; ++k)
                {
                    SMapUnitEx& u = units[(z0 + j) * kGridBenchSide + x0 + k];
                    saved[n++] = u;
                    u.SetFlag(0x3);
                    u.SetGroundTypeID(5);
                }
            n = 0;
            for (int j = 0; j < kGridBenchForm; ++j)
                for (int k = 0; k < kGridBenchForm; ++k) units[(z0 + j) * kGridBenchSide + x0 + k] = saved[n++];
        }
        benchmark::DoNotOptimize(units);
        const double t2 = BenchNowSeconds();
        std::memcpy(copy.data(), units, copy.size() * sizeof(SMapUnitEx));
        benchmark::DoNotOptimize(copy.data());
        const double t3 = BenchNowSeconds();
        formSeconds += t1 - t0;
        baseSeconds += t2 - t1;
        copySeconds += t3 - t2;
        ++rounds;
    }
    if (rounds > 0 && baseSeconds > 0.0)
    {
        state.counters["form_us"] = formSeconds / rounds * 1e6;
        state.counters["base_us"] = baseSeconds / rounds * 1e6;
        state.counters["ratio"] = formSeconds / baseSeconds;
        state.counters["memcpy_us"] = copySeconds / rounds * 1e6;
    }
}
BENCHMARK(BM_GridFormOverBaseline)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
