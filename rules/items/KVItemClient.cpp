// The records that describe an item, and the items inlaid in it, to a client.
#include <cstring>

#include "base/records/ItemChildInfo.h"
#include "base/records/ItemWholeInfo.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
// The hireling record as its 45 32-bit words.
struct SHirelingWords
{
    uint32_t word[45];

    explicit SHirelingWords(const SKVItemHirelInfo& info)
    {
        static_assert(sizeof(word) == sizeof(SKVItemHirelInfo));
        std::memcpy(word, &info, sizeof(word));
    }
    int32_t Int(int i) const { return static_cast<int32_t>(word[i]); }
};

void FillHirelingWords(SSTOCUpdateItemChildInfo& info, const SKVItemHirelInfo& record)
{
    const SHirelingWords h(record);
    info.nHousecarl[3] = h.Int(0);
    info.nHousecarl[4] = h.Int(1);
    int64_t exp = 0;
    if (g_HousecarlExp.Get(h.Int(2), 0, exp, int64_t{0}) == 0) exp = 0;
    info.nHousecarl[5] = static_cast<int32_t>(static_cast<uint64_t>(exp) & 0xFFFFFFFFu);
    info.nHousecarl[6] = static_cast<int32_t>(static_cast<uint64_t>(exp) >> 32);
    info.nHousecarl[9] = h.Int(22);
    info.nHousecarl[10] = h.Int(2);
    for (int i = 0; i < 4; ++i) info.nHousecarl[11 + i] = h.Int(28 + i);
    info.nHousecarl[15] = h.Int(36);
    info.nHousecarl[16] = h.Int(26);
    info.nHousecarl[17] = h.Int(38);
}
}  // namespace

int CKVItem::FillSTOCChildData(SSTOCUpdateItemChildInfo& info)
{
    const DWORD kind = static_cast<DWORD>(GetInt(3));
    const bool hireling = IsHousecarl(this) != 0;
    if (hireling) KV_InitHousecarlItemLevel(this);

    info.dwKVID = static_cast<DWORD>(ID());
    info.dwExcelID = kind;
    if (hireling) info.byPos[0] = static_cast<uint8_t>(GetInt(108));
    info.byPos[1] = static_cast<uint8_t>(GetInt(39));
    info.byPos[2] = static_cast<uint8_t>(GetInt(40));
    info.byChildNum = 0;
    info.nCurNum = EX_GetItemContainNum(GetInt(25), GetInt(73), GetInt(97));
    info.nWear = GetInt(25);
    info.fRepairIntensity = GetFloat(72);
    const uint32_t flags = static_cast<uint32_t>(GetInt(66));
    info.dwEffectFlag = flags;
    for (int i = 0; i < 8; ++i) info.byEffectPoint[0][i] = static_cast<uint8_t>(m_cEffectSeed[i]);
    if (flags & 0xFFFF0000u)
    {
        for (int i = 0; i < 8; ++i)
        {
            info.byEffectPoint[1][i] = static_cast<uint8_t>(m_cEffectSeed[16 + i]);
            info.byEffectPoint[2][i] = m_byAdEffectIndex[i];
        }
        if (IsScrollItem(kind) || IsStampItem(kind) || FuMoShu(kind) || IsNewItemUseEffectEx(kind))
            for (int i = 0; i < 8; ++i) info.dwEffectValue[i] = static_cast<DWORD>(m_nAdEffectLevelEx[i]);
    }
    const uint32_t special = static_cast<uint32_t>(GetInt(65));
    info.dwSpecialFlag = special;
    if (special != 0)
        for (int k = 0; k < 8; ++k) info.wSpecialValue[k] = static_cast<int16_t>(GetInt(50 + 2 * k) & 0xFFFF);
    info.byFlag = IsTalismanItem() && m_key.talismanActive ? 1 : 0;
    info.byExtra[0] = m_byHeroStar;
    info.byExtra[1] = m_byCollEquip;
    info.byExtra[2] = m_byProStarLv;
    if (hireling) info.nHousecarl[0] = 1;
    if (m_pItemHirelInfo) FillHirelingWords(info, *m_pItemHirelInfo);

    if (IsScrollItem(kind) || IsFaBao(kind) || FuMoShu(kind))
    {
        const int32_t stone[8] = {m_nConsolValue,
                                  static_cast<int32_t>(m_dwConsolCoolTime),
                                  m_nConsolFull,
                                  m_nCurrentLevel,
                                  static_cast<int32_t>(m_dwCurrentExp),
                                  m_nSocketSteps,
                                  static_cast<int32_t>(m_dwCoolDownStart),
                                  static_cast<int32_t>(m_dwCoolDownEnd)};
        std::memcpy(info.nStone, stone, sizeof(stone));
    }
    if (IsScrollItem(kind) || IsFaBao(kind) || FuMoShu(kind) || IsStampItem(kind) || IsNewItemUseEffectEx(kind) ||
        IsXuanTian(kind) || IsJiangHun(kind))
        std::memcpy(info.nAttrib, m_nEffectParam, sizeof(info.nAttrib));
    if (IsXuanTian(kind) || IsFaBao(kind) || FuMoShu(kind))
    {
        info.nXuanTian[0] = m_nWYMark[0];
        info.nXuanTian[2] = static_cast<int32_t>(m_dwWYChange[0]);
        info.nXuanTian[3] = static_cast<int32_t>(m_dwWYChange[1]);
        std::memcpy(info.fXuanTianA, m_fWYValue[0], sizeof(info.fXuanTianA));
        std::memcpy(info.fXuanTianB, m_fWYValue[1], sizeof(info.fXuanTianB));
        info.nXuanTianEx[0] = m_nWYRefine[0];
        info.nXuanTianEx[1] = m_nWYRefine[1];
    }
    if (m_pSoldierSoul)
    {
        info.sSoldierSoul = *m_pSoldierSoul;
    }
    else
    {
        info.sSoldierSoul.nLevel = -1;
        info.sSoldierSoul.dwExp[0] = 0xFFFFFFFFu;
        info.sSoldierSoul.dwExp[1] = 0xFFFFFFFFu;
    }
    if (IsBingHun(kind) || IsSoldierJewerlySet(kind))
    {
        for (int slot = 0; slot < EFFECT_SLOTS; ++slot)
        {
            const SKVSubEffect* effect = GetItemEffect(slot);
            if (!effect) continue;
            const bool real = effect->nEffectID >= 1;
            info.nBingHunA[slot] = real ? effect->nEffectID : 0;
            info.nBingHunB[slot] = real ? effect->nParam : 0;
        }
    }
    if (m_pJewelrySets)
        info.sJewelrySetsAppends = *m_pJewelrySets;
    else
        info.sJewelrySetsAppends.Clear();
    if (m_pXingHun)
        info.sXingHun = *m_pXingHun;
    else
        info.sXingHun.Clear();
    if (m_pJiangHun)
        info.sJiangHun = *m_pJiangHun;
    else
        info.sJiangHun.Clear();
    return 1;
}

int CKVItem::FillSTOCWholeData(SSTOCUpdateItemWholeInfo& info)
{
    info.Clear();
    FillSTOCChildData(info.sItemInfo);
    int filled = 0;
    if (GetInt(96) == 1 && ChildCount() > 0)
    {
        for (POSITION pos = GetHeadPosChild(); pos;)
        {
            CKVItem* child = CKVOperatorMng::GetItemByID(GetNextChild(pos));
            if (!child) continue;
            if (filled == SSTOCUpdateItemChildInfo::MAX_CHILD_NUM) return 0;
            child->FillSTOCChildData(info.sChildInfo[filled++]);
        }
    }
    info.sItemInfo.byChildNum = static_cast<uint8_t>(filled);
    return 1;
}
