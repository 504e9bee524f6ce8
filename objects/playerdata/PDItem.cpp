#include "objects/playerdata/PDItem.h"

#include <cfloat>
#include <cstring>

#include "base/math/TruncToInt.h"
#include "base/records/ItemWholeInfo.h"
#include "base/time/GameClock.h"
#include "objects/battle/BattleUnit.h"
#include "objects/playerdata/ItemExcelData.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/TableRowLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KvItemLookups.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "system/core/SysMessage.h"
#include "system/env/RandIntBetween.h"
#include "system/input/Checker.h"

namespace
{
constexpr DWORD kPDNone = 0xFFFFFFFFu;

template <class T>
void CopyBlock(T*& dst, const T* src)
{
    if (!src) return;
    if (!dst)
        dst = new T(*src);
    else
        *dst = *src;
}

template <class T>
void FreeBlock(T*& p)
{
    delete p;
    p = nullptr;
}

// Scroll, stamp, rune, new-use-effect and soldier-soul items draw their affixes from the
// extended effect groups.
bool PDUsesGroupEx(DWORD id)
{
    return IsScrollItem(id) || IsStampItem(id) || FuMoShu(id) || IsNewItemUseEffectEx(id) || IsBingHun(id);
}
}  // namespace

bool IsSPDItemValid(const SPDItem* item)
{
    return item && item->IsValid();
}

int IsHaveFMShu(const SPDItem* item)
{
    if (!IsSPDItemValid(item)) return 0;
    const int n = item->m_nMaxStoneNum < SPDItem::MAX_INLAID ? item->m_nMaxStoneNum : SPDItem::MAX_INLAID;
    for (int i = 0; i < n; ++i)
    {
        const SPDItem* stone = item->m_pInlaid[i];
        if (!IsSPDItemValid(stone)) break;
        if (FuMoShu(stone->m_dwExcelID)) return 1;
    }
    return 0;
}

SPDItem::SPDItem()
    : m_pInlaid{}, m_pJewelrySetsAppends(nullptr), m_pSoldierSoul(nullptr), m_pXingHun(nullptr), m_pJiangHun(nullptr)
{
    ResetFields();
}

SPDItem::SPDItem(const SPDItem& other) : SPDItem()
{
    *this = other;
    m_dwTBID = other.m_dwTBID;
    m_nMatchingLevel = other.m_nMatchingLevel;
    m_nGameshopItem = other.m_nGameshopItem;
    m_nPricePoint = other.m_nPricePoint;
}

SPDItem::~SPDItem()
{
    FreeOwned();
}

void SPDItem::FreeOwned()
{
    for (SPDItem*& stone : m_pInlaid)
    {
        delete stone;
        stone = nullptr;
    }
    FreeBlock(m_pJewelrySetsAppends);
    FreeBlock(m_pSoldierSoul);
    FreeBlock(m_pXingHun);
    FreeBlock(m_pJiangHun);
}

void SPDItem::Cleanup()
{
    FreeOwned();
    ResetFields();
}

void SPDItem::ResetFields()
{
    m_nType = -1;
    m_nTrueItemType = -1;
    m_dwExcelID = kPDNone;
    m_nKVID = -1;
    m_CurPos.Cleanup();
    m_ServerPos.Cleanup();
    m_nActiveState = 0;
    m_dwTBID = 0;
    m_dwCount = 0;
    m_dwGhostCount = 0;
    m_nItemSkill = 0;
    m_dwEffectFlag = 0;
    for (int i = 0; i < MAX_EFFECT; ++i)
    {
        m_nEffectID[i] = -1;
        m_fEffectValue[i] = 0.0f;
        m_nEffectLevel[i] = 0;
        m_nEffectRate[i] = 0;
        m_cEffectSeed[i] = 0;
    }
    std::memset(m_byAffixGroupSlot, 0, sizeof(m_byAffixGroupSlot));
    m_dwSpecialFlag = 0;
    std::memset(m_sSpecialValue, 0, sizeof(m_sSpecialValue));
    m_nWear = 0;
    m_nMaxWearBonus = 0;
    m_nExcelWearMax = 1;
    m_fRepairIntensity = 0.0f;
    m_fMaxRepairIntensity = 0.0f;
    m_nContain = -1;
    m_nSuitID = -1;
    m_nMaxStoneNum = 0;
    std::memset(m_nNeed, 0, sizeof(m_nNeed));
    m_nCanUnite = m_nCanRefine = m_nCanRepair = m_nAmuletType = 0;
    m_nUniteMaxNum = 1;
    m_dwItemSpaceType = 0;
    m_nDefaultIconID = -1;
    m_dwGlobleID = kPDNone;
    std::memset(m_szHairRoleName, 0, sizeof(m_szHairRoleName));
    m_dwRoleDieTime[0] = m_dwRoleDieTime[1] = 0;
    m_nEquipUsing = 0;
    m_nSpecialItem = 0;
    std::memset(m_nDrug, 0, sizeof(m_nDrug));
    m_nPoisonAddSumTime = 0;
    m_dwWaitDrugTime = 0;
    std::memset(m_dwHousecarl, 0, sizeof(m_dwHousecarl));
    std::memset(m_byFlag, 0, sizeof(m_byFlag));
    m_nMatchingLevel = 0;
    m_dwSkillID = kPDNone;
    m_nSkillLevel = 0;
    for (DWORD& v : m_dwSkillIcon) v = kPDNone;
    m_dwCanUseOnHorse = 0;
    m_nState = 0;
    m_fMaxStateTime = FLT_MAX;
    m_fBeginStateTime = 0.0f;
    std::memset(m_nSkillAttackNeed, 0, sizeof(m_nSkillAttackNeed));
    m_dwNeedStudy = 0;
    m_nSkillAttackFlags = 0;
    std::memset(m_nSkillAttackValue, 0, sizeof(m_nSkillAttackValue));
    m_nCrimeBehaviour = 0;
    m_nSkillType = -1;
    m_nSkillCoolDownTime = 0;
    m_fSkillAttackDist = 0.0f;
    m_nGameshopItem = 0;
    m_nPricePoint = 0;
    std::memset(m_nScroll, 0, sizeof(m_nScroll));
    std::memset(m_nScrollValue, 0, sizeof(m_nScrollValue));
    m_nTreasure[0] = m_nTreasure[1] = -1;
    m_nTreasure[2] = m_nTreasure[3] = 0;
    std::memset(m_nTreasureArray, 0, sizeof(m_nTreasureArray));
    m_nTreasurePair[0] = m_nTreasurePair[1] = 0;
}

SPDItem& SPDItem::operator=(const SPDItem& other)
{
    if (this == &other) return *this;
    const DWORD tbid = m_dwTBID;
    const int32_t matching = m_nMatchingLevel;
    const int32_t gameshop = m_nGameshopItem;
    const int32_t pricePoint = m_nPricePoint;

    // The plain fields member by member; the owned pointers are copied deeply below.
    SPDItem* inlaid[MAX_INLAID];
    std::memcpy(inlaid, m_pInlaid, sizeof(inlaid));
    SJewelrySets_Appends* jewelry = m_pJewelrySetsAppends;
    SKVSoldierSoul* soul = m_pSoldierSoul;
    SKVXingHunInfo* xing = m_pXingHun;
    SKVJiangHunInfo* jiang = m_pJiangHun;

    m_nType = other.m_nType;
    m_nTrueItemType = other.m_nTrueItemType;
    m_dwExcelID = other.m_dwExcelID;
    m_nKVID = other.m_nKVID;
    m_CurPos = other.m_CurPos;
    m_ServerPos = other.m_ServerPos;
    m_nActiveState = other.m_nActiveState;
    m_dwCount = other.m_dwCount;
    m_dwGhostCount = other.m_dwGhostCount;
    m_nItemSkill = other.m_nItemSkill;
    m_dwEffectFlag = other.m_dwEffectFlag;
    std::memcpy(m_nEffectID, other.m_nEffectID, sizeof(m_nEffectID));
    std::memcpy(m_fEffectValue, other.m_fEffectValue, sizeof(m_fEffectValue));
    std::memcpy(m_nEffectLevel, other.m_nEffectLevel, sizeof(m_nEffectLevel));
    std::memcpy(m_nEffectRate, other.m_nEffectRate, sizeof(m_nEffectRate));
    std::memcpy(m_cEffectSeed, other.m_cEffectSeed, sizeof(m_cEffectSeed));
    std::memcpy(m_byAffixGroupSlot, other.m_byAffixGroupSlot, sizeof(m_byAffixGroupSlot));
    m_dwSpecialFlag = other.m_dwSpecialFlag;
    std::memcpy(m_sSpecialValue, other.m_sSpecialValue, sizeof(m_sSpecialValue));
    m_nWear = other.m_nWear;
    m_nMaxWearBonus = other.m_nMaxWearBonus;
    m_nExcelWearMax = other.m_nExcelWearMax;
    m_fRepairIntensity = other.m_fRepairIntensity;
    m_fMaxRepairIntensity = other.m_fMaxRepairIntensity;
    m_nContain = other.m_nContain;
    m_nSuitID = other.m_nSuitID;
    m_nMaxStoneNum = other.m_nMaxStoneNum;
    std::memcpy(m_nNeed, other.m_nNeed, sizeof(m_nNeed));
    m_nCanUnite = other.m_nCanUnite;
    m_nCanRefine = other.m_nCanRefine;
    m_nCanRepair = other.m_nCanRepair;
    m_nAmuletType = other.m_nAmuletType;
    m_nUniteMaxNum = other.m_nUniteMaxNum;
    m_dwItemSpaceType = other.m_dwItemSpaceType;
    m_nDefaultIconID = other.m_nDefaultIconID;
    m_dwGlobleID = other.m_dwGlobleID;
    std::memcpy(m_szHairRoleName, other.m_szHairRoleName, sizeof(m_szHairRoleName));
    m_dwRoleDieTime[0] = other.m_dwRoleDieTime[0];
    m_dwRoleDieTime[1] = other.m_dwRoleDieTime[1];
    m_nEquipUsing = other.m_nEquipUsing;
    m_nSpecialItem = other.m_nSpecialItem;
    std::memcpy(m_nDrug, other.m_nDrug, sizeof(m_nDrug));
    m_nPoisonAddSumTime = other.m_nPoisonAddSumTime;
    m_dwWaitDrugTime = other.m_dwWaitDrugTime;
    std::memcpy(m_dwHousecarl, other.m_dwHousecarl, sizeof(m_dwHousecarl));
    std::memcpy(m_byFlag, other.m_byFlag, sizeof(m_byFlag));
    m_dwSkillID = other.m_dwSkillID;
    m_nSkillLevel = other.m_nSkillLevel;
    std::memcpy(m_dwSkillIcon, other.m_dwSkillIcon, sizeof(m_dwSkillIcon));
    m_dwCanUseOnHorse = other.m_dwCanUseOnHorse;
    m_nState = other.m_nState;
    m_fMaxStateTime = other.m_fMaxStateTime;
    m_fBeginStateTime = other.m_fBeginStateTime;
    std::memcpy(m_nSkillAttackNeed, other.m_nSkillAttackNeed, sizeof(m_nSkillAttackNeed));
    m_dwNeedStudy = other.m_dwNeedStudy;
    m_nSkillAttackFlags = other.m_nSkillAttackFlags;
    std::memcpy(m_nSkillAttackValue, other.m_nSkillAttackValue, sizeof(m_nSkillAttackValue));
    m_nCrimeBehaviour = other.m_nCrimeBehaviour;
    m_nSkillType = other.m_nSkillType;
    m_nSkillCoolDownTime = other.m_nSkillCoolDownTime;
    m_fSkillAttackDist = other.m_fSkillAttackDist;
    std::memcpy(m_nScroll, other.m_nScroll, sizeof(m_nScroll));
    std::memcpy(m_nScrollValue, other.m_nScrollValue, sizeof(m_nScrollValue));
    std::memcpy(m_nTreasure, other.m_nTreasure, sizeof(m_nTreasure));
    std::memcpy(m_nTreasureArray, other.m_nTreasureArray, sizeof(m_nTreasureArray));
    std::memcpy(m_nTreasurePair, other.m_nTreasurePair, sizeof(m_nTreasurePair));

    m_dwTBID = tbid;
    m_nMatchingLevel = matching;
    m_nGameshopItem = gameshop;
    m_nPricePoint = pricePoint;

    for (int i = 0; i < MAX_INLAID; ++i)
    {
        m_pInlaid[i] = inlaid[i];
        if (!other.m_pInlaid[i]) continue;
        if (m_pInlaid[i])
            m_pInlaid[i]->Cleanup();
        else
            m_pInlaid[i] = new SPDItem;
        *m_pInlaid[i] = *other.m_pInlaid[i];
    }
    m_pJewelrySetsAppends = jewelry;
    m_pSoldierSoul = soul;
    m_pXingHun = xing;
    m_pJiangHun = jiang;
    CopyBlock(m_pJewelrySetsAppends, other.m_pJewelrySetsAppends);
    CopyBlock(m_pSoldierSoul, other.m_pSoldierSoul);
    CopyBlock(m_pXingHun, other.m_pXingHun);
    CopyBlock(m_pJiangHun, other.m_pJiangHun);
    return *this;
}

// Initialisation

void SPDItem::SetID(DWORD excelID)
{
    m_dwExcelID = excelID;
    m_nType = GetUIItemTypeByID(static_cast<int>(excelID));
    m_nTrueItemType = m_nType;
}

void SPDItem::Init(const SSvrItem& item)
{
    SetID(item.dwExcelID);
    m_nKVID = static_cast<int32_t>(item.dwKVID);
    m_CurPos.nPanel = item.nPanel;
    m_CurPos.byX = item.byX;
    m_CurPos.byY = item.byY;
    m_ServerPos = m_CurPos;
    m_dwCount = item.dwCount;
    m_dwEffectFlag = item.dwEffectFlag;
    m_dwSpecialFlag = item.dwSpecialFlag;
    m_nWear = item.nWear;
    m_nContain = item.nContain;
    m_dwGlobleID = item.dwGlobleID;
    m_dwRoleDieTime[0] = item.dwRoleDieTime[0];
    m_dwRoleDieTime[1] = item.dwRoleDieTime[1];
    if (IsRoleHairExcelID(m_dwExcelID)) SetHairRoleName(item.szRoleName);
    std::memcpy(m_sSpecialValue, item.sSpecialValue, sizeof(m_sSpecialValue));
    for (int i = 0; i < MAX_INLAID; ++i)
    {
        if (m_pInlaid[i]) m_pInlaid[i]->Cleanup();
        if (!item.pInlaid[i]) continue;
        if (!m_pInlaid[i]) m_pInlaid[i] = new SPDItem;
        *m_pInlaid[i] = *item.pInlaid[i];
    }
    if (m_nType >= 0 && m_nType <= 39) InitItem();
    if (m_nType == 41 || m_nItemSkill) InitSkill();
    if (m_dwGlobleID != kPDNone)
    {
        const DWORD body[2] = {m_dwGlobleID, kPDNone};
        SYS_Message(18149, 0xFFFF, 0xFFFF, 0xFFFF, body, sizeof(body));
    }
}

void SPDItem::Init(const SSTOCUpdateItemChildInfo& info)
{
    SetID(info.dwExcelID);
    m_nKVID = static_cast<int32_t>(info.dwKVID);
    m_CurPos.nPanel = info.byPos[0];
    m_CurPos.byX = info.byPos[1];
    m_CurPos.byY = info.byPos[2];
    m_ServerPos = m_CurPos;
    m_nActiveState = info.byFlag;
    m_dwCount = static_cast<DWORD>(info.nCurNum);
    m_dwEffectFlag = info.dwEffectFlag;
    m_dwSpecialFlag = info.dwSpecialFlag;
    m_nWear = info.nWear;
    m_fRepairIntensity = info.fRepairIntensity;
    m_nContain = info.nCurNum;
    m_dwGlobleID = kPDNone;
    m_nMaxWearBonus = 0;
    m_nPricePoint = static_cast<int32_t>(info.dwState);

    if (HasItemExcelRow(m_dwExcelID))
    {
        for (int k = 0; k < 8; ++k)
        {
            m_cEffectSeed[k] = static_cast<int8_t>(info.byEffectPoint[0][k]);
            m_nEffectID[k] = GetItemExcelDataInt(m_dwExcelID, 56 + 2 * k);
            m_nEffectLevel[k] = GetItemExcelDataInt(m_dwExcelID, 57 + 2 * k);
            m_nEffectRate[k] = 1000000;
        }
        const bool groupEx = PDUsesGroupEx(m_dwExcelID);
        for (int j = 0; j < 8; ++j)
        {
            const int slot = 16 + j;
            m_cEffectSeed[slot] = static_cast<int8_t>(info.byEffectPoint[1][j]);
            m_byAffixGroupSlot[j] = info.byEffectPoint[2][j];
            const int group = GetItemExcelDataInt(m_dwExcelID, 72 + 2 * j);
            m_nEffectRate[slot] = GetItemExcelDataInt(m_dwExcelID, 73 + 2 * j);
            if (group == -1 || !((m_dwEffectFlag >> slot) & 1u)) continue;
            int effectID = -1;
            int value = 0;
            if (groupEx)
            {
                GetEffectByGroupIDEx(group, m_byAffixGroupSlot[j], effectID, value);
                m_nEffectID[slot] = effectID;
                m_nEffectLevel[slot] = static_cast<int32_t>(info.dwEffectValue[j]);
            }
            else if (GetEffectByGroupID(group, m_byAffixGroupSlot[j], effectID, value))
            {
                m_nEffectID[slot] = effectID;
                m_nEffectLevel[slot] = value;
            }
        }
    }
    std::memcpy(m_sSpecialValue, info.wSpecialValue, sizeof(m_sSpecialValue));
    for (SPDItem* stone : m_pInlaid)
    {
        if (stone) stone->Cleanup();
    }
    if (m_nType >= 0 && m_nType <= 39) InitItem();
    if (m_nType == 41 || m_nItemSkill) InitSkill();

    std::memcpy(m_dwHousecarl, info.nHousecarl, sizeof(m_dwHousecarl));
    std::memcpy(m_byFlag, info.byExtra, sizeof(m_byFlag));

    const DWORD id = m_dwExcelID;
    if (IsScrollItem(id) || IsFaBao(id) || FuMoShu(id))
    {
        std::memcpy(m_nScroll, info.nStone, sizeof(m_nScroll));
        std::memcpy(m_nScrollValue, info.nAttrib, sizeof(m_nScrollValue));
        m_nMaxStoneNum = m_nScroll[4];
    }
    if (FuMoShu(id) || IsStampItem(id) || IsNewItemUseEffectEx(id) || IsXuanTian(id) || IsJiangHun(id))
        std::memcpy(m_nScrollValue, info.nAttrib, sizeof(m_nScrollValue));
    if (IsXuanTian(id) || IsFaBao(id))
    {
        std::memcpy(m_nTreasure, info.nXuanTian, sizeof(m_nTreasure));
        std::memcpy(m_nTreasureArray[0], info.fXuanTianA, sizeof(m_nTreasureArray[0]));
        std::memcpy(m_nTreasureArray[1], info.fXuanTianB, sizeof(m_nTreasureArray[1]));
        std::memcpy(m_nTreasurePair, info.nXuanTianEx, sizeof(m_nTreasurePair));
    }
    if (info.sSoldierSoul.nLevel >= 0)
    {
        if (!m_pSoldierSoul) m_pSoldierSoul = new SKVSoldierSoul;
        *m_pSoldierSoul = SKVSoldierSoul();
        m_pSoldierSoul->nLevel = info.sSoldierSoul.nLevel;
        m_pSoldierSoul->dwExp[0] = info.sSoldierSoul.dwExp[0];
        m_pSoldierSoul->dwExp[1] = info.sSoldierSoul.dwExp[1];
    }
    if (IsBingHun(id) || IsSoldierJewerlySet(id))
    {
        for (int s = 0; s < MAX_EFFECT; ++s)
        {
            if (info.nBingHunA[s] <= 0) continue;
            m_nEffectID[s] = info.nBingHunA[s];
            m_nEffectLevel[s] = info.nBingHunB[s];
        }
    }
    SetXingHunInfo(info.sXingHun);
    SetJewelrySetsAppends(info.sJewelrySetsAppends);
    SetJiangHunInfo(info.sJiangHun);
}

void SPDItem::Init(SSTOCUpdateItemWholeInfo& info)
{
    Init(info.sItemInfo);
    if (info.sItemInfo.byChildNum > 5) info.sItemInfo.byChildNum = MAX_INLAID;
    const int n = info.sItemInfo.byChildNum;
    for (int i = 0; i < n; ++i)
    {
        info.sChildInfo[i].byPos[0] = info.sItemInfo.byPos[0];
        if (m_pInlaid[i])
            m_pInlaid[i]->Cleanup();
        else
            m_pInlaid[i] = new SPDItem;
        m_pInlaid[i]->Init(info.sChildInfo[i]);
    }
}

void SPDItem::InitItem()
{
    const DWORD id = m_dwExcelID;
    m_nExcelWearMax = GetItemExcelDataInt(id, 18);
    m_fMaxRepairIntensity = GetItemExcelDataFloat(id, 22);
    if (GetItemExcelDataInt(id, 42) != 0)
        m_fMaxRepairIntensity = 0.0f;
    else if (m_fMaxRepairIntensity < 0.99f)
        m_fMaxRepairIntensity = 1.0f;

    m_nSuitID = GetItemExcelDataInt(id, 17);
    m_nMaxStoneNum = GetItemExcelDataInt(id, 16);
    if (m_nMaxStoneNum == -1) m_nMaxStoneNum = 0;
    m_dwItemSpaceType = static_cast<DWORD>(GetItemExcelDataInt(id, 20));
    if (m_dwItemSpaceType <= 7) m_nDefaultIconID = 959 + static_cast<int32_t>(m_dwItemSpaceType);

    if (GetItemExcelDataInt(id, 27) == 0)
    {
        m_nCanUnite = 1;
        m_nUniteMaxNum = GetItemExcelDataInt(id, 33);
    }
    if (GetItemExcelDataInt(id, 23) == 0) m_nCanRefine = 1;
    if (GetItemExcelDataInt(id, 42) == 0) m_nCanRepair = 1;
    m_nAmuletType = GetItemExcelDataInt(id, 37);

    m_nNeed[0] = GetItemExcelDataInt(id, 5);
    if (m_nMatchingLevel <= 0) m_nNeed[0] = GetItemExcelDataInt(id, 4);
    m_nNeed[1] = GetItemExcelDataInt(id, 6);
    m_nNeed[2] = GetItemExcelDataInt(id, 7);
    m_nNeed[3] = GetItemExcelDataInt(id, 8);
    m_nNeed[4] = GetItemExcelDataInt(id, 9);

    m_dwSkillID = static_cast<DWORD>(GetItemExcelDataInt(id, 43));
    if (m_dwSkillID != kPDNone) m_nSkillLevel = GetItemExcelDataInt(id, 44);
    m_dwWaitDrugTime = static_cast<DWORD>(GetItemExcelDataInt(id, 15));

    if (m_nType >= 0 && m_nType <= 39)
    {
        int flags = m_byFlag[1];
        if (flags == 0 || flags >= 200) flags = GetItemExcelDataInt(id, 21);
        m_nSpecialItem = (flags & 7) == 7 ? 1 : 0;
    }

    InitDrugFunction();
    CalcItemSpecialEffect();

    // Inlaid items raise the needs to their own.
    for (const SPDItem* stone : m_pInlaid)
    {
        if (!IsSPDItemValid(stone)) continue;
        for (int n = 0; n < 5; ++n)
        {
            if (m_nNeed[n] < stone->m_nNeed[n]) m_nNeed[n] = stone->m_nNeed[n];
        }
    }
}

void SPDItem::CalcItemSpecialEffect()
{
    for (int i = 0; i < 8; ++i)
    {
        if (!((m_dwSpecialFlag >> i) & 1u)) continue;
        const int value = m_sSpecialValue[i];
        switch (GetItemExcelDataInt(m_dwExcelID, 48 + i))
        {
            case 0:
                m_nMaxWearBonus += value;
                break;
            case 1:
                m_nNeed[0] += value;
                break;
            case 2:
                m_nNeed[1] += value;
                break;
            case 3:
                m_nNeed[2] += value;
                break;
            case 4:
                m_nNeed[4] += value;
                break;
            case 5:
                m_nNeed[3] += value;
                break;
            case 6:
                m_nMaxStoneNum += value;
                break;
            default:
                break;
        }
    }
}

void SPDItem::InitDrugFunction()
{
    if (m_nType != 1 && m_nType != 6) return;
    const DWORD id = m_dwExcelID;
    m_nPoisonAddSumTime = GetItemExcelDataInt(id, 30);
    if (m_dwSkillID != kPDNone)
    {
        m_nItemSkill = 1;
        m_nSkillLevel = GetItemExcelDataInt(id, 44);
    }
    for (int k = 0; k < 8; ++k)
    {
        if (!((m_dwEffectFlag >> k) & 1u)) continue;
        const int effectID = GetItemExcelDataInt(id, 56 + 2 * k);
        const int level = GetItemExcelDataInt(id, 57 + 2 * k);
        if (effectID == -1) continue;
        int found = 0;
        const int kind = GetExcelTextTableDataInt(ETT_SUB_EFFECT, static_cast<DWORD>(effectID), 5, &found);
        if (!found || kind < 0 || kind > 2) continue;
        const int valueKind = GetExcelTextTableDataInt(ETT_SUB_EFFECT, static_cast<DWORD>(effectID), 1, nullptr);
        const float base = GetExcelTextTableDataFloat(ETT_SUB_EFFECT, static_cast<DWORD>(effectID), 3, nullptr);
        const float growth = GetExcelTextTableDataFloat(ETT_SUB_EFFECT, static_cast<DWORD>(effectID), 4, nullptr);
        const float value = ::CalculateEffectValue(valueKind, level, static_cast<signed char>(m_cEffectSeed[k]), base,
                                                   growth, kind, 0, 0, 0, id);
        m_nDrug[2 * kind] = 1;
        m_nDrug[2 * kind + 1] = TruncToInt32(value);
    }
}

// Back into the server records

void SPDItem::GetItemInfo(SSTOCUpdateItemChildInfo& info) const
{
    info.Clear();
    info.dwExcelID = m_dwExcelID;
    info.dwKVID = static_cast<DWORD>(m_nKVID);
    info.byPos[0] = static_cast<uint8_t>(m_ServerPos.nPanel);
    info.byPos[1] = m_ServerPos.byX;
    info.byPos[2] = m_ServerPos.byY;
    info.byFlag = static_cast<uint8_t>(m_nActiveState);
    info.dwEffectFlag = m_dwEffectFlag;
    info.dwSpecialFlag = m_dwSpecialFlag;
    info.nWear = m_nWear;
    info.fRepairIntensity = m_fRepairIntensity;
    info.nCurNum = m_nContain;
    info.dwState = static_cast<DWORD>(m_nPricePoint);
    for (int k = 0; k < 8; ++k)
    {
        info.byEffectPoint[0][k] = static_cast<uint8_t>(m_cEffectSeed[k]);
        info.byEffectPoint[1][k] = static_cast<uint8_t>(m_cEffectSeed[16 + k]);
        info.byEffectPoint[2][k] = m_byAffixGroupSlot[k];
    }
    const DWORD id = m_dwExcelID;
    if (IsScrollItem(id) || IsStampItem(id) || FuMoShu(id) || IsNewItemUseEffectEx(id))
    {
        for (int j = 0; j < 8; ++j) info.dwEffectValue[j] = static_cast<DWORD>(m_nEffectLevel[16 + j]);
    }
    std::memcpy(info.wSpecialValue, m_sSpecialValue, sizeof(m_sSpecialValue));
    std::memcpy(info.byExtra, m_byFlag, sizeof(m_byFlag));
    if (IsScrollItem(id) || IsFaBao(id) || FuMoShu(id))
    {
        std::memcpy(info.nStone, m_nScroll, sizeof(m_nScroll));
        std::memcpy(info.nAttrib, m_nScrollValue, sizeof(m_nScrollValue));
    }
    if (FuMoShu(id) || IsStampItem(id) || IsNewItemUseEffectEx(id) || IsJiangHun(id))
        std::memcpy(info.nAttrib, m_nScrollValue, sizeof(m_nScrollValue));
    if (IsXuanTian(id) || IsFaBao(id))
    {
        std::memcpy(info.nXuanTian, m_nTreasure, sizeof(m_nTreasure));
        std::memcpy(info.fXuanTianA, m_nTreasureArray[0], sizeof(m_nTreasureArray[0]));
        std::memcpy(info.fXuanTianB, m_nTreasureArray[1], sizeof(m_nTreasureArray[1]));
        std::memcpy(info.nXuanTianEx, m_nTreasurePair, sizeof(m_nTreasurePair));
    }
}

void SPDItem::GetItemInfo(SSTOCUpdateItemWholeInfo& info) const
{
    info.Clear();
    GetItemInfo(info.sItemInfo);
    int n = 0;
    for (const SPDItem* stone : m_pInlaid)
    {
        if (!IsSPDItemValid(stone)) continue;
        stone->GetItemInfo(info.sChildInfo[n]);
        info.sChildInfo[n].byPos[0] = info.sItemInfo.byPos[0];
        ++n;
    }
    info.sItemInfo.byChildNum = static_cast<uint8_t>(n);
}

// Creation on the client

int SPDItem::CreateItemByExcelID(DWORD excelID, int randomise)
{
    m_nType = GetUIItemTypeByID(static_cast<int>(excelID));
    SSTOCUpdateItemWholeInfo whole;
    SSTOCUpdateItemChildInfo& rec = whole.sItemInfo;
    rec.dwKVID = kPDNone;
    rec.dwExcelID = excelID;
    rec.byPos[0] = 1;
    rec.byPos[1] = rec.byPos[2] = 0;
    rec.byChildNum = 0;
    rec.nCurNum = 0;
    rec.nWear = 0;
    rec.fRepairIntensity = 0.0f;
    rec.byExtra[1] = 0;
    for (int k = 0; k < 8; ++k)
    {
        if (GetItemExcelDataInt(excelID, 56 + 2 * k) != -1) rec.dwEffectFlag |= 1u << k;
        if (GetItemExcelDataInt(excelID, 48 + k) != -1) rec.dwSpecialFlag |= 1u << k;
    }
    const bool housecarl = IsHousecarlItem(excelID) != 0;
    if (randomise && !housecarl && !IsBingHun(excelID))
    {
        for (int j = 0; j < 8; ++j)
        {
            if (GetItemExcelDataInt(excelID, 72 + 2 * j) == -1) continue;
            rec.dwEffectFlag |= 1u << (16 + j);
            rec.byEffectPoint[1][j] = static_cast<uint8_t>(static_cast<int8_t>(RandIntBetween(-127, 127)));
            rec.byEffectPoint[2][j] = static_cast<uint8_t>(RandIntBetween(0, 7));
        }
    }
    if (housecarl) KV_InitHousecarAtClient(excelID, rec);
    Init(whole);
    m_nContain = GetItemExcelDataInt(excelID, 32);
    m_fRepairIntensity = m_fMaxRepairIntensity;
    m_nWear = m_nExcelWearMax;
    return 1;
}

int SPDItem::CreateItemShortcut(DWORD excelID)
{
    m_nType = GetUIItemTypeByID(static_cast<int>(excelID));
    if (m_nType == 1 || m_nType == 7 || m_nType == 41) return CreateItemByExcelID(excelID, 0);
    return 0;
}

HRESULT SPDItem::CreateShortcut(const SPDItem* source)
{
    if (!source) return E_FAIL;
    *this = *source;
    m_nType = 42;
    m_CurPos = source->m_CurPos;
    m_ServerPos = source->m_CurPos;
    return S_OK;
}

int SPDItem::CreateGameshopItem(DWORD gameshopID)
{
    if (gameshopID == kPDNone) return 0;
    // The game-shop row whose column 0 is the id.
    const int row = g_PropSaleSysData.FindLn(0, static_cast<int>(gameshopID));
    if (row < 0) return 0;
    DWORD excelID = kPDNone;
    DWORD tbid = 0;
    g_PropSaleSysData.Get(row, 1, excelID, kPDNone);
    g_PropSaleSysData.Get(row, 0, tbid, 0u);
    SetID(excelID);
    m_dwTBID = tbid;
    InitItem();
    if (!HasItemExcelRow(excelID)) return 0;

    m_nWear = m_nExcelWearMax;
    m_fRepairIntensity = m_fMaxRepairIntensity;
    m_nContain = GetItemExcelDataInt(excelID, 32);
    if (IsGhostItem(excelID))
    {
        int ghost[4] = {0, 0, m_nContain, 0};
        GetGhostItemData(excelID, ghost[0], ghost[1], ghost[2], ghost[3]);
        if (ghost[2] < m_nContain) m_nContain = ghost[2];
    }
    for (int k = 0; k < 8; ++k)
    {
        m_cEffectSeed[k] = 0;
        m_nEffectID[k] = GetItemExcelDataInt(excelID, 56 + 2 * k);
        m_nEffectLevel[k] = GetItemExcelDataInt(excelID, 57 + 2 * k);
        m_nEffectRate[k] = 1000000;
        m_dwEffectFlag |= 1u << k;
    }
    const bool groupEx = PDUsesGroupEx(excelID);
    for (int j = 0; j < 8; ++j)
    {
        const int slot = 16 + j;
        m_cEffectSeed[slot] = 0;
        int groupSlot = -1;
        g_PropSaleSysData.Get(row, 5 + j, groupSlot, -1);
        m_byAffixGroupSlot[j] = static_cast<uint8_t>(groupSlot);
        const int group = GetItemExcelDataInt(excelID, 72 + 2 * j);
        if (groupSlot < 0 || group < 0) continue;
        m_nEffectRate[slot] = GetItemExcelDataInt(excelID, 73 + 2 * j);
        int effectID = -1;
        int value = 0;
        const int ok = groupEx ? GetEffectByGroupIDEx(group, groupSlot, effectID, value)
                               : GetEffectByGroupID(group, groupSlot, effectID, value);
        if (!ok) continue;
        m_nEffectID[slot] = effectID;
        m_nEffectLevel[slot] = value;
        m_dwEffectFlag |= 1u << slot;
    }
    m_nGameshopItem = 1;
    return 1;
}

// Accessors with a rule

int32_t SPDItem::GetEffectID(int slot) const
{
    return slot >= 0 && slot < MAX_EFFECT ? m_nEffectID[slot] : -1;
}

float SPDItem::GetEffectPropValue(int slot) const
{
    return slot >= 0 && slot < MAX_EFFECT ? m_fEffectValue[slot] : 0.0f;
}

int32_t SPDItem::GetEffectLevel(int slot) const
{
    return slot >= 0 && slot < MAX_EFFECT ? m_nEffectLevel[slot] : 0;
}

int32_t SPDItem::GetEffectPr(int slot) const
{
    return slot >= 0 && slot < MAX_EFFECT ? m_nEffectRate[slot] : 0;
}

int32_t SPDItem::GetEffectPoint(int slot) const
{
    return slot >= 0 && slot < MAX_EFFECT ? m_cEffectSeed[slot] : 0;
}

void SPDItem::SetRoleDieTime(int64_t t)
{
    const uint64_t u = static_cast<uint64_t>(t);
    m_dwRoleDieTime[0] = static_cast<DWORD>(u & 0xFFFFFFFFu);
    m_dwRoleDieTime[1] = static_cast<DWORD>(u >> 32);
}

int64_t SPDItem::GetRoleDieTime() const
{
    return static_cast<int64_t>((static_cast<uint64_t>(m_dwRoleDieTime[1]) << 32) | m_dwRoleDieTime[0]);
}

void SPDItem::SetState(int32_t state, float maxTime)
{
    m_nState = state;
    m_fMaxStateTime = maxTime;
    CGameClock* clock = CGameClock::GetClock();
    m_fBeginStateTime = clock ? clock->GetAppTime() : 0.0f;
}

const char16_t* SPDItem::GetName() const
{
    return Quillet_GetStringW(static_cast<uint32_t>(GetItemExcelDataInt(m_dwExcelID, 2)));
}

int SPDItem::GetCubage(int& height, int& width) const
{
    GetCubageBySizeClass(GetItemExcelDataInt(m_dwExcelID, 20), height, width);
    return 1;
}

int SPDItem::GetSonLevel() const
{
    return GetItemSonLevelByFlag(m_dwEffectFlag);
}

int SPDItem::IsStoreBox() const
{
    return GetStoreBoxType(static_cast<int>(m_dwExcelID));
}

int SPDItem::GetEquipType() const
{
    CChecker* checker = CChecker::GetChecker();
    auto* unit = checker ? dynamic_cast<CBattleUnit*>(checker->GetCurrentPlayer()) : nullptr;
    return unit ? unit->GetUseWeaponState() : 0;
}

int32_t SPDItem::GetWearMax() const
{
    if (m_nExcelWearMax <= 0) return m_nExcelWearMax;
    return KVF_Attrib_Calc_ItemMaxWear(m_fRepairIntensity, m_fMaxRepairIntensity, m_nExcelWearMax) + m_nMaxWearBonus;
}

float SPDItem::GetMinRepairIntensity() const
{
    return gFormulaParaSet.MinNpcRepairIntensityRate * m_fMaxRepairIntensity;
}

int SPDItem::GetPrice(int valueKind) const
{
    const float rate = CPlayerData::s_pPlayerData ? CPlayerData::s_pPlayerData->GetPriceRate() : 1.0f;
    return KVD_CalcItemMoney(m_dwExcelID, m_dwEffectFlag, m_nContain, m_nWear, GetWearMax(), m_nExcelWearMax, rate,
                             valueKind);
}

int SPDItem::IsNeedRepair() const
{
    if (!m_nCanRepair) return 0;
    const int t = m_nType;
    const bool repairable = t == 1 || t == 3 || t == 7 || (t >= 9 && t <= 23) || (t >= 25 && t <= 31);
    if (!repairable) return 0;
    const int wearMax = GetWearMax();
    return GetClientWear(m_nWear) < GetClientWear(wearMax) && wearMax != -1 ? 1 : 0;
}

int SPDItem::GetStoneItemNum() const
{
    int n = 0;
    for (const SPDItem* stone : m_pInlaid)
    {
        if (IsSPDItemValid(stone)) ++n;
    }
    return n;
}

bool SPDItem::IsSuitEquip() const
{
    return m_nSuitID != -1 && m_nType != 1 && m_nType != 7 && m_nType != 42;
}

bool SPDItem::IsHousecarl() const
{
    const DWORD id = m_dwExcelID;
    return (id >= 440592 && id <= 440689) || (id >= 440693 && id <= 440700) || (id >= 442100 && id <= 442544);
}

int SPDItem::IsWhichHCSymble() const
{
    switch (m_dwExcelID)
    {
        case 423006:
            return 1;
        case 423023:
            return 2;
        case 423106:
            return 3;
        default:
            return 0;
    }
}

namespace
{
// Decimal digit `index` (0 the first) of a number; -1 when it has fewer digits.
int PDDecimalDigit(DWORD value, int index)
{
    char text[16];
    int n = 0;
    do
    {
        text[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value && n < 16);
    if (index >= n) return -1;
    return text[n - 1 - index] - '0';
}
}  // namespace

int SPDItem::GetSoldierSoulSuitID() const
{
    const int d5 = PDDecimalDigit(m_dwExcelID, 4);
    const int d6 = PDDecimalDigit(m_dwExcelID, 5);
    return 10 * (d5 < 0 ? 0 : d5) + (d6 < 0 ? 0 : d6);
}

int SPDItem::GetSoldierSoulPos() const
{
    const int d = PDDecimalDigit(m_dwExcelID, 1);
    return d >= 1 && d <= 6 ? 32 + d : d;
}

int SPDItem::GetSoldierSoulPosNum() const
{
    return PDDecimalDigit(m_dwExcelID, 1);
}

float SPDItem::CalculateEffectValue(int kind, int n, signed char seed, float base, float growth, int prop, int slotCode,
                                    int subEffectID, unsigned char heroStars) const
{
    return ::CalculateEffectValue(kind, n, seed, base, growth, prop, slotCode, subEffectID, heroStars, m_dwExcelID);
}

void SPDItem::SetXingHunInfo(const SKVXingHunInfo& info)
{
    CopyBlock(m_pXingHun, &info);
}

void SPDItem::SetJiangHunInfo(const SKVJiangHunInfo& info)
{
    CopyBlock(m_pJiangHun, &info);
}

void SPDItem::SetJewelrySetsAppends(const SJewelrySets_Appends& info)
{
    CopyBlock(m_pJewelrySetsAppends, &info);
}

void SPDItem::GetXingHunInfo(SKVXingHunInfo& info) const
{
    if (m_pXingHun) info = *m_pXingHun;
}

void SPDItem::GetJiangHunInfo(SKVJiangHunInfo& info) const
{
    if (m_pJiangHun) info = *m_pJiangHun;
}

void SPDItem::GetJewelrySetsAppends(SJewelrySets_Appends& info) const
{
    if (m_pJewelrySetsAppends) info = *m_pJewelrySetsAppends;
}
