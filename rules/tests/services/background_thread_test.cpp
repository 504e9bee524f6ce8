#include "rules/services/BackgroundThread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "testing/base/error_log_capture.h"
#include "win32/clock.h"
#include "win32/sync.h"
#include "win32/thread.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace
{
constexpr DWORD kWaitMs = 10000;  // bound of every wait: a broken gate fails, never hangs

struct Event
{
    HANDLE h = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~Event() { CloseHandle(h); }
    void Set() { SetEvent(h); }
    bool Wait() { return WaitForSingleObject(h, kWaitMs) == WAIT_OBJECT_0; }
};

// What happened to the commands, in order, with the thread it happened on.
struct Journal
{
    std::mutex lock;
    std::vector<std::string> entries;
    DWORD mainThread = GetCurrentThreadId();

    void Add(const std::string& what)
    {
        std::lock_guard<std::mutex> guard(lock);
        entries.push_back(what + (GetCurrentThreadId() == mainThread ? "@main" : "@worker"));
    }
};

class TestCommand : public CBackgroundThread::CThreadCommandHandle
{
public:
    TestCommand(CBackgroundThread* gate, Journal* journal, int id, std::function<void(TestCommand&)> onPush = {})
        : CThreadCommandHandle(gate, 10000001, 1000), m_pJournal(journal), m_nId(id), m_OnPush(std::move(onPush))
    {
    }
    ~TestCommand() override { m_pJournal->Add("delete " + std::to_string(m_nId)); }

    void OnPush() override
    {
        m_pJournal->Add("push " + std::to_string(m_nId));
        if (m_OnPush) m_OnPush(*this);
    }
    void Execute() override
    {
        m_pJournal->Add("execute " + std::to_string(m_nId));
        SetResult(5);
    }
    void OnFinish() override
    {
        m_pJournal->Add("finish " + std::to_string(m_nId) + " result " + std::to_string(GetResult()));
    }

private:
    Journal* m_pJournal;
    int m_nId;
    std::function<void(TestCommand&)> m_OnPush;
};

const void* SignalRun(const void* data)
{
    static_cast<Event*>(const_cast<void*>(data))->Set();
    return nullptr;
}

const void* Nothing(const void*)
{
    return nullptr;
}

class BackgroundThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(mng.Build(0, 0), S_OK);
        ASSERT_EQ(gate.Start(true, 0), 0);
    }

    // Holds the worker until `release` is set; returns once the worker is held.
    void BlockWorker(Event& release)
    {
        Event started;
        struct Hold
        {
            Event* started;
            Event* release;
        };
        static Hold hold;
        hold = {&started, &release};
        const SSrvAsyncTask task{1,
                                 [](const void* data) -> const void*
                                 {
                                     const Hold* h = static_cast<const Hold*>(data);
                                     h->started->Set();
                                     h->release->Wait();
                                     return nullptr;
                                 },
                                 &hold, nullptr};
        ASSERT_EQ(mng.PushTask(task, 1), S_OK);
        ASSERT_TRUE(started.Wait());
    }

    // Waits until the worker has run everything pushed so far, then delivers the results.
    void Drain()
    {
        Event done;
        ASSERT_EQ(mng.PushTask(SSrvAsyncTask{1, &SignalRun, &done, nullptr}, 1), S_OK);
        ASSERT_TRUE(done.Wait());
        mng.LogicFrame();
    }

    // "line|message" of the gate's reports.
    std::vector<std::string> Reports(const char* source)
    {
        std::vector<std::string> out;
        for (const std::string& line : capture.Lines())
        {
            const auto cols = kvtest::SplitColumns(line);
            if (cols.size() > 6 && cols[5] == source) out.push_back(cols[6] + "|" + cols[0]);
        }
        return out;
    }

    kvtest::ErrorLogCapture capture;
    plat::TestClock clock;
    CServerAsyncTaskManager mng;
    CBackgroundThread gate;
    Journal journal;
};
}  // namespace

TEST_F(BackgroundThreadTest, AcceptedCommandRunsOnTheWorkerAndFinishesInLogicFrame)
{
    CBackgroundThread::CCommandPtr holder(&gate);
    holder.New<TestCommand>(&journal, 1);
    EXPECT_EQ(gate.PushCommand(holder), 0);
    EXPECT_FALSE(holder);  // the task owns it now
    Drain();
    EXPECT_THAT(journal.entries,
                ElementsAre("push 1@main", "execute 1@worker", "finish 1 result 5@main", "delete 1@main"));
    EXPECT_THAT(Reports("BackgroundThread"), IsEmpty());
}

TEST_F(BackgroundThreadTest, RefusalsKeepTheCommandAndFinishItAtOnce)
{
    const struct
    {
        const char* name;
        bool stopped;
        DWORD heldMs;
        int presetResult;
        int expected;
    } cases[] = {
        {"gate stopped", true, 0, 0, 4},
        {"stopped wins over a set result", true, 0, 7, 4},
        {"result already set", false, 0, 6, 6},
        {"held past its deadline", false, 11, 0, 2},
        {"a set result wins over the deadline", false, 20, 8, 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        journal.entries.clear();
        gate.Start(!c.stopped, 0);
        CBackgroundThread::CCommandPtr holder(&gate);
        const int preset = c.presetResult;
        TestCommand* command = holder.New<TestCommand>(&journal, 2,
                                                       [preset](TestCommand& cmd)
                                                       {
                                                           if (preset) cmd.SetResult(preset);
                                                       });
        clock.Advance(c.heldMs);
        EXPECT_EQ(gate.PushCommand(holder), c.expected);
        EXPECT_EQ(holder.get(), command);
        EXPECT_EQ(command->GetResult(), c.expected);
        EXPECT_THAT(journal.entries,
                    ElementsAre("push 2@main", "finish 2 result " + std::to_string(c.expected) + "@main"));
        holder.reset();
        EXPECT_EQ(journal.entries.back(), "delete 2@main");
    }

    journal.entries.clear();
    CBackgroundThread::CCommandPtr empty(&gate);
    EXPECT_EQ(gate.PushCommand(empty), 3);
    EXPECT_THAT(journal.entries, IsEmpty());
}

TEST_F(BackgroundThreadTest, DeadlineIsWrapSafeAndTheLargestNeverExpires)
{
    clock.SetTickCount(0xFFFFFFF8u);  // the deadline wraps past zero
    CBackgroundThread::CCommandPtr wrapped(&gate);
    wrapped.New<TestCommand>(&journal, 1);
    EXPECT_EQ(wrapped->GetDeadline(), 0x2u);
    clock.Advance(4);  // now 0xFFFFFFFC: numerically above the deadline, yet before it
    EXPECT_EQ(gate.PushCommand(wrapped), 0);

    CBackgroundThread::CCommandPtr never(&gate);
    never.New<TestCommand>(
        &journal, 2, [](TestCommand& cmd) { cmd.SetDeadline(CBackgroundThread::CThreadCommandHandle::NEVER_EXPIRES); });
    clock.Advance(0x90000000u);  // far more than half the tick's range
    EXPECT_EQ(gate.PushCommand(never), 0);
    Drain();
    EXPECT_THAT(journal.entries, Contains("finish 1 result 5@main"));
    EXPECT_THAT(journal.entries, Contains("finish 2 result 5@main"));
}

TEST_F(BackgroundThreadTest, DeadlinePassingInTheQueueEndsUnexecuted)
{
    Event release;
    BlockWorker(release);
    CBackgroundThread::CCommandPtr holder(&gate);
    holder.New<TestCommand>(&journal, 3);
    EXPECT_EQ(gate.PushCommand(holder), 0);
    clock.Advance(11);
    release.Set();
    Drain();
    EXPECT_THAT(journal.entries, ElementsAre("push 3@main", "finish 3 result 2@main", "delete 3@main"));
}

TEST_F(BackgroundThreadTest, QueueRefusalIsLoggedAndTheHolderKeepsTheCommand)
{
    Event release;
    BlockWorker(release);
    for (unsigned i = 0; i <= CServerAsyncTaskManager::MAX_LIST_LENGTH; ++i)
        ASSERT_EQ(mng.PushTask(SSrvAsyncTask{0, &Nothing, nullptr, nullptr}, 1), S_OK);

    CBackgroundThread::CCommandPtr holder(&gate);
    TestCommand* command = holder.New<TestCommand>(&journal, 4);
    EXPECT_EQ(gate.PushCommand(holder), 9);
    EXPECT_EQ(holder.get(), command);
    EXPECT_THAT(journal.entries, ElementsAre("push 4@main", "finish 4 result 9@main"));
    EXPECT_THAT(Reports("BackgroundThread"), ElementsAre("225|Error： 后台塞入失败， 添加请求失败"));
    release.Set();
    Drain();
    EXPECT_EQ(journal.entries.size(), 2u);  // it never ran
}

TEST_F(BackgroundThreadTest, OverlongCommandIsReportedByItsMonitor)
{
    {
        TestCommand quick(&gate, &journal, 5);
        clock.Advance(1000);
    }
    EXPECT_THAT(Reports("TimeMonitor"), IsEmpty());
    {
        TestCommand slow(&gate, &journal, 6);
        clock.Advance(1001);
    }
    const auto reports = Reports("TimeMonitor");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], StartsWith("192|Error： 单次记录(10000001:数据库后台操作)DB超时报警(1001/1000)"));

    // Copies take the monitor over: neither the source nor the copy reports.
    {
        TestCommand source(&gate, &journal, 7);
        TestCommand target(&gate, &journal, 8);
        source.SetResult(6);
        TestCommand copy(source);
        target = copy;
        EXPECT_EQ(copy.GetResult(), 6);
        EXPECT_EQ(target.GetResult(), 6);
        EXPECT_EQ(copy.GetOwner(), &gate);
        clock.Advance(5000);
    }
    EXPECT_EQ(Reports("TimeMonitor").size(), 1u);
}

TEST_F(BackgroundThreadTest, HolderMovesAndReleases)
{
    CBackgroundThread::CCommandPtr a(&gate);
    TestCommand* command = a.New<TestCommand>(&journal, 9);
    CBackgroundThread::CCommandPtr b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), command);
    EXPECT_EQ(b.GetThread(), &gate);
    CBackgroundThread::CCommandPtr c(nullptr);
    c = std::move(b);
    EXPECT_EQ(c.GetThread(), &gate);
    TestCommand* out = static_cast<TestCommand*>(c.release());
    EXPECT_FALSE(c);
    EXPECT_TRUE(journal.entries.empty());
    delete out;
    EXPECT_THAT(journal.entries, ElementsAre("delete 9@main"));
}

TEST(DataBaseBackgroundThread, ClosedUntilInitialised)
{
    EXPECT_TRUE(g_DataBaseBackgroundThread.IsStopped());
    EXPECT_EQ(InitDataBaseBackgroundThread(), 0);
    EXPECT_FALSE(g_DataBaseBackgroundThread.IsStopped());
    EXPECT_EQ(g_DataBaseBackgroundThread.Stop(0, 0), 0);
    EXPECT_TRUE(g_DataBaseBackgroundThread.IsStopped());
}
