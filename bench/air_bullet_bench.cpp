// One server logic frame of 1000 pooled missiles over a game map of 64 x 64 units holding 200
// units: CAirBullet::Logic_Moving of missiles that test the area they cross (a cylinder along
// their course: the map search and each found unit's checks), against a baseline timed in the
// same run: the same missiles stepped along the same courses without hit tests.
// BM_AirBulletAreaOverBaseline reports both times per frame, their ratio ("ratio") and the
// operator new calls of the last area frame ("allocs", 0 once warmed up).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "base/time/GameClock.h"
#include "bench_clock.h"
#include "objects/battle/AirBullet.h"
#include "objects/battle/BattleUnit.h"
#include "objects/core/GameObjBuilder.h"
#include "system/actor/libs/BulletLib.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/map/BoundTree.h"
#include "system/scene/map/GameMap.h"
#include "testing/allocation_counter.h"
#include "win32/clock.h"

namespace
{
constexpr int kMissiles = 1000;
constexpr int kTargets = 200;
constexpr float kStep = 0.02f;  // seconds a frame: 0.2 units at speed 10
constexpr int kFramesPerFlight = 100;

class BenchTarget : public CBattleUnit
{
public:
    BenchTarget()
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

SBullet MakeBullet(int flyMode)
{
    SBullet b;
    b.m_nFlyMode = flyMode;
    b.m_nPathMode = 0;
    b.m_nStartMode = 0;
    b.m_fLaunchOffsetX = b.m_fLaunchOffsetY = b.m_fLaunchOffsetZ = 0.0f;
    b.m_bTrack = 0;
    b.m_fLaunchAngle = 0.0f;
    b.m_fRange = 1000.0f;
    b.m_nRangeBonusTarget = 0;
    b.m_nSpeedBonus = 0;
    b.m_fSpeed = 10.0f;
    b.m_nHitShape = 2;
    b.m_fHitSize = 1.0f;
    b.m_fHitHeight = 2.0f;
    b.m_fLifeTime = 1.0f;
    b.m_dwHitCount = 1000000;
    b.m_bRepeatHit = 1;
    b.m_bCarryHitUnits = 0;
    b.m_bShareHitList = 1;
    b.m_nSoundType = -1;
    return b;
}

struct MissileWorld
{
    MissileWorld()
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
        g_CRTable.BuildInServer();
        InitGlb_BoundTreePool(&nodes, &leaves);
        map.BuildBlank(16, &scene);
        scene.SetIdentity(1, &map);
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.PassLogicFrame();
        std::uniform_real_distribution<float> coord(4.0f, 60.0f);
        for (int i = 0; i <= kTargets; ++i)
        {
            targets.push_back(std::make_unique<BenchTarget>());
            BenchTarget* u = targets.back().get();
            g_CRTable.AddCmdReceiver_TypeGS_GenID(u, scene.GetSceneIndex());
            u->SetScene(&scene);
            u->SetPos(coord(rng), coord(rng), 1);
            u->PutToMap(&map, static_cast<ECurrentState>(2));
            u->AttachToBoundTree();
        }
        shooter = targets.back().get();  // the 201st unit fires
        for (int i = 0; i < kMissiles; ++i)
        {
            CSceneObj* obj = nullptr;
            builder.CreateObj(obj, 2102, scene.GetSceneIndex());
            missiles.push_back(static_cast<CAirBullet*>(obj));
        }
    }
    ~MissileWorld()
    {
        for (CAirBullet* m : missiles)
        {
            m->Release();
            builder.DeleteObj(m);
        }
        for (auto& u : targets) u->Release();
        targets.clear();
        map.Release();
        InitGlb_BoundTreePool(nullptr, nullptr);
        g_CRTable.Release();
        plat::ResetClock();
    }
    // Every missile sets off again from a spot of its own, in a direction of its own.
    void Launch(const SBullet* bullet)
    {
        std::mt19937 launchRng{7};
        std::uniform_real_distribution<float> coord(22.0f, 42.0f), dir(0.0f, 6.2831855f);
        for (CAirBullet* m : missiles)
        {
            SAirBulletInit init;
            init.m_vPos = D3DXVECTOR3(coord(launchRng), 1.0f, coord(launchRng));
            init.m_fDir = dir(launchRng);
            init.m_dwShooterCRID = shooter->GetCRID();
            init.m_dwSkillID = 1;
            init.m_dwDamageID = 1;
            init.m_pBullet = bullet;
            init.m_pMap = &map;
            m->Init(&init);
        }
    }
    void Step()
    {
        for (CAirBullet* m : missiles) m->Logic_Moving(kStep);
    }

    CBoundTreeNodePool nodes;
    CBoundTreeLeafPool leaves;
    CScene scene;
    CGameMap map;
    CGameClock clock;
    CGameObjBuilder builder;
    std::mt19937 rng{11};
    std::vector<std::unique_ptr<BenchTarget>> targets;
    BenchTarget* shooter = nullptr;
    std::vector<CAirBullet*> missiles;
};

void BM_AirBulletAreaOverBaseline(benchmark::State& state)
{
    MissileWorld world;
    const SBullet area = MakeBullet(2), plain = MakeBullet(1);
    world.Launch(&area);
    for (int i = 0; i < 5; ++i) world.Step();
    double areaSeconds = 0.0, baseSeconds = 0.0;
    int64_t frames = 0;
    uint64_t allocs = 0;
    for (auto _ : state)
    {
        if (frames % kFramesPerFlight == 0)
        {
            state.PauseTiming();
            world.Launch(&area);
            state.ResumeTiming();
        }
        const uint64_t a0 = kvtest::AllocationCount();
        const double t0 = BenchNowSeconds();
        world.Step();
        const double t1 = BenchNowSeconds();
        allocs = kvtest::AllocationCount() - a0;
        areaSeconds += t1 - t0;
        ++frames;
    }
    world.Launch(&plain);
    for (int64_t f = 0; f < frames; ++f)
    {
        if (f % kFramesPerFlight == 0) world.Launch(&plain);
        const double t0 = BenchNowSeconds();
        world.Step();
        baseSeconds += BenchNowSeconds() - t0;
    }
    if (frames > 0 && baseSeconds > 0.0)
    {
        state.counters["area_us"] = areaSeconds / static_cast<double>(frames) * 1e6;
        state.counters["base_us"] = baseSeconds / static_cast<double>(frames) * 1e6;
        state.counters["ratio"] = areaSeconds / baseSeconds;
    }
    state.counters["allocs"] = static_cast<double>(allocs);
}
BENCHMARK(BM_AirBulletAreaOverBaseline)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
