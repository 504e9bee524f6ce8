// The faction manager over a recording driver: the one manager, its initialisation and
// tables, its faction objects and the creation task.
#include "rules/database/CorpsMng.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "base/async/ServerAsyncTaskManager.h"
#include "recording_db.h"
#include "testing/base/error_log_capture.h"
#include "win32/sync.h"

namespace
{
using testing::ElementsAre;

const void* CorpsSignalRun(const void* data)
{
    SetEvent(const_cast<void*>(data));
    return nullptr;
}

// Detaches (and so deletes) the driver a test gave the process-wide manager.
struct CorpsDriverGuard
{
    ~CorpsDriverGuard() { GetCorpsMng()->SetNewDBPtr(nullptr); }
};

TEST(CorpsMng, InitialisationConnectsThenCreatesTheThreeTables)
{
    CorpsDriverGuard guard;
    CCorpsMng* mng = GetCorpsMng();
    ASSERT_EQ(mng, GetCorpsMng());
    EXPECT_EQ(mng->GetContainerFlag(), CDataBaseContainer::OWNS_DRIVER);
    EXPECT_EQ(mng->GetDatabase(), mng);

    kvtest::ErrorLogCapture capture;
    kvtest::DBJournal refused;
    refused.connectAnswer = 2005;
    EXPECT_FALSE(mng->InitDatabase(new kvtest::RecordingDB(refused), "h", 1, "u", "p", "zone"));
    EXPECT_THAT(refused.Calls(), ElementsAre("connect h:1 u p"));
    EXPECT_EQ(refused.flags, 28u);
    EXPECT_THAT(capture.Texts(), ElementsAre("Error： no such host:2005"));

    kvtest::DBJournal journal;
    const std::time_t before = std::time(nullptr);
    EXPECT_TRUE(mng->InitDatabase(new kvtest::RecordingDB(journal), "h", 1, "u", "p", "zone"));
    EXPECT_TRUE(refused.deleted);
    const std::vector<std::string> calls = journal.Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1], "open zone");
    EXPECT_EQ(calls[2].substr(0, 110),
              std::string(" CREATE TABLE IF NOT EXISTS t_faction(  F_FactionID int not null,  F_HostID int not null,  "
                          "F_NationID Int not null,  ")
                  .substr(0, 110));
    EXPECT_NE(calls[2].find("PRIMARY KEY(F_FactionID),  UNIQUE KEY(F_HostID)  ); "), std::string::npos);
    // The default login time is the local time without leading zeros.
    std::tm local{};
    localtime_r(&before, &local);
    const std::string day = "DEFAULT '" + std::to_string(local.tm_year + 1900) + "-" +
                            std::to_string(local.tm_mon + 1) + "-" + std::to_string(local.tm_mday) + " ";
    EXPECT_NE(calls[3].find(" CREATE TABLE IF NOT EXISTS t_member("), std::string::npos);
    EXPECT_NE(calls[3].find(day), std::string::npos) << calls[3];
    EXPECT_EQ(calls[4],
              " CREATE TABLE IF NOT EXISTS t_rankname(  F_ID INT NOT NULL AUTO_INCREMENT, F_FactionID int "
              "not null,  F_RankName CHAR(20) NOT NULL,  KEY(F_FactionID),  INDEX (F_ID) ); ");
}

TEST(CorpsMng, FactionObjectsExistOnlyForHeldRecords)
{
    CCorpsMng* mng = GetCorpsMng();
    EXPECT_EQ(mng->GetCorps(4711), nullptr);
    corps::SCorpsInfo info;
    info.dwValue0 = 4711;
    info.strName = u"团";
    info.vecValues = {1, 2};
    mng->GetCorpsInfoMap()[4711] = info;
    CCorps* corps = mng->GetCorps(4711);
    ASSERT_NE(corps, nullptr);
    EXPECT_EQ(mng->GetCorps(4711), corps);
    EXPECT_EQ(corps->GetCorpsInfo().strName, u"团");
    EXPECT_EQ(corps->GetCorpsInfo().vecValues, (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(mng->ReadCorpsList());
    mng->GetCorpsInfoMap().erase(4711);
}

TEST(CorpsMng, CreationIsQueuedAndOnlyLooksUpTheHostsFaction)
{
    CorpsDriverGuard guard;
    kvtest::DBJournal journal;
    GetCorpsMng()->SetNewDBPtr(new kvtest::RecordingDB(journal));
    {
        // Without a task manager the task is refused.
        ASSERT_EQ(CServerAsyncTaskManager::GetMng(), nullptr);
        EXPECT_EQ(GetCorpsMng()->BeginCreateCorps(42, u"哈哈"), corps::OPERATE_REFUSED);
    }
    CServerAsyncTaskManager tasks;
    ASSERT_EQ(tasks.Build(0, 0), S_OK);
    EXPECT_EQ(GetCorpsMng()->BeginCreateCorps(42, u"哈哈"), corps::OPERATE_QUEUED);
    EXPECT_EQ(GetCorpsMng()->BeginCreateCorps(42, nullptr), corps::OPERATE_QUEUED);  // again: still queued
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_EQ(tasks.PushTask(SSrvAsyncTask{1, &CorpsSignalRun, done, nullptr}, 1), S_OK);
    EXPECT_EQ(WaitForSingleObject(done, 10000), WAIT_OBJECT_0);
    CloseHandle(done);
    tasks.LogicFrame();
    EXPECT_THAT(journal.Calls(), ElementsAre("select F_FactionID from t_faction where F_HostID = 42",
                                             "select F_FactionID from t_faction where F_HostID = 42"));
}
}  // namespace
