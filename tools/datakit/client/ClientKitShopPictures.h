#pragma once
// The pictures of the game shop's and the star windows' layouts: the goods' icons (the jade
// sword on green and the ruby on grey, one cell each of one picture, as the item icons), the QR
// recharge tab's card and the backgrounds of star divination and the star-soul plate, which
// show a frame where each of their cells lies (an empty cell shows no picture of its own).

#include <cstdint>
#include <vector>

#include "vantor_fixtures/FixtureFile.h"
#include "win32/types.h"

namespace datakit
{
// The pictures of the UI texture index that the layout tables name (pic=).
inline constexpr DWORD kClientScanCodePicture = 940;
inline constexpr DWORD kClientLookStarBackPicture = 941;
inline constexpr DWORD kClientStarPlateBackPicture = 942;
// The goods' icons: the picture (also in the skin texture index) and the left of each cell in
// its top row; the colours their middles show.
inline constexpr DWORD kClientShopIconPicture = 943;
inline constexpr int kClientJadeSwordIconLeft = 0;
inline constexpr int kClientRubyIconLeft = 24;
inline constexpr uint32_t kClientJadeSwordIconBack = 0xFF1E4A30u;
inline constexpr uint32_t kClientJadeBladeColor = 0xFF6CE0A0u;
inline constexpr uint32_t kClientRubyIconBack = 0xFF3C3C44u;
inline constexpr uint32_t kClientRubyColor = 0xFFD81E3Cu;
// The forge's fine sword (three jade swords merged), a cell of the same picture: a silver blade on purple.
inline constexpr int kClientFineSwordIconLeft = 48;
inline constexpr uint32_t kClientFineSwordIconBack = 0xFF4A2A5Au;
// The QR card's light ground and the cells' frames of the two star windows.
inline constexpr uint32_t kClientScanCodeBack = 0xFFF0F0F0u;
inline constexpr uint32_t kClientStarCellColor = 0xFF2A3648u;

// The goods' icon picture alone, and every picture above (the icons among them).
vfix::IndexEntry ClientKitShopIconPicture();
std::vector<vfix::IndexEntry> ClientKitShopPictures();
}  // namespace datakit
