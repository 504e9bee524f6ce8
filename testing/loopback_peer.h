#pragma once
// A game server on 127.0.0.1 for the network client's tests and the skein_peer tool: it
// accepts one client, answers the login-layer commands from a script (or a responder),
// answers the client's pings (game pack 2109 in a data packet) with the echo 13369, records
// every packet it receives and sends data packets and fragments on request. Every wait has a
// time-out.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "testing/loopback_socket.h"

namespace kvtest
{
// A packet as it travels: header words and data.
struct WirePacket
{
    uint16_t kind = 0;
    uint32_t sequence = 0;
    uint16_t words[4] = {};
    std::vector<uint8_t> data;
};

std::vector<uint8_t> PacketBytes(const WirePacket& packet);
// A game pack: 10-byte header (length, id, p1, p2, p3), then the data.
std::vector<uint8_t> GamePack(uint16_t id, uint16_t p1, uint16_t p2, uint16_t p3, const std::vector<uint8_t>& data);
// The longest game pack a data packet carries whole.
constexpr size_t kPeerPackMax = 488;
// A game pack as the server sends it: whole when it is at most kPeerPackMax long, else cut
// into fragments (id 20000, p1 the kind: 0 first, 1 middle, 2 last; p2 and p3 the message's
// keys): the first carries the pack's id, p1 to p3 and data length, the others its data in
// pieces of at most kPeerPackMax - 10 bytes.
std::vector<std::vector<uint8_t>> ServerPacks(const std::vector<uint8_t>& pack, uint16_t key1, uint16_t key2);
// A data packet holding the given game packs, one after the other.
WirePacket DataPacket(const std::vector<std::vector<uint8_t>>& packs, uint32_t sequence = 1);
// A command packet (a reply of the login layer).
WirePacket CommandPacket(uint16_t id, uint16_t p1, uint16_t p2, uint16_t p3, const std::vector<uint8_t>& data = {});
// A 275-byte character record of a place's list reply: "Peer" and the place's digit, scene 1,
// level 10, character id 100 + place, global id 200 + place, the four attributes 10, age 20.
std::vector<uint8_t> PeerCharacterRecord(uint16_t slot);
// The player's unit CRID the peer gives on entering the game.
constexpr uint32_t kPeerPlayerCRID = 0x10000u;
// Where the player enters the world: the middle of the data kit's scene.
constexpr float kPeerEnterX = 32.0f;
constexpr float kPeerEnterZ = 32.0f;
// The entering-map message 12009 of a game entry: scene 1, entering mode 1, the player's CRID
// at 10, position (kPeerEnterX, kPeerEnterZ), no load-screen flag.
std::vector<uint8_t> PeerEnterGamePack();
// The Excel id of a character's unit: its profession's role-attribute row, whose actor is the
// figure creation and select showed.
uint32_t PeerPlayerExcelID(const std::vector<uint8_t>& character);
// The soldier init record (version 15) of the player's unit of a character (its summary
// record), with its trailing length: scene 1 at (kPeerEnterX, kPeerEnterZ) on side
// kPeerPlayerSide, a walker (move mode 1, run 5, walk 2.5), the character's profession, age,
// level, face, hair and name, no ID card, HP and mana 100 of 100, on foot, nothing worn.
std::vector<uint8_t> PeerSoldierRecord(const std::vector<uint8_t>& character = PeerCharacterRecord(0));
// The same record of a unit standing at (x, z).
std::vector<uint8_t> PeerSoldierRecordAt(const std::vector<uint8_t>& character, float x, float z);
// The HP the player's unit enters with.
constexpr float kPeerPlayerHP = 100.0f;
// The object-enters-view message 12102 of the player's unit: a unit (kind 1), newly born, the
// player's CRID, its Excel id and the soldier record of the character.
std::vector<uint8_t> PeerPlayerEnterViewPack(const std::vector<uint8_t>& character = PeerCharacterRecord(0));
// Appends the head of a unit's init record: the character base and the moving object of `side`
// at (x, z) in scene 1, standing, and the monster part (version 6) of a walker with the HP
// and the mana maxAdded adds to its maximums, hp left and mana 100.
void PutPeerUnitHead(std::vector<uint8_t>& out, int8_t side, float x, float z, float maxAdded, float hp);
// The two camps: the player's unit and the monster are enemies.
constexpr int8_t kPeerPlayerSide = 1;
constexpr int8_t kPeerMonsterSide = -1;
// The monster near the entering place: its CRID, its Excel id (the kit's monster row) and
// where it stands, five steps beside the player.
constexpr uint32_t kPeerMonsterCRID = 0x20000u;
constexpr uint32_t kPeerMonsterExcelID = 10001;
constexpr float kPeerMonsterX = kPeerEnterX - 5.0f;
constexpr float kPeerMonsterZ = kPeerEnterZ;
// The monster's init record (version 6): the unit head holding `hp` and its trailing length.
std::vector<uint8_t> PeerMonsterRecord(float hp);
// The object-enters-view message 12102 of the monster: a unit (kind 1), newly born, its CRID,
// its Excel id and its record.
std::vector<uint8_t> PeerMonsterEnterViewPack(float hp);
// The scene-entered report 18102 with p1 1 (the client's scene is loaded), as the client
// sends it in a data packet; false for any other pack.
bool IsSceneEnteredReport(const std::vector<uint8_t>& pack);

class LoopbackPeer
{
public:
    LoopbackPeer();
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    uint16_t Port() const { return m_listener.Port(); }
    // Replies sent, in order, when a command with this id arrives.
    void Script(uint16_t commandId, std::vector<WirePacket> replies);
    // Answers a command that has no script: the replies to send, in order.
    void SetResponder(std::function<std::vector<WirePacket>(const WirePacket&)> responder);
    // Answers a game pack (header included) of a data packet from the client: the replies to
    // send, in order. Pings are answered before it is asked.
    void SetPackResponder(std::function<std::vector<WirePacket>(const std::vector<uint8_t>&)> responder);
    // Accepts the client and starts answering it.
    bool Start(int timeoutMs);
    bool Send(const WirePacket& packet);
    bool SendRaw(const std::vector<uint8_t>& bytes);
    // Waits until at least n packets came from the client.
    bool WaitForPackets(size_t n, int timeoutMs);
    // The packets that came from the client, the last kReceivedKept of them: a long session
    // (a day of play against the peer) keeps no more.
    std::vector<WirePacket> Received();
    static constexpr size_t kReceivedKept = 200000;
    // Waits until the client closed the connection (or it failed).
    bool WaitForEnd(int timeoutMs);
    // Closes the connection.
    void Close();

private:
    void Serve();
    void ServeUntilEnd();

    LoopbackListener m_listener;
    std::thread m_thread;
    std::mutex m_lock;
    std::mutex m_writeLock;
    std::condition_variable m_changed;
    std::map<uint16_t, std::vector<WirePacket>> m_script;
    std::function<std::vector<WirePacket>(const WirePacket&)> m_responder;
    std::function<std::vector<WirePacket>(const std::vector<uint8_t>&)> m_packResponder;
    std::vector<WirePacket> m_received;
    size_t m_nReceived = 0;  // every packet that came
    bool m_stop = false;
    bool m_ended = false;
};
}  // namespace kvtest
