#include "rules/data/items/ItemIdentifiers.h"

#include <cstdio>

#include "base/tables/ExcelTableMng.h"
#include "rules/data/schemas/ItemTables.h"

namespace
{
struct SIdRange
{
    int lo;
    int hi;
    int type;
};

// Tested in this order, the first match winning: the stamps (495,000 to 495,044) before
// the range around them.
constexpr SIdRange kTableTypeRanges[] = {
    {1, 9999, ITT_DROP_PACK},           {10000, 409999, ITT_EQUIP},          {410000, 419999, ITT_MEDIC},
    {420000, 429999, ITT_STUFF},        {430000, 439999, ITT_GEM},           {495000, 495044, ITT_GEM},
    {440000, 449999, ITT_ITEM},         {450000, 459999, ITT_EQUIP_LIKE},    {460000, 469999, ITT_ITEM_7},
    {470000, 479999, ITT_MONEY},        {480000, 489999, ITT_ITEM_9},        {490000, 490099, ITT_EQUIP},
    {490100, 569999, ITT_EQUIP_LIKE},   {570000, 579999, ITT_GHOST},         {580000, 599999, ITT_EQUIP},
    {600000, 899999, ITT_SOLDIER_SOUL}, {1200000, 1300000, ITT_XINGHUN},     {7300000, 7399999, ITT_JIANGHUN},
    {900000, 1099999, ITT_NO_TABLE_99}, {1100000, 1199999, ITT_NO_TABLE_12}, {1300001, 7199999, ITT_EQUIP_112},
    {7200000, 7299999, ITT_WING},       {7400000, 7999999, ITT_WING},        {8000000, 8999999, ITT_ZHANHUN},
};

constexpr bool In(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

constexpr int InRange(DWORD id, DWORD lo, DWORD hi)
{
    return id >= lo && id <= hi ? 1 : 0;
}

// Character `pos` of the ID in decimal, as a number; 0 past the end or for the sign.
int DecimalDigit(int id, int pos)
{
    char buf[20] = {};
    std::snprintf(buf, sizeof(buf), "%d", id);
    const char c = buf[pos];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

int EquipUIType(int kind)
{
    if (kind == 2 || kind == 3 || kind == 6 || kind == 7) return 13;
    if (In(kind, 4, 5) || In(kind, 8, 27) || In(kind, 34, 40) || kind == 43) return 14;
    switch (kind)
    {
        case 28:
            return 11;
        case 29:
            return 9;
        case 30:
            return 10;
        case 31:
            return 15;
        case 32:
            return 16;
        case 33:
            return 12;
        case 41:
            return 18;
        case 42:
            return 20;
        case 45:
            return 21;
        case 46:
            return 22;
        case 47:
            return 23;
        default:
            return -1;
    }
}
}  // namespace

int GetItemKindByExcelID(int id)
{
    if (id == 0 || id == -1) return 0;
    const int kind = id / 10000;
    switch (kind)
    {
        case 49:
            return 41;
        case 58:
            return 43;
        case 59:
            return 42;
        default:
            return kind;
    }
}

int GetItemTableTypeByItemID(int id)
{
    if (id <= 0) return ITT_NONE;
    for (const SIdRange& r : kTableTypeRanges)
        if (In(id, r.lo, r.hi)) return r.type;
    return ITT_NONE;
}

CExcelTableMng* GetItemTableByEnum(ENUM_ITEM_TABLE_TYPE type)
{
    switch (static_cast<int>(type))
    {
        case ITT_DROP_PACK:
            return &g_DropItemGroupTable;
        case ITT_ITEM:
        case ITT_ITEM_7:
        case ITT_MONEY:
        case ITT_ITEM_9:
            return &g_ItemTable;
        case ITT_EQUIP:
        case ITT_EQUIP_LIKE:
        case ITT_SOLDIER_SOUL:
        case ITT_EQUIP_112:
        case ITT_WING:
        case ITT_XINGHUN:
        case ITT_JIANGHUN:
        case ITT_ZHANHUN:
            return &g_EquipTable;
        case ITT_MEDIC:
            return &g_MedicTable;
        case ITT_STUFF:
            return &g_StuffTable;
        case ITT_GEM:
            return &g_GemTable;
        case ITT_GHOST:
            return &g_GhostTable;
        default:
            return nullptr;
    }
}

CExcelTableMng* GetItemTableByItemID(int id)
{
    if (id < 1) return nullptr;
    return GetItemTableByEnum(static_cast<ENUM_ITEM_TABLE_TYPE>(GetItemTableTypeByItemID(id)));
}

int GetMaxBesetNumByItemID(int id)
{
    if (GetItemTableTypeByItemID(id) != ITT_EQUIP) return 0;
    const int kind = GetItemKindByExcelID(id);
    if (kind == 41) return 6;
    if (In(kind, 4, 40) || kind == 43) return 3;
    return 0;
}

int GetGemEffectCheckIndex(int id)
{
    if (GetItemTableTypeByItemID(id) != ITT_EQUIP) return -1;
    const int kind = GetItemKindByExcelID(id);
    if (In(kind, 4, 5) || In(kind, 8, 27) || kind == 30 || In(kind, 34, 40) || kind == 43) return 0;
    if (kind == 6 || kind == 7 || kind == 31) return 3;
    if (kind == 28 || kind == 32) return 1;
    if (kind == 29 || kind == 33) return 2;
    if (kind == 41 || kind == 42) return 0xFF0000;
    return -1;
}

int GetUseWeaponState(int firstHand, int secondHand)
{
    const int k1 = GetItemKindByExcelID(firstHand);
    const int k2 = GetItemKindByExcelID(secondHand);
    if (k1 == 0)
    {
        switch (k2)
        {
            case 7:
                return 2;
            case 6:
                return 1;
            case 2:
                return 7;
            case 3:
                return 8;
            default:
                return 0;
        }
    }
    if (k1 == 2 || k1 == 3 || k1 == 6 || k1 == 7 || In(k1, 28, 33)) return -1;
    if (k1 == 4) return 8;
    if (k1 == 5) return 7;
    if (In(k1, 8, 13)) return 9;
    if (In(k1, 14, 20)) return k2 == 7 ? 2 : 1;
    if (In(k1, 21, 22)) return 4;
    if (In(k1, 23, 27) || k1 == 43) return 3;
    if (In(k1, 34, 40)) return 5;
    return 1;  // 1, 41, 42, above 43 and negative kinds
}

int IsCanUsedWeaponStateInRide(DWORD firstHand, DWORD secondHand)
{
    switch (GetUseWeaponState(static_cast<int>(firstHand), static_cast<int>(secondHand)))
    {
        case 1:
        case 2:
        case 5:
        case 6:
        case 9:
            return 0;
        default:
            return 1;
    }
}

float KVD_GetItemDmSet(int id)
{
    if (id <= 0) return 0.0f;
    const int type = GetItemTableTypeByItemID(id);
    if (type < 0 || type >= ITT_GHOST) return 0.0f;
    CExcelTableMng* table = GetItemTableByEnum(static_cast<ENUM_ITEM_TABLE_TYPE>(type));
    if (!table) return 0.0f;
    const int row = table->FindLn(1, id);
    if (row < 0) return 0.0f;
    float value = 0.0f;
    table->Get(row, type == ITT_DROP_PACK ? 2 : 31, value, 0.0f);
    return value;
}

int IsRepairEquip(DWORD id)
{
    switch (id)
    {
        case 54001:
        case 63005:
        case 154001:
        case 214001:
        case 274001:
        case 300027:
            return 1;
        default:
            return 0;
    }
}

int GetStoreBoxType(int id)
{
    if (In(id, 442001, 442050)) return 1;
    if (In(id, 442051, 442100)) return 2;
    return -1;
}

int IsChiBang_Item(DWORD id)
{
    return InRange(id, 7200000, 7299999);
}
int IsZhanHunItem(DWORD id)
{
    return InRange(id, 8000000, 8001000);
}
int IsXiZhanHunItem(DWORD id)
{
    return InRange(id, 423491, 423591);
}
int IsUpdateLevelZhanHunItem(DWORD id)
{
    return InRange(id, 444050, 444059);
}
int IsFuWenItem(DWORD id)
{
    return InRange(id, 431662, 431691);
}
int IsFuWenXiLianItem(DWORD id)
{
    return InRange(id, 443617, 443662);
}

int GetSoldierSoulEquipTypeByID(int id)
{
    const int digit = DecimalDigit(id, 1);
    return In(digit, 1, 6) ? digit + 32 : digit;
}

int GetSoldierSoulSuitByID(int id)
{
    return DecimalDigit(id, 5);
}

int GetSoldierSoulTraitByID(int id)
{
    return DecimalDigit(id, 2);
}

int GetUIItemTypeByID(int id)
{
    const int type = GetItemTableTypeByItemID(id);
    if (type < 1 || type > ITT_ZHANHUN) return -1;
    switch (type)
    {
        case ITT_ITEM:
            return 0;
        case ITT_EQUIP:
            return EquipUIType(GetItemKindByExcelID(id));
        case ITT_MEDIC:
            return 1;
        case ITT_STUFF:
            return 2;
        case ITT_GEM:
            return In(id, 431541, 431640) || In(id, 431692, 431706) || In(id, 431745, 431759) ? 19 : 3;
        case ITT_ITEM_7:
            return 4;
        case ITT_MONEY:
            return 5;
        case ITT_ITEM_9:
            return 6;
        case ITT_EQUIP_LIKE:
        {
            const int group = id / 10000;
            if (group == 45) return 17;
            return In(group, 50, 56) ? group - 25 : -1;
        }
        case ITT_GHOST:
            return 7;
        case ITT_NO_TABLE_99:
            return 41;
        case ITT_SOLDIER_SOUL:
            return GetSoldierSoulEquipTypeByID(id);
        case ITT_EQUIP_112:
            return 39;
        case ITT_WING:
            return 21;
        case ITT_XINGHUN:
            return 8;
        case ITT_JIANGHUN:
            return 22;
        case ITT_ZHANHUN:
            return 23;
        default:
            return -1;
    }
}

int IsLegalExcelLine(int row)
{
    return row >= 0 ? 1 : 0;
}

int IsRandomWearItem(DWORD id)
{
    const int type = GetItemTableTypeByItemID(static_cast<int>(id));
    if (type < 1 || type > ITT_ZHANHUN) return 1;
    switch (type)
    {
        case ITT_ITEM:
        case ITT_MEDIC:
        case ITT_STUFF:
        case ITT_GEM:
        case ITT_ITEM_7:
        case ITT_MONEY:
        case ITT_ITEM_9:
        case ITT_GHOST:
        case ITT_SOLDIER_SOUL:
        case ITT_EQUIP_112:
        case ITT_WING:
        case ITT_ZHANHUN:
            return 0;
        case ITT_EQUIP:
        {
            const int kind = GetItemKindByExcelID(static_cast<int>(id));
            return kind == 30 || kind == 31 || kind == 41 || kind == 42 ? 0 : 1;
        }
        case ITT_EQUIP_LIKE:
            return id / 10000 == 56 ? 0 : 1;
        default:
            return 1;  // 12 to 110, 114 and 115
    }
}
