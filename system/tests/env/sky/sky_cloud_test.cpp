#include "system/env/sky/SkyCloud.h"

#include <gtest/gtest.h>

#include <cmath>
#include "win32/crt.h"

#include "system/env/sky/SkyPlane.h"

namespace
{
constexpr float kPi = 3.14159265f;

TEST(SkyCloud, OrbitSpeedFollowsTheHeightOfTheOrbit)
{
    CSkyPlane sky;
    sky.SetWindSpeed(0.01f);
    struct Case
    {
        float alpha, elapsed, moved;
    };
    // (wind + speed) = 0.03 rad/s: full speed at the top, a quarter near 0 and π, twice in
    // the low quarter, nothing for a negative elapsed time.
    const Case cases[] = {{kPi / 2, 2.0f, 0.06f},
                          {0.0f, 2.0f, 0.015f},
                          {kPi, 2.0f, 0.015f},
                          {1.5f * kPi - 0.2f, 1.0f, 0.06f},
                          {kPi / 2, -1.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SSkyCloud cloud(&sky, 800.0f, 0.02f);
        cloud.fAlpha = c.alpha;
        const float beta = cloud.fBeta;
        cloud.Update(c.elapsed);
        EXPECT_NEAR(cloud.fAlpha - c.alpha, c.moved, 1e-4f) << c.alpha;
        EXPECT_EQ(cloud.fBeta, beta);
        EXPECT_EQ(cloud.fSpeed, 0.02f);
    }
}

TEST(SkyCloud, PassingTheLowestPointDrawsANewTiltAndSpeedAndTheAngleWraps)
{
    CSkyPlane sky;
    msvc_srand(7);
    for (int i = 0; i < 20; ++i)
    {
        SSkyCloud cloud(&sky, 800.0f, 0.02f);
        EXPECT_GE(cloud.fAlpha, 0.0f);
        EXPECT_LE(cloud.fAlpha, 2 * kPi);
        cloud.fAlpha = 1.5f * kPi - 0.01f;
        cloud.Update(1.0f);
        EXPECT_GE(cloud.fBeta, kPi / 8 - 1e-6f);
        EXPECT_LE(cloud.fBeta, 7 * kPi / 8 + 1e-6f);
        EXPECT_GE(cloud.fSpeed, 0.003f);
        EXPECT_LE(cloud.fSpeed, 0.005f);
    }
    SSkyCloud cloud(&sky, 800.0f, 0.5f);
    cloud.fAlpha = 2 * kPi - 0.05f;
    cloud.Update(1.0f);  // factor 0.25 near 2π: 0.125 on
    EXPECT_NEAR(cloud.fAlpha, 0.075f, 1e-3f);
}

TEST(SkyCloud, PlacedOnItsOrbitFacingDownTheMiddle)
{
    CSkyPlane sky;
    SSkyCloud cloud(&sky, 10.0f, 0.0f);
    cloud.vBasePos = D3DXVECTOR3(100.0f, 0, 0);
    cloud.fAlpha = kPi / 2;
    cloud.fBeta = kPi / 2;
    D3DXMATRIX frame;
    D3DXMatrixTranslation(&frame, 5.0f, 0.0f, 7.0f);
    const D3DXMATRIX world = cloud.GetWorld(&frame);
    // p = (S cos β, S sin β sin α, -S sin β cos α) = (0, 100, 0), moved by the frame.
    EXPECT_NEAR(world._41, 5.0f, 1e-3f);
    EXPECT_NEAR(world._42, 100.0f, 1e-3f);
    EXPECT_NEAR(world._43, 7.0f, 1e-3f);
    // Looking straight down; the quad scaled by its size in x and y.
    EXPECT_NEAR(world._32, -1.0f, 1e-5f);
    EXPECT_NEAR(std::sqrt(world._11 * world._11 + world._12 * world._12 + world._13 * world._13), 10.0f, 1e-4f);
    EXPECT_NEAR(std::sqrt(world._21 * world._21 + world._22 * world._22 + world._23 * world._23), 10.0f, 1e-4f);
    cloud.fAlpha = 1.5f * kPi;
    EXPECT_TRUE(cloud.IsInLowQuarter());
    cloud.fAlpha = 1.25f * kPi;
    EXPECT_TRUE(cloud.IsInLowQuarter());
    cloud.fAlpha = 1.2f * kPi;
    EXPECT_FALSE(cloud.IsInLowQuarter());
}
}  // namespace
