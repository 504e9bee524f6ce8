// Roll messages, the cross-server form, system announcements and public messages, checked
// as whole packs and records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillet/Convert.h"
#include "recording_host.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using kvtest::Bytes;
using kvtest::RecordingHost;

// An SPACK: total length, message ID, the three words, the body.
Bytes Pack(WORD id, WORD p1, WORD p2, WORD p3, const Bytes& body)
{
    return Bytes()
        .u16(static_cast<uint16_t>(10 + body.size()))
        .u16(id)
        .u16(p1)
        .u16(p2)
        .u16(p3)
        .raw(body.data(), body.size());
}

Bytes Wide(const std::u16string& text)
{
    Bytes b;
    for (char16_t c : text) b.u16(c);
    return b;
}

class RollMessageTest : public testing::Test
{
protected:
    RollMessageTest()
    {
        town = m_world.Room(30);
        hero = m_world.Player(7, 1007, town);
        sage = m_world.Player(8, 1008, town);
        away = m_world.Player(9, 1009);
        away->SetInt(1, 31);
    }
    std::vector<int> NetIDs() const
    {
        std::vector<int> ids;
        for (const auto& pack : m_host.clientPacks) ids.push_back(pack.netID);
        return ids;
    }

    kvtest::TestWorld m_world;
    RecordingHost m_host;
    CKVRoom* town = nullptr;
    CKVPlayer *hero = nullptr, *sage = nullptr, *away = nullptr;
};

TEST_F(RollMessageTest, RollMessagesToOnePlayer)
{
    ShowRollMsg(hero, 0xA1B2C3D4u, MSG_FUNC_NONE, static_cast<ENUM_MSG_BALL_TYPE>(9), 5);
    ShowRollMsg(hero, u"hi", static_cast<ENUM_MSG_FUNC>(12), MSG_BALL_TYPE_0, 99);
    ShowTaskItemNumberRollMsg(hero, 1, 2, 3, 4);
    ASSERT_EQ(m_host.clientPacks.size(), 3u);
    EXPECT_EQ(kvtest::Hex(m_host.clientPacks[0].bytes),
              kvtest::Hex(Pack(13372, 0, 9, 0xFFFF, Bytes().u32(0xA1B2C3D4u).u32(5)).vec()));
    EXPECT_EQ(kvtest::Hex(m_host.clientPacks[1].bytes),
              kvtest::Hex(Pack(13372, 17, 0, 12, Bytes().u32(3).raw(Wide(u"hi").data(), 4).u16(0)).vec()));
    EXPECT_EQ(kvtest::Hex(m_host.clientPacks[2].bytes),
              kvtest::Hex(Pack(13372, 7, 1, 0, Bytes().u32(1).u32(3).u32(2).u32(4)).vec()));
    EXPECT_EQ(NetIDs(), (std::vector<int>{7, 7, 7}));

    // A text of 1024 characters or more arrives as its first 1023 and a terminator.
    for (size_t length : {1023u, 1024u, 1500u})
    {
        m_host.clientPacks.clear();
        const std::u16string text(length, u'x');
        ShowRollMsg(hero, text.c_str(), MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
        ASSERT_EQ(m_host.clientPacks.size(), 1u);
        const Bytes body = Bytes().u32(1024).raw(Wide(text.substr(0, 1023)).data(), 2046).u16(0);
        EXPECT_EQ(m_host.clientPacks[0].bytes, Pack(13372, 17, 0, 0xFFFF, body).vec()) << length;
    }

    // Nothing for a null player, a null or empty text, or a person who is no player.
    m_host.clientPacks.clear();
    CKVPlayer* disguised = m_world.Player(10, 1010, town);
    disguised->SetType(KV_TYPE_PERSON);
    ShowRollMsg(nullptr, 1u, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    ShowRollMsg(hero, static_cast<const char16_t*>(nullptr), MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    ShowRollMsg(hero, u"", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    ShowTaskItemNumberRollMsg(disguised, 1, 2, 3, 4);
    ShowTaskItemNumberRollMsg(nullptr, 1, 2, 3, 4);
    EXPECT_TRUE(m_host.clientPacks.empty());
}

TEST_F(RollMessageTest, SceneRollsGoToThePlayersOfTheSceneOrToItsServer)
{
    SendRollMsgToAllPlayer(30, 11u, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    EXPECT_EQ(NetIDs(), (std::vector<int>{7, 8}));
    m_host.clientPacks.clear();
    SendRollMsgToAllPlayer(-1, 11u, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    EXPECT_TRUE(m_host.clientPacks.empty());

    SendRollMsgToAllPlayer(30, u"here", MSG_FUNC_NONE, MSG_BALL_TYPE_0);
    EXPECT_EQ(NetIDs(), (std::vector<int>{7, 8}));
    EXPECT_EQ(m_host.clientPacks[0].bytes[4], 17);
    EXPECT_TRUE(m_host.Sent(KV_MSG_TO_OTHER_SERVER).empty());

    // Scene 31 has no room here: the cross-server form, routing kind 1 to the scene's server.
    std::vector<unsigned char> record;
    m_host.answers[KV_MSG_TO_OTHER_SERVER] = [&](const std::vector<int>& w)
    {
        const auto* p = RecordingHost::Address<const unsigned char>(w, 0);
        record.assign(p, p + sizeof(SCommandToGSInfo));
    };
    m_host.clientPacks.clear();
    SendRollMsgToAllPlayer(31, u"ab", static_cast<ENUM_MSG_FUNC>(21), static_cast<ENUM_MSG_BALL_TYPE>(7));
    EXPECT_TRUE(m_host.clientPacks.empty());
    const Bytes roll = Bytes().u32(1).u32(21).u32(7).u32(31).u32(2).raw(Wide(u"ab").data(), 4).u16(0);
    Bytes expected;
    expected.u16(1).u16(0xFFFF).u16(31).i32(-1).u32(8 + 26).u32(4908).raw(roll.data(), roll.size()).fill(0, 450 - 26);
    EXPECT_EQ(kvtest::Hex(record), kvtest::Hex(expected.vec()));
}

TEST_F(RollMessageTest, CrossServerRollsCarryTextsOfOneTo199Characters)
{
    std::vector<std::vector<unsigned char>> records;
    m_host.answers[KV_MSG_TO_OTHER_SERVER] = [&](const std::vector<int>& w)
    {
        const auto* p = RecordingHost::Address<const unsigned char>(w, 0);
        records.emplace_back(p, p + sizeof(SCommandToGSInfo));
    };
    const std::u16string longest(199, u'a');
    SendRollMsgToAllPlayer(ROLLMSG_SENDTO_NATION, 2, longest.c_str(), MSG_FUNC_NONE, MSG_BALL_TYPE_0);
    ASSERT_EQ(records.size(), 1u);
    const Bytes roll = Bytes().u32(0).u32(0xFFFFFFFFu).u32(0).u32(2).u32(199).raw(Wide(longest).data(), 398).u16(0);
    Bytes expected;
    expected.u16(3).u16(0xFFFF).u16(0xFFFF).i32(-1).u32(8 + 420).u32(4908).raw(roll.data(), roll.size()).fill(0, 30);
    EXPECT_EQ(kvtest::Hex(records[0]), kvtest::Hex(expected.vec()));

    const std::u16string tooLong(200, u'a');
    SendRollMsgToAllPlayer(ROLLMSG_SENDTO_NATION, 2, tooLong.c_str(), MSG_FUNC_NONE, MSG_BALL_TYPE_0);
    SendRollMsgToAllPlayer(ROLLMSG_SENDTO_NATION, 2, u"", MSG_FUNC_NONE, MSG_BALL_TYPE_0);
    SendRollMsgToAllPlayer(ROLLMSG_SENDTO_NATION, 2, nullptr, MSG_FUNC_NONE, MSG_BALL_TYPE_0);
    SendRollMsgToAllPlayer(static_cast<ENUM_ROLLMSG_SENDTO>(2), 2, u"x", MSG_FUNC_NONE, MSG_BALL_TYPE_0);
    EXPECT_EQ(records.size(), 1u);
    // ShowRollMsg keeps a text of 200.
    ShowRollMsg(hero, tooLong.c_str(), MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    EXPECT_EQ(m_host.clientPacks.size(), 1u);
}

struct RecordingChat : CKVChatCtrl
{
    void ChatSystemMsg(SBroadcastMessage* message, const char16_t* text, int allPlayers, DWORD passThrough) override
    {
        records.push_back(*message);
        texts.push_back(text);
        args.push_back({allPlayers, static_cast<int>(passThrough)});
    }
    std::vector<SBroadcastMessage> records;
    std::vector<std::u16string> texts;
    std::vector<std::vector<int>> args;
};

TEST_F(RollMessageTest, SystemAnnouncementsAndPublicMessages)
{
    kvtest::ErrorLogCapture capture;
    RecordingChat chat;
    ASSERT_EQ(CKVChatCtrl::m_pKVChatCtrl, &chat);
    SendSystemMsg(u"notice", 4, 2, 0x12345, 1, 77);
    ASSERT_EQ(chat.records.size(), 1u);
    SBroadcastMessage expected;
    expected.byType = 4;
    expected.wSceneID = 0x2345;
    expected.wDisplay = 2;
    EXPECT_EQ(kvtest::Hex(&chat.records[0], sizeof(SBroadcastMessage)),
              kvtest::Hex(&expected, sizeof(SBroadcastMessage)));
    EXPECT_EQ(chat.texts[0], u"notice");
    EXPECT_EQ(chat.args[0], (std::vector<int>{1, 77}));
    EXPECT_THAT(capture.Texts(), testing::ElementsAre("Error： 系统公告log:<notice>"));

    for (int type : {2, 6}) SendSystemMsg(u"notice", type, 0, 0, 1, 0);
    SendSystemMsg(u"notice", 3, 3, 0, 1, 0);
    SendSystemMsg(u"notice", 3, -1, 0, 1, 0);
    SendSystemMsg(u"", 3, 0, 0, 1, 0);
    SendSystemMsg(std::u16string(200, u'n').c_str(), 3, 0, 0, 1, 0);
    SendSystemMsg(nullptr, 3, 0, 0, 1, 0);
    SendSystemMsg(u"quiet", 5, 0, 0, 0, 0);
    EXPECT_EQ(chat.records.size(), 2u);
    EXPECT_EQ(capture.Texts().size(), 1u);

    // Every player of the server, whatever room is given.
    AddPublicMessage(nullptr, u"all", 3, 4);
    EXPECT_EQ(NetIDs(), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(kvtest::Hex(m_host.clientPacks[2].bytes), kvtest::Hex(Pack(13256, 0, 4, 3, Wide(u"all").u16(0)).vec()));
}

TEST(RollMessageWithoutHost, NothingIsSentAndNothingFails)
{
    kvtest::TestWorld world;
    CKVPlayer* player = world.Player(7, 1007, world.Room(30));
    ShowRollMsg(player, 1u, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    ShowRollMsg(player, u"x", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    SendRollMsgToAllPlayer(30, 1u, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
    SendRollMsgToAllPlayer(31, u"x", MSG_FUNC_NONE, MSG_BALL_TYPE_0);
    SendRollMsgToAllPlayer(ROLLMSG_SENDTO_SCENE, 31, u"x", MSG_FUNC_NONE, MSG_BALL_TYPE_0);
    ShowTaskItemNumberRollMsg(player, 1, 2, 3, 4);
    SendSystemMsg(u"x", 3, 0, 0, 0, 0);
    AddPublicMessage(nullptr, u"x", 0, 0);
    EXPECT_EQ(gpKVCmdCentral, nullptr);
}
}  // namespace
