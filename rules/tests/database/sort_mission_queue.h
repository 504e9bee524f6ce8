#pragma once
// A ranking-mission manager on a recording driver behind a running task worker, installed in
// an operator manager: commands pushed through the manager run, and finish when the test
// drains the queue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "recording_db.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/BackgroundThread.h"
#include "win32/sync.h"

namespace kvtest
{
inline const char* const kSortMissionQueueTables[CSortMissionDBMng::TABLE_COUNT] = {
    "t_week",     "t_last_week",        "t_global",  "t_prize", "t_stamp",
    "t_activity", "t_competition",      "t_counter", "t_rand",  "t_cfg",
    "t_special",  "t_competition_week", "t_honor"};

// DB is CSortMissionDBMng or a test class over it taking (driver, flag, day).
template <class DB = CSortMissionDBMng>
class SortMissionQueue
{
public:
    SortMissionQueue()
    {
        EXPECT_EQ(m_tasks.Build(0, 0), S_OK);
        g_DataBaseBackgroundThread.Start(true, 0);
        db = new DB(new RecordingDB(journal), CDataBaseContainer::OWNS_DRIVER, 0);
        db->SetTableNames("db", kSortMissionQueueTables);
        m_mng.m_pSortMissionDBMng = db;
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
    }
    ~SortMissionQueue()
    {
        Drain();
        g_DataBaseBackgroundThread.Stop(0, 0);
        CKVOperatorMng::m_pKVOperatorMng = nullptr;
    }
    SortMissionQueue(const SortMissionQueue&) = delete;
    SortMissionQueue& operator=(const SortMissionQueue&) = delete;

    // Runs everything queued so far, then the finish steps.
    void Drain()
    {
        HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ASSERT_EQ(m_tasks.PushTask(SSrvAsyncTask{1, &Signal, done, nullptr}, 1), S_OK);
        EXPECT_EQ(WaitForSingleObject(done, 10000), WAIT_OBJECT_0);
        CloseHandle(done);
        m_tasks.LogicFrame();
    }

    DBJournal journal;  // declared first: it outlives the driver

private:
    static const void* Signal(const void* data)
    {
        SetEvent(const_cast<void*>(data));
        return nullptr;
    }

    CServerAsyncTaskManager m_tasks;
    CKVOperatorMng m_mng;  // owns the database manager

public:
    DB* db = nullptr;
};
}  // namespace kvtest
