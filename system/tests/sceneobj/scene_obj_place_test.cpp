#include <gtest/gtest.h>

#include <cmath>

#include "system/actor/ActorAttrib.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "test_scene_obj.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestSceneObj;

TEST(SceneObjPlace, DirectionFoldsIntoOneTurnAndSmallScalingIsIgnored)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    struct Case
    {
        float in, stored;
    } cases[] = {{-1.0f, 5.2831855f}, {7.0f, 0.7168145f}, {1.0f, 1.0f}, {6.2831855f, 0.0f}};
    for (const Case& c : cases)
    {
        TestSceneObj obj;
        obj.SetDir(c.in, 1);
        EXPECT_FLOAT_EQ(obj.GetDir(), c.stored) << c.in;
        EXPECT_TRUE(obj.IsNeedUpdateShadow());
    }

    TestSceneObj obj;
    obj.SetPos(1.0f, 2.0f, 3.0f, 0);
    obj.SetDir(0.5f, 0);
    obj.ApplyRealScaling(1.005f, 1);
    const D3DXMATRIX* m = obj.GetRootMatrix();
    EXPECT_FLOAT_EQ(m->_11, std::cos(0.5f));
    EXPECT_FLOAT_EQ(m->_22, 1.0f);
    EXPECT_FLOAT_EQ(m->_41, 1.0f);
    EXPECT_FLOAT_EQ(m->_42, 2.0f);
    EXPECT_FLOAT_EQ(m->_43, 3.0f);
    obj.ApplyRealScaling(2.0f, 1);
    EXPECT_FLOAT_EQ(m->_22, 2.0f);
    EXPECT_FLOAT_EQ(m->_41, 1.0f);  // translation after the scaling

    obj.SetScalingRef(4.0f);  // keeps the rules scale 2.0 under the new reference
    EXPECT_FLOAT_EQ(obj.GetRealScaling(), 8.0f);
}

TEST(SceneObjPlace, KvScalingMarksThePropertyBeyondOneTwentieth)
{
    SceneRunModeScope mode(CODE_WORKMODE_SERVER);
    TestSceneObj obj;
    ASSERT_EQ(obj.Build(), S_OK);
    ASSERT_NE(obj.GetPropInfo(19), nullptr);
    obj.SetKvScaling(1.03f);
    EXPECT_FALSE(obj.GetPropInfo(19)->IsPropChange());
    EXPECT_FLOAT_EQ(obj.GetRootMatrix()->_11, 1.03f);
    obj.SetKvScaling(1.09f);
    EXPECT_TRUE(obj.GetPropInfo(19)->IsPropChange());
}

TEST(SceneObjPlace, PositionsTakeTheirMapUnitAndHeight)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestSceneObj loose;
    loose.SetPos(3.0f, 4.0f, 1);
    EXPECT_EQ(loose.GetPos()->y, 100.0f);
    EXPECT_EQ(loose.GetMapPosX(), 3);
    loose.SetPos(-0.5f, 0.0f, 1);
    EXPECT_EQ(loose.GetMapPosX(), -1);

    CGameMap map;
    CScene scene;
    ASSERT_EQ(map.BuildBlank(2, &scene), S_OK);
    scene.SetIdentity(1, &map);
    TestSceneObj obj;
    obj.SetScene(&scene);
    struct Case
    {
        float x, z;
        int col, row;  // -1: off the map
    } cases[] = {{7.5f, 2.2f, 7, 2},    {0.0f, 0.0f, 0, 0},     {8.0f, 8.0f, 7, 7},
                 {8.01f, 1.0f, -1, -1}, {-0.01f, 1.0f, -1, -1}, {3.0f, 1e30f, -1, -1}};
    for (const Case& c : cases)
    {
        obj.SetPos(c.x, 0.0f, c.z, 0);
        EXPECT_EQ(obj.GetCurrentMU(), c.col < 0 ? nullptr : map.GetMU(c.col, c.row)) << c.x << "," << c.z;
    }
    obj.SetPos(2.0f, 2.0f, 1);
    EXPECT_EQ(obj.GetPos()->y, 0.0f);
}

TEST(SceneObjPlace, VisibilitySamplesTheListingBlocks)
{
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CGameMap map;
    CScene scene;
    ASSERT_EQ(map.BuildBlank(3, &scene), S_OK);
    scene.SetIdentity(1, &map);
    TestSceneObj obj(1000);
    obj.SetScene(&scene);
    auto listAll = [&](uint16_t n)
    {
        obj.GetMBInfo().ResetCount(n);
        for (uint16_t i = 0; i < n; ++i) obj.GetMBInfo().SetMBID(i, i);
    };
    struct Case
    {
        uint16_t listed;
        DWORD visibleBlock;
        int visible;
    } cases[] = {{1, 0, 1}, {3, 0, 1}, {3, 2, 1}, {1, 1, 0}, {8, 6, 1}, {8, 1, 0}, {8, 7, 0}, {9, 8, 1}};
    for (const Case& c : cases)
    {
        for (DWORD id = 0; id < 9; ++id) map.SetMBVisible(id, id == c.visibleBlock);
        listAll(c.listed);
        EXPECT_EQ(obj.DecideIsVisible(), c.visible) << c.listed << " " << c.visibleBlock;
        EXPECT_EQ(obj.IsVisibled(), c.visible);
    }

    // Unseen: a fade-in completes at once, a fade-out removes the object.
    map.SetMBVisible(0, 0);
    listAll(1);
    obj.SetVisibled(1);
    obj.FadeIn();
    EXPECT_TRUE(obj.IsFadeIn());
    obj.DecideIsVisible();
    EXPECT_FALSE(obj.IsFadeIn());
    EXPECT_EQ(obj.GetFadeAlpha(), 1.0f);
    obj.SetVisibled(1);
    obj.FadeOut();
    obj.DecideIsVisible();
    EXPECT_TRUE(obj.IsDead());
}

TEST(SceneObjPlace, BoundsHitsAndPushes)
{
    {
        SceneRunModeScope mode(CODE_WORKMODE_SERVER);
        TestSceneObj obj;
        obj.SetPos(10.0f, 1.0f, 20.0f, 1);
        EXPECT_FLOAT_EQ(obj.GetBoundBox()->vMin.x, 9.5f);
        EXPECT_FLOAT_EQ(obj.GetBoundBox()->vMax.y, 3.0f);
        EXPECT_EQ(obj.GetHeight(), 1.0f);
        const SBoundBox* list = nullptr;
        EXPECT_EQ(obj.GetHitBoxList(list), 1u);
        EXPECT_EQ(list, obj.GetBoundBox());
        const SBoundSphere* sphere = obj.GetBoundSphere();
        EXPECT_GT(sphere->fRadius, 0.0f);
    }
    SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    TestSceneObj obj;
    obj.SetPos(10.0f, 1.0f, 20.0f, 1);  // no mesh: the box is the origin
    EXPECT_EQ(obj.GetBoundBox()->vMin, D3DXVECTOR3(10.0f, 1.0f, 20.0f));
    EXPECT_EQ(obj.GetHeight(), 0.0f);
    EXPECT_EQ(*obj.GetTopPos(), D3DXVECTOR3(10.0f, 1.0f, 20.0f));

    SBoundColumn far;
    far.Set(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(obj.TestHit(nullptr), 1);
    EXPECT_EQ(obj.TestHit(&far), 0);
    obj.SetLiving(0);
    EXPECT_EQ(obj.TestHit(nullptr), 0);

    SActorAttrib pushable;
    pushable.m_dwFlags = ACTOR_FLAG_PUSH_MOVE;
    TestSceneObj unit(1100), building(100);
    unit.SetAttrib(&pushable);
    EXPECT_EQ(unit.IsCanBePushed_Move(&building), 1);
    EXPECT_EQ(building.IsCanBePushed_Move(&building), 0);
    EXPECT_EQ(unit.IsCanBePushed_Move(&unit), 1);
    EXPECT_EQ(unit.IsCanBePushed_BeatBack(&unit), 0);
    EXPECT_EQ(building.IsCanBePushed_Move(nullptr), 0);
}
}  // namespace
