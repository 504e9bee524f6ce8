// One whole client frame of a 16 x 16-block scene with a few hundred objects on the headless
// device: the manager's logic frame, frame move and render. BM_ClientFrame's `ratio` is the
// frame over its baseline of the same run: bare draws of the same geometry straight to the
// device (each drawn block's 5 x 5 grid at its heights, untextured, through the same view, and
// one fan per object) inside the same post-effect pass as the frame's (the scene manager's
// fake-HDR target: cleared, drawn into, copied to the screen), so that it weighs what the
// frame adds to drawing that geometry. Apart, `post_us` is what that pass costs (the baseline
// less the same bare draws without it, `bare_us_per_frame`) and `post_ratio` the baseline over
// those bare draws. Each timed part ends when the device has finished its drawing (glFinish),
// so that the rasteriser's deferred work is counted where it was asked for.

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/scene/SceneLib.h"
#include "bench_clock.h"
#include "bench_scene_files.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/FakeHDRRender.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapFile.h"
#include "system/sceneobj/SceneObj.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/DynamicTerrain.h"

namespace
{
constexpr uint32_t kWalkSide = 16;
constexpr int kFrameObjs = 300;

struct SFrameVertex
{
    float x, y, z;
};

// A visible object that draws one 8-triangle fan where it stands.
class CFrameObj : public CSceneObj
{
public:
    HRESULT Render(IDirect3DDevice8* device) override
    {
        device->SetVertexShader(D3DFVF_XYZ);
        return device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 8, fan, sizeof(SFrameVertex));
    }
    HRESULT FrameMove() override { return S_OK; }
    SFrameVertex fan[10] = {};
};

void BM_ClientFrame(benchmark::State& state)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir root;
    const CPathMng savedPaths = g_PathMng;
    const SMirvaneSysGobals savedGlobals = g_SysGobals;
    const SSystemConfig savedConfig = g_CfgMirvane;
    g_CfgMirvane.m_Graphic.r_RenderSky = 0;
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 0;
    g_PathMng.Init(root.Path().c_str(), "System");
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    root.WriteFile("Map/frame.map", benchscene::BenchMapBytes(kWalkSide));
    CSceneLib lib;
    if (FAILED(lib.Load(root.WriteFile("Scene.idx", benchscene::BenchSceneIndex("frame")).c_str(), 1, 0, 1, 1)))
    {
        state.SkipWithError("scene library");
        return;
    }
    g_SysGobals.pSceneLib = &lib;
    CClientSceneMng::SetSettlePause(0);
    {
        CGameEye eye;
        CClientSceneMng mng;
        mng.Build(2);
        SLoadingMapInfo info;
        auto* scene = new CClientScene();
        scene->Init(vantor.Device(), mng.GetTerrainPoolSet());
        if (FAILED(scene->Build(mng.GetMapPoolPointer(), 1, 0xFF, &info)))
        {
            delete scene;
            state.SkipWithError("map build");
            return;
        }
        const float middle = 2.0f * kWalkSide;
        float x = middle, z = middle;
        mng.AttachLoadedScene(scene, 1, &x, &z, 0xFFFFFFFFu, ENUM_ENTERROOM_FROM_MODE{});
        scene->ForceClipScene(middle, middle, 4.0f * kWalkSide);
        std::vector<CFrameObj> objs(kFrameObjs);
        for (int i = 0; i < kFrameObjs; ++i)
        {
            objs[i].SetVisibled(1);
            scene->GetAirObjMng().Insert(static_cast<DWORD>(0x7000 + i), &objs[i]);
        }
        const D3DXVECTOR3 pos(middle, 60.0f, middle), dir(0.0f, -1.0f, 0.0f), up(0.0f, 0.0f, 1.0f);
        eye.SetViewingFrustumEx(1.4f, 4.0f / 3.0f, 0.5f, 400.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        eye.SetPos(&pos, 0);
        eye.SetDirection(&dir, &up, 0);
        eye.ApplyChange();
        mng.UpdateVisibleState(1);
        CDynamicTerrain* terrain = scene->GetTerrain();
        const DWORD blocks = terrain->GetNumVisibleBlocks();
        IDirect3DDevice8* device = vantor.Device();
        // Each drawn block's grid as the terrain draws it: 16 cells of two triangles.
        std::vector<SFrameVertex> grid;
        for (DWORD b = 0; b < blocks; ++b)
        {
            const CDynamicTerrainBlock* block = terrain->GetVisibleBlock(b);
            const float x0 = static_cast<float>(block->GetBlockX()) * terrain->GetBlockWidth();
            const float z0 = static_cast<float>(block->GetBlockZ()) * terrain->GetBlockHeight();
            auto at = [&](int i, int j) -> SFrameVertex
            {
                return {x0 + static_cast<float>(i) * terrain->GetBlockWidth() / 4.0f,
                        block->GetInit().fHeights[j * 5 + i],
                        z0 + static_cast<float>(j) * terrain->GetBlockHeight() / 4.0f};
            };
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    grid.insert(grid.end(),
                                {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
        mng.LogicFrame();
        mng.FrameMove(0);
        mng.Render();
        D3DXMATRIX view, projection, world;
        device->GetTransform(D3DTS_VIEW, &view);
        device->GetTransform(D3DTS_PROJECTION, &projection);
        D3DXMatrixIdentity(&world);
        glFinish();
        CFakeHDRRender* post = mng.GetFakeHDRRender();
        if (!post)
        {
            state.SkipWithError("no post effect");
            return;
        }
        // The same geometry as the frame's, on the frame's view.
        auto drawBare = [&]
        {
            device->SetTransform(D3DTS_WORLD, &world);
            device->SetTransform(D3DTS_VIEW, &view);
            device->SetTransform(D3DTS_PROJECTION, &projection);
            device->SetTexture(0, nullptr);
            device->SetRenderState(D3DRS_LIGHTING, FALSE);
            device->SetRenderState(D3DRS_FOGENABLE, FALSE);
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
            device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
            device->SetVertexShader(D3DFVF_XYZ);
            for (DWORD b = 0; b < blocks; ++b)
                device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 32, grid.data() + 96 * b, sizeof(SFrameVertex));
            for (CFrameObj& obj : objs) obj.Render(device);
        };
        double framed = 0.0, baseline = 0.0, bare = 0.0, logic = 0.0, rendered = 0.0;
        uint64_t frames = 0;
        for (auto _ : state)
        {
            const double t0 = BenchNowSeconds();
            mng.LogicFrame();
            const double tMove = BenchNowSeconds();
            mng.FrameMove(0);
            const double tRender = BenchNowSeconds();
            mng.Render();
            glFinish();
            const double tEnd = BenchNowSeconds();
            framed += tEnd - t0;
            logic += tMove - t0;
            rendered += tEnd - tRender;
            const double t1 = BenchNowSeconds();
            post->BeginRender();
            drawBare();
            post->EndRender();
            glFinish();
            const double t2 = BenchNowSeconds();
            drawBare();
            glFinish();
            const double t3 = BenchNowSeconds();
            baseline += t2 - t1;
            bare += t3 - t2;
            ++frames;
        }
        const double n = frames ? static_cast<double>(frames) : 1.0;
        state.counters["blocks"] = static_cast<double>(blocks);
        state.counters["objects"] = kFrameObjs;
        state.counters["us_per_frame"] = framed / n * 1e6;
        state.counters["logic_us"] = logic / n * 1e6;
        state.counters["render_us"] = rendered / n * 1e6;
        state.counters["baseline_us_per_frame"] = baseline / n * 1e6;
        state.counters["bare_us_per_frame"] = bare / n * 1e6;
        state.counters["post_us"] = (baseline - bare) / n * 1e6;
        state.counters["post_ratio"] = bare > 0.0 ? baseline / bare : 0.0;
        state.counters["ratio"] = baseline > 0.0 ? framed / baseline : 0.0;
        for (int i = 0; i < kFrameObjs; ++i) scene->GetAirObjMng().Remove(static_cast<DWORD>(0x7000 + i));
        mng.Release();
    }
    CClientSceneMng::SetSettlePause(1000);
    g_CfgMirvane = savedConfig;
    g_SysGobals = savedGlobals;
    g_PathMng = savedPaths;
}
BENCHMARK(BM_ClientFrame)->Unit(benchmark::kMillisecond)->Iterations(50);
}  // namespace
