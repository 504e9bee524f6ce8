#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/siege/Building.h"
#include "objects/world/Cadaver.h"
#include "objects/world/SurfaceObj.h"
#include "system/core/SysGlobals.h"
#include "system/scene/GridObjFormLib.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
class TestCadaver : public CCadaver
{
public:
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t frames) override
    {
        ++deaths;
        return CCadaver::Die(mode, frames);
    }
    using CCadaver::MakeAshes;
    void SetSunk(float sunk) { m_fSunk = sunk; }
    using CSceneObj::SetCurrentMeshIndex;
    int deaths = 0;
};

TEST(Cadaver, DefaultsWithoutARecordAndFromTheRecord)
{
    objtest::World world;
    TestCadaver body;
    ASSERT_EQ(body.Init(nullptr), S_OK);
    EXPECT_FLOAT_EQ(body.GetSinkSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(body.GetSinkDepth(), 2.0f);
    EXPECT_EQ(body.GetDeathMeshIndex(), 1);
    EXPECT_EQ(body.GetBouncesLeft(), 0);
    EXPECT_FALSE(body.IsStopLogic());

    struct Case
    {
        int kind, bounce;
        int bounces, deathMesh;
    } cases[] = {{0, 1, 2, 1}, {0, 0, 0, 0}, {1, 1, 0, 0}};
    for (const Case& c : cases)
    {
        TestCadaver read;
        SCadaverInit init;
        init.m_nCadaverKind = c.kind;
        init.m_bBounce = c.bounce;
        init.m_byAutoDieAfterMeshAni = 1;
        ASSERT_EQ(read.Init(&init), S_OK);
        EXPECT_EQ(read.GetBouncesLeft(), c.bounces) << c.kind << c.bounce;
        EXPECT_EQ(read.GetDeathMeshIndex(), c.deathMesh);
        EXPECT_FALSE(read.IsAutoDieAfterMeshAni());
        EXPECT_FLOAT_EQ(read.GetSinkSpeed(), 0.2f);
    }

    // Fewer than three meshes: no ashes, the body goes.
    TestCadaver twoMeshes;
    twoMeshes.Init(nullptr);
    twoMeshes.MakeAshes();
    EXPECT_TRUE(twoMeshes.IsDead());
}

TEST(Cadaver, ABouncingBodyLandsTwice)
{
    objtest::World world;
    TestCadaver body;
    SCadaverInit init;
    init.m_bBounce = 1;
    init.m_vPos = D3DXVECTOR3(2.0f, 3.0f, 2.0f);
    ASSERT_EQ(body.Init(&init), S_OK);
    float fallSpeed = 0.0f;
    int frames = 0;
    while (body.GetBouncesLeft() == 2 && frames++ < 200)
    {
        fallSpeed = body.GetSpeed()->y;
        world.StepDisplay(20);
        body.BeforeDisplayFrame();
        body.FrameMove();
    }
    ASSERT_EQ(body.GetBouncesLeft(), 1);
    EXPECT_LT(fallSpeed, -5.0f);
    EXPECT_NEAR(body.GetSpeed()->y, fallSpeed * -0.1f, 0.2f);
    EXPECT_GT(body.GetSpeed()->y, 0.0f);
    EXPECT_NEAR(body.GetPos()->y, 0.5f, 0.05f);
    while (body.GetBouncesLeft() == 1 && frames++ < 400)
    {
        world.StepDisplay(20);
        body.BeforeDisplayFrame();
        body.FrameMove();
    }
    EXPECT_EQ(body.GetBouncesLeft(), 0);
    EXPECT_FLOAT_EQ(body.GetSpeed()->y, 0.0f);
    EXPECT_FALSE(body.IsMoving());
}

TEST(Cadaver, MapRecord)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    TestCadaver body;
    body.Init(nullptr);
    const auto surfacePart = kvtest::Store(
        [&](CBXArchive& ar)
        {
            body.CSurfaceObj::Serialize(ar);
            return 0;
        });
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            body.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.raw(surfacePart.data(), surfacePart.size()).u32(2).i32(0).f32(0.5f).f32(2.0f).f32(0.0f).u8(0).u8(1);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    kvtest::Bytes old;
    old.raw(surfacePart.data(), surfacePart.size()).u32(1).u8(0xEE);
    TestCadaver read;
    const auto result = kvtest::Load(old.vec(),
                                     [&](CBXArchive& ar)
                                     {
                                         read.Serialize(ar);
                                         return 0;
                                     });
    EXPECT_EQ(result.consumed, static_cast<int64_t>(old.size() - 1));

    CGameObjBuilder builder;
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.NewObj(obj, 2003), S_OK);
    EXPECT_NE(dynamic_cast<CCadaver*>(obj), nullptr);
    builder.DeleteObj(obj);
}
}  // namespace

namespace
{
// Objects of the type in the scene.
int CountInScene(CScene& scene, int type)
{
    scene.ApplyInsertAndRemoveInMng();
    int n = 0;
    scene.ForEachObj([&](CSceneObj* obj) { n += obj->GetObjType() == type ? 1 : 0; });
    return n;
}

TEST(BurningCadaver, SparksEveryIntervalOnlyWhileVisible)
{
    objtest::World world;
    CGameObjBuilder builder;
    struct Case
    {
        int bounce;
        bool visible;
        float interval;
    } cases[] = {{1, true, 0.075f}, {0, true, 0.15f}, {1, false, 0.075f}};
    for (const Case& c : cases)
    {
        const int before = CountInScene(world.Scene(), 2000);
        CBurningCadaver body;
        SBurningCadaverInit init;
        init.m_bBounce = c.bounce;
        ASSERT_EQ(body.Init(&init), S_OK);
        world.Place(&body, 4.0f, 4.0f);
        body.SetPos(4.0f, 100.0f, 4.0f, 1);
        EXPECT_FLOAT_EQ(body.GetSparkTimer(), c.interval);
        // 1.2 s in frames of 10 ms: the timer restarts one frame after it runs out.
        for (int frame = 0; frame < 120; ++frame)
        {
            world.StepDisplay(10);
            body.BeforeDisplayFrame();
            body.SetVisibled(c.visible ? 1 : 0);
            body.FrameMove();
        }
        const int born = CountInScene(world.Scene(), 2000) - before;
        const int want = c.visible ? static_cast<int>(1.2f / (c.interval + 0.01f)) : 0;
        EXPECT_NEAR(born, want, 1) << c.bounce << c.visible;
        g_CRTable.RemoveCmdReceiver(body.GetCRID());
    }
    world.DeleteBuiltObjs(builder);
}

class SparkingBody : public CBurningCadaver
{
public:
    using CBurningCadaver::BirthOneSpark;
};

// The sparks (type 2000) in the scene.
std::vector<CSurfaceObj*> SparksIn(CScene& scene)
{
    scene.ApplyInsertAndRemoveInMng();
    std::vector<CSurfaceObj*> out;
    scene.ForEachObj(
        [&](CSceneObj* obj)
        {
            if (obj->GetObjType() == 2000) out.push_back(dynamic_cast<CSurfaceObj*>(obj));
        });
    return out;
}

// A body that no longer bounces (and has no death animation) sparks from one point one unit
// ahead of where the first spark was asked for; a bouncing body sparks where it is asked.
TEST(BurningCadaver, SparksComeFromThePointAheadChosenOnce)
{
    objtest::World world;
    CGameObjBuilder builder;
    for (int bounce : {0, 1})
    {
        const size_t before = SparksIn(world.Scene()).size();
        SparkingBody body;
        SBurningCadaverInit init;
        init.m_bBounce = bounce;
        ASSERT_EQ(body.Init(&init), S_OK);
        world.Place(&body, 4.0f, 4.0f);
        body.SetDir(0.5f, 1);
        ASSERT_EQ(body.BirthOneSpark(D3DXVECTOR3(4.0f, 2.0f, 4.0f)), S_OK);
        ASSERT_EQ(body.BirthOneSpark(D3DXVECTOR3(6.0f, 3.0f, 6.0f)), S_OK);
        const std::vector<CSurfaceObj*> sparks = SparksIn(world.Scene());
        ASSERT_EQ(sparks.size(), before + 2) << bounce;
        const D3DXVECTOR3 ahead(4.0f + std::cos(1.5707964f - 0.5f), 2.0f, 4.0f + std::sin(1.5707964f - 0.5f));
        const D3DXVECTOR3 want[2] = {bounce ? D3DXVECTOR3(4.0f, 2.0f, 4.0f) : ahead,
                                     bounce ? D3DXVECTOR3(6.0f, 3.0f, 6.0f) : ahead};
        std::vector<D3DXVECTOR3> got;
        for (size_t i = before; i < sparks.size(); ++i)
        {
            ASSERT_NE(sparks[i], nullptr);
            got.push_back(*sparks[i]->GetPos());
            EXPECT_EQ(sparks[i]->GetGhostObjType(), 1);
            EXPECT_NEAR(sparks[i]->GetSpeed()->y, 0.1f, 1e-5f);
            EXPECT_GE(sparks[i]->GetScalingRef(), 0.6f);
            EXPECT_LE(sparks[i]->GetScalingRef(), 1.0f);
        }
        for (const D3DXVECTOR3& w : want)
            EXPECT_TRUE(std::any_of(got.begin(), got.end(),
                                    [&](const D3DXVECTOR3& g)
                                    { return std::fabs(g.x - w.x) < 1e-4f && std::fabs(g.z - w.z) < 1e-4f; }))
                << bounce << " " << w.x << "," << w.z;
        g_CRTable.RemoveCmdReceiver(body.GetCRID());
    }
    world.DeleteBuiltObjs(builder);
}

TEST(BurningCadaver, AshesDieSevenToTenSecondsLater)
{
    objtest::World world;
    for (int i = 0; i < 20; ++i)
    {
        CBurningCadaver body;
        ASSERT_EQ(body.Init(nullptr), S_OK);
        ASSERT_NE(body.GetCurrentMeshIndex(), body.GetDeathMeshIndex());
        world.StepDisplay(10);
        body.BeforeDisplayFrame();
        body.FrameMove();
        EXPECT_TRUE(body.IsAutoDieAfterTimeEnabled());
        EXPECT_GE(body.GetAutoDieTime(), 7.0f);
        EXPECT_LE(body.GetAutoDieTime(), 10.0f);
    }
}

TEST(VehicleCadaver, SinksAStepAFrameThenGoes)
{
    objtest::World world;
    CVehicleCadaver wreck;
    ASSERT_EQ(wreck.Init(nullptr), S_OK);
    wreck.SetPos(3.0f, 2.0f, 3.0f, 1);
    world.StepDisplay(10);
    wreck.BeforeDisplayFrame();
    wreck.FrameMove();
    EXPECT_FLOAT_EQ(wreck.GetPos()->y, 2.0f);
    wreck.OnMeshAniStoped();
    EXPECT_TRUE(wreck.IsSinking());
    int frames = 0;
    while (!wreck.IsDead() && frames < 2000)
    {
        world.StepDisplay(10);
        wreck.BeforeDisplayFrame();
        wreck.FrameMove();
        ++frames;
    }
    EXPECT_NEAR(frames, 801, 1);
    EXPECT_NEAR(wreck.GetPos()->y, 2.0f - 1.2f, 0.01f);
}

TEST(RemainsRecords, EachClassAfterTheCadaver)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    auto store = [](CSceneObj& obj, auto base)
    {
        return std::make_pair(kvtest::Store(
                                  [&](CBXArchive& ar)
                                  {
                                      base(ar);
                                      return 0;
                                  }),
                              kvtest::Store(
                                  [&](CBXArchive& ar)
                                  {
                                      obj.Serialize(ar);
                                      return 0;
                                  }));
    };
    CBurningCadaver burning;
    burning.Init(nullptr);
    auto [burningBase, burningBytes] = store(burning, [&](CBXArchive& ar) { burning.CCadaver::Serialize(ar); });
    kvtest::Bytes want;
    want.raw(burningBase.data(), burningBase.size()).u32(1).f32(-1.0f).f32(0.0f).f32(0.0f);
    EXPECT_EQ(kvtest::Hex(burningBytes), kvtest::Hex(want));

    CTreeCadaver tree;
    tree.Init(nullptr);
    auto [treeBase, treeBytes] = store(tree, [&](CBXArchive& ar) { tree.CCadaver::Serialize(ar); });
    kvtest::Bytes wantTree;
    wantTree.raw(treeBase.data(), treeBase.size()).u32(1);
    EXPECT_EQ(kvtest::Hex(treeBytes), kvtest::Hex(wantTree));

    CVehicleCadaver wreck;
    wreck.Init(nullptr);
    wreck.OnMeshAniStoped();
    auto [wreckBase, wreckBytes] = store(wreck, [&](CBXArchive& ar) { wreck.CCadaver::Serialize(ar); });
    kvtest::Bytes wantWreck;
    wantWreck.raw(wreckBase.data(), wreckBase.size()).u32(2).i32(1);
    EXPECT_EQ(kvtest::Hex(wreckBytes), kvtest::Hex(wantWreck));

    // A version-1 wreck ends after its version.
    kvtest::Bytes old;
    old.raw(wreckBase.data(), wreckBase.size()).u32(1).u8(0xEE);
    CVehicleCadaver read;
    const auto result = kvtest::Load(old.vec(),
                                     [&](CBXArchive& ar)
                                     {
                                         read.Serialize(ar);
                                         return 0;
                                     });
    EXPECT_EQ(result.consumed, static_cast<int64_t>(old.size() - 1));
    EXPECT_FALSE(read.IsSinking());

    CGameObjBuilder builder;
    struct Row
    {
        int type;
        bool (*is)(CSceneObj*);
    } rows[] = {{2004, [](CSceneObj* o) { return dynamic_cast<CBurningCadaver*>(o) != nullptr; }},
                {2005, [](CSceneObj* o) { return dynamic_cast<CVehicleCadaver*>(o) != nullptr; }},
                {2006, [](CSceneObj* o) { return dynamic_cast<CTreeCadaver*>(o) != nullptr; }}};
    for (const Row& row : rows)
    {
        CSceneObj* obj = nullptr;
        ASSERT_EQ(builder.NewObj(obj, row.type), S_OK) << row.type;
        EXPECT_TRUE(row.is(obj)) << row.type;
        EXPECT_EQ(obj->GetObjType(), row.type);
        builder.DeleteObj(obj);
    }
}

TEST(TreeCadaver, FormIdFromTheRecord)
{
    objtest::World world;
    CTreeCadaver fallen;
    ASSERT_EQ(fallen.Build(), S_OK);
    EXPECT_EQ(fallen.GetFormEffectID(), -1);
    STreeCadaverInit init;
    init.m_byNumMeshs = 1;
    init.m_dwMeshID[0] = 77;
    ASSERT_EQ(fallen.Init(&init), S_OK);
    EXPECT_EQ(fallen.GetFormEffectID(), 77);
}

TEST(TreeCadaver, TheFallLeavesADeadGridObjectOfTheTreesForm)
{
    objtest::World world;
    CGameObjBuilder builder;
    CGridObjFormLib lib;
    lib.New();
    SGridObjForm form;
    form.m_dwID = 4;
    form.m_dwTRESSID[0] = 77;
    lib.AddForm(&form);

    struct Case
    {
        uint32_t effect;
        DWORD formID;
    } cases[] = {{77, 4}, {78, 0xFFFFFFFFu}};
    for (const Case& c : cases)
    {
        const int before = CountInScene(world.Scene(), 0);
        CTreeCadaver fallen;
        STreeCadaverInit init;
        init.m_byNumMeshs = 1;
        init.m_dwMeshID[0] = c.effect;
        ASSERT_EQ(fallen.Init(&init), S_OK);
        world.Place(&fallen, 6.0f, 10.0f);
        fallen.SetDir(3.1415927f, 1);
        fallen.OnMeshAniStoped();
        EXPECT_TRUE(fallen.IsDead());
        ASSERT_EQ(CountInScene(world.Scene(), 0), before + 1) << c.effect;
        CBuilding* grid = nullptr;
        world.Scene().ForEachObj(
            [&](CSceneObj* obj)
            {
                if (obj->GetObjType() == 0 && obj->GetPos()->z == 10.0f) grid = dynamic_cast<CBuilding*>(obj);
            });
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->IsDead());
        EXPECT_EQ(grid->GetGridObjDir(), 2);
        EXPECT_FLOAT_EQ(grid->GetPos()->x, 6.0f);
        EXPECT_EQ(grid->GetFormID(0), c.formID) << c.effect;
        g_CRTable.RemoveCmdReceiver(fallen.GetCRID());
        fallen.OutFromMap(&world.Map());
    }
    world.DeleteBuiltObjs(builder);
}

// A body whose ashes slot has no mesh of its own, sampled at (512, 312): a point the red
// fixture triangle covers only in its last frame (moved right by two frame steps).
TEST(Cadaver, RisingAshesKeepTheLastDeathFrameBeneathThem)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
    ASSERT_TRUE(vfix::WriteMeshIndex(dir.Path()));
    CTextureMng textures;
    CMeshAniMng meshes;
    ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
    ASSERT_EQ(meshes.Load(dir.File(vfix::kMeshIndexName).c_str(), 0, 1, 1, 1), S_OK);
    meshes.SetTextureMng(&textures);
    CMeshAniMng* savedMeshes = g_SysGobals.pSceneMeshMng;
    g_SysGobals.pSceneMeshMng = &meshes;
    objtest::World world;
    IDirect3DDevice8* d = vantor.Device();
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    d->SetTransform(D3DTS_VIEW, &identity);
    d->SetTransform(D3DTS_PROJECTION, &identity);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);

    const struct
    {
        int kind;
        float sunk;
        bool shown;
    } cases[] = {
        {0, 0.0f, true},
        {0, 0.05f, true},  // lowered, still over the middle
        {0, 2.0f, false},  // sunk to the depth
        {1, 0.0f, false},  // a body that never turns to ashes
    };
    for (const auto& c : cases)
    {
        TestCadaver body;
        SCadaverInit init;
        init.m_nCadaverKind = c.kind;
        init.m_fSinkDepth = 2.0f;
        init.m_byNumMeshs = 3;
        for (int i = 0; i < 3; ++i) init.m_dwMeshType[i] = 0;
        init.m_dwMeshID[0] = init.m_dwMeshID[1] = vfix::kThreeFrameMeshID;
        init.m_dwMeshID[2] = 0xFFFFFFFFu;
        ASSERT_EQ(body.Init(&init), S_OK);
        body.SetScene(&world.Scene());
        body.SetCurrentMeshIndex(CCadaver::kAshesMesh);
        body.SetSunk(c.sunk);
        body.BeforeDisplayFrame();
        d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        d->BeginScene();
        body.Render(d);
        d->EndScene();
        const std::vector<uint32_t> px = kvtest::ReadBackBuffer(d);
        EXPECT_EQ(kvtest::Channel(px[size_t(312) * 640 + 512], 16) > 200, c.shown) << c.kind << " " << c.sunk;
        body.SetScene(nullptr);
    }
    g_SysGobals.pSceneMeshMng = savedMeshes;
    meshes.CleanUp();
    textures.CleanUp();
}
}  // namespace
