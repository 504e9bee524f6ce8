#pragma once
// The goods of an NPC shop: SShopGoods (one goods entry of the "SellItems" table), SShopPage
// (a page of goods laid out in a grid of cells) and the shop's pages loaded by shop id, with
// the goods' prices and icons.

#include <cstdint>
#include <vector>

#include "win32/types.h"

struct UI_ITEM_TOOTIPS_DESC;

struct SShopGoods
{
    int nRow = -1;  // SellItems row
    uint32_t dwItemID = 0xFFFFFFFFu;
    DWORD dwIconID = 0xFFFFFFFFu;   // the small icon of the item's shape
    int nUIType = 0;                // GetUIItemTypeByID
    int nSuitID = 0;                // item-table column 17
    uint32_t dwStack = 0;           // item-table column 32
    int x = -1, y = -1;             // the goods' cell in the page
    int nWidth = -1, nHeight = -1;  // in cells
    uint32_t dwEffectMask = 0;      // rewritten by the goods tooltip

    // The goods tooltip (flags 0x01, 0x08 and 0x10 as the item tooltip's); it clears the
    // descriptor first and rewrites the effect mask.
    void BuildGoodsTooltip(UI_ITEM_TOOTIPS_DESC* desc, int flags, int unused);
};

struct SShopPage
{
    const char16_t* pCaption = nullptr;
    int nColumns = 0;
    int nRows = 0;
    int nUsedRows = 0;            // one more than the lowest row holding goods
    std::vector<uint32_t> cells;  // row-major goods index, 0xFFFFFFFF free
    std::vector<SShopGoods> goods;

    void Init(uint32_t captionText, int columns, int rows);
    // 1 when the row's goods was added and placed.
    int AddGoods(int row);
    // Places goods `index` at the first wholly free block, scanning rows from the top; 1/0.
    int PlaceGoods(int index);
    SShopGoods* GetGoods(int index);
    uint32_t CellAt(int column, int row) const;
};

struct SShopInfo
{
    const char16_t* pCaption = nullptr;
    std::vector<SShopPage> pages;
};

// Width and height in cells of an item-table size code (column 20).
void GoodsSizeOfCode(int code, int& width, int& height);
// Loads the pages of a shop id: 1 on success, 0 for a shop id below 1, no texts, no pages or
// no rows of the shop.
int LoadShopPages(SShopInfo& shop, uint32_t shopId, const uint32_t* texts, int pageCount);
// The money price: SellItems column 19 times the price factor through KVD_CalcItemMoney.
int GetGoodsPrice(const SShopGoods& goods);
// The points price: SellItems column 25, 1 when missing.
int GetGoodsPointsPrice(const SShopGoods& goods);
// 1 when the goods' icon and its texture exist; the texture and the icon's rectangle.
int GetGoodsIconTexture(const SShopGoods& goods, DWORD& texture, float& u, float& v, float& width, float& height);
// The small icon of an item id: 0 for an id below 1, a missing shape or icon.
int GetItemIconRect(int32_t itemId, DWORD& texture, float& u, float& v, float& width, float& height);
