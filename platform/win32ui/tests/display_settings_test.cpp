#include "win32ui/display_settings.h"

#include <gtest/gtest.h>

namespace
{
class DisplaySettings : public ::testing::Test
{
protected:
    void SetUp() override { plat::DisplayTest_Reset(); }
    void TearDown() override { plat::DisplayTest_Reset(); }

    static DEVMODEA Current()
    {
        DEVMODEA mode{};
        EXPECT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
        return mode;
    }
};

void ExpectMode(const DEVMODEA& mode, DWORD width, DWORD height, DWORD bits, DWORD frequency)
{
    EXPECT_EQ(mode.dmPelsWidth, width);
    EXPECT_EQ(mode.dmPelsHeight, height);
    EXPECT_EQ(mode.dmBitsPerPel, bits);
    EXPECT_EQ(mode.dmDisplayFrequency, frequency);
    EXPECT_EQ(mode.dmSize, sizeof(DEVMODEA));
    EXPECT_EQ(mode.dmFields, DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY);
}

TEST_F(DisplaySettings, VirtualDesktopIsTheCurrentModeUntilAChange)
{
    ExpectMode(Current(), 1024, 768, 32, 60);
    plat::DisplayTest_SetDesktop(1280, 1024, 16, 75);
    ExpectMode(Current(), 1280, 1024, 16, 75);

    DEVMODEA wanted{};
    wanted.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    wanted.dmPelsWidth = 800;
    wanted.dmPelsHeight = 600;
    wanted.dmBitsPerPel = 32;
    EXPECT_EQ(ChangeDisplaySettingsA(&wanted, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    ExpectMode(Current(), 800, 600, 32, 75);  // the refresh rate was not named: it stays
    DEVMODEA registry{};
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &registry));
    ExpectMode(registry, 1280, 1024, 16, 75);

    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    ExpectMode(Current(), 1280, 1024, 16, 75);
}

TEST_F(DisplaySettings, ModesThatCannotBeShownAreRefused)
{
    const struct
    {
        DWORD width;
        DWORD height;
        DWORD bits;
        DWORD flags;
        LONG result;
    } cases[] = {
        {1024, 768, 16, CDS_FULLSCREEN, DISP_CHANGE_SUCCESSFUL}, {1025, 768, 32, CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
        {1024, 769, 32, CDS_FULLSCREEN, DISP_CHANGE_BADMODE},    {640, 480, 24, CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
        {0, 480, 32, CDS_FULLSCREEN, DISP_CHANGE_BADMODE},       {640, 480, 32, CDS_TEST, DISP_CHANGE_SUCCESSFUL},
    };
    for (const auto& c : cases)
    {
        DEVMODEA wanted{};
        wanted.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
        wanted.dmPelsWidth = c.width;
        wanted.dmPelsHeight = c.height;
        wanted.dmBitsPerPel = c.bits;
        wanted.dmDisplayFrequency = 60;
        EXPECT_EQ(ChangeDisplaySettingsA(&wanted, c.flags), c.result) << c.width << "x" << c.height << "x" << c.bits;
    }
    // Only the first case changed the mode: refusals and a test keep it.
    ExpectMode(Current(), 1024, 768, 16, 60);

    plat::DisplayTest_Fail(false, true);
    DEVMODEA wanted{};
    wanted.dmFields = DM_PELSWIDTH;
    wanted.dmPelsWidth = 800;
    EXPECT_EQ(ChangeDisplaySettingsA(&wanted, CDS_FULLSCREEN), DISP_CHANGE_FAILED);
    plat::DisplayTest_Fail(true, false);
    DEVMODEA mode{};
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, nullptr));
}

TEST_F(DisplaySettings, OfferedModesFitTheDesktop)
{
    plat::DisplayTest_SetDesktop(1280, 800, 32, 60);
    int count = 0;
    DEVMODEA mode{};
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &mode); ++i)
    {
        ++count;
        EXPECT_LE(mode.dmPelsWidth, 1280u);
        EXPECT_LE(mode.dmPelsHeight, 800u);
        EXPECT_TRUE(mode.dmBitsPerPel == 16 || mode.dmBitsPerPel == 32);
    }
    // 1280 x 768, 1280 x 720, 1024 x 768, 800 x 600 and 640 x 480, in two depths.
    EXPECT_EQ(count, 2 * 5);
    EXPECT_FALSE(EnumDisplaySettingsA("\\\\.\\DISPLAY2", 0, &mode));
}
}  // namespace
