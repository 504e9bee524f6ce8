// Logic counters: the cache of the ranking-mission database manager, the reads by state and
// the commands it queues (over a recording driver).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "recording_db.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/functions/KVFunc_LgcCounter.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/BackgroundThread.h"
#include "testing/base/error_log_capture.h"
#include "win32/clock.h"
#include "win32/sync.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

// The recording driver, answering the counter read with `row` (none when empty) and the
// refresh-age read with `age`.
class LgcCounterDriver : public kvtest::RecordingDB
{
public:
    LgcCounterDriver(kvtest::DBJournal& journal, std::vector<std::string>& row, std::string& age)
        : RecordingDB(journal), m_Row(row), m_Age(age)
    {
    }
    int QueryPrepared(const char* statement, const SDBParam* params, uint32_t count, CDataBaseResult* result) override
    {
        const int answer = RecordingDB::QueryPrepared(statement, params, count, result);
        if (answer < 0 || !result) return answer;
        const std::string text = statement;
        if (text.find("SELECT nLGCCount") != std::string::npos)
        {
            if (m_Row.empty()) return 0;
            result->AddRow({CDataBaseResultAtom(m_Row[0].c_str(), static_cast<uint32_t>(m_Row[0].size())),
                            CDataBaseResultAtom(m_Row[1].c_str(), static_cast<uint32_t>(m_Row[1].size()))});
            return 1;
        }
        if (text.find("SELECT strData") != std::string::npos)
        {
            if (m_Age.empty()) return 0;
            result->AddRow({CDataBaseResultAtom(m_Age.c_str(), static_cast<uint32_t>(m_Age.size()))});
            return 1;
        }
        return answer;
    }

private:
    std::vector<std::string>& m_Row;
    std::string& m_Age;
};

const char* const kLgcCounterTables[CSortMissionDBMng::TABLE_COUNT] = {
    "t_week",     "t_last_week",        "t_global",  "t_prize", "t_stamp",
    "t_activity", "t_competition",      "t_counter", "t_rand",  "t_cfg",
    "t_special",  "t_competition_week", "t_honor"};

const void* LgcCounterSignalRun(const void* data)
{
    SetEvent(const_cast<void*>(data));
    return nullptr;
}

// The database's answers, given by the test.
class LgcCounterTestDB : public CSortMissionDBMng
{
public:
    explicit LgcCounterTestDB(CVirtualDB* driver) : CSortMissionDBMng(driver, CDataBaseContainer::OWNS_DRIVER, 0)
    {
        SetTableNames("db", kLgcCounterTables);
    }
    using CSortMissionDBMng::UpdateLGCInfo;
    using CSortMissionDBMng::UpdateLGCInfoLost;
    using CSortMissionDBMng::UpdateLgcRefreshTime;
};

constexpr time_t kLgcNow = 1700000000;

class LgcCounterTest : public testing::Test
{
protected:
    LgcCounterTest()
    {
        m_clock.SetTime(kLgcNow);
        EXPECT_EQ(m_tasks.Build(0, 0), S_OK);
        g_DataBaseBackgroundThread.Start(true, 0);
        m_db = new LgcCounterTestDB(new LgcCounterDriver(m_journal, m_row, m_age));
        m_mng.m_pSortMissionDBMng = m_db;
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
    }
    ~LgcCounterTest() override
    {
        Drain();
        g_DataBaseBackgroundThread.Stop(0, 0);
        CKVOperatorMng::m_pKVOperatorMng = nullptr;
    }

    // Runs everything queued so far, then the finish steps.
    void Drain()
    {
        HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ASSERT_EQ(m_tasks.PushTask(SSrvAsyncTask{1, &LgcCounterSignalRun, done, nullptr}, 1), S_OK);
        EXPECT_EQ(WaitForSingleObject(done, 10000), WAIT_OBJECT_0);
        CloseHandle(done);
        m_tasks.LogicFrame();
    }
    // The statements that reached the driver since the last call, with their values.
    std::vector<std::string> Statements()
    {
        std::vector<std::string> out;
        const auto prepared = m_journal.Prepared();
        for (size_t i = m_nSeen; i < prepared.size(); ++i)
        {
            std::string line = prepared[i].statement;
            for (const std::string& value : prepared[i].values) line += " [" + value + "]";
            out.push_back(line);
        }
        m_nSeen = prepared.size();
        return out;
    }

    kvtest::ErrorLogCapture m_capture;
    kvtest::DBJournal m_journal;
    std::vector<std::string> m_row;
    std::string m_age;
    size_t m_nSeen = 0;
    CServerAsyncTaskManager m_tasks;
    plat::TestClock m_clock;
    CKVOperatorMng m_mng;  // owns the database manager
    LgcCounterTestDB* m_db = nullptr;
};

TEST(LgcCounterWithoutDatabase, DoesNothingAndAnswersTheFallback)
{
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    AddLgcCounter("kills", 5);
    SetLgcCounter("kills", 5);
    EXPECT_EQ(GetLgcCounter("kills", 60, 17), 17);
    EXPECT_EQ(GetLgcCounterEx("kills", true).nCount, 0);
    CKVOperatorMng mng;  // a manager without its database manager
    CKVOperatorMng::m_pKVOperatorMng = &mng;
    AddLgcCounter("kills", 5);
    EXPECT_EQ(GetLgcCounter("kills", 60, -3), -3);
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
}

TEST_F(LgcCounterTest, CacheEntriesAskForOneReadAtATime)
{
    EXPECT_EQ(m_db->DoAddLGCCounter("", 3), 0);
    EXPECT_EQ(m_db->GetLgcReadRequests(), 0u);
    // An add of 0 makes the entry (state 0) and asks for its read.
    m_db->DoAddLGCCounter("gate", 0);
    EXPECT_EQ(m_db->GetLgcReadRequests(), 1u);
    EXPECT_EQ(m_db->DoGetLgcCounterInfo("gate", false).nState, 0);
    AddLgcCounter("gate", 4);
    AddLgcCounter("gate", -1);
    EXPECT_EQ(GetLgcCounterEx("gate", false).nCount, 3);
    EXPECT_EQ(GetLgcCounterEx("gate", false).tChangeTime, kLgcNow);
    SetLgcCounter("gate", 40);
    EXPECT_EQ(GetLgcCounterEx("gate", false).nCount, 40);

    m_db->UpdateLGCInfo("gate", 41, kLgcNow, 1234);
    EXPECT_EQ(GetLgcCounterEx("gate", false).nState, 2);
    // Two refreshes before the read returns ask once.
    GetLgcCounterEx("gate", true);
    GetLgcCounterEx("gate", true);
    EXPECT_EQ(m_db->GetLgcReadRequests(), 2u);
    EXPECT_EQ(GetLgcCounterEx("gate", false).nState, 1);
    m_db->UpdateLGCInfoLost("gate");
    EXPECT_EQ(GetLgcCounterEx("gate", false).nState, 4);
    m_db->UpdateLGCInfoLost("unknown");  // nothing to change

    m_db->DoGetLgcCounterInfo("never", false);
    m_db->UpdateLGCInfoLost("never");
    EXPECT_EQ(m_db->DoGetLgcCounterInfo("never", false).nState, 3);
    m_db->DoGetLgcCounterInfo("never", true);
    EXPECT_EQ(m_db->DoGetLgcCounterInfo("never", false).nState, 0);
}

TEST_F(LgcCounterTest, ReadsByRefreshKind)
{
    const struct
    {
        int state;
        int32_t readAge;
        int fallback;
        int expected;
        bool reread;
    } cases[] = {
        {1, 500, 9, 5, false}, {2, 60, 9, 5, false}, {2, 61, 9, 5, true}, {4, 10, 9, 5, false},
        {4, 100, 0, 5, true},  {3, 0, 9, 9, true},   {3, 0, 0, 5, true},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(n);
        const std::string name = "counter" + std::to_string(n++);
        m_db->DoGetLgcCounterInfo(name.c_str(), false);
        if (c.state == 3)
        {
            m_db->DoAddLGCCounter(name.c_str(), 5);
            m_db->UpdateLGCInfoLost(name);  // the first read failed: 0 -> 3
        }
        else
        {
            m_db->UpdateLGCInfo(name, 5, static_cast<int32_t>(kLgcNow) - c.readAge, 0);
            if (c.state == 4) m_db->UpdateLGCInfoLost(name);                  // 2 -> 4
            if (c.state == 1) m_db->DoGetLgcCounterInfo(name.c_str(), true);  // 2 -> 1
        }
        ASSERT_EQ(m_db->DoGetLgcCounterInfo(name.c_str(), false).nState, c.state);
        const unsigned before = m_db->GetLgcReadRequests();
        EXPECT_EQ(GetLgcCounter(name.c_str(), 60, c.fallback), c.expected);
        EXPECT_EQ(m_db->GetLgcReadRequests() - before, c.reread ? 1u : 0u);
    }
    // A fresh entry (state 0): the fallback unless it is 0, else the cached value.
    EXPECT_EQ(GetLgcCounter("fresh", 60, 9), 9);
    AddLgcCounter("fresh", 5);
    EXPECT_EQ(GetLgcCounter("fresh", 60, 0), 5);
}

TEST_F(LgcCounterTest, AConfiguredRefreshAgeReplacesThePeriod)
{
    EXPECT_EQ(m_db->GetLgcRefreshTime("age"), 0u);
    EXPECT_EQ(m_db->GetLgcRefreshTime("age"), 0u);  // still unread
    m_db->UpdateLgcRefreshTime("age", 1000, true);
    EXPECT_EQ(m_db->GetLgcRefreshTime("age"), 1000u);
    m_db->DoGetLgcCounterInfo("age", false);
    m_db->UpdateLGCInfo("age", 8, static_cast<int32_t>(kLgcNow) - 500, 0);
    const unsigned before = m_db->GetLgcReadRequests();
    EXPECT_EQ(GetLgcCounter("age", 60, 1), 8);  // 500 s is within the configured 1000 s
    EXPECT_EQ(m_db->GetLgcReadRequests(), before);
    m_db->UpdateLgcRefreshTime("age", 0, false);  // forgotten: asked again
    EXPECT_EQ(m_db->GetLgcRefreshTime("age"), 0u);
}

const std::string kLgcAdd =
    " UPDATE t_counter SET nLGCCount = nLGCCount + ?, tTimeStamp = NOW() WHERE strLGCIndex = ? LIMIT 1; ";
const std::string kLgcSetUpdate =
    " UPDATE t_counter SET nLGCCount = ?, tTimeStamp = NOW() WHERE strLGCIndex = ? LIMIT 1; ";
const std::string kLgcInsert = " INSERT INTO t_counter (strLGCIndex, nLGCCount, tTimeStamp) VALUES ( ?, ?, NOW() );";
const std::string kLgcRead = " SELECT nLGCCount, tTimeStamp FROM t_counter WHERE strLGCIndex = ? LIMIT 1; ";

TEST_F(LgcCounterTest, WritesAndReadsAreQueuedInOrderWithTheNameBound)
{
    // The driver's answers are set before anything is queued: the worker reads them.
    m_row = {"12", "2026-01-02 03:04:05"};
    EXPECT_EQ(m_db->DoAddLGCCounter("o'k", 3), 0);
    EXPECT_EQ(m_db->DoSetLGCCounter("o'k", 7), 0);
    EXPECT_EQ(m_db->DoAddLGCCounter("zero", 0), 0);  // no write, only the new entry's read
    EXPECT_EQ(m_db->DoAddLGCCounter(nullptr, 5), 0);
    EXPECT_EQ(m_db->DoSetLGCCounter("", 5), 0);
    EXPECT_EQ(m_db->DoGetLgcCounterInfo("o'k", false).nCount, 7);
    Drain();
    EXPECT_THAT(Statements(), ElementsAre(kLgcAdd + " [3] [o'k]", kLgcRead + " [o'k]", kLgcInsert + " [o'k] [7]",
                                          kLgcRead + " [zero]"));
    // The reads reach the cache in the finish steps: the stored row's value and time.
    std::tm stamp{};
    stamp.tm_year = 126;
    stamp.tm_mday = 2;
    stamp.tm_hour = 3;
    stamp.tm_min = 4;
    stamp.tm_sec = 5;
    stamp.tm_isdst = -1;
    const SLgcCounterData read = m_db->DoGetLgcCounterInfo("o'k", false);
    EXPECT_EQ(read.nState, 2);
    EXPECT_EQ(read.nCount, 12);
    EXPECT_EQ(read.tReadTime, static_cast<int32_t>(kLgcNow));
    EXPECT_EQ(read.tChangeTime, static_cast<int32_t>(std::mktime(&stamp)));

    // A row that is missing: 0, 0 and valid. An update that changed no row is followed by the
    // insert; a set whose insert failed by the update.
    m_row.clear();
    m_journal.preparedAnswer = 0;
    m_db->DoGetLgcCounterInfo("o'k", true);
    m_db->DoGetLgcCounterInfo("o'k", true);  // the read is pending: one read only
    m_db->DoAddLGCCounter("o'k", -2);
    Drain();
    EXPECT_THAT(Statements(), ElementsAre(kLgcRead + " [o'k]", kLgcAdd + " [-2] [o'k]", kLgcInsert + " [o'k] [-2]"));
    const SLgcCounterData missing = m_db->DoGetLgcCounterInfo("o'k", false);
    EXPECT_EQ(missing.nState, 2);
    EXPECT_EQ(missing.nCount, 0);
    EXPECT_EQ(missing.tChangeTime, 0);
    EXPECT_TRUE(m_capture.Texts().empty());
}

TEST_F(LgcCounterTest, FailuresAreLoggedAndMarkTheCache)
{
    m_row = {"4", "2026-01-02 03:04:05"};
    m_db->DoGetLgcCounterInfo("kept", false);
    Drain();
    Statements();
    m_journal.preparedAnswer = -1;
    m_db->DoAddLGCCounter("kept", 1);
    m_db->DoSetLGCCounter("kept", 9);
    m_db->DoGetLgcCounterInfo("kept", true);
    m_db->DoGetLgcCounterInfo("lost", false);
    Drain();
    EXPECT_THAT(Statements(),
                ElementsAre(kLgcAdd + " [1] [kept]", kLgcInsert + " [kept] [1]", kLgcInsert + " [kept] [9]",
                            kLgcSetUpdate + " [9] [kept]", kLgcRead + " [kept]", kLgcRead + " [lost]"));
    EXPECT_THAT(m_capture.Texts(),
                ElementsAre(HasSubstr("LGC 计数器操作错误 (0:) "), HasSubstr("LGC 计数器操作错误 (0:)")));
    // The cache keeps the writes; a failed re-read keeps the value (4), a failed first read has none (3).
    EXPECT_EQ(m_db->DoGetLgcCounterInfo("kept", false).nState, 4);
    EXPECT_EQ(m_db->DoGetLgcCounterInfo("kept", false).nCount, 9);
    EXPECT_EQ(m_db->DoGetLgcCounterInfo("lost", false).nState, 3);

    // A refused push: its result, the log, the cache changed all the same; a refused read fails at once.
    g_DataBaseBackgroundThread.Stop(0, 0);
    EXPECT_EQ(m_db->DoSetLGCCounter("kept", 11), CBackgroundThread::RESULT_STOPPED);
    EXPECT_EQ(m_db->DoAddLGCCounter("kept", 1), CBackgroundThread::RESULT_STOPPED);
    EXPECT_THAT(m_capture.Texts(), testing::IsSupersetOf({HasSubstr("往LGC用数据库中设置一个已有数据的时候有问题了"),
                                                          HasSubstr("往LGC用数据库中增加一个已有数据的时候有问题了")}));
    EXPECT_EQ(m_db->DoGetLgcCounterInfo("kept", false).nCount, 12);
    EXPECT_EQ(m_db->DoGetLgcCounterInfo("refused", false).nState, 3);
    g_DataBaseBackgroundThread.Start(true, 0);
}

TEST_F(LgcCounterTest, TheRefreshAgeIsReadOncePerName)
{
    m_age = "900";
    EXPECT_EQ(m_db->GetLgcRefreshTime("o'k"), 0u);
    EXPECT_EQ(m_db->GetLgcRefreshTime("o'k"), 0u);  // pending: not asked again
    Drain();
    EXPECT_THAT(
        Statements(),
        ElementsAre("SELECT strData FROM t_cfg WHERE strName = ? AND strSection = ?; [o'k] [lgc_refresh_time]"));
    EXPECT_EQ(m_db->GetLgcRefreshTime("o'k"), 900u);
    // A failed read forgets the name: the next call asks again.
    m_journal.preparedAnswer = -1;
    EXPECT_EQ(m_db->GetLgcRefreshTime("other"), 0u);
    Drain();
    EXPECT_EQ(m_db->GetLgcRefreshTime("other"), 0u);
    Drain();
    EXPECT_EQ(Statements().size(), 2u);
}
}  // namespace
