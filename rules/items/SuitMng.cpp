#include "rules/items/SuitMng.h"

#include <iterator>

#include "base/log/ErrorReport.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/ChildItems.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_ItemCheck.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr int kSuitIDAttr = 24;
constexpr int kSuitExcelAttr = 3;
constexpr int kSuitEquipPanel = 3;
constexpr int kSuitHorsePanel = 13;
constexpr int kSuitEquipSlotAttr = 39;
constexpr int kSuitSkippedSlot = 11;
constexpr int kSuitGemSlots = 17;
constexpr int kSuitSource = 8;
// The panels whose items are looked up for a part's effect.
constexpr int kSuitPartPanels[] = {3, 13, 37};
constexpr int kSuitWornPanels[] = {3, 13, 37};
constexpr int kSuitTalismanPanels[] = {1, 16, 17, 18, 2, 32};

DWORD SuitExcelID(const CKVItem& item)
{
    return static_cast<DWORD>(item.GetInt(kSuitExcelAttr));
}

// The item use test of the counting: the owner's dead flag, level less its level
// reduction, attribute 173 and profession.
bool SuitOwnerCanUse(CKVPerson& owner, const CKVItem& item)
{
    int error = 0;
    return EX_IsCanUseItem(static_cast<int>(SuitExcelID(item)), owner.IsHaveKill(),
                           owner.GetInt(3) - owner.GetEquipNeedAttChange().nValue[0], owner.GetInt(173),
                           owner.GetInt(137), error, nullptr) != 0;
}

CKVItem* SuitPartItem(CKVPerson& owner, DWORD excelID)
{
    return owner.GetItemByExcelIDOnSpecialPanel(excelID, kSuitPartPanels, static_cast<int>(std::size(kSuitPartPanels)));
}
}  // namespace

// ---- SSuitInfo ----

int SSuitInfo::Load()
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_SUIT_ITEM_INFO, nullptr);
    if (!table) return 0;
    const int row = table->FindLn(0, nSuitID);
    if (row < 0) return 0;
    Parts.clear();
    for (int i = 0; i < MAX_PARTS; ++i)
    {
        int excelID = -1;
        table->Get(row, 2 + 4 * i, excelID, -1);
        if (excelID == -1) continue;
        SSuitPart part;
        part.dwExcelID = static_cast<DWORD>(excelID);
        int subEffect = -1;
        table->Get(row, 4 + 4 * i, subEffect, -1);
        part.dwSubEffectID = static_cast<DWORD>(subEffect);
        table->Get(row, 5 + 4 * i, part.nValue, 0);
        Parts.push_back(part);
    }
    int key = -1;
    table->Get(row, 34, key, -1);
    dwKeyItem = static_cast<DWORD>(key);
    table->Get(row, 35, nMinSonLevel, 0);
    table->Get(row, 36, nWholeSetOnly, 0);
    if (dwKeyItem == 0xFFFFFFFFu) bKeyPresent = 1;
    bLoaded = 1;
    return 1;
}

void SSuitInfo::AddItem(CKVItem* item)
{
    if (!item) return;
    const DWORD excelID = SuitExcelID(*item);
    const int part = FindPart(excelID);
    if (part >= 0 && !(dwCurrentMask & (1u << part)) && item->GetSonLevel() >= nMinSonLevel)
        dwCurrentMask |= 1u << part;
    if (excelID == dwKeyItem) bKeyPresent = 1;
}

int SSuitInfo::FindPart(DWORD excelID) const
{
    for (size_t i = 0; i < Parts.size(); ++i)
        if (Parts[i].dwExcelID == excelID) return static_cast<int>(i);
    return -1;
}

int SSuitInfo::ApplyChanges()
{
    const int partCount = static_cast<int>(Parts.size());
    int counted = 0;
    if (bKeyPresent)
    {
        int highest = -1;
        for (int i = 0; i < partCount; ++i)
            if (dwCurrentMask & (1u << i))
            {
                ++counted;
                highest = i;
            }
        if (counted >= 1 && counted < partCount) dwCurrentMask &= ~(1u << highest);
    }
    if (nWholeSetOnly && counted < partCount) dwCurrentMask = 0;
    if (dwCurrentMask == dwAppliedMask) return 0;

    CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
    if (pOwner)
    {
        for (int i = 0; i < partCount; ++i)
        {
            const DWORD bit = 1u << i;
            if (!(dwAppliedMask & bit) || (dwCurrentMask & bit)) continue;
            const SSuitPart& part = Parts[static_cast<size_t>(i)];
            const CKVItem* item = SuitPartItem(*pOwner, part.dwExcelID);
            SKVPersonSubEffect* held = pOwner->GetPersonSubEffect(
                item ? item->ID() : -1, static_cast<int>(part.dwSubEffectID), part.nValue, -1, -1, -1, 0, -1, -1, 0);
            if (!held) continue;
            if (mng) mng->UnDoEffect(pOwner, pOwner, held, 1);
            pOwner->DelPersonSubEffect(held, 0xFFFFFFFFu);
        }
        for (int i = 0; i < partCount && mng; ++i)
        {
            const DWORD bit = 1u << i;
            if (!(dwCurrentMask & bit) || (dwAppliedMask & bit)) continue;
            const SSuitPart& part = Parts[static_cast<size_t>(i)];
            const SKVSubEffect* effect = mng->GetEffectByID(static_cast<int>(part.dwSubEffectID));
            if (!effect) continue;
            SKVPersonSubEffect record;
            record.sEffect = *effect;
            record.sEffect.nParam = part.nValue;
            const CKVItem* item = SuitPartItem(*pOwner, part.dwExcelID);
            const unsigned char heroStars = item ? item->GetHeroStar() : 0;
            const DWORD itemExcelID = item ? SuitExcelID(*item) : 0;
            // The part's position as slot code: below 16, so no hero-star bonus.
            mng->CalculateEffectValue(&record.sEffect, i, static_cast<int>(part.dwSubEffectID), heroStars, itemExcelID,
                                      0);
            record.nSource = kSuitSource;
            record.nCasterID = item ? item->ID() : -1;
            record.fRemainTime = -1.0f;
            record.nMode = 1;
            if (item)
            {
                record.byItemPlace[0] = static_cast<uint8_t>(item->GetInt(108));
                record.byItemPlace[1] = static_cast<uint8_t>(item->GetInt(39));
                record.byItemPlace[2] = static_cast<uint8_t>(item->GetInt(40));
            }
            pOwner->AddPersonSubEffect(&record);
            pOwner->DoPersonSubEffect(0.0f, -1.0f, -1.0f, 0);
        }
    }
    dwAppliedMask = dwCurrentMask;
    return 1;
}

void SSuitInfo::Clear()
{
    *this = SSuitInfo();
}

// ---- CSuitMng ----

SSuitInfo* CSuitMng::FindOrLoadSuit(int suitID)
{
    for (SSuitInfo& suit : m_Suits)
        if (suit.nSuitID == suitID) return &suit;
    if (!m_pOwner) return nullptr;
    SSuitInfo suit;
    suit.nSuitID = suitID;
    suit.pOwner = m_pOwner;
    if (!suit.Load()) return nullptr;
    m_Suits.push_back(suit);
    return &m_Suits.back();
}

void CSuitMng::CountSuitItem(CKVItem* item)
{
    const int suitID = item->GetInt(kSuitIDAttr);
    if (suitID == -1) return;
    if (SSuitInfo* suit = FindOrLoadSuit(suitID)) suit->AddItem(item);
}

int CSuitMng::ApplyItemSetEffects()
{
    if (!m_pOwner) return 0;
    for (SSuitInfo& suit : m_Suits)
    {
        suit.dwCurrentMask = 0;
        suit.bKeyPresent = suit.dwKeyItem == 0xFFFFFFFFu ? 1 : 0;
    }
    CKVPlayer* player = m_pOwner->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(m_pOwner) : nullptr;
    const bool riding = player && player->IsPlayerOnHorse();

    std::vector<int> panels;
    if (player)
    {
        std::vector<int> expanded;
        player->GetItemPanelArray(kSuitWornPanels, static_cast<int>(std::size(kSuitWornPanels)), expanded, 0);
        panels = expanded;
        player->GetItemPanelArray(kSuitTalismanPanels, static_cast<int>(std::size(kSuitTalismanPanels)), expanded, 0);
        panels.insert(panels.end(), expanded.begin(), expanded.end());
    }
    else
    {
        panels.assign(std::begin(kSuitWornPanels), std::end(kSuitWornPanels));
        panels.insert(panels.end(), std::begin(kSuitTalismanPanels), std::end(kSuitTalismanPanels));
    }

    int mountSuit = -1;
    bool mountSeen = false;
    for (int panel : panels)
    {
        CConstAutoPanel handle = m_pOwner->GetItemPanel(panel);
        if (!handle.get()) continue;
        for (CKVItem* item : ChildItems(*handle.get()))
        {
            const int suitID = item->GetInt(kSuitIDAttr);
            if (suitID == -1 || IsSuitSkippedItem(SuitExcelID(*item))) continue;
            if (panel == kSuitEquipPanel || panel == kSuitHorsePanel)
            {
                if (panel == kSuitEquipPanel && item->GetInt(kSuitEquipSlotAttr) == kSuitSkippedSlot) continue;
                if (!SuitOwnerCanUse(*m_pOwner, *item)) continue;
                if (panel == kSuitHorsePanel)
                {
                    mountSuit = suitID;
                    mountSeen = true;
                }
            }
            else if (!item->IsActiveTalismanItem())
            {
                continue;
            }
            CountSuitItem(item);
        }
    }

    // Suit gems set in the equipment.
    for (int slot = 0; slot < kSuitGemSlots; ++slot)
    {
        CKVItem* equip = CKVOperatorMng::GetItemByPanelPos(m_pOwner, kSuitEquipPanel, slot, 0);
        if (!equip) continue;
        const DWORD excelID = SuitExcelID(*equip);
        const int index = GetGemEffectCheckIndex(static_cast<int>(excelID));
        if (index == 0 || !(IsScrollItem(excelID) || (index >= 1 && index <= 3))) continue;
        for (CKVItem* gem : ChildItems(*equip))
        {
            if (!IsTaoZhuangBaoShi(SuitExcelID(*gem)) || !SuitOwnerCanUse(*m_pOwner, *gem)) continue;
            CountSuitItem(gem);
        }
    }

    if (!riding && mountSeen)
    {
        for (SSuitInfo& suit : m_Suits)
            if (suit.nSuitID == mountSuit) suit.dwCurrentMask = 0;
    }
    return UpdateAllSuits();
}

int CSuitMng::UpdateAllSuits()
{
    if (m_Suits.empty()) return 0;
    int changed = 0;
    try
    {
        for (size_t i = 0; i < m_Suits.size();)
        {
            if (m_Suits[i].ApplyChanges()) changed = 1;
            if (m_Suits[i].dwAppliedMask == 0)
                m_Suits.erase(m_Suits.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
    catch (...)
    {
        if (m_pOwner && m_pOwner->GetType() == KV_TYPE_PLAYER)
        {
            const CKVPlayer* player = static_cast<const CKVPlayer*>(m_pOwner);
            OutputWarning(0x50010002u, "SuitMng", 622, "可能出现的恶意破环者 GlobleID = %d  IDUser = %d ",
                          player->IDGlobal(), static_cast<int>(player->IDUser()));
        }
    }
    return changed;
}
