// Free space in the bag grids: how many of an item still fit, and whether one more does.

#include <algorithm>
#include <cstring>

#include "objects/playerdata/ItemExcelData.h"
#include "objects/playerdata/PlayerData.h"

namespace
{
constexpr int kGridCols = 10;
constexpr int kGridRows = 6;
constexpr DWORD kSpaceNoID = 0xFFFFFFFFu;
constexpr int kSpacePages[] = {1, 16, 17, 18, 32};

SPDItem* SpaceItemAt(const CPointerArray& list, DWORD i)
{
    return static_cast<SPDItem*>(list.GetPointer(i));
}

struct SBagGrid
{
    bool used[kGridRows][kGridCols] = {};

    void Mark(int x, int y, int width, int height)
    {
        for (int r = y; r < y + height; ++r)
            for (int c = x; c < x + width; ++c)
                if (r >= 0 && r < kGridRows && c >= 0 && c < kGridCols) used[r][c] = true;
    }
    // Whether the rectangle lies inside the grid and is free.
    bool Free(int x, int y, int width, int height) const
    {
        if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > kGridCols || y + height > kGridRows)
            return false;
        for (int r = y; r < y + height; ++r)
            for (int c = x; c < x + width; ++c)
                if (used[r][c]) return false;
        return true;
    }
    void MarkAll(const CPointerArray& list)
    {
        for (DWORD i = 0; i < list.GetLength(); ++i)
        {
            const SPDItem* item = SpaceItemAt(list, i);
            if (!item || item->GetExcelID() == kSpaceNoID) continue;
            int height = 0;
            int width = 0;
            item->GetCubage(height, width);
            Mark(item->GetConstCurPos().byX, item->GetConstCurPos().byY, width, height);
        }
    }
    bool AnyFree(int width, int height) const
    {
        for (int r = 0; r + height <= kGridRows; ++r)
            for (int c = 0; c + width <= kGridCols; ++c)
                if (Free(c, r, width, height)) return true;
        return false;
    }
};
}  // namespace

int CPlayerData::GetBagPagesInHand(int pages[5]) const
{
    int count = 1;
    if (m_byNumBagInHand >= 2) count = 2;
    if (m_byNumBagInHand >= 3) count = 3;
    if (m_byNumBagInHand >= 4) count = 4;
    if (m_byNumBagInHand >= 5) count = 5;
    std::memcpy(pages, kSpacePages, sizeof(int) * static_cast<size_t>(count));
    return count;
}

unsigned CPlayerData::ComputeNumPosInBag(int panel, DWORD excelID, int stackable, int perCell)
{
    CPointerArray list;
    list.Build(128, 1, 128, 128, 0);
    GetPDItemPanel(panel, &list);
    int64_t sum = 0;
    if (stackable)
    {
        for (DWORD i = 0; i < list.GetLength(); ++i)
        {
            const SPDItem* item = SpaceItemAt(list, i);
            if (item && item->GetExcelID() == excelID) sum += perCell - item->GetContain();
        }
    }
    SBagGrid grid;
    grid.MarkAll(list);
    int height = 0;
    int width = 0;
    GetCubageBySizeClass(GetItemExcelDataInt(excelID, 20), height, width);
    // A footprint of no size fits nowhere.
    for (int r = 0; r + height <= kGridRows && height > 0; ++r)
        for (int c = 0; c + width <= kGridCols && width > 0; ++c)
        {
            if (!grid.Free(c, r, width, height)) continue;
            sum += perCell;
            grid.Mark(c, r, width, height);
        }
    return static_cast<unsigned>(sum);
}

int CPlayerData::CanPutItemNum(DWORD excelID)
{
    if (excelID == kSpaceNoID) return 0;
    const int notStackable = GetItemExcelDataInt(excelID, 27);
    const int perCell = notStackable ? 1 : GetItemExcelDataInt(excelID, 33);
    const int stackable = notStackable == 0 ? 1 : 0;
    if ((GetItemExcelDataInt(excelID, 21) & 3) == 3)
        return static_cast<int>(ComputeNumPosInBag(2, excelID, stackable, perCell));
    int pages[5];
    const int count = GetBagPagesInHand(pages);
    unsigned sum = 0;
    for (int i = 0; i < count; ++i) sum += ComputeNumPosInBag(pages[i], excelID, stackable, perCell);
    return static_cast<int>(sum);
}

int CPlayerData::ComputeCanPickUpPDItem(int panel, DWORD excelID, int width, int height)
{
    if (GetItemExcelDataInt(excelID, 34) == 1) return 1;
    CPointerArray list;
    GetPDItemPanel(panel, &list);
    if (GetItemExcelDataInt(excelID, 27) == 0)
    {
        const int limit = GetItemExcelDataInt(excelID, 33);
        for (DWORD i = 0; i < list.GetLength(); ++i)
        {
            const SPDItem* item = SpaceItemAt(list, i);
            if (item && item->GetExcelID() == excelID && item->GetContain() < limit) return 1;
        }
    }
    SBagGrid grid;
    grid.MarkAll(list);
    return grid.AnyFree(width, height) ? 1 : 0;
}

int CPlayerData::IsCanPickUpPDItem(DWORD excelID, int special, int width, int height)
{
    if (special) return ComputeCanPickUpPDItem(2, excelID, width, height);
    int pages[5];
    const int count = GetBagPagesInHand(pages);
    for (int i = 0; i < count; ++i)
        if (ComputeCanPickUpPDItem(pages[i], excelID, width, height) == 1) return 1;
    return 0;
}

int CPlayerData::ComputeCanPutPDItemInPanel(int panel, int width, int height)
{
    CPointerArray list;
    GetPDItemPanel(panel, &list);
    SBagGrid grid;
    grid.MarkAll(list);
    return grid.AnyFree(width, height) ? 1 : 0;
}

int CPlayerData::FindFreeCellInPanel(int panel, int width, int height, int& x, int& y)
{
    CPointerArray list;
    GetPDItemPanel(panel, &list);
    // Every item takes at least its own cell, whatever size its table row gives.
    SBagGrid grid;
    for (DWORD i = 0; i < list.GetLength(); ++i)
    {
        const SPDItem* item = SpaceItemAt(list, i);
        if (!item || item->GetExcelID() == kSpaceNoID) continue;
        int h = 0;
        int w = 0;
        item->GetCubage(h, w);
        grid.Mark(item->GetConstCurPos().byX, item->GetConstCurPos().byY, std::max(w, 1), std::max(h, 1));
    }
    for (int r = 0; r + height <= kGridRows; ++r)
        for (int c = 0; c + width <= kGridCols; ++c)
            if (grid.Free(c, r, width, height))
            {
                x = c;
                y = r;
                return 1;
            }
    return 0;
}

int CPlayerData::ComputeCanPutPDItemInPanelEx(int width, int height)
{
    int pages[5];
    const int count = GetBagPagesInHand(pages);
    for (int i = 0; i < count; ++i)
        if (ComputeCanPutPDItemInPanel(pages[i], width, height) == 1) return 1;
    return 0;
}
