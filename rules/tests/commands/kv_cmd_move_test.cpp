// GM commands that move the GM, tell where a player is and create scenes, both ways in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gm_cmd_world.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
using kvtest::GMWay;

int MoveTestBits(float value)
{
    int word = 0;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

class KVCmdMoveTest : public kvtest::GMCmdWorld
{
};

TEST_F(KVCmdMoveTest, RequestsRepliesAndLogLines)
{
    CKVPlayer* other = m_world.Player(8, 80, m_room);
    other->SetAlias("other");
    other->SetName(u"乙");
    other->SetIDUser(800);
    CKVPlayer* lost = m_world.Player(9, 90);
    lost->SetAlias("lost");
    struct Case
    {
        DWORD id;
        const char* word;
        std::string args;
        std::vector<std::string> replies;
        WORD message;  // 0: none sent
        std::vector<int> words;
        int kind;  // 0: no log line
        std::string log;
    };
    const std::string blank = Prefix(kGMScene, true);
    const Case cases[] = {
        {11034, "go", "3", {}, 1021, {12, 3}, 1, blank + "在场景 12 使用\"go\"指令,向 3 方向移动 ]"},
        {11034, "go", "abc", {}, 1021, {12, 0}, 1, blank + "在场景 12 使用\"go\"指令,向 0 方向移动 ]"},
        {11034, "go", "", {"where do you want go?"}, 0, {}, 0, ""},
        {11072, "gotoscene", "30", {}, 1022, {12, 30}, 29, blank + "使用\"gotoscene\"指令,跳转到 30 场景 ]"},
        {11072, "gotoscene", "", {"where do you want to go"}, 0, {}, 0, ""},
        {11052,
         "setpos",
         "10.7 -3.9",
         {},
         1024,
         {MoveTestBits(10.7f), MoveTestBits(-3.9f), m_gm->GetActorCRID()},
         34,
         blank + "使用\"setpos\"指令,跳转到坐标( 10,4294967293) ]"},
        {11052, "setpos", "1 2 3", {}, 0, {}, 0, ""},
        {11052, "setpos", "1", {}, 0, {}, 0, ""},
        {11049, "dir", "", {}, 1020, {12}, 25, Prefix() + "使用\"dir\"指令,查看场景所有出口 ]"},
        {11041,
         "where",
         "",
         {"you are in scene named 长安"},
         0,
         {},
         17,
         Prefix() + "使用\"where\"指令,查看玩家\"巫师甲\"(用户ID:700,角色ID:70,所在场景12) ]"},
        {11041,
         "where",
         "other",
         {"The Person in scene named 长安。"},
         0,
         {},
         17,
         Prefix() + "使用\"where\"指令,查看玩家\"乙\"(用户ID:800,角色ID:80,所在场景12) ]"},
        {11041, "where", "nobody", {"nobody isn't online"}, 0, {}, 0, ""},
        {11041, "where", "lost", {"^*#)@&^$()@#!$&^')("}, 0, {}, 0, ""},
        {11041, "where", "%s%n", {"%s%n isn't online"}, 0, {}, 0, ""},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(kvtest::GMWayName(way)) + " " + c.word + " " + c.args);
            m_host.messages.clear();
            Run(way, c.id, c.word, c.args);
            EXPECT_EQ(Replies(), c.replies);
            if (c.message)
            {
                ASSERT_EQ(m_host.messages.size(), 1u);
                EXPECT_EQ(m_host.messages[0].id, c.message);
                EXPECT_EQ(m_host.messages[0].words, c.words);
                EXPECT_EQ(m_host.messages[0].target, kGMNet);
            }
            else
                EXPECT_TRUE(m_host.messages.empty());
            const auto logs = Logs();
            if (c.kind)
                EXPECT_EQ(logs, (std::vector<std::pair<int, std::string>>{{c.kind, c.log}}));
            else
                EXPECT_TRUE(logs.empty());
        }
    // The typed way has no reply slot; each client message got one.
    EXPECT_EQ(m_host.replies, std::vector<int>(std::size(cases), kGMNet));
}

TEST_F(KVCmdMoveTest, TooLowRightsDoNothing)
{
    m_gm->SetRights(3, 0);
    m_host.messages.clear();
    Run(GMWay::Typed, 11034, "go", "3");
    EXPECT_TRUE(Replies().empty());
    Run(GMWay::Client, 11034, "go", "3");
    EXPECT_EQ(Replies(), std::vector<std::string>{"您没有权限执行此命令！请先激活GM权限！"});
    EXPECT_TRUE(m_host.messages.empty());
    EXPECT_TRUE(m_host.replies.empty());
    EXPECT_TRUE(Logs().empty());
}

TEST_F(KVCmdMoveTest, LoadSceneNeedsTheSwitchAndASceneToLoad)
{
    CKVOperatorMng local;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    ASSERT_NE(mng, nullptr);
    mng->LoadScene(40);
    mng->LoadScene(41);
    mng->UpdateSceneState(41, 2);
    int created = 0;
    m_host.answers[1109] = [&created](const std::vector<int>& words)
    {
        ASSERT_EQ(words.size(), 4u);
        EXPECT_EQ(*kvtest::RecordingHost::Address<int>(words, 1), 0);
        *kvtest::RecordingHost::Address<int>(words, 1) = created;
    };
    struct Case
    {
        int optimize;
        std::string args;
        int created;
        bool sent;
    };
    const Case cases[] = {
        {0, "40", 40, false},
        {1, "41", 41, false},  // state 2
        {1, "42", 42, false},  // unknown scene
        {1, "40", 40, true},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.args);
            mng->UpdateSceneState(40, 1);
            gFormulaParaSet.Optimize.OptimizeSwitch = c.optimize;
            created = c.created;
            m_host.messages.clear();
            Run(way, 11099, "LoadScene", c.args);
            const auto sent = m_host.Sent(1109);
            ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
            if (c.sent)
            {
                EXPECT_EQ(sent[0].words[0], 40);
                EXPECT_EQ(sent[0].words[3], 0);
                EXPECT_EQ(sent[0].target, -1);
                EXPECT_EQ(mng->GetSceneState(40), 2);
            }
            EXPECT_TRUE(Replies().empty());
            EXPECT_TRUE(Logs().empty());
        }
}
}  // namespace
