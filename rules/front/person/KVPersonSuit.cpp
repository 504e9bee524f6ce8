// The suit effects of what the soldier-soul panel holds: soldier-soul suits by piece count
// and the jewellery set of six kinds.

#include <algorithm>
#include <vector>

#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/person/KVPerson.h"
#include "rules/items/ChildItems.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"

namespace
{
constexpr int kSuitExcelIDAttr = 3;
constexpr int kSuitTierTwo = 0;
constexpr int kSuitTierFour = 1;
constexpr int kSuitTierSix = 2;

int SuitItemExcelID(const CKVItem& item)
{
    return item.GetInt(kSuitExcelIDAttr);
}

// The tier suits (2, 4 and 6 pieces) of the suit's row in the suit table; false without one.
bool SuitTiers(int suit, int (&tiers)[3])
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_SOLDIER_SOUL_SUIT, nullptr);
    if (!table || suit == -1) return false;
    const int row = table->FindLn(1, suit);
    if (row < 0) return false;
    for (int i = 0; i < 3; ++i) table->Get(row, 2 + i, tiers[i], -1);
    return true;
}

// The tiers a count of pieces reaches, in the order they are added; with atMostSix, more
// than six pieces reach none.
std::vector<int> ReachedTiers(int count, bool atMostSix)
{
    if (atMostSix && count > 6) return {};
    if (count >= 6) return {kSuitTierTwo, kSuitTierSix, kSuitTierFour};
    if (count >= 4) return {kSuitTierTwo, kSuitTierFour};
    if (count >= 2) return {kSuitTierTwo};
    return {};
}

// The jewellery kind 1 to 6 of the first range holding the Excel ID, or -1.
int JewelryKind(int excelID)
{
    const int32_t* ranges[CKVPerson::JEWELRY_KINDS] = {
        gFormulaParaSet.JewelrySetsIDRange1, gFormulaParaSet.JewelrySetsIDRange2, gFormulaParaSet.JewelrySetsIDRange3,
        gFormulaParaSet.JewelrySetsIDRange4, gFormulaParaSet.JewelrySetsIDRange5, gFormulaParaSet.JewelrySetsIDRange6};
    for (int kind = 0; kind < CKVPerson::JEWELRY_KINDS; ++kind)
        if (excelID >= ranges[kind][0] && excelID <= ranges[kind][1]) return kind + 1;
    return -1;
}
}  // namespace

void CKVPerson::GetSoldieRSoulSuitValue(int suitID, std::vector<SuitEffectInfo>& out) const
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_JINGLIAN_JINGJIE, nullptr);
    if (!table) return;
    const int rows = static_cast<int>(table->GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int suit = -1;
        table->Get(row, 0, suit, -1);
        if (suit != suitID) continue;
        for (int col = 5; col <= 9; col += 2)
        {
            int effect = -1;
            int value = 0;
            table->Get(row, col, effect, -1);
            if (effect == -1) break;
            table->Get(row, col + 1, value, 0);
            out.push_back({effect, value, suitID, row});
        }
    }
}

void CKVPerson::GetSoldierSoulSetsSuitValue(std::vector<SuitEffectInfo>& out) const
{
    const int32_t* props[JEWELRY_KINDS] = {
        gFormulaParaSet.JewelrySetsSuiteProp1, gFormulaParaSet.JewelrySetsSuiteProp2,
        gFormulaParaSet.JewelrySetsSuiteProp3, gFormulaParaSet.JewelrySetsSuiteProp4,
        gFormulaParaSet.JewelrySetsSuiteProp5, gFormulaParaSet.JewelrySetsSuiteProp6};
    for (int i = 0; i < JEWELRY_KINDS; ++i) out.push_back({props[i][0], props[i][1], JEWELRY_SET_SUIT, i});
}

void CKVPerson::AddSuitEntries(const std::vector<SuitEffectInfo>& entries, int source, int matchA)
{
    CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
    if (!mng) return;
    for (const SuitEffectInfo& entry : entries)
    {
        const SKVSubEffect* effect = mng->GetEffectByID(entry.nEffectID);
        if (!effect) continue;
        SKVPersonSubEffect record;
        record.nSource = source;
        record.fRemainTime = -1.0f;
        record.nMode = 1;
        record.nField1 = entry.nSuitID;
        record.wField2 = static_cast<uint16_t>(entry.nIndex);
        record.byField0 = static_cast<uint8_t>(matchA);
        record.byField3 = 1;
        record.sEffect = *effect;
        record.sEffect.nParam = entry.nEffectValue;
        mng->CalculateEffectValue(&record.sEffect, 0, 0, 0, 0xFFFFFFFFu, 1);
        AddPersonSubEffect(&record);
    }
    DoPersonSubEffect(0.0f, -1.0f, -1.0f, 0);
}

void CKVPerson::UndoSuitEntries(const std::vector<SuitEffectInfo>& entries)
{
    CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
    if (!mng) return;
    for (SKVPersonSubEffect& held : m_PersonSubEffectList)
    {
        if (!held.IsActive()) continue;
        const bool ended = std::any_of(
            entries.begin(), entries.end(),
            [&](const SuitEffectInfo& entry)
            { return held.nField1 == entry.nSuitID && held.wField2 == static_cast<uint16_t>(entry.nIndex); });
        if (ended) mng->UnDoEffect(nullptr, this, &held, 1);  // suit records have no caster
    }
}

int CKVPerson::AddSoldierSoulSuitEffect()
{
    CConstAutoPanel panel = GetItemPanel(SOLDIER_SOUL_PANEL);
    if (!panel.get()) return 0;
    struct SSuitCount
    {
        int nSuit;
        int nCount;
        int nTiers[3];
    };
    std::vector<SSuitCount> suits;
    for (const CKVItem* item : ChildItems(*panel.get()))
    {
        const int suit = GetSoldierSoulSuitByID(SuitItemExcelID(*item));
        auto held = std::find_if(suits.begin(), suits.end(), [&](const SSuitCount& s) { return s.nSuit == suit; });
        if (held != suits.end())
        {
            ++held->nCount;
            continue;
        }
        SSuitCount counted{suit, 1, {-1, -1, -1}};
        if (SuitTiers(suit, counted.nTiers)) suits.push_back(counted);
    }
    std::vector<SuitEffectInfo> entries;
    for (const SSuitCount& suit : suits)
        for (int tier : ReachedTiers(suit.nCount, false)) GetSoldieRSoulSuitValue(suit.nTiers[tier], entries);
    AddSuitEntries(entries, 9, 1);
    return 1;
}

int CKVPerson::DelSoldierSoulSuitEffect(CKVItem* item)
{
    if (!item) return 0;
    CConstAutoPanel panel = GetItemPanel(SOLDIER_SOUL_PANEL);
    if (!panel.get()) return 0;
    const int suit = GetSoldierSoulSuitByID(SuitItemExcelID(*item));
    int tiers[3] = {-1, -1, -1};
    if (!SuitTiers(suit, tiers)) return 1;
    int count = 1;
    for (const CKVItem* held : ChildItems(*panel.get()))
        if (held != item && GetSoldierSoulSuitByID(SuitItemExcelID(*held)) == suit) ++count;
    std::vector<SuitEffectInfo> entries;
    for (int tier : ReachedTiers(count, true)) GetSoldieRSoulSuitValue(tiers[tier], entries);
    UndoSuitEntries(entries);
    return 1;
}

int CKVPerson::AddJewelrySetSuitEffect()
{
    CConstAutoPanel panel = GetItemPanel(SOLDIER_SOUL_PANEL);
    if (!panel.get()) return 0;
    std::vector<int> kinds;
    for (const CKVItem* item : ChildItems(*panel.get()))
    {
        const int kind = JewelryKind(SuitItemExcelID(*item));
        if (kind != -1 && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
    if (kinds.size() != static_cast<size_t>(JEWELRY_KINDS)) return 1;
    std::vector<SuitEffectInfo> entries;
    GetSoldierSoulSetsSuitValue(entries);
    AddSuitEntries(entries, 11, 0);
    return 1;
}

int CKVPerson::DelJewelrySetSuitEffect(CKVItem* item)
{
    if (!item) return 0;
    CConstAutoPanel panel = GetItemPanel(SOLDIER_SOUL_PANEL);
    if (!panel.get()) return 0;
    const int kind = JewelryKind(SuitItemExcelID(*item));
    if (kind == -1) return 1;
    for (const CKVItem* held : ChildItems(*panel.get()))
        if (held != item && JewelryKind(SuitItemExcelID(*held)) == kind) return 1;
    std::vector<SuitEffectInfo> entries;
    GetSoldierSoulSetsSuitValue(entries);
    UndoSuitEntries(entries);
    return 1;
}
