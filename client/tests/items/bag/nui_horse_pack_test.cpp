#include "client/items/bag/NUIHorsePack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/items/bag/InputNumDlg.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/kit_icons.h"
#include "client/tests/support/player_world.h"
#include "datakit/client/ClientKitActors.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/schemas/ItemTables.h"
#include "system/core/SysGlobals.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"
#include "testing/vantor/headless_vantor.h"
#include "win32/keyboard.h"

namespace
{
using itemtest::TextOf;

// "UIHorsePack": labels 0-2, close button 3, grid 4.
void AddHorsePackLayout(kvtest::LayoutWriter& writer)
{
    const uint32_t label = writer.AddClass(itemtest::kLayoutLabel);
    const uint32_t button = writer.AddClass(itemtest::kLayoutButton);
    const uint32_t grid = writer.AddClass(itemtest::kLayoutGrid, {0});
    kvtest::LayoutDialog d;
    d.name = "UIHorsePack";
    d.width = 160;
    d.height = 140;
    d.x = 30;
    d.y = 40;
    for (int i = 0; i <= 4; ++i)
    {
        const uint32_t cls = i == 3 ? button : i == 4 ? grid : label;
        if (i == 4)
            d.ctrls.push_back({cls, 125, 100, 0, 0, 10, 20, "grid"});
        else
            d.ctrls.push_back({cls, 20, 12, 0, 0, 5 + i * 25, 4, "c" + std::to_string(i)});
    }
    writer.AddDialog(d);
}

class HorsePack : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({26788, 35229});
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        kvtest::LayoutWriter writer;
        AddHorsePackLayout(writer);
        itemtest::AddNumInputLayout(writer);
        BuildUI(writer);
        ASSERT_EQ(m_input.Create(), 1);
        ASSERT_EQ(m_pack.Create(), 1);
        Shift(false);
    }
    void TearDown() override
    {
        Shift(false);
        ItemsFixture::TearDown();
    }
    void Shift(bool down)
    {
        plat::SetKeyDown(0x10, down);
        m_states.GetKBMng()->Refresh();
    }
    SPDItem* Add(int kind, int kvid, int panel, int x, int y, int count = 1)
    {
        SPDItem item;
        item.SetType(kind);
        item.m_dwExcelID = 210000u + static_cast<DWORD>(kvid);
        item.m_nKVID = kvid;
        item.GetCurPos().nPanel = panel;
        item.GetCurPos().byX = static_cast<uint8_t>(x);
        item.GetCurPos().byY = static_cast<uint8_t>(y);
        item.m_ServerPos = item.GetCurPos();
        item.SetContain(count);
        item.SetCurNum(static_cast<DWORD>(count));
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        return m_data->GetPDItemByKVID(kvid);
    }
    // A click on the middle of a grid cell.
    void ClickCell(int x, int y)
    {
        const CUICtrlGrid* grid = m_pack.GetGrid();
        m_pack.OnGridClick(static_cast<int>(grid->GetX()) + x * 25 + 3, static_cast<int>(grid->GetY()) + y * 25 + 3);
    }
    // Lays a marker picture over a cell, as a drawn item would cover it.
    void Cover(int x, int y, int kvid)
    {
        m_pack.GetGrid()->SetItem(&m_marker, 0, 0, 24, 24, x, y, static_cast<DWORD>(kvid), 0, nullptr, 0);
    }

    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    playertest::TestSoldier m_me;
    systest::TestChecker m_checker;
    CTexture m_marker;
    CInputNumDlg m_input;
    CNUIHorsePack m_pack;
};
}  // namespace

// The window is built once from its layout with a 5 x 4 grid of panel 15; showing opens panel
// 15 and the close button hides the window, emptying the grid.
TEST_F(HorsePack, ShowsPanel15)
{
    EXPECT_EQ(CNUIHorsePack::GetInstance(), &m_pack);
    EXPECT_EQ(m_pack.Create(), 1);
    ASSERT_NE(m_pack.GetGrid(), nullptr);
    EXPECT_EQ(m_pack.GetGrid()->GetColumns(), 5);
    EXPECT_EQ(m_pack.GetGrid()->GetRows(), 4);
    EXPECT_EQ(m_pack.GetGrid()->GetPanel(), 15);
    m_pack.ShowWindow(1);
    EXPECT_EQ(m_pack.IsShown(), 1);
    const std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4278);
    EXPECT_EQ(sent[0].p1, 15);
    Cover(1, 1, 9);
    SMOUSEINFO m;
    m.x = m_pack.GetChild(3)->GetX() + 2;
    m.y = m_pack.GetChild(3)->GetY() + 2;
    m_pack.ForceLogicChild(m, 3);
    m_pack.Click(1, m.x, m.y);
    EXPECT_EQ(m_pack.IsShown(), 0);
    EXPECT_EQ(m_pack.GetGrid()->IsHaveItem(1, 1), 0);
}

// Held items: a special item is refused with text 35229; an empty cell takes the item; on an
// occupied cell shift merges the stacks (request 4325) and a plain click swaps them.
TEST_F(HorsePack, DropsHeldItems)
{
    m_pack.ShowWindow(1);
    SPDItem* held = Add(2, 11, 0, 0, 0);
    held->m_nSpecialItem = 1;
    ClickCell(2, 1);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(35229)});
    EXPECT_EQ(m_data->GetMousePDItem(), held);

    held->m_nSpecialItem = 0;
    ClickCell(2, 1);
    EXPECT_EQ(m_data->GetPDItem(15, 2, 1), held);
    EXPECT_EQ(m_data->GetMousePDItem(), nullptr);

    SPDItem* second = Add(2, 12, 0, 0, 0, 3);
    for (SPDItem* stack : {held, second})
    {
        stack->m_dwExcelID = 210011;
        stack->m_nCanUnite = 1;
        stack->m_nUniteMaxNum = 10;
    }
    Cover(2, 1, 11);
    Sent();
    Shift(true);
    ClickCell(2, 1);
    Shift(false);
    std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().id, 4325);
    EXPECT_EQ(m_data->GetMousePDItem(), second);

    ClickCell(2, 1);
    EXPECT_EQ(m_data->GetPDItem(15, 2, 1), second);
    EXPECT_EQ(m_data->GetMousePDItem(), held);
}

// With nothing held a click takes the item up; shift splits only stacks above 2, else the
// rolling text 26788 shows; a dead player's clicks do nothing.
TEST_F(HorsePack, TakesAndSplits)
{
    m_pack.ShowWindow(1);
    SPDItem* pair = Add(2, 21, 15, 0, 0, 2);
    SPDItem* three = Add(2, 22, 15, 1, 0, 3);
    for (SPDItem* stack : {pair, three}) stack->m_nCanUnite = 1;
    Cover(0, 0, 21);
    Cover(1, 0, 22);
    Shift(true);
    ClickCell(0, 0);
    EXPECT_EQ(m_data->GetLastRollText(), TextOf(26788));
    EXPECT_EQ(m_input.IsRender(), 0);
    ClickCell(1, 0);
    EXPECT_EQ(m_input.IsRender(), 1);
    m_input.OnCancel();
    Shift(false);

    m_me.Kill();
    ClickCell(1, 0);
    EXPECT_EQ(m_data->GetMousePDItem(), nullptr);
    m_me.SetBattleUnitLogic(BUL_IDLE);
    ClickCell(1, 0);
    EXPECT_EQ(m_data->GetMousePDItem(), three);
}

// Cells are drawn from the player data: kind 7 shows its count less one, other kinds their
// count above 1 and nothing for 1; an item without an icon leaves its cell empty.
TEST_F(HorsePack, CellsShowCounts)
{
    const itemtest::KitIconsScope icons(m_dir.Path());
    ASSERT_TRUE(icons.Loaded()) << icons.Error();
    {
        const auto row = [](int id, int shape)
        {
            return kvtest::TableRow(g_EquipTable.GetMaxCol(),
                                    {{0, "1"}, {1, std::to_string(id)}, {19, std::to_string(shape)}, {20, "0"}});
        };
        kvtest::ScopedTableLoad<CItemAttribTable> table(g_EquipTable,
                                                        row(210031, datakit::kKitCapeShapeID) + row(210032, 99));
        const struct
        {
            int kind, count;
            DWORD id;
            int shown;
        } cells[] = {{7, 3, 210031, 2}, {2, 1, 210031, 0}, {2, 4, 210031, 4}};
        for (int i = 0; i < 3; ++i)
        {
            SPDItem* item = Add(cells[i].kind, 31 + i, 15, i, 0, cells[i].count);
            item->m_dwExcelID = cells[i].id;
        }
        SPDItem* blank = Add(2, 40, 15, 4, 3);
        blank->m_dwExcelID = 210032;
        blank->m_nDefaultIconID = 77;  // no such icon either
        m_pack.ShowWindow(1);
        const CUICtrlGrid* grid = m_pack.GetGrid();
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_NE(grid->IsHaveItem(i, 0), 0) << i;
            EXPECT_EQ(grid->GetGridInfo(i, 0)->nCount, cells[i].shown) << i;
        }
        EXPECT_EQ(grid->IsHaveItem(4, 3), 0);
        m_pack.ShowWindow(0);
    }
}
