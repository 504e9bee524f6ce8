#pragma once
// The client kit's portraits: the player's, which the player state and the character window cut
// from the portrait texture index (Gfx/Portrait.idx) by the portrait id of the player's unit,
// and the picture the selected target's window shows in its frame (a picture of the UI texture
// index that the window's layout draws).

#include <cstdint>
#include <vector>

#include "vantor_fixtures/FixtureFile.h"
#include "win32/types.h"

namespace datakit
{
// The portrait id the loopback peer gives its characters, and the size the windows cut.
inline constexpr DWORD kClientPortraitID = 0;
inline constexpr int kClientPortraitWidth = 45;
inline constexpr int kClientPortraitHeight = 70;
// The portrait's background, behind a head and shoulders.
inline constexpr uint32_t kClientPortraitBack = 0xFF284060u;

// The target window's picture: a sight on a dark ground, the same for every unit, a square of the side.
inline constexpr DWORD kClientTargetPicture = 900;
inline constexpr int kClientTargetPictureSide = 44;
inline constexpr uint32_t kClientTargetPictureBack = 0xFF302820u;

// The portrait texture index's pictures: the fixture texture and the player's portrait.
std::vector<vfix::IndexEntry> ClientKitPortraits();
// The target window's picture, for the UI texture index.
vfix::IndexEntry ClientKitTargetPicture();
}  // namespace datakit
