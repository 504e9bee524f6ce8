#include "datakit/client/ClientKitSkillIcons.h"

#include "datakit/DataKit.h"
#include "datakit/client/ClientKitCanvas.h"

namespace datakit
{
namespace
{
// The grey of a colour: its three channels at their mean.
uint32_t Grey(uint32_t color)
{
    const uint32_t mean = ((color >> 16 & 0xFF) + (color >> 8 & 0xFF) + (color & 0xFF)) / 3;
    return (color & 0xFF000000u) | mean << 16 | mean << 8 | mean;
}

// A sword from the cell's lower left to its upper right: blade, cross guard and grip.
void Sword(KitCanvas& sheet, int left, bool grey)
{
    const auto c = [grey](uint32_t color) { return grey ? Grey(color) : color; };
    sheet.Fill(left, 0, kClientSkillIconSide, kClientSkillIconSide, c(kClientAttackIconBack));
    for (int i = 0; i < 18; ++i) sheet.Fill(left + 11 + i, 20 - i, 3, 3, c(0xFFE0E4ECu));
    for (int i = 0; i < 9; ++i) sheet.Fill(left + 6 + i, 17 + i, 2, 2, c(0xFFD8B040u));
    for (int i = 0; i < 6; ++i) sheet.Fill(left + 4 + i, 27 - i, 2, 2, c(0xFF5A3A1Au));
}

// A four-pointed star in the cell's middle.
void Star(KitCanvas& sheet, int left, bool grey)
{
    const auto c = [grey](uint32_t color) { return grey ? Grey(color) : color; };
    sheet.Fill(left, 0, kClientSkillIconSide, kClientSkillIconSide, c(kClientSkillIconBack));
    constexpr int mid = kClientSkillIconSide / 2;
    for (int r = 0; r < 12; ++r)
    {
        const int half = (12 - r) / 3;
        sheet.Fill(left + mid - half, mid - r - 1, 2 * half + 1, 1, c(0xFFF0D040u));
        sheet.Fill(left + mid - half, mid + r, 2 * half + 1, 1, c(0xFFF0D040u));
        sheet.Fill(left + mid - r - 1, mid - half, 1, 2 * half + 1, c(0xFFF0D040u));
        sheet.Fill(left + mid + r, mid - half, 1, 2 * half + 1, c(0xFFF0D040u));
    }
}
}  // namespace

std::vector<SKitSkillIcon> ClientKitSkillIcons()
{
    constexpr int side = kClientSkillIconSide;
    return {{kKitAttackIconID, 0},
            {kKitAttackGreyIconID, side},
            {kKitSkillIconID, 2 * side},
            {kKitSkillGreyIconID, 3 * side}};
}

vfix::IndexEntry ClientKitSkillIconPicture()
{
    KitCanvas sheet(kClientSkillIconSheetSide, kClientSkillIconSheetSide);
    constexpr int side = kClientSkillIconSide;
    Sword(sheet, 0, false);
    Sword(sheet, side, true);
    Star(sheet, 2 * side, false);
    Star(sheet, 3 * side, true);
    return {kClientSkillIconPicture, "SkillIcons.png", sheet.Png()};
}
}  // namespace datakit
