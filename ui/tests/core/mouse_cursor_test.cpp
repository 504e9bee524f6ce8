#include "ui/core/MouseCursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/d3d8/pixel_device.h"
#include "ui/tests/render/ui_textures.h"

namespace
{
using MouseCursorTest = uitest::UITextures;

TEST_F(MouseCursorTest, BuildsFromItsSectionAndDrawsOneTexturedQuadAtItsHotSpot)
{
    const std::string file = dir.WriteFile("cursor.ini",
                                           "[Hand]\nFPS=10\nFrameNumber=2\nTexID00=73\nXHotSpot00=3\nYHotSpot00=20\n"
                                           "TexID01=72\n[NoFrames]\nFPS=5\n[Missing]\nFrameNumber=1\nTexID00=999\n");
    CMouseCursor missing;
    EXPECT_EQ(missing.Build(&mng, "NoFrames", file.c_str()), E_FAIL);
    EXPECT_EQ(missing.Build(&mng, "Missing", file.c_str()), E_FAIL);
    EXPECT_EQ(missing.IsBuilt(), 0);

    CMouseCursor cursor;
    ASSERT_EQ(cursor.Build(&mng, "Hand", file.c_str()), S_OK);
    EXPECT_EQ(cursor.GetFrameCount(), 2u);
    EXPECT_FLOAT_EQ(cursor.GetFrameTime(), 0.1f);
    EXPECT_EQ(cursor.IsPlaying(), 1);
    cursor.Play(1.0f);
    EXPECT_EQ(cursor.GetCurFrame(), 1u);
    cursor.Play(0.0f);
    cursor.QueryTextures(&mng);
    EXPECT_EQ(cursor.GetFrame(0)->nWidth, 8);
    EXPECT_EQ(cursor.GetFrame(0)->nHotY, 7);  // limited to the texture

    IDirect3DDevice8* dev = vantor.Device();
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    dev->BeginScene();
    EXPECT_EQ(cursor.Render(dev, 100, 50), S_OK);
    dev->EndScene();
    const std::vector<uint32_t> px = kvtest::ReadBackBuffer(dev);
    auto at = [&](int x, int y) { return px[size_t(y) * 640 + x]; };
    // Top-left at (100 - 3, 50 - 7), 8 x 8 texels (sampled at the texel edges: near, not equal).
    EXPECT_TRUE(kvtest::ColorNear(at(97, 43), uitest::UITexel(uitest::kTex8, 0, 0), 12)) << std::hex << at(97, 43);
    EXPECT_TRUE(kvtest::ColorNear(at(104, 50), uitest::UITexel(uitest::kTex8, 7, 7), 12)) << std::hex << at(104, 50);
    EXPECT_EQ(at(96, 43), 0xFF000000u);
    EXPECT_EQ(at(105, 50), 0xFF000000u);
    cursor.ReleaseTextures(&mng);
}
}  // namespace
