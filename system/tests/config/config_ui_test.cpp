#include "system/config/ConfigUI.h"

#include <gtest/gtest.h>

namespace
{
TEST(ConfigUI, AnglesAreKeptInRadians)
{
    SConfigUI ui;
    EXPECT_NEAR(ui.GetMaxPitchDegree(), 81.0f, 1e-4f);
    ui.SetMaxPitchByDegree(90.0f);
    EXPECT_NEAR(ui.ui_MaxPitch, 1.5707963f, 1e-6f);
    EXPECT_NEAR(ui.GetMaxPitchDegree(), 90.0f, 1e-4f);
    ui.SetMinPitchByDegree(-45.0f);
    EXPECT_NEAR(ui.GetMinPitchDegree(), -45.0f, 1e-4f);
    ui.SetVisibleAngleByDegree(60.0f);
    EXPECT_NEAR(ui.GetMaxVisibleAngleDegree(), 60.0f, 1e-4f);
}

TEST(ConfigUI, CopiesOwnTheirFontNames)
{
    SConfigUI first;
    first.UI_FontName[2] = "simsun";
    SConfigUI second;
    second = first;
    SConfigUI third(first);
    first.UI_FontName[2] = "other";
    EXPECT_STREQ(second.UI_FontName[2].c_str(), "simsun");
    EXPECT_STREQ(third.UI_FontName[2].c_str(), "simsun");
    EXPECT_EQ(second.ui_ChatColor[2], 0xFF8EC43Au);
    EXPECT_EQ(second.ui_ChatBkColor[10], 0xFF3500EBu);
}
}  // namespace
