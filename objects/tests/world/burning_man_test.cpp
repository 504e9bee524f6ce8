#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/siege/GridObj.h"
#include "objects/world/BurningMan.h"
#include "system/actor/ActorAttrib.h"
#include "system/core/SysGlobals.h"
#include "system/scene/map/MapBlock.h"
#include "system/scene/map/MapUnit.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
class TestBurningMan : public CBurningMan
{
public:
    using CBurningMan::LifeStep;
};

// A walkable grid object that says a unit on it falls off.
class FallingGridObj : public CGridObj
{
public:
    FallingGridObj() { m_nObjType = 5; }
    int IsCanWalkOn() const override { return 1; }
    int GetFallPara(CDynamicObj*, float* angle, D3DXVECTOR3* dir, D3DXVECTOR3* target) override
    {
        ++asked;
        if (angle) *angle = 1.25f;
        if (dir) *dir = D3DXVECTOR3(0.3f, 0.1f, 0.4f);
        if (target) *target = D3DXVECTOR3(5.0f, 6.0f, 7.0f);
        return 1;
    }
    int asked = 0;
};

int BurningCountInScene(CScene& scene, int type)
{
    scene.ApplyInsertAndRemoveInMng();
    int n = 0;
    scene.ForEachObj([&](CSceneObj* obj) { n += obj->GetObjType() == type ? 1 : 0; });
    return n;
}

TEST(BurningMan, LifeFromTheRecordOrFourSecondsAndTheMapRecord)
{
    objtest::World world(8);
    TestBurningMan plain;
    ASSERT_EQ(plain.Init(nullptr), S_OK);
    EXPECT_FLOAT_EQ(plain.GetLifeTime(), 4.0f);
    EXPECT_FLOAT_EQ(plain.GetSparkTimer(), 0.15f);
    SBurningManInit init;
    init.m_fLifeTime = 2.5f;
    TestBurningMan short_;
    ASSERT_EQ(short_.Init(&init), S_OK);
    EXPECT_FLOAT_EQ(short_.GetLifeTime(), 2.5f);

    const auto dynamicPart = kvtest::Store(
        [&](CBXArchive& ar)
        {
            short_.CDynamicObj::Serialize(ar);
            return 0;
        });
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            short_.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.raw(dynamicPart.data(), dynamicPart.size()).u32(1).f32(2.5f);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));
    TestBurningMan read;
    kvtest::Load(want.vec(),
                 [&](CBXArchive& ar)
                 {
                     read.Serialize(ar);
                     return 0;
                 });
    EXPECT_FLOAT_EQ(read.GetLifeTime(), 2.5f);

    CGameObjBuilder builder;
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.NewObj(obj, 1155), S_OK);
    EXPECT_NE(dynamic_cast<CBurningMan*>(obj), nullptr);
    builder.DeleteObj(obj);

    // Without mesh 1 there is no body to leave.
    EXPECT_EQ(plain.CreateBody(static_cast<ENUM_UNITDEATHMODE>(0)), E_FAIL);
}

TEST(BurningMan, RunsAboutUntilItsLifeIsSpent)
{
    objtest::World world(8);
    TestBurningMan man;
    ASSERT_EQ(man.Init(nullptr), S_OK);
    world.Place(&man, 16.5f, 16.5f);
    // Each frame from idle draws a target within 4 units of the figure's unit.
    int frames = 0;
    bool moved = false;
    while (man.IsLiving() && frames < 40)
    {
        const float x = man.GetPos()->x, z = man.GetPos()->z;
        const bool wasIdle = man.IsIdle();
        world.Step(250);
        man.LogicFrame();
        ++frames;
        if (wasIdle && man.IsFollowingPath())
        {
            moved = true;
            EXPECT_LE(std::abs(man.GetDestX() - (std::floor(x) + 0.5f)), 4.0f);
            EXPECT_LE(std::abs(man.GetDestZ() - (std::floor(z) + 0.5f)), 4.0f);
        }
    }
    EXPECT_TRUE(moved);
    // Four seconds in frames of 0.25 s (the first frame may be cut short by the clock).
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 17);
    EXPECT_TRUE(man.IsDead());
    g_CRTable.RemoveCmdReceiver(man.GetCRID());
}

TEST(BurningMan, DiesWhenBlockedUnreachableOrFalling)
{
    objtest::World world(4);
    {
        TestBurningMan waiting;
        waiting.Init(nullptr);
        world.Place(&waiting, 6.5f, 6.5f);
        waiting.SetDynamicState(CDynamicObj::kStateWaiting);
        waiting.LifeStep();
        EXPECT_TRUE(waiting.IsDead());
        g_CRTable.RemoveCmdReceiver(waiting.GetCRID());
    }
    {
        TestBurningMan falling;
        falling.Init(nullptr);
        world.Place(&falling, 6.5f, 6.5f);
        FallingGridObj grid;
        grid.GetMBInfo().ResetCount(1);
        world.Map().GetSafeBlock(6.5f, 6.5f)->AttachObj(&grid, world.Map().GetSafeBlockID(6.5f, 6.5f), 0);
        world.Map().GetSafeMU(6.5f, 6.5f)->SetGroundTypeID(5);
        falling.LifeStep();
        EXPECT_EQ(grid.asked, 2);  // the fall test, then the body's heading
        EXPECT_TRUE(falling.IsDead());
        grid.GetMBInfo().Unlink(0);
        world.Map().GetSafeMU(6.5f, 6.5f)->SetGroundTypeID(0);
        g_CRTable.RemoveCmdReceiver(falling.GetCRID());
    }
    {
        TestBurningMan walledIn;
        walledIn.Init(nullptr);
        world.Place(&walledIn, 6.5f, 6.5f);
        for (DWORD i = 0; i < world.Map().GetNumUnits(); ++i) world.Map().GetSafeMU(i)->SetFlag(0);
        walledIn.LifeStep();
        EXPECT_TRUE(walledIn.IsDead());
        g_CRTable.RemoveCmdReceiver(walledIn.GetCRID());
    }
}

TEST(BurningMan, SparksEveryIntervalOnlyWhileVisible)
{
    objtest::World world(4);
    CGameObjBuilder builder;
    for (const bool visible : {true, false})
    {
        const int before = BurningCountInScene(world.Scene(), 2000);
        TestBurningMan man;
        man.Init(nullptr);
        world.Place(&man, 6.5f, 6.5f);
        // 1.2 s in frames of 10 ms: the timer restarts one frame after it runs out.
        for (int frame = 0; frame < 120; ++frame)
        {
            world.StepDisplay(10);
            man.BeforeDisplayFrame();
            man.SetVisibled(visible ? 1 : 0);
            man.FrameMove();
        }
        const int born = BurningCountInScene(world.Scene(), 2000) - before;
        EXPECT_NEAR(born, visible ? 7 : 0, 1) << visible;
        g_CRTable.RemoveCmdReceiver(man.GetCRID());
    }
    world.DeleteBuiltObjs(builder);
}

// The remains take the figure's meshes: body and ashes (slots 1 and 3) with their effect
// meshes, and slot 2 as a third mesh when the figure has it.
TEST(BurningMan, TheRemainsTakeTheFiguresMeshIDs)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
    std::vector<vfix::IndexEntry> entries;
    for (uint32_t id : {11u, 12u, 13u, 21u, 23u})
        entries.push_back({id, "m" + std::to_string(id) + ".msh", vfix::TriangleMesh()});
    ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), "Meshes.idx", vfix::IndexLibFile(entries)));
    CTextureMng textures;
    CMeshAniMng meshes;
    ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
    ASSERT_EQ(meshes.Load(dir.File("Meshes.idx").c_str(), 0, 1, 1, 1), S_OK);
    meshes.SetTextureMng(&textures);
    CMeshAniMng* savedMeshes = g_SysGobals.pSceneMeshMng;
    g_SysGobals.pSceneMeshMng = &meshes;

    objtest::World world(4);
    CGameObjBuilder builder;
    const struct
    {
        bool full;
        std::vector<std::pair<int32_t, int32_t>> ids;
    } cases[] = {
        {true, {{11, 21}, {13, 23}, {12, -1}}}, {false, {{11, -1}, {11, -1}}},  // no ashes, no effects, no third mesh
    };
    for (const auto& c : cases)
    {
        SActorAttrib attrib;
        attrib.m_byNumMeshs = 4;
        attrib.SetMeshID(1, 0, 11);
        if (c.full)
        {
            attrib.SetMeshID(2, 0, 12);
            attrib.SetMeshID(3, 0, 13);
            attrib.SetMeshID(1, 1, 21);
            attrib.SetMeshID(3, 1, 23);
        }
        for (int slot = 0; slot < 4; ++slot) attrib.SetAniType(slot, static_cast<ENUM_ANI_TYPE>(0));
        attrib.m_dwActorFigureID = 0xFFFFFFFFu;
        TestBurningMan man;
        ASSERT_EQ(man.Init(nullptr), S_OK);
        world.Place(&man, 6.5f, 6.5f);
        ASSERT_EQ(man.SetAttrib(&attrib), S_OK);
        man.SetDir(1.5f, 1);

        const int before = BurningCountInScene(world.Scene(), 2004);
        EXPECT_GE(man.CreateBody(static_cast<ENUM_UNITDEATHMODE>(0)), 0);
        ASSERT_EQ(BurningCountInScene(world.Scene(), 2004), before + 1);
        CGhostObj* body = nullptr;
        world.Scene().ForEachObj(
            [&](CSceneObj* obj)
            {
                if (obj->GetObjType() == 2004) body = dynamic_cast<CGhostObj*>(obj);
            });
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetSpecifiedMeshIDs(), c.ids) << c.full;  // a missing effect mesh: -1
        // On a client the remains hold those meshes in their slots.
        ASSERT_EQ(body->GetNumMeshs(), c.ids.size());
        for (uint8_t i = 0; i < body->GetNumMeshs(); ++i)
        {
            const CMeshAniData* first = body->GetMeshAniData(i, static_cast<ENUM_UNIT_MESHTYPE>(0), 0);
            const CMeshAniData* second = body->GetMeshAniData(i, static_cast<ENUM_UNIT_MESHTYPE>(1), 0);
            ASSERT_NE(first, nullptr) << int(i);
            EXPECT_EQ(static_cast<int32_t>(first->GetMeshID()), c.ids[i].first);
            EXPECT_EQ(second ? static_cast<int32_t>(second->GetMeshID()) : -1, c.ids[i].second);
        }
        EXPECT_EQ(body->GetPos()->x, 6.5f);  // no grid object below: the figure's own place
        EXPECT_EQ(body->GetPos()->z, 6.5f);
        EXPECT_FLOAT_EQ(body->GetDir(), 1.5f);
        EXPECT_EQ(*body->GetSpeed(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
        man.ReleaseMeshs(man.GetNumMeshs());
        g_CRTable.RemoveCmdReceiver(man.GetCRID());
    }
    world.DeleteBuiltObjs(builder);
    for (DWORD id : {11u, 12u, 13u, 21u, 23u}) EXPECT_EQ(meshes.GetMeshData(id)->GetRefCount(), 0u) << id;
    g_SysGobals.pSceneMeshMng = savedMeshes;
    meshes.CleanUp();
    textures.CleanUp();
}
}  // namespace
