#include "rules/items/SubEffectNewMng.h"

#include <new>

#include "base/tables/ExcelTableMng.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/records/RuleHelpers.h"

CKVSubEffectNewMng* CKVSubEffectNewMng::m_pSubEffectNewMng = nullptr;

// The library's one manager; it registers itself on construction.
CKVSubEffectNewMng g_KVSubEffectNewMng;

CKVSubEffectNewMng::CKVSubEffectNewMng()
{
    if (!m_pSubEffectNewMng) m_pSubEffectNewMng = this;
}

CKVSubEffectNewMng::~CKVSubEffectNewMng()
{
    Release();
    if (m_pSubEffectNewMng == this) m_pSubEffectNewMng = nullptr;
}

int CKVSubEffectNewMng::Build(CExcelTableMng* table)
{
    if (!table) return 0;
    // The table grows by its initial length beyond the first 600 records.
    if (!IsBuilt() && FAILED(CPointerArray::Build(m_dwMaxSubEffectNum, 1, m_dwMaxSubEffectNum, 0, 0))) return 0;
    const int rows = static_cast<int>(table->GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        auto* effect = new (std::nothrow) SKVSubEffect;
        if (!effect) return 0;
        int id = -1;
        int kind = -1;
        int third = -1;
        int type = -1;
        float base = 0.0f;
        float growth = 0.0f;
        table->Get(row, 0, id, -1);
        table->Get(row, 1, kind, -1);
        table->Get(row, 2, third, -1);
        table->Get(row, 3, base, 0.0f);
        table->Get(row, 4, growth, 0.0f);
        table->Get(row, 5, type, -1);
        effect->nEffectID = id;
        effect->nValueKind = kind;
        effect->nTableValue = third;
        effect->fBaseValue = base;
        effect->fGrowthValue = growth;
        effect->nEffectType = type;
        if (InsertPointerGrow(effect, 1) == NONE)
        {
            delete effect;
            return 0;
        }
    }
    return 1;
}

void CKVSubEffectNewMng::Release()
{
    const DWORD length = GetLength();
    for (DWORD i = 0; i < length; ++i) delete static_cast<SKVSubEffect*>(GetPointer(i));
    CPointerArray::Release();
}

SKVSubEffect* CKVSubEffectNewMng::GetEffectByIndex(DWORD index) const
{
    return index < GetNumber() ? static_cast<SKVSubEffect*>(GetPointer(index)) : nullptr;
}

SKVSubEffect* CKVSubEffectNewMng::GetEffectByID(int effectID) const
{
    if (effectID < 1) return nullptr;
    const DWORD count = GetNumber();
    for (DWORD i = 0; i < count; ++i)
    {
        auto* effect = static_cast<SKVSubEffect*>(GetPointer(i));
        if (effect && effect->nEffectID == effectID) return effect;
    }
    return nullptr;
}

void CKVSubEffectNewMng::CalculateEffectValue(SKVSubEffect* effect, int slotCode, int subEffectID,
                                              unsigned char heroStars, unsigned long itemID, int keepSeed)
{
    if (!effect) return;
    if (!keepSeed) effect->cSeed = static_cast<int8_t>(RandomInRange(-127, 127));
    effect->fValue =
        ::CalculateEffectValue(effect->nValueKind, effect->nParam, effect->cSeed, effect->fBaseValue,
                               effect->fGrowthValue, effect->nEffectType, slotCode, subEffectID, heroStars, itemID);
}

int CKVSubEffectNewMng::IsEqual(const SKVPersonSubEffect* a, const SKVPersonSubEffect* b)
{
    if (!a || !b) return 0;
    const SKVSubEffect& x = a->sEffect;
    const SKVSubEffect& y = b->sEffect;
    return x.fValue == y.fValue && x.nParam == y.nParam && x.cSeed == y.cSeed && x.nValueKind == y.nValueKind &&
                   x.nTableValue == y.nTableValue && x.nEffectType == y.nEffectType && x.nCompare[0] == y.nCompare[0] &&
                   x.nCompare[1] == y.nCompare[1] && a->nCasterID == b->nCasterID
               ? 1
               : 0;
}
