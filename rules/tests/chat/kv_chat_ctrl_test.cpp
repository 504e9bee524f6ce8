#include "rules/chat/KVChatCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat_world.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"

namespace
{
using kvtest::ChatWorld;

class ChatChannels : public ChatWorld
{
};

TEST_F(ChatChannels, TheWordFilterRefusesReplacesOrIsMissing)
{
    CKVPlayer* speaker = Speaker(1, 100, u"Ann");
    CKVPlayer* other = Speaker(2, 200, u"Bob");
    speaker->SetInt(194, 0);

    // Answer 2: the speaker alone gets result 1, whose form holds channel and result only.
    filter.answer = 2;
    speaker->SetRights(3, 0);
    Request(3, u"bad words");
    chat.ChatShout(speaker, 1);
    std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].netID, 1);
    EXPECT_EQ(lines[0].record.wResult, 1);
    EXPECT_EQ(lines[0].record.wChannel, 3);
    EXPECT_EQ(lines[0].bytes, 4u);

    // Answer 1: the text is replaced, and everyone gets it.
    host.clientPacks.clear();
    filter.answer = 1;
    filter.replacement = u"***";
    Request(3, u"bad");
    chat.ChatShout(speaker, 1);
    lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::u16string(lines[1].record.wszText), u"***");
    EXPECT_EQ(lines[1].record.dwSenderID2, 100u);
    EXPECT_EQ(std::u16string(lines[1].record.wszName), u"Ann");
    EXPECT_EQ(lines[1].record.wNameLen, 8);
    (void)other;

    // No filter: every request is refused with the error logged.
    host.clientPacks.clear();
    InitWordFilter(nullptr);
    Request(3, u"hello");
    chat.ChatShout(speaker, 1);
    lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].record.wResult, 1);
    EXPECT_TRUE(Logged("聊天系统：敏感词汇过滤错误，gpWordFilter指针为空！"));
}

TEST_F(ChatChannels, ShoutAndCountryFollowThePrestigeStepsAndShareOneInterval)
{
    CKVPlayer* speaker = Speaker(1, 100, u"Ann");
    Speaker(2, 200, u"Bob");
    Online(300, -1, u"Far", 0);
    speaker->SetInt(194, 0);
    const struct
    {
        int prestigeLevel;
        bool sent;
    } cases[] = {{3, false}, {5, true}};
    for (const auto& c : cases)
    {
        host.clientPacks.clear();
        speaker->SetPrestige(c.prestigeLevel * 100);
        speaker->SetInt(194, 0);
        Request(3, u"hi");
        chat.ChatShout(speaker, 1);
        EXPECT_EQ(!Lines().empty(), c.sent) << c.prestigeLevel;
    }
    // Level 5: 240 seconds; a country line within them is dropped, after them it goes.
    host.clientPacks.clear();
    clock.Advance(239000);
    Request(4, u"hi");
    chat.ChatCountry(speaker);
    EXPECT_TRUE(Lines().empty());
    clock.Advance(2000);
    chat.ChatCountry(speaker);
    // Only connected users of the speaker's country.
    EXPECT_EQ(LineTargets(), (std::vector<int>{1, 2}));
}

TEST_F(ChatChannels, PrivateLinesEchoServerCommandsAndRefusals)
{
    CKVPlayer* speaker = Speaker(1, 100, u"Ann");
    Speaker(2, 200, u"Bob");
    speaker->SetInt(30, 77);

    // By name, with the echo only while switch 2 is on.
    speaker->SetChannelState(2, 0);
    Request(5, u"psst", u"Bob");
    chat.ChatPrivate(speaker);
    std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].netID, 2);
    EXPECT_EQ(lines[0].record.dwChannel5Param, 77u);
    EXPECT_EQ(lines[0].record.dwName2ID, 200u);
    EXPECT_EQ(lines[0].record.wName2Len, 8);

    // To oneself: echoed once, never sent a second time.
    host.clientPacks.clear();
    speaker->SetChannelState(2, 1);
    clock.Advance(3000);
    Request(5, u"me", nullptr, 100);
    chat.ChatPrivate(speaker);
    EXPECT_EQ(LineTargets(), (std::vector<int>{1}));

    // No target at all: logged, nothing sent.
    host.clientPacks.clear();
    Request(5, u"x");
    chat.ChatPrivate(speaker);
    EXPECT_TRUE(Lines().empty());

    // "[GS]": the agent switch goes to the host, no line.
    const struct
    {
        const char16_t* text;
        int flag;
    } commands[] = {{u"?abc/AGENT0", 0}, {u"?agent5", 1}, {u"?xAGENT0", 0}, {u"?one/two", 0}};
    for (const auto& c : commands)
    {
        host.messages.clear();
        Request(5, c.text, u"[GS]");
        chat.ChatPrivate(speaker);
        const auto sent = host.Sent(1092);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].words, (std::vector<int>{c.flag, speaker->ID()}));
        EXPECT_EQ(sent[0].target, 1);
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ChatChannels, CurrentRegionTakesAtMost300ReportedPlayers)
{
    CKVPlayer* speaker = Speaker(1, 100, u"Ann");
    CKVPlayer* near = Speaker(2, 200, u"Bob");
    CKVPlayer* late = Speaker(3, 300, u"Cid");
    CKVPerson* monster = world.Person(rooms[10]);
    host.answers[1090] = [&](const std::vector<int>& w)
    {
        void** objects = kvtest::RecordingHost::Address<void*>(w, 1);
        int* count = kvtest::RecordingHost::Address<int>(w, 3);
        EXPECT_EQ(*count, 300);
        for (int i = 0; i < 300; ++i) objects[i] = nullptr;
        objects[0] = near;
        objects[1] = monster;
        objects[299] = speaker;
        (void)late;  // the 301st would be here: never looked at
        *count = 400;
    };
    Request(1, u"hello");
    chat.ChatCurrentRegion(speaker);
    EXPECT_EQ(LineTargets(), (std::vector<int>{2, 1}));
}

TEST_F(ChatChannels, SceneTeamAndCorpsReachTheirMembers)
{
    CKVPlayer* speaker = Speaker(1, 100, u"Ann", 10);
    CKVPlayer* same = Speaker(2, 200, u"Bob", 10);
    CKVPlayer* elsewhere = Speaker(3, 300, u"Cid", 11);
    for (CKVPlayer* p : {speaker, same, elsewhere}) p->SetChannelState(12, 1);
    speaker->SetInt(3, 20);
    speaker->SetPrestige(100);
    Request(12, u"scene");
    chat.ChatScene(speaker);
    EXPECT_EQ(LineTargets(), (std::vector<int>{1, 2}));

    // Below "SceneChatMinLevel" outside a birth scene: silent.
    host.clientPacks.clear();
    speaker->SetInt(3, 5);
    speaker->SetInt(196, 0);
    chat.ChatScene(speaker);
    EXPECT_TRUE(Lines().empty());

    // Corps: members of this server with attribute 176 set; corps 0 reaches nobody.
    host.clientPacks.clear();
    for (CKVPlayer* p : {speaker, same, elsewhere}) p->SetInt(176, 1);
    speaker->SetInt(136, 9);
    same->SetInt(136, 9);
    elsewhere->SetInt(136, 9);
    elsewhere->SetInt(176, -1);
    Request(13, u"corps");
    chat.ChatCorps(speaker);
    EXPECT_EQ(LineTargets(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(host.Sent(1031).empty());

    // Team: every member through the online table.
    host.clientPacks.clear();
    ASSERT_NE(CTeamMng::m_pTeamMng, nullptr);
    CTeam* team = CTeamMng::m_pTeamMng->AddTeam(0, 0xFFFFFFFFu);
    ASSERT_NE(team, nullptr);
    team->AddMember(100, 1, 0);
    team->AddMember(200, 2, 0);
    Request(2, u"team");
    chat.ChatTeam(speaker);
    EXPECT_EQ(LineTargets(), (std::vector<int>{1, 2}));
}

TEST_F(ChatChannels, ItemShoutsTestTheIntervalBeforeTheItemAndTheVersionBeforeTheStoreBox)
{
    CKVPlayer* speaker = Speaker(1, 100, u"Ann");
    Speaker(2, 200, u"Bob");
    gFormulaParaSet.g_CustomVersion = 9;
    world.ItemAt(speaker, 440690, 1, 0, 0);
    world.ItemAt(speaker, 440690, 1, 1, 0);
    auto items = [&]
    {
        int n = 0;
        CAutoPanel panel = speaker->GetItemPanel(1);
        const CKVChildren* list = panel;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
            if (CKVOperatorMng::GetItemByID(list->GetNextChild(pos))) ++n;
        return n;
    };
    const int before = items();
    Request(14, u"all");
    chat.ChatFromItem(speaker, CHAT_CHANNEL_SERVER_SHOUT);
    EXPECT_EQ(LineTargets(), (std::vector<int>{1, 2}));
    const int afterFirst = items();
    // Again within 20 seconds: nothing sent, and the item stays.
    host.clientPacks.clear();
    clock.Advance(5000);
    chat.ChatFromItem(speaker, CHAT_CHANNEL_SERVER_SHOUT);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(items(), afterFirst);
    EXPECT_LE(afterFirst, before);

    // Version 8: nothing at all.
    host.clientPacks.clear();
    clock.Advance(60000);
    gFormulaParaSet.g_CustomVersion = 8;
    chat.ChatFromItem(speaker, CHAT_CHANNEL_SERVER_SHOUT);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(items(), afterFirst);
}

TEST_F(ChatChannels, ChannelSwitchesAndTheRequestEntry)
{
    CKVPlayer* speaker = Speaker(1, 100, u"Ann");
    speaker->SetInt(189, 0);
    for (DWORD channel : {0u, 7u, 11u, 14u, 31u, 32u, 2u, 12u}) chat.SetChatChannelState(speaker, channel, 1);
    EXPECT_EQ(speaker->GetInt(189), (1 << 2) | (1 << 12));
    chat.GetChatAllChannelState(speaker);
    const auto masks = host.PacksOf(13342);
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_EQ(masks[0].p1, 0);
    EXPECT_EQ(masks[0].p2, 1);
    EXPECT_EQ(masks[0].p3, 0xFFFF);
    EXPECT_EQ(masks[0].body, (std::vector<uint8_t>{4, 16, 0, 0}));

    // A muted player gets the roll text; a mute that has run out is cleared.
    speaker->SetRights(3, 0);
    clock.SetTime(1700000000);
    speaker->SetAnExcuseDate(1700000000 - 100);
    speaker->SetAnExcuseTime(3600);
    Request(3, u"hi");
    std::vector<uint8_t> body = RequestBytes(chat.Incoming());
    EXPECT_EQ(chat.OnChatRequest(speaker, body.data(), static_cast<int>(body.size())), 1);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(host.PacksOf(13372).size(), 1u);
    speaker->SetAnExcuseTime(50);
    EXPECT_EQ(chat.OnChatRequest(speaker, body.data(), static_cast<int>(body.size())), 1);
    EXPECT_EQ(speaker->GetAnExcuseTime(), 0);
    EXPECT_EQ(Lines().size(), 1u);
    // A body that does not load changes nothing.
    EXPECT_EQ(chat.OnChatRequest(speaker, body.data(), 3), 0);
}

TEST_F(ChatChannels, SerializedLinesAbove2390BytesAreRefused)
{
    CKVPlayer* speaker = Speaker(1, 100, u"Ann");
    speaker->SetRights(3, 0);
    maxNetID = 1;
    // A link pack grows the line byte for byte: find the size that makes 2390.
    auto send = [&](int packBytes)
    {
        host.clientPacks.clear();
        Request(3, u"x");
        std::vector<uint8_t> data(static_cast<size_t>(packBytes), 0x5A);
        chat.Incoming().AddAccessoryPack(CHAT_PACK_LINK, data.data(), packBytes);
        chat.ChatShout(speaker, 1);
        return Lines();
    };
    const std::vector<Line> probe = send(100);
    ASSERT_EQ(probe.size(), 1u);
    const int fixed = static_cast<int>(probe[0].bytes) - 100;
    const std::vector<Line> exact = send(2390 - fixed);
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_EQ(exact[0].bytes, 2390u);
    EXPECT_EQ(DWORD{exact[0].record.Packs[0].dwType}, static_cast<DWORD>(CHAT_PACK_LINK_INFO));
    EXPECT_TRUE(send(2391 - fixed).empty());
    EXPECT_TRUE(Logged("聊天系统：发送数据缓冲区超长！数据缓冲区长度<2391>"));
    // An item pack of an item the speaker does not carry, and an unknown kind, arrive empty.
    host.clientPacks.clear();
    Request(3, u"x");
    const DWORD missing = 4242;
    chat.Incoming().AddAccessoryPack(CHAT_PACK_ITEM, &missing, 4);
    chat.Incoming().AddAccessoryPack(300, &missing, 4);
    chat.ChatShout(speaker, 1);
    const std::vector<Line> empty = Lines();
    ASSERT_EQ(empty.size(), 1u);
    ASSERT_EQ(empty[0].record.wPackNum, 2);
    EXPECT_EQ(WORD{empty[0].record.Packs[0].wLen}, 0);
    EXPECT_EQ(DWORD{empty[0].record.Packs[1].dwType}, 0xFFFFFFFFu);
}

TEST_F(ChatChannels, LinesToUsersOnOtherServersGoThroughTheWorldServer)
{
    CKVPlayer* speaker = Speaker(1, 100, u"Ann");
    Online(500, -1, u"Far", 0);
    gFormulaParaSet.IS_OPEN_WORLDSERVER = 1;
    Request(5, u"hello", nullptr, 500);
    chat.ChatPrivate(speaker);
    EXPECT_TRUE(Lines().empty());
    ASSERT_FALSE(host.worldPacks.empty());
}
}  // namespace
