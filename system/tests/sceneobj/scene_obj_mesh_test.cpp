#include <gtest/gtest.h>

#include <vector>

#include "base/time/GameClock.h"
#include "system/actor/ActorAttrib.h"
#include "system/sceneobj/SceneObjDiffuse.h"
#include "test_scene_obj.h"
#include "testing/base/error_log_capture.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"
#include "win32/clock.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestSceneObj;

// Counts its frame changes and stops.
class MeshObj : public TestSceneObj
{
public:
    MeshObj() : TestSceneObj(1000) {}
    void OnMeshAniStoped() override { ++stops; }
    void OnAfterChangeFrame(DWORD from, DWORD to) override
    {
        frames.push_back({from, to});
        CSceneObj::OnAfterChangeFrame(from, to);
    }
    using CSceneObj::GetMeshAniData;
    int stops = 0;
    std::vector<std::pair<DWORD, DWORD>> frames;
};

class SceneObjMeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
        ASSERT_TRUE(vfix::WriteMeshIndex(dir.Path()));
        ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
        ASSERT_EQ(meshes.Load(dir.File(vfix::kMeshIndexName).c_str(), 0, 1, 1, 1), S_OK);
        meshes.SetTextureMng(&textures);
        saved = g_SysGobals.pSceneMeshMng;
        g_SysGobals.pSceneMeshMng = &meshes;
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.Run();
        // slot 0: the one-frame triangle; slot 1: the three-frame one
        attrib.m_byNumMeshs = 2;
        attrib.SetMeshID(0, 0, vfix::kTriangleMeshID);
        attrib.SetMeshID(1, 0, vfix::kThreeFrameMeshID);
        attrib.SetAniType(0, static_cast<ENUM_ANI_TYPE>(0));
        attrib.SetAniType(1, static_cast<ENUM_ANI_TYPE>(0));
        attrib.m_dwActorFigureID = 0xFFFFFFFFu;
    }
    void TearDown() override
    {
        g_SysGobals.pSceneMeshMng = saved;
        plat::ResetClock();
        meshes.CleanUp();
        textures.CleanUp();
    }
    void Advance(float seconds)
    {
        plat::AdvanceClock(static_cast<uint64_t>(seconds * 1000.0f + 0.5f));
        clock.Run();
    }
    DWORD Refs(DWORD id) { return meshes.GetMeshData(id)->GetRefCount(); }

    SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CTextureMng textures;
    CMeshAniMng meshes;
    CMeshAniMng* saved = nullptr;
    CGameClock clock;
    SActorAttrib attrib;
};

TEST_F(SceneObjMeshTest, SlotsTakeTheirMeshesOnceAndGiveThemBack)
{
    MeshObj obj;
    ASSERT_EQ(obj.SetAttrib(&attrib), S_OK);
    EXPECT_EQ(Refs(vfix::kTriangleMeshID), 1u);
    EXPECT_EQ(Refs(vfix::kThreeFrameMeshID), 1u);
    EXPECT_EQ(obj.GetMeshAni(0), nullptr);  // one frame: no animation
    ASSERT_NE(obj.GetMeshAni(1), nullptr);
    EXPECT_TRUE(obj.GetMeshAni(1)->IsBuilt());
    EXPECT_EQ(obj.GetCurrentMeshIndex(), 0);
    EXPECT_GT(obj.GetNumFaces(), 0);
    EXPECT_EQ(obj.GetMeshAniData(0, static_cast<ENUM_UNIT_MESHTYPE>(0), 0)->GetMeshID(), vfix::kTriangleMeshID);
    EXPECT_EQ(obj.GetMeshAniData(0, static_cast<ENUM_UNIT_MESHTYPE>(1), 0), nullptr);
    EXPECT_EQ(obj.GetMeshAniData(2, static_cast<ENUM_UNIT_MESHTYPE>(0), 0), nullptr);

    // One empty diffuse record per slot and set: state 2 picks the night sets.
    const SSceneObjDiffuseInfo* night = obj.GetDiffuseInfo(1, static_cast<ENUM_UNIT_MESHTYPE>(0), 2);
    const SSceneObjDiffuseInfo* day = obj.GetDiffuseInfo(1, static_cast<ENUM_UNIT_MESHTYPE>(0), 0);
    const SSceneObjDiffuseInfo* dayEffect = obj.GetDiffuseInfo(1, static_cast<ENUM_UNIT_MESHTYPE>(1), 1);
    ASSERT_NE(night, nullptr);
    EXPECT_NE(night, day);
    EXPECT_NE(day, dayEffect);
    EXPECT_EQ(night->m_nMeshContainer, -2);
    EXPECT_EQ(obj.GetDiffuseInfo(2, static_cast<ENUM_UNIT_MESHTYPE>(0), 2), nullptr);

    obj.ReleaseMeshs(obj.GetNumMeshs());
    EXPECT_EQ(obj.GetDiffuseInfo(0, static_cast<ENUM_UNIT_MESHTYPE>(0), 2), nullptr);
    EXPECT_EQ(Refs(vfix::kTriangleMeshID), 0u);
    EXPECT_EQ(Refs(vfix::kThreeFrameMeshID), 0u);
    EXPECT_FALSE(obj.IsHaveMeshAni());
    EXPECT_EQ(obj.GetNumFaces(), 0);

    // A frame move that finds no slots makes them; releasing the object gives them back.
    obj.Build();
    obj.FrameMove();
    EXPECT_EQ(Refs(vfix::kThreeFrameMeshID), 1u);
    obj.Release();
    EXPECT_EQ(Refs(vfix::kThreeFrameMeshID), 0u);
}

TEST_F(SceneObjMeshTest, PlayingAdvancesFramesAndReportsTheStopOnce)
{
    MeshObj obj;
    ASSERT_EQ(obj.SetAttrib(&attrib), S_OK);
    obj.PlayAni(1, ANIPLAY_ONCE, 1.0f, 0.0f);
    EXPECT_EQ(obj.GetCurrentMeshIndex(), 1);
    EXPECT_EQ(obj.GetNumFaces(), obj.GetMeshAniData(1, static_cast<ENUM_UNIT_MESHTYPE>(0), 0)->GetNumFaces(0));
    CMeshAni* ani = obj.GetCurrentAni();
    ASSERT_TRUE(ani->IsPlaying());
    Advance(0.15f);
    obj.FrameMove();
    ASSERT_FALSE(obj.frames.empty());
    EXPECT_EQ(obj.frames[0].first, 0u);
    EXPECT_TRUE(obj.IsPlayAni());
    for (int i = 0; i < 5; ++i)
    {
        Advance(0.2f);
        obj.FrameMove();
    }
    EXPECT_FALSE(ani->IsPlaying());
    EXPECT_EQ(obj.stops, 1);
    EXPECT_FALSE(obj.IsPlayAni());

    // Playing the current slot again rewinds it.
    obj.PlayAni(1, ANIPLAY_LOOP, 1.0f, 0.0f);
    EXPECT_TRUE(ani->IsPlaying());
    EXPECT_EQ(ani->GetFrameIndex(), 0u);

    kvtest::ErrorLogCapture log;
    obj.PlayAni(7, ANIPLAY_LOOP, 1.0f, 0.0f);  // no such slot: index 0, reported
    EXPECT_EQ(obj.GetCurrentMeshIndex(), 0);
    EXPECT_FALSE(ani->IsPlaying());  // the slot left was stopped
    EXPECT_EQ(log.Lines().size(), 1u);
    obj.ReleaseMeshs(obj.GetNumMeshs());
}

TEST_F(SceneObjMeshTest, ShortOrMissingMeshImagesGetNoAnimation)
{
    SActorAttrib none;
    none.m_byNumMeshs = 0;
    MeshObj empty;
    EXPECT_EQ(empty.SetAttrib(&none), S_OK);
    EXPECT_FALSE(empty.IsHaveMeshAni());

    SActorAttrib unknown;
    unknown.m_byNumMeshs = 1;
    unknown.SetMeshID(0, 0, 77);
    unknown.m_dwActorFigureID = 0xFFFFFFFFu;
    MeshObj obj;
    EXPECT_EQ(obj.SetAttrib(&unknown), S_OK);
    EXPECT_EQ(obj.GetMeshAni(0), nullptr);
    obj.ReleaseMeshs(1);
}

TEST(SceneObjMesh, SingPlacesFollowTheHeight)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    TestSceneObj obj;
    struct Case
    {
        int place;
        float y;
    } cases[] = {{0, 0.5f}, {15, 0.5f}, {16, 1.1f}, {17, 0.1f}, {18, 0.0f}, {-1, 0.0f}};
    for (const Case& c : cases)
    {
        const D3DXMATRIX* m = obj.GetSingPlace(c.place);
        EXPECT_FLOAT_EQ(m->_42, c.y) << c.place;
        EXPECT_EQ(m->_41, 0.0f);
        EXPECT_EQ(m->_11, 1.0f);
    }
    EXPECT_EQ(obj.GetSingPlace(3), obj.GetSingPlace(18));

    TestSceneObj face;
    face.SetFaceID(0x1234);
    face.SetHairID(0x1FF);
    EXPECT_EQ(face.GetFaceID(), 0x34u);
    EXPECT_EQ(face.GetHairID(), 0xFFu);
}
}  // namespace
