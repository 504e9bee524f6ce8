#include "client/items/trade/StallPrepareDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/trade/NUIStallInput.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/trade_layouts.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"

namespace
{
using itemtest::SItemRequest;
using itemtest::TextOf;

class StallSetup : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        kvtest::LayoutWriter writer;
        bagtest::AddBagLayout(writer);
        tradetest::AddStallLayouts(writer);
        BuildUI(writer);
        LoadTexts({5031, 5033, 5046, 5048, 5049, 16053, 16054, 35327, 35328});
        m_clock.SetTickCount(100000);
        ASSERT_EQ(m_bag.Create(), 1);
        ASSERT_EQ(m_input.Create(), 1);
        ASSERT_EQ(m_stall.InitDialog(), 1);
        m_table = std::make_unique<kvtest::ScopedTableLoad<CItemAttribTable>>(
            g_EquipTable, kvtest::TableRow(g_EquipTable.GetMaxCol(), {{0, "1"}, {1, "210001"}, {20, "0"}}));
    }
    void TearDown() override
    {
        m_table.reset();
        ItemsFixture::TearDown();
    }
    SPDItem* Held(int kvid, int panel)
    {
        SPDItem item = noticetest::MakeItem(0, kvid, panel, 0, 0);
        item.m_dwExcelID = 210001;  // a row of the item table: tradable
        item.GetServerPos() = item.GetCurPos();
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        SPDItem* inserted = m_data->GetPDItemByKVID(kvid);
        m_data->TakeupPDItem(inserted, 1);
        EXPECT_EQ(m_data->GetMousePDItem(), inserted);
        return inserted;
    }
    void SetText(int child, const char16_t* text) { m_stall.GetEditBox(static_cast<DWORD>(child)).SetText(text, -1); }
    std::vector<SItemRequest> SetupRequests()
    {
        std::vector<SItemRequest> out;
        for (const SItemRequest& r : Sent())
            if (r.id == 4265) out.push_back(r);
        return out;
    }

    std::unique_ptr<kvtest::ScopedTableLoad<CItemAttribTable>> m_table;
    plat::TestClock m_clock;
    CNUIShellDlg m_shell;
    CNUIItem m_bag;
    CNUIStallInput m_input;
    CStallPrepareDlg m_stall;
};
}  // namespace

// An item laid from the bag opens the price input in mode 0; its cancel puts the item back on
// the mouse and drops its entry, its OK prices the entry (points 0 with their box off).
TEST_F(StallSetup, PlacingAskForThePriceAndCancelTakesItBack)
{
    m_stall.OnStallOpened();
    SPDItem* item = Held(71, 1);
    m_stall.OnChildClick(CStallPrepareDlg::kGrid, 2, 1);
    EXPECT_EQ(item->GetConstCurPos().nPanel, 10);
    EXPECT_EQ(m_stall.GetPendingItem(), item);
    EXPECT_EQ(m_input.IsShown(), 1);
    EXPECT_EQ(m_input.GetInputMode(), 0);
    EXPECT_EQ(m_input.GetPointPrice(), 1);
    EXPECT_EQ(CUIWndBase::GetCurEditBox(), &m_input.GetEditBox(CNUIStallInput::kMoneyEdit))
        << "the price box has no keyboard";
    EXPECT_EQ(std::u16string(m_input.GetEditBox(15).GetCaption()), TextOf(35327));
    m_input.OnControl(CNUIStallInput::kCancel);
    EXPECT_EQ(m_input.IsShown(), 0);
    EXPECT_EQ(m_data->GetMousePDItem(), item);
    EXPECT_TRUE(m_stall.GetPriceList().empty());
    EXPECT_EQ(m_stall.GetPendingItem(), nullptr);

    m_stall.OnChildClick(CStallPrepareDlg::kGrid, 2, 1);
    m_input.GetEditBox(13).SetNumb(300);
    m_input.GetEditBox(15).SetNumb(40);  // its box is off: no points price
    m_input.OnControl(CNUIStallInput::kOK);
    ASSERT_EQ(m_stall.GetPriceList().size(), 1u);
    EXPECT_EQ(m_stall.GetPriceList().back().itemId, 71);
    EXPECT_EQ(m_stall.GetPriceList().back().money, 300);
    EXPECT_EQ(m_stall.GetPriceList().back().points, 0);
    EXPECT_EQ(m_stall.GetItemPrice(71), 300);

    // Sold: its entry goes, its money price stays as the last one.
    PlayerDataMsgCallBack(13179, 0, 3, 0, noticetest::Words({71}).data(), 4, nullptr);
    EXPECT_TRUE(m_stall.GetPriceList().empty());
    EXPECT_EQ(m_stall.GetLastPrice(), 300);
    m_stall.SetLastPrices(5, 5);  // an empty list: nothing
    EXPECT_TRUE(m_stall.GetPriceList().empty());
}

// Items from other panels are ignored, bound ones refused with 16053; nothing is placed while
// the stall sells.
TEST_F(StallSetup, RefusedItems)
{
    m_stall.OnStallOpened();
    SPDItem* bound = Held(73, 1);
    bound->m_byFlag[1] = 2;
    m_stall.OnChildClick(CStallPrepareDlg::kGrid, 0, 0);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(16053)});
    EXPECT_EQ(m_data->GetMousePDItem(), bound);
    ASSERT_EQ(m_data->PutPDItemTo(bound, 1, 5, 5, nullptr, 0), S_OK);

    SPDItem* equip = Held(72, 3);
    m_stall.OnChildClick(CStallPrepareDlg::kGrid, 0, 0);
    EXPECT_EQ(m_data->GetMousePDItem(), equip);
    EXPECT_EQ(BallTexts().size(), 1u);
    m_stall.OnStallClosed();
    m_stall.OnChildClick(CStallPrepareDlg::kGrid, 0, 0);
    EXPECT_EQ(m_data->GetMousePDItem(), equip);
}

// Starting to sell: an empty name and no goods are refused; then the name and
// advertisement request and the goods request with 12 bytes an entry; more than 39 goods,
// which one message cannot carry, send nothing and keep the setup.
TEST_F(StallSetup, StartSellingChecksThenSendsBothRequests)
{
    m_stall.OnStallOpened();
    m_stall.OnChildClick(CStallPrepareDlg::kSellButton, 0, 0);
    // The name takes the words a person types, spaces and marks among them.
    CUICtrlEditBox& name = m_stall.GetEditBox(CStallPrepareDlg::kNameEdit);
    name.SafeInsert(u"A b's", -1);
    EXPECT_EQ(std::u16string(name.GetText().GetString()), u"A b's");
    SetText(CStallPrepareDlg::kNameEdit, u"Ab");
    SetText(CStallPrepareDlg::kAdvertEdit, u" Hi ");  // trimmed
    m_stall.OnChildClick(CStallPrepareDlg::kSellButton, 0, 0);
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{TextOf(5046), TextOf(5048)}));
    EXPECT_TRUE(SetupRequests().empty());

    for (int i = 0; i < 40; ++i) m_stall.AddItemPrice(static_cast<DWORD>(100 + i), 7);
    m_stall.OnChildClick(CStallPrepareDlg::kSellButton, 0, 0);
    EXPECT_TRUE(SetupRequests().empty());
    EXPECT_EQ(m_stall.IsEditing(), 1);
    m_stall.ClearItems();

    m_stall.AddItemPrice(0x11, 0x22);
    m_stall.SetLastPrices(0x22, 0x33);
    m_stall.OnChildClick(CStallPrepareDlg::kSellButton, 0, 0);
    const std::vector<SItemRequest> sent = SetupRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(sent[0].p2, 0);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_EQ(sent[0].body, std::string("A\0b\0\0\0H\0i\0\0\0", 12));
    EXPECT_EQ(sent[1].p2, 1);
    EXPECT_EQ(sent[1].p3, 1);
    EXPECT_EQ(sent[1].body, std::string("\x11\0\0\0\x22\0\0\0\x33\0\0\0", 12));
    EXPECT_EQ(m_stall.IsEditing(), 0);
}

// The time label: whole minutes from 60 s on, else text 16054; going back to setup sends 4267.
TEST_F(StallSetup, TimeLabelAndBackToSetup)
{
    m_stall.SetState(59.0f);
    m_stall.Open(0.0f, 0);
    EXPECT_EQ(std::u16string(m_stall.GetLabel(CStallPrepareDlg::kTimeLabel).GetCaption()), TextOf(16054));
    m_stall.SetState(150.0f);
    m_stall.Open(0.0f, 0);
    EXPECT_EQ(std::u16string(m_stall.GetLabel(CStallPrepareDlg::kTimeLabel).GetCaption()), u"3 " + TextOf(5049));
    EXPECT_EQ(m_bag.GetX(), 415);
    Sent();
    m_stall.OnStallClosed();
    m_stall.OnChildClick(CStallPrepareDlg::kSellButton, 0, 0);
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4267);
    EXPECT_EQ(sent[0].p1, 1);
}

// Minimising hides the seller's window and the bag and shows the restore button, which
// brings both back.
TEST_F(StallSetup, MinimiseAndRestore)
{
    m_stall.Open(0.0f, 0);
    ASSERT_EQ(m_bag.IsShown(), 1);
    m_stall.OnChildClick(CStallPrepareDlg::kMinimiseButton, 0, 0);
    CStallRestoreDlg& restore = *m_stall.GetStallRestoreDlg();
    EXPECT_EQ(m_stall.IsShown(), 0);
    EXPECT_EQ(restore.IsShown(), 1);
    EXPECT_EQ(m_bag.IsShown(), 0);
    EXPECT_EQ(restore.WasBagShown(), 1);
    restore.Restore();
    EXPECT_EQ(m_stall.IsShown(), 1);
    EXPECT_EQ(m_bag.IsShown(), 1);
    EXPECT_EQ(restore.IsShown(), 0);
}

// Buying mode: a goods item without a money price offers only points; in price mode the last
// checked currency cannot be unchecked.
TEST_F(StallSetup, StallInputModes)
{
    m_input.Setup(2, 1, 1);  // other modes: nothing
    EXPECT_EQ(m_input.IsShown(), 0);
    m_input.Setup(1, 0, 5);
    EXPECT_EQ(m_input.GetChild(CNUIStallInput::kMoneyCheck)->IsDisableWindow(), 1);
    EXPECT_EQ(std::u16string(m_input.GetEditBox(13).GetCaption()), TextOf(35328));
    EXPECT_EQ(m_input.GetCheckBox(CNUIStallInput::kPointCheck).IsSelect(), 1);
    EXPECT_EQ(m_input.GetPayCurrency(), 1);
    m_input.Setup(1, 9, 5);
    EXPECT_EQ(m_input.GetPayCurrency(), 0);
    m_input.OnControl(CNUIStallInput::kPointCheck);
    EXPECT_EQ(m_input.GetPayCurrency(), 1);
    EXPECT_EQ(m_input.GetCheckBox(CNUIStallInput::kMoneyCheck).IsSelect(), 0);

    m_input.Setup(0, 50, 1);
    CUICtrlCheckBox& money = m_input.GetCheckBox(CNUIStallInput::kMoneyCheck);
    money.SetState(0);  // the player unchecks the only chosen currency
    m_input.OnControl(CNUIStallInput::kMoneyCheck);
    EXPECT_EQ(money.IsSelect(), 1);
    m_input.GetCheckBox(CNUIStallInput::kPointCheck).SetState(1);
    m_input.OnControl(CNUIStallInput::kPointCheck);
    EXPECT_EQ(m_input.GetEditBox(15).GetInputType(), 2u);
    EXPECT_EQ(m_input.GetEditBox(15).IsActive(), 1);
}

// The stall command waits for the player: DoShop 1 asks (text 16051), 0 refuses (35355) and
// other values do nothing; closing the stall asks (16052) and its OK sends 4269 (1).
TEST_F(StallSetup, OpeningAndClosingAsk)
{
    LoadTexts({16051, 16052, 18557, 35355});
    CUIMessageBoxDlg boxes;
    const auto boxText = [&boxes]() -> std::u16string
    {
        CUICtrlMessageBox* box = boxes.GetLogicMessageBox();
        return box && box->IsRender() ? box->GetLabel()->GetLabelString().GetString() : u"";
    };
    const int32_t saved = gFormulaParaSet.PLAYERSHOP.DoShop;
    SDefaultCommand cmd;
    cmd.m_dwCmdID = 77;
    gFormulaParaSet.PLAYERSHOP.DoShop = 2;
    m_stall.RequestOpenStall(cmd);
    EXPECT_EQ(boxText(), u"");
    EXPECT_EQ(m_stall.GetStallCmd().m_dwCmdID, 77u);
    gFormulaParaSet.PLAYERSHOP.DoShop = 0;
    m_stall.RequestOpenStall(cmd);
    EXPECT_EQ(boxText(), TextOf(35355));
    boxes.GetLogicMessageBox()->KeyDown(13);
    gFormulaParaSet.PLAYERSHOP.DoShop = 1;
    m_stall.RequestOpenStall(cmd);
    EXPECT_EQ(boxText(), TextOf(16051));
    boxes.GetLogicMessageBox()->KeyDown(13);
    gFormulaParaSet.PLAYERSHOP.DoShop = saved;

    Sent();
    m_stall.OnChildClick(CStallPrepareDlg::kCloseButton, 0, 0);
    EXPECT_EQ(boxText(), TextOf(16052));
    boxes.GetLogicMessageBox()->KeyDown(13);
    std::vector<SItemRequest> leave;
    for (const SItemRequest& r : Sent())
        if (r.id == 4269) leave.push_back(r);
    ASSERT_EQ(leave.size(), 1u);
    EXPECT_EQ(leave[0].p1, 1);
}

// The open price input holds the UI modal; once it is destroyed, or the UI core goes while it is
// open, nothing stays modal (the shortcuts work again).
TEST_F(StallSetup, AGoneModalPriceInputLeavesNoModalBehind)
{
    ASSERT_EQ(CUIWndBase::IsHaveModelWnd(), 0);
    {
        CNUIStallInput input;
        ASSERT_EQ(input.Create(), 1);
        input.Setup(0, 50, 1);
        ASSERT_EQ(input.IsShown(), 1);
        EXPECT_EQ(CUIWndBase::IsHaveModelWnd(), 1);
    }
    EXPECT_EQ(CUIWndBase::IsHaveModelWnd(), 0);

    m_input.Setup(0, 50, 1);
    ASSERT_EQ(CUIWndBase::IsHaveModelWnd(), 1);
    m_core.reset();
    EXPECT_EQ(CUIWndBase::IsHaveModelWnd(), 0);
}
