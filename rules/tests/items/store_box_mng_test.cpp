// Store boxes: preparing boxes from the goods table, handing them out and taking them back,
// refills, shouts and the daily clear.
#include "rules/items/StoreBoxMng.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <string>

#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/items/KVItem.h"
#include "rules/records/RuleHelpers.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/local_date.h"
#include "testing/time_zone_guard.h"
#include "win32/clock.h"

namespace
{
using kvtest::LocalDate;

std::string GoodsRows(std::initializer_list<std::array<int, 4>> rows)
{
    std::string text;
    for (const auto& r : rows)
        text += std::to_string(r[0]) + "\t" + std::to_string(r[1]) + "\t" + std::to_string(r[2]) + "\t" +
                std::to_string(r[3]) + "\n";
    return text;
}

std::string EquipRows(std::initializer_list<int> ids)
{
    std::string rows;
    for (int id : ids) rows += kvtest::TableRow(93, {{1, std::to_string(id)}});
    return rows;
}

class StoreBoxMngTest : public testing::Test
{
protected:
    StoreBoxMngTest() : m_list(8192)
    {
        CORE_Init();
        m_zoneGuard.Set("UTC");
        m_clock.SetTime(LocalDate(2023, 6, 10, 12, 0));
        ClearObjectIDLists();
        gpKVObjList = &m_list;
        msvc_srand(5);
    }
    ~StoreBoxMngTest() override
    {
        ClearObjectIDLists();
        for (int id = 0; id < static_cast<int>(m_list.GetMaxMaxKvObjs()); ++id)
            if (CKVObject* object = m_list.GetByID(id))
            {
                m_list.Remove(id);
                delete object;
            }
        gpKVObjList = nullptr;
    }

    CKVPlayer* Player(int crid)
    {
        auto* player = new CKVPlayer;
        m_list.Add(player, -1);
        AddObjectToIDLists(player);
        player->SetActorCRID(crid);
        return player;
    }
    // Passes until the manager runs (state 3).
    void Start(CStoreBoxMng& mng)
    {
        for (int pass = 0; pass < 3; ++pass) mng.OnLogic();
        ASSERT_EQ(mng.GetState(), 3);
    }

    plat::TestClock m_clock;
    CKVObjList m_list;
    // Level 1 goods (read from the last line): 200002 then 200001.
    kvtest::ScopedTableLoad<CStoreBoxGoodsExc> m_goods{g_StoreBoxGoodsExc,
                                                       GoodsRows({{1, 200001, 300, 500}, {1, 200002, 300, 500}})};
    kvtest::ScopedTableLoad<CItemAttribTable> m_equip{g_EquipTable, EquipRows({200001, 200002, 260011})};
    kvtest::TimeZoneGuard m_zoneGuard;
};

TEST_F(StoreBoxMngTest, BoxesAreFilledHandedOutTakenAndRefilled)
{
    CStoreBoxMng mng;
    EXPECT_EQ(CStoreBoxMng::GetStoreBoxMng(), &mng);
    Start(mng);
    EXPECT_EQ(mng.GetGoodsMaxLevel(), 1);
    const CStoreBoxMng::SGoodsLevel* goods = mng.GetGoodsLevel(1);
    EXPECT_EQ(goods->nTotalB, 1000);
    EXPECT_EQ(goods->nTotalA, 600);
    EXPECT_EQ(goods->Goods[0].nExcelID, 200002);
    EXPECT_EQ(goods->Goods[0].nSumB, 500);
    EXPECT_EQ(goods->Goods[1].nExcelID, 200001);
    EXPECT_EQ(goods->Goods[1].nSumA, 600);
    ASSERT_NE(mng.GetMaxItem(), nullptr);
    EXPECT_EQ(mng.GetMaxItem()->GetInt(3), 260011);
    EXPECT_EQ(mng.GetMaxItem()->GetInt(25), mng.GetMaxItem()->GetWearMax());

    // Both levels up to the maximum are filled; the level above is not. A draw equal to a
    // level's total finds nothing: such a box failed, such a shown goods is -1.
    for (int level : {0, 1})
    {
        int ready = 0;
        for (int i = 0; i < CStoreBoxMng::BOX_COUNT; ++i)
        {
            const CStoreBoxMng::CPlayerItem* box = mng.GetBox(level, i);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->eState == STOREBOX_GOODS_READY || box->eState == STOREBOX_GOODS_FAILED);
            ASSERT_EQ(box->Goods.vecValue.size(), 11u);
            if (box->eState != STOREBOX_GOODS_READY) continue;
            ++ready;
            for (DWORD shown : box->Goods.vecValue)
                EXPECT_TRUE(shown == 200001 || shown == 200002 || shown == 0xFFFFFFFFu) << shown;
            const CKVItem* second = mng.GetRandKvItemByID(i, level);
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->GetInt(25), second->GetWearMax());
        }
        EXPECT_GT(ready, 490) << level;
    }
    EXPECT_EQ(mng.GetBox(2, 0)->nFirstItem, -1);

    int first = -1;
    WORD value = 77;
    ASSERT_NE(mng.GetStoreBoxGoodsByCRId(1, first, value), nullptr);
    EXPECT_EQ(mng.GetBox(1, first)->eState, STOREBOX_GOODS_GIVEN);
    EXPECT_EQ(value, 77);
    DWORD item = 0;
    EXPECT_TRUE(mng.ReturnStoreBoxGoods(nullptr, first, 1, CStoreBoxMng::MSG_TAKE_FIRST, item));
    EXPECT_EQ(static_cast<int>(item), mng.GetBox(1, first)->nFirstItem);
    EXPECT_FALSE(mng.ReturnStoreBoxGoods(nullptr, first, 1, CStoreBoxMng::MSG_TAKE_FIRST, item)) << "taken already";
    int second = -1;
    ASSERT_NE(mng.GetStoreBoxGoodsByCRId(1, second, value), nullptr);
    EXPECT_GT(second, first);
    EXPECT_TRUE(mng.ReturnStoreBoxGoods(nullptr, second, 1, 4566, item));
    EXPECT_EQ(static_cast<int>(item), mng.GetBox(1, second)->nSecondItem);
    EXPECT_FALSE(mng.ReturnStoreBoxGoods(nullptr, 499, 1, 4566, item)) << "never handed out";
    EXPECT_FALSE(mng.ReturnStoreBoxGoods(nullptr, -1, 1, 4566, item));

    // A taken box is refilled within two passes.
    const int oldFirst = mng.GetBox(1, first)->nFirstItem;
    mng.OnLogic();
    mng.OnLogic();
    EXPECT_EQ(mng.GetBox(1, first)->eState, STOREBOX_GOODS_READY);
    EXPECT_NE(mng.GetBox(1, first)->nFirstItem, oldFirst);

    // With every box of a level handed out there is none left.
    int index = -1;
    for (int i = 0; i < CStoreBoxMng::BOX_COUNT; ++i) mng.GetStoreBoxGoodsByCRId(0, index, value);
    EXPECT_EQ(mng.GetStoreBoxGoodsByCRId(0, index, value), nullptr);
    EXPECT_EQ(mng.GetStoreBoxGoodsByCRId(8, index, value), nullptr);

    const struct
    {
        int state;
        bool result;
        ENUM_STOREBOX_GOODS after;
    } sets[] = {{2, false, STOREBOX_GOODS_TAKEN},
                {1, true, STOREBOX_GOODS_GIVEN},
                {4, false, STOREBOX_GOODS_GIVEN},
                {0, true, STOREBOX_GOODS_READY},
                {3, true, STOREBOX_GOODS_FAILED}};
    for (const auto& c : sets)
    {
        EXPECT_EQ(mng.SetStoreBoxGoods(0, 7, c.state), c.result) << c.state;
        EXPECT_EQ(mng.GetBox(0, 7)->eState, c.after) << c.state;
    }
    EXPECT_FALSE(mng.SetStoreBoxGoods(0, 500, 1));
}

TEST_F(StoreBoxMngTest, TablesThatCannotBeReadKeepTheManagerWaiting)
{
    std::string tooLong;
    for (int i = 0; i < 501; ++i) tooLong += GoodsRows({{2, 200001, 1, 1}});
    const struct
    {
        const char* name;
        std::string rows;
        bool logged;
    } cases[] = {
        {"one line", GoodsRows({{1, 200001, 1, 1}}), false},
        {"a level above 7", GoodsRows({{1, 200001, 1, 1}, {8, 200002, 1, 1}}), true},
        {"level -1", GoodsRows({{1, 200001, 1, 1}, {1, 200002, 1, 1}}) + "4294967295\t200003\t1\t1\n", true},
        {"501 rows of one level", tooLong, true},
    };
    for (const auto& c : cases)
    {
        kvtest::ErrorLogCapture capture;
        kvtest::ScopedTableLoad<CStoreBoxGoodsExc> goods{g_StoreBoxGoodsExc, c.rows};
        CStoreBoxMng mng;
        for (int pass = 0; pass < 3; ++pass) mng.OnLogic();
        EXPECT_EQ(mng.GetState(), 1) << c.name;
        EXPECT_EQ(capture.Texts().size(), c.logged ? 2u : 0u) << c.name;  // one per pass
        EXPECT_EQ(mng.GetGoodsLevel(1)->nTotalB, 0) << c.name;
    }
}

TEST_F(StoreBoxMngTest, ShoutsQueueForHighGoodsAndAreTakenByTheirPlayer)
{
    const struct
    {
        int goodsLv;
        WORD chatLv;
    } levels[] = {{3, 0}, {4, 0}, {5, 14}, {6, 15}, {7, 16}, {8, 0}};
    for (const auto& c : levels) EXPECT_EQ(CStoreBoxMng::ChatLvByGoodsLv(c.goodsLv), c.chatLv) << c.goodsLv;

    kvtest::ScopedTableLoad<CStoreBoxGoodsExc> goods{
        g_StoreBoxGoodsExc, GoodsRows({{3, 200001, 1, 1}, {4, 200002, 1, 1}, {5, 260011, 1, 1}})};
    CStoreBoxMng mng;
    CKVPlayer* ann = Player(7001);
    CKVPlayer* bob = Player(7002);
    CKVItem low, mid, high;
    low.SetInt(3, 200001);
    mid.SetInt(3, 200002);
    high.SetInt(3, 260011);

    mng.SendMsgToPlayer(ann, u"", &low);
    EXPECT_EQ(mng.GetShoutCount(), 0u) << "level 3 earns no shout";
    mng.SendMsgToPlayer(ann, u"", &mid);
    mng.SendMsgToPlayer(ann, u"", &high);
    mng.SendMsgToPlayer(bob, u"", &high);
    ASSERT_EQ(mng.GetShoutCount(), 3u);
    EXPECT_EQ(mng.GetShout(0)->wChatLv, 0);
    EXPECT_EQ(mng.GetShout(0)->nGoodsLv, 4);
    EXPECT_EQ(mng.GetShout(1)->wChatLv, 14);
    EXPECT_EQ(mng.GetShout(2)->nCRID, 7002);

    EXPECT_EQ(mng.PlayerShout(ann, 15), 0);
    EXPECT_EQ(ann->GetShoutPayFlag(), 1);
    EXPECT_EQ(mng.PlayerShout(ann, 14), 1);
    EXPECT_EQ(ann->GetShoutPayFlag(), 0);
    EXPECT_EQ(mng.PlayerShout(ann, 14), 0) << "the shout is used up";
    EXPECT_EQ(mng.GetShout(1)->nCRID, 7002);

    // The 101st shout drops the oldest.
    for (int i = 0; i < 98; ++i) mng.SendMsgToPlayer(bob, u"", &high);
    EXPECT_EQ(mng.GetShoutCount(), 100u);
    EXPECT_EQ(mng.GetShout(0)->nCRID, 7001);
    mng.SendMsgToPlayer(bob, u"", &high);
    EXPECT_EQ(mng.GetShoutCount(), 100u);
    EXPECT_EQ(mng.GetShout(0)->nCRID, 7002);
}

TEST_F(StoreBoxMngTest, HirelingItemsGetARecordWithEqualBaseAndCurrentPoints)
{
    kvtest::ScopedTableLoad<CItemAttribTable> equip{
        g_EquipTable, kvtest::TableRow(93, {{1, "200003"}, {13, "900"}}) + EquipRows({200001})};
    kvtest::ScopedTableLoad<CHousecarlSymbolSystem> symbols{
        g_HousecarlSymbolSystem,
        kvtest::TableRow(20, {{0, "900"}, {2, "10"}, {3, "20"}, {4, "30"}, {5, "40"}, {8, "3"}})};
    for (int id : {200003, 200001})
    {
        CKVItem* item = CStoreBoxMng::CreateHclItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->GetInt(25), item->GetWearMax());
        const SKVItemHirelInfo* info = item->GetItemHirelInfo();
        ASSERT_NE(info, nullptr) << id;
        EXPECT_EQ(info->baseStrength, info->strength);
        EXPECT_EQ(info->baseWisdom, info->wisdom);
        EXPECT_EQ(info->baseConstitution, info->constitution);
        EXPECT_EQ(info->baseAgility, info->agility);
    }
    EXPECT_EQ(CStoreBoxMng::CreateHclItem(299999), nullptr);
    EXPECT_EQ(CStoreBoxMng::CreateItem(-1), nullptr);
}

TEST_F(StoreBoxMngTest, TheDailyClearFiresOnceADayAfterMidnight)
{
    EXPECT_EQ(CStoreBoxMng::CaltValueByHour(3), 180);
    // 365 days a year: the last day of a leap year and the next new year share a stamp.
    EXPECT_EQ(CStoreBoxMng::CaltValueByTime(LocalDate(2024, 12, 31, 12, 0)),
              CStoreBoxMng::CaltValueByTime(LocalDate(2025, 1, 1, 12, 0)));
    EXPECT_EQ(CStoreBoxMng::CaltValueByTime(LocalDate(2023, 6, 10, 0, 1)) - 1,
              CStoreBoxMng::CaltValueByTime(LocalDate(2023, 6, 10, 0, 0)));

    CKVPlayer* player = Player(7001);
    CStoreBoxMng mng;
    Start(mng);
    const int yesterdayLate = CStoreBoxMng::CaltValueByTime(LocalDate(2023, 6, 9, 23, 59));
    EXPECT_EQ(mng.GetClearTime(), yesterdayLate);
    mng.OnLogic();  // refill and clear
    EXPECT_EQ(player->GetStoreBoxDay(), yesterdayLate);

    const struct
    {
        time_t now;
        time_t clear;
    } steps[] = {
        {LocalDate(2023, 6, 10, 23, 59), LocalDate(2023, 6, 9, 23, 59)},
        {LocalDate(2023, 6, 11, 0, 0), LocalDate(2023, 6, 11, 0, 0)},
        {LocalDate(2023, 6, 12, 0, 0), LocalDate(2023, 6, 11, 0, 0)},
        {LocalDate(2023, 6, 12, 0, 1), LocalDate(2023, 6, 12, 0, 1)},
    };
    for (const auto& s : steps)
    {
        m_clock.SetTime(s.now);
        mng.OnLogic();
        mng.OnLogic();
        EXPECT_EQ(mng.GetClearTime(), CStoreBoxMng::CaltValueByTime(s.clear)) << s.now;
        EXPECT_EQ(player->GetStoreBoxDay(), mng.GetClearTime()) << s.now;
    }
}
}  // namespace
