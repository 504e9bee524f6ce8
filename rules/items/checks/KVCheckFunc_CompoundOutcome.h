#pragma once
// The compound outcome tables: for a recipe ID, the items a compound creates and how it
// removes the panel's materials. Each table writes its presets, draws r over 1-100 (all but
// CompoundOutcome11877 and CompoundOutcomeFixed), fills the outcome, writes operation log
// 10024 for the current player naming the result ID (-1 when nothing is created) and
// returns 1. A recipe of a table's range without a case keeps the presets.
//
// results and keepList hold COMPOUND_OUTCOME_SLOTS entries, preset to -1 by the caller;
// resultCount entries of results are created; removeType 1 keeps the materials whose Excel
// ID is in keepList; createKind is the creation kind and the length of keepList the removal
// reads; success 0 marks a failed roll.

#include "rules/items/checks/KVCheckFunc_CompoundMaterial.h"
#include "win32/types.h"

inline constexpr int COMPOUND_OUTCOME_SLOTS = 64;

// Hero-star ladders 8739-8892 and the 120000 series 9566-9603. Presets 1, 0, 0.
int CompoundOutcomeA(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType, DWORD* keepList,
                     int& createKind);
// Set gems 16084-16141 and 16259-16263. Presets (resultCount left), 1, 2, success 1.
int CompoundOutcome16084(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType,
                         DWORD* keepList, int& createKind, int& success);
// Counts of 443661, recipes 15280-15393. Presets 1, 0, 1 (success left).
int CompoundOutcomeE(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType, DWORD* keepList,
                     int& createKind, int& success);
// Equipment by bands and fixed results, 11001-11094, 11097-11237, 11300-11749. Presets 1, 0, 2.
int CompoundOutcome11001(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType,
                         DWORD* keepList, int& createKind);
// Gem ladders and single recipes. Presets 1, 0, 2, success 1.
int CompoundOutcomeC(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType, DWORD* keepList,
                     int& createKind, int& success);
// Upgrade chains with a kept base, 14269-14328. Presets 1, 1, 2, success 1; 0 outside the range.
int CompoundOutcome14269(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType,
                         DWORD* keepList, int& createKind, int& success);
// Groups without a draw, 11877-11940 and 12002-12025. Presets 1, 0, 2.
int CompoundOutcome11877(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType,
                         DWORD* keepList, int& createKind);
// XuanTian lists, 12132-14000, 15142-15221, 15924-16003. Presets 1, 0, 1.
int CompoundOutcome12132(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType,
                         DWORD* keepList, int& createKind);
// The first material kept, 14001-14267; no draw. Presets 1, 0, 1.
int CompoundOutcomeFixed(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType,
                         DWORD* keepList, int& createKind, DWORD firstMaterial);
