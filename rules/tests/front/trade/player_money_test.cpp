// Money changes of a player: the guard on earnings, the floor and the overflow stop, the
// notice, the income watch, the room-change fee; the game shop's opening and its lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/items/SellItemTradePackage.h"
#include "rules/database/SortMissionDBMng.h"
#include "testing/base/opera_log_records.h"
#include "trade_world.h"
#include "win32/clock.h"

namespace
{
constexpr int kMoneyTestMoney = 156;
constexpr int kMoneyTestDepot = 169;
constexpr int kMoneyTestGuard = 210;

// The manager with its shop data filled by the test.
class MoneyTestShopDB : public CSortMissionDBMng
{
public:
    MoneyTestShopDB() : CSortMissionDBMng(nullptr, 0, 0) {}
    using CSortMissionDBMng::SwapSellItemInfo;
    using CSortMissionDBMng::SwapSellItemPackageInfo;
    using CSortMissionDBMng::SwapSpecialSellItem;
};

SSellItemTradePackage* MoneyTestPackage(uint32_t id, uint32_t entries, const char16_t* name)
{
    const uint32_t nameLen = static_cast<uint32_t>(std::char_traits<char16_t>::length(name));
    SSellItemTradePackage* package = NewSellItemTradePackage(28 + 4 * entries + 2 * nameLen);
    package->dwID = id;
    package->SetEntryCount(entries);
    for (uint32_t i = 0; i < entries; ++i) package->SetEntry(i, 100 + i);
    package->SetName(name);
    return package;
}

class PlayerMoneyTest : public testing::Test
{
protected:
    PlayerMoneyTest()
        : m_sysKick(sFormulaParamenter_TradeMoney_SysKick), m_manKick(sFormulaParamenter_TradeMoney_ManKick)
    {
        gFormulaParaSet.WriteOperaLogMoneyLimit = 1000;
        p = w.a;
    }
    ~PlayerMoneyTest() override
    {
        sFormulaParamenter_TradeMoney_SysKick = m_sysKick;
        sFormulaParamenter_TradeMoney_ManKick = m_manKick;
        CKVPlayer::ProcessKickList();
    }
    int Change(int money, ENUM_CHANGE_MONEY_CAUSE cause, bool send = false)
    {
        SChangeMoneyPara para{money, cause, -1, -1};
        return p->DoGetMoney(para, send);
    }

    plat::TestClock clock;
    kvtest::TradeWorld w;
    CKVPlayer* p = nullptr;

private:
    int32_t m_sysKick;
    int32_t m_manKick;
};

TEST_F(PlayerMoneyTest, ChangesAreGuardedFlooredAndStopped)
{
    struct SCase
    {
        int guard;
        ENUM_CHANGE_MONEY_CAUSE cause;
        int before;
        int change;
        DWORD limit;
        int result;
        int after;
    };
    const SCase cases[] = {
        {1, CHANGE_MONEY_MISSION, 0, 101, 1000000, 50, 50},
        {2, CHANGE_MONEY_MISSION, 0, 101, 1000000, 0, 0},
        {1, CHANGE_MONEY_PICK_UP, 10, 7, 1000000, 3, 13},
        {1, CHANGE_MONEY_SYSTEM, 0, 101, 1000000, 101, 101},       // not a guarded cause
        {2, CHANGE_MONEY_MISSION, 300, -100, 1000000, -100, 200},  // losses are not guarded
        {0, CHANGE_MONEY_NPC_TRADE, 300, -500, 1000000, -300, 0},
        {0, CHANGE_MONEY_GM, -50, 100, 1000000, 150, 100},        // negative money counts as 0
        {0, CHANGE_MONEY_GM, 5000000, 10, 1000000, 10, 5000010},  // gains are not capped here
        {0, CHANGE_MONEY_GM, 2147483000, 1000, 1000000, 1000000 - 2147483000, 1000000},
        // A missing limit (0xFFFFFFFF) is no limit: the overflow stops at the largest sum.
        {0, CHANGE_MONEY_GM, 2147483000, 1000, 0xFFFFFFFFu, 647, 2147483647},
        {0, CHANGE_MONEY_GM, 2147483647, 2147483647, 0xFFFFFFFFu, 0, 2147483647},
    };
    for (const SCase& c : cases)
    {
        p->SetInt(kMoneyTestGuard, c.guard);
        p->SetInt(kMoneyTestMoney, c.before);
        gFormulaParaSet.MaxMoneyInPlayer = c.limit;
        EXPECT_EQ(Change(c.change, c.cause), c.result) << c.before << " + " << c.change;
        EXPECT_EQ(p->GetInt(kMoneyTestMoney), c.after) << c.before << " + " << c.change;
    }
    EXPECT_TRUE(w.host.PacksOf(13012).empty());
}

TEST_F(PlayerMoneyTest, TheNoticeCarriesDepotMoneyAndMoney)
{
    p->SetInt(kMoneyTestDepot, 777);
    p->SetInt(kMoneyTestMoney, 40);
    Change(-15, CHANGE_MONEY_NPC_TRADE, true);
    const auto packs = w.Packs(13012, p);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].p1, 0xFFFF);
    EXPECT_EQ(packs[0].p2, 0xFFFF);
    EXPECT_EQ(packs[0].p3, 0xFFFF);
    EXPECT_EQ(packs[0].body, kvtest::Bytes{}.i32(777).i32(25).vec());
    // The manager's notice sends the same two values.
    EXPECT_EQ(w.mng.SendSetMoneyMsg(p), 1);
    EXPECT_EQ(w.Packs(13012, p).back().body, kvtest::Bytes{}.i32(777).i32(25).vec());
    EXPECT_EQ(w.mng.SendSetMoneyMsg(nullptr), 0);
}

TEST_F(PlayerMoneyTest, LargeRequestedChangesAreLogged)
{
    kvtest::TempDir dir;
    ASSERT_EQ(kvtest::StartOperaLogFile(dir), 1);
    p->SetInt(kMoneyTestGuard, 2);
    SChangeMoneyPara logged{1000, CHANGE_MONEY_MISSION, 7, -1};  // logged as requested, though the guard ate it
    p->DoGetMoney(logged, false);
    SChangeMoneyPara small{999, CHANGE_MONEY_SYSTEM, 8, -1};
    p->DoGetMoney(small, false);
    SChangeMoneyPara loss{-5000, CHANGE_MONEY_GM, 9, -1};
    p->DoGetMoney(loss, false);
    SChangeMoneyPara unnamed{2000, static_cast<ENUM_CHANGE_MONEY_CAUSE>(11), -1, 3};
    p->DoGetMoney(unnamed, false);
    const auto records = kvtest::ReadOperaLogFile(dir);
    char first[128];
    std::snprintf(first, sizeof(first), "%20s %7d %7d %7d", "任务奖励", 1000, 7, -1);
    char second[128];
    std::snprintf(second, sizeof(second), "%20s %7d %7d %7d", "", 2000, -1, 3);
    const uint32_t user = p->IDUser();
    const uint32_t global = static_cast<uint32_t>(p->IDGlobal());
    EXPECT_EQ(records, (std::vector<kvtest::SOperaLogWritten>{{10037, user, global, 0, 0, first},
                                                              {10037, user, global, 0, 0, second}}));
}

TEST_F(PlayerMoneyTest, IncomeBeyondItsTokenKicks)
{
    // Both tokens start full at 200000 units.
    struct SCase
    {
        ENUM_CHANGE_MONEY_CAUSE cause;
        int sysKick;
        int manKick;
        bool kicked;
        const char* error;
    };
    const SCase cases[] = {
        {CHANGE_MONEY_MISSION, 1, 0, true, nullptr},
        {CHANGE_MONEY_NPC_TRADE, 1, 0, true, nullptr},
        {CHANGE_MONEY_MISSION, 0, 1, false, nullptr},
        {CHANGE_MONEY_SYSTEM, 0, 1, true, "角色发奖金钱流动异常，角色GlobleID<943>,UserID<1043>，角色被封号。"},
        {CHANGE_MONEY_SYSTEM, 1, 0, false, nullptr},
        {CHANGE_MONEY_TRADE, 1, 1, false, nullptr},  // not watched
    };
    int index = 0;
    for (const SCase& c : cases)
    {
        sFormulaParamenter_TradeMoney_SysKick = c.sysKick;
        sFormulaParamenter_TradeMoney_ManKick = c.manKick;
        const int net = 40 + index;
        CKVPlayer* fresh = w.MakePlayer(net, 940 + index);
        fresh->SetIDUser(static_cast<DWORD>(1040 + index));
        ++index;
        SChangeMoneyPara within{150000, c.cause, -1, -1};
        fresh->DoGetMoney(within, false);
        EXPECT_EQ(CKVPlayer::GetKickListSize(), 0u);
        SChangeMoneyPara beyond{60000, c.cause, -1, -1};
        EXPECT_EQ(fresh->DoGetMoney(beyond, false), 60000) << "the change stands";
        EXPECT_EQ(CKVPlayer::GetKickListSize(), c.kicked ? 1u : 0u) << c.cause;
        const std::vector<std::string> texts = w.NewLogTexts();
        if (c.error)
        {
            ASSERT_FALSE(texts.empty());
            EXPECT_NE(texts.back().find(c.error), std::string::npos);
        }
        CKVPlayer::ProcessKickList();
        const auto kicks = w.host.messages;
        if (c.kicked)
        {
            ASSERT_FALSE(kicks.empty());
            EXPECT_EQ(kicks.back().words, (std::vector<int>{net, 0, 1, 8}));
        }
        w.host.messages.clear();
    }
}

TEST_F(PlayerMoneyTest, TheRoomFeeIsPaidOnlyInItsScene)
{
    struct SCase
    {
        uint16_t scene;
        uint8_t show;
        int after;
        size_t rolls;
    };
    const SCase cases[] = {{77, 0, 400, 0}, {77, 1, 400, 1}, {78, 1, 500, 0}};
    for (const SCase& c : cases)
    {
        w.host.clientPacks.clear();
        p->SetInt(kMoneyTestMoney, 500);
        SPlayerOtherServerTakeInfo& fee = p->GetOtherServerTakeInfo();
        fee.nPendingFee = -100;
        fee.byShow = c.show;
        fee.wFeeScene = c.scene;
        p->ChangeRoomDeductMoney();
        EXPECT_EQ(p->GetInt(kMoneyTestMoney), c.after);
        EXPECT_EQ(w.Packs(13012, p).size(), c.after == 400 ? 1u : 0u);
        const auto rolls = w.Packs(13372, p);
        ASSERT_EQ(rolls.size(), c.rolls);
        if (c.rolls)
        {
            EXPECT_EQ(rolls[0].p1, 6);
            EXPECT_EQ(rolls[0].p2, 0);
            EXPECT_EQ(rolls[0].p3, 0xFFFF);
            EXPECT_EQ(rolls[0].body, kvtest::Bytes{}.i32(-100).vec());
        }
        EXPECT_EQ(fee.nPendingFee, 0);
        EXPECT_EQ(fee.wFeeScene, 65535);
    }
}

class GameShopTest : public PlayerMoneyTest
{
protected:
    GameShopTest() { w.mng.m_pSortMissionDBMng = &db; }
    ~GameShopTest() override { w.mng.m_pSortMissionDBMng = nullptr; }
    void FillLists(unsigned packages)
    {
        std::vector<SSellItemTrade> goods(2);
        goods[0].dwItemID = 500001;
        goods[0].nPrice = 30;
        goods[0].nUpperPrice = 40;
        goods[1].dwItemID = 500002;
        goods[1].nPrice = 9;
        goods[1].nUpperPrice = 9;
        goods[1].dwPrice2 = 0x40000005u;
        goods[1].byKind = 1;
        db.SwapSellItemInfo(&goods);
        SSellItemTradePackageVector list;
        for (unsigned i = 0; i < packages; ++i) list.push_back(MoneyTestPackage(1 + i, 15, u"twenty-unit-name-xyz"));
        db.SwapSellItemPackageInfo(&list);
        for (SSellItemTradePackage* old : list) DeleteSellItemTradePackage(old);
    }

    MoneyTestShopDB db;
};

TEST_F(GameShopTest, OpensFromItsStatesAndSendsNewerListsOnce)
{
    struct SCase
    {
        ENUM_PERSON_STATE state;
        int killed;
        bool opens;
        int stateAfter;
    };
    const SCase cases[] = {
        {PERSON_STATE_IDLE, 0, true, PERSON_STATE_GAME_SHOP},
        {PERSON_STATE_GAME_SHOP, 0, true, PERSON_STATE_GAME_SHOP},
        {PERSON_STATE_DEPOT, 1, true, PERSON_STATE_GAME_SHOP},
        {PERSON_STATE_GAME_SHOP_EX, 1, true, PERSON_STATE_GAME_SHOP_EX},
        {PERSON_STATE_GAME_SHOP_EX, 0, false, PERSON_STATE_GAME_SHOP_EX},
        {PERSON_STATE_DEPOT, 0, false, PERSON_STATE_DEPOT},
    };
    int index = 0;
    for (const SCase& c : cases)
    {
        CKVPlayer* player = w.MakePlayer(30 + index, 930 + index);
        ++index;
        player->SetState(c.state);
        player->SetHaveKill(c.killed);
        player->OpenGameShop();
        EXPECT_EQ(w.Packs(13523, player).size(), c.opens ? 1u : 0u) << c.state;
        EXPECT_EQ(player->GetInt(98), c.stateAfter) << c.state;
        w.host.clientPacks.clear();
    }

    FillLists(1);
    p->OpenGameShop();
    p->OpenGameShop();
    const auto opened = w.Packs(13523, p);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].p1, 75);
    EXPECT_TRUE(opened[0].body.empty());
    EXPECT_EQ(w.Packs(13754, p).size(), 1u);
    EXPECT_EQ(p->GetReflushRemnantMoneyState(), 1);
    // A newer list goes out again.
    clock.Advance(2000);
    FillLists(1);
    p->OpenGameShop();
    EXPECT_EQ(w.Packs(13754, p).size(), 2u);
}

TEST_F(GameShopTest, TheListHoldsGoodsFunctionalItemsAndPackages)
{
    clock.SetTime(1700000000);
    FillLists(1);
    CKVPlayer::SFunctionalItem right{440022, 1, 5, 6, 0};
    p->AddFunctionalItem(right);
    w.host.clientPacks.clear();
    p->OpenGameShop();
    const auto lists = w.Packs(13754, p);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].p1, 2);
    EXPECT_EQ(lists[0].p2, 1);
    EXPECT_EQ(lists[0].p3, 1);
    kvtest::Bytes expected;
    expected.u32(500001).i32(30).i32(40).u32(0).u32(0).u8(0).fill(0, 3);
    expected.u32(500002).i32(9).i32(9).u32(0x40000005u).u32(0).u8(1).fill(0, 3);
    expected.i32(440022)
        .u32(1)
        .i64(p->GetFunctionalItem(440022)->tStart)
        .i64(p->GetFunctionalItem(440022)->tEnd)
        .i32(0);
    expected.u32(1).fill(0, 16).u32(1).u32(15 | (20 << 4));
    for (uint32_t i = 0; i < 15; ++i) expected.u32(100 + i);
    for (char16_t unit : std::u16string(u"twenty-unit-name-xyz")) expected.u16(unit);
    EXPECT_EQ(kvtest::Hex(lists[0].body), kvtest::Hex(expected));
}

TEST_F(GameShopTest, PackagesBeyondOnePackAreDroppedWhole)
{
    // Each package is 28 + 60 + 40 = 128 bytes; 400 of them pass the largest pack body.
    FillLists(400);
    p->OpenGameShop();
    const auto lists = w.Packs(13754, p);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].p3, 0);
    EXPECT_EQ(lists[0].body.size(), 48u);
    const std::vector<std::string> texts = w.NewLogTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("打包道具数据损坏:大小128, 被迫丢弃"), std::string::npos);
    EXPECT_EQ(w.Packs(13523, p).size(), 1u);
}
}  // namespace
