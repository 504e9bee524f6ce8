// A trade between two players: requests, offers of items, money and points, locking with the
// database point lock, the commit that moves everything at once, and the end that puts it back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "rules/records/RuleHelpers.h"
#include "trade_world.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr WORD kTradeTestNone = 0xFFFF;

std::vector<int> TradeWords(const kvtest::RecordingHost::ClientPack& pack)
{
    return {pack.p1, pack.p2, pack.p3};
}

class PlayerTradeTest : public testing::Test
{
protected:
    // a asks b, b accepts.
    void Start()
    {
        ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_ASK, w.b->ID(), 0, 0), 1);
        ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_ACCEPT, w.a->ID(), 0, 0), 1);
        w.host.clientPacks.clear();
        w.host.messages.clear();
    }
    // The item leaves the bag for the player's trade panel.
    void Offer(CKVPlayer* player, CKVItem* item)
    {
        player->GetItemPanel(1)->RemoveChild(item->ID());
        item->SetInt(108, 11);
        player->GetTradePanelMng().GetItems().push_back(item->ID());
    }
    std::vector<kvtest::RecordingHost::ClientPack> Notices(const CKVPlayer* to) { return w.Packs(13175, to); }

    kvtest::TradeWorld w;
};

TEST_F(PlayerTradeTest, RequestsAreAskedWithdrawnRefusedAndAccepted)
{
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_ASK, w.b->ID(), 0, 0), 1);
    EXPECT_EQ(w.a->GetP2PTradeRequest(), w.b->ID());
    EXPECT_THAT(w.b->GetP2PTradeRequests(), ElementsAre(w.a->ID()));
    auto asked = Notices(w.b);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(TradeWords(asked[0]), std::vector<int>({0, kTradeTestNone, kTradeTestNone}));
    EXPECT_EQ(asked[0].body, kvtest::Bytes().i32(w.a->ID()).vec());

    // A second request while one is open; asking the player who asked me first.
    w.NewLogTexts();
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_ASK, w.c->ID(), 0, 0), 0);
    EXPECT_THAT(w.NewLogTexts(), ElementsAre(HasSubstr("Can't request player's trade for already have a request")));
    EXPECT_EQ(w.b->DealP2PTradeAction(P2PTRADE_ASK, w.a->ID(), 0, 0), 0);

    // Withdrawn, then asked again and refused.
    w.host.clientPacks.clear();
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_WITHDRAW_REQUEST, 0, 0, 0), 1);
    EXPECT_THAT(w.b->GetP2PTradeRequests(), IsEmpty());
    EXPECT_EQ(Notices(w.b)[0].body, kvtest::Bytes().i32(w.a->ID()).vec());
    EXPECT_EQ(Notices(w.b)[0].p1, 1);
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_ASK, w.b->ID(), 0, 0), 1);
    EXPECT_EQ(w.b->DealP2PTradeAction(P2PTRADE_REFUSE, w.a->ID(), 0, 0), 1);
    EXPECT_EQ(w.a->GetP2PTradeRequest(), -1);
    EXPECT_EQ(Notices(w.a).back().p1, 3);
    EXPECT_EQ(w.b->DealP2PTradeAction(P2PTRADE_REFUSE, w.a->ID(), 0, 0), 0);

    // Accepted: both trade with each other, each told the other's CRID and its own points.
    w.a->SetCurrentPoint(70);
    w.b->SetCurrentPoint(80);
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_ASK, w.b->ID(), 0, 0), 1);
    w.host.clientPacks.clear();
    EXPECT_EQ(w.b->DealP2PTradeAction(P2PTRADE_ACCEPT, w.a->ID(), 0, 0), 1);
    for (CKVPlayer* p : {w.a, w.b})
    {
        EXPECT_EQ(p->GetInt(98), PERSON_STATE_PLAYER_TRADE);
        EXPECT_EQ(p->GetP2PTradeStep(), 2);
        EXPECT_EQ(p->GetReflushRemnantMoneyState(), 1);
        EXPECT_EQ(p->GetTradePanelMng().GetOwner(), p->IDGlobal());
    }
    EXPECT_EQ(w.a->GetP2PTradePartner(), w.b->ID());
    EXPECT_EQ(w.b->GetP2PTradePartner(), w.a->ID());
    const auto accepted = Notices(w.a);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(TradeWords(accepted[0]), std::vector<int>({2, kTradeTestNone, kTradeTestNone}));
    EXPECT_EQ(accepted[0].body, kvtest::Bytes().i32(w.b->ID()).i32(70).vec());
    const auto answer = w.Packs(13314, w.b);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(TradeWords(answer[0]), std::vector<int>({2, 1, kTradeTestNone}));
    EXPECT_EQ(answer[0].body, kvtest::Bytes().i32(w.a->ID()).i32(80).vec());
}

TEST_F(PlayerTradeTest, RequestsAndAcceptancesAreRefused)
{
    // The target takes no requests, or a store box is being opened: reason 7.
    w.b->SetTradeState(0);
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_ASK, w.b->ID(), 0, 0), 0);
    ASSERT_EQ(w.Packs(13128, w.a).size(), 1u);
    EXPECT_EQ(TradeWords(w.Packs(13128, w.a)[0]), std::vector<int>({7, kTradeTestNone, kTradeTestNone}));
    w.b->SetTradeState(1);
    w.a->SetStoreBoxRequest(4561);
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_ASK, w.b->ID(), 0, 0), 0);
    EXPECT_EQ(w.Packs(13128, w.a).size(), 2u);
    w.a->SetStoreBoxRequest(-1);
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_ASK, 4242, 0, 0), 0);
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_ASK, w.a->ID(), 0, 0), 0);

    // The requester is busy: 13314 {2, 0, its state}.
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_ASK, w.b->ID(), 0, 0), 1);
    w.a->SetState(PERSON_STATE_DEPOT);
    EXPECT_EQ(w.b->DealP2PTradeAction(P2PTRADE_ACCEPT, w.a->ID(), 0, 0), 0);
    ASSERT_EQ(w.Packs(13314, w.b).size(), 1u);
    EXPECT_EQ(TradeWords(w.Packs(13314, w.b)[0]), std::vector<int>({2, 0, PERSON_STATE_DEPOT}));
    w.a->SetState(PERSON_STATE_IDLE);
    // A no-trade zone on either side, or the asked player is not idle.
    w.a->GetSceneZone().dwZoneFlags = 8;
    EXPECT_EQ(w.b->DealP2PTradeAction(P2PTRADE_ACCEPT, w.a->ID(), 0, 0), 0);
    w.a->GetSceneZone().dwZoneFlags = 0;
    w.b->SetState(PERSON_STATE_DEPOT);
    EXPECT_EQ(w.b->DealP2PTradeAction(P2PTRADE_ACCEPT, w.a->ID(), 0, 0), 0);
    w.b->SetState(PERSON_STATE_IDLE);
    // A store box pending: reason 7 to the requester.
    w.b->SetStoreBoxRequest(4561);
    w.host.clientPacks.clear();
    EXPECT_EQ(w.b->DealP2PTradeAction(P2PTRADE_ACCEPT, w.a->ID(), 0, 0), 0);
    EXPECT_EQ(w.Packs(13128, w.a)[0].p1, 7);
    w.b->SetStoreBoxRequest(-1);
    EXPECT_EQ(w.c->DealP2PTradeAction(P2PTRADE_ACCEPT, w.a->ID(), 0, 0), 0);  // never asked
    EXPECT_EQ(w.a->GetInt(98), 0);
}

TEST(PlayerTradeStateTest, ActionsOutsideTheirStateAreRefused)
{
    struct Case
    {
        int action;
        bool trading;
        int step;  // the acting side's step while trading
        int result;
    };
    const std::vector<Case> cases = {
        {P2PTRADE_WITHDRAW_REQUEST, false, 0, 0},
        {P2PTRADE_REFUSE, false, 0, 0},
        {P2PTRADE_LOCK, false, 0, 0},
        {P2PTRADE_UNLOCK, false, 0, 0},
        {P2PTRADE_CONFIRM, false, 0, 0},
        {P2PTRADE_WITHDRAW_CONFIRM, false, 0, 0},
        {P2PTRADE_END, false, 0, 0},
        {P2PTRADE_SHOW_ITEM, false, 0, 0},
        {P2PTRADE_WITHDRAW_ITEM, false, 0, 0},
        {P2PTRADE_SET_MONEY, false, 0, 0},
        {P2PTRADE_SET_POINT, false, 0, 0},
        {P2PTRADE_NOTHING, false, 0, 1},
        {14, false, 0, 1},
        {40, true, 2, 1},
        {P2PTRADE_UNLOCK, true, 2, 0},
        {P2PTRADE_CONFIRM, true, 2, 0},
        {P2PTRADE_LOCK, true, 3, 0},
        {P2PTRADE_WITHDRAW_REQUEST, true, 2, 0},
        {P2PTRADE_ASK, true, 2, 0},
        {P2PTRADE_ACCEPT, true, 2, 0},
        {P2PTRADE_SHOW_ITEM, true, 2, 0},  // an item not in panel 11
    };
    for (const Case& c : cases)
    {
        kvtest::TradeWorld fresh;
        if (c.trading)
        {
            ASSERT_EQ(fresh.a->DealP2PTradeAction(P2PTRADE_ASK, fresh.b->ID(), 0, 0), 1);
            ASSERT_EQ(fresh.b->DealP2PTradeAction(P2PTRADE_ACCEPT, fresh.a->ID(), 0, 0), 1);
            if (c.step == 3)
            {
                ASSERT_EQ(fresh.a->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 1);
            }
            fresh.host.clientPacks.clear();
        }
        EXPECT_EQ(fresh.a->DealP2PTradeAction(c.action, fresh.c->ID(), 0, 0), c.result) << c.action << " " << c.trading;
        EXPECT_THAT(fresh.host.PacksOf(13175), IsEmpty()) << c.action;
        EXPECT_EQ(fresh.a->GetInt(98), c.trading ? 3 : 0) << c.action;
    }
}

TEST_F(PlayerTradeTest, MoneyAndPointOffersStayWithinTheirLimits)
{
    Start();
    w.a->SetInt(156, 200000);
    w.a->SetCurrentPoint(6000);
    struct Case
    {
        int action, amount, result, money, points;
    };
    const std::vector<Case> cases = {
        {P2PTRADE_SET_MONEY, 100001, 0, 200000, 6000}, {P2PTRADE_SET_MONEY, -1, 0, 200000, 6000},
        {P2PTRADE_SET_MONEY, 100000, 1, 100000, 6000}, {P2PTRADE_SET_MONEY, 100000, 0, 100000, 6000},
        {P2PTRADE_SET_MONEY, 40, 1, 199960, 6000},     {P2PTRADE_SET_POINT, 5001, 0, 199960, 6000},
        {P2PTRADE_SET_POINT, 5000, 1, 199960, 1000},   {P2PTRADE_SET_POINT, 5000, 0, 199960, 1000},
        {P2PTRADE_SET_POINT, 7, 1, 199960, 5993},
    };
    for (const Case& c : cases)
    {
        w.host.clientPacks.clear();
        EXPECT_EQ(w.a->DealP2PTradeAction(c.action, c.amount, 0, 0), c.result) << c.action << " " << c.amount;
        EXPECT_EQ(w.a->GetInt(156), c.money) << c.amount;
        EXPECT_EQ(w.a->GetCurrentPoint(), c.points) << c.amount;
        const auto told = Notices(w.b);
        if (c.result)
        {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(TradeWords(told[0]), std::vector<int>({c.action, kTradeTestNone, kTradeTestNone}));
            EXPECT_EQ(told[0].body, kvtest::Bytes().i32(c.amount).vec());
        }
        else
        {
            EXPECT_THAT(told, IsEmpty()) << c.amount;
        }
    }
    // More than the player holds.
    w.a->SetInt(156, 0);
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_SET_MONEY, 41, 0, 0), 0);
    EXPECT_EQ(w.a->GetTradeMoney(), 40);
}

TEST_F(PlayerTradeTest, TheCommitMovesItemsMoneyAndPoints)
{
    CKVItem* sword = w.Item(w.a, 440001, 1, 0, 0, 9);
    CKVItem* ring = w.Item(w.a, 440002, 1, 1, 0, 8);
    CKVItem* shield = w.Item(w.b, 440003, 1, 0, 0);
    w.a->SetInt(156, 1000);
    w.b->SetInt(156, 500);
    w.a->SetCurrentPoint(30);
    w.b->SetCurrentPoint(30);
    Start();
    Offer(w.a, sword);
    Offer(w.a, ring);
    Offer(w.b, shield);
    sword->SetHaveDealEx(1);
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_SET_MONEY, 300, 0, 0), 1);
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_SET_POINT, 10, 0, 0), 1);
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_SET_POINT, 10, 0, 0), 1);

    // Equal point offers lock without the database.
    w.host.clientPacks.clear();
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 1);
    EXPECT_EQ(Notices(w.b).back().p1, 4);
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 1);
    EXPECT_EQ(w.b->GetP2PTradeStep(), 3);
    EXPECT_EQ(w.a->GetTradeLock().nLockID, -1);
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_CONFIRM, 0, 0, 0), 1);
    EXPECT_EQ(w.b->GetP2PTradeStep(), 4);
    EXPECT_EQ(Notices(w.a).back().p1, 6);
    // Withdrawn and given again.
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_WITHDRAW_CONFIRM, 0, 0, 0), 1);
    EXPECT_EQ(w.b->GetP2PTradeStep(), 3);
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_CONFIRM, 0, 0, 0), 1);

    w.host.clientPacks.clear();
    w.host.messages.clear();
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_CONFIRM, 0, 0, 0), 1);
    EXPECT_EQ(sword->GetParent(), w.b->ID());
    EXPECT_EQ(ring->GetParent(), w.b->ID());
    EXPECT_EQ(shield->GetParent(), w.a->ID());
    EXPECT_EQ(sword->GetHaveDealEx(), 0);
    EXPECT_THAT(w.PanelIDs(w.b, 1), ElementsAre(sword->ID(), ring->ID()));
    EXPECT_THAT(w.PanelIDs(w.a, 1), ElementsAre(shield->ID()));
    EXPECT_EQ(w.a->GetInt(156), 700);
    EXPECT_EQ(w.b->GetInt(156), 800);
    EXPECT_EQ(w.a->GetCurrentPoint(), 30);
    EXPECT_EQ(w.b->GetCurrentPoint(), 30);
    for (CKVPlayer* p : {w.a, w.b})
    {
        EXPECT_EQ(p->GetInt(98), 0);
        EXPECT_EQ(p->GetP2PTradeStep(), 0);
        EXPECT_EQ(p->GetP2PTradePartner(), -1);
        EXPECT_EQ(p->GetP2PTradeRequest(), -1);
        EXPECT_EQ(p->GetTradeMoney(), 0);
        EXPECT_EQ(p->GetTradePoint(), 0);
        EXPECT_TRUE(p->GetTradePanelMng().GetItems().empty() && p->GetTradePanelMng().GetBakItems().empty());
        const auto done = Notices(p);
        ASSERT_FALSE(done.empty());
        EXPECT_EQ(TradeWords(done.back()), std::vector<int>({9, 2, kTradeTestNone}));
    }
    std::vector<int> targets;
    for (const auto& m : w.host.Sent(1029))
    {
        EXPECT_THAT(m.words, ElementsAre(0, 0));
        targets.push_back(m.target);
    }
    EXPECT_THAT(targets, ElementsAre(w.a->IDNet(), w.b->IDNet()));
}

TEST_F(PlayerTradeTest, LockingReturnsUntradeableItemsToTheBag)
{
    // Untradeable (flag 2) stacks of 7 offered by a: one merges wholly into a's stack of 13,
    // one only in part into a's stack of 18 and then takes a cell, one takes a cell.
    const auto stack = [this](CKVItem* item, int units)
    {
        item->SetInt(97, units);
        item->SetInt(38, 20);
        item->SetInt(98, 2);
        return item;
    };
    CKVItem* held13 = stack(w.Item(w.a, 440001, 1, 0, 0), 13);
    CKVItem* held18 = stack(w.Item(w.a, 440002, 1, 1, 0), 18);
    CKVItem* whole = stack(w.Item(w.a, 440001, 1, 2, 0), 7);
    CKVItem* part = stack(w.Item(w.a, 440002, 1, 3, 0), 7);
    CKVItem* cell = stack(w.Item(w.a, 440003, 1, 4, 0), 7);
    CKVItem* tradeable = w.Item(w.a, 440004, 1, 5, 0);
    Start();
    for (CKVItem* item : {whole, part, cell, tradeable}) Offer(w.a, item);
    const int wholeID = whole->ID();
    const int objects = w.world.Objects().Count();

    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 1);
    EXPECT_EQ(w.world.Objects().Count(), objects - 1);  // the emptied object went
    EXPECT_EQ(CKVOperatorMng::GetItemByID(wholeID), nullptr);
    EXPECT_EQ(held13->GetInt(97), 20);
    EXPECT_EQ(held18->GetInt(97), 20);
    EXPECT_EQ(part->GetInt(97), 5);
    EXPECT_THAT(w.PanelIDs(w.a, 1), UnorderedElementsAre(held13->ID(), held18->ID(), part->ID(), cell->ID()));
    EXPECT_THAT(w.PanelIDs(w.a, 11), ElementsAre(tradeable->ID()));
    EXPECT_EQ(w.a->GetP2PTradeStep(), 3);
    // Each returned item resends the bag and the trade panel.
    EXPECT_EQ(w.host.RefreshedPanels(), (std::vector<int>{1, 11, 1, 11, 1, 11}));
}

TEST_F(PlayerTradeTest, UnequalPointsWaitForTheDatabaseLock)
{
    w.a->SetCurrentPoint(100);
    Start();
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_SET_POINT, 20, 0, 0), 1);
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 1);
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 1);
    EXPECT_EQ(w.b->GetP2PTradeStep(), 2);  // waiting for the answer

    // A failed lock puts both back to editing.
    w.host.clientPacks.clear();
    CP2PTradeDBLockReturnInfo lock;
    lock.nLockRef = 3;
    lock.nLockID = 17;
    w.b->OnP2PTradeDBLockReturn(0, lock);
    EXPECT_EQ(w.a->GetP2PTradeStep(), 2);
    EXPECT_EQ(w.b->GetP2PTradeStep(), 2);
    EXPECT_EQ(Notices(w.a).back().p1, 5);
    EXPECT_EQ(Notices(w.b).back().p1, 5);

    // A successful one locks both sides and is kept by both.
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 1);
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 1);
    w.host.clientPacks.clear();
    w.b->OnP2PTradeDBLockReturn(1, lock);
    EXPECT_EQ(w.a->GetP2PTradeStep(), 3);
    EXPECT_EQ(w.b->GetP2PTradeStep(), 3);
    EXPECT_EQ(w.a->GetTradeLock().nLockID, 17);
    EXPECT_EQ(w.b->GetTradeLock().nLockRef, 3);
    std::vector<int> order;
    for (const auto& pack : w.host.PacksOf(13175)) order.push_back(pack.netID);
    EXPECT_THAT(order, ElementsAre(w.a->IDNet(), w.b->IDNet()));

    // Unlocking releases it on both sides.
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_UNLOCK, 0, 0, 0), 1);
    EXPECT_EQ(w.a->GetTradeLock().nLockID, -1);
    EXPECT_EQ(w.b->GetTradeLock().nLockID, -1);
    EXPECT_EQ(w.b->GetP2PTradeStep(), 2);

    // An answer for a trade that no longer needs it changes nothing.
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_END, 0, 0, 0), 1);
    w.host.clientPacks.clear();
    w.a->OnP2PTradeDBLockReturn(1, lock);
    EXPECT_EQ(w.a->GetTradeLock().nLockID, -1);
    EXPECT_THAT(w.host.PacksOf(13175), IsEmpty());
}

TEST_F(PlayerTradeTest, BalancesAbovePlayerLimitsAreRefused)
{
    gFormulaParaSet.MaxMoneyInPlayer = 1000;
    w.a->SetInt(156, 900);
    w.b->SetInt(156, 900);
    w.a->SetCurrentPoint(995);
    w.b->SetCurrentPoint(10);
    Start();
    // Points: b's balance would pass the limit with a's offer... a's with b's offer.
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_SET_POINT, 6, 0, 0), 1);
    w.host.clientPacks.clear();
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 0);
    EXPECT_EQ(Notices(w.a).back().body, kvtest::Bytes().i32(6).vec());
    EXPECT_EQ(w.Packs(13128, w.b)[0].p1, 9);
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_SET_POINT, 0, 0, 0), 1);

    // Money: the partner would end above the limit.
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_SET_MONEY, 200, 0, 0), 1);
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 1);
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 1);
    w.host.clientPacks.clear();
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_CONFIRM, 0, 0, 0), 0);
    EXPECT_EQ(w.a->GetP2PTradeStep(), 2);
    EXPECT_EQ(TradeWords(Notices(w.a).back()), std::vector<int>({12, kTradeTestNone, kTradeTestNone}));
    EXPECT_EQ(w.Packs(13128, w.a)[0].p1, 4);
    EXPECT_EQ(w.b->GetInt(156), 900);
}

TEST_F(PlayerTradeTest, EndingPutsEverythingBack)
{
    CKVItem* sword = w.Item(w.a, 440001, 1, 2, 3);
    w.a->SetInt(156, 1000);
    w.a->SetCurrentPoint(50);
    w.b->SetInt(156, 400);
    Start();
    Offer(w.a, sword);
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_SET_MONEY, 300, 0, 0), 1);
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_SET_POINT, 20, 0, 0), 1);
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_SET_MONEY, 100, 0, 0), 1);
    EXPECT_EQ(w.a->GetInt(156), 700);

    w.host.clientPacks.clear();
    EXPECT_EQ(w.b->DealP2PTradeAction(P2PTRADE_END, 0, 0, 0), 1);
    EXPECT_EQ(w.a->GetInt(156), 1000);
    EXPECT_EQ(w.b->GetInt(156), 400);
    EXPECT_EQ(w.a->GetCurrentPoint(), 50);
    EXPECT_THAT(w.PanelIDs(w.a, 1), ElementsAre(sword->ID()));
    EXPECT_EQ(sword->GetInt(108), 1);
    EXPECT_TRUE(w.a->GetTradePanelMng().GetItems().empty());
    EXPECT_EQ(w.a->GetP2PTradeRequest(), -1);
    EXPECT_EQ(TradeWords(w.Packs(13314, w.b)[0]), std::vector<int>({8, kTradeTestNone, kTradeTestNone}));
    EXPECT_EQ(Notices(w.a).back().p1, 8);
    for (CKVPlayer* p : {w.a, w.b})
    {
        EXPECT_EQ(p->GetInt(98), 0);
        EXPECT_EQ(p->GetP2PTradePartner(), -1);
        EXPECT_EQ(p->GetTradeMoney(), 0);
    }

    // A partner that is gone: the acting side still gets its money back.
    Start();
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_SET_MONEY, 250, 0, 0), 1);
    const int id = w.b->ID();
    w.world.Objects().Remove(id);
    delete w.b;
    w.b = nullptr;
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_END, 0, 0, 0), 1);
    EXPECT_EQ(w.a->GetInt(156), 1000);
    EXPECT_EQ(w.a->GetInt(98), 0);
}

TEST_F(PlayerTradeTest, OfferedItemsAreShownToThePartner)
{
    CKVItem* sword = w.Item(w.a, 440001, 1, 0, 0);
    CKVItem* bound = w.Item(w.a, 440002, 1, 1, 0);
    bound->SetInt(98, 2);
    Start();
    Offer(w.a, sword);
    Offer(w.a, bound);
    w.b->DealP2PTradeAction(P2PTRADE_SET_MONEY, 0, 0, 0);
    const int checks = w.b->GetP2PTradeCheckNumber();
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_SHOW_ITEM, sword->ID(), 4, 5), 1);
    const auto shown = Notices(w.b);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(TradeWords(shown[0]), std::vector<int>({10, 4, 5}));
    ASSERT_GT(shown[0].body.size(), 2u);
    // The record ends with its own length.
    const size_t n = shown[0].body.size();
    EXPECT_EQ(static_cast<size_t>(shown[0].body[n - 2] | shown[0].body[n - 1] << 8), n);
    EXPECT_EQ(w.b->GetP2PTradeCheckNumber(), checks + 1);

    // An item that may not go to others is not shown.
    w.NewLogTexts();
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_SHOW_ITEM, bound->ID(), 0, 0), 0);
    EXPECT_THAT(w.NewLogTexts(), ElementsAre(HasSubstr("不可交易给别人")));

    // Taken back out of the panel: the partner hears of it.
    w.host.clientPacks.clear();
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_WITHDRAW_ITEM, sword->ID(), 0, 0), 0);  // still offered
    w.a->GetTradePanelMng().GetItems().remove(sword->ID());
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_WITHDRAW_ITEM, sword->ID(), 0, 0), 1);
    ASSERT_EQ(Notices(w.b).size(), 1u);
    EXPECT_EQ(Notices(w.b)[0].body, kvtest::Bytes().i32(sword->ID()).vec());
    EXPECT_EQ(Notices(w.b)[0].p1, 11);
}
}  // namespace

namespace
{
TEST_F(PlayerTradeTest, SharedItemGuidsStopATradeWhenCopyChecksAreOn)
{
    GUID guid = {};
    guid.Data1 = 4711;
    w.Item(w.a, 440001, 1, 0, 0)->SetItemGUID(guid);
    w.Item(w.b, 440001, 1, 0, 0)->SetItemGUID(guid);
    EXPECT_FALSE(CheckTradeCopyItem(w.a, w.b));  // CopyItemKick 0: off
    EXPECT_FALSE(CheckTradeCopyItem(w.a, nullptr));
    gFormulaParaSet.CopyItemKick = 1;
    w.NewLogTexts();
    EXPECT_TRUE(CheckTradeCopyItem(w.a, w.b));
    EXPECT_THAT(w.NewLogTexts(), testing::Contains(HasSubstr("发现玩家GID:901 & 902复制道具")));
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_ASK, w.b->ID(), 0, 0), 0);
    EXPECT_EQ(w.a->GetP2PTradeRequest(), -1);
}
}  // namespace

namespace
{
TEST_F(PlayerTradeTest, AFullBagStopsTheCommitBeforeAnythingMoves)
{
    // Every cell of b's bag pages is taken.
    std::vector<ENUM_UI_PANEL> pages;
    w.b->GetItemPanelArray(UI_PANEL_ITEM_1, pages, 0);
    ASSERT_FALSE(pages.empty());
    for (ENUM_UI_PANEL page : pages)
        for (int row = 0; row < GetUIPanelHeight(page); ++row)
            for (int column = 0; column < GetUIPanelWidth(page); ++column) w.Item(w.b, 450000, page, column, row);
    CKVItem* sword = w.Item(w.a, 440001, 1, 0, 0);
    Start();
    Offer(w.a, sword);
    ASSERT_EQ(w.a->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 1);
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_LOCK, 0, 0, 0), 1);
    ASSERT_EQ(w.b->DealP2PTradeAction(P2PTRADE_CONFIRM, 0, 0, 0), 1);
    w.host.clientPacks.clear();
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_CONFIRM, 0, 0, 0), 0);
    EXPECT_EQ(TradeWords(Notices(w.b).back()), std::vector<int>({9, 0, kTradeTestNone}));
    EXPECT_EQ(TradeWords(Notices(w.a).back()), std::vector<int>({9, 1, kTradeTestNone}));
    EXPECT_EQ(w.a->GetP2PTradeStep(), 2);
    EXPECT_EQ(w.b->GetP2PTradeStep(), 2);
    EXPECT_EQ(sword->GetParent(), w.a->ID());
    EXPECT_EQ(w.a->GetInt(98), PERSON_STATE_PLAYER_TRADE);

    // Ending the trade puts the sword back into a's bag.
    EXPECT_EQ(w.a->DealP2PTradeAction(P2PTRADE_END, 0, 0, 0), 1);
    EXPECT_THAT(w.PanelIDs(w.a, 1), ElementsAre(sword->ID()));
}
}  // namespace
