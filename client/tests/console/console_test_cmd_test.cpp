#include "client/console/ConsoleTestCmd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/player/CheckerEx.h"
#include "client/tests/console/console_fixture.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "testing/bytes.h"

namespace
{
using consoletest::DrainSent;

std::string AsString(const std::vector<BYTE>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

class ConsoleTestCmd : public consoletest::ConsoleFixture
{
protected:
    ConsoleTestCmd() { g_nTestChatChannel = 1; }
    ~ConsoleTestCmd() override { g_nTestChatChannel = 1; }
};

TEST(ConsoleTestRecords, ChatLineLayout)
{
    // name "ab", text "hi": u16 6, two u32 of all bits, the two texts with terminators.
    const std::vector<BYTE> plain = BuildTestChatLine(1, u"ab", u"hi");
    EXPECT_EQ(kvtest::Hex(plain), "06 00 ff ff ff ff ff ff ff ff 61 00 62 00 00 00 68 00 69 00 00 00");
}

TEST(ConsoleTestRecords, FactionRecordsHaveTheirSizesAndOffsets)
{
    struct Case
    {
        WORD kind;
        size_t size;
    };
    for (const Case c : {Case{0, 102}, Case{1, 42}, Case{3, 0}, Case{1000, 53}, Case{1001, 126}, Case{1002, 100}})
        EXPECT_EQ(BuildTestFactionRecord(c.kind, 7, u"Test_7", 0x01020304u, u"hero").size(), c.size) << c.kind;

    const std::vector<BYTE> create = BuildTestFactionRecord(0, 7, u"Test_7", 0x01020304u, u"hero");
    EXPECT_EQ(create[4], 'T');
    EXPECT_EQ(create[14], '7');
    EXPECT_EQ(create[16], 0);
    EXPECT_EQ(kvtest::Hex(std::vector<BYTE>(create.begin() + 44, create.begin() + 50)), "04 03 02 01 00 00");
    EXPECT_EQ(create[54], 'h');
    EXPECT_EQ(create[60], 'o');
    const std::vector<BYTE> join = BuildTestFactionRecord(1000, 9, nullptr, 5, u"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(join[4], 9);
    EXPECT_EQ(join[8], 5);
    EXPECT_EQ(join[12], 'a');
    EXPECT_EQ(join[12 + 2 * 18], 's');  // 19 units of the name
    EXPECT_EQ(join[12 + 2 * 19], 0);    // and its terminator
    const std::vector<BYTE> leave = BuildTestFactionRecord(1001, 9, nullptr, 5, nullptr);
    EXPECT_EQ(leave[4], 9);
    EXPECT_EQ(leave[48], 5);
    const std::vector<BYTE> members = BuildTestFactionRecord(1002, 9, nullptr, 5, nullptr);
    EXPECT_EQ(members[44], 9);
    EXPECT_EQ(members[90], 0xFF);
    EXPECT_EQ(members[91], 0xFF);
}

TEST(ConsoleTestRecords, ItemTypeTexts)
{
    struct Case
    {
        int32_t type;
        const char16_t* text;
    };
    for (const Case c : {Case{-1, u"无效值"}, Case{0, u"(道具)普通"}, Case{7, u"(道具)灵魂罐道具"}, Case{8, u"未知"},
                         Case{17, u"(道具)乘骑"}, Case{18, u"未知"}, Case{24, u"未知"}, Case{28, u"(装备)马鞍[带马镫]"},
                         Case{32, u"未知"}, Case{39, u"未知"}, Case{42, u"(快捷方式)普通"}, Case{43, u"未知"}})
        EXPECT_EQ(std::u16string(GetItemTypeTextOfType(c.type)), c.text) << c.type;
    char16_t text[100];
    GetItemTypeText(-12345, text);  // no such item
    EXPECT_EQ(std::u16string(text), u"无效值");
}

TEST_F(ConsoleTestCmd, ChatChannelsTagsAndLines)
{
    EXPECT_EQ(Run(u"d_chat").size(), 11u);
    EXPECT_EQ(Run(u"d_chat C3"), std::vector<std::u16string>{u"[大喊]"});
    EXPECT_EQ(Run(u"d_chat c14"), std::vector<std::u16string>{u"[大喊]"});  // unchanged
    EXPECT_EQ(Run(u"d_chat cx"), std::vector<std::u16string>{u"[大喊]"});
    EXPECT_EQ(Run(u"d_chat t"), std::vector<std::u16string>{u"[大喊]"});
    Run(u"d_chat f");
    std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, TESTMSG_CHAT_CHANNEL);
    EXPECT_EQ(sent[0].p1, 3);
    EXPECT_EQ(sent[0].p2, 1);
    EXPECT_EQ(sent[0].p3, 1);
    EXPECT_EQ(sent[1].p3, 0);

    Run(u"d_chat c5");
    Run(u"d_chat bob :hi there");
    sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, TESTMSG_CHAT_LINE);
    EXPECT_EQ(sent[0].p1, 5);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 18);  // "hi there" and its terminator
    EXPECT_EQ(sent[0].body, AsString(BuildTestChatLine(5, u"bob", u"hi there")));
    EXPECT_EQ(sent[0].body.substr(0, 6), std::string("\xff\xff\xff\xff\x08\x00", 6));

    // A record of 200 bytes or more is not sent; 199 is.
    Run(u"d_chat c1");
    const std::u16string longText(90, u'x');  // 10 + 4 + 182 = 196 bytes
    Run(u"d_chat n :" + longText);
    EXPECT_EQ(DrainSent().size(), 1u);
    Run(u"d_chat n :" + longText + u"xx");  // 200 bytes
    EXPECT_TRUE(DrainSent().empty());
    Run(u"d_chat c7");
    Run(u"d_chat n :hello");  // channel 7 does not chat
    EXPECT_TRUE(DrainSent().empty());
}

TEST_F(ConsoleTestCmd, HorseOnlyRunAndTheirHelp)
{
    EXPECT_EQ(Run(u"d_horse ?").size(), 4u);
    EXPECT_EQ(Run(u"d_onlyrun").size(), 3u);
    Run(u"d_horse ON");
    Run(u"d_horse off");
    Run(u"d_horse gallop");
    EXPECT_EQ(Run(u"d_onlyrun 70000"), std::vector<std::u16string>{u"设定角色不被攻击时间为<70000>秒。"});
    for (const char16_t* refused : {u"d_onlyrun 0", u"d_onlyrun 1000000", u"d_onlyrun -4", u"d_onlyrun ten"})
        EXPECT_TRUE(Run(refused).empty());
    const std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].id, TESTMSG_HORSE_ON);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(sent[1].id, TESTMSG_HORSE_OFF);
    EXPECT_EQ(sent[2].id, TESTMSG_ONLY_RUN);
    EXPECT_EQ(sent[2].p1, 4464);  // the low 16 bits of 70000
    EXPECT_EQ(sent[2].p2, 0xFFFF);
    EXPECT_TRUE(sent[2].body.empty());
}

TEST_F(ConsoleTestCmd, TestHelpAndNothingWithoutAScene)
{
    const std::vector<std::u16string> help = Run(u"d_Test");
    ASSERT_EQ(help.size(), 30u);
    EXPECT_EQ(help[24].substr(0, 14), std::u16string(13, u'\t') + u"1");
    EXPECT_EQ(help[29], u"-DeleteTestObj           删除测试动作的角色");
    EXPECT_TRUE(Run(u"d_Test levelup 5").empty());
    EXPECT_TRUE(DrainSent().empty());
    EXPECT_EQ(Run(u"d_Faction").size(), 3u);
    EXPECT_EQ(Run(u"d_FactionMember 0").size(), 3u);
    EXPECT_TRUE(Run(u"d_Faction 0 5").empty());  // no player
    EXPECT_TRUE(DrainSent().empty());
    EXPECT_EQ(Run(u"d_beset").size(), 5u);
}
}  // namespace

namespace
{
class BuiltTestScene : public CScene
{
public:
    BuiltTestScene() { SetBuilt(1, 1); }
};

// A built scene in the current slot of a scene manager.
class ConsoleTestCmdInScene : public ConsoleTestCmd
{
protected:
    ConsoleTestCmdInScene()
    {
        EXPECT_EQ(m_scenes.Build(1), S_OK);
        m_scenes.SetScene(0, &m_scene);
        m_scenes.SetCurrentSceneIndex(0);
    }
    ~ConsoleTestCmdInScene() override { m_scenes.SetScene(0, nullptr); }

    CSceneMng m_scenes;
    BuiltTestScene m_scene;
};

TEST_F(ConsoleTestCmdInScene, WordCountsUsageLinesAndPrerequisites)
{
    struct Case
    {
        const char16_t* line;
        std::vector<std::u16string> printed;
    };
    const Case cases[] = {
        {u"d_Test buyitem 1 2", {u"参数不对， 参数 = [源道具容器][在源道具容器位置X][在源道具容器位置Y]！"}},
        {u"d_Test TradeEnd now", {u"参数不对， 参数 = 空！"}},
        {u"d_Test requesttrade x", {u"参数不对， 无参数！"}},
        {u"d_Test inquiry 1", {u"找不到主角！"}},  // needs the player before the word count
        {u"d_Test listactor", {u"找不到主角！"}},
        {u"d_Test doaction 3", {u"请先创建一个测试角色<d_test CreateObj>"}},
        {u"d_Test login a b", {}},  // only without a scene
        {u"d_Test nosuchword", {}},
        {u"d_Test requesttrade", {u"晕，没有选中申请的交易的家伙"}},
        {u"d_Test acceptTrade", {u"晕，没有点到你同意与之交易的家伙"}},
        {u"d_Test cancelrequesttrade", {u"晕，没有点到你要取消申请交易的家伙"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.printed) << (&c - cases);
    EXPECT_TRUE(DrainSent().empty());
}

TEST_F(ConsoleTestCmdInScene, LevelUpAndTradeRecords)
{
    Run(u"d_Test levelup 0");
    Run(u"d_Test LEVELUP 5");
    Run(u"d_Test levelup");
    CCheckerEx checker;
    Run(u"d_Test acceptTrade");
    const std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].id, TESTMSG_LEVEL_UP);
    EXPECT_EQ(sent[0].p1, 1);
    EXPECT_EQ(sent[1].p1, 5);
    EXPECT_EQ(sent[2].p1, 1);
    EXPECT_TRUE(sent[2].body.empty());
    EXPECT_EQ(sent[3].id, TESTMSG_TRADE_REQUEST);
    EXPECT_EQ(sent[3].p1, 2);
    EXPECT_EQ(sent[3].p2, 0);
    ASSERT_EQ(sent[3].body.size(), 4u);
    DWORD active = 0;
    std::memcpy(&active, sent[3].body.data(), 4);
    EXPECT_EQ(active, checker.GetBeActiveUnitCRID());
}
}  // namespace
