// The task AI: adding tasks, the pass over the task list and the pending tasks.
#include "ai/TaskAI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A task whose start and progress the test scripts; it logs what happens to it.
class ScriptTask : public tai::CTaskBase
{
public:
    ScriptTask(std::string name, std::vector<std::string>* log, int type = 0, int flags = 1)
        : CTaskBase(type, flags), m_name(std::move(name)), m_log(log)
    {
    }
    ~ScriptTask() override { m_log->push_back("~" + m_name); }
    bool Execute() override
    {
        m_log->push_back("run " + m_name);
        return starts;
    }
    void Update() override
    {
        m_log->push_back("update " + m_name);
        if (next >= 0) m_nState = next;
    }
    bool starts = true;
    int next = -1;  // the state Update sets; -1 keeps it

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

class IdleCountingAI : public tai::CTaskAI
{
public:
    void OnIdle() override { ++idles; }
    int idles = 0;
};
}  // namespace

TEST(TaskAI, SameTaskInEitherListIsDeletedAndAnswersOne)
{
    std::vector<std::string> log;
    IdleCountingAI ai;
    auto* first = new ScriptTask("a", &log, 1, 2);
    EXPECT_EQ(ai.AddTask(first), tai::ATR_ADDED);
    EXPECT_EQ(first->GetOwner(), &ai);
    EXPECT_EQ(ai.AddTask(new ScriptTask("b", &log, 1, 2)), tai::ATR_SAME_EXISTED);  // pending
    EXPECT_EQ(log, std::vector<std::string>{"~b"});
    EXPECT_EQ(ai.GetTaskCount(), 0);  // pending tasks are not counted
    ai.OnLogic();
    EXPECT_EQ(ai.GetTaskCount(), 1);
    EXPECT_EQ(ai.AddTask(new ScriptTask("c", &log, 1, 2)), tai::ATR_SAME_EXISTED);  // in the task list
    EXPECT_EQ(ai.AddTask(new ScriptTask("d", &log, 1, 1)), tai::ATR_ADDED);         // other flags
    EXPECT_EQ(ai.FindTask(1), first);
    EXPECT_EQ(ai.FindTask(7), nullptr);
    ai.ClearTask();
    EXPECT_EQ(ai.GetTaskCount(), 0);
    EXPECT_EQ(ai.FindTask(1), nullptr);
    EXPECT_EQ(ai.GetCurTask(), nullptr);
}

TEST(TaskAI, PassStartsTheFrontTaskAndARunningOneHoldsTheRestBack)
{
    std::vector<std::string> log;
    IdleCountingAI ai;
    auto* a = new ScriptTask("a", &log, 0);
    auto* b = new ScriptTask("b", &log, 1);
    ai.AddTask(a);
    ai.AddTask(b);
    ai.OnLogic();  // nothing in the task list yet: idle, then the tasks join
    EXPECT_EQ(ai.idles, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ai.GetTaskCount(), 2);

    ai.OnLogic();
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "run a"}));
    EXPECT_EQ(a->GetState(), tai::TS_RUNNING);
    EXPECT_EQ(ai.GetCurTask(), a);
    log.clear();
    ai.OnLogic();  // running: the pass ends at a
    EXPECT_EQ(log, std::vector<std::string>{"update a"});
    EXPECT_EQ(ai.idles, 1);

    // Done: removed, the current task cleared, and b refused: done too, removed next pass.
    a->next = tai::TS_DONE;
    b->starts = false;
    log.clear();
    ai.OnLogic();
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "~a", "update b", "run b"}));
    EXPECT_EQ(ai.GetCurTask(), nullptr);
    EXPECT_EQ(b->GetState(), tai::TS_DONE);
    log.clear();
    ai.OnLogic();
    EXPECT_EQ(ai.idles, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"update b", "~b"}));
    EXPECT_EQ(ai.GetTaskCount(), 0);
}

TEST(TaskAI, PausedPersistentTaskStaysAndAStartingOneEndsTheRunningTaskBehindIt)
{
    std::vector<std::string> log;
    IdleCountingAI ai;
    auto* keep = new ScriptTask("keep", &log, 1, 2);
    auto* once = new ScriptTask("once", &log, 2, 1);
    auto* work = new ScriptTask("work", &log, 3, 1);
    ai.AddTask(keep);
    ai.AddTask(once);
    ai.AddTask(work);
    ai.OnLogic();
    keep->next = tai::TS_PAUSED;
    once->next = tai::TS_PAUSED;
    log.clear();
    ai.OnLogic();  // keep pauses and stays, once pauses and goes, work starts
    EXPECT_EQ(log, (std::vector<std::string>{"update keep", "update once", "~once", "update work", "run work"}));
    EXPECT_EQ(ai.GetTaskCount(), 2);
    EXPECT_EQ(work->GetState(), tai::TS_RUNNING);

    // The paused task is set back to ready before its update; starting, it ends work.
    keep->next = -1;
    log.clear();
    ai.OnLogic();
    EXPECT_EQ(log, (std::vector<std::string>{"update keep", "run keep"}));
    EXPECT_EQ(keep->GetState(), tai::TS_RUNNING);
    EXPECT_EQ(work->GetState(), tai::TS_DONE);
    EXPECT_EQ(ai.GetCurTask(), keep);
}
