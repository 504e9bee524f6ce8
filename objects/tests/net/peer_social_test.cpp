// The loopback game server's social answers: its friend list, whispers, chat rooms, offline
// messages, look at Rowan and proposals load as the player data and the records take them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/records/ChatRoomRecords.h"
#include "objects/playerdata/PlayerData.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/record_bytes.h"
#include "testing/game_server_answers.h"
#include "testing/game_server_other_player.h"

namespace
{
uint16_t SocialAt16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t SocialAt32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t{SocialAt16(b, at)} | uint32_t{SocialAt16(b, at + 2)} << 16;
}

std::vector<uint8_t> SocialBody(const std::vector<uint8_t>& pack)
{
    return {pack.begin() + 10, pack.end()};
}

std::vector<uint8_t> U32Data(uint32_t v)
{
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

// A chat line as the client sends it (4223): channel, text and name lengths, the first target,
// the name, the text, no attachments, the rights flag, the room, the prestige level, no gate
// name, the country and the last word.
std::vector<uint8_t> ClientLine(uint16_t channel, const std::u16string& name, const std::u16string& text,
                                uint32_t room = 0xFFFFFFFFu)
{
    std::vector<uint8_t> d;
    const auto u16 = [&](uint16_t v)
    {
        d.push_back(static_cast<uint8_t>(v));
        d.push_back(static_cast<uint8_t>(v >> 8));
    };
    const auto u32 = [&](uint32_t v)
    {
        u16(static_cast<uint16_t>(v));
        u16(static_cast<uint16_t>(v >> 16));
    };
    u16(channel);
    u16(static_cast<uint16_t>(2 * text.size() + 2));
    u16(static_cast<uint16_t>(name.empty() ? 0 : 2 * name.size() + 2));
    u32(0xFFFFFFFFu);
    if (!name.empty())
    {
        for (const char16_t c : name) u16(c);
        u16(0);
    }
    for (const char16_t c : text) u16(c);
    u16(0);
    u16(0);
    u32(0);
    u32(room);
    d.push_back(0);
    u16(0);
    u16(0);
    u16(0);
    return kvtest::GamePack(4223, 0xFFFF, 0xFFFF, 0xFFFF, d);
}

class PeerSocialTest : public ::testing::Test
{
protected:
    PeerSocialTest() { m_Entry = kvtest::DataPacks(m_Answers.AnswerPack(kvtest::GamePack(18102, 1, 1, 1, {}))); }
    std::vector<std::vector<uint8_t>> Ask(uint16_t id, uint16_t p1, uint16_t p3, const std::vector<uint8_t>& data = {})
    {
        return kvtest::DataPacks(m_Answers.AnswerPack(kvtest::GamePack(id, p1, 0xFFFF, p3, data)));
    }
    // The chat line of a server pack (13311) as the player data reads it.
    const SChatStoCInfo& Line(const std::vector<uint8_t>& pack)
    {
        EXPECT_EQ(SocialAt16(pack, 2), 13311);
        EXPECT_EQ(m_Data.ReceiveChatMsg(pack.data(), static_cast<int>(pack.size())), S_OK);
        return m_Data.GetChatInfo();
    }

    kvtest::ErrorLogCapture m_Log;
    kvtest::GameServerAnswers m_Answers;
    CPlayerData m_Data;
    std::vector<std::vector<uint8_t>> m_Entry;
};

// The entry brings the friend list of Rowan (online, at his unit) and Mira (offline); a whisper
// to Rowan comes back as the player's line to him, his answer and, the first time only, his
// proposal; a whisper to anybody else is refused as not online.
TEST_F(PeerSocialTest, FriendsAndWhispers)
{
    const std::vector<uint8_t>* list = nullptr;
    for (const auto& pack : m_Entry)
        if (SocialAt16(pack, 2) == 13347) list = &pack;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(m_Data.UpdateAllFriend(list->data(), static_cast<int>(list->size())), S_OK);
    const SFriendList::SList& friends = m_Data.GetFriendList().m_Friend;
    ASSERT_EQ(friends.vecPerson.size(), 2u);
    EXPECT_EQ(std::u16string(friends.vecPerson[0].szName), kvtest::kPeerOtherName);
    EXPECT_EQ(friends.vecPerson[0].dwGlobleID, kvtest::kPeerOtherGlobalID);
    EXPECT_EQ(friends.vecPerson[0].dwCRID, kvtest::kPeerOtherCRID);
    EXPECT_NE(friends.vecPerson[0].dwOnline, 0u);
    EXPECT_EQ(std::u16string(friends.vecPerson[1].szName), u"Mira");
    EXPECT_EQ(friends.vecPerson[1].dwOnline, 0u);

    for (int time = 0; time < 2; ++time)
    {
        const auto answer = Ask(4223, 0xFFFF, 0xFFFF, SocialBody(ClientLine(5, kvtest::kPeerOtherName, u"hi")));
        ASSERT_EQ(answer.size(), time == 0 ? 3u : 2u) << time;
        const SChatStoCInfo& mine = Line(answer[0]);
        EXPECT_EQ(mine.wChannel, 5);
        EXPECT_EQ(std::u16string(mine.wszName), u"Peer0");
        EXPECT_EQ(std::u16string(mine.wszName2), kvtest::kPeerOtherName);
        EXPECT_EQ(mine.dwName2ID, kvtest::kPeerOtherGlobalID);
        EXPECT_EQ(std::u16string(mine.wszText), u"hi");
        const SChatStoCInfo& his = Line(answer[1]);
        EXPECT_EQ(std::u16string(his.wszName), kvtest::kPeerOtherName);
        EXPECT_EQ(his.dwSenderID2, kvtest::kPeerOtherGlobalID);
        EXPECT_EQ(std::u16string(his.wszName2), u"Peer0");
        EXPECT_EQ(std::u16string(his.wszText), u"Hello! Good to see you.");
        if (time == 0)
        {
            EXPECT_EQ(SocialAt16(answer[2], 2), 13766);
            EXPECT_EQ(SocialAt16(answer[2], 4), 4);
        }
    }
    const auto refused = Ask(4223, 0xFFFF, 0xFFFF, SocialBody(ClientLine(5, u"Nobody", u"hi")));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(Line(refused[0]).wResult, 2);
}

// The room list holds Tobin's room; joining it gives the room and its notice, its members are
// Tobin and the player, and a line in it comes back with Tobin's greeting the first time. A
// line in no room, a room that is not there and leaving bring what the room dialog reads.
TEST_F(PeerSocialTest, TheTavern)
{
    EXPECT_TRUE(Ask(4223, 0xFFFF, 0xFFFF, SocialBody(ClientLine(17, u"", u"anyone?", 7))).empty());
    const auto rooms = Ask(4512, 0xFFFF, 0xFFFF);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(SocialAt16(rooms[0], 2), 13756);
    EXPECT_EQ(SocialAt16(rooms[0], 4), 1);
    EXPECT_EQ(SocialAt16(rooms[0], 6), 1);
    SSimpleChatRoomInfo room;
    const std::vector<uint8_t> summary = SocialBody(rooms[0]);
    ASSERT_EQ(room.LoadFromBuffer(summary.data(), static_cast<unsigned>(summary.size())),
              static_cast<int>(summary.size()));
    EXPECT_EQ(room.nValue, 7);
    EXPECT_EQ(room.byType, 2);
    EXPECT_EQ(room.wValue1, 8);
    EXPECT_EQ(room.wValue2, 1);
    EXPECT_EQ(std::u16string(room.wszRoomName), u"Tavern");

    const auto gone = Ask(4515, 0xFFFF, 0xFFFF, U32Data(8));
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(SocialAt16(gone[0], 4), 0);
    EXPECT_EQ(SocialAt16(gone[0], 6), 2);
    const auto joined = Ask(4515, 0xFFFF, 0xFFFF, U32Data(7));
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(SocialAt16(joined[0], 2), 13734);
    EXPECT_EQ(SocialAt16(joined[0], 4), 1);
    SJoinChatRoom_R join;
    const std::vector<uint8_t> joinBody = SocialBody(joined[0]);
    ASSERT_EQ(kvtest::LoadRecord(join, joinBody), static_cast<int>(joinBody.size()));
    EXPECT_EQ(join.dwRoomID, 7);
    EXPECT_EQ(std::u16string(join.wszName), u"Tavern");
    EXPECT_EQ(std::u16string(join.wszText), u"Welcome to the Tavern!");

    const auto members = Ask(4538, 0xFFFF, 0, U32Data(7));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(SocialAt16(members[0], 4), 1);
    EXPECT_EQ(SocialAt16(members[0], 6), 2);
    EXPECT_EQ(SocialAt16(members[0], 8), 0);
    ASSERT_EQ(members[0].size(), 10u + 4 + 2 * 44);
    EXPECT_EQ(SocialAt32(members[0], 10), 7u);
    EXPECT_EQ(SocialAt32(members[0], 14 + 44), 200u);

    for (int time = 0; time < 2; ++time)
    {
        const auto said = Ask(4223, 0xFFFF, 0xFFFF, SocialBody(ClientLine(17, u"", u"hello", 7)));
        ASSERT_EQ(said.size(), time == 0 ? 2u : 1u);
        EXPECT_EQ(std::u16string(Line(said[0]).wszText), u"hello");
        EXPECT_EQ(Line(said[0]).wChannel, 17);
        if (time == 0)
        {
            EXPECT_EQ(std::u16string(Line(said[1]).wszName), u"Tobin");
        }
    }
    const auto left = Ask(4535, 1, 0xFFFF, U32Data(7));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(SocialAt16(left[0], 2), 13735);
    EXPECT_EQ(SocialAt16(left[0], 4), 1);
    EXPECT_EQ(SocialAt16(left[0], 6), 1);
    EXPECT_EQ(SocialAt32(left[0], 10), 7u);
}

// A room of the player's own keeps its notice and its password's digest: it is listed with the
// player as its owner, counted while in it; a join gives no digest (refused 4), a wrong one
// (refused 5) or the right one (joined, with the notice).
TEST_F(PeerSocialTest, TheOwnRoomAsksForItsPassword)
{
    SCTOSChatRoomCreateInfo made;
    std::copy_n("abcdefghijklmnop", 16, made.byData);
    std::memcpy(made.wszRoomName, u"Den", 8);
    std::memcpy(made.wszText, u"hello all", 20);
    std::vector<uint8_t> record(328, 0);
    record.resize(static_cast<size_t>(made.SaveToBuffer(record.data(), static_cast<unsigned>(record.size()))));
    const auto created = Ask(4536, 1, 0xFFFF, record);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(SocialAt16(created[0], 4), 1);
    const auto summaries = [&](uint16_t members)
    {
        const auto rooms = Ask(4512, 0xFFFF, 0xFFFF);
        ASSERT_EQ(rooms.size(), 1u);
        ASSERT_EQ(SocialAt16(rooms[0], 6), 2);
        const std::vector<uint8_t> body = SocialBody(rooms[0]);
        SSimpleChatRoomInfo tavern, own;
        const int first = tavern.LoadFromBuffer(body.data(), static_cast<unsigned>(body.size()));
        ASSERT_GT(first, 0);
        ASSERT_GT(own.LoadFromBuffer(body.data() + first, static_cast<unsigned>(body.size()) - first), 0);
        EXPECT_EQ(std::u16string(own.wszRoomName), u"Den");
        EXPECT_EQ(own.dwRoomID, 200u);  // the owner: the player
        EXPECT_EQ(std::u16string(own.wszName), u"Peer0");
        EXPECT_EQ(own.wValue2, members);
    };
    summaries(0);
    const uint32_t den = 8;
    std::vector<uint8_t> join = U32Data(den);
    EXPECT_EQ(SocialAt16(Ask(4515, 0xFFFF, 0xFFFF, join)[0], 6), 4);
    join.insert(join.end(), 16, 'x');
    EXPECT_EQ(SocialAt16(Ask(4515, 0xFFFF, 0xFFFF, join)[0], 6), 5);
    std::copy_n("abcdefghijklmnop", 16, join.begin() + 4);
    const auto joined = Ask(4515, 0xFFFF, 0xFFFF, join);
    ASSERT_EQ(SocialAt16(joined[0], 4), 1);
    SJoinChatRoom_R in;
    const std::vector<uint8_t> body = SocialBody(joined[0]);
    ASSERT_GT(kvtest::LoadRecord(in, body), 0);
    EXPECT_EQ(in.dwRoomID, static_cast<int32_t>(den));
    EXPECT_EQ(std::u16string(in.wszText), u"hello all");
    summaries(1);
    const auto members = Ask(4538, 0xFFFF, 0, U32Data(den));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(SocialAt16(members[0], 6), 1);
    // The settings keep the notice.
    SCTOSChatRoomCreateInfo kept;
    const auto own = Ask(4513, 0xFFFF, 0xFFFF);
    const std::vector<uint8_t> info = SocialBody(own[0]);
    ASSERT_GT(kept.LoadFromBuffer(info.data(), static_cast<unsigned>(info.size())), 0);
    EXPECT_EQ(std::u16string(kept.wszText), u"hello all");
}

// Deleting a friend names the list and the id back; a whisper to Tobin reaches him.
TEST_F(PeerSocialTest, AFriendDeletedAndAWhisperToTobin)
{
    std::vector<uint8_t> whom = U32Data(kvtest::kPeerOtherGlobalID);
    whom.resize(8, 0);
    const auto deleted = Ask(4396, 0xFFFF, 0, whom);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(SocialAt16(deleted[0], 2), 13348);
    EXPECT_EQ(SocialAt16(deleted[0], 8), 0);
    EXPECT_EQ(SocialAt32(deleted[0], 10), kvtest::kPeerOtherGlobalID);
    const auto tobin = Ask(4223, 0xFFFF, 0xFFFF, SocialBody(ClientLine(5, u"Tobin", u"hi")));
    ASSERT_EQ(tobin.size(), 1u);
    EXPECT_EQ(Line(tobin[0]).wResult, 0);
    EXPECT_EQ(std::u16string(Line(tobin[0]).wszName2), u"Tobin");
}

// Opening a room as the server answers it: the Tavern's name is taken (19); any other name, the
// empty one too, opens the room; a second room is refused as one owned already (20).
TEST_F(PeerSocialTest, RoomsOpenedAndRefused)
{
    const auto ask = [&](const char16_t* name)
    {
        SCTOSChatRoomCreateInfo made;
        std::memcpy(made.wszRoomName, name, 2 * std::char_traits<char16_t>::length(name) + 2);
        std::vector<uint8_t> record(328, 0);
        record.resize(static_cast<size_t>(made.SaveToBuffer(record.data(), static_cast<unsigned>(record.size()))));
        const auto answer = Ask(4536, 1, 0xFFFF, record);
        EXPECT_EQ(answer.size(), 1u);
        return answer.empty() ? std::pair<int, int>{-1, -1}
                              : std::pair<int, int>{SocialAt16(answer[0], 4), SocialAt16(answer[0], 6)};
    };
    EXPECT_EQ(ask(u"Tavern"), (std::pair<int, int>{0, 19}));
    EXPECT_EQ(ask(u""), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(ask(u"Den"), (std::pair<int, int>{0, 20}));
}

// Asked to be friends after his deletion, Rowan accepts: the answer makes him the player's friend
// again; Mira, offline, is refused as not online; a withdrawn request gets no answer.
TEST_F(PeerSocialTest, AFriendRequestAnswered)
{
    std::vector<uint8_t> rowan = U32Data(kvtest::kPeerOtherGlobalID);
    rowan.resize(8, 0);
    ASSERT_EQ(Ask(4396, 0xFFFF, 0, rowan).size(), 1u);
    const auto accepted = Ask(4251, 0xFFFF, 0, U32Data(kvtest::kPeerOtherGlobalID));
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(SocialAt16(accepted[0], 2), 13349);
    EXPECT_EQ(SocialAt16(accepted[0], 4), 1);
    const std::vector<uint8_t> record = SocialBody(accepted[0]);
    ASSERT_EQ(record.size(), 55u);
    ASSERT_EQ(m_Data.ReceiveApplyReturn(13349, 1, 0xFFFF, 0, record.data(), static_cast<int>(record.size())), S_OK);
    EXPECT_EQ(m_Data.IsFriend(kvtest::kPeerOtherGlobalID), 1);

    const auto offline = Ask(4251, 0xFFFF, 0, U32Data(251));
    ASSERT_EQ(offline.size(), 1u);
    EXPECT_EQ(SocialAt16(offline[0], 2), 13349);
    EXPECT_EQ(SocialAt16(offline[0], 4), 0);
    EXPECT_EQ(SocialAt16(offline[0], 6), 3);
    EXPECT_TRUE(Ask(4251, 0, 0, U32Data(kvtest::kPeerOtherGlobalID)).empty());
}

// Mira's message: she is the person who left messages, her snapshot is one of 27 bytes with its
// preview, and its read answer the state and a 313-byte message; once read, she has none left.
TEST_F(PeerSocialTest, MirasMessage)
{
    for (int time = 0; time < 2; ++time)
    {
        const auto persons = Ask(18134, 0, 0xFFFF);
        ASSERT_EQ(persons.size(), 1u);
        EXPECT_EQ(SocialAt16(persons[0], 2), 13524);
        EXPECT_EQ(SocialAt16(persons[0], 6), 0);
        const uint32_t count = SocialAt32(persons[0], 10);
        ASSERT_EQ(persons[0].size(), 14u + 44 * count);
        if (time == 1)
        {
            EXPECT_EQ(count, 0u);
            break;
        }
        ASSERT_EQ(count, 1u);
        EXPECT_EQ(SocialAt32(persons[0], 14), 251u);
        const auto snapshots = Ask(18134, 1, 0xFFFF, U32Data(251));
        ASSERT_EQ(snapshots.size(), 1u);
        EXPECT_EQ(SocialAt16(snapshots[0], 4), 2);
        ASSERT_EQ(snapshots[0].size(), 14u + 27);
        EXPECT_EQ(SocialAt16(snapshots[0], 14), u'0');
        EXPECT_EQ(SocialAt16(snapshots[0], 26), 2026);
        const uint32_t message = SocialAt32(snapshots[0], 14 + 19);
        const auto read = Ask(18134, 2, 0xFFFF, U32Data(message));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(SocialAt16(read[0], 4), 4);
        ASSERT_EQ(read[0].size(), 10u + 4 + 313);
        EXPECT_EQ(SocialAt32(read[0], 10), 0u);
        EXPECT_EQ(SocialAt32(read[0], 14 + 309), message);
    }
}

// Looking at Rowan, by his unit or his id, gives his summary as the player data reads it, and his
// equipment (nothing worn); anybody else gets no answer.
TEST_F(PeerSocialTest, RowansLook)
{
    for (const uint32_t whom : {kvtest::kPeerOtherCRID, kvtest::kPeerOtherGlobalID})
    {
        std::vector<uint8_t> query = U32Data(0);
        for (const uint32_t v : {whom, 0u})
            for (uint8_t b : U32Data(v)) query.push_back(b);
        const auto look = Ask(4395, 61, 0, query);
        ASSERT_EQ(look.size(), 1u);
        EXPECT_EQ(SocialAt16(look[0], 2), 13313);
        const std::vector<uint8_t> body = SocialBody(look[0]);
        EXPECT_EQ(m_Data.ReceiveGetOtherPlayerData(61, 0, body.data(), static_cast<int>(body.size())), 0);
        const SOtherPlayerInfo& info = m_Data.GetOtherPlayerInfo();
        EXPECT_EQ(std::u16string(info.szName), kvtest::kPeerOtherName);
        EXPECT_EQ(info.nSingle[0], 1);
        EXPECT_EQ(info.nSingle[1], 1200);
        EXPECT_EQ(info.nSingle[2], 24);
        EXPECT_EQ(info.nSingle[3], 0);
        EXPECT_EQ(info.nSingle[5], 12);
        float attack = 0.0f;
        std::memcpy(&attack, &info.nSecondBit[0], sizeof(attack));
        EXPECT_FLOAT_EQ(attack, 24.5f);
        const auto equipment = Ask(4395, 61, 1, query);
        ASSERT_EQ(equipment.size(), 1u);
        EXPECT_EQ(SocialAt16(equipment[0], 8), 1);
        const std::vector<uint8_t> worn = SocialBody(equipment[0]);
        EXPECT_EQ(worn.size(), 12u + 4 * 26);
    }
    std::vector<uint8_t> nobody = U32Data(0);
    for (const uint32_t v : {0x30000u, 0u})
        for (uint8_t b : U32Data(v)) nobody.push_back(b);
    EXPECT_TRUE(Ask(4395, 61, 0, nobody).empty());
}

// Proposals: accepting Rowan's engages the two (his record with the partner state 1 and the
// state 1); refusing it opens the player's own form; a proposal by name to Rowan is accepted
// with his record, one to anybody else finds no such player.
TEST_F(PeerSocialTest, Proposals)
{
    const auto subCodes = [](const std::vector<std::vector<uint8_t>>& packs)
    {
        std::vector<uint16_t> codes;
        for (const auto& pack : packs)
            if (SocialAt16(pack, 2) == 13766) codes.push_back(SocialAt16(pack, 4));
        return codes;
    };
    const auto accepted = Ask(18140, 1, 0xFFFF, U32Data(kvtest::kPeerOtherGlobalID));
    ASSERT_EQ(subCodes(accepted), (std::vector<uint16_t>{8, 9}));
    // The record: the name's length and units, the proposal id, the packed word.
    const std::vector<uint8_t>& record = accepted[0];
    ASSERT_EQ(record.size(), 10u + 4 + 10 + 4 + 4);
    EXPECT_EQ(SocialAt32(record, 10), 5u);
    EXPECT_EQ(SocialAt16(record, 14), u'R');
    EXPECT_EQ(SocialAt32(record, 24), kvtest::kPeerOtherGlobalID);
    const uint32_t packed = SocialAt32(record, 28);
    EXPECT_EQ(packed & 0xFF, 24u);
    EXPECT_EQ(packed >> 14 & 0xFF, 12u);
    EXPECT_EQ(packed >> 30, 1u);
    EXPECT_EQ(SocialAt16(accepted[1], 6), 1);
    EXPECT_EQ(subCodes(Ask(18140, 2, 0xFFFF, U32Data(kvtest::kPeerOtherGlobalID))), (std::vector<uint16_t>{5}));
    const auto name = [](const std::u16string& text)
    {
        std::vector<uint8_t> out;
        for (const char16_t c : text)
        {
            out.push_back(static_cast<uint8_t>(c));
            out.push_back(static_cast<uint8_t>(c >> 8));
        }
        return out;
    };
    const auto proposed = Ask(18140, 3, 0, name(kvtest::kPeerOtherName));
    ASSERT_EQ(subCodes(proposed), (std::vector<uint16_t>{7, 8, 9}));
    EXPECT_EQ(SocialAt16(proposed[0], 6), 1);
    const auto nobody = Ask(18140, 3, 0, name(u"Nobody"));
    // No such player, and the form again for another name.
    ASSERT_EQ(subCodes(nobody), (std::vector<uint16_t>{0, 5}));
    EXPECT_EQ(SocialAt16(nobody[0], 6), 2);
}
}  // namespace
