#include <gtest/gtest.h>

#include <cmath>

#include "objects/world/ParticleEmitter.h"

namespace
{
float HorizontalDistance(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(ParticleEmitter, DensityBelowOneIsRefused)
{
    CParticleEmitter emitter;
    for (int bad : {0, -3})
    {
        EXPECT_FALSE(emitter.setDensity(bad));
        EXPECT_EQ(emitter.GetDensity(), 100);
        EXPECT_FLOAT_EQ(emitter.GetStep(), 0.01f);
    }
    ASSERT_TRUE(emitter.setDensity(1));
    // One step: every draw lands at step 0, the origin itself.
    D3DXVECTOR3 out;
    const D3DXVECTOR3 centre(1.0f, 2.0f, 3.0f);
    emitter.EmitSpherepos(out, centre, 5.0f);
    EXPECT_FLOAT_EQ(out.x, 1.0f);
    EXPECT_FLOAT_EQ(out.y, 2.0f);
    EXPECT_FLOAT_EQ(out.z, 3.0f);
}

TEST(ParticleEmitter, ShapesStayWithinTheirBounds)
{
    CParticleEmitter emitter;
    const D3DXVECTOR3 base(10.0f, 5.0f, -4.0f);
    float highest = base.y, widest = 0.0f;
    bool circleSeesEveryQuarter[4] = {};
    for (int i = 0; i < 2000; ++i)
    {
        D3DXVECTOR3 p;
        emitter.EmitColumnPos(p, base, 2.0f, 3.0f);
        EXPECT_LE(HorizontalDistance(p, base), 2.0f + 1e-4f);
        EXPECT_GE(p.y, base.y);
        EXPECT_LE(p.y, base.y + 3.0f + 1e-4f);
        highest = std::max(highest, p.y);
        widest = std::max(widest, HorizontalDistance(p, base));

        emitter.EmitLinepos(p, base, D3DXVECTOR3(1.0f, 0.0f, 0.0f), 8.0f, 0.5f);
        EXPECT_GE(p.x, base.x - 0.5f - 1e-4f);
        EXPECT_LE(p.x, base.x + 8.0f + 0.5f);
        EXPECT_FLOAT_EQ(p.y, base.y);
        const float dz = p.z - base.z;
        EXPECT_TRUE(std::fabs(dz) < 1e-4f || std::fabs(std::fabs(dz) - 0.5f) < 1e-4f) << dz;

        D3DXVECTOR3 speed;
        emitter.EmitSpherePosSpeed(p, speed, base, 4.0f, 3.0f, 1.0f);
        EXPECT_LE(std::sqrt(speed.x * speed.x + speed.y * speed.y + speed.z * speed.z), 2.0f + 1e-4f);
        const D3DXVECTOR3 d = p - base;
        EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 4.0f + 1e-4f);

        float x = 0.0f, z = 0.0f;
        CParticleEmitter::EmitCirclePos(x, z, 1.0f, 1.0f, 3.0f);
        EXPECT_NEAR(std::hypot(x - 1.0f, z - 1.0f), 3.0f, 1e-4f);
        circleSeesEveryQuarter[(x >= 1.0f ? 1 : 0) + (z >= 1.0f ? 2 : 0)] = true;
    }
    EXPECT_GT(highest, base.y + 2.5f);
    EXPECT_GT(widest, 1.5f);
    for (bool seen : circleSeesEveryQuarter) EXPECT_TRUE(seen);
}
}  // namespace
