#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "system/actor/ActorAttrib.h"
#include "system/config/SystemConfig.h"
#include "system/env/ObjShadow.h"
#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/ClientScene.h"
#include "system/scene/Scene.h"
#include "system/scene/map/MapFile.h"
#include "system/sceneobj/MirvaneDrawTools.h"
#include "test_scene_obj.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "tress/TressEffectLib.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/EffectFixture.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestSceneObj;

class DrawnObj : public TestSceneObj
{
public:
    explicit DrawnObj(int16_t type = 1000) : TestSceneObj(type) {}
    using CSceneObj::SetHighLightRenderState;
    void SetFade(float alpha, float rate)
    {
        m_fFadeAlpha = alpha;
        m_fFadeRate = rate;
    }
};

class TerrainColour : public CEditorTerrainInfo
{
public:
    float GetTerrainAltitude(float, float) override { return 0.0f; }
    DWORD GetTerrainDiffuse(float, float) override { return colour; }
    DWORD colour = 0xFFFFFFFFu;
};

// The fixture triangle (its texture's first texel is red) drawn at the origin with identity
// view and projection, so that it covers the middle of the 640 × 480 screen.
class SceneObjRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
        ASSERT_TRUE(vfix::WriteMeshIndex(dir.Path()));
        ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
        ASSERT_EQ(meshes.Load(dir.File(vfix::kMeshIndexName).c_str(), 0, 1, 1, 1), S_OK);
        meshes.SetTextureMng(&textures);
        savedMeshes = g_SysGobals.pSceneMeshMng;
        g_SysGobals.pSceneMeshMng = &meshes;
        d = vantor.Device();
        ASSERT_NE(d, nullptr);
        CRenderStateMng::m_pd3dDevice = d;
        CTextureStageStateMng::m_pd3dDevice = d;
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        d->SetTransform(D3DTS_VIEW, &identity);
        d->SetTransform(D3DTS_PROJECTION, &identity);
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        d->SetRenderState(D3DRS_ZENABLE, FALSE);
        // See-through drawing shows over black as a darker red.
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        attrib.m_byNumMeshs = 1;
        attrib.SetMeshID(0, 0, vfix::kTriangleMeshID);
        attrib.SetAniType(0, static_cast<ENUM_ANI_TYPE>(0));
        attrib.m_dwActorFigureID = 0xFFFFFFFFu;
        attrib.m_nLightingMode = 0;
        attrib.m_nDayNightShow = 0;
    }
    void TearDown() override
    {
        CRenderStateMng::m_pd3dDevice = nullptr;
        CTextureStageStateMng::m_pd3dDevice = nullptr;
        g_SysGobals.pSceneMeshMng = savedMeshes;
        meshes.CleanUp();
        textures.CleanUp();
    }

    // The red channel in the middle of the triangle after the pass.
    template <class Pass>
    int RedAfter(Pass pass)
    {
        d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        d->BeginScene();
        pass();
        d->EndScene();
        const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(d);
        return kvtest::Channel(pixels[size_t(264) * 640 + 320], 16);
    }
    // The states the passes change, to see them restored.
    std::vector<DWORD> States()
    {
        std::vector<DWORD> v;
        DWORD x = 0;
        for (auto s :
             {D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2, D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2})
            for (DWORD stage : {0u, 1u})
            {
                d->GetTextureStageState(stage, s, &x);
                v.push_back(x);
            }
        d->GetRenderState(D3DRS_TEXTUREFACTOR, &x);
        v.push_back(x);
        return v;
    }

    SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    kvtest::HeadlessVantor vantor;
    IDirect3DDevice8* d = nullptr;
    kvtest::TempDir dir;
    CTextureMng textures;
    CMeshAniMng meshes;
    CMeshAniMng* savedMeshes = nullptr;
    SActorAttrib attrib;
    CScene scene;
};

TEST_F(SceneObjRenderTest, FadesAndSeeThroughObjectsGoToTheEffectPass)
{
    DrawnObj obj;
    ASSERT_EQ(obj.SetAttrib(&attrib), S_OK);
    EXPECT_EQ(obj.RenderEffect(d), S_FALSE);  // no scene
    obj.SetScene(&scene);
    struct Case
    {
        const char* name;
        float fadeAlpha, fadeRate;
        uint8_t alphaValue;  // 0: not see-through
        DWORD skyLight;      // 0: no sky
        int opaqueRed, effectRed;
    } cases[] = {
        {"still", 1.0f, 0.0f, 0, 0, 255, 0},
        {"fading in", 0.5f, 0.5f, 0, 0, 0, 128},
        {"fading under a grey sky", 0.5f, -0.5f, 0, 0xFF808080u, 0, 64},
        {"see-through 255", 1.0f, 0.0f, 255, 0, 255, 0},
        {"see-through 128", 1.0f, 0.0f, 128, 0, 0, 128},
    };
    const std::vector<DWORD> before = States();
    for (const Case& c : cases)
    {
        std::unique_ptr<CSkyPlane> sky;
        if (c.skyLight)
        {
            sky = std::make_unique<CSkyPlane>();
            sky->SetDay(1);
            sky->SetUnitLight(0.5f, c.skyLight);
        }
        obj.SetFade(c.fadeAlpha, c.fadeRate);
        obj.SetAlphaRender(c.alphaValue ? 1 : 0);
        obj.SetAlphaRenderValue(c.alphaValue ? c.alphaValue : 255);
        EXPECT_NEAR(RedAfter([&] { EXPECT_EQ(obj.Render(d), S_OK); }), c.opaqueRed, 2) << c.name;
        EXPECT_NEAR(RedAfter([&] { EXPECT_EQ(obj.RenderEffect(d), S_OK); }), c.effectRed, 2) << c.name;
        EXPECT_EQ(States(), before) << c.name;
    }
    obj.SetScene(nullptr);
    obj.ReleaseMeshs(obj.GetNumMeshs());
}

TEST_F(SceneObjRenderTest, TerrainTintAndTheDayNightRule)
{
    TerrainColour terrain;
    terrain.colour = 0x00808080u;
    d->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
    const std::vector<DWORD> before = States();
    struct Case
    {
        const char* name;
        int16_t type;
        int lightingMode;
        int red;
    } cases[] = {
        {"lit once", 1000, 0, 255},
        {"terrain tint", 1000, 1, 128},
        {"a 2011 takes no tint", 2011, 1, 255},
    };
    for (const Case& c : cases)
    {
        attrib.m_nLightingMode = c.lightingMode;
        DrawnObj obj(c.type);
        ASSERT_EQ(obj.SetAttrib(&attrib), S_OK);
        EXPECT_NEAR(RedAfter([&] { obj.Render(d); }), c.red, 2) << c.name;
        EXPECT_EQ(States(), before) << c.name;
        obj.ReleaseMeshs(obj.GetNumMeshs());
    }

    // Shown by day only (1), by night only (2), always (0).
    attrib.m_nLightingMode = 0;
    DrawnObj obj;
    ASSERT_EQ(obj.SetAttrib(&attrib), S_OK);
    CSkyPlane sky;
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 1;
    struct Show
    {
        int rule, day, somber, red;
    } shows[] = {{1, 1, 0, 255}, {1, 1, 1, 0}, {1, 0, 0, 0}, {2, 1, 0, 0}, {2, 0, 1, 255}, {0, 0, 1, 255}};
    for (const Show& s : shows)
    {
        attrib.m_nDayNightShow = s.rule;
        sky.SetDay(s.day);
        sky.SetSomber(s.somber);
        EXPECT_NEAR(RedAfter([&] { obj.Render(d); }), s.red, 2) << s.rule << s.day << s.somber;
    }
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 0;
    obj.ReleaseMeshs(obj.GetNumMeshs());
}

TEST_F(SceneObjRenderTest, ANeighbouringSceneIsDrawnAtItsRemoteOffset)
{
    DrawnObj obj;
    ASSERT_EQ(obj.SetAttrib(&attrib), S_OK);
    CClientScene neighbour;
    neighbour.SetRemoteOffset(0.5f, 0.0f);
    obj.SetScene(&neighbour);
    EXPECT_EQ(RedAfter([&] { obj.Render(d); }), 0);  // moved right, off the middle
    neighbour.SetActive(1);
    EXPECT_EQ(RedAfter([&] { obj.Render(d); }), 255);
    EXPECT_EQ(obj.GetRootMatrix()->_41, 0.0f);
    obj.SetScene(nullptr);
    obj.ReleaseMeshs(obj.GetNumMeshs());
}

TEST_F(SceneObjRenderTest, RenderWholeDrawsTheOpaqueOrElseTheEffectMeshOrTheSlotsEffect)
{
    // The effect library's fixture effect: a red billboard over the middle of the screen.
    constexpr DWORD kEffect = 5;
    CTressEffectLib effects;
    ASSERT_EQ(effects.Create(dir.File("fx.idx").c_str(), "", 1), S_OK);
    ASSERT_TRUE(vfix::WriteEffectFile(dir.Path(), "fixture.fx", vfix::FixtureEffect()));
    DWORD got = 0;
    ASSERT_EQ(effects.Import(dir.File("fixture.fx").c_str(), &got, kEffect), S_OK);
    const struct
    {
        const char* name;
        DWORD opaque;
        int effect, aniType;
        HRESULT result;
        bool drawn;
    } cases[] = {
        {"opaque", vfix::kTriangleMeshID, 0, 0, S_OK, true},
        {"effect only", 0xFFFFFFFFu, 1, 0, S_OK, true},
        {"effect player slot", kEffect, 0, 2, S_OK, true},
        {"effect player slot of an unknown effect", vfix::kTriangleMeshID, 0, 2, S_OK, false},
        {"effect player slot without a player", 0xFFFFFFFFu, 0, 2, 0, false},
    };
    for (const auto& c : cases)
    {
        SActorAttrib a;
        a.m_byNumMeshs = 1;
        a.SetMeshID(0, 0, c.opaque);
        if (c.effect) a.SetMeshID(0, 1, vfix::kTriangleMeshID);
        a.SetAniType(0, static_cast<ENUM_ANI_TYPE>(c.aniType));
        a.m_dwActorFigureID = 0xFFFFFFFFu;
        a.m_nLightingMode = 0;
        a.m_nDayNightShow = 0;
        DrawnObj obj;
        ASSERT_EQ(obj.SetAttrib(&a), S_OK) << c.name;
        obj.FrameMove();  // an effect slot's player is made here
        obj.SetScene(&scene);
        HRESULT hr = E_FAIL;
        const int red = RedAfter([&] { hr = obj.RenderWhole(d); });
        EXPECT_EQ(hr, c.result) << c.name;
        EXPECT_EQ(red > 128, c.drawn) << c.name << " " << red;
        // The effect pass draws only a slot's effect.
        const int effectRed = RedAfter([&] { hr = obj.RenderTressEffect(d); });
        EXPECT_EQ(hr, c.aniType == 2 ? c.result : S_OK) << c.name;
        EXPECT_EQ(effectRed > 128, c.aniType == 2 && c.drawn) << c.name << " " << effectRed;
        obj.SetScene(nullptr);
        obj.ReleaseMeshs(obj.GetNumMeshs());
    }
}

TEST_F(SceneObjRenderTest, HighlightModulatesTwiceAsBright)
{
    DrawnObj obj;
    for (int on : {1, 0, 7})
    {
        obj.SetHighLightRenderState(on);
        DWORD op = 0;
        d->GetTextureStageState(0, D3DTSS_COLOROP, &op);
        EXPECT_EQ(op, static_cast<DWORD>(on ? D3DTOP_MODULATE2X : D3DTOP_MODULATE)) << on;
    }
}

TEST_F(SceneObjRenderTest, CirclesAndBoundBoxes)
{
    // Seen from above: 10 pixels a unit.
    D3DXMATRIX view, projection;
    const D3DXVECTOR3 eye(0.0f, 10.0f, 0.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 0.0f, 1.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixOrthoLH(&projection, 64.0f, 48.0f, 0.1f, 100.0f);
    d->SetTransform(D3DTS_VIEW, &view);
    d->SetTransform(D3DTS_PROJECTION, &projection);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    // The caller's states colour the circle.
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    d->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFF0000u);
    struct Case
    {
        int16_t type;
        int side;  // pixels
    } cases[] = {{350, 0}, {1301, 64}, {1302, 36}, {5000, 18}};
    for (const Case& c : cases)
    {
        DrawnObj obj(c.type);
        d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        d->BeginScene();
        EXPECT_EQ(obj.RenderCircle(d), S_OK);
        d->EndScene();
        const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(d);
        int lit = 0, row = 0;
        for (size_t i = 0; i < pixels.size(); ++i)
            if (kvtest::Channel(pixels[i], 16) > 128)
            {
                ++lit;
                if (i / 640 == 240) ++row;
            }
        EXPECT_NEAR(row, c.side, 1) << c.type;
        EXPECT_NEAR(lit, c.side * c.side, 2 * c.side + 1) << c.type;
    }
    DWORD shader = 0;
    d->GetVertexShader(&shader);
    EXPECT_EQ(shader, 0x102u);

    // Hit boxes need the draw tools.
    DrawnObj obj;
    CMirvaneDrawTools* saved = g_SysGobals.pDrawTools;
    g_SysGobals.pDrawTools = nullptr;
    EXPECT_EQ(obj.RenderBoundBox(d, 0xFFFF0000u), E_FAIL);
    CMirvaneDrawTools tools;
    ASSERT_EQ(tools.Build(d), S_OK);
    g_SysGobals.pDrawTools = &tools;
    obj.SetPos(1.0f, 0.0f, 2.0f, 1);
    EXPECT_EQ(obj.RenderBoundBox(d, 0xFFFF0000u), S_OK);
    const D3DXVECTOR3* corners = CMirvaneDrawTools::GetBoundBoxCorners();
    EXPECT_EQ(corners[0], D3DXVECTOR3(1.0f, 0.0f, 2.0f));  // the box of the origin
    EXPECT_EQ(corners[14], D3DXVECTOR3(1.0f, 0.0f, 2.0f));
    g_SysGobals.pDrawTools = saved;
}
}  // namespace

namespace
{
// A shadow that answers with its own codes and counts what it is asked.
class CountingShadow : public CObjShadow
{
public:
    explicit CountingShadow(int* gone) : m_gone(gone) {}
    ~CountingShadow() override { ++*m_gone; }
    HRESULT UpdateShadow(IDirect3DDevice8*) override
    {
        ++updates;
        return 7;
    }
    HRESULT RenderShadow(IDirect3DDevice8*) override
    {
        ++renders;
        return S_OK;
    }
    HRESULT Restore() override { return 11; }
    HRESULT Invalidate() override { return 13; }
    int updates = 0;
    int renders = 0;

private:
    int* m_gone;
};

class ShadowedObj : public TestSceneObj
{
public:
    explicit ShadowedObj(int16_t type) : TestSceneObj(type) {}
    void Give(CObjShadow* shadow) { m_pShadow = shadow; }
};

TEST(SceneObjShadow, UpdatedAndDrawnOnAMapUnitOnlyAndGivenTheDeviceNotices)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    const int savedLevel = g_CfgMirvane.m_Graphic.r_ShadowLevel;
    ShadowedObj obj(1000);
    EXPECT_EQ(obj.RestorePrivateDevData(), S_OK);  // no shadow
    EXPECT_EQ(obj.InvalidatePrivateDevData(), S_OK);
    int gone = 0;
    auto* shadow = new CountingShadow(&gone);
    obj.Give(shadow);
    EXPECT_EQ(obj.RestorePrivateDevData(), 11);
    EXPECT_EQ(obj.InvalidatePrivateDevData(), 13);
    EXPECT_EQ(obj.UpdateShadow(nullptr, 0), S_OK);  // not on a map unit
    EXPECT_EQ(obj.RenderShadow(nullptr), S_OK);
    EXPECT_EQ(shadow->updates + shadow->renders, 0);

    CScene scene;
    CGameMap map;
    ASSERT_EQ(map.BuildBlank(2, &scene), S_OK);
    obj.SetPos(3.5f, 3.5f, 0);
    ASSERT_EQ(obj.PutToMap(&map, static_cast<ECurrentState>(2)), S_OK);
    EXPECT_EQ(obj.UpdateShadow(nullptr, 0), 7);
    EXPECT_EQ(obj.RenderShadow(nullptr), S_OK);
    EXPECT_EQ(shadow->renders, 1);

    // A new shadow replaces the old one; level 0 and the types 2000-2999 get none.
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 0;
    EXPECT_EQ(obj.CreateShadow(nullptr), S_OK);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(obj.GetShadow(), nullptr);
    ShadowedObj spray(2005);
    spray.Give(new CountingShadow(&gone));
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 1;
    EXPECT_EQ(spray.CreateShadow(nullptr), S_OK);
    EXPECT_EQ(gone, 2);
    EXPECT_EQ(spray.GetShadow(), nullptr);
    spray.Give(new CountingShadow(&gone));
    EXPECT_EQ(spray.DeleteShadow(), S_OK);
    EXPECT_EQ(gone, 3);
    EXPECT_EQ(spray.GetShadow(), nullptr);
    g_CfgMirvane.m_Graphic.r_ShadowLevel = savedLevel;
    obj.OutFromMap(&map);
}
}  // namespace
