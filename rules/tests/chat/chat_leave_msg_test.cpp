#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/netfile/OstraSystem.h"
#include "chat_world.h"
#include "rules/services/KVSaveSystem.h"

namespace
{
using kvtest::ChatWorld;

class ChatLeaveMsg : public ChatWorld
{
};

TEST_F(ChatLeaveMsg, BroadcastsReachTheirKindsAndRefuseTheOthers)
{
    Speaker(1, 100, u"Ann", 10);
    Speaker(2, 200, u"Bob", 11);
    maxNetID = 3;
    const struct
    {
        uint8_t kind;
        int allPlayers;
        std::vector<int> targets;
    } cases[] = {
        {3, 1, {0, 1, 2, 3}}, {3, 0, {1, 2}}, {5, 1, {1, 2}}, {4, 0, {1}}, {1, 0, {}}, {6, 0, {}},
    };
    for (const auto& c : cases)
    {
        host.clientPacks.clear();
        SBroadcastMessage message;
        message.byType = c.kind;
        message.wSceneID = 10;
        message.wDisplay = 6;
        chat.ChatSystemMsg(&message, u"news", c.allPlayers, 0);
        EXPECT_EQ(LineTargets(), c.targets) << int(c.kind);
        for (const Line& line : Lines())
        {
            EXPECT_EQ(line.p3, 6);
            EXPECT_EQ(line.record.wChannel, 8);
            EXPECT_EQ(std::u16string(line.record.wszText), u"news");
        }
    }
    EXPECT_TRUE(Logged("聊天系统：错误的switch类型！"));
    EXPECT_TRUE(Logged("聊天系统：无法识别的switch类型！"));
}

TEST_F(ChatLeaveMsg, LogicChatCutsNamesAndTurnsChannelNineIntoANotice)
{
    CKVPlayer* player = Speaker(1, 100, u"Ann");
    const std::u16string longName(30, u'n');
    chat.ChatLgc(player, 5, longName.c_str(), 5, u"text", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(std::u16string(lines[0].record.wszName), std::u16string(19, u'n'));
    EXPECT_EQ(lines[0].record.wNameLen, 40);
    EXPECT_EQ(lines[0].record.dwChannel5Param, 5u);

    host.clientPacks.clear();
    chat.ChatLgc(player, 14, u"n", 0, u"text", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    EXPECT_TRUE(host.clientPacks.empty());

    chat.ChatLgc(player, 9, u"n", 0, u"ab", MSG_FUNC_0, MSG_BALL_TYPE_0, 0);
    auto notices = host.PacksOf(13372);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].p1, 1);
    EXPECT_EQ(notices[0].body, (std::vector<uint8_t>{'a', 0, 'b', 0, 0, 0}));

    chat.ChatLgc(player, 9, 0xFFFFFFFFu, 0, 1234u, MSG_FUNC_0, MSG_BALL_TYPE_0, 99);
    notices = host.PacksOf(13372);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].p1, 0);
    EXPECT_EQ(notices[1].body, (std::vector<uint8_t>{0xD2, 0x04, 0, 0, 99, 0, 0, 0}));
}

TEST_F(ChatLeaveMsg, ALeaveMessageToAnOnlineUserIsAPrivateLine)
{
    CKVPlayer* speaker = Speaker(1, 100, u"Ann");
    Speaker(2, 200, u"Bob");
    Request(6, u"later", u"Bob", 200);
    chat.Incoming().dwTarget = 1200;
    chat.ChatLeaveMsg(speaker);
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].netID, 2);
    EXPECT_EQ(lines[0].record.wChannel, 5);

    // Without the user ID: logged, nothing stored or sent.
    host.clientPacks.clear();
    chat.Incoming().dwTarget = 0xFFFFFFFFu;
    chat.ChatLeaveMsg(speaker);
    EXPECT_TRUE(host.clientPacks.empty());
    EXPECT_TRUE(Logged("聊天系统：离线信息！聊天对象的全局ID或角色ID为空！"));
}

TEST_F(ChatLeaveMsg, DeliveryChecksTheUserAndTheStoredLengths)
{
    chat.ChatSendLeaveMsg(0xFFFFFFFFu, 5);
    Speaker(1, 100, u"Ann");
    chat.ChatSendLeaveMsg(100, 5);  // the user ID does not match
    EXPECT_TRUE(Logged("聊天系统：全局ID或CRID无效！"));
    EXPECT_TRUE(Logged("聊天系统：离线信息！pPlayer无效！或GlobleID、UserID不配套！"));
    EXPECT_TRUE(host.clientPacks.empty());
}

TEST_F(ChatLeaveMsg, SystemLeaveMessagesGoToTheHostWithTheTextsAddress)
{
    chat.ChatSystemLeaveMsg(100, 1100, nullptr, 4);
    EXPECT_TRUE(host.Sent(1080).empty());
    const char16_t text[] = u"hi";
    chat.ChatSystemLeaveMsg(100, 1100, text, 3);
    const auto sent = host.Sent(1080);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].words.size(), 5u);
    EXPECT_EQ(sent[0].words[0], 100);
    EXPECT_EQ(sent[0].words[1], 1100);
    EXPECT_EQ(kvtest::RecordingHost::Address<const char16_t>(sent[0].words, 2), text);
    EXPECT_EQ(sent[0].words[4], 3);
}
}  // namespace

namespace
{
class ChatLeaveMsgStore : public kvtest::ChatWorld
{
protected:
    void SetUp() override
    {
        capture.Dir().WriteFile("data/gameserver.ini", "[Ostra]\r\nRoot=" + capture.Dir().File("store") + "\r\n");
        ASSERT_EQ(InitOstraSystem(), 0);
    }
    void TearDown() override { CloseOstraSystem(); }
    CKVSaveSystem save;
};

TEST_F(ChatLeaveMsgStore, StoredLinesOfAnyLengthAreDeliveredOnce)
{
    CKVPlayer* speaker = Speaker(1, 100, u"Ann");
    CKVPlayer* reader = Speaker(2, 200, u"Bob");
    online.erase(200);
    // A line with a link of 1000 bytes: far above 480, still delivered whole.
    Request(6, u"see you", u"Bob", 200);
    chat.Incoming().dwTarget = 1200;
    std::vector<uint8_t> link(1000, 7);
    chat.Incoming().AddAccessoryPack(101, link.data(), 1000);
    chat.ChatLeaveMsg(speaker);
    clock.Advance(5000);
    Request(6, u"again", u"Bob", 200);
    chat.Incoming().dwTarget = 1200;
    chat.ChatLeaveMsg(speaker);
    EXPECT_TRUE(host.clientPacks.empty());

    chat.ChatSendLeaveMsg(200, 1200);
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].netID, reader->IDNet());
    EXPECT_GT(lines[0].bytes, 1000u);
    EXPECT_EQ(lines[0].record.wChannel, 6);
    EXPECT_EQ(std::u16string(lines[1].record.wszText), u"again");
    EXPECT_GT(lines[1].record.llChannel6Param, 0);
    // The store is empty now.
    host.clientPacks.clear();
    chat.ChatSendLeaveMsg(200, 1200);
    EXPECT_TRUE(host.clientPacks.empty());
}
}  // namespace
