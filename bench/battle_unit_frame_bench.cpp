// One client frame of 1000 battle units on a game map of 256 x 256 units, half of them idle
// and half walking: CBattleUnit::ClientLogic and FrameMove for each (logic dispatch, idle
// sounds, the animation state, the catch-up speed, the effect steps), against a baseline
// timed in the same run: the same units' CDynamicObj::ClientLogic and FrameMove alone.
// BM_BattleUnitFrameOverBaseline reports both times per frame, their ratio ("ratio") and the
// operator new calls of the last frame ("allocs", 0 once warmed up).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "base/time/GameClock.h"
#include "bench_clock.h"
#include "objects/battle/BattleUnit.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/map/BoundTree.h"
#include "system/scene/map/GameMap.h"
#include "testing/allocation_counter.h"
#include "win32/clock.h"

namespace
{
constexpr int kUnits = 1000;

class BenchUnit : public CBattleUnit
{
public:
    BenchUnit()
    {
        m_nObjType = 1100;
        UpdateColumnRadius();
    }
    void UpdateColumnRadius() override
    {
        SetCircleRadius(m_HardCircle, 0.25f);
        SetCircleRadius(m_SoftCircle, 0.4f);
    }
    // The moving object's own frame, as a unit without the battle layer would run it.
    void DynamicFrame()
    {
        CDynamicObj::ClientLogic();
        CDynamicObj::FrameMove();
    }
};

struct UnitWorld
{
    UnitWorld()
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        g_CRTable.BuildInClient(4);
        InitGlb_BoundTreePool(&nodes, &leaves);
        map.BuildBlank(64, &scene);
        scene.SetIdentity(1, &map);
        map.InitPathSearcher();
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.PassLogicFrame();
        clock.PassDisplay();
        std::uniform_real_distribution<float> coord(8.0f, 248.0f);
        for (int i = 0; i < kUnits; ++i)
        {
            units.push_back(std::make_unique<BenchUnit>());
            BenchUnit* u = units.back().get();
            g_CRTable.AddCmdReceiver_TypeClient_GenID(u);
            u->SetScene(&scene);
            u->SetPos(coord(rng), coord(rng), 1);
            u->PutToMap(&map, static_cast<ECurrentState>(2));
            u->AttachToBoundTree();
            u->OnArrived();
        }
    }
    ~UnitWorld()
    {
        for (auto& u : units) u->Release();
        units.clear();
        map.Release();
        InitGlb_BoundTreePool(nullptr, nullptr);
        g_CRTable.Release();
        plat::ResetClock();
    }
    // Every other unit walks; a walker that arrived sets off again.
    void Restart()
    {
        std::uniform_real_distribution<float> offset(-20.0f, 20.0f);
        for (size_t i = 0; i < units.size(); i += 2)
        {
            BenchUnit* u = units[i].get();
            if (!u->IsMoving())
                u->StartMove(u->GetPos()->x + offset(rng), u->GetPos()->z + offset(rng), -1.0f, nullptr, nullptr, 1);
        }
    }
    void Tick()
    {
        plat::AdvanceClock(50);
        clock.PassLogicFrame();
        clock.PassDisplay();
    }

    CBoundTreeNodePool nodes;
    CBoundTreeLeafPool leaves;
    CScene scene;
    CGameMap map;
    CGameClock clock;
    std::mt19937 rng{11};
    std::vector<std::unique_ptr<BenchUnit>> units;
};

void BM_BattleUnitFrameOverBaseline(benchmark::State& state)
{
    UnitWorld world;
    for (int i = 0; i < 5; ++i)
    {
        world.Restart();
        world.Tick();
        for (auto& u : world.units)
        {
            u->ClientLogic();
            u->FrameMove();
        }
    }
    double unitSeconds = 0.0, baseSeconds = 0.0;
    int64_t frames = 0;
    uint64_t allocs = 0;
    for (auto _ : state)
    {
        world.Restart();
        world.Tick();
        const uint64_t a0 = kvtest::AllocationCount();
        const double t0 = BenchNowSeconds();
        for (auto& u : world.units)
        {
            u->ClientLogic();
            u->FrameMove();
        }
        const double t1 = BenchNowSeconds();
        allocs = kvtest::AllocationCount() - a0;
        world.Tick();
        const double t2 = BenchNowSeconds();
        for (auto& u : world.units) u->DynamicFrame();
        const double t3 = BenchNowSeconds();
        unitSeconds += t1 - t0;
        baseSeconds += t3 - t2;
        ++frames;
    }
    if (frames > 0 && baseSeconds > 0.0)
    {
        state.counters["unit_us"] = unitSeconds / frames * 1e6;
        state.counters["base_us"] = baseSeconds / frames * 1e6;
        state.counters["ratio"] = unitSeconds / baseSeconds;
        state.counters["allocs"] = static_cast<double>(allocs);
    }
}
BENCHMARK(BM_BattleUnitFrameOverBaseline)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
