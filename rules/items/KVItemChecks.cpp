// Small questions an item answers: splitting, folding and placement by table columns, inlaid
// gems and enchantments, son level, effect slots and their values.
#include "rules/front/KVObjList.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"

namespace
{
constexpr int kSpliceColumn = 27;
constexpr int kFoldColumn = 33;
constexpr int kPlaceColumn = 20;
constexpr int kComSlotBase = 16;
}  // namespace

CKVObject* CKVItem::SetObject(const char* name, int count)
{
    return ::SetObject(this, name, count, -1, nullptr);
}

int CKVItem::IsItemCanSplice(int excelID)
{
    return GetItemTableDataInt(excelID, kSpliceColumn, nullptr) == 0 ? 1 : 0;
}

int CKVItem::GetFoldNum(int excelID)
{
    const int fold = GetItemTableDataInt(excelID, kFoldColumn, nullptr);
    return fold < 1 ? 1 : fold;
}

int CKVItem::GetPlaceType(int excelID)
{
    return GetItemTableDataInt(excelID, kPlaceColumn, nullptr);
}

int CKVItem::IsHaveBeset() const
{
    return GetInt(96) == 1 && ChildCount() > 0 ? 1 : 0;
}

int CKVItem::IsHaveFMForTool() const
{
    if (!gpKVObjList) return 0;
    for (POSITION pos = GetHeadPosChild(); pos;)
    {
        const CKVObject* child = gpKVObjList->GetByID(GetNextChild(pos));
        if (child && child->GetType() == KV_TYPE_ITEM && FuMoShu(static_cast<DWORD>(child->GetInt(3)))) return 1;
    }
    return 0;
}

int CKVItem::GetSonLevel() const
{
    return GetItemSonLevelByFlag(static_cast<DWORD>(GetInt(66)));
}

int CKVItem::GetLevelEx(int slot) const
{
    return GetItemEffect(slot) ? slot : 0;
}

float CKVItem::GetLevelForCom(int pos) const
{
    if (pos < -kComSlotBase || pos >= EFFECT_SLOTS - kComSlotBase) return 0.0f;
    const SKVSubEffect* effect = GetItemEffect(pos + kComSlotBase);
    return effect ? effect->fValue : 0.0f;
}

float CKVItem::GetRealValue(DWORD i) const
{
    return i < AD_EFFECTS ? static_cast<float>(GetEffectParam(kComSlotBase + static_cast<int>(i))) : 0.0f;
}
