#include "system/env/IncFloat.h"

#include <gtest/gtest.h>

TEST(IncFloat, ReachesByDurationThenOvershootsAndClamps)
{
    CIncFloat f;
    f.SetDest(10.0f, 2.0f, CIncFloat::INC_BY_TIME);
    EXPECT_FLOAT_EQ(f.GetInc(), 5.0f);
    f.IncChange(1.0f, 1);
    EXPECT_FLOAT_EQ(f.GetVal(), 5.0f);
    f.IncChange(1.0f, 1);
    EXPECT_FLOAT_EQ(f.GetVal(), 10.0f);
    EXPECT_FLOAT_EQ(f.m_fRemain, 0.0f);
    EXPECT_EQ(f.IsReached(), 0);
    f.IncChange(1.0f, 1);  // overshoots to 15: the distance grew
    EXPECT_EQ(f.IsReached(), 1);
    EXPECT_FLOAT_EQ(f.GetVal(), 10.0f);
}

TEST(IncFloat, StepModeMovingAwayIsReachedAtOnceAndClampOnlyWhenAsked)
{
    struct Case
    {
        int clamp;
        float value;
    };
    for (const Case c : {Case{1, -4.0f}, Case{0, 2.0f}})
    {
        CIncFloat f;
        f.SetDest(-4.0f, 2.0f, CIncFloat::INC_BY_STEP);
        f.IncChange(1.0f, c.clamp);
        EXPECT_EQ(f.IsReached(), 1) << c.clamp;
        EXPECT_FLOAT_EQ(f.GetVal(), c.value) << c.clamp;
    }
    CIncFloat f;
    f.SetVal(3.0f, 0);
    f.SetDest(5.0f, 7.0f, CIncFloat::INC_BY_STEP);
    f.SetVal(1.0f, 1);  // reset: destination follows, increment 0
    EXPECT_FLOAT_EQ(f.GetDest(), 1.0f);
    EXPECT_FLOAT_EQ(f.GetInc(), 0.0f);
    f.SetDest(9.0f, 1.0f, static_cast<CIncFloat::EnIncMode>(5));  // another mode keeps the increment
    EXPECT_FLOAT_EQ(f.GetInc(), 0.0f);
    EXPECT_FLOAT_EQ(f.m_fRemain, 8.0f);
}
