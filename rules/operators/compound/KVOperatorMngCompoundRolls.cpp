// Additional-effect rolls of the compound: wash re-rolls, the odds of washes and the copy of
// an item's sub-effects into the operator manager's scratch.

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/checks/KVCheckFunc_CompoundMaterial.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kCompoundRollSource = "KVOperatorMng";
constexpr DWORD kCompoundRollErrCode = 0xE0010000u;
constexpr int kCompoundSpecialKind = 22;
constexpr int kCompoundFirstAdSlot = 16;

// A kind-22 sub-effect in the slot gives back its special-effect value first.
void TakeBackSpecialValue(CKVItem* item, int slot)
{
    const SKVSubEffect* effect = item->GetItemEffect(slot);
    if (effect && effect->nEffectType == kCompoundSpecialKind && CKVItemMng::m_pKVItemMng)
        CKVItemMng::m_pKVItemMng->AddAttToSpecailEffect(item, 0, static_cast<short>(TruncToInt32(-effect->fValue)), 0);
}

// Rolls additional effect i anew (new index and seed; scrolls at their level).
void RollOneAdEffect(CKVItem* item, int i, bool scroll, bool xuanTian)
{
    const int slot = kCompoundFirstAdSlot + i;
    if (xuanTian) item->ReSetXuanTianFlage(slot);
    TakeBackSpecialValue(item, slot);
    if (scroll)
        item->ActiveOneItemAdEffectEx(SET_ONE_AD_EFFECT_REROLL, i, item->GetAdEffectIndex(i), item->GetLevelForCom(i));
    else
        item->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_RANDOM, i, item->GetAdEffectIndex(i), 1);
    if (xuanTian) item->DealReSetXuanTianFlage2(slot);
}

int RollAdEffectRange(CKVItem* item, int first, int last, bool scroll, bool xuanTian)
{
    int rolled = 0;
    for (int i = first; i <= last; ++i)
    {
        if (!item->GetItemEffect(kCompoundFirstAdSlot + i)) continue;
        RollOneAdEffect(item, i, scroll, xuanTian);
        rolled = 1;
    }
    return rolled;
}

int WashReRoll(CKVItem* item, int position)
{
    const DWORD id = static_cast<DWORD>(item->GetInt(3));
    const bool scroll = IsScrollItem(id) != 0;
    const bool xuanTian = IsXuanTian(id) != 0;
    if (scroll) item->SetUpdatePending(1);
    if (FuMoShu(id))
    {
        int rolled = 0;
        for (int i = 0; i < CKVItem::AD_EFFECTS; ++i)
        {
            const int slot = kCompoundFirstAdSlot + i;
            if (!item->GetItemEffect(slot)) continue;
            TakeBackSpecialValue(item, slot);
            item->ActiveOneItemAdEffectEx(SET_ONE_AD_EFFECT_REROLL, i, item->GetAdEffectIndex(i),
                                          item->GetLevelForCom(i));
            rolled = 1;
        }
        return rolled;
    }
    if (position >= 0 && position <= 4)
    {
        if (!item->GetItemEffect(kCompoundFirstAdSlot + position)) return 0;
        RollOneAdEffect(item, position, scroll, xuanTian);
        return 1;
    }
    if (position == 5) return RollAdEffectRange(item, 0, 4, scroll, xuanTian);
    if (position == 6) return RollAdEffectRange(item, 5, 7, scroll, xuanTian);
    if (position == 8)
    {
        const int slot = kCompoundFirstAdSlot + 6;
        if (!item->GetItemEffect(slot) || !xuanTian) return 0;
        item->ReSetXuanTianFlage(slot);
        TakeBackSpecialValue(item, slot);
        item->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_RANDOM, 6, item->GetAdEffectIndex(6), 1);
        item->DealReSetXuanTianFlage2(slot);
        return 1;
    }
    return 0;
}
}  // namespace

int CKVOperatorMng::UpdateItem(CKVItem* item)
{
    if (!item) return 0;
    for (int i = 0; i < 5; ++i) item->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_GIVEN, i, item->GetAdEffectIndex(i), 0);
    return 1;
}

int CKVOperatorMng::UpdateItem(CKVItem* item, int position, int)
{
    if (!item) return 0;
    const int active = item->GetInt(66);
    const int result = WashReRoll(item, position);
    item->SetInt(66, active);
    return result;
}

int CKVOperatorMng::UpdateItemEx(CKVItem* item, int)
{
    if (!item) return 0;
    for (int i = 0; i < CKVItem::AD_EFFECTS; ++i)
        item->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_RANDOM, i, item->GetAdEffectIndex(i), 0);
    return 1;
}

int CKVOperatorMng::UpdateItemAllEffect(CKVItem* item, int count)
{
    if (!item || count < 0) return 0;
    for (int slot = 0; slot < 8; ++slot) item->ActiveItemEffect(slot, 0, 0, 0);
    for (int i = 0; i < count && i < CKVItem::AD_EFFECTS; ++i)
        item->ActiveOneItemAdEffect(SET_ONE_AD_EFFECT_GIVEN, i, item->GetAdEffectIndex(i), 0);
    return 1;
}

int CKVOperatorMng::EqualId(int materialID, CKVItem* item, int& position, int& odds)
{
    EqualEffectPos pos = static_cast<EqualEffectPos>(position);
    EqualEffectOdds grade = static_cast<EqualEffectOdds>(odds);
    const int result = ::EqualId(materialID, item, pos, grade);
    position = pos;
    odds = grade;
    return result;
}

int CKVOperatorMng::IsOddsItem(int odds)
{
    return GetClearEquidProp(static_cast<EqualEffectOdds>(odds));
}

int CKVOperatorMng::IsOddsItemFMS(int odds)
{
    return GetClearFMSProp(static_cast<EqualEffectOdds>(odds));
}

int CKVOperatorMng::IsOddsItemEx(int odds)
{
    return GetClearEquidPropEx(static_cast<EqualEffectOdds>(odds));
}

int CKVOperatorMng::IsHaveClearProp(int excelID)
{
    return IsHaveClearGoods(excelID);
}

int CKVOperatorMng::IsHaveNewClearProp(int excelID)
{
    return IsHaveNewClearGoods(excelID);
}

int CKVOperatorMng::IsHaveScrollClearProp(int excelID)
{
    return IsHaveClearGoodsForScroll(excelID);
}

int CKVOperatorMng::IsHaveChildGroup(CKVItem* item, int position)
{
    return IsHaveGroupEffect(item, static_cast<EqualEffectPos>(position));
}

int CKVOperatorMng::IsHclEquidItem(int excelID)
{
    return IsHclEquid(excelID);
}

int CKVOperatorMng::IsCompoundOddsItem(CKVPlayer* player, int odds)
{
    return player ? player->TycoonCompoundOfSusOdds(odds) : 0;
}

void CKVOperatorMng::CopySubEffectToEquip(CKVItem* item)
{
    m_SubEffectCopy.Clear();
    if (!item) return;
    int copied = 0;
    for (int slot = 0; slot < 32; ++slot)
    {
        const SKVSubEffect* effect = item->GetItemEffect(slot);
        if (!effect) continue;
        if (copied >= 8)
        {
            OutputError(kCompoundRollErrCode, kCompoundRollSource, __LINE__, "名将附加属性超过8条.");
            continue;
        }
        m_SubEffectCopy.Effect[copied++] = *effect;
    }
    for (int slot = 0; slot < 32; ++slot)
        m_SubEffectCopy.cSeed[slot] = static_cast<int8_t>(item->GetEffectRandSeed(slot));
    for (int i = 0; i < CKVItem::AD_EFFECTS; ++i) m_SubEffectCopy.byIndex[i] = item->GetAdEffectIndex(i);
}
