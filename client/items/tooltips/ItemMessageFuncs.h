#pragma once
// Small helpers that the item windows share: message balls, item names and binding, money
// with thousands separators and the rich-text tag test.

#include <cstdint>

#include "win32/types.h"

class CUICtrlGrid;
struct SIcon;
struct SItemShape;
struct SPDItem;

// A message ball of this kind and time; nothing for a null text.
void ShowMsgBallText(const char16_t* text, int kind, int time);
// The name text of an item id (column 2 of its table row).
const char16_t* GetItemNameText(int32_t itemId);
// 1 when bit 1 (bound) is clear in `flags`, or in column 21 of the item's row when flags is 0.
int IsItemIdUnbound(int32_t itemId, uint8_t flags);
// 0 for null; else the same test on `flags`, or on the item's own flags byte when flags is 0.
int IsItemUnbound(const SPDItem* item, uint8_t flags);
// "1,234,567"; empty when the printed number is empty or longer than 20 characters. `out`
// needs 28 characters; a null buffer does nothing.
void FormatNumberWithCommas(int64_t value, char16_t* out);
// 1 when the text starts a well-formed tag: "&&", "&>", "&0dd", "&1dd", "&2" or "&5" with nine
// digits, "&3" with ten, "&<" with four.
int IsMarkupTagAt(const char16_t* text);
// The shape of an item id (by its table's column 19), or null.
const SItemShape* GetItemIdShape(int32_t itemId);
// The small icon of an item id's shape, or null; the shape goes to `shape` when asked for.
SIcon* GetItemIdIcon(int32_t itemId, const SItemShape** shape = nullptr);
// The icon of an item: its shape's icon, else the item's default icon; null without either.
// The item's shape (null when it has none) goes to `shape` when asked for.
SIcon* GetPDItemIcon(const SPDItem& item, const SItemShape** shape = nullptr);
// The icon of an item id (its shape's large icon, or the small one when the large id is -1):
// outputs start at -1 (texture ids) or 0; the back icon's texture and rectangle when it
// exists; the icon's rectangle and texture id when the UI texture library holds its
// texture, which is returned; else 0.
DWORD GetItemIconPics(int32_t itemId, float& u, float& v, float& width, float& height, DWORD& texture,
                      DWORD& backTexture, float& backU, float& backV, float& backWidth, float& backHeight);

// The local player controller's command state (its analysed command id), 0 without one.
DWORD GetCursorCommand();
// The controller's repair-cursor mark (its cursor over an item that needs repair).
void SetRepairCursorMark(int on);
// Sets the repair-cursor mark for the item under the mouse in the repair cursors: in command
// 343 any item that needs repair but food and alcohol, in command 48 only food and alcohol.
void MarkRepairCursorItem(const SPDItem* item);
// The item of `panel` in the grid cell under a point of the grid's parent, or null.
SPDItem* GetGridItemAt(const CUICtrlGrid* grid, int panel, LONG x, LONG y);
