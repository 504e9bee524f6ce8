#include "ui/render/VirtualViewport.h"

#include <gtest/gtest.h>

namespace
{
TEST(VirtualViewport, ScalesRealPixelsToTheVirtualSpace)
{
    CVirtualViewport vp;
    EXPECT_FLOAT_EQ(vp.GetScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(vp.PosToRefX(400), 0.5f);
    EXPECT_FLOAT_EQ(vp.RefToPosY(0.5f), 300.0f);

    vp.SetVPSize(1024, 768);
    EXPECT_FLOAT_EQ(vp.GetVPWidth(), 1024.0f);
    EXPECT_FLOAT_EQ(vp.GetScaleX(), 1.28f);
    EXPECT_FLOAT_EQ(vp.GetScaleY(), 1.28f);
    EXPECT_FLOAT_EQ(vp.RealPosToVirtualX(512), 400.0f);
    EXPECT_FLOAT_EQ(vp.RealPosToVirtualY(768), 600.0f);
    EXPECT_FLOAT_EQ(vp.VirtualPosToRealX(400), 512.0f);
    EXPECT_FLOAT_EQ(vp.PosToRefX(512), 0.64f);
    EXPECT_FLOAT_EQ(vp.RefToPosX(1), 800.0f);

    FRECT rc{128, 96, 1024, 768};
    vp.RealPosToVirtualRect(rc);
    EXPECT_FLOAT_EQ(rc.left, 100.0f);
    EXPECT_FLOAT_EQ(rc.top, 75.0f);
    EXPECT_FLOAT_EQ(rc.right, 800.0f);
    EXPECT_FLOAT_EQ(rc.bottom, 600.0f);
    vp.VirtualPosToRealRect(rc);
    EXPECT_FLOAT_EQ(rc.right, 1024.0f);

    CVirtualViewport copy(vp);
    EXPECT_FLOAT_EQ(copy.GetScaleY(), 1.28f);
    copy.SetVPSize(0, 600);  // refused: the factors stay finite
    EXPECT_FLOAT_EQ(copy.GetScaleX(), 1.28f);
}
}  // namespace
