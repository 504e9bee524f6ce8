// One logic frame of 1000 monster brains on the game server, each monster seeing three
// others every think step: CBaseBrain::ThinkInLogicFrame of CBrainMonster (the patrol step,
// the sighting event with the notification of the seen units, their answers, the route
// step), against a baseline timed in the same run: the same frame of brains whose think
// step returns at once. BM_MonsterBrainThinkOverBaseline reports both times per frame, their
// ratio ("ratio") and the operator new calls of the last frame ("allocs", 0 once warmed up).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "ai/BrainMonster.h"
#include "base/time/GameClock.h"
#include "bench_clock.h"
#include "brelix/PointerArray.h"
#include "objects/battle/Monster.h"
#include "rules/front/person/KVPerson.h"
#include "system/command/CRIDTable.h"
#include "system/command/GameCommand.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/map/BoundTree.h"
#include "system/scene/map/GameMap.h"
#include "testing/allocation_counter.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"

namespace
{
constexpr int kMonsters = 1000;
constexpr int kSightings = 3;
constexpr int kPersons = 200;  // the test rules list holds 256 objects: monsters share them

// A monster that sees a fixed list of others, finds no path to any of them and takes every
// move order without moving.
class BenchMonster : public CMonster
{
public:
    BenchMonster() { m_seen.Build(kSightings, 1, kSightings, 0, 0); }
    HRESULT ReceiveCmd(SGameCommand&) override { return 0; }
    CPointerArray* SearchEnemy(float, float) override { return &m_seen; }
    int TryAttackUnit(DWORD, CGamePath*, D3DXVECTOR3*, D3DXVECTOR3*) override { return 0; }
    int IsCanDoAttack() const override { return 1; }
    CAIPossibility OnAIEvent(const SAIEvent* event) override
    {
        return brain ? brain->OnEventProgressing(const_cast<SAIEvent*>(event)) : CAIPossibility(-2.0f);
    }
    void See(CSceneObj* other) { m_seen.InsertPointerGrow(other, 1); }
    void SetSight(float range) { m_fVisualRange = range; }

    CBaseBrain* brain = nullptr;

private:
    CPointerArray m_seen;
};

// The baseline: the same brain, its think step answering at once.
class IdleMonsterBrain : public CBrainMonster
{
public:
    using CBrainMonster::CBrainMonster;
    CAIPossibility OnThinkProgressing(int) override { return CAIPossibility(-2.0f); }
};

struct MonsterWorld
{
    MonsterWorld()
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
        g_CRTable.BuildInServer();
        InitGlb_BoundTreePool(&nodes, &leaves);
        map.BuildBlank(64, &scene);
        scene.SetIdentity(1, &map);
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.PassLogicFrame();
        std::uniform_real_distribution<float> coord(40.0f, 216.0f);
        for (int i = 0; i < kPersons; ++i)
        {
            CKVPerson* person = rules.Person();
            person->SetInt(43, 0);   // attacks on sight
            person->SetInt(111, 0);  // thinks every logic frame
            persons.push_back(person);
        }
        for (int i = 0; i < kMonsters; ++i)
        {
            monsters.push_back(std::make_unique<BenchMonster>());
            BenchMonster* m = monsters.back().get();
            CKVPerson* person = persons[static_cast<size_t>(i % kPersons)];
            g_CRTable.AddCmdReceiver_TypeGS_GenID(m, 0);
            m->SetScene(&scene);
            m->SetPos(coord(rng), coord(rng), 1);
            m->PutToMap(&map, static_cast<ECurrentState>(2));
            m->SetKVObject(person);
            m->SetSight(12.0f);
        }
        for (int i = 0; i < kMonsters; ++i)
            for (int k = 1; k <= kSightings; ++k) monsters[i]->See(monsters[(i + k) % kMonsters].get());
        for (auto& m : monsters)
        {
            brains.push_back(std::make_unique<CBrainMonster>(m.get(), 1, 100.0f));
            baselines.push_back(std::make_unique<IdleMonsterBrain>(m.get(), 1, 100.0f));
            brains.back()->OnInitThinkProgress();
            baselines.back()->OnInitThinkProgress();
            m->brain = brains.back().get();
            SAIEvent attach(6);
            brains.back()->OnEventProgressing(&attach);
        }
    }
    ~MonsterWorld()
    {
        brains.clear();
        baselines.clear();
        for (auto& m : monsters)
        {
            m->SetKVObject(nullptr);
            m->Release();
        }
        monsters.clear();
        map.Release();
        InitGlb_BoundTreePool(nullptr, nullptr);
        g_CRTable.Release();
        plat::ResetClock();
    }
    void Tick()
    {
        plat::AdvanceClock(100);
        clock.PassLogicFrame();
    }

    kvtest::TestWorld rules;
    CBoundTreeNodePool nodes;
    CBoundTreeLeafPool leaves;
    CScene scene;
    CGameMap map;
    CGameClock clock;
    std::mt19937 rng{17};
    std::vector<CKVPerson*> persons;
    std::vector<std::unique_ptr<BenchMonster>> monsters;
    std::vector<std::unique_ptr<CBrainMonster>> brains;
    std::vector<std::unique_ptr<IdleMonsterBrain>> baselines;
};

void BM_MonsterBrainThinkOverBaseline(benchmark::State& state)
{
    MonsterWorld world;
    for (int i = 0; i < 5; ++i)
    {
        world.Tick();
        for (auto& b : world.brains) b->ThinkInLogicFrame();
    }
    double brainSeconds = 0.0, baseSeconds = 0.0;
    int64_t frames = 0;
    uint64_t allocs = 0;
    for (auto _ : state)
    {
        world.Tick();
        const uint64_t a0 = kvtest::AllocationCount();
        const double t0 = BenchNowSeconds();
        for (auto& b : world.brains) b->ThinkInLogicFrame();
        const double t1 = BenchNowSeconds();
        allocs = kvtest::AllocationCount() - a0;
        world.Tick();
        const double t2 = BenchNowSeconds();
        for (auto& b : world.baselines) b->ThinkInLogicFrame();
        const double t3 = BenchNowSeconds();
        brainSeconds += t1 - t0;
        baseSeconds += t3 - t2;
        ++frames;
    }
    if (frames > 0 && baseSeconds > 0.0)
    {
        state.counters["brain_us"] = brainSeconds / frames * 1e6;
        state.counters["base_us"] = baseSeconds / frames * 1e6;
        state.counters["ratio"] = brainSeconds / baseSeconds;
        state.counters["allocs"] = static_cast<double>(allocs);
    }
}
BENCHMARK(BM_MonsterBrainThinkOverBaseline)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
