#include "client/tasks/GameTaskMng.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct ProgramTask : SGameTaskEvent
{
    explicit ProgramTask(std::vector<std::string>* log) : log(log) {}
    ~ProgramTask() override { log->push_back("deleted"); }
    void Run() override { log->push_back("run"); }
    void OnFinished() override { log->push_back("finished"); }
    std::vector<std::string>* log;
};
}  // namespace

TEST(GameTaskMng, TheProgramsManagerIsRegisteredAndDeletesItsTasks)
{
    ASSERT_EQ(&g_GameTaskMng, CGameTaskMng::GetGameTaskMng());
    std::vector<std::string> log;
    g_GameTaskMng.Submit(new ProgramTask(&log), 0, 1);
    g_GameTaskMng.Pump(0);
    CGameTaskBaseMng::SWorkerState state;
    g_GameTaskMng.WorkerPass(state);
    g_GameTaskMng.Pump(0);
    EXPECT_EQ((std::vector<std::string>{"run", "finished", "deleted"}), log);
    EXPECT_EQ(0u, g_GameTaskMng.GetTaskCount());
}
