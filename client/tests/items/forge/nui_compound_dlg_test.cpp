#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/notices/PlayerDataUICallBack.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/kit_icons.h"
#include "client/tests/support/player_world.h"
#include "datakit/client/ClientKitActors.h"
#include "objects/playerdata/PDItem.h"
#include "system/core/SysGlobals.h"
#include "system/tests/input/test_checker.h"
#include "testing/vantor/headless_vantor.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "vantor/TextureMng.h"

namespace
{
using itemtest::SItemRequest;

// "UICompoundWin": labels 0-3, buttons 4-6, the grid 7.
void AddCompoundLayout(kvtest::LayoutWriter& writer)
{
    const uint32_t label = writer.AddClass(itemtest::kLayoutLabel);
    const uint32_t button = writer.AddClass(itemtest::kLayoutButton);
    const uint32_t grid = writer.AddClass(itemtest::kLayoutGrid);
    kvtest::LayoutDialog d;
    d.name = "UICompoundWin";
    d.width = 200;
    d.height = 160;
    for (int i = 0; i < 4; ++i) d.ctrls.push_back({label, 10, 10, 0, 0, 0, 0, "l" + std::to_string(i)});
    for (int i = 4; i < 7; ++i)
        d.ctrls.push_back({button, 30, 16, 0, 0, 10 + 40 * (i - 4), 130, "b" + std::to_string(i)});
    d.ctrls.push_back({grid, 120, 96, 0, 0, 10, 10, "grid"});
    writer.AddDialog(d);
}

class CompoundWindow : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({15484, 15485, 15487, 15492, 15495, 15520, 15521, 26563, 26564, 26566, 35175});
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        kvtest::LayoutWriter writer;
        AddCompoundLayout(writer);
        BuildUI(writer);
        ASSERT_NE(nullptr, CUIMessageBoxDlg::GetMessageBoxDlg());
        ASSERT_EQ(1, m_dlg.Create());
        m_dlg.ShowWindow(1);
        ASSERT_EQ(1, m_dlg.IsShown());
        Sent();
    }

    SPDItem* Add(int panel, int x, int y, int canRefine = 1)
    {
        SPDItem item;
        item.SetType(0);
        item.m_dwExcelID = 440100;
        item.m_nKVID = ++m_kvid;
        item.GetCurPos().nPanel = panel;
        item.GetCurPos().byX = static_cast<uint8_t>(x);
        item.GetCurPos().byY = static_cast<uint8_t>(y);
        item.m_ServerPos = item.GetCurPos();
        item.m_nCanRefine = canRefine;
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        return m_data->GetPDItem(panel, x, y);
    }
    std::vector<WORD> SentIds()
    {
        std::vector<WORD> ids;
        for (const SItemRequest& r : Sent()) ids.push_back(r.id);
        return ids;
    }
    static CUIMessageBoxDlg& Boxes() { return *CUIMessageBoxDlg::GetMessageBoxDlg(); }
    std::u16string BoxText()
    {
        CUICtrlMessageBox* box = Boxes().GetLogicMessageBox();
        return box->GetLabel()->GetLabelString().GetString();
    }

    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    playertest::TestSoldier m_me;
    systest::TestChecker m_checker;
    CNUICompoundDlg m_dlg;
    int m_kvid = 200;
};

// A shop or trade window keeps the window hidden and hides it at its next drawn frame.
TEST_F(CompoundWindow, TradeWindowsKeepItHidden)
{
    CNpcTradeDlg npc;
    npc.ShowWindow(1);
    m_dlg.Render(0, 0);
    EXPECT_EQ(0, m_dlg.IsShown());
    m_dlg.ShowWindow(1);
    EXPECT_EQ(0, m_dlg.IsShown());
    npc.ShowWindow(0);
    m_dlg.ShowWindow(1);
    EXPECT_EQ(1, m_dlg.IsShown());
}

// Items that may not be refined stay out; a put or a take clears the answer 70 gave.
TEST_F(CompoundWindow, GridPutsAndTakesClearTheCompoundState)
{
    Add(0, 0, 0, 0);
    m_dlg.OnGridCell(1, 1);
    EXPECT_EQ(std::vector<std::u16string>{itemtest::TextOf(26563)}, BallTexts());
    EXPECT_EQ(nullptr, m_data->GetPDItem(12, 1, 1));
    m_data->GetPDItem(0, 0, 0)->m_nCanRefine = 1;
    m_dlg.OnGridCell(1, 1);
    ASSERT_NE(nullptr, m_data->GetPDItem(12, 1, 1));
    EXPECT_EQ(nullptr, m_data->GetPDItem(0, 0, 0));
    EXPECT_EQ(1, GetCompoundItemCount());
    m_dlg.UpdateButtons();
    EXPECT_EQ(0, m_dlg.IsButtonActive(CNUICompoundDlg::kCompoundButton));
    EXPECT_EQ(1, m_dlg.IsButtonActive(CNUICompoundDlg::kReturnButton));

    m_dlg.OnNotice(70, 7, 0);
    EXPECT_EQ(1, m_dlg.CanCompound());
    EXPECT_EQ(1, m_dlg.IsButtonActive(CNUICompoundDlg::kCompoundButton));
    m_dlg.OnGridCell(1, 1);
    EXPECT_EQ(0, m_dlg.CanCompound());
    EXPECT_NE(nullptr, m_data->GetPDItem(0, 0, 0));
    m_dlg.UpdateButtons();
    EXPECT_EQ(0, m_dlg.IsButtonActive(CNUICompoundDlg::kCompoundButton));
}

// The button's checks, the empty grid, and the box whose text follows the compound kind.
TEST_F(CompoundWindow, CompoundButtonAsksThenSends)
{
    m_me.SetPlayerState(1);
    m_dlg.OnChildClick(CNUICompoundDlg::kCompoundButton, 1);
    EXPECT_EQ(std::vector<std::u16string>{itemtest::TextOf(26564)}, BallTexts());
    m_me.SetPlayerState(0);
    const int rolls = m_data->GetRollMessageCount();
    m_dlg.OnChildClick(CNUICompoundDlg::kCompoundButton, 1);
    EXPECT_EQ(rolls + 1, m_data->GetRollMessageCount());
    EXPECT_EQ(itemtest::TextOf(15484), m_data->GetLastRollText());
    EXPECT_EQ(0, Boxes().GetMessageBoxNumb());

    Add(12, 0, 0);
    const struct
    {
        int kind;
        bool bound;
    } rows[] = {{7, true}, {2, true}, {199, true}, {4, false}, {5, false}, {1, false}, {0, false}, {200, false}};
    for (const auto& r : rows)
    {
        m_dlg.OnNotice(70, r.kind, 0);
        m_dlg.OnChildClick(CNUICompoundDlg::kCompoundButton, 1);
        EXPECT_EQ(r.bound ? u"合成成功后该物品将与您绑定.\n是否确定合成?" : u"是否确定合成?", BoxText()) << r.kind;
        Boxes().GetLogicMessageBox()->KeyDown(27);  // cancel
    }
    EXPECT_TRUE(Sent().empty());
    m_dlg.OnChildClick(CNUICompoundDlg::kCompoundButton, 1);
    Boxes().GetLogicMessageBox()->KeyDown(13);
    const std::vector<WORD> ids = SentIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(4319, ids.back());
    EXPECT_EQ(1, m_dlg.GetEffectState());
    EXPECT_EQ(0, m_dlg.GetCompoundKind());
}

// The return button asks only with items in the grid.
TEST_F(CompoundWindow, ReturnOnlyWithItems)
{
    m_dlg.OnChildClick(CNUICompoundDlg::kReturnButton, 1);
    for (WORD id : SentIds()) EXPECT_NE(4324, id);
    Add(12, 2, 3);
    m_dlg.OnChildClick(CNUICompoundDlg::kReturnButton, 1);
    const std::vector<WORD> ids = SentIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(4324, ids.back());
}

// BACK stays usable from frame to frame while the grid holds items, and the window hidden with items asks for them
// back as BACK does; hidden empty it asks nothing.
TEST_F(CompoundWindow, BackStaysUsableAndHidingHandsTheGridBack)
{
    m_dlg.ShowWindow(1);
    m_dlg.Render(0, 0);
    EXPECT_EQ(0, m_dlg.IsButtonActive(CNUICompoundDlg::kReturnButton));
    Add(12, 2, 3);
    m_dlg.Render(0, 0);
    m_dlg.Render(0, 0);
    EXPECT_EQ(1, m_dlg.IsButtonActive(CNUICompoundDlg::kReturnButton));
    Sent();
    m_dlg.ShowWindow(0);
    EXPECT_EQ(std::vector<WORD>{4324}, SentIds());
    m_dlg.ShowWindow(0);
    EXPECT_TRUE(SentIds().empty()) << "hidden again, it asked again";
}

// A server's notice is taken only for what the window has open: a placement's answer while it
// is shown, a result only as the answer to the compound the person asked (once).
TEST_F(CompoundWindow, ServerNoticesAnswerOnlyWhatIsOpen)
{
    const auto notice = [](int result, int kind) { PlayerDataUICallBack(5, 12, result, 0, nullptr, nullptr, kind); };
    m_dlg.ShowWindow(0);
    notice(70, 7);
    notice(41, 0);
    EXPECT_EQ(0, m_dlg.CanCompound());
    EXPECT_TRUE(BallTexts().empty());
    m_dlg.ShowWindow(1);
    Add(12, 0, 0);
    for (int result : {1, 3, 99}) notice(result, 0);
    EXPECT_TRUE(BallTexts().empty()) << "a result with no compound asked";
    notice(70, 7);
    EXPECT_EQ(1, m_dlg.CanCompound());
    m_dlg.OnChildClick(CNUICompoundDlg::kCompoundButton, 1);
    Boxes().GetLogicMessageBox()->KeyDown(13);
    notice(1, 0);
    EXPECT_EQ(std::vector<std::u16string>{itemtest::TextOf(15485)}, BallTexts());
    notice(1, 0);
    notice(99, 0);
    EXPECT_EQ(1u, BallTexts().size()) << "a second answer to one compound";
}

// The answers: their texts, effects and the compound button.
TEST_F(CompoundWindow, AnswersFollowTheirTable)
{
    Add(12, 0, 0);
    const struct
    {
        int result;
        std::u16string text;
        int effect;
        int active;  // the button after answer 70 made it active
    } rows[] = {
        {1, itemtest::TextOf(15485), 2, 0},  {41, itemtest::TextOf(15492), 3, 1}, {44, itemtest::TextOf(15495), 3, 0},
        {69, itemtest::TextOf(15520), 3, 0}, {74, itemtest::TextOf(35175), 3, 0}, {80, u"印章每日合成次数已满", 0, 0},
        {99, itemtest::TextOf(15521), 0, 1},
    };
    for (const auto& r : rows)
    {
        m_dlg.OnNotice(70, 9, 0);
        m_dlg.OnNotice(r.result, 9, 0);
        ASSERT_FALSE(BallTexts().empty());
        EXPECT_EQ(r.text, BallTexts().back()) << r.result;
        EXPECT_EQ(r.effect, m_dlg.GetEffectState()) << r.result;
        EXPECT_EQ(r.active, m_dlg.IsButtonActive(CNUICompoundDlg::kCompoundButton)) << r.result;
        EXPECT_EQ(0, m_dlg.GetCompoundKind());
    }
    m_dlg.OnNotice(70, 9, 0);
    m_dlg.OnNotice(3, 0, 0);
    EXPECT_EQ(0, m_dlg.CanCompound());
}
}  // namespace

// Cells are drawn with the item's icon, its stack count above 1 and its sockets; an item from
// column 5 on, or without an icon, is not drawn; a cell refresh redraws one cell.
TEST_F(CompoundWindow, CellsDrawTheItemsWithTheirIcons)
{
    const itemtest::KitIconsScope icons(m_dir.Path());
    ASSERT_TRUE(icons.Loaded()) << icons.Error();
    const auto put = [&](int x, int count, DWORD icon)
    {
        SPDItem* item = Add(12, x, 0);
        item->SetContain(count);
        item->m_nMaxStoneNum = 2;
        item->m_nDefaultIconID = static_cast<int32_t>(icon);
        return item;
    };
    put(0, 3, datakit::kKitSwordIconID);
    put(1, 1, datakit::kKitSwordIconID);
    put(2, 1, 77);  // no such icon
    m_dlg.RefreshAll();
    CUICtrlGrid& grid = m_dlg.GetGrid(7);
    ASSERT_EQ(bagtest::IsMarked(grid, 0, 0), 1);
    EXPECT_EQ(grid.GetGridInfo(0, 0)->nCount, 3);
    EXPECT_EQ(grid.GetGridInfo(1, 0)->nCount, 0);
    EXPECT_EQ(grid.GetGridInfo(1, 0)->dwItemID, 440100u);
    EXPECT_EQ(bagtest::IsMarked(grid, 2, 0), 0);

    SPDItem outside = *m_data->GetPDItem(12, 1, 0);
    outside.GetCurPos().byX = 5;
    EXPECT_EQ(m_dlg.SetCellItem(&outside), 1);
    m_data->GetPDItem(12, 0, 0)->SetContain(2);
    m_dlg.RefreshCell(12, 0, 0);
    EXPECT_EQ(grid.GetGridInfo(0, 0)->nCount, 2);
    grid.DelAll();
}
