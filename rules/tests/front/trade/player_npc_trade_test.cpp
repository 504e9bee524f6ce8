// Trading with an NPC: the price factor, opening and closing, the order of refusals, sales,
// purchases with the re-buy cool-down and special goods, and repairs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rules/data/LevelLookups.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/person/PersonStack.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "testing/base/table_load.h"
#include "trade_world.h"
#include "win32/clock.h"

namespace
{
using kvtest::TableRow;

constexpr int kNpcTestShop = 5;
constexpr int kNpcTestPlain = 410001;   // a medicine: several at once
constexpr int kNpcTestCooled = 410002;  // 60 s re-buy cool-down

// An NPC whose script gives the shop, the trade information (indexes -1 ...) and the repair kind.
class NpcTradeTestNpc : public CKVPerson
{
public:
    int OnGetSellGoods(DWORD) override { return shop; }
    DWORD OnGetNpcTradeInfo(int index, DWORD) override
    {
        if (index == -2) return repair;
        const size_t at = static_cast<size_t>(index + 1);
        return at < info.size() ? info[at] : 0;
    }
    int shop = kNpcTestShop;
    std::vector<DWORD> info = {7, 8, 9};
    DWORD repair = 0;
};

class NpcTradeTestDB : public CSortMissionDBMng
{
public:
    NpcTradeTestDB() : CSortMissionDBMng(nullptr, 0, 0) {}
    using CSortMissionDBMng::SwapSpecialSellItem;
};

class PlayerNpcTradeTest : public testing::Test
{
protected:
    PlayerNpcTradeTest()
        : m_medic(g_MedicTable, TableRow(93, {{1, "410001"}, {31, "10"}, {32, "1"}, {42, "1"}}) +
                                    TableRow(93, {{1, "410002"}, {31, "40"}, {32, "1"}, {42, "1"}})),
          m_goods(g_NpcSellItemsTable,
                  TableRow(26, {{0, "5"}, {2, "410001"}, {19, "1"}, {24, "0"}, {25, "3"}}) +
                      TableRow(26, {{0, "5"}, {2, "410002"}, {19, "1"}, {24, "60"}, {25, "1"}}),
                  kvtest::TABLE_TEXT)
    {
        gFormulaParaSet.IsOpenConsumeAdd = 0;
        p = w.a;
        npc = w.world.List(new NpcTradeTestNpc);
        w.world.Move(w.room, npc);
        w.mng.m_pSortMissionDBMng = &db;
    }
    ~PlayerNpcTradeTest() override { w.mng.m_pSortMissionDBMng = nullptr; }
    int Open()
    {
        p->SetState(PERSON_STATE_NPC_INQUIRY);
        CPersonStack current(p);
        return npc->BeginNPCTrade(-1, 3);
    }
    int Buy(int item, int row, int count) { return p->DealNPCTrade(2, 0, item, row, count, -1, -1); }
    std::vector<int> Results()
    {
        std::vector<int> out;
        for (const auto& pack : w.Packs(13129, p)) out.push_back(static_cast<int16_t>(pack.p1));
        return out;
    }

    plat::TestClock clock;
    kvtest::TradeWorld w;
    kvtest::ScopedTableLoad<CItemAttribTable> m_medic;
    kvtest::ScopedTableLoad<CNpcSellItemsTable> m_goods;
    NpcTradeTestDB db;
    NpcTradeTestNpc* npc = nullptr;
    CKVPlayer* p = nullptr;
};

TEST_F(PlayerNpcTradeTest, ThePriceFactorFollowsNationsAndRelations)
{
    struct SCase
    {
        int open;
        int mine;
        int theirs;
        float nationPrice;
        float friendAdd;
        float expected;
    };
    const SCase cases[] = {
        {0, 0, 0, 3.0f, 0.2f, 1.0f},  // nation pricing off
        {1, 0, 0, 1.0f, 0.8f, 0.8f},  // the same nation is friendly
        {1, 1, 1, 0.0f, 1.2f, 0.5f},  // nation factors unset: I - 1, held at 0.5
        {1, 2, 2, 0.0f, 1.5f, 0.5f},  {1, 0, 0, 1.5f, 1.2f, 1.7f}, {1, 0, 0, 9.0f, 5.0f, 10.0f},  // held at 10
        {1, 5, 0, 1.0f, 0.3f, 1.25f},  // the player's nation unknown: ConsumeAddUnknow
    };
    gFormulaParaSet.ConsumeAddUnknow = 1.25f;
    for (const SCase& c : cases)
    {
        gFormulaParaSet.IsOpenConsumeAdd = c.open;
        gFormulaParaSet.ConsumeAddFriend = c.friendAdd;
        for (float& price : gFormulaParaSet.m_fNationPricePara) price = c.nationPrice;
        p->SetInt(135, c.mine);
        npc->SetInt(135, c.theirs);
        EXPECT_EQ(p->CalcNpcTradePricePara(npc), 1);
        EXPECT_FLOAT_EQ(p->GetNpcTradePricePara(), c.expected) << c.mine << " " << c.theirs << " " << c.friendAdd;
    }
    gFormulaParaSet.IsOpenConsumeAdd = 1;
    EXPECT_EQ(p->CalcNpcTradePricePara(nullptr), 0);
    EXPECT_FLOAT_EQ(p->GetNpcTradePricePara(), 1.25f) << "unchanged";
}

TEST_F(PlayerNpcTradeTest, OpeningNeedsTalkAndTradeInformation)
{
    npc->info = {7, 0, 9};
    EXPECT_EQ(Open(), 0);
    EXPECT_EQ(p->GetInt(98), PERSON_STATE_NPC_INQUIRY);
    npc->info = {7, 8, 9};
    npc->repair = 3;
    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(p->GetInt(98), PERSON_STATE_NPC_TRADE);
    EXPECT_EQ(p->GetBargainerKVID(), static_cast<DWORD>(npc->ID()));
    EXPECT_EQ(p->GetNpcTradeKind(), 3u);
    // The special-sell list goes out before the opening message.
    ASSERT_GE(w.host.clientPacks.size(), 2u);
    const auto opened = w.Packs(13121, p);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::vector<int>({opened[0].p1, opened[0].p2, opened[0].p3}), std::vector<int>({0, 2, 1}));
    EXPECT_EQ(opened[0].body, kvtest::Bytes{}.f32(1.0f).i32(kNpcTestShop).i32(7).i32(8).i32(9).vec());
    ASSERT_EQ(w.Packs(13761, p).size(), 1u);
    {
        CPersonStack current(p);
        EXPECT_EQ(npc->BeginNPCTrade(-1, 3), 0) << "already trading";
    }

    p->EndNpcTrade(1);
    EXPECT_EQ(p->GetInt(98), PERSON_STATE_IDLE);
    EXPECT_EQ(p->GetBargainerKVID(), 0xFFFFFFFFu);
    EXPECT_EQ(w.Packs(13121, p).back().p1, 1);
}

TEST_F(PlayerNpcTradeTest, SalesAreRefusedInOrderAndPaid)
{
    CKVItem* sold = w.Item(p, kNpcTestPlain, 1, 0, 0);
    CKVItem* kept = w.Item(p, kNpcTestPlain, 9, 0, 0);
    CKVItem* soul = w.Item(p, 1200001, 1, 2, 0);
    EXPECT_EQ(p->DealNPCTrade(0, 1, sold->ID(), -1, 1, -1, -1), -4) << "the state comes first";
    ASSERT_EQ(Open(), 1);
    p->SetInt(156, 100);
    EXPECT_EQ(p->DealNPCTrade(0, 9, kept->ID(), -1, 1, -1, -1), -5);
    EXPECT_EQ(p->DealNPCTrade(0, 1, kept->ID(), -1, 1, -1, -1), -3) << "not in that panel";
    sold->SetInt(98, 1);
    EXPECT_EQ(p->DealNPCTrade(0, 1, sold->ID(), -1, 1, -1, -1), -6);
    sold->SetInt(98, 0);
    EXPECT_EQ(p->DealNPCTrade(0, 1, soul->ID(), -1, 1, -1, -1), 0);
    EXPECT_EQ(soul->GetParent(), p->ID()) << "a star soul stays";
    EXPECT_EQ(p->GetInt(156), 100);
    EXPECT_EQ(p->DealNPCTrade(1, 0, 0, 0, 1, -1, -1), 0);

    const int value = KVD_CalcItemObjMoney(sold, 1.0f, ITEMVALUECALC_NPC_BUY);
    const int soldID = sold->ID();
    EXPECT_EQ(p->DealNPCTrade(0, 1, soldID, -1, 1, -1, -1), 0);
    EXPECT_EQ(p->GetInt(156), 100 + value);
    EXPECT_EQ(p->GetItem(1, soldID), nullptr);
    const auto place = w.Packs(13327, p);
    ASSERT_EQ(place.size(), 1u);
    EXPECT_EQ(place[0].body, kvtest::Bytes{}.i32(1).i32(0).i32(0).vec());
    EXPECT_EQ(Results(), (std::vector<int>{0, 0, 0}));

    // Above the limits nothing moves.
    CKVItem* second = w.Item(p, kNpcTestPlain, 1, 0, 0);
    gFormulaParaSet.MaxMoneyInPlayer = static_cast<DWORD>(p->GetInt(156));
    EXPECT_EQ(p->DealNPCTrade(0, 1, second->ID(), -1, 1, -1, -1), -10);
    gFormulaParaSet.MaxMoneyInTrade = 0;
    EXPECT_EQ(p->DealNPCTrade(0, 1, second->ID(), -1, 1, -1, -1), -9);
    EXPECT_EQ(second->GetParent(), p->ID());
}

// A sold item goes with every gem it holds: those of its sockets, gems inlaid in gems, and the
// gems of an item without sockets; none is left to the player.
TEST_F(PlayerNpcTradeTest, ASoldItemTakesItsGemsWithIt)
{
    ASSERT_EQ(Open(), 1);
    p->SetInt(156, 100);
    for (const int sockets : {2, 0})
    {
        CKVItem* sold = w.Item(p, kNpcTestPlain, 1, 0, 0);
        sold->SetInt(23, sockets);
        CKVItem* gem = w.world.Item(300001, sold);
        CKVItem* inner = w.world.Item(300002, gem);
        const int ids[] = {sold->ID(), gem->ID(), inner->ID()};
        const int before = CKVItem::GetItemCount();
        EXPECT_EQ(p->DealNPCTrade(0, 1, sold->ID(), -1, 1, -1, -1), 0) << sockets;
        for (const int id : ids) EXPECT_EQ(CKVOperatorMng::GetItemByID(id), nullptr) << sockets;
        EXPECT_EQ(CKVItem::GetItemCount(), before - 3) << sockets;
        EXPECT_EQ(p->ChildCount(), 0) << sockets;
    }
}

TEST_F(PlayerNpcTradeTest, PurchasesPayAndPlace)
{
    ASSERT_EQ(Open(), 1);
    p->SetInt(156, 100000);
    const int bagItems = p->GetItemPanel(1)->ChildCount();
    EXPECT_EQ(Buy(kNpcTestPlain, 0, 1), 0);
    const int unit = 100000 - p->GetInt(156);
    EXPECT_GT(unit, 0);
    EXPECT_EQ(p->GetItemPanel(1)->ChildCount(), bagItems + 1);

    // The total is the price times the count, tested against MaxMoneyInTrade before anything moves.
    gFormulaParaSet.MaxMoneyInTrade = static_cast<DWORD>(3 * unit - 1);
    EXPECT_EQ(Buy(kNpcTestPlain, 0, 3), -9);
    EXPECT_EQ(p->GetInt(156), 100000 - unit);
    gFormulaParaSet.MaxMoneyInTrade = 100000;

    // Short of money: refused, and the made item does not stay anywhere.
    p->SetInt(156, unit - 1);
    EXPECT_EQ(Buy(kNpcTestPlain, 0, 1), -1);
    EXPECT_EQ(p->GetInt(156), unit - 1);
    EXPECT_EQ(p->GetItemPanel(1)->ChildCount(), bagItems + 1);
    EXPECT_EQ(Results(), (std::vector<int>{0, -1}));
    EXPECT_EQ(Buy(kNpcTestPlain, 1, 1), -3) << "the row holds other goods";
    EXPECT_EQ(Buy(kNpcTestPlain, 0, 0), -5);
    EXPECT_EQ(Buy(kNpcTestPlain, 0, 1000000), -5);
    // Points: the price column times the count against mission 14000 (-1 without it).
    EXPECT_EQ(p->DealNPCTrade(3, 0, kNpcTestPlain, 0, 1, -1, -1), -3);
    EXPECT_EQ(Results().back(), -3);
}

TEST_F(PlayerNpcTradeTest, TheReBuyCoolDownNeedsSpecialStock)
{
    ASSERT_EQ(Open(), 1);
    p->SetInt(135, 1);
    p->SetInt(156, 100000);
    EXPECT_EQ(Buy(kNpcTestCooled, 1, 2), -1038);
    EXPECT_EQ(Buy(kNpcTestCooled, 1, 1), -3022) << "the token of the refused attempt stays";
    clock.Advance(60000);
    EXPECT_EQ(Buy(kNpcTestCooled, 1, 1), -30) << "no special stock";
    EXPECT_EQ(Results().back(), -9);

    SSpecialSellItemMap stock;
    stock[{1, kNpcTestShop, kNpcTestCooled}] = {0, 1, 0};
    db.SwapSpecialSellItem(&stock);
    clock.Advance(60000);
    w.host.clientPacks.clear();
    EXPECT_EQ(Buy(kNpcTestCooled, 1, 1), 0);
    EXPECT_EQ(db.GetSpecialSellItemNumber(kNpcTestCooled, kNpcTestShop, 1), 0);
    const auto special = w.Packs(13761, p);
    ASSERT_EQ(special.size(), 1u);
    EXPECT_EQ(special[0].p1, 1);
    EXPECT_EQ(special[0].body,
              kvtest::Bytes{}.f32(0.0f).i32(60).i32(kNpcTestCooled).i32((kNpcTestShop << 14) | 0).vec());
    clock.Advance(60000);
    EXPECT_EQ(Buy(kNpcTestCooled, 1, 1), -30) << "sold out";
}

TEST_F(PlayerNpcTradeTest, RepairsAnswerWithTheKindsOffset)
{
    CKVItem* worn = w.Item(p, kNpcTestPlain, 3, 0, 0);
    worn->SetInt(26, 1000);
    worn->SetInt(25, 400);
    worn->SetInt(24, 3);
    EXPECT_EQ(p->DealRepairItem(3, worn->ID()), -4);
    npc->repair = 0;
    ASSERT_EQ(Open(), 1);
    p->SetInt(156, 100000);
    EXPECT_EQ(p->DealRepairItem(3, worn->ID()), -5) << "an ordinary NPC refuses class 3";
    EXPECT_EQ(p->DealRepairItem(3, 12345), -3);
    EXPECT_EQ(p->DealRepairItem(3, -1), 0) << "nothing repairable: the offset alone";
    p->EndNpcTrade(0);
    npc->repair = 3;
    ASSERT_EQ(Open(), 1);
    const int cost = KVD_CalcItemObjMoney(worn, 1.0f, ITEMVALUECALC_MEND);
    EXPECT_EQ(p->DealRepairItem(3, worn->ID()), -10000);
    EXPECT_EQ(worn->GetInt(25), worn->GetWearMax());
    EXPECT_EQ(p->GetInt(156), 100000 - cost);
    EXPECT_EQ(p->DealRepairItem(3, worn->ID()), -10000) << "not worn any more";
    EXPECT_EQ(p->GetInt(156), 100000 - cost);
    npc->repair = 1;
    EXPECT_EQ(p->DealRepairItem(3, worn->ID()), -4);
}
}  // namespace
