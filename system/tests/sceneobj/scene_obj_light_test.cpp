#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/actor/ActorAttrib.h"
#include "system/config/SystemConfig.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/sceneobj/SceneObjDiffuse.h"
#include "test_scene_obj.h"
#include "testing/base/error_log_capture.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/MeshFrame.h"
#include "vantor/ShaderLight.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestSceneObj;

constexpr uint16_t kNightRed = 0x7C00;  // 248, 0, 0
constexpr uint16_t kDayBlue = 0x001F;   // 0, 0, 248

class LitObj : public TestSceneObj
{
public:
    LitObj() : TestSceneObj(3000) {}
    using CSceneObj::BindDiffuseInfoToMeshs;
    using CSceneObj::ReleaseDiffuseContainers;
    void DropDaySets()
    {
        for (int set = 2; set < 4; ++set)
        {
            delete[] m_pDiffuseInfo[set];
            m_pDiffuseInfo[set] = nullptr;
        }
    }
};

// Frames of `counts[i]` vertices in one colour each (a count of 0: a frame without colours).
void FillRecord(SSceneObjDiffuseInfo* record, const std::vector<WORD>& counts, uint16_t colour)
{
    record->NewFramesArray(static_cast<DWORD>(counts.size()));
    for (size_t i = 0; i < counts.size(); ++i)
    {
        if (!counts[i]) continue;
        const std::vector<uint16_t> colours(counts[i], colour);
        SSceneObjDiffuseFrameInfo& frame = record->m_Frames[i];
        ASSERT_EQ(CDiffuseInfoEncoder555(colours.data(), counts[i])
                      .Encode(frame.m_Data, frame.m_wEncodedSize, frame.m_wNumVertices),
                  S_OK);
    }
}

class SceneObjLightTest : public ::testing::Test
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
        savedShadow = g_CfgMirvane.m_Graphic.r_ShadowLevel;
        g_CfgMirvane.m_Graphic.r_ShadowLevel = 1;
        attrib.m_byNumMeshs = 1;
        attrib.SetMeshID(0, 0, vfix::kTriangleMeshID);
        attrib.SetAniType(0, static_cast<ENUM_ANI_TYPE>(0));
        attrib.m_dwActorFigureID = 0xFFFFFFFFu;
        attrib.m_nLightingMode = 2;
        ASSERT_EQ(obj.SetAttrib(&attrib), S_OK);
    }
    void TearDown() override
    {
        obj.ReleaseDiffuseContainers();
        obj.ReleaseMeshs(obj.GetNumMeshs());
        g_CfgMirvane.m_Graphic.r_ShadowLevel = savedShadow;
        g_SysGobals.pSceneMeshMng = savedMeshes;
        meshes.CleanUp();
        textures.CleanUp();
    }
    SSceneObjDiffuseInfo* Record(int type, int state)
    {
        return obj.GetDiffuseInfo(0, static_cast<ENUM_UNIT_MESHTYPE>(type), state);
    }
    CMeshAniData* Mesh() { return meshes.GetMeshData(vfix::kTriangleMeshID); }
    // The colours of the first frame of the record's cloned container.
    std::vector<DWORD> Colours()
    {
        std::vector<DWORD> out;
        CMeshContainer* clone = Mesh()->GetClonedContainer(static_cast<DWORD>(Record(0, 2)->m_nMeshContainer));
        if (!clone) return out;
        STressVerticesEntry entry{};
        if (FAILED(clone->GetFrame(0)->BeginAccessVertices(&entry))) return out;
        for (DWORD i = 0; i < entry.dwNumVertices; ++i)
            out.push_back(*reinterpret_cast<const DWORD*>(reinterpret_cast<const uint8_t*>(entry.pDiffuse) +
                                                          size_t(i) * entry.dwStride));
        clone->GetFrame(0)->EndAccessVertices(0);
        return out;
    }

    SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CTextureMng textures;
    CMeshAniMng meshes;
    CMeshAniMng* savedMeshes = nullptr;
    int32_t savedShadow = 0;
    SActorAttrib attrib;
    LitObj obj;
};

TEST_F(SceneObjLightTest, DayAndNightBlendIntoTheClonedVertices)
{
    FillRecord(Record(0, 2), {3}, kNightRed);
    FillRecord(Record(0, 0), {3}, kDayBlue);
    EXPECT_EQ(obj.UpdateObjDiffusesInfoEx(1.0f), S_OK);  // not bound yet: nothing to colour
    obj.BindDiffuseInfoToMeshs(1);
    ASSERT_NE(Record(0, 2)->m_nMeshContainer, -2);
    EXPECT_EQ(Record(0, 0)->m_nMeshContainer, Record(0, 2)->m_nMeshContainer);
    EXPECT_EQ(Record(1, 2)->m_nMeshContainer, -2);  // no effect mesh
    EXPECT_EQ(Mesh()->GetNumClonedContainers(), 1u);
    struct Case
    {
        float factor;
        DWORD colour;
    } cases[] = {{0.0f, 0xFFF80000u}, {1.0f, 0xFF0000F8u}, {0.5f, 0xFF7C007Bu}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(obj.UpdateObjDiffusesInfoEx(c.factor), S_OK);
        const std::vector<DWORD> colours = Colours();
        ASSERT_EQ(colours.size(), 3u);
        for (DWORD v : colours)
        {
            for (int shift : {16, 8, 0})
                EXPECT_NEAR(int((v >> shift) & 0xFF), int((c.colour >> shift) & 0xFF), 1) << c.factor;
        }
    }

    // Lit once: the night colours whatever the factor.
    obj.DropDaySets();
    ASSERT_EQ(obj.UpdateObjDiffusesInfoEx(1.0f), S_OK);
    EXPECT_EQ(Colours(), std::vector<DWORD>(3, 0xFFF80000u));

    // Without shadows nothing changes; lighting mode 1 drops the records.
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 0;
    EXPECT_EQ(obj.UpdateObjDiffusesInfoEx(0.5f), S_FALSE);
    g_CfgMirvane.m_Graphic.r_ShadowLevel = 1;
    obj.ReleaseDiffuseContainers();
    EXPECT_EQ(Mesh()->GetNumClonedContainers(), 0u);
    EXPECT_EQ(Record(0, 2)->m_nMeshContainer, -2);
    attrib.m_nLightingMode = 1;
    EXPECT_EQ(obj.UpdateObjDiffusesInfoEx(0.5f), S_OK);
    EXPECT_EQ(Record(0, 2), nullptr);
}

TEST_F(SceneObjLightTest, ColoursThatDoNotFitAreReportedAndLeftAlone)
{
    struct Case
    {
        WORD night, day;
        const char* report;
    } cases[] = {
        {0, 3, "帧没有光照信息"},
        {2, 2, "的光照信息和实际TRESS资源天不一致"},
        {3, 2, "Day(NumVertices=2,DataSize=3)/Night(Day(NumVertices=3,DataSize=3))"},
    };
    for (const Case& c : cases)
    {
        FillRecord(Record(0, 2), {c.night}, kNightRed);
        FillRecord(Record(0, 0), {c.day}, kDayBlue);
        obj.BindDiffuseInfoToMeshs(1);
        kvtest::ErrorLogCapture log;
        EXPECT_EQ(obj.UpdateObjDiffusesInfoEx(0.5f), S_OK);
        ASSERT_EQ(log.Lines().size(), 1u) << c.report;
        EXPECT_NE(log.Lines()[0].find(c.report), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(Colours(), std::vector<DWORD>(3, 0xFFFFFFFFu)) << c.report;  // the mesh's own white
    }
}

TEST_F(SceneObjLightTest, TheSkysChangeRecoloursWithinTheFramesBudget)
{
    FillRecord(Record(0, 2), {3}, kNightRed);
    FillRecord(Record(0, 0), {3}, kDayBlue);
    obj.BindDiffuseInfoToMeshs(1);
    CClientSceneMng scenes;
    CSkyPlane sky;
    sky.SetUnitLight(1.0f, 0xFFFFFFFFu);
    obj.Render(vantor.Device());
    EXPECT_EQ(Colours(), std::vector<DWORD>(3, 0xFF0000F8u));
    EXPECT_EQ(scenes.GetDiffuseUpdateCost(), 3u);
    obj.Render(vantor.Device());  // the same factor: no second update
    EXPECT_EQ(scenes.GetDiffuseUpdateCost(), 3u);
    sky.SetUnitLight(0.0f, 0xFFFFFFFFu);
    g_CfgMirvane.m_Graphic.bRenderObjectShadow = 0;
    obj.Render(vantor.Device());
    EXPECT_EQ(Colours(), std::vector<DWORD>(3, 0xFF0000F8u));
    g_CfgMirvane.m_Graphic.bRenderObjectShadow = 1;
    obj.Render(vantor.Device());
    EXPECT_EQ(Colours(), std::vector<DWORD>(3, 0xFFF80000u));
    EXPECT_EQ(scenes.GetDiffuseUpdateCost(), 6u);
}

TEST(SceneObjLight, TheShaderLightContextFollowsTheObject)
{
    {
        SceneRunModeScope mode(CODE_WORKMODE_SERVER);
        TestSceneObj obj;
        EXPECT_EQ(obj.UpdateShaderLightCntx(), S_OK);
        EXPECT_NE(obj.GetShaderLightCntx(), nullptr);
    }
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestSceneObj obj;
    EXPECT_EQ(obj.UpdateShaderLightCntx(), E_FAIL);  // no scene
    CShaderLight* context = obj.GetShaderLightCntx();
    ASSERT_NE(context, nullptr);
    CClientScene scene;
    obj.SetScene(&scene);
    obj.SetPos(3.0f, 1.0f, 4.0f, 1);
    EXPECT_EQ(obj.UpdateShaderLightCntx(), S_OK);
    EXPECT_EQ(obj.GetShaderLightCntx(), context);
    EXPECT_EQ(*context->GetTransform(256), *obj.GetRootMatrix());
    obj.SetScene(nullptr);
}
}  // namespace
