#include <gtest/gtest.h>

#include "testing/temp_dir.h"
#include "vantor/VantorConfig.h"

TEST(VantorResolution, CodesGiveSizesAndDepths)
{
    struct Case
    {
        int32_t code;
        int cx, cy, bits;
    };
    const Case cases[] = {
        {0, 640, 480, 16},  {1, 640, 480, 32},   {2, 800, 600, 16},    {3, 800, 600, 32},
        {5, 1024, 768, 32}, {16, 1360, 768, 16}, {25, 1920, 1080, 32}, {31, 2048, 1536, 32},
        {32, 800, 600, 32}, {35, 800, 600, 32},  {41, 800, 600, 32},   {-1, 800, 600, 32},
    };
    for (const Case& c : cases)
    {
        auto res = static_cast<ENUM_VANTOR_RESOLUTION>(c.code);
        EXPECT_EQ(Vantor_GetWinCxByRes(res), c.cx) << c.code;
        EXPECT_EQ(Vantor_GetWinCyByRes(res), c.cy) << c.code;
        EXPECT_EQ(Vantor_GetColorDepthByRes(res), c.bits) << c.code;
    }
    // The inverse, for every row and both depths.
    for (int32_t code = 0; code < 32; ++code)
    {
        auto res = static_cast<ENUM_VANTOR_RESOLUTION>(code);
        EXPECT_EQ(Vantor_GetResByWinCxCyColorDepth(Vantor_GetWinCxByRes(res), Vantor_GetWinCyByRes(res),
                                                   Vantor_GetColorDepthByRes(res)),
                  res);
    }
    EXPECT_EQ(Vantor_GetResByWinCxCyColorDepth(1600, 1200, 32), 23);
    EXPECT_EQ(Vantor_GetResByWinCxCyColorDepth(1000, 700, 32), VANTOR_RES_FALLBACK);
}

TEST(VantorConfig, DefaultsAndIniKeys)
{
    VANTOR_CONFIG cfg;
    EXPECT_EQ(cfg.eResolution, VANTOR_RES_800X600X32);
    EXPECT_EQ(cfg.bWindowed, TRUE);
    EXPECT_EQ(sizeof cfg.szLogFile, 520u);
    kvtest::TempDir dir;
    std::string file = dir.WriteFile("System.cfg",
                                     "[gfx]\r\nResolution=5\r\nWindowed=0\r\nUseDepthBuffer=0\r\nLogLevel=3\r\n"
                                     "TexFormat16=26\r\nFontFace=/x/y.ttf\r\n[other]\r\nResolution=7\r\n");
    ASSERT_EQ(cfg.LoadFromIni(file.c_str(), "gfx"), TRUE);
    EXPECT_EQ(cfg.eResolution, VANTOR_RES_1024X768X32);
    EXPECT_EQ(cfg.bWindowed, FALSE);
    EXPECT_EQ(cfg.bDeviceWindowed, FALSE);
    EXPECT_EQ(cfg.bUseDepthBuffer, FALSE);
    EXPECT_EQ(cfg.bBackBufferLockable, TRUE);
    EXPECT_EQ(cfg.eLogLevel, 3);
    EXPECT_EQ(cfg.eTexFormat16, D3DFMT_A4R4G4B4);
    EXPECT_STREQ(cfg.szFontFace, "/x/y.ttf");
    // Codes 32-41 are the fallback mode; other bad values leave the member alone.
    dir.WriteFile("b.cfg", "[gfx]\nResolution=37\n");
    cfg.LoadFromIni(dir.File("b.cfg").c_str(), "gfx");
    EXPECT_EQ(cfg.eResolution, VANTOR_RES_FALLBACK);
    dir.WriteFile("c.cfg", "[gfx]\nResolution=99\nLogLevel=9\n");
    cfg.eResolution = VANTOR_RES_640X480X16;
    cfg.LoadFromIni(dir.File("c.cfg").c_str(), "gfx");
    EXPECT_EQ(cfg.eResolution, VANTOR_RES_640X480X16);
    EXPECT_EQ(cfg.eLogLevel, 3);
    EXPECT_EQ(cfg.LoadFromIni(dir.File("missing.cfg").c_str(), "gfx"), FALSE);
}
