// A player's side of stalls: taking a stall as seller, entering as customer, the goods list,
// texts, shutting, ending, the stall information dialog and the reset of trading states.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "rules/front/person/PersonStack.h"
#include "rules/functions/KVFunc_Object.h"
#include "trade_world.h"

namespace
{
using testing::HasSubstr;

class PlayerStallTest : public testing::Test
{
protected:
    PlayerStallTest()
    {
        gFormulaParaSet.PLAYERSHOP.DoShop = 1;
        scene = CKVStallMng::Get().GetOrCreate(77, 3);
    }
    // The host messages of that ID, in order.
    std::vector<std::vector<int>> Host(WORD id)
    {
        std::vector<std::vector<int>> out;
        for (const auto& m : w.host.messages)
            if (m.id == id) out.push_back(m.words);
        return out;
    }
    // The seller takes stall 0 with the item offered and opens for business.
    void OpenWith(CKVPlayer* seller, CKVItem* item)
    {
        ASSERT_EQ(seller->RequestStall(0), 1);
        CKVStall* stall = scene->GetStall(0);
        seller->GetItemPanel(1)->RemoveChild(item->ID());
        item->SetInt(108, 10);
        stall->GetItems().push_back(item->ID());
        const SKVStallGoods goods[] = {{item->ID(), 5, 0}};
        seller->SetStallItemList(goods, 1);
        ASSERT_EQ(stall->GetState(), CKVStall::STATE_OPEN);
    }

    kvtest::TradeWorld w;
    CKVSceneStalls* scene = nullptr;
};

TEST_F(PlayerStallTest, RequestsAreRefusedInTheirOrder)
{
    struct SCase
    {
        const char* name;
        int doShop;
        int ride;
        int dead;
        ENUM_PERSON_STATE state;
        int index;
        size_t switchedOff;
    };
    const SCase cases[] = {
        {"switched off", 0, 0, 0, PERSON_STATE_IDLE, 0, 1},  {"riding", 1, 1, 0, PERSON_STATE_IDLE, 0, 0},
        {"dead", 1, 0, 1, PERSON_STATE_IDLE, 0, 0},          {"busy", 1, 0, 0, PERSON_STATE_NPC_TRADE, 0, 0},
        {"no such stall", 1, 0, 0, PERSON_STATE_IDLE, 3, 0},
    };
    for (const SCase& c : cases)
    {
        w.host.clientPacks.clear();
        w.host.messages.clear();
        gFormulaParaSet.PLAYERSHOP.DoShop = c.doShop;
        w.a->SetInt(200, c.ride);
        w.a->SetHaveKill(c.dead);
        w.a->SetState(c.state);
        EXPECT_EQ(w.a->RequestStall(c.index), 0) << c.name;
        const auto off = w.Packs(13015, w.a);
        ASSERT_EQ(off.size(), c.switchedOff) << c.name;
        if (c.switchedOff)
        {
            EXPECT_EQ(std::vector<int>({off[0].p1, off[0].p2}), std::vector<int>({2, 2}));
        }
        EXPECT_TRUE(w.Packs(13125, w.a).empty()) << c.name;
        EXPECT_TRUE(Host(1027).empty()) << c.name;
        EXPECT_EQ(w.a->GetInt(171), -1) << c.name;
    }
}

TEST_F(PlayerStallTest, SellerThenCustomers)
{
    EXPECT_EQ(w.a->RequestStall(1), 1);
    EXPECT_EQ(w.a->GetInt(98), PERSON_STATE_OWN_STALL);
    EXPECT_EQ(w.a->GetInt(171), 1);
    EXPECT_EQ(scene->GetStall(1)->m_nPlayerKVID, w.a->ID());
    const auto seated = w.Packs(13125, w.a);
    ASSERT_EQ(seated.size(), 1u);
    EXPECT_EQ(std::vector<int>({seated[0].p1, seated[0].p2, seated[0].p3}), std::vector<int>({1, 1, 0xFFFF}));
    EXPECT_EQ(seated[0].body, kvtest::Bytes{}.i32(0).i32(-1).vec());
    EXPECT_THAT(Host(1027), testing::ElementsAre(std::vector<int>{77, 1, w.a->ID()}));

    // Not open for business yet: someone else has it.
    EXPECT_EQ(w.b->RequestStall(1), 1);
    EXPECT_EQ(w.b->GetInt(98), PERSON_STATE_IDLE);
    const auto taken = w.Packs(13015, w.b);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(std::vector<int>({taken[0].p1, taken[0].p2}), std::vector<int>({0, 2}));

    // The seller ends: released, told, the host hears 1028 and 1029.
    w.host.messages.clear();
    w.a->SetKVStallageFlag(1);
    EXPECT_EQ(w.a->EndStall(2), 1);
    EXPECT_EQ(w.a->GetInt(98), PERSON_STATE_IDLE);
    EXPECT_EQ(w.a->GetInt(171), -1);
    EXPECT_EQ(w.a->GetKVStallageFlag(), 0);
    EXPECT_EQ(scene->GetStall(1)->m_nPlayerKVID, -1);
    EXPECT_EQ(w.Packs(13176, w.a).back().p1, 2);
    EXPECT_THAT(Host(1028), testing::ElementsAre(std::vector<int>{77, 1, w.a->ID()}));
    EXPECT_THAT(Host(1029), testing::ElementsAre(std::vector<int>{0, 0}));
}

TEST_F(PlayerStallTest, AnOpenStallTakesCustomers)
{
    CKVItem* item = w.Item(w.a, 440001, 1, 0, 0);
    OpenWith(w.a, item);
    EXPECT_EQ(w.b->RequestStall(0), 1);
    EXPECT_EQ(w.b->GetInt(98), PERSON_STATE_OWN_STALL);
    EXPECT_EQ(w.b->GetInt(171), 0);
    EXPECT_THAT(scene->GetStall(0)->GetViewers(), testing::ElementsAre(w.b->ID()));
    const auto entered = w.Packs(13015, w.b);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(std::vector<int>({entered[0].p1, entered[0].p2}), std::vector<int>({1, 0}));
    EXPECT_EQ(entered[0].body, kvtest::Bytes{}.f32(0.0f).vec());
    // The seller cannot buy from itself; the customer's purchase goes to the stall.
    EXPECT_EQ(w.a->OnBuyStallItem(item->ID(), 0), 0);
    // The customer leaves.
    w.host.messages.clear();
    EXPECT_EQ(w.b->EndStall(2), 1);
    EXPECT_EQ(w.b->GetInt(98), PERSON_STATE_IDLE);
    EXPECT_TRUE(scene->GetStall(0)->GetViewers().empty());
    EXPECT_EQ(w.Packs(13015, w.b).back().p1, 0);
    EXPECT_EQ(Host(1029).size(), 1u);
    // The seller shuts the stall.
    w.a->OnShutupStall();
    EXPECT_EQ(scene->GetStall(0)->GetState(), CKVStall::STATE_RENTED);
    const auto shut = w.Packs(13125, w.a);
    EXPECT_EQ(std::vector<int>({shut.back().p1, shut.back().p2}), std::vector<int>({2, 0}));
}

TEST_F(PlayerStallTest, GoodsListsAndTexts)
{
    ASSERT_EQ(w.a->RequestStall(2), 1);
    std::vector<SKVStallGoods> many(61);
    w.NewLogTexts();
    w.a->SetStallItemList(many.data(), 61);  // ignored without a log
    w.a->SetStallItemList(nullptr, 1);
    w.a->SetStallItemList(many.data(), 0);
    EXPECT_TRUE(w.NewLogTexts().empty());
    EXPECT_EQ(w.a->GetInt(98), PERSON_STATE_OWN_STALL);

    // Only the seller names the stall.
    w.a->SetStallNameAndBrief(u"shop", u"cheap");
    EXPECT_EQ(std::u16string(scene->GetStall(2)->GetName()), u"shop");
    EXPECT_EQ(std::u16string(scene->GetStall(2)->GetBrief()), u"cheap");

    // Not at a stall, and not the seller: logged and ignored.
    w.b->SetStallItemList(many.data(), 1);
    EXPECT_THAT(w.NewLogTexts(), testing::ElementsAre(HasSubstr("其并不处于摊位状态中")));
    w.b->SetInt(171, 2);
    w.b->SetState(PERSON_STATE_OWN_STALL);
    w.b->SetStallItemList(many.data(), 1);
    EXPECT_THAT(w.NewLogTexts(), testing::ElementsAre(HasSubstr("不是索引为(2)的摊位的租用者")));
    w.b->SetStallNameAndBrief(u"mine", u"");
    EXPECT_EQ(std::u16string(scene->GetStall(2)->GetName()), u"shop");

    // A list the stall refuses (nothing offered) ends the stall with reason 2.
    w.a->SetStallItemList(many.data(), 1);
    EXPECT_EQ(w.a->GetInt(98), PERSON_STATE_IDLE);
    EXPECT_EQ(w.Packs(13176, w.a).back().p1, 2);
}

TEST_F(PlayerStallTest, TheStallInfoDialogOpensFromTalk)
{
    CKVPerson* npc = w.world.Person(w.room);
    {
        CPersonStack current(w.a);
        npc->OpenStallInfoDlg();  // state 0: nothing
        EXPECT_TRUE(w.Packs(13361, w.a).empty());
        w.a->SetState(PERSON_STATE_NPC_INQUIRY);
        npc->OpenStallInfoDlg();
        EXPECT_EQ(w.a->GetInt(98), PERSON_STATE_LOOK_STALL);
        npc->CloseStallInfoDlg();
        EXPECT_EQ(w.a->GetInt(98), PERSON_STATE_IDLE);
    }
    const auto dialog = w.Packs(13361, w.a);
    ASSERT_EQ(dialog.size(), 2u);
    EXPECT_EQ(dialog[0].p1, 1);
    EXPECT_EQ(dialog[1].p1, 0);
}

TEST_F(PlayerStallTest, TheResetEndsEveryTradingState)
{
    // Pending requests both ways are withdrawn.
    ASSERT_EQ(w.b->DealP2PTradeAction(0, w.a->ID(), 0xFFFF, 0xFFFF), 1);
    ASSERT_EQ(w.a->DealP2PTradeAction(0, w.c->ID(), 0xFFFF, 0xFFFF), 1);
    w.host.clientPacks.clear();
    w.a->ResetTradeState(1);
    EXPECT_EQ(w.a->GetP2PTradeRequest(), -1);
    EXPECT_EQ(w.b->GetP2PTradeRequest(), -1);
    EXPECT_TRUE(w.a->GetP2PTradeRequests().empty());
    EXPECT_FALSE(w.Packs(13175, w.b).empty());
    const auto told = w.Packs(13175, w.a);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().p1, 1);
    EXPECT_EQ(told.back().body, kvtest::Bytes{}.i32(-1).vec());

    // Each state ends its own way and leaves state 0.
    struct SCase
    {
        ENUM_PERSON_STATE state;
        bool dead;
    };
    for (const SCase c : {SCase{PERSON_STATE_DEPOT, false}, SCase{PERSON_STATE_CALLBOARD, false},
                          SCase{PERSON_STATE_GAME_SHOP, false}, SCase{PERSON_STATE_IDLE, true}})
    {
        w.a->SetState(c.state);
        w.a->SetHaveKill(c.dead);
        w.a->GetDepotState().dwFlags |= CKVPlayer::DEPOT_FLAG_OPEN;
        w.a->ResetTradeState(0);
        EXPECT_EQ(w.a->GetInt(98), PERSON_STATE_IDLE) << c.state;
        EXPECT_EQ(w.a->IsOpeningDepot(), c.state != PERSON_STATE_DEPOT) << c.state;
    }
    ASSERT_EQ(w.c->RequestStall(0), 1);
    w.c->ResetTradeState(1);
    EXPECT_EQ(w.c->GetInt(98), PERSON_STATE_IDLE);
    EXPECT_EQ(scene->GetStall(0)->m_nPlayerKVID, -1);
    EXPECT_EQ(w.Packs(13176, w.c).back().p1, 2);
}
}  // namespace
