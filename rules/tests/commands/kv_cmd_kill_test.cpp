// GM commands "kill" and "after".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "base/records/TeamRecords.h"
#include "gm_cmd_world.h"
#include "rules/commands/GMCmdList.h"
#include "rules/operators/HostMessages.h"
#include "rules/services/UserLogon.h"

namespace
{
using kvtest::GMWay;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

// A person that records how it is killed and stays in its room.
class KillTestPerson : public CKVPerson
{
public:
    int OnKill(CKVObject* killer, CKVObject**, int, int kind) override
    {
        kills.push_back({killer, kind});
        return 0;
    }
    std::vector<std::pair<CKVObject*, int>> kills;
};

struct SKillTestMove
{
    CKVPlayer* player;
    int scene;
    float x, y, z;
    int skipQuery;
    int caller;
};
std::vector<SKillTestMove> g_killTestMoves;

HRESULT KillTestChangeRoom(CKVPlayer* player, const char*, int, int, const int32_t* block, int, int caller, int scene)
{
    g_killTestMoves.push_back({player, scene, std::bit_cast<float>(block[0]), std::bit_cast<float>(block[1]),
                               std::bit_cast<float>(block[3]), block[7], caller});
    return 0;
}

const char* KillTestRoomOfScene(DWORD)
{
    return "room";
}

class KVCmdKillTest : public kvtest::GMCmdWorld
{
protected:
    KVCmdKillTest() : m_steps(USER_Steps())
    {
        USER_Steps().pfnChangeRoom = KillTestChangeRoom;
        USER_Steps().pfnRoomOfScene = KillTestRoomOfScene;
        g_killTestMoves.clear();
        for (int i = 0; i < 3; ++i) m_wolves.push_back(Npc("wolf", 300 + i, m_room));
        m_cub = Npc("wolfcub", 310, m_room);
        Npc("wolf", 399, m_world.Room(13));  // another room
        m_stone = m_world.Item(5, m_room);
        m_stone->SetAlias("stone");
        m_stone->SetActorCRID(7000);
        m_bob = m_world.Player(8, 80, m_room);
        m_bob->SetAlias("bob");
        m_bob->SetName(u"乙");
        m_bob->SetIDUser(800);
        m_gm->SetInt(168, 6);
    }
    ~KVCmdKillTest() override
    {
        USER_Steps() = m_steps;
        g_killTestMoves.clear();
    }

    KillTestPerson* Npc(const char* alias, int excelID, CKVRoom* room)
    {
        auto* npc = m_world.List(new KillTestPerson);
        npc->SetAlias(alias);
        npc->SetInt(0, excelID);
        npc->SetActorCRID(6000 + excelID);
        npc->SetInt(1, room->GetInt(1));
        npc->SetFloat(4, 50.0f);
        m_world.Move(room, npc);
        return npc;
    }
    // Which of the wolves died since the last call, each with its kill kind; all live again.
    std::vector<std::pair<int, int>> Killed()
    {
        std::vector<std::pair<int, int>> out;
        for (size_t i = 0; i < m_wolves.size(); ++i)
        {
            for (const auto& kill : m_wolves[i]->kills) out.emplace_back(static_cast<int>(i), kill.second);
            m_wolves[i]->kills.clear();
            m_wolves[i]->SetHaveKill(0);
        }
        return out;
    }
    // Whether the kill notice {15, CRID} went to the host for the object.
    bool Noticed(const CKVObject* object) const
    {
        for (const auto& words : m_host.SentWords(KV_MSG_PROP_CHANGE))
            if (words == std::vector<int>{15, object->GetActorCRID()}) return true;
        return false;
    }

    SUserLogonSteps m_steps;
    std::vector<KillTestPerson*> m_wolves;
    KillTestPerson* m_cub = nullptr;
    CKVItem* m_stone = nullptr;
    CKVPlayer* m_bob = nullptr;
};

TEST_F(KVCmdKillTest, KillPicksByNumberOrKillsInOrder)
{
    const std::string npc = "NPC\"wolf\"(Scene ID: 12,NPC ID:";
    struct Case
    {
        std::string args;
        std::vector<std::pair<int, int>> killed;  // wolf index, kill kind
    };
    const Case cases[] = {
        {"wolf", {{0, 1}}},
        {"WOLF x 5", {{2, 1}}},  // 5 mod 3
        {"wolf ! 2", {{0, 1}, {1, 1}}},
        {"wolf ! -1", {{0, 1}, {1, 1}, {2, 1}}},
        {"wolf !", {}},
        {"wolf !x 9", {{0, 1}, {1, 1}, {2, 1}}},
        {"wolf ! 0", {}},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
        for (const Case& c : cases)
        {
            m_host.messages.clear();
            Run(way, 11081, "kill", c.args);
            const auto killed = Killed();
            EXPECT_EQ(killed, c.killed) << c.args << " " << kvtest::GMWayName(way);
            EXPECT_THAT(Replies(), IsEmpty()) << c.args;
            std::vector<std::pair<int, std::string>> logs;
            for (const auto& k : killed)
            {
                logs.emplace_back(
                    15, Prefix() + "使用\"kill\"指令, 杀死了" + npc + std::to_string(300 + k.first) + ")'s Item: ]");
                EXPECT_TRUE(Noticed(m_wolves[static_cast<size_t>(k.first)])) << c.args;
            }
            EXPECT_EQ(Logs(), logs) << c.args;
            EXPECT_FALSE(Noticed(m_cub)) << c.args;
        }
}

TEST_F(KVCmdKillTest, KillRecordsTheGMAsAttackerAndCreditsOnlyAnotherVictim)
{
    Run(GMWay::Typed, 11081, "kill", "wolfcub");
    ASSERT_EQ(m_cub->kills.size(), 1u);
    EXPECT_EQ(m_cub->kills[0].first, m_gm);
    EXPECT_EQ(m_cub->kills[0].second, 1);
    EXPECT_EQ(m_cub->GetBeAttackData().nAttackerID, m_gm->ID());
    EXPECT_EQ(m_cub->GetBeAttackData().nAttackerGroup, 6);
    EXPECT_EQ(m_cub->GetBeAttackData().fAttackTime, 0.0f);  // no game clock
    EXPECT_FLOAT_EQ(m_cub->GetHitPersonHPData(m_gm), 100000.0f);
    EXPECT_EQ(m_cub->GetFloat(4), 0.0f);
    EXPECT_EQ(Logs().size(), 1u);

    // A player killed by the GM is credited (kill notices to both); the GM's own death is not.
    Run(GMWay::Typed, 11081, "kill", "bob");
    EXPECT_EQ(m_bob->IsHaveKill(), 1);
    EXPECT_FALSE(m_host.PacksOf(13702).empty());
    EXPECT_THAT(Logs(),
                ElementsAre(std::pair<int, std::string>(
                    15, Prefix() + "使用\"kill\"指令, 杀死了Scene 12 Player \"乙\"(Player ID:800, User ID:80) ]")));
    m_host.clientPacks.clear();
    Run(GMWay::Typed, 11081, "kill", "gm");
    EXPECT_EQ(m_gm->IsHaveKill(), 1);
    EXPECT_TRUE(Noticed(m_gm));
    EXPECT_THAT(m_host.PacksOf(13702), IsEmpty());
    EXPECT_EQ(Logs().size(), 1u);

    // With the table right lowered, a GM below rights 8 kills without credit.
    g_GMCmdList.modifyFunctionEntry(11081, 7, do_kill);
    m_gm->SetRights(7, 0);
    Run(GMWay::Typed, 11081, "kill", "wolf");
    g_GMCmdList.modifyFunctionEntry(11081, 9, do_kill);
    EXPECT_EQ(Killed(), (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(m_wolves[0]->GetBeAttackData().nAttackerID, m_gm->ID());
}

TEST_F(KVCmdKillTest, WithoutARoomNothingIsNearTheGM)
{
    // A GM carried by a person stands in no room: nothing of the server is searched.
    m_world.Move(m_cub, m_gm);
    Run(GMWay::Typed, 11081, "kill", "wolf");
    EXPECT_THAT(Replies(), ElementsAre("the object named (wolf) isn't near here"));
    Run(GMWay::Typed, 11045, "after", "wolf");
    EXPECT_THAT(Replies(), ElementsAre("fount wolf lost"));
    EXPECT_THAT(Killed(), IsEmpty());
    EXPECT_THAT(m_host.Sent(1025), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdKillTest, KillRefusals)
{
    const struct
    {
        const char* args;
        const char* reply;
    } cases[] = {
        {"", "who is you want to kill"},
        {"wolf ! 1 2", "note , this func only support 1,2 or 3 parameters, but you key in too many parameters"},
        {"ghost", "the object named (ghost) isn't near here"},
        {"stone", "you can do only kill person"},
    };
    for (const auto& c : cases)
    {
        m_host.messages.clear();
        Run(GMWay::Client, 11081, "kill", c.args);
        EXPECT_THAT(Replies(), ElementsAre(c.reply)) << c.args;
        EXPECT_THAT(m_host.Sent(KV_MSG_PROP_CHANGE), IsEmpty()) << c.args;
    }
    EXPECT_THAT(Killed(), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
    // Rights below the table's 9 change nothing.
    m_gm->SetRights(8, 0);
    Run(GMWay::Typed, 11081, "kill", "wolf");
    EXPECT_THAT(Killed(), IsEmpty());
}

TEST_F(KVCmdKillTest, AfterPlacesTheGMNextToTheNamedPerson)
{
    struct Case
    {
        const char* args;
        int target;  // actor CRID in 1025 {CRID, 0}
        std::string described;
    };
    const Case cases[] = {
        {"wolf", m_wolves[0]->GetActorCRID(), "NPC\"wolf\"(sid: 12,NPC ID:300)"},
        {"wolf 4", m_wolves[1]->GetActorCRID(), "NPC\"wolf\"(sid: 12,NPC ID:301)"},
        {"BOB", m_bob->GetActorCRID(), "sid 12 player\"乙\"(uid:800,gid:80) ]"},
        {"stone", m_stone->GetActorCRID(), ""},
    };
    for (const Case& c : cases)
    {
        m_host.messages.clear();
        Run(GMWay::Client, 11045, "after", c.args);
        EXPECT_THAT(Replies(), IsEmpty()) << c.args;
        const auto sent = m_host.Sent(1025);
        ASSERT_EQ(sent.size(), 1u) << c.args;
        EXPECT_EQ(sent[0].words, (std::vector<int>{c.target, 0})) << c.args;
        EXPECT_EQ(sent[0].target, kGMNet) << c.args;
        EXPECT_THAT(Logs(),
                    ElementsAre(std::pair<int, std::string>(21, Prefix() + "使用\"after\"指令,跟踪" + c.described)))
            << c.args;
    }
    const struct
    {
        const char* args;
        const char* reply;
    } refusals[] = {{"", "incorrect cmd fmt"}, {"  ", "who?"}, {"a b c", "invalide argument"}};
    m_host.messages.clear();
    for (const auto& r : refusals)
    {
        Run(GMWay::Client, 11045, "after", r.args);
        EXPECT_THAT(Replies(), ElementsAre(r.reply)) << r.args;
    }
    EXPECT_THAT(m_host.Sent(1025), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdKillTest, AfterAnAbsentNameFollowsTheOnlineUserIntoItsScene)
{
    CKVPlayer* far = m_world.Player(9, 90, m_world.Room(13));
    SOnlineUserInfo users[2];
    users[0].nGlobleID = 90;
    users[0].nSceneID = 13;
    users[1].nGlobleID = 91;  // not on this server
    users[1].nSceneID = 14;
    std::vector<std::u16string> asked;
    SOnlineUserInfo* answer = nullptr;
    m_host.answers[KV_MSG_ONLINE_BY_NAME] = [&](const std::vector<int>& words)
    {
        asked.emplace_back(kvtest::RecordingHost::Address<const char16_t>(words, 0));
        EXPECT_EQ(words[4], 0);
        *kvtest::RecordingHost::Address<SOnlineUserInfo*>(words, 2) = answer;
    };
    m_host.answers[KV_MSG_PERSON_POS_EX] = [&](const std::vector<int>& words)
    {
        EXPECT_EQ(words[0], far->GetActorCRID());
        *kvtest::RecordingHost::Address<int>(words, 1) = 1;
        *kvtest::RecordingHost::Address<float>(words, 3) = 21.5f;
        *kvtest::RecordingHost::Address<float>(words, 5) = 33.0f;
        *kvtest::RecordingHost::Address<float>(words, 7) = 2.0f;
    };
    struct Case
    {
        const char* args;
        SOnlineUserInfo* user;
        std::vector<float> move;  // scene, x, y; empty: none
    };
    const Case cases[] = {
        {"丙", &users[0], {13, 21.5f, 33.0f}},
        {"ding", &users[1], {14, 0, 0}},
        {"nobody", nullptr, {}},
    };
    for (const Case& c : cases)
    {
        g_killTestMoves.clear();
        answer = c.user;
        Run(GMWay::Typed, 11045, "after", c.args);
        EXPECT_THAT(Replies(), ElementsAre(std::string("fount ") + c.args + " lost")) << c.args;
        if (c.move.empty())
        {
            EXPECT_THAT(g_killTestMoves, IsEmpty()) << c.args;
            continue;
        }
        ASSERT_EQ(g_killTestMoves.size(), 1u) << c.args;
        const SKillTestMove& m = g_killTestMoves[0];
        EXPECT_EQ(m.player, m_gm);
        EXPECT_EQ(m.scene, static_cast<int>(c.move[0]));
        EXPECT_EQ(m.x, c.move[1]);
        EXPECT_EQ(m.y, c.move[2]);
        EXPECT_EQ(m.z, 1.0f);
        EXPECT_EQ(m.skipQuery, 1);
        EXPECT_EQ(m.caller, 0);
    }
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"丙", u"ding", u"nobody"}));
    EXPECT_THAT(m_host.Sent(1025), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
}
}  // namespace
