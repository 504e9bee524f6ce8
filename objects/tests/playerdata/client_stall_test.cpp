#include "objects/playerdata/ClientStallMng.h"

#include <gtest/gtest.h>

#include <string>

#include "base/time/GameClock.h"
#include "rules/data/schemas/NpcTables.h"
#include "system/scene/StallMng.h"
#include "testing/base/table_load.h"
#include "win32/clock.h"

namespace
{
// Stall ids 0 to 5.
std::string StallIdRows()
{
    std::string rows;
    for (int id = 0; id <= 5; ++id) rows += std::to_string(id + 100) + "\t" + std::to_string(id) + "\n";
    return rows;
}

TEST(ClientStall, RemainingTimeFromTheClockAndFromFrames)
{
    plat::TestClock frozen;
    CGameClock clock;
    clock.StartAppClock(1);
    clock.PassLogicFrame();

    CClientStall stall;
    EXPECT_EQ(stall.GetOwner(), -1);
    stall.SetTime(30.0f);
    frozen.Advance(10000);
    clock.PassLogicFrame();
    stall.UpdateTime();
    EXPECT_NEAR(stall.GetTime(), 20.0f, 1e-3f);

    stall.LogicFrame(15.0f);
    EXPECT_NEAR(stall.GetTime(), 5.0f, 1e-3f);
    stall.LogicFrame(15.0f);
    EXPECT_EQ(stall.GetTime(), 0.0f);
    frozen.Advance(5000);
    clock.PassLogicFrame();
    stall.UpdateTime();
    EXPECT_EQ(stall.GetTime(), 0.0f);
}

TEST(ClientStall, TextsAreBoundedAndOwnersWithoutAUnitOnlyStored)
{
    CClientStall stall;
    const std::u16string longSign(40, u'a');
    stall.SetNameAndBrief(longSign.c_str(), nullptr);
    EXPECT_EQ(std::u16string(stall.GetName()), std::u16string(31, u'a'));
    EXPECT_EQ(std::u16string(stall.GetBrief()), u"");
    stall.SetNameAndBrief(nullptr, u"cheap");
    EXPECT_EQ(std::u16string(stall.GetName()), std::u16string(31, u'a'));
    EXPECT_EQ(std::u16string(stall.GetBrief()), u"cheap");
    stall.SetOwner(0x1000123);
    stall.SetOwner(0x1000124);
    EXPECT_EQ(stall.GetOwner(), 0x1000124);
    EXPECT_EQ(stall.GetOwnerName(), nullptr);
    EXPECT_EQ(stall.GetBillboardIndex(), -1);
}

TEST(ClientStallMng, GrowsOnlyWithinTheStallTable)
{
    CClientStallMng mng;
    EXPECT_EQ(mng.GetMaxID(), 0);  // no rows yet: read again next time
    kvtest::ScopedTableLoad<CStallItemsTable> rows{g_StallItemsTable, StallIdRows()};
    EXPECT_EQ(mng.GetMaxID(), 5);
    EXPECT_EQ(mng.GetMinID(), 0);

    ASSERT_NE(mng.GetStall(5), nullptr);
    EXPECT_EQ(mng.GetStallNum(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mng.GetStall(i)->GetOwner(), -1);
    for (int hostile : {6, -1, 0x7FFFFFFF, -0x7FFFFFFF - 1}) EXPECT_EQ(mng.GetStall(hostile), nullptr) << hostile;
    EXPECT_EQ(mng.GetStallNum(), 6);

    // The scene library's lookup answers through the table.
    CStallMng::PFN_GetStallOwner lookup = CStallMng::GetGetStallOwnerFunc();
    ASSERT_NE(lookup, nullptr);
    mng.GetStall(1)->SetOwner(0x1000200);
    mng.GetStall(4)->SetOwner(0x1000200);
    EXPECT_EQ(lookup(4), 0x1000200u);
    EXPECT_EQ(lookup(9), 0xFFFFFFFFu);
    EXPECT_EQ(mng.GetStallIndexByOwner(0x1000200), 4);
    EXPECT_EQ(mng.GetStallPtrByOwner(0x1000200), mng.GetStall(4));
    EXPECT_EQ(mng.GetStallIndexByOwner(-1), -1);
    EXPECT_EQ(mng.GetStallPtrByOwner(-5), nullptr);
    EXPECT_EQ(mng.GetStallIndexByOwner(7), -1);

    mng.SetStallNum(2);
    EXPECT_EQ(mng.GetStallNum(), 2);
    mng.SetStallNum(-3);
    EXPECT_EQ(mng.GetStallNum(), 2);
    EXPECT_EQ(mng.GetStallIndexByOwner(0x1000200), 1);
}
}  // namespace
