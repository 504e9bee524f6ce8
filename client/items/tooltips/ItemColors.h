#pragma once
// Colours of item names and qualities (from the configuration's tooltip level colours) and
// the text of a character's group.

#include <cstdint>

#include "win32/types.h"

// The configured colour of son level 0 to 3; 0xFFFFFFFF outside.
DWORD GetSonLevelColor(int level);
// 0xFFFF3E00 for an item with column 17 set whose UI item type is neither 1 nor 42; else
// the level colour of the quality (0xFFFFFFFF outside 0 to 3).
DWORD GetItemQualityColor(int32_t itemId, int quality);
// Item id -1 and UI item types 1, 8 and 42: the level colour of the son level; any other
// item: the level-0 colour at son level 0, the suit colour above.
DWORD GetItemNameColor(int32_t itemId, int uiItemType, int sonLevel);
// Texts 15573, 15574, 15575 for groups 0, 1, 2, text 18433 for 3 to 63; null otherwise.
const char16_t* GetCharGroupText(int group);
