#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/person/PersonStack.h"
#include "rules/functions/KVFunc_Team.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/TranscriptData.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"

namespace
{
class TranscriptTest : public testing::Test
{
protected:
    TranscriptTest()
    {
        town = m_world.Room(30);
        leader = Member(1, 1001, 40);
        mate = Member(2, 1002, 40);
        third = Member(3, 1003, 40);
        team.SetTeamID(1);
        team.SetLeaderGlobleID(1001);
        for (CKVPlayer* p : {leader, mate, third})
            team.GetMemberList().AddTail(
                {static_cast<DWORD>(p->IDNet()), static_cast<DWORD>(p->ID()), static_cast<DWORD>(p->IDGlobal())});
        teams.AddTail(&team);
        CTeamMng::m_pTeamMng = &teams;
        gFormulaParaSet.FUBEN.IsOpenFuBen = 1;
        // Rooms of the copy scenes exist already, so that loading finds them.
        for (int place = 0; place < 5; ++place) m_world.Room(3000 + place);
    }
    ~TranscriptTest() override
    {
        teams.RemoveAll();
        CTeamMng::m_pTeamMng = m_previous;
        ReleaseTranscriptScenes();
    }
    CKVPlayer* Member(int net, int global, int level)
    {
        CKVPlayer* player = m_world.Player(net, global, town);
        player->SetInt(3, level);
        player->SetInt(168, 1);
        player->SetPoint(1000);  // the personal dungeon's entry fee
        return player;
    }
    // Dungeon 3 of template scene 30: level 20, teams of 2 to 4 (columns 4 and 3), or solo.
    transcript_data* Dungeon(int minTeam = 2, int maxTeam = 4)
    {
        g_TranscriptScenes.push_back(new transcript_data(3, 30, 20, minTeam, maxTeam, 0, 0));
        return g_TranscriptScenes.back();
    }
    std::vector<std::u16string> Rolls(int net) const
    {
        std::vector<std::u16string> out;
        for (const auto& pack : m_host.PacksOf(13372))
        {
            if (pack.netID != net || pack.p1 != 17) continue;
            std::u16string text;
            for (size_t at = 4; at + 1 < pack.body.size(); at += 2)
            {
                const char16_t c = static_cast<char16_t>(pack.body[at] | pack.body[at + 1] << 8);
                if (c == 0) break;
                text.push_back(c);
            }
            out.push_back(text);
        }
        return out;
    }

    kvtest::FormulaParaGuard m_para;
    kvtest::RecordingHost m_host;
    kvtest::TestWorld m_world;
    CKVRoom* town = nullptr;
    CKVPlayer* leader = nullptr;
    CKVPlayer* mate = nullptr;
    CKVPlayer* third = nullptr;
    CTeam team;
    CTeamMng* m_previous = CTeamMng::m_pTeamMng;
    CTeamMng teams;
};
}  // namespace

TEST_F(TranscriptTest, EveryTableRowBecomesADungeonWithItsTeamSizes)
{
    kvtest::ScopedTableLoad<CTeamSystemTable> load(
        g_TeamSystemTable,
        kvtest::TableRow(8, {{0, "3"}, {1, "30"}, {2, "20"}, {3, "4"}, {4, "2"}, {5, "8"}, {6, "9"}}) +
            kvtest::TableRow(8, {{0, "5"}, {1, "31"}, {2, "25"}, {3, "1"}, {4, "1"}}));
    InitTranscriptScenes();
    ASSERT_EQ(g_TranscriptScenes.size(), 2u);
    const transcript_data& first = *g_TranscriptScenes[0];
    EXPECT_EQ(first.nDungeon, 3);
    EXPECT_EQ(first.GetnSenenID(), 30);
    EXPECT_EQ(first.nMinLevel, 20);
    EXPECT_EQ(first.nMinTeam, 2);
    EXPECT_EQ(first.nMaxTeam, 4);
    EXPECT_EQ(first.nValue5, 8);
    EXPECT_EQ(g_TranscriptScenes[1]->nValue6, -1);  // a missing cell
    EXPECT_EQ(FindTranscriptByID(31), g_TranscriptScenes[1]);
    EXPECT_EQ(FindTranscriptByID(32), nullptr);
    ReleaseTranscriptScenes();
    EXPECT_TRUE(g_TranscriptScenes.empty());
    EXPECT_EQ(FindTranscriptByID(30), nullptr);
}

TEST_F(TranscriptTest, ALeaderReservesPlacesAndTheTeamEnters)
{
    transcript_data* dungeon = Dungeon();
    // A member who does not lead cannot create.
    EXPECT_EQ(dungeon->CreatRoom(mate->IDGlobal()), 0);
    EXPECT_EQ(Rolls(2), std::vector<std::u16string>({u"您不是队长,不能创建房间"}));
    EXPECT_EQ(dungeon->CreatRoom(999), 0);

    ASSERT_EQ(town->CreateFuBenRoom(leader, 30), 1);
    const sceneIndex& place = dungeon->places[0];
    EXPECT_EQ(place.dwScene, 3000u);
    EXPECT_EQ(place.nLeader, 1001);
    EXPECT_STREQ(place.szRoomName, "#0");
    EXPECT_EQ(place.pRoom, CKVOperatorMng::GetRoomBySceneID(3000));
    EXPECT_EQ(m_host.SentWords(1106), std::vector<std::vector<int>>({{3000, 0}}));
    const auto fills = m_host.Sent(2027);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].scope, 5);
    EXPECT_EQ(fills[0].words, std::vector<int>({3000}));
    EXPECT_EQ(Rolls(2).back(), u"队长已经将副本创建成功,可以进入副本!");
    EXPECT_EQ(FindSceneIndexBySceneID(3000), &dungeon->places[0]);
    EXPECT_STREQ(FindRoomRoomBySceneID(3000), "#0");
    EXPECT_EQ(FindRoomRoomBySceneID(3001), nullptr);

    // The leader creates again before entering: told so, and a second place is reserved.
    EXPECT_EQ(dungeon->CreatRoom(1001), 1);
    EXPECT_EQ(dungeon->places[1].dwScene, 3001u);
    EXPECT_EQ(Rolls(1).front(), u"您已经创建过房间,请直接进入!");

    // The mate enters the place of its leader: 1054 {scene, the flag's address}.
    CPersonStack current(mate);
    m_host.answers[1054] = [](const std::vector<int>& w) { *kvtest::RecordingHost::Address<int>(w, 1) = 0; };
    EXPECT_EQ(town->EnterFuBenRoom(mate, 30), 1);
    EXPECT_EQ(dungeon->places[0].nMember[0], 1002);
    const auto enter = m_host.SentWords(1054);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].size(), 3u);
    EXPECT_EQ(enter[0][0], 3000);
    // The second to enter is not recorded.
    EXPECT_EQ(dungeon->EnterRoom(1001), 1);
    EXPECT_EQ(dungeon->places[0].nMember[0], 1002);
    EXPECT_EQ(dungeon->IsInRoom(1002), 1);
    EXPECT_EQ(dungeon->IsInRoom(1001), 0);
}

TEST_F(TranscriptTest, RefusalsTellThePlayerWhy)
{
    transcript_data* dungeon = Dungeon(3, 4);
    EXPECT_EQ(dungeon->CreatRoom(1001), 0);  // two teammates in the scene
    EXPECT_EQ(Rolls(1).back(), u"您的队友太少不能创建房间");
    dungeon->nMinTeam = 1;
    dungeon->nMaxTeam = 0;
    // Solo dungeon: no team needed, one teammate more than the largest team gets a warning
    // only when teammates are listed (never for a solo dungeon).
    CKVPlayer* loner = m_world.Player(7, 1007, town);
    loner->SetInt(3, 30);
    loner->SetPoint(1000);
    EXPECT_EQ(dungeon->CreatRoom(1007), 1);
    EXPECT_EQ(dungeon->places[0].nLeader, 1007);
    {
        CPersonStack current(loner);
        EXPECT_EQ(dungeon->EnterRoom(1007), 1);
    }
    EXPECT_EQ(dungeon->places[0].nMember[0], 1007);
    // Levels: a player below the minimum cannot enter.
    loner->SetInt(3, 10);
    EXPECT_EQ(dungeon->EnterRoom(1007), 0);
    EXPECT_EQ(Rolls(7).back(), u"您的等级太低,进入副本失败!");
    // A team dungeon: a player without team cannot enter.
    dungeon->nMinTeam = 2;
    loner->SetInt(3, 30);
    EXPECT_EQ(dungeon->EnterRoom(1007), 0);
    EXPECT_EQ(Rolls(7).back(), u"您还没有组队,不能进入副本!");
    // A teammate below the level.
    mate->SetInt(3, 5);
    EXPECT_EQ(dungeon->CreatRoom(1001), 0);
    EXPECT_EQ(Rolls(1).back(), u"您的队友等级太低,创建副本失败");
    // More teammates than the largest team: created, with a warning to the leader.
    mate->SetInt(3, 40);
    dungeon->nMaxTeam = 1;
    EXPECT_EQ(dungeon->CreatRoom(1001), 1);
    EXPECT_EQ(dungeon->places[1].nLeader, 1001);
    EXPECT_EQ(Rolls(1).back(), u"您的队伍中队友太多,队友中可能有些人不能进入副本!");
}

TEST_F(TranscriptTest, FivePlacesAtMostAndFreedPlacesKeepTheirRoom)
{
    transcript_data* dungeon = Dungeon(1, 4);
    for (int i = 0; i < 5; ++i)
    {
        CKVPlayer* player = m_world.Player(20 + i, 2000 + i, town);
        player->SetInt(3, 30);
        ASSERT_EQ(dungeon->CreatRoom(2000 + i), 1) << i;
        EXPECT_EQ(dungeon->places[i].dwScene, static_cast<DWORD>(3000 + i));
    }
    CKVPlayer* late = m_world.Player(30, 3000, town);
    late->SetInt(3, 30);
    EXPECT_EQ(dungeon->CreatRoom(3000), 0);
    EXPECT_EQ(Rolls(30).back(), u"房间创建失败，已经到达房间数上限，请稍候重试!");
    EXPECT_EQ(m_host.Sent(1106).size(), 5u);

    // The leadership passes: only the first place of the old leader changes.
    dungeon->places[3].nLeader = 2000;
    ChangeFuBenLeaderID(2000, 4242);
    EXPECT_EQ(dungeon->places[0].nLeader, 4242);
    EXPECT_EQ(dungeon->places[3].nLeader, 2000);

    // Place 0 is reset by its room (no member): the room stays for the next leader.
    CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(3000);
    room->ReSetFuBen();
    EXPECT_EQ(dungeon->places[0].nLeader, 0);
    EXPECT_EQ(dungeon->places[0].dwScene, 3000u);
    EXPECT_TRUE(m_host.Sent(1107).empty());
    // A new creation reuses it without a new room.
    EXPECT_EQ(dungeon->CreatRoom(3000), 1);
    EXPECT_EQ(dungeon->places[0].nLeader, 3000);
    EXPECT_EQ(m_host.Sent(1106).size(), 5u);
    EXPECT_EQ(m_host.Sent(2027).size(), 5u);

    // A place outside the numbering goes back to the host and is cleared.
    sceneIndex odd;
    odd.dwScene = 3007;
    odd.nLeader = 5;
    std::strcpy(odd.szRoomName, "x#7");
    EXPECT_EQ(odd.Reset(), 1);
    EXPECT_EQ(m_host.SentWords(1107), std::vector<std::vector<int>>({{3007, 0}}));
    EXPECT_EQ(odd.dwScene, 0u);
    EXPECT_EQ(odd.szRoomName[0], 0);
    EXPECT_EQ(odd.RemoveMember(0), 1);
    odd.nMember[0] = 9;
    EXPECT_EQ(odd.RemoveMember(8), 0);
    EXPECT_EQ(odd.RemoveMember(9), 1);
}
