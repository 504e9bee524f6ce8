#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../core/test_module_mng.h"
#include "../sceneobj/test_scene_obj.h"
#include "client_scene_fixture.h"
#include "d3d8/D3D8Caps.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/env/RSMng.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/SceneZone.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapLink.h"
#include "system/sceneobj/MirvaneDrawTools.h"
#include "system/tests/env/sky/sky_test_fixture.h"
#include "testing/base/error_log_capture.h"
#include "vantor/TextureMng.h"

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
    // A 32-triangle grid for every visible terrain block, the terrain's own and the extern
    // ones (blocks of the neighbouring ground that have arrived from the loading worker).
    const DWORD grid = D3DFVF_XYZ | D3DFVF_TEX2;
    EXPECT_EQ(CountFvf(draws, grid), terrain->GetNumVisibleBlocks() + terrain->GetNumExternVisibleBlocks());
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
        // The loading worker may log about the linked scene meanwhile: only the frame's own
        // lines count.
        size_t failures = 0;
        for (const std::string& line : capture.Lines())
            if (line.find("ClientSceneMng_render") != std::string::npos)
            {
                ++failures;
                EXPECT_NE(line.find("Error: Failed to (SceneID=1)RenderSceneObj !!!"), std::string::npos) << line;
            }
        EXPECT_EQ(failures, 1u);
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

// The projection's depth scale zf / (zf - zn) tells the far planes apart.
float DepthScale(const D3DMATRIX& m)
{
    return m._33;
}
float DepthScaleOf(float zn, float zf)
{
    return zf / (zf - zn);
}

TEST_F(ClientSceneRendering, TheSkyGoesFirstUnderItsFarPlaneAndTheDetailTextureTakesItsStage)
{
    // Scene 1 with the sky on and texture 1 of the terrain textures as its detail texture.
    kvtest::TempDir texDir;
    ASSERT_TRUE(vfix::WriteTextureIndex(texDir.Path()));
    CTextureMng terrainTextures;
    ASSERT_EQ(terrainTextures.Load(texDir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
    g_SysGobals.pTerrainTexMng = &terrainTextures;
    SDynamicMapInit header = maptest::HeaderOfSide(8);
    header.m_bUseSky = 1;
    header.m_dwRenderWord = vfix::kTextureID;
    WriteMap("here.map", maptest::MapFileBytes(
                             header, {{MAP_FILE_PART_MB, clientscenetest::BlockPart(8)},
                                      {MAP_FILE_PART_ALTITUDE, kvtest::Bytes().u16(0).vec()},
                                      {MAP_FILE_PART_LINK, maptest::LinkPart({maptest::LinkRecord(0, 7, 2)}).vec()}}));
    mng.Release();
    skytest::SkyTextures skyTextures;
    ASSERT_EQ(mng.Build(2), S_OK);
    IDirect3DDevice8* d = vantor.Device();
    CRSMng rs;
    ASSERT_EQ(rs.Initialize(d), S_OK);
    CClientScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    CTexture* detail = terrainTextures.TryQueryTexture(vfix::kTextureID);
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->GetD3DTexture(), nullptr);
    const float skyFar = mng.GetSkyPlane().GetSkySize() + 250.0f;

    SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    g.r_RenderSky = 1;
    g.r_Fog = 1;
    g.r_TerrainDetail = 1;
    const DWORD grid = D3DFVF_XYZ | D3DFVF_TEX2;
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(mng.Render(), S_OK);
    std::vector<D3D8TestDraw> draws = Draws();
    size_t firstGrid = draws.size();
    for (size_t i = 0; i < draws.size() && firstGrid == draws.size(); ++i)
        if (draws[i].fvf == grid) firstGrid = i;
    ASSERT_LT(firstGrid, draws.size());
    ASSERT_GT(firstGrid, 0u);  // the sky went first
    for (size_t i = 0; i < firstGrid; ++i)
        EXPECT_NEAR(DepthScale(draws[i].projection), DepthScaleOf(0.5f, skyFar), 1e-5f) << i;
    size_t grids = 0;
    for (const D3D8TestDraw& draw : draws)
        if (draw.fvf == grid)
        {
            ++grids;
            EXPECT_NEAR(DepthScale(draw.projection), DepthScaleOf(0.5f, 300.0f), 1e-5f);
            EXPECT_EQ(draw.textures[1], detail->GetD3DTexture());  // stage 1 without shadows
        }
    EXPECT_GT(grids, 0u);
    D3DMATRIX after{};
    d->GetTransform(D3DTS_PROJECTION, &after);
    EXPECT_NEAR(DepthScale(after), DepthScaleOf(0.5f, 300.0f), 1e-5f);
    EXPECT_EQ(g.r_TerrainDetail, 1);

    // With shadows the detail texture goes to stage 2, and only on a device with three stages.
    g.r_RenderSky = 0;
    g.r_ShadowLevel = 1;
    const struct
    {
        DWORD stages;
        bool detailed;
    } cases[] = {{3, true}, {2, false}};
    for (const auto& c : cases)
    {
        D3DCAPS8 caps = D3D8DefaultCaps();
        caps.MaxSimultaneousTextures = c.stages;
        caps.TextureOpCaps |= D3DTEXOPCAPS_ADDSIGNED;
        D3D8Test_SetCaps(caps);
        ASSERT_EQ(rs.Initialize(d), S_OK);
        D3D8Test_RecordDraws(d, TRUE);
        EXPECT_EQ(mng.Render(), S_OK);
        grids = 0;
        for (const D3D8TestDraw& draw : Draws())
            if (draw.fvf == grid)
            {
                ++grids;
                EXPECT_EQ(draw.textures[2], c.detailed ? detail->GetD3DTexture() : nullptr) << c.stages;
            }
        EXPECT_GT(grids, 0u);
        EXPECT_EQ(g.r_TerrainDetail, 1);
    }
    D3D8Test_ResetCaps();

    // The birds' view: out to the sky's size, the fog starting at 0.01 of the sky's half size;
    // the fog record and the projection put back.
    const CSkyPlane& sky = mng.GetSkyPlane();
    const float startBefore = scene->GetFogPara()->fFogStart;
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(scene->RenderInBirdsView(
                  [&]
                  {
                      const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 0, 1};
                      d->SetVertexShader(D3DFVF_XYZ);
                      return d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, tri, 12);
                  }),
              S_OK);
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(DepthScale(draws[0].projection), DepthScaleOf(0.5f, sky.GetSkySize()), 1e-5f);
    float fogStart = 0.0f;
    std::memcpy(&fogStart, &draws[0].renderStates[D3DRS_FOGSTART], sizeof fogStart);
    EXPECT_NEAR(fogStart, 0.01f * sky.GetSkyHalfSize(), 1e-3f);
    EXPECT_EQ(scene->GetFogPara()->fFogStart, startBefore);
    d->GetTransform(D3DTS_PROJECTION, &after);
    EXPECT_NEAR(DepthScale(after), DepthScaleOf(0.5f, 300.0f), 1e-5f);
    D3D8Test_RecordDraws(d, FALSE);
    mng.Release();
}

TEST_F(ClientSceneRendering, ExitMarkersOnlyOnVisibleBlocksAndTheFrustumInTheFrame)
{
    CClientScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    CGameMap* map = scene->GetMap();
    CMapLinkMng* links = scene->GetMapLinkMng();
    ASSERT_NE(links, nullptr);
    auto* link = static_cast<SMapLinkInfoEx*>(links->FirstLink());
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->IsValid());
    const VANTORRECT2& rc = link->GetContextRect();
    const DWORD exitBlock = map->GetSafeBlockID((rc.left + rc.right) * 0.5f, (rc.top + rc.bottom) * 0.5f);
    ASSERT_TRUE(map->IsMBVisible(exitBlock));

    IDirect3DDevice8* d = vantor.Device();
    D3DXMATRIX moved;
    D3DXMatrixTranslation(&moved, 5.0f, 0.0f, 0.0f);
    d->SetTransform(D3DTS_WORLD, &moved);
    EXPECT_EQ(scene->RenderOutPort(nullptr), 0);
    EXPECT_EQ(scene->GetLastOutPorts(), 1u);
    D3DMATRIX world{};
    d->GetTransform(D3DTS_WORLD, &world);
    EXPECT_EQ(world._41, 0.0f);
    map->SetMBVisible(exitBlock, 0);
    EXPECT_EQ(scene->RenderOutPort(nullptr), 0);
    EXPECT_EQ(scene->GetLastOutPorts(), 0u);
    map->SetMBVisible(exitBlock, 1);
    link->m_pCurSceneLink->m_nFlag = 1;  // disabled
    EXPECT_EQ(scene->RenderOutPort(nullptr), 0);
    EXPECT_EQ(scene->GetLastOutPorts(), 0u);
    link->m_pCurSceneLink->m_nFlag = 0;

    // The out-of-frustum view: the frame draws the 12 edges of the kept frustum in green and
    // the 12 of the unwidened one in red.
    scene->SetOutOfFrustumMode(1);
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(mng.Render(), S_OK);
    size_t green = 0, red = 0;
    for (const D3D8TestDraw& draw : Draws())
    {
        if (draw.type != D3DPT_LINELIST || draw.vertexBytes < 16) continue;
        DWORD colour = 0;
        std::memcpy(&colour, draw.vertices + 12, sizeof colour);
        green += colour == 0xFF00FF00u ? draw.primitiveCount : 0;
        red += colour == 0xFFFF0000u ? draw.primitiveCount : 0;
    }
    EXPECT_EQ(green, 12u);
    EXPECT_EQ(red, 12u);
    scene->SetOutOfFrustumMode(0);
    D3D8Test_RecordDraws(d, FALSE);
}

TEST_F(ClientSceneRendering, SingleUnitsShowTheirPassPostsAndSingleBlocksTheirOutline)
{
    CClientScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    CGameMap* map = scene->GetMap();
    IDirect3DDevice8* d = vantor.Device();
    CMirvaneDrawTools tools;
    ASSERT_EQ(tools.Build(d), S_OK);
    g_SysGobals.pDrawTools = &tools;

    SMapUnitEx* unit = map->GetMU(3, 5);
    unit->SetFlag(0x8000 | 12);
    unit->SetPassFiat(1 | 8);
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(map->RenderSingleMU(d, 3, 5), S_OK);
    std::vector<D3D8TestDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 5u);  // the quad and two lines for each of two posts
    EXPECT_EQ(draws[0].type, D3DPT_TRIANGLEFAN);
    EXPECT_EQ(draws[0].textureFactor, 0xFF00FF00u);  // flag 12 without bit 15
    EXPECT_EQ(unit->GetFlag(), 12);
    EXPECT_EQ(draws[0].stageStates[0][D3DTSS_COLORARG1], static_cast<DWORD>(D3DTA_TFACTOR));
    EXPECT_EQ(draws[0].stageStates[1][D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_DISABLE));
    float quad[12];
    std::memcpy(quad, draws[0].vertices, sizeof quad);
    EXPECT_FLOAT_EQ(quad[0], 3.1f);
    EXPECT_FLOAT_EQ(quad[1], 0.1f);  // flat ground, 0.1 above it
    EXPECT_FLOAT_EQ(quad[2], 5.1f);
    EXPECT_FLOAT_EQ(quad[8], 5.9f);
    // Each post: white from the corner to 4.0 above it, then its colour; bit 8's runs from
    // the corner (x + 0.9, z + 0.1) to 16.0 above it.
    const struct
    {
        float x, z, y0, y1;
        DWORD colour;
    } posts[] = {{3.1f, 5.1f, 0.1f, 4.1f, 0xFFFFFFFFu},
                 {3.1f, 5.1f, 4.1f, 16.1f, 0xFF00FF00u},
                 {3.9f, 5.1f, 0.1f, 4.1f, 0xFFFFFFFFu},
                 {3.9f, 5.1f, 0.1f, 16.1f, 0xFF0000FFu}};
    for (size_t i = 0; i < 4; ++i)
    {
        const D3D8TestDraw& line = draws[i + 1];
        ASSERT_EQ(line.type, D3DPT_LINELIST);
        float v[9];
        std::memcpy(v, line.vertices, 3 * sizeof(float));
        std::memcpy(v + 3, line.vertices + 12, sizeof(DWORD));
        std::memcpy(v + 4, line.vertices + 16, 3 * sizeof(float));
        DWORD colour = 0;
        std::memcpy(&colour, line.vertices + 12, sizeof colour);
        EXPECT_FLOAT_EQ(v[0], posts[i].x) << i;
        EXPECT_FLOAT_EQ(v[2], posts[i].z) << i;
        EXPECT_FLOAT_EQ(v[1], posts[i].y0) << i;
        EXPECT_FLOAT_EQ(v[5], posts[i].y1) << i;
        EXPECT_EQ(colour, posts[i].colour) << i;
    }

    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(map->RenderSingleMB(d, 1, 2), S_OK);
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].textureFactor, 0xFF00FF00u);
    std::memcpy(quad, draws[0].vertices, sizeof quad);
    EXPECT_FLOAT_EQ(quad[0], 4.1f);
    EXPECT_FLOAT_EQ(quad[2], 8.1f);
    EXPECT_FLOAT_EQ(quad[3], 7.9f);
    EXPECT_FLOAT_EQ(quad[8], 11.9f);

    // Outside the map nothing is drawn.
    D3D8Test_RecordDraws(d, TRUE);
    EXPECT_EQ(map->RenderSingleMU(d, 0, 32), 0);
    EXPECT_EQ(map->RenderSingleMU(d, -1, 0), 0);
    EXPECT_EQ(map->RenderSingleMB(d, 0, 8), 0);
    EXPECT_EQ(D3D8Test_RecordedDrawCount(d), 0u);
    D3D8Test_RecordDraws(d, FALSE);
    g_SysGobals.pDrawTools = nullptr;
    tools.Release();
}

// An object that notes whether the scene fog was back on when its device data came back.
class RestoreNotingObj : public systest::TestSceneObj
{
public:
    explicit RestoreNotingObj(IDirect3DDevice8* device) : m_device(device) {}
    HRESULT InvalidatePrivateDevData() override
    {
        ++invalidated;
        return 0;
    }
    HRESULT RestorePrivateDevData() override
    {
        ++restored;
        m_device->GetRenderState(D3DRS_FOGENABLE, &fogAtRestore);
        return S_OK;
    }
    IDirect3DDevice8* m_device;
    int invalidated = 0, restored = 0;
    DWORD fogAtRestore = 99;
};

TEST_F(ClientSceneRendering, ARestoredDeviceAppliesTheFogBeforeTheScenesComeBack)
{
    CClientScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    IDirect3DDevice8* d = vantor.Device();
    RestoreNotingObj obj(d);
    ASSERT_TRUE(scene->GetStaticObjMng().Insert(79, &obj));
    SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    g.r_Fog = 1;
    g.r_ShadowLevel = 1;
    EXPECT_EQ(mng.Invalidate(), S_OK);
    EXPECT_EQ(obj.invalidated, 1);
    EXPECT_EQ(obj.restored, 0);
    d->SetRenderState(D3DRS_FOGENABLE, 0);
    EXPECT_EQ(mng.Restore(), S_OK);
    EXPECT_EQ(obj.restored, 1);
    EXPECT_EQ(obj.fogAtRestore, 1u);
    // The restored blender turns the light texture on again by the shadow level.
    EXPECT_EQ(scene->GetTerrain()->IsLightTextureEnabled(), 1);
    g.r_ShadowLevel = 0;
    EXPECT_EQ(scene->Restore(), 0);
    EXPECT_EQ(scene->GetTerrain()->IsLightTextureEnabled(), 0);
    scene->GetStaticObjMng().Remove(79);

    // The scene's fog: off turns the device's fog off, on applies the scene's.
    DWORD fog = 99;
    g.r_Fog = 0;
    EXPECT_EQ(scene->ApplyFog(), S_OK);
    d->GetRenderState(D3DRS_FOGENABLE, &fog);
    EXPECT_EQ(fog, 0u);
    g.r_Fog = 1;
    EXPECT_EQ(scene->ApplyFog(), S_OK);
    d->GetRenderState(D3DRS_FOGENABLE, &fog);
    EXPECT_EQ(fog, 1u);
}
// A new shadow level leaves the terrain's light texture off over a map without light textures:
// the ground stays drawn as it was.
TEST_F(ClientSceneRendering, AShadowLevelKeepsTheLightTextureOffWithoutLightTextures)
{
    CClientScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GetMapInit().m_dwLightTextureA, 0xFFFFFFFFu);
    SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    const int32_t saved = g.r_ShadowLevel;
    for (const int32_t level : {1, 2, 0})
    {
        g.r_ShadowLevel = level;
        scene->OnShadowLevelChanged();
        EXPECT_EQ(scene->GetTerrain()->IsLightTextureEnabled(), 0) << level;
    }
    g.r_ShadowLevel = saved;
}
}  // namespace
