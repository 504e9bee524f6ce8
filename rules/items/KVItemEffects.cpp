// Filling and activating an item's effect slots from the definitions of the sub-effect
// table. An ID the table lacks (every ID in a client, whose table stays empty) is logged and
// its slot marked -1.
#include "base/log/ErrorReport.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"

namespace
{
constexpr DWORD kItemEffectsItemError = 0xE0010000u;
constexpr int kMissingEffectLine = 3432;

// The definition of an effect ID; null when the table has none.
const SKVSubEffect* FindEffectDefinition(int effectID)
{
    const CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
    return mng ? mng->GetEffectByID(effectID) : nullptr;
}
}  // namespace

int IsUnroundedEffectID(int effectID)
{
    const SKVSubEffect* definition = FindEffectDefinition(effectID);
    return definition ? definition->IsUnroundedKind() : 0;
}

int CKVItem::FillItemEffect(int slot, int effectID, int param, int keepOnMissing)
{
    if (!ValidSlot(slot) || effectID == -1) return 0;
    const SKVSubEffect* definition = FindEffectDefinition(effectID);
    if (!definition)
    {
        OutputError(kItemEffectsItemError, "KvItem", kMissingEffectLine, "找不到ID为<%d>的附加效果！", effectID);
        if (!keepOnMissing)
        {
            if (m_pEffects[slot]) m_pEffects[slot]->nEffectID = -1;
            return 0;
        }
    }
    SKVSubEffect* record = MakeEffect(slot);
    if (!record) return 0;
    if (!definition)
    {
        record->nEffectID = -1;
        return 1;
    }
    *record = *definition;
    record->nParam = param;
    m_nEffectParam[slot] = param;
    return 1;
}

int CKVItem::ActiveItemEffect(int slot, int setSeed, char seed, int applySelf)
{
    SKVSubEffect* effect = GetItemEffect(slot);
    if (!effect || effect->nEffectID == -1) return 0;
    if (setSeed) effect->cSeed = static_cast<int8_t>(seed);
    CKVSubEffectNewMng::CalculateEffectValue(effect, slot, effect->nEffectID, m_byHeroStar,
                                             static_cast<DWORD>(GetInt(3)), setSeed);
    SetSubEffectFlags(slot, 1);
    m_cEffectSeed[slot] = effect->cSeed;
    CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
    if (applySelf && mng && CKVSubEffectNewMng::IsItemAttrEffectSelf(effect->nEffectType))
        mng->UseItemEffect(this, slot, effect, 1, 0);
    return 1;
}

int CKVItem::UnActiveItemEffect(int slot)
{
    if (!ValidSlot(slot)) return 0;
    SKVSubEffect* effect = m_pEffects[slot].get();
    CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
    if (effect && mng && IsHaveSubEffectFlags(slot) && CKVSubEffectNewMng::IsItemAttrEffectSelf(effect->nEffectType))
        mng->UseItemEffect(this, slot, effect, 1, 1);
    SetSubEffectFlags(slot, 0);
    m_cEffectSeed[slot] = 0;
    return 1;
}

void CKVItem::SetEffectLevel(int slot, int param)
{
    if (SKVSubEffect* effect = GetItemEffect(slot)) effect->nParam = param;
}

void CKVItem::SetEffectID(int slot, int id)
{
    if (SKVSubEffect* effect = GetItemEffect(slot)) effect->nEffectID = id;
}
