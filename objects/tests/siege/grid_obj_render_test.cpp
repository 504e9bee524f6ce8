#include <gtest/gtest.h>

#include <cstring>

#include "../core/game_obj_test_env.h"
#include "objects/siege/Building.h"
#include "objects/siege/GridObj.h"
#include "system/actor/ActorAttrib.h"
#include "system/scene/GridObjFormLib.h"
#include "system/sceneobj/MirvaneDrawTools.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/MeshAni.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
constexpr uint32_t kBareFormID = 1;
constexpr uint32_t kCollapseFormID = 2;

// Six forms: the five looks without meshes, then the collapse animation (the red-textured
// triangle as its mesh, the same triangle as its effect mesh when asked).
class CollapsingGridObj : public CGridObj
{
public:
    CollapsingGridObj()
    {
        SGridObjInit init;
        init.m_byNumFormIDs = 6;
        for (int i = 0; i < 5; ++i) init.m_dwFormIDs[i] = kBareFormID;
        init.m_dwFormIDs[5] = kCollapseFormID;
        SpecifyForms(&init);
    }
};

// A building standing in the collapse form: the triangle is its current mesh.
class TriangleBuilding : public CBuilding
{
public:
    explicit TriangleBuilding(SActorAttrib* attrib, int objType)
    {
        SGridObjInit init;
        init.m_byNumFormIDs = 1;
        init.m_dwFormIDs[0] = kCollapseFormID;
        SpecifyForms(&init);
        m_pAttrib = attrib;
        m_nObjType = objType;
    }
    ~TriangleBuilding() override { m_pAttrib = nullptr; }
};

// Identity view and projection: the triangle lies in clip space over the screen's middle.
class GridObjRenderTest : public ::testing::Test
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
        forms.New();
        SGridObjForm bare;
        bare.m_dwID = kBareFormID;
        SGridObjForm collapse;
        collapse.m_dwID = kCollapseFormID;
        collapse.m_dwTRESSID[0] = vfix::kThreeFrameMeshID;
        collapse.m_dwTRESSID[1] = vfix::kThreeFrameMeshID;
        forms.AddForm(&bare);
        forms.AddForm(&collapse);

        d = vantor.Device();
        ASSERT_NE(d, nullptr);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        d->SetTransform(D3DTS_VIEW, &identity);
        d->SetTransform(D3DTS_PROJECTION, &identity);
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        d->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678u);
        d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    }
    void TearDown() override
    {
        g_SysGobals.pSceneMeshMng = savedMeshes;
        meshes.CleanUp();
        textures.CleanUp();
    }
    // The red channel in the middle of the screen after one pass of the object.
    int RedAfter(CGridObj& obj, bool effect)
    {
        d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        d->BeginScene();
        if (effect)
        {
            obj.SetRenderedEffect(0);
            EXPECT_TRUE(SUCCEEDED(obj.RenderEffect(d)));
        }
        else
        {
            obj.SetRendered(0);
            EXPECT_TRUE(SUCCEEDED(obj.Render(d)));
        }
        d->EndScene();
        return kvtest::Channel(kvtest::ReadBackBuffer(d)[size_t(240) * 640 + 320], 16);
    }

    objtest::RunModeScope mode{CODE_WORKMODE_CLIENT};
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CTextureMng textures;
    CMeshAniMng meshes;
    CMeshAniMng* savedMeshes = nullptr;
    CGridObjFormLib forms;
    IDirect3DDevice8* d = nullptr;
};

TEST_F(GridObjRenderTest, TheCollapseIsDrawnWhileItPlaysAndABurntRuinDarker)
{
    CollapsingGridObj standing;
    ASSERT_NE(standing.GetMeshAni(5), nullptr);
    EXPECT_EQ(RedAfter(standing, false), 0);  // intact: no mesh of its own, no collapse
    EXPECT_EQ(RedAfter(standing, true), 0);

    CollapsingGridObj ruin;
    ruin.SetGridObjState(2);
    ASSERT_TRUE(ruin.GetMeshAni(5)->IsPlaying());
    EXPECT_GE(RedAfter(ruin, false), 250);
    EXPECT_GE(RedAfter(ruin, true), 250);

    CollapsingGridObj burnt;
    burnt.SetBurnt(1);
    burnt.SetGridObjState(2);
    EXPECT_NEAR(RedAfter(burnt, false), 128, 6);
    // The device's states are put back after the pass.
    DWORD factor = 0, arg = 0;
    d->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    EXPECT_EQ(factor, 0x12345678u);
    d->GetTextureStageState(0, D3DTSS_COLORARG2, &arg);
    EXPECT_EQ(arg, static_cast<DWORD>(D3DTA_DIFFUSE));

    // Once the collapse has stopped the ruin draws only its own look.
    burnt.GetMeshAni(5)->Stop();
    EXPECT_EQ(RedAfter(burnt, false), 0);
    EXPECT_EQ(RedAfter(burnt, true), 0);
}
TEST_F(GridObjRenderTest, ABuildingNamedForIceOutlinesItsBoundBox)
{
    CMirvaneDrawTools tools;
    ASSERT_EQ(tools.Build(d), S_OK);
    CMirvaneDrawTools* saved = g_SysGobals.pDrawTools;
    g_SysGobals.pDrawTools = &tools;
    SBoundBox sentinel;
    sentinel.Reset();
    sentinel.AddPoint(D3DXVECTOR3(40.0f, 40.0f, 40.0f));
    sentinel.AddPoint(D3DXVECTOR3(41.0f, 41.0f, 41.0f));

    struct Case
    {
        const char* name;
        int objType;
        float cornerX;  // of the last box drawn
    } cases[] = {{"Wall_Ice02", 0, -0.5f}, {"ice", 0, -0.5f}, {"Wall_Stone", 0, 40.0f}, {"Wall_Ice02", 100, 40.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SActorAttrib attrib;
        std::strcpy(attrib.m_szFileName, c.name);
        TriangleBuilding building(&attrib, c.objType);
        building.UpdateBoundBox();
        ASSERT_FALSE(building.GetBoundBox()->IsEmpty());
        d->BeginScene();
        tools.DrawBoundBox(sentinel, 0xFFFFFFFFu, 0);
        EXPECT_TRUE(SUCCEEDED(building.RenderWhole(d)));
        d->EndScene();
        const D3DXVECTOR3* corners = CMirvaneDrawTools::GetBoundBoxCorners();
        EXPECT_NEAR(corners[0].x, c.cornerX, 1e-5f);
        if (c.cornerX < 0.0f)
        {
            EXPECT_NEAR(corners[0].y, -0.5f, 1e-5f);
            EXPECT_NEAR(corners[0].z, 0.5f, 1e-5f);
        }
    }
    g_SysGobals.pDrawTools = saved;
    tools.Release();
}
}  // namespace
