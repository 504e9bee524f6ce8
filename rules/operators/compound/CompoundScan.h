#pragma once
// What one compound call gathers from the compound panel, and the steps of the compound that
// the operator manager's compound entry runs over it.

#include <cstdint>
#include <list>

#include "win32/types.h"

class CKVItem;
class CKVOperatorMng;
class CKVPlayer;
struct SSpecialItemCombine;

namespace compound_rules
{
inline constexpr int kPanel = 12;
inline constexpr int kMaxItems = 40;
inline constexpr int kIDPlaces = 64;
inline constexpr DWORD kNone = 0xFFFFFFFFu;
// Refusals answered with a code message in a real compound answer this in a preview.
inline constexpr int kPreviewRefused = -888;
// A step that does not apply: the next one is tried.
inline constexpr int kNotApplied = -0x7FFF;

inline bool In(DWORD value, DWORD low, DWORD high)
{
    return value >= low && value <= high;
}

// One position of the panel: the item and the forge-material values of its row.
struct SPanelRecord
{
    CKVItem* pItem = nullptr;
    DWORD dwID = kNone;
    int nLevel = -1;
    int nKind = 0;
    int nConsumedOnSuccess = 1;
    int nConsumedOnFailure = 1;
    int nGroup = 1;
    float fOdds = -1.0f;
};

struct SScan
{
    int nCount = 0;
    int nIDCount = 0;
    DWORD dwIDs[kIDPlaces];
    int nWear[kMaxItems];
    DWORD dwBind[kMaxItems];
    SPanelRecord Records[kMaxItems];
    CKVItem* pEquip = nullptr;
    CKVItem* pGroup = nullptr;
    CKVItem* pWash = nullptr;
    CKVItem* pPending = nullptr;
    CKVItem* pRune = nullptr;
    CKVItem* pRuneWash = nullptr;
    CKVItem* pWarSoul = nullptr;
    CKVItem* pWarSoulWash = nullptr;
    CKVItem* pWarSoulLevel = nullptr;
    CKVItem* pTycoonMaterial = nullptr;
    int nMingCount = 0;
    int nHallmarkCount = 0;
    int bSpecial = 0;
    int bTycoonEquip = 0;
    int b423286 = 0;
    int b423287 = 0;
    int bGemRecipe = 0;
    int bHeroStarEquip = 0;
    int bHeroStarCheck = 0;
    int bBindForTrade = 0;
    DWORD dwLastNoted = kNone;

    SScan();
};

// The outcome of a matched recipe, with its defaults.
struct SOutcome
{
    DWORD dwResults[kIDPlaces];
    int nResultCount = 1;
    int nMode = 0;
    DWORD dwConsume[kIDPlaces];
    int nConsumeCount = 0;
    int nKeep = 1;

    SOutcome();
};

// The first recipe whose ingredients equal the sorted IDs up to its first pair of -1 entries
// (or over all places); null when none does.
const SSpecialItemCombine* FindRecipe(const std::list<SSpecialItemCombine>& recipes, const DWORD* sortedIDs);
// The whole compound (the operator manager's DoCompound).
int DoCompound(CKVOperatorMng& mng, CKVPlayer* player, DWORD& bind, int preview);
// The panel scan: 1 when it went through, else the compound's result.
int ScanPanel(CKVOperatorMng& mng, CKVPlayer* player, SScan& scan);
// 1 when the candidate is a wash material that fits the group item.
bool IsWashFit(CKVItem* group, CKVItem* candidate);
// The washes: the result, or kNotApplied.
int RunEffectWash(CKVOperatorMng& mng, CKVPlayer* player, SScan& scan, DWORD bind, int preview);
int RunWarSoulAndRuneWashes(CKVOperatorMng& mng, CKVPlayer* player, SScan& scan, DWORD bind);
// The hero-star, colour and tycoon upgrades of a matched recipe.
int RunSpecialUpgrade(CKVOperatorMng& mng, CKVPlayer* player, SScan& scan, SOutcome& outcome, DWORD recipe, DWORD bind);
// Optimisation, enchantment and fusion when no recipe matched.
int RunNoRecipe(CKVOperatorMng& mng, CKVPlayer* player, SScan& scan, DWORD bind, int preview);
// The lost-item line of an item about to be deleted by a compound.
void WriteLostItemLine(const CKVPlayer* player, const CKVItem* item, int panel, int line);
// Deletes the item of the player after its lost-item line.
void DeleteCompoundItem(CKVPlayer* player, CKVItem* item, int panel, int line);
// Puts the item into the compound panel, or drops it beside the player with the error line:
// true when it fits.
bool PutOrDrop(CKVOperatorMng& mng, CKVPlayer* player, CKVItem* item, DWORD excelID, int line);
}  // namespace compound_rules
