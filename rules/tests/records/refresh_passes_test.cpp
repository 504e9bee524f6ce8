// The refresh manager's passes: which classes run when, the task queue through start, reset
// and pause, the host messages of the second pass and the object-list watch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/async/ServerAsyncTaskManager.h"
#include "base/time/GameClock.h"
#include "recording_host.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/records/KVRefreshMng.h"
#include "rules/records/RuleHelpers.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"

namespace
{
class SteppedRefreshMng : public CKVRefreshMng
{
public:
    void SetNow(float now) { m_fNow = now; }
};

// Keeps the library's manager registered after a test made its own.
struct RefreshRestore
{
    CKVRefreshMng* saved = GetKVRefreshMng();
    ~RefreshRestore() { CKVRefreshMng::m_pRefreshMng = saved; }
};

class CountingTask : public CKVRefreshMng::CLogicTask
{
public:
    CountingTask(int frequency, int64_t runTime, int& ran, int& gone)
        : CLogicTask(frequency, runTime), m_ran(ran), m_gone(gone)
    {
    }
    ~CountingTask() override { ++m_gone; }
    void DoTask() override { ++m_ran; }

private:
    int& m_ran;
    int& m_gone;
};

// A chat control that records the system broadcasts.
class BroadcastChat : public CKVChatCtrl
{
public:
    void ChatSystemMsg(SBroadcastMessage* message, const char16_t* text, int allPlayers, DWORD) override
    {
        kinds.push_back(message->byType);
        displays.push_back(message->wDisplay);
        texts.emplace_back(text);
        all.push_back(allPlayers);
    }
    std::vector<int> kinds, displays, all;
    std::vector<std::u16string> texts;
};
}  // namespace

TEST(RefreshPasses, ClassesRunWhenTheirPeriodHasPassedAndTheRemainderIsLost)
{
    RefreshRestore restore;
    plat::TestClock clock;
    SteppedRefreshMng mng;
    // Steps of 0.4 s: class 0 (0.5 s) runs at 0.8 and 1.6, class 1 (1 s) at 1.2 and 2.4.
    const float periods[9] = {0.5f, 1, 3, 10, 30, 60, 300, 1800, 3600};
    for (int c = 0; c < 9; ++c) EXPECT_FLOAT_EQ(GetLogicFrequencyPeriod(c), periods[c]);
    std::vector<int> ranAt0;
    std::vector<int> ranAt1;
    int ran0 = 0, ran1 = 0, gone = 0;
    for (int step = 1; step <= 6; ++step)
    {
        const int before0 = ran0, before1 = ran1;
        mng.PushLogicTask(new CountingTask(0, 0, ran0, gone));
        mng.PushLogicTask(new CountingTask(1, 0, ran1, gone));
        mng.SetNow(0.4f * static_cast<float>(step));
        EXPECT_EQ(mng.PassAllLogic(), 1);
        if (ran0 != before0) ranAt0.push_back(step);
        if (ran1 != before1) ranAt1.push_back(step);
    }
    EXPECT_EQ(ranAt0, (std::vector<int>{2, 4, 6}));  // 0.8, 1.6, 2.4
    EXPECT_EQ(ranAt1, (std::vector<int>{3, 6}));     // 1.2, 2.4
}

TEST(RefreshPasses, PassLogicFrameChecksItsArguments)
{
    RefreshRestore restore;
    SteppedRefreshMng mng;
    mng.SetNow(1.0f);
    const struct
    {
        int frequency;
        float fps;
        int result;
    } cases[] = {{9, 10.0f, 0}, {-1, 10.0f, 0}, {0, 0.0f, 0}, {0, -2.0f, 0}, {0, 2.0f, 1}, {0, 2.0f, 0}, {3, 1.0f, 1}};
    for (const auto& c : cases) EXPECT_EQ(mng.PassLogicFrame(c.frequency, c.fps), c.result) << c.frequency;
    EXPECT_FLOAT_EQ(mng.GetElapsed(3), 1.0f);
}

TEST(RefreshPasses, TasksRunInOrderAtTheirClassAndStartResetsTheQueue)
{
    RefreshRestore restore;
    plat::TestClock clock;
    clock.SetTime(1'700'000'000);
    SteppedRefreshMng mng;
    int ran = 0, gone = 0;
    mng.PushLogicTask(new CountingTask(0, 1'700'000'000, ran, gone));
    mng.PushLogicTask(new CountingTask(8, 1'700'003'600, ran, gone));
    mng.PushLogicTask(new CountingTask(12, 0, ran, gone));  // no such class: dropped unrun
    mng.SetNow(0.5f);
    mng.PassAllLogic();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(gone, 2);
    mng.SetNow(3600.0f);
    mng.PassAllLogic();  // class 8 is due, its task an hour ahead is not
    EXPECT_EQ(ran, 1);
    clock.SetTime(1'700'003'600);
    mng.SetNow(7200.0f);
    mng.PassAllLogic();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(mng.GetLogicTaskCount(), 0u);

    // Start on a running manager destroys every queued task.
    EXPECT_EQ(mng.Start(), 1);
    mng.PushLogicTask(new CountingTask(3, 0, ran, gone));
    mng.PushLogicTask(new CountingTask(5, 0, ran, gone));
    mng.RunLogicTask(7);  // sorts them into their classes
    EXPECT_EQ(mng.Start(), 1);
    EXPECT_EQ(mng.IsRuning(), 1);
    EXPECT_FLOAT_EQ(mng.GetSpeed(), 1.0f);
    EXPECT_EQ(mng.GetLogicTaskCount(), 0u);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(gone, 5);

    EXPECT_EQ(mng.Pause(1), 1);
    EXPECT_EQ(mng.IsRuning(), 0);
    EXPECT_EQ(mng.Pause(0), 1);
    EXPECT_EQ(mng.IsRuning(), 1);
    EXPECT_EQ(mng.Stop(), 1);
    EXPECT_EQ(mng.IsRuning(), 0);
}

TEST(RefreshPasses, StartTakesTheGameClockAndRunFollowsIt)
{
    RefreshRestore restore;
    plat::TestClock clock;
    CGameClock game;
    game.StartAppClock(1);
    clock.Advance(2000);
    game.Run();
    SteppedRefreshMng mng;
    mng.Run();  // not running: now stays
    EXPECT_FLOAT_EQ(mng.GetNow(), 0.0f);
    mng.Start();
    const float start = mng.GetNow();
    EXPECT_FLOAT_EQ(start, game.GetAppTime());
    clock.Advance(1500);
    game.Run();
    mng.Run();
    EXPECT_NEAR(mng.GetNow() - start, 1.5f, 0.01f);
}

TEST(RefreshPasses, AsyncWorkerErrorIsReportedOnceAndCleared)
{
    RefreshRestore restore;
    kvtest::RecordingHost host;
    SteppedRefreshMng mng;
    CServerAsyncTaskManager::m_nAsyncThreadErrorType = 2;
    mng.LogicFrame(1);
    mng.LogicFrame(1);
    EXPECT_EQ(host.SentWords(1030), (std::vector<std::vector<int>>{{1, 1}}));
    EXPECT_EQ(CServerAsyncTaskManager::m_nAsyncThreadErrorType.load(), 0);
}

TEST(RefreshPasses, ObjectListWatchWarnsFourMinutesThenLogsTheEnd)
{
    kvtest::ErrorLogCapture log;
    kvtest::TestWorld world;
    BroadcastChat chat;
    ResetRefreshWatchState();
    for (int i = 0; i < 3; ++i) world.Item(440100);
    world.Item(440200);
    for (int i = 0; i < 2; ++i) world.Person()->SetInt(28, 9001);
    world.Player(1, 10);  // players are not counted

    RefreshObjectListWatchCount(1048577);
    for (int i = 0; i < 5; ++i) RefreshObjectListWatchCount(1048577);
    EXPECT_THAT(log.Texts(),
                testing::ElementsAre("Error： KV_GetObjList() 长度大于上次升级的两倍(1048577)，　先退出好了",
                                     "Error： 道具数量(3), ITEM_ID(440100)", "Error： 道具数量(1), ITEM_ID(440200)",
                                     "Error： 人物数量(2), 人物名称文本ID(9001)",
                                     "Error： KV_GetObjList() 长度大于上次升级的两倍，退出开始"));
    ASSERT_EQ(chat.texts.size(), 4u);
    EXPECT_EQ(chat.texts[0], u"亲爱的玩家朋友们：本国服务器将要于 4 分钟内停机维护，请大家做好准备，及时下线。");
    EXPECT_EQ(chat.texts[3], u"亲爱的玩家朋友们：本国服务器将要于 1 分钟内停机维护，请大家做好准备，及时下线。");
    EXPECT_EQ(chat.kinds, (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(chat.displays, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(chat.all, (std::vector<int>{0, 0, 0, 0}));
    ResetRefreshWatchState();
}

TEST(RefreshPasses, CensusEveryIncCountObjects)
{
    kvtest::ErrorLogCapture log;
    kvtest::TestWorld world;
    ResetRefreshWatchState();
    const int32_t saved = g_nDebugIncCount;
    EXPECT_EQ(saved, 204800);
    g_nDebugIncCount = 3;
    world.Item(7);
    world.Item(7);
    RefreshObjectListWatch();  // 2 objects: below 0 + 3
    EXPECT_TRUE(log.Texts().empty());
    world.Item(8);
    RefreshObjectListWatch();  // 3 objects: census, then the next at 6
    RefreshObjectListWatch();
    EXPECT_THAT(log.Texts(),
                testing::ElementsAre("Error： 道具数量(2), ITEM_ID(7)", "Error： 道具数量(1), ITEM_ID(8)"));
    g_nDebugIncCount = saved;
    ResetRefreshWatchState();
}
