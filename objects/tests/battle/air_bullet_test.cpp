#include <gtest/gtest.h>

#include "../core/game_obj_test_env.h"
#include "objects/battle/AirBullet.h"

namespace
{
TEST(AirBullet, KeepsItsDieTypeAndIsAnAirObject)
{
    objtest::RunModeScope mode(CODE_WORKMODE_CLIENT);
    CAirBullet bullet;
    EXPECT_EQ(bullet.GetObjType(), 2102);
    EXPECT_TRUE(bullet.IsAirObj());
    bullet.SetDieType(static_cast<ENUM_BULLET_DIE_TYPE>(2));
    EXPECT_EQ(bullet.GetDieType(), 2);
    EXPECT_EQ(bullet.GetBulletState(), 0);
    EXPECT_TRUE(bullet.GetInnerTressEffectList()->empty());
    SAirBulletInit init;
    init.m_fAirScalingRate = 1.5f;
    ASSERT_EQ(bullet.Init(&init), S_OK);
    EXPECT_FLOAT_EQ(bullet.GetAirScalingRate(), 1.5f);
}
}  // namespace
