#pragma once
// What the loopback game server keeps for the corps and hireling windows (game_server_corps.cpp):
// the one corps of its world, led by the other player, and the player's bodyguard with its charm.

#include <cstdint>

namespace kvtest
{
// The corps: its id, name, camp, its one title and its notice.
constexpr uint32_t kPeerCorpsID = 7;
inline constexpr char16_t kPeerCorpsName[] = u"Iron Wolves";
// Its country, that of its members: the first.
constexpr uint16_t kPeerCorpsCountry = 0;
inline constexpr char16_t kPeerCorpsTitle[] = u"Standard";
inline constexpr char16_t kPeerCorpsNoticeText[] = u"Welcome to the Iron Wolves. We meet at the camp at dusk.";
// The corps password a member gives to leave.
inline constexpr char kPeerCorpsPassword[] = "secret";

// The bodyguard: its charm in the first slot of the bodyguard panel (a bodyguard charm's item
// id, its object id), its unit, its level and its name.
constexpr uint8_t kPeerGuardPanel = 22;
constexpr uint32_t kPeerCharmExcelID = 440592;
constexpr uint32_t kPeerCharmKVID = 0x50101u;
constexpr uint32_t kPeerGuardCRID = 0x10101u;
constexpr uint8_t kPeerGuardLevel = 10;
inline constexpr char16_t kPeerGuardName[] = u"Brann";
}  // namespace kvtest
