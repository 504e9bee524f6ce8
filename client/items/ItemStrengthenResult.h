#pragma once
// ShowItemStrengthenResult: the result of an item strengthening (kind, result). Its texts
// join with the item windows; until then the last result is kept.

#include <utility>

inline std::pair<int, int>& ItemStrengthenResultCell()
{
    static std::pair<int, int> last{-1, -1};
    return last;
}

inline void ShowItemStrengthenResult(int kind, int result)
{
    ItemStrengthenResultCell() = {kind, result};
}
