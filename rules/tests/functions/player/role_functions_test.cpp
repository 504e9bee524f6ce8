// Counting what a person carries by Excel ID.
#include "rules/functions/player/KVFunc_Role.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "formula_para_guard.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "testing/time_zone_guard.h"
#include "win32/clock.h"

namespace
{
class RoleFunctionsTest : public testing::Test
{
protected:
    RoleFunctionsTest() { CORE_Init(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::TestWorld m_world;
};

// Stacks of one Excel ID in a bag (3), a depot page (5), the equipment (2) and a panel that is
// not counted (7), and a stack of another ID.
TEST_F(RoleFunctionsTest, ItemCountSumsTheStacksOfTheCountedPanels)
{
    CKVPlayer* player = m_world.Player(1, 101);
    const struct
    {
        int panel, excelID, stack;
    } items[] = {{1, 444011, 3}, {9, 444011, 5}, {3, 444011, 2}, {22, 444011, 7}, {1, 444012, 11}};
    int x = 0;
    for (const auto& i : items) m_world.ItemAt(player, i.excelID, i.panel, x++, 0)->SetInt(97, i.stack);
    player->GetItemPanel(2)->AddChild(250);  // names nothing

    EXPECT_EQ(GetItemNumByExcelID(444011, player, 0), 10);
    EXPECT_EQ(GetItemNumByExcelID(444011, player, 1), 5);
    EXPECT_EQ(GetItemNumByExcelID(444012, player, 0), 11);
    EXPECT_EQ(GetItemNumByExcelID(0, player, 0), 0);
    EXPECT_EQ(GetItemNumByExcelID(444011, nullptr, 0), 0);
    EXPECT_EQ(GetItemNumByExcelID(444011, m_world.Item(1), 0), 0);
    CKVPerson* person = m_world.Person();
    m_world.ItemAt(person, 444011, 1, 0, 0)->SetInt(97, 4);
    EXPECT_EQ(GetItemNumByExcelID(444011, person, 0), 4);
}

// A player's panels are searched in ascending order, a person's in the list's order, any
// other holder's inventory in child order.
TEST_F(RoleFunctionsTest, FirstItemOfAnExcelIDByPanelOrder)
{
    CKVPlayer* player = m_world.Player(1, 101);
    CKVItem* bag = m_world.ItemAt(player, 444011, 1, 0, 0);
    CKVItem* special = m_world.ItemAt(player, 444011, 2, 0, 0);
    EXPECT_EQ(FindItemByExcelID(444011, player), bag);
    CKVItem* mouse = m_world.ItemAt(player, 444011, 0, 0, 0);
    EXPECT_EQ(FindItemByExcelID(444011, player), mouse);
    m_world.ItemAt(player, 444012, 22, 0, 0);
    EXPECT_EQ(FindItemByExcelID(444012, player), nullptr);  // not a searched panel
    EXPECT_EQ(FindItemByExcelID(0, player), nullptr);
    EXPECT_EQ(FindItemByExcelID(444011, nullptr), nullptr);

    CKVPerson* person = m_world.Person();
    m_world.ItemAt(person, 444011, 3, 0, 0);
    CKVItem* first = m_world.ItemAt(person, 444011, 1, 0, 0);
    EXPECT_EQ(FindItemByExcelID(444011, person), first);

    CKVRoom* room = m_world.Room(5);
    m_world.Item(444013, room);
    CKVItem* ground = m_world.Item(444011, room);
    EXPECT_EQ(FindItemByExcelID(444011, room), ground);
    EXPECT_EQ(FindItemByExcelID(444014, room), nullptr);
    EXPECT_NE(special, nullptr);
}
}  // namespace

namespace
{
TEST(RoleFunctionsNames, ProfessionNamesByStage)
{
    EXPECT_STREQ(GetProfessionName(2, 7), "神射手");
    EXPECT_STREQ(GetProfessionName(2, 0), "弓箭手");
    EXPECT_STREQ(GetProfessionName(5, 1), "谋士");
    EXPECT_STREQ(GetProfessionName(6, 0), "未知");
    EXPECT_STREQ(GetProfessionName(-1, 1), "未知");
}

TEST_F(RoleFunctionsTest, NewServerRateHoldsThroughTheEndMinute)
{
    kvtest::FormulaParaGuard para;
    plat::TestClock clock;
    kvtest::TimeZoneGuard zone("UTC");
    STeamActivityConfig& cfg = gFormulaParaSet.m_TeamActivity;
    cfg.TeamForLowLevelPlayerActivity = 1;
    cfg.TeamForLowLevelPlayerActivityMinTeamPlayer = 2;
    cfg.TeamForLowLevelPlayerActivityStartHourAndMin = 600;  // 10:00
    cfg.TeamForLowLevelPlayerActivityEndHourAndMin = 630;    // 10:30
    cfg.TeamForLowLevelPlayerActivityMaxPlayerLevel = 30;
    cfg.TeamForLowLevelPlayerActivityExpMultipleDec = 1.5f;
    CKVPerson* a = m_world.Person();
    CKVPerson* b = m_world.Person();
    a->SetInt(3, 10);
    b->SetInt(3, 29);
    CKVObject* team[] = {a, nullptr, b};
    struct Case
    {
        int minute;
        float rate;
    };
    const Case cases[] = {{599, 1.0f}, {600, 1.5f}, {630, 1.5f}, {631, 1.0f}};
    for (const Case& c : cases)
    {
        clock.SetTime(1700006400 + c.minute * 60);  // 15 November 2023 00:00 UTC plus the minute
        EXPECT_EQ(NewServerActivity(team, 3), c.rate) << c.minute;
    }
    clock.SetTime(1700006400 + 610 * 60);
    b->SetInt(3, 30);
    EXPECT_EQ(NewServerActivity(team, 3), 1.0f);
    EXPECT_EQ(NewServerActivity(team, 1), 1.0f);
}
}  // namespace
