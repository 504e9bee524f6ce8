// Copying items and moving effects between them: the item copy with its copy counters, the
// advanced positions written by compounds, a gem's effects taken from a template, the
// inheritance of advanced effects and the switching of effects by masks.
#include <climits>

#include "base/log/ErrorReport.h"
#include "rules/data/TableRowLookups.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/ItemAdEffectFailure.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_CompoundMaterial.h"

int32_t g_CopyItemCount = 0;

namespace
{
constexpr DWORD kItemCopyError = 0xE0010000u;
constexpr int32_t kProcessCopyWarn = 50000;
constexpr int32_t kPlayerCopyWarn = 10000;
constexpr int kGemEffectFailLine = 4867;

void CountUp(int32_t& count)
{
    if (count < INT32_MAX) ++count;
}

// The player that holds the object, listed under its parent ID; null otherwise.
CKVPlayer* HoldingPlayer(const CKVObject& object)
{
    if (!gpKVObjList) return nullptr;
    CKVObject* parent = gpKVObjList->GetByID(object.GetParent());
    if (!parent || parent->ID() != object.GetParent() || parent->GetType() != KV_TYPE_PLAYER) return nullptr;
    return static_cast<CKVPlayer*>(parent);
}

bool IsEmptyEntry(const SKVSubEffect& effect)
{
    return effect.nEffectType == 0;
}

CKVItem* AsItem(CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_ITEM ? static_cast<CKVItem*>(object) : nullptr;
}
}  // namespace

void CKVItem::Copy(CKVObject* source, const char* from, int flag)
{
    CKVItem* src = AsItem(source);
    if (!src)
    {
        OutputError(kItemCopyError, "KvItem", 735, "CKVItem::Copy不是CKVItem对象！");
        return;
    }
    CountUp(g_CopyItemCount);
    if (g_CopyItemCount > kProcessCopyWarn)
        OutputError(kItemCopyError, "KvItem", 744,
                    "警告：有人可能复制道具，g_CopyItemCount = %d, From = %s, ExcelID = %d ", g_CopyItemCount,
                    from ? from : "", src->GetInt(3));
    if (CKVPlayer* player = HoldingPlayer(*src))
    {
        CountUp(player->m_nCopyItemCount);
        if (player->m_nCopyItemCount > kPlayerCopyWarn)
            OutputError(kItemCopyError, "KvItem", 761, "警告：这个人在频繁复制道具，GID = %d, m_nCopyItemCount = %d",
                        player->IDGlobal(), player->m_nCopyItemCount);
    }
    CKVObject::Copy(source, flag);
    CreateNewGUID();
    SetCreateTime(src->GetCreateTime());
    for (int s = 0; s < EFFECT_SLOTS; ++s)
    {
        SetItemEffect(s, src->m_pEffects[s].get());
        m_cEffectSeed[s] = src->m_cEffectSeed[s];
    }
    for (int p = 0; p < AD_EFFECTS; ++p) m_byAdEffectIndex[p] = src->m_byAdEffectIndex[p];
    m_byHeroStar = src->m_byHeroStar;
    m_byCollEquip = src->m_byCollEquip;
    if (src->m_pItemHirelInfo && IsHousecarl(this))
        m_byProStarLv = static_cast<BYTE>(src->m_pItemHirelInfo->star & 0xFF);
    else
        m_byProStarLv = src->m_byProStarLv;
}

namespace
{
// Writes a non-empty entry to slot 16 + p and computes its value with a new seed.
void WriteTycoonPosition(CKVItem& item, int p, const SKVSubEffect& entry)
{
    if (IsEmptyEntry(entry)) return;
    const SKVSubEffect copy = entry;
    const int slot = 16 + p;
    item.SetItemEffect(slot, &copy);
    SKVSubEffect* record = item.GetItemEffect(slot);
    if (!record || record->nEffectID == -1) return;
    unsigned char star = 0;
    item.GetHeroStar(star);
    CKVSubEffectNewMng::CalculateEffectValue(record, slot, record->nEffectID, star,
                                             static_cast<unsigned long>(item.GetInt(3)), 0);
    item.SetSubEffectFlags(slot, 1);
    item.SetEffectRandSeed(slot, record->cSeed);
}
}  // namespace

int CKVItem::CopyEffect(EqualEffectPos pos, const SKVSubEffect* effects, const char* seeds,
                        const unsigned char* indexes)
{
    const int at = static_cast<int>(pos);
    if (at < 0 || at > 6 || !effects || !seeds || !indexes) return 0;
    if (at <= 4)
    {
        m_cEffectSeed[at] = static_cast<int8_t>(seeds[at]);
        m_byAdEffectIndex[at] = indexes[at];
        WriteTycoonPosition(*this, at, effects[at]);
        return 1;
    }
    const int first = at == 5 ? 0 : 5;
    const int last = at == 5 ? 4 : 7;
    for (int p = first; p <= last; ++p)
    {
        m_cEffectSeed[p] = static_cast<int8_t>(seeds[p]);
        m_byAdEffectIndex[p] = indexes[p];
        if (IsEmptyEntry(effects[p])) continue;
        SetItemEffect(16 + p, &effects[p]);
        ActiveItemEffect(16 + p, 0, 0, 0);
    }
    return 1;
}

int CKVItem::CopyOtherTycoon(const SKVSubEffect* effects, const char* seeds, const unsigned char* indexes)
{
    if (!effects || !seeds || !indexes) return 1;
    for (int p = 0; p < 5; ++p)
    {
        m_cEffectSeed[p] = static_cast<int8_t>(seeds[p]);
        m_byAdEffectIndex[p] = indexes[p];
        WriteTycoonPosition(*this, p, effects[p]);
    }
    return 1;
}

int CKVItem::CopyOtherTycoonEffect(const SKVSubEffect* effects, const char* seeds, const unsigned char* indexes,
                                   int mask)
{
    for (int s = 0; s < EFFECT_SLOTS; ++s)
        if (m_pEffects[s]) m_pEffects[s]->cSeed = m_cEffectSeed[s];
    if (!effects || !seeds || !indexes) return 1;
    const DWORD bits = static_cast<DWORD>(mask);
    for (int p = 0; p < AD_EFFECTS; ++p)
    {
        if (!((bits >> (16 + p)) & 1u)) continue;
        m_cEffectSeed[p] = static_cast<int8_t>(seeds[p]);
        m_byAdEffectIndex[p] = indexes[p];
        WriteTycoonPosition(*this, p, effects[p]);
    }
    return 1;
}

int CKVItem::CopyOtherItemEffect(const SKVSubEffect* effects, const char* seeds, const unsigned char* indexes, int)
{
    if (seeds)
        for (int s = 0; s < EFFECT_SLOTS; ++s) m_cEffectSeed[s] = static_cast<int8_t>(seeds[s]);
    if (indexes)
        for (int p = 0; p < AD_EFFECTS; ++p) m_byAdEffectIndex[p] = indexes[p];
    for (int s = 0; s < EFFECT_SLOTS; ++s)
        if (m_pEffects[s]) m_pEffects[s]->cSeed = m_cEffectSeed[s];
    if (effects)
        for (int p = 0; p < AD_EFFECTS; ++p) WriteTycoonPosition(*this, p, effects[p]);
    return 1;
}

void CKVItem::CopyGemEffect(CKVObject* source)
{
    CKVItem* src = AsItem(source);
    if (!src) return;
    for (int s = 0; s < EFFECT_SLOTS; ++s)
    {
        SetItemEffect(s, src->m_pEffects[s].get());
        m_cEffectSeed[s] = src->m_cEffectSeed[s];
    }
    for (int p = 0; p < AD_EFFECTS; ++p) m_byAdEffectIndex[p] = src->m_byAdEffectIndex[p];

    const DWORD id = static_cast<DWORD>(GetInt(3));
    const bool groupEx = IsEffectGroupEx(id) || IsStampItem(id) || FuMoShu(id) || IsNewItemUseEffectEx(id);
    const DWORD active = static_cast<DWORD>(GetInt(66));
    for (int p = 0; p < AD_EFFECTS; ++p)
    {
        const int slot = 16 + p;
        if (!((active >> slot) & 1u)) continue;
        const int group = GetInt(80 + 2 * p);
        const int index = m_byAdEffectIndex[p];
        int effectID = -1;
        int param = 0;
        if (groupEx)
        {
            GetEffectByGroupIDEx(group, index, effectID, param);
            m_nEffectParam[slot] = param;
        }
        else
        {
            GetEffectByGroupID(group, index, effectID, param);
        }
        if (effectID == -1) continue;
        FillItemEffect(slot, effectID, param, 0);
        if (ActiveItemEffect(slot, 1, static_cast<char>(m_cEffectSeed[slot]), 1)) continue;
        LogAdEffectFailure(kGemEffectFailLine, false, id, p, group, index, effectID, param);
        if (IsUnActiveOnFailItem(id)) UnActiveItemEffect(slot);
    }
}

void CKVItem::InheritFromItemEffectex(CKVObject* target, int mode)
{
    CKVItem* to = AsItem(target);
    if (!to) return;
    const DWORD targetID = static_cast<DWORD>(to->GetInt(3));
    const bool scroll = IsScrollItem(targetID) != 0;
    if (scroll || FuMoShu(targetID))
    {
        for (int s = 16; s < 16 + AD_EFFECTS; ++s)
        {
            const SKVSubEffect* own = m_pEffects[s].get();
            if (m_nEffectParam[s] == 0 || !own) continue;
            SKVSubEffect record = *own;
            const int p = s - 16;
            if (scroll)
            {
                const float value = GetUpLevelValue() * static_cast<float>(m_nEffectParam[s]);
                record.fValue = value;
                to->SetItemEffect(s, &record);
                to->ActiveOneItemAdEffectEx(SET_ONE_AD_EFFECT_GIVEN, p, m_byAdEffectIndex[p], value);
            }
            else
            {
                to->SetItemEffect(s, &record);
                to->ActiveOneItemAdEffectEx(SET_ONE_AD_EFFECT_TABLE, p, m_byAdEffectIndex[p], 0.0f);
            }
            to->SetEffectRandSeed(s, m_cEffectSeed[s]);
        }
        return;
    }

    const int start = mode == 1 ? 0 : 7;
    const bool xuanTian = IsXuanTian(targetID) != 0;
    if (xuanTian || IsFaBao(targetID))
    {
        to->SetWYChangeFlags(1, GetWYChangeFlags(1));
        for (int a = start; a < 16; ++a) to->SetWYValue(1, a, GetWYValue(1, a));
        to->SetWYRefine(0, GetWYRefine(0));
        to->SetWYRefine(1, GetWYRefine(1));
    }
    for (int s = 16; s < 16 + AD_EFFECTS; ++s)
    {
        const int p = s - 16;
        to->SetItemEffect(s, m_pEffects[s].get());
        to->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_GIVEN, p, m_byAdEffectIndex[p], 0);
        to->SetEffectRandSeed(s, m_cEffectSeed[s]);
        to->SetSubEffectFlags(s, 1);
    }
    if (!xuanTian) return;
    for (int s = start; s < 16 + AD_EFFECTS; ++s) to->m_nEffectParam[s] = m_nEffectParam[s];
    for (int s = start; s < 16 + AD_EFFECTS; ++s) to->DealReSetXuanTianFlage2(s);
}

int CKVItem::ChangeItemEffect(const int* baseMask, const int* adMask, const unsigned char* indexes, int value, int flag)
{
    if (baseMask)
    {
        for (int s = 0; s < AD_EFFECTS; ++s)
        {
            if (baseMask[s])
                ActiveItemEffect(s, value == 0 ? 1 : 0, 0, 1);
            else
                UnActiveItemEffect(s);
        }
    }
    const DWORD id = static_cast<DWORD>(GetInt(3));
    const bool scroll = IsScrollItem(id) != 0;
    if (adMask && indexes)
    {
        const bool exTable = FuMoShu(id) || IsFuWenItem(id);
        for (int p = 0; p < AD_EFFECTS; ++p)
        {
            if (!adMask[p])
                UnActiveItemEffect(16 + p);
            else if (scroll)
                continue;
            else if (exTable)
                ActiveOneItemAdEffectEx(flag ? SET_ONE_AD_EFFECT_RANDOM : SET_ONE_AD_EFFECT_GIVEN, p, indexes[p],
                                        static_cast<float>(value));
            else
                ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_GIVEN, p, indexes[p], value);
        }
    }
    if (scroll) ActiveItemAdEffect(SET_AD_EFFECT_ALL, 1);
    return 1;
}
