#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/schemas/ItemTables.h"
#include "system/tests/core/test_module_mng.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"

namespace
{
std::vector<std::vector<int>> g_moveRefreshes;
void RecordMoveRefresh(int kind, int a, int b, int c, const char*, const char16_t*, int)
{
    if (kind == 2 && a >= 5 && a <= 7) g_moveRefreshes.push_back({kind, a, b, c});
}

SPDItem* AddCounted(CPlayerData& data, int kind, DWORD excelID, int panel, int x, int contain)
{
    static int kvid = 500;
    SPDItem item;
    item.m_nType = kind;
    item.m_nTrueItemType = 1;
    item.m_dwExcelID = excelID;
    item.m_nKVID = ++kvid;
    item.m_nContain = contain;
    item.m_CurPos.nPanel = panel;
    item.m_CurPos.byX = static_cast<uint8_t>(x);
    item.m_ServerPos = item.m_CurPos;
    EXPECT_EQ(data.InsertItem(&item), S_OK);
    return data.GetPDItem(panel, x, 0);
}

TEST(PlayerDataMove, CountsOverTheBagPagesReachTheQuickBars)
{
    CPlayerData data;
    AddCounted(data, 1, 7001, 1, 0, 5);
    AddCounted(data, 1, 7001, 1, 1, 2);
    AddCounted(data, 1, 7001, 18, 0, 4);
    AddCounted(data, 7, 7001, 32, 3, 6);  // a ghost item: 1 in the count, 5 ghosts
    AddCounted(data, 1, 7001, 3, 0, 50);  // equipment is not counted
    AddCounted(data, 1, 7002, 16, 0, 9);
    SPDItem* cut = AddCounted(data, 42, 7001, 6, 2, 0);
    SPDItem* otherCut = AddCounted(data, 42, 7002, 7, 0, 0);
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(otherCut, nullptr);
    otherCut->SetCurNum(77);

    EXPECT_EQ(data.CountItemNum(7001), 12);
    EXPECT_EQ(cut->GetCurNum(), 12u);
    EXPECT_EQ(cut->GetGhostNumb(), 5u);
    EXPECT_EQ(otherCut->GetCurNum(), 77u);
    EXPECT_EQ(data.GetCountByID(7001), 7);
    EXPECT_EQ(data.GetCountByID(7002), 0);

    SPDItem found;
    // The search leaves the shared panel list a caller is walking as it was.
    const CPointerArray* shared = data.GetConstPDItemPanel(1);
    ASSERT_EQ(shared->GetNumber(), 2u);
    EXPECT_EQ(data.GetItemPanelByExcelId(7002, found), 16);
    EXPECT_EQ(shared->GetNumber(), 2u);
    EXPECT_EQ(found.GetContain(), 9);
    EXPECT_EQ(data.GetItemPanelByExcelId(7003, found), -1);

    // Counting again after a stack is gone: the bar's slot is refreshed, once, and not again for the same count.
    g_moveRefreshes.clear();
    data.SetUICallBackFunc(&RecordMoveRefresh);
    data.DeleteItem(data.GetPDItem(18, 0, 0));
    EXPECT_EQ(data.CountItemNum(7001), 8);
    EXPECT_EQ(cut->GetCurNum(), 8u);
    EXPECT_EQ(data.CountItemNum(7001), 8);
    EXPECT_EQ(g_moveRefreshes, (std::vector<std::vector<int>>{{2, 6, 2, 0}}));
    data.SetUICallBackFunc(nullptr);
}
}  // namespace

namespace
{
// The moves with a local player (a soldier on a blank map) and the game module's queue.
class PlayerDataMoveTest : public ::testing::Test
{
protected:
    PlayerDataMoveTest()
    {
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        m_mng.EnterState(MODULE_GAME);
        systest::DrainSysMsgQueue();
    }
    ~PlayerDataMoveTest() override { systest::DrainSysMsgQueue(); }

    SPDItem* Put(int kind, DWORD excelID, int panel, int x, int y = 0, int trueType = 0)
    {
        SPDItem item;
        item.m_nType = kind;
        item.m_nTrueItemType = trueType;
        item.m_dwExcelID = excelID;
        item.m_nKVID = ++m_kvid;
        item.m_nContain = 5;
        item.m_nCanUnite = 1;
        item.m_nUniteMaxNum = 10;
        item.m_nWear = 1;
        item.m_CurPos.nPanel = panel;
        item.m_CurPos.byX = static_cast<uint8_t>(x);
        item.m_CurPos.byY = static_cast<uint8_t>(y);
        item.m_ServerPos = item.m_CurPos;
        EXPECT_EQ(m_data.InsertItem(&item), S_OK);
        return m_data.GetPDItem(panel, x, y);
    }
    // The ids of the queued packs, in order.
    static std::vector<int> SentIDs()
    {
        std::vector<int> ids;
        for (const systest::QueuedPack& pack : systest::DrainSysMsgQueue()) ids.push_back(pack.id);
        return ids;
    }
    static bool At(const SPDItem* item, int panel, int x, int y = 0)
    {
        const SPDItemPos& pos = item->GetConstCurPos();
        return pos.nPanel == panel && pos.byX == x && pos.byY == y;
    }

    kvtest::ScopedTableLoad<CItemAttribTable> m_equip{g_EquipTable,
                                                      kvtest::TableRow(40, {{1, "50001"}, {10, "0"}, {12, "-1"}}) +
                                                          kvtest::TableRow(40, {{1, "210001"}, {10, "0"}, {12, "-1"}})};
    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    CSoldier m_me;
    systest::TestChecker m_checker;
    systest::TestModuleMng m_mng;
    CPlayerData m_data;
    int m_kvid = 700;
};
}  // namespace

TEST_F(PlayerDataMoveTest, PuttingOntoAnOccupiedBagCellSwapsThroughTheMouse)
{
    SPDItem* sword = Put(2, 9001, 1, 0, 0);
    SPDItem* stone = Put(3, 9002, 1, 2, 1);
    m_data.TakeupPDItem(sword, 0);
    EXPECT_TRUE(At(sword, 0, 0));
    EXPECT_TRUE(m_data.GetMouseItemOldPos() == sword->GetConstServerPos());
    EXPECT_TRUE(SentIDs().empty());

    ASSERT_EQ(m_data.PutPDItemTo(sword, 1, 2, 1, stone, 0), S_OK);
    EXPECT_TRUE(At(sword, 1, 2, 1));
    EXPECT_TRUE(At(stone, 0, 0));
    const SPDItemPos old = m_data.GetMouseItemOldPos();
    EXPECT_EQ(old.nPanel, 1);
    EXPECT_EQ(old.byX, 2);
    EXPECT_EQ(old.byY, 1);
    // Both moves leave in one position pack.
    const std::vector<systest::QueuedPack> packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, 4212);
    EXPECT_EQ(packs[0].param1, 2);

    // Cancelling puts the mouse item at the mouse old position.
    ASSERT_EQ(m_data.PutPDItemTo(stone, 1, 4, 4, nullptr, 0), S_OK);
    systest::DrainSysMsgQueue();
    m_data.TakeupPDItem(stone, 1);
    EXPECT_EQ(SentIDs(), std::vector<int>{4212});
    EXPECT_EQ(m_data.CancelTakeupPDItem(), S_OK);
    EXPECT_TRUE(At(stone, 1, 4, 4));
    EXPECT_EQ(m_data.CancelTakeupPDItem(), E_FAIL);  // nothing on the mouse
}

TEST_F(PlayerDataMoveTest, SkillsLeaveAShortcutAndAreLinkedToTheBars)
{
    SPDItem* skill = Put(41, 1200, 4, 3);
    ASSERT_NE(skill, nullptr);
    m_data.TakeupPDItem(skill, 1);
    EXPECT_TRUE(At(skill, 4, 3));
    SPDItem* cut = m_data.GetMousePDItem();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetType(), 42);
    EXPECT_EQ(cut->GetConstServerPos().nPanel, 4);

    // Kinds 24 and 32 stay where they are.
    SPDItem* fixed = Put(24, 9003, 1, 5);
    m_data.TakeupPDItem(fixed, 1);
    EXPECT_TRUE(At(fixed, 1, 5));

    ASSERT_EQ(m_data.PutPDItemTo(cut, 6, 4, 0, nullptr, 0), S_OK);
    EXPECT_TRUE(At(cut, 6, 4));
    EXPECT_EQ(m_data.GetMousePDItem(), nullptr);
}

TEST_F(PlayerDataMoveTest, ATwoHandedWeaponSwapsWithTheOffHandItem)
{
    SPDItem* shield = Put(14, 50001, 3, 5);  // class 5 in slot 5
    SPDItem* bow = Put(13, 210001, 1, 0);    // class 21: both hands
    m_data.TakeupPDItem(bow, 0);
    ASSERT_EQ(m_data.PutPDItemTo(bow, 3, 4, 0, nullptr, 0), S_OK);
    EXPECT_TRUE(At(bow, 3, 4));
    EXPECT_TRUE(At(shield, 0, 0));
}

TEST_F(PlayerDataMoveTest, APotionOnAQuickBarReturnsToItsCellAndGetsOneShortcut)
{
    SPDItem* potion = Put(1, 410020, 1, 3, 0, 1);
    SPDItem* oldCut = Put(42, 410020, 6, 5, 0, 1);
    oldCut->m_ServerPos.nPanel = 1;
    oldCut->m_ServerPos.byX = 3;
    m_data.TakeupPDItem(potion, 0);
    ASSERT_EQ(m_data.PutPDItemTo(potion, 6, 1, 0, nullptr, 0), S_OK);
    EXPECT_TRUE(At(potion, 1, 3));
    EXPECT_EQ(m_data.GetPDItem(6, 5, 0), nullptr);
    SPDItem* cut = m_data.GetPDItem(6, 1, 0);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetType(), 42);
    EXPECT_EQ(cut->GetConstServerPos().nPanel, 1);
    EXPECT_EQ(cut->GetConstServerPos().byX, 3);
    EXPECT_EQ(cut->GetCurNum(), 5u);

    // Food never reaches a bar: the placement rule refuses it first, and nothing moves.
    SPDItem* food = Put(1, 410021, 1, 4, 0, 1);
    food->m_nSuitID = 3;
    m_data.TakeupPDItem(food, 0);
    EXPECT_NE(m_data.PutPDItemTo(food, 6, 2, 0, nullptr, 0), S_OK);
    EXPECT_TRUE(At(food, 0, 0));
    EXPECT_EQ(m_data.GetPDItem(6, 2, 0), nullptr);
}

TEST_F(PlayerDataMoveTest, SplitUniteAndDiscardChecks)
{
    SPDItem* stack = Put(0, 9010, 1, 0);
    SPDItem* other = Put(0, 9010, 1, 1);
    systest::DrainSysMsgQueue();
    EXPECT_EQ(m_data.SplitItem(stack, 1, 5, 0, 6), E_FAIL);  // more than the stack
    EXPECT_EQ(m_data.SplitItem(stack, 1, 1, 0, 2), E_FAIL);  // cell taken
    EXPECT_EQ(m_data.SplitItem(stack, 1, 5, 0, 0), E_FAIL);
    EXPECT_EQ(SentIDs(), std::vector<int>{});
    EXPECT_EQ(m_data.SplitItem(stack, 0, 0, 0, 5), S_OK);  // the whole stack, onto the mouse
    EXPECT_TRUE(m_data.GetMouseItemOldPos() == stack->GetConstCurPos());
    EXPECT_EQ(SentIDs().size(), 1u);

    // Same id: the flags bytes must agree, the target must have room.
    other->m_byFlag[1] = 9;
    const int rolls = m_data.GetRollMessageCount();
    EXPECT_EQ(m_data.UniteItem(stack, other, 1), E_FAIL);
    EXPECT_EQ(m_data.GetRollMessageCount(), rolls + 1);
    other->m_byFlag[1] = 0;
    EXPECT_EQ(m_data.UniteItem(stack, other, 1), S_OK);
    EXPECT_EQ(SentIDs(), std::vector<int>{4325});
    other->m_nContain = 10;
    EXPECT_EQ(m_data.UniteItem(stack, other, 0), E_FAIL);
    EXPECT_EQ(m_data.GetRollMessageCount(), rolls + 1);
    SPDItem* skillCut = Put(42, 9010, 7, 0);
    systest::DrainSysMsgQueue();
    EXPECT_EQ(m_data.UniteItem(skillCut, other, 1), E_FAIL);
    EXPECT_EQ(m_data.GetRollMessageCount(), rolls + 2);

    // Flags 2 and 4 together: no drop.
    stack->m_byFlag[1] = 6;
    EXPECT_EQ(m_data.DiscardPDItem(stack, 1.5f, 2.5f), E_FAIL);
    EXPECT_EQ(m_data.GetLastRollCode(), 41475);
    EXPECT_TRUE(SentIDs().empty());
    stack->m_byFlag[1] = 2;
    EXPECT_EQ(m_data.DiscardPDItem(stack, 1.5f, 2.5f), S_OK);
    const std::vector<systest::QueuedPack> packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, 4213);
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(packs[0].body.begin(), packs[0].body.end())),
              kvtest::Hex(kvtest::Bytes().f32(1.5f).f32(2.5f)));
    // A shortcut is only deleted.
    EXPECT_EQ(m_data.DiscardPDItem(skillCut, 0.0f, 0.0f), S_OK);
    EXPECT_EQ(m_data.GetPDItem(7, 0, 0), nullptr);
}
