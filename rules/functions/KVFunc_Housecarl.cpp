#include "rules/functions/KVFunc_Housecarl.h"

#include <cmath>

#include "base/math/TruncToInt.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/FormulaParameter.h"
#include "rules/data/ItemIdentifiers.h"
#include "rules/front/KVItem.h"

namespace
{
// The item attribute table of an item-table type; -1 for types without one.
int AttributeTableOf(int itemTableType)
{
    switch (itemTableType)
    {
        case 1:
        case 7:
        case 8:
        case 9:
            return ETT_ITEM;
        case 2:
        case 10:
        case 111:
        case 112:
        case 113:
        case 114:
        case 115:
        case 116:
            return ETT_EQUIP;
        case 3:
            return ETT_MEDIC;
        case 4:
            return ETT_STUFF;
        case 5:
            return ETT_GEM;
        case 11:
            return ETT_GHOST;
        default:
            return -1;
    }
}

float MaxFormula(const formula_sections::SFloatC3& s, int a, float b, int c, float d)
{
    return KV_Attrib_Housecarl_BaseValueEx(a, b, c, d, s.C1, s.C2, s.C3);
}
}  // namespace

int IsHousecarlItem(DWORD excelID)
{
    return (excelID >= 440592u && excelID <= 440689u) || (excelID >= 440693u && excelID <= 440700u) ||
                   (excelID >= 442100u && excelID <= 442544u)
               ? 1
               : 0;
}

int GetItemTableDataInt(int excelID, int column, int* found)
{
    if (excelID == -1) return -1;
    const int table = AttributeTableOf(GetItemTableTypeByItemID(excelID));
    if (table < 0) return -1;
    return GetExcelTextTableDataInt(static_cast<ENUM_EXCELTEXTTABLETYPE>(table), static_cast<DWORD>(excelID), column,
                                    found);
}

float KV_Attrib_Housecral_HPMAX(int a, float b, int c, float d)
{
    return MaxFormula(gFormulaParaSet.KV_Attrib_Housecral_HPMAX, a, b, c, d);
}

float KV_Attrib_Housecral_MPMAX(int a, float b, int c, float d)
{
    return MaxFormula(gFormulaParaSet.KV_Attrib_Housecral_MPMAX, a, b, c, d);
}

float KV_Attrib_Housecarl_BaseValueEx(int a, float b, int c, float d, float e, float f, float g)
{
    return static_cast<float>((static_cast<double>(c) * g + static_cast<double>(a) * b * f + d) * e);
}

namespace
{
// Truncated toward zero, negatives to 0.
int HousecarlBaseResult(double value)
{
    const int result = TruncToInt32(value);
    return result < 0 ? 0 : result;
}
}  // namespace

int KV_GetHousecarlBaseValue(int value, int divisor, int, float base)
{
    if (divisor == 0) return 0;
    const double normal = gFormulaParaSet.KV_Attrib_Housecarl_Normal.C1;
    return HousecarlBaseResult((static_cast<double>(base) + value) * value / divisor * normal);
}

int KV_GetHousecarlBaseValueByExcel(int value, int divisor, int, float base, int phase)
{
    if (divisor == 0) return 0;
    const double normal = gFormulaParaSet.KV_Attrib_Housecarl_Normal.C1;
    return HousecarlBaseResult(std::sqrt(static_cast<double>(phase)) *
                               ((value + static_cast<double>(base)) * value / divisor) * normal);
}

void KV_InitHousecarlItemLevel(CKVItem* item)
{
    if (!item || item->GetItemHirelInfo()) return;
    const SKVItemHirelInfo info;
    item->SetItemHirelInfo(&info);
}

void KV_HCEducate_Running(CKVPlayer*, int64_t) {}
