// GM command "userlist".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gm_cmd_world.h"
#include "rules/functions/KVFunc_Monster.h"
#include "rules/functions/KVFunc_Nation.h"
#include "rules/operators/HostMessages.h"

namespace
{
using kvtest::GMWay;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

class KVCmdUserListTest : public kvtest::GMCmdWorld
{
protected:
    KVCmdUserListTest()
    {
        m_other = m_world.Player(21, 210, m_room);
        m_other->SetName(u"张三");
        m_other->SetAlias("zs");
        m_other->SetInt(3, 45);
        m_gm->SetInt(3, 60);
        m_world.Person(m_room);
        m_world.Person(m_room);
        CKVRoom* far = m_world.Room(13);
        far->SetAlias("luoyang");
        m_world.Person(far);
        for (int i = 0; i < 3; ++i) m_saved[i] = GetNationalPowerValue(i);
    }
    ~KVCmdUserListTest() override
    {
        for (int i = 0; i < 3; ++i) SetNationalPowerValue(i, m_saved[i]);
    }

    CKVPlayer* m_other = nullptr;
    int m_saved[3] = {};
};

TEST_F(KVCmdUserListTest, ListingModesShowPlayersRoomsAndNPCs)
{
    const Lines tail = {"in 1 scenes:", "  changan : 2", "共有2个激活的NPC"};
    struct Case
    {
        const char* args;
        Lines players;
    };
    const Case cases[] = {
        {"", {"    巫师甲(gm)", "    张三(zs)"}},
        {"all", {"    巫师甲(gm) , Lv.60", "    张三(zs) , Lv.45"}},
        {"none", {}},
        {"kvlist x", {"    巫师甲(gm)", "    张三(zs)"}},
        {"whatever", {"    巫师甲(gm)", "    张三(zs)"}},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
        for (const Case& c : cases)
        {
            Run(way, 11051, "userlist", c.args);
            Lines expected = {"total have 2 online user"};
            expected.insert(expected.end(), c.players.begin(), c.players.end());
            expected.insert(expected.end(), tail.begin(), tail.end());
            EXPECT_EQ(Replies(), expected) << c.args << " " << kvtest::GMWayName(way);
            EXPECT_THAT(Logs(), ElementsAre(std::pair<int, std::string>(
                                    3, Prefix() + "使用\"userlist\"指令,查看所有玩家及NPC的信息 ]")));
        }
    Run(GMWay::Typed, 11051, "userlist", "kvlist");
    ASSERT_EQ(Replies().size(), 1u);
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdUserListTest, NationalPowerNeedsRightsEightToSet)
{
    SetNationalPowerValue(0, 1);
    SetNationalPowerValue(1, 2);
    SetNationalPowerValue(2, 3);
    Run(GMWay::Typed, 11051, "userlist", "cp_m 1 50");
    EXPECT_THAT(Replies(), ElementsAre("this server:魏<1>,蜀<50>,吴<3>！"));
    Run(GMWay::Typed, 11051, "userlist", "cp_m 5 9");
    EXPECT_THAT(Replies(), ElementsAre("this server:魏<1>,蜀<50>,吴<3>！"));
    m_gm->SetRights(7, 0);
    Run(GMWay::Typed, 11051, "userlist", "cp_m 0 9");
    EXPECT_THAT(Replies(), ElementsAre("refuse cmd", "this server:魏<1>,蜀<50>,吴<3>！"));
    Run(GMWay::Typed, 11051, "userlist", "cp_l");
    EXPECT_THAT(Replies(), ElementsAre("this server:魏<1>,蜀<50>,吴<3>！"));
    m_gm->SetRights(3, 0);
    Run(GMWay::Typed, 11051, "userlist", "cp_l");
    EXPECT_THAT(Replies(), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdUserListTest, KickHereOrRouteToOtherServers)
{
    struct Case
    {
        const char* args;
        Lines replies;
        std::vector<std::vector<int>> kicks;
        int routed;
    };
    const Case cases[] = {
        {"kick g 210", {"success. 210 be kick out"}, {{21, 0, 1, 1}}, 0},
        {"kick n 21", {"success"}, {{21, 0, 1, 1}}, 0},
        {"kick n 99", {"lost found nid<99>"}, {}, 0},
        {"kick g 999", {"lost: cann't find gid<999>. but success to do route this cmd to other server"}, {}, 1},
        {"kick g", {"invalid para"}, {}, 0},
        {"kick g -4", {"invalid para"}, {}, 0},
        {"kick x 210", {"invalid para"}, {}, 0},
    };
    for (const Case& c : cases)
    {
        m_host.messages.clear();
        Run(GMWay::Typed, 11051, "userlist", c.args);
        EXPECT_EQ(Replies(), c.replies) << c.args;
        EXPECT_EQ(m_host.SentWords(1067), c.kicks) << c.args;
        EXPECT_EQ(static_cast<int>(m_host.Sent(KV_MSG_TO_OTHER_SERVER).size()), c.routed) << c.args;
    }
}

TEST_F(KVCmdUserListTest, NotifyCountsWhatMonstersSee)
{
    m_host.answers[KV_MSG_MONSTER_SEE_PLAYER_NUM] = [](const std::vector<int>& words)
    { *kvtest::RecordingHost::Address<int>(words, 1) = words[0] % 2 ? 3 : 1; };
    Run(GMWay::Typed, 11051, "userlist", "notify");
    const Lines lines = Replies();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "-----player------------------------------------");
    EXPECT_EQ(lines[2], "-----NPC------------------------------------");
    EXPECT_THAT(lines[1], testing::StartsWith("=========MAX<"));
}
}  // namespace
