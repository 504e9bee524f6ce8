#include "testing/loopback_peer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "testing/game_server_characters.h"
#include "testing/wire_le.h"

namespace kvtest
{
std::vector<uint8_t> PacketBytes(const WirePacket& packet)
{
    std::vector<uint8_t> out;
    PutU16(out, packet.kind);
    PutU16(out, static_cast<uint16_t>(22 + packet.data.size()));
    PutU32(out, packet.sequence);
    out.push_back(1);
    out.push_back(0);
    PutU32(out, 0);
    for (uint16_t w : packet.words) PutU16(out, w);
    out.insert(out.end(), packet.data.begin(), packet.data.end());
    return out;
}

std::vector<uint8_t> GamePack(uint16_t id, uint16_t p1, uint16_t p2, uint16_t p3, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out;
    PutU16(out, static_cast<uint16_t>(10 + data.size()));
    PutU16(out, id);
    PutU16(out, p1);
    PutU16(out, p2);
    PutU16(out, p3);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<std::vector<uint8_t>> ServerPacks(const std::vector<uint8_t>& pack, uint16_t key1, uint16_t key2)
{
    constexpr uint16_t kFragment = 20000;
    constexpr size_t kHeader = 10;
    if (pack.size() <= kPeerPackMax || pack.size() < kHeader) return {pack};
    std::vector<std::vector<uint8_t>> out;
    std::vector<uint8_t> first(pack.begin() + 2, pack.begin() + kHeader);
    PutU16(first, static_cast<uint16_t>(pack.size() - kHeader));
    out.push_back(GamePack(kFragment, 0, key1, key2, first));
    for (size_t at = kHeader; at < pack.size(); at += kPeerPackMax - kHeader)
    {
        const size_t end = std::min(pack.size(), at + kPeerPackMax - kHeader);
        const std::vector<uint8_t> piece(pack.begin() + static_cast<std::ptrdiff_t>(at),
                                         pack.begin() + static_cast<std::ptrdiff_t>(end));
        out.push_back(GamePack(kFragment, end == pack.size() ? 2 : 1, key1, key2, piece));
    }
    return out;
}

WirePacket DataPacket(const std::vector<std::vector<uint8_t>>& packs, uint32_t sequence)
{
    WirePacket packet;
    packet.kind = 0;
    packet.sequence = sequence;
    for (const auto& pack : packs) packet.data.insert(packet.data.end(), pack.begin(), pack.end());
    return packet;
}

WirePacket CommandPacket(uint16_t id, uint16_t p1, uint16_t p2, uint16_t p3, const std::vector<uint8_t>& data)
{
    WirePacket packet;
    packet.kind = 1;
    packet.words[0] = id;
    packet.words[1] = p1;
    packet.words[2] = p2;
    packet.words[3] = p3;
    packet.data = data;
    return packet;
}

std::vector<uint8_t> PeerCharacterRecord(uint16_t slot)
{
    std::vector<uint8_t> record(275, 0);
    record[0] = 275 & 0xFF;
    record[1] = 275 >> 8;
    const char16_t name[] = u"Peer";
    for (size_t i = 0; i < 4; ++i) record[2 + 2 * i] = static_cast<uint8_t>(name[i]);
    record[2 + 8] = static_cast<uint8_t>(u'0' + slot);
    record[80] = 1;                                           // scene 1
    record[82] = 10;                                          // level 10
    record[93] = static_cast<uint8_t>(100 + slot);            // character id
    record[97] = static_cast<uint8_t>(200 + slot);            // global character id
    for (size_t k = 0; k < 4; ++k) record[159 + 2 * k] = 10;  // strength, constitution, wisdom, dexterity
    record[169] = 20;                                         // age, as the unit's record gives it
    record[229] = 2;                                          // the name's split chosen: no change offered
    return record;
}

std::vector<uint8_t> PeerEnterGamePack()
{
    std::vector<uint8_t> data;
    PutU32(data, kPeerPlayerCRID);
    for (const float v : {kPeerEnterX, kPeerEnterZ})
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof(bits));
        PutU32(data, bits);
    }
    data.resize(64, 0);
    return GamePack(12009, 1, 1, 0, data);
}

void PutPeerUnitHead(std::vector<uint8_t>& out, int8_t side, float x, float z, float maxAdded, float hp)
{
    auto u8 = [&](uint8_t v) { out.push_back(v); };
    auto f32 = [&](float v) { PutF32(out, v); };
    // Character base (version 0): facing, x and z in twentieths, scene id.
    u8(0);
    u8(0);
    PutU16(out, static_cast<uint16_t>(x * 20.0f));
    PutU16(out, static_cast<uint16_t>(z * 20.0f));
    PutU32(out, 1);
    // Moving object (version 0): side, destination (where it stands), scaling.
    u8(0);
    u8(static_cast<uint8_t>(side));
    PutU16(out, static_cast<uint16_t>(x * 20.0f));
    PutU16(out, static_cast<uint16_t>(z * 20.0f));
    f32(1.0f);
    // Monster part (version 6): move mode 1 (a walker: the kit's map units let it pass), radar
    // flag and icon, pedestal (run and walk speeds, turn speed), HP, country, the eight state
    // words, attack speed, mana, attack range, no script effect, no follow target, no faction.
    u8(6);
    u8(1);
    u8(0);
    u8(0);
    f32(5.0f);
    f32(2.5f);
    f32(6.28f);
    f32(maxAdded);
    f32(hp);
    PutU32(out, 0);
    for (int i = 0; i < 16; ++i) PutU32(out, 0);
    f32(1.0f);
    f32(maxAdded);
    f32(100.0f);
    PutU16(out, 200);
    u8(0);
    PutU32(out, 0xFFFFFFFFu);
    PutU32(out, 0xFFFFFFFFu);
}

std::vector<uint8_t> PeerSoldierRecord(const std::vector<uint8_t>& character)
{
    return PeerSoldierRecordAt(character, kPeerEnterX, kPeerEnterZ);
}

std::vector<uint8_t> PeerSoldierRecordAt(const std::vector<uint8_t>& character, float x, float z)
{
    const auto field = [&](size_t at) -> uint8_t { return at < character.size() ? character[at] : 0; };
    const uint16_t level = static_cast<uint16_t>(field(82) | field(83) << 8);
    std::vector<uint8_t> out;
    auto u8 = [&](uint8_t v) { out.push_back(v); };
    auto f32 = [&](float v) { PutF32(out, v); };
    // The soldier part gives the player its maximum HP and mana; the head adds none.
    PutPeerUnitHead(out, kPeerPlayerSide, x, z, 0.0f, kPeerPlayerHP);
    // Soldier part (version 15).
    u8(15);
    u8(0);           // logic: idle
    u8(field(79));   // profession
    u8(0);           // PK type
    u8(field(169));  // age
    u8(static_cast<uint8_t>(std::min<uint16_t>(level, 255)));
    u8(0);           // team leader
    u8(0);           // on foot
    PutU32(out, 0);  // portrait
    f32(100.0f);
    f32(100.0f);
    // The ID card: the character's global id.
    PutU32(out, static_cast<uint32_t>(field(97) | field(98) << 8 | field(99) << 16) | uint32_t{field(100)} << 24);
    u8(field(148));            // face
    u8(field(147));            // hair
    u8(0);                     // weapon use
    u8(0);                     // player state
    PutU32(out, 0xFFFFFFFFu);  // no mount
    f32(0.0f);                 // PK value
    PutU32(out, 0xFFFFFFFFu);  // faction
    PutU32(out, 0);
    PutU32(out, 0);  // country
    PutU32(out, 0);
    u8(0);  // nothing worn
    u8(0);  // no mount equipment
    const std::u16string name = PeerRecordName(character);
    u8(static_cast<uint8_t>(name.size()));
    for (const char16_t c : name) PutU16(out, c);
    u8(0);  // team name
    u8(0);  // title kind 0: a name
    u8(0);
    u8(0);  // no action
    u8(0);  // timer flag
    u8(0);  // rights
    u8(0);  // mining
    u8(0);  // alias name
    u8(0);
    PutU32(out, 0xFFFFFFFFu);                    // no football
    for (int i = 0; i < 4; ++i) PutU32(out, 0);  // profession level, mix flag, two values
    for (int i = 0; i < 7; ++i) PutU32(out, 0);  // the values of versions 13 to 15
    PutU16(out, static_cast<uint16_t>(out.size() + 2));
    return out;
}

uint32_t PeerPlayerExcelID(const std::vector<uint8_t>& character)
{
    return static_cast<uint32_t>(PeerRecordProfession(character));
}

std::vector<uint8_t> PeerPlayerEnterViewPack(const std::vector<uint8_t>& character)
{
    std::vector<uint8_t> data;
    PutU32(data, kPeerPlayerCRID);
    PutU32(data, PeerPlayerExcelID(character));
    const std::vector<uint8_t> record = PeerSoldierRecord(character);
    data.insert(data.end(), record.begin(), record.end());
    return GamePack(12102, 1, 1, 0, data);
}

std::vector<uint8_t> PeerMonsterRecord(float hp)
{
    // The table row gives the monster its maximum HP; the record adds none.
    std::vector<uint8_t> out;
    PutPeerUnitHead(out, kPeerMonsterSide, kPeerMonsterX, kPeerMonsterZ, 0.0f, hp);
    PutU16(out, static_cast<uint16_t>(out.size() + 2));
    return out;
}

std::vector<uint8_t> PeerMonsterEnterViewPack(float hp)
{
    std::vector<uint8_t> data;
    PutU32(data, kPeerMonsterCRID);
    PutU32(data, kPeerMonsterExcelID);
    const std::vector<uint8_t> record = PeerMonsterRecord(hp);
    data.insert(data.end(), record.begin(), record.end());
    return GamePack(12102, 1, 1, 0, data);
}

bool IsSceneEnteredReport(const std::vector<uint8_t>& pack)
{
    return pack.size() >= 10 && (pack[2] | pack[3] << 8) == 18102 && (pack[4] | pack[5] << 8) == 1;
}

LoopbackPeer::LoopbackPeer() = default;

LoopbackPeer::~LoopbackPeer()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    if (m_thread.joinable()) m_thread.join();
}

void LoopbackPeer::Script(uint16_t commandId, std::vector<WirePacket> replies)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_script[commandId] = std::move(replies);
}

bool LoopbackPeer::Start(int timeoutMs)
{
    if (!m_listener.Accept(timeoutMs)) return false;
    m_thread = std::thread(&LoopbackPeer::Serve, this);
    return true;
}

bool LoopbackPeer::Send(const WirePacket& packet)
{
    return SendRaw(PacketBytes(packet));
}

bool LoopbackPeer::SendRaw(const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> guard(m_writeLock);
    return m_listener.Write(bytes);
}

bool LoopbackPeer::WaitForPackets(size_t n, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_nReceived >= n; });
}

std::vector<WirePacket> LoopbackPeer::Received()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_received;
}

void LoopbackPeer::Close()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stop = true;
    }
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard<std::mutex> guard(m_writeLock);
    m_listener.CloseConnection();
}

void LoopbackPeer::SetResponder(std::function<std::vector<WirePacket>(const WirePacket&)> responder)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_responder = std::move(responder);
}

void LoopbackPeer::SetPackResponder(std::function<std::vector<WirePacket>(const std::vector<uint8_t>&)> responder)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_packResponder = std::move(responder);
}

bool LoopbackPeer::WaitForEnd(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_ended; });
}

void LoopbackPeer::Serve()
{
    ServeUntilEnd();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_ended = true;
    }
    m_changed.notify_all();
}

void LoopbackPeer::ServeUntilEnd()
{
    for (;;)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_stop) return;
        }
        uint8_t header[22];
        if (!m_listener.ReadExact(header, 1, 20))
        {
            if (m_listener.PeerClosed()) return;
            continue;  // quiet: look at the stop request
        }
        if (!m_listener.ReadExact(header + 1, 21, 2000)) return;
        WirePacket packet;
        uint16_t total = 0;
        std::memcpy(&packet.kind, header, 2);
        std::memcpy(&total, header + 2, 2);
        std::memcpy(&packet.sequence, header + 4, 4);
        std::memcpy(packet.words, header + 14, 8);
        if (total < 22) return;
        packet.data.resize(total - 22u);
        if (!packet.data.empty() && !m_listener.ReadExact(packet.data.data(), packet.data.size(), 2000)) return;
        std::vector<WirePacket> replies;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (packet.kind == 1)
            {
                auto it = m_script.find(packet.words[0]);
                if (it != m_script.end())
                    replies = it->second;
                else if (m_responder)
                    replies = m_responder(packet);
            }
            else if (packet.kind == 0)
            {
                for (size_t at = 0; at + 10 <= packet.data.size();)
                {
                    const size_t len = packet.data[at] | packet.data[at + 1] << 8;
                    const unsigned id = packet.data[at + 2] | packet.data[at + 3] << 8;
                    if (len < 10 || at + len > packet.data.size()) break;
                    if (id == 2109 && len >= 14)
                    {
                        const std::vector<uint8_t> tick(packet.data.begin() + at + 10, packet.data.begin() + at + 14);
                        replies.push_back(DataPacket({GamePack(13369, 0, 0, 0, tick)}));
                    }
                    else if (m_packResponder)
                    {
                        const std::vector<uint8_t> pack(packet.data.begin() + static_cast<std::ptrdiff_t>(at),
                                                        packet.data.begin() + static_cast<std::ptrdiff_t>(at + len));
                        for (WirePacket& reply : m_packResponder(pack)) replies.push_back(std::move(reply));
                    }
                    at += len;
                }
            }
            // The older half goes once the kept packets reach their bound.
            if (m_received.size() >= kReceivedKept)
                m_received.erase(m_received.begin(),
                                 m_received.begin() + static_cast<std::ptrdiff_t>(kReceivedKept / 2));
            m_received.push_back(packet);
            ++m_nReceived;
        }
        m_changed.notify_all();
        for (const WirePacket& reply : replies) Send(reply);
    }
}
}  // namespace kvtest
