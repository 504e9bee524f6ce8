#pragma once
// The skills' icons: one picture of the UI texture index whose top row of cells holds the plain
// attack's icon (a sword on red) and its grey face, then the other skills' icon (a star on blue)
// and its grey face; the icon library's records cut them from it by the ids the skill unit rows
// name.

#include <cstdint>
#include <vector>

#include "vantor_fixtures/FixtureFile.h"
#include "win32/types.h"

namespace datakit
{
// The picture, 256 pixels a side as the windows read every icon's texture, and its cells.
inline constexpr DWORD kClientSkillIconPicture = 901;
inline constexpr int kClientSkillIconSheetSide = 256;
inline constexpr int kClientSkillIconSide = 32;
// The grounds behind the plain attack's sword and the other skills' star.
inline constexpr uint32_t kClientAttackIconBack = 0xFF8C2A1Cu;
inline constexpr uint32_t kClientSkillIconBack = 0xFF1C4A8Cu;

// An icon of the library: its id and the left of its cell in the picture's top row.
struct SKitSkillIcon
{
    DWORD id;
    int u;
};

// The four icons: the attack's, its grey face, the other skills', its grey face.
std::vector<SKitSkillIcon> ClientKitSkillIcons();
// The picture, for the UI texture index.
vfix::IndexEntry ClientKitSkillIconPicture();
}  // namespace datakit
