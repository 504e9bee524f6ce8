#include "system/actor/GraphicEffectPlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "../sceneobj/test_scene_obj.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "tress/TressEffectLib.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/EffectFixture.h"

namespace
{
using systest::SceneRunModeScope;

constexpr DWORD kPlayerFixtureID = 5;
constexpr DWORD kPlayerEveryKindID = 6;

// An effect library holding the fixture effect and the effect of every key kind.
struct PlayerEffectLibrary
{
    PlayerEffectLibrary()
    {
        EXPECT_EQ(lib.Create(dir.File("fx.idx").c_str(), "", 1), S_OK);
        Add("fixture.fx", vfix::FixtureEffect(), kPlayerFixtureID);
        Add("every.fx", vfix::EveryKindEffect(), kPlayerEveryKindID);
    }
    void Add(const char* name, const vfix::EffectDesc& desc, DWORD id)
    {
        ASSERT_TRUE(vfix::WriteEffectFile(dir.Path(), name, desc));
        DWORD got = 0;
        EXPECT_EQ(lib.Import(dir.File(name).c_str(), &got, id), S_OK);
    }
    kvtest::TempDir dir;
    CTressEffectLib lib;
};

// A parent whose attachment point 3 stands one unit above its origin.
class PlacedSceneObj : public systest::TestSceneObj
{
public:
    PlacedSceneObj() { D3DXMatrixTranslation(&place, 0, 1, 0); }
    const D3DXMATRIX* GetSingPlace(int singPlace) const override { return singPlace == 3 ? &place : nullptr; }
    D3DXMATRIX place;
};

// A map that records what it is asked.
class AltitudeMap : public CGameMap
{
public:
    float GetAltitude(float x, float z, DWORD flags) override
    {
        askedFlags = flags;
        return x + z;
    }
    DWORD askedFlags = 0;
};

TEST(GraphicEffectPlayer, AttachmentKindsBySingPlace)
{
    struct Case
    {
        int place;
        DWORD kind;
    };
    for (const Case& c : {Case{4, 2}, Case{6, 2}, Case{5, 3}, Case{7, 3}, Case{0, 1}, Case{3, 1}, Case{8, 1},
                          Case{18, 1}, Case{19, 0xFFFFFFFFu}, Case{-1, 0xFFFFFFFFu}})
        EXPECT_EQ(CGraphicEffectPlayer::AttachKindOfSingPlace(c.place), c.kind) << c.place;

    PlayerEffectLibrary fx;
    CGraphicEffectPlayer player;
    SGEPlayerInit init;
    init.m_dwEffectID = kPlayerFixtureID;
    init.m_nSingPlace = 6;
    ASSERT_EQ(player.Build(&init, 0, nullptr), S_OK);
    EXPECT_EQ(player.GetAttachKind(), 2u);
    EXPECT_EQ(player.GetBuildFlag(), 1);
    init.m_nSingPlace = 19;
    ASSERT_EQ(player.Build(&init, 0, nullptr), S_OK);
    EXPECT_EQ(player.GetAttachKind(), 0xFFFFFFFFu);

    EXPECT_EQ(player.Build(nullptr, 0, nullptr), E_FAIL);
    EXPECT_EQ(player.IsStopped(), 1);
    EXPECT_EQ(player.GetSingPlace(), -1);
    EXPECT_EQ(player.GetRootMatrix()->_41, 0.0f);
}

TEST(GraphicEffectPlayer, RootMatricesOfBuildAndBuildE)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    PlayerEffectLibrary fx;
    PlacedSceneObj parent;
    const DWORD crid = CRTable_RegisterClientType(&parent);
    ASSERT_NE(crid, 0xFFFFFFFFu);
    parent.SetPos(2.0f, 0.0f, 3.0f, 1);
    parent.SetScalingRef(2.0f);

    SGEPlayerInit init;
    init.m_dwEffectID = kPlayerFixtureID;
    D3DXMatrixTranslation(&init.m_matRoot, 7, 8, 9);
    init.m_nSingPlace = 3;
    init.m_dwParentCRID = crid;

    // Link type 0: the given root.
    CGraphicEffectPlayer still;
    ASSERT_EQ(still.Build(&init, 0, nullptr), S_OK);
    EXPECT_EQ(still.GetRootMatrix()->_41, 7.0f);

    // Linked without incept yaw: attachment point × (scaling × the parent's place).
    init.m_nLinkType = 2;
    CGraphicEffectPlayer placed;
    ASSERT_EQ(placed.Build(&init, 0, nullptr), S_OK);
    EXPECT_EQ(placed.GetRootMatrix()->_11, 2.0f);
    EXPECT_EQ(placed.GetRootMatrix()->_41, 2.0f);
    EXPECT_EQ(placed.GetRootMatrix()->_42, 2.0f);  // one unit up, scaled by 2
    EXPECT_EQ(placed.GetRootMatrix()->_43, 3.0f);

    // With incept yaw: attachment point × the parent's root matrix.
    init.m_bInceptYaw = 1;
    CGraphicEffectPlayer turning;
    ASSERT_EQ(turning.Build(&init, 0, nullptr), S_OK);
    D3DXMATRIX want;
    D3DXMatrixMultiply(&want, &parent.place, parent.GetRootMatrix());
    EXPECT_EQ(*turning.GetRootMatrix(), want);

    // No parent under the CRID: the given root.
    init.m_dwParentCRID = crid + 1000;
    CGraphicEffectPlayer orphan;
    ASSERT_EQ(orphan.Build(&init, 0, nullptr), S_OK);
    EXPECT_EQ(orphan.GetRootMatrix()->_42, 8.0f);

    // BuildE without a skeleton animation keeps the given root and queues nothing.
    CGraphicEffectPlayer onSkeleton;
    ASSERT_EQ(onSkeleton.BuildE(&init, nullptr, 3, nullptr), S_OK);
    EXPECT_EQ(onSkeleton.GetRootMatrix()->_43, 9.0f);
    EXPECT_EQ(onSkeleton.GetBuildFlag(), 3);
    EXPECT_EQ(onSkeleton.GetAttachKind(), 0xFFFFFFFFu);
    CRTable_Unregister(&parent);
}

TEST(GraphicEffectPlayer, MissingResourcesAreQueuedOnTheWorkerAndSubmittedOnce)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    PlayerEffectLibrary fx;
    CSceneMng scenes;
    CTextureMng textures;
    CMeshAniMng meshes;
    CTextureMng* savedTextures = g_SysGobals.pEffectTexMng;
    CMeshAniMng* savedMeshes = g_SysGobals.pEffectMeshMng;
    g_SysGobals.pEffectTexMng = &textures;
    g_SysGobals.pEffectMeshMng = &meshes;

    SGEPlayerInit init;
    init.m_dwEffectID = kPlayerEveryKindID;
    CGraphicEffectPlayer player;
    ASSERT_EQ(player.Build(&init, 0, nullptr), S_OK);
    CSceneLoadingWorker* worker = scenes.GetLoadingWorker();
    EXPECT_EQ(worker->GetNumSubmits(), 1u);
    ASSERT_EQ(worker->GetNumQueued(), 3u);
    struct Want
    {
        ENUM_SCENE_WORKER_TASK kind;
        DWORD id;
        int32_t mng;
    };
    for (const Want& w : {Want{SCENE_WORKER_TASK_LOAD_TEXTURE, 7, 1}, Want{SCENE_WORKER_TASK_LOAD_TEXTURE, 9, 1},
                          Want{SCENE_WORKER_TASK_LOAD_TRESS, 40, 0}})
    {
        const CSceneLoadingWorker::TaskPtr task = worker->PopTask();
        ASSERT_EQ(task->GetTaskType(), w.kind);
        if (w.kind == SCENE_WORKER_TASK_LOAD_TEXTURE)
        {
            const auto* t = static_cast<const SLoadTextureTask*>(task.get());
            EXPECT_EQ(t->m_dwTextureID, w.id);
            EXPECT_EQ(t->m_eMngID, w.mng);
            EXPECT_EQ(t->m_pTextureMng, g_SysGobals.pEffectTexMng);
            EXPECT_EQ(t->m_dwRequests, 1u);
        }
        else
        {
            const auto* t = static_cast<const SLoadTressTask*>(task.get());
            EXPECT_EQ(t->m_dwResourceID, w.id);
            EXPECT_EQ(t->m_eMngID, w.mng);
            EXPECT_EQ(t->m_pMeshMng, g_SysGobals.pEffectMeshMng);
            EXPECT_EQ(t->m_dwRequests, 1u);
        }
    }

    // An unknown effect queues nothing; the server queues nothing.
    init.m_dwEffectID = 99;
    EXPECT_EQ(player.Build(&init, 0, nullptr), E_FAIL);
    EXPECT_EQ(worker->GetNumQueued(), 0u);
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    init.m_dwEffectID = kPlayerEveryKindID;
    EXPECT_EQ(player.Build(&init, 0, nullptr), S_OK);
    EXPECT_EQ(worker->GetNumQueued(), 0u);
    EXPECT_EQ(worker->GetNumSubmits(), 1u);
    EXPECT_EQ(worker->PushLoadTextureTask(1, static_cast<ENUM_SCENE_WORKER_TEX_MNG_ID>(3), 0), E_FAIL);
    EXPECT_EQ(worker->GetNumQueued(), 0u);

    g_SysGobals.pEffectTexMng = savedTextures;
    g_SysGobals.pEffectMeshMng = savedMeshes;
}

TEST(GraphicEffectPlayer, DelayCountsFromTheStartAndMovesIt)
{
    kvtest::HeadlessVantor vantor;
    PlayerEffectLibrary fx;
    SGEPlayerInit init;
    init.m_dwEffectID = kPlayerFixtureID;
    init.m_fDelay = 0.5f;
    CGraphicEffectPlayer player;
    ASSERT_EQ(player.Build(&init, 0, vantor.Device()), S_OK);
    ASSERT_EQ(player.Play(10.0f), S_OK);
    const D3DXMATRIX world = *player.GetRootMatrix();
    for (float t : {10.2f, 10.5f})
    {
        player.FrameMove(t);
        EXPECT_EQ(player.IsDelayed(), 1) << t;
        EXPECT_EQ(player.Render(vantor.Device(), &world, nullptr), 0) << t;
    }
    player.FrameMove(10.6f);
    EXPECT_EQ(player.IsDelayed(), 0);
    EXPECT_EQ(player.GetStartTime(), 10.6f);
    EXPECT_EQ(player.GetElapsed(), 0.0f);
    player.FrameMove(11.0f);
    EXPECT_EQ(player.IsStopped(), 0);
    EXPECT_NEAR(player.GetElapsed(), 0.4f, 1e-5f);

    // Drawing follows r_RenderEffect.
    const BOOL saved = g_CfgMirvane.m_Graphic.r_RenderEffect;
    g_CfgMirvane.m_Graphic.r_RenderEffect = 0;
    EXPECT_EQ(player.Render(vantor.Device(), &world, nullptr), 0);
    EXPECT_EQ(player.Render(vantor.Device(), nullptr, nullptr), 0);
    g_CfgMirvane.m_Graphic.r_RenderEffect = 1;
    EXPECT_EQ(player.Render(vantor.Device(), nullptr, nullptr), S_OK);
    g_CfgMirvane.m_Graphic.r_RenderEffect = saved;
}

TEST(GraphicEffectPlayer, DrawsOnPixelsOnlyWithRenderEffectOn)
{
    PlayerEffectLibrary fx;
    kvtest::PixelDevice dev;
    SGEPlayerInit init;
    init.m_dwEffectID = kPlayerFixtureID;
    CGraphicEffectPlayer player;
    ASSERT_EQ(player.Build(&init, 0, dev.Device()), S_OK);
    ASSERT_EQ(player.Play(0.0f), S_OK);
    player.FrameMove(0.1f);
    const BOOL saved = g_CfgMirvane.m_Graphic.r_RenderEffect;
    // Identity root, view and projection: the red billboard covers the middle of the target.
    for (BOOL on : {0, 1})
    {
        g_CfgMirvane.m_Graphic.r_RenderEffect = on;
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        dev->BeginScene();
        EXPECT_EQ(player.Render(dev.Device(), nullptr, nullptr), on ? S_OK : 0);
        dev->EndScene();
        EXPECT_TRUE(
            kvtest::ColorNear(dev.Pixel(16, 16), on ? vfix::FixtureEffectValues::kBillboardColor : 0xFF000000u, 2))
            << on;
        EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(2, 2), 0xFF000000u, 0)) << on;
    }
    g_CfgMirvane.m_Graphic.r_RenderEffect = saved;
}

TEST(GraphicEffectPlayer, GroundShakeAndSoundRequests)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CGraphicEffectPlayer player;
    D3DXMATRIX root;
    D3DXMatrixTranslation(&root, 1, 4.5f, 2);
    player.SetRootMatrix(&root);
    EXPECT_EQ(player.GetAltitude(1, 2, 1, 1), 4.5f);  // no map: the root's height

    CSceneMng scenes;
    AltitudeMap map;
    CScene scene;
    scene.SetIdentity(1, &map);
    ASSERT_EQ(scenes.Build(1), S_OK);
    ASSERT_EQ(scenes.SetScene(0, &scene), S_OK);
    scenes.SetCurrentSceneIndex(0);
    struct Case
    {
        int a, b;
        DWORD flags;
    };
    for (const Case& c : {Case{1, 1, 7}, Case{1, 0, 6}, Case{0, 1, 1}, Case{0, 0, 0}})
    {
        EXPECT_EQ(player.GetAltitude(3, 4, c.a, c.b), 7.0f);
        EXPECT_EQ(map.askedFlags, c.flags) << c.a << c.b;
    }
    scenes.SetCurrentSceneIndex(CSceneMng::kNoScene);

    EXPECT_EQ(player.PlayEffectSound(77, 1), 1);

    player.MakeEarthQuake(0.5f, 1.5f, 2.5f, 3.5f);  // no camera: nothing
    CGameEye eye;
    player.MakeEarthQuake(0.5f, 1.5f, 2.5f, 3.5f);
    ASSERT_EQ(eye.IsShocking(), 1);
    EXPECT_EQ(eye.GetShockAmplitude(), 0.5f);
    EXPECT_EQ(eye.GetShockDuration(), 2.5f);
    EXPECT_EQ(eye.GetShockHalfPeriod(), 0.5f / 1.5f);
    CGameEye second;
    EXPECT_EQ(CGameEye::s_pGameEye, &eye);
    second.Shock(1, 0, 1);
    EXPECT_EQ(second.IsShocking(), 0);
}
}  // namespace
