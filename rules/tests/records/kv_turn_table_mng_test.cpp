#include "rules/records/KVTurnTableMng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/packs/PackHeader.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
constexpr int kTicket = 350001;

std::string LotteryRow(unsigned item, int prizeClass, int weight)
{
    return kvtest::TableRow(3,
                            {{0, std::to_string(item)}, {1, std::to_string(prizeClass)}, {2, std::to_string(weight)}});
}

// Five prizes of each of classes 0, 1 and 2 (the last `short2` of class 2 left out).
std::string LotteryRows(int short2 = 0)
{
    std::string rows;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < (c == 2 ? 5 - short2 : 5); ++i) rows += LotteryRow(100 * (c + 1) + i, c, 10);
    return rows + LotteryRow(999, 7, 5) + LotteryRow(998, -1, 5);
}

class TurnTableRules : public ::testing::Test
{
protected:
    TurnTableRules()
    {
        CORE_Init();
        gFormulaParaSet.LetteryWeight0 = 1;
        gFormulaParaSet.LetteryWeight1 = 1;
        gFormulaParaSet.LetteryWeight2 = 1;
        gFormulaParaSet.LetteryWeight3 = 0;
        gFormulaParaSet.LetteryWeight4 = 0;
        gFormulaParaSet.LetteryNeedMomey = 50;
        gFormulaParaSet.LetteryItemID = kTicket;
        player = world.Player(21, 900);
    }
    ~TurnTableRules() override
    {
        mng.SetLoaded(0);
        for (int c = 0; c < CKVTurnTableMng::PRIZE_CLASSES; ++c) mng.GetPrizeList(c)->clear();
    }
    void Msg(WORD sub, WORD kind = 0, WORD id = 4602)
    {
        HPACK_CLIENT_HEADER header;
        header.wPara[0] = id;
        header.wPara[1] = sub;
        header.wPara[2] = kind;
        mng.TurnTable_OnClientMsg(player, &header);
    }
    CKVItem* Ticket(int count, int x)
    {
        CKVItem* item = world.ItemAt(player, kTicket, 1, x, 0);
        item->SetInt(73, -1);
        item->SetInt(97, count);
        return item;
    }
    size_t Packs(WORD id) const { return host.PacksOf(id).size(); }

    kvtest::TypeTablesGuard types;
    kvtest::FormulaParaGuard para;
    kvtest::ErrorLogCapture capture;
    kvtest::TestWorld world;
    kvtest::RecordingHost host;
    CKVTurnTableMng& mng = *GetKVTurnTableMng();
    CKVPlayer* player = nullptr;
};
}  // namespace

TEST_F(TurnTableRules, LoadNeedsFivePrizesInClasses0To2AndAppends)
{
    {
        kvtest::ScopedTableLoad<CLetteryItemsTable> table(g_LetteryItemsTable, LotteryRows(1), kvtest::TABLE_TEXT);
        EXPECT_EQ(mng.TurnTable_Load(), 0);
        EXPECT_EQ(mng.GetPrizeList(2)->size(), 4u);
        EXPECT_EQ(mng.GetTotalWeight(0), 50);
        Msg(0);
        EXPECT_EQ(Packs(13805), 0u) << "an unloaded table is not sent";
        player->SetCurrentPoint(500);
        Msg(1);
        EXPECT_EQ(player->GetCurrentPoint(), 500) << "a spin that draws nothing costs nothing";
        EXPECT_EQ(Packs(13805), 0u);
        EXPECT_EQ(mng.TurnTable_ClassOfPrize(100), -1);
    }
    kvtest::ScopedTableLoad<CLetteryItemsTable> table(g_LetteryItemsTable, LotteryRow(205, 2, 3), kvtest::TABLE_TEXT);
    EXPECT_EQ(mng.TurnTable_Load(), 1) << "appended to the lists already held";
    EXPECT_EQ(mng.GetPrizeList(2)->size(), 5u);
    EXPECT_EQ(mng.TurnTable_ClassOfPrize(205), 2);
    EXPECT_EQ(mng.TurnTable_ClassOfPrize(999), -1) << "class 7 skipped";
    Msg(0);
    const auto table13805 = host.PacksOf(13805);
    ASSERT_EQ(table13805.size(), 1u);
    EXPECT_EQ(table13805[0].p1, 0);
    EXPECT_EQ(table13805[0].p2, 15);
    EXPECT_EQ(table13805[0].body.size(), 60u);
}

TEST_F(TurnTableRules, DrawsFollowTheWeights)
{
    kvtest::ScopedTableLoad<CLetteryItemsTable> table(g_LetteryItemsTable, LotteryRows(), kvtest::TABLE_TEXT);
    ASSERT_EQ(mng.TurnTable_Load(), 1);
    gFormulaParaSet.LetteryWeight0 = 0;
    gFormulaParaSet.LetteryWeight1 = 0;
    gFormulaParaSet.LetteryWeight2 = 0;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(mng.TurnTable_RandPrizeClass(), 0) << "all weights 0";
    gFormulaParaSet.LetteryWeight3 = 4;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(mng.TurnTable_RandPrizeClass(), 3);
    EXPECT_EQ(mng.TurnTable_RandPrizeInClass(3), 0u) << "an empty class";
    EXPECT_EQ(mng.TurnTable_RandPrizeInClass(5), 0u);
    for (int i = 0; i < 20; ++i)
    {
        const DWORD prize = mng.TurnTable_RandPrizeInClass(1);
        EXPECT_GE(prize, 200u);
        EXPECT_LE(prize, 204u);
    }
    EXPECT_EQ(GetItemExcelDataDWORD(0xFFFFFFFF, 2, nullptr), 0xFFFFFFFFu);
}

TEST_F(TurnTableRules, PayingByPoints)
{
    player->SetCurrentPoint(49);
    EXPECT_EQ(mng.TurnTable_PayByPoint(player), 0);
    auto refused = host.PacksOf(13252);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].p1, 5);
    EXPECT_EQ(player->GetCurrentPoint(), 49);

    player->SetCurrentPoint(50);
    Msg(6, 0);
    EXPECT_EQ(player->GetCurrentPoint(), 0) << "exactly the cost pays through sub-code 6";
    EXPECT_EQ(player->GetTurnTablePaid(), 1);
    EXPECT_EQ(player->GetTurnTableDrawn(), 0);
    const auto money = host.PacksOf(13701);
    ASSERT_EQ(money.size(), 1u);
    EXPECT_EQ(money[0].body.size(), 15u) << "format byte, three ints and the trailing length";
    EXPECT_EQ(host.SentWords(1029), (std::vector<std::vector<int>>{{0, 0}}));
    EXPECT_EQ(host.Sent(1029).at(0).target, 21);
    bool logged = false;
    for (const std::string& text : capture.Texts())
        logged = logged || text.find("转盘:用户 <900>, 得到奖品扣钱<50>!") != std::string::npos;
    EXPECT_TRUE(logged);

    player->SetTurnTablePaid(0);
    player->SetTurnTableDrawn(1);
    Msg(6, 0);
    EXPECT_EQ(player->GetTurnTablePaid(), 0) << "a balance of 0 pays nothing";
    EXPECT_EQ(player->GetTurnTableDrawn(), 0) << "and still clears the drawn flag";
}

TEST_F(TurnTableRules, SpinsChargeOnlyForAPrize)
{
    kvtest::ScopedTableLoad<CLetteryItemsTable> table(g_LetteryItemsTable, LotteryRows(), kvtest::TABLE_TEXT);
    ASSERT_EQ(mng.TurnTable_Load(), 1);
    player->SetCurrentPoint(50);
    Msg(1);
    EXPECT_EQ(Packs(13252), 1u) << "a spin needs more than the cost";
    EXPECT_EQ(Packs(13805), 0u);
    EXPECT_EQ(player->GetCurrentPoint(), 50);

    player->SetCurrentPoint(120);
    Msg(1);
    EXPECT_EQ(player->GetCurrentPoint(), 70);
    auto spun = host.PacksOf(13805);
    ASSERT_EQ(spun.size(), 1u);
    EXPECT_EQ(spun[0].p1, 1);
    ASSERT_EQ(player->GetTurnTablePrizes().size(), 1u);
    DWORD prize = 0;
    std::memcpy(&prize, spun[0].body.data(), 4);
    EXPECT_EQ(prize, player->GetTurnTablePrizes()[0]);
    EXPECT_EQ(mng.GetLastPrize(), prize);
    EXPECT_EQ(player->GetTurnTableDrawn(), 1);

    Msg(6, 0);  // pays 50 and clears the drawn flag
    EXPECT_EQ(player->GetCurrentPoint(), 20);
    Msg(1);
    EXPECT_EQ(player->GetCurrentPoint(), 20) << "already paid through sub-code 6";
    Msg(1);
    EXPECT_EQ(Packs(13252), 2u) << "a second spin charges again";

    Msg(2);
    EXPECT_TRUE(player->GetTurnTablePrizes().empty());
    EXPECT_EQ(player->GetTurnTablePaid(), 1) << "a prize that could not be made leaves the payment";
    Msg(2);
    player->SetTurnTablePaid(0);
    player->SetCurrentPoint(500);
    mng.TurnTable_GivePrize(player);
    EXPECT_EQ(player->GetCurrentPoint(), 500) << "nothing pending: nothing charged";
    Msg(9);
    Msg(1, 0, 4603);
    EXPECT_EQ(Packs(13805), 2u);
}

TEST_F(TurnTableRules, ATicketPaysOneSpin)
{
    CKVItem* stack = Ticket(3, 0);
    CKVItem* single = Ticket(1, 1);
    const int stackID = stack->ID();
    Msg(6, 1);
    EXPECT_EQ(player->GetTurnTablePaid(), 1);
    EXPECT_EQ(stack->GetContain(), 2) << "one ticket of the stack";
    EXPECT_EQ(host.Sent(1029).size(), 1u);
    stack->SetInt(97, 1);
    EXPECT_EQ(mng.TurnTable_PayByItem(player), 1);
    EXPECT_EQ(player->GetItemPanel(1)->FindChildByID(stackID), nullptr) << "the single ticket goes";
    EXPECT_NE(player->GetItemPanel(1)->FindChildByID(single->ID()), nullptr);
    EXPECT_EQ(mng.TurnTable_PayByItem(player), 1);
    EXPECT_EQ(mng.TurnTable_PayByItem(player), 0) << "no ticket left";
    EXPECT_EQ(mng.TurnTable_PayByItem(nullptr), 0);
}
