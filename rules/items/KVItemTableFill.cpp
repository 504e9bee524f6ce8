// The table fill of a new item taken from one item and put into another made from the same
// row: its attributes, alias and base effect slots.
#include "rules/items/KVItem.h"

#include <algorithm>

namespace
{
constexpr size_t kTableFillTickAttr = 4;  // the creation tick, set by Create
}  // namespace

void CKVItem::TakeTableFill(STableFill& fill) const
{
    const CKVAttrCells& cells = GetAttrCells();
    fill.attrs.assign(cells.begin(), cells.end());
    fill.alias = GetStrAlias();
    for (int slot = 0; slot < AD_EFFECTS; ++slot)
    {
        const SKVSubEffect* effect = m_pEffects[slot].get();
        fill.hasEffect[slot] = effect != nullptr;
        fill.effects[slot] = effect ? *effect : SKVSubEffect{};
        fill.params[slot] = m_nEffectParam[slot];
    }
}

void CKVItem::PutTableFill(const STableFill& fill)
{
    CKVAttrCells& cells = GetAttrCells();
    if (fill.attrs.size() == cells.size())
    {
        const bool tick = cells.size() > kTableFillTickAttr;
        const uint32_t created = tick ? cells[kTableFillTickAttr] : 0u;
        std::copy(fill.attrs.begin(), fill.attrs.end(), cells.begin());
        if (tick) cells[kTableFillTickAttr] = created;
    }
    GetStrAlias() = fill.alias;
    for (int slot = 0; slot < AD_EFFECTS; ++slot)
    {
        if (!fill.hasEffect[slot]) continue;
        SKVSubEffect* effect = MakeEffect(slot);
        if (!effect) continue;
        *effect = fill.effects[slot];
        m_nEffectParam[slot] = fill.params[slot];
    }
}
