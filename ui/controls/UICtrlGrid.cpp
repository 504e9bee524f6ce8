#include "ui/controls/UICtrlGrid.h"

namespace
{
// Item frame gfx by size (index 4 x (rows - 1) + (columns - 1)): back and front of types 1 and 2.
struct SItemGfxRow
{
    DWORD back1, front1, back2, front2;
};
constexpr SItemGfxRow kItemGfx[16] = {
    {77, 78, 91, 92}, {0, 0, 0, 0},     {0, 0, 0, 0}, {0, 0, 0, 0},  // 1 row
    {75, 76, 89, 90}, {69, 70, 83, 84}, {0, 0, 0, 0}, {0, 0, 0, 0},  // 2 rows
    {73, 74, 87, 88}, {67, 68, 81, 82}, {0, 0, 0, 0}, {0, 0, 0, 0},  // 3 rows
    {71, 72, 85, 86}, {65, 66, 79, 80}, {0, 0, 0, 0}, {0, 0, 0, 0},  // 4 rows
};

const SItemGfxRow* ItemGfxRow(DWORD columns, DWORD rows)
{
    if (columns < 1 || rows < 1 || columns > 4 || rows > 4) return nullptr;
    return &kItemGfx[4 * (rows - 1) + (columns - 1)];
}
}  // namespace

DWORD CUICtrlGrid::GetBkGfxIDByItemType(DWORD columns, DWORD rows, int type)
{
    const SItemGfxRow* r = ItemGfxRow(columns, rows);
    if (!r) return 0;
    return type == 1 ? r->back1 : type == 2 ? r->back2 : 0;
}

DWORD CUICtrlGrid::GetFontGfxIDByItemType(DWORD columns, DWORD rows, int type)
{
    const SItemGfxRow* r = ItemGfxRow(columns, rows);
    if (!r) return 0;
    return type == 1 ? r->front1 : type == 2 ? r->front2 : 0;
}
