#include "datakit/client/ClientKitItemIcons.h"

#include "datakit/client/ClientKitCanvas.h"

namespace datakit
{
namespace
{
// An upright sword, point up: blade with a darker edge, cross guard, grip and pommel.
void ItemSword(KitCanvas& sheet, int left)
{
    constexpr int side = kClientItemIconSide, mid = side / 2;
    sheet.Fill(left, 0, side, side, kClientSwordIconBack);
    sheet.Fill(left + mid - 1, 1, 2, 2, kClientSwordBladeColor);
    sheet.Fill(left + mid - 2, 3, 4, 12, kClientSwordBladeColor);
    sheet.Fill(left + mid + 1, 3, 1, 12, 0xFF9AA4B0u);
    sheet.Fill(left + mid - 7, 15, 14, 2, 0xFFD8B040u);
    sheet.Fill(left + mid - 1, 17, 2, 4, 0xFF6A4420u);
    sheet.Fill(left + mid - 2, 21, 4, 2, 0xFFD8B040u);
}

// A cape hanging from its clasp: narrow at the shoulders, wide at the hem, with two folds.
void ItemCape(KitCanvas& sheet, int left)
{
    constexpr int side = kClientItemIconSide, mid = side / 2;
    sheet.Fill(left, 0, side, side, kClientCapeIconBack);
    for (int y = 4; y < 22; ++y)
    {
        const int half = 3 + (y - 4) / 2;
        sheet.Fill(left + mid - half, y, 2 * half, 1, kClientCapeClothColor);
    }
    for (int y = 9; y < 22; ++y)
    {
        sheet.Fill(left + mid - 4 - (y - 9) / 4, y, 1, 1, 0xFF1C3C8Cu);
        sheet.Fill(left + mid + 3 + (y - 9) / 4, y, 1, 1, 0xFF1C3C8Cu);
    }
    sheet.Fill(left + mid - 4, 2, 8, 2, 0xFF1C3C8Cu);
    sheet.Fill(left + mid - 1, 2, 2, 3, 0xFFE8C040u);
}
// A round flask of red potion with a neck and a cork.
void ItemPotion(KitCanvas& sheet, int left)
{
    constexpr int side = kClientItemIconSide, mid = side / 2;
    sheet.Fill(left, 0, side, side, kClientPotionIconBack);
    for (int y = 9; y < 21; ++y)
    {
        const int half = y < 15 ? 3 + (y - 9) : 8 - (y - 15);
        sheet.Fill(left + mid - half, y, 2 * half, 1, kClientPotionColor);
    }
    sheet.Fill(left + mid - 2, 4, 4, 5, 0xFFE8E0D0u);
    sheet.Fill(left + mid - 2, 2, 4, 2, 0xFF8A5A30u);
    sheet.Fill(left + mid - 4, 11, 2, 2, 0xFFF0A0A0u);
}

// The four icons of the equipment pages' items on their grounds.
void ItemEquipIcons(KitCanvas& sheet)
{
    constexpr int side = kClientItemIconSide, mid = side / 2;
    for (const SKitEquipIcon& icon : kClientEquipIcons) sheet.Fill(icon.left, 0, side, side, icon.back);
    // A horse's head and neck, facing left, with its mane.
    const int horse = kClientEquipIcons[0].left;
    sheet.Fill(horse + 4, 5, 10, 6, 0xFF8A5A2Eu);
    sheet.Fill(horse + 10, 5, 6, 16, 0xFF8A5A2Eu);
    sheet.Fill(horse + 14, 3, 4, 16, 0xFF3A2414u);
    sheet.Fill(horse + 6, 7, 2, 2, 0xFF101010u);
    // A saddle: its seat over the girth and the stirrup.
    const int saddle = kClientEquipIcons[1].left;
    sheet.Fill(saddle + 3, 8, 18, 5, 0xFFA0602Au);
    sheet.Fill(saddle + 2, 6, 4, 4, 0xFFA0602Au);
    sheet.Fill(saddle + 18, 6, 4, 4, 0xFFA0602Au);
    sheet.Fill(saddle + mid - 1, 13, 2, 6, 0xFF5A3A1Au);
    sheet.Fill(saddle + mid - 3, 19, 6, 2, 0xFFC0C0C0u);
    // A drop of violet essence.
    const int drop = kClientEquipIcons[2].left;
    for (int y = 4; y < 21; ++y)
    {
        const int half = y < 12 ? (y - 4) / 2 + 1 : 6 - (y - 12) / 3;
        sheet.Fill(drop + mid - half, y, 2 * half, 1, 0xFFA040E0u);
    }
    sheet.Fill(drop + mid - 3, 12, 2, 3, 0xFFE0C0FFu);
    // A soldier soul: a blue flame over its ember.
    const int soul = kClientEquipIcons[3].left;
    for (int y = 3; y < 20; ++y)
    {
        const int half = (y - 3) / 3 + 1;
        sheet.Fill(soul + mid - half, y, 2 * half, 1, 0xFF40A0F0u);
    }
    sheet.Fill(soul + mid - 2, 12, 4, 7, 0xFFC0F0FFu);
    sheet.Fill(soul + mid - 5, 20, 10, 2, 0xFFE08030u);
}
}  // namespace

// A teammate's head and shoulders on the portrait's ground.
void TeammatePortrait(KitCanvas& sheet)
{
    constexpr int top = kClientTeammatePortraitTop, side = kClientTeammatePortraitSide, mid = side / 2;
    sheet.Fill(0, top, side, side, kClientTeammatePortraitBack);
    sheet.Fill(mid - 6, top + 5, 12, 13, 0xFFE8C8A0u);  // face
    sheet.Fill(mid - 7, top + 3, 14, 4, 0xFF3A2414u);   // hair
    sheet.Fill(mid - 4, top + 10, 2, 2, 0xFF202020u);   // eyes
    sheet.Fill(mid + 2, top + 10, 2, 2, 0xFF202020u);
    sheet.Fill(mid - 12, top + 21, 24, 11, 0xFF3060A0u);  // shoulders
}

vfix::IndexEntry ClientKitItemIconPicture()
{
    KitCanvas sheet(kClientItemIconSheetSide, kClientItemIconSheetSide);
    TeammatePortrait(sheet);
    ItemSword(sheet, kClientSwordIconLeft);
    ItemCape(sheet, kClientCapeIconLeft);
    ItemEquipIcons(sheet);
    ItemPotion(sheet, kClientPotionIconLeft);
    return {kClientItemIconPicture, "ItemIcons.png", sheet.Png()};
}
}  // namespace datakit
