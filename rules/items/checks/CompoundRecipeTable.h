#pragma once
// CCompoundRecipeTable: the per-recipe values of the compound outcome tables that their rules
// leave to game data, read from the optional text table "data\CompoundRecipe.txt" (one header
// row, then one row per recipe; tab-separated):
//
//   column 0  recipe ID
//   column 1  result Excel ID, -1 for none: the low ID of a banded recipe of 11001-11047, the
//             fixed result of 11097-11237 and 11300-11749, the XuanTian result of 12132-12398
//   column 2  kept Excel ID, -1 for none: the kept ID of 12933-13199
//
// The rows the outcome tables state themselves win over the file. A missing file leaves the
// table empty and is no failure.

#include <map>
#include <utility>

#include "win32/types.h"

class CCompoundRecipeTable
{
public:
    static CCompoundRecipeTable& Instance();

    // Replaces the rows with those of the file (a Windows-form path): the number of recipes
    // read, 0 for a missing or unreadable file (the table is then empty). A later row of a
    // recipe wins.
    int Load(const char* path);
    void Clear() { m_Rows.clear(); }
    void Set(int recipe, DWORD result, DWORD kept) { m_Rows[recipe] = {result, kept}; }
    // 0xFFFFFFFF for a recipe without a row.
    DWORD GetResult(int recipe) const;
    DWORD GetKept(int recipe) const;

private:
    std::map<int, std::pair<DWORD, DWORD>> m_Rows;
};
