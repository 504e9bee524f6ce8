#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/actor/ActorLib.h"
#include "system/env/Shatter.h"
#include "system/env/ShatterGroup.h"
#include "system/env/ShatterMng.h"
#include "system/tests/actor/actor_files.h"
#include "system/tests/scene/player_at_origin_fixture.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "win32/crt.h"

namespace
{
class ShatterFlatMap : public CGameMap
{
public:
    float GetAltitude(float, float, DWORD flags) override
    {
        lastFlags = flags;
        return 0.0f;
    }
    DWORD lastFlags = 0;
};

float ShatterDraw(float a, float b)
{
    return a + static_cast<float>(msvc_rand()) * (b - a) / 32767.0f;
}

template <class T>
bool LoadShatterBytes(T& target, const kvtest::Bytes& b)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.CreateOnExternBuffer(b.data(), static_cast<uint32_t>(b.size())), S_OK);
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        target.Serialize(ar);
    }
    catch (const CBXArchiveException&)
    {
        return false;
    }
    return true;
}

template <class T>
std::vector<uint8_t> StoreShatterBytes(T& source)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.Create(256, 256), S_OK);
    {
        CBXArchive ar(&file, CBXArchive::store);
        source.Serialize(ar);
        ar.Close();
    }
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

kvtest::Bytes& ShatterPieceBytes(kvtest::Bytes& b, float x, float y, float z, uint32_t actor, uint32_t crid)
{
    b.u32(1001).u32(1001).f32(x).f32(y).f32(z).u32(actor).u32(crid);
    for (int i = 0; i < 3; ++i) b.u32(1001).f32(0.5f + i).f32(0.25f);
    return b;
}

// The player at the origin, an actor library of 26 actors (the default piece is the last),
// a builder of test objects and a flat map at height 0.
class ShatterTest : public scenetest::PlayerAtOrigin
{
protected:
    void SetUp() override
    {
        PlayerAtOrigin::SetUp();
        std::vector<std::pair<std::string, int>> actors;
        for (int i = 1; i <= 26; ++i) actors.push_back({"Piece" + std::to_string(i) + ".ini", 2000});
        const std::string idx = systest::WriteActorLib(dir, actors);
        lib = std::make_unique<CActorLib>();  // after the writer, which clears the shared library
        ASSERT_EQ(lib->Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    }

    // A registered object for a piece to move.
    DWORD Track(std::unique_ptr<systest::TestSceneObj>& obj)
    {
        obj = std::make_unique<systest::TestSceneObj>(2000);
        return CRTable_RegisterClientType(obj.get());
    }

    kvtest::TempDir dir;
    std::unique_ptr<CActorLib> lib;
    systest::TestObjBuilder builder;
    ShatterFlatMap map;
};
}  // namespace

TEST_F(ShatterTest, StoredFormsReadOldGroupsAsDefaultActorAndWriteCurrentVersions)
{
    kvtest::Bytes b;
    b.u32(1001).u32(2);
    // An old group (attributes 1001, no actor ID) with one piece, and a current one with -1.
    b.u32(1001).u32(1001).f32(1.0f).f32(2.0f).f32(3.0f).f32(4.0f).f32(5.0f).f32(2.0f).f32(0.75f).u32(1);
    ShatterPieceBytes(b, 7.0f, 8.0f, 9.0f, 30, 0xFFFFFFFFu);
    b.u32(1001).u32(1002).f32(0).f32(0).f32(0).f32(1).f32(1).f32(3.0f).u32(0xFFFFFFFFu).f32(0.5f).u32(0);
    CShatterMng mng;
    ASSERT_TRUE(LoadShatterBytes(mng, b));
    ASSERT_EQ(mng.GetNumShatterGroups(), 2u);
    const CShatterGroup* old = mng.GetShatterGroup(0);
    EXPECT_EQ(old->GetAttrib()->m_dwActorID, 26u);
    EXPECT_EQ(mng.GetShatterGroup(1)->GetAttrib()->m_dwActorID, 26u);
    EXPECT_FLOAT_EQ(old->GetSpawnTimer(), 2.0f);  // added groups restart at their interval
    EXPECT_EQ(old->IsActived(), 0);
    ASSERT_EQ(old->GetNumShatters(), 1u);
    const CShatter* piece = old->GetShatter(0);
    EXPECT_EQ(piece->IsBuilt(), 0);
    EXPECT_EQ(piece->GetAttrib().m_dwActorID, 30u);
    EXPECT_FLOAT_EQ(piece->GetAttrib().m_aMove[2].m_fSpeed, 2.5f);

    // Written: every record at its current version, the group attributes with the actor.
    CShatterMng one;
    one.Build();
    CShatterGroup group;
    SShatterGroupAttrib attrib;
    attrib.m_vPos = D3DXVECTOR3(1.0f, 2.0f, 3.0f);
    attrib.m_fHeight = 4.0f;
    attrib.m_fRange = 5.0f;
    attrib.m_fInterval = 2.0f;
    group.Build(&attrib);
    CShatter source;
    SShatterAttrib pa(7.0f, 8.0f, 9.0f, 30, 0xFFFFFFFFu, 0.5f, 0.25f, 1.5f, 0.25f, 2.5f, 0.25f);
    source.Build(&pa);
    group.AddShatter(&source);
    one.AddShatterGroup(&group);
    kvtest::Bytes want;
    want.u32(1001).u32(1).u32(1001).u32(1002).f32(1).f32(2).f32(3).f32(4).f32(5).f32(2).u32(26).f32(2.0f).u32(1);
    ShatterPieceBytes(want, 7.0f, 8.0f, 9.0f, 30, 0xFFFFFFFFu);
    EXPECT_EQ(StoreShatterBytes(one), want.vec());
}

TEST_F(ShatterTest, CountsBeyondTheBytesLeftAreRefusedBeforeAllocating)
{
    CShatterMng mng;
    kvtest::Bytes groups;
    groups.u32(1001).u32(0x7FFFFFFF);
    EXPECT_FALSE(LoadShatterBytes(mng, groups));
    EXPECT_EQ(mng.GetNumShatterGroups(), 0u);
    CShatterGroup group;
    kvtest::Bytes pieces;
    pieces.u32(1001).u32(1002).f32(0).f32(0).f32(0).f32(1).f32(1).f32(1).u32(5).f32(0).u32(3);
    ShatterPieceBytes(pieces, 0, 0, 0, 1, 2);  // one piece of the three
    EXPECT_FALSE(LoadShatterBytes(group, pieces));
    EXPECT_EQ(group.GetNumShatters(), 0u);
}

TEST_F(ShatterTest, GroupsSpawnWithinThirtyTwoUnitsInTheDrawOrderAndRearm)
{
    struct Case
    {
        float x;
        bool spawns;
    };
    for (const Case c : {Case{31.9f, true}, Case{32.0f, false}})
    {
        CShatterMng mng;
        mng.Build();
        CShatterGroup tmpl;
        SShatterGroupAttrib attrib;
        attrib.m_vPos = D3DXVECTOR3(c.x, 1.0f, 0.0f);
        attrib.m_fHeight = 5.0f;
        attrib.m_fRange = 2.0f;
        attrib.m_fInterval = 2.0f;
        tmpl.Build(&attrib);
        mng.AddShatterGroup(&tmpl);
        CShatterGroup* group = mng.GetShatterGroup(0);
        ASSERT_EQ(CActorLib::GetActorLib(), lib.get());
        ASSERT_NE(lib->GetSafeActorAttrib(26), nullptr);
        ASSERT_EQ(CObjBuilder::GetObjBuilder(), &builder);
        mng.LogicFrame(1.0f);  // first step: dt = t; only active groups count down
        EXPECT_FLOAT_EQ(group->GetSpawnTimer(), c.spawns ? 1.0f : 2.0f);
        EXPECT_EQ(group->GetNumShatters(), 0u);

        msvc_srand(77);
        const float x = ShatterDraw(c.x - 2.0f, c.x + 2.0f), z = ShatterDraw(-2.0f, 2.0f);
        float motion[6];
        const float ranges[6][2] = {{0.7f, 1.2f}, {0.3f, 0.5f}, {0.3f, 0.4f}, {0.2f, 0.3f}, {0.3f, 0.4f}, {0.2f, 0.3f}};
        for (int i = 0; i < 6; ++i) motion[i] = ShatterDraw(ranges[i][0], ranges[i][1]);
        const float scale = ShatterDraw(1.0f, 1.3f);
        const float timer = ShatterDraw(1.7f, 2.3f);
        msvc_srand(77);
        mng.LogicFrame(2.5f);
        EXPECT_EQ(group->IsActived(), c.spawns ? 1 : 0) << c.x;
        if (!c.spawns)
        {
            EXPECT_EQ(group->GetNumShatters(), 0u);
            EXPECT_FLOAT_EQ(group->GetSpawnTimer(), 2.0f);
            // Run by hand, an inactive group keeps counting down and spawns nothing.
            group->LogicFrame(2.5f, nullptr);
            EXPECT_FLOAT_EQ(group->GetSpawnTimer(), -0.5f);
            EXPECT_EQ(group->GetNumShatters(), 0u);
            continue;
        }
        ASSERT_EQ(group->GetNumShatters(), 1u);
        const SShatterAttrib& a = group->GetShatter(0)->GetAttrib();
        EXPECT_FLOAT_EQ(a.m_vPos.x, x);
        EXPECT_FLOAT_EQ(a.m_vPos.y, 6.0f);
        EXPECT_FLOAT_EQ(a.m_vPos.z, z);
        EXPECT_EQ(a.m_dwActorID, 26u);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(a.m_aMove[i].m_fSpeed, motion[2 * i]) << i;
            EXPECT_FLOAT_EQ(a.m_aMove[i].m_fAccel, motion[2 * i + 1]) << i;
        }
        auto* obj = dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(a.m_dwObjCRID));
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetAttrib(), lib->GetActorAttrib(26));
        EXPECT_FLOAT_EQ(obj->GetScalingRef(), scale);
        EXPECT_FLOAT_EQ(obj->GetPos()->y, 6.0f);
        EXPECT_FLOAT_EQ(group->GetSpawnTimer(), timer);
        CRTable_Unregister(obj);
        builder.DeleteObj(obj);
    }
}

TEST_F(ShatterTest, ASpawnWithoutAnObjectMakesNoPieceAndRearmsTheTimer)
{
    CShatterGroup group;
    SShatterGroupAttrib attrib;
    attrib.m_fInterval = 0.1f;
    group.Build(&attrib);
    builder.makesNothing = true;
    group.SetActived(1);
    group.LogicFrame(0.2f, nullptr);
    EXPECT_EQ(group.GetNumShatters(), 0u);
    EXPECT_GE(group.GetSpawnTimer(), -0.2f);
    EXPECT_LE(group.GetSpawnTimer(), 0.4f);
}

TEST_F(ShatterTest, PiecesFallJitterSpinAndFinishBelowTheGround)
{
    std::unique_ptr<systest::TestSceneObj> obj;
    const DWORD crid = Track(obj);
    obj->SetScalingRef(1.2f);
    CShatter piece;
    SShatterAttrib a(3.0f, 0.5f, 4.0f, 26, crid, 1.0f, 0.0f, 0.5f, 0.0f, 0.25f, 0.0f);
    piece.Build(&a);
    float y = 0.5f, x = 3.0f, z = 4.0f;
    D3DXVECTOR3 angle(0, 0, 0);
    for (int frame = 0; frame < 20 && !piece.IsFinished(); ++frame)
    {
        msvc_srand(static_cast<unsigned>(frame + 5));
        const int sx = msvc_rand(), sz = msvc_rand();
        angle.x += 0.1f + static_cast<float>(msvc_rand()) / 65534.0f;
        angle.y += 0.1f + static_cast<float>(msvc_rand()) / 65534.0f;
        angle.z += 0.1f + static_cast<float>(msvc_rand()) / 65534.0f;
        y -= 0.1f;
        x += (sx & 1) ? -0.05f : 0.05f;
        z += (sz & 1) ? -0.025f : 0.025f;
        msvc_srand(static_cast<unsigned>(frame + 5));
        piece.FrameMove(0.1f, &map);
        EXPECT_EQ(map.lastFlags, 6u);
        const D3DXVECTOR3& p = piece.GetAttrib().m_vPos;
        ASSERT_NEAR(p.y, y, 1e-5f);
        ASSERT_NEAR(p.x, x, 1e-5f);
        ASSERT_NEAR(p.z, z, 1e-5f);
        EXPECT_EQ(piece.IsFinished(), y < -0.1f ? 1 : 0) << frame;
        D3DXMATRIX r, s, t, want;
        D3DXMatrixRotationYawPitchRoll(&r, std::fmod(angle.y, 6.2831855f), std::fmod(angle.x, 6.2831855f),
                                       std::fmod(angle.z, 6.2831855f));
        D3DXMatrixScaling(&s, 1.2f, 1.2f, 1.2f);
        D3DXMatrixTranslation(&t, p.x, p.y, p.z);
        D3DXMatrixMultiply(&want, &r, &s);
        D3DXMatrixMultiply(&want, &want, &t);
        for (int i = 0; i < 16; ++i) ASSERT_NEAR(obj->GetRootMatrix()->m[i / 4][i % 4], want.m[i / 4][i % 4], 1e-4f);
    }
    EXPECT_EQ(piece.IsFinished(), 1);
    EXPECT_LT(piece.GetAttrib().m_vPos.y, -0.1f);
    CRTable_Unregister(obj.get());
}

TEST_F(ShatterTest, FinishedNeighboursAreRemovedInOnePassAndTheirObjectsDie)
{
    std::unique_ptr<systest::TestSceneObj> sunk, dead, gone, flying;
    const DWORD sunkCRID = Track(sunk), deadCRID = Track(dead), goneCRID = Track(gone), flyingCRID = Track(flying);
    CRTable_Unregister(gone.get());
    dead->Die(static_cast<ENUM_UNITDEATHMODE>(3), 0);
    CShatterGroup group;
    SShatterGroupAttrib attrib;
    group.Build(&attrib);
    const SShatterAttrib pieces[] = {
        {0, -5.0f, 0, 26, sunkCRID, 0, 0, 0, 0, 0, 0},  // already under the ground
        {0, 3.0f, 0, 26, deadCRID, 0, 0, 0, 0, 0, 0},   // its object died
        {0, 3.0f, 0, 26, goneCRID, 0, 0, 0, 0, 0, 0},   // its object is gone
        {0, 3.0f, 0, 26, flyingCRID, 0, 0, 0, 0, 0, 0},
    };
    for (const SShatterAttrib& a : pieces)
    {
        CShatter p;
        p.Build(&a);
        group.AddShatter(&p);
    }
    group.FrameMoveOnMap(0.1f, &map);
    ASSERT_EQ(group.GetNumShatters(), 1u);
    EXPECT_EQ(group.GetShatter(0)->GetAttrib().m_dwObjCRID, flyingCRID);
    EXPECT_EQ(sunk->IsDead(), 1);  // a landed piece's object dies with it
    EXPECT_EQ(flying->IsDead(), 0);
    EXPECT_EQ(group.IsFinishLogic(), 0);
    CRTable_Unregister(sunk.get());
    CRTable_Unregister(dead.get());
    CRTable_Unregister(flying.get());
}
