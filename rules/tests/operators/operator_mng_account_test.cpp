// Account answers of the world server: promotion gifts, balances, gold changes and ranking,
// and the money notice.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "formula_para_guard.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/KVCore.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/StoreBoxMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/WorldServerAnswers.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::TableRow;

std::vector<uint8_t> GiftList(int length, int entries)
{
    kvtest::Bytes b;
    b.u32(static_cast<uint32_t>(length)).u32(1).u32(0).u32(0).u32(1014);
    for (int i = 0; i < entries; ++i) b.u32(static_cast<uint32_t>(7 + i)).u32(static_cast<uint32_t>(900 + i));
    return b.vec();
}

class AccountTest : public testing::Test
{
protected:
    AccountTest()
    {
        CORE_Init();
        gFormulaParaSet.g_CustomVersion = 9;
        m_player->SetIDUser(77);
        m_boxes.BuildDefaultMaxItemByExcId(440300);
    }
    std::vector<int> Params(WORD id) const
    {
        std::vector<int> out;
        for (const auto& pack : m_host.PacksOf(id)) out.push_back(pack.p1);
        return out;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_params;
    kvtest::ScopedTableLoad<CPromotionGiftSysData> m_gifts{
        g_PromotionGiftSysData,
        TableRow(
            15, {{0, "7"}, {4, "250"}, {5, "0"}, {6, "440300"}, {7, "0"}, {8, "0"}, {9, "0"}, {10, "-1"}, {11, "-1"}})};
    kvtest::ScopedTableLoad<CItemAttribTable> m_itemRows{g_ItemTable, kvtest::FreeItemRows({440300})};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_items;
    CStoreBoxMng m_boxes;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(AccountTest, AGiftListIsReadWithinTheBytesReceived)
{
    int giftID = 0;
    const std::vector<uint8_t> one = GiftList(28, 1);
    m_mng->GetPromotionGiftReturn(0, one.data(), 27);  // one byte short
    EXPECT_TRUE(m_host.PacksOf(13727).empty());
    m_mng->GetPromotionGiftReturn(0, one.data(), 28);
    EXPECT_EQ(Params(13727), std::vector<int>{1});
    EXPECT_TRUE(m_player->IsHaveGift(900, giftID));
    EXPECT_EQ(giftID, 7);

    // A length beyond the bytes received is refused.
    const std::vector<uint8_t> lying = GiftList(2000, 2);
    m_mng->GetPromotionGiftReturn(0, lying.data(), static_cast<int>(lying.size()));
    EXPECT_EQ(Params(13727).size(), 1u);

    const std::vector<uint8_t> eleven = GiftList(108, 11);
    m_mng->GetPromotionGiftReturn(0, eleven.data(), static_cast<int>(eleven.size()));
    EXPECT_EQ(Params(13727), (std::vector<int>{1, 11}));
    EXPECT_EQ(m_host.PacksOf(13727)[1].body.size(), 88u);
    EXPECT_FALSE(m_player->IsHaveGift(901, giftID));
}

TEST_F(AccountTest, RedeemingAGift)
{
    m_player->SetInt(98, 3);
    m_mng->UsePromotionGift(m_player, 900);
    m_player->SetInt(98, 0);
    m_mng->UsePromotionGift(m_player, 900);  // not held
    const int pairs[4] = {8, 901, 7, 900};
    m_player->InsertGift(2, pairs);
    m_mng->UsePromotionGift(m_player, 901);  // gift 8 is not in the table
    EXPECT_EQ(Params(13726), (std::vector<int>{5, 2, 3}));
    EXPECT_EQ(m_host.PacksOf(13726)[2].body, kvtest::Bytes().u32(8).vec());
    EXPECT_TRUE(m_host.worldCmds.empty());
}

TEST_F(AccountTest, TheRedeemAnswerGrantsThenDeletes)
{
    const int pairs[2] = {7, 900};
    m_player->InsertGift(1, pairs);
    UseGift_R refused{28, 1, {0, 0}, 1014, 900, 0};
    m_mng->UsePromotionGiftReturn(0, &refused);
    UseGift_R granted{28, 1, {0, 0}, 1014, 900, 1};
    const int money = m_player->GetInt(156);
    m_mng->UsePromotionGiftReturn(0, &granted);
    EXPECT_EQ(m_player->GetInt(156), money + 250);
    int giftID = 0;
    EXPECT_FALSE(m_player->IsHaveGift(900, giftID));
    EXPECT_NE(m_player->GetItemByExcelID(440300), nullptr);
    m_mng->UsePromotionGiftReturn(0, &granted);  // gone now
    EXPECT_EQ(Params(13726), (std::vector<int>{1, 0, 2}));
}

TEST_F(AccountTest, BalanceAndGoldAnswersSucceedOnTheirOwnCodes)
{
    struct SCase
    {
        bool gold;
        int code;
        int balance;
    };
    for (const SCase& c : {SCase{false, 0, 500}, SCase{false, 1000, 0}, SCase{true, 1000, 500}, SCase{true, 0, 0}})
    {
        m_player->SetPoint(-1);
        if (c.gold)
        {
            FEE_CHANGE_GOLD_RETURN answer{32, 1, c.code, 0, 1014, 500, 6, 40};
            m_mng->ChangeGoldReturn(0, &answer);
        }
        else
        {
            FEE_QUERY_RETURN answer{32, 1, c.code, 0, 1014, 500, 6, 40};
            m_mng->GetRemnantMoneyRetun(0, &answer);
        }
        EXPECT_EQ(m_player->GetCurrentPoint(), c.balance) << c.gold << c.code;
        EXPECT_EQ(m_player->GetGoldReserve(), c.balance ? 40u : 0u);
        ASSERT_FALSE(m_host.PacksOf(13701).empty());
        EXPECT_EQ(m_host.PacksOf(13701).back().p1, c.code);
    }
}

TEST_F(AccountTest, WorldServerRequestsCarryTheirRecords)
{
    m_mng->ChangeGold(m_player, 300);
    m_mng->GetRemnantMoney(m_player);
    m_mng->GetWorldGradeOrder(m_player);
    ASSERT_EQ(m_host.worldCmds.size(), 3u);
    EXPECT_EQ(m_host.worldCmds[0].header, (std::vector<WORD>{319, 2, 5, 0}));
    EXPECT_EQ(m_host.worldCmds[0].bytes, kvtest::Bytes().u32(20).u32(0).u32(77).u32(1014).u32(300).vec());
    EXPECT_EQ(m_host.worldCmds[1].header, (std::vector<WORD>{319, 2, 0, 0}));
    EXPECT_EQ(m_host.worldCmds[2].header, (std::vector<WORD>{319, 3, 0, 0}));

    GRADE_ORDER_QUERY_RETURN rank{24, 1, 3, 0, 1014, 42};
    m_mng->GetGradeOrderReturn(0, &rank);
    ASSERT_EQ(m_host.PacksOf(13708).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13708)[0].body, kvtest::Bytes().u32(42).vec());
}

TEST_F(AccountTest, TheMoneyNoticeCarriesDepotMoneyAndMoney)
{
    m_player->SetInt(169, 12);
    m_player->SetInt(156, 34);
    EXPECT_EQ(m_mng->SendSetMoneyMsg(nullptr), 0);
    EXPECT_EQ(m_mng->SendSetMoneyMsg(m_player), 1);
    ASSERT_EQ(m_host.PacksOf(13012).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13012)[0].body, kvtest::Bytes().u32(12).u32(34).vec());
}
}  // namespace
