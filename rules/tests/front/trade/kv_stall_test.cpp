// Stalls: the list of scenes, renting and releasing a place, its texts, viewers and messages,
// opening it for business and the purchases of its goods.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "rules/data/schemas/ItemTables.h"
#include "rules/front/trade/KVStall.h"
#include "testing/base/table_load.h"
#include "trade_world.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr WORD kStallTestNone = 0xFFFF;

std::u16string StallTestRepeat(char16_t c, size_t n)
{
    return std::u16string(n, c);
}

class StallTest : public testing::Test
{
protected:
    StallTest()
    {
        scene = CKVStallMng::Get().GetOrCreate(77, 3);
        stall = scene->GetStall(1);
    }

    // The renter takes place 1 with the items laid into the stall panel.
    void RentWith(CKVPlayer* renter, const std::vector<CKVItem*>& items)
    {
        renter->SetInt(171, 1);
        renter->SetState(PERSON_STATE_OWN_STALL);
        stall->Rent(renter, nullptr);
        for (CKVItem* item : items)
        {
            renter->GetItemPanel(1)->RemoveChild(item->ID());
            item->SetInt(108, 10);
            stall->GetItems().push_back(item->ID());
        }
    }
    void View(CKVPlayer* viewer)
    {
        viewer->SetInt(171, 1);
        viewer->SetState(PERSON_STATE_OWN_STALL);
        stall->AddViewer(viewer);
    }
    int Open(std::vector<SKVStallGoods> goods)
    {
        return stall->OpenForBusiness(goods.data(), static_cast<int>(goods.size()));
    }

    kvtest::TradeWorld w;
    CKVSceneStalls* scene = nullptr;
    CKVStall* stall = nullptr;
};

TEST_F(StallTest, TheListMakesEachSceneOnce)
{
    CKVStallMng& list = CKVStallMng::Get();
    EXPECT_EQ(list.GetOrCreate(78, 0), nullptr);
    EXPECT_EQ(list.GetOrCreate(78, -4), nullptr);
    EXPECT_EQ(list.GetOrCreate(77, 9), scene);
    EXPECT_EQ(scene->GetCount(), 3);
    CKVSceneStalls* other = list.GetOrCreate(78, 2);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, scene);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(scene->GetStall(i)->GetIndex(), i);
        EXPECT_EQ(scene->GetStall(i)->GetSceneStalls(), scene);
        EXPECT_EQ(scene->GetStall(i)->GetSceneID(), 77u);
    }
    EXPECT_EQ(scene->GetStall(3), nullptr);
    EXPECT_EQ(scene->GetStall(-1), nullptr);
}

TEST_F(StallTest, TextsAreCutToTheirRecords)
{
    const std::u16string longName = StallTestRepeat(u'n', 40), longBrief = StallTestRepeat(u'b', 200);
    stall->SetText(0, longName.c_str());
    stall->SetText(1, longBrief.c_str());
    EXPECT_EQ(std::u16string(stall->GetName()), StallTestRepeat(u'n', 31));
    EXPECT_EQ(std::u16string(stall->GetBrief()), StallTestRepeat(u'b', 119));
    stall->SetText(0, u"ab");
    stall->SetText(2, u"zz");
    stall->SetText(1, nullptr);
    EXPECT_EQ(std::u16string(stall->GetName()), u"ab");
    EXPECT_EQ(std::u16string(stall->GetBrief()), u"");
}

TEST_F(StallTest, InfoMessagesCarryTheirWordsAndBytes)
{
    RentWith(w.a, {});
    stall->SetText(0, u"Ab");
    stall->SetText(1, u"xyz");
    View(w.b);
    w.host.clientPacks.clear();

    EXPECT_EQ(stall->SendToPlayer(nullptr, -1), 0);
    EXPECT_EQ(stall->SendToPlayer(w.c, 0), 1);
    EXPECT_EQ(stall->SendToPlayer(w.c, 2), 1);
    const auto packs = w.Packs(13179, w.c);
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].p1, 1);
    EXPECT_EQ(packs[0].p2, 0);
    EXPECT_EQ(packs[0].p3, 1);
    const auto info = kvtest::Bytes().i32(w.a->ID()).u16('A').u16('b').u16(0).u16('x').u16('y').u16('z').u16(0);
    EXPECT_EQ(packs[0].body, info.vec());
    EXPECT_EQ(packs[0].body.size(), 4u + 2 * (2 + 1 + 3 + 1));
    EXPECT_EQ(packs[1].p2, 2);
    EXPECT_EQ(packs[1].p3, 1);  // one viewer
    EXPECT_EQ(packs[1].body, kvtest::Bytes().f32(0.0f).vec());

    // All places of a scene: 13179 {0, 6, places}, then kinds 0 and 2 of each.
    w.host.clientPacks.clear();
    EXPECT_EQ(scene->SendToPlayer(-1, w.c), 1);
    const auto all = w.Packs(13179, w.c);
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(std::vector<int>({all[0].p1, all[0].p2, all[0].p3}), std::vector<int>({0, 6, 3}));
    EXPECT_TRUE(all[0].body.empty());
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(all[1 + 2 * i].p1, i);
        EXPECT_EQ(all[1 + 2 * i].p2, 0);
        EXPECT_EQ(all[1 + 2 * i].p3, i == 1 ? 1 : 0);
        EXPECT_EQ(all[2 + 2 * i].p2, 2);
    }
    // A free place: renter -1, two empty texts.
    EXPECT_EQ(all[1].body, kvtest::Bytes().i32(-1).u16(0).u16(0).vec());
    w.host.clientPacks.clear();
    EXPECT_EQ(scene->SendToPlayer(2, w.c), 1);
    EXPECT_EQ(w.Packs(13179, w.c).size(), 2u);
    EXPECT_EQ(scene->SendToPlayer(3, w.c), 0);
    EXPECT_EQ(scene->SendToPlayer(-1, nullptr), 0);
}

TEST_F(StallTest, RentingViewersAndRelease)
{
    CKVItem* sword = w.Item(w.a, 440001, 1, 2, 2);
    w.host.clientPacks.clear();
    RentWith(w.a, {sword});
    EXPECT_EQ(stall->GetState(), CKVStall::STATE_RENTED);
    EXPECT_EQ(stall->m_nPlayerKVID, w.a->ID());
    EXPECT_EQ(stall->GetOwner(), 901);
    EXPECT_EQ(stall->GetBakItems().size(), 1u);
    // The scene heard of the place (kinds 2 and 0).
    EXPECT_FALSE(w.Packs(13179, w.c).empty());
    // The stall panel of the renter is the stall's list.
    EXPECT_EQ(w.a->GetStallPanelList(), &stall->GetItems());
    w.c->SetInt(171, 1);  // an index alone, not at a stall: no stall panel
    EXPECT_EQ(w.c->GetStallPanelList(), nullptr);
    w.c->SetInt(171, -1);
    EXPECT_EQ(w.a->GetPlayerPanelMng(10), stall);

    w.host.clientPacks.clear();
    View(w.b);
    EXPECT_EQ(stall->AddViewer(nullptr), 0);
    EXPECT_THAT(stall->GetViewers(), ElementsAre(w.b->ID()));
    const auto toRenter = w.Packs(13179, w.a);
    ASSERT_EQ(toRenter.size(), 1u);
    EXPECT_EQ(toRenter[0].p2, 2);
    EXPECT_EQ(toRenter[0].p3, 1);
    EXPECT_EQ(w.Packs(13179, w.b).size(), 2u);  // kinds 0 and 2; no goods yet
    EXPECT_EQ(w.b->GetPlayerPanelMng(10), nullptr);
    View(w.b);  // again: only shown the stall
    EXPECT_EQ(stall->GetViewers().size(), 1u);

    EXPECT_EQ(stall->RemoveViewer(w.c), 1);
    EXPECT_EQ(stall->RemoveViewer(w.b), 1);
    EXPECT_THAT(stall->GetViewers(), IsEmpty());
    View(w.b);

    // Release: the viewer is sent out, the renter's items come back.
    w.host.clientPacks.clear();
    stall->Rent(nullptr, nullptr);
    EXPECT_EQ(stall->GetState(), CKVStall::STATE_FREE);
    EXPECT_EQ(stall->m_nPlayerKVID, -1);
    EXPECT_THAT(stall->GetViewers(), IsEmpty());
    EXPECT_TRUE(stall->GetItems().empty() && stall->GetBakItems().empty());
    EXPECT_EQ(w.b->GetInt(171), -1);
    EXPECT_EQ(w.b->GetInt(98), 0);
    const auto out = w.Packs(13015, w.b);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(std::vector<int>({out[0].p1, out[0].p2, out[0].p3}), std::vector<int>({0, 1, kStallTestNone}));
    EXPECT_THAT(w.host.SentWords(1029), ElementsAre(ElementsAre(0, 0)));
    EXPECT_THAT(w.PanelIDs(w.a, 1), ElementsAre(sword->ID()));
    EXPECT_EQ(sword->GetInt(108), 1);
}

TEST_F(StallTest, AVanishedRenterReleasesThePlace)
{
    RentWith(w.c, {});
    const int id = w.c->ID();
    w.world.Objects().Remove(id);
    delete w.c;
    w.c = nullptr;
    EXPECT_EQ(stall->GetRenter(), nullptr);
    EXPECT_EQ(stall->GetState(), CKVStall::STATE_FREE);
    EXPECT_EQ(stall->m_nPlayerKVID, -1);
    // Free again: it can be rented.
    RentWith(w.a, {});
    EXPECT_EQ(stall->GetRenter(), w.a);
}

TEST_F(StallTest, OpeningRefusesWithItsTexts)
{
    gFormulaParaSet.MaxMoneyInTrade = 1000;
    gFormulaParaSet.MaxPointInTrade = 50;
    CKVItem* one = w.Item(w.a, 440001, 1, 0, 0);
    CKVItem* two = w.Item(w.a, 440002, 1, 1, 0);
    CKVItem* bound = w.Item(w.a, 440003, 1, 2, 0);
    bound->SetInt(98, 2);
    CKVItem* foreign = w.Item(w.b, 440004, 1, 0, 0);
    CKVItem* lost = w.Item(w.a, 440005, 1, 3, 0);
    const int oneID = one->ID(), twoID = two->ID(), lostID = lost->ID();

    EXPECT_EQ(Open({{oneID, 1, 0}}), 0);  // not rented
    RentWith(w.a, {one, two});
    // In the snapshot, but gone since.
    w.world.Objects().Remove(lostID);
    delete lost;
    struct Case
    {
        const char* name;
        std::vector<SKVStallGoods> goods;
        const char* text;  // null: refused without a line
        bool emptied;
    };
    const std::vector<Case> cases = {
        {"no goods", {}, nullptr, false},
        {"count differs", {{oneID, 1, 0}}, "size = 2, nCount = 1", false},
        {"untradeable", {{bound->ID(), 1, 0}, {oneID, 1, 0}}, nullptr, true},
        {"not in the snapshot", {{foreign->ID(), 1, 0}, {oneID, 1, 0}}, "在交易面板不存在", true},
        {"no such item", {{oneID, 1, 0}, {lostID, 1, 0}}, "摊位道具不存在(GlobalID = 901)", false},
        {"duplicate", {{oneID, 1, 0}, {oneID, 1, 0}}, "已经存在于交易列表中了", true},
        {"money above", {{oneID, 1001, 0}, {twoID, 1, 0}}, "的价格为负数(1001)", true},
        {"negative money", {{oneID, -1, 0}, {twoID, 1, 0}}, "的价格为负数(-1)", true},
        {"points above", {{oneID, 1000, 51}, {twoID, 1, 0}}, "的价格为负数(51)", true},
    };
    for (const Case& c : cases)
    {
        stall->GetGoods() = {{77, 1, 1}};
        w.NewLogTexts();
        EXPECT_EQ(Open(c.goods), 0) << c.name;
        const auto texts = w.NewLogTexts();
        if (c.text)
        {
            EXPECT_THAT(texts, ElementsAre(HasSubstr(c.text))) << c.name;
        }
        else
        {
            EXPECT_THAT(texts, IsEmpty()) << c.name;
        }
        if (c.emptied)
        {
            EXPECT_THAT(stall->GetGoods(), IsEmpty()) << c.name;
        }
        EXPECT_EQ(stall->GetState(), CKVStall::STATE_RENTED) << c.name;
    }

    // An item that moved out of the stall panel, or is no longer offered.
    two->SetInt(108, 1);
    w.NewLogTexts();
    EXPECT_EQ(Open({{oneID, 1, 0}, {twoID, 1, 0}}), 0);
    EXPECT_THAT(w.NewLogTexts(), ElementsAre(HasSubstr("nPanel = 1")));
    two->SetInt(108, 10);
    stall->GetItems() = {oneID, oneID};
    EXPECT_EQ(Open({{oneID, 1, 0}, {twoID, 1, 0}}), 0);
    EXPECT_THAT(w.NewLogTexts(), ElementsAre(HasSubstr("摊位道具与客户端不一致(GlobalID = 901)")));
    stall->GetItems() = {oneID, twoID};

    // Prices at the limits open the stall.
    w.host.clientPacks.clear();
    EXPECT_EQ(Open({{oneID, 1000, 0}, {twoID, 0, 50}}), 1);
    EXPECT_EQ(stall->GetState(), CKVStall::STATE_OPEN);
    EXPECT_EQ(stall->GetGoods().size(), 2u);
    EXPECT_EQ(w.a->GetKVStallageFlag(), 1);
    const auto opened = w.Packs(13126, w.a);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::vector<int>({opened[0].p1, opened[0].p2, opened[0].p3}),
              std::vector<int>({kStallTestNone, kStallTestNone, kStallTestNone}));
    EXPECT_EQ(w.Packs(13179, w.c).size(), 1u);  // the scene hears the name
    w.NewLogTexts();
    EXPECT_EQ(Open({{oneID, 1, 0}, {twoID, 1, 0}}), 0);
    EXPECT_THAT(w.NewLogTexts(), ElementsAre(HasSubstr("没有处于准备营业状态")));
}

TEST_F(StallTest, ShutUpSendsViewersOutAndKeepsTheGoods)
{
    CKVItem* one = w.Item(w.a, 440001, 1, 0, 0);
    RentWith(w.a, {one});
    ASSERT_EQ(Open({{one->ID(), 5, 0}}), 1);
    View(w.b);
    stall->SetText(1, u"brief");
    w.host.clientPacks.clear();
    stall->ShutUp();
    EXPECT_EQ(stall->GetState(), CKVStall::STATE_RENTED);
    EXPECT_EQ(stall->GetGoods().size(), 1u);
    EXPECT_THAT(stall->GetViewers(), IsEmpty());
    EXPECT_EQ(std::u16string(stall->GetBrief()), u"");
    EXPECT_EQ(w.b->GetInt(98), 0);
    EXPECT_EQ(w.Packs(13015, w.b).size(), 1u);
    stall->ShutUp();  // only an open stall
    EXPECT_EQ(stall->GetState(), CKVStall::STATE_RENTED);
}

TEST_F(StallTest, ALongGoodsListTravelsInSeveralMessages)
{
    std::vector<CKVItem*> items;
    std::vector<SKVStallGoods> goods;
    for (int i = 0; i < 12; ++i)
    {
        items.push_back(w.Item(w.a, 440001 + i, 1, i, 0));
        goods.push_back({items.back()->ID(), 10 + i, i});
    }
    RentWith(w.a, items);
    ASSERT_EQ(Open(goods), 1);
    w.host.clientPacks.clear();
    EXPECT_EQ(stall->SendToPlayer(w.b, 1), 1);
    const auto lists = w.Packs(13179, w.b);
    ASSERT_GT(lists.size(), 1u);
    int total = 0;
    for (size_t i = 0; i < lists.size(); ++i)
    {
        EXPECT_EQ(lists[i].p1, 1);
        EXPECT_EQ(lists[i].p2, 1);
        EXPECT_GT(lists[i].p3, 0);
        total += lists[i].p3;
        EXPECT_LE(lists[i].body.size(), CKVStall::SEND_BUFFER_SIZE);
        // Every message but the last was sent because another record might not fit.
        if (i + 1 < lists.size())
        {
            EXPECT_GE(lists[i].body.size() + CKVStall::SEND_RECORD_ROOM, CKVStall::SEND_BUFFER_SIZE);
        }
    }
    EXPECT_EQ(total, 12);
    // Every record ends with its own length word; the counts follow the records.
    size_t records = 0;
    for (const auto& pack : lists)
    {
        size_t at = pack.body.size();
        // Walk back over the records through their trailing lengths.
        while (at >= 2)
        {
            const size_t length = pack.body[at - 2] | pack.body[at - 1] << 8;
            ASSERT_GE(at, length);
            ASSERT_GT(length, 2u);
            at -= length;
            ++records;
        }
        EXPECT_EQ(at, 0u);
    }
    EXPECT_EQ(records, 12u);
}

// ---- purchases ----

class StallPurchaseTest : public StallTest
{
protected:
    StallPurchaseTest()
    {
        sword = w.Item(w.a, 440001, 1, 3, 4);
        shield = w.Item(w.a, 440002, 1, 5, 6);
        RentWith(w.a, {sword, shield});
        sword->SetInt(39, 3);
        sword->SetInt(40, 4);
        EXPECT_EQ(Open({{sword->ID(), 300, 0}, {shield->ID(), 0, 40}}), 1);
        View(w.b);
        View(w.c);
        w.b->SetInt(156, 1000);
        w.a->SetInt(156, 50);
        w.host.clientPacks.clear();
        w.host.messages.clear();
    }
    CKVItem* sword = nullptr;
    CKVItem* shield = nullptr;
    // Rows of the goods, so that the buyer's bags can be asked whether they take them.
    kvtest::ScopedTableLoad<CItemAttribTable> goodsRows{
        g_ItemTable,
        kvtest::TableRow(93, std::map<int, std::string>{{1, "440001"}, {32, "1"}, {33, "1"}, {42, "1"}}) +
            kvtest::TableRow(93, std::map<int, std::string>{{1, "440002"}, {32, "1"}, {33, "1"}, {42, "1"}})};
};

TEST_F(StallPurchaseTest, RefusedPurchasesChangeNothing)
{
    struct Case
    {
        const char* name;
        CKVPlayer* buyer;
        int id;
        WORD kind;
        int refusal;  // 13128 reason to the buyer, 0 for none
    };
    w.c->SetInt(156, 10);
    CKVItem* loose = w.Item(w.a, 440009, 1, 0, 0);
    const std::vector<Case> cases = {
        {"no buyer", nullptr, sword->ID(), 0, 0},
        {"negative ID", w.b, -3, 0, 0},
        {"not on sale", w.b, loose->ID(), 0, 0},
        {"money price 0", w.b, shield->ID(), 0, 0},
        {"kind 2 pays money too", w.b, shield->ID(), 2, 0},
        {"point price 0", w.b, sword->ID(), 1, 0},
        {"too little money", w.c, sword->ID(), 0, 1},
    };
    for (const Case& c : cases)
    {
        w.host.clientPacks.clear();
        EXPECT_EQ(stall->BuyItem(c.buyer, c.id, c.kind), 0) << c.name;
        const auto refused = w.Packs(13128, c.buyer ? c.buyer : w.b);
        if (c.refusal)
        {
            ASSERT_EQ(refused.size(), 1u) << c.name;
            EXPECT_EQ(refused[0].p1, c.refusal) << c.name;
        }
        else
        {
            EXPECT_THAT(refused, IsEmpty()) << c.name;
        }
        EXPECT_EQ(stall->GetGoods().size(), 2u) << c.name;
    }
    // Selling for money at price 0 is logged as cheating; an item that is gone is not on sale.
    EXPECT_EQ(stall->SellItem(w.b, shield->ID(), 0), 0);
    EXPECT_THAT(w.log.Texts(), ElementsAre(HasSubstr("可能有某人(GID:902)使用外挂")));
    w.host.clientPacks.clear();
    EXPECT_EQ(stall->SellItem(w.b, loose->ID(), 0), 0);
    ASSERT_EQ(w.Packs(13128, w.b).size(), 1u);
    EXPECT_EQ(w.Packs(13128, w.b)[0].p1, 10);
    // Too few points.
    w.host.clientPacks.clear();
    w.b->SetCurrentPoint(39);
    EXPECT_EQ(stall->SellItem(w.b, shield->ID(), 1), 0);
    EXPECT_EQ(w.Packs(13128, w.b)[0].p1, 11);
    EXPECT_EQ(w.b->GetInt(156), 1000);
    EXPECT_EQ(w.a->GetInt(156), 50);
}

TEST_F(StallPurchaseTest, AMoneyPurchaseMovesItemAndMoneyAndTellsEveryone)
{
    EXPECT_EQ(stall->BuyItem(w.b, sword->ID(), 0), 1);
    EXPECT_EQ(sword->GetParent(), w.b->ID());
    EXPECT_EQ(sword->GetInt(108), 1);
    EXPECT_THAT(w.PanelIDs(w.b, 1), ElementsAre(sword->ID()));
    EXPECT_EQ(w.b->GetInt(156), 700);
    EXPECT_EQ(w.a->GetInt(156), 350);
    EXPECT_EQ(stall->FindGoods(sword->ID()), nullptr);
    EXPECT_THAT(std::vector<int>(stall->GetItems().begin(), stall->GetItems().end()), ElementsAre(shield->ID()));
    EXPECT_FALSE(stall->IsInSnapshot(sword->ID()));

    const auto gone = w.Packs(13327, w.a);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(std::vector<int>({gone[0].p1, gone[0].p2, gone[0].p3}),
              std::vector<int>({1, kStallTestNone, kStallTestNone}));
    EXPECT_EQ(gone[0].body, kvtest::Bytes().i32(10).i32(3).i32(4).vec());
    // 13179 {index, 3} with the item to the viewers, then to the renter.
    std::vector<int> order;
    for (const auto& pack : w.host.PacksOf(13179))
    {
        EXPECT_EQ(std::vector<int>({pack.p1, pack.p2, pack.p3}), std::vector<int>({1, 3, kStallTestNone}));
        EXPECT_EQ(pack.body, kvtest::Bytes().i32(sword->ID()).vec());
        order.push_back(pack.netID);
    }
    EXPECT_THAT(order, ElementsAre(w.b->IDNet(), w.c->IDNet(), w.a->IDNet()));
    // Goods remain: the host hears of the renter, then the buyer; the buyer stays at the stall.
    std::vector<int> targets;
    for (const auto& m : w.host.Sent(1029)) targets.push_back(m.target);
    EXPECT_THAT(targets, ElementsAre(w.a->IDNet(), w.b->IDNet()));
    EXPECT_EQ(w.b->GetInt(98), PERSON_STATE_OWN_STALL);
    EXPECT_EQ(stall->GetState(), CKVStall::STATE_OPEN);
}

TEST_F(StallPurchaseTest, PointPurchasesGoThroughTheLock)
{
    // Buyer and renter of one user: refused by the lock request.
    w.b->SetIDUser(w.a->IDUser());
    EXPECT_EQ(stall->BuyItem(w.b, shield->ID(), 1), 1);
    ASSERT_EQ(w.Packs(13128, w.b).size(), 1u);
    EXPECT_EQ(w.Packs(13128, w.b)[0].p1, 11);

    // A failed lock answers reason 11; a lock for a buyer no longer at the stall changes nothing.
    w.host.clientPacks.clear();
    CP2PTradeDBLockReturnInfo lock;
    lock.nLockID = 5;
    w.b->OnStallTradeDBLockReturn(0, lock, shield->ID());
    EXPECT_EQ(w.Packs(13128, w.b)[0].p1, 11);
    w.c->SetCurrentPoint(100);
    w.c->SetState(PERSON_STATE_IDLE);
    w.c->OnStallTradeDBLockReturn(1, lock, shield->ID());
    EXPECT_EQ(shield->GetParent(), w.a->ID());

    // The lock arrived for a viewer: the sale runs for points.
    w.c->SetState(PERSON_STATE_OWN_STALL);
    w.a->SetCurrentPoint(7);
    w.c->OnStallTradeDBLockReturn(1, lock, shield->ID());
    EXPECT_EQ(shield->GetParent(), w.c->ID());
    EXPECT_EQ(w.c->GetCurrentPoint(), 60);
    EXPECT_EQ(w.a->GetCurrentPoint(), 47);
    EXPECT_EQ(w.c->GetReflushRemnantMoneyState(), 1);
    EXPECT_EQ(w.a->GetReflushRemnantMoneyState(), 1);
}

TEST_F(StallPurchaseTest, TheLastSaleClosesTheStall)
{
    ASSERT_EQ(stall->BuyItem(w.b, sword->ID(), 0), 1);
    w.c->SetCurrentPoint(100);
    w.host.clientPacks.clear();
    w.host.messages.clear();
    CP2PTradeDBLockReturnInfo lock;
    w.c->OnStallTradeDBLockReturn(1, lock, shield->ID());
    EXPECT_EQ(shield->GetParent(), w.c->ID());
    EXPECT_EQ(stall->GetState(), CKVStall::STATE_FREE);
    EXPECT_EQ(w.a->GetInt(98), 0);
    EXPECT_EQ(w.a->GetInt(171), -1);
    EXPECT_EQ(w.a->GetKVStallageFlag(), 0);
    const auto ended = w.Packs(13176, w.a);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].p1, 1);
    // Both viewers were sent out.
    EXPECT_EQ(w.b->GetInt(98), 0);
    EXPECT_EQ(w.Packs(13015, w.b).size(), 1u);
    EXPECT_EQ(w.c->GetInt(98), 0);
}
}  // namespace
