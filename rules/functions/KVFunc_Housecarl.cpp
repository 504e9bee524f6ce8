#include "rules/functions/KVFunc_Housecarl.h"

#include <cmath>

#include "base/math/TruncToInt.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/FormulaParameter.h"
#include "rules/data/ItemIdentifiers.h"
#include "rules/front/KVItem.h"
#include "rules/front/KVPerson.h"

int gGMForbidGuard = 0;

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

int KV_Attrib_Housecarl_GetBaseValue(int value, int divisor, int count, float factor, int addend)
{
    if (divisor == 0) return 0;
    const double normal = gFormulaParaSet.KV_Attrib_Housecarl_Normal.C1;
    return HousecarlBaseResult(static_cast<double>(value) * count * factor / divisor * normal + addend);
}

int KV_Attrib_Housecarl_Addition(int value, int divisor, int count, float factor)
{
    if (divisor == 0) return 0;
    const double addition = gFormulaParaSet.KV_Attrib_Housecarl_Addition.C1;
    return HousecarlBaseResult((static_cast<double>(count) * factor + value) * value / divisor * addition);
}

int KV_Attrib_Housecarl_GetAddValue(int value, int divisor, int count, float factor)
{
    if (divisor == 0) return 0;
    return HousecarlBaseResult(static_cast<double>(count) * factor * value / divisor);
}

namespace
{
float HousecarlPointProduct(int points, float c1)
{
    const double product = static_cast<double>(points) * c1;
    return product < 0.0 ? 0.0f : static_cast<float>(product);
}
}  // namespace

float KV_Attrib_Housecarl_PAttack(int points)
{
    return HousecarlPointProduct(points, gFormulaParaSet.KV_Attrib_Housecarl_PAttack.C1);
}

float KV_Attrib_Housecral_PDefence(int points)
{
    return HousecarlPointProduct(points, gFormulaParaSet.KV_Attrib_Housecral_PDefence.C1);
}

float KV_Attrib_Housecral_MAttack(int points)
{
    return HousecarlPointProduct(points, gFormulaParaSet.KV_Attrib_Housecral_MAttack.C1);
}

float KV_Attrib_Housecral_MDefence(int points)
{
    return HousecarlPointProduct(points, gFormulaParaSet.KV_Attrib_Housecral_MDefence.C1);
}

float KV_Attrib_Housecral_Hit(int level, float growth, int points, float base)
{
    const auto& s = gFormulaParaSet.KV_Attrib_Housecral_Hit;
    return KV_Attrib_Housecarl_BaseValueEx(level, growth, points, base, s.C1, s.C2, s.C3);
}

float KV_Attrib_Housecral_Hide_Hit(int level, float growth, int points, float base)
{
    const auto& s = gFormulaParaSet.KV_Attrib_Housecral_Hide_Hit;
    return KV_Attrib_Housecarl_BaseValueEx(level, growth, points, base, s.C1, s.C2, s.C3);
}

namespace
{
// A cell of a table row by row number; -1 when the row or cell is missing.
DWORD HousecarlCellByRow(ENUM_EXCELTEXTTABLETYPE type, int row, int col)
{
    int found = 0;
    const DWORD value = GetExcelTextTableDataDWORDByRow(type, row, col, &found);
    return found ? value : 0xFFFFFFFFu;
}
}  // namespace

DWORD KV_GetHousecarlEffectIDByLevel(int symbolRow, int level)
{
    DWORD cells[6];
    cells[0] = HousecarlCellByRow(ETT_HOUSECARL_SYMBOL, symbolRow, 19);
    for (int i = 1; i <= 5; ++i) cells[i] = HousecarlCellByRow(ETT_HOUSECARL_SYMBOL, symbolRow, 13 + i);
    if (level < 1) return cells[0];
    // "SummonLevelLimit" lies in 1-200 once loaded.
    int band = static_cast<int>(static_cast<int64_t>(level) * 5 / gFormulaParaSet.SummonLevelLimit);
    band = band < 0 ? 0 : (band > 4 ? 4 : band);
    int i = band + 1;
    while (cells[i] == 0xFFFFFFFFu && i > 0) --i;
    return cells[i];
}

DWORD KV_GetHousecarlEffectIDByNPCID(DWORD npcId, int level)
{
    int row = -1;
    if (CExcelTableMng* table = GetExcelTextTableFromType(ETT_HOUSECARL_SYMBOL, nullptr))
        row = table->FindLn(0, static_cast<int>(npcId));
    return KV_GetHousecarlEffectIDByLevel(row, level);
}

DWORD KV_GetHousecarlShapeIDByPhase(int symbolRow, int phase, int npcRow)
{
    if (phase <= 2) return HousecarlCellByRow(ETT_NPC, npcRow, 8);
    if (phase > 15) phase = 15;
    return HousecarlCellByRow(ETT_HOUSECARL_SYMBOL, symbolRow, 8 + phase / 3);
}

void KV_InitHousecarlItemLevel(CKVItem* item)
{
    if (!item || item->GetItemHirelInfo()) return;
    const SKVItemHirelInfo info;
    item->SetItemHirelInfo(&info);
}

void ChangeHousecarlAttrib(CKVObject* object, int attribute, int value, int add)
{
    if (!object) return;
    if (attribute < 60 || attribute > 63)
    {
        object->SetInt(attribute, 0);
        return;
    }
    auto* person = dynamic_cast<CKVPerson*>(object);
    if (!person) return;
    static constexpr int kBases[4] = {157, 160, 159, 158};
    CKVPerson::SHousecarlBonus& bonus = person->GetHousecarlBonus(attribute - 60);
    bonus.extra = add ? bonus.extra + static_cast<float>(value) : bonus.extra - static_cast<float>(value);
    bonus.product = (static_cast<float>(person->GetInt(kBases[attribute - 60])) + bonus.extra) * bonus.factor;
    person->SetInt(attribute, TruncToInt32(static_cast<double>(bonus.product) + bonus.extra));
}

void HoursecarlEffectToPlayer(CKVPlayer*, CKVItem* item, int on)
{
    if (item) item->SetHirelingEffectFlag(on ? 1 : 0);
}
