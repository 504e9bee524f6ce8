// GM commands on the GM's character state, titles, praise entries, sub-effects, ghosts and
// skill debug switches, and the look-up by global ID.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gm_cmd_world.h"

namespace
{
using kvtest::GMWay;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

class KVCmdStateTest : public kvtest::GMCmdWorld
{
};

struct StateCase
{
    DWORD id;
    const char* word;
    std::string args;
    Lines replies;
    LogLines logs;
};

TEST_F(KVCmdStateTest, RepliesAndLogLinesOfEachForm)
{
    CKVPlayer* other = m_world.Player(8, 80, m_room);
    other->SetAlias("other");
    const std::string blank = Prefix(kGMScene, true);
    const Lines switches = {"Need CoolDown: 1", "Need Cost:     1", "Need study:    1", "Need point:    1",
                            "Open All Skill:0"};
    const StateCase cases[] = {
        {11183, "overwhelming", "", {"you are normal"}, {}},
        {11183,
         "overwhelming",
         "5",
         {"you are overwhelming"},
         {{63, "巫师甲 使用 overwhelming 指令修改自己的无敌状态为overwhelming"}}},
        {11183,
         "overwhelming",
         "-0",
         {"you are normal"},
         {{63, "巫师甲 使用 overwhelming 指令修改自己的无敌状态为normal"}}},
        {11184, "whois", "", {"please key in the gid which you want see"}, {}},
        {11184, "whois", "-5", {"cann't find 5's info, may be not online"}, {}},
        {11184,
         "whois",
         "70",
         {"player(700:70) named(巫师甲), at scene(12)"},
         {{64, "巫师(70:巫师甲)使用whois查询玩家(70)所在位置及名字"}}},
        {11089, "addtitle", "0", {"you are write wrong"}, {}},
        {11019, "deletetitle", "-3", {"you are write wrong"}, {}},
        {11019, "deletetitle", "3", {}, {}},
        {11175, "getsyspraise", "a b c", {"参数数量错误, 请查询帮助文档以获得very详细的在线信息"}, {}},
        {11175, "getsyspraise", "", {"参数数量错误, 请查询帮助文档以获得very详细的在线信息"}, {}},
        {11175, "getsyspraise", "x 7", {"opt success"}, {}},
        {11175, "getsyspraise", "list", {}, {}},
        {11175,
         "getsyspraise",
         "*",
         {"praise ID name ID info IDless time------------", "-----称号ID----------名字---------"},
         {}},
        {11053, "subeffect", "clear", {"clear state on player"}, {}},
        {11053,
         "subeffect",
         "other",
         {"none effect"},
         {{35, blank + "使用\"subeffect\"指令查看在场景 12 内的玩家\"巫师甲\"(用户ID:700,角色ID:70)的附加效果 ]"}}},
        {11067, "ghostopt", "", {"ghostopt <list | flush | clear> [person]"}, {}},
        {11067, "ghostopt", "list a b", {"@_@, you give too many para @_@"}, {}},
        {11067, "ghostopt", "list nobody", {"nobody cann't be found"}, {}},
        {11067,
         "ghostopt",
         "list other",
         {"暂时没有灵魂附身", "灵魂队列暂时为空"},
         {{53, blank + "使用\"gostopt list\"指令 ]"}}},
        {11067, "ghostopt", "flush", {"暂时没有灵魂附身"}, {{53, blank + "使用\"gostopt flush\"指令 ]"}}},
        {11067, "ghostopt", "clear", {}, {{53, blank + "使用\"gostopt clear\"指令 ]"}}},
        {11067, "ghostopt", "clear other", {"这个:clear other 似乎错了啊，再确认下吧"}, {}},
        {11067, "ghostopt", "%s%n", {"这个:%s%n 似乎错了啊，再确认下吧"}, {}},
        {11078, "skillflag", "", switches, {}},
        {11078, "skillflag", "a", {"incorrect cmd fmt"}, {}},
        {11078, "skillflag", "COST 0", {"unknow flag!!!"}, {}},
        {11078,
         "skillflag",
         "flushcd 1",
         [&]
         {
             Lines l = switches;
             l.push_back("flushcd");
             return l;
         }(),
         {}},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
        for (const StateCase& c : cases)
        {
            SCOPED_TRACE(std::string(kvtest::GMWayName(way)) + " " + c.word + " " + c.args);
            Run(way, c.id, c.word, c.args);
            EXPECT_EQ(Replies(), c.replies);
            EXPECT_EQ(Logs(), c.logs);
        }
    EXPECT_EQ(m_gm->GetInt(110), 0);

    Run(GMWay::Typed, 11078, "skillflag", "cost 0");
    const Lines set = Replies();
    ASSERT_EQ(set.size(), 5u);
    EXPECT_EQ(set[1], "Need Cost:     0");
    EXPECT_EQ(Logs(), (LogLines{{37, blank + "使用\"killflag\"改变技能的 cost 标志为 0 ]"}}));

    // Rights below the table's: nothing on the typed way.
    m_gm->SetRights(3, 0);
    Run(GMWay::Typed, 11183, "overwhelming", "1");
    EXPECT_TRUE(Replies().empty());
    EXPECT_EQ(m_gm->GetInt(110), 0);
}
}  // namespace
