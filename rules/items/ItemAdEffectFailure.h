#pragma once
// The failure of an advanced effect: which items switch a failed slot off, and the log line
// (one position or the whole rebuild) with the item, position, group, entry, effect and level.

#include "win32/types.h"

bool IsUnActiveOnFailItem(DWORD id);
void LogAdEffectFailure(int line, bool one, DWORD excelID, int pos, int group, int index, int effectID, int param);
