// The environment's per-frame work over a scene full of ornaments: 200 birds, 100 fish, 100
// falling shatter pieces and 100 spindrift items, against a plain loop over the positions of
// the same objects (timed in the same run as its own benchmark). BM_EnvClientSceneFrame runs
// the same load through a client scene built from a map file (its logic frames and local frame
// move, with the player among the groups) and times the plain loop in the same iterations.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/scene/SceneLib.h"
#include "base/time/GameClock.h"
#include "bench_clock.h"
#include "bench_scene_files.h"
#include "system/command/CRIDTable.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/OrnamentalObj.h"
#include "system/env/OrnamentalObjGroup.h"
#include "system/env/ShatterGroup.h"
#include "system/env/ShatterMng.h"
#include "system/env/sky/SpindriftMng.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/scene/OrnamentalObjMng.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapPools.h"
#include "system/sceneobj/SceneObj.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "win32/crt.h"

namespace
{
constexpr float kEnvBenchStep = 1.0f / 30.0f;

// Flat ground far below, so that no piece lands while the benchmark runs.
class EnvBenchMap : public CGameMap
{
public:
    EnvBenchMap() { BuildBlank(4, nullptr); }
    float GetAltitude(float, float, DWORD) override { return -1.0e6f; }
};

class EnvBenchPiece : public CSceneObj
{
public:
    EnvBenchPiece() { m_nObjType = 2000; }
};

struct EnvBenchScene
{
    EnvBenchScene()
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        g_CRTable.BuildInClient(4);
        scene.SetIdentity(1, &map);
        msvc_srand(5);
        COrnamentalObjGroupAttrib a;
        a.m_fRadius = 20.0f;
        a.m_fSpeed = 2.0f;
        birds.SetObjGroupAttrib(&a);
        birds.SetAttribEx(new SBirdsAttribEx(SBirdsAttribEx::OfKind(0, a.m_fSpeed)));
        birds.CorrectPos(&scene);
        fish.SetObjGroupAttrib(&a);
        fish.SetAttribEx(new SFishAttribEx(SFishAttribEx::Make(a.m_fSpeed)));
        fish.CorrectPos(&scene);
        for (int i = 0; i < 200; ++i) flock.push_back(std::make_unique<COrnamentalBird>(&birds));
        for (int i = 0; i < 100; ++i)
        {
            school.push_back(std::make_unique<COrnamentalFish>(&fish));
            school.back()->m_Speed.SetVal(1.0f, 1);
        }
        SShatterGroupAttrib g;
        shatter.Build(&g);
        for (int i = 0; i < 100; ++i)
        {
            pieces.push_back(std::make_unique<EnvBenchPiece>());
            const DWORD crid = CRTable_RegisterClientType(pieces.back().get());
            SShatterAttrib pa(float(i), 50.0f, 0.0f, 26, crid, 1.0f, 0.4f, 0.35f, 0.25f, 0.35f, 0.25f);
            CShatter piece;
            piece.Build(&pa);
            shatter.AddShatter(&piece);
        }
        for (int i = 0; i < 100; ++i)
        {
            SSpindriftItem item;
            item.m_aObjCRID.Add(pieces[static_cast<size_t>(i)]->GetCRID());
            item.m_fDelay = 1.0e9f;  // held still every frame
            spindrift.AddSpindrift(&item);
        }
    }
    ~EnvBenchScene()
    {
        shatter.Release();
        for (auto& p : pieces) CRTable_Unregister(p.get());
        g_CRTable.Release();
    }

    EnvBenchMap map;
    CScene scene;
    CBirdsGroup birds;
    CFishGroup fish;
    std::vector<std::unique_ptr<COrnamentalBird>> flock;
    std::vector<std::unique_ptr<COrnamentalFish>> school;
    std::vector<std::unique_ptr<EnvBenchPiece>> pieces;
    CShatterGroup shatter;
    CSpindriftMng spindrift;
};
}  // namespace

static void BM_EnvFrameMove(benchmark::State& state)
{
    EnvBenchScene env;
    float time = 0.0f;
    for (auto _ : state)
    {
        for (auto& b : env.flock) b->Step(&env.scene, kEnvBenchStep);
        for (auto& f : env.school) f->Step(&env.scene, kEnvBenchStep);
        env.shatter.FrameMoveOnMap(kEnvBenchStep, &env.map);
        time += kEnvBenchStep;
        env.spindrift.FrameMove(time);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_EnvFrameMove);

// The baseline: every object's position read and summed.
static void BM_EnvFramePlainLoop(benchmark::State& state)
{
    EnvBenchScene env;
    for (auto _ : state)
    {
        D3DXVECTOR3 sum(0.0f, 0.0f, 0.0f);
        for (auto& b : env.flock) sum += *b->GetPos();
        for (auto& f : env.school) sum += *f->GetPos();
        for (DWORD i = 0; i < env.shatter.GetNumShatters(); ++i) sum += env.shatter.GetShatter(i)->GetAttrib().m_vPos;
        for (auto& p : env.pieces) sum += *p->GetPos();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_EnvFramePlainLoop);

namespace
{
constexpr int kEnvSceneGroups = 10;  // of 20 birds; half as many fish groups
constexpr float kEnvSceneMiddle = 32.0f;

class EnvSceneChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return S_OK; }
    HRESULT StopChangeRoomLoading() override { return S_OK; }
    int IsChangeRoomLoading() override { return 0; }
};

// A group filled by hand around the middle of the map.
template <class Group, class Animal>
class EnvSceneGroup : public Group
{
public:
    EnvSceneGroup(SGroupAttribEx* preset, float dx)
    {
        COrnamentalObjGroupAttrib a;
        a.m_fPosX = kEnvSceneMiddle + dx;
        a.m_fPosZ = kEnvSceneMiddle;
        a.m_fHeight = 5.0f;
        a.m_fRadius = 20.0f;
        a.m_fSpeed = 2.0f;
        this->SetObjGroupAttrib(&a);
        this->SetAttribEx(preset);
        for (int i = 0; i < COrnamentalObjGroup::kMaxObjs; ++i) this->m_vObjs.push_back(new Animal(this));
    }
};

// Spindrift items and shatter pieces naming the objects' CRIDs; empty bird and fish parts.
std::map<int, std::vector<uint8_t>> EnvSceneParts(const std::vector<DWORD>& crids)
{
    kvtest::Bytes spindrift;
    spindrift.u32(1003).u32(static_cast<uint32_t>(crids.size()));
    for (DWORD crid : crids) spindrift.u32(1002).u32(1).u32(crid).f32(1.0e9f);  // held still every frame
    kvtest::Bytes shatter;
    shatter.u32(1001).u32(1).u32(1001);
    shatter.u32(1002).f32(kEnvSceneMiddle).f32(0.0f).f32(kEnvSceneMiddle).f32(1.0f).f32(1.0f).f32(1.0e9f).u32(1);
    shatter.f32(1.0e9f).u32(static_cast<uint32_t>(crids.size()));
    for (size_t i = 0; i < crids.size(); ++i)
    {
        shatter.u32(1001).u32(1001).f32(static_cast<float>(i % 64)).f32(1000.0f).f32(kEnvSceneMiddle).u32(1);
        shatter.u32(crids[i]);
        shatter.u32(1001).f32(1.0f).f32(0.4f).u32(1001).f32(0.35f).f32(0.25f).u32(1001).f32(0.35f).f32(0.25f);
    }
    kvtest::Bytes none;
    none.u32(0).i32(0);
    return {{MAP_FILE_PART_SPINDRIFT, spindrift.vec()},
            {MAP_FILE_PART_SHATTER, shatter.vec()},
            {MAP_FILE_PART_BIRD, none.vec()},
            {MAP_FILE_PART_FISH, none.vec()}};
}

void BM_EnvClientSceneFrame(benchmark::State& state)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir root;
    const CPathMng savedPaths = g_PathMng;
    const SMirvaneSysGobals savedGlobals = g_SysGobals;
    g_PathMng.Init(root.Path().c_str(), "System");
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    g_CRTable.BuildInClient(4);
    {
        EnvSceneChecker checker;
        EnvBenchPiece player;
        player.SetPos(kEnvSceneMiddle, 0.0f, kEnvSceneMiddle, 0);
        checker.SetCurrentPlayerCRID(CRTable_RegisterClientType(&player));
        std::vector<std::unique_ptr<EnvBenchPiece>> pieces;
        std::vector<DWORD> crids;
        for (int i = 0; i < 100; ++i)
        {
            pieces.push_back(std::make_unique<EnvBenchPiece>());
            crids.push_back(CRTable_RegisterClientType(pieces.back().get()));
        }
        root.WriteFile("Map/env.map", benchscene::BenchMapBytes(16, EnvSceneParts(crids)));
        CSceneLib lib;
        CMBChainPool chains;
        CBoundTreeNodePool nodes;
        CBoundTreeLeafPool leaves;
        SMapPoolPointer pools;
        pools.pMBChainPool = &chains;
        pools.pBTNodePool = &nodes;
        pools.pBTLeafPool = &leaves;
        CClientScene scene;
        scene.Init(vantor.Device(), nullptr);
        if (FAILED(lib.Load(root.WriteFile("Scene.idx", benchscene::BenchSceneIndex("env")).c_str(), 1, 0, 1, 1)))
            state.SkipWithError("scene library");
        else if ((g_SysGobals.pSceneLib = &lib, FAILED(scene.Build(&pools, 1, 0, nullptr))) ||
                 !scene.GetBirdsGroupMng() || !scene.GetFishGroupMng() || !scene.GetShatterMng())
            state.SkipWithError("map build");
        else
        {
            for (int i = 0; i < kEnvSceneGroups; ++i)
                scene.GetBirdsGroupMng()->Add(new EnvSceneGroup<CBirdsGroup, COrnamentalBird>(
                    new SBirdsAttribEx(SBirdsAttribEx::OfKind(0, 2.0f)), static_cast<float>(i)));
            for (int i = 0; i < kEnvSceneGroups / 2; ++i)
                scene.GetFishGroupMng()->Add(new EnvSceneGroup<CFishGroup, COrnamentalFish>(
                    new SFishAttribEx(SFishAttribEx::Make(2.0f)), static_cast<float>(i)));
            CGameClock clock;
            clock.StartAppClock(1);
            msvc_srand(5);
            CShatterGroup* place = scene.GetShatterMng()->GetShatterGroup(0);
            double framed = 0.0, plain = 0.0;
            uint64_t frames = 0;
            for (auto _ : state)
            {
                const double t0 = BenchNowSeconds();
                clock.PassLogicFrame();
                scene.LogicFrame();
                scene.LogicFrameAllways();
                scene.LocalFrameMove(0);
                const double t1 = BenchNowSeconds();
                D3DXVECTOR3 sum(0.0f, 0.0f, 0.0f);
                for (COrnamentalObjGroup* g : *scene.GetBirdsGroupMng())
                    for (size_t i = 0; i < g->GetNumObjs(); ++i) sum += *g->GetObj(i)->GetPos();
                for (COrnamentalObjGroup* g : *scene.GetFishGroupMng())
                    for (size_t i = 0; i < g->GetNumObjs(); ++i) sum += *g->GetObj(i)->GetPos();
                for (DWORD i = 0; place && i < place->GetNumShatters(); ++i)
                    sum += place->GetShatter(i)->GetAttrib().m_vPos;
                for (auto& p : pieces) sum += *p->GetPos();
                benchmark::DoNotOptimize(sum);
                plain += BenchNowSeconds() - t1;
                framed += t1 - t0;
                ++frames;
            }
            const double n = frames ? static_cast<double>(frames) : 1.0;
            state.counters["objects"] = 500;  // 200 birds, 100 fish, 100 pieces, 100 spindrift items
            state.counters["us_per_frame"] = framed / n * 1e6;
            state.counters["plain_us"] = plain / n * 1e6;
            state.counters["ratio"] = plain > 0.0 ? framed / plain : 0.0;
            scene.Release();
        }
        for (auto& p : pieces) CRTable_Unregister(p.get());
        CRTable_Unregister(&player);
    }
    g_CRTable.Release();
    g_SysGobals = savedGlobals;
    g_PathMng = savedPaths;
}
BENCHMARK(BM_EnvClientSceneFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
