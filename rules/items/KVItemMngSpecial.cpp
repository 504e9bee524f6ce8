// The eight special-effect slots of an item: requirement, durability and socket effects kept
// as amounts over the item's table values.
#include <cstdint>

#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"

namespace
{
// The item attribute of special types 1 to 5.
constexpr int kRequirementAttr[] = {0, 14, 10, 13, 11, 12};
constexpr int kSocketAttr = 23;
constexpr int kWearBonusAttr = 74;

int SpecialTypeAttr(int slot)
{
    return 49 + 2 * slot;
}

int SpecialValueAttr(int slot)
{
    return 50 + 2 * slot;
}
}  // namespace

int CKVItemMng::SetSpecailEffect(CKVItem* item, int type, short value, const CKVItem* base)
{
    if (!item || !base || type < ITEM_SPECIAL_EFFECT_WEAR_MAX || type > ITEM_SPECIAL_EFFECT_SOCKETS) return 0;
    if (type == ITEM_SPECIAL_EFFECT_WEAR_MAX)
    {
        item->SetInt(kWearBonusAttr, value);
        const int top = item->GetWearMax();
        if (item->GetInt(25) < 0 || item->GetInt(25) >= top) item->SetInt(25, top);
    }
    else if (type == ITEM_SPECIAL_EFFECT_SOCKETS)
    {
        const int baseSockets = base->GetInt(kSocketAttr) < 0 ? 0 : base->GetInt(kSocketAttr);
        const int limit = GetMaxBesetNumByItemID(base->GetInt(3));
        const int sockets = baseSockets + value;
        item->SetInt(kSocketAttr, sockets > limit ? limit : sockets);
    }
    else
    {
        const int attr = kRequirementAttr[type];
        const int requirement = base->GetInt(attr) + value;
        item->SetInt(attr, requirement < 0 ? 0 : requirement);
    }
    return 1;
}

int CKVItemMng::IsItemHaveSpecailEffect(const CKVItem* item, int type)
{
    if (!item) return 0;
    for (int j = 0; j < SPECIAL_SLOTS; ++j)
        if (item->GetInt(SpecialTypeAttr(j)) == type) return 1;
    return 0;
}

int CKVItemMng::GetSpectialeffectTypeValue(const CKVItem* item, int type)
{
    if (!item) return -1;
    int value = -1;
    for (int j = 0; j < SPECIAL_SLOTS; ++j)
        if (item->IsHaveSpecialEffectFlags(j) && (type == -1 || item->GetInt(SpecialTypeAttr(j)) == type))
            value = item->GetInt(SpecialValueAttr(j));
    return value;
}

int CKVItemMng::AddItemSpecailEffect(CKVItem* item, int fromSelf, int type)
{
    if (!item) return 0;
    // Nothing to set when no slot is flagged (the item's own values serve as the base).
    if (fromSelf && !item->IsHaveAnySpecialEffectFlag()) return 1;
    CKVItem* made = nullptr;
    if (!fromSelf)
    {
        made = CreateItemFromTable(item->GetInt(3), CREATE_ITEM_PLAIN, 0, 0, 0);
        if (!made) return 0;
    }
    const CKVItem* base = made ? made : item;
    for (int j = 0; j < SPECIAL_SLOTS; ++j)
    {
        if (!item->IsHaveSpecialEffectFlags(j)) continue;
        const int slotType = item->GetInt(SpecialTypeAttr(j));
        if (type != -1 && slotType != type) continue;
        SetSpecailEffect(item, slotType, static_cast<short>(item->GetInt(SpecialValueAttr(j))), base);
    }
    if (made) DestroyObject(made);
    return 1;
}

int CKVItemMng::AddAttToSpecailEffect(CKVItem* item, int type, short amount, int replace)
{
    if (!item) return 0;
    for (int j = 0; j < SPECIAL_SLOTS; ++j)
    {
        if (item->GetInt(SpecialTypeAttr(j)) != type) continue;
        const int sum = replace ? amount : item->GetInt(SpecialValueAttr(j)) + amount;
        item->SetInt(SpecialValueAttr(j), static_cast<int16_t>(static_cast<uint16_t>(sum)));
        item->SetSpecialEffectFlags(j, 1);
        AddItemSpecailEffect(item, 0, type);
        return 1;
    }
    return 0;
}
