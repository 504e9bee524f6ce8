// The environment's per-frame work over a scene full of ornaments: 200 birds, 100 fish, 100
// falling shatter pieces and 100 spindrift items, against a plain loop over the positions of
// the same objects (timed in the same run as its own benchmark).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"
#include "system/env/OrnamentalObj.h"
#include "system/env/OrnamentalObjGroup.h"
#include "system/env/ShatterGroup.h"
#include "system/env/SpindriftMng.h"
#include "system/scene/GameMap.h"
#include "system/scene/Scene.h"
#include "system/sceneobj/SceneObj.h"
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
