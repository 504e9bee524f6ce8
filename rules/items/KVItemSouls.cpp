// Soldier-soul, jewelry-set, star-soul and general-soul records of an item, and the rules
// that level soldier souls up and grow general souls.
#include <cmath>
#include <cstring>

#include "base/math/TruncToInt.h"
#include "rules/data/TableRowLookups.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/records/RuleHelpers.h"
#include "win32/crt.h"

namespace
{
int ExcelIDIn(const CKVItem& item, DWORD lo, DWORD hi)
{
    const DWORD id = static_cast<DWORD>(item.GetInt(3));
    return id >= lo && id <= hi ? 1 : 0;
}

// Column 5 of the first SoldierSoulMainEffect row with these keys; 0 when none matches.
int SoldierSoulMainParam(int equipType, int trait, int level, int effectID)
{
    CSoldierSoulMainEffectTable& table = g_SoldierSoulMainEffectTable;
    const int rows = static_cast<int>(table.GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int cells[6] = {};
        for (int col = 1; col <= 5; ++col) table.Get(row, col, cells[col], -1);
        if (cells[1] == equipType && cells[2] == trait && cells[3] == level && cells[4] == effectID) return cells[5];
    }
    return 0;
}

// Column 3 of the first SoldierSoulEffectLevelUpTable row of the effect and trait; 0 when none.
float SoldierSoulGrowth(int effectID, int trait)
{
    CSoldierSoulEffectLevelUpTable& table = g_SoldierSoulEffectLevelUpTable;
    const int rows = static_cast<int>(table.GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int id = -1;
        int rowTrait = -1;
        table.Get(row, 1, id, -1);
        table.Get(row, 2, rowTrait, -1);
        if (id != effectID || rowTrait != trait) continue;
        float growth = 0.0f;
        table.Get(row, 3, growth, 0.0f);
        return growth;
    }
    return 0.0f;
}

int SoldierSoulEquipType(const CKVItem& item)
{
    return GetSoldierSoulEquipTypeByID(item.GetInt(3)) - 32;
}

int WrappingAdd(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

void CKVItem::InitItemSoldierSoullInfo()
{
    auto soul = std::make_unique<SKVSoldierSoul>();
    std::memset(static_cast<void*>(soul.get()), 0, sizeof(SKVSoldierSoul));
    m_pSoldierSoul = std::move(soul);
}

void CKVItem::SetLevelupSoldierLevel(int level)
{
    if (m_pSoldierSoul) m_pSoldierSoul->nLevel = level;
}

int CKVItem::GetLevelupSoldierLevel() const
{
    if (m_pSoldierSoul && m_pSoldierSoul->nLevel > 0) return m_pSoldierSoul->nLevel;
    return GetInt(18);
}

int CKVItem::IsSoldiersoulSets() const
{
    return ExcelIDIn(*this, 7199940u, 7199999u);
}

int CKVItem::IsJewelrySets_EnforceItem() const
{
    return ExcelIDIn(*this, 443676u, 443679u);
}

void CKVItem::SetJewelrySets(const SJewelrySets_Appends& sets)
{
    if (!m_pJewelrySets) m_pJewelrySets = std::make_unique<SJewelrySets_Appends>();
    std::memcpy(static_cast<void*>(m_pJewelrySets.get()), &sets, sizeof(SJewelrySets_Appends));
}

void CKVItem::GetJewelrySets(SJewelrySets_Appends& out) const
{
    if (m_pJewelrySets) std::memcpy(static_cast<void*>(&out), m_pJewelrySets.get(), sizeof(SJewelrySets_Appends));
}

void CKVItem::SetXingHunInfo(const SKVXingHunInfo& info)
{
    if (!m_pXingHun) m_pXingHun = std::make_unique<SKVXingHunInfo>();
    std::memcpy(static_cast<void*>(m_pXingHun.get()), &info, sizeof(SKVXingHunInfo));
}

void CKVItem::GetXingHunInfo(SKVXingHunInfo& out) const
{
    if (m_pXingHun) std::memcpy(static_cast<void*>(&out), m_pXingHun.get(), sizeof(SKVXingHunInfo));
}

int CKVItem::IsXingHunItem() const
{
    return ExcelIDIn(*this, 1200000u, 1300000u);
}

void CKVItem::SetJiangHunInfo(const SKVJiangHunInfo& info)
{
    if (!m_pJiangHun) m_pJiangHun = std::make_unique<SKVJiangHunInfo>();
    std::memcpy(static_cast<void*>(m_pJiangHun.get()), &info, sizeof(SKVJiangHunInfo));
}

void CKVItem::GetJiangHunInfo(SKVJiangHunInfo& out) const
{
    if (m_pJiangHun) std::memcpy(static_cast<void*>(&out), m_pJiangHun.get(), sizeof(SKVJiangHunInfo));
}

int CKVItem::IsJiangHunItem() const
{
    return ExcelIDIn(*this, 7300000u, 7399999u);
}

void CKVItem::InitMainSoldierSoul()
{
    const SKVSubEffect* main = GetItemEffect(0);
    if (!main || main->nEffectID == -1) return;
    const int level = m_pSoldierSoul ? m_pSoldierSoul->nLevel : 0;
    const int param =
        SoldierSoulMainParam(SoldierSoulEquipType(*this), GetSoldierSoulTraitByID(GetInt(3)), level, main->nEffectID);
    for (int slot = 0; slot < 16; ++slot)
    {
        const SKVSubEffect* effect = GetItemEffect(slot);
        if (!effect) continue;
        FillItemEffect(slot, effect->nEffectID, param, 0);
        ActiveItemEffect(slot, 1, 0, 1);
    }
}

void CKVItem::LevelUpSoldierSoulEffect(int trait, int oldLevel)
{
    if (!m_pSoldierSoul) return;
    const int level = m_pSoldierSoul->nLevel;
    if (const SKVSubEffect* main = GetItemEffect(0); main && main->nEffectID != -1)
    {
        const int param = SoldierSoulMainParam(SoldierSoulEquipType(*this), trait, level, main->nEffectID);
        for (int slot = 0; slot < 16; ++slot)
        {
            const SKVSubEffect* effect = GetItemEffect(slot);
            if (!effect) continue;
            const int id = effect->nEffectID;
            FillItemEffect(slot, id, param, 0);
            m_nEffectID[slot] = id;
            m_nEffectParam[slot] = param;
            ActiveItemEffect(slot, 1, 0, 1);
        }
    }

    auto filledAdvanced = [this]
    {
        int count = 0;
        for (int slot = 16; slot < EFFECT_SLOTS; ++slot)
            if (GetItemEffect(slot)) ++count;
        return count;
    };
    constexpr int kMostAdvanced = 5;
    const int filled = filledAdvanced();
    int added = level / 3 - oldLevel / 3;
    if (added <= 0) return;
    int grows = 0;
    if (added + filled > kMostAdvanced)
    {
        grows = filled > kMostAdvanced ? 0 : added - (kMostAdvanced - filled);
        added = filled > kMostAdvanced ? 0 : kMostAdvanced - filled;
    }

    int groups[AD_EFFECTS] = {};
    for (int n = 0; n < added; ++n)
    {
        int slot = 16;
        while (slot < EFFECT_SLOTS && GetItemEffect(slot)) ++slot;
        if (slot == EFFECT_SLOTS) break;
        const int pos = slot - 16;
        const int seed = RandomInRange(-127, 127);
        const int group = GetInt(80 + 2 * pos);
        if (group == -1) continue;
        SetSubEffectFlags(slot, 1);
        const int index = CheckEffectInGroup(group, pos, groups);
        if (pos < AD_EFFECTS) groups[pos] = group;
        SetAdEffectIndex(pos, static_cast<BYTE>(index));
        int effectID = -1;
        int param = 0;
        GetEffectByGroupIDEx(group, index, effectID, param);
        if (effectID != -1) FillItemEffect(slot, effectID, param, 0);
        m_nEffectParam[slot] = param;
        m_nEffectID[slot] = effectID;
        ActiveItemEffect(slot, 1, static_cast<char>(seed), 1);
    }

    for (int n = 0; n < grows; ++n)
    {
        const int count = filledAdvanced();
        // The counters cover the first five advanced effects only.
        if (count < 1 || count > kMostAdvanced) break;
        const int r = msvc_rand() % count;
        const int slot = 16 + r;
        const SKVSubEffect* effect = GetItemEffect(slot);
        if (!effect) continue;
        const int id = effect->nEffectID;
        const int m = effect->nParam;
        const double factor = SoldierSoulGrowth(id, trait);
        const int e = m_pSoldierSoul->nValue[r] + 1;
        const int param =
            effect->IsUnroundedKind() ? TruncToInt32(e * factor + m) : TruncToInt32(m * std::pow(factor, e));
        FillItemEffect(slot, id, param, 0);
        m_nEffectParam[slot] = param;
        m_nEffectID[slot] = id;
        ActiveItemEffect(slot, 1, 0, 1);
        m_pSoldierSoul->nValue[r] = WrappingAdd(m_pSoldierSoul->nValue[r], 1);
    }
}

int CKVItem::SoldSubEffectInherit(const DWORD* slots, CKVItem* a, CKVItem* b)
{
    if (!slots || !a || !b) return 1;
    for (int slot = 1; slot < EFFECT_SLOTS; ++slot)
    {
        const SKVSubEffect* from = b->GetItemEffect(slot);
        if (!a->GetItemEffect(slot) || !from) continue;
        bool listed = false;
        for (int i = 0; i < 5; ++i) listed = listed || slots[i] == static_cast<DWORD>(slot);
        if (!listed) continue;
        const int id = from->nEffectID;
        const int param = from->nParam;
        FillItemEffect(slot, id, param, 0);
        m_nEffectID[slot] = id;
        m_nEffectParam[slot] = param;
        ActiveItemEffect(slot, 1, 0, 1);
    }
    return 1;
}

void CKVItem::JiangHunUpdateEffect(int slot, int add, int addExact, int addAdvanced, int addAdvancedExact)
{
    auto grow = [this](int s, int amount, int exact)
    {
        SKVSubEffect* effect = GetItemEffect(s);
        if (!effect) return;
        const int by = effect->IsUnroundedKind() ? exact : amount;
        effect->nParam = WrappingAdd(effect->nParam, by);
        m_nEffectParam[s] = WrappingAdd(m_nEffectParam[s], by);
        if (CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng)
            mng->CalculateEffectValue(effect, s, effect->nEffectID, m_byHeroStar,
                                      static_cast<unsigned long>(static_cast<DWORD>(GetInt(3))), 1);
    };
    if (!ValidSlot(slot)) return;
    grow(slot, add, addExact);
    grow(slot + 16, addAdvanced, addAdvancedExact);
}

void CreateXingHun(CKVItem* item)
{
    if (!item) return;
    SKVXingHunInfo info;
    std::memset(static_cast<void*>(&info), 0, sizeof(info));
    item->SetXingHunInfo(info);
}

void CreateJiangHun(CKVItem* item)
{
    if (!item || !item->IsJiangHunItem()) return;
    SKVJiangHunInfo info;
    std::memset(static_cast<void*>(&info), 0, sizeof(info));
    item->GetJiangHunInfo(info);
    item->SetJiangHunInfo(info);
}
