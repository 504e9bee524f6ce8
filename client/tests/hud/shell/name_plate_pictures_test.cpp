#include <gtest/gtest.h>

#include "client/hud/shell/NamePlatePictures.h"
#include "ui/render/2DBillboardMng.h"

// Control n's picture is 1000 + n: the rows take their bases, then the single pictures, the
// flag table and the chat pictures; the manager then queries them.
TEST(NamePlatePictures, EachSlotTakesItsControl)
{
    C2DBillboardMng plates;
    HandNamePlatePictures([](int n) { return static_cast<DWORD>(1000 + n); }, plates, nullptr);
    const S2DBillboardPicInfo& info = plates.GetPicInfo();
    const int bases[12] = {0, 30, 102, 112, 92, 60, 80, 70, 50, 40, 10, 20};
    for (int r = 0; r < 12; ++r)
    {
        EXPECT_EQ(info.dwDigit[r][0], DWORD(1000 + bases[r])) << r;
        EXPECT_EQ(info.dwDigit[r][9], DWORD(1009 + bases[r])) << r;
    }
    EXPECT_EQ(info.dwZero[0], 1090u);
    EXPECT_EQ(info.dwZero[1], 1091u);
    EXPECT_EQ(info.dwZero[2], 1130u);
    EXPECT_EQ(info.dwZero[3], 1131u);
    EXPECT_EQ(info.dwPlus, 1128u);
    EXPECT_EQ(info.dwMinus, 1129u);
    EXPECT_EQ(info.dwKind4Prefix, 1123u);
    const DWORD flags[6] = {1122, 1132, 1133, 1134, 1135, 1136};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(plates.GetFlagPic(i), flags[i]) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(plates.GetNPCChatPic(i), DWORD(1124 + i)) << i;
    EXPECT_EQ(plates.IsPicQueried(), 1);
}

// Without the UI server (no layout to load) nothing is handed over.
TEST(NamePlatePictures, NoServerLoadsNothing)
{
    EXPECT_EQ(LoadNamePlatePictures(), 0);
}
