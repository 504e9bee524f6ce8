#include "datakit/client/ClientKitShopPictures.h"

#include <algorithm>
#include <string>

#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitCanvas.h"
#include "datakit/client/ClientKitItemIcons.h"
#include "datakit/client/ClientKitLayoutTable.h"

namespace datakit
{
namespace
{
// A sword, point up, with a jade blade.
void ShopJadeSword(KitCanvas& sheet, int left)
{
    constexpr int side = kClientItemIconSide, mid = side / 2;
    sheet.Fill(left, 0, side, side, kClientJadeSwordIconBack);
    sheet.Fill(left + mid - 2, 2, 4, 13, kClientJadeBladeColor);
    sheet.Fill(left + mid - 7, 15, 14, 2, 0xFFD8B040u);
    sheet.Fill(left + mid - 1, 17, 2, 4, 0xFF6A4420u);
    sheet.Fill(left + mid - 2, 21, 4, 2, 0xFFD8B040u);
}

// The fine sword: point up, a broad silver blade and a golden guard on purple.
void ShopFineSword(KitCanvas& sheet, int left)
{
    constexpr int side = kClientItemIconSide, mid = side / 2;
    sheet.Fill(left, 0, side, side, kClientFineSwordIconBack);
    sheet.Fill(left + mid - 3, 2, 6, 13, 0xFFE0E4F0u);
    sheet.Fill(left + mid - 8, 15, 16, 2, 0xFFE8C040u);
    sheet.Fill(left + mid - 1, 17, 2, 4, 0xFF6A4420u);
    sheet.Fill(left + mid - 2, 21, 4, 2, 0xFFE8C040u);
}

// A cut ruby: a red diamond with a light facet.
void ShopRuby(KitCanvas& sheet, int left)
{
    constexpr int side = kClientItemIconSide, mid = side / 2;
    sheet.Fill(left, 0, side, side, kClientRubyIconBack);
    for (int y = 3; y < 21; ++y)
    {
        const int half = y < 12 ? y - 2 : 20 - y;
        sheet.Fill(left + mid - half, y, 2 * half, 1, kClientRubyColor);
    }
    sheet.Fill(left + mid - 3, 7, 3, 3, 0xFFF8A0B0u);
}

// A dialog's background of the dialog colour with a framed cell under each of its controls
// first to last (the dialog as the kit's tables lay it out).
vfix::IndexEntry ShopCellBack(DWORD id, const char* name, const char* layout, int first, int last)
{
    for (const SKitLayout& l : ClientKitTableLayouts())
    {
        if (l.name != layout) continue;
        KitCanvas canvas(static_cast<uint32_t>(l.width), static_cast<uint32_t>(l.height), kClientDialogColor);
        for (const SKitPlace& c : l.places)
        {
            if (c.id < first || c.id > last) continue;
            canvas.Fill(c.x - 2, c.y - 2, c.w + 4, c.h + 4, 0xFF6A86A8u);
            canvas.Fill(c.x, c.y, c.w, c.h, kClientStarCellColor);
        }
        return {id, name, canvas.Png()};
    }
    return {id, name, KitCanvas(8, 8, kClientDialogColor).Png()};
}

// The QR card: a light ground with the code's three finder squares and a pattern of modules,
// a caption over it.
vfix::IndexEntry ShopScanCode()
{
    constexpr int w = 260, h = 300, module = 8, modules = 25, left = (w - module * modules) / 2, top = 60;
    KitCanvas canvas(w, h, kClientScanCodeBack);
    canvas.Text(40, 24, "SCAN TO RECHARGE", 0xFF202020u, 1);
    const auto block = [&](int mx, int my)
    { canvas.Fill(left + mx * module, top + my * module, module, module, 0xFF000000u); };
    for (int my = 0; my < modules; ++my)
        for (int mx = 0; mx < modules; ++mx)
        {
            const auto finder = [&](int fx, int fy)
            {
                const int dx = mx - fx, dy = my - fy;
                if (dx < 0 || dy < 0 || dx > 6 || dy > 6) return -1;
                const int ring = std::min(std::min(dx, dy), std::min(6 - dx, 6 - dy));
                return ring == 1 ? 0 : 1;
            };
            int f = finder(0, 0);
            if (f < 0) f = finder(modules - 7, 0);
            if (f < 0) f = finder(0, modules - 7);
            if (f == 1 || (f < 0 && ((mx * 7 + my * 13 + mx * my) % 5 < 2))) block(mx, my);
        }
    return {kClientScanCodePicture, "ScanCode.png", canvas.Png()};
}
}  // namespace

vfix::IndexEntry ClientKitShopIconPicture()
{
    KitCanvas sheet(kClientItemIconSheetSide, kClientItemIconSheetSide);
    ShopJadeSword(sheet, kClientJadeSwordIconLeft);
    ShopRuby(sheet, kClientRubyIconLeft);
    ShopFineSword(sheet, kClientFineSwordIconLeft);
    return {kClientShopIconPicture, "ShopIcons.png", sheet.Png()};
}

std::vector<vfix::IndexEntry> ClientKitShopPictures()
{
    return {ShopScanCode(), ShopCellBack(kClientLookStarBackPicture, "LookStarBack.png", "LookStarDlg", 3, 13),
            ShopCellBack(kClientStarPlateBackPicture, "StarPlateBack.png", "StarPlateDlg", 43, 76),
            ClientKitShopIconPicture()};
}
}  // namespace datakit
