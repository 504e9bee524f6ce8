#include <gtest/gtest.h>

#include "client/modules/NUIGameLogo.h"
#include "client/tests/support/hud_layouts.h"
#include "system/config/SystemConfig.h"
#include "testing/temp_dir.h"

namespace
{
TEST(GameLogo, CentredAtTheTop)
{
    hudtest::AudioGuard audio;
    kvtest::TempDir dir;
    auto layouts = hudtest::LoadLabelLayouts(dir.File("UIResource.dat"), {{"WndMainLogo", 1, 300, 80}});
    const ENUM_VANTOR_RESOLUTION saved = g_CfgMirvane.m_VantorCfg.eResolution;
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_1024X768X16;
    CNUIGameLogo logo;
    ASSERT_EQ(1, logo.Init());
    EXPECT_EQ((1024 - 300) / 2, logo.GetX());
    EXPECT_EQ(10, logo.GetY());
    g_CfgMirvane.m_VantorCfg.eResolution = saved;
}
}  // namespace
