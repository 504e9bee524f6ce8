#pragma once
// The cell search of item placement over an occupancy grid (cells [row][column], a cell is
// free when its value is 0 or less).

#include <algorithm>

#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

struct SPanelCell
{
    int nColumn = -1;
    int nRow = -1;
};

// The panel's width and height, held within the grid.
inline std::pair<int, int> PanelGridSize(int panel)
{
    return {std::min<int>(GetUIPanelWidth(panel), CKVOperatorMng::GRID_SIZE),
            std::min<int>(GetUIPanelHeight(panel), CKVOperatorMng::GRID_SIZE)};
}

// The first top-left cell in row-major order at which a w x h rectangle lies within the
// W x H panel on free cells only; false when there is none.
inline bool FindFreePanelCell(const CKVOperatorMng::PanelGrid& grid, int W, int H, int w, int h, SPanelCell& out)
{
    if (w < 0 || h < 0) return false;
    for (int r = 0; r + h <= H; ++r)
    {
        for (int c = 0; c + w <= W; ++c)
        {
            if (grid[r][c] > 0) continue;
            bool free = true;
            for (int y = r; free && y < r + h; ++y)
                for (int x = c; x < c + w; ++x)
                    if (grid[y][x] > 0)
                    {
                        free = false;
                        break;
                    }
            if (!free) continue;
            out = {c, r};
            return true;
        }
    }
    return false;
}

// Marks the rectangle taken.
inline void MarkPanelCells(CKVOperatorMng::PanelGrid& grid, const SPanelCell& at, int w, int h)
{
    for (int y = at.nRow; y < at.nRow + h && y < CKVOperatorMng::GRID_SIZE; ++y)
        for (int x = at.nColumn; x < at.nColumn + w && x < CKVOperatorMng::GRID_SIZE; ++x) grid[y][x] = 1;
}
