#pragma once
// How the loopback game server answers a client from the login to the world, for the
// skein_peer tool and the tests that run the program: the login layer's commands on the
// characters it keeps (PeerCharacters), the scene-entered report, the player's walk command and
// chat lines. Attach() hands its answers to a LoopbackPeer; the answers are made on the peer's
// thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testing/game_server_characters.h"
#include "testing/game_server_family.h"
#include "testing/game_server_player.h"
#include "testing/loopback_peer.h"

namespace kvtest
{
// What the server holds for the client.
struct GameServerScript
{
    // At the start places 0 to characters - 1 hold a character (PeerCharacterRecord); the
    // others are empty.
    uint16_t characters = 2;
    // The list state each place's list reply carries (1015: the character is held).
    uint16_t listStates[3] = {0, 0, 0};
    // The first refusedEnters enter-game commands are refused with kRefusedEnterCode.
    int refusedEnters = 0;
};

// The monster's HP at each entry (its table row's maximum).
constexpr float kPeerMonsterHP = 100.0f;

// The code of a refused entry (one the client has no text of its own for).
constexpr uint16_t kRefusedEnterCode = 3000;

// A player command (system message 18107) the client sent: the command id, its receiver and the
// parameters the message carries (0, 1, 3 or 5 of them), as floats and as the words they are.
struct PlayerCommandPack
{
    uint32_t id = 0;
    uint32_t receiver = 0;
    std::vector<float> params;
    std::vector<uint32_t> words;
};
// The move command's id; its first two parameters are the target x and z.
constexpr uint32_t kMoveCommandID = 112;
// The skill command's id; its five parameters are the skill's KV id, the modifier flags, the
// target's CRID and two floats (-1.0 for a unit target).
constexpr uint32_t kSkillCommandID = 212;
// The player's own update command of a walk (12103, kind 7): its CRID and the move record.
constexpr uint16_t kUnitMoveUpdate = 7;

class GameServerAnswers
{
public:
    explicit GameServerAnswers(const GameServerScript& script = {});
    GameServerAnswers(const GameServerAnswers&) = delete;
    GameServerAnswers& operator=(const GameServerAnswers&) = delete;

    // Makes this the peer's responder for commands and game packs. The object must outlive the
    // peer's serving.
    void Attach(LoopbackPeer& peer);

    // The answers to a login-layer command (p1 the place):
    //   201 logs in; 202 logs out; 203 lists the place's character (reply 2 with its record and
    //   the place's list state) or none (reply 2 with result 0); 204 is refused (reply 5 with
    //   result 0 and kRefusedEnterCode) for an empty place and while refusals are left, else
    //   the place's character enters: reply 5, then the version pack 13323 and the
    //   entering-map message 12009, the unit again at the entering place; 205 creates the
    //   character the record gives at the place (reply 3 with the listed record) or is refused
    //   (reply 3 with result 0 and the code); 206 deletes the place's character (reply 4) or is
    //   refused (reply 4 with result 0 and the code); 207 reports 12 players.
    std::vector<WirePacket> AnswerCommand(const WirePacket& command);
    // The answers to a game pack of the client:
    //   18102 (the scene entered): the unit of the character that entered enters view (12102),
    //   then the monster, each with all its HP, and the other player (game_server_other_player.h);
    //   then the player's initial values (13178, the
    //   character's profession), the skill list
    //   (13360, the plain attack as default skill), the shortcut positions (13363, none) and
    //   the bag items in the first bag page (13324, one pack each, kPeerBagItems), cut into
    //   fragments, in a second packet;
    //   18107 with the move command: the unit's move update (12103, kind 7) from where the
    //   server has it to the target, which becomes its place;
    //   18107 with the skill command of the default skill on the living monster: the unit's
    //   attack update (12103, kind 3) from where the server has it, the damage it did
    //   (12103, kind 4) and the monster's HP less kPeerHitDamage (12109); at 0 HP the dead
    //   monster is destroyed (12104, reason 3), else it hits back the same way: its attack,
    //   the damage and the player's unit's HP less kPeerMonsterHitDamage, never below 1. Skill
    //   commands of another skill, receiver or target, or with fewer parameters, are ignored;
    //   4223 (a chat line): the line back to its speaker (13311) from the character that
    //   entered, on its channel;
    //   4203 with parameter 1 (back to character select): the leave granted (reply 6, result 1).
    // Before the player commands and chat lines, the families of windows (game_server_family.h)
    // are asked in turn: the first that takes a pack answers it. Their packs for an entry into
    // the world follow the bag items in a third packet.
    std::vector<WirePacket> AnswerPack(const std::vector<uint8_t>& pack);
    // The record the server holds for a place, as its list gives it (empty: no character).
    std::vector<uint8_t> Listed(uint16_t place);

private:
    std::mutex m_Lock;
    GameServerScript m_Script;
    PeerCharacters m_Characters;
    // The place of the character that entered last.
    uint16_t m_nPlace = 0;
    int m_nEnters = 0;
    float m_fX = kPeerEnterX;
    float m_fZ = kPeerEnterZ;
    float m_fMonsterHP = kPeerMonsterHP;
    float m_fPlayerHP = kPeerPlayerHP;
    PeerPlayer m_Player;
    std::vector<std::unique_ptr<GameServerFamily>> m_Families;

    std::vector<WirePacket> AnswerSkillCommand(const PlayerCommandPack& command);
};

// The game packs of data packets (of either side), in order (header included).
std::vector<std::vector<uint8_t>> DataPacks(const std::vector<WirePacket>& packets);
// The game packs of one id in the client's data packets, in the order they came (header
// included).
std::vector<std::vector<uint8_t>> ClientPacks(const std::vector<WirePacket>& received, uint16_t id);
// The command words 0 of the client's command packets with one id.
size_t CountClientCommands(const std::vector<WirePacket>& received, uint16_t id);
// Reads a player command pack (18107); false for any other pack or a short one.
bool ReadPlayerCommand(const std::vector<uint8_t>& pack, PlayerCommandPack* command);
// The text of a chat line pack (4223) the client sent, UTF-16 without its terminator; false
// for any other pack or bytes the line's lengths do not cover.
bool ReadChatLineText(const std::vector<uint8_t>& pack, std::u16string* text, uint16_t* channel = nullptr);
// A move update pack (12103, kind 7) of a unit walking from (x, z) to (destX, destZ).
std::vector<uint8_t> UnitMoveUpdatePack(uint32_t crid, float x, float z, float destX, float destZ);
// A server chat line (13311) of `channel` from `speaker` (the player's unit, the character of
// global id `speakerGlobalId`) saying `text`.
std::vector<uint8_t> ServerChatPack(uint16_t channel, const std::u16string& speaker, const std::u16string& text,
                                    uint32_t speakerGlobalId = 200);
}  // namespace kvtest
