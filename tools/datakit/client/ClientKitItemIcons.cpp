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
}  // namespace

vfix::IndexEntry ClientKitItemIconPicture()
{
    KitCanvas sheet(kClientItemIconSheetSide, kClientItemIconSheetSide);
    ItemSword(sheet, kClientSwordIconLeft);
    ItemCape(sheet, kClientCapeIconLeft);
    return {kClientItemIconPicture, "ItemIcons.png", sheet.Png()};
}
}  // namespace datakit
