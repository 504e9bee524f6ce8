#include "system/core/MathFunctions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/time/GameClock.h"

namespace
{
constexpr float kPi = 3.14159265358979f;

TEST(MathFunctions, FloorToIntRoundsDownAndGivesIntMinWithoutIntForm)
{
    struct Case
    {
        float value;
        int expected;
    };
    const Case cases[] = {
        {-0.0f, 0},
        {3.999f, 3},
        {-0.25f, -1},
        {-2.5f, -3},
        {-2.0f, -2},
        {7.0f, 7},
        {-2147483648.0f, INT32_MIN},
        {3.0e9f, INT32_MIN},
        {-3.0e9f, INT32_MIN},
        {std::numeric_limits<float>::quiet_NaN(), INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(FloorToInt(c.value), c.expected) << c.value;
    EXPECT_EQ(WorldToGridScaled(-0.5f), -1);
}

TEST(MathFunctions, AnglesFoldIntoTheirRanges)
{
    EXPECT_NEAR(NormalizeAngle(-kPi / 2), 3 * kPi / 2, 1e-5);
    EXPECT_NEAR(NormalizeAngle(4 * kPi), 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(NormalizeAngle(1.0f), 1.0f);
    // 2π in double is the float 2π widened, so the float 2π itself folds to 0.
    EXPECT_EQ(NormalizeAngle(6.2831854820251465f), 0.0f);
    EXPECT_FLOAT_EQ(NormalizeAngleSigned(3.1415927f), 3.1415927f);
    EXPECT_NEAR(NormalizeAngleSigned(3 * kPi / 2), -kPi / 2, 1e-5);
    EXPECT_NEAR(NormalizeAngleSigned(-kPi / 2), -kPi / 2, 1e-5);
}

TEST(MathFunctions, OrthoMatrixIsTheDirect3DOne)
{
    D3DXMATRIX ours;
    D3DXMATRIX reference;
    BuildOrthoMatrixLH(&ours, 640.0f, 480.0f, 1.0f, 101.0f);
    D3DXMatrixOrthoLH(&reference, 640.0f, 480.0f, 1.0f, 101.0f);
    EXPECT_EQ(std::memcmp(&ours, &reference, sizeof(ours)), 0);
    EXPECT_FLOAT_EQ(ours._11, 2.0f / 640.0f);
    EXPECT_FLOAT_EQ(ours._33, 0.01f);
    EXPECT_FLOAT_EQ(ours._43, -0.01f);
    EXPECT_FLOAT_EQ(ours._44, 1.0f);
}

TEST(MathFunctions, HeightDifferenceFactorIsClamped)
{
    EXPECT_NEAR(CalcIncRefByHeightDifference(25.0f), 0.3f, 1e-6);
    EXPECT_NEAR(CalcIncRefByHeightDifference(-25.0f), -0.3f, 1e-6);
    EXPECT_NEAR(CalcIncRefByHeightDifference(-4.0f), -0.12f, 1e-6);
    EXPECT_EQ(CalcIncRefByHeightDifference(0.0f), 0.0f);
}

TEST(MathFunctions, DisplayElapsedTimeWithoutAndWithClock)
{
    ASSERT_EQ(CGameClock::m_pClock, nullptr);
    EXPECT_EQ(GetClockDisplayElapsedTime(), FLT_MAX);
    CGameClock clock;
    EXPECT_EQ(GetClockDisplayElapsedTime(), clock.GetAbsDisplayElapsedTime());
}
}  // namespace
