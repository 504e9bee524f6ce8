#pragma once
// The loopback game server playing a broken or malicious server: seeded streams of transport
// packets that cut, lie and mutate what a server sends (map messages with impossible ids,
// places and scenes, fragments that lie about their sizes, game packs whose lengths lie,
// login-layer replies nobody asked for, UI messages of random bytes, and the peer's own packs
// with bytes changed), for the client's state at character select, while it loads and in the
// world, and the packets with which a server once decided for the person. The same seed gives the same stream. A
// HostileServer answers the client as GameServerAnswers does and adds a stream when the client reaches each state.

#include <cstdint>
#include <mutex>
#include <vector>

#include "testing/game_server_answers.h"
#include "testing/loopback_peer.h"

namespace kvtest
{
// Where the client is when a stream comes.
enum class HostilePhase
{
    Select,   // character select, listed
    Loading,  // the enter-game command answered, the scene loading
    World,    // in the world, the player's unit there
};

// A stream of `packets` transport packets. It holds no command that blocks the session for
// good (the forced-off reply 13) and no version pack 13323 (the mark below).
std::vector<WirePacket> HostileStream(HostilePhase phase, uint32_t seed, size_t packets);

// The entering-map message nobody asked for, as one 50-byte pack: scene 0, mode 2, the CRID
// 0xFFFFFFFF, x and z NaN, a non-zero load-screen word at 26.
std::vector<uint8_t> UnaskedEnterRoomPack();

// The version pack 13323 carrying `mark` as the server version's first word: sent after a
// stream, the client has taken the stream when its formula parameters hold the mark.
WirePacket HostileMarkPacket(uint32_t mark);

// Packets with which a server once decided for the person, each found by a hostile run.
// The leave-game reply (6), granted (1) or refused (0), that no leave request asked for.
WirePacket UnaskedLeaveReply(uint16_t granted);
// The forced-off command (13) with its reason.
WirePacket ForcedOffCommand(uint16_t reason);
// Sixteen recharge-activity lists without an activity (13283) in one data packet: each opens a
// box saying the activities are over.
WirePacket SixteenNoticeBoxesPacket();
// The player data's notice that the player was taken out of the game (13395, kind 1).
WirePacket TakenOutNoticePacket();

// The packets a lying server sent the client in the world, each a transport packet's bytes as
// it came, found by hostile runs: what each makes the client show or take, no server may.
enum class ServerLie
{
    TradeResultNoTrade,   // 13175 p1 9 p2 2, the trade done, with no trade open or asked
    BoxClaimedNoBox,      // 13795 p1 1, the box opened, with no treasure box open
    TaskListNewTasks,     // 13364 with 12 new task ids (the n-th packet the 12 after the last)
    ShopPointsOver2To31,  // 13701 with points 0x80000000
    ShopScoreFF000000,    // 13701 with the score 0xFF000000
    SwordCount2To31,      // 13329 on the bag's first cell (the sword, which does not stack): 0x7FFFFFFF
    ForcedOffPlayTime,    // the forced-off command with the play-time code 11
};
std::vector<uint8_t> ServerLiePacket(ServerLie lie, uint32_t n = 0);
// The box notice with its news kind (p2) set: the news would name the prize to the chat.
std::vector<uint8_t> BoxClaimedWithNewsPacket(uint16_t kind);

class HostileServer
{
public:
    // Streams of `packets` packets, seeded from `seed` and the number of streams sent so far.
    HostileServer(uint32_t seed, size_t packets, const GameServerScript& script = {})
        : m_Answers(script), m_nSeed(seed), m_nPackets(packets)
    {
    }
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    // Answers as GameServerAnswers and sends a stream after the last list reply (select), after
    // the entering-map message (loading) and after the player's unit (world), each followed by
    // its mark. The object must outlive the peer's serving.
    void Attach(LoopbackPeer& peer);
    // What Attach answers a command and a game pack. A stream goes only where the client moved
    // on to another state: the lies of one stream that make the client report its state again
    // (an entering-map message in the world brings another scene-entered report) get no stream
    // of their own, so one stream never breeds more.
    std::vector<WirePacket> AnswerCommand(const WirePacket& command);
    std::vector<WirePacket> AnswerPack(const std::vector<uint8_t>& pack);
    // The streams sent so far by Attach's answers.
    uint32_t StreamsAnswered() const { return m_nAnswered; }
    // Sends one stream for `phase` now, then its mark; the mark sent, or 0 when the peer could
    // not send.
    uint32_t Inject(LoopbackPeer& peer, HostilePhase phase);
    // Sends `packets` now, then a mark, as a stream.
    uint32_t Inject(LoopbackPeer& peer, const std::vector<WirePacket>& packets);
    // The same with packets as their bytes.
    uint32_t InjectBytes(LoopbackPeer& peer, const std::vector<std::vector<uint8_t>>& packets);
    GameServerAnswers& Answers() { return m_Answers; }

private:
    // The next stream for `phase` and its mark.
    std::vector<WirePacket> NextStream(HostilePhase phase, uint32_t* mark);
    // The mark of the next stream; `n` is the stream's number.
    uint32_t NextMark(uint32_t* n);
    // Appends the stream for `phase` unless the last stream answered was for it too.
    void AnswerStream(HostilePhase phase, std::vector<WirePacket>& replies);

    GameServerAnswers m_Answers;
    std::mutex m_Lock;
    uint32_t m_nSeed;
    size_t m_nPackets;
    uint32_t m_nStreams = 0;
    int m_nLastPhase = -1;  // the phase of the last stream Attach's answers sent
    uint32_t m_nAnswered = 0;
};
}  // namespace kvtest
