#include <gtest/gtest.h>

#include "ui/text/UIMessageBoxDlg.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/prizes/NUITreasureBoxDlg.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/UIEnterStoragePinDlg.h"
#include "client/items/boards/CallboardDlg.h"
#include "client/items/boards/NUIHuangBang.h"
#include "client/items/shops/NUIGameshop.h"
#include "client/items/shops/NUIRechargeActivity.h"
#include "client/items/shops/NpcChatDlg.h"
#include "client/items/shops/NpcTradeBlacksmithDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/tests/support/notices_fixture.h"
#include "objects/playerdata/ClientStallMng.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/vantor/headless_vantor.h"
#include "ui/core/UICore.h"
#include "ui/core/UIServer.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"

namespace
{
using noticetest::AppendWide;
using noticetest::CallsOf;
using noticetest::TextOf;
using noticetest::Words;

// Every dialog the trade notices reach, built.
struct STradeDialogs
{
    CStallBuyItemsDlg buy;
    CStallPrepareDlg prepare;
    CPlayerTradeDlg trade;
    CNpcTradeDlg npcTrade;
    CNpcTradeBlacksmithDlg blacksmith;
    CNUIHuangBang board;
    CNUIRechargeActivity recharge;
    CCallboardDlg callboard;
    CDepotDlg depot;
    CUIEnterStoragePinDlg pin;
    CNUIGameshop shop;
    CNUITreasureBoxDlg box;
    CNUIShellDlg shell;

    bool Untouched() const
    {
        return !pin.IsShown() && !box.IsShown() && box.GetGoodsCount() == 0 && npcTrade.GetItemActionMode() == -1 &&
               blacksmith.GetItemActionMode() == -1 && npcTrade.GetShopID() == 0 && blacksmith.GetShopID() == 0 &&
               !shop.IsShown() && shop.GetBalance(0) == 0 && shop.GetDiscount() == 10 && !trade.IsShown() &&
               !depot.IsShown() && buy.GetStallIndex() == 0 && prepare.GetStallTime() == 0.0f &&
               prepare.GetStallNumber() == 0 && !prepare.IsEditing() && recharge.GetRecords().empty() &&
               !recharge.IsShown();
    }
};

class MsgCallBack : public noticetest::NoticeFixture
{
protected:
    void SetUp() override
    {
        NoticeFixture::SetUp();
        m_dlg = std::make_unique<STradeDialogs>();
    }
    void TearDown() override
    {
        m_dlg.reset();
        NoticeFixture::TearDown();
    }
    std::unique_ptr<STradeDialogs> m_dlg;
};

TEST_F(MsgCallBack, StallPurchaseWindow)
{
    LoadTexts({2363, 2364});
    Send(13015, 1, 4, 0, Words({0x42200000u}));  // 40.0f
    EXPECT_EQ(m_dlg->buy.GetStallIndex(), 4);
    EXPECT_FLOAT_EQ(m_dlg->buy.GetStallTime(), 40.0f);
    Send(13015, 0, 2, 0, {});
    Send(13015, 0, 3, 0, {});  // closes without a text
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(2364)});
}

TEST_F(MsgCallBack, TalkRoutingAndClose)
{
    CNpcChatDlg npc;
    auto talk = Words({77, 0, 0, 11465, 3001, 3002});
    Send(13019, 3, 0, 0, talk);
    EXPECT_EQ(m_dlg->board.GetAnswer(CNUIHuangBang::kButtonB), 3001u);
    EXPECT_EQ(m_dlg->board.GetAnswer(CNUIHuangBang::kButtonA), 3002u);
    EXPECT_EQ(g_pTalkDialog, &m_dlg->board);

    talk = Words({77, 0, 0, 11466});
    Send(13019, 3, 0, 0, talk);
    EXPECT_EQ(g_pTalkDialog, &npc);

    std::vector<uint8_t> option = Words({77, 0xFFFFFFFEu});
    AppendWide(option, u"ja");
    Send(13019, 5, 1, 0, option);
    ASSERT_EQ(npc.GetOptions().size(), 1u);
    EXPECT_EQ(std::u16string(npc.GetOptionText(0xFFFFFFFEu)), u"ja");

    npc.ShowWindow(1);
    Send(13017, 0, 0, 0, {});
    EXPECT_EQ(npc.IsShown(), 0);
    EXPECT_TRUE(npc.GetOptions().empty());
    EXPECT_EQ(g_pTalkDialog, nullptr);
}

TEST_F(MsgCallBack, NpcTradeOpensByShopKind)
{
    // The shop id, caption and two page texts: no goods rows, so nothing opens.
    std::vector<uint8_t> data = Words({0x3F000000u, 7, 1, 2, 3});  // 0.5
    Send(13121, 0, 2, 0, data);
    EXPECT_FLOAT_EQ(m_data->GetNpcTradePricePara(), 0.5f);
    EXPECT_EQ(m_dlg->shell.GetCurNpcTradeWnd(), &m_dlg->blacksmith);
    EXPECT_EQ(m_dlg->blacksmith.GetShopID(), 7u);
    EXPECT_EQ(m_dlg->blacksmith.IsShown(), 0);
    Send(13121, 0, 1, 5, data);
    EXPECT_EQ(m_dlg->shell.GetCurNpcTradeWnd(), &m_dlg->npcTrade);
    m_dlg->npcTrade.SetItemActionMode(0);
    m_dlg->npcTrade.ShowWindow(1);
    Send(13121, 1, 0, 0, {});
    EXPECT_EQ(m_dlg->npcTrade.GetItemActionMode(), -1);
    EXPECT_EQ(m_dlg->npcTrade.IsShown(), 0);
}

TEST_F(MsgCallBack, StallOpensAndCloses)
{
    LoadTexts({2357, 26783, 33008});
    CClientStallMng stalls;
    Send(13125, 1, 9, 0, Words({7, 11}));
    EXPECT_EQ(m_dlg->prepare.IsEditing(), 1);
    EXPECT_EQ(stalls.GetOwnStallIndex(), 9u);
    EXPECT_EQ(m_data->GetLastLieDownStateSent(), 1);
    Send(13125, 3, 0, 0, Words({40}));
    EXPECT_FLOAT_EQ(m_dlg->prepare.GetStallTime(), 40.0f);
    Send(13126, 0, 0, 0, {});
    EXPECT_EQ(m_dlg->prepare.IsEditing(), 0);

    // The set-up notice's words are not used: a shorter body opens the stall all the same.
    const std::vector<uint8_t> words = Words({7, 11});
    for (const size_t cut : {0u, 3u, 4u, 7u})
    {
        stalls.SetOwnStallIndex(0);
        m_data->SendChangePlayerLieDownStateMsgToServer(0);
        Send(13125, 1, 4, 0, std::vector<uint8_t>(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_EQ(m_dlg->prepare.IsEditing(), 1) << cut;
        EXPECT_EQ(stalls.GetOwnStallIndex(), 4u) << cut;
        EXPECT_EQ(m_data->GetLastLieDownStateSent(), 1) << cut;
        Send(13126, 0, 0, 0, {});
    }

    // Not in the game (a module manager in another state would stop it): here in game.
    Send(13176, 5, 0, 0, {});
    EXPECT_EQ(stalls.GetOwnStallIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(m_data->GetLastLieDownStateSent(), 0);
    EXPECT_EQ(BallTexts().back(), TextOf(33008));
}

// With no stall of the player's set up, its end, its selling, its way back to setup and its
// time answer nothing: nobody stands up, no box or ball shows, the window stays as it was.
TEST_F(MsgCallBack, StallNoticesWithoutTheStallAreRefused)
{
    LoadTexts({2358, 26783, 26784, 33008});
    CClientStallMng stalls;
    ASSERT_EQ(stalls.GetOwnStallIndex(), 0xFFFFFFFFu);
    Send(13176, 0, 0, 0, {});
    Send(13176, 5, 0, 0, {});
    Send(13125, 2, 0, 0, {});
    Send(13125, 3, 0, 0, Words({40}));
    Send(13126, 0, 0, 0, {});
    EXPECT_EQ(m_data->GetLastLieDownStateSent(), -1);
    EXPECT_TRUE(BallTexts().empty());
    EXPECT_EQ(CUIWndBase::GetMessageBox(), nullptr);
    EXPECT_TRUE(m_dlg->Untouched());
}

// A recharge reward's result with no redemption or purchase of it asked shows no box.
TEST_F(MsgCallBack, RechargeResultsNobodyAskedForAreRefused)
{
    LoadTexts({53309});
    CUICore core;
    ASSERT_EQ(core.Build(nullptr), 1);
    for (const uint16_t code : {1, 2, 8}) Send(13286, 5, code, 0, {});
    EXPECT_EQ(CUIMessageBoxDlg::GetMessageBoxDlg()->GetMessageBoxNumb(), 0);
}

TEST_F(MsgCallBack, StallChanges)
{
    CClientStallMng stalls;
    stalls.SetOwnStallIndex(0);
    std::vector<uint8_t> data = Words({0x42200000u});  // 40.0f as its bits
    Send(13179, 0, 2, 6, data);
    EXPECT_EQ(m_dlg->prepare.GetStallNumber(), 6);
    EXPECT_FLOAT_EQ(m_dlg->prepare.GetStallTime(), 40.0f);
    EXPECT_FLOAT_EQ(stalls.GetStall(0)->GetTime(), 40.0f);

    data = Words({0x55});
    AppendWide(data, u"Sign");
    AppendWide(data, u"Brief text");
    Send(13179, 0, 0, 0, data);
    EXPECT_EQ(stalls.GetStall(0)->GetOwner(), 0x55);
    EXPECT_EQ(std::u16string(stalls.GetStall(0)->GetName()), u"Sign");

    Send(13179, 0, 6, 12, {});
    EXPECT_EQ(stalls.GetStallNum(), 12);
}

// A record of the shop's notices: format byte, the words, then the trailing length.
std::vector<uint8_t> ShopRecord(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> out = {0};
    for (uint8_t b : Words(words)) out.push_back(b);
    out.push_back(static_cast<uint8_t>(out.size() + 2));
    out.push_back(0);
    return out;
}

TEST_F(MsgCallBack, ShopMoneyAndPurchaseAnswers)
{
    LoadTexts({34863, 34865});
    CNUIGameshop& shop = m_dlg->shop;
    shop.BuildExpansionPage();
    SGameshopGoods& depot = shop.GetPage(7)[8];  // 440012, 270 points
    ASSERT_EQ(depot.dwItemID, 440012u);

    Send(13701, 0, 0, 0, ShopRecord({1000, 50, 7}));
    EXPECT_EQ(shop.GetBalance(0), 1000);
    EXPECT_EQ(shop.GetBalance(1), 50);
    EXPECT_EQ(shop.GetBalance(2), 7);

    // An answer nobody's purchase awaits changes nothing: the quantity, the balance, the depot.
    depot.wQuantity = 1;
    const BYTE depotPages = m_data->GetNumSafeDepotBag();
    Send(13705, 0, 7, 1, ShopRecord({270, 440012, 30002}));
    EXPECT_EQ(depot.wQuantity, 1);
    EXPECT_EQ(shop.GetBalance(0), 1000);
    EXPECT_EQ(m_data->GetNumSafeDepotBag(), depotPages);
    EXPECT_TRUE(BallTexts().empty());

    // Success: the quantity is cleared and the balance lowered by quantity x the answer's unit price.
    shop.SendPurchases();
    Send(13705, 0, 7, 1, ShopRecord({270, 440012, 30002}));
    EXPECT_EQ(depot.wQuantity, 0);
    EXPECT_EQ(shop.GetBalance(0), 730);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(34865)});

    // Failure: the quantity goes, the balance stays.
    depot.wQuantity = 1;
    shop.SendPurchases();
    Send(13705, 1, 7, 1, ShopRecord({270, 440012, 30002}));
    EXPECT_EQ(depot.wQuantity, 0);
    EXPECT_EQ(shop.GetBalance(0), 730);
    EXPECT_EQ(BallTexts().back(), TextOf(34863));

    // A quantity of 0 leaves both unit prices 0: nothing is taken.
    depot.wQuantity = 1;
    shop.SendPurchases();
    Send(13705, 0, 7, 0, ShopRecord({270, 440012, 30002}));
    EXPECT_EQ(shop.GetBalance(0), 730);
}

// With no box opening or shown, the refusals, results and notes of a box change nothing; once
// the bag opens a box its refusal shows. Either way the record is forgotten.
TEST_F(MsgCallBack, BoxNoticesOpenTheBoxAndForgetTheRecord)
{
    LoadTexts({45228, 45219, 45230, 45231});
    Send(13800, 1, 13, 3, {});
    Send(13793, 0, 4, 0, {});
    Send(13795, 1, 1, 0, {});
    Send(13795, 0, 0, 0, {});
    Send(13797, 0, 0, 0, {});
    EXPECT_TRUE(BallTexts().empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m_data->GetBoxNotice()[i], 0);
    m_dlg->box.SetOpening(1, 0);
    Send(13796, 1, 13, 3, {});  // no effect of its own
    Send(13793, 2, 4, 0, {});   // only p1 0 and 1 reach the box
    EXPECT_TRUE(BallTexts().empty());
    Send(13793, 0, 4, 0, {});
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(45219)});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m_data->GetBoxNotice()[i], 0);
}

TEST_F(MsgCallBack, DepotWindowsAndShopPages)
{
    CUICore core;
    ASSERT_EQ(core.Build(nullptr), 1);
    ASSERT_EQ(m_dlg->pin.Create(), 1);
    Send(13523, 19, 3, 0, Words({0}));
    EXPECT_EQ(m_data->GetNumSafeDepotBag(), 3);
    Send(13523, 9, 3, 0, Words({1}));
    EXPECT_EQ(m_dlg->pin.IsShown(), 1);
    // The PIN setting's answers, taken and refused, are said in a box; other words change nothing.
    LoadTexts({60740, 60741});
    CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
    for (const auto& [answer, text] : {std::pair{2u, 60740u}, std::pair{3u, 60741u}})
    {
        Send(13523, 9, 0, 0xFFFF, Words({answer}));
        ASSERT_EQ(boxes->GetMessageBoxNumb(), 1) << answer;
        EXPECT_EQ(std::u16string(boxes->GetLogicMessageBox()->GetLabel()->GetCaption()), TextOf(text));
        boxes->GetLogicMessageBox()->KeyDown(13);
    }
    Send(13523, 9, 0, 0xFFFF, Words({4}));
    EXPECT_EQ(boxes->GetMessageBoxNumb(), 0);
    Send(13523, 75, 0, 0, {});
    EXPECT_EQ(m_dlg->shop.IsShown(), 1);
    Send(13819, 8, 500, 0, {});
    EXPECT_EQ(m_dlg->shop.GetDiscount(), 8);
    EXPECT_EQ(m_dlg->shop.GetThreshold(), 500);
    Send(13819, 0, 100, 0, {});  // a discount of 0 is ignored
    EXPECT_EQ(m_dlg->shop.GetThreshold(), 500);
    m_dlg->pin.ShowWindow(0);
}

TEST_F(MsgCallBack, IdsWithoutARowChangeNothing)
{
    for (int id : {13127, 13016, 13800 + 1, 0, -1}) Send(id, 1, 1, 1, Words({1, 2, 3, 4}));
    EXPECT_TRUE(m_dlg->Untouched());
    EXPECT_TRUE(Balls().empty());
}

// With no trade open, what happens inside a trade (locks, confirmations, offers, the cancel and
// the result) shows nothing and changes nothing.
TEST_F(MsgCallBack, TradeNoticesWithoutATradeAreRefused)
{
    LoadTexts({2324, 16074, 16075, 16076, 16077});
    const struct
    {
        int p1, p2, p3;
        std::vector<uint8_t> data;
    } rows[] = {{9, 2, 0, {}}, {9, 0, 0, {}}, {9, 1, 0, {}},          {8, 0, 0, {}},           {4, 0, 0, {}},
                {5, 0, 0, {}}, {6, 0, 0, {}}, {11, 0, 0, Words({7})}, {12, 0, 0, Words({50})}, {13, 0, 0, Words({50})}};
    for (const auto& r : rows)
    {
        Send(13175, r.p1, r.p2, r.p3, r.data);
        EXPECT_TRUE(m_dlg->Untouched()) << r.p1;
    }
    EXPECT_TRUE(BallTexts().empty());
    EXPECT_EQ(m_dlg->trade.GetPartnerMoney(), 0);
}

// Each row's data cut at every length below what it reads: nothing changes, and the copy of
// exactly that length lets the sanitizers see any read beyond it.
TEST_F(MsgCallBack, ShortDataIsDroppedWhole)
{
    CClientStallMng stalls;
    stalls.SetOwnStallIndex(0);
    std::vector<uint8_t> named = Words({0x55});
    AppendWide(named, u"Sign");
    AppendWide(named, u"Brief");
    const struct
    {
        int id, p1, p2, p3;
        std::vector<uint8_t> data;
    } rows[] = {
        {13015, 1, 4, 0, Words({1})},  {13019, 3, 0, 0, Words({77, 0, 0, 11466})},
        {13019, 3, 1, 0, Words({77})}, {13121, 0, 2, 1, Words({0x3F000000u})},
        {13125, 3, 0, 0, Words({7})},  {13175, 2, 0, 0, Words({7})},
        {13175, 13, 0, 0, Words({7})}, {13179, 0, 0, 0, named},
        {13179, 0, 2, 6, Words({7})},  {13179, 0, 3, 0, Words({7})},
        {13314, 2, 1, 0, Words({7})},  {13523, 9, 3, 0, Words({0})},
    };
    CNpcChatDlg npc;
    for (const auto& r : rows)
    {
        for (size_t cut = 0; cut < r.data.size(); ++cut)
        {
            const std::vector<uint8_t> bytes(r.data.begin(), r.data.begin() + static_cast<std::ptrdiff_t>(cut));
            std::unique_ptr<uint8_t[]> exact(cut ? new uint8_t[cut] : nullptr);
            if (cut) std::memcpy(exact.get(), bytes.data(), cut);
            PlayerDataMsgCallBack(r.id, r.p1, r.p2, r.p3, exact.get(), static_cast<int>(cut), nullptr);
            EXPECT_TRUE(m_dlg->Untouched()) << r.id << " cut " << cut;
            EXPECT_TRUE(npc.GetOptions().empty() && !npc.IsShown()) << r.id << " cut " << cut;
            EXPECT_EQ(stalls.GetOwnStallIndex(), 0u) << r.id;
        }
    }
    EXPECT_EQ(m_data->GetLastLieDownStateSent(), -1);
    EXPECT_TRUE(Balls().empty());
}

TEST_F(MsgCallBack, HostileRecordsLoadOnlyWhatTheyHold)
{
    // A currency list claiming more entries than its bytes hold keeps the whole one it has.
    std::vector<uint8_t> hostile = Words({1000, 1, 2, 3, 4, 5});
    hostile.push_back(static_cast<uint8_t>(hostile.size() + 2));
    hostile.push_back(0);
    m_data->GetCurrencyActivityList().push_back({});
    Send(13283, 0, 0, 0, hostile);
    ASSERT_EQ(m_data->GetCurrencyActivityList().size(), 1u);
    EXPECT_EQ(m_data->GetCurrencyActivityList()[0].nValue[0], 1);
    ASSERT_EQ(m_dlg->recharge.GetRecords().size(), 1u);
    EXPECT_EQ(m_dlg->recharge.GetRecords()[0].nValue[4], 5);
    EXPECT_EQ(m_dlg->recharge.IsShown(), 1);
    // Nothing whole: the list empties and the window hides.
    Send(13283, 0, 0, 0, Words({2, 1, 2}));
    EXPECT_TRUE(m_data->GetCurrencyActivityList().empty());
    EXPECT_TRUE(m_dlg->recharge.GetRecords().empty());
    EXPECT_EQ(m_dlg->recharge.IsShown(), 0);

    // A good list of one entry.
    std::vector<uint8_t> good = Words({1, 10, 20, 30, 40, 50});
    good.push_back(static_cast<uint8_t>(good.size() + 2));
    good.push_back(0);
    Send(13283, 0, 0, 0, good);
    ASSERT_EQ(m_data->GetCurrencyActivityList().size(), 1u);
    EXPECT_EQ(m_data->GetCurrencyActivityList()[0].nValue[4], 50);
    ASSERT_EQ(m_dlg->recharge.GetRecords().size(), 1u);
    EXPECT_EQ(m_dlg->recharge.GetRecords()[0].nValue[1], 20);
    EXPECT_EQ(m_dlg->recharge.IsShown(), 1);

    // Money and goods records cut short are skipped.
    Send(13701, 0, 0, 0, Words({1, 2}));
    Send(13705, 0, 0, 1, Words({1}));
    EXPECT_EQ(m_dlg->shop.GetBalance(0), 0);
    EXPECT_TRUE(BallTexts().empty());
}

DWORD g_noticeBallClock = 100000;
DWORD NoticeBallClock()
{
    return g_noticeBallClock;
}

// Lit pixels where the message balls land (the left column above y 330).
int BallPixels(IDirect3DDevice8* device)
{
    const std::vector<uint32_t> px = kvtest::ReadBackBuffer(device);
    int lit = 0;
    for (int y = 200; y < 360; ++y)
        for (int x = 0; x < 320; ++x)
            if ((px[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] & 0xFFFFFFu) != 0) ++lit;
    return lit;
}

// A notice through the player data shows a plain ball that a frame draws, and a frame after
// the ball's time no longer shows.
TEST(NoticeBallFrame, PlainBallDrawnThenGone)
{
    kvtest::HeadlessVantor vantor;
    const SSystemConfig saved = g_CfgMirvane;
    CGfxFont font;
    ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
    CGfxTextDevice3D text;
    ASSERT_EQ(text.Create(vantor.Device(), &font, 64, 0, 64, 4096), S_OK);
    g_SysGobals.pTextDevice = &text;
    {
        auto server = std::make_unique<CUIServer>();
        SBUILDUIDRIVER build{vantor.Device(), &text, &font};
        ASSERT_EQ(server->svrInitializeServer(&build), 1);
        server->svrGetUIDriver().SetRenderPicState();
        CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg;
        ASSERT_NE(balls, nullptr);
        balls->SetClock(&NoticeBallClock);
        auto frame = [&](DWORD ms)
        {
            g_noticeBallClock += ms;
            if (CUICore* core = CUICore::GetUICore()) core->m_dwCurFrameTick = g_noticeBallClock;
            balls->Logic();
            vantor.Device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
            balls->Render();
            server->svrGetUIDriver().EndBatch();
            return BallPixels(vantor.Device());
        };
        CPlayerData data;
        CUIWindowMng wnd;
        ASSERT_EQ(wnd.Create(), 0);
        EXPECT_EQ(frame(60), 0);
        data.OnMsgFormServer(13254, 0, 0, 0, nullptr, 0, nullptr);
        frame(60);
        EXPECT_GT(frame(60), 20);
        frame(6000);
        EXPECT_EQ(frame(60), 0);
    }
    g_SysGobals.pTextDevice = nullptr;
    text.Release();
    font.Release();
    g_CfgMirvane = saved;
}
}  // namespace
