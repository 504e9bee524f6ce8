// The loopback game server keeps the characters of its run: the list shows what creation gave
// a character, deletion takes it for good, and the one entered is the place's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/records/CharacterRecords.h"
#include "objects/net/SendObjInitData.h"
#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/game_server_answers.h"
#include "testing/game_server_fight.h"
#include "testing/game_server_other_player.h"

namespace
{
uint16_t ListWord(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// The game packs of a data packet, in order.
std::vector<std::vector<uint8_t>> EntryPacks(const kvtest::WirePacket& packet)
{
    std::vector<std::vector<uint8_t>> packs;
    for (size_t at = 0; at + 10 <= packet.data.size();)
    {
        const size_t len = ListWord(packet.data, at);
        if (len < 10 || at + len > packet.data.size()) break;
        packs.emplace_back(packet.data.begin() + static_cast<std::ptrdiff_t>(at),
                           packet.data.begin() + static_cast<std::ptrdiff_t>(at + len));
        at += len;
    }
    return packs;
}

// The points creation adds to the four attributes.
constexpr uint8_t kCreateAdded[4] = {1, 2, 0, 2};

// The record of a character as character creation sends it in command 205.
std::vector<uint8_t> ClientCreateRecord(const char16_t* name, const char* password = "")
{
    SBaseCharacterInfo info;
    info.wSize = SBaseCharacterInfo::kSize;
    for (size_t i = 0; name[i] && i < 19; ++i) info.szName[i] = name[i];
    std::strncpy(reinterpret_cast<char*>(info.byValue42), password, sizeof(info.byValue42) - 1);
    info.byValue76[0] = password[0] ? 1 : 0;
    info.byProfession = 3;
    info.wSceneID = 0xFFFF;
    info.nNetID = -1;
    info.nValue97 = -1;
    info.SetLook1(2);  // hair
    info.SetLook2(1);  // face
    for (int i = 0; i < 4; ++i) info.SetBonus(i, kCreateAdded[i]);
    info.SetFlags(1);
    info.SetGroup(0xFFFFFFFFu);  // no country yet
    info.SetExtraText(u"Nick");
    info.SetExtraKind(2);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&info);
    return {bytes, bytes + sizeof(info)};
}

SBaseCharacterInfo ListedRecord(const kvtest::WirePacket& reply)
{
    SBaseCharacterInfo info;
    EXPECT_EQ(reply.data.size(), sizeof(info));
    std::memcpy(&info, reply.data.data(), std::min(reply.data.size(), sizeof(info)));
    return info;
}

// One reply's words: id, result, place or code, list state.
std::vector<uint16_t> ReplyWords(const std::vector<kvtest::WirePacket>& replies)
{
    if (replies.empty()) return {};
    return {replies[0].words[0], replies[0].words[1], replies[0].words[2], replies[0].words[3]};
}

class PeerCharactersTest : public ::testing::Test
{
protected:
    std::vector<kvtest::WirePacket> Command(uint16_t id, uint16_t place, const std::vector<uint8_t>& data = {})
    {
        return answers.AnswerCommand(kvtest::CommandPacket(id, place, 275, 0, data));
    }
    // The soldier record of the unit the next entry into place `place` brings; the player's
    // values after the monster are its character's.
    CSlodierInitData EnteredUnit(uint16_t place)
    {
        const std::vector<kvtest::WirePacket> entry = answers.AnswerPack(kvtest::GamePack(18102, 1, 1, 1, {}));
        CSlodierInitData unit;
        const std::vector<std::vector<uint8_t>> packs =
            entry.empty() ? std::vector<std::vector<uint8_t>>{} : EntryPacks(entry[0]);
        if (packs.size() < 4 || ListWord(packs[0], 2) != 12102 || packs[0].size() < 18)
        {
            ADD_FAILURE() << "no unit entered";
            return unit;
        }
        const std::vector<uint8_t> record(packs[0].begin() + 18, packs[0].end());
        EXPECT_EQ(kvtest::LoadRecord(unit, record), static_cast<int>(record.size()));
        EXPECT_EQ(packs[3], kvtest::PlayerInitDataPack(kvtest::PeerPlayerValuesOf(answers.Listed(place))));
        // After the monster the other player stands beside the entering place, as itself.
        EXPECT_EQ(packs[2], kvtest::PeerOtherPlayerEnterViewPack());
        CSlodierInitData other;
        const std::vector<uint8_t> otherRecord(packs[2].begin() + 18, packs[2].end());
        EXPECT_EQ(kvtest::LoadRecord(other, otherRecord), static_cast<int>(otherRecord.size()));
        EXPECT_EQ(std::u16string(other.m_wszPlayerName), kvtest::kPeerOtherName);
        EXPECT_FLOAT_EQ(other.m_fX, kvtest::kPeerOtherX);
        EXPECT_FLOAT_EQ(other.m_fZ, kvtest::kPeerOtherZ);
        return unit;
    }

    kvtest::GameServerAnswers answers;
};
}  // namespace

// The two characters of the start stand at places 0 and 1. One created at place 2 is listed
// there with what creation gave it and ids of its own, without its password; the one entered
// is the selected place's: the unit carries its name, profession and look and no ID card, and
// the player's values its profession. After its first entry it is listed as played, with the
// base attributes plus its added points and age 12; the chat speaks with its name.
TEST_F(PeerCharactersTest, ACreatedCharacterIsListedInItsPlaceAndEntersAsItself)
{
    for (uint16_t place = 0; place < 2; ++place)
    {
        const std::vector<kvtest::WirePacket> listed = Command(203, place);
        ASSERT_EQ(ReplyWords(listed), (std::vector<uint16_t>{2, 1, place, 0}));
        EXPECT_EQ(std::u16string(ListedRecord(listed[0]).szName), u"Peer" + std::u16string(1, u'0' + place));
    }
    EXPECT_EQ(ReplyWords(Command(203, 2)), (std::vector<uint16_t>{2, 0, 2, 0}));

    const std::vector<kvtest::WirePacket> created = Command(205, 2, ClientCreateRecord(u"Newbie", "secret1"));
    EXPECT_EQ(ReplyWords(created), (std::vector<uint16_t>{3, 1, 2, 0}));
    const std::vector<kvtest::WirePacket> listed = Command(203, 2);
    ASSERT_EQ(ReplyWords(listed), (std::vector<uint16_t>{2, 1, 2, 0}));
    const SBaseCharacterInfo fresh = ListedRecord(listed[0]);
    EXPECT_EQ(fresh.wSize, 275);
    EXPECT_EQ(std::u16string(fresh.szName), u"Newbie");
    EXPECT_EQ(fresh.byProfession, 3);
    EXPECT_EQ(fresh.Look1(), 2);
    EXPECT_EQ(fresh.Look2(), 1);
    EXPECT_EQ(fresh.Flags() & 1u, 1u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fresh.Bonus(i), kCreateAdded[i]) << i;
    char16_t nick[9];
    fresh.GetExtraText(nick);
    EXPECT_EQ(std::u16string(nick), u"Nick");
    EXPECT_EQ(fresh.wSceneID, 1);
    EXPECT_EQ(fresh.Group(), 0u) << "the server gives the new character its country";
    EXPECT_EQ(fresh.wLevel, kvtest::kPeerNewLevel);
    EXPECT_EQ(fresh.byValue76[0], 1);
    EXPECT_EQ(fresh.byValue42[0], 0) << "the list shows the password";
    EXPECT_NE(fresh.nNetID, -1);
    for (int other : {-1, 200, 201}) EXPECT_NE(fresh.nValue97, other);

    // Place 1 entered: Peer1's unit. Then place 2: the new character's.
    ASSERT_EQ(ReplyWords(Command(204, 1)), (std::vector<uint16_t>{5, 1, 1, 0}));
    EXPECT_EQ(std::u16string(EnteredUnit(1).m_wszPlayerName), u"Peer1");
    ASSERT_EQ(ReplyWords(Command(204, 2)), (std::vector<uint16_t>{5, 1, 2, 0}));
    const CSlodierInitData unit = EnteredUnit(2);
    EXPECT_EQ(std::u16string(unit.m_wszPlayerName), u"Newbie");
    EXPECT_EQ(unit.m_nProfession, 3);
    EXPECT_EQ(unit.m_byHairID, 2);
    EXPECT_EQ(unit.m_byFaceID, 1);
    EXPECT_EQ(unit.m_byLevel, kvtest::kPeerNewLevel);
    EXPECT_EQ(unit.m_byAge, kvtest::kPeerNewAge);
    EXPECT_EQ(unit.m_dwIDCard, static_cast<DWORD>(fresh.nValue97)) << "the ID card is the global id";

    const SBaseCharacterInfo played = ListedRecord(Command(203, 2)[0]);
    EXPECT_EQ(played.Flags() & 1u, 0u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(played.Attr(i), kvtest::kPeerBaseAttribute + kCreateAdded[i]) << i;
    EXPECT_EQ(played.Value169(), kvtest::kPeerNewAge);
    EXPECT_EQ(played.nValue97, fresh.nValue97);
    // The unit's ID card is the character's global id.
    EXPECT_EQ(unit.m_dwIDCard, static_cast<DWORD>(played.nValue97));

    // A chat line comes back from the character that entered.
    kvtest::Bytes line;
    line.u16(1).u16(6).u16(0).u32(0).u16('h').u16('i').u16(0);
    const std::vector<kvtest::WirePacket> chat =
        answers.AnswerPack(kvtest::GamePack(4223, 0, 0, 0, {line.data(), line.data() + line.size()}));
    ASSERT_EQ(chat.size(), 1u);
    const std::vector<uint8_t> expected = kvtest::ServerChatPack(1, u"Newbie", u"hi", played.nValue97);
    EXPECT_EQ(chat[0].data, expected);
}

// A deleted character is not listed again and cannot enter; its place takes a new character,
// with new ids. A protected one goes only with its password.
TEST_F(PeerCharactersTest, ADeletedCharacterStaysGone)
{
    const int32_t oldId = ListedRecord(Command(203, 0)[0]).nValue97;
    EXPECT_EQ(ReplyWords(Command(206, 0, std::vector<uint8_t>(275, 0))), (std::vector<uint16_t>{4, 1, 0, 0}));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ReplyWords(Command(203, 0)), (std::vector<uint16_t>{2, 0, 0, 0}));
    EXPECT_EQ(ReplyWords(Command(204, 0)), (std::vector<uint16_t>{5, 0, kvtest::kRefusedEnterCode, 0}));
    EXPECT_EQ(ReplyWords(Command(206, 0)), (std::vector<uint16_t>{4, 0, kvtest::kRefusedDeleteCode, 0}));
    ASSERT_EQ(ReplyWords(Command(203, 1))[1], 1) << "the other character stays";

    ASSERT_EQ(ReplyWords(Command(205, 0, ClientCreateRecord(u"Peer0", "secret1")))[1], 1) << "the name is free again";
    const SBaseCharacterInfo again = ListedRecord(Command(203, 0)[0]);
    EXPECT_NE(again.nValue97, oldId);
    // The client sends the typed password, or "*" for none, in the network client's record.
    for (const char* wrong : {"*", "secret", "secret12"})
    {
        std::vector<uint8_t> record(275, 0);
        std::memcpy(record.data() + 42, wrong, std::strlen(wrong));
        EXPECT_EQ(ReplyWords(Command(206, 0, record)), (std::vector<uint16_t>{4, 0, kvtest::kWrongPasswordCode, 0}))
            << wrong;
        EXPECT_EQ(ReplyWords(Command(203, 0))[1], 1) << wrong;
    }
    std::vector<uint8_t> record(275, 0);
    std::memcpy(record.data() + 42, "secret1", 7);
    EXPECT_EQ(ReplyWords(Command(206, 0, record)), (std::vector<uint16_t>{4, 1, 0, 0}));
    EXPECT_EQ(ReplyWords(Command(203, 0))[1], 0);
}

// Creation is refused at a held place or beyond the places, for a short record, an empty name
// or a name another character has; the list stays as it was.
TEST_F(PeerCharactersTest, CreationIsRefusedWhereAServerRefusesIt)
{
    std::vector<uint8_t> shortRecord = ClientCreateRecord(u"Shorty");
    shortRecord.pop_back();
    const struct
    {
        const char* what;
        uint16_t place;
        std::vector<uint8_t> record;
    } cases[] = {
        {"a held place", 1, ClientCreateRecord(u"Other")},
        {"beyond the places", 3, ClientCreateRecord(u"Other")},
        {"a short record", 2, shortRecord},
        {"no name", 2, ClientCreateRecord(u"")},
        {"a taken name", 2, ClientCreateRecord(u"Peer1")},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ReplyWords(Command(205, c.place, c.record)),
                  (std::vector<uint16_t>{3, 0, kvtest::kRefusedCreateCode, 0}))
            << c.what;
        EXPECT_EQ(std::u16string(ListedRecord(Command(203, 1)[0]).szName), u"Peer1") << c.what;
        EXPECT_EQ(ReplyWords(Command(203, 2))[1], 0) << c.what;
    }
}
