#include "testing/game_server_answers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "testing/game_server_fight.h"
#include "testing/game_server_items.h"
#include "testing/game_server_other_player.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr uint16_t kPlayerCommandPack = 18107;
constexpr uint16_t kChatLinePack = 4223;
constexpr uint16_t kServerChatPack = 13311;
constexpr uint16_t kUnitUpdatePack = 12103;
constexpr uint16_t kLeaveGamePack = 4203;
constexpr uint16_t kItemMovesPack = 4212;
constexpr uint16_t kLeaveGameReturn = 6;
// The first key of the bag items' fragments (the second counts the items).
constexpr uint16_t kBagItemsKey = 13324;
constexpr uint16_t kGameHeader = 10;
// The units of text a server chat line carries at most (480 bytes with the terminator).
constexpr size_t kLongestChatText = 239;

uint16_t PackU16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t PackU32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t{PackU16(b, at)} | uint32_t{PackU16(b, at + 2)} << 16;
}
void AddText(std::vector<uint8_t>& out, const std::u16string& text)
{
    for (char16_t c : text) PutU16(out, c);
    PutU16(out, 0);
}
uint16_t PackId(const std::vector<uint8_t>& pack)
{
    return pack.size() >= kGameHeader ? PackU16(pack, 2) : 0;
}
}  // namespace

GameServerAnswers::GameServerAnswers(const GameServerScript& script) : m_Script(script), m_Characters(script.characters)
{
    m_Families.push_back(MakePanelAnswers());
    m_Families.push_back(MakeTaskAnswers());
    m_Families.push_back(MakeEquipAnswers());
    m_Families.push_back(MakeTradeAnswers());
    m_Families.push_back(MakeShopAnswers());
    m_Families.push_back(MakeSocialAnswers());
    m_Families.push_back(MakeCorpsAnswers());
    m_Families.push_back(MakeRideAnswers());
}

void GameServerAnswers::Attach(LoopbackPeer& peer)
{
    peer.SetResponder([this](const WirePacket& command) { return AnswerCommand(command); });
    peer.SetPackResponder([this](const std::vector<uint8_t>& pack) { return AnswerPack(pack); });
}

std::vector<WirePacket> GameServerAnswers::AnswerCommand(const WirePacket& command)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    const uint16_t slot = command.words[1];
    switch (command.words[0])
    {
        case 201:
            return {CommandPacket(0, 1, 0, 0, std::vector<uint8_t>(147, 0))};
        case 202:
            return {CommandPacket(1, 1, 0, 0)};
        case 203:
            if (const std::vector<uint8_t>& record = m_Characters.Listed(slot); !record.empty())
                return {CommandPacket(2, 1, slot, m_Script.listStates[slot], record)};
            return {CommandPacket(2, 0, slot, 0)};
        case 204:
            if (m_Characters.Listed(slot).empty() || m_nEnters++ < m_Script.refusedEnters)
                return {CommandPacket(5, 0, kRefusedEnterCode, 0)};
            m_Characters.Enter(slot);
            m_nPlace = slot;
            // The unit enters where the entering-map message puts it.
            m_fX = kPeerEnterX;
            m_fZ = kPeerEnterZ;
            return {CommandPacket(5, 1, slot, 0),
                    DataPacket({GamePack(13323, 0, 0, 0, {'1', '.', '0', 0}), PeerEnterGamePack()})};
        case 205:
            if (const uint16_t code = m_Characters.Create(slot, command.data); code != 0)
                return {CommandPacket(3, 0, code, 0)};
            return {CommandPacket(3, 1, slot, 0, m_Characters.Listed(slot))};
        case 206:
            if (const uint16_t code = m_Characters.Delete(slot, command.data); code != 0)
                return {CommandPacket(4, 0, code, 0)};
            return {CommandPacket(4, 1, slot, 0)};
        case 207:
            return {CommandPacket(8, 1, 0, 12)};
        default:
            return {};
    }
}

std::vector<WirePacket> GameServerAnswers::AnswerPack(const std::vector<uint8_t>& pack)
{
    // The player's unit, then the monster beside it with all its HP; then the player's values
    // and skills.
    if (IsSceneEnteredReport(pack))
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_fMonsterHP = kPeerMonsterHP;
        m_fPlayerHP = kPeerPlayerHP;
        m_Player.Reset();
        // The bag items, longer than a pack, follow in fragments in a packet of their own.
        std::vector<std::vector<uint8_t>> items;
        uint16_t key = 0;
        for (const std::vector<uint8_t>& item : BagItemPacks())
            for (std::vector<uint8_t>& piece : ServerPacks(item, kBagItemsKey, key++))
                items.push_back(std::move(piece));
        const std::vector<uint8_t>& character = m_Characters.Listed(m_nPlace);
        std::vector<WirePacket> out = {
            DataPacket({PeerPlayerEnterViewPack(character), PeerMonsterEnterViewPack(kPeerMonsterHP),
                        PeerOtherPlayerEnterViewPack(), PlayerInitDataPack(PeerPlayerValuesOf(character)),
                        SkillListPack(), ShortcutPositionsPack()}),
            DataPacket(items)};
        const PeerWorld world{character, m_nPlace, m_fX, m_fZ, m_Player};
        std::vector<std::vector<uint8_t>> families;
        for (const std::unique_ptr<GameServerFamily>& family : m_Families)
            for (std::vector<uint8_t>& pack : family->EnterWorld(world)) families.push_back(std::move(pack));
        if (!families.empty()) out.push_back(DataPacket(families));
        return out;
    }
    // Back to character select: the leave is granted at once.
    if (PackId(pack) == kLeaveGamePack && PackU16(pack, 4) == 1) return {CommandPacket(kLeaveGameReturn, 1, 0, 0)};
    // The families of windows first: a player command or chat line a window sends is theirs.
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        const PeerWorld world{m_Characters.Listed(m_nPlace), m_nPlace, m_fX, m_fZ, m_Player};
        std::vector<WirePacket> out;
        // The client's item moves, which every family's answers act on; a server does not answer them.
        if (PackId(pack) == kItemMovesPack)
        {
            m_Player.FollowMoves(pack);
            return out;
        }
        for (const std::unique_ptr<GameServerFamily>& family : m_Families)
            if (family->Answer(pack, world, &out)) return out;
    }
    PlayerCommandPack command;
    if (ReadPlayerCommand(pack, &command))
    {
        if (command.id == kSkillCommandID) return AnswerSkillCommand(command);
        if (command.id != kMoveCommandID || command.receiver != kPeerPlayerCRID || command.params.size() < 2 ||
            !std::isfinite(command.params[0]) || !std::isfinite(command.params[1]))
            return {};
        std::lock_guard<std::mutex> guard(m_Lock);
        const std::vector<uint8_t> move =
            UnitMoveUpdatePack(kPeerPlayerCRID, m_fX, m_fZ, command.params[0], command.params[1]);
        m_fX = command.params[0];
        m_fZ = command.params[1];
        return {DataPacket({move})};
    }
    std::u16string text;
    uint16_t channel = 0;
    if (ReadChatLineText(pack, &text, &channel))
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        const std::vector<uint8_t>& character = m_Characters.Listed(m_nPlace);
        return {DataPacket({ServerChatPack(channel, PeerRecordName(character), text.substr(0, kLongestChatText),
                                           PeerRecordGlobalId(character))})};
    }
    return {};
}

std::vector<uint8_t> GameServerAnswers::Listed(uint16_t place)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Characters.Listed(place);
}

std::vector<WirePacket> GameServerAnswers::AnswerSkillCommand(const PlayerCommandPack& command)
{
    if (command.receiver != kPeerPlayerCRID || command.words.size() < 5 || command.words[0] != kPeerAttackSkillKVID ||
        command.words[2] != kPeerMonsterCRID)
        return {};
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_fMonsterHP <= 0.0f) return {};
    // The attack, the damage it did, the HP left; the dead monster goes, a living one hits back.
    m_fMonsterHP = std::max(0.0f, m_fMonsterHP - kPeerHitDamage);
    const bool killed = m_fMonsterHP <= 0.0f;
    std::vector<std::vector<uint8_t>> packs = {
        UnitAttackUpdatePack(kPeerPlayerCRID, m_fX, m_fZ, kPeerMonsterCRID, kPeerMonsterX, kPeerMonsterZ),
        UnitDamageUpdatePack(kPeerMonsterCRID, kPeerPlayerCRID, -kPeerHitDamage,
                             killed ? kPeerKillingReaction : kPeerDamageReaction),
        UnitHPUpdatePack(kPeerMonsterCRID, m_fMonsterHP)};
    if (killed)
    {
        packs.push_back(DeadUnitPack(kPeerMonsterCRID));
        return {DataPacket(packs)};
    }
    const float hp = std::max(1.0f, m_fPlayerHP - kPeerMonsterHitDamage);
    packs.push_back(UnitAttackUpdatePack(kPeerMonsterCRID, kPeerMonsterX, kPeerMonsterZ, kPeerPlayerCRID, m_fX, m_fZ));
    packs.push_back(UnitDamageUpdatePack(kPeerPlayerCRID, kPeerMonsterCRID, hp - m_fPlayerHP, kPeerDamageReaction));
    packs.push_back(UnitHPUpdatePack(kPeerPlayerCRID, hp));
    m_fPlayerHP = hp;
    return {DataPacket(packs)};
}

std::vector<std::vector<uint8_t>> DataPacks(const std::vector<WirePacket>& packets)
{
    std::vector<std::vector<uint8_t>> packs;
    for (const WirePacket& packet : packets)
    {
        if (packet.kind != 0) continue;
        for (size_t at = 0; at + kGameHeader <= packet.data.size();)
        {
            const size_t len = PackU16(packet.data, at);
            if (len < kGameHeader || at + len > packet.data.size()) break;
            packs.emplace_back(packet.data.begin() + static_cast<std::ptrdiff_t>(at),
                               packet.data.begin() + static_cast<std::ptrdiff_t>(at + len));
            at += len;
        }
    }
    return packs;
}

std::vector<std::vector<uint8_t>> ClientPacks(const std::vector<WirePacket>& received, uint16_t id)
{
    std::vector<std::vector<uint8_t>> packs;
    for (std::vector<uint8_t>& pack : DataPacks(received))
        if (PackId(pack) == id) packs.push_back(std::move(pack));
    return packs;
}

size_t CountClientCommands(const std::vector<WirePacket>& received, uint16_t id)
{
    size_t n = 0;
    for (const WirePacket& packet : received)
        if (packet.kind == 1 && packet.words[0] == id) ++n;
    return n;
}

bool ReadPlayerCommand(const std::vector<uint8_t>& pack, PlayerCommandPack* command)
{
    if (PackId(pack) != kPlayerCommandPack || pack.size() < kGameHeader + 8) return false;
    command->id = PackU32(pack, kGameHeader);
    command->receiver = PackU32(pack, kGameHeader + 4);
    command->params.clear();
    command->words.clear();
    for (size_t at = kGameHeader + 8; at + 4 <= pack.size(); at += 4)
    {
        const uint32_t bits = PackU32(pack, at);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        command->params.push_back(v);
        command->words.push_back(bits);
    }
    return true;
}

bool ReadChatLineText(const std::vector<uint8_t>& pack, std::u16string* text, uint16_t* channel)
{
    // Channel, text length, name length, a u32, the target of channel 6, the name, the text.
    if (PackId(pack) != kChatLinePack || pack.size() < kGameHeader + 10) return false;
    const uint16_t ch = PackU16(pack, kGameHeader);
    const size_t textLen = PackU16(pack, kGameHeader + 2), nameLen = PackU16(pack, kGameHeader + 4);
    const size_t start = kGameHeader + 10 + (ch == 6 ? 4 : 0) + nameLen;
    if (textLen % 2 != 0 || start + textLen > pack.size()) return false;
    text->clear();
    for (size_t at = start; at + 2 <= start + textLen; at += 2)
    {
        const char16_t c = static_cast<char16_t>(PackU16(pack, at));
        if (c == 0) break;
        text->push_back(c);
    }
    if (channel) *channel = ch;
    return true;
}

std::vector<uint8_t> UnitMoveUpdatePack(uint32_t crid, float x, float z, float destX, float destZ)
{
    // The move record: version 0, the place and the destination, the state byte (running,
    // logic 1), no target, no item, no attack timer; then its trailing length.
    std::vector<uint8_t> record;
    PutU32(record, 0);
    PutSteps(record, x, 20.0f);
    PutSteps(record, z, 20.0f);
    PutSteps(record, destX, 20.0f);
    PutSteps(record, destZ, 20.0f);
    record.push_back(0x80 | 1);
    PutU32(record, 0xFFFFFFFFu);
    PutU32(record, 0);
    PutU16(record, 0);
    PutU16(record, static_cast<uint16_t>(record.size() + 2));
    std::vector<uint8_t> data;
    PutU32(data, crid);
    data.insert(data.end(), record.begin(), record.end());
    return GamePack(kUnitUpdatePack, kUnitMoveUpdate, 0, 0, data);
}

std::vector<uint8_t> ServerChatPack(uint16_t channel, const std::u16string& speaker, const std::u16string& text,
                                    uint32_t speakerGlobalId)
{
    // Channel, result 0, the text's, the speaker's and no second name's byte lengths, the
    // speaker's unit (the player's, over which the line is spoken) and global id,
    // its name, the text, no attachments, the values and no gate name.
    std::vector<uint8_t> data;
    PutU16(data, channel);
    PutU16(data, 0);
    PutU16(data, static_cast<uint16_t>(2 * text.size() + 2));
    PutU16(data, static_cast<uint16_t>(2 * speaker.size() + 2));
    PutU16(data, 0);
    if (channel == 5) PutU32(data, 0xFFFFFFFFu);
    if (channel == 6) data.insert(data.end(), 8, 0);
    PutU32(data, kPeerPlayerCRID);
    PutU32(data, speakerGlobalId);
    AddText(data, speaker);
    AddText(data, text);
    PutU16(data, 0);
    PutU32(data, 0);
    PutU32(data, 0xFFFFFFFFu);
    data.push_back(0);
    PutU16(data, 0);
    PutU16(data, 0);
    PutU16(data, 0);
    return GamePack(kServerChatPack, 0xFFFF, 0xFFFF, 0xFFFF, data);
}
}  // namespace kvtest
