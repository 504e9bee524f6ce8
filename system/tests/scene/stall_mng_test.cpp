#include "system/scene/StallMng.h"

#include <gtest/gtest.h>

#include <vector>

#include "d3d8/D3D8.h"
#include "player_at_origin_fixture.h"
#include "system/core/SysGlobals.h"
#include "system/scene/map/GameMap.h"
#include "testing/base/carchive_bytes.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/MeshAniMng.h"
#include "vantor_fixtures/MeshFixture.h"

namespace
{
kvtest::Bytes& StallV2(kvtest::Bytes& b, float angle, float x, float z, float x2, float z2, int32_t index)
{
    return b.u32(2).f32(angle).f32(x).f32(z).f32(x2).f32(z2).i32(index);
}

bool LoadStalls(CStallMng& mng, const std::vector<uint8_t>& bytes)
{
    return kvtest::Load(bytes,
                        [&](CBXArchive& ar)
                        {
                            mng.Serialize(ar);
                            return 0;
                        })
               .result == 0;
}

DWORD StallOwnerForTest(int index)
{
    return index == 1 ? 77u : 0xFFFFFFFFu;
}

TEST(StallMng, ReadsEveryRecordVersionInFileOrderAndAsksTheOwner)
{
    kvtest::Bytes part;
    part.u32(5).i32(3);
    part.u32(0).f32(0.25f).i32(4).i32(-6);                       // version 0: integer position only
    part.u32(1).f32(0.5f).i32(7).i32(8).i32(9).i32(10).i32(11);  // version 1: integers throughout
    StallV2(part, 1.0f, 2.5f, 3.5f, 4.25f, 5.75f, 6);
    CStallMng::SetGetStallOwnerFunc(StallOwnerForTest);
    CStallMng mng;
    const bool loaded = LoadStalls(mng, part.vec());
    CStallMng::SetGetStallOwnerFunc(nullptr);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(mng.GetNumStalls(), 3u);
    EXPECT_EQ(mng.IsHaveStall(), 1);
    struct Expected
    {
        float angle, x, z, x2, z2;
        int32_t index;
        int hasUser;
    };
    const Expected expected[] = {
        {0.25f, 4.0f, -6.0f, 0.0f, 0.0f, 0, 0},
        {0.5f, 7.0f, 8.0f, 9.0f, 10.0f, 11, 1},
        {1.0f, 2.5f, 3.5f, 4.25f, 5.75f, 6, 0},
    };
    for (int i = 0; i < 3; ++i)
    {
        const SStallEx* s = mng.GetStall(i);
        EXPECT_EQ(s->fAngle, expected[i].angle) << i;
        EXPECT_EQ(s->x, expected[i].x) << i;
        EXPECT_EQ(s->z, expected[i].z) << i;
        EXPECT_EQ(s->x2, expected[i].x2) << i;
        EXPECT_EQ(s->z2, expected[i].z2) << i;
        EXPECT_EQ(s->nIndex, expected[i].index) << i;
        EXPECT_EQ(s->IsHaveUser(), expected[i].hasUser) << i;
        EXPECT_EQ(s->dwBlockIndex, 0xFFFFFFFFu) << i;
    }
    EXPECT_EQ(mng.GetStall(1)->dwUser, 77u);
    EXPECT_EQ(mng.GetStall(3), nullptr);
    EXPECT_EQ(mng.GetStall(-1), nullptr);
}

TEST(StallMng, SavingSortsSnapsAndRenumbers)
{
    CStallMng mng;
    struct Place
    {
        float x, z;
        int32_t index;
    };
    // z descending, then x ascending, both as truncated integers (3.9 and 3.1 tie on z).
    for (const Place& p : {Place{5.7f, 3.9f, 9}, Place{1.2f, 8.0f, -4}, Place{2.4f, 3.1f, 1}})
    {
        SStallEx* s = mng.GetStall(mng.CreateStall());
        s->x = p.x;
        s->z = p.z;
        s->x2 = p.x + 10.0f;
        s->z2 = p.z;
        s->nIndex = p.index;
    }
    kvtest::Bytes expected;
    expected.u32(0).i32(3);
    StallV2(expected, 0.0f, 1.0f, 8.0f, 11.5f, 8.5f, 0);
    StallV2(expected, 0.0f, 2.0f, 3.0f, 12.5f, 3.5f, 1);
    StallV2(expected, 0.0f, 5.0f, 3.0f, 15.5f, 3.5f, 2);
    EXPECT_EQ(kvtest::Hex(kvtest::Store(
                  [&](CBXArchive& ar)
                  {
                      mng.Serialize(ar);
                      return 0;
                  })),
              kvtest::Hex(expected));
    // The stalls themselves took the snapped places and their new numbers.
    EXPECT_EQ(mng.GetStall(0)->x, 1.0f);
    EXPECT_EQ(mng.GetStall(2)->x2, 15.5f);
    EXPECT_EQ(mng.GetStall(1)->nIndex, 1);
    kvtest::TempDir dir;
    EXPECT_EQ(kvtest::Hex(kvtest::StoreOverCArchive(dir, [&](CArchive& ar) { mng.Serialize(ar); })),
              kvtest::Hex(expected));

    EXPECT_EQ(mng.RemoveStall(3), E_FAIL);
    EXPECT_EQ(mng.RemoveStall(0), S_OK);
    EXPECT_EQ(mng.GetStall(0)->z, 3.0f);
    mng.RemoveAllStall();
    EXPECT_EQ(mng.IsHaveStall(), 0);
}

TEST(StallMng, HostileCountsAndShortRecordsLeaveItEmpty)
{
    for (const std::vector<uint8_t>& bytes : {kvtest::Bytes().u32(0).i32(0x10000000).u32(0).f32(0).i32(1).i32(1).vec(),
                                              kvtest::Bytes().u32(0).i32(1).u32(2).f32(0).f32(1).vec()})
    {
        CStallMng mng;
        mng.CreateStall();
        EXPECT_FALSE(LoadStalls(mng, bytes));
        EXPECT_EQ(mng.GetNumStalls(), 0u);
    }
    CStallMng negative;
    EXPECT_TRUE(LoadStalls(negative, kvtest::Bytes().u32(0).i32(-5).vec()));
    EXPECT_EQ(negative.GetNumStalls(), 0u);
}

TEST(StallMng, MeshAndFormChoiceByStyleAndVariant)
{
    systest::SceneRunModeScope client{CODE_WORKMODE_CLIENT};
    struct Case
    {
        int style, variant;
        int32_t taken, free;
    };
    const Case cases[] = {
        {0, 0, 817, 825},   {0, 1, 1253, 1252}, {1, 0, 1414, 1415},
        {1, 1, 1414, 1415}, {2, 7, 1253, 1252}, {0, 2, -1, -1},  // no entry: nothing changes
        {1, 5, -1, -1},
    };
    for (const Case& c : cases)
    {
        CStallMng mng;
        mng.LoadTRESS(c.style, 123, c.variant);
        EXPECT_EQ(mng.GetFormID(1), c.taken) << c.style << "/" << c.variant;
        EXPECT_EQ(mng.GetFormID(0), c.free) << c.style << "/" << c.variant;
    }
    systest::SceneRunModeScope server{CODE_WORKMODE_SERVER};
    CStallMng onServer;
    onServer.LoadTRESS(0, 0, 0);
    EXPECT_EQ(onServer.GetFormID(1), -1);
}

class StallPlacing : public scenetest::PlayerAtOrigin
{
protected:
    void SetUp() override
    {
        PlayerAtOrigin::SetUp();
        ASSERT_EQ(map.BuildBlank(2, nullptr), S_OK);  // 8 x 8 units, 2 x 2 blocks
    }
    SStallEx* Add(float x, float z)
    {
        SStallEx* s = mng.GetStall(mng.CreateStall());
        s->x = x;
        s->z = z;
        return s;
    }

    CGameMap map;
    CStallMng mng;
};

TEST_F(StallPlacing, InitClampsIntoTheMapAndFindsTheBlock)
{
    SStallEx* outside = Add(-3.0f, 20.0f);
    SStallEx* inside = Add(5.5f, 1.5f);
    const float angle = 1.5707964f;
    inside->fAngle = angle;
    ASSERT_EQ(mng.Init(&map), S_OK);
    EXPECT_EQ(outside->x, 1.0f);
    EXPECT_EQ(outside->z, 7.0f);
    EXPECT_EQ(outside->dwBlockIndex, 2u);  // block (0, 1)
    EXPECT_EQ(inside->dwBlockIndex, 1u);   // block (1, 0)
    EXPECT_EQ(inside->matRoot._41, 5.5f);
    EXPECT_EQ(inside->matRoot._42, map.GetAltitude(5.5f, 1.5f, 0));
    EXPECT_EQ(inside->matRoot._43, 1.5f);
    EXPECT_NEAR(inside->matRoot._11, 0.0f, 1e-6f);  // turned a quarter about the vertical
    EXPECT_NEAR(inside->matRoot._13, -1.0f, 1e-6f);
}

TEST_F(StallPlacing, FoundOnlyOnVisibleBlocksNearTheUnitAndThePlayer)
{
    Add(2.5f, 3.5f);
    Add(6.5f, 6.5f);  // block 3, never visible
    ASSERT_EQ(mng.Init(&map), S_OK);
    int index = -1;
    EXPECT_EQ(mng.GetStall(2, 3, &index), nullptr);  // block 0 not visible yet
    map.SetMBVisible(0u, 1);
    map.SetMBVisible(3u, 0);
    struct Case
    {
        int ux, uz;
        float px, pz;
        bool found;
    };
    const Case cases[] = {
        {2, 3, 0.0f, 0.0f, true},                              // the player 4.3 away
        {1, 3, 0.0f, 0.0f, false},                             // |1.5 - 2.5| is not below 1.0
        {2, 2, 0.0f, 0.0f, false}, {2, 3, 2.5f, 8.5f, false},  // the player exactly 5.0 away
        {2, 3, 2.5f, 8.4f, true},  {6, 6, 6.5f, 6.5f, false},  // invisible block
    };
    for (const Case& c : cases)
    {
        player.SetPos(c.px, 0.0f, c.pz, 0);
        index = -1;
        const SStallEx* s = mng.GetStall(c.ux, c.uz, &index);
        EXPECT_EQ(s != nullptr, c.found) << c.ux << "," << c.uz << " player " << c.px << "," << c.pz;
        if (c.found)
        {
            EXPECT_EQ(index, 0);
        }
    }
    checker.SetCurrentPlayerCRID(0xFFFFFFFFu);
    player.SetPos(0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(mng.GetStall(2, 3, nullptr), nullptr);  // no player, no stall
    mng.Init(nullptr);
    EXPECT_EQ(mng.GetStall(2, 3, nullptr), nullptr);
}

// The scene mesh manager holds the meshes of style 0, variant 0: the taken stall's (1105) one
// triangle, the free stall's (1117) two. The stalls go first: they give their meshes back to
// the manager that lent them.
class StallDrawing : public scenetest::PlayerAtOrigin
{
protected:
    void SetUp() override
    {
        PlayerAtOrigin::SetUp();
        ASSERT_EQ(map.BuildBlank(2, nullptr), S_OK);  // 8 x 8 units, 2 x 2 blocks
        vfix::MeshDesc taken = vfix::TriangleSpec(1);
        taken.subsets = {{0, 1, -1}};
        taken.textureIDs.clear();
        vfix::MeshDesc free = taken;
        free.indices = {0, 1, 2, 2, 1, 0};
        free.subsets = {{0, 2, -1}};
        ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), vfix::kMeshIndexName,
                                           vfix::IndexLibFile({{1105, "Taken.msh", vfix::MeshFile(taken)},
                                                               {1117, "Free.msh", vfix::MeshFile(free)}})));
        ASSERT_EQ(meshes.Load(dir.File(vfix::kMeshIndexName).c_str(), 0, 1, 1, 1), S_OK);
        device = vantor.Device();
        ASSERT_NE(device, nullptr);
    }
    SStallEx* Add(float x, float z)
    {
        SStallEx* s = stalls.GetStall(stalls.CreateStall());
        s->x = x;
        s->z = z;
        return s;
    }
    struct Drawn
    {
        UINT faces;
        float x, y, z;
        bool operator==(const Drawn&) const = default;
    };
    // The draws of one pass: the faces drawn and where.
    template <class Pass>
    std::vector<Drawn> DrawsOf(Pass pass)
    {
        D3D8Test_RecordDraws(device, TRUE);
        pass();
        std::vector<Drawn> out;
        for (UINT i = 0; i < D3D8Test_RecordedDrawCount(device); ++i)
        {
            const D3D8TestDraw& d = *D3D8Test_RecordedDraw(device, i);
            out.push_back({d.primitiveCount, d.world._41, d.world._42, d.world._43});
        }
        D3D8Test_RecordDraws(device, FALSE);
        return out;
    }

    struct SceneMeshes
    {
        explicit SceneMeshes(CMeshAniMng* mng) : saved(g_SysGobals.pSceneMeshMng) { g_SysGobals.pSceneMeshMng = mng; }
        ~SceneMeshes() { g_SysGobals.pSceneMeshMng = saved; }
        CMeshAniMng* saved;
    };

    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CMeshAniMng meshes;
    SceneMeshes scope{&meshes};
    CGameMap map;
    CStallMng stalls;
    IDirect3DDevice8* device = nullptr;
};

TEST_F(StallDrawing, TakenAndFreeMeshesOnVisibleBlocksEveryStallInTheEditor)
{
    Add(2.5f, 2.5f)->SetUser(7);  // block 0
    Add(6.5f, 2.5f);              // block 1
    Add(2.5f, 6.5f);              // block 2, never visible
    ASSERT_EQ(stalls.Init(&map), S_OK);
    map.SetMBVisible(0u, 1);
    EXPECT_TRUE(DrawsOf([&] { stalls.Render(device); }).empty());  // no meshes yet
    stalls.LoadTRESS(0, 0, 0);
    ASSERT_NE(stalls.GetMesh(1), nullptr);
    ASSERT_NE(stalls.GetMesh(0), nullptr);
    map.SetMBVisible(1u, 1);
    const float h = map.GetAltitude(2.5f, 2.5f, 0);
    const float h1 = map.GetAltitude(6.5f, 2.5f, 0);
    const float h2 = map.GetAltitude(2.5f, 6.5f, 0);

    device->BeginScene();
    const std::vector<Drawn> game = DrawsOf([&] { stalls.Render(device); });
    EXPECT_EQ(game, (std::vector<Drawn>{{1, 2.5f, h, 2.5f}, {2, 6.5f, h1, 2.5f}}));
    stalls.GetStall(1)->SetUser(9);  // taken now
    map.SetMBVisible(0u, 0);
    EXPECT_EQ(DrawsOf([&] { stalls.Render(device); }), (std::vector<Drawn>{{1, 6.5f, h1, 2.5f}}));
    EXPECT_EQ(DrawsOf([&] { stalls.RenderInEditor(device); }),
              (std::vector<Drawn>{{1, 2.5f, h, 2.5f}, {1, 6.5f, h1, 2.5f}, {2, 2.5f, h2, 6.5f}}));
    device->EndScene();
}
}  // namespace
