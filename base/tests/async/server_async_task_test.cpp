#include "base/async/ServerAsyncTaskManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/time/TimeMonitor.h"
#include "kelmor/Kelmor.h"
#include "testing/base/error_log_capture.h"
#include "win32/clock.h"
#include "win32/system.h"
#include "win32/thread.h"

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Ne;
using ::testing::StartsWith;

namespace
{
constexpr DWORD kWaitMs = 10000;  // bound of every wait: a broken manager fails, never hangs

// The manager with its inside open to the tests.
class TestMng : public CServerAsyncTaskManager
{
public:
    HANDLE Worker() const { return m_hWorkerThread; }
    int Running() const { return m_bRunning; }
    size_t SharedTasks()
    {
        plat::CriticalSectionGuard guard(m_csTask);
        return m_TaskList.size();
    }
    // The worker quits on its own (as after a failed wait); the manager still counts it running.
    void EndWorker()
    {
        SetEvent(m_hEvents[EVENT_QUIT]);
        WaitForSingleObject(m_hWorkerThread, INFINITE);
    }
    bool QuitPending() { return WaitForSingleObject(m_hEvents[EVENT_QUIT], 0) == WAIT_OBJECT_0; }
    // True while another thread holds the thread lock (Build, Release, the rebuild check).
    bool ThreadLockBusy()
    {
        if (!TryEnterCriticalSection(&m_csThread)) return true;
        LeaveCriticalSection(&m_csThread);
        return false;
    }
    static void SetTryCount(int32_t count) { m_nThreadTryCount = count; }
    static int32_t TryCount() { return m_nThreadTryCount; }
};

struct Event
{
    HANDLE h = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~Event() { CloseHandle(h); }
    void Set() { SetEvent(h); }
    bool Wait() { return WaitForSingleObject(h, kWaitMs) == WAIT_OBJECT_0; }
};

// What the run and finish functions saw.
struct Recorder
{
    std::mutex lock;
    std::vector<int> runs;
    std::vector<DWORD> runThreads;
    std::vector<size_t> sharedAtRun;  // tasks waiting in the shared list when each ran
    std::vector<int> finishes;
    std::vector<DWORD> finishThreads;
    TestMng* mng = nullptr;
};

struct Job
{
    int id = 0;
    Recorder* rec = nullptr;
    Event* started = nullptr;  // set when the run starts
    Event* gate = nullptr;     // the run waits for it
    DWORD advanceMs = 0;       // test-clock time the run takes
};

const void* RunJob(const void* data)
{
    const Job* job = static_cast<const Job*>(data);
    if (job->started) job->started->Set();
    if (job->gate) job->gate->Wait();
    if (job->advanceMs) plat::AdvanceClock(job->advanceMs);
    Recorder& rec = *job->rec;
    const size_t shared = rec.mng ? rec.mng->SharedTasks() : 0;
    std::lock_guard<std::mutex> guard(rec.lock);
    rec.runs.push_back(job->id);
    rec.runThreads.push_back(GetCurrentThreadId());
    rec.sharedAtRun.push_back(shared);
    return job;  // the result is the job: the finish function reads its id
}

void FinishJob(const void* result)
{
    const Job* job = static_cast<const Job*>(result);
    std::lock_guard<std::mutex> guard(job->rec->lock);
    job->rec->finishes.push_back(job->id);
    job->rec->finishThreads.push_back(GetCurrentThreadId());
}

SSrvAsyncTask Task(const Job& job, bool finish = true, int critical = 0)
{
    return SSrvAsyncTask{critical, &RunJob, &job, finish ? &FinishJob : nullptr};
}

const void* SignalRun(const void* data)
{
    static_cast<Event*>(const_cast<void*>(data))->Set();
    return nullptr;
}

// A critical task without result that signals when the worker reaches it.
SSrvAsyncTask Fence(Event& done)
{
    return SSrvAsyncTask{1, &SignalRun, &done, nullptr};
}

DWORD TagBlocks()
{
    SKMTagUsage usage{};
    KM_GetTagUsage(CServerAsyncTaskManager::ALLOC_TAG, &usage);
    return usage.dwCurBlocks;
}

class ServerAsyncTask : public ::testing::Test
{
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
    static void ResetGlobals()
    {
        TestMng::SetTryCount(0);
        CServerAsyncTaskManager::m_nAsyncThreadErrorType = 0;
        CServerAsyncTaskManager::m_nMaxThreadTryTimes = 8;
    }

    // "line|message" of the manager's reports.
    std::vector<std::string> Reports()
    {
        std::vector<std::string> out;
        for (const std::string& line : capture.Lines())
        {
            const auto cols = kvtest::SplitColumns(line);
            if (cols.size() > 6 && cols[5] == "ServerAsyncTaskManager") out.push_back(cols[6] + "|" + cols[0]);
        }
        return out;
    }

    void PushFenceAndWait(TestMng& mng)
    {
        Event done;
        ASSERT_EQ(mng.PushTask(Fence(done), 1), S_OK);
        ASSERT_TRUE(done.Wait());
    }

    kvtest::ErrorLogCapture capture;
    Recorder rec;
};

const std::string kRebuilt = "146|Error： CServerAsyncTaskManager线程已经挂掉了!重新尝试建立线程!";

std::string ShutdownReport(int count)
{
    return "161|Error： CServerAsyncTaskManager线程已经挂掉了<" + std::to_string(count) + ">次!关闭服务器!";
}
}  // namespace

TEST_F(ServerAsyncTask, RunsOnTheWorkerInOrderAndFinishesInLogicFrame)
{
    TestMng mng;  // never built: the first push builds the worker
    EXPECT_EQ(CServerAsyncTaskManager::GetMng(), &mng);
    EXPECT_EQ(mng.GetMaxNumBufferingResults(), 0u);
    const Job jobs[] = {{1, &rec}, {2, &rec}, {3, &rec}, {4, &rec}};
    EXPECT_EQ(mng.PushTask(Task(jobs[0]), 0), S_OK);
    EXPECT_EQ(CServerAsyncTaskManager::m_nAsyncThreadErrorType, 1);
    EXPECT_EQ(TestMng::TryCount(), 1);
    EXPECT_EQ(mng.PushTask(Task(jobs[1], false), 1), S_OK);  // no finish function: no result
    EXPECT_EQ(mng.PushTask(Task(jobs[2]), 0), S_OK);
    EXPECT_EQ(mng.PushTask(Task(jobs[3]), 1), S_OK);
    PushFenceAndWait(mng);

    const DWORD main = GetCurrentThreadId();
    EXPECT_THAT(rec.runs, ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(rec.runThreads, Each(Ne(main)));
    EXPECT_THAT(rec.runThreads, Each(rec.runThreads[0]));
    EXPECT_TRUE(rec.finishes.empty());

    const auto& frames = CTimeMonitor::m_aTimeNode[TMT_ASYNC_TASK_LOGIC_FRAME].dwCount;
    const DWORD spans = frames.load();
    mng.LogicFrame();
    EXPECT_THAT(rec.finishes, ElementsAre(1, 3, 4));
    EXPECT_THAT(rec.finishThreads, Each(main));
    EXPECT_EQ(frames.load(), spans + 1);
    mng.LogicFrame();  // nothing finished: returns before its time guard
    EXPECT_EQ(frames.load(), spans + 1);
    EXPECT_EQ(rec.finishes.size(), 3u);

    char banner[128];
    std::snprintf(banner, sizeof banner, "************* SvrAsyncThreadFunc id %x(%d) *************\n",
                  rec.runThreads[0], static_cast<int>(rec.runThreads[0]));
    EXPECT_THAT(plat::DebugOutput(), Contains(std::string(banner)));
    EXPECT_THAT(Reports(), ElementsAre(kRebuilt));
}

TEST_F(ServerAsyncTask, FullListRefusesTasksThatAreNotCritical)
{
    TestMng mng;
    ASSERT_EQ(mng.Build(0, 0), S_OK);
    Event started, gate;
    Job blocker{0, &rec, &started, &gate};
    ASSERT_EQ(mng.PushTask(Task(blocker, false), 1), S_OK);
    ASSERT_TRUE(started.Wait());

    const DWORD blocks = TagBlocks();
    const Job queued{1, &rec};
    for (int i = 0; i < 8193; ++i) ASSERT_EQ(mng.PushTask(Task(queued), i % 2), S_OK);
    EXPECT_GE(TagBlocks(), blocks + 8193);  // list nodes come from the tagged allocator
    const Job dropped{2, &rec}, kept{3, &rec};
    EXPECT_EQ(mng.PushTask(Task(dropped), 1), E_FAIL);
    EXPECT_EQ(mng.PushTask(Task(kept, true, 1), 1), S_OK);
    gate.Set();
    PushFenceAndWait(mng);

    EXPECT_EQ(rec.runs.size(), 1u + 8193u + 1u);
    EXPECT_EQ(std::count(rec.runs.begin(), rec.runs.end(), 2), 0);
    EXPECT_EQ(rec.runs.back(), 3);
    mng.LogicFrame();
    EXPECT_EQ(rec.finishes.size(), 8194u);
    EXPECT_THAT(Reports(), ElementsAre("170|Error： CServerAsyncTaskManager长度超常m_TaskList,<8193>,丢弃1个不关键任务",
                                       "409|Error： CServerAsyncTaskManager长度超常m_ResultList,<8193>",
                                       "409|Error： CServerAsyncTaskManager长度超常m_ResultList,<8194>"));
}

TEST_F(ServerAsyncTask, RebuildsAnEndedWorkerAndLeavesNoQuitBehind)
{
    TestMng mng;
    ASSERT_EQ(mng.Build(0, 0), S_OK);
    EXPECT_EQ(TestMng::TryCount(), 0);
    mng.EndWorker();

    const Job job{1, &rec};
    EXPECT_EQ(mng.PushTask(Task(job), 1), S_OK);
    EXPECT_EQ(CServerAsyncTaskManager::m_nAsyncThreadErrorType, 1);
    EXPECT_EQ(TestMng::TryCount(), 1);
    PushFenceAndWait(mng);
    EXPECT_THAT(rec.runs, ElementsAre(1));

    // Release of a worker that had already ended: its quit must not stop the next worker.
    mng.EndWorker();
    mng.Release();
    EXPECT_EQ(mng.Worker(), nullptr);
    EXPECT_EQ(mng.Running(), 0);
    EXPECT_FALSE(mng.QuitPending());
    EXPECT_THAT(Reports(), ElementsAre(kRebuilt));
}

TEST_F(ServerAsyncTask, AfterTheLastRebuildEveryPushReportsAndNoWorkerStarts)
{
    TestMng::SetTryCount(7);
    const Job first{1, &rec}, late1{2, &rec}, late2{3, &rec};
    DWORD blocks = 0;
    {
        TestMng mng;
        blocks = TagBlocks();
        EXPECT_EQ(mng.PushTask(Task(first, false), 1), S_OK);  // the eighth rebuild
        EXPECT_EQ(CServerAsyncTaskManager::m_nAsyncThreadErrorType, 1);
        PushFenceAndWait(mng);
        mng.EndWorker();

        EXPECT_EQ(mng.PushTask(Task(late1), 1), S_OK);
        EXPECT_EQ(CServerAsyncTaskManager::m_nAsyncThreadErrorType, 2);
        EXPECT_EQ(mng.Worker(), nullptr);
        EXPECT_EQ(mng.Running(), 0);
        EXPECT_EQ(mng.PushTask(Task(late2), 0), S_OK);
        EXPECT_EQ(TestMng::TryCount(), 10);
        EXPECT_EQ(mng.SharedTasks(), 2u);
        EXPECT_EQ(TagBlocks(), blocks + 2);
    }
    EXPECT_EQ(TagBlocks(), blocks);  // dropped unrun with the manager
    EXPECT_THAT(rec.runs, ElementsAre(1));
    EXPECT_TRUE(rec.finishes.empty());
    EXPECT_THAT(Reports(), ElementsAre(kRebuilt, ShutdownReport(8), ShutdownReport(9)));
}

TEST_F(ServerAsyncTask, LongBatchTakesInTasksQueuedMeanwhileAndReportsOnce)
{
    plat::TestClock clock;
    TestMng mng;
    rec.mng = &mng;
    ASSERT_EQ(mng.Build(0, 0), S_OK);

    // Ten tasks reach the worker as one batch; the first takes 17 s.
    Event holdStarted, hold, slowStarted, slow;
    Job holder{0, &rec, &holdStarted, &hold};
    ASSERT_EQ(mng.PushTask(Task(holder, false), 1), S_OK);
    ASSERT_TRUE(holdStarted.Wait());
    std::vector<Job> batch(10);
    for (int i = 0; i < 10; ++i) batch[i] = Job{i + 1, &rec};
    batch[0].started = &slowStarted;
    batch[0].gate = &slow;
    batch[0].advanceMs = 17000;
    for (const Job& job : batch) ASSERT_EQ(mng.PushTask(Task(job, false), 1), S_OK);
    hold.Set();
    ASSERT_TRUE(slowStarted.Wait());

    const Job late1{11, &rec}, late2{12, &rec};
    ASSERT_EQ(mng.PushTask(Task(late1, false), 1), S_OK);
    ASSERT_EQ(mng.PushTask(Task(late2, false), 1), S_OK);
    Event done;
    ASSERT_EQ(mng.PushTask(Fence(done), 1), S_OK);
    slow.Set();
    ASSERT_TRUE(done.Wait());

    EXPECT_THAT(rec.runs, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    EXPECT_EQ(rec.sharedAtRun[1], 3u);  // the slow task ends with three tasks waiting...
    for (size_t i = 2; i < rec.sharedAtRun.size(); ++i) EXPECT_EQ(rec.sharedAtRun[i], 0u) << i;  // ...taken in
    EXPECT_THAT(Reports(), ElementsAre("372|Error： CServerAsyncTaskManager::Work()处理TaskList达17000豪秒"));
}

namespace
{
struct BusyJob
{
    Event* started;
    kvtest::ErrorLogCapture* capture;
    bool finished = false;
};

bool ReleaseReported(kvtest::ErrorLogCapture& capture)
{
    for (const std::string& line : capture.Lines())
    {
        const auto cols = kvtest::SplitColumns(line);
        if (cols.size() > 6 && cols[5] == "ServerAsyncTaskManager" && cols[6] == "100") return true;
    }
    return false;
}

// Busy until Release has reported it; Sleep moves the frozen test clock on.
const void* RunBusy(const void* data)
{
    auto* job = static_cast<BusyJob*>(const_cast<void*>(data));
    job->started->Set();
    for (int i = 0; i < 2000 && !ReleaseReported(*job->capture); ++i) Sleep(100);
    job->finished = true;
    return nullptr;
}
}  // namespace

TEST_F(ServerAsyncTask, ReleaseReportsABusyWorkerAndWaitsForIt)
{
    plat::TestClock clock;
    TestMng mng;
    ASSERT_EQ(mng.Build(0, 0), S_OK);
    Event started;
    BusyJob busy{&started, &capture};
    ASSERT_EQ(mng.PushTask(SSrvAsyncTask{0, &RunBusy, &busy, nullptr}, 1), S_OK);
    ASSERT_TRUE(started.Wait());
    mng.Release();
    EXPECT_TRUE(busy.finished);
    EXPECT_EQ(mng.Worker(), nullptr);
    EXPECT_EQ(mng.Running(), 0);
    std::vector<std::string> released;
    for (const std::string& r : Reports())
        if (r.starts_with("100|")) released.push_back(r);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_THAT(released[0], StartsWith("100|Error： CServerAsyncTaskManager::Release()工作线程"));
}

TEST_F(ServerAsyncTask, TwoThreadsPushWhileTheWorkerRuns)
{
    TestMng mng;
    ASSERT_EQ(mng.Build(0, 0), S_OK);
    constexpr int kPerThread = 2000;
    std::vector<Job> jobs(2 * kPerThread);
    for (int i = 0; i < 2 * kPerThread; ++i) jobs[i] = Job{i, &rec};
    auto push = [&](int from, int immediate)
    {
        for (int i = from; i < from + kPerThread; ++i) EXPECT_EQ(mng.PushTask(Task(jobs[i]), immediate), S_OK);
    };
    std::thread a(push, 0, 0), b(push, kPerThread, 1);
    a.join();
    b.join();
    PushFenceAndWait(mng);
    mng.LogicFrame();

    ASSERT_EQ(rec.runs.size(), jobs.size());
    int lastA = -1, lastB = kPerThread - 1;
    for (int id : rec.runs)
    {
        int& last = id < kPerThread ? lastA : lastB;
        EXPECT_EQ(id, last + 1);  // each thread's tasks run in its order
        last = id;
    }
    EXPECT_EQ(rec.finishes, rec.runs);
    EXPECT_TRUE(Reports().empty());
}

namespace
{
struct ChainJob
{
    TestMng* mng;
    Job next;
};

// Pushes a follow-up task once Release holds the thread lock and waits for this worker.
const void* RunChain(const void* data)
{
    auto* job = static_cast<ChainJob*>(const_cast<void*>(data));
    for (int i = 0; i < 1000000 && !job->mng->ThreadLockBusy(); ++i) std::this_thread::yield();
    job->mng->PushTask(Task(job->next), 1);
    return nullptr;
}
}  // namespace

TEST_F(ServerAsyncTask, RunFunctionMayPushWhileReleaseWaits)
{
    TestMng mng;
    ASSERT_EQ(mng.Build(0, 0), S_OK);
    ChainJob chain{&mng, Job{7, &rec}};
    ASSERT_EQ(mng.PushTask(SSrvAsyncTask{0, &RunChain, &chain, nullptr}, 1), S_OK);
    mng.Release();  // would never return if the worker's push waited for the thread lock
    EXPECT_EQ(mng.Worker(), nullptr);
    EXPECT_THAT(rec.runs, ElementsAre(7));  // the last Work ran it
    EXPECT_EQ(TestMng::TryCount(), 0);
    EXPECT_TRUE(Reports().empty());
}
