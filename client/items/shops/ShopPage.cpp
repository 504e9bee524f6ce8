#include "client/items/shops/ShopPage.h"

#include <algorithm>

#include "base/log/ErrorReport.h"
#include "client/common/ClientAccessors.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "system/actor/libs/IconLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/SysGlobals.h"
#include "vantor/TextureMng.h"

namespace
{
constexpr uint32_t kFreeCell = 0xFFFFFFFFu;
constexpr int kShopMaxRows = 512;
constexpr int kShopColumns = 12;
constexpr int kShopRows = 64;

int SellInt(int row, int col, int def)
{
    int v = def;
    g_NpcSellItemsTable.GetIntValue(row, col, v, def);
    return v;
}

}  // namespace

void GoodsSizeOfCode(int code, int& width, int& height)
{
    switch (code)
    {
        case -1:
            width = 0, height = 0;
            break;
        case 1:
            width = 1, height = 2;
            break;
        case 2:
            width = 1, height = 3;
            break;
        case 3:
            width = 1, height = 4;
            break;
        case 4:
            width = 2, height = 1;
            break;
        case 5:
            width = 2, height = 2;
            break;
        case 6:
            width = 2, height = 3;
            break;
        case 7:
            width = 2, height = 4;
            break;
        default:
            width = 1, height = 1;
            break;
    }
}

void SShopPage::Init(uint32_t captionText, int columns, int rows)
{
    pCaption = Quillet_GetStringW(captionText);
    nColumns = std::max(columns, 0);
    nRows = std::max(rows, 0);
    nUsedRows = 0;
    cells.assign(static_cast<size_t>(nColumns) * static_cast<size_t>(nRows), kFreeCell);
    goods.clear();
}

uint32_t SShopPage::CellAt(int column, int row) const
{
    if (column < 0 || row < 0 || column >= nColumns || row >= nRows) return kFreeCell;
    return cells[static_cast<size_t>(row) * nColumns + column];
}

SShopGoods* SShopPage::GetGoods(int index)
{
    return index >= 0 && index < static_cast<int>(goods.size()) ? &goods[index] : nullptr;
}

int SShopPage::AddGoods(int row)
{
    SShopGoods g;
    g.nRow = row;
    g.dwItemID = static_cast<uint32_t>(SellInt(row, 2, -1));
    const auto id = static_cast<int32_t>(g.dwItemID);
    g.nSuitID = GetItemExcelDataInt(id, 17, 0);
    g.nUIType = GetUIItemTypeByID(id);
    g.dwStack = GetItemExcelDataDWORD(id, 32, 0);
    const SItemShape* shape = GetItemIdShape(id);
    if (!shape) return 0;
    g.dwIconID = shape->GetIconID();
    GoodsSizeOfCode(GetItemExcelDataInt(id, 20, 0), g.nWidth, g.nHeight);
    goods.push_back(g);
    if (PlaceGoods(static_cast<int>(goods.size()) - 1)) return 1;
    goods.pop_back();
    return 0;
}

int SShopPage::PlaceGoods(int index)
{
    SShopGoods* g = GetGoods(index);
    if (!g || cells.empty()) return 0;
    for (int row = 0; row < nRows; ++row)
    {
        for (int col = 0; col < nColumns; ++col)
        {
            if (g->nWidth <= 0 || g->nHeight <= 0)
            {
                // No cells of its own: the first free cell.
                if (CellAt(col, row) != kFreeCell) continue;
                g->x = col;
                g->y = row;
                nUsedRows = std::max(nUsedRows, row + 1);
                return 1;
            }
            if (col + g->nWidth > nColumns || row + g->nHeight > nRows) continue;
            bool free = true;
            for (int dy = 0; dy < g->nHeight && free; ++dy)
                for (int dx = 0; dx < g->nWidth && free; ++dx) free = CellAt(col + dx, row + dy) == kFreeCell;
            if (!free) continue;
            for (int dy = 0; dy < g->nHeight; ++dy)
                for (int dx = 0; dx < g->nWidth; ++dx)
                    cells[static_cast<size_t>(row + dy) * nColumns + col + dx] = static_cast<uint32_t>(index);
            g->x = col;
            g->y = row;
            nUsedRows = std::max(nUsedRows, row + g->nHeight);
            return 1;
        }
    }
    return 0;
}

int LoadShopPages(SShopInfo& shop, uint32_t shopId, const uint32_t* texts, int pageCount)
{
    if (shopId < 1 || !texts || pageCount < 1) return 0;
    shop.pCaption = Quillet_GetStringW(texts[0]);
    shop.pages.clear();
    shop.pages.reserve(static_cast<size_t>(pageCount));
    std::vector<int> rows;
    const int total = static_cast<int>(g_NpcSellItemsTable.GetMaxLn());
    for (int r = 0; r < total && static_cast<int>(rows.size()) < kShopMaxRows; ++r)
        if (SellInt(r, 0, -1) == static_cast<int>(shopId)) rows.push_back(r);
    if (rows.empty()) return 0;
    int runPage = 0;
    bool first = true;
    for (int r : rows)
    {
        const int pageNumber = SellInt(r, 1, -1);
        if (first || pageNumber != runPage)
        {
            if (static_cast<int>(shop.pages.size()) >= pageCount)
            {
                OutputWarning(0x50010003u, __FILE__, __LINE__,
                              "The page's num of Npc sells item is Overflow : PageIndex - %d",
                              static_cast<int>(shopId));
                return 1;
            }
            first = false;
            runPage = pageNumber;
            shop.pages.emplace_back();
            shop.pages.back().Init(texts[shop.pages.size()], kShopColumns, kShopRows);
        }
        if (!shop.pages.back().AddGoods(r))
            OutputWarning(0x50010002u, __FILE__, __LINE__, "The item of Npc sells isn't found : Line - %d", r);
    }
    return 1;
}

int GetGoodsPrice(const SShopGoods& goods)
{
    float factor = 1.0f;
    g_NpcSellItemsTable.GetFloatValue(goods.nRow, 19, factor, 1.0f);
    CPlayerData* data = CPlayerData::GetPlayerData();
    const float product = factor * (data ? data->GetNpcTradePricePara() : 1.0f);
    if (product < 0) return 0;
    return KVD_CalcItemMoney(goods.dwItemID, goods.dwEffectMask, 1, 1, 1, 1, product, 0);
}

int GetGoodsPointsPrice(const SShopGoods& goods)
{
    const int points = SellInt(goods.nRow, 25, -1);
    return points == -1 ? 1 : points;
}

int GetGoodsIconTexture(const SShopGoods& goods, DWORD& texture, float& u, float& v, float& width, float& height)
{
    CIconLib* icons = CIconLib::GetIconLib();
    const SIcon* icon = icons ? icons->GetSafeIcon(goods.dwIconID) : nullptr;
    CTextureMng* textures = g_SysGobals.pUITexMng;
    if (!icon || !textures || !textures->GetItem(icon->GetTextureID())) return 0;
    texture = icon->GetTextureID();
    u = icon->GetU();
    v = icon->GetV();
    width = icon->GetW();
    height = icon->GetH();
    return 1;
}

int GetItemIconRect(int32_t itemId, DWORD& texture, float& u, float& v, float& width, float& height)
{
    if (itemId < 1) return 0;
    const SIcon* icon = GetItemIdIcon(itemId);
    if (!icon) return 0;
    texture = icon->GetTextureID();
    u = icon->GetU();
    v = icon->GetV();
    width = icon->GetW();
    height = icon->GetH();
    return 1;
}
