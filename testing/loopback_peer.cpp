#include "testing/loopback_peer.h"

#include <cstring>

namespace kvtest
{
namespace
{
void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, static_cast<uint16_t>(v));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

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
    record[80] = 1;                                 // scene 1
    record[82] = 10;                                // level 10
    record[93] = static_cast<uint8_t>(100 + slot);  // character id
    record[97] = static_cast<uint8_t>(200 + slot);  // global character id
    return record;
}

std::vector<uint8_t> PeerEnterGamePack()
{
    std::vector<uint8_t> data(64, 0);
    for (size_t i = 0; i < 4; ++i) data[i] = static_cast<uint8_t>(kPeerPlayerCRID >> (8 * i));
    return GamePack(12009, 1, 1, 0, data);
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
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_received.size() >= n; });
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
                    at += len;
                }
            }
            m_received.push_back(packet);
        }
        m_changed.notify_all();
        for (const WirePacket& reply : replies) Send(reply);
    }
}
}  // namespace kvtest
