#include "vantor/Eye.h"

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
}  // namespace
