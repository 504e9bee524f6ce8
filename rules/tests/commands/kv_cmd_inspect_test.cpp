// GM commands that show information or test the GM's rights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gm_cmd_world.h"

namespace
{
using kvtest::GMWay;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

class KVCmdInspectTest : public kvtest::GMCmdWorld
{
};

TEST_F(KVCmdInspectTest, RightsShowsTheLevelAndLogsTheReport)
{
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        const struct
        {
            int rights;
            std::string args;
            Lines replies;
            std::string log;  // empty: none
        } cases[] = {
            {9, "", {"your rights: <9><系统管理员>", "@ rights [key]  : change rights"}, ""},
            {3, "", {"your rights: <3><半仙>", "@ rights [key]  : change rights"}, ""},
            {0, "", {"your rights: <0><来访者>", "@ rights [key]  : change rights"}, ""},
            {0, "key 5", {}, ""},
            {0, "log me host 0", {}, "\nUserName:me,\nHostName:host \nIP Num 0,\nIP List:\n ]"},
            {0,
             "log me host 2 1.2.3.4 %s%n",
             {},
             "\nUserName:me,\nHostName:host \nIP Num 2,\nIP List:\n1.2.3.4\n%s%n\n ]"},
            // Only the fields present (and at most fields 4 to 15) give addresses.
            {0, "log u h 99 a b", {}, "\nUserName:u,\nHostName:h \nIP Num 99,\nIP List:\na\nb\n ]"},
            {0, "log u h -3 a", {}, "\nUserName:u,\nHostName:h \nIP Num -3,\nIP List:\n ]"},
        };
        for (const auto& c : cases)
        {
            m_gm->SetRights(c.rights, 0);
            Run(way, 11042, "rights", c.args);
            EXPECT_EQ(Replies(), c.replies) << c.args;
            const LogLines logs = Logs();
            if (c.log.empty())
                EXPECT_TRUE(logs.empty()) << c.args;
            else
                EXPECT_EQ(logs, (LogLines{{18, c.log}})) << c.args;
        }
        EXPECT_EQ(m_gm->GetRights(), 0);
    }
    // More than 12 addresses: the fields past 15 are not read.
    std::string many = "log u h 14";
    for (int i = 4; i < 18; ++i) many += " f" + std::to_string(i);
    Run(GMWay::Typed, 11042, "rights", many);
    const LogLines logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].second.find("f15\n ]"), std::string::npos);
    EXPECT_EQ(logs[0].second.find("f16"), std::string::npos);
}

TEST_F(KVCmdInspectTest, HpWhoAndFindbuffLines)
{
    m_gm->SetInt(157, 11);
    m_gm->SetInt(160, 12);
    m_gm->SetInt(159, 13);
    m_gm->SetInt(158, 14);
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        Run(way, 11091, "help", "go");
        EXPECT_TRUE(Replies().empty());
        Run(way, 11073, "listcmd", "");
        EXPECT_TRUE(Replies().empty());

        Run(way, 11043, "who", "");
        Lines who = Replies();
        ASSERT_EQ(who.size(), 16u);
        EXPECT_EQ(who[0], "巫师甲(gm)");
        EXPECT_EQ(who[1], "attribute INT : ");
        EXPECT_EQ(who[2], "     157 : 11");
        EXPECT_EQ(who[5], "     158 : 14");
        EXPECT_EQ(who[6], "      12 : 0.00");
        Run(way, 11043, "who", "nobody");
        EXPECT_EQ(Replies(), Lines{"nobody isn't online"});

        Run(way, 11030, "hp", "");
        Lines hp = Replies();
        ASSERT_EQ(hp.size(), 16u);
        EXPECT_EQ(hp[0], "巫师甲(gm:" + std::to_string(m_gm->ID()) + ")");
        EXPECT_EQ(hp[1], "attribute INT: ");
        EXPECT_EQ(hp[12], "       5 : 0");
        Run(way, 11030, "hp", "changan");
        hp = Replies();
        ASSERT_EQ(hp.size(), 16u);
        EXPECT_EQ(hp[0], "长安(changan:" + std::to_string(m_room->ID()) + ")");

        Run(way, 11100, "findbuff", "70");
        EXPECT_EQ(Replies().size(), 17u);
        Run(way, 11100, "findbuff", "abc");
        EXPECT_EQ(Replies(), Lines{"没有找到角色"});
        EXPECT_TRUE(Logs().empty());
    }
    // A level-3 GM passes "hp" but not the display test of "look".
    m_gm->SetRights(3, 0);
    Run(GMWay::Client, 11030, "hp", "");
    EXPECT_TRUE(Replies().empty());
    Run(GMWay::Typed, 11100, "findbuff", "70");
    EXPECT_TRUE(Replies().empty());
    Run(GMWay::Client, 11100, "findbuff", "70");
    EXPECT_EQ(Replies(), Lines{"您没有权限执行此命令！请先激活GM权限！"});
}
}  // namespace
