// Effects that change an item: requirement, durability, forging, odds, repair and socket
// effects of gems, stones and scrolls applied to equipment.
#include "base/math/TruncToInt.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"

namespace
{
constexpr int kSelfItemEffect = 22;
constexpr int kSingleUseEffectID = 41;
constexpr int kFullRepairEffect = 178;

CKVItem* AsItem(CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_ITEM ? static_cast<CKVItem*>(object) : nullptr;
}

// Whether the type suits the self flag: 22 with self, an effect on another item without.
bool SuitsSelf(int type, int self)
{
    return self ? type == kSelfItemEffect : CKVSubEffectNewMng::IsItemAttrEffectOther(type) != 0;
}

// The special type and requirement attribute of effect types 10 to 14.
constexpr int kEffectRequirementSpecial[] = {1, 2, 3, 4, 5};
constexpr int kEffectRequirementAttr[] = {14, 10, 13, 11, 12};

// The last additional-effect position that types 23, 24 and 25 raise.
int LastOddsPosition(int type)
{
    return type == 23 ? 2 : type == 24 ? 3 : 7;
}

int SpecialTypeOfEffect(int type)
{
    if (type >= 10 && type <= 14) return kEffectRequirementSpecial[type - 10];
    return type == kSelfItemEffect ? ITEM_SPECIAL_EFFECT_WEAR_MAX : ITEM_SPECIAL_EFFECT_SOCKETS;
}

// 0 and the reason when the item cannot take or gain from the effect type; else 1.
int ItemEffectRefusal(const CKVItem& item, int type, int& reason)
{
    const auto refuse = [&reason](int why)
    {
        reason = why;
        return 0;
    };
    if (type >= 10 && type <= 14)
    {
        if (!CKVItemMng::IsItemHaveSpecailEffect(&item, kEffectRequirementSpecial[type - 10])) return refuse(2);
        if (item.GetInt(kEffectRequirementAttr[type - 10]) < 1) return refuse(1);
        return 1;
    }
    switch (type)
    {
        case 20:
            return GetClientWear(item.GetInt(26)) <= GetClientWear(item.GetInt(25)) ? refuse(1) : 1;
        case kSelfItemEffect:
            if (!CKVItemMng::IsItemHaveSpecailEffect(&item, ITEM_SPECIAL_EFFECT_WEAR_MAX)) return refuse(2);
            return item.GetWearMax() < 1 ? refuse(1) : 1;
        case 26:
            return GetClientWear(item.GetInt(26)) >= GetClientWear(item.GetInt(73)) ? refuse(1) : 1;
        case 27:
        {
            if (!CKVItemMng::IsItemHaveSpecailEffect(&item, ITEM_SPECIAL_EFFECT_SOCKETS)) return refuse(2);
            const int limit = GetMaxBesetNumByItemID(item.GetInt(3));
            if (limit == 0) return refuse(2);
            return item.GetInt(23) >= limit ? refuse(1) : 1;
        }
        case 28:
            return item.IsHaveBeset() ? 1 : refuse(1);
        default:
            return 1;
    }
}
}  // namespace

int CKVSubEffectNewMng::IsCanUseItemEffect(CKVObject* target, const SKVSubEffect* effect, int self, int& errorType,
                                           int& reason)
{
    const CKVItem* item = AsItem(target);
    if (!item || !effect)
    {
        errorType = -2;
        return 0;
    }
    const int type = effect->nEffectType;
    if (type != kSelfItemEffect && !IsItemAttrEffectOther(type)) return 1;
    if (!SuitsSelf(type, self))
    {
        errorType = self ? -4 : -5;
        return 0;
    }
    if (ItemEffectRefusal(*item, type, reason)) return 1;
    errorType = type;
    return 0;
}

int CKVSubEffectNewMng::UseItemEffect(CKVObject* target, int slot, SKVSubEffect* effect, int self, int negate)
{
    CKVItem* item = AsItem(target);
    if (!item || !effect || !SuitsSelf(effect->nEffectType, self)) return 0;
    CalculateEffectValue(effect, slot, effect->nEffectID, item->GetHeroStar(),
                         static_cast<unsigned long>(item->GetInt(3)), 1);
    const float v = negate ? -effect->fValue : effect->fValue;
    const int i = TruncToInt32(v);
    const int type = effect->nEffectType;
    CKVItemMng* mng = CKVItemMng::m_pKVItemMng;
    switch (type)
    {
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case kSelfItemEffect:
        case 27:
            if (mng) mng->AddAttToSpecailEffect(item, SpecialTypeOfEffect(type), static_cast<short>(i), 0);
            break;
        case 20:
        {
            const int64_t wear = static_cast<int64_t>(item->GetInt(25)) + i;
            item->SetInt(25, wear > item->GetInt(26) ? item->GetInt(26) : static_cast<int>(wear));
            break;
        }
        case 21:
            item->SetInt(46, item->GetInt(46) + KVF_Attrib_Calc_ItemOptimizeAddition(v));
            break;
        case 23:
        case 24:
        case 25:
            for (int p = 0; p <= LastOddsPosition(type); ++p) item->SetInt(81 + 2 * p, item->GetInt(81 + 2 * p) + i);
            break;
        case 26:
            item->SetRepairIntensity(item->GetFloat(72) + v);
            break;
        case 28:
            item->SetDeductGem(1);
            break;
        case kFullRepairEffect:
        {
            const int oldWear = item->GetInt(25);
            const int top = item->GetWearMax();
            const float intensity = item->GetFloat(72);
            if (item->GetInt(41) != 0 || intensity < item->GetMinRepairIntensity() ||
                GetClientWear(oldWear) == GetClientWear(top))
                break;
            item->SetInt(25, top);
            item->SetRepairIntensity(KVF_Attrib_Calc_ItemRepairIntensity(intensity, top - oldWear, item->GetInt(73)));
            break;
        }
        default:
            break;
    }
    return 1;
}

int CKVSubEffectNewMng::IsCanAddItemEffectToItem(CKVObject* target, CKVObject* source, int& errorType, int& reason)
{
    const CKVItem* from = AsItem(source);
    if (!AsItem(target) || !from)
    {
        errorType = -2;
        return 0;
    }
    for (int slot = 0; slot < CKVItem::EFFECT_SLOTS; ++slot)
    {
        const SKVSubEffect* effect = from->GetItemEffect(slot);
        if (!from->IsHaveSubEffectFlags(slot) || !effect) continue;
        if (effect->nEffectID == -1 || effect->nEffectID == kSingleUseEffectID) continue;
        if (!IsCanUseItemEffect(target, effect, target == source ? 1 : 0, errorType, reason)) return 0;
    }
    return 1;
}

int CKVSubEffectNewMng::AddItemEffectToItem(CKVObject* target, CKVObject* source, int flag41, int code)
{
    CKVItem* from = AsItem(source);
    if (!AsItem(target) || !from) return 0;
    const int mode = code % 100;
    int selected = code / 100;
    int self = 0;
    int negate = 0;
    if (mode == 1)
    {
        self = target == source ? 1 : 0;
        selected = -1;
    }
    else if (mode == 2)
    {
        self = 1;
    }
    else if (mode == 3)
    {
        self = 1;
        negate = 1;
    }
    const DWORD sourceID = static_cast<DWORD>(from->GetInt(3));
    const bool offersAll = IsStampItem(sourceID) || FuMoShu(sourceID);
    const bool multiGem = IsDoubleOrMoreAttGem(sourceID) != 0;
    for (int slot = 0; slot < CKVItem::EFFECT_SLOTS; ++slot)
    {
        if (!from->IsHaveSubEffectFlags(slot)) continue;
        SKVSubEffect* effect = from->GetItemEffect(slot);
        if (!effect || effect->nEffectID == -1) continue;
        if (!offersAll)
        {
            if (selected >= 0 && selected != slot && !multiGem) continue;
            if ((effect->nEffectID == kSingleUseEffectID) != (flag41 != 0)) continue;
        }
        UseItemEffect(target, slot, effect, self, negate);
    }
    return 1;
}
