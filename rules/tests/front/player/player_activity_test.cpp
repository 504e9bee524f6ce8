// Activities of a player: records made for this zone's running activities, values set and
// raised, the activity list, claims and purchases with their answers, the day change and the
// shuffled activity-mission log.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/records/CommandInfo.h"
#include "base/records/CurrencyActivityInfo.h"
#include "base/timefmt/TimeFunctions.h"
#include "formula_para_guard.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using kvtest::TableRow;

const std::string kActBegin = "2024-3-1 0:00:00";
const std::string kActEnd = "2024-3-10 12:00:00";

std::string ActSummary(int id, int zone, const std::string& end = kActEnd)
{
    return TableRow(7, {{0, std::to_string(id)}, {1, "1"}, {2, kActBegin}, {3, end}, {6, std::to_string(zone)}});
}

// A content row: summary, content, required value or limit, up to four (item, count) pairs,
// price, profession and activity points.
struct SActContent
{
    int summary, content, required;
    std::vector<std::pair<int, int>> items;
    int price = 0;
    int profession = 65535;
    int points = 0;
};

std::string ActContentRow(const SActContent& c)
{
    std::map<int, std::string> cells;
    for (int col = 0; col < 18; ++col) cells[col] = "0";
    cells[0] = std::to_string(c.content);
    cells[1] = std::to_string(c.summary);
    cells[2] = std::to_string(c.content);
    cells[3] = std::to_string(c.required);
    for (int i = 0; i < 4; ++i)
    {
        const bool given = i < static_cast<int>(c.items.size());
        cells[4 + 2 * i] = std::to_string(given ? c.items[static_cast<size_t>(i)].first : -1);
        cells[5 + 2 * i] = std::to_string(given ? c.items[static_cast<size_t>(i)].second : 0);
    }
    cells[15] = std::to_string(c.price);
    cells[16] = std::to_string(c.profession);
    cells[17] = std::to_string(c.points);
    return TableRow(18, cells);
}

std::string ActContents(const std::vector<SActContent>& rows)
{
    std::string text;
    for (const SActContent& row : rows) text += ActContentRow(row);
    return text;
}

class PlayerActivityTest : public testing::Test
{
protected:
    PlayerActivityTest()
        : m_summary(g_ActivitySummaryTable,
                    ActSummary(100, -1) + ActSummary(200, -1) + ActSummary(300, 7) + ActSummary(400, 5) +
                        ActSummary(500, -1, "2024-3-2 0:00:00") + ActSummary(600, -1) + ActSummary(601, -1) +
                        ActSummary(700, -1, "2024-3-2 0:00:00") + ActSummary(800, 7) + ActSummary(1000, -1) +
                        ActSummary(1100, -1),
                    kvtest::ScopedTableLoad<CActivitySummaryTable>::TEXT),
          m_content(g_ActivityContentTable,
                    ActContents({
                        {100, 1001, 100000, {}},
                        {200, 2001, 100000, {}},
                        {300, 3001, 10, {{440001, 2}, {440002, 1}, {0, 0}}, 0, 65535, 20},
                        {300, 3002, 50, {}},
                        {400, 4001, 5, {}},
                        {500, 5001, 5, {}},
                        {600, 600, 3, {{440003, 1}}, 50},
                        {601, 601, 5, {{440004, 1}}, 0},
                        {700, 700, 5, {{440005, 1}}, 10},
                        {800, 800, 1, {{440006, 1}, {440007, 2}, {440008, 3}, {440009, 4}}, 30, 2},
                        {1000, 10001, 100000, {}},
                        {1100, 11001, 100000, {}},
                    }),
                    kvtest::ScopedTableLoad<CActivityContentTable>::TEXT)
    {
        CORE_Init();
        gFormulaParaSet.QuHaoID = 7;
        gFormulaParaSet.ZhanHunGe.ZhanHunGeOpen = 1;
        m_clock.SetTime(static_cast<time_t>(StringToDatetime("2024-3-5 12:00:00")));
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_player = m_world.Player(3, 900);
        m_player->SetInt(137, 1);
    }
    ~PlayerActivityTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    CCurrencyActivityInfoMng& Mng() { return *m_player->GetActivityInfoMng(); }
    // Value 0 of the content's record; -1 without one.
    int Value(int content)
    {
        const CActivityInfo* record = Mng().GetActivityInfo(content);
        return record ? record->GetValue(ACTIVITY_INFO_VALUE_0) : -1;
    }
    int State(int content)
    {
        const CActivityInfo* record = Mng().GetActivityInfo(content);
        return record ? record->GetState() : -1;
    }
    // The 13286 answers {content, result, third word}, taken from the host.
    std::vector<std::vector<int>> TakeAnswers()
    {
        std::vector<std::vector<int>> out;
        for (const auto& pack : m_host.PacksOf(13286)) out.push_back({pack.p1, pack.p2, pack.p3});
        m_host.clientPacks.clear();
        return out;
    }
    std::vector<SCurrencyActivityEntry> LastList(WORD id)
    {
        const auto packs = m_host.PacksOf(id);
        STOC_CurrencyActivityInfo list;
        if (packs.empty()) return {};
        EXPECT_GT(list.LoadFromBuffer(packs.back().body.data(), static_cast<unsigned>(packs.back().body.size())), 0);
        return list.lstActivity;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::ScopedTableLoad<CActivitySummaryTable> m_summary;
    kvtest::ScopedTableLoad<CActivityContentTable> m_content;
    // The award items, so that the bag check finds them.
    kvtest::ScopedTableLoad<CItemAttribTable> m_awardItems{
        g_ItemTable, kvtest::FreeItemRows({440001, 440002, 440003, 440004, 440005, 440006, 440007, 440008, 440009})};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerActivityTest, RecordsComeForThisZonesRunningActivitiesOnly)
{
    EXPECT_EQ(m_player->SetActivityInfo(300, 5), 0);  // running, but no record: nothing made
    EXPECT_EQ(Mng().Count(), 0);
    EXPECT_EQ(m_player->SetActivityInfo(400, 5), -1);  // another zone's
    EXPECT_EQ(m_player->SetActivityInfo(999, 5), -1);
    EXPECT_EQ(m_player->SetActivityInfo(500, 5), -2);  // ended
    EXPECT_EQ(m_player->UpdateActivityInfo(500, 5), -2);
    EXPECT_EQ(Mng().Count(), 0);

    m_player->UpdateActivityInfo(300, 5);  // makes the records, the value waits
    EXPECT_EQ(Value(3001), 0);
    EXPECT_EQ(Value(3002), 0);
    EXPECT_EQ(m_player->UpdateActivityInfo(300, 12), 1);
    EXPECT_EQ(Value(3001), 10);  // held at the content's maximum
    EXPECT_EQ(Value(3002), 12);
    EXPECT_EQ(m_player->SetActivityInfo(300, 4), 1);
    EXPECT_EQ(Value(3002), 4);

    // The list adds every running activity of this zone, and the online minutes.
    m_player->SetInt(216, 125);
    m_player->GetActivityInfo();
    for (int content : {1001, 2001, 600, 601, 800, 10001}) EXPECT_EQ(Value(content), 0) << content;
    EXPECT_EQ(Value(11001), 2);
    for (int content : {4001, 5001, 700}) EXPECT_EQ(Value(content), -1) << content;
    const auto list = LastList(13283);
    ASSERT_EQ(list.size(), static_cast<size_t>(Mng().Count()));
    const auto found = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.nValue[1] == 3002; });
    ASSERT_NE(found, list.end());
    EXPECT_EQ((std::vector<int>(found->nValue, found->nValue + 5)), (std::vector<int>{300, 3002, 0, 4, 0}));
}

TEST_F(PlayerActivityTest, AClosedListSendsZeroEntriesWithANotice)
{
    m_player->UpdateActivityInfo(300, 0);
    gFormulaParaSet.ZhanHunGe.ZhanHunGeOpen = 0;
    m_player->GetActivityInfo();
    const auto list = LastList(13283);
    ASSERT_FALSE(list.empty());
    for (const auto& entry : list) EXPECT_EQ((std::vector<int>(entry.nValue, entry.nValue + 5)), std::vector<int>(5));
    EXPECT_EQ(m_host.PacksOf(13372).size(), list.size());
}

TEST_F(PlayerActivityTest, ClaimsAnswerInTheirOrder)
{
    m_player->ArawActivityAward(3001);
    EXPECT_EQ(TakeAnswers(), (std::vector<std::vector<int>>{{3001, 2, 0}}));
    for (int summary : {100, 200, 300}) m_player->UpdateActivityInfo(summary, 0);
    m_player->UpdateActivityInfo(300, 9);
    m_player->ArawActivityAward(3001);
    EXPECT_EQ(TakeAnswers(), (std::vector<std::vector<int>>{{3001, 4, 0}}));
    EXPECT_EQ(State(3001), 0);

    m_player->UpdateActivityInfo(300, 1);  // exactly the required value
    m_player->ArawActivityAward(3001);
    EXPECT_EQ(State(3001), 1);
    EXPECT_EQ(m_host.PacksOf(13284).size(), 1u);
    EXPECT_EQ(TakeAnswers(), (std::vector<std::vector<int>>{{3001, 0, 0xFFFF}, {3001, 0, 0}}));
    EXPECT_EQ(Value(1001), 20);  // the activity points of the day and of the week
    EXPECT_EQ(Value(2001), 20);

    m_player->ArawActivityAward(3001);
    EXPECT_EQ(TakeAnswers(), (std::vector<std::vector<int>>{{3001, 3, 0}}));
    EXPECT_EQ(Value(1001), 20);
}

TEST_F(PlayerActivityTest, PurchasesSellOutAtTheLimitAndChargeTheirPrice)
{
    m_player->SetCurrentPoint(200);
    m_player->SetGoldReserve(77);
    m_player->BuyArawActivityAward(600);
    EXPECT_EQ(TakeAnswers(), (std::vector<std::vector<int>>{{600, 2, 0}}));
    for (int summary : {600, 601, 1000}) m_player->UpdateActivityInfo(summary, 0);

    for (int purchase = 1; purchase <= 3; ++purchase)
    {
        m_player->BuyArawActivityAward(600);
        const auto balance = m_host.PacksOf(13701);
        ASSERT_EQ(balance.size(), 1u) << purchase;
        CGetMoneyInfo money;
        ASSERT_GT(money.LoadFromBuffer(balance[0].body.data(), static_cast<unsigned>(balance[0].body.size())), 0);
        EXPECT_EQ((std::vector<int>(money.nValue, money.nValue + 3)), (std::vector<int>{200 - 50 * purchase, 0, 77}));
        EXPECT_EQ(TakeAnswers(), (std::vector<std::vector<int>>{{600, 0, 0xFFFF}, {600, 0, 0}})) << purchase;
        EXPECT_EQ(Value(600), purchase);
        EXPECT_EQ(State(600), purchase == 3 ? 1 : 0);
    }
    EXPECT_EQ(m_player->GetCurrentPoint(), 50);
    EXPECT_EQ(m_host.SentWords(1029).size(), 3u);
    EXPECT_EQ(m_player->GetActivityAwardWord(0), 1);
    EXPECT_EQ(Value(10001), 150);  // the spending is counted
    m_player->BuyArawActivityAward(600);
    EXPECT_EQ(TakeAnswers(), (std::vector<std::vector<int>>{{600, 3, 0}}));

    // A free content skips the money step; a price above the balance and an activity that
    // is over are refused.
    m_player->BuyArawActivityAward(601);
    EXPECT_TRUE(m_host.PacksOf(13701).empty());
    EXPECT_EQ(TakeAnswers(), (std::vector<std::vector<int>>{{601, 0, 0xFFFF}, {601, 0, 0}}));
    EXPECT_EQ(Value(601), 1);
    m_player->SetCurrentPoint(0);
    m_player->BuyArawActivityAward(700);
    m_player->SetCurrentPoint(49);
    m_player->UpdateActivityInfo(600, 0);
    Mng().GetActivityInfo(600)->SetState(0);
    m_player->BuyArawActivityAward(600);
    EXPECT_EQ(TakeAnswers(), (std::vector<std::vector<int>>{{700, 7, 0}, {600, 6, 0}}));
    EXPECT_EQ(m_player->GetCurrentPoint(), 49);
}

TEST_F(PlayerActivityTest, BundlePurchasesCheckProfessionAndPriceBeforeTheRecord)
{
    m_player->SetCurrentPoint(20);
    m_player->BuyArawActivityAwardNew(800);  // profession 1, the bundle wants 2
    m_player->SetInt(137, 2);
    m_player->BuyArawActivityAwardNew(800);  // 30 points wanted
    m_player->SetCurrentPoint(30);
    m_player->BuyArawActivityAwardNew(800);  // no record yet
    m_player->BuyArawActivityAwardNew(700);
    EXPECT_EQ(TakeAnswers(),
              (std::vector<std::vector<int>>{{800, 8, 0xFFFF}, {800, 6, 0xFFFF}, {800, 2, 0}, {700, 7, 0xFFFF}}));

    m_player->UpdateActivityInfo(800, 0);
    m_player->BuyArawActivityAwardNew(800);  // a price equal to the balance leaves 0
    EXPECT_EQ(m_player->GetCurrentPoint(), 0);
    EXPECT_EQ(State(800), 1);
    EXPECT_EQ(Value(800), 0);  // not counted
    EXPECT_EQ(TakeAnswers(), (std::vector<std::vector<int>>{{800, 0, 0xFFFF}, {800, 0, 0}}));
    m_player->SetCurrentPoint(30);
    m_player->BuyArawActivityAwardNew(800);
    EXPECT_EQ(TakeAnswers(), (std::vector<std::vector<int>>{{800, 3, 0}}));
}

TEST_F(PlayerActivityTest, PointSpendingOfTheShopKindsOnlyCounts)
{
    m_player->UpdateActivityInfo(1000, 0);
    m_player->SetPointExp(40, static_cast<PointType>(0));
    m_player->SetPointExp(40, static_cast<PointType>(1));
    EXPECT_EQ(Value(10001), 0);
    m_player->SetPointExp(40, static_cast<PointType>(4));
    EXPECT_EQ(Value(10001), 40);
}

TEST_F(PlayerActivityTest, DayChangeClearsTheDaysPointsAndOnMondayTheWeeks)
{
    for (int summary : {100, 200, 300}) m_player->UpdateActivityInfo(summary, 0);
    m_player->SetInt(216, 300);
    m_player->OnDayChange(false);
    EXPECT_EQ(m_player->GetInt(216), 0);
    EXPECT_EQ(Value(1001), -1);
    EXPECT_EQ(Value(2001), 0);
    m_player->OnDayChange(true);
    EXPECT_EQ(Value(2001), -1);
    EXPECT_EQ(Value(3001), 0);
}

TEST_F(PlayerActivityTest, MissionLogGivesEachEntryOnce)
{
    int id = -1;
    EXPECT_EQ(m_player->GetNextActivityMissionID(&id), 0);
    m_player->InitActivityMissionLog(5);
    EXPECT_EQ(m_player->GetActivityMissionLogSize(), 5);
    EXPECT_EQ(m_player->GetNextActivityMissionID(nullptr), 0);
    std::vector<int> taken;
    while (m_player->GetNextActivityMissionID(&id)) taken.push_back(id);
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m_player->GetActivityMissionLogSize(), 0);
    m_player->InitActivityMissionLog(3);
    m_player->ClearActivityMissionLog();
    EXPECT_EQ(m_player->GetNextActivityMissionID(&id), 0);
}
}  // namespace
