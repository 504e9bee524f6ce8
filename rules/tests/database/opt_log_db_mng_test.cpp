// The operation-log manager over a recording driver: the day's table before its first
// record, records bound (never written into the statement), cut names and comments, the
// blocking initialisation and the operator manager's forwarders.
#include "rules/database/OptLogDBMng.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "recording_db.h"
#include "recording_host.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/BackgroundThread.h"
#include "testing/base/error_log_capture.h"
#include "win32/sync.h"

namespace
{
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

std::string OptLogTodayPrefix()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char prefix[16] = {};
    std::strftime(prefix, sizeof(prefix), "%Y_%m_%d_", &local);
    return prefix;
}

const void* OptLogSignalRun(const void* data)
{
    SetEvent(const_cast<void*>(data));
    return nullptr;
}

class OptLogDBMngTest : public testing::Test
{
protected:
    OptLogDBMngTest()
    {
        EXPECT_EQ(m_tasks.Build(0, 0), S_OK);
        g_DataBaseBackgroundThread.Start(true, 0);
    }
    ~OptLogDBMngTest() override { g_DataBaseBackgroundThread.Stop(0, 0); }

    // Runs everything pushed so far, then the finish steps.
    void Drain()
    {
        HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ASSERT_EQ(m_tasks.PushTask(SSrvAsyncTask{1, &OptLogSignalRun, done, nullptr}, 1), S_OK);
        EXPECT_EQ(WaitForSingleObject(done, 10000), WAIT_OBJECT_0);
        CloseHandle(done);
        m_tasks.LogicFrame();
    }
    std::vector<std::string> Logged() { return m_capture.Texts(); }

    kvtest::ErrorLogCapture m_capture;
    CServerAsyncTaskManager m_tasks;
    kvtest::DBJournal m_journal;
    COptLogDBMng m_mng{"optlog", new kvtest::RecordingDB(m_journal), CDataBaseContainer::OWNS_DRIVER};
};

TEST(OptLogDBMngNames, TheDateTextGivesItsYear)
{
    struct Case
    {
        const char* text;
        unsigned year;
    };
    const Case cases[] = {{"2025-12-13", 2025}, {"1999-01-02 10:00:00", 1999}, {"20", 20}, {"", 0}, {nullptr, 0}};
    for (const Case& c : cases) EXPECT_EQ(COptLogDBMng::ChangeTimeFormat(c.text), c.year) << (c.text ? c.text : "null");

    COptLogDBMng mng(std::string("base"), nullptr, 0);
    mng.SetTableBaseName(nullptr);
    EXPECT_STREQ(static_cast<const char*>(mng), "base");
    mng.SetTableBaseName("other");
    EXPECT_EQ(static_cast<std::string>(mng), "other");
    EXPECT_EQ(mng.GetTableDay(), 0);
}

TEST_F(OptLogDBMngTest, TheDaysTableComesFirstAndRecordsAreBoundAsTheyStand)
{
    const std::u16string longName(25, u'名');
    const std::string comment(250, 'c');
    EXPECT_EQ(m_mng.OutputOptLog(40001, 3, 77, u"o'k\\", 88, longName.c_str(), comment.c_str()), 0);
    EXPECT_EQ(m_mng.OutputOptLog(40002, 0, 1, nullptr, 2, u"", nullptr), 0);
    Drain();

    const std::string table = OptLogTodayPrefix() + "optlog";
    const std::vector<std::string> calls = m_journal.Calls();
    ASSERT_EQ(calls.size(), 1u);  // one table for the day
    EXPECT_THAT(calls[0],
                testing::StartsWith(" CREATE TABLE IF NOT EXISTS " + table + " (  nIndex\t\t\t\tINT NOT NULL"));
    EXPECT_STREQ(m_mng.GetTablePrefix(), OptLogTodayPrefix().c_str());

    const auto records = m_journal.Prepared();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_THAT(records[0].statement, testing::StartsWith(" INSERT INTO " + table + "  (nBigType,"));
    EXPECT_EQ(records[0].statement.find('\''), std::string::npos);
    std::string gbkName;
    for (int i = 0; i < 19; ++i) gbkName += "名";
    EXPECT_THAT(records[0].values, ElementsAre("40001", "3", "77", "88", "o'k\\", gbkName, std::string(199, 'c')));
    EXPECT_THAT(records[1].values, ElementsAre("40002", "0", "1", "2", "", "", ""));
    EXPECT_TRUE(Logged().empty());
}

TEST_F(OptLogDBMngTest, FailuresAreLoggedWithTheirStatus)
{
    m_journal.preparedAnswer = -1;
    EXPECT_EQ(m_mng.OutputOptLog(40003, 1, 5, u"a", 6, u"b", "why"), 0);
    Drain();
    const std::vector<std::string> texts = Logged();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Error：  INSERT INTO " + OptLogTodayPrefix() +
                            "optlog  (nBigType, nSmallType, nActivePlayerID, nPassivePlayerID, strActiveName, "
                            "strPassiveName, strComment, tTimeStamp) VALUES  (40003,");
    EXPECT_EQ(texts[1], "Error： 记录日志失败(-1)");

    // A closed gate: the push result, and the finish step says why.
    g_DataBaseBackgroundThread.Stop(0, 0);
    EXPECT_EQ(m_mng.OutputOptLog(40003, 1, 5, u"a", 6, u"b", "why"), CBackgroundThread::RESULT_STOPPED);
    EXPECT_EQ(Logged().back(), "Error： 塞入另外一个线程的请求失败了(4)");
}

TEST_F(OptLogDBMngTest, InitialisationAnswersOnceTheWorkerHasOpenedTheDatabase)
{
    // The finish steps run on another thread while the caller waits: the event is shared, so
    // the command may go first.
    std::atomic<bool> stop{false};
    std::thread pump(
        [&]
        {
            while (!stop)
            {
                m_tasks.LogicFrame();
                std::this_thread::yield();
            }
        });
    EXPECT_EQ(m_mng.IniOptDBMng("db.host", 3306, "u", "p", "logs"), 0);
    stop = true;
    pump.join();
    Drain();
    EXPECT_THAT(m_journal.Calls(),
                ElementsAre("connect db.host:3306 u p", " CREATE DATABASE IF NOT EXISTS logs; ", "open logs"));
    EXPECT_TRUE(Logged().empty());

    // A refused command answers at once.
    g_DataBaseBackgroundThread.Stop(0, 0);
    EXPECT_EQ(m_mng.IniOptDBMng("db.host", 3306, "u", "p", "logs"), -1);
    EXPECT_STREQ(m_mng.GetError(), "初始化日志数据库失败， 提交后台任务的时候失败");
}

// The one test that waits out the 15-second limit.
TEST_F(OptLogDBMngTest, AFailedConnectionTimesOutAndIsLogged)
{
    m_journal.connectAnswer = 2003;
    EXPECT_EQ(m_mng.IniOptDBMng("nowhere", 3306, "u", "p", "logs"), 2);
    EXPECT_EQ(m_mng.GetErrno(), 2);
    EXPECT_STREQ(m_mng.GetError(), "日志数据库初始化失败， 等待后台返回时候超时");
    Drain();
    EXPECT_THAT(Logged(), Contains("Error： 连接数据库操作失败[2003:](no such host)"));
    EXPECT_THAT(m_journal.Calls(), ElementsAre("connect nowhere:3306 u p"));
}

TEST(OptLogDBMngOwner, ASecondCreationExchangesTheOwnedDriverAndResetsItsFlag)
{
    kvtest::RecordingHost host;
    CKVOperatorMng* mng = host.GetKVOperatorMng();
    kvtest::DBJournal first;
    kvtest::DBJournal second;
    EXPECT_EQ(mng->CreateOptDBMng(new kvtest::RecordingDB(first), 5, "optlog"), nullptr);
    EXPECT_EQ(first.flags, 5u);
    EXPECT_EQ(mng->CreateOptDBMng(new kvtest::RecordingDB(second), 9, "ignored"), nullptr);
    EXPECT_TRUE(first.deleted);
    EXPECT_EQ(second.flags, 9u);
    EXPECT_STREQ(mng->GetOptLogDBMng()->GetTableBaseName(), "optlog");
}
}  // namespace
