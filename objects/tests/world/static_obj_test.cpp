#include <gtest/gtest.h>

#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/world/Cadaver.h"
#include "objects/world/StaticObj.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/rules/rand_seed.h"

namespace
{
class TestTree : public CTree
{
public:
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t frames) override
    {
        deathMode = static_cast<int>(mode);
        return CTree::Die(mode, frames);
    }
    int deathMode = -1;
};

TEST(Tree, SizeAndHeadingStayWithinTheirRanges)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    struct Case
    {
        int draw;
        float scaling;
    } cases[] = {{0, 0.8f}, {32767, 1.2f}, {16384, 1.0f}};
    for (const Case& c : cases)
    {
        kvtest::SeedNextRand(c.draw);
        CTree tree;
        EXPECT_EQ(tree.GetObjType(), 1000);
        EXPECT_NEAR(tree.GetScalingRef(), c.scaling, 1e-3f) << c.draw;
        EXPECT_GE(tree.GetDir(), 0.0f);
        EXPECT_LT(tree.GetDir(), 6.2831853f);
    }
    CTree a, b;
    EXPECT_NE(a.GetScalingRef(), b.GetScalingRef());
}

TEST(Tree, LogicRunsOnlyWithATreeRecord)
{
    objtest::World world;
    TestTree with, without, other;
    STreeInit treeInit;
    SStaticObjInit staticInit;
    ASSERT_EQ(with.Init(&treeInit), S_OK);
    EXPECT_FALSE(with.IsStopLogic());
    ASSERT_EQ(without.Init(nullptr), S_OK);
    EXPECT_TRUE(without.IsStopLogic());
    ASSERT_EQ(other.Init(&staticInit), S_OK);
    EXPECT_TRUE(other.IsStopLogic());
}

TEST(StaticObj, HitsKillsAndPlacement)
{
    objtest::World world;
    kvtest::ErrorLogCapture capture;
    TestTree tree;
    world.Place(&tree, 8.0f, 8.0f);
    EXPECT_EQ(tree.GetJampushLevel(), JAMPUSH_LEVEL_STATIC);
    CStaticObj& asStatic = tree;
    const D3DXVECTOR3 centre(8.0f, 0.5f, 8.0f);
    EXPECT_EQ(asStatic.IsHitMe(centre), 0);
    const float r = tree.GetHardRadius();
    EXPECT_EQ(asStatic.IsHitMe(SBoundBox(D3DXVECTOR3(7.9f, 0.0f, 7.9f), D3DXVECTOR3(8.1f, 1.0f, 8.1f))),
              tree.GetHardColumn()->IsBound(SBoundBox(D3DXVECTOR3(7.9f, 0.0f, 7.9f), D3DXVECTOR3(8.1f, 1.0f, 8.1f))));
    EXPECT_EQ(asStatic.IsHitMe(SBoundBox(D3DXVECTOR3(20.0f, 0.0f, 20.0f), D3DXVECTOR3(21.0f, 1.0f, 21.0f))), 0);

    objtest::TestDynamicObj walker(1100, 0.25f, 0.5f);
    EXPECT_EQ(tree.CanPutObjSoft(&walker, 8.0f + r + 0.49f, 8.0f), 0);
    EXPECT_EQ(tree.CanPutObjSoft(&walker, 8.0f + r + 0.51f, 8.0f), 1);
    EXPECT_EQ(tree.CanPutObjHard(&walker, 8.0f + r + 0.24f, 8.0f), 0);
    EXPECT_EQ(tree.CanPutObjHard(&walker, 8.0f + r + 0.26f, 8.0f), 1);

    // Without a fallen-tree mesh the kill is mode 0; burning, mode 2 keeps the object.
    TestTree plain;
    plain.BeKilled(0, 0);
    EXPECT_EQ(plain.deathMode, 0);
    TestTree burning;
    burning.SetBurning(1);
    burning.BeKilled(0, 0);
    EXPECT_EQ(burning.deathMode, 2);
    EXPECT_TRUE(burning.IsDead());
    EXPECT_TRUE(burning.IsNeedUpdateShadow());

    EXPECT_EQ(tree.CreateBody(static_cast<ENUM_UNITDEATHMODE>(0)), 0);
    EXPECT_EQ(tree.CreateBody(static_cast<ENUM_UNITDEATHMODE>(2)), 0);
    g_CRTable.RemoveCmdReceiver(tree.GetCRID());
}

TEST(StaticObj, AFelledTreeLeavesAFallenTreeOnTheGrid)
{
    objtest::World world;
    CGameObjBuilder builder;
    TestTree tree;
    world.Place(&tree, 10.0f, 6.0f);
    tree.SetDir(0.9f, 1);
    ASSERT_EQ(tree.CreateBody(static_cast<ENUM_UNITDEATHMODE>(1)), 0);
    world.Scene().ApplyInsertAndRemoveInMng();
    const CTreeCadaver* fallen = nullptr;
    world.Scene().ForEachObj(
        [&](CSceneObj* obj)
        {
            if (obj->GetObjType() == 2006) fallen = dynamic_cast<CTreeCadaver*>(obj);
        });
    ASSERT_NE(fallen, nullptr);
    EXPECT_FLOAT_EQ(fallen->GetPos()->x, 10.0f);
    EXPECT_FLOAT_EQ(fallen->GetPos()->z, 6.0f);
    EXPECT_FLOAT_EQ(fallen->GetDir(), GridDirToAngle(AngleToGridDir(0.9f)));
    EXPECT_NE(fallen->GetDir(), 0.9f);
    EXPECT_TRUE(tree.IsNeedUpdateShadow());
    g_CRTable.RemoveCmdReceiver(tree.GetCRID());
    world.DeleteBuiltObjs(builder);
}

TEST(StaticObj, MapRecords)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CTree tree;
    const auto columnPart = kvtest::Store(
        [&](CBXArchive& ar)
        {
            tree.CColumnObj::Serialize(ar);
            return 0;
        });
    const auto bytes = kvtest::Store(
        [&](CBXArchive& ar)
        {
            tree.Serialize(ar);
            return 0;
        });
    kvtest::Bytes want;
    want.raw(columnPart.data(), columnPart.size()).u8(2).u8(2);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    struct Case
    {
        uint8_t staticVersion, treeVersion;
    } cases[] = {{1, 2}, {2, 1}, {0, 0}, {7, 9}};
    for (const Case& c : cases)
    {
        kvtest::Bytes old;
        old.raw(columnPart.data(), columnPart.size()).u8(c.staticVersion);
        if (c.staticVersion <= 1) old.fill(0xAB, 3);
        old.u8(c.treeVersion);
        if (c.treeVersion <= 1) old.fill(0xAB, 3);
        old.u8(0xEE);
        CTree read;
        const auto result = kvtest::Load(old.vec(),
                                         [&](CBXArchive& ar)
                                         {
                                             read.Serialize(ar);
                                             return 0;
                                         });
        EXPECT_EQ(result.consumed, static_cast<int64_t>(old.size() - 1)) << int(c.staticVersion);
    }
}

TEST(GameObjBuilder, TreeRowCreatesATree)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CGameObjBuilder builder;
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.NewObj(obj, 1000), S_OK);
    EXPECT_NE(dynamic_cast<CTree*>(obj), nullptr);
    EXPECT_EQ(obj->GetMemSizeUsage(), sizeof(CTree));
    builder.DeleteObj(obj);
}
}  // namespace
