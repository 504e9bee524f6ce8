#include "client/items/trade/PlayerTradeDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/records/ItemWholeInfo.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/bag/InputNumDlg.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/trade_layouts.h"
#include "objects/battle/BattleUnit.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "system/command/CRIDTable.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "win32/clock.h"

namespace
{
using itemtest::SItemRequest;
using itemtest::TextOf;

class TradeWindow : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        kvtest::LayoutWriter writer;
        bagtest::AddBagLayout(writer);
        itemtest::AddNumInputLayout(writer);
        tradetest::AddPlayerTradeLayout(writer);
        BuildUI(writer);
        LoadTexts({2324, 2327, 5199, 16067, 16068, 16069, 16070, 16071, 16072, 16074, 16075, 16076, 16077, 16078, 34898,
                   35302});
        m_clock.SetTickCount(100000);
        ASSERT_EQ(m_bag.Create(), 1);
        ASSERT_EQ(m_input.Create(), 1);
        ASSERT_EQ(m_trade.InitDialog(), 1);
        g_CRTable.Release();
        ASSERT_EQ(g_CRTable.BuildInClient(1), S_OK);
        m_partner.SetNameText(u"Ann");
        g_CRTable.AddCmdReceiver_TypeClient_GenID(&m_partner);
        m_crid = static_cast<int>(m_partner.GetCRID());
        m_savedMoney = gFormulaParaSet.MaxMoneyInTrade;
        m_savedPoints = gFormulaParaSet.MaxPointInTrade;
    }
    void TearDown() override
    {
        gFormulaParaSet.MaxMoneyInTrade = m_savedMoney;
        gFormulaParaSet.MaxPointInTrade = m_savedPoints;
        g_CRTable.RemoveCmdReceiver(static_cast<DWORD>(m_crid));
        g_CRTable.Release();
        ItemsFixture::TearDown();
    }
    static void Notice(int id, int p1, int p2, int p3, const std::vector<uint8_t>& data)
    {
        PlayerDataMsgCallBack(id, p1, p2, p3, data.empty() ? nullptr : data.data(), static_cast<int>(data.size()),
                              nullptr);
    }
    void Begin()
    {
        Notice(13175, 2, 0, 0, noticetest::Words({static_cast<uint32_t>(m_crid)}));
        ASSERT_EQ(m_trade.IsShown(), 1);
        Sent();
        m_balls->Empty();
    }
    int ButtonShown(int child) { return m_trade.GetChild(child)->IsRender(); }
    int Lit(int child) { return m_trade.GetButton(static_cast<DWORD>(child)).IsLockPicState(1) ? 1 : 0; }
    void Click(int child) { m_trade.OnChildClick(child, 1, 0, 0); }
    // The codes of the trade requests sent since the last call.
    std::vector<int> Codes()
    {
        std::vector<int> out;
        for (const SItemRequest& r : Sent())
            if (r.id == 4235) out.push_back(r.p1);
        return out;
    }

    plat::TestClock m_clock;
    CNUIShellDlg m_shell;
    CInputNumDlg m_input;
    CNUIItem m_bag;
    CPlayerTradeDlg m_trade;
    CBattleUnit m_partner;
    int m_crid = -1;
    DWORD m_savedMoney = 0;
    DWORD m_savedPoints = 0;
};
}  // namespace

// A negative CRID does nothing; an unknown partner is logged and the window stays hidden; a
// known one opens the window with empty offers, the bag beside it and no confirm buttons.
TEST_F(TradeWindow, BeginTradeByPartner)
{
    EXPECT_EQ(std::u16string(m_trade.GetCaption()), TextOf(16067));
    m_trade.BeginTrade(-1);
    EXPECT_EQ(m_bag.IsShown(), 0);
    {
        kvtest::ErrorLogCapture capture;
        m_trade.BeginTrade(m_crid + 1000);
        EXPECT_THAT(capture.Lines(), testing::Contains(testing::HasSubstr("The NPC is not found by CRID")));
    }
    EXPECT_EQ(m_trade.IsShown(), 0);
    Notice(13314, 2, 1, 0, noticetest::Words({static_cast<uint32_t>(m_crid)}));
    EXPECT_EQ(m_trade.IsShown(), 1);
    EXPECT_EQ(m_bag.GetX(), 30);
    EXPECT_EQ(m_bag.GetY(), 100);
    EXPECT_EQ(std::u16string(m_trade.GetLabel(53).GetCaption()), u"Ann");
    EXPECT_EQ(std::u16string(m_trade.GetLabel(45).GetCaption()), TextOf(5199));
    EXPECT_EQ(ButtonShown(46), 0);
    EXPECT_EQ(ButtonShown(49), 0);

    // 13175/8 closes with its text, 13314/8 without.
    Notice(13175, 8, 0, 0, {});
    EXPECT_EQ(m_trade.IsShown(), 0);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(16075)});
    Begin();
    Notice(13314, 8, 0, 0, {});
    EXPECT_EQ(m_trade.IsShown(), 0);
    EXPECT_TRUE(BallTexts().empty());
}

// Lock, unlock, confirm, withdraw and cancel send their codes; the confirm buttons show only
// with both sides locked; a partner change after its confirmation shows 16074 and resets all.
TEST_F(TradeWindow, LocksConfirmationsAndResets)
{
    Begin();
    Click(67);
    EXPECT_EQ(m_trade.IsMyLocked(), 1);
    EXPECT_EQ(ButtonShown(46), 0);
    Notice(13175, 4, 0, 0, {});
    EXPECT_EQ(m_trade.IsPartnerLocked(), 1);
    EXPECT_EQ(ButtonShown(46), 1);
    EXPECT_EQ(ButtonShown(49), 1);
    Click(46);
    Click(46);
    Click(46);
    Notice(13175, 6, 0, 0, {});
    EXPECT_EQ(Lit(49), 1);
    EXPECT_EQ(Codes(), (std::vector<int>{4, 6, 7, 6}));

    Notice(13175, 12, 0, 0, noticetest::Words({0xFFFFFFFFu}));  // negative: ignored
    EXPECT_EQ(m_trade.IsMyLocked(), 1);
    Notice(13175, 12, 0, 0, noticetest::Words({500}));
    EXPECT_EQ(m_trade.GetPartnerMoney(), 500);
    EXPECT_EQ(std::u16string(m_trade.GetLabel(48).GetCaption()), u"500");
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(16074)});
    EXPECT_EQ(m_trade.IsMyLocked(), 0);
    EXPECT_EQ(m_trade.IsPartnerLocked(), 0);
    EXPECT_EQ(m_trade.IsMyConfirmed(), 0);
    EXPECT_EQ(ButtonShown(46), 0);
    EXPECT_EQ(ButtonShown(49), 0);

    Click(67);
    Click(67);
    Click(0);
    SendTradeCancelMsg();
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    const int codes[] = {4, 5, 8, 8};
    for (size_t i = 0; i < sent.size(); ++i)
    {
        EXPECT_EQ(sent[i].id, 4235);
        EXPECT_EQ(sent[i].p1, codes[i]);
        EXPECT_EQ(sent[i].p2, 0xFFFF);
        EXPECT_EQ(sent[i].p3, 0xFFFF);
        EXPECT_TRUE(sent[i].body.empty());
    }
}

// Results 0 and 1 reset and stay open, 2 closes once the player has confirmed (before, it changes nothing); the
// application answers map to their texts.
TEST_F(TradeWindow, ResultsAndAnswerTexts)
{
    Begin();
    Click(67);
    Notice(13175, 9, 0, 0, {});
    EXPECT_EQ(m_trade.IsMyLocked(), 0);
    Notice(13175, 9, 1, 0, {});
    Notice(13175, 9, 5, 0, {});  // other codes: nothing
    Notice(13175, 9, 2, 0, {});  // nothing confirmed: nothing done
    EXPECT_EQ(m_trade.IsShown(), 1);
    Click(67);
    Notice(13175, 4, 0, 0, {});
    Click(46);
    ASSERT_EQ(m_trade.IsMyConfirmed(), 1);
    Notice(13175, 9, 2, 0, {});
    EXPECT_EQ(m_trade.IsShown(), 0);
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{TextOf(16076), TextOf(16077), TextOf(2324)}));

    const struct
    {
        int kind;
        uint32_t text;
    } rows[] = {{0, 0},     {1, 16068}, {2, 16069}, {3, 16070}, {4, 16074}, {5, 16074},
                {6, 16074}, {7, 16071}, {8, 16072}, {9, 16074}, {-1, 16074}};
    for (const auto& r : rows)
    {
        m_balls->Empty();
        Notice(13314, 2, 0, r.kind, {});
        const std::vector<std::u16string> expected =
            r.text ? std::vector<std::u16string>{TextOf(r.text)} : std::vector<std::u16string>{};
        EXPECT_EQ(BallTexts(), expected) << r.kind;
    }
}

// The money input offers min(money + offered, MaxMoneyInTrade) without 32-bit overflow, the
// points input min(points, MaxPointInTrade); the same amount twice is sent once, with its
// four bytes.
TEST_F(TradeWindow, AmountsAndTheirBounds)
{
    Begin();
    m_data->SetMoney(1000);
    m_data->SetMoneyPoint(30);
    gFormulaParaSet.MaxMoneyInTrade = 700;
    gFormulaParaSet.MaxPointInTrade = 20;
    Click(44);
    EXPECT_EQ(m_input.GetMax(), 700);
    EXPECT_EQ(std::u16string(m_input.GetLabel(4).GetCaption()), TextOf(2327));
    m_input.GetEditBox(3).SetNumb(650);
    m_input.OnOK();
    EXPECT_EQ(m_trade.GetMyMoney(), 650);
    Click(66);
    EXPECT_EQ(m_input.GetMax(), 20);
    m_input.OnCancel();

    m_data->SetMoney(0xFFFFFFF0u);
    gFormulaParaSet.MaxMoneyInTrade = 0xFFFFFFFFu;
    Click(44);
    EXPECT_EQ(m_input.GetMax(), 0xFFFFFFFFll);  // 32-bit sums would wrap to 634
    m_input.OnCancel();

    Sent();
    m_trade.SetMyMoney(650);  // unchanged
    m_trade.SetMyMoney(-5);
    m_trade.SetMyGold(0);  // unchanged
    m_trade.SetMyGold(0x01020304);
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 13);
    EXPECT_EQ(sent[0].body, std::string("\x04\x03\x02\x01", 4));
}

// For 2000 ms after the partner takes an item back the window ignores clicks and shows the
// warning caption; afterwards clicks work again.
TEST_F(TradeWindow, WarningAfterAnItemTakenBack)
{
    Begin();
    Notice(13175, 11, 0, 0, noticetest::Words({77}));
    EXPECT_EQ(m_trade.IsWarning(), 1);
    EXPECT_EQ(std::u16string(m_trade.GetCaption()), TextOf(34898));
    Click(67);
    EXPECT_TRUE(Codes().empty());
    m_clock.Advance(2000);
    m_trade.Render(0, 0);
    EXPECT_EQ(m_trade.IsWarning(), 1);
    m_clock.Advance(1);
    m_trade.Render(0, 0);
    EXPECT_EQ(m_trade.IsWarning(), 0);
    Click(67);
    EXPECT_EQ(Codes(), std::vector<int>{4});
}

// A partner item's record is read only from the bytes the notice holds; a record outside the
// 6 x 6 grid is dropped; an accepted one resets the locks.
TEST_F(TradeWindow, PartnerItemsAreReadWithinTheirBytes)
{
    Begin();
    SSTOCUpdateItemWholeInfo rec;
    rec.Clear();
    rec.sItemInfo.dwKVID = 5;
    rec.sItemInfo.dwExcelID = 500;
    rec.sItemInfo.nCurNum = 1;
    std::vector<uint8_t> bytes(8000);
    const int saved = rec.SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    ASSERT_GT(saved, 0);
    bytes.resize(static_cast<size_t>(saved));

    Click(67);
    for (size_t cut : {size_t{1}, bytes.size() / 2, bytes.size() - 1})
    {
        std::unique_ptr<uint8_t[]> exact(new uint8_t[cut]);
        std::memcpy(exact.get(), bytes.data(), cut);
        PlayerDataMsgCallBack(13175, 10, 1, 1, exact.get(), static_cast<int>(cut), nullptr);
        EXPECT_EQ(m_trade.IsMyLocked(), 1) << cut;
    }
    Notice(13175, 10, 6, 0, bytes);
    EXPECT_EQ(m_trade.IsMyLocked(), 1);
    Notice(13175, 10, 1, 1, bytes);
    EXPECT_EQ(m_trade.IsMyLocked(), 0);
}

// A quick move refuses bound items with 16078 and offers the others at the first free place.
TEST_F(TradeWindow, QuickAddOffersTradableItems)
{
    kvtest::ScopedTableLoad<CItemAttribTable> table(
        g_EquipTable, kvtest::TableRow(g_EquipTable.GetMaxCol(), {{0, "1"}, {1, "210001"}, {20, "0"}}));
    Begin();
    SPDItem item = noticetest::MakeItem(0, 71, 1, 2, 2);
    item.m_dwExcelID = 210001;
    item.GetServerPos() = item.GetCurPos();
    ASSERT_EQ(m_data->InsertItem(&item), S_OK);
    SPDItem* held = m_data->GetPDItemByKVID(71);
    EXPECT_EQ(m_trade.QuickAddItem(nullptr, 1), 0);
    held->m_byFlag[1] = 2;
    EXPECT_EQ(m_trade.QuickAddItem(held, 1), 0);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(16078)});
    held->m_byFlag[1] = 0;
    Sent();
    EXPECT_EQ(m_trade.QuickAddItem(held, 1), 1);
    EXPECT_EQ(held->GetConstCurPos().nPanel, 11);
    std::vector<SItemRequest> offers;
    for (const SItemRequest& r : Sent())
        if (r.id == 4235) offers.push_back(r);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].p1, 10);
    EXPECT_EQ(offers[0].p2, 0);
    EXPECT_EQ(offers[0].p3, 0);
    EXPECT_EQ(offers[0].body, std::string("\x47\0\0\0", 4));
}

// A held item goes into the own offer only from the bag panels and without gems; taking an
// offered item out sends 11 with its cell and clears the locks.
TEST_F(TradeWindow, DragIntoAndOutOfTheOffer)
{
    kvtest::ScopedTableLoad<CItemAttribTable> table(
        g_EquipTable, kvtest::TableRow(g_EquipTable.GetMaxCol(), {{0, "1"}, {1, "210001"}, {20, "0"}}));
    Begin();
    const auto hold = [this](int kvid, int panel)
    {
        SPDItem item = noticetest::MakeItem(0, kvid, panel, 3, 3);
        item.m_dwExcelID = 210001;
        item.GetServerPos() = item.GetCurPos();
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        SPDItem* inserted = m_data->GetPDItemByKVID(kvid);
        m_data->TakeupPDItem(inserted, 1);
        return inserted;
    };
    SPDItem* equip = hold(81, 3);
    m_trade.OnChildClick(CPlayerTradeDlg::kMyGrid, 1, 1, 1);
    EXPECT_EQ(m_data->GetMousePDItem(), equip);
    EXPECT_TRUE(Codes().empty());
    ASSERT_EQ(m_data->PutPDItemTo(equip, 1, 5, 5, nullptr, 0), S_OK);

    SPDItem* item = hold(82, 1);
    Click(67);
    m_trade.OnChildClick(CPlayerTradeDlg::kMyGrid, 1, 2, 1);
    EXPECT_EQ(item->GetConstCurPos().nPanel, 11);
    EXPECT_EQ(m_trade.IsMyLocked(), 0);
    std::vector<SItemRequest> offers;
    for (const SItemRequest& r : Sent())
        if (r.id == 4235) offers.push_back(r);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[1].p1, 10);
    EXPECT_EQ(offers[1].p2, 2);
    EXPECT_EQ(offers[1].p3, 1);

    m_trade.OnChildClick(CPlayerTradeDlg::kMyGrid, 1, 2, 1);
    EXPECT_EQ(m_data->GetMousePDItem(), item);
    offers.clear();
    for (const SItemRequest& r : Sent())
        if (r.id == 4235) offers.push_back(r);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].p1, 11);
    EXPECT_EQ(offers[0].p2, 2);
    EXPECT_EQ(offers[0].p3, 1);
    EXPECT_EQ(offers[0].body, std::string("\x52\0\0\0", 4));
}
