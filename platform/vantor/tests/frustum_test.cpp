#include "vantor/Frustum.h"

#include <gtest/gtest.h>

#include "vantor/Bounds.h"
#include "vantor/ViewingFrustum.h"

namespace
{
// A right-angled pyramid along +z from the origin: |x| <= z and |y| <= z.
const D3DXVECTOR3 kSquareRays[4] = {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}};

TEST(Frustum, FourCornerRaysBoundTheFrustum)
{
    struct Case
    {
        D3DXVECTOR3 p;
        int inside;
        int insideWithoutLeft;
    };
    const Case cases[] = {
        {{0, 0, 5}, 1, 1},  {{4, 0, 5}, 1, 1}, {{0, 0, 11}, 0, 0}, {{0, 0, -1}, 0, 0}, {{6, 0, 5}, 0, 0},
        {{-6, 0, 5}, 0, 1}, {{0, 6, 5}, 0, 0}, {{0, -6, 5}, 0, 0}, {{-4, 4, 5}, 1, 1},
    };
    CFrustum all, noLeft;
    all.InitByRays(D3DXVECTOR3(0, 0, 0), 10.0f, kSquareRays, 1, 1, 1, 1, 1);
    noLeft.InitByRays(D3DXVECTOR3(0, 0, 0), 10.0f, kSquareRays, 1, 0, 1, 1, 1);
    for (const Case& c : cases)
    {
        EXPECT_EQ(all.IsContain(c.p), c.inside) << c.p.x << ' ' << c.p.y << ' ' << c.p.z;
        EXPECT_EQ(noLeft.IsContain(c.p), c.insideWithoutLeft) << c.p.x << ' ' << c.p.y << ' ' << c.p.z;
    }
    // The same pyramid moved: the planes follow the eye.
    CFrustum moved;
    moved.InitByRays(D3DXVECTOR3(10, 0, 0), 10.0f, kSquareRays, 1, 1, 1, 1, 1);
    EXPECT_EQ(moved.IsContain(D3DXVECTOR3(14, 0, 5)), 1);
    EXPECT_EQ(moved.IsContain(D3DXVECTOR3(4, 0, 5)), 0);
    EXPECT_EQ(moved.GetEyePos().x, 10.0f);
}

TEST(Frustum, SpheresAreOutsideAcrossOrInside)
{
    CFrustum f;
    f.InitByRays(D3DXVECTOR3(0, 0, 0), 10.0f, kSquareRays, 1, 1, 1, 1, 1);
    // (7, 0, 5) lies 2 / sqrt(2) = 1.414 outside the right plane.
    EXPECT_LT(f.IntersectSphere(D3DXVECTOR3(7, 0, 5), 1.0f), 0);
    EXPECT_EQ(f.IntersectSphere(D3DXVECTOR3(7, 0, 5), 2.0f), 0);
    EXPECT_EQ(f.IntersectSphere(D3DXVECTOR3(0, 0, 5), 1.0f), 1);
    SBoundSphere s;
    s.AddPoint(D3DXVECTOR3(0, 0, 11.5f));
    s.AddPoint(D3DXVECTOR3(0, 0, 12.5f));
    EXPECT_LT(f.IntersectSphere(s), 0);
}

TEST(ViewingFrustum, SettingsGiveTheProjectionAndTheWidenedPlanes)
{
    CViewingFrustum vf;  // identity view: the eye at the origin looking along +z
    vf.SetViewingFrustumEx(1.5707964f, 1.0f, 1.0f, 100.0f, 0, 0, 2.0f, 2.0f, 0, 0, 0, 1, 1, 0, 0, 0);
    EXPECT_EQ(vf.GetNear(), 1.0f);
    EXPECT_EQ(vf.GetFar(), 100.0f);
    EXPECT_EQ(vf.GetFov(), 1.5707964f);
    EXPECT_NEAR(vf.GetProjMatrix()._11, 1.0f, 1e-5f);
    EXPECT_EQ(vf.IsContain(D3DXVECTOR3(4, 0, 5)), 1);
    EXPECT_EQ(vf.IsContain(D3DXVECTOR3(6, 0, 5)), 0);
    EXPECT_EQ(vf.IsContain(D3DXVECTOR3(0, 0, 0.5f)), 0);
    EXPECT_EQ(vf.IsContain(D3DXVECTOR3(0, 0, 101)), 0);
    // Widened by 2 units: (6, 0, 5) lies 0.707 outside the plain side plane, (8, 0, 5) 2.12.
    vf.SetViewingFrustumEx(1.5707964f, 1.0f, 1.0f, 100.0f, 0, 1, 2.0f, 2.0f, 0, 0, 0, 1, 1, 0, 0, 0);
    EXPECT_EQ(vf.GetWidenMode(), 1);
    EXPECT_EQ(vf.IsContain(D3DXVECTOR3(6, 0, 5)), 1);
    EXPECT_EQ(vf.IsContain(D3DXVECTOR3(0, -6, 5)), 1);
    EXPECT_EQ(vf.IsContain(D3DXVECTOR3(8, 0, 5)), 0);
    EXPECT_EQ(vf.IsContain(D3DXVECTOR3(0, 0, 101)), 0);
}
}  // namespace
