#pragma once
// What the loopback game server holds for the in-game shell's panels that show what it sends: the herald, a
// function NPC near the player's unit whose talk opens the competition hall, the city battle's panel, the turn table
// and a treasure box; the hall's rooms and players, the match of a room and its tally; the city's holder, its
// attackers and its battle times.

#include <cstdint>

#include "testing/loopback_peer.h"

namespace kvtest
{
// The herald: its CRID, its Excel id (the data kit's herald row) and where it stands, behind Rowan and to
// his left, so that the name over him stands clear of the radar.
constexpr uint32_t kPeerHeraldCRID = 0x20002u;
constexpr uint32_t kPeerHeraldExcelID = 10003;
constexpr float kPeerHeraldX = kPeerEnterX + 3.5f;
constexpr float kPeerHeraldZ = kPeerEnterZ + 6.0f;
// The chat line that brings him into the world.
inline constexpr char16_t kPeerSayHerald[] = u"herald";

// The herald's talk (13019): its text and its options, texts of the client kit, in this order: the competition
// hall, the city battle, the turn table, a treasure box and goodbye. An option's value is what the client sends
// back (4277).
constexpr uint32_t kPeerHeraldName = 60400;
constexpr uint32_t kPeerHeraldGreeting = 60401;
constexpr uint32_t kPeerHallOption = 60402;
constexpr uint32_t kPeerCityOption = 60403;
constexpr uint32_t kPeerTurnTableOption = 60404;
constexpr uint32_t kPeerTreasureOption = 60405;
constexpr uint32_t kPeerHeraldByeOption = 60406;

// The arena maps (the client kit's "AthleticsSceneData" rows): each map's id and, for its two modes, the most teams
// and the most seats of a room.
struct PeerArenaMap
{
    uint32_t id;
    uint8_t mostTeams[2], mostSeats[2];
};
inline constexpr PeerArenaMap kPeerArenaMaps[] = {{1, {2, 4}, {8, 8}}, {2, {2, 4}, {8, 8}}};
// The hall's rooms (13578): their ids, each with its name, mode, level range, team count and map. The player (level
// 1) may join the first two; the third is for levels 40-80. A room the player makes (4541) takes the next id.
struct PeerArenaRoom
{
    uint32_t id;
    const char16_t* name;
    uint8_t mode, minLevel, maxLevel, teams, map;
};
inline constexpr PeerArenaRoom kPeerArenaRooms[] = {
    {1, u"Dawn", 0, 1, 60, 2, 1},
    {2, u"Dusk", 1, 1, 200, 4, 2},
    {3, u"Storm", 0, 40, 80, 2, 1},
};
// The players in the hall (13580): Rowan leads team 0 of the first room, Mira team 1 of it; Tobin waits in the
// second room without a team.
struct PeerArenaPlayer
{
    uint32_t id;
    const char16_t* name;
    uint32_t room, team, state, level, score, points;
    bool leader;
    // 0 Heroine, 1 General, 2 Archer, 3 Gunner, 4 Sorcerer.
    uint32_t profession = 0;
};
inline constexpr PeerArenaPlayer kPeerArenaPlayers[] = {
    {250, u"Rowan", 1, 0, 3, 12, 120, 120, true, 1},
    {251, u"Mira", 1, 1, 3, 15, 95, 95, true, 2},
    {252, u"Tobin", 2, 0, 2, 9, 40, 40, false, 4},
};
// The tally of a match in the first room: the two teams' names, and the score once it started.
inline constexpr char16_t kPeerTallyFirst[] = u"Rowan's side";
inline constexpr char16_t kPeerTallySecond[] = u"Mira's side";
constexpr uint32_t kPeerTallyScore[2] = {1, 0};

// The treasure box's other goods (13793 p1 1, beside its prize, the kit's sword): items of the kit.
inline constexpr uint32_t kPeerBoxGoods[] = {410001, 40002, 430001, 450001, 500001, 600001};
// The turn table (13805): the goods of its three prize rows, five each, and the prize every turn wins (the kit's
// ruby).
inline constexpr uint32_t kPeerWheelGoods[15] = {40002,  450001, 810001, 500001, 7200001, 40001,   430001, 600001,
                                                 410001, 450001, 410001, 430001, 600001,  7200001, 40001};
constexpr uint32_t kPeerWheelPrize = 430001;

// The name of the map marker the server keeps of its own, in the first section the client asks for.
inline constexpr char16_t kPeerMarkerName[] = u"Old well";

// The city battle (13763): the holding corps, two attacking corps, and the battle times of a week (minutes since
// Sunday 00:00): Wednesday and Saturday from 20:00 to 21:00.
struct PeerCityCorps
{
    uint32_t id;
    const char16_t* name;
};
inline constexpr PeerCityCorps kPeerCityHolder = {7, u"Iron Guard"};
inline constexpr PeerCityCorps kPeerCityAttackers[] = {{12, u"Red Hawks"}, {15, u"Grey Foxes"}};
constexpr uint32_t kPeerCityTimes[][2] = {{5520, 5580}, {9840, 9900}};
}  // namespace kvtest
