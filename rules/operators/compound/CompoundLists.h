#pragma once
// The entries of the operator manager's compound lists, filled from their tables at start-up.

#include <cstdint>

#include "win32/types.h"

// Places of a recipe's ingredient list; unused places hold 0xFFFFFFFF and sort last.
inline constexpr int COMPOUND_RECIPE_PLACES = 64;
// Ingredient cells of one "Compound_Special" row (columns 1 to 16).
inline constexpr int COMPOUND_RECIPE_CELLS = 16;

// A recipe: its ID and its ingredient Excel IDs sorted ascending as unsigned numbers.
struct SSpecialItemCombine
{
    DWORD dwID;
    DWORD dwItems[COMPOUND_RECIPE_PLACES];
};

// A hireling-compound row: the three item keys and the result.
struct SHCCompoundEntry
{
    int32_t nKey1;
    int32_t nKey2;
    int32_t nResult;
    int32_t nKey3;
};

// A socket-punching row: the equipment and the book type it needs.
struct SSpecialItemStiletto
{
    DWORD dwEquipID;
    int32_t nBookType;
};

inline constexpr int BOOK_COMPOUND_PAIRS = 21;

// A material of a book consolidation: its Excel ID and count.
struct SBookCompoundMaterial
{
    DWORD dwID;
    DWORD dwCount;
};

// A book-consolidation row.
struct SBookCompound
{
    DWORD dwBookID;
    DWORD dwSuccessID;
    DWORD dwValue4;
    DWORD dwFailureID;
    DWORD dwValue6;
    SBookCompoundMaterial Materials[BOOK_COMPOUND_PAIRS];
    int32_t nSuccessRate;
};
