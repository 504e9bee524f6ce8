#include "system/scene/map/MapUnit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "testing/bytes.h"

namespace
{
TEST(MapUnit, DefaultWordAndItsFields)
{
    SMapUnitEx unit;
    EXPECT_EQ(unit.m_dwData, 0x0700000Cu);
    EXPECT_EQ(unit.GetFlag(), 12);
    EXPECT_EQ(unit.GetFlagEx(), 0);
    EXPECT_EQ(unit.GetPassFiat(), 7);
    EXPECT_EQ(unit.GetGroundTypeID(), 0);
    EXPECT_EQ(unit.IsPassFiatToMe(1), 1);
    EXPECT_EQ(unit.IsPassFiatToMe(8), 0);
    unit.SetFlag(0x8000);  // no layer bit
    EXPECT_EQ(unit.IsPassFiatToMe(7), 0);
    EXPECT_EQ(unit.IsPassbleToMe(0xFFFF, 7), 0);
    unit.Reset();
    EXPECT_EQ(unit.m_dwData, 0x0700000Cu);
}

TEST(MapUnit, FieldsChangeOnlyTheirOwnBits)
{
    SMapUnitEx unit;
    unit.SetGroundTypeID(0x1F);
    EXPECT_EQ(unit.m_dwData, 0xF700000Cu);
    unit.SetPassFiat(0xFA);
    EXPECT_EQ(unit.m_dwData, 0xFA00000Cu);
    unit.ModifyPassFiat(0x15, 0x08);
    EXPECT_EQ(unit.GetPassFiat(), 0x07);
    unit.ModifyFlagEx(0x21, 0x01);
    EXPECT_EQ(unit.GetFlagEx(), 0x20);
    unit.ModifyFlag(0x8003, 0x0008);
    EXPECT_EQ(unit.GetFlag(), 0x8007);
    EXPECT_EQ(unit.m_dwData, 0xF7208007u);
    EXPECT_EQ(unit.IsHaveFiat(0x18), 0);
    EXPECT_EQ(unit.IsLayerFiatToMe(0x8000), 0);  // bit 15 is no layer
    EXPECT_EQ(unit.IsPassbleToMe(0x4, 2), 1);
    EXPECT_EQ(unit.IsCanAdjustDestToMe(2, 0x8), 0);
}

TEST(MapUnit, GridObjectGroundTypes)
{
    SMapUnitEx unit;
    for (uint8_t gt = 0; gt < 16; ++gt)
    {
        unit.SetGroundTypeID(gt);
        EXPECT_EQ(unit.IsGridObjGT(), gt == 5 || gt == 6 || gt == 8 ? 1 : 0) << int(gt);
    }
}

TEST(MapUnit, Version14RecordConverts)
{
    const kvtest::Bytes b = kvtest::Bytes().u8(0x21).u8(0x53).fill(0xAA, 6).u16(0x000C);
    SMapUnitEx_v14 old;
    ASSERT_EQ(b.size(), sizeof(old));
    std::memcpy(&old, b.data(), sizeof(old));
    EXPECT_EQ(old.GetPassFiat(), 3);
    EXPECT_EQ(old.GetFlagEx(), 0x21);
    SMapUnitEx unit;
    unit.m_dwData = 0;
    old.FillV15(unit);
    EXPECT_EQ(unit.GetFlagEx(), 0x21);
    EXPECT_EQ(unit.GetPassFiat(), 3);
    EXPECT_EQ(unit.GetGroundTypeID(), 5);
    EXPECT_EQ(unit.GetFlag(), 12);
    EXPECT_EQ(unit.m_dwData, 0x5321000Cu);
}

TEST(GroundType, TableAndOtherKinds)
{
    const float expected[10][3] = {{1.0f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.7f}, {0.9f, 1.0f, 0.8f}, {0.9f, 0.8f, 0.7f},
                                   {0.6f, 0.4f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.6f, 0.6f, 1.0f}, {0.6f, 0.6f, 0.6f},
                                   {1.0f, 1.0f, 1.0f}, {0.9f, 0.1f, 0.1f}};
    for (int i = 0; i < NUM_GROUND_TYPES; ++i)
    {
        EXPECT_EQ(g_aGroundType[i].GetDragRef(1), expected[i][0]) << i;
        EXPECT_EQ(g_aGroundType[i].GetDragRef(2), expected[i][1]) << i;
        EXPECT_EQ(g_aGroundType[i].GetDragRef(4), expected[i][2]) << i;
        EXPECT_EQ(g_aGroundType[i].GetDragRef(0), 1.0f);
        EXPECT_EQ(g_aGroundType[i].GetDragRef(3), 1.0f);
    }
    EXPECT_EQ(SGroundType().GetDragRef(4), 1.0f);
}

TEST(MapUnit, PassBitsOfASlope)
{
    constexpr float kPi = 3.14159265f;
    const struct
    {
        float angle;
        uint8_t fiat;
    } cases[] = {{0.0f, 7},           {0.6108652f, 7},      {0.7f, 3},       {kPi / 4, 3},
                 {0.8f, 0},           {kPi - 0.5f, 7},      {-0.7f, 3},      {kPi / 2, 0},
                 {2 * kPi + 0.7f, 3}, {-2 * kPi - 0.2f, 7}, {kPi + 0.7f, 3}, {kPi, 7}};
    for (const auto& c : cases) EXPECT_EQ(CalcPassFiatByGradient(c.angle), c.fiat) << c.angle;
}
}  // namespace
