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
    sheet.Fill(left + mid - 3, 5, 6, 16, kClientSwordBladeColor);
    sheet.Fill(left + mid - 2, 3, 4, 2, kClientSwordBladeColor);
    sheet.Fill(left + mid - 1, 2, 2, 1, kClientSwordBladeColor);
    sheet.Fill(left + mid + 2, 5, 1, 16, 0xFF9AA4B0u);
    sheet.Fill(left + mid - 9, 21, 18, 3, 0xFFD8B040u);
    sheet.Fill(left + mid - 2, 24, 4, 5, 0xFF6A4420u);
    sheet.Fill(left + mid - 3, 29, 6, 2, 0xFFD8B040u);
}

// A cape hanging from its clasp: narrow at the shoulders, wide at the hem, with two folds.
void ItemCape(KitCanvas& sheet, int left)
{
    constexpr int side = kClientItemIconSide, mid = side / 2;
    sheet.Fill(left, 0, side, side, kClientCapeIconBack);
    for (int y = 5; y < 29; ++y)
    {
        const int half = 5 + (y - 5) / 2;
        sheet.Fill(left + mid - half, y, 2 * half, 1, kClientCapeClothColor);
    }
    for (const int fold : {-5, 4})
        for (int y = 12; y < 29; ++y)
            sheet.Fill(left + mid + fold + (fold < 0 ? -(y - 12) / 4 : (y - 12) / 4), y, 1, 1, 0xFF1C3C8Cu);
    sheet.Fill(left + mid - 6, 3, 12, 3, 0xFF1C3C8Cu);
    sheet.Fill(left + mid - 2, 3, 4, 4, 0xFFE8C040u);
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
