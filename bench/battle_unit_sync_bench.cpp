// One client frame of server updates for 1000 battle units on a game map of 256 x 256 units:
// update commands 3 (attack), 5 (idle at a place), 7 (move) and 11 (map-unit rectify) and
// seven property values applied to each unit (CBattleUnit::ClientReceiveUpdateCmd and
// ReceivePropValue), against a baseline timed in the same run: decoding the same payloads
// without applying them (LoadFromBuffer of each record, a copy of each value).
// BM_BattleUnitSyncOverBaseline reports both times per frame, their ratio ("ratio") and the
// operator new calls of the last applied and decoded frames ("allocs", "base_allocs").
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "base/time/GameClock.h"
#include "bench_clock.h"
#include "objects/battle/BattleUnit.h"
#include "objects/net/SendInfoCmd.h"
#include "system/command/CRIDTable.h"
#include "system/command/NetUpdateRecords.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/map/BoundTree.h"
#include "system/scene/map/GameMap.h"
#include "testing/allocation_counter.h"
#include "win32/clock.h"

namespace
{
constexpr int kUnits = 1000;
constexpr uint16_t kSyncProps[] = {44, 46, 115, 118, 135, 137, 164};

class SyncBenchUnit : public CBattleUnit
{
public:
    SyncBenchUnit()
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

// The saved payloads of one unit's commands and its property headers with their values.
struct SUnitPayloads
{
    std::vector<uint8_t> cmd[4];
    std::vector<std::vector<uint8_t>> props;
};
constexpr WORD kSyncCmds[] = {3, 5, 7, 11};

template <class T>
std::vector<uint8_t> SavedPayload(T& record)
{
    std::vector<uint8_t> bytes(128);
    const int n = record.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return bytes;
}

struct SyncWorld
{
    SyncWorld()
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
        std::uniform_real_distribution<float> coord(24.0f, 232.0f);
        std::uniform_real_distribution<float> offset(-6.0f, 6.0f);
        for (int i = 0; i < kUnits; ++i)
        {
            units.push_back(std::make_unique<SyncBenchUnit>());
            SyncBenchUnit* u = units.back().get();
            g_CRTable.AddCmdReceiver_TypeClient_GenID(u);
            u->SetScene(&scene);
            const float x = coord(rng), z = coord(rng);
            u->SetPos(x, z, 1);
            u->PutToMap(&map, static_cast<ECurrentState>(2));
            u->AttachToBoundTree();
            u->OnArrived();

            SUnitPayloads p;
            CDoAttackInfo attack;
            attack.m_fX = x;
            attack.m_fZ = z;
            attack.m_fTargetX = x + 2.0f;
            attack.m_fTargetZ = z;
            p.cmd[0] = SavedPayload(attack);
            CIdleInfo idle;
            idle.m_fX = x + offset(rng);
            idle.m_fZ = z + offset(rng);
            p.cmd[1] = SavedPayload(idle);
            CMoveInfo move;
            move.m_fX = x;
            move.m_fZ = z;
            move.m_fDestX = x + offset(rng);
            move.m_fDestZ = z + offset(rng);
            move.m_nLogic = 1;
            p.cmd[2] = SavedPayload(move);
            CMuRectifyInfo rectify;
            rectify.m_wUnitX = static_cast<uint16_t>(x);
            rectify.m_wUnitZ = static_cast<uint16_t>(z);
            p.cmd[3] = SavedPayload(rectify);
            for (uint16_t id : kSyncProps)
            {
                std::vector<uint8_t> prop(2 + GetPropValueSize(id), 0);
                std::memcpy(prop.data(), &id, 2);
                const float value = 1.5f + static_cast<float>(i % 7);
                if (prop.size() >= 6) std::memcpy(prop.data() + 2, &value, 4);
                p.props.push_back(std::move(prop));
            }
            payloads.push_back(std::move(p));
        }
    }
    ~SyncWorld()
    {
        for (auto& u : units) u->Release();
        units.clear();
        map.Release();
        InitGlb_BoundTreePool(nullptr, nullptr);
        g_CRTable.Release();
        plat::ResetClock();
    }
    void Tick()
    {
        plat::AdvanceClock(50);
        clock.PassLogicFrame();
        clock.PassDisplay();
    }
    void Apply()
    {
        for (size_t i = 0; i < units.size(); ++i)
        {
            SyncBenchUnit& u = *units[i];
            const SUnitPayloads& p = payloads[i];
            for (int c = 0; c < 4; ++c)
                u.ClientReceiveUpdateCmd(kSyncCmds[c], p.cmd[c].data(), static_cast<WORD>(p.cmd[c].size()));
            for (const auto& prop : p.props)
                u.ReceivePropValue(reinterpret_cast<const SNetUpdatePropHeader*>(prop.data()));
        }
    }
    // The same payloads decoded only.
    void Decode()
    {
        uint8_t value[64];
        for (const SUnitPayloads& p : payloads)
        {
            CDoAttackInfo attack;
            CIdleInfo idle;
            CMoveInfo move;
            CMuRectifyInfo rectify;
            attack.LoadFromBuffer(p.cmd[0].data(), static_cast<unsigned>(p.cmd[0].size()));
            idle.LoadFromBuffer(p.cmd[1].data(), static_cast<unsigned>(p.cmd[1].size()));
            move.LoadFromBuffer(p.cmd[2].data(), static_cast<unsigned>(p.cmd[2].size()));
            rectify.LoadFromBuffer(p.cmd[3].data(), static_cast<unsigned>(p.cmd[3].size()));
            benchmark::DoNotOptimize(attack.m_fX + idle.m_fX + move.m_fDestX + rectify.m_wUnitX);
            for (const auto& prop : p.props)
            {
                reinterpret_cast<const SNetUpdatePropHeader*>(prop.data())->ReadData(value, prop.size() - 2);
                benchmark::DoNotOptimize(value);
            }
        }
    }

    CBoundTreeNodePool nodes;
    CBoundTreeLeafPool leaves;
    CScene scene;
    CGameMap map;
    CGameClock clock;
    std::mt19937 rng{17};
    std::vector<std::unique_ptr<SyncBenchUnit>> units;
    std::vector<SUnitPayloads> payloads;
};

void BM_BattleUnitSyncOverBaseline(benchmark::State& state)
{
    SyncWorld world;
    for (int i = 0; i < 3; ++i)
    {
        world.Tick();
        world.Apply();
    }
    double applySeconds = 0.0, baseSeconds = 0.0;
    int64_t frames = 0;
    uint64_t allocs = 0, decodeAllocs = 0;
    for (auto _ : state)
    {
        world.Tick();
        const uint64_t a0 = kvtest::AllocationCount();
        const double t0 = BenchNowSeconds();
        world.Apply();
        const double t1 = BenchNowSeconds();
        allocs = kvtest::AllocationCount() - a0;
        const uint64_t d0 = kvtest::AllocationCount();
        world.Decode();
        const double t2 = BenchNowSeconds();
        decodeAllocs = kvtest::AllocationCount() - d0;
        applySeconds += t1 - t0;
        baseSeconds += t2 - t1;
        ++frames;
    }
    if (frames > 0 && baseSeconds > 0.0)
    {
        state.counters["apply_us"] = applySeconds / frames * 1e6;
        state.counters["base_us"] = baseSeconds / frames * 1e6;
        state.counters["ratio"] = applySeconds / baseSeconds;
        state.counters["allocs"] = static_cast<double>(allocs);
        state.counters["base_allocs"] = static_cast<double>(decodeAllocs);
    }
}
BENCHMARK(BM_BattleUnitSyncOverBaseline)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
