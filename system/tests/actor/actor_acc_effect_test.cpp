#include "system/actor/ActorAccEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
SEffectItem EffectItem(int32_t op, float amount)
{
    SEffectItem item;
    item.m_nOperation = op;
    item.m_fAmount = amount;
    return item;
}

TEST(ActorAccEffect, ItemArithmeticInThreeForms)
{
    EXPECT_EQ(EffectItem(1, 1.5f).Calc(10.0f, 0.0f, 12.0f), 12.0f);
    EXPECT_EQ(EffectItem(0, -20.0f).Calc(10.0f, 0.0f, 12.0f), 0.0f);
    EXPECT_EQ(EffectItem(2, 7.0f).Calc(10.0f, 0.0f, 12.0f), 7.0f);
    EXPECT_EQ(EffectItem(5, 7.0f).Calc(100.0f, 0.0f, 12.0f), 100.0f);  // unknown: unclamped

    const struct
    {
        int32_t op;
        float amount;
        int32_t value, min, max, want;
    } ints[] = {
        {0, 2.9f, 10, -100, 100, 12},
        {0, -2.9f, 10, -100, 100, 8},
        {0, 100.0f, 2147483600, INT32_MIN, INT32_MAX, INT32_MAX},  // saturates
        {1, 1.5f, 7, -100, 100, 10},
        {2, -3.7f, 0, -100, 100, -3},
        {2, 1e20f, 0, -100, 100, -100},  // out of range converts to the lowest int, then clamped
        {2, std::numeric_limits<float>::quiet_NaN(), 0, -5, 5, -5},
        {9, 1.0f, 500, 0, 10, 500},
    };
    for (const auto& c : ints)
        EXPECT_EQ(EffectItem(c.op, c.amount).Calc(c.value, c.min, c.max), c.want) << c.op << " " << c.amount;

    const struct
    {
        int32_t op;
        float amount;
        uint32_t value, want;
    } dwords[] = {
        {0, -5.0f, 3, 0},          {0, -1.0f, 3, 2},  {0, 20.0f, 0xFFFFFFF0u, 0xFFFFFFFFu},
        {1, 2.0f, 0x80000000u, 0},  // 2^32 through the 64-bit conversion: its low half
        {1, 0.5f, 9, 4},           {2, 42.9f, 0, 42},
    };
    for (const auto& c : dwords)
        EXPECT_EQ(EffectItem(c.op, c.amount).Calc(c.value, 0u, 0xFFFFFFFFu), c.want) << c.op << " " << c.amount;
    EXPECT_EQ(EffectItem(2, 42.0f).Calc(0u, 50u, 60u), 50u);
}

TEST(ActorAccEffect, TimingModesCountTheApplicationsOfAFrame)
{
    CActorAccEffect effect;
    EXPECT_EQ(effect.Build(nullptr), S_OK);
    EXPECT_EQ(effect.IsBuild(), 0);

    // Mode 4, period 0.5: from 0.9 s a frame of 0.3 s crosses one tick.
    effect.GetEffect().m_nTimeMode = 4;
    effect.GetEffect().m_fPeriod = 0.5f;
    effect.FrameMove(0xFFFFFFFFu, 0.9f);
    EXPECT_EQ(effect.FrameMove(0xFFFFFFFFu, 0.3f), S_OK);
    EXPECT_EQ(effect.GetCalcCount(), 1u);
    effect.FrameMove(0xFFFFFFFFu, 0.1f);
    EXPECT_EQ(effect.GetCalcCount(), 0u);

    // Mode 3 stops counting at its duration.
    CActorAccEffect timed;
    timed.GetEffect().m_nTimeMode = 3;
    timed.GetEffect().m_fDuration = 2.0f;
    timed.GetEffect().m_fPeriod = 0.5f;
    timed.FrameMove(0, 1.2f);
    EXPECT_EQ(timed.GetCalcCount(), 2u);
    timed.FrameMove(0, 5.0f);
    EXPECT_EQ(timed.GetCalcCount(), 2u);
    EXPECT_EQ(timed.GetElapsed(), 2.0f);
    timed.FrameMove(0, 1.0f);
    EXPECT_EQ(timed.GetCalcCount(), 0u);

    // Modes 0-2 apply once a frame; mode 1 stops its clock at the duration.
    CActorAccEffect once;
    once.GetEffect().m_nTimeMode = 1;
    once.GetEffect().m_fDuration = 1.0f;
    once.FrameMove(0, 3.0f);
    EXPECT_EQ(once.GetCalcCount(), 1u);
    EXPECT_EQ(once.GetElapsed(), 1.0f);
    EXPECT_EQ(once.Calc(0), S_OK);
    // No target in the table: the application steps succeed.
    EXPECT_EQ(once.LogicFrame(0x1234), S_OK);
    EXPECT_EQ(once.CalcOne(0x1234), S_OK);

    once.Release();
    EXPECT_EQ(once.GetEffect().m_nTimeMode, 0);
    EXPECT_EQ(once.GetCalcCount(), 0u);
    EXPECT_EQ(once.GetElapsed(), 0.0f);
}
}  // namespace
