#pragma once
// The other player the loopback game server puts near the player's unit at each entry into the
// world: a second character of another account, "Rowan", standing five steps to the right of
// the entering place in the player's camp. The windows that act on another player (trade,
// stalls, the other player's view, proposals, friends) take it as their partner.

#include <cstdint>
#include <string>
#include <vector>

#include "testing/loopback_peer.h"

namespace kvtest
{
constexpr uint32_t kPeerOtherCRID = 0x10001u;
constexpr float kPeerOtherX = kPeerEnterX + 5.0f;
constexpr float kPeerOtherZ = kPeerEnterZ;
// Its character and global ids (past the account's own places).
constexpr uint32_t kPeerOtherCharacterID = 150;
constexpr uint32_t kPeerOtherGlobalID = 250;
inline constexpr char16_t kPeerOtherName[] = u"Rowan";
// Its profession as the windows that list it give it (friends, corps members, its look).
constexpr uint32_t kPeerOtherProfession = 1;

// Its 275-byte summary record: "Rowan", scene 1, level 12, profession 0, age 24, its ids, the
// four attributes 10.
std::vector<uint8_t> PeerOtherCharacterRecord();
// The object-enters-view message 12102 of its unit: a unit (kind 1), newly born, its CRID, the
// player's Excel id and the soldier record of its character at (kPeerOtherX, kPeerOtherZ).
std::vector<uint8_t> PeerOtherPlayerEnterViewPack();
}  // namespace kvtest
