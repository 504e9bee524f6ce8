#include "testing/hostile_server.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "testing/game_server_fight.h"
#include "testing/game_server_items.h"
#include "testing/wire_le.h"

namespace kvtest
{
namespace
{
constexpr uint16_t kHostileFragmentFirst = 20000;
constexpr uint16_t kHostileVersionPack = 13323;
constexpr size_t kHostileHeader = 10;

// splitmix64: the same numbers for a seed on every machine.
class HostileRandom
{
public:
    explicit HostileRandom(uint64_t seed) : m_State(seed) {}
    uint32_t Next()
    {
        uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
    }
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : Next() % n; }
    bool Percent(uint32_t p) { return Below(100) < p; }
    template <class T, size_t N>
    T Pick(const T (&values)[N])
    {
        return values[Below(static_cast<uint32_t>(N))];
    }

private:
    uint64_t m_State;
};

constexpr uint16_t kHostileMapIds[] = {12009, 12102, 12103, 12104, 12107, 12109, 12121, 12124, 12125, 12126, 12127};
// The login-layer replies a client knows, but the forced-off reply (13), which ends the session
// for good, and the leave-game reply (6), which the suite sends on its own.
constexpr uint16_t kHostileReplyIds[] = {0,   1,   2,   3,   4,   5,   7,   8,   10,  12,  104,
                                         105, 321, 518, 701, 710, 711, 712, 713, 714, 715, 9999};

uint32_t HostileCRID(HostileRandom& r)
{
    const uint32_t known[] = {kPeerPlayerCRID, kPeerMonsterCRID, 0xFFFFFFFFu, 0u, 1u, 0x7FFFFFFFu};
    return r.Percent(70) ? r.Pick(known) : r.Next();
}

float HostileFloat(HostileRandom& r)
{
    const float known[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           0.0f,
                           -1.0f,
                           1e30f,
                           -1e30f,
                           kPeerEnterX,
                           1e-40f,
                           65535.0f,
                           -32768.5f};
    if (r.Percent(75)) return r.Pick(known);
    const uint32_t bits = r.Next();
    float v;
    std::memcpy(&v, &bits, sizeof(v));
    return v;
}

uint16_t HostileWord(HostileRandom& r)
{
    const uint16_t known[] = {0, 1, 2, 3, 0xFFFF, 0x7FFF, 0x8000, 255, 256, 488};
    return r.Percent(70) ? r.Pick(known) : static_cast<uint16_t>(r.Next());
}

// `count` bytes of fields a reader takes for ids, counts and places.
void PutHostileFields(std::vector<uint8_t>& out, HostileRandom& r, size_t count)
{
    const size_t end = out.size() + count;
    while (out.size() + 4 <= end)
    {
        switch (r.Below(5))
        {
            case 0:
                PutU32(out, HostileCRID(r));
                break;
            case 1:
                PutF32(out, HostileFloat(r));
                break;
            case 2:
                PutU16(out, HostileWord(r));
                PutU16(out, HostileWord(r));
                break;
            case 3:
                PutU32(out, r.Next());
                break;
            default:
                PutU32(out, r.Below(16));
                break;
        }
    }
    while (out.size() < end) out.push_back(static_cast<uint8_t>(r.Next()));
}

size_t HostileDataLength(HostileRandom& r)
{
    return r.Percent(80) ? r.Below(64) : r.Below(478 + 1);
}

std::vector<uint8_t> HostileEnterRoomPack(HostileRandom& r)
{
    const uint16_t scenes[] = {0, 1, 1, 2, 7, 0xFFFF};
    const uint16_t modes[] = {0, 1, 2, 3, 0xFFFF};
    std::vector<uint8_t> data;
    PutU32(data, HostileCRID(r));
    PutF32(data, r.Percent(30) ? kPeerEnterX + static_cast<float>(r.Below(200)) - 100.0f : HostileFloat(r));
    PutF32(data, r.Percent(30) ? kPeerEnterZ + static_cast<float>(r.Below(200)) - 100.0f : HostileFloat(r));
    PutHostileFields(data, r, 4);
    PutU32(data, r.Percent(50) ? 0u : r.Next());  // the load-screen word at 26
    PutHostileFields(data, r, r.Below(24));
    return GamePack(12009, r.Pick(scenes), r.Pick(modes), HostileWord(r), data);
}

std::vector<uint8_t> HostileMapPack(HostileRandom& r)
{
    const uint16_t id = r.Percent(90) ? r.Pick(kHostileMapIds) : static_cast<uint16_t>(12001 + r.Below(999));
    if (id == 12009) return HostileEnterRoomPack(r);
    std::vector<uint8_t> data;
    PutU32(data, HostileCRID(r));
    PutU32(data, r.Percent(50) ? r.Below(3) * 10000 + 1 : r.Next());  // an Excel id or a scene
    PutHostileFields(data, r, HostileDataLength(r));
    return GamePack(id, HostileWord(r), HostileWord(r), HostileWord(r), data);
}

std::vector<uint8_t> HostileUIPack(HostileRandom& r)
{
    uint16_t id = static_cast<uint16_t>(13000 + r.Below(1000));
    if (id == kHostileVersionPack) ++id;
    std::vector<uint8_t> data;
    PutHostileFields(data, r, HostileDataLength(r));
    return GamePack(id, HostileWord(r), HostileWord(r), HostileWord(r), data);
}

// One of the packs the peer sends a client, with bytes changed, cut or added.
std::vector<uint8_t> HostileMutatedPack(HostileRandom& r)
{
    std::vector<uint8_t> pack;
    switch (r.Below(12))
    {
        case 0:
            pack = PeerEnterGamePack();
            break;
        case 1:
            pack = PeerPlayerEnterViewPack();
            break;
        case 2:
            pack = PeerMonsterEnterViewPack(HostileFloat(r));
            break;
        case 3:
            pack = PlayerInitDataPack(static_cast<int32_t>(r.Below(8)) - 1);
            break;
        case 4:
            pack = SkillListPack();
            break;
        case 5:
            pack = ShortcutPositionsPack();
            break;
        case 6:
            pack =
                UnitMoveUpdatePack(HostileCRID(r), HostileFloat(r), HostileFloat(r), HostileFloat(r), HostileFloat(r));
            break;
        case 7:
            pack = UnitAttackUpdatePack(HostileCRID(r), kPeerEnterX, kPeerEnterZ, HostileCRID(r), HostileFloat(r),
                                        HostileFloat(r));
            break;
        case 8:
            pack = UnitDamageUpdatePack(HostileCRID(r), HostileCRID(r), HostileFloat(r),
                                        static_cast<int8_t>(r.Below(4)) - 1);
            break;
        case 9:
            pack = UnitHPUpdatePack(HostileCRID(r), HostileFloat(r));
            break;
        case 10:
            pack = DeadUnitPack(HostileCRID(r));
            break;
        default:
        {
            const std::vector<std::vector<uint8_t>> items = BagItemPacks();
            pack =
                items.empty() ? ServerChatPack(HostileWord(r), u"Peer0", u"hostile") : items[r.Below(2) % items.size()];
            break;
        }
    }
    const size_t flips = 1 + r.Below(8);
    for (size_t i = 0; i < flips && pack.size() > kHostileHeader; ++i)
        pack[kHostileHeader + r.Below(static_cast<uint32_t>(pack.size() - kHostileHeader))] =
            static_cast<uint8_t>(r.Next());
    if (r.Percent(25)) pack.resize(kHostileHeader + r.Below(static_cast<uint32_t>(pack.size() - kHostileHeader + 1)));
    if (r.Percent(15)) PutHostileFields(pack, r, r.Below(40));
    const uint16_t length = static_cast<uint16_t>(pack.size());
    std::memcpy(pack.data(), &length, 2);
    return pack;
}

// Fragments that lie: capacities past what comes, pieces of messages never begun, a last
// piece too long, more messages begun than are kept, or a whole message cut honestly.
std::vector<std::vector<uint8_t>> HostileFragments(HostileRandom& r)
{
    const uint16_t key1 = HostileWord(r), key2 = static_cast<uint16_t>(r.Below(4));
    std::vector<std::vector<uint8_t>> packs;
    switch (r.Below(5))
    {
        case 0:
        {
            std::vector<uint8_t> head;
            PutU16(head, r.Percent(50) ? r.Pick(kHostileMapIds) : static_cast<uint16_t>(13000 + r.Below(1000)));
            for (int i = 0; i < 3; ++i) PutU16(head, HostileWord(r));
            PutU16(head, static_cast<uint16_t>(r.Next()));  // the data length, a lie or not
            packs.push_back(GamePack(kHostileFragmentFirst, 0, key1, key2, head));
            break;
        }
        case 1:
        case 2:
        {
            std::vector<uint8_t> piece;
            PutHostileFields(piece, r, r.Below(478 + 1));
            packs.push_back(GamePack(static_cast<uint16_t>(kHostileFragmentFirst + r.Below(11)),
                                     static_cast<uint16_t>(1 + r.Below(2)), key1, key2, piece));
            break;
        }
        case 3:
            for (uint32_t i = 0; i < 7; ++i)
            {
                std::vector<uint8_t> head;
                PutU16(head, 13000);
                for (int w = 0; w < 3; ++w) PutU16(head, 0);
                PutU16(head, 48790);
                packs.push_back(GamePack(kHostileFragmentFirst, 0, static_cast<uint16_t>(key1 + i), key2, head));
            }
            break;
        default:
        {
            std::vector<uint8_t> data;
            PutHostileFields(data, r, 480 + r.Below(2000));
            const uint16_t id = r.Percent(50) ? r.Pick(kHostileMapIds) : static_cast<uint16_t>(13000 + r.Below(1000));
            const std::vector<uint8_t> whole =
                GamePack(id == kHostileVersionPack ? 13324 : id, HostileWord(r), HostileWord(r), HostileWord(r), data);
            packs = ServerPacks(whole, key1, key2);
            break;
        }
    }
    return packs;
}

// Game packs run together in one data packet, one of whose length fields lies.
std::vector<uint8_t> HostileLyingRun(HostileRandom& r)
{
    std::vector<uint8_t> run;
    size_t lying = 0;
    const size_t count = 1 + r.Below(4);
    for (size_t i = 0; i < count; ++i)
    {
        if (i == r.Below(static_cast<uint32_t>(count))) lying = run.size();
        const std::vector<uint8_t> pack = r.Percent(50) ? HostileMapPack(r) : HostileUIPack(r);
        run.insert(run.end(), pack.begin(), pack.end());
    }
    const uint16_t lies[] = {0, 1, 9, 10, 489, 0xFFFF, static_cast<uint16_t>(run.size() - lying + 1 + r.Below(40))};
    const uint16_t length = r.Pick(lies);
    std::memcpy(run.data() + lying, &length, 2);
    if (r.Percent(20)) run.push_back(static_cast<uint8_t>(r.Next()));  // a byte where a length should start
    return run;
}

WirePacket HostileReply(HostileRandom& r)
{
    std::vector<uint8_t> data;
    PutHostileFields(data, r, r.Percent(30) ? 275 + r.Below(8) : r.Below(160));
    return CommandPacket(r.Pick(kHostileReplyIds), static_cast<uint16_t>(r.Below(3)), HostileWord(r), HostileWord(r),
                         data);
}

WirePacket HostileDataPacket(HostileRandom& r, std::vector<uint8_t> (*make)(HostileRandom&))
{
    std::vector<std::vector<uint8_t>> packs;
    const size_t count = 1 + r.Below(3);
    for (size_t i = 0; i < count; ++i)
        for (std::vector<uint8_t>& piece : ServerPacks(make(r), HostileWord(r), HostileWord(r)))
            packs.push_back(std::move(piece));
    return DataPacket(packs);
}
}  // namespace

std::vector<WirePacket> HostileStream(HostilePhase phase, uint32_t seed, size_t packets)
{
    HostileRandom r(uint64_t{seed} << 8 | static_cast<uint64_t>(phase));
    // Shares in percent of: replies, map messages, UI messages, mutated packs, fragments, lying
    // lengths.
    const uint32_t shares[3][6] = {{25, 20, 20, 15, 10, 10}, {10, 40, 10, 20, 10, 10}, {5, 35, 15, 25, 10, 10}};
    const uint32_t* share = shares[static_cast<int>(phase)];
    std::vector<WirePacket> stream;
    while (stream.size() < packets)
    {
        uint32_t pick = r.Below(100);
        size_t kind = 0;
        while (kind + 1 < 6 && pick >= share[kind]) pick -= share[kind++];
        switch (kind)
        {
            case 0:
                stream.push_back(HostileReply(r));
                break;
            case 1:
                stream.push_back(HostileDataPacket(r, &HostileMapPack));
                break;
            case 2:
                stream.push_back(HostileDataPacket(r, &HostileUIPack));
                break;
            case 3:
                stream.push_back(HostileDataPacket(r, &HostileMutatedPack));
                break;
            case 4:
                stream.push_back(DataPacket(HostileFragments(r)));
                break;
            default:
            {
                WirePacket packet;
                packet.data = HostileLyingRun(r);
                stream.push_back(packet);
                break;
            }
        }
    }
    return stream;
}

std::vector<uint8_t> UnaskedEnterRoomPack()
{
    std::vector<uint8_t> data;
    PutU32(data, 0xFFFFFFFFu);
    PutF32(data, std::numeric_limits<float>::quiet_NaN());
    PutF32(data, std::numeric_limits<float>::quiet_NaN());
    PutU32(data, 0);
    PutU32(data, 1);  // the word at 26
    data.resize(40, 0);
    return GamePack(12009, 0, 2, 0, data);
}

WirePacket HostileMarkPacket(uint32_t mark)
{
    std::vector<uint8_t> version;
    PutU32(version, mark);
    PutU32(version, 0);
    return DataPacket({GamePack(kHostileVersionPack, 0, 0, 0, version)});
}

WirePacket UnaskedLeaveReply(uint16_t granted)
{
    return CommandPacket(6, granted, 0, 0);
}

WirePacket ForcedOffCommand(uint16_t reason)
{
    return CommandPacket(13, 0, reason, 0);
}

WirePacket SixteenNoticeBoxesPacket()
{
    std::vector<uint8_t> empty;
    PutU32(empty, 0);  // no activity
    return DataPacket(std::vector<std::vector<uint8_t>>(16, GamePack(13283, 0, 0, 0, empty)));
}

WirePacket TakenOutNoticePacket()
{
    return DataPacket({GamePack(13395, 1, 3, 0, {})});
}

namespace
{
// The lies as they came (a transport header of 22 bytes, then the game packs), in hex.
constexpr const char* kServerLieHex[] = {
    "00002000c0c62d00010000000000ffff0000000000000a007733090002000000",
    "00002800c0c62d00010000000000ffff0000000000001200e3350100000000000000000000000000",
    "0000d00100093d00010000000000ffff000000000000ba0134340c000000ffff00000100a0860100eaec0000ebec000000000000"
    "0105e80700000000000000000000000000000100a1860100eaec0000ebec0000000000000105e807000000000000000000000000"
    "00000100a2860100eaec0000ebec0000000000000105e80700000000000000000000000000000100a3860100eaec0000ebec0000"
    "000000000105e80700000000000000000000000000000100a4860100eaec0000ebec0000000000000105e8070000000000000000"
    "0000000000000100a5860100eaec0000ebec0000000000000105e80700000000000000000000000000000100a6860100eaec0000"
    "ebec0000000000000105e80700000000000000000000000000000100a7860100eaec0000ebec0000000000000105e80700000000"
    "000000000000000000000100a8860100eaec0000ebec0000000000000105e80700000000000000000000000000000100a9860100"
    "eaec0000ebec0000000000000105e80700000000000000000000000000000100aa860100eaec0000ebec0000000000000105e807"
    "00000000000000000000000000000100ab860100eaec0000ebec0000000000000105e807000000000000000000000000",
    "00002f00404b4c00010000000000ffff00000000000019008535ffffffffffff000000008064000000f40100000f00",
    "00002f00404b4c00010000000000ffff00000000000019008535ffffffffffff00e8030000000000fff40100000f00",
    "0000300024c72d00010000000000ffff0000000000001a0011340100000000000000000000000000419c0000ffffff7f",
    "0100160042420f000100000000000d0001000b000000",
};
constexpr size_t kLieHeader = 22;
constexpr size_t kLieTaskRecord = 36;

std::vector<uint8_t> LieBytes(const char* hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(std::string(hex + i, 2), nullptr, 16)));
    return bytes;
}
}  // namespace

std::vector<uint8_t> ServerLiePacket(ServerLie lie, uint32_t n)
{
    std::vector<uint8_t> bytes = LieBytes(kServerLieHex[static_cast<size_t>(lie)]);
    if (lie == ServerLie::TaskListNewTasks)
        for (size_t at = kLieHeader + kHostileHeader; at + kLieTaskRecord <= bytes.size(); at += kLieTaskRecord)
        {
            uint32_t id = 0;
            std::memcpy(&id, bytes.data() + at + 4, 4);
            id += 12 * n;
            std::memcpy(bytes.data() + at + 4, &id, 4);
        }
    return bytes;
}

std::vector<uint8_t> BoxClaimedWithNewsPacket(uint16_t kind)
{
    std::vector<uint8_t> bytes = ServerLiePacket(ServerLie::BoxClaimedNoBox);
    std::memcpy(bytes.data() + kLieHeader + 6, &kind, 2);
    return bytes;
}

uint32_t HostileServer::InjectBytes(LoopbackPeer& peer, const std::vector<std::vector<uint8_t>>& packets)
{
    uint32_t n = 0;
    const uint32_t mark = NextMark(&n);
    for (const std::vector<uint8_t>& packet : packets)
        if (!peer.SendRaw(packet)) return 0;
    return peer.Send(HostileMarkPacket(mark)) ? mark : 0;
}

uint32_t HostileServer::NextMark(uint32_t* n)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    *n = m_nStreams++;
    return 0x4B560000u | (*n & 0xFFFFu);
}

std::vector<WirePacket> HostileServer::NextStream(HostilePhase phase, uint32_t* mark)
{
    uint32_t n = 0;
    *mark = NextMark(&n);
    std::vector<WirePacket> stream = HostileStream(phase, m_nSeed * 31u + n, m_nPackets);
    stream.push_back(HostileMarkPacket(*mark));
    return stream;
}

uint32_t HostileServer::Inject(LoopbackPeer& peer, HostilePhase phase)
{
    uint32_t mark = 0;
    for (const WirePacket& packet : NextStream(phase, &mark))
        if (!peer.Send(packet)) return 0;
    return mark;
}

uint32_t HostileServer::Inject(LoopbackPeer& peer, const std::vector<WirePacket>& packets)
{
    uint32_t n = 0;
    const uint32_t mark = NextMark(&n);
    for (const WirePacket& packet : packets)
        if (!peer.Send(packet)) return 0;
    return peer.Send(HostileMarkPacket(mark)) ? mark : 0;
}

void HostileServer::AnswerStream(HostilePhase phase, std::vector<WirePacket>& replies)
{
    if (m_nLastPhase == static_cast<int>(phase)) return;
    m_nLastPhase = static_cast<int>(phase);
    ++m_nAnswered;
    uint32_t mark = 0;
    for (WirePacket& packet : NextStream(phase, &mark)) replies.push_back(std::move(packet));
}

std::vector<WirePacket> HostileServer::AnswerCommand(const WirePacket& command)
{
    std::vector<WirePacket> replies = m_Answers.AnswerCommand(command);
    if (command.words[0] == 203 && command.words[1] == 2)
        AnswerStream(HostilePhase::Select, replies);
    else if (command.words[0] == 204 && !replies.empty() && replies[0].words[1] == 1)
        AnswerStream(HostilePhase::Loading, replies);
    return replies;
}

std::vector<WirePacket> HostileServer::AnswerPack(const std::vector<uint8_t>& pack)
{
    std::vector<WirePacket> replies = m_Answers.AnswerPack(pack);
    if (IsSceneEnteredReport(pack)) AnswerStream(HostilePhase::World, replies);
    return replies;
}

void HostileServer::Attach(LoopbackPeer& peer)
{
    peer.SetResponder([this](const WirePacket& command) { return AnswerCommand(command); });
    peer.SetPackResponder([this](const std::vector<uint8_t>& pack) { return AnswerPack(pack); });
}
}  // namespace kvtest
