#pragma once
// The answers of one family of windows of the loopback game server (game_server_<family>.cpp):
// the packs it sends when the player's unit enters the world and its answers to the client's
// game packs that those windows send. GameServerAnswers holds one of each family and asks them
// in turn, under its lock on the peer's thread, after its own answers.

#include <cstdint>
#include <memory>
#include <vector>

#include "testing/loopback_peer.h"

namespace kvtest
{
class PeerPlayer;

// What a family sees of the session: the character that entered (its list record), its place,
// where the server has its unit and the one player whose items and money every family keeps.
struct PeerWorld
{
    const std::vector<uint8_t>& character;
    uint16_t place;
    float x, z;
    PeerPlayer& player;
};

class GameServerFamily
{
public:
    virtual ~GameServerFamily() = default;
    // The game packs sent at each entry into the world, after the player's values and bag; the
    // player is afresh (PeerPlayer::Reset) and the family gives it what its windows hold.
    virtual std::vector<std::vector<uint8_t>> EnterWorld(const PeerWorld&) { return {}; }
    // The answer to a game pack of the client (header included); false when the family does
    // not take the pack.
    virtual bool Answer(const std::vector<uint8_t>& pack, const PeerWorld& world, std::vector<WirePacket>* out) = 0;
};

// The families (game_server_<family>.cpp): the in-game shell's panels; tasks, teams and
// prizes; the equipment and forge windows; the bag, NPC, depot, trade and stall windows; the
// game shop, board and ranking windows; the chat, friend and character windows; the corps and
// hireling windows; riding.
std::unique_ptr<GameServerFamily> MakePanelAnswers();
std::unique_ptr<GameServerFamily> MakeTaskAnswers();
std::unique_ptr<GameServerFamily> MakeEquipAnswers();
std::unique_ptr<GameServerFamily> MakeTradeAnswers();
std::unique_ptr<GameServerFamily> MakeShopAnswers();
std::unique_ptr<GameServerFamily> MakeSocialAnswers();
std::unique_ptr<GameServerFamily> MakeCorpsAnswers();
std::unique_ptr<GameServerFamily> MakeRideAnswers();
}  // namespace kvtest
