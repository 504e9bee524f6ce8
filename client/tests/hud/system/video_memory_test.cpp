#include <gtest/gtest.h>

#include "client/hud/system/VideoMemory.h"
#include "ddraw/DDraw.h"
#include "testing/temp_dir.h"
#include "win32/module.h"
#include "win32/system.h"

namespace
{
class VideoMemory : public testing::Test
{
protected:
    void SetUp() override
    {
        plat::ResetMessageBoxes();
        plat::DDrawTest_SetSysRoot(m_dir.Path().c_str());
    }
    void TearDown() override
    {
        plat::ModuleTest_Withdraw("ddraw.dll", false);
        plat::DDrawTest_SetSysRoot(nullptr);
        plat::ResetMessageBoxes();
    }
    kvtest::TempDir m_dir;
};
}  // namespace

// The device's total in MiB, rounded down; without a card the layer's 256 MiB.
TEST_F(VideoMemory, TotalInMebibytes)
{
    EXPECT_EQ(GetVideoMemoryMB(), 256u);
    m_dir.WriteFile("class/drm/card0/device/mem_info_vram_total", std::to_string((33ull << 20) + 12345));
    EXPECT_EQ(GetVideoMemoryMB(), 33u);
    EXPECT_TRUE(plat::MessageBoxCalls().empty());
}

// A missing library: one box naming it, and 0 MiB.
TEST_F(VideoMemory, MissingLibraryShowsOneBox)
{
    plat::ModuleTest_Withdraw("ddraw.dll", true);
    EXPECT_EQ(GetVideoMemoryMB(), 0u);
    const auto calls = plat::MessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Can not Find d3d7.dll");
}
