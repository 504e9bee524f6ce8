#include "client/tasks/GameTaskBaseMng.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "win32/clock.h"
#include "win32ui/window.h"

namespace
{
// Records what happens to it in a shared log; the main thread reads the log only after the
// worker has handed the task back.
struct LoggedTask : SGameTaskEvent
{
    LoggedTask(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    ~LoggedTask() override { log->push_back(name + " deleted"); }
    void Run() override { log->push_back(name + " run"); }
    void OnCancelled() override { log->push_back(name + " cancelled"); }
    void OnFinished() override { log->push_back(name + " finished"); }

    std::vector<std::string>* log;
    std::string name;
};

// Releases (deletes) its tasks like the program's manager, with a stopped flag of its own.
class TestTaskMng : public CGameTaskBaseMng
{
public:
    ~TestTaskMng() override { StopAndDrain(); }
    void ReleaseTask(SGameTaskEvent* task) override
    {
        ++released;
        delete task;
    }
    int released = 0;
};

// A task whose run waits until the test lets it go.
struct GateTask : SGameTaskEvent
{
    void Run() override
    {
        started.set_value();
        release.get_future().wait();
        if (returnedDuringRun) *returnedDuringRun = cancelReturned->load() != 0;
    }
    void OnCancelled() override { ++*cancelled; }
    void OnFinished() override { ++*finished; }

    std::promise<void> started;
    std::promise<void> release;
    std::atomic<int>* cancelReturned = nullptr;
    int* cancelled = nullptr;
    int* finished = nullptr;
    bool* returnedDuringRun = nullptr;
};
}  // namespace

TEST(GameTaskBaseMng, TasksRunInOrderOnAPassAndFinishAtTheNextPump)
{
    std::vector<std::string> log;
    TestTaskMng mng;
    EXPECT_EQ(1, mng.IsWorkerStopped());
    ASSERT_EQ(0, mng.Submit(new LoggedTask(&log, "a"), 0, 1));
    ASSERT_EQ(0, mng.Submit(new LoggedTask(&log, "b"), 0, 1));
    EXPECT_EQ(2u, mng.GetTaskCount());

    mng.Pump(0);  // handed to the worker's list, no thread started
    EXPECT_EQ(1, mng.IsWorkerStopped());
    EXPECT_TRUE(log.empty());

    CGameTaskBaseMng::SWorkerState state;
    EXPECT_EQ(1, mng.WorkerPass(state));  // ran both, the list is empty: sleep
    EXPECT_EQ((std::vector<std::string>{"a run", "b run"}), log);
    EXPECT_EQ(2u, mng.GetTaskCount());
    mng.Pump(0);
    EXPECT_EQ((std::vector<std::string>{"a run", "b run", "a finished", "a deleted", "b finished", "b deleted"}), log);
    EXPECT_EQ(0u, mng.GetTaskCount());
    EXPECT_EQ(2, mng.released);
}

TEST(GameTaskBaseMng, TheWorkerEndsAfterTenPassesWithNineSleeps)
{
    std::vector<std::string> log;
    TestTaskMng mng;
    ASSERT_EQ(0, mng.Submit(new LoggedTask(&log, "a"), 0, 1));
    mng.Pump(0);
    CGameTaskBaseMng::SWorkerState state;
    int passes = 0, sleeps = 0;
    while (state.keepRunning == 1)
    {
        const int result = mng.WorkerPass(state);
        ASSERT_GE(result, 0);
        ++passes;
        sleeps += result;
    }
    EXPECT_EQ(10, passes);  // the pass that ran the task counts
    EXPECT_EQ(9, sleeps);
    mng.WorkerEnd(state);
    EXPECT_EQ(1, mng.IsWorkerStopped());
    mng.Pump(0);
    EXPECT_EQ(0u, mng.GetTaskCount());
}

TEST(GameTaskBaseMng, CancelMatchesOwnerOrRecordsWithoutOwnerAndNeverFinishes)
{
    std::vector<std::string> log;
    TestTaskMng mng;
    mng.Submit(new LoggedTask(&log, "own1"), 0, 1);
    mng.Submit(new LoggedTask(&log, "own2"), 0, 2);
    mng.Submit(new LoggedTask(&log, "none"), 0, -1);
    mng.Pump(0);  // all three in the worker's input list
    mng.Submit(new LoggedTask(&log, "later1"), 0, 1);
    mng.Cancel(1, 1);  // the submitted list is kept
    EXPECT_EQ((std::vector<std::string>{"own1 cancelled", "own1 deleted", "none cancelled", "none deleted"}), log);
    EXPECT_EQ(2u, mng.GetTaskCount());
    log.clear();

    // A task the worker ran but the main thread has not finished is cancelled, not finished.
    mng.Pump(0);
    CGameTaskBaseMng::SWorkerState state;
    mng.WorkerPass(state);
    EXPECT_EQ((std::vector<std::string>{"own2 run", "later1 run"}), log);
    mng.Cancel(1, 0);
    mng.Pump(0);
    EXPECT_EQ((std::vector<std::string>{"own2 run", "later1 run", "later1 cancelled", "later1 deleted", "own2 finished",
                                        "own2 deleted"}),
              log);
    EXPECT_EQ(0u, mng.GetTaskCount());
    mng.Cancel(1, 0);  // nothing counted: nothing to do

    // Without keep, the submitted list is cancelled too.
    log.clear();
    mng.Submit(new LoggedTask(&log, "queued"), 0, 1);
    mng.Cancel(1, 0);
    EXPECT_EQ((std::vector<std::string>{"queued cancelled", "queued deleted"}), log);
}

TEST(GameTaskBaseMng, AWorkerThreadRunsTasksAndEndsByItself)
{
    plat::TestClock clock;  // the worker's sleeps move the frozen clock
    std::vector<std::string> log;
    TestTaskMng mng;
    mng.Submit(new LoggedTask(&log, "a"), 0, 1);
    const ULONGLONG before = GetTickCount64();
    mng.Pump(1);
    ASSERT_EQ(1, mng.WaitForWorker(20000));
    EXPECT_EQ(1, mng.IsWorkerStopped());
    EXPECT_EQ(900u, GetTickCount64() - before);  // nine sleeps of 100 ms
    // Finished on this thread by this pump, or already by the first when the worker was quick.
    mng.Pump(0);
    EXPECT_EQ((std::vector<std::string>{"a run", "a finished", "a deleted"}), log);
    mng.Pump(1);  // nothing counted: no worker is started
    EXPECT_EQ(1, mng.IsWorkerStopped());

    // The next pump starts a new worker.
    mng.Submit(new LoggedTask(&log, "b"), 0, 1);
    mng.Pump(1);
    ASSERT_EQ(1, mng.WaitForWorker(20000));
    mng.Pump(0);
    EXPECT_EQ("b deleted", log.back());
}

TEST(GameTaskBaseMng, ACancelWaitsForTheRunningPass)
{
    plat::TestClock clock;
    std::atomic<int> cancelReturned{0};
    int cancelled = 0, finished = 0;
    TestTaskMng mng;
    auto* task = new GateTask;
    task->cancelReturned = &cancelReturned;
    task->cancelled = &cancelled;
    task->finished = &finished;
    bool returnedDuringRun = true;
    task->returnedDuringRun = &returnedDuringRun;
    std::future<void> started = task->started.get_future();
    mng.Submit(task, 0, 1);
    mng.Pump(1);
    started.wait();
    // The cancel comes from another thread while this one holds the task's gate.
    std::thread canceller(
        [&]
        {
            mng.Cancel(1, 1);
            cancelReturned = 1;
        });
    task->release.set_value();
    canceller.join();
    ASSERT_EQ(1, mng.WaitForWorker(20000));
    EXPECT_FALSE(returnedDuringRun);  // the cancel did not return while the task ran
    mng.Pump(0);
    EXPECT_EQ(1, cancelled);
    EXPECT_EQ(0, finished);
    EXPECT_EQ(1, mng.released);
    EXPECT_EQ(0u, mng.GetTaskCount());
}

TEST(GameTaskBaseMng, DestroyingStopsTheWorkerAndCancelsWhatIsLeft)
{
    plat::TestClock clock;
    std::atomic<int> cancelReturned{0};
    int cancelled = 0, finished = 0;
    std::vector<std::string> log;
    {
        TestTaskMng mng;
        auto* gate = new GateTask;
        gate->cancelReturned = &cancelReturned;
        gate->cancelled = &cancelled;
        gate->finished = &finished;
        std::future<void> started = gate->started.get_future();
        mng.Submit(gate, 0, 1);
        mng.Pump(1);
        started.wait();
        mng.Submit(new LoggedTask(&log, "queued"), 0, 1);
        mng.Pump(1);
        gate->release.set_value();
    }
    EXPECT_EQ(1, cancelled);
    EXPECT_EQ(0, finished);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("queued deleted", log.back());
    for (const std::string& line : log) EXPECT_NE("queued finished", line);
}

TEST(GameTaskBaseMng, TheWorkersEndIsPostedToTheNotificationWindow)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "GameTaskNotifyWindow";
    RegisterClassExA(&wc);
    HWND window =
        CreateWindowExA(0, "GameTaskNotifyWindow", "tasks", WS_POPUP, 0, 0, 32, 32, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    MSG msg{};
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
    {
    }
    {
        TestTaskMng mng;
        CGameTaskBaseMng::SWorkerState state;
        mng.WorkerEnd(state);  // no window: nothing posted
        EXPECT_FALSE(PeekMessageA(&msg, window, 1000, 1000, PM_REMOVE));
        mng.SetNotifyWnd(window);
        mng.WorkerEnd(state);
        ASSERT_TRUE(PeekMessageA(&msg, window, 1000, 1000, PM_REMOVE));
        EXPECT_EQ(1000u, msg.message);
        EXPECT_EQ(1, mng.IsWorkerStopped());
    }
    DestroyWindow(window);
    UnregisterClassA("GameTaskNotifyWindow", nullptr);
}
