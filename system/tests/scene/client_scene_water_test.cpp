#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../env/water_lib_bytes.h"
#include "client_scene_fixture.h"
#include "system/env/GameWater.h"
#include "system/env/RSMng.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/WaterCubeEnv.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapPools.h"
#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "vantor/Frustum.h"
#include "vantor/ShaderWater.h"
#include "vantor/ShaderWaterTex.h"
#include "vantor/TextureMng.h"

namespace
{
struct SceneWaterRec
{
    uint8_t id;
    uint32_t lib;
    float altitude;
    int32_t mode;
};

std::vector<uint8_t> SceneWaterPart(uint8_t count, const std::vector<SceneWaterRec>& records)
{
    kvtest::Bytes b;
    b.u8(count);
    for (const SceneWaterRec& r : records) b.u32(0).u8(r.id).u32(r.lib).f32(r.altitude).i32(r.mode);
    return b.vec();
}

// Scene 1's map with the waters given, block 0 (x 0-4, z 0-4) under water 5 and block 1
// under water 6; water library items 1 (plain, three frames whose textures the manager does not
// hold) and 2 (waving, transparent).
class ClientSceneWater : public clientscenetest::Fixture
{
protected:
    void SetUp() override
    {
        clientscenetest::Fixture::SetUp();
        watertest::LoadWaterLib(root, waterLib,
                                {watertest::GameWaterItem(0, 0, 3, 16.0f, 0, 0xFF2040E0u),
                                 watertest::GameWaterItem(1, 0, 0, 16.0f, 1, 0x80FF0000u)});
        g_SysGobals.pEffectTexMng = &textures;
        pools.pMBChainPool = &chains;
        pools.pBTNodePool = &nodes;
        pools.pBTLeafPool = &leaves;
    }
    void WriteWaters(const std::vector<uint8_t>& part)
    {
        WriteMap("here.map",
                 clientscenetest::MapBytes(8, {{MAP_FILE_PART_WATER, part},
                                               {MAP_FILE_PART_MB, clientscenetest::BlockPart(8, {{0, 5}, {1, 6}})},
                                               {MAP_FILE_PART_LIGHT, clientscenetest::LightPart(0, -1, 0)}}));
    }
    HRESULT Build(CClientScene& scene)
    {
        scene.Init(vantor.Device(), nullptr);
        return scene.Build(&pools, 1, 0, nullptr);
    }

    CWaterLib waterLib;
    CTextureMng textures;
    CMBChainPool chains;
    CBoundTreeNodePool nodes;
    CBoundTreeLeafPool leaves;
    SMapPoolPointer pools;
};

TEST_F(ClientSceneWater, BuildsOneWaterPerRecordFindsThemAndReleasesThem)
{
    WriteWaters(SceneWaterPart(2, {{5, 1, 3.5f, -1}, {6, 2, 2.0f, 6}}));
    CClientScene scene;
    ASSERT_EQ(Build(scene), S_OK);
    ASSERT_EQ(scene.GetNumWaters(), 2);
    const CGameWater* five = scene.GetWater(uint8_t{5});
    const CGameWater* six = scene.GetWater(uint8_t{6});
    ASSERT_TRUE(five && six);
    EXPECT_EQ(five->GetAltitude(), 3.5f);
    EXPECT_EQ(five->GetMode(), 3);
    EXPECT_EQ(six->GetMode(), 2);
    EXPECT_EQ(six->IsWaving(), 1);
    EXPECT_EQ(scene.GetWater(uint8_t{7}), nullptr);
    EXPECT_EQ(scene.GetWater(1.0f, 1.0f), five);
    EXPECT_EQ(scene.GetWaterAltitude(6), 2.0f);
    // The map stands on the water where the ground is lower.
    EXPECT_EQ(scene.GetMap()->GetAltitude(1.5f, 1.5f, 1), 3.5f);
    EXPECT_EQ(scene.GetMap()->GetAltitude(5.5f, 1.5f, 1), 2.0f);
    EXPECT_EQ(scene.GetMap()->GetAltitude(20.5f, 20.5f, 1), 0.0f);
    // Only the waving water's six values reach the terrain.
    const SDTWaterWave* wave = scene.GetTerrain()->GetWaterWave(6);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->fValues[0], 12.0f);
    EXPECT_EQ(wave->fValues[5], 0.15f);
    EXPECT_EQ(scene.GetTerrain()->GetWaterWave(5), nullptr);

    scene.Release();
    EXPECT_EQ(scene.GetNumWaters(), 0);
    EXPECT_EQ(scene.IsHaveWater(), 0);
}

TEST_F(ClientSceneWater, BadWaterPartsFailTheBuildAndLeaveNothing)
{
    const struct
    {
        std::vector<uint8_t> part;
        HRESULT result;
        const char* text;  // logged, when not null
    } cases[] = {
        {SceneWaterPart(3, {{5, 1, 3.5f, 0}}), E_FAIL, "m_yNumWaters = 3"},  // more records than bytes
        {SceneWaterPart(200, {}), E_FAIL, nullptr},
        {SceneWaterPart(1, {{5, 9, 3.5f, 0}}), E_FAIL, "CClientScene::Build()：创建水时失败"},
        {SceneWaterPart(0, {}), S_OK, nullptr},
    };
    for (const auto& c : cases)
    {
        kvtest::ErrorLogCapture capture;
        WriteWaters(c.part);
        CClientScene scene;
        EXPECT_EQ(Build(scene), c.result);
        EXPECT_EQ(scene.IsHaveWater(), 0);
        EXPECT_EQ(scene.GetNumWaters(), 0);
        if (c.text)
        {
            bool found = false;
            for (const std::string& line : capture.Lines()) found = found || line.find(c.text) != std::string::npos;
            EXPECT_TRUE(found) << c.text;
        }
    }
}

TEST_F(ClientSceneWater, FramesAdvanceInTheLocalFrameMoveAndWatersAreDrawn)
{
    WriteWaters(SceneWaterPart(1, {{5, 1, 3.5f, 0}}));
    CClientScene scene;
    ASSERT_EQ(Build(scene), S_OK);
    CGameWater* water = scene.GetWater(uint8_t{5});
    ASSERT_NE(water, nullptr);

    // The block under the water, as streaming hands it over, seen from straight above.
    CDynamicTerrain* terrain = scene.GetTerrain();
    SDynamicTerrainBlockInit_NoDiffuse tb{};
    tb.wTextureID = 0xFFFF;
    SDTBWaterInit record;
    record.byWaterID = 5;
    record.fAltitude = 3.5f;
    record.dwColor = 0xFF2040E0u;
    ASSERT_EQ(terrain->AttachBlock(0, 0, reinterpret_cast<const SDynamicTerrainBlockInitHeader*>(&tb), &record, 32,
                                   nullptr, nullptr, 0, nullptr, nullptr, 1),
              S_OK);
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(2, 10, 2), at(2, 0, 2), up(0, 0, 1);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&proj, 0.8f, 640.0f / 480.0f, 0.5f, 100.0f);
    CFrustum frustum;
    frustum.Build(&view, &proj);
    ASSERT_EQ(terrain->UpdateVisibleState(&frustum, 1, 0, -1.0f), S_OK);

    IDirect3DDevice8* d = vantor.Device();
    CRSMng rs;
    ASSERT_EQ(rs.Initialize(d), S_OK);
    d->SetTransform(D3DTS_VIEW, &view);
    d->SetTransform(D3DTS_PROJECTION, &proj);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    D3D8Test_RecordDraws(d, TRUE);
    ASSERT_EQ(scene.RenderWater(), S_OK);
    ASSERT_EQ(D3D8Test_RecordedDrawCount(d), 1u);
    const D3D8TestDraw* draw = D3D8Test_RecordedDraw(d, 0);
    EXPECT_EQ(draw->primitiveCount, 2u);
    EXPECT_EQ(draw->textureFactor, scene.GetLightMng().GetWaterAmbient());
    EXPECT_EQ(draw->textures[0], nullptr);  // textures the manager does not hold
    EXPECT_EQ(draw->renderStates[D3DRS_ALPHABLENDENABLE], static_cast<DWORD>(FALSE));
    D3D8Test_RecordDraws(d, FALSE);
    EXPECT_EQ(rs.GetState(), static_cast<ENUM_RS_STATE>(13));
    // The plain water state shows the light's water ambient over the whole block.
    const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(d);
    ASSERT_EQ(pixels.size(), 640u * 480u);
    EXPECT_NE(scene.GetLightMng().GetWaterAmbient() & 0xFFFFFFu, 0u);
    EXPECT_TRUE(kvtest::ColorNear(pixels[240 * 640 + 320] | 0xFF000000u,
                                  scene.GetLightMng().GetWaterAmbient() | 0xFF000000u, 3));

    // Without a clock the time stays 0: the first local frame move advances, the next waits.
    EXPECT_EQ(water->GetCurFrame(), 0u);
    scene.LocalFrameMove(0);
    EXPECT_EQ(water->GetCurFrame(), 1u);
    scene.LocalFrameMove(0);
    EXPECT_EQ(water->GetCurFrame(), 1u);
}

TEST_F(ClientSceneWater, WithTheManagersCubeEnvironmentWatersDrawThroughShaderWaters)
{
    WriteWaters(SceneWaterPart(1, {{5, 1, 3.5f, 0}}));
    CClientSceneMng mng;
    ASSERT_EQ(mng.GetWaterCubeEnv(), nullptr);
    ASSERT_EQ(mng.CreateWaterEnv(), 1);
    ASSERT_NE(mng.GetShaderWaterTex(), nullptr);
    {
        CClientScene scene;
        ASSERT_EQ(Build(scene), S_OK);
        CGameWater* water = scene.GetWater(uint8_t{5});
        ASSERT_NE(water, nullptr);
        ASSERT_NE(water->GetShaderWater(), nullptr);
        SDynamicTerrainBlockInit_NoDiffuse tb{};
        tb.wTextureID = 0xFFFF;
        SDTBWaterInit record;
        record.byWaterID = 5;
        CDynamicTerrain* terrain = scene.GetTerrain();
        ASSERT_EQ(terrain->AttachBlock(0, 0, reinterpret_cast<const SDynamicTerrainBlockInitHeader*>(&tb), &record, 32,
                                       nullptr, nullptr, 0, nullptr, nullptr, 1),
                  S_OK);
        D3DXMATRIX view, proj;
        const D3DXVECTOR3 eye(2, 10, 2), at(2, 0, 2), up(0, 0, 1);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&proj, 0.8f, 1.0f, 0.5f, 100.0f);
        CFrustum frustum;
        frustum.Build(&view, &proj);
        ASSERT_EQ(terrain->UpdateVisibleState(&frustum, 1, 0, -1.0f), S_OK);

        IDirect3DDevice8* d = vantor.Device();
        D3D8Test_RecordDraws(d, TRUE);
        EXPECT_EQ(scene.RenderWater(), S_OK);
        ASSERT_EQ(D3D8Test_RecordedDrawCount(d), 1u);
        const D3D8TestDraw* draw = D3D8Test_RecordedDraw(d, 0);
        EXPECT_EQ(draw->textures[0], mng.GetShaderWaterTex()->GetTexture());
        EXPECT_EQ(draw->renderStates[D3DRS_ALPHABLENDENABLE], static_cast<DWORD>(TRUE));
        D3D8Test_RecordDraws(d, FALSE);
        // The shader water put its states back.
        DWORD blend = 1;
        d->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
        EXPECT_EQ(blend, static_cast<DWORD>(FALSE));
        scene.Release();
    }
    mng.ReleaseWaterEnv();
    EXPECT_EQ(mng.GetWaterCubeEnv(), nullptr);
}
}  // namespace

TEST_F(ClientSceneWater, TheCubeFacesStayClearWithoutACurrentScene)
{
    IDirect3DDevice8* d = vantor.Device();
    CWaterCubeEnv cube;
    ASSERT_EQ(cube.Build(d, 16), S_OK);
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(cube.Update(), S_OK);  // no scene manager
    {
        CClientSceneMng mng;
        EXPECT_EQ(cube.Update(), S_OK);  // no current scene
    }
    EXPECT_EQ(D3D8Test_RecordedDrawCount(d), 0u);
    EXPECT_EQ(cube.GetDirtyFaces(), 0u);
    D3D8Test_RecordDraws(d, FALSE);
}
