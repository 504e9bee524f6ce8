// One pass of the network update manager's RefreshAllUnitProp over 2000 moving objects, each
// seen by 10 of 200 players: the property blocks gathered into one pack per player and sent to
// a command central that drops them. BM_RefreshAllUnitPropOverBaseline reports the pass, a
// baseline timed in the same run (a memcpy of the property bytes the pass puts into packs) and
// their ratio ("ratio": pass / baseline).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench_clock.h"
#include "objects/battle/Soldier.h"
#include "objects/core/DynamicObj.h"
#include "objects/net/NetUpdateMng.h"
#include "rules/front/player/KVPlayer.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"

namespace
{
constexpr int kObjects = 2000;
constexpr int kPlayers = 200;
constexpr int kWatchers = 10;

class BenchUnit : public CDynamicObj
{
public:
    BenchUnit() { m_nObjType = 1100; }
};

class BenchSoldier : public CSoldier
{
public:
    BenchSoldier() { SetPlayerObj(1); }
};

// Drops every pack.
class DropCentral : public kvtest::RecordingCentral
{
public:
    int SendPackToClient(const void*, int, int, int) override { return 1; }
};

struct UpdateWorld
{
    UpdateWorld()
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
        g_CRTable.BuildInServer();
        map.BuildBlank(16, &scene);
        scene.SetIdentity(1, &map);
        scene.AddPlayer();
        sceneMng.AddScene(1, &scene);
        for (int p = 0; p < kPlayers; ++p)
        {
            soldiers.push_back(std::make_unique<BenchSoldier>());
            BenchSoldier* s = soldiers.back().get();
            const DWORD crid = 100 + static_cast<DWORD>(p);
            g_CRTable.AddCmdReceiverWithSpecifiedID(s, crid);
            CKVPlayer* rules = world.Player(p + 1, p + 1001);
            rules->SetClientReady(1);
            s->SetKVObject(rules);
            mng.AddPlayer(p + 1, crid, 1);
            mng.SetPlayerNeedUpdate(p + 1, 1);
        }
        for (int i = 0; i < kObjects; ++i)
        {
            units.push_back(std::make_unique<BenchUnit>());
            BenchUnit* u = units.back().get();
            const DWORD crid = 1000 + static_cast<DWORD>(i);
            g_CRTable.AddCmdReceiverWithSpecifiedID(u, crid);
            u->Build();
            u->SetScene(&scene);
            u->SetPos(static_cast<float>(i % 60), 0.0f, static_cast<float>(i / 60), 0);
            for (int k = 0; k < kWatchers; ++k)
                u->GetNotifyPlayerList()->push_back(
                    SNotifyPlayer(100 + static_cast<DWORD>((i * 7 + k * 20) % kPlayers), 0.0f));
            scene.GetDynamicObjMng().Insert(crid, u);
        }
    }
    ~UpdateWorld()
    {
        mng.CleanUp();
        for (auto& u : units) scene.GetDynamicObjMng().Remove(u->GetCRID());
        units.clear();
        soldiers.clear();
        g_CRTable.Release();
    }
    // Every object has a changed position to send.
    void Change()
    {
        for (auto& u : units)
        {
            u->SetNeedUpdate(1);
            u->ChangeProp(1);
        }
    }

    kvtest::TestWorld world;
    DropCentral central;
    CSceneMng sceneMng;
    CGameMap map;
    CScene scene;
    CNetUpdateMng mng;
    std::vector<std::unique_ptr<BenchSoldier>> soldiers;
    std::vector<std::unique_ptr<BenchUnit>> units;
};

void BM_RefreshAllUnitPropOverBaseline(benchmark::State& state)
{
    UpdateWorld world;
    std::vector<uint8_t> packed(static_cast<size_t>(kObjects) * kWatchers * 64);
    double passSeconds = 0.0, copySeconds = 0.0;
    int64_t passes = 0;
    for (auto _ : state)
    {
        world.Change();
        const double t0 = BenchNowSeconds();
        world.mng.RefreshAllUnitProp();
        const double t1 = BenchNowSeconds();
        // The baseline: the blocks the pass put into packs, copied once each.
        size_t at = 0;
        for (auto& u : world.units)
            for (int k = 0; k < kWatchers; ++k)
            {
                std::memcpy(packed.data() + at, u->GetChangedPropData(), u->GetChangedPropSize());
                at += u->GetChangedPropSize();
            }
        benchmark::DoNotOptimize(packed.data());
        const double t2 = BenchNowSeconds();
        passSeconds += t1 - t0;
        copySeconds += t2 - t1;
        ++passes;
    }
    if (passes > 0 && copySeconds > 0.0)
    {
        state.counters["pass_us"] = passSeconds / passes * 1e6;
        state.counters["memcpy_us"] = copySeconds / passes * 1e6;
        state.counters["ratio"] = passSeconds / copySeconds;
    }
}
BENCHMARK(BM_RefreshAllUnitPropOverBaseline)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
