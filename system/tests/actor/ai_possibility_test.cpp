#include "system/actor/AIPossibility.h"

#include <gtest/gtest.h>

namespace
{
TEST(AIPossibility, ClampsAndTestsItsZones)
{
    struct Case
    {
        float in;
        float held;
        int isTrue, isFalse, isCertain, isUncertain;
    };
    for (const Case& c : {Case{1.5f, 2.0f, 1, 0, 1, 0}, Case{1.0f, 1.0f, 1, 0, 1, 0}, Case{-1.0f, -1.0f, 0, 1, 1, 0},
                          Case{0.3f, 0.3f, 0, 0, 0, 1}, Case{-7.0f, -2.0f, 0, 1, 1, 0}})
    {
        const CAIPossibility p(c.in);
        EXPECT_EQ(p.GetValue(), c.held) << c.in;
        EXPECT_EQ(static_cast<int>(p), c.isTrue) << c.in;
        EXPECT_EQ(p.IsFalse(), c.isFalse) << c.in;
        EXPECT_EQ(p.IsCertain(), c.isCertain) << c.in;
        EXPECT_EQ(p.IsUncertain(), c.isUncertain) << c.in;
    }
    CAIPossibility p;
    EXPECT_EQ(p.GetValue(), -2.0f);
    p = 5;
    EXPECT_EQ(p.GetValue(), 2.0f);
    p = false;
    EXPECT_EQ(p.GetValue(), -2.0f);
}

TEST(AIPossibility, Operators)
{
    const CAIPossibility a(0.6f), b(0.6f);
    EXPECT_EQ((a + b).GetValue(), 2.0f);
    EXPECT_EQ(&(a + b), &CAIPossibility::m_Intermediary);
    EXPECT_EQ((CAIPossibility(0.5f) * 4.0f).GetValue(), 2.0f);
    EXPECT_EQ((CAIPossibility(-0.5f) / 0.0f).GetValue(), 2.0f);
    EXPECT_EQ((CAIPossibility(0.5f) / 2.0f).GetValue(), 0.25f);
    EXPECT_EQ((!CAIPossibility(2.0f)).GetValue(), -2.0f);

    EXPECT_TRUE(CAIPossibility(1.5f) == CAIPossibility(3.0f));
    EXPECT_FALSE(CAIPossibility(0.2f) == CAIPossibility(0.3f));
    EXPECT_TRUE(CAIPossibility(-1.0f) == CAIPossibility(-2.0f));
    EXPECT_TRUE(CAIPossibility(0.2f) < CAIPossibility(0.3f));

    const CAIPossibility x(0.5f), y(-0.5f), z(-0.8f);
    EXPECT_EQ(&(x | y), &x);
    const CAIPossibility same(0.5f);
    EXPECT_EQ(&(x | same), &same);  // equal: the other operand
    EXPECT_EQ(&(x & z), &z);
    EXPECT_EQ(&(x & y), &y);  // equally far: the other operand
    CAIPossibility w(0.5f);
    w &= y;
    EXPECT_EQ(w.GetValue(), 0.5f);
    w |= CAIPossibility(0.9f);
    EXPECT_EQ(w.GetValue(), 0.9f);
    w += CAIPossibility(0.2f);
    EXPECT_EQ(w.GetValue(), 2.0f);
    w *= -1.0f;
    EXPECT_EQ(w.GetValue(), -2.0f);
    w /= 0.0f;
    EXPECT_EQ(w.GetValue(), 2.0f);
}
}  // namespace
