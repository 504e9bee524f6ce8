#include "rules/items/KvItemLookups.h"

#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVObject.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr int kAttrFlags = 98;
constexpr int kAttrClass = 24;

bool InRange(DWORD id, DWORD lo, DWORD hi)
{
    return id >= lo && id <= hi;
}

const CKVObject* AsItem(const CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_ITEM ? object : nullptr;
}

int ItemClass(const CKVObject* object)
{
    const CKVObject* item = AsItem(object);
    return item ? item->GetInt(kAttrClass) : -1;
}
}  // namespace

int IsRoleHairExcelID(DWORD id)
{
    return id == GetRoleHairExcelID() ? 1 : 0;
}

DWORD GetRoleHairExcelID()
{
    return gFormulaParaSet.ItemHairExcelID;
}

int IsWashPointItemExcelID(DWORD id)
{
    return id == GetWashPointItemExcelID() ? 1 : 0;
}

DWORD GetWashPointItemExcelID()
{
    return gFormulaParaSet.ItemWashPointExcelID;
}

int IsForgeItemExcelID(DWORD id)
{
    return id == GetForgeItemExcelID() ? 1 : 0;
}

DWORD GetForgeItemExcelID()
{
    return gFormulaParaSet.ItemForgeExcelID;
}

void SetInt64ByTowInt(int low, int high, int64_t* out)
{
    if (!out) return;
    *out =
        static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | static_cast<uint32_t>(low));
}

void GetTowIntFromInt64(int64_t value, int* low, int* high)
{
    if (!low || !high) return;
    const auto bits = static_cast<uint64_t>(value);
    *low = static_cast<int>(static_cast<uint32_t>(bits));
    *high = static_cast<int>(static_cast<uint32_t>(bits >> 32));
}

int IsSpecialBagItem(CKVObject* item)
{
    if (!AsItem(item)) return 0;
    const int flags = item->GetInt(kAttrFlags);
    return (flags & 3) == 3 && (flags & 4) ? 1 : 0;
}

int IsItemStateFlagSet(int objectID)
{
    return IsSpecialBagItem(CKVOperatorMng::GetItemByID(objectID));
}

int CheckItemStateFlags(int objectID)
{
    const CKVObject* item = AsItem(CKVOperatorMng::GetItemByID(objectID));
    if (!item) return 1;
    return (item->GetInt(kAttrFlags) & 2) ? 0 : 1;
}

int IsItemClass3(CKVObject* item)
{
    return ItemClass(item) == 3 ? 1 : 0;
}

int IsItemClass3ByID(int objectID)
{
    return IsItemClass3(CKVOperatorMng::GetItemByID(objectID));
}

int IsItemClass4(CKVObject* item)
{
    return ItemClass(item) == 4 ? 1 : 0;
}

int IsItemClass1To9(CKVObject* item)
{
    const int cls = ItemClass(item);
    return cls >= 1 && cls <= 9 ? 1 : 0;
}

int IsItemClass1To9ByID(int objectID)
{
    return IsItemClass1To9(CKVOperatorMng::GetItemByID(objectID));
}

int IsGiveGiftBag(DWORD id)
{
    return InRange(id, 443673, 443683) || InRange(id, 443801, 443999) ? 1 : 0;
}

int IsSoldierBag(DWORD id)
{
    return InRange(id, 443665, 443672) || InRange(id, 443684, 443800) ? 1 : 0;
}

int GetXingHunPos(int page, int slot)
{
    if (page < 0 || page > 2 || slot < 0 || slot > 2) return -1;
    return page * 3 + slot;
}

int GetXingHunType(DWORD id)
{
    if (InRange(id, 1200000, 1201549)) return 1;
    if (InRange(id, 1220000, 1220549)) return 2;
    if (InRange(id, 1240000, 1241549)) return 3;
    if (InRange(id, 1260000, 1261549)) return 4;
    if (InRange(id, 1280000, 1286549)) return 5;
    return -1;
}

int GetXingHunLevel(DWORD id)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_XINGHUN_UPDATE, nullptr);
    const int row = table ? table->FindLn(0, static_cast<int>(id)) : -1;
    return row < 0 ? -1 : GetExcelTextTableDataIntByRow(ETT_XINGHUN_UPDATE, row, 1, nullptr);
}

int GetXingPanEffectEcxleID(int plateID, int level)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_XINGPAN_DATA, nullptr);
    if (!table || level < 1) return -1;
    const int rows = static_cast<int>(table->GetMaxLn());
    for (int key = 1; key <= rows; ++key)
    {
        const int row = table->FindLn(0, key);
        if (row < 0) continue;
        const int rowPlate = GetExcelTextTableDataIntByRow(ETT_XINGPAN_DATA, row, 1, nullptr);
        const int rowLevel = GetExcelTextTableDataIntByRow(ETT_XINGPAN_DATA, row, 2, nullptr);
        if (rowPlate == plateID && level <= rowLevel) return level == rowLevel ? key : key - 1;
    }
    return -1;
}
