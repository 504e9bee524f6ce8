// The loopback game server's answers to the friends, chat rooms, offline messages, proposals, the character windows
// and the other player's view.
//
// What the server keeps for the player: two friends, Rowan (the other player beside the player, online, who answers a
// whisper) and Mira (offline), who left one message; one chat room, Tobin's "Tavern", which the player may join and
// talk in (Tobin greets the first line), and any room the player opens; Rowan's proposal, which follows his answer to
// the player's first whisper of an entry into the world and which the player may accept (the two are engaged) or
// refuse (the server then opens the player's own proposal form, in which Rowan's name finds Rowan, who accepts); a
// title in use of the player's and one of Rowan's.

#include <algorithm>
#include <string>

#include "testing/game_server_characters.h"
#include "testing/game_server_family.h"
#include "testing/game_server_other_player.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr size_t kSocialHeader = 10;
// Requests.
constexpr uint16_t kChatLine = 4223;
constexpr uint16_t kRoomList = 4512, kOwnRooms = 4513, kJoinRoom = 4515, kLeaveRoom = 4535, kMakeRoom = 4536,
                   kRoomMembers = 4538;
constexpr uint16_t kOfflineMessages = 18134;
constexpr uint16_t kLookAtPlayer = 4395;
constexpr uint16_t kProposal = 18140;
constexpr uint16_t kAskTitles = 4384;
constexpr uint16_t kDeletePerson = 4396;
constexpr uint16_t kAskFriend = 4251;
// Answers.
constexpr uint16_t kServerChat = 13311;
constexpr uint16_t kFriendList = 13347, kPersonDeleted = 13348, kFriendAnswer = 13349;
// A friend request's refusal: the one asked is not online.
constexpr uint16_t kFriendOffline = 3;
constexpr uint16_t kJoinResult = 13734, kLeaveResult = 13735, kMemberChange = 13736, kMemberLists = 13755,
                   kRoomSummaries = 13756, kOwnRoomInfo = 13757, kMakeResult = 13758;
constexpr uint16_t kOfflineNotice = 13524;
constexpr uint16_t kPlayerLook = 13313;
constexpr uint16_t kMarriage = 13766;
constexpr uint16_t kTitleList = 13544;
// The chat channels the family answers, and a whisper's refusal (the player is not online).
constexpr uint16_t kWhisperChannel = 5, kRoomChannel = 17;
constexpr uint16_t kNotOnline = 2;

// The people the server knows besides the player and Rowan.
constexpr uint32_t kMiraGlobalID = 251;
constexpr uint32_t kTobinGlobalID = 252;
constexpr uint32_t kNoCRID = 0xFFFFFFFFu;
const std::u16string kMira = u"Mira";
const std::u16string kTobin = u"Tobin";
// Tobin's room.
constexpr uint32_t kTavernID = 7;
constexpr uint8_t kOpenRoomKind = 2;
constexpr uint16_t kRoomMost = 8;
const std::u16string kTavern = u"Tavern";
const std::u16string kTavernNotice = u"Welcome to the Tavern!";
// A room's password travels as 16 digest characters; this is the empty password's.
const std::string kNoPasswordDigest = "d18d80b0e809ef47";
// A join refused for the password: none given, or a wrong one.
constexpr uint16_t kJoinNeedsPassword = 4, kJoinWrongPassword = 5;
// A room refused: its name taken, one owned already, none of the player's to change.
constexpr uint16_t kRoomNameTaken = 19, kRoomOwnedAlready = 20, kNoOwnRoom = 2;
// Mira's message.
constexpr uint32_t kMiraMessageID = 9001;
const std::u16string kMiraPreview = u"0Hello";
const std::u16string kMiraText = u"See you at the tavern tonight!";
// Rowan: his answer to a whisper, his look (profession, prestige, country, quotient, level, age, kills and the
// attack, defence and power ratings) and his proposal.
const std::u16string kRowanAnswer = u"Hello! Good to see you.";
constexpr uint32_t kRowanProfession = kPeerOtherProfession, kRowanPrestige = 1200, kRowanCountry = 0,
                   kRowanQuotient = 2, kRowanLevel = 12, kRowanAge = 24, kRowanKills = 3;
constexpr float kRowanRatings[3] = {24.5f, 18.0f, 9.5f};
constexpr uint32_t kRowanProposal = kPeerOtherGlobalID;
// The titles: one each, in use; the title's id is the text of its name, a description text beside it.
constexpr uint32_t kPlayerTitle = 62450, kPlayerTitleInfo = 62451, kRowanTitle = 62452, kRowanTitleInfo = 62453;

uint16_t SocialU16(const std::vector<uint8_t>& b, size_t at)
{
    return at + 2 <= b.size() ? static_cast<uint16_t>(b[at] | b[at + 1] << 8) : 0;
}
uint32_t SocialU32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t{SocialU16(b, at)} | uint32_t{SocialU16(b, at + 2)} << 16;
}
// `units` UTF-16 units from `at`, up to the first 0.
std::u16string SocialUnits(const std::vector<uint8_t>& b, size_t at, size_t units)
{
    std::u16string out;
    for (size_t i = 0; i < units && at + 2 * i + 2 <= b.size(); ++i)
    {
        const char16_t c = static_cast<char16_t>(SocialU16(b, at + 2 * i));
        if (c == 0) break;
        out.push_back(c);
    }
    return out;
}
// A name of `units` UTF-16 units, 0-filled.
void PutFixedName(std::vector<uint8_t>& out, const std::u16string& name, size_t units)
{
    for (size_t i = 0; i < units; ++i) PutU16(out, i < name.size() ? name[i] : 0);
}
// A fixed wide text of a saved record: its count with the terminator, its units.
void PutCountedText(std::vector<uint8_t>& out, const std::u16string& text, size_t capacity)
{
    const std::u16string kept = text.substr(0, capacity - 1);
    out.push_back(static_cast<uint8_t>(kept.size() + 1));
    for (const char16_t c : kept) PutU16(out, c);
    PutU16(out, 0);
}
// A saved record: the body and its trailing length.
std::vector<uint8_t> Saved(std::vector<uint8_t> body)
{
    PutU16(body, static_cast<uint16_t>(body.size() + 2));
    return body;
}

// A chat line of the server: the sender and, for whispers, the receiver with their ids.
struct SSocialLine
{
    uint16_t channel;
    std::u16string sender;
    uint32_t senderGlobalID;
    std::u16string receiver;
    uint32_t receiverGlobalID;
    std::u16string text;
};

std::vector<uint8_t> SocialChatPack(const SSocialLine& line)
{
    // Channel, result 0, the byte lengths of the text, the sender and the receiver; the whisper's
    // value; the sender's unit (none) and global id with its name, the receiver's id and name;
    // the text, no attachments, the values and no gate name.
    const auto bytes = [](const std::u16string& s) { return static_cast<uint16_t>(s.empty() ? 0 : 2 * s.size() + 2); };
    std::vector<uint8_t> data;
    PutU16(data, line.channel);
    PutU16(data, 0);
    PutU16(data, bytes(line.text));
    PutU16(data, bytes(line.sender));
    PutU16(data, bytes(line.receiver));
    if (line.channel == kWhisperChannel) PutU32(data, 0xFFFFFFFFu);
    const auto text = [&](const std::u16string& s)
    {
        for (const char16_t c : s) PutU16(data, c);
        PutU16(data, 0);
    };
    if (!line.sender.empty())
    {
        PutU32(data, kNoCRID);
        PutU32(data, line.senderGlobalID);
        text(line.sender);
    }
    if (!line.receiver.empty())
    {
        PutU32(data, line.receiverGlobalID);
        text(line.receiver);
    }
    text(line.text);
    PutU16(data, 0);
    PutU32(data, 0);
    PutU32(data, 0xFFFFFFFFu);
    data.push_back(0);
    for (int i = 0; i < 3; ++i) PutU16(data, 0);
    return GamePack(kServerChat, 0xFFFF, 0xFFFF, 0xFFFF, data);
}

// A whisper the server could not deliver: only its channel and the result.
std::vector<uint8_t> RefusedWhisperPack()
{
    std::vector<uint8_t> data;
    PutU16(data, kWhisperChannel);
    PutU16(data, kNotOnline);
    return GamePack(kServerChat, 0xFFFF, 0xFFFF, 0xFFFF, data);
}

// A chat line of the client: its channel, its target's name, its text and its chat room.
struct SClientLine
{
    uint16_t channel = 0;
    std::u16string target, text;
    uint32_t room = 0xFFFFFFFFu;
};

bool ReadClientLine(const std::vector<uint8_t>& pack, SClientLine* line)
{
    // Channel, text and name byte lengths, a value, the target of channel 6, the name, the text,
    // the attachments (a count, then length, type and bytes each), two values: the second the room.
    if (pack.size() < kSocialHeader + 10) return false;
    size_t at = kSocialHeader;
    line->channel = SocialU16(pack, at);
    const size_t textLen = SocialU16(pack, at + 2), nameLen = SocialU16(pack, at + 4);
    at += 10 + (line->channel == 6 ? 4 : 0);
    if (textLen % 2 || nameLen % 2 || at + nameLen + textLen + 2 > pack.size()) return false;
    line->target = SocialUnits(pack, at, nameLen / 2);
    at += nameLen;
    line->text = SocialUnits(pack, at, textLen / 2);
    at += textLen;
    const size_t packs = SocialU16(pack, at);
    at += 2;
    for (size_t i = 0; i < packs && at + 6 <= pack.size(); ++i) at += 6 + SocialU16(pack, at);
    if (at + 8 > pack.size()) return false;
    line->room = SocialU32(pack, at + 4);
    return true;
}

// A friend record of 55 bytes: its unit, global id, user id, online flag, a byte, the profession,
// the name.
void PutFriend(std::vector<uint8_t>& out, uint32_t crid, uint32_t globalID, bool online, uint8_t profession,
               const std::u16string& name)
{
    PutU32(out, crid);
    PutU32(out, globalID);
    PutU32(out, globalID);
    out.push_back(online ? 1 : 0);
    out.push_back(0);
    out.push_back(profession);
    PutFixedName(out, name, 20);
}

// A proposal record: the name's length and units, the proposal id, the packed word (age,
// country, profession, level, head picture, partner state).
// A player's titles, 13544: one system title, in use (p2 its index; p1 the count), no text of
// the player's own: the record's head (version, length, id, count, text length) and the title
// (reserved, id, description, minutes left: untimed, no effects).
std::vector<uint8_t> TitleList(uint32_t globalID, uint32_t title, uint32_t info)
{
    constexpr uint16_t kHead = 16, kTitleSize = 20;
    std::vector<uint8_t> record;
    PutU16(record, 0);
    PutU16(record, kHead + kTitleSize);
    PutU32(record, globalID);
    PutU32(record, 1);
    PutU32(record, 0);
    for (const uint32_t v : {0u, title, info, 0u, 0u}) PutU32(record, v);
    return GamePack(kTitleList, 1, 0, 0, record);
}

std::vector<uint8_t> ProposalRecord(uint32_t partnerState)
{
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(std::u16string(kPeerOtherName).size()));
    for (const char16_t c : std::u16string(kPeerOtherName)) PutU16(out, c);
    PutU32(out, kRowanProposal);
    PutU32(out, kRowanAge | 0u << 8 | kRowanProfession << 11 | kRowanLevel << 14 | 0u << 22 | partnerState << 30);
    return out;
}

class SocialAnswers : public GameServerFamily
{
public:
    std::vector<std::vector<uint8_t>> EnterWorld(const PeerWorld& world) override
    {
        // A new entry: out of any room, Tobin's room as it was, Rowan's proposal to come.
        m_dwPlayerID = PeerRecordGlobalId(world.character);
        m_PlayerName = PeerRecordName(world.character);
        m_dwInRoom = kNoRoom;
        m_bGreeted = false;
        m_bProposed = false;
        m_dwOwnRoom = kNoRoom;
        std::vector<uint8_t> friends;
        PutFriend(friends, kPeerOtherCRID, kPeerOtherGlobalID, true, static_cast<uint8_t>(kRowanProfession),
                  kPeerOtherName);
        PutFriend(friends, kNoCRID, kMiraGlobalID, false, 0, kMira);
        return {GamePack(kFriendList, 2, 1, 0, friends)};
    }

    bool Answer(const std::vector<uint8_t>& pack, const PeerWorld& world, std::vector<WirePacket>* out) override
    {
        if (pack.size() < kSocialHeader) return false;
        const uint16_t id = SocialU16(pack, 2), p1 = SocialU16(pack, 4), p2 = SocialU16(pack, 6),
                       p3 = SocialU16(pack, 8);
        std::vector<std::vector<uint8_t>> packs;
        switch (id)
        {
            case kChatLine:
                if (!AnswerChat(pack, world, &packs)) return false;
                break;
            case kRoomList:
                packs.push_back(RoomSummaries());
                break;
            case kOwnRooms:
                packs.push_back(OwnRooms());
                break;
            case kJoinRoom:
                if (pack.size() < kSocialHeader + 4) return false;
                packs.push_back(Join(pack));
                break;
            case kRoomMembers:
                AppendMembers(SocialU32(pack, kSocialHeader), &packs);
                break;
            case kLeaveRoom:
                packs.push_back(Leave(p1, SocialU32(pack, kSocialHeader)));
                break;
            case kMakeRoom:
                packs.push_back(MakeRoom(p1, pack));
                break;
            case kOfflineMessages:
                if (const std::vector<uint8_t> answer = OfflineAnswer(p1, pack); !answer.empty())
                    packs.push_back(answer);
                break;
            case kLookAtPlayer:
                if (p1 != 61 || pack.size() < kSocialHeader + 12) return false;
                if (const uint32_t whom = SocialU32(pack, kSocialHeader + 4);
                    whom == kPeerOtherCRID || whom == kPeerOtherGlobalID)
                    packs.push_back(RowanLook(p3));
                break;
            case kProposal:
                AnswerProposal(p1, pack, &packs);
                break;
            case kDeletePerson:
                // A friend (list 0) or an entry of another list taken off it: the list and the id.
                if (pack.size() < kSocialHeader + 4) return false;
                if (const uint32_t whom = SocialU32(pack, kSocialHeader);
                    p3 <= 2 && (whom == kPeerOtherGlobalID || whom == kMiraGlobalID))
                {
                    std::vector<uint8_t> data;
                    PutU32(data, whom);
                    packs.push_back(GamePack(kPersonDeleted, 0xFFFF, 0xFFFF, p3, data));
                }
                break;
            case kAskFriend:
                // Asked to be friends (p1 not 0, list 0): Rowan, online, accepts and the answer names
                // him; anyone else is offline to the server.
                if (pack.size() < kSocialHeader + 4) return false;
                if (p1 == 0 || p3 != 0) break;
                if (const uint32_t whom = SocialU32(pack, kSocialHeader); whom == kPeerOtherGlobalID)
                {
                    std::vector<uint8_t> rowan;
                    PutFriend(rowan, kPeerOtherCRID, kPeerOtherGlobalID, true, static_cast<uint8_t>(kRowanProfession),
                              kPeerOtherName);
                    packs.push_back(GamePack(kFriendAnswer, 1, 0xFFFF, 0, rowan));
                }
                else
                {
                    std::vector<uint8_t> other;
                    PutFriend(other, kNoCRID, whom, false, 0, whom == kMiraGlobalID ? kMira : u"");
                    packs.push_back(GamePack(kFriendAnswer, 0, kFriendOffline, 0, other));
                }
                break;
            case kAskTitles:
                if (pack.size() < kSocialHeader + 4) return false;
                if (const uint32_t whom = SocialU32(pack, kSocialHeader); whom == PeerRecordGlobalId(world.character))
                    packs.push_back(TitleList(whom, kPlayerTitle, kPlayerTitleInfo));
                else if (whom == kPeerOtherGlobalID)
                    packs.push_back(TitleList(whom, kRowanTitle, kRowanTitleInfo));
                break;
            default:
                return false;
        }
        (void)p2;
        if (!packs.empty()) out->push_back(DataPacket(packs));
        return true;
    }

private:
    // Whispers to Rowan come back with his answer (and, the first time, his proposal), to Tobin
    // as sent, to anyone else the server refuses as not online; lines in the room the player is
    // in come back, Tobin greeting the first.
    bool AnswerChat(const std::vector<uint8_t>& pack, const PeerWorld& world, std::vector<std::vector<uint8_t>>* packs)
    {
        SClientLine line;
        if (!ReadClientLine(pack, &line)) return false;
        const std::u16string me = PeerRecordName(world.character);
        const uint32_t myID = PeerRecordGlobalId(world.character);
        if (line.channel == kWhisperChannel)
        {
            if (line.target == kTobin)
            {
                // Tobin, in his room, gets the line and does not answer.
                packs->push_back(SocialChatPack({kWhisperChannel, me, myID, kTobin, kTobinGlobalID, line.text}));
                return true;
            }
            if (line.target != kPeerOtherName)
            {
                packs->push_back(RefusedWhisperPack());
                return true;
            }
            packs->push_back(
                SocialChatPack({kWhisperChannel, me, myID, kPeerOtherName, kPeerOtherGlobalID, line.text}));
            packs->push_back(
                SocialChatPack({kWhisperChannel, kPeerOtherName, kPeerOtherGlobalID, me, myID, kRowanAnswer}));
            if (!m_bProposed) packs->push_back(GamePack(kMarriage, 4, 1, 0xFFFF, ProposalRecord(0)));
            m_bProposed = true;
            return true;
        }
        if (line.channel != kRoomChannel) return false;
        if (m_dwInRoom == kNoRoom || line.room != m_dwInRoom) return true;
        packs->push_back(SocialChatPack({kRoomChannel, me, myID, u"", 0, line.text}));
        if (m_dwInRoom == kTavernID && !m_bGreeted)
            packs->push_back(SocialChatPack({kRoomChannel, kTobin, kTobinGlobalID, u"", 0, kTavernNotice}));
        if (m_dwInRoom == kTavernID) m_bGreeted = true;
        return true;
    }

    // The rooms: Tobin's, and the player's own when one is open, with its owner and the player
    // counted while in it (13756, one pack, the last).
    std::vector<uint8_t> RoomSummaries() const
    {
        std::vector<uint8_t> data;
        const auto room = [&](uint32_t owner, uint32_t roomID, uint16_t members, const std::u16string& name,
                              const std::u16string& ownerName)
        {
            std::vector<uint8_t> body{0};
            PutU32(body, owner);
            PutU32(body, roomID);
            body.push_back(kOpenRoomKind);
            body.push_back(0);
            PutU16(body, kRoomMost);
            PutU16(body, members);
            PutCountedText(body, name, 10);
            PutCountedText(body, ownerName, 20);
            const std::vector<uint8_t> saved = Saved(body);
            data.insert(data.end(), saved.begin(), saved.end());
        };
        room(kTobinGlobalID, kTavernID, m_dwInRoom == kTavernID ? 2 : 1, kTavern, kTobin);
        if (m_dwOwnRoom != kNoRoom)
            room(m_dwPlayerID, m_dwOwnRoom, m_dwInRoom == m_dwOwnRoom ? 1 : 0, m_OwnRoomName, m_PlayerName);
        return GamePack(kRoomSummaries, 1, m_dwOwnRoom != kNoRoom ? 2 : 1, 0, data);
    }

    // The player's own room (13757): none, or the one opened.
    std::vector<uint8_t> OwnRooms() const
    {
        if (m_dwOwnRoom == kNoRoom) return GamePack(kOwnRoomInfo, 1, 0, 0, {});
        return GamePack(kOwnRoomInfo, 1, 1, 0, OwnRoomRecord(m_dwOwnRoom));
    }

    // The own room's record: kind, id, most members, the password's digest, name and notice.
    std::vector<uint8_t> OwnRoomRecord(uint32_t roomID) const
    {
        std::vector<uint8_t> body{0};
        PutU32(body, kOpenRoomKind);
        PutU32(body, roomID);
        PutU16(body, kRoomMost);
        body.insert(body.end(), m_OwnDigest.begin(), m_OwnDigest.end());
        PutCountedText(body, m_OwnRoomName, 10);
        PutCountedText(body, m_OwnNotice, 128);
        return Saved(body);
    }

    // Joining a listed room (13734): Tobin's is open; the own room asks for its password unless
    // it has none (the request's 16 digest characters behind the room id). A room not listed is
    // gone.
    std::vector<uint8_t> Join(const std::vector<uint8_t>& pack)
    {
        const uint32_t roomID = SocialU32(pack, kSocialHeader);
        std::vector<uint8_t> id;
        PutU32(id, roomID);
        if (roomID != kTavernID && (roomID != m_dwOwnRoom || m_dwOwnRoom == kNoRoom))
            return GamePack(kJoinResult, 0, 2, 0, id);
        if (roomID == m_dwOwnRoom && m_OwnDigest != kNoPasswordDigest)
        {
            if (pack.size() < kSocialHeader + 20) return GamePack(kJoinResult, 0, kJoinNeedsPassword, 0, id);
            const std::string given(pack.begin() + kSocialHeader + 4, pack.begin() + kSocialHeader + 20);
            if (given != m_OwnDigest) return GamePack(kJoinResult, 0, kJoinWrongPassword, 0, id);
        }
        m_dwInRoom = roomID;
        m_bGreeted = false;
        std::vector<uint8_t> body{0};
        PutU32(body, roomID);
        PutCountedText(body, roomID == kTavernID ? kTavern : m_OwnRoomName, 20);
        PutCountedText(body, roomID == kTavernID ? kTavernNotice : m_OwnNotice, 128);
        return GamePack(kJoinResult, 1, 0, 0, Saved(body));
    }

    // The members of a room (13755, the last pack): Tobin, and the player while in his room or
    // in the own room. The black lists are empty.
    void AppendMembers(uint32_t roomID, std::vector<std::vector<uint8_t>>* packs) const
    {
        std::vector<uint8_t> members;
        PutU32(members, roomID);
        uint16_t count = 0;
        const auto member = [&](uint32_t id, const std::u16string& name)
        {
            PutU32(members, id);
            PutFixedName(members, name, 20);
            ++count;
        };
        if (roomID == kTavernID)
        {
            member(kTobinGlobalID, kTobin);
            if (m_dwInRoom == kTavernID) member(m_dwPlayerID, m_PlayerName);
        }
        else if (roomID == m_dwOwnRoom && m_dwOwnRoom != kNoRoom)
        {
            if (m_dwInRoom == m_dwOwnRoom) member(m_dwPlayerID, m_PlayerName);
        }
        else
            return;
        packs->push_back(GamePack(kMemberLists, 1, count, 0, members));
    }

    // Leaving the room the player is in (p1 1) or dissolving the own room (p1 2), 13735.
    std::vector<uint8_t> Leave(uint16_t how, uint32_t roomID)
    {
        std::vector<uint8_t> data;
        PutU32(data, roomID);
        if (how == 1 && m_dwInRoom != kNoRoom && roomID == m_dwInRoom)
        {
            m_dwInRoom = kNoRoom;
            return GamePack(kLeaveResult, 1, 1, 0, data);
        }
        if (how == 2 && roomID == m_dwOwnRoom && m_dwOwnRoom != kNoRoom)
        {
            if (m_dwInRoom == m_dwOwnRoom) m_dwInRoom = kNoRoom;
            m_dwOwnRoom = kNoRoom;
            return GamePack(kLeaveResult, 2, 1, 0, data);
        }
        return GamePack(kLeaveResult, how, 0, 0, data);
    }

    // Opening a room (p1 1) or changing the own one (p1 2), 13758: the request's record with
    // the room's id; its password and notice are kept.
    std::vector<uint8_t> MakeRoom(uint16_t how, const std::vector<uint8_t>& pack)
    {
        // Format byte, kind, room id, the most members, the digest, the name and the notice (a
        // count and units each).
        constexpr size_t kDigestAt = kSocialHeader + 1 + 4 + 4 + 2, kNameAt = kDigestAt + 16;
        if (pack.size() <= kNameAt) return GamePack(kMakeResult, 0, 0, how, {});
        const size_t units = std::min<size_t>(pack[kNameAt], 10);
        const std::u16string name = SocialUnits(pack, kNameAt + 1, units);
        const size_t noticeAt = kNameAt + 1 + 2 * size_t{pack[kNameAt]};
        const std::u16string notice =
            noticeAt < pack.size() ? SocialUnits(pack, noticeAt + 1, std::min<size_t>(pack[noticeAt], 128)) : u"";
        // As the server: a name taken (any name, the empty one too, may be new), a room owned
        // already, no own room to change.
        if (how == 1 && name == kTavern) return GamePack(kMakeResult, 0, kRoomNameTaken, 1, {});
        if (how == 1 && m_dwOwnRoom != kNoRoom) return GamePack(kMakeResult, 0, kRoomOwnedAlready, 1, {});
        if (how == 2 && m_dwOwnRoom == kNoRoom) return GamePack(kMakeResult, 0, kNoOwnRoom, 2, {});
        m_OwnRoomName = name;
        m_OwnNotice = notice;
        m_OwnDigest.assign(pack.begin() + kDigestAt, pack.begin() + kNameAt);
        if (how == 1) m_dwOwnRoom = kTavernID + 1;
        return GamePack(kMakeResult, 1, 0, how, OwnRoomRecord(m_dwOwnRoom));
    }

    // Mira's message: who left messages (p1 0), her message's snapshot (p1 1), its text (p1 2);
    // a message left (p1 3) is kept.
    std::vector<uint8_t> OfflineAnswer(uint16_t kind, const std::vector<uint8_t>& pack)
    {
        std::vector<uint8_t> data;
        switch (kind)
        {
            case 0:
                PutU32(data, m_bMessageRead ? 0 : 1);
                if (!m_bMessageRead)
                {
                    PutU32(data, kMiraGlobalID);
                    PutFixedName(data, kMira, 20);
                }
                return GamePack(kOfflineNotice, 0, 0, 0, data);
            case 1:
                if (SocialU32(pack, kSocialHeader) != kMiraGlobalID || m_bMessageRead) return {};
                PutU32(data, 1);
                PutFixedName(data, kMiraPreview, 6);
                PutMessageDate(data);
                PutU32(data, kMiraMessageID);
                PutU32(data, 0);
                return GamePack(kOfflineNotice, 2, 0, 0, data);
            case 2:
            {
                if (SocialU32(pack, kSocialHeader) != kMiraMessageID) return {};
                m_bMessageRead = true;
                PutU32(data, 0);
                PutU32(data, 1);
                PutU32(data, kMiraMessageID);
                PutU32(data, kMiraGlobalID);
                PutFixedName(data, kMira, 20);
                PutU32(data, 0);
                PutU32(data, 0);
                PutFixedName(data, u"", 20);
                PutFixedName(data, kMiraText, 100);
                PutU16(data, 0);
                PutMessageDate(data);
                PutU32(data, kMiraMessageID);
                return GamePack(kOfflineNotice, 4, 0, 0, data);
            }
            case 3:
                return GamePack(kOfflineNotice, 5, 0, 0, {});
            default:
                return {};
        }
    }

    static void PutMessageDate(std::vector<uint8_t>& data)
    {
        PutU16(data, 2026);
        for (const uint8_t v : {5, 1, 18, 30, 0}) data.push_back(v);
    }

    // Rowan's look (13313, p1 61): his summary (p3 0) or his equipment, of which he wears
    // nothing (p3 1).
    static std::vector<uint8_t> RowanLook(uint16_t kind)
    {
        std::vector<uint8_t> data;
        if (kind == 1)
        {
            PutU32(data, 0x7FFu << 7 | 1u << 31);
            PutU32(data, kPeerOtherGlobalID);
            PutU32(data, 1u << 3);
            for (int i = 0; i < 11 * 2 + 2 + 2; ++i) PutU32(data, 0);
            return GamePack(kPlayerLook, 61, 0, 1, data);
        }
        // The name, the profession, prestige, country, quotient, the kind value, level, kills,
        // age, the title (its index and 16 bytes), the profession variant; the three ratings.
        PutU32(data, 1u << 0 | 1u << 1 | 1u << 3 | 1u << 4 | 1u << 5 | 1u << 23 | 1u << 24 | 1u << 27 | 1u << 28 |
                         1u << 29 | 1u << 30);
        PutU32(data, kPeerOtherGlobalID);
        PutU32(data, 7);
        const std::u16string name = kPeerOtherName;
        PutU32(data, static_cast<uint32_t>(2 * name.size()));
        for (const char16_t c : name) PutU16(data, c);
        for (const uint32_t v : {kRowanProfession, kRowanPrestige, kRowanCountry, kRowanQuotient, 0u, kRowanLevel,
                                 kRowanKills, kRowanAge, 0u})
            PutU32(data, v);
        data.insert(data.end(), 16, 0);
        PutU32(data, 0);
        for (const float rating : kRowanRatings) PutF32(data, rating);
        return GamePack(kPlayerLook, 61, 0, 0, data);
    }

    // Proposals (18140): accepting Rowan's (p1 1) engages the two; refusing it (p1 2) opens the
    // player's own form; a proposal to Rowan (p1 3) is accepted, one to anybody else finds no
    // such player and opens the form again.
    void AnswerProposal(uint16_t action, const std::vector<uint8_t>& pack, std::vector<std::vector<uint8_t>>* packs)
    {
        const auto engaged = [&]
        {
            packs->push_back(GamePack(kMarriage, 8, 0xFFFF, 0xFFFF, ProposalRecord(1)));
            packs->push_back(GamePack(kMarriage, 9, 1, 0, {}));
        };
        if (action == 1 && SocialU32(pack, kSocialHeader) == kRowanProposal)
            engaged();
        else if (action == 2)
            packs->push_back(GamePack(kMarriage, 5, 0xFFFF, 0xFFFF, {}));
        else if (action == 3)
        {
            if (SocialUnits(pack, kSocialHeader, (pack.size() - kSocialHeader) / 2) != kPeerOtherName)
            {
                // No such player; the form opens again for another name.
                packs->push_back(GamePack(kMarriage, 0, 2, 0xFFFF, {}));
                packs->push_back(GamePack(kMarriage, 5, 0xFFFF, 0xFFFF, {}));
                return;
            }
            packs->push_back(GamePack(kMarriage, 7, 1, 0xFFFF, ProposalRecord(0)));
            engaged();
        }
    }

    static constexpr uint32_t kNoRoom = 0xFFFFFFFFu;
    uint32_t m_dwPlayerID = 0;
    std::u16string m_PlayerName;
    uint32_t m_dwInRoom = kNoRoom;
    bool m_bGreeted = false;
    bool m_bProposed = false;
    bool m_bMessageRead = false;
    uint32_t m_dwOwnRoom = kNoRoom;
    std::u16string m_OwnRoomName, m_OwnNotice;
    std::string m_OwnDigest = kNoPasswordDigest;
};
}  // namespace

std::unique_ptr<GameServerFamily> MakeSocialAnswers()
{
    return std::make_unique<SocialAnswers>();
}
}  // namespace kvtest
