// The game shop's data of the ranking-mission database manager: goods, packages and the
// special goods with a stock per nation.

#include <utility>

#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/items/SellItemTradePackage.h"
#include "rules/data/items/ShopDefaultPrices.h"
#include "rules/database/SortMissionDBMng.h"
#include "win32/clock.h"

namespace
{
SSpecialSellItemKey SpecialSellKey(int third, int second, int nation)
{
    return {static_cast<uint32_t>(nation), static_cast<uint32_t>(second), static_cast<uint32_t>(third)};
}

// A single good whose prices and flags are the item's defaults needs no entry.
bool IsDefaultSellItem(const SSellItemTrade& entry)
{
    int price = 0;
    int price2 = 0;
    GetSellItemDefaultPrice(static_cast<int>(entry.dwItemID), price, price2);
    const uint32_t second = entry.dwPrice2 & SSellItemTrade::PRICE_MASK;
    return entry.nPrice == price && entry.nUpperPrice == entry.nPrice &&
           second == (static_cast<uint32_t>(price2) & SSellItemTrade::PRICE_MASK) &&
           (entry.dwUpperPrice2 & SSellItemTrade::PRICE_MASK) == second &&
           (entry.dwPrice2 & (SSellItemTrade::FLAG_A | SSellItemTrade::FLAG_B)) == 0 &&
           (entry.dwUpperPrice2 & SSellItemTrade::FLAG_C) == 0;
}
}  // namespace

const SSellItemTrade* CSortMissionDBMng::GetSellItemInfo(unsigned itemID) const
{
    for (const SSellItemTrade& entry : m_vecSellItem)
        if (entry.dwItemID == itemID) return &entry;
    return nullptr;
}

const SSellItemTrade* CSortMissionDBMng::GetSellItemInfoByIndex(unsigned index) const
{
    return index < m_vecSellItem.size() ? &m_vecSellItem[index] : nullptr;
}

const SSellItemTradePackage* CSortMissionDBMng::GetSellItemPackageInfoByIndex(unsigned index) const
{
    return index < m_vecSellItemPackage.size() ? m_vecSellItemPackage[index] : nullptr;
}

const SSellItemTradePackage* CSortMissionDBMng::GetSellItemPackageInfo(unsigned id) const
{
    for (const SSellItemTradePackage* package : m_vecSellItemPackage)
        if (package && package->dwID == id) return package;
    return nullptr;
}

unsigned CSortMissionDBMng::GetSellItemPackageByteSize() const
{
    unsigned size = 0;
    for (const SSellItemTradePackage* package : m_vecSellItemPackage)
        if (package) size += package->GetByteSize();
    return size;
}

int CSortMissionDBMng::GetSpecialSellItemNumber(int third, int second, int nation) const
{
    const auto found = m_mapSpecialSellItem.find(SpecialSellKey(third, second, nation));
    if (found == m_mapSpecialSellItem.end()) return -1;
    return found->second.nStock < 0 ? 0 : found->second.nStock;
}

bool CSortMissionDBMng::BuySpecialSellItem(int third, int second, int nation, int count)
{
    if (count < 0) return false;
    if (count == 0) return true;
    const auto found = m_mapSpecialSellItem.find(SpecialSellKey(third, second, nation));
    if (found == m_mapSpecialSellItem.end()) return true;
    SSpecialSellItemData& data = found->second;
    if (data.nStock < count) return false;
    data.nStock -= count;
    data.nSoldDelta += count;
    data.tTime = static_cast<int64_t>(plat::Time());
    return true;
}

void CSortMissionDBMng::SwapSellItemInfo(std::vector<SSellItemTrade>* list)
{
    m_tSellItemFlushTime = static_cast<int64_t>(plat::Time());
    if (!list)
    {
        std::vector<SSellItemTrade>().swap(m_vecSellItem);
        return;
    }
    std::erase_if(*list, [](const SSellItemTrade& entry)
                  { return (entry.byKind & SSellItemTrade::KIND_PACKAGE) == 0 && IsDefaultSellItem(entry); });
    m_vecSellItem.swap(*list);
}

void CSortMissionDBMng::SwapSellItemPackageInfo(SSellItemTradePackageVector* packages)
{
    if (!packages)
    {
        ClearSellItemPackages();
        return;
    }
    m_vecSellItemPackage.swap(*packages);
}

void CSortMissionDBMng::ClearSellItemPackages()
{
    for (SSellItemTradePackage* package : m_vecSellItemPackage) DeleteSellItemTradePackage(package);
    m_vecSellItemPackage.clear();
}

void CSortMissionDBMng::SwapSpecialSellItem(SSpecialSellItemMap* map)
{
    if (!map) return;
    m_mapSpecialSellItem.swap(*map);
    for (const auto& [key, old] : *map)
    {
        if (old.nSoldDelta == 0) continue;
        const auto found = m_mapSpecialSellItem.find(key);
        if (found == m_mapSpecialSellItem.end()) continue;
        found->second.nSoldDelta += old.nSoldDelta;
        if (old.tTime > found->second.tTime) found->second.tTime = old.tTime;
    }
}

void CSortMissionDBMng::SwapGameString(SGameStringMap* map)
{
    if (!map)
    {
        m_mapGameString.clear();
        return;
    }
    m_mapGameString.swap(*map);
}

const char16_t* CSortMissionDBMng::GetGameStringByID(unsigned id) const
{
    const auto found = m_mapGameString.find(id);
    return found == m_mapGameString.end() ? nullptr : found->second.c_str();
}

void CSortMissionDBMng::SwapNationalStrength(SNationalStrengthMap* map)
{
    if (!map) return;
    m_mapNationalStrength.swap(*map);
    for (const auto& [nation, strength] : m_mapNationalStrength) sFormulaParamenter_CountryPower[nation] = strength;
}
