#include "system/game/RadarRecords.h"

#include <gtest/gtest.h>

namespace
{
TEST(RadarRecords, ConstructAndClear)
{
    SRadarEvent e(static_cast<RADAR_EVENT_TYPE>(4), D3DXVECTOR3(1.0f, 2.0f, 3.0f), 77);
    EXPECT_EQ(e.type, 4);
    EXPECT_EQ(e.state, 0);
    EXPECT_EQ(e.pos.z, 3.0f);
    EXPECT_EQ(e.time, 77u);
    e.state = 1;
    e.Clear();
    EXPECT_EQ(e.type, RADAR_EVENT_NONE);
    EXPECT_EQ(e.state, 0);
    EXPECT_EQ(e.pos.x, 0.0f);
    EXPECT_EQ(e.time, 0u);

    SRadarEffectData d(3, 250, 1000, 40, 50, static_cast<RADAR_EVENT_TYPE>(1));
    EXPECT_EQ(d.type, 1);
    EXPECT_EQ(d.steps, 3);
    EXPECT_EQ(d.interval, 250);
    EXPECT_EQ(d.nextTime, 1000u);
    EXPECT_EQ(d.x, 40);
    EXPECT_EQ(d.y, 50);
    EXPECT_EQ(d.color, 0x80FF0000u);
    d.color = 1;
    d.Clear();
    EXPECT_EQ(d.type, RADAR_EVENT_NONE);
    EXPECT_EQ(d.steps + d.interval + d.x + d.y + static_cast<int>(d.nextTime), 0);
    EXPECT_EQ(d.color, 0x80FF0000u);

    const SRadarVec v(1.0f, 2.0f, 0.25f, 0.5f);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(v.rhw, 1.0f);
    EXPECT_EQ(v.v, 0.5f);
}

TEST(RadarRecords, UnitGroupsCopyDeep)
{
    const SRadarUnitData none;
    EXPECT_EQ(none.kind, 0xFFFFFFFFu);
    EXPECT_EQ(none.color, 0xFF00FF00u);
    SRadarUnitData a(2, 0xFF0000FFu);
    a.rects.push_back({1, 2, 3, 4});
    SRadarUnitData b;
    b = a;
    a.rects[0].x1 = 99;
    a.rects.push_back({5, 6, 7, 8});
    ASSERT_EQ(b.rects.size(), 1u);
    EXPECT_EQ(b.rects[0].x1, 1);
    EXPECT_EQ(b.kind, 2u);
    EXPECT_EQ(b.color, 0xFF0000FFu);
    a.Clear();
    EXPECT_EQ(a.kind, 0xFFFFFFFFu);
    EXPECT_EQ(a.color, 0xFF00FF00u);
    EXPECT_TRUE(a.rects.empty());
    EXPECT_EQ(b.rects.size(), 1u);
}
}  // namespace
