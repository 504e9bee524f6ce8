#pragma once
// The bag items' icons: one picture of the UI texture index (and of the skin texture index the
// actor resources load) whose top row of cells holds the sword's icon (an upright sword on
// slate), the cape's (a blue cape with a gold clasp on dark green) and the potion's (a red
// flask on sand); the icon library's records cut them from it.

#include <cstdint>

#include "vantor_fixtures/FixtureFile.h"
#include "win32/types.h"

namespace datakit
{
// The picture, 256 pixels a side as the windows read every icon's texture, and its cells: one
// grid cell of the bag (24 pixels) each, as an item one cell large.
inline constexpr DWORD kClientItemIconPicture = 902;
inline constexpr int kClientItemIconSheetSide = 256;
inline constexpr int kClientItemIconSide = 24;
// The left of each icon's cell in the picture's top row.
inline constexpr int kClientSwordIconLeft = 0;
inline constexpr int kClientCapeIconLeft = kClientItemIconSide;
inline constexpr int kClientPotionIconLeft = 6 * kClientItemIconSide;
// The grounds of the two icons and the colours their middles show: the sword's blade and the
// cape's cloth.
inline constexpr uint32_t kClientSwordIconBack = 0xFF3A4450u;
inline constexpr uint32_t kClientCapeIconBack = 0xFF24402Cu;
inline constexpr uint32_t kClientSwordBladeColor = 0xFFE0E6EEu;
inline constexpr uint32_t kClientCapeClothColor = 0xFF2858C8u;
inline constexpr uint32_t kClientPotionIconBack = 0xFF6A5A3Cu;
inline constexpr uint32_t kClientPotionColor = 0xFFD02830u;
// The teammate panel's portrait, one head for every profession and variant: a cell of the sheet
// below the item icons, at (0, kClientTeammatePortraitTop), of the side the panel draws.
inline constexpr int kClientTeammatePortraitTop = 64;
inline constexpr int kClientTeammatePortraitSide = 32;
inline constexpr uint32_t kClientTeammatePortraitBack = 0xFF5A4630u;
inline constexpr DWORD kClientTeammatePortraitIcons[] = {397, 398, 399, 305, 306, 307, 299, 300,
                                                         301, 302, 303, 304, 416, 417, 418};

// The icons of the equipment window's pages and the forge (the items of kKitEquipItems, DataKit.h), in the same
// row after the cape's: a brown horse's head, a saddle, a violet essence drop and a soldier soul's blue flame,
// each on a ground of its own. Each item's shape (its number in kKitEquipItems) names its icon.
struct SKitEquipIcon
{
    DWORD shape;
    DWORD icon;
    int left;
    uint32_t back;
};
inline constexpr SKitEquipIcon kClientEquipIcons[] = {
    {3, 7, 2 * kClientItemIconSide, 0xFF3C5A2Eu},
    {4, 8, 3 * kClientItemIconSide, 0xFF4A3A2Au},
    {5, 9, 4 * kClientItemIconSide, 0xFF2A2A44u},
    {6, 10, 5 * kClientItemIconSide, 0xFF183C64u},
};

// The picture, for the UI and skin texture indexes.
vfix::IndexEntry ClientKitItemIconPicture();
}  // namespace datakit
