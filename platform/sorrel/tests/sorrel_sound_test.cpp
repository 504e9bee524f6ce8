#include "sorrel/SorrelSound.h"

#include <cstring>

#include "sorrel/SorrelConfig.h"
#include "sorrel/SorrelVideo.h"
#include "testing/temp_dir.h"
#include "win32/registry.h"

#include <gtest/gtest.h>

namespace
{
TEST(SorrelSound, StreamVolumeIsHeldWithinRangeAndStopsAreCounted)
{
    const struct
    {
        int given;
        int kept;
    } cases[] = {{58, 58}, {0, 0}, {100, 100}, {101, 100}, {-3, 0}, {1 << 30, 100}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Sorrel_STREAMSND_SetVolume(c.given), S_OK);
        EXPECT_EQ(Sorrel_STREAMSND_GetVolume(), c.kept) << c.given;
    }
    const DWORD stops = Sorrel_AF_GetStopCount();
    EXPECT_EQ(Sorrel_AF_Stop(), S_OK);
    EXPECT_EQ(Sorrel_AF_Stop(), S_OK);
    EXPECT_EQ(Sorrel_AF_GetStopCount(), stops + 2);
}

TEST(SorrelSound, BuildKeepsTheRecordAndReleaseForgetsIt)
{
    kvtest::TempDir dir;
    plat::SetRegistryFile(dir.File("registry.ini").c_str());
    EXPECT_EQ(Sorrel_Build(nullptr), E_POINTER);
    EXPECT_EQ(Sorrel_IsBuilt(), 0);
    __SORREL_CONFIG cfg;
    cfg.dwStreamVolume = 140;
    cfg.dwEffectVolume = 37;
    std::memset(cfg.szSoundLib, 'x', sizeof(cfg.szSoundLib));  // no terminator given
    ASSERT_EQ(Sorrel_Build(&cfg), S_OK);
    ASSERT_NE(Sorrel_GetCfg(), nullptr);
    EXPECT_EQ(Sorrel_GetCfg()->dwEffectVolume, 37u);
    EXPECT_EQ(std::strlen(Sorrel_GetCfg()->szSoundLib), static_cast<size_t>(SORREL_PATH_SIZE - 1));
    EXPECT_EQ(Sorrel_STREAMSND_GetVolume(), 100);
    cfg.dwEffectVolume = 5;
    ASSERT_EQ(Sorrel_Build(&cfg), S_OK);  // a second build replaces the first
    EXPECT_EQ(Sorrel_GetCfg()->dwEffectVolume, 5u);
    // The build tells the decoder set-up of the screens that videos decode.
    ASSERT_EQ(sorrel::CanDecodeVideo(), 1);
    HKEY codec = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\XviD MPEG4 Codec", 0, KEY_ALL_ACCESS, &codec),
              static_cast<LONG>(ERROR_SUCCESS));
    RegCloseKey(codec);
    plat::SetRegistryFile(nullptr);
    const DWORD stops = Sorrel_AF_GetStopCount();
    EXPECT_EQ(Sorrel_Release(), S_OK);
    EXPECT_EQ(Sorrel_AF_GetStopCount(), stops + 1);
    EXPECT_EQ(Sorrel_GetCfg(), nullptr);
    EXPECT_EQ(Sorrel_Release(), S_OK);
    EXPECT_EQ(Sorrel_AF_GetStopCount(), stops + 1);
}
}  // namespace
