// Soldier-soul, jewelry-set, star-soul and general-soul records of an item.
#include <cstring>

#include "rules/front/KVItem.h"

namespace
{
int ExcelIDIn(const CKVItem& item, DWORD lo, DWORD hi)
{
    const DWORD id = static_cast<DWORD>(item.GetInt(3));
    return id >= lo && id <= hi ? 1 : 0;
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

void CreateXingHun(CKVItem* item)
{
    if (!item || !item->IsXingHunItem()) return;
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
