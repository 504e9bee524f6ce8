#include "system/game/RadarMsgMng.h"

#include <gtest/gtest.h>

namespace
{
SRadarEvent RadarEventAt(int type, float x, float z, uint32_t minutes)
{
    return SRadarEvent(static_cast<RADAR_EVENT_TYPE>(type), D3DXVECTOR3(x, 0.0f, z), minutes);
}

TEST(RadarMsgMng, QueuesTenOldestFirst)
{
    CRadarMsgMng mng;
    EXPECT_EQ(mng.GetSize(), 0);
    EXPECT_EQ(mng.Pop(nullptr), 0);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(mng.Push(RadarEventAt(i, 0.0f, 0.0f, 10)), 1);
    EXPECT_EQ(mng.GetSize(), 10);
    EXPECT_EQ(mng.Get(0)->type, 1);
    EXPECT_EQ(mng.Get(10), nullptr);
    EXPECT_EQ(mng.Get(-1), nullptr);
    SRadarEvent out;
    EXPECT_EQ(mng.Pop(&out), 1);
    EXPECT_EQ(out.type, 10);
    EXPECT_EQ(mng.GetSize(), 9);
    mng.RemoveAll();
    EXPECT_EQ(mng.GetSize(), 0);
}

TEST(RadarMsgMng, RefusesARecentEventOfTheSameTypeFarBeyond)
{
    const struct
    {
        int type;
        float x, z;
        uint32_t time;
        int accepted;
    } cases[] = {
        {1, 131.0f, 0.0f, 12, 0}, {1, 0.0f, 131.0f, 12, 0}, {1, 130.0f, 130.0f, 12, 1}, {1, 50.0f, 50.0f, 12, 1},
        {1, 131.0f, 0.0f, 13, 1}, {2, 131.0f, 0.0f, 12, 1}, {1, 131.0f, 0.0f, 5, 0},
    };
    for (const auto& c : cases)
    {
        CRadarMsgMng mng;
        mng.Push(RadarEventAt(1, 100.0f, 100.0f, 10));
        EXPECT_EQ(mng.Push(RadarEventAt(c.type, c.x, c.z, c.time)), c.accepted) << c.x << ',' << c.z << ',' << c.time;
    }
}

TEST(RadarMsgMng, ForgetsAfterFiveMinutesAndMarkedEntries)
{
    CRadarMsgMng mng;
    mng.Push(RadarEventAt(1, 0.0f, 0.0f, 10));
    mng.Push(RadarEventAt(2, 0.0f, 0.0f, 12));
    mng.RefreshData(14.0f * 60.0f + 59.0f);
    EXPECT_EQ(mng.GetSize(), 2);
    mng.RefreshData(15.0f * 60.0f);
    ASSERT_EQ(mng.GetSize(), 1);
    EXPECT_EQ(mng.Get(0)->type, 2);
    mng.CheckEvent();
    EXPECT_EQ(mng.GetSize(), 1);
    SRadarEvent marked = RadarEventAt(3, 0.0f, 0.0f, 12);
    const_cast<SRadarEvent*>(mng.Get(0))->state = 1;
    mng.Push(marked);
    mng.CheckEvent();
    ASSERT_EQ(mng.GetSize(), 1);
    EXPECT_EQ(mng.Get(0)->type, 3);
}
}  // namespace
