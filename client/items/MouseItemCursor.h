#pragma once
// UpdateMouseItemCursor: the mouse cursor shows what the mouse holds. The cursor pictures
// join with the item windows; until then the requests are counted.

inline int& MouseItemCursorUpdates()
{
    static int count = 0;
    return count;
}

inline void UpdateMouseItemCursor()
{
    ++MouseItemCursorUpdates();
}
