// The mission look-ups and the value change of the rule functions.
#include "rules/functions/KVFunc_Mission.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/records/TeamRecords.h"
#include "recording_host.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/KVCore.h"
#include "rules/operators/HostMessages.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/HonorMission.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
class MissionFunctionsTest : public testing::Test
{
protected:
    MissionFunctionsTest() { CORE_Init(); }

    kvtest::TypeTablesGuard m_types;
    kvtest::TestWorld m_world;
};

TEST_F(MissionFunctionsTest, LookupsAnswerForPlayersOnly)
{
    CKVPlayer& player = *m_world.Player(1, 101);
    CKVPerson* person = m_world.Person();
    player.NewMission(5, 50, 0, 0, 0);
    player.NewMission(0, 9, 0, 0, 0);
    player.NewMission(8, 80, 0, 0, 1);
    struct Have
    {
        int from, to, result;
    };
    for (const Have& h :
         {Have{5, 5, 1}, Have{8, 8, 1}, Have{0, 0, 0}, Have{6, 7, 0}, Have{6, 8, 1}, Have{100, 99, 0}, Have{-5, 4, 0}})
        EXPECT_EQ(IsHaveMission(&player, h.from, h.to), h.result) << h.from << ".." << h.to;
    EXPECT_EQ(IsHaveMission(&player, 5), 1);
    EXPECT_EQ(IsHaveMission(&player, 0), 0);
    EXPECT_EQ(IsHaveMission(person, 5), 0);
    EXPECT_EQ(IsHaveMission(nullptr, 5), 0);

    EXPECT_EQ(GetPersonMissionValue(&player, 5, 0), 50);
    EXPECT_EQ(GetPersonMissionValue(&player, 8, 1), 80);
    EXPECT_EQ(GetPersonMissionValue(&player, 8, 0), -1);
    EXPECT_EQ(GetPersonMissionValue(person, 5, 0), -1);

    EXPECT_EQ(EditMissionValue(&player, 5, -2, 77, 0), 1);
    EXPECT_EQ(player.GetMissionValue(5, 0), 50);
    EXPECT_EQ(player.GetMissionInfoID(5, 0), 77u);
    EXPECT_EQ(EditMissionValue(&player, 8, 3, -2, 0), 1);  // finished records stay
    EXPECT_EQ(player.GetMissionValue(8, 1), 80);
    EXPECT_EQ(EditMissionValue(person, 5, 1, 1, 0), -1);
}

// A player whose display values are set by the test.
class MissionValuesPlayer : public CKVPlayer
{
public:
    void GetMissionPlaceholderValue(int, int, int& n, int* values, int* done) override
    {
        n = count;
        for (int i = 0; i < 32; ++i)
        {
            values[i] = 100 + i;
            done[i] = i % 2;
        }
    }
    int count = 0;
};

class MissionPackTest : public MissionFunctionsTest
{
protected:
    MissionPackTest()
    {
        m_player = m_world.List(new MissionValuesPlayer);
        m_player->SetIDNet(31);
    }
    std::vector<std::vector<uint32_t>> Packs() const
    {
        std::vector<std::vector<uint32_t>> out;
        for (const auto& pack : m_host.PacksOf(13364))
        {
            std::vector<uint32_t> words(pack.body.size() / 4);
            std::memcpy(words.data(), pack.body.data(), words.size() * 4);
            out.push_back(words);
        }
        return out;
    }
    static DWORD Today()
    {
        SYSTEMTIME now = {};
        GetLocalTime(&now);
        return PackMissionDate(now.wYear, static_cast<BYTE>(now.wMonth), static_cast<BYTE>(now.wDay));
    }

    kvtest::RecordingHost m_host;
    MissionValuesPlayer* m_player = nullptr;
};

TEST_F(MissionPackTest, UpdatePackCarriesNineWordsAndTheDisplayValues)
{
    m_player->count = 3;
    EXPECT_EQ(AddMission(m_player, 40, 400, 401, 7, 1), 1);
    ASSERT_EQ(m_host.PacksOf(13364).size(), 1u);
    const auto pack = m_host.PacksOf(13364)[0];
    EXPECT_EQ(pack.netID, 31);
    EXPECT_EQ(pack.p1, 1);
    EXPECT_EQ(pack.p2, 0xFFFF);
    EXPECT_EQ(pack.p3, 0xFFFF);
    EXPECT_THAT(Packs()[0], testing::ElementsAre(0u, 40u, 400u, 401u, 0u, Today(), 0u, 3u, 0b010u, 100u, 101u, 102u));
    EXPECT_EQ(m_player->GetMissionValue(40, 0), 7);

    // n outside 0-16 goes as 0; 16 is sent whole; a quiet change has p2 0.
    struct Case
    {
        int n;
        size_t words;
    };
    for (const Case c : {Case{20, 9}, Case{-1, 9}, Case{16, 25}, Case{17, 9}, Case{0, 9}})
    {
        SCOPED_TRACE(c.n);
        m_host.clientPacks.clear();
        m_player->count = c.n;
        EXPECT_EQ(EditMissionValue(m_player, 40, 8, -2, 0), 1);
        ASSERT_EQ(Packs().size(), 1u);
        EXPECT_EQ(Packs()[0].size(), c.words);
        EXPECT_EQ(m_host.PacksOf(13364)[0].p2, 0);
    }
    // A mission never shown sends nothing.
    m_host.clientPacks.clear();
    EXPECT_EQ(AddMission(m_player, 41, -1, 0, 0, 1), 1);
    EXPECT_TRUE(Packs().empty());
    EXPECT_EQ(IsHaveMission(m_player, 41), 1);
}

TEST_F(MissionPackTest, AddDeleteAndCompleteAnnounceEachChange)
{
    EXPECT_EQ(AddMission(m_player, 50, 500, 0, 1, 1), 1);
    EXPECT_EQ(SetMissionUserDel(m_player, 50, 1), 1);
    m_host.clientPacks.clear();
    // Adding it again deletes the held record first.
    EXPECT_EQ(AddMission(m_player, 50, 500, 0, 2, 1), 1);
    auto packs = Packs();
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0][0], 0x10001u);  // deleted, user-deletable
    EXPECT_EQ(packs[1][0], 0u);
    EXPECT_EQ(m_player->GetMissionList(0).GetCount(), 1);
    EXPECT_EQ(GetCurMissonValue(m_player, 50), 2);

    EXPECT_EQ(DelMission(m_player, 50, 1, 4, 0), -1);
    EXPECT_EQ(DelMission(m_player, 50, 1, 1, 1), 0);  // the new record is not user-deletable
    EXPECT_EQ(IsCanMissionUserDel(m_player, 50), 0);
    EXPECT_EQ(CompleteMission(m_player, 50, -2, 1), 1);
    EXPECT_EQ(IsMissionComplete(m_player, 50), 1);
    EXPECT_EQ(m_player->GetMissionList(0).GetCount(), 0);
    EXPECT_EQ(m_player->GetMissionList(1).GetCount(), 1);
    EXPECT_EQ(Packs().back()[6], Today());
    EXPECT_EQ(DelMission(m_player, 50, 1, 2, 0), -1);
    EXPECT_EQ(DelMission(m_player, 50, 1, 3, 0), 1);
    EXPECT_EQ(IsHaveMission(m_player, 50), 0);
    EXPECT_EQ(DelMission(m_player, 50, 1, 1, 0), -1);

    const int types[3] = {900, -1, 901};
    const int counts[3] = {2, 5, 0};
    EXPECT_EQ(AddMission(m_player, 60, 600, 0, 0, 0), 1);
    EXPECT_EQ(EditToItemMission(m_player, 60, types, counts, 3, 0), 1);
    EXPECT_EQ(m_player->GetMissionList(0).GetHead().GetItemNumber(900), 2);
    EXPECT_EQ(m_player->GetMissionList(0).GetHead().GetItemTypeNumber(), 1);
    EXPECT_EQ(GetMissionNumber(m_player), 1);
    EXPECT_EQ(AddMission(m_world.Person(), 60, 0, 0, 0, 0), -1);
}

TEST_F(MissionPackTest, PrizeListOnlyWhileViewingOrTalking)
{
    kvtest::ErrorLogCapture capture;
    m_player->SetIDGlobal(3031);
    EXPECT_EQ(GetPlayerMissionPrizeList(m_player, nullptr), -1);
    EXPECT_EQ(GetPlayerMissionPrizeList(nullptr, nullptr), -1);
    EXPECT_THAT(capture.Texts(),
                testing::ElementsAre("Error： 玩家(3031)试图在非察看或对话状态下查询可以领取的任务奖励",
                                     "Error： 玩家(-1)试图在非察看或对话状态下查询可以领取的任务奖励"));
    m_player->SetInt(98, 1);
    EXPECT_EQ(GetPlayerMissionPrizeList(m_player, nullptr), 1);
    EXPECT_EQ(m_player->GetInt(98), 6);

    EXPECT_EQ(OpenRewardMissionPanel(m_player, 1, 2, 3, 4, 5), 1);
    ASSERT_EQ(m_host.PacksOf(13545).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13545)[0].body.size(), 20u);
}

TEST_F(MissionPackTest, PrizeListGoesToTheOperatorManager)
{
    kvtest::ErrorLogCapture capture;
    m_player->SetIDGlobal(3032);
    // Without the operator manager only the state changes.
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    ASSERT_NE(mng, nullptr);
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    m_player->SetInt(98, 1);
    EXPECT_EQ(GetPlayerMissionPrizeList(m_player, nullptr), 1);
    CKVOperatorMng::m_pKVOperatorMng = mng;
    EXPECT_EQ(m_player->GetInt(98), 6);
    EXPECT_TRUE(capture.Texts().empty());
    // With it the list is asked of the ranking-mission manager; its database gate is closed
    // here, so the request fails at once and says so with the player's global ID.
    mng->CreateSortMissionDBMng(nullptr, 0, 1);
    m_player->SetInt(98, 1);
    EXPECT_EQ(GetPlayerMissionPrizeList(m_player, nullptr), 1);
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_THAT(capture.Texts()[0], testing::HasSubstr("发送奖励链表的时候发现错误"));
    EXPECT_THAT(capture.Texts()[0], testing::HasSubstr("[m_nGlobalID:3032]"));
    // A refused request reaches nobody: only the refusal is logged.
    m_player->SetInt(98, 2);
    EXPECT_EQ(GetPlayerMissionPrizeList(m_player, nullptr), -1);
    ASSERT_EQ(capture.Texts().size(), 2u);
    EXPECT_THAT(capture.Texts()[1], testing::HasSubstr("试图在非察看或对话状态下"));
    EXPECT_EQ(m_player->GetInt(98), 2);
}

// Online players, so that the honour table reaches them, and the honour manager.
class MissionHonorTest : public MissionFunctionsTest
{
protected:
    MissionHonorTest()
    {
        m_host.answers[KV_MSG_MAX_CHARACTER_ID] = [this](const std::vector<int>& w)
        { *kvtest::RecordingHost::Address<int>(w, 0) = m_maxNet; };
        m_host.answers[KV_MSG_ONLINE_BY_NET] = [this](const std::vector<int>& w)
        {
            auto it = m_online.find(w[0]);
            if (it != m_online.end()) *kvtest::RecordingHost::Address<SOnlineUserInfo*>(w, 1) = &it->second;
        };
    }
    CKVPlayer* Online(int net, int global)
    {
        CKVPlayer* player = m_world.Player(net, global);
        player->SetIDUser(static_cast<DWORD>(600 + net));
        m_online[net].nGlobleID = global;
        m_online[net].nNetID = net;
        m_maxNet = std::max(m_maxNet, net);
        return player;
    }
    // (global ID, value) of the ranked list; ranks must run 1, 2, ...
    std::vector<std::pair<int, int>> Ranking() const
    {
        std::vector<std::pair<int, int>> out;
        const auto list = m_honor->GetHonorVC();
        for (size_t i = 0; i < list.size(); ++i)
        {
            EXPECT_EQ(list[i].uNoID, static_cast<int>(i + 1));
            out.emplace_back(list[i].uGlobID, list[i].nHonorValue);
        }
        return out;
    }
    size_t TablesTo(int net) const
    {
        size_t n = 0;
        for (const auto& pack : m_host.PacksOf(CHonorMission::PACK_HONOR_TOP)) n += pack.netID == net ? 1 : 0;
        return n;
    }

    kvtest::RecordingHost m_host;
    std::map<int, SOnlineUserInfo> m_online;
    int m_maxNet = -1;
    std::unique_ptr<CHonorMission> m_honor = std::make_unique<CHonorMission>();
};

TEST_F(MissionHonorTest, AddAndEditOfMission20000RankThePlayer)
{
    CKVPlayer* p = Online(1, 7);
    CKVPlayer* r = Online(2, 3);
    using Ranks = std::vector<std::pair<int, int>>;
    struct Step
    {
        const char* what;
        bool add;
        CKVPlayer* player;
        int missionID;
        int value;
        Ranks ranking;
        bool sent;
    };
    const Step steps[] = {
        {"add for the rival", true, r, 20000, 40, {{3, 40}}, true},
        {"add", true, p, 20000, 10, {{3, 40}, {7, 10}}, true},
        {"edit to 80", false, p, 20000, 80, {{7, 80}, {3, 40}}, true},
        {"edit keeping the value", false, p, 20000, -2, {{7, 80}, {3, 40}}, true},
        {"edit to 0", false, p, 20000, 0, {{3, 40}}, true},
        {"add of another mission", true, p, 20001, 99, {{3, 40}}, false},
        {"edit of another mission", false, p, 20001, 55, {{3, 40}}, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        const size_t before = TablesTo(1);
        const int result = step.add ? AddMission(step.player, step.missionID, 0, 0, step.value, 0)
                                    : EditMissionValue(step.player, step.missionID, step.value, -2, 0);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(Ranking(), step.ranking);
        // Every online player gets the new table.
        EXPECT_EQ(TablesTo(1), before + (step.sent ? 1 : 0));
        EXPECT_EQ(TablesTo(2), TablesTo(1));
    }
    EXPECT_EQ(m_honor->GetTop()[0].uGlobID, 3);
    EXPECT_EQ(m_honor->GetTop()[1].uGlobID, -1);

    // Without the honour manager the mission changes alone.
    m_honor.reset();
    m_host.clientPacks.clear();
    EXPECT_EQ(EditMissionValue(p, 20000, 70, -2, 0), 1);
    EXPECT_EQ(AddMission(Online(3, 9), 20000, 0, 0, 50, 0), 1);
    EXPECT_EQ(GetCurMissonValue(p, 20000), 70);
    EXPECT_TRUE(m_host.PacksOf(CHonorMission::PACK_HONOR_TOP).empty());
}

// A player in a team, with reward missions laid on by the test.
class RewardMissionFunctionsTest : public MissionFunctionsTest
{
protected:
    RewardMissionFunctionsTest()
    {
        CTeamMng::m_pTeamMng = &m_teams;
        m_team = m_teams.AddTeam(1, 0x05000001u);
        m_team->AddMember(121, 21, 0);
    }
    ~RewardMissionFunctionsTest() override { CTeamMng::m_pTeamMng = m_savedTeams; }
    static SKVPlayerRewardTaskData Task(int id, int type, int state, int rings, int paid, int ringFlag)
    {
        SKVPlayerRewardTaskData task;
        task.Update.nTaskID = id;
        task.Update.nValue10 = state;
        task.Update.nValue2 = rings;
        task.Update.nValue13 = paid;
        task.TableData.nTaskID = id;
        task.TableData.nValue1 = type;
        task.TableData.nLevelUp = ringFlag;
        return task;
    }

    kvtest::RecordingHost m_host;
    CTeamMng* m_savedTeams = CTeamMng::m_pTeamMng;
    CTeamMng m_teams;
    CTeam* m_team = nullptr;
    CKVPlayer* m_player = m_world.Player(21, 121);
};

TEST_F(RewardMissionFunctionsTest, FinishedMissionsByTypeAndTeam)
{
    constexpr int kTypes[5] = {-1, 10, 11, 12, 13};
    struct Case
    {
        const char* what;
        bool teamTask;
        SKVPlayerRewardTaskData team;
        bool ownTask;
        SKVPlayerRewardTaskData own;
        int expected[5];  // for the types above
    };
    const Case cases[] = {
        {"nothing", false, {}, false, {}, {0, 0, 0, 0, 0}},
        {"team mission ended", true, Task(1, 12, 2, 0, 0, 0), false, {}, {1, 0, 1, 1, 0}},
        {"team rings unpaid", true, Task(1, 11, 1, 3, 1, 1), false, {}, {1, 0, 1, 1, 0}},
        {"team counters without the ring flag", true, Task(1, 11, 1, 3, 1, 0), false, {}, {0, 0, 0, 0, 0}},
        {"team rings all paid", true, Task(1, 11, 4, 2, 2, 1), false, {}, {0, 0, 0, 0, 0}},
        {"own type 10 ended", false, {}, true, Task(2, 10, 2, 0, 0, 0), {0, 1, 0, 0, 0}},
        {"own type 13 rings unpaid", false, {}, true, Task(2, 13, 1, 2, 0, 1), {0, 0, 0, 0, 1}},
        {"own type 13 running", false, {}, true, Task(2, 13, 1, 2, 2, 1), {0, 0, 0, 0, 0}},
        {"both", true, Task(1, 12, 2, 0, 0, 0), true, Task(2, 10, 2, 0, 0, 0), {1, 1, 1, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_team->ClearRewardTaskData();
        m_player->DelNowRewardMission(MISSION_TYPE_ANY);
        if (c.teamTask) m_team->SetRewardTaskData(c.team);
        if (c.ownTask)
        {
            ASSERT_EQ(m_player->AddRewardMission(c.own), 1);
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(IsHaveFinishedRewardMission(m_player, kTypes[i]), c.expected[i]) << "type " << kTypes[i];
    }
    for (int type : kTypes) EXPECT_EQ(IsHaveFinishedRewardMission(nullptr, type), 0);
    EXPECT_EQ(IsHaveFinishedRewardMission(m_world.Person(), 10), 0);
    // Without the team manager only the player's own missions count.
    m_team->SetRewardTaskData(Task(1, 12, 2, 0, 0, 0));
    CTeamMng* teams = CTeamMng::m_pTeamMng;
    CTeamMng::m_pTeamMng = nullptr;
    EXPECT_EQ(IsHaveFinishedRewardMission(m_player, 12), 0);
    CTeamMng::m_pTeamMng = teams;
    EXPECT_EQ(IsHaveFinishedRewardMission(m_player, 12), 1);
}

TEST_F(RewardMissionFunctionsTest, TypeHoldingAndFinishingOfTheOwnMission)
{
    EXPECT_EQ(GetRewardMissionType(m_player), -1);
    EXPECT_EQ(IsPlayerHaveRewardMission(m_player), 0);
    for (CKVObject* none : {static_cast<CKVObject*>(nullptr), static_cast<CKVObject*>(m_world.Person())})
    {
        EXPECT_EQ(GetRewardMissionType(none), -1);
        EXPECT_EQ(IsPlayerHaveRewardMission(none), 0);
        EXPECT_EQ(FinishRewardMission(none), 0);
    }
    ASSERT_EQ(m_player->AddRewardMission(Task(2, 13, 2, 0, 0, 0)), 1);
    EXPECT_EQ(GetRewardMissionType(m_player), 13);
    EXPECT_EQ(IsPlayerHaveRewardMission(m_player), 1);
    // No operator manager: nothing is finished.
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    ASSERT_NE(mng, nullptr);
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    EXPECT_EQ(FinishRewardMission(m_player), 0);
    CKVOperatorMng::m_pKVOperatorMng = mng;
    EXPECT_EQ(m_player->GetNowRewardTask(MISSION_TYPE_13)->Update.nValue10, 2);
    EXPECT_EQ(FinishRewardMission(m_player), 1);
    EXPECT_EQ(m_player->GetNowRewardTask(MISSION_TYPE_13)->Update.nValue10, 3);
    ASSERT_EQ(m_host.PacksOf(13528).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13528)[0].netID, 21);
    // A finished mission is still held but no longer counts; nothing is left to finish.
    EXPECT_EQ(IsPlayerHaveRewardMission(m_player), 0);
    EXPECT_EQ(GetRewardMissionType(m_player), 13);
    EXPECT_EQ(FinishRewardMission(m_player), 0);
}
}  // namespace
