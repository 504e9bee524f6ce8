// Placing several items at once: whether a list fits, lists into a panel and into the bags,
// the reserve list read from the save file, NPC purchases in stacks, and new items from the tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kListItemCols = 93;
constexpr int kWare = 440050;    // stackable, fold number 12
constexpr int kPotion = 440001;  // stackable, fold number 20
constexpr int kListSize2x4 = 7;

class PlayerItemListTest : public testing::Test
{
protected:
    PlayerItemListTest()
        : m_items(g_ItemTable, kvtest::TableRow(kListItemCols, {{1, "440001"}, {20, "0"}, {27, "0"}, {33, "20"}}) +
                                   kvtest::TableRow(kListItemCols, {{1, "440050"}, {20, "0"}, {27, "0"}, {33, "12"}}))
    {
        CORE_Init();
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_player = m_world.Player(3, 900);
    }
    ~PlayerItemListTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    CKVItem* Loose(int excelID, int sizeCode = 0)
    {
        CKVItem* item = m_world.Item(excelID);
        item->SetInt(27, sizeCode);
        item->SetInt(73, -1);
        return item;
    }
    CKVItem* Stack(CKVItem* item, int units, int limit = 20)
    {
        item->SetInt(73, -1);
        item->SetInt(97, units);
        item->SetInt(38, limit);
        return item;
    }
    // Fills the bag page with 1 x 1 items but for `free` cells (row-major from the end) and
    // the 2 x 4 block at the top left when `leaveBlock`.
    void Crowd(int panel, int free, bool leaveBlock = false)
    {
        int left = free;
        for (int r = 5; r >= 0; --r)
            for (int c = 9; c >= 0; --c)
            {
                if (leaveBlock && c < 2 && r < 4) continue;
                if (left > 0)
                {
                    --left;
                    continue;
                }
                m_world.ItemAt(m_player, 500000, panel, c, r)->SetInt(73, -1);
            }
    }
    static std::vector<int> Ids(const CKVChildren& list)
    {
        std::vector<int> ids;
        for (POSITION pos = list.GetHeadPosChild(); pos;) ids.push_back(list.GetNextChild(pos));
        return ids;
    }
    // The units of the items of table ID in the panel, in list order.
    std::vector<int> Units(int panel, int excelID)
    {
        std::vector<int> units;
        const CAutoPanel handle = m_player->GetItemPanel(panel);
        for (POSITION pos = handle->GetHeadPosChild(); pos;)
        {
            const CKVItem* item = CKVOperatorMng::GetItemByID(handle->GetNextChild(pos));
            if (item && item->GetInt(3) == excelID) units.push_back(item->GetInt(97));
        }
        return units;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    kvtest::ScopedTableLoad<CItemAttribTable> m_items;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerItemListTest, TestingAListMarksEachPlacementBeforeTheNext)
{
    Crowd(1, 0, true);
    CKVChildren one;
    one.AddChild(Loose(440101, kListSize2x4)->ID());
    EXPECT_EQ(m_player->TestItemPut(&one, 1, 0), 1);
    CKVChildren two;
    two.AddChild(Loose(440101, kListSize2x4)->ID());
    two.AddChild(Loose(440102, kListSize2x4)->ID());
    EXPECT_EQ(m_player->TestItemPut(&two, 1, 0), 0);

    // A stack that goes onto a held stack needs no cell, but only when merging.
    Stack(CKVOperatorMng::GetItemByID(Ids(*m_player->GetItemPanel(1).get()).front()), 5)->SetInt(3, kPotion);
    CKVChildren stacked;
    stacked.AddChild(Stack(Loose(kPotion), 10)->ID());
    stacked.AddChild(Loose(440103, kListSize2x4)->ID());
    EXPECT_EQ(m_player->TestItemPut(&stacked, 1, 1), 1);
    EXPECT_EQ(m_player->TestItemPut(&stacked, 1, 0), 0);
    CKVChildren empty;
    EXPECT_EQ(m_player->TestItemPut(&empty, 1, 1), 1);

    EXPECT_EQ(m_player->TestItemPut(nullptr, 1, 1), 0);
    EXPECT_EQ(m_player->TestItemPut(&empty, 60, 1), 0);
    EXPECT_THAT(kvtest::ReportEntries(m_log).back(), HasSubstr("传入的面板指针有错误"));
}

TEST_F(PlayerItemListTest, AListPutLeavesWhatDoesNotFit)
{
    Crowd(1, 2);
    CKVItem* first = Loose(440110);
    CKVItem* big = Loose(440111, kListSize2x4);
    CKVItem* third = Loose(440112);
    CKVChildren list;
    for (CKVItem* item : {first, big, third}) list.AddChild(item->ID());
    EXPECT_EQ(m_player->AutoItemListPut(&list, 1, 1, 0), 0);
    EXPECT_THAT(Ids(list), ElementsAre(big->ID()));
    EXPECT_EQ(first->GetInt(108), 1);
    EXPECT_EQ(third->GetInt(108), 1);
    EXPECT_EQ(third->GetParent(), m_player->ID());
    EXPECT_NE(first->GetInt(39) * 10 + first->GetInt(40), third->GetInt(39) * 10 + third->GetInt(40));

    // Only the bags, the equipment and panel 36 take lists.
    EXPECT_EQ(m_player->AutoItemListPut(&list, 9, 1, 0), 0);
    EXPECT_EQ(m_player->AutoItemListPut(&list, 12, 1, 0), 0);
}

TEST_F(PlayerItemListTest, AListItemThatMergesCompletelyIsDestroyed)
{
    CKVItem* held = Stack(m_world.ItemAt(m_player, kPotion, 1, 0, 0), 12);
    CKVItem* merging = Stack(Loose(kPotion), 8);
    CKVItem* partly = Stack(Loose(kPotion), 5);
    const int mergingID = merging->ID();
    CKVChildren list;
    list.AddChild(mergingID);
    list.AddChild(partly->ID());
    list.AddChild(250);  // names no item: logged and kept
    EXPECT_EQ(m_player->AutoItemListPut(&list, 1, 1, 0), 0);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(mergingID), nullptr);
    EXPECT_THAT(Units(1, kPotion), ElementsAre(20, 5));
    EXPECT_THAT(Ids(list), ElementsAre(250));
    EXPECT_EQ(held->GetInt(97), 20);
}

TEST_F(PlayerItemListTest, ListsGoIntoTheBagPagesThenTheSpecialBag)
{
    Crowd(1, 0);
    CKVItem* special = Loose(440120);
    special->SetInt(98, 7);
    CKVItem* plain = Loose(440121);
    CKVChildren list;
    list.AddChild(special->ID());
    list.AddChild(plain->ID());
    EXPECT_EQ(m_player->AutoItemListPut(&list), 0);
    EXPECT_EQ(special->GetInt(108), 2);
    EXPECT_THAT(Ids(list), ElementsAre(plain->ID()));
    const auto notices = m_host.PacksOf(13372);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].p1, 12);
    EXPECT_EQ(notices[0].p2, 0);
    EXPECT_EQ(notices[0].p3, 0xFFFF);
    EXPECT_EQ(notices[0].netID, 3);

    CKVChildren empty;
    EXPECT_EQ(m_player->AutoItemListPut(&empty), 1);
    EXPECT_EQ(m_player->AutoItemListPut(nullptr), 1);
}

TEST_F(PlayerItemListTest, TheReserveFlushSplitsByTheLargestStackAndKeepsWhatFindsNoRoom)
{
    // 2 x 4 stacks fit nowhere but in the bag.
    m_player->GetTEItemContainer().push_back(Stack(Loose(kPotion, kListSize2x4), 45));
    EXPECT_EQ(m_player->AutoItemListPut(), 1);
    EXPECT_THAT(Units(1, kPotion), ElementsAre(20, 20, 5));
    EXPECT_TRUE(m_player->GetTEItemContainer().empty());
    const auto notices = m_host.PacksOf(13372);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].p1, 17);
    EXPECT_EQ(notices[0].p2, 0);
    EXPECT_EQ(notices[0].p3, 0xFFFF);
    EXPECT_EQ(notices[0].body, kvtest::Bytes().u32(2).u16(u'1').u16(0).vec());
}

TEST_F(PlayerItemListTest, AReserveItemThatFindsNoRoomStaysWithAllItsUnits)
{
    Crowd(1, 0, true);
    CKVItem* entry = Stack(Loose(kPotion, kListSize2x4), 45);
    m_player->GetTEItemContainer().push_back(entry);
    EXPECT_EQ(m_player->AutoItemListPut(), 1);
    EXPECT_THAT(Units(1, kPotion), ElementsAre(20));
    ASSERT_EQ(m_player->GetTEItemContainer().size(), 1u);
    EXPECT_EQ(m_player->GetTEItemContainer().front(), entry);
    EXPECT_EQ(entry->GetInt(97), 25);
    EXPECT_EQ(m_host.PacksOf(13372).size(), 1u);

    // Nothing placed at all: 0, the list as it was, no notice.
    const int listed = m_world.Objects().Count();
    EXPECT_EQ(m_player->AutoItemListPut(), 0);
    EXPECT_EQ(entry->GetInt(97), 25);
    EXPECT_EQ(m_world.Objects().Count(), listed);  // the split-off part went back
    EXPECT_EQ(m_host.PacksOf(13372).size(), 1u);

    // An entry that merges completely is destroyed; the one behind it still waits.
    CKVItem* held = Stack(m_world.ItemAt(m_player, kPotion, 2, 0, 0), 1);
    CKVItem* small = Stack(Loose(kPotion), 3);
    small->SetInt(98, 7);  // special bag
    const int smallID = small->ID();
    m_player->GetTEItemContainer().insert(m_player->GetTEItemContainer().begin(), small);
    EXPECT_EQ(m_player->AutoItemListPut(), 1);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(smallID), nullptr);
    EXPECT_EQ(held->GetInt(97), 4);
    EXPECT_THAT(m_player->GetTEItemContainer(), ElementsAre(entry));
    EXPECT_EQ(entry->GetInt(97), 25);
}

TEST_F(PlayerItemListTest, NpcPurchasesFillStacksOfTheFoldNumber)
{
    CKVItem* sample = Stack(Loose(kWare), 10, 12);
    EXPECT_EQ(m_player->TestAutoNpcItemPut(kWare, 3, 1, sample), 1);
    EXPECT_EQ(sample->GetInt(108), 0);  // the test places nothing
    EXPECT_EQ(m_player->AutoNpcItemPut(kWare, 3, 1, sample, 1), 1);
    EXPECT_THAT(Units(1, kWare), ElementsAre(12, 12, 6));
    EXPECT_EQ(sample->GetInt(108), 1);
    EXPECT_EQ(sample->GetInt(39), 0);

    // The next purchase first fills the stack of 6.
    CKVItem* more = Stack(Loose(kWare), 4, 12);
    EXPECT_EQ(m_player->AutoNpcItemPut(kWare, 1, 1, more, 1), 1);
    EXPECT_THAT(Units(1, kWare), ElementsAre(12, 12, 10));
    EXPECT_EQ(more->GetInt(108), 0);  // not placed: the caller keeps it

    Crowd(16, 0);  // page 16 is a panel of the player even without the pages
    EXPECT_EQ(m_player->TestAutoNpcItemPut(kWare, 2, 16, sample), 0);
    EXPECT_EQ(m_player->TestAutoNpcItemPut(kWare, 2, 16, nullptr), 0);
    EXPECT_EQ(m_player->TestAutoNpcItemPut(kWare, 2, 60, sample), 0);
}
}  // namespace

namespace
{
constexpr int kItemOnStack = 440001;  // 1 x 1, stacks of 20
constexpr int kItemOnChest = 440060;  // 2 x 4, no stacking

std::string ItemOnRow(const char* id, const char* size, const char* limit, const char* noSplice)
{
    return kvtest::TableRow(
        93, std::map<int, std::string>{{1, id}, {20, size}, {27, noSplice}, {32, "1"}, {33, limit}, {42, "1"}});
}

class PlayerItemOnTest : public testing::Test
{
protected:
    PlayerItemOnTest() : m_table(g_ItemTable, ItemOnRow("440001", "0", "20", "0") + ItemOnRow("440060", "7", "1", "1"))
    {
        CORE_Init();
    }
    std::vector<std::vector<int>> Rolls() const
    {
        std::vector<std::vector<int>> out;
        for (const auto& pack : m_host.PacksOf(13372))
        {
            int32_t id = 0;
            std::memcpy(&id, pack.body.data(), std::min<size_t>(4, pack.body.size()));
            out.push_back({pack.p1, pack.p2, pack.p3, id});
        }
        return out;
    }
    bool Warned(const std::string& part)
    {
        for (const std::string& entry : kvtest::ReportEntries(m_log))
            if (entry.find(part) != std::string::npos) return true;
        return false;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    kvtest::ScopedTableLoad<CItemAttribTable> m_table;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(3, 900, m_room);
};

TEST_F(PlayerItemOnTest, ANewItemGoesIntoTheBagAndIsTold)
{
    ASSERT_EQ(m_player->AutoItemOn(kItemOnChest, -1, 1, 0, nullptr, 1, 0, 0), 1);
    CKVItem* chest = CKVOperatorMng::GetItemByPanelPos(m_player, 1, 0, 0);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->GetInt(3), kItemOnChest);
    EXPECT_EQ(chest->GetParent(), m_player->ID());
    EXPECT_EQ(chest->GetCollEquid(), 2);  // bound
    EXPECT_EQ(chest->GetInt(98), 2);
    EXPECT_EQ(Rolls(), (std::vector<std::vector<int>>{{2, 1, 0, kItemOnChest}}));

    // Message mode 2 sends the whole item.
    ASSERT_EQ(m_player->AutoItemOn(kItemOnChest, 16, 2, 0, nullptr, 0, 0, 0), 1);  // no page 16: the bag
    CKVItem* second = CKVOperatorMng::GetItemByPanelPos(m_player, 1, 2, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetCollEquid(), 2);
    const auto notices = m_host.PacksOf(13525);
    ASSERT_EQ(notices.size(), 1u);
    int32_t head[5];
    std::memcpy(head, notices[0].body.data(), sizeof(head));
    EXPECT_EQ(head[0], kItemOnChest);
    EXPECT_EQ(head[1], 900);
    EXPECT_EQ(head[2], 1);
    EXPECT_GT(head[4], 0);
    EXPECT_EQ(notices[0].body.size(), 20u + static_cast<size_t>(head[4]));
    EXPECT_EQ(m_host.PacksOf(13372).size(), 1u);
}

TEST_F(PlayerItemOnTest, AMergedItemGoesAndAFullBagDropsIt)
{
    const int listed = m_world.Objects().Count();
    EXPECT_EQ(m_player->AutoItemOnNew(kItemOnStack, 3, -1, 0, 0, nullptr, 0, 0), 1);
    CKVItem* stack = CKVOperatorMng::GetItemByPanelPos(m_player, 1, 0, 0);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->GetInt(97), 3);
    EXPECT_EQ(m_world.Objects().Count(), listed + 1);  // the merged items went
    EXPECT_TRUE(m_host.PacksOf(13372).empty());        // no message mode

    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 10; ++c)
            if (r || c) m_world.ItemAt(m_player, 500000, 1, c, r);
    const int onGround = m_room->ChildCount();
    EXPECT_EQ(m_player->AutoItemOn(kItemOnChest, -1, 1, 0, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(m_room->ChildCount(), onGround + 1);
    EXPECT_EQ(Rolls(), (std::vector<std::vector<int>>{{5, 0, 0xFFFF, kItemOnChest}}));
    EXPECT_TRUE(Warned("为角色添加道具失败<1>：角色GlobleID<900>;要添加的面板<1>;道具数据表ID<440060>;错误号<-5>"));

    // Units that still merge are given.
    EXPECT_EQ(m_player->AutoItemOn(kItemOnStack, -1, 0, 0, nullptr, 0, 0, 0), 1);
    EXPECT_EQ(stack->GetInt(97), 4);
    EXPECT_EQ(m_player->AutoItemOn(999999, -1, 0, 0, nullptr, 0, 0, 0), 0);
    EXPECT_TRUE(Warned("道具数据表ID<999999>;错误号<-2>"));
}

TEST_F(PlayerItemOnTest, TheOneItemFormSetsItsUnitsAndLeavesThePointerClear)
{
    CKVItem* made = m_world.Item(kItemOnStack);
    ASSERT_EQ(m_player->AutoItemOnNew1(made, kItemOnStack, -1, 1, CREATE_ITEM_FROM_SAVE, 0, 0, 0, 7), 1);
    EXPECT_EQ(made, nullptr);
    CKVItem* stack = CKVOperatorMng::GetItemByPanelPos(m_player, 1, 0, 0);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->GetInt(97), 7);
    EXPECT_EQ(Rolls(), (std::vector<std::vector<int>>{{2, 1, 0, kItemOnStack}}));
    // Units are set only for stackable items.
    ASSERT_EQ(m_player->AutoItemOnNew1(made, kItemOnChest, -1, 0, CREATE_ITEM_PLAIN, 0, 0, 0, 7), 1);
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_player, 1, 1, 0)->GetInt(97), 1);
}
}  // namespace
