#include <gtest/gtest.h>

#include <string>

#include "objects/core/MotionExpositor.h"

namespace
{
std::string OrNull(const char* s)
{
    return s ? s : "(null)";
}

TEST(MotionExpositor, PlayerNamesAreStemWeaponAndTail)
{
    EXPECT_EQ(gMotionExpositor.GetNumPlayerMotions(), 199);
    const struct
    {
        int motion;
        const char* name;
    } cases[] = {
        {0, "UMB_N_WALKING_NONE"},
        {11, "UMB_N_RUNNING_SHORT"},
        {33, "UMB_N_ACTION_LONG_01"},
        {47, "UMB_N_ACTION_BOW_02"},
        {59, "UMB_S_SIT_DOWN_SLING"},
        {76, "UMB_S_STAND_UP_HEAVY_DOUBLE"},
        {102, "UMB_F_BREATH_SHORT_WITH_SHIELD"},
        {110, "UMB_F_ACTION_NONE_01"},
        {129, "UMB_F_ACTION_SLING_02"},
        {163, "UMB_F_COLLAPSE_LONG"},
        {188, "UMB_F_DIE_CROSSBOW"},
        {189, "UMB_F_DIE_SLING"},
        {190, "UMB_A_LAUGH"},
        {201, "UMB_A_CHOGH"},
        {208, "UMB_A_RETCH"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(OrNull(gMotionExpositor.GetNameByPlayerMotion(c.motion)), c.name) << c.motion;
        EXPECT_EQ(gMotionExpositor.GetPlayerMotionByName(c.name), c.motion);
    }
    for (int motion : {150, 155, 159, 209, -1}) EXPECT_EQ(gMotionExpositor.GetNameByPlayerMotion(motion), nullptr);
    EXPECT_EQ(gMotionExpositor.GetPlayerMotionByName("UMB_F_BLOCK"), -1);
}

TEST(MotionExpositor, NpcTablesAndEmptySecondTables)
{
    EXPECT_EQ(OrNull(gMotionExpositor.GetNameByNPCMotion(14)), "UMNPC_CRERTE");
    EXPECT_EQ(OrNull(gMotionExpositor.GetNameByNPCMotion(15)), "UMNPC_F_BREATH");
    EXPECT_EQ(gMotionExpositor.GetNameByNPCMotion(11), nullptr);
    EXPECT_EQ(gMotionExpositor.GetNameByNPCMotion(12), nullptr);
    EXPECT_EQ(gMotionExpositor.GetNPCMotionByName("UMNPC_BE_BANG"), 9);
    EXPECT_EQ(OrNull(gMotionExpositor.GetNameByFuncNPCMotion(7)), "UMFNPC_ACTION_05");
    EXPECT_EQ(gMotionExpositor.GetFuncNPCMotionByName("UMFNPC_BREATH"), 2);
    EXPECT_EQ(OrNull(gMotionExpositor.GetNameByGhostNPCMotion(3)), "UMGNPC_ACTION_01");
    EXPECT_EQ(gMotionExpositor.GetGhostNPCMotionByName("UMGNPC_RUNNING"), 1);
    EXPECT_EQ(gMotionExpositor.GetNameByGhostNPCMotion(8), nullptr);
    for (int motion : {0, 3, 33})
    {
        EXPECT_EQ(gMotionExpositor.GetNameByPlayerMotionC(motion), nullptr);
        EXPECT_EQ(gMotionExpositor.GetNameByNPCMotionC(motion), nullptr);
        EXPECT_EQ(gMotionExpositor.GetNameByFuncNPCMotionC(motion), nullptr);
        EXPECT_EQ(gMotionExpositor.GetNameByGhostNPCMotionC(motion), nullptr);
    }
}
}  // namespace
