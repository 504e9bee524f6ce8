#include "vantor/Eye.h"

#include "vantor/Frustum.h"

#include <gtest/gtest.h>

namespace
{
TEST(Eye, YawAndPitchFollowTheDirection)
{
    CEye eye;
    struct Case
    {
        D3DXVECTOR3 dir;
        float yaw, pitch;
    };
    const Case cases[] = {
        {{0, 0, 1}, 0, 0}, {{1, 0, 0}, 1.5707964f, 0}, {{0, -1, 1}, 0, 0.7853982f}, {{0, -1, 0}, 0, 1.5707964f}};
    for (const Case& c : cases)
    {
        eye.SetDirection(&c.dir, nullptr, 1);
        EXPECT_NEAR(eye.GetYaw(), c.yaw, 1e-5f);
        EXPECT_NEAR(eye.GetPitch(), c.pitch, 1e-5f);
    }
    const D3DXVECTOR3 zero(0, 0, 0);
    eye.SetDirection(&zero, nullptr, 1);  // refused
    EXPECT_NEAR(eye.GetPitch(), 1.5707964f, 1e-5f);
    const D3DXVECTOR3 pos(1, 2, 3), ahead(0, 0, 1);
    eye.SetPos(&pos, 0);
    eye.SetDirection(&ahead, nullptr, 0);
    D3DXVECTOR3 seen;
    const D3DXVECTOR3 point(1, 2, 13);
    D3DXVec3TransformCoord(&seen, &point, &eye.GetViewMatrix());
    EXPECT_NEAR(seen.z, 10.0f, 1e-4f);
    EXPECT_NEAR(seen.x, 0.0f, 1e-4f);
}

TEST(Eye, FixedFrustumKeepsTheEyeAsItStood)
{
    CEye eye;
    EXPECT_EQ(eye.GetFixedFrustumEye(), nullptr);
    const D3DXVECTOR3 pos(1, 2, 3), east(1, 0, 0), north(0, 0, 1);
    eye.SetPos(&pos, 0);
    eye.SetDirection(&east, nullptr, 0);
    eye.SetFixedFrustum(1);
    eye.SetDirection(&north, nullptr, 0);
    const CEye* fixed = eye.GetFixedFrustumEye();
    ASSERT_NE(fixed, nullptr);
    EXPECT_NEAR(fixed->GetYaw(), 1.5707964f, 1e-5f);
    EXPECT_NEAR(eye.GetYaw(), 0.0f, 1e-5f);
    EXPECT_EQ(fixed->GetFixedFrustumEye(), nullptr);
    // A copy shares the fixed camera; on again takes a new one; off forgets it.
    CEye copy = eye;
    EXPECT_EQ(copy.GetFixedFrustumEye(), fixed);
    eye.SetFixedFrustum(1);
    EXPECT_NEAR(eye.GetFixedFrustumEye()->GetYaw(), 0.0f, 1e-5f);
    eye.SetFixedFrustum(0);
    EXPECT_EQ(eye.GetFixedFrustumEye(), nullptr);
    EXPECT_NEAR(copy.GetFixedFrustumEye()->GetYaw(), 1.5707964f, 1e-5f);
}

TEST(Eye, UnwidenedFrustumCornersAndPlanes)
{
    CEye eye;
    const D3DXVECTOR3 pos(10, 5, 0), east(1, 0, 0);
    eye.SetPos(&pos, 0);
    eye.SetDirection(&east, nullptr, 0);
    // 90 degrees high, twice as wide: at distance d the frustum is 2d high and 4d wide.
    D3DXVECTOR3 corners[8];
    CFrustum frustum;
    eye.CalcUnwidenedFrustum(1.5707964f, 2.0f, 1.0f, 100.0f, &frustum, corners);
    const D3DXVECTOR3 expected[8] = {{11, 4, 2},      {11, 6, 2},      {11, 6, -2},      {11, 4, -2},
                                     {110, -95, 200}, {110, 105, 200}, {110, 105, -200}, {110, -95, -200}};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << i;
        EXPECT_NEAR(corners[i].z, expected[i].z, 1e-3f) << i;
    }
    EXPECT_TRUE(frustum.IsContain(D3DXVECTOR3(50, 5, 0)));
    EXPECT_FALSE(frustum.IsContain(D3DXVECTOR3(50, 5, 90)));
    EXPECT_FALSE(frustum.IsContain(D3DXVECTOR3(111, 5, 0)));
    eye.CalcUnwidenedFrustum(1.0f, 1.0f, 1.0f, 10.0f, nullptr, nullptr);  // nothing asked
}
}  // namespace

namespace
{
void ExpectVec(const D3DXVECTOR3& got, const D3DXVECTOR3& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(Eye, PickedRaysGoThroughThePixel)
{
    CEye eye;
    eye.SetViewingFrustumEx(1.5707964f, 1.0f, 1.0f, 100.0f, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0);
    const D3DXVECTOR3 pos(1, 2, 3), ahead(0, 0, 1), east(2, 0, 0);
    eye.SetPos(&pos, 0);
    eye.SetDirection(&ahead, nullptr, 1);
    const float k = 0.57735026f;
    struct Case
    {
        int x, y;
        D3DXVECTOR3 dir;
    };
    const Case cases[] = {
        {100, 100, {0, 0, 1}}, {200, 0, {k, k, k}}, {0, 200, {-k, -k, k}}, {200, 100, {0.70710677f, 0, 0.70710677f}}};
    for (const Case& c : cases)
    {
        D3DXVECTOR3 out;
        ExpectVec(eye.GetPickedRay(200, 200, c.x, c.y, &out), c.dir);
        ExpectVec(out, c.dir);
    }
    // Looking east, the right edge of the screen lies toward -z.
    eye.SetDirection(&east, nullptr, 1);
    ExpectVec(eye.GetPickedRay(200, 200, 100, 100, nullptr), D3DXVECTOR3(1, 0, 0));
    ExpectVec(eye.GetPickedRay(200, 200, 200, 100, nullptr), D3DXVECTOR3(0.70710677f, 0, -0.70710677f));
    ExpectVec(eye.GetPickedRay(0, 200, 200, 100, nullptr), D3DXVECTOR3(1, 0, 0));
}

TEST(Eye, PointsGoToTheScreenInFrontOnly)
{
    CEye eye;
    eye.SetViewingFrustumEx(1.5707964f, 1.0f, 1.0f, 100.0f, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0);
    D3DXVECTOR3 out(9, 9, 9);
    const D3DXVECTOR3 ahead(5, 5, 10), behind(0, 0, -5);
    ASSERT_EQ(eye.Vec3TransToScreen(&out, &ahead), 1);
    ExpectVec(out, D3DXVECTOR3(0.5f, 0.5f, 100.0f / 99.0f * 0.9f));
    EXPECT_EQ(eye.Vec3TransToScreen(&out, &behind), 0);
    // The frustum follows the eye.
    const D3DXVECTOR3 pos(0, 0, 50);
    eye.SetPos(&pos, 0);
    EXPECT_EQ(eye.IsContain(D3DXVECTOR3(0, 0, 55)), 1);
    EXPECT_EQ(eye.IsContain(D3DXVECTOR3(0, 0, 10)), 0);
}
}  // namespace
