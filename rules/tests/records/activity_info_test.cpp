// Activities: finding a summary row for this zone, the running window, and a player's
// records raised, set, reset each day and dropped when their activity is over.
#include "rules/records/ActivityInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "base/timefmt/TimeFunctions.h"
#include "formula_para_guard.h"
#include "rules/data/schemas/TaskTables.h"
#include "testing/base/table_load.h"
#include "win32/clock.h"

namespace
{
using kvtest::TableRow;

const char* const kBegin = "2024-3-1 0:00:00";
const char* const kEnd = "2024-3-10 12:00:00";

std::string SummaryRow(int id, int timed, const std::string& begin, const std::string& end, int zone)
{
    return TableRow(7, {{0, std::to_string(id)},
                        {1, std::to_string(timed)},
                        {2, begin},
                        {3, end},
                        {4, "0"},
                        {5, "0"},
                        {6, std::to_string(zone)}});
}

std::string ContentRow(int key, int summary, int content, int max, int daily)
{
    std::map<int, std::string> cells;
    for (int c = 0; c < 18; ++c) cells[c] = "0";
    cells[0] = std::to_string(key);
    cells[1] = std::to_string(summary);
    cells[2] = std::to_string(content);
    cells[3] = std::to_string(max);
    cells[13] = std::to_string(daily);
    return TableRow(18, cells);
}

class ActivityInfoTest : public testing::Test
{
protected:
    ActivityInfoTest()
        : m_summary(g_ActivitySummaryTable,
                    SummaryRow(100, 1, kBegin, kEnd, -1) + SummaryRow(200, 0, kBegin, kEnd, -1) +
                        SummaryRow(300, 1, kBegin, kEnd, 5) + SummaryRow(300, 1, kBegin, kEnd, 7) +
                        SummaryRow(400, 1, "", kEnd, -1) + SummaryRow(500, 1, kBegin, "soon", -1),
                    kvtest::ScopedTableLoad<CActivitySummaryTable>::TEXT),
          m_content(g_ActivityContentTable, ContentRow(1, 100, 1001, 50, 1) + ContentRow(2, 100, 1002, 10, 0) +
                                                ContentRow(3, 300, 3001, 5, 0) + ContentRow(4, 300, 3001, 8, 0) +
                                                ContentRow(5, 200, 2001, 100, 1))
    {
        gFormulaParaSet.QuHaoID = 7;
        m_clock.SetTime(At("2024-3-5 12:00:00"));
    }

    static time_t At(const char* text) { return static_cast<time_t>(StringToDatetime(text)); }
    // A record of the content under the summary, given to the manager.
    CActivityInfo* Add(int summary, int content)
    {
        auto* record = new CActivityInfo;
        record->SetSummaryID(summary);
        record->SetContentID(content);
        EXPECT_EQ(m_mng.AddAcivityInfo(content, record), 1);
        return record;
    }

    kvtest::FormulaParaGuard m_para;
    plat::TestClock m_clock;
    kvtest::ScopedTableLoad<CActivitySummaryTable> m_summary;
    kvtest::ScopedTableLoad<CActivityContentTable> m_content;
    CCurrencyActivityInfoMng m_mng;
};

TEST_F(ActivityInfoTest, SummaryRowsOfThisZoneRunWithinTheirWindow)
{
    CActivityInfoTableMng& tables = *CActivityInfoTableMng::GetInstance();
    EXPECT_EQ(CActivityInfoTableMng::GetInstance(), &tables);
    EXPECT_EQ(tables.GetActivitySummaryTableLine(100), 0);
    EXPECT_EQ(tables.GetActivitySummaryTableLine(300), 3);  // zone 5 skipped
    EXPECT_EQ(tables.GetActivitySummaryTableLine(999), -1);

    struct Case
    {
        const char* now;
        int row, running;
    };
    for (const Case& c :
         {Case{"2024-3-1 0:00:00", 0, 1}, Case{"2024-2-29 23:59:59", 0, 0}, Case{"2024-3-10 12:00:00", 0, 1},
          Case{"2024-3-10 12:00:01", 0, 0}, Case{"2024-3-5 0:00:00", 1, 0}, Case{"2024-3-5 0:00:00", 4, 0},
          Case{"2024-3-5 0:00:00", 5, 0}, Case{"2024-3-5 0:00:00", -1, 0}, Case{"2024-3-5 0:00:00", 60, 0}})
    {
        m_clock.SetTime(At(c.now));
        EXPECT_EQ(tables.IsActivityTime(c.row), c.running) << c.now << " row " << c.row;
    }
}

TEST_F(ActivityInfoTest, ValuesRiseToTheContentMaximumForEachMatchingRow)
{
    CActivityInfo* daily = Add(100, 1001);
    CActivityInfo* small = Add(100, 1002);
    CActivityInfo* twice = Add(300, 3001);
    CActivityInfo other;
    EXPECT_EQ(m_mng.AddAcivityInfo(1001, &other), 0);  // the first record stays
    EXPECT_EQ(m_mng.GetActivityInfo(1001), daily);
    EXPECT_EQ(m_mng.IsActivitySummary(300), 1);
    EXPECT_EQ(m_mng.IsActivitySummary(200), 0);

    m_mng.UpdateActivityInfo(100, 30);
    EXPECT_EQ(daily->GetValue(ACTIVITY_INFO_VALUE_0), 30);
    EXPECT_EQ(small->GetValue(ACTIVITY_INFO_VALUE_0), 10);
    m_mng.UpdateActivityInfo(100, 30);
    EXPECT_EQ(daily->GetValue(ACTIVITY_INFO_VALUE_0), 50);
    m_mng.UpdateActivityInfo(100, -70);
    EXPECT_EQ(daily->GetValue(ACTIVITY_INFO_VALUE_0), -20);  // no lower bound
    m_mng.SetActivityInfo(300, 7);                           // held at 5 by one row, set to 7 again by the next
    EXPECT_EQ(twice->GetValue(ACTIVITY_INFO_VALUE_0), 7);

    twice->SetValue(ACTIVITY_INFO_VALUE_1, 4);
    twice->SetValue(static_cast<EActivityInfo_Param>(3), 9);
    EXPECT_EQ(twice->GetValue(static_cast<EActivityInfo_Param>(3)), 0);
    EXPECT_EQ(twice->GetValue(static_cast<EActivityInfo_Param>(-1)), 0);
    twice->SetState(1);
    SCurrencyActivityInfo entry;
    twice->OpToCurrencyActivityInfo(entry);
    EXPECT_EQ(entry.nSummaryID, 300);
    EXPECT_EQ(entry.nContentID, 3001);
    EXPECT_EQ(entry.nState, 1);
    EXPECT_EQ(entry.nValue0, 7);
    EXPECT_EQ(entry.nValue1, 4);
}

TEST_F(ActivityInfoTest, DailyContentsResetOnceAfterMidnight)
{
    CActivityInfo* daily = Add(100, 1001);
    CActivityInfo* kept = Add(100, 1002);
    for (CActivityInfo* record : {daily, kept})
    {
        record->SetValue(ACTIVITY_INFO_VALUE_0, 9);
        record->SetState(1);
        record->SetUpdateTime(At("2024-3-4 23:59:00"));
    }
    m_clock.SetTime(At("2024-3-5 0:00:30"));
    m_mng.UpdateActivityDayValue();
    EXPECT_EQ(daily->GetValue(ACTIVITY_INFO_VALUE_0), 0);
    EXPECT_EQ(daily->GetState(), 0);
    EXPECT_EQ(daily->GetUpdateTime(), At("2024-3-5 0:00:30"));
    EXPECT_EQ(kept->GetValue(ACTIVITY_INFO_VALUE_0), 9);
    EXPECT_EQ(kept->GetState(), 1);

    daily->SetValue(ACTIVITY_INFO_VALUE_0, 3);
    m_clock.SetTime(At("2024-3-5 23:59:59"));
    m_mng.UpdateActivityDayValue();
    EXPECT_EQ(daily->GetValue(ACTIVITY_INFO_VALUE_0), 3);
}

TEST_F(ActivityInfoTest, RecordsGoWhenTheirActivityEndsOrTheirSummaryIsReset)
{
    Add(100, 1001);
    Add(200, 2001);
    Add(300, 3001);
    Add(999, 9001);
    m_mng.DelActivityInfo();
    EXPECT_EQ(m_mng.Count(), 2);  // 200 is not timed, 999 has no row
    EXPECT_NE(m_mng.GetActivityInfo(1001), nullptr);
    EXPECT_NE(m_mng.GetActivityInfo(3001), nullptr);
    m_clock.SetTime(At("2024-3-11 0:00:00"));
    m_mng.DelActivityInfo();
    EXPECT_EQ(m_mng.Count(), 0);

    Add(100, 1001);
    Add(100, 1002);
    Add(200, 2001);
    Add(300, 3001);
    m_mng.ResetHuoYueDu(false);
    EXPECT_EQ(m_mng.Count(), 2);
    m_mng.ResetHuoYueDu(true);
    EXPECT_EQ(m_mng.Count(), 1);
    EXPECT_EQ(m_mng.DeleteActivitySummary(300), 1);
    EXPECT_EQ(m_mng.Count(), 0);
}
}  // namespace
