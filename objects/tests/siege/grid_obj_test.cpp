#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/siege/GridObj.h"
#include "system/scene/GridObjFormLib.h"
#include "system/scene/TeamForm.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
constexpr int kGridMapSide = 16;

// A library of three forms: 1 (a 2 x 2 tag of levels 0x3 and a 3 x 1 tag of level 0x1
// beside it, one bound box), 2 (a single unit of level 0x6) and 3 (the 2 x 2 tag alone,
// level 0x2, no box).
class GridFormLib
{
public:
    GridFormLib()
    {
        lib.New();
        SGridObjForm f1;
        f1.m_dwID = 1;
        f1.AddTag(0, 0, 0x0003, MUTAG_CF_LADDERSITEABLE, 7, -1, 1.0f, 1.0f, 2, 2, 2);
        f1.AddTag(2, 0, 0x0001, MUTAG_CF_BUMPERTARGET, 3, -1, 0.0f, 0.0f, 3, 1, -1);
        f1.m_Tags[1].groundType = 6;
        f1.AddBoundBox(D3DXVECTOR3(0.0f, 0.0f, 0.0f), D3DXVECTOR3(5.0f, 3.0f, 2.0f));
        SGridObjForm f2;
        f2.m_dwID = 2;
        f2.AddTag(0, 0, 0x0006, 0, 7, -1, 0.0f, 0.0f, 1, 1, -1);
        SGridObjForm f3;
        f3.m_dwID = 3;
        f3.AddTag(0, 0, 0x0002, 0, 7, -1, 0.0f, 0.0f, 2, 2, -1);
        lib.AddForm(&f1);
        lib.AddForm(&f2);
        lib.AddForm(&f3);
    }
    CGridObjFormLib lib;
};

class TestGridObj : public CGridObj
{
public:
    explicit TestGridObj(std::vector<uint32_t> forms = {1, 2})
    {
        SGridObjInit init;
        init.m_byNumFormIDs = static_cast<uint8_t>(forms.size());
        for (size_t i = 0; i < forms.size(); ++i) init.m_dwFormIDs[i] = forms[i];
        SpecifyForms(&init);
    }
    void Kill() { SetLiving(0); }
    void SceneSerialize(CBXArchive& ar) { CSceneObj::Serialize(ar); }
};

std::vector<SMapUnitEx> BlankUnits()
{
    return std::vector<SMapUnitEx>(kGridMapSide * kGridMapSide);
}

SMapUnitEx& At(std::vector<SMapUnitEx>& units, int x, int z)
{
    return units[static_cast<size_t>(z * kGridMapSide + x)];
}

TEST(GridObjInit, DirectionsWrapAndAnglesFollow)
{
    struct Case
    {
        int in, dir;
        float angle;
    } cases[] = {{0, 0, 0.0f}, {1, 1, 1.5707964f}, {2, 2, 3.1415927f},  {3, 3, 4.712389f},
                 {4, 0, 0.0f}, {-1, 3, 4.712389f}, {-6, 2, 3.1415927f}, {7, 3, 4.712389f}};
    for (const Case& c : cases)
    {
        SGridObjInit init;
        init.SetMapPosDir(c.in, 5, 9);
        EXPECT_EQ(init.GetGridObjDir(), c.dir) << c.in;
        EXPECT_FLOAT_EQ(init.m_fDir, c.angle) << c.in;
        EXPECT_EQ(init.GetMapPosX(), 5);
        EXPECT_EQ(init.GetMapPosZ(), 9);
    }
    const float quarter = 0.78539819f;
    struct AngleCase
    {
        float angle;
        int dir;
    } angles[] = {{quarter - 1e-4f, 0},     {quarter + 1e-4f, 1},     {3 * quarter + 1e-4f, 2},
                  {5 * quarter + 1e-4f, 3}, {7 * quarter + 1e-4f, 0}, {-0.1f, 0}};
    for (const AngleCase& a : angles)
    {
        SGridObjInit init;
        init.SetDir(a.angle);
        EXPECT_EQ(init.GetGridObjDir(), a.dir) << a.angle;
    }
    SGridObjInit fresh;
    EXPECT_EQ(fresh.m_nPlaceNameID, -1);
    EXPECT_EQ(fresh.m_dwFormIDs[254], 0xFFFFFFFFu);
}

TEST(GridObj, PositionsSnapToUnitCornersAndRootFollowsTheDirection)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    GridFormLib forms;
    TestGridObj obj;
    EXPECT_EQ(obj.GetObjType(), 0);
    obj.SetPos(3.7f, 1.0f, -0.2f, 1);
    EXPECT_FLOAT_EQ(obj.GetPos()->x, 3.0f);
    EXPECT_FLOAT_EQ(obj.GetPos()->z, -1.0f);
    EXPECT_FLOAT_EQ(obj.GetPos()->y, 1.0f);
    obj.SetDir(2.0f, 1);
    EXPECT_EQ(obj.GetGridObjDir(), GRIDOBJ_DIR_1);
    EXPECT_FLOAT_EQ(obj.GetDir(), 1.5707964f);
    obj.Rotate(3, 0);
    EXPECT_EQ(obj.GetGridObjDir(), GRIDOBJ_DIR_0);
    // The reverse matrix undoes the root.
    obj.Rotate(1, 0);
    D3DXVECTOR3 p(1.5f, 0.0f, 0.5f), w, back;
    D3DXVec3TransformCoord(&w, &p, obj.GetRootMatrix());
    D3DXVec3TransformCoord(&back, &w, obj.GetRootRevMatrix());
    EXPECT_NEAR(back.x, p.x, 1e-5f);
    EXPECT_NEAR(back.z, p.z, 1e-5f);
    EXPECT_EQ(CGridObj::GetGridRootMatrixReverse(1), CGridObj::GetGridRootMatrix(3));
    EXPECT_EQ(CGridObj::GetGridRootMatrixReverse(2), CGridObj::GetGridRootMatrix(2));
}

TEST(GridObj, FormsWriteOnlyUnitsInsideTheMapAndErasureRestoresThem)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    GridFormLib forms;
    struct Case
    {
        int x, z, dir;
        std::vector<std::pair<int, int>> level3, level1;  // units of the 2 x 2 and the 3 x 1 tag
    } cases[] = {
        // Partly off the right edge: two units of the 3 x 1 tag are skipped.
        {13, 3, 0, {{13, 3}, {14, 3}, {13, 4}, {14, 4}}, {{15, 3}}},
        // A quarter turn: +x of the form runs along -z of the map.
        {5, 5, 1, {{5, 4}, {5, 3}, {6, 4}, {6, 3}}, {{5, 2}, {5, 1}, {5, 0}}},
    };
    for (const Case& c : cases)
    {
        std::vector<SMapUnitEx> units = BlankUnits();
        // Extended bit 0: the unit is saved and restored but never changed.
        At(units, c.level3.back().first, c.level3.back().second).SetFlagEx(0x01);
        const std::vector<SMapUnitEx> before = units;
        TestGridObj obj;
        obj.SetGridObjDir(static_cast<ENUM_GRIDOBJ_DIR>(c.dir), 0);
        obj.SetPos(float(c.x), 0.0f, float(c.z), 1);
        obj.ApplyForm(kGridMapSide, kGridMapSide, units.data(), static_cast<ECurrentState>(2), 0);
        ASSERT_NE(obj.GetCurrentForm(), nullptr);
        EXPECT_EQ(obj.GetNumAppliedUnits(), c.level3.size() + c.level1.size());
        std::vector<SMapUnitEx> expected = before;
        for (size_t i = 0; i + 1 < c.level3.size(); ++i)
        {
            SMapUnitEx& u = At(expected, c.level3[i].first, c.level3[i].second);
            u.SetFlag(static_cast<uint16_t>((u.GetFlag() & ~0x3FF) | 0x3));
            u.SetPassFiat(7);
            u.SetGroundTypeID(5);
        }
        for (const auto& [x, z] : c.level1)
        {
            SMapUnitEx& u = At(expected, x, z);
            u.SetFlag(static_cast<uint16_t>((u.GetFlag() & ~0x3FF) | 0x1));
            u.SetPassFiat(3);
            u.SetGroundTypeID(6);
        }
        for (int i = 0; i < kGridMapSide * kGridMapSide; ++i)
            EXPECT_EQ(units[i].m_dwData, expected[i].m_dwData) << "unit " << i << " case " << c.x;
        EXPECT_TRUE(obj.IsCanWalkOn());
        EXPECT_TRUE(obj.IsCanLeanLadderToMe());
        EXPECT_TRUE(obj.IsCanBumpMe());

        obj.ErasureForm(kGridMapSide, kGridMapSide, units.data(), static_cast<ECurrentState>(2));
        for (int i = 0; i < kGridMapSide * kGridMapSide; ++i) EXPECT_EQ(units[i].m_dwData, before[i].m_dwData) << i;
        EXPECT_EQ(obj.GetCurrentForm(), nullptr);
        EXPECT_FALSE(obj.IsCanWalkOn());
    }
}

TEST(GridObj, OverlapsKeepHigherGridLevelsUnlessForcedAndServersWarn)
{
    objtest::RunModeScope mode(CODE_WORKMODE_SERVER);
    kvtest::ErrorLogCapture capture;
    GridFormLib forms;
    struct Case
    {
        uint16_t unitFlag;
        uint32_t form;
        int force;
        uint16_t after;  // the unit's level bits afterwards
        bool warns;
    } cases[] = {
        {0x0000, 2, 0, 0x0000, false},  // level 0 stays under a levelled tag
        {0x0004, 1, 0, 0x0004, false},  // layered unit, tag with bit 0
        {0x0008, 3, 0, 0x0008, false},  // both layered, the unit higher
        {0x0002, 2, 0, 0x0006, true},   // both layered, the tag higher: written with a warning
        {0x0004, 1, 1, 0x0003, false},  // forced
    };
    for (const Case& c : cases)
    {
        std::vector<SMapUnitEx> units = BlankUnits();
        At(units, 4, 4).SetGroundTypeID(5);
        At(units, 4, 4).SetFlag(c.unitFlag);
        const SMapUnitEx before = At(units, 4, 4);
        const size_t warningsBefore = capture.Texts().size();
        TestGridObj obj({c.form});
        obj.SetPos(4.0f, 0.0f, 4.0f, 1);
        obj.ApplyForm(kGridMapSide, kGridMapSide, units.data(), static_cast<ECurrentState>(2), c.force);
        EXPECT_EQ(At(units, 4, 4).GetFlag() & 0x3FF, c.after) << c.unitFlag << " form " << c.form;
        const auto texts = capture.Texts();
        EXPECT_EQ(texts.size() - warningsBefore, c.warns ? 1u : 0u) << c.unitFlag;
        if (c.warns)
        {
            EXPECT_NE(texts.back().find("\nwarning:MU overflow: (4,4) old flag is 2, new flag is 6 !\n---\n"),
                      std::string::npos);
            EXPECT_NE(capture.Lines().back().find("GridObj_Form"), std::string::npos);
            EXPECT_NE(capture.Lines().back().find("387"), std::string::npos);
        }
        obj.ErasureForm(kGridMapSide, kGridMapSide, units.data(), static_cast<ECurrentState>(2));
        EXPECT_EQ(At(units, 4, 4).m_dwData, before.m_dwData);
    }
}

TEST(GridObj, HitsPicksAndTagsFollowTheForm)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    GridFormLib forms;
    std::vector<SMapUnitEx> units = BlankUnits();
    TestGridObj obj;
    obj.SetPos(2.0f, 0.0f, 2.0f, 1);
    EXPECT_EQ(obj.IsHitMe(D3DXVECTOR3(3.0f, 1.0f, 3.0f)), 0);  // no form applied yet
    obj.ApplyForm(kGridMapSide, kGridMapSide, units.data(), static_cast<ECurrentState>(2), 0);
    const SBoundBox* boxes = nullptr;
    ASSERT_EQ(obj.GetHitBoxList(boxes), 1u);
    EXPECT_FLOAT_EQ(boxes[0].vMax.x, 7.0f);
    EXPECT_EQ(obj.IsHitMe(D3DXVECTOR3(6.5f, 2.0f, 3.5f)), 1);
    EXPECT_EQ(obj.IsHitMe(D3DXVECTOR3(7.5f, 2.0f, 3.5f)), 0);
    EXPECT_EQ(obj.IsHitMe(SBoundBox(D3DXVECTOR3(6.5f, 0.0f, 0.0f), D3DXVECTOR3(9.0f, 1.0f, 1.0f))), 0);
    EXPECT_EQ(obj.IsHitMe(SBoundBox(D3DXVECTOR3(6.5f, 0.0f, 3.0f), D3DXVECTOR3(9.0f, 1.0f, 5.0f))), 1);

    // The 2 x 2 tag at height 1 is picked from above; the 3 x 1 tag has level bits too.
    ASSERT_EQ(obj.GetNumBoundTags(), 2u);
    VANTORSEGMENT down;
    down.vStart = D3DXVECTOR3(2.5f, 5.0f, 2.5f);
    down.vEnd = D3DXVECTOR3(2.5f, -5.0f, 2.5f);
    D3DXVECTOR3 hit;
    ASSERT_EQ(obj.GetPickedPoint(&hit, &down), 1);
    EXPECT_NEAR(hit.y, 1.0f, 1e-5f);
    down.vStart = D3DXVECTOR3(9.5f, 5.0f, 2.5f);
    down.vEnd = D3DXVECTOR3(9.5f, -5.0f, 2.5f);
    EXPECT_EQ(obj.GetPickedPoint(&hit, &down), 0);

    ASSERT_NE(obj.GetTag(3.0f, 3.0f), nullptr);
    EXPECT_EQ(obj.GetTag(3.0f, 3.0f)->w, 2);
    EXPECT_EQ(obj.GetTag(4.0f, 2.0f)->w, 3);
    EXPECT_EQ(obj.GetTag(2.0f, 4.0f), nullptr);
    EXPECT_FLOAT_EQ(obj.GetRelativeAltitude(2.5f, 2.5f, 2), 1.0f);
    EXPECT_FLOAT_EQ(obj.GetRelativeAltitude(2.5f, 2.5f, 4), -3.4028235e38f);

    obj.Kill();
    EXPECT_EQ(obj.IsHitMe(D3DXVECTOR3(6.5f, 2.0f, 3.5f)), 0);
    EXPECT_EQ(obj.IsHitMe(SBoundBox(D3DXVECTOR3(6.5f, 0.0f, 3.0f), D3DXVECTOR3(9.0f, 1.0f, 5.0f))), 0);
}

TEST(GridObj, AttackersStandWithinReachOfAnOpaqueTag)
{
    objtest::World world;
    CTeamFormManager teams;
    ASSERT_EQ(teams.Build(0), S_OK);
    CGridObjFormLib lib;
    lib.New();
    SGridObjForm zero;
    zero.m_dwID = 0;
    zero.AddTag(0, 0, 0x0000, 0, 7, -1, 0.0f, 0.0f, 1, 1, -1);  // no layer: opaque
    lib.AddForm(&zero);
    TestGridObj wall({0});
    world.Place(&wall, 8.0f, 8.0f);
    objtest::TestDynamicObj attacker(1150);
    world.Place(&attacker, 4.5f, 8.5f);

    D3DXVECTOR3 target(0, 0, 0), stand(0, 0, 0);
    ASSERT_EQ(wall.FindCanAttackMePos(&target, &stand, &attacker, 1.5f, 0.0f, 0, 0), S_OK);
    EXPECT_LE(wall.GetDistSq2D(&stand), 1.5f * 1.5f + 1e-4f);
    EXPECT_FLOAT_EQ(target.x, 8.5f);
    EXPECT_FLOAT_EQ(target.z, 8.5f);
    // A wall without a bound box has no height: the probe is at its foot (an empty box's
    // negative infinity would reach nothing).
    EXPECT_FLOAT_EQ(target.y, wall.GetPos()->y);
    const D3DXVECTOR3 d = target - stand;
    EXPECT_LE(D3DXVec3Length(&d), 1.5f + 1e-4f);
    // Started from the far side: the same answer set.
    ASSERT_EQ(wall.FindCanAttackMePos(&target, &stand, &attacker, 1.5f, 0.0f, 1, 0), S_OK);

    // Too short a reach for the tag's centre: the attacker stays where it is.
    EXPECT_EQ(wall.FindCanAttackMePos(&target, &stand, &attacker, 0.1f, 0.0f, 0, 0), E_FAIL);
    EXPECT_FLOAT_EQ(stand.x, 4.5f);
    EXPECT_FLOAT_EQ(stand.z, 8.5f);
    g_CRTable.RemoveCmdReceiver(attacker.GetCRID());
    g_CRTable.RemoveCmdReceiver(wall.GetCRID());
}

TEST(GridObj, UnitsStandingOnItAreSetOntoTheGroundWhenItJoinsTheScene)
{
    objtest::World world;
    GridFormLib forms;
    TestGridObj obj;
    world.Place(&obj, 4.0f, 4.0f);
    ASSERT_GT(obj.GetNumBoundTags(), 0u);
    objtest::TestDynamicObj on(1150), off(1150);
    world.Place(&on, 4.5f, 4.5f);     // on the 2 x 2 tag
    world.Place(&off, 12.5f, 12.5f);  // elsewhere
    on.SetPos(4.5f, 5.0f, 4.5f, 1);
    off.SetPos(12.5f, 5.0f, 12.5f, 1);
    const float ground = world.Map().GetAltitude(4.5f, 4.5f, 6);
    ASSERT_GT(std::fabs(ground - 5.0f), 0.1f);
    obj.OnAttachToScene();
    EXPECT_FLOAT_EQ(on.GetPos()->y, ground);
    EXPECT_FLOAT_EQ(off.GetPos()->y, 5.0f);
    for (CSceneObj* o : {static_cast<CSceneObj*>(&on), static_cast<CSceneObj*>(&off), static_cast<CSceneObj*>(&obj)})
        g_CRTable.RemoveCmdReceiver(o->GetCRID());
}

TEST(GridObj, FormIndexFallsBackToFormZero)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    GridFormLib forms;
    TestGridObj obj({1, 0xFFFFFFFFu, 2});
    EXPECT_EQ(obj.GetNumForms(), 3);
    obj.SetCurrentFormIndex(2, 0);
    EXPECT_EQ(obj.GetCurrentFormIndex(), 2);
    obj.SetCurrentFormIndex(1, 0);  // id -1: back to form 0
    EXPECT_EQ(obj.GetCurrentFormIndex(), 0);
    obj.SetCurrentFormIndex(1, 0);  // form 0 already current: nothing
    EXPECT_EQ(obj.GetCurrentFormIndex(), 0);
    obj.SetCurrentFormIndex(9, 0);
    EXPECT_EQ(obj.GetCurrentFormIndex(), 0);
    EXPECT_EQ(obj.GetFormID(7), 0xFFFFFFFFu);
}

TEST(GridObj, DeformWaitsTwoLogicFramesAndCountsDownOnlyWhileIntact)
{
    objtest::World world;
    GridFormLib forms;
    TestGridObj obj;
    obj.SetGridObjState(1);
    EXPECT_EQ(obj.GetCurrentFormIndex(), 0);
    obj.LogicFrame();
    EXPECT_EQ(obj.GetCurrentFormIndex(), 0);
    EXPECT_EQ(obj.GetGridObjState(), 0);
    obj.LogicFrame();
    EXPECT_EQ(obj.GetCurrentFormIndex(), 1);
    EXPECT_EQ(obj.GetGridObjState(), 1);
    EXPECT_EQ(obj.GetDeformStep(), 0);

    // A pending deform step: a second call changes the form at once.
    TestGridObj quick;
    quick.SetGridObjState(1);
    quick.SetGridObjState(1);
    EXPECT_EQ(quick.GetCurrentFormIndex(), 1);

    // A countdown of 2 s: the deform starts when it runs out, then waits its two frames.
    TestGridObj timed;
    timed.PreSetGridObjStateDeform(2.0f);
    EXPECT_EQ(timed.GetPreGridObjState(), 1);
    world.Step(1000);
    timed.LogicFrame();
    EXPECT_NEAR(timed.GetDeformCountdown(), 1.0f, 1e-3f);
    world.Step(1000);
    timed.LogicFrame();
    EXPECT_EQ(timed.GetDeformStep(), 2);
    EXPECT_EQ(timed.GetGridObjState(), 0);
    timed.LogicFrame();
    EXPECT_EQ(timed.GetGridObjState(), 1);
    EXPECT_EQ(timed.GetCurrentFormIndex(), 1);

    TestGridObj instant;
    instant.PreSetGridObjStateDeform(0.01f);
    EXPECT_EQ(instant.GetDeformStep(), 1);
}

TEST(GridObj, BirthSmokeCountsAndDeath)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    for (int i = 0; i < 64; ++i)
    {
        const int big = CGridObj::DrawBirthSmokeCount(1), small = CGridObj::DrawBirthSmokeCount(0);
        EXPECT_GE(big, 16);
        EXPECT_LE(big, 24);
        EXPECT_GE(small, 12);
        EXPECT_LE(small, 16);
    }
    GridFormLib forms;
    TestGridObj obj({1, 2, 3});
    EXPECT_EQ(obj.BirthSmoke(1), 1);  // not in a scene
    ASSERT_EQ(obj.Die(static_cast<ENUM_UNITDEATHMODE>(1), 2), S_OK);
    EXPECT_TRUE(obj.IsDead());
    EXPECT_EQ(obj.GetGridObjState(), 2);
    EXPECT_EQ(obj.GetCurrentFormIndex(), 2);
}

TEST(GridObj, BuilderMakesGridObjectsOfTypeZero)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CGameObjBuilder builder;
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.NewObj(obj, 0), S_OK);
    ASSERT_NE(dynamic_cast<CGridObj*>(obj), nullptr);
    EXPECT_EQ(obj->GetObjType(), 0);
    builder.DeleteObj(obj);
}

// --- map records

struct GridRecordCase
{
    uint8_t version;
    int32_t storedDir;  // versions below 7
    int expectedDir;
    bool hasForms, hasFlag, hasState, hasPre, hasCountdown;
};

class GridObjRecord : public ::testing::TestWithParam<GridRecordCase>
{
};

TEST_P(GridObjRecord, ReadsEachVersionField)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    GridFormLib forms;
    const GridRecordCase& c = GetParam();
    TestGridObj source(std::vector<uint32_t>{});
    source.SetDir(4.712389f, 0);  // direction 3 in the scene record
    const std::vector<uint8_t> base = kvtest::Store(
        [&](CBXArchive& ar)
        {
            source.SceneSerialize(ar);
            return 0;
        });
    kvtest::Bytes tail;
    tail.u8(c.version);
    if (c.version < 7) tail.u8(0xAA).u8(0xBB).u8(0xCC).i32(c.storedDir);
    if (c.hasForms) tail.u8(2).u32(1).u32(2);
    if (c.hasFlag) tail.u8(1);
    if (c.version >= 7)
        tail.u8(static_cast<uint8_t>(int8_t{1})).u8(static_cast<uint8_t>(int8_t{-1}));
    else
    {
        if (c.hasState) tail.i32(2);
        if (c.hasPre) tail.i32(1);
    }
    if (c.hasCountdown) tail.f32(1.5f);
    std::vector<uint8_t> bytes = base;
    bytes.insert(bytes.end(), tail.vec().begin(), tail.vec().end());

    TestGridObj loaded(std::vector<uint32_t>{});
    const auto r = kvtest::Load(bytes,
                                [&](CBXArchive& ar)
                                {
                                    loaded.Serialize(ar);
                                    return 0;
                                });
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(loaded.GetGridObjDir(), c.expectedDir);
    EXPECT_EQ(loaded.GetNumForms(), c.hasForms ? 2 : 0);
    EXPECT_EQ(loaded.IsBurnt(), c.hasFlag ? 1 : 0);
    if (c.version >= 7)
    {
        EXPECT_EQ(loaded.GetGridObjState(), 1);
        EXPECT_EQ(loaded.GetPreGridObjState(), -1);
    }
    else
    {
        EXPECT_EQ(loaded.GetGridObjState(), c.hasState ? 2 : 0);
        EXPECT_EQ(loaded.GetPreGridObjState(), c.hasPre ? 1 : 0);
    }
    EXPECT_FLOAT_EQ(loaded.GetDeformCountdown(), c.hasCountdown ? 1.5f : -1.0f);

    // A truncated record is refused by the archive.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
    TestGridObj shortObj(std::vector<uint32_t>{});
    EXPECT_EQ(kvtest::Load(cut,
                           [&](CBXArchive& ar)
                           {
                               shortObj.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
}

INSTANTIATE_TEST_SUITE_P(Versions, GridObjRecord,
                         ::testing::Values(GridRecordCase{1, 2, 2, false, false, false, false, false},
                                           // An old direction outside 0-3 is kept within them.
                                           GridRecordCase{2, 6, 2, true, false, false, false, false},
                                           GridRecordCase{4, -1, 3, true, true, false, false, false},
                                           GridRecordCase{5, 1, 1, true, true, true, false, false},
                                           GridRecordCase{6, 0, 0, true, true, true, true, true},
                                           GridRecordCase{7, 0, 3, true, true, true, true, true}));

TEST(GridObjRecord, WritesVersionSeven)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    GridFormLib forms;
    TestGridObj obj({1, 2});
    obj.SetBurnt(1);
    const std::vector<uint8_t> base = kvtest::Store(
        [&](CBXArchive& ar)
        {
            obj.SceneSerialize(ar);
            return 0;
        });
    const std::vector<uint8_t> all = kvtest::Store(
        [&](CBXArchive& ar)
        {
            obj.Serialize(ar);
            return 0;
        });
    ASSERT_GT(all.size(), base.size());
    const std::vector<uint8_t> tail(all.begin() + static_cast<std::ptrdiff_t>(base.size()), all.end());
    const kvtest::Bytes expected = kvtest::Bytes().u8(7).u8(2).u32(1).u32(2).u8(1).u8(0).u8(0).f32(-1.0f);
    EXPECT_EQ(kvtest::Hex(tail), kvtest::Hex(expected));
}

TEST(GridObj, BirthSmokeInASceneMakesThatManyPuffs)
{
    objtest::World world;
    struct PuffCounter : CGameObjBuilder
    {
        HRESULT NewObj(CSceneObj*& obj, int type) override
        {
            const HRESULT hr = CGameObjBuilder::NewObj(obj, type);
            if (SUCCEEDED(hr) && obj && type == 2200) ++puffs;
            return hr;
        }
        int puffs = 0;
    } builder;
    GridFormLib forms;
    TestGridObj obj({1, 2, 3});
    world.Place(&obj, 4.0f, 4.0f);
    const int big = obj.BirthSmoke(1);
    EXPECT_GE(big, 16);
    EXPECT_LE(big, 24);
    EXPECT_EQ(builder.puffs, big);
    world.DeleteBuiltObjs(builder);
    g_CRTable.RemoveCmdReceiver(obj.GetCRID());
}
}  // namespace
