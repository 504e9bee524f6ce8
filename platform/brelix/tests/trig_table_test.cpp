#include "brelix/TrigTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace
{
TEST(TrigTable, StaysCloseToTheExactFunctionsOverManyTurns)
{
    double worst = 0.0;
    for (int k = -20000; k <= 20000; ++k)
    {
        const float a = static_cast<float>(k) * 0.00137f;  // about ±27 rad
        worst = std::fmax(worst, std::fabs(g_SinTable.Query(a) - std::sin(static_cast<double>(a))));
        worst = std::fmax(worst, std::fabs(g_CosTable.Query(a) - std::cos(static_cast<double>(a))));
    }
    EXPECT_LT(worst, 2e-6);
    EXPECT_EQ(g_SinTable.GetKind(), CTrigonometricfunctionTable::EKind::Sine);
    EXPECT_EQ(g_CosTable.GetKind(), CTrigonometricfunctionTable::EKind::Cosine);
}

TEST(TrigTable, EdgesOfTheTurnAndNonFiniteAngles)
{
    const float pi = std::numbers::pi_v<float>;
    EXPECT_NEAR(g_SinTable.Query(0.0f), 0.0f, 1e-7f);
    EXPECT_NEAR(g_CosTable.Query(0.0f), 1.0f, 1e-7f);
    EXPECT_NEAR(g_SinTable.Query(2.0f * pi), 0.0f, 1e-6f);
    EXPECT_NEAR(g_SinTable.Query(-0.5f * pi), -1.0f, 1e-6f);
    EXPECT_NEAR(g_CosTable.Query(1e6f), std::cos(1e6), 1e-3);
    EXPECT_EQ(g_SinTable.Query(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(g_CosTable.Query(std::numeric_limits<float>::infinity()), 0.0f);
}
}  // namespace
