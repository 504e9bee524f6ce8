#include "rules/functions/KVFunc_Housecarl.h"

#include <cmath>
#include <cstring>

#include "base/math/TruncToInt.h"
#include "base/records/ItemChildInfo.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/hirelings/HirelingItem.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/forge/KVFunc_StarLevel.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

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

namespace
{
// What the set-up reads and works out for one hireling item.
struct SHousecarlSetup
{
    int npcID = -1;
    int level = 1;
    int64_t exp = 0;
    int phase = 0;
    float quality = 0.0f;
    float hp = 0.0f;
    float mp = 0.0f;
    // The base values of the figures a2, a3, a4, a5.
    int values[4] = {};
};

SHousecarlSetup ComputeHousecarlSetup(int excelID)
{
    SHousecarlSetup setup;
    setup.npcID = GetItemTableDataInt(excelID, 13, nullptr);
    const DWORD npc = static_cast<DWORD>(setup.npcID);
    int found = 0;
    const int level = GetExcelTextTableDataInt(ETT_NPC, npc, 9, &found);
    setup.level = found ? level : 1;
    found = 0;
    const float hpBase = GetExcelTextTableDataFloat(ETT_NPC, npc, 15, &found);
    const float hBase = found ? hpBase : 0.0f;
    found = 0;
    const float mpBase = GetExcelTextTableDataFloat(ETT_NPC, npc, 85, &found);
    const float mBase = found ? mpBase : 0.0f;
    found = 0;
    const uint64_t exp =
        GetExcelTextTableDataDWORD64ByRow(ETT_HOUSECARL_EXP, setup.level > 0 ? setup.level - 1 : 0, 0, &found);
    setup.exp = found ? static_cast<int64_t>(exp) : 0;

    int figures[4] = {};  // a2, a3, a4, a5
    int baseQuality = 100;
    int row = -1;
    if (CExcelTableMng* table = GetExcelTextTableFromType(ETT_HOUSECARL_SYMBOL, nullptr))
        row = table->FindLn(0, setup.npcID);
    if (row >= 0)
    {
        const auto cell = [row](int col, int unreadable)
        {
            int ok = 0;
            const int value = GetExcelTextTableDataIntByRow(ETT_HOUSECARL_SYMBOL, row, col, &ok);
            return ok ? value : unreadable;
        };
        for (int i = 0; i < 4; ++i) figures[i] = cell(2 + i, 0);
        setup.phase = cell(7, -1);
        baseQuality = cell(8, 0);
    }
    int sum = figures[0] + figures[1] + figures[2] + figures[3];
    if (sum < 1) sum = 1;
    setup.quality = static_cast<float>(RandomInRange(1, 5) + baseQuality);
    if (setup.quality < 0.0f) setup.quality = 0.0f;
    setup.hp = KV_Attrib_Housecral_HPMAX(setup.level, setup.quality, figures[3], hBase);
    setup.mp = KV_Attrib_Housecral_MPMAX(setup.level, setup.quality, figures[1], mBase);
    for (int i : {0, 3, 2, 1})
        setup.values[i] = setup.phase == 1 ? KV_GetHousecarlBaseValue(figures[i], sum, setup.level, setup.quality)
                                           : KV_GetHousecarlBaseValueByExcel(figures[i], sum, setup.level,
                                                                             setup.quality, setup.phase);
    return setup;
}
}  // namespace

void KV_InitHousecarlItemLevel(CKVItem* item)
{
    if (!item) return;
    const SKVItemHirelInfo* current = item->GetItemHirelInfo();
    if (current && current->level != 0) return;
    const SHousecarlSetup setup = ComputeHousecarlSetup(item->GetInt(3));
    SKVItemHirelInfo record;
    if (current) record = *current;
    record.exp = setup.exp;
    record.level = setup.level == 0 ? 1 : setup.level;
    record.hp = setup.hp;
    record.mp = setup.mp;
    record.compoundCount = setup.phase - 1;
    record.growth = setup.quality;
    record.symbolValue = static_cast<DWORD>(setup.npcID);
    record.phaseAtSummon = 1.0f;
    record.phase = static_cast<DWORD>(setup.phase);
    // Words 28-31 and 32-35: the values of a2, a3, a5, a4.
    const float values[4] = {static_cast<float>(setup.values[0]), static_cast<float>(setup.values[1]),
                             static_cast<float>(setup.values[3]), static_cast<float>(setup.values[2])};
    record.strength = record.baseStrength = values[0];
    record.wisdom = record.baseWisdom = values[1];
    record.constitution = record.baseConstitution = values[2];
    record.agility = record.baseAgility = values[3];
    item->SetItemHirelInfo(&record);
}

void KV_InitHousecarAtClient(DWORD excelID, SSTOCUpdateItemChildInfo& info)
{
    const SHousecarlSetup setup = ComputeHousecarlSetup(static_cast<int>(excelID));
    for (uint8_t& b : info.byExtra) b = 0;
    int32_t* words = info.nHousecarl;
    const auto putFloat = [words](int at, float value) { std::memcpy(&words[at], &value, sizeof(value)); };
    const auto putInt64 = [words](int at, int64_t value) { std::memcpy(&words[at], &value, sizeof(value)); };
    words[0] = 1;
    putFloat(1, setup.hp);
    putFloat(2, setup.hp);
    putInt64(3, 0);
    if (setup.level + 1 < 198) putInt64(5, KVD_GetExpByLevelEx(setup.level + 1, 8));
    putFloat(7, setup.mp);
    putFloat(8, setup.mp);
    words[9] = setup.phase;
    words[10] = setup.level;
    putFloat(11, static_cast<float>(setup.values[0]));
    putFloat(12, static_cast<float>(setup.values[1]));
    putFloat(13, static_cast<float>(setup.values[3]));
    putFloat(14, static_cast<float>(setup.values[2]));
    words[15] = 0;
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

void HoursecarlEffectToPlayer(CKVPlayer* player, CKVItem* item, int on)
{
    if (!player || !item || !item->GetItemHirelInfo()) return;
    if (item->GetHirelingEffectFlag() == 1 && on == 0)
    {
        item->SetHirelingEffectFlag(0);
        SubEffectToPlayer(player, item);
    }
    else if (item->GetHirelingEffectFlag() == 0 && on == 1)
    {
        item->SetHirelingEffectFlag(1);
        AddEffectToPlayer(player, item);
    }
}

int KV_Housecarl_ExpMedichion(CKVPlayer* player, int levels)
{
    if (!player) return 1;
    CKVItem* item = CKVOperatorMng::GetItemByPanelPos(player, 22, 0, 0);
    const SKVItemHirelInfo* held = item ? item->GetItemHirelInfo() : nullptr;
    if (!held || held->state != 1) return 1;
    const int crid = player->FindHirelingByItemKVID(static_cast<DWORD>(item->ID()));
    CKVPerson* hireling = CKVOperatorMng::GetPersonByCRID(crid);
    if (!hireling) return 1;
    const int level = held->level + levels;
    const int64_t exp = KVD_GetExpByLevelEx(level, 8);
    hireling->SetExpEx(exp);
    SKVItemHirelInfo record = *held;
    record.exp = exp;
    item->SetItemHirelInfo(&record);
    hireling->SummonLevelUp(level, 1, 0);
    KV_Attrib_Housecarl_UpdateInfo(item, player);
    return 0;
}

void BirthHireitemFun(CKVPlayer* player, int excelID, int count, int phase, int compound, int level)
{
    if (!player || count < 1 || count > 100) return;
    if (level > gFormulaParaSet.MaxHirelingLevel) level = gFormulaParaSet.MaxHirelingLevel;
    const int netID = player->IDNet();
    int wear = 1;
    for (int i = 0; i < count; ++i)
    {
        CKVItem* item = CreateItemFromTable(excelID, CREATE_ITEM_PLAIN, 1, 1, 1);
        if (!item) break;
        if (item->GetType() != KV_TYPE_ITEM)
        {
            FreeObject(item);
            break;
        }
        if (wear > 0)
        {
            if (item->GetWearMax() < wear) wear = item->GetWearMax();
            item->SetInt(25, wear);
        }
        item->SetCollEquid(10);
        item->SetInt(98, 10);
        const int panel = IsSpecialBagItem(item) ? 2 : 1;
        if (player->TestAutoItemPutEx(item, panel, nullptr, nullptr))
        {
            player->AutoItemPutEx(item, panel, nullptr, 1);
            player->MsgInfoMissionGetItem(static_cast<DWORD>(excelID));
            CalcHirelingAttribute(item, phase, netID, compound, level);
            continue;
        }
        // No room: the item falls at the player as a plain item; without a room it is gone.
        DestroyObject(item);
        if (CKVRoom* room = ThisRoom()) BirthItemToRoom(room, player, excelID, 1, 1.0f, nullptr, nullptr);
    }
}
