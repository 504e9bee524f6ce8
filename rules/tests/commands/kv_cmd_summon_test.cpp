// GM command "summon" and its worker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "gm_cmd_world.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/operators/HostMessages.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "rules/records/GMSummonInfo.h"
#include "rules/records/TeamMng.h"
#include "rules/services/UserLogon.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Bytes;
using kvtest::GMWay;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

struct SSummonTestMove
{
    CKVPlayer* player;
    int scene;
    float x, y, z;
    int skipQuery;
    int caller;
};
std::vector<SSummonTestMove> g_summonTestMoves;

HRESULT SummonTestChangeRoom(CKVPlayer* player, const char*, int, int, const int32_t* block, int, int caller, int scene)
{
    g_summonTestMoves.push_back({player, scene, std::bit_cast<float>(block[0]), std::bit_cast<float>(block[1]),
                                 std::bit_cast<float>(block[3]), block[7], caller});
    return 0;
}

const char* SummonTestRoomOfScene(DWORD)
{
    return "room";
}

class KVCmdSummonTest : public kvtest::GMCmdWorld
{
protected:
    KVCmdSummonTest() : m_steps(USER_Steps())
    {
        USER_Steps().pfnChangeRoom = SummonTestChangeRoom;
        USER_Steps().pfnRoomOfScene = SummonTestRoomOfScene;
        g_summonTestMoves.clear();
        CTeamMng::m_pTeamMng = &m_teams;
        m_bob = m_world.Player(8, 80, m_room);
        m_bob->SetAlias("bob");
        m_far = m_world.Player(9, 90, m_world.Room(13));
        m_far->SetAlias("far");
        m_twinNpc = m_world.Person(m_room, 301);
        m_twinNpc->SetAlias("twin");
        m_twinNpc->SetActorCRID(6301);
        m_twin = m_world.Player(10, 100, m_room);
        m_twin->SetAlias("twin");
        m_wolf = m_world.Person(m_world.Room(14), 302);
        m_wolf->SetAlias("wolf");
        m_wolf->SetActorCRID(6302);
        m_world.Item(5, m_room)->SetAlias("stone");
        m_host.answers[KV_MSG_PERSON_POS] = [this](const std::vector<int>& words)
        {
            if (words[0] != m_gm->GetActorCRID() || !m_gmPlaced) return;
            *kvtest::RecordingHost::Address<int>(words, 1) = 1;
            *kvtest::RecordingHost::Address<float>(words, 3) = 30.7f;
            *kvtest::RecordingHost::Address<float>(words, 5) = 40.2f;
        };
        m_host.answers[KV_MSG_TO_OTHER_SERVER] = [this](const std::vector<int>& words)
        {
            const auto* record = kvtest::RecordingHost::Address<SCommandToGSInfo>(words, 0);
            EXPECT_EQ(static_cast<int>(record->wKind), 3);
            EXPECT_EQ(static_cast<int>(record->Body.nCommandID), 4909);
            const uint8_t* body = record->Body.byUserBuf;
            m_routed.emplace_back(body, body + record->Body.GetUserBufLen());
        };
    }
    ~KVCmdSummonTest() override
    {
        USER_Steps() = m_steps;
        CTeamMng::m_pTeamMng = m_savedTeams;
        g_summonTestMoves.clear();
    }

    // The host's requests 1025 since the last call (all addressed to the GM).
    std::vector<std::vector<int>> Placed()
    {
        std::vector<std::vector<int>> out;
        for (const auto& m : m_host.Sent(1025))
        {
            EXPECT_EQ(m.target, kGMNet);
            out.push_back(m.words);
        }
        m_host.messages.clear();
        return out;
    }
    // A request record as it travels: flags, scene, x, y, the GM's net ID, the target.
    static std::vector<uint8_t> Request(uint32_t flags, int scene, int x, int y, const Bytes& target)
    {
        Bytes b;
        b.u32(flags).i32(scene).i32(x).i32(y).i32(kGMNet);
        std::vector<uint8_t> out = b.vec();
        std::vector<uint8_t> t = target.vec();
        t.resize(20, 0);
        out.insert(out.end(), t.begin(), t.end());
        return out;
    }

    SUserLogonSteps m_steps;
    CTeamMng* m_savedTeams = CTeamMng::m_pTeamMng;  // the library's own, given back at the end
    CTeamMng m_teams;
    CKVPlayer* m_bob = nullptr;
    CKVPlayer* m_far = nullptr;
    CKVPerson* m_twinNpc = nullptr;
    CKVPlayer* m_twin = nullptr;
    CKVPerson* m_wolf = nullptr;
    bool m_gmPlaced = true;
    std::vector<std::vector<uint8_t>> m_routed;
};

TEST_F(KVCmdSummonTest, RequestsTravelToTheGameServersUnlessKeptHere)
{
    struct Case
    {
        std::string args;
        std::vector<uint8_t> request;
    };
    const Case cases[] = {
        {"-gid80", Request(3, 12, 30, 40, Bytes().i32(80))},
        {"gid80/pos100,200 sid99", Request(3, 99, 100, 200, Bytes().i32(80))},
        {"-gid80 -pos100", Request(3, 12, 100, 100, Bytes().i32(80))},
        {"-alibob -team:all", Request(5 | 8 | 16, 12, 30, 40, Bytes().str("bob"))},
        {"-aliabcdefghijklmnopqrstuvw", Request(5, 12, 30, 40, Bytes().str("abcdefghijklmnopqrs"))},
        {"-alibob\t-gid7", Request(3, 12, 30, 40, Bytes().i32(7))},  // the last of the two wins
        {"-gid7 'alibob", Request(5, 12, 30, 40, Bytes().str("bob"))},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
        for (const Case& c : cases)
        {
            m_routed.clear();
            Run(way, 11040, "summon", c.args);
            EXPECT_THAT(Replies(), IsEmpty()) << c.args;
            EXPECT_EQ(m_routed, std::vector<std::vector<uint8_t>>{c.request}) << c.args << kvtest::GMWayName(way);
            EXPECT_THAT(Placed(), IsEmpty()) << c.args;
            const auto logs = Logs();
            ASSERT_EQ(logs.size(), 1u) << c.args;
            EXPECT_EQ(logs[0].first, 42);
            EXPECT_THAT(logs[0].second, testing::StartsWith(Prefix() + "使用\"summon\"指令<"));
            EXPECT_THAT(logs[0].second, testing::EndsWith(">抓人 ]"));
        }
    EXPECT_THAT(g_summonTestMoves, IsEmpty());
}

TEST_F(KVCmdSummonTest, KeptHereThePlayerOrTheNpcIsPlacedNextToTheGM)
{
    struct Case
    {
        const char* args;
        Lines replies;
        std::vector<std::vector<int>> placed;
    };
    const Case cases[] = {
        {"-gid80 -ngs", {}, {{m_bob->GetActorCRID(), 1}}},
        {"-alibob -ng", {}, {{m_bob->GetActorCRID(), 1}}},
        {"-alitwin -ng", {}, {{m_twin->GetActorCRID(), 1}}},  // the player before the NPC
        {"-gid90 -ng", {}, {}},                               // another scene, without "all"
        {"-gid91 -ng -all", {}, {}},                          // not on this server
        {"-aliwolf -ng -all", {}, {{6302, 1}}},               // any scene with "all"
        {"-aliwolf -ng", {"it cann't find any object named wolf"}, {}},
        {"-alistone -ng", {"it cann't find any object named stone"}, {}},
        {"-ali -ng", {"it cann't find any object named "}, {}},
        {"-ali -ng -all", {"it cann't find any object named "}, {}},
    };
    for (const Case& c : cases)
    {
        Run(GMWay::Typed, 11040, "summon", c.args);
        EXPECT_EQ(Replies(), c.replies) << c.args;
        EXPECT_EQ(Placed(), c.placed) << c.args;
        EXPECT_EQ(Logs().size(), 1u) << c.args;
    }
    EXPECT_THAT(m_routed, IsEmpty());
    EXPECT_THAT(g_summonTestMoves, IsEmpty());
}

TEST_F(KVCmdSummonTest, AllMovesTeamMembersOfOtherScenes)
{
    CTeam* team = m_teams.AddTeam(1, 77);
    ASSERT_NE(team, nullptr);
    team->AddMember(90, 9, 0);
    team->AddMember(555, 55, 0);  // on another server
    team->AddMember(80, 8, 0);
    Run(GMWay::Typed, 11040, "summon", "-gid80 -team -ng -all -pos7,8");
    EXPECT_EQ(Placed(), (std::vector<std::vector<int>>{{m_bob->GetActorCRID(), 1}}));
    ASSERT_EQ(g_summonTestMoves.size(), 1u);
    const SSummonTestMove& m = g_summonTestMoves[0];
    EXPECT_EQ(m.player, m_far);
    EXPECT_EQ(m.scene, kGMScene);
    EXPECT_EQ(m.x, 7.0f);
    EXPECT_EQ(m.y, 8.0f);
    EXPECT_EQ(m.z, 0.0f);
    EXPECT_EQ(m.skipQuery, 1);
    EXPECT_EQ(m.caller, -1);

    // Without "team" only the named player comes; without "all" the far member stays.
    g_summonTestMoves.clear();
    Run(GMWay::Typed, 11040, "summon", "-gid90 -ng -all");
    EXPECT_EQ(g_summonTestMoves.size(), 1u);
    EXPECT_THAT(Placed(), IsEmpty());
    g_summonTestMoves.clear();
    Run(GMWay::Typed, 11040, "summon", "-gid80 -team -ng");
    EXPECT_EQ(Placed(), (std::vector<std::vector<int>>{{m_bob->GetActorCRID(), 1}}));
    EXPECT_THAT(g_summonTestMoves, IsEmpty());
}

TEST_F(KVCmdSummonTest, RefusalsAndTheHelpText)
{
    const Lines help = {"summon -gidXXX [-team] [-all] [-sidYY] [-pos] [-ngs]",
                        "summon -aliYYY [-team] [-all]   : YYY = person's alias, -team means summon a team(if person "
                        "is player)",
                        "-gidXXX : XXX = GlobalID; -all : summon all team member; -sidYY : summon to scene id->YY",
                        "-posXXX, YYY : XXX = X-Position, YYY = Y-Position; -ngs : summon during current GS"};
    struct Case
    {
        std::string args;
        bool placed;  // the GM's position known
        Lines replies;
        size_t routed;
    };
    const Case cases[] = {
        {"", true, {"who is you want summoning"}, 0},
        {"-team -all", true, help, 0},
        {"-- / :", true, {}, 0},
        {"-gid80", false, {"Invalid Position"}, 0},
        {"-gid80 -pos5", false, {}, 1},
        {"-gid80 -pos5,", false, {}, 1},  // y 0
        {"-gid80 -sid-4", true, {}, 1},   // "-" cuts: "sid" alone gives scene 0
    };
    for (const Case& c : cases)
    {
        m_gmPlaced = c.placed;
        m_routed.clear();
        Run(GMWay::Client, 11040, "summon", c.args);
        EXPECT_EQ(Replies(), c.replies) << c.args;
        EXPECT_EQ(m_routed.size(), c.routed) << c.args;
    }
    // Texts of 1024 characters or more end the command silently (both ways in cut them shorter).
    m_gmPlaced = true;
    m_routed.clear();
    {
        CPersonStack current(m_gm);
        do_summon(std::string(1023, 'x').c_str());
        EXPECT_EQ(Replies(), help);
        do_summon((std::string(1023, 'x') + " -gid80").c_str());
        EXPECT_THAT(Replies(), IsEmpty());
    }
    EXPECT_THAT(m_routed, IsEmpty());
    Logs();
    m_gm->SetRights(3, 0);
    m_gmPlaced = true;
    m_routed.clear();
    Run(GMWay::Typed, 11040, "summon", "-gid80");
    EXPECT_THAT(Replies(), IsEmpty());
    EXPECT_THAT(m_routed, IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdSummonTest, FindPersonsByAliasWalksTheListFromItsHead)
{
    std::vector<int> ids = {-5};
    FindPersonsByAlias(ids, gPersonList, "TW");
    EXPECT_EQ(ids, (std::vector<int>{-5, m_twinNpc->ID(), m_twin->ID()}));
    ids.clear();
    FindPersonsByAlias(ids, gPersonList, "twins");  // agrees over "twin"
    EXPECT_EQ(ids, (std::vector<int>{m_twinNpc->ID(), m_twin->ID()}));
    ids.clear();
    FindPersonsByAlias(ids, gPersonList, "b");
    EXPECT_EQ(ids, (std::vector<int>{m_bob->ID()}));
    ids.clear();
    FindPersonsByAlias(ids, gPersonList, "stone");  // an item is no person
    FindPersonsByAlias(ids, gPersonList, "");
    EXPECT_THAT(ids, IsEmpty());
}
}  // namespace
