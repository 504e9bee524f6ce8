// Teams: IDs, the manager's look-ups and deletions, members and the messages between servers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/records/TeamRecords.h"
#include "base/scene/OnlineServerScenes.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/operators/HostMessages.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "rules/records/TeamMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;
using testing::ElementsAre;

// Reaches the ID counter.
struct TeamCounter : CTeamMng
{
    static void Set(DWORD value) { m_dwMaxTeamID = value; }
};

// One message to other servers: type, target, command and body.
struct ServerMsg
{
    int type;
    int target;
    int command;
    std::vector<uint8_t> body;
};

class TeamMngTest : public testing::Test
{
protected:
    TeamMngTest()
    {
        TeamCounter::Set(0);
        CTeamMng::m_pTeamMng = &mng;
        gFormulaParaSet.StartTeamLog = 0;
        room = world.Room(42);
        host.answers[KV_MSG_TO_OTHER_SERVER] = [this](const std::vector<int>& words)
        {
            const auto* record = kvtest::RecordingHost::Address<SCommandToGSInfo>(words, 0);
            const uint8_t* body = record->Body.byUserBuf;
            sent.push_back({record->wKind, record->wTargetServer, record->Body.nCommandID,
                            std::vector<uint8_t>(body, body + record->Body.GetUserBufLen())});
        };
    }
    ~TeamMngTest() override
    {
        CTeamMng::m_pTeamMng = m_previous;
        TeamCounter::Set(m_counter);
    }

    CKVPlayer* Player(int globalID) { return world.Player(globalID - 1000, globalID, room); }
    CTeam* NewTeam(DWORD id, DWORD leader)
    {
        CTeam* team = mng.AddTeam(1, id);
        team->SetLeaderGlobleID(leader);
        return team;
    }
    // The property messages (property, CRID) posted so far.
    std::vector<std::pair<int, int>> Props() const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& m : host.Sent(1011)) out.emplace_back(m.words[0], m.words[1]);
        return out;
    }
    std::vector<int> Commands() const
    {
        std::vector<int> out;
        for (const ServerMsg& m : sent) out.push_back(m.command);
        return out;
    }

    kvtest::FormulaParaGuard guard;
    kvtest::RecordingHost host;
    kvtest::TestWorld world;
    CKVRoom* room = nullptr;
    DWORD m_counter = CTeamMng::GetMaxTeamID();
    CTeamMng* m_previous = CTeamMng::m_pTeamMng;
    CTeamMng mng;
    std::vector<ServerMsg> sent;
};
}  // namespace

TEST_F(TeamMngTest, IDsCarryTheServerInTheTopByteAndNeverCarryIntoIt)
{
    CTeamMng::SetPrefixFromServerID(300);
    EXPECT_EQ(CTeamMng::GetMaxTeamID(), 0u);
    CTeamMng::SetPrefixFromServerID(3);
    CTeam* first = mng.AddTeam(0, 77);
    EXPECT_EQ(first->GetTeamID(), 0x03000001u);
    EXPECT_EQ(first->IsBirthInServer(3), 1);
    EXPECT_EQ(first->IsBirthInServer(0), 0);

    // Past the last low ID the count starts again at 1, skipping the IDs still held.
    TeamCounter::Set(0x03FFFFFEu);
    NewTeam(0x03000002u, 5);
    EXPECT_EQ(CTeamMng::BirthTeamIDForNewTeam(), 0x03FFFFFFu);
    EXPECT_EQ(CTeamMng::BirthTeamIDForNewTeam(), 0x03000003u);
    TeamCounter::Set(0xFFFFFFFEu);
    EXPECT_EQ(CTeamMng::BirthTeamIDForNewTeam(), 0xFF000001u);  // -1 is never an ID

    kvtest::ErrorLogCapture capture;
    gFormulaParaSet.StartTeamLog = 1;
    TeamCounter::Set(0x03000010u);
    CTeam* traced = mng.AddTeam(0, 0);
    EXPECT_EQ(mng.GetTeamByID(0x0300FFFFu), nullptr);
    gFormulaParaSet.StartTeamLog = 0;
    EXPECT_EQ(mng.GetTeamByID(0x0300FFFFu), nullptr);
    EXPECT_EQ(traced->GetTeamID(), 0x03000011u);
    EXPECT_THAT(capture.Texts(), ElementsAre("Error： [组队错误跟踪]产生新的 队伍ID<50331665>",
                                             "Error： [组队错误跟踪]AddTeam2 队伍ID<50331665>,拷贝队伍<0>",
                                             "Error： [组队错误跟踪]GetTeamByID 队伍ID<50397183>"));
}

TEST_F(TeamMngTest, LookUpsAndDeletions)
{
    EXPECT_EQ(mng.AddTeam(1, 0xFFFFFFFFu), nullptr);
    CTeam* a = NewTeam(0x04000001u, 1001);
    EXPECT_EQ(mng.AddTeam(1, 0x04000001u), a);
    CTeam* b = NewTeam(0x03000001u, 1002);
    CTeam* c = NewTeam(0x03000002u, 1003);
    EXPECT_EQ(mng.GetTeamNum(), 3);
    CKVPlayer* p = Player(1004);
    ASSERT_EQ(b->AddMember(1004, 4, 0), 1);
    EXPECT_EQ(p->GetInt(168), 0x03000001);
    EXPECT_EQ(mng.GetTeamByMember(p), b);
    EXPECT_EQ(mng.GetTeamByMember(nullptr), nullptr);
    EXPECT_EQ(mng.GetTeamByMemberID(1004), b);
    EXPECT_EQ(mng.GetTeamByMemberID(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(mng.GetTeamByLeaderID(1003), c);
    EXPECT_EQ(mng.GetTeamByLeaderID(999), nullptr);
    EXPECT_EQ(mng.GetTeamByID(0x04000001u), a);

    // A crashed server's teams go, the others stay.
    EXPECT_EQ(mng.DelInvalidTeamsAfterServerCrash(3), 1);
    EXPECT_EQ(mng.GetTeamNum(), 1);
    EXPECT_EQ(p->GetInt(168), -1);
    EXPECT_TRUE(sent.empty());

    EXPECT_EQ(mng.DelTeamByLeaderID(999, 1), 0);
    EXPECT_EQ(mng.DelTeamByID(0x04000001u, 1), 1);
    EXPECT_EQ(mng.GetTeamNum(), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 4004);
    EXPECT_EQ(sent[0].type, 3);
    EXPECT_EQ(Hex(sent[0].body), Hex(Bytes().u32(0x04000001u).vec()));
    NewTeam(9, 1009);
    EXPECT_EQ(mng.DelTeamByLeaderID(1009, 0), 1);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(TeamMngTest, MembersJoinLeaveAndTellTheOtherServers)
{
    CTeam* team = NewTeam(0x03000001u, 1001);
    team->SetInSameServer(1);
    CKVPlayer* a = Player(1001);
    CKVPlayer* b = Player(1002);
    // b attacked a: joining one team clears it, on a's side only.
    a->GetBeAttackData().AddAttacker(1002, 1.0f, 1);
    ASSERT_EQ(team->AddMember(1001, 11, 1), 1);
    EXPECT_EQ(team->IsInSameServer(), 0);
    ASSERT_EQ(team->AddMember(1002, 12, 0), 1);
    ASSERT_EQ(host.clientPacks.size(), 1u);
    EXPECT_EQ(Hex(host.clientPacks[0].bytes),
              Hex(Bytes().u16(14).u16(13368).u16(0).u16(0).u16(0xFFFF).u32(1002).vec()));
    EXPECT_EQ(host.clientPacks[0].netID, 1);
    EXPECT_EQ(b->GetInt(168), 0x03000001);

    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 4001);
    EXPECT_EQ(sent[0].type, 5);
    EXPECT_EQ(sent[0].target, 42);
    EXPECT_EQ(Hex(sent[0].body),
              Hex(Bytes().u32(0x03000001u).u32(11).u32(static_cast<DWORD>(a->GetActorCRID())).u32(1001).vec()));

    // An offline member has no CRID; a known member is overwritten in place.
    ASSERT_EQ(team->AddMember(2001, 21, 0), 1);
    EXPECT_EQ(team->GetMember(2001)->dwCRID, 0xFFFFFFFFu);
    ASSERT_EQ(team->AddMember(1001, 31, 0), 1);
    EXPECT_EQ(team->GetMemberNum(), 3);
    EXPECT_EQ(team->GetMemberList().GetHead().dwKey, 31u);
    EXPECT_EQ(team->AddMember(0xFFFFFFFFu, 1, 0), 0);
    EXPECT_EQ(team->AddMember(5, 0xFFFFFFFFu, 0), 0);
    for (DWORD id = 3000; team->GetMemberNum() < 19; ++id) ASSERT_EQ(team->AddMember(id, 1, 0), 1);
    EXPECT_EQ(team->IsFull(), 1);
    EXPECT_EQ(team->AddMember(4000, 1, 0), 0);
    EXPECT_EQ(team->AddMember(3000, 2, 0), 1);  // still updated

    // Leaving: the two properties and 4005 also for an absent member.
    sent.clear();
    EXPECT_EQ(team->RemoveMember(1002, 1, 1), 1);
    EXPECT_EQ(b->GetInt(168), -1);
    EXPECT_EQ(team->RemoveMember(1002, 1, 1), 0);
    EXPECT_EQ(team->RemoveMember(0xFFFFFFFFu, 1, 1), 0);
    EXPECT_THAT(Props(), ElementsAre(std::pair(150, b->GetActorCRID()), std::pair(151, b->GetActorCRID()),
                                     std::pair(150, b->GetActorCRID()), std::pair(151, b->GetActorCRID())));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].command, 4005);
    EXPECT_EQ(sent[1].type, 5);
    EXPECT_EQ(Hex(sent[1].body), Hex(Bytes().u32(0x03000001u).u32(1002).vec()));

    sent.clear();
    EXPECT_EQ(team->RemoveAllMember(1), 1);
    EXPECT_EQ(team->GetMemberNum(), 0);
    EXPECT_EQ(a->GetInt(168), -1);
    EXPECT_EQ(sent.size(), 18u);
}

TEST_F(TeamMngTest, TeamBodiesAreByteExact)
{
    CTeam* team = NewTeam(0x03000001u, 1001);
    team->GetInfo().SetName(u"Kite", -1);
    team->SetPrestige(9);
    team->GetInfo().nSetting = 2;
    team->AddMember(1001, 11, 0);
    team->AddMember(1002, 12, 0);
    Bytes header;
    header.u32(0x03000001u).u32(1001).u32(2).raw(u"Kite", 8).fill(0, 56).u32(9);

    team->UpdateOtherServerTeam(1, 0xFFFFFFFFu);
    team->UpdateOtherServerTeam(0, 9);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, 5);
    EXPECT_EQ(sent[0].target, 42);
    EXPECT_EQ(Hex(sent[0].body), Hex(Bytes().u32(0xFFFFFFFFu).raw(header.data(), 80).vec()));
    EXPECT_EQ(sent[1].type, 1);
    EXPECT_EQ(sent[1].target, 9);
    Bytes full;
    full.u32(2).raw(header.data(), 80);
    full.u32(11).u32(0xFFFFFFFFu).u32(1001).u32(12).u32(0xFFFFFFFFu).u32(1002);
    EXPECT_EQ(Hex(sent[1].body), Hex(full.vec()));
}

TEST_F(TeamMngTest, ReceivedMessagesRebuildTheTeam)
{
    CKVPlayer* a = Player(1001);
    Bytes update;
    update.u32(2).u32(0x05000001u).u32(1001).u32(1).raw(u"Far", 6).fill(0, 58).u32(4);
    update.u32(11).u32(0xFFFFFFFFu).u32(7001).u32(12).u32(77).u32(7002);
    ASSERT_EQ(mng.ApplyOtherServerMsg(4003, update.data(), static_cast<int>(update.size())), 1);
    CTeam* team = mng.GetTeamByID(0x05000001u);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->GetLeaderGlobleID(), 1001u);
    EXPECT_EQ(std::u16string(team->GetInfo().GetName()), u"Far");
    EXPECT_EQ(team->GetPrestige(), 4);
    EXPECT_EQ(team->GetMemberNum(), 2);
    EXPECT_THAT(Props(), ElementsAre(std::pair(150, 77), std::pair(151, 77)));

    team->SetInSameServer(1);
    const Bytes add = Bytes().u32(0x05000001u).u32(13).u32(5).u32(1001);
    ASSERT_EQ(mng.ApplyOtherServerMsg(4001, add.data(), 16), 1);
    EXPECT_EQ(team->IsInSameServer(), 0);
    EXPECT_EQ(team->GetMember(1001)->dwCRID, static_cast<DWORD>(a->GetActorCRID()));
    EXPECT_EQ(a->GetInt(168), 0x05000001);
    const Bytes leave = Bytes().u32(0x05000001u).u32(7001);
    ASSERT_EQ(mng.ApplyOtherServerMsg(4005, leave.data(), 8), 1);
    EXPECT_EQ(team->IsMember(7001), 0);
    EXPECT_TRUE(sent.empty());  // nothing echoed back

    // Hostile bodies change nothing.
    Bytes twenty = Bytes().u32(20).u32(0x06000001u).fill(0, 76).fill(1, 240);
    Bytes shortMembers = Bytes().u32(3).u32(0x06000001u).fill(0, 76).fill(1, 35);
    struct Case
    {
        int id;
        const Bytes* body;
        int length;
    };
    for (const Case& c : {Case{4003, &twenty, static_cast<int>(twenty.size())},
                          Case{4003, &shortMembers, static_cast<int>(shortMembers.size())}, Case{4003, &update, 83},
                          Case{4001, &add, 15}, Case{4005, &leave, 7}, Case{4004, &leave, 3}, Case{4004, &leave, -1},
                          Case{4001, nullptr, 16}})
    {
        kvtest::ErrorLogCapture capture;
        EXPECT_EQ(mng.ApplyOtherServerMsg(c.id, c.body ? c.body->data() : nullptr, c.length), 0) << c.id;
        EXPECT_EQ(capture.Texts().size(), 1u) << c.id << " " << c.length;
    }
    EXPECT_EQ(mng.GetTeamNum(), 1);
    EXPECT_EQ(team->GetMemberNum(), 2);
    EXPECT_EQ(mng.ApplyOtherServerMsg(4002, leave.data(), 8), -1);

    const Bytes del = Bytes().u32(0x05000001u);
    ASSERT_EQ(mng.ApplyOtherServerMsg(4004, del.data(), 4), 1);
    EXPECT_EQ(mng.GetTeamNum(), 0);
    EXPECT_EQ(a->GetInt(168), -1);
}

TEST_F(TeamMngTest, RewardMembersAndTeamState)
{
    CTeam* team = NewTeam(0x03000001u, 1001);
    Player(1001);
    Player(1002);
    CKVPlayer* elsewhere = world.Player(3, 1003, world.Room(43));
    for (DWORD id : {1001u, 1002u, 1003u}) team->AddMember(id, id - 1000, 0);
    EXPECT_EQ(team->GetSceneMemberNumber(42), 2);
    EXPECT_EQ(team->IsHavePlayerThisServer(), 1);
    EXPECT_EQ(team->AddSceneMemberToRewardTask(42), 1);
    EXPECT_EQ(team->GetRewardTaskMemberNumber(), 2);
    EXPECT_EQ(team->IsRewardTaskMember(elsewhere->IDGlobal()), 0);
    EXPECT_EQ(team->AddRewardTaskMember(1001), 1);
    EXPECT_EQ(team->GetRewardTaskMemberNumber(), 2);
    EXPECT_EQ(team->AddRewardTaskMember(9999), 1);  // not a team member

    SKVPlayerRewardTaskData task;
    task.Update.nTaskID = 66;
    team->SetRewardTaskData(task);
    EXPECT_EQ(team->IsHaveRewardMission(1), 1);
    EXPECT_EQ(team->DelRewardTaskMember(1001), 1);
    EXPECT_EQ(team->DelRewardTaskMember(1001), 0);
    ASSERT_EQ(host.clientPacks.size(), 1u);  // 1002 only: 9999 is no member
    EXPECT_EQ(host.clientPacks[0].netID, 2);
    EXPECT_EQ(Hex(host.clientPacks[0].bytes),
              Hex(Bytes().u16(18).u16(13529).u16(1).u16(0xFFFF).u16(0xFFFF).u32(1001).u32(66).vec()));
    EXPECT_EQ(team->IsHaveRewardMemberInTeam(), 1);
    team->RemoveMember(1002, 0, 0);
    EXPECT_EQ(team->IsHaveRewardMemberInTeam(), 0);

    team->AddConsumeStrRoleID(8);
    team->SetLogic(1);
    team->SetCopySceneID(10001);
    team->Clear();
    EXPECT_EQ(team->GetMemberNum(), 0);
    EXPECT_EQ(team->GetRewardTaskMemberNumber(), 0);
    EXPECT_EQ(team->GetRewardTaskData(), nullptr);
    EXPECT_EQ(team->IsHaveLogic(), 0);
    EXPECT_EQ(team->GetCopySceneID(), 0u);
    EXPECT_EQ(team->IsConsumeStr_Role(8), 1);
}

namespace
{
// A new-player room that records the mentor-task calls.
class MentorRoom : public CKVRoom
{
public:
    int IsPlayerHaveOldLeadNewTask(CKVPlayer* player) override { return player == mentor ? 1 : 0; }
    void AddNewPlayerOldLeadNewTask(CKVPlayer* player) override { added.push_back(player); }
    void DelNewPlayerOldLeadNewTask(CKVPlayer* player) override { removed.push_back(player); }

    CKVPlayer* mentor = nullptr;
    std::vector<CKVPlayer*> added;
    std::vector<CKVPlayer*> removed;
};
}  // namespace

TEST_F(TeamMngTest, MentorTaskPassesWithinANewPlayerScene)
{
    gFormulaParaSet.BirthScene = {50};
    auto* birth = world.List(new MentorRoom);
    birth->SetInt(1, 50);
    CKVPlayer* mentor = world.Player(1, 1001, birth);
    CKVPlayer* pupil = world.Player(2, 1002, birth);
    CKVPlayer* outside = Player(1003);
    birth->mentor = mentor;
    CTeam* team = NewTeam(0x03000001u, 1001);
    for (DWORD id : {1001u, 1003u, 1002u}) ASSERT_EQ(team->AddMember(id, id - 1000, 0), 1);
    EXPECT_THAT(birth->added, ElementsAre(pupil));
    team->RemoveMember(1002, 0, 0);
    team->RemoveMember(1003, 0, 0);
    EXPECT_THAT(birth->removed, ElementsAre(pupil));
    EXPECT_EQ(outside->GetInt(168), -1);
}

TEST_F(TeamMngTest, TeamsFoundedHereGoBackToACrashedServer)
{
    COnlineServerScenes scenes;
    SetLocalGameServerID(3);
    CTeam* here = NewTeam(0x03000001u, 1001);
    here->AddMember(1001, 11, 0);
    NewTeam(0x04000001u, 1002);
    EXPECT_EQ(mng.RefreshTeamsToCrashServer(), 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 4003);
    EXPECT_EQ(sent[0].body.size(), 96u);
    EXPECT_EQ(Hex(sent[0].body.data(), 8), Hex(Bytes().u32(1).u32(0x03000001u).vec()));
}

TEST_F(TeamMngTest, OtherServersOfTheMembersAreListedOnce)
{
    COnlineServerScenes scenes;
    SetLocalGameServerID(3);
    // Members by global ID: their server (fifth word) and scene (third word); 1005 is offline.
    std::map<int, SOnlineUserInfo> online;
    const auto at = [&online](int globalID, int server, int scene)
    {
        online[globalID].nGlobleID = globalID;
        online[globalID].nGameServerID = server;
        online[globalID].nSceneID = scene;
    };
    at(1001, 3, 10);
    at(1002, 5, 20);
    at(1003, 7, 30);
    at(1004, 5, 21);
    at(1006, 9, 40);
    host.answers[KV_MSG_ONLINE_BY_GLOBAL] = [&online](const std::vector<int>& w)
    {
        auto it = online.find(w[0]);
        if (it != online.end()) *kvtest::RecordingHost::Address<SOnlineUserInfo*>(w, 1) = &it->second;
    };
    CTeam* team = NewTeam(0x03000001u, 1001);
    for (DWORD id : {1001u, 1002u, 1003u, 1004u, 1005u, 1006u}) team->AddMember(id, id - 1000, 0);

    DWORD servers[4] = {};
    DWORD ids[4] = {};
    int count = 4;
    team->GetNeedNotifyServerList(servers, ids, count);
    ASSERT_EQ(count, 3);
    EXPECT_THAT(std::vector<DWORD>(servers, servers + 3), ElementsAre(5u, 7u, 9u));
    EXPECT_THAT(std::vector<DWORD>(ids, ids + 3), ElementsAre(20u, 30u, 40u));

    count = 2;  // the capacity bounds the list
    team->GetNeedNotifyServerList(servers, ids, count);
    EXPECT_EQ(count, 2);

    for (int capacity : {0, -1})
    {
        count = capacity;
        team->GetNeedNotifyServerList(servers, ids, count);
        EXPECT_EQ(count, 0) << capacity;
    }
    count = 4;
    team->GetNeedNotifyServerList(nullptr, ids, count);
    EXPECT_EQ(count, 0);
    count = 4;
    team->SetInSameServer(1);
    team->GetNeedNotifyServerList(servers, ids, count);
    EXPECT_EQ(count, 0);
}
