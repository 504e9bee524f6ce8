// Rune washing and the war-soul washing and level-up of a compound.
#include "rules/items/checks/KVCheckFunc_RuneWash.h"

#include <cstdio>

#include "base/math/TruncToInt.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/records/RuleHelpers.h"

int g_WarSoulBaseOdds[WAR_SOUL_LEVELS] = {};
DWORD g_WarSoulMaterialIDs[WAR_SOUL_MATERIALS] = {};
int g_WarSoulMaterialOdds[WAR_SOUL_MATERIALS] = {};

namespace
{
constexpr int kRuneEffectType = 22;

bool HasRuneEffect(const CKVItem& rune, int p)
{
    return p >= 0 && p < CKVItem::AD_EFFECTS && rune.GetItemEffect(16 + p) != nullptr;
}

// Takes a type-22 value back from special effect 0, then re-draws the position.
void RedrawRunePosition(CKVItem& rune, int p)
{
    const SKVSubEffect* effect = rune.GetItemEffect(16 + p);
    if (effect && effect->nEffectType == kRuneEffectType && CKVItemMng::m_pKVItemMng)
        CKVItemMng::m_pKVItemMng->AddAttToSpecailEffect(&rune, 0, static_cast<short>(TruncToInt32(-effect->fValue)), 0);
    rune.ActiveOneItemAdEffectEx(SET_ONE_AD_EFFECT_REROLL, p, rune.GetAdEffectIndex(p), rune.GetLevelForCom(p));
}

int MaterialBonus(DWORD material)
{
    for (int i = 0; i < WAR_SOUL_MATERIALS; ++i)
        if (g_WarSoulMaterialIDs[i] == material) return g_WarSoulMaterialOdds[i];
    return 0;
}

int CellOf(CExcelTableMng& table, int row, int col, int def)
{
    int value = def;
    table.Get(row, col, value, def);
    return value;
}
}  // namespace

int WashRuneEffects(CKVItem* rune, DWORD material)
{
    const int r = RandomInRange(0, 99);
    if (!rune || !IsFuWenItem(static_cast<DWORD>(rune->GetInt(3))) || material < 443617ul || material > 443622ul)
        return 0;
    if (material <= 443619ul)
    {
        const int p = static_cast<int>(material - 443617ul);
        if (r < 70 || !HasRuneEffect(*rune, p)) return 0;
        RedrawRunePosition(*rune, p);
        return 1;
    }
    if (material <= 443621ul)
    {
        int redrawn = 0;
        for (int p = 0; p < CKVItem::AD_EFFECTS; ++p)
        {
            if (!HasRuneEffect(*rune, p)) continue;
            RedrawRunePosition(*rune, p);
            redrawn = 1;
        }
        return redrawn;
    }
    if (r < 50) return 0;
    const int p = RandomInRange(0, 2);
    // The search stops at position 0: the slots below hold base effects.
    for (int q = p; q >= p - 2 && q >= 0; --q)
    {
        if (!HasRuneEffect(*rune, q)) continue;
        RedrawRunePosition(*rune, q);
        return 1;
    }
    return 0;
}

int RollCompoundSpecialEffect(CKVItem* item, DWORD material)
{
    if (!item) return 1;
    const int r = RandomInRange(1, 100);
    if (r > MaterialBonus(material)) return 2;
    item->UpdateItemEffect(SET_AD_EFFECT_ALL, -1, 1);
    return 0;
}

int UpgradeWarSoulItem(CKVItem* item, DWORD material)
{
    if (!item) return 1;
    const int r = RandomInRange(1, 100);
    const int level = item->GetInt(18);
    const int base = level >= 0 && level < WAR_SOUL_LEVELS ? g_WarSoulBaseOdds[level] : 0;
    if (r > base + MaterialBonus(material)) return 2;

    const DWORD next = static_cast<DWORD>(item->GetInt(3)) + 1u;
    CExcelTableMng* table = GetItemTableByItemID(static_cast<int>(next));
    if (!table) return 0;
    char text[31] = {};
    std::snprintf(text, sizeof(text), "%u", static_cast<unsigned>(next));
    item->SetAlias(text);
    const int row = table->FindLn(1, static_cast<int>(next));
    if (row >= 0)
    {
        item->SetInt(3, CellOf(*table, row, 1, -1));
        item->SetInt(18, CellOf(*table, row, 4, -1));
        for (int p = 0; p < CKVItem::AD_EFFECTS; ++p)
            item->FillItemEffect(p, CellOf(*table, row, 56 + 2 * p, -1), CellOf(*table, row, 57 + 2 * p, -1), 0);
        for (int a = 0; a < 16; ++a) item->SetInt(80 + a, CellOf(*table, row, 72 + a, -1));
    }
    item->UpdateItemEffect(SET_AD_EFFECT_ALL, level - 1, 1);
    return 0;
}
