#include <gtest/gtest.h>

#include <vector>

#include "../core/effect_lib_files.h"
#include "../core/game_obj_test_env.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/playerdata/PlayerData.h"
#include "objects/world/RelivePtEffect.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "testing/vantor/headless_vantor.h"

namespace
{
SRelivePtEffectInit MarkerAt(float x, float z)
{
    SRelivePtEffectInit init;
    init.m_dwFirstEffectID = 900001;
    init.m_dwLoopEffectID = 900002;
    init.m_dwSceneID = 7;
    init.m_fX = x;
    init.m_fZ = z;
    return init;
}

TEST(RelivePtEffect, ChangePointStrictlyWithinFiveOnBothAxes)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CRelivePtEffect without;
    SRelivePtEffectInit init = MarkerAt(10.0f, 20.0f);
    ASSERT_EQ(without.Init(&init), S_OK);
    EXPECT_EQ(without.GetSceneID(), 0xFFFFFFFFu);  // no local player data: the record is not taken

    CPlayerData data;
    CRelivePtEffect marker;
    ASSERT_EQ(marker.Init(&init), S_OK);
    EXPECT_EQ(marker.GetSceneID(), 7u);
    struct Case
    {
        float x, z;
        int changed;
    } cases[] = {{10.0f, 20.0f, 0}, {14.9f, 24.9f, 0}, {5.1f, 15.1f, 0},
                 {15.0f, 20.0f, 1}, {10.0f, 15.0f, 1}, {30.0f, 20.0f, 1}};
    for (const Case& c : cases) EXPECT_EQ(marker.IsChangePoint(c.x, c.z), c.changed) << c.x << "," << c.z;
}

TEST(RelivePtEffect, TheRequestIsTakenOnceAndEachFrameMovesOnce)
{
    struct Case
    {
        ENUM_CODE_WORKMODE mode;
    } cases[] = {{CODE_WORKMODE_CLIENT}, {CODE_WORKMODE_SERVER}};
    for (const Case& c : cases)
    {
        objtest::World world(4, c.mode);
        CPlayerData data;
        data.m_bReliveEffectRequest = 1;
        CRelivePtEffect marker;
        SRelivePtEffectInit init = MarkerAt(6.0f, 6.0f);
        ASSERT_EQ(marker.Init(&init), S_OK);
        world.StepDisplay(10);
        marker.BeforeDisplayFrame();
        EXPECT_EQ(marker.FrameMove(), 0);
        EXPECT_EQ(data.m_bReliveEffectRequest, 0);
        EXPECT_TRUE(marker.IsVisibled());
        // Effects the library does not know start nothing.
        EXPECT_EQ(marker.GetFirstEffect(), nullptr);
        EXPECT_EQ(marker.GetLoopEffect(), nullptr);
        EXPECT_EQ(marker.FrameMove(), 1);  // once per display frame
    }

    CGameObjBuilder builder;
    CSceneObj* obj = nullptr;
    ASSERT_EQ(builder.NewObj(obj, 2014), S_OK);
    EXPECT_NE(dynamic_cast<CRelivePtEffect*>(obj), nullptr);
    builder.DeleteObj(obj);
}

// Asked for, the first effect plays (begun up to a second early) and the loop follows 3 s
// after it began, started again whenever it ends; the first one is let go when it ends.
// Unasked, the loop plays at once.
TEST(RelivePtEffect, TheFirstEffectThenTheLoopAfterThreeSeconds)
{
    kvtest::HeadlessVantor vantor;
    objtest::EffectLibFiles effects{
        {{900001, objtest::EffectLibFiles::Lasting(5.0f)}, {900002, objtest::EffectLibFiles::Lasting(2.5f)}}};
    objtest::World world;
    CPlayerData data;
    struct Step
    {
        int ms;
        bool first, loop;
        int loopPlaying;  // -1: either
    };
    struct Case
    {
        int request;
        std::vector<Step> steps;
    } cases[] = {
        {1,
         {{10, true, false, -1},
          {2000, true, false, -1},
          {1100, true, true, 1},
          {2000, false, true, 1},
          {600, false, true, 0},
          {100, false, true, 1}}},
        {0, {{10, false, true, -1}, {1500, false, true, -1}}},
    };
    for (const Case& c : cases)
    {
        data.m_bReliveEffectRequest = c.request;
        CRelivePtEffect marker;
        SRelivePtEffectInit init = MarkerAt(6.0f, 6.0f);
        ASSERT_EQ(marker.Init(&init), S_OK);
        world.Place(&marker, 6.0f, 6.0f);
        int at = 0;
        for (const Step& s : c.steps)
        {
            world.StepDisplay(static_cast<uint64_t>(s.ms));
            at += s.ms;
            marker.BeforeDisplayFrame();
            marker.FrameMove();
            EXPECT_EQ(marker.GetFirstEffect() != nullptr, s.first) << c.request << " " << at;
            EXPECT_EQ(marker.GetLoopEffect() != nullptr, s.loop) << c.request << " " << at;
            if (marker.GetFirstEffect())
            {
                EXPECT_EQ(marker.GetFirstEffect()->GetEffectID(), 900001u);
            }
            if (!marker.GetLoopEffect()) continue;
            EXPECT_EQ(marker.GetLoopEffect()->GetEffectID(), 900002u);
            if (s.loopPlaying >= 0)
            {
                EXPECT_EQ(marker.GetLoopEffect()->IsPlaying(), s.loopPlaying) << at;
            }
        }
        g_CRTable.RemoveCmdReceiver(marker.GetCRID());
    }
}
}  // namespace
