// Item panels of a person: the handles and their shared list-backed panels, finding and
// placing items, taking them out, the occupancy grid and the panel status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "rules/front/KVCore.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<int> Children(const CKVChildren* panel)
{
    std::vector<int> ids;
    for (POSITION pos = panel ? panel->GetHeadPosChild() : nullptr; pos;) ids.push_back(panel->GetNextChild(pos));
    return ids;
}

TEST(AutoPanel, HandlesOnOneListShareItsPanelAndTheLastOneWritesItBack)
{
    CKVItemIDList list = {5, 6};
    CAutoPanel first;
    EXPECT_EQ(first.get(), nullptr);
    first.reset(nullptr, &list);
    CAutoPanel second;
    second.reset(nullptr, &list);
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_THAT(Children(second), ElementsAre(5, 6));

    first->AddChild(7);
    second->RemoveChild(5);
    {
        CAutoPanel copy(first);
        CConstAutoPanel assigned;
        assigned = second;
        assigned = assigned;  // itself: keeps its reference
        EXPECT_EQ(assigned.get(), first.get());
        EXPECT_THAT(Children(copy), ElementsAre(6, 7));
    }
    first.SubRef();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_THAT(list, ElementsAre(5, 6));  // one handle still holds the panel
    second.SubRef();
    EXPECT_THAT(list, ElementsAre(6, 7));

    // The next handle builds a fresh panel from the list.
    CAutoPanel again;
    again.reset(nullptr, &list);
    EXPECT_THAT(Children(again), ElementsAre(6, 7));
}

class PersonPanelsTest : public testing::Test
{
protected:
    PersonPanelsTest()
    {
        CORE_Init();
        m_player = m_world.Player(3, 900);
        m_player->SetIDUser(21);
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
    }
    ~PersonPanelsTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    // An item of that size code lying at (x, y) of the holder's panel.
    CKVItem* ItemIn(CKVPerson* holder, int panel, int x, int y, int sizeCode = 0, int excelID = 400001)
    {
        CKVItem* item = m_world.Item(excelID);
        item->SetInt(27, sizeCode);
        item->SetInt(108, panel);
        item->SetInt(39, x);
        item->SetInt(40, y);
        holder->GetItemPanel(panel)->AddChild(item->ID());
        return item;
    }
    CKVItem* Loose(int sizeCode)
    {
        CKVItem* item = m_world.Item(400002);
        item->SetInt(27, sizeCode);
        return item;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::TestWorld m_world;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PersonPanelsTest, PanelsResolveByNumberAndKind)
{
    CKVPerson* npc = m_world.Person();
    for (int panel : {-1, 52, 60}) EXPECT_EQ(npc->GetItemPanel(panel).get(), nullptr) << panel;
    EXPECT_NE(npc->GetItemPanel(0).get(), nullptr);
    EXPECT_NE(npc->GetItemPanel(51).get(), nullptr);
    EXPECT_NE(npc->GetItemPanel(10).get(), nullptr);  // a person keeps every panel itself
    EXPECT_NE(npc->GetItemPanel(13).get(), m_player->GetItemPanel(13).get());

    // A player's horse panel is its own member; the stall panel exists only at a stall, the trade
    // panel is the player's offer.
    EXPECT_EQ(m_player->GetItemPanel(13).get(), &m_player->GetHorsePanel());
    EXPECT_EQ(m_player->GetItemPanel(10).get(), nullptr);
    EXPECT_NE(m_player->GetItemPanel(11).get(), nullptr);
    const CKVPerson& constPlayer = *m_player;
    const CConstAutoPanel view = constPlayer.GetItemPanel(1);
    EXPECT_EQ(view.get(), m_player->GetItemPanel(1).get());
    CConstAutoPanel handle;
    EXPECT_FALSE(handle.GetItemPanel(nullptr, 1));
    EXPECT_TRUE(handle.GetItemPanel(npc, 1));
}

TEST_F(PersonPanelsTest, AutoItemPutScansRowsThenColumns)
{
    CKVItem* first = Loose(5);  // 2 x 2
    CKVItem* second = Loose(5);
    int used = -1;
    ASSERT_EQ(m_player->AutoItemPut(first, 1, &used), 1);
    EXPECT_EQ(used, 1);
    ASSERT_EQ(m_player->AutoItemPut(second->ID(), 1, nullptr), 1);
    const struct
    {
        CKVItem* item;
        int x, y;
    } placed[] = {{first, 0, 0}, {second, 2, 0}};
    for (const auto& p : placed)
    {
        EXPECT_EQ(p.item->GetInt(108), 1);
        EXPECT_EQ(p.item->GetInt(39), p.x);
        EXPECT_EQ(p.item->GetInt(40), p.y);
        EXPECT_EQ(p.item->GetParent(), m_player->ID());
    }
    EXPECT_THAT(Children(m_player->GetItemPanel(1)), ElementsAre(first->ID(), second->ID()));

    // A column of one free cell takes a 1 x 2 item below the 2 x 2 ones only where it fits.
    CKVItem* tall = Loose(1);
    ASSERT_EQ(m_player->AutoItemPut(tall, 1, nullptr), 1);
    EXPECT_EQ(tall->GetInt(39), 4);
    EXPECT_EQ(tall->GetInt(40), 0);
}

TEST_F(PersonPanelsTest, AutoItemPutRefusesWithoutChangingAnything)
{
    CKVItem* big = Loose(7);  // 2 x 4
    for (int panel : {3, 13})
    {
        int used = -1;
        EXPECT_EQ(m_player->AutoItemPut(big, panel, &used), 0) << panel;
        EXPECT_EQ(used, -1);
        EXPECT_EQ(m_player->GetItemPanel(panel)->ChildCount(), 0);
    }
    EXPECT_EQ(big->GetInt(108), 0);
    // Panel 35 takes every item as 1 x 1.
    EXPECT_EQ(m_player->AutoItemPut(big, 35, nullptr), 1);

    EXPECT_EQ(m_player->AutoItemPut(static_cast<CKVItem*>(nullptr), 1, nullptr), 0);
    EXPECT_EQ(m_world.Person()->AutoItemPut(Loose(0), 1, nullptr), 0);
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    EXPECT_EQ(m_player->AutoItemPut(Loose(0), 1, nullptr), 0);
}

TEST_F(PersonPanelsTest, SpecialBagItemsGoToTheSpecialBag)
{
    CKVItem* special = Loose(0);
    special->SetInt(98, 7);
    int used = -1;
    ASSERT_EQ(m_player->AutoItemPut(special, 16, &used), 1);
    EXPECT_EQ(used, 2);
    CKVItem* plain = Loose(0);
    plain->SetInt(98, 3);
    ASSERT_EQ(m_player->AutoItemPut(plain->ID(), -1, &used), 1);
    EXPECT_EQ(used, 1);
}

TEST_F(PersonPanelsTest, TheGridMarksEachPanelByItsOwnRule)
{
    ItemIn(m_player, 1, 3, 2, 6);                    // 2 x 3 rectangle
    ItemIn(m_player, 3, 5, 0, 0, 210001);            // two-slot weapon in slot 5: also slot 4
    ItemIn(m_player, 3, 12, 0, 0, 300001);           // a one-slot item in slot 12
    ItemIn(m_player, 34, 6, 1, 5);                   // a slot panel: row 0, its column only
    ItemIn(m_player, 0, 0, 0, 7);                    // the mouse: cell (0, 0)
    ItemIn(m_player, 1, 24, 0, 5);                   // reaches past the grid: reported, not marked
    ItemIn(m_player, 23, 2, 0, 0);                   // panel 23 marks nothing
    CKVItem* moving = ItemIn(m_player, 1, 0, 5, 0);  // leaves its cell in a move

    const int32_t moves[] = {1, 0, 5, 16, 0, 0};
    const struct
    {
        int panel;
        std::vector<std::pair<int, int>> cells;  // (row, column)
    } cases[] = {{1, {{2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 3}, {4, 4}}},
                 {3, {{0, 4}, {0, 5}, {0, 12}}},
                 {34, {{0, 6}}},
                 {0, {{0, 0}}},
                 {23, {}}};
    for (const auto& c : cases)
    {
        CKVOperatorMng::PanelGrid grid = {};
        ASSERT_EQ(CKVOperatorMng::FillExistItemPos(m_player, c.panel, &grid, moves, 1), 1) << c.panel;
        std::vector<std::pair<int, int>> marked;
        for (int r = 0; r < CKVOperatorMng::GRID_SIZE; ++r)
            for (int col = 0; col < CKVOperatorMng::GRID_SIZE; ++col)
                if (grid[r][col]) marked.emplace_back(r, col);
        EXPECT_EQ(marked, c.cells) << c.panel;
    }
    CKVOperatorMng::PanelGrid grid = {};
    EXPECT_EQ(CKVOperatorMng::FillExistItemPos(m_player, 1, &grid, nullptr, 0), 1);
    EXPECT_EQ(grid[5][0], 1);  // without the move the item counts
    EXPECT_EQ(moving->GetInt(40), 5);
    EXPECT_EQ(CKVOperatorMng::FillExistItemPos(m_player, 5, &grid, nullptr, 0), 1);
    EXPECT_EQ(CKVOperatorMng::FillExistItemPos(m_player, 10, &grid, nullptr, 0), 0);
    EXPECT_EQ(CKVOperatorMng::FillExistItemPos(m_player, 1, nullptr, nullptr, 0), 0);
    EXPECT_EQ(CKVOperatorMng::FillExistItemPos(m_world.Person(), 1, &grid, nullptr, 0), 0);
    ASSERT_FALSE(m_log.Texts().empty());
    EXPECT_EQ(
        m_log.Texts()[0],
        "Error： FillExistItemPos中物品占格有问题，超出范围,PlayerGID<900>,UID<21>,ItemID<400001>,X<24>,Y<0>,W<2>,"
        "H<2>,P<1>");
}

TEST_F(PersonPanelsTest, RemoveItemSearchesOnceWhenTheItemsPanelIsStale)
{
    CKVItem* item = ItemIn(m_player, 1, 0, 0);
    item->SetInt(108, 16);
    EXPECT_EQ(m_player->RemoveItem(item, -1), 1);
    EXPECT_EQ(m_player->GetItemPanel(1)->ChildCount(), 0);
    EXPECT_EQ(item->GetInt(108), 16);  // the item's own attributes are the caller's business
    EXPECT_THAT(m_log.Texts(), ElementsAre("Error： 道具自己身上找到的面板信息(16)无效，　尝试全身查找"));

    CKVItem* worn = ItemIn(m_player, 3, 2, 0);
    EXPECT_EQ(m_player->RemoveItem(worn, 3), 3);
    EXPECT_EQ(m_player->RemoveItem(worn, 3), -1);  // gone: the search finds it nowhere
    EXPECT_EQ(m_player->RemoveItem(nullptr, 1), -1);
    EXPECT_EQ(m_player->RemoveItem(worn, 60), -1);  // no such panel

    // Another person searches the talisman panels, then 11, 9, 13 and 3.
    CKVPerson* npc = m_world.Person();
    CKVItem* kept = ItemIn(npc, 9, 0, 0);
    kept->SetInt(108, 2);
    EXPECT_EQ(npc->RemoveItem(kept, -1), 9);
}

TEST_F(PersonPanelsTest, CarriedItemsAreFoundOutsideTheDepot)
{
    CKVItem* bag = ItemIn(m_player, 1, 0, 0, 0, 410001);
    CKVItem* depot = ItemIn(m_player, 9, 0, 0, 0, 410002);
    CKVItem* special = ItemIn(m_player, 2, 0, 0, 0, 410001);
    const struct
    {
        int id, panel, expected;
    } cases[] = {{bag->ID(), -1, 1},   {bag->ID(), 1, 1}, {bag->ID(), 2, 0},    {depot->ID(), 9, 0},
                 {depot->ID(), -1, 0}, {-1, -1, 0},       {special->ID(), 2, 1}};
    for (const auto& c : cases) EXPECT_EQ(m_player->IsHaveItem(c.id, c.panel), c.expected) << c.id << " " << c.panel;
    EXPECT_EQ(m_player->GetItemOnMe(static_cast<DWORD>(bag->ID()), -1), bag);
    EXPECT_EQ(m_player->GetItemOnMe(static_cast<DWORD>(depot->ID()), -1), nullptr);

    // A player searches its expansion of 2, 1, 12, 15, 3, 13, 0, 37: in panel order.
    EXPECT_EQ(m_player->GetItemByExcelID(410001), bag);
    EXPECT_EQ(m_player->GetItemByExcelID(410002), nullptr);
    const int depotPages[] = {9};
    EXPECT_EQ(m_player->GetItemByExcelIDOnSpecialPanel(410002, depotPages, 1), nullptr);  // the depot is closed
    m_player->GetDepotState().dwFlags |= CKVPlayer::DEPOT_FLAG_OPEN;
    EXPECT_EQ(m_player->GetItemByExcelIDOnSpecialPanel(410002, depotPages, 1), depot);
    EXPECT_EQ(m_player->GetItemByExcelIDOnSpecialPanel(410002, nullptr, 1), nullptr);
    // Anyone else searches them as listed: the special bag first.
    CKVPerson* npc = m_world.Person();
    ItemIn(npc, 1, 0, 0, 0, 410001);
    CKVItem* first = ItemIn(npc, 2, 0, 0, 0, 410001);
    EXPECT_EQ(npc->GetItemByExcelID(410001), first);

    const struct
    {
        int id, panel, expected;
    } exist[] = {{depot->ID(), 9, 1}, {depot->ID(), 1, 0}, {-2, 9, 0}, {depot->ID(), -1, 0}};
    for (const auto& c : exist) EXPECT_EQ(m_player->IsItemExist(c.id, c.panel), c.expected) << c.id << " " << c.panel;
}

TEST_F(PersonPanelsTest, OpeningAndClosingPanelsMoveThePersonState)
{
    CKVPerson* npc = m_world.Person();
    const struct
    {
        CKVPerson* person;
        int panel, open, before, after;
    } cases[] = {
        {m_player, 10, 1, 0, 13},  {m_player, 22, 1, 0, 13}, {m_player, 25, 1, 0, 13},  {m_player, 30, 1, 0, 13},
        {m_player, 31, 1, 0, 0},   {m_player, 10, 0, 13, 0}, {m_player, 40, 0, 13, 0},  {m_player, 50, 0, 13, 0},
        {m_player, 79, 0, 13, 0},  {m_player, 82, 0, 13, 0}, {m_player, 83, 0, 13, 13}, {m_player, 60, 1, 13, 13},
        {m_player, 60, 0, 13, 13}, {m_player, 73, 0, 6, 0},  {m_player, 73, 0, 5, 5},   {m_player, 74, 0, 10, 0},
        {m_player, 75, 0, 11, 0},  {npc, 75, 0, 11, 11},     {npc, 26, 1, 0, 13},
    };
    for (const auto& c : cases)
    {
        c.person->SetInt(PA_STATE, c.before);
        c.person->SetItemPanelStatus(c.panel, c.open, nullptr);
        EXPECT_EQ(c.person->GetInt(PA_STATE), c.after) << c.panel << " " << c.open << " " << c.before;
    }

    m_player->SetItemPanelStatus(51, 1, nullptr);
    m_player->SetItemPanelStatus(10, 1, nullptr);
    m_player->SetItemPanelStatus(10, 0, nullptr);
    EXPECT_EQ(m_player->GetItemPanelStatus(51), 1);
    EXPECT_EQ(m_player->GetItemPanelStatus(10), 0);
    EXPECT_EQ(m_player->GetItemPanelStatus(25), 1);
    EXPECT_EQ(m_player->GetItemPanelStatus(60), 0);
    EXPECT_EQ(m_player->GetItemPanelStatus(31), 1);
}
}  // namespace
