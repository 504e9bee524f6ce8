#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/records/TeamRecords.h"
#include "rules/records/TeamMng.h"
#include "rules/services/UserList.h"
#include "trade_world.h"

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

template <class T>
T TeamTestRead(const std::vector<uint8_t>& body, size_t at = 0)
{
    T value{};
    if (at + sizeof(T) <= body.size()) std::memcpy(&value, body.data() + at, sizeof(T));
    return value;
}

std::u16string TeamTestName(const std::vector<uint8_t>& body, size_t at, size_t units)
{
    std::u16string name;
    for (size_t i = 0; i < units && at + 2 * i + 1 < body.size(); ++i)
    {
        const char16_t c = static_cast<char16_t>(body[at + 2 * i] | body[at + 2 * i + 1] << 8);
        if (!c) break;
        name.push_back(c);
    }
    return name;
}

class TeamTest : public testing::Test
{
protected:
    TeamTest()
    {
        gFormulaParaSet.MaxActionDistance = 25.0f;
        const char16_t* names[] = {u"Ann", u"Bo", u"Cy"};
        CKVPlayer* players[] = {w.a, w.b, w.c};
        for (int i = 0; i < 3; ++i)
        {
            players[i]->SetName(names[i]);
            players[i]->SetTeamState(1);
            players[i]->SetInt(173, i);
        }
        // The host knows every player of this world and the remote ones by global ID.
        w.host.answers[1058] = [this](const std::vector<int>& words)
        {
            SOnlineUserInfo** out = kvtest::RecordingHost::Address<SOnlineUserInfo*>(words, 1);
            auto remote = m_remote.find(words[0]);
            if (remote != m_remote.end())
            {
                *out = &remote->second;
                return;
            }
            CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(words[0]);
            if (!player) return;
            SOnlineUserInfo& info = m_online[words[0]];
            info.nGlobleID = player->IDGlobal();
            info.nNetID = player->IDNet();
            info.nSceneID = player->GetSceneID();
            info.wLevel = static_cast<uint16_t>(player->GetInt(3));
            info.strName = player->GetName();
            *out = &info;
        };
        w.host.answers[1070] = [this](const std::vector<int>& words)
        {
            *kvtest::RecordingHost::Address<int>(words, 2) = 1;
            *kvtest::RecordingHost::Address<float>(words, 4) = m_distSq;
        };
    }

    // The request through the dispatcher: its answer, or for the team and action requests
    // the operation's result, read back from the dispatcher's warning ("错误号<n>").
    int Send(CKVPlayer* from, WORD id, WORD p1, WORD p2, WORD p3, std::vector<uint32_t> body = {})
    {
        std::vector<uint8_t> pack(10 + 4 * body.size());
        const WORD header[5] = {static_cast<WORD>(pack.size()), id, p1, p2, p3};
        std::memcpy(pack.data(), header, sizeof(header));
        if (!body.empty()) std::memcpy(pack.data() + 10, body.data(), 4 * body.size());
        w.NewLogTexts();
        const int result = w.mng.ExplainClientMsg(pack.data(), static_cast<int>(pack.size()), from);
        for (const std::string& text : w.NewLogTexts())
        {
            const size_t at = text.find("错误号<");
            if (at != std::string::npos) return std::atoi(text.c_str() + at + std::strlen("错误号<"));
        }
        return result;
    }
    // 4234 from the asker to the asked player.
    int Ask(CKVPlayer* asker, CKVPlayer* asked, WORD mode = 1)
    {
        return Send(asker, 4234, mode, 0, 0,
                    {static_cast<uint32_t>(asked->GetActorCRID()), static_cast<uint32_t>(asked->IDGlobal())});
    }
    int Answer(CKVPlayer* answerer, const CKVPlayer* requester, WORD mode, WORD accept = 1, WORD reason = 0)
    {
        return Send(answerer, 4239, mode, accept, reason, {0, static_cast<uint32_t>(requester->IDGlobal())});
    }
    std::vector<kvtest::RecordingHost::ClientPack> To(WORD id, const CKVPlayer* player) { return w.Packs(id, player); }
    // {p1, p2} of every 13359 to the player.
    std::vector<std::pair<int, int>> Answers(const CKVPlayer* player)
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& p : To(13359, player)) out.emplace_back(p.p1, p.p2);
        return out;
    }
    CTeam* TeamOf(const CKVPlayer* player) { return teams.GetTeamByMember(player); }
    // A team of a (leader) and b.
    CTeam* MakeTeam()
    {
        EXPECT_EQ(Ask(w.a, w.b), 1);
        EXPECT_EQ(Answer(w.b, w.a, 1), 1);
        w.host.clientPacks.clear();
        w.host.messages.clear();
        return TeamOf(w.a);
    }

    kvtest::TradeWorld w;
    // The process's team manager, emptied before and after the test.
    struct TeamsEmptied
    {
        TeamsEmptied() { CTeamMng::m_pTeamMng->Release(); }
        ~TeamsEmptied() { CTeamMng::m_pTeamMng->Release(); }
    } emptied;
    CTeamMng& teams = *CTeamMng::m_pTeamMng;
    std::map<int, SOnlineUserInfo> m_online;
    std::map<int, SOnlineUserInfo> m_remote;
    float m_distSq = 4.0f;
};

TEST_F(TeamTest, AnInvitationAcceptedFormsATeamLedByTheInviter)
{
    ASSERT_EQ(Ask(w.a, w.b), 1);
    auto asks = To(13173, w.b);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].p1, 1);  // invitation
    EXPECT_EQ(asks[0].p2, 0);
    EXPECT_EQ(TeamTestRead<uint32_t>(asks[0].body, 8), 901u);
    EXPECT_EQ(TeamTestName(asks[0].body, 20, 20), u"Ann");

    ASSERT_EQ(Answer(w.b, w.a, 1), 1);
    CTeam* team = TeamOf(w.a);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team, TeamOf(w.b));
    EXPECT_EQ(team->GetLeaderGlobleID(), 901u);
    EXPECT_EQ(team->GetMemberNum(), 2);
    EXPECT_EQ(std::u16string(team->GetInfo().GetName()), u"Ann");
    EXPECT_THAT(Answers(w.a), ElementsAre(std::pair(2, 0xFFFF)));
    EXPECT_THAT(Answers(w.b), ElementsAre(std::pair(2, 0xFFFF)));

    // 13351 to both: the leader in slot 0, 80 + 60 x count bytes, properties 150 and 151.
    auto info = To(13351, w.b);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].p1, 2);
    ASSERT_EQ(info[0].body.size(), 80u + 60u * 2);
    EXPECT_EQ(TeamTestRead<int32_t>(info[0].body, 80), 0);
    EXPECT_EQ(TeamTestRead<uint32_t>(info[0].body, 88), 901u);
    EXPECT_EQ(TeamTestRead<int32_t>(info[0].body, 140), 1);
    EXPECT_EQ(TeamTestRead<uint32_t>(info[0].body, 148), 902u);
    std::vector<int> props;
    for (const auto& m : w.host.Sent(1011)) props.push_back(m.words[0]);
    EXPECT_THAT(props, ElementsAre(150, 151, 150, 151));
}

TEST_F(TeamTest, AForgedAnswerJoinsNothing)
{
    // No request was sent: c cannot pull a into its team nor join a.
    EXPECT_EQ(Answer(w.c, w.a, 1), -21);
    EXPECT_EQ(Answer(w.c, w.a, 0), -21);
    EXPECT_EQ(TeamOf(w.c), nullptr);
    EXPECT_THAT(To(13359, w.a), IsEmpty());
    // An answer in another mode or from another player does not match the open request.
    ASSERT_EQ(Ask(w.a, w.b), 1);
    EXPECT_EQ(Answer(w.c, w.a, 1), -21);
    EXPECT_EQ(Answer(w.b, w.a, 0), -21);
    EXPECT_EQ(Answer(w.b, w.a, 1), 1);
    // Answered requests are forgotten.
    EXPECT_EQ(w.mng.GetOpenRequestCount(), 0u);
    EXPECT_EQ(Answer(w.b, w.a, 1), -21);
    // A withdrawal closes the request.
    CTeam* team = TeamOf(w.a);
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(Ask(w.a, w.c), 1);
    ASSERT_EQ(Ask(w.a, w.c, 2), 1);
    EXPECT_EQ(Answer(w.c, w.a, 1), -21);
    EXPECT_EQ(team->GetMemberNum(), 2);
}

TEST_F(TeamTest, AskRefusalsGoToTheAskerAlone)
{
    // Team-state flag clear (9).
    w.b->SetTeamState(0);
    EXPECT_EQ(Ask(w.a, w.b), -4);
    w.b->SetTeamState(1);
    // No-team zone (14).
    w.b->GetSceneZone().dwZoneFlags = 4;
    EXPECT_EQ(Ask(w.a, w.b), -14);
    w.b->GetSceneZone().dwZoneFlags = 0;
    // Different scenes (12).
    w.c->SetInt(1, 78);
    EXPECT_EQ(Ask(w.a, w.c), -13);
    w.c->SetInt(1, 77);
    // Unknown player (10).
    EXPECT_EQ(Send(w.a, 4234, 1, 0, 0, {99, 4242}), -2);
    EXPECT_THAT(Answers(w.a), ElementsAre(std::pair(0, 9), std::pair(0, 14), std::pair(0, 12), std::pair(0, 10)));
    EXPECT_THAT(To(13359, w.b), IsEmpty());
    EXPECT_THAT(To(13173, w.b), IsEmpty());
    // A forbidden scene answers 13810 {2}.
    w.a->SetInt(1, 282);
    EXPECT_EQ(Ask(w.a, w.b), -13);
    auto forbid = To(13810, w.a);
    ASSERT_EQ(forbid.size(), 1u);
    EXPECT_EQ(forbid[0].p1, 2);
    // A withdrawal to an unknown player ends silently.
    w.host.clientPacks.clear();
    EXPECT_EQ(Send(w.a, 4234, 2, 0, 0, {99, 4242}), -2);
    EXPECT_THAT(w.host.clientPacks, IsEmpty());
}

TEST_F(TeamTest, TeamLimitsAndTheJoinFlag)
{
    CTeam* team = MakeTeam();
    ASSERT_NE(team, nullptr);
    // A non-leader may not invite (5); both in teams (8).
    EXPECT_EQ(Ask(w.b, w.c), -6);
    // A closed team: no reply to the inviting leader at all.
    team->GetInfo().nSetting = 0;
    w.host.clientPacks.clear();
    EXPECT_EQ(Ask(w.a, w.c), -8);
    EXPECT_THAT(w.host.clientPacks, IsEmpty());
    // An application to a closed team: refusal 3.
    EXPECT_EQ(Ask(w.c, w.b), -8);
    EXPECT_THAT(Answers(w.c), ElementsAre(std::pair(0, 3)));
    team->GetInfo().nSetting = 1;
    // 19 members: refusal 2.
    for (DWORD id = 5000; team->GetMemberNum() < 19; ++id) team->AddMember(id, id, 0);
    EXPECT_EQ(Ask(w.a, w.c), -7);
    EXPECT_EQ(Answers(w.a).back(), std::pair(0, 2));
}

TEST_F(TeamTest, AnApplicationGoesToTheLeaderAndAFullTeamRefusesBoth)
{
    CTeam* team = MakeTeam();
    ASSERT_NE(team, nullptr);
    // c applies through b: kind-3 answer naming the leader a, request to a with mode 0.
    ASSERT_EQ(Ask(w.c, w.b), 1);
    auto kind3 = To(13359, w.c);
    ASSERT_EQ(kind3.size(), 1u);
    EXPECT_EQ(kind3[0].p1, 3);
    ASSERT_EQ(kind3[0].body.size(), 120u);
    EXPECT_EQ(TeamTestRead<uint32_t>(kind3[0].body, 68), 901u);
    EXPECT_EQ(TeamTestName(kind3[0].body, 80, 20), u"Ann");
    auto asks = To(13173, w.a);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].p1, 0);
    // The team fills up meanwhile: both get refusal 2 with the host's (a's) record.
    for (DWORD id = 5000; team->GetMemberNum() < 19; ++id) team->AddMember(id, id, 0);
    EXPECT_EQ(Answer(w.a, w.c, 0), -8);
    auto toA = To(13359, w.a);
    auto toC = To(13359, w.c);
    ASSERT_FALSE(toA.empty());
    ASSERT_EQ(toC.size(), 2u);
    EXPECT_EQ(toA.back().p2, 2);
    EXPECT_EQ(toC.back().p2, 2);
    EXPECT_EQ(TeamTestRead<uint32_t>(toA.back().body, 8), 901u);
    EXPECT_EQ(TeamTestRead<uint32_t>(toC.back().body, 8), 901u);
}

TEST_F(TeamTest, AnApplicationToALeaderOnAnotherServer)
{
    CTeam* team = MakeTeam();
    ASSERT_NE(team, nullptr);
    // The leader moves away: only the host's record knows him.
    team->SetLeaderGlobleID(7777);
    SOnlineUserInfo& remote = m_remote[7777];
    remote.nGlobleID = 7777;
    remote.nNetID = 55;
    remote.strName = u"Far";
    ASSERT_EQ(Ask(w.c, w.b), 1);
    auto kind3 = To(13359, w.c);
    ASSERT_EQ(kind3.size(), 1u);
    EXPECT_EQ(kind3[0].p1, 3);
    EXPECT_EQ(TeamTestName(kind3[0].body, 80, 20), u"Far");
    auto asks = w.host.PacksOf(13173);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].netID, 55);
    EXPECT_EQ(asks[0].p1, 0);
}

TEST_F(TeamTest, LeavingDissolvesATeamOfTwoAndHandsOverLeadership)
{
    CTeam* team = MakeTeam();
    ASSERT_NE(team, nullptr);
    const DWORD id = team->GetTeamID();
    EXPECT_EQ(Send(w.b, 4237, 0, 0, 0), 1);
    EXPECT_EQ(teams.GetTeamByID(id), nullptr);
    EXPECT_EQ(To(13357, w.a).size(), 1u);
    EXPECT_EQ(To(13357, w.b).size(), 1u);
    EXPECT_EQ(w.a->GetInt(168), -1);

    // A team of three: the leader leaves, the member with strictly more experience leads.
    struct Case
    {
        int64_t expB, expC;
        DWORD leader;
    };
    const Case cases[] = {{10, 20, 903}, {20, 10, 902}, {15, 15, 902}, {0, 0, 903}};
    for (const Case& c : cases)
    {
        team = MakeTeam();
        ASSERT_EQ(Ask(w.a, w.c), 1);
        ASSERT_EQ(Answer(w.c, w.a, 1), 1);
        ASSERT_EQ(team->GetMemberNum(), 3);
        w.b->SetExpEx(c.expB);
        w.c->SetExpEx(c.expC);
        w.host.clientPacks.clear();
        EXPECT_EQ(Send(w.a, 4237, 0, 0, 0), 1);
        EXPECT_EQ(team->GetLeaderGlobleID(), c.leader) << c.expB << " " << c.expC;
        EXPECT_EQ(team->GetMemberNum(), 2);
        auto change = To(13382, w.a);
        ASSERT_EQ(change.size(), 1u);
        EXPECT_EQ(change[0].p1, 6);
        EXPECT_EQ(change[0].body.size(), 64u);
        EXPECT_EQ(To(13351, w.b).size(), 1u);
        EXPECT_EQ(To(13351, w.b)[0].p1, 0xFFFF);  // the head alone
        // The next round starts without a team: the new leader dismisses it (4221 {1}).
        EXPECT_EQ(Send(CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(c.leader)), 4221, 1, 0, 0), 1);
        EXPECT_EQ(TeamOf(w.b), nullptr);
    }
}

TEST_F(TeamTest, LoggingOffLeavesTheTeam)
{
    CTeam* team = MakeTeam();
    ASSERT_EQ(Ask(w.a, w.c), 1);
    ASSERT_EQ(Answer(w.c, w.a, 1), 1);
    w.host.clientPacks.clear();
    CUserChaInfo* record = g_UserList->Get(g_UserList->FindByGlobleID(903));
    ASSERT_NE(record, nullptr);
    USER_LogOff(record);
    EXPECT_EQ(team->GetMemberNum(), 2);
    auto change = To(13382, w.a);
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(change[0].p1, 5);
}
TEST_F(TeamTest, PairedActionsCheckDistanceAndStates)
{
    static_assert(sizeof(SAskActionInfo) == 52);
    const auto ask = [this](CKVPlayer* from, const CKVPlayer* to, WORD mode)
    { return Send(from, 4371, mode, 0, 6, {static_cast<uint32_t>(to->IDGlobal())}); };
    const auto answer = [this](CKVPlayer* from, const CKVPlayer* to, WORD reply)
    { return Send(from, 4377, reply, 0, 6, {static_cast<uint32_t>(to->IDGlobal())}); };
    const auto codes = [this](const CKVPlayer* p)
    {
        std::vector<int> out;
        for (const auto& pack : To(13519, p)) out.push_back(pack.p1);
        return out;
    };
    // A forged answer without a request starts nothing.
    EXPECT_EQ(answer(w.b, w.a, 1), -21);
    EXPECT_THAT(w.host.Sent(1071), IsEmpty());

    struct Case
    {
        const char* what;
        float distSq;
        int attr, value;  // a's attribute set before the answer
        int code;
    };
    const Case cases[] = {
        {"inclusive bound", 25.0f, 0, 0, 100}, {"too far", 25.01f, 0, 0, 1},
        {"same 173", 4.0f, 173, 1, 6},         {"busy", 4.0f, 98, 3, 4},
        {"on a horse", 4.0f, 200, 1, 7},       {"162 is 2", 4.0f, 162, 2, 8},
        {"167 is 1", 4.0f, 167, 1, 9},
    };
    for (const Case& c : cases)
    {
        w.host.clientPacks.clear();
        w.host.messages.clear();
        m_distSq = c.distSq;
        const int saved = c.attr ? w.a->GetInt(c.attr) : 0;
        if (c.attr) w.a->SetInt(c.attr, c.value);
        ASSERT_EQ(ask(w.a, w.b, 1), 1) << c.what;
        auto asks = To(13518, w.b);
        ASSERT_EQ(asks.size(), 1u) << c.what;
        EXPECT_EQ(asks[0].p3, 6);
        EXPECT_EQ(asks[0].body.size(), 52u);
        EXPECT_EQ(answer(w.b, w.a, 1), 1) << c.what;
        EXPECT_THAT(codes(w.a), ElementsAre(c.code)) << c.what;
        EXPECT_THAT(codes(w.b), ElementsAre(c.code)) << c.what;
        EXPECT_EQ(w.host.Sent(1071).size(), c.code == 100 ? 2u : 0u) << c.what;
        if (c.attr) w.a->SetInt(c.attr, saved);
    }
    // The two start messages: (answerer, kind, asker, 0) and (asker, kind, answerer, 1).
    w.host.messages.clear();
    m_distSq = 1.0f;
    ASSERT_EQ(ask(w.a, w.b, 1), 1);
    ASSERT_EQ(answer(w.b, w.a, 1), 1);
    EXPECT_THAT(w.host.SentWords(1071), ElementsAre(ElementsAre(w.b->GetActorCRID(), 6, w.a->GetActorCRID(), 0),
                                                    ElementsAre(w.a->GetActorCRID(), 6, w.b->GetActorCRID(), 1)));
    // A refusal is passed on to the asker alone; an unknown asker gets code 5.
    w.host.clientPacks.clear();
    ASSERT_EQ(ask(w.a, w.b, 1), 1);
    EXPECT_EQ(answer(w.b, w.a, 2), 1);
    EXPECT_THAT(codes(w.a), ElementsAre(2));
    EXPECT_THAT(codes(w.b), IsEmpty());
    EXPECT_EQ(Send(w.b, 4377, 1, 0, 6, {4242}), 1);
    EXPECT_THAT(codes(w.b), ElementsAre(5));
}

TEST_F(TeamTest, TeamRowsOfTheDispatcher)
{
    CTeam* team = MakeTeam();
    ASSERT_NE(team, nullptr);
    // 4238: the team state and the team name.
    EXPECT_EQ(Send(w.a, 4238, 0, 0, 0), 1);
    EXPECT_EQ(w.a->GetTeamState(), 0);
    EXPECT_EQ(team->GetInfo().nSetting, 0);
    std::vector<uint32_t> name = {'W' | 'o' << 16, 'l' | 'f' << 16, 0};
    EXPECT_EQ(Send(w.a, 4238, 1, 4, 0, name), 1);
    EXPECT_EQ(std::u16string(team->GetInfo().GetName()), u"Wolf");
    // 4361: positions of the other members.
    w.host.answers[1069] = [](const std::vector<int>& words)
    {
        *kvtest::RecordingHost::Address<int>(words, 1) = 1;
        *kvtest::RecordingHost::Address<float>(words, 3) = 3.5f;
        *kvtest::RecordingHost::Address<float>(words, 5) = 4.5f;
    };
    EXPECT_EQ(Send(w.a, 4361, 0, 0, 0), 1);
    auto pos = To(13549, w.a);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].p1, 1);
    ASSERT_EQ(pos[0].body.size(), 12u);
    EXPECT_EQ(TeamTestRead<int32_t>(pos[0].body, 0), 902);
    EXPECT_EQ(TeamTestRead<float>(pos[0].body, 4), 3.5f);
    // 4517: the base information of the member's team.
    EXPECT_EQ(Send(w.c, 4517, 0, 0, 0, {902}), 1);
    auto base = To(13720, w.c);
    ASSERT_EQ(base.size(), 1u);
    ASSERT_EQ(base[0].body.size(), 115u);
    EXPECT_EQ(TeamTestRead<int32_t>(base[0].body, 4), 901);
    EXPECT_EQ(TeamTestName(base[0].body, 48, 32), u"Wolf");
    EXPECT_EQ(base[0].body[112], 2);
    // 4537: relayed to the other members.
    EXPECT_EQ(Send(w.b, 4537, 7, 8, 0, {0x01020304}), 1);
    auto relay = To(13737, w.a);
    ASSERT_EQ(relay.size(), 1u);
    EXPECT_EQ(relay[0].p1, 7);
    EXPECT_THAT(relay[0].body, ElementsAre(4, 3, 2, 1));
    EXPECT_THAT(To(13737, w.b), IsEmpty());
    // 4222: b becomes leader.
    EXPECT_EQ(Send(w.a, 4222, 0, 0, 0, {static_cast<uint32_t>(w.b->ID()), 902}), 1);
    EXPECT_EQ(team->GetLeaderGlobleID(), 902u);
    EXPECT_EQ(std::u16string(team->GetInfo().GetName()), u"Bo");
    EXPECT_EQ(To(13382, w.a).back().p1, 10);
    // 4221 {0}: kicking from a team of two dismisses it.
    EXPECT_EQ(Send(w.b, 4221, 0, 0, 0, {0, 901}), 1);
    EXPECT_EQ(TeamOf(w.a), nullptr);
}
}  // namespace
