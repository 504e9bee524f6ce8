#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../core/test_module_mng.h"
#include "../sceneobj/test_scene_obj.h"
#include "client_scene_fixture.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/GameMap.h"
#include "system/scene/SceneZone.h"
#include "testing/base/error_log_capture.h"

namespace
{
// An object that notes the depth states it is drawn under and answers what the test says.
class DepthNotingObj : public systest::TestSceneObj
{
public:
    explicit DepthNotingObj(IDirect3DDevice8* device) : m_device(device) {}
    HRESULT Render(IDirect3DDevice8*) override
    {
        m_device->GetRenderState(D3DRS_ZENABLE, &zEnable);
        m_device->GetRenderState(D3DRS_ZWRITEENABLE, &zWrite);
        ++renders;
        return result;
    }
    HRESULT FrameMove() override
    {
        ++moves;
        return S_OK;
    }
    float GetHardRadius() const override { return hard; }
    float GetSoftRadius() const override { return soft; }

    IDirect3DDevice8* m_device;
    DWORD zEnable = 99, zWrite = 99;
    int renders = 0;
    int moves = 0;
    HRESULT result = S_OK;
    float hard = 0.0f, soft = 0.0f;
};

class ClientSceneRendering : public clientscenetest::Fixture
{
protected:
    void SetUp() override
    {
        clientscenetest::Fixture::SetUp();
        saved = g_CfgMirvane;
        SConfigGraphic& g = g_CfgMirvane.m_Graphic;
        g.r_RenderSky = 0;
        g.r_ShadowLevel = 0;
        g.r_OutlyingEnable = 0;
        g.r_RenderUnit = 1;
        CClientSceneMng::SetSettlePause(0);
        systest::DrainSysMsgQueue();
        ASSERT_EQ(mng.Build(2), S_OK);
    }
    void TearDown() override
    {
        mng.Release();
        CClientSceneMng::SetSettlePause(1000);
        g_CfgMirvane = saved;
        clientscenetest::Fixture::TearDown();
    }
    // Scene 1 entered and built, seen from above its middle.
    CClientScene* Enter()
    {
        if (mng.PlayerEnterScene(1, 16.0f, 16.0f, ENUM_ENTERROOM_FROM_MODE{}) != S_OK) return nullptr;
        CClientScene* scene = nullptr;
        for (const DWORD start = GetTickCount(); !scene && GetTickCount() - start < 20000;)
        {
            mng.DealWithLoadResult();
            scene = dynamic_cast<CClientScene*>(mng.FindSceneByID(1));
        }
        CGameEye* eye = mng.GetEye();
        EXPECT_NE(scene, nullptr);
        EXPECT_NE(eye, nullptr);
        if (!scene || !eye) return nullptr;
        const D3DXVECTOR3 pos(16.0f, 30.0f, 16.0f), dir(0.0f, -1.0f, 0.0f), up(0.0f, 0.0f, 1.0f);
        eye->SetViewingFrustumEx(1.2f, 4.0f / 3.0f, 0.5f, 300.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        eye->SetPos(&pos, 0);
        eye->SetDirection(&dir, &up, 0);
        eye->ApplyChange();
        mng.UpdateVisibleState(1);
        return scene;
    }
    std::vector<D3D8TestDraw> Draws()
    {
        std::vector<D3D8TestDraw> out;
        IDirect3DDevice8* d = vantor.Device();
        for (UINT i = 0; i < D3D8Test_RecordedDrawCount(d); ++i) out.push_back(*D3D8Test_RecordedDraw(d, i));
        return out;
    }
    static size_t CountFvf(const std::vector<D3D8TestDraw>& draws, DWORD fvf)
    {
        size_t n = 0;
        for (const D3D8TestDraw& d : draws) n += d.fvf == fvf ? 1 : 0;
        return n;
    }

    SSystemConfig saved;
    CGameEye gameEye;
    CClientSceneMng mng;
};

TEST_F(ClientSceneRendering, TheFrameDrawsTheTerrainUnlessTheUnitViewIsOn)
{
    IDirect3DDevice8* d = vantor.Device();
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(mng.Render(), S_FALSE);  // no current scene
    EXPECT_EQ(D3D8Test_RecordedDrawCount(d), 0u);

    CClientScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    CDynamicTerrain* terrain = scene->GetTerrain();
    ASSERT_GT(terrain->GetNumVisibleBlocks(), 0u);
    ASSERT_TRUE(scene->GetMap()->IsHaveVisibleMB());
    const DWORD visibleMBs = scene->GetMap()->GetVisibleMBList().GetNumber();

    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(mng.Render(), S_OK);
    std::vector<D3D8TestDraw> draws = Draws();
    // A 32-triangle grid for every visible terrain block. Blocks go on arriving from the
    // loading worker, and once all have arrived the frame draws more grids than the terrain
    // counts visible blocks, so the count is a lower bound here.
    const DWORD grid = D3DFVF_XYZ | D3DFVF_TEX2;
    EXPECT_GE(CountFvf(draws, grid), terrain->GetNumVisibleBlocks());
    for (const D3D8TestDraw& draw : draws)
    {
        if (draw.fvf == grid)
        {
            EXPECT_EQ(draw.primitiveCount, 32u);
        }
    }
    // The detail texture is not loaded: the switch is left as it was.
    EXPECT_EQ(g_CfgMirvane.m_Graphic.r_TerrainDetail, 1);

    // The unit view replaces the terrain: 16 quads per visible block in the flag colours.
    g_CfgMirvane.m_Graphic.r_RenderMU = 1;
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(mng.Render(), S_OK);
    draws = Draws();
    EXPECT_EQ(CountFvf(draws, grid), 0u);
    size_t quads = 0;
    for (const D3D8TestDraw& draw : draws)
        if (draw.fvf == D3DFVF_XYZ && draw.type == D3DPT_TRIANGLEFAN && draw.primitiveCount == 2)
        {
            ++quads;
            float corner[3];
            std::memcpy(corner, draw.vertices, sizeof corner);
            const float fx = corner[0] - 0.1f, fz = corner[2] - 0.1f;
            EXPECT_NEAR(fx, std::floor(fx + 0.5f), 1e-4f);
            EXPECT_NEAR(fz, std::floor(fz + 0.5f), 1e-4f);
        }
    EXPECT_EQ(quads, 16u * visibleMBs);
    D3D8Test_RecordDraws(d, FALSE);
}

TEST_F(ClientSceneRendering, AFailingObjectPassEndsTheFrameWithItsResultAndTheTargetBack)
{
    CClientScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    IDirect3DDevice8* d = vantor.Device();
    DepthNotingObj obj(d);
    obj.SetVisibled(1);
    ASSERT_TRUE(scene->GetAirObjMng().Insert(77, &obj));

    // The air objects are drawn with depth test and writes on; what was off goes back.
    d->SetRenderState(D3DRS_ZENABLE, 0);
    d->SetRenderState(D3DRS_ZWRITEENABLE, 1);
    EXPECT_EQ(scene->RenderSceneObj(), S_OK);
    EXPECT_EQ(obj.renders, 1);
    EXPECT_EQ(obj.zEnable, 1u);
    EXPECT_EQ(obj.zWrite, 1u);
    DWORD z = 99, w = 99;
    d->GetRenderState(D3DRS_ZENABLE, &z);
    d->GetRenderState(D3DRS_ZWRITEENABLE, &w);
    EXPECT_EQ(z, 0u);
    EXPECT_EQ(w, 1u);
    obj.SetVisibled(0);
    EXPECT_EQ(scene->RenderSceneObj(), S_OK);
    EXPECT_EQ(obj.renders, 1);

    // The display frame moves the objects of the current scene.
    mng.FrameMove(0);
    EXPECT_EQ(obj.moves, 1);

    IDirect3DSurface8* before = nullptr;
    d->GetRenderTarget(&before);
    obj.SetVisibled(1);
    obj.result = E_FAIL;
    {
        kvtest::ErrorLogCapture capture;
        EXPECT_EQ(mng.Render(), E_FAIL);
        const std::vector<std::string> lines = capture.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("Error: Failed to (SceneID=1)RenderSceneObj !!!"), std::string::npos);
        EXPECT_NE(lines[0].find("ClientSceneMng_render"), std::string::npos);
    }
    // The fake HDR pass was closed: drawing goes to the back buffer again.
    IDirect3DSurface8* after = nullptr;
    d->GetRenderTarget(&after);
    EXPECT_EQ(after, before);
    if (before) before->Release();
    if (after) after->Release();
    scene->GetAirObjMng().Remove(77);
}

TEST_F(ClientSceneRendering, DebugViewsLiftZonesAndSkipEmptyCircles)
{
    CClientScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    IDirect3DDevice8* d = vantor.Device();
    EXPECT_EQ(scene->RenderZone(), 1);  // no zones
    auto zones = std::make_unique<CSceneZoneMng>();
    for (int k = 0; k < 4; ++k)
    {
        SSceneZoneEx* zone = zones->CreateZone(1);
        zone->m_nLeft = zone->m_nRight = k;
        zone->m_nBottom = 0;
        zone->m_nTop = 1;
    }
    scene->SetZoneMng(std::move(zones));
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(scene->RenderZone(), 0);
    std::vector<D3D8TestDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 4u);
    for (DWORD k = 0; k < 4; ++k)
    {
        EXPECT_EQ(draws[k].textureFactor, 0xA000FF00u + 112u * k);
        float c[12];
        std::memcpy(c, draws[k].vertices, sizeof c);
        EXPECT_FLOAT_EQ(c[0], static_cast<float>(k) * 4.0f + 0.1f);
        EXPECT_FLOAT_EQ(c[6], static_cast<float>(k + 1) * 4.0f - 0.1f);
        EXPECT_FLOAT_EQ(c[5], 7.9f);
        EXPECT_NEAR(c[1], 0.04f * static_cast<float>(k), 1e-6f);  // flat ground
    }
    EXPECT_EQ(draws[3].textureFactor, 0xA0010050u);  // the carry runs into the red byte

    // A zero hard radius draws only the second circle.
    DepthNotingObj obj(d);
    obj.SetVisibled(1);
    obj.soft = 2.0f;
    ASSERT_TRUE(scene->GetDynamicObjMng().Insert(78, &obj));
    D3D8Test_RecordDraws(d, TRUE);
    scene->RenderBoundCircle();
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].textureFactor, 0xFFBF1000u);
    EXPECT_EQ(draws[0].primitiveCount, 16u);
    EXPECT_EQ(draws[0].type, D3DPT_TRIANGLEFAN);
    float centre[3];
    std::memcpy(centre, draws[0].vertices, sizeof centre);
    EXPECT_FLOAT_EQ(centre[1], obj.GetPos()->y + 0.33f);
    D3D8Test_RecordDraws(d, FALSE);
    scene->GetDynamicObjMng().Remove(78);
}
}  // namespace
