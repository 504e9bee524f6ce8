#include <gtest/gtest.h>

#include <cmath>

#include "game_obj_test_env.h"
#include "objects/core/ColumnObj.h"
#include "system/core/MathFunctions.h"
#include "system/scene/TeamForm.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"

namespace
{
using objtest::TestColumnObj;
using objtest::TestDynamicObj;
using objtest::World;

// Counts the columns a bound test hands to the callbacks.
class CountingColumn : public TestColumnObj
{
public:
    using TestColumnObj::TestColumnObj;
    int OnMBT_ObjTest(const SBoundCircle*, const SBoundCircle*, CColumnObj* obj, void*) override
    {
        seen.push_back(obj);
        return 1;
    }
    std::vector<CColumnObj*> seen;
};

TEST(ColumnObj, CirclesFollowPositionAndScaling)
{
    World world;
    TestColumnObj tree(1000, 0.5f);
    world.Place(&tree, 3.5f, 2.5f);
    EXPECT_FLOAT_EQ(tree.GetHardCircle()->x, 3.5f);
    EXPECT_FLOAT_EQ(tree.GetHardRadiusSq(), 0.25f);
    EXPECT_EQ(tree.GetSoftCircle(), tree.GetHardCircle());
    tree.ApplyRealScaling(2.0f, 1);
    EXPECT_FLOAT_EQ(tree.GetHardRadius(), 1.0f);
    EXPECT_FLOAT_EQ(tree.GetHardCircle()->z, 2.5f);

    // Points that are not numbers never reach the position.
    tree.SetPos(NAN, 1.0f, 1);
    tree.SetPos(1.0f, INFINITY, 1.0f, 1);
    tree.SetDir(NAN, 1);
    EXPECT_FLOAT_EQ(tree.GetPos()->x, 3.5f);
    EXPECT_FALSE(std::isnan(tree.GetDir()));

    TestDynamicObj unit(1150, 0.25f, 0.4f);
    world.Place(&unit, 6.0f, 6.0f);
    EXPECT_FLOAT_EQ(unit.GetSoftCircle()->x, 6.0f);
    EXPECT_FLOAT_EQ(unit.GetSoftRadiusSq(), 0.16f);
    EXPECT_FLOAT_EQ(unit.GetHardRadius(), 0.25f);
}

TEST(ColumnObj, MapBoundTestSkipsPairsThatNeverCollide)
{
    World world;
    CountingColumn probe(1100, 0.3f);  // a monster
    world.Place(&probe, 8.0f, 8.0f);
    TestColumnObj monster(1100, 0.3f), soldier(1150, 0.3f), tank(1200, 0.3f), thin(1000, 0.0005f), far(1000, 0.3f),
        exempt(1000, 0.3f);
    world.Place(&monster, 8.5f, 8.0f);
    world.Place(&soldier, 8.0f, 8.5f);
    world.Place(&tank, 7.5f, 8.0f);
    world.Place(&thin, 8.0f, 7.5f);
    world.Place(&far, 8.0f, 15.0f);
    world.Place(&exempt, 8.6f, 8.6f);
    ASSERT_TRUE(probe.AddNoTestBoundObj(exempt.GetCRID()));

    SBoundCircle c = *probe.GetHardCircle();
    probe.MapBoundTest(&c, &c, nullptr, COBOUNDTEST_MOVING);  // searches 1.3 around
    EXPECT_EQ(CColumnObj::m_eCOBoundTestType, COBOUNDTEST_MOVING);
    std::vector<CColumnObj*> expected = {&monster, &tank};
    std::sort(probe.seen.begin(), probe.seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(probe.seen, expected);

    probe.seen.clear();
    probe.MapBoundTest(&c, &c, nullptr, COBOUNDTEST_STANDPOS);  // 3.3 around: not 7 away
    std::sort(probe.seen.begin(), probe.seen.end());
    EXPECT_EQ(probe.seen, expected);

    EXPECT_FALSE(TestColumnObj::IsNoBoundTestPair(&monster, &tank));
    EXPECT_TRUE(TestColumnObj::IsNoBoundTestPair(&soldier, &monster));
    EXPECT_FALSE(TestColumnObj::IsNoBoundTestPair(&monster, &probe));
}

TEST(ColumnObj, NoTestListHoldsAHundred)
{
    kvtest::ErrorLogCapture capture;
    TestColumnObj obj;
    for (DWORD i = 0; i < 100; ++i) ASSERT_TRUE(obj.AddNoTestBoundObj(i));
    EXPECT_FALSE(obj.AddNoTestBoundObj(100));
    EXPECT_EQ(obj.GetNoTestBoundObjs().size(), 100u);
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_NE(capture.Texts()[0].find("不参与碰撞检查的对象的个数超过了预期的值 - 00"), std::string::npos);
    EXPECT_NE(capture.Lines()[0].find("ColumnObj"), std::string::npos);
}

TEST(ColumnObj, HitStandAndAttackTests)
{
    World world;
    TestColumnObj tree(1000, 0.5f);
    world.Place(&tree, 8.0f, 8.0f);
    EXPECT_TRUE(tree.TestHit(nullptr));
    SBoundColumn col;
    col.x = 8.8f;
    col.z = 8.0f;
    SetCircleRadius(col, 0.4f);
    col.fBottom = tree.GetPos()->y - 0.5f;
    col.fTop = tree.GetPos()->y + 1.0f;
    EXPECT_TRUE(tree.TestHit(&col));
    col.x = 9.0f;  // 1.0 apart, radii 0.9
    EXPECT_FALSE(tree.TestHit(&col));
    EXPECT_TRUE(tree.IsHitMe(SBoundSphere()));

    TestColumnObj other(1000, 0.3f);
    EXPECT_FALSE(tree.CanPutObjHard(&other, 8.7f, 8.0f));
    EXPECT_TRUE(tree.CanPutObjHard(&other, 8.9f, 8.0f));
    EXPECT_TRUE(tree.IsCanStandOnPosFast(1.0f, 1.0f));

    // The attacker reaches from within the hit radius plus its range.
    TestDynamicObj attacker(1150);
    world.Place(&attacker, 10.0f, 8.0f);
    EXPECT_FALSE(attacker.IsCanStandOnPos(8.6f, 8.0f));
    EXPECT_TRUE(attacker.IsCanStandOnPos(12.0f, 8.0f));
    D3DXVECTOR3 target(0, 0, 0), stand(9.0f, 0.0f, 8.0f);
    EXPECT_EQ(tree.CheckCanAttackMePos(&target, &stand, &attacker, 1.0f, 0.0f), 0);
    EXPECT_FLOAT_EQ(target.y, tree.GetPos()->y + 0.4f * tree.GetHeight());
    stand.x = 9.6f;
    EXPECT_EQ(tree.CheckCanAttackMePos(&target, &stand, &attacker, 1.0f, 0.0f), 1);

    // Without any place to stand the attacker stays where it is.
    tree.Kill();
    EXPECT_FALSE(tree.TestHit(nullptr));
    D3DXVECTOR3 out(0, 0, 0);
    EXPECT_EQ(tree.FindCanAttackMePos(&target, &out, &attacker, 1.0f, 0.0f, 0, 0), E_FAIL);
    EXPECT_FLOAT_EQ(out.x, 10.0f);
}

TEST(ColumnObj, AttackersFindAPlaceWithinReach)
{
    World world;
    CTeamFormManager forms;
    ASSERT_EQ(forms.Build(0), S_OK);
    TestColumnObj tree(1000, 0.5f);
    world.Place(&tree, 8.5f, 8.5f);
    for (int z = 0; z < 16; ++z) world.Map().GetMU(9, z)->SetPassFiat(0);  // not on the attacker's side
    TestDynamicObj attacker(1150);
    world.Place(&attacker, 5.5f, 8.5f);
    D3DXVECTOR3 target(0, 0, 0), stand(0, 0, 0);
    ASSERT_EQ(tree.FindCanAttackMePos(&target, &stand, &attacker, 1.0f, 0.0f, 0, 0), S_OK);
    EXPECT_LE(tree.GetDistSq(&stand), 1.5f * 1.5f);
    EXPECT_NE(FloorToInt(stand.x), 9);
    EXPECT_FLOAT_EQ(target.y, tree.GetPos()->y + 0.3f * tree.GetHeight());
}

TEST(ColumnObj, MapRecordVersionsAndParameterRecords)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    TestColumnObj obj;
    obj.SetPos(2.0f, 0.0f, 3.0f, 1);
    const auto scenePart = kvtest::Store(
        [&](CBXArchive& ar)
        {
            obj.CSceneObj::Serialize(ar);
            return 0;
        });
    const auto record = kvtest::Store(
        [&](CBXArchive& ar)
        {
            obj.Serialize(ar);
            return 0;
        });
    kvtest::Bytes expected;
    expected.raw(scenePart.data(), scenePart.size()).u8(4);
    EXPECT_EQ(kvtest::Hex(record), kvtest::Hex(expected));

    // Version 1 carries three bytes and six floats more; version 3 three bytes.
    struct Case
    {
        uint8_t version;
        size_t extra;
    } cases[] = {{1, 3 + 24}, {3, 3}, {4, 0}};
    for (const Case& c : cases)
    {
        kvtest::Bytes old;
        old.raw(scenePart.data(), scenePart.size()).u8(c.version).fill(0xAB, c.extra).u8(0x77);
        TestColumnObj read;
        const auto result = kvtest::Load(old.vec(),
                                         [&](CBXArchive& ar)
                                         {
                                             read.Serialize(ar);
                                             return 0;
                                         });
        EXPECT_EQ(result.consumed, static_cast<int64_t>(old.size() - 1)) << int(c.version);
        EXPECT_FLOAT_EQ(read.GetHardCircle()->x, 2.0f);
        if (c.extra == 0) continue;
        std::vector<uint8_t> cut(old.vec().begin(), old.vec().end() - 3);
        TestColumnObj shortRead;
        EXPECT_EQ(kvtest::Load(cut,
                               [&](CBXArchive& ar)
                               {
                                   shortRead.Serialize(ar);
                                   return 0;
                               })
                      .result,
                  -2)
            << int(c.version);
    }

    SAbilityPara ability;
    ability.m_dwArg = 7;
    ability.m_fTargetX = 2.5f;
    const auto abilityBytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            ability.Serialize(ar);
            return 0;
        });
    kvtest::Bytes a;
    a.u32(1).u32(0xFFFFFFFF).u32(7).f32(2.5f).f32(1.0f).i32(1).f32(-1.0f);
    EXPECT_EQ(kvtest::Hex(abilityBytes), kvtest::Hex(a));

    SClimbingPara climbing;
    climbing.m_nFirst = 5;
    climbing.m_nSecond = 6;
    climbing.m_fValue = 0.5f;
    kvtest::Bytes cb;
    cb.u32(1).i32(6).i32(5).f32(0.5f);
    EXPECT_EQ(kvtest::Hex(kvtest::Store(
                  [&](CBXArchive& ar)
                  {
                      climbing.Serialize(ar);
                      return 0;
                  })),
              kvtest::Hex(cb));
    SClimbingPara back;
    kvtest::Bytes cut;
    cut.u32(1).i32(9).i32(8);  // the float is missing
    EXPECT_EQ(kvtest::Load(cut.vec(),
                           [&](CBXArchive& ar)
                           {
                               back.Serialize(ar);
                               return 0;
                           })
                  .result,
              -2);
    EXPECT_EQ(back.m_nFirst, 1);
    EXPECT_EQ(back.m_nSecond, 0);
}
}  // namespace
