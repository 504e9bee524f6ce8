// Movement of 1000 moving objects on a game map of 256 x 256 units: one logic frame of
// CDynamicObj::Logic_Move for every object (bound tests, unit passability, map and bound-tree
// updates), against a baseline timed in the same run that steps the same objects along their
// headings with the same sine and cosine tables and no map tests. BM_LogicMoveOverBaseline
// reports both times per frame and their ratio ("ratio": Logic_Move / baseline), and the time of
// a memcpy of the movers' positions as every benchmark's baseline.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "base/time/GameClock.h"
#include "bench_clock.h"
#include "brelix/TrigTable.h"
#include "objects/core/DynamicObj.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/map/BoundTree.h"
#include "system/scene/map/GameMap.h"
#include "win32/clock.h"

namespace
{
constexpr int kMovers = 1000;

class BenchMover : public CDynamicObj
{
public:
    BenchMover()
    {
        m_nObjType = 1100;
        UpdateColumnRadius();
    }
    void UpdateColumnRadius() override
    {
        SetCircleRadius(m_HardCircle, 0.25f);
        SetCircleRadius(m_SoftCircle, 0.4f);
    }
};

struct MoveWorld
{
    MoveWorld()
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
        g_CRTable.BuildInServer();
        InitGlb_BoundTreePool(&nodes, &leaves);
        map.BuildBlank(64, &scene);
        scene.SetIdentity(1, &map);
        map.InitPathSearcher();
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.PassLogicFrame();
        std::uniform_real_distribution<float> coord(8.0f, 248.0f);
        for (int i = 0; i < kMovers; ++i)
        {
            movers.push_back(std::make_unique<BenchMover>());
            BenchMover* m = movers.back().get();
            g_CRTable.AddCmdReceiver_TypeGS_GenID(m, 0);
            m->SetScene(&scene);
            m->SetPos(coord(rng), coord(rng), 1);
            m->PutToMap(&map, static_cast<ECurrentState>(2));
            m->AttachToBoundTree();
            m->OnArrived();
        }
    }
    ~MoveWorld()
    {
        movers.clear();
        map.Release();
        InitGlb_BoundTreePool(nullptr, nullptr);
        plat::ResetClock();
    }
    // Idle movers set off to a point up to 20 units away.
    void Restart()
    {
        std::uniform_real_distribution<float> offset(-20.0f, 20.0f);
        for (auto& m : movers)
            if (m->IsIdle())
                m->MoveTo(m->GetPos()->x + offset(rng), m->GetPos()->z + offset(rng), -1.0f, nullptr, nullptr, 1);
    }
    void Tick()
    {
        plat::AdvanceClock(100);
        clock.PassLogicFrame();
    }

    CBoundTreeNodePool nodes;
    CBoundTreeLeafPool leaves;
    CScene scene;
    CGameMap map;
    CGameClock clock;
    std::mt19937 rng{7};
    std::vector<std::unique_ptr<BenchMover>> movers;
};

void BM_LogicMoveOverBaseline(benchmark::State& state)
{
    MoveWorld world;
    double moveSeconds = 0.0, baseSeconds = 0.0, copySeconds = 0.0;
    std::vector<D3DXVECTOR3> from(kMovers), to(kMovers);
    int64_t frames = 0;
    for (auto _ : state)
    {
        world.Restart();
        world.Tick();
        const double t0 = BenchNowSeconds();
        for (auto& m : world.movers) m->Logic_Move();
        const double t1 = BenchNowSeconds();
        // The baseline: a step along the heading, with the same tables, no map.
        const float dt = 0.1f;
        for (auto& m : world.movers)
        {
            const D3DXVECTOR3* p = m->GetPos();
            const float d = m->GetRealSpeed() * dt;
            const float dir = m->GetDir();
            benchmark::DoNotOptimize(p->x + d * g_SinTable.Query(dir));
            benchmark::DoNotOptimize(p->z + d * g_CosTable.Query(dir));
        }
        const double t2 = BenchNowSeconds();
        std::memcpy(to.data(), from.data(), from.size() * sizeof(D3DXVECTOR3));
        benchmark::DoNotOptimize(to.data());
        const double t3 = BenchNowSeconds();
        moveSeconds += t1 - t0;
        baseSeconds += t2 - t1;
        copySeconds += t3 - t2;
        ++frames;
    }
    if (frames > 0 && baseSeconds > 0.0)
    {
        state.counters["move_us"] = moveSeconds / frames * 1e6;
        state.counters["base_us"] = baseSeconds / frames * 1e6;
        state.counters["ratio"] = moveSeconds / baseSeconds;
        state.counters["memcpy_us"] = copySeconds / frames * 1e6;
    }
}
BENCHMARK(BM_LogicMoveOverBaseline)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
