// Team questions about players, with and without a team manager.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "recording_host.h"
#include "rules/functions/KVFunc_Team.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "testing/rules/test_world.h"

namespace
{
using testing::ElementsAre;

class TeamFunctionsTest : public testing::Test
{
protected:
    TeamFunctionsTest()
    {
        town = m_world.Room(30);
        CKVRoom* field = m_world.Room(31);
        a = Member(1001, town);
        b = Member(1002, town);
        c = Member(1003, field);
        d = Member(1004, town);
        e = m_world.Player(15, 1005, town);
        team.SetTeamID(1);
        team.SetLeaderGlobleID(1001);
        for (CKVPlayer* p : {a, b, c, d})
            team.GetMemberList().AddTail(
                {static_cast<DWORD>(p->IDNet()), static_cast<DWORD>(p->ID()), static_cast<DWORD>(p->IDGlobal())});
        other.SetTeamID(2);
        other.SetLeaderGlobleID(1005);
        other.GetMemberList().AddTail({15, static_cast<DWORD>(e->ID()), 1005});
    }
    ~TeamFunctionsTest() override
    {
        mng.RemoveAll();  // the teams belong to the fixture
        CTeamMng::m_pTeamMng = m_previous;
    }

    CKVPlayer* Member(int globalID, CKVRoom* room)
    {
        CKVPlayer* player = m_world.Player(globalID - 1000, globalID, room);
        player->SetInt(168, 1);
        return player;
    }
    void UseTeams()
    {
        mng.AddTail(&team);
        mng.AddTail(&other);
        CTeamMng::m_pTeamMng = &mng;
        e->SetInt(168, 2);
    }
    std::vector<CKVPlayer*> SameScene(CKVPlayer* player, int capacity, int mode, int includeSelf)
    {
        std::vector<CKVPlayer*> out(static_cast<size_t>(capacity) + 1, nullptr);
        int count = capacity;
        GetPersonSameSceneTeammate(player, out.data(), count, mode, includeSelf);
        out.resize(static_cast<size_t>(count));
        return out;
    }

    kvtest::TestWorld m_world;
    CKVRoom* town = nullptr;
    CKVPlayer *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
    CTeam team;
    CTeam other;
    CTeamMng* m_previous = CTeamMng::m_pTeamMng;
    CTeamMng mng;
};

TEST_F(TeamFunctionsTest, WithoutATeamManagerNobodyIsInATeam)
{
    CTeamMng::m_pTeamMng = nullptr;
    EXPECT_EQ(IsMember(a, b), 0);
    EXPECT_EQ(GetLeader(b), nullptr);
    EXPECT_EQ(IsLeader(a), 0);
    EXPECT_TRUE(SameScene(a, 4, 0, 1).empty());
}

TEST_F(TeamFunctionsTest, MembershipAndLeadership)
{
    UseTeams();
    EXPECT_EQ(IsMember(a, b), 1);
    EXPECT_EQ(IsMember(b, a), 1);
    EXPECT_EQ(IsMember(a, e), 0);  // different teams
    EXPECT_EQ(IsMember(e, a), 0);
    e->SetInt(168, 9);
    EXPECT_EQ(IsMember(e, e), 0);  // no team
    EXPECT_EQ(IsMember(a, town), 0);
    EXPECT_EQ(IsMember(nullptr, a), 0);

    EXPECT_EQ(GetLeader(b), a);
    EXPECT_EQ(GetLeader(e), nullptr);
    EXPECT_EQ(GetLeader(town), nullptr);
    EXPECT_EQ(IsLeader(a), 1);
    EXPECT_EQ(IsLeader(b), 0);
    EXPECT_EQ(IsLeader(town), 0);

    CKVObject tree;
    POSITION pos = nullptr;
    EXPECT_EQ(AddMember(&tree, a), 1);
    EXPECT_EQ(RemoveMember(a), 1);
    EXPECT_EQ(FindMemberByAlias(&tree, "a"), nullptr);
    EXPECT_EQ(FirstMember(&tree, pos), nullptr);
    EXPECT_EQ(NextMember(&tree, pos), nullptr);
    EXPECT_EQ(team.GetMemberList().GetCount(), 4);
}

TEST_F(TeamFunctionsTest, TeammatesInTheSceneAndWithinSixtyFourUnits)
{
    UseTeams();
    EXPECT_THAT(SameScene(a, 4, 0, 0), ElementsAre(b, d));  // c stands in another scene
    EXPECT_THAT(SameScene(a, 4, 0, 1), ElementsAre(a, b, d));
    EXPECT_THAT(SameScene(a, 1, 0, 1), ElementsAre(a));
    EXPECT_TRUE(SameScene(e, 0, 0, 1).empty());

    kvtest::RecordingHost host;
    host.answers[KV_MSG_P2P_DIST_SQ] = [&](const std::vector<int>& w)
    {
        *kvtest::RecordingHost::Address<int>(w, 2) = 1;
        *kvtest::RecordingHost::Address<float>(w, 4) = w[1] == b->GetActorCRID() ? 4096.0f : 65.0f * 65.0f;
    };
    EXPECT_THAT(SameScene(a, 4, 2, 0), ElementsAre(b));
    host.answers.clear();  // no answer: the distance stays far
    EXPECT_TRUE(SameScene(a, 4, 2, 0).empty());
}
}  // namespace
