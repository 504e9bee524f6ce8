// FrameMove and RenderWhole of 200 one-mesh scene objects on a headless device, against drawing
// the same mesh 200 times with CMeshAniData::Render, timed in the same run. Run headless:
//   SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 build/release/bin/kv_bench_scene_obj_render
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "system/actor/ActorAttrib.h"
#include "system/core/SysGlobals.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor/Vantor.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
constexpr int kRenderObjects = 200;

class RenderBenchObj : public CSceneObj
{
public:
    RenderBenchObj() { m_nObjType = 1000; }
};

// The device, the fixture mesh libraries and the objects, made once.
struct RenderWorld
{
    RenderWorld()
    {
        char folder[] = "/tmp/kv_bench_render_XXXXXX";
        if (!mkdtemp(folder)) std::exit(1);
        dir = folder;
        VANTOR_CONFIG cfg;
        cfg.eResolution = VANTOR_RES_640X480X32;
        if (FAILED(Vantor_Build(&cfg, nullptr)) || !vfix::WriteTextureIndex(dir) || !vfix::WriteMeshIndex(dir))
        {
            std::fprintf(stderr, "no headless device\n");
            std::exit(1);
        }
        textures.Load((dir + "/" + vfix::kTextureIndexName).c_str(), 0, 1, 1, 1);
        meshes.Load((dir + "/" + vfix::kMeshIndexName).c_str(), 0, 1, 1, 1);
        meshes.SetTextureMng(&textures);
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        g_SysGobals.pSceneMeshMng = &meshes;
        attrib.m_byNumMeshs = 1;
        attrib.SetMeshID(0, 0, vfix::kTriangleMeshID);
        attrib.SetAniType(0, static_cast<ENUM_ANI_TYPE>(0));
        attrib.m_dwActorFigureID = 0xFFFFFFFFu;
        for (int i = 0; i < kRenderObjects; ++i)
        {
            objects.push_back(std::make_unique<RenderBenchObj>());
            objects.back()->SetAttrib(&attrib);
            objects.back()->SetPos(0.001f * static_cast<float>(i), 0.0f, 0.0f, 1);
        }
        IDirect3DDevice8* d = Vantor_GetDevice();
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        d->SetTransform(D3DTS_VIEW, &identity);
        d->SetTransform(D3DTS_PROJECTION, &identity);
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }
    ~RenderWorld()
    {
        for (auto& obj : objects) obj->ReleaseMeshs(obj->GetNumMeshs());
        objects.clear();
        meshes.CleanUp();
        textures.CleanUp();
        Vantor_Release();
        std::filesystem::remove_all(dir);
    }

    std::string dir;
    CTextureMng textures;
    CMeshAniMng meshes;
    SActorAttrib attrib;
    std::vector<std::unique_ptr<RenderBenchObj>> objects;
};

RenderWorld& World()
{
    static RenderWorld world;
    return world;
}

void BM_SceneObjFrameMoveAndRenderWhole(benchmark::State& state)
{
    RenderWorld& world = World();
    IDirect3DDevice8* d = Vantor_GetDevice();
    for (auto _ : state)
    {
        d->BeginScene();
        for (auto& obj : world.objects)
        {
            obj->FrameMove();
            obj->RenderWhole(d);
        }
        d->EndScene();
    }
}
BENCHMARK(BM_SceneObjFrameMoveAndRenderWhole);

// Baseline: the same mesh drawn at each object's root matrix.
void BM_MeshRender(benchmark::State& state)
{
    RenderWorld& world = World();
    IDirect3DDevice8* d = Vantor_GetDevice();
    CMeshAniData* mesh = world.meshes.GetMeshData(vfix::kTriangleMeshID);
    for (auto _ : state)
    {
        d->BeginScene();
        for (auto& obj : world.objects) mesh->Render(0, obj->GetRootMatrix());
        d->EndScene();
    }
}
BENCHMARK(BM_MeshRender);

// Both in the same iterations, alternating which goes first; ratio: the objects over the bare
// meshes (the goal is 1.5 or less).
void BM_ObjectsOverMeshes(benchmark::State& state)
{
    RenderWorld& world = World();
    IDirect3DDevice8* d = Vantor_GetDevice();
    CMeshAniData* mesh = world.meshes.GetMeshData(vfix::kTriangleMeshID);
    auto objects = [&]
    {
        d->BeginScene();
        for (auto& obj : world.objects)
        {
            obj->FrameMove();
            obj->RenderWhole(d);
        }
        d->EndScene();
    };
    auto meshes = [&]
    {
        d->BeginScene();
        for (auto& obj : world.objects) mesh->Render(0, obj->GetRootMatrix());
        d->EndScene();
    };
    double mine = 0, bare = 0;
    bool objectsFirst = true;
    for (auto _ : state)
    {
        const double t0 = BenchNowSeconds();
        if (objectsFirst)
            objects();
        else
            meshes();
        const double t1 = BenchNowSeconds();
        if (objectsFirst)
            meshes();
        else
            objects();
        const double t2 = BenchNowSeconds();
        mine += objectsFirst ? t1 - t0 : t2 - t1;
        bare += objectsFirst ? t2 - t1 : t1 - t0;
        objectsFirst = !objectsFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["objects_ms"] = mine / n * 1e3;
    state.counters["meshes_ms"] = bare / n * 1e3;
    state.counters["ratio"] = bare > 0 ? mine / bare : 0;
}
BENCHMARK(BM_ObjectsOverMeshes)->Unit(benchmark::kMillisecond)->Iterations(100);
}  // namespace

BENCHMARK_MAIN();
