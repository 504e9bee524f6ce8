#include "rules/data/items/ItemIdentifiers.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "rules/data/schemas/ItemTables.h"
#include "testing/base/table_load.h"

namespace
{
struct SIntCase
{
    int id;
    int want;
};

struct SDwordCase
{
    DWORD id;
    int want;
};

constexpr DWORD kItemIdentifiersNone = 0xFFFFFFFF;
}  // namespace

TEST(ItemIdentifiers, TableTypeRangesInOrder)
{
    const SIntCase cases[] = {
        {INT_MIN, -1},  {-1, -1},       {0, -1},        {1, 0},         {9999, 0},      {10000, 2},     {409999, 2},
        {410000, 3},    {419999, 3},    {420000, 4},    {429999, 4},    {430000, 5},    {439999, 5},    {440000, 1},
        {449999, 1},    {450000, 10},   {459999, 10},   {460000, 7},    {469999, 7},    {470000, 8},    {479999, 8},
        {480000, 9},    {489999, 9},    {490000, 2},    {490099, 2},    {490100, 10},   {494999, 10},   {495000, 5},
        {495044, 5},    {495045, 10},   {569999, 10},   {570000, 11},   {579999, 11},   {580000, 2},    {599999, 2},
        {600000, 111},  {899999, 111},  {900000, 99},   {1099999, 99},  {1100000, 12},  {1199999, 12},  {1200000, 114},
        {1300000, 114}, {1300001, 112}, {7199999, 112}, {7200000, 113}, {7250000, 113}, {7299999, 113}, {7300000, 115},
        {7399999, 115}, {7400000, 113}, {7999999, 113}, {8000000, 116}, {8999999, 116}, {9000000, -1},  {INT_MAX, -1},
    };
    for (const SIntCase& c : cases) EXPECT_EQ(GetItemTableTypeByItemID(c.id), c.want) << c.id;
}

TEST(ItemIdentifiers, ItemKind)
{
    const SIntCase cases[] = {{0, 0},       {-1, 0},      {9999, 0},    {10000, 1},   {410000, 41},   {490000, 41},
                              {499999, 41}, {580000, 43}, {590000, 42}, {600000, 60}, {1234567, 123}, {-20000, -2}};
    for (const SIntCase& c : cases) EXPECT_EQ(GetItemKindByExcelID(c.id), c.want) << c.id;
}

TEST(ItemIdentifiers, TablesByTypeAndById)
{
    const struct
    {
        int type;
        CExcelTableMng* want;
    } byType[] = {
        {-2, nullptr},        {-1, nullptr},        {0, &g_DropItemGroupTable},
        {1, &g_ItemTable},    {2, &g_EquipTable},   {3, &g_MedicTable},
        {4, &g_StuffTable},   {5, &g_GemTable},     {6, nullptr},
        {7, &g_ItemTable},    {8, &g_ItemTable},    {9, &g_ItemTable},
        {10, &g_EquipTable},  {11, &g_GhostTable},  {12, nullptr},
        {99, nullptr},        {110, nullptr},       {111, &g_EquipTable},
        {112, &g_EquipTable}, {113, &g_EquipTable}, {114, &g_EquipTable},
        {115, &g_EquipTable}, {116, &g_EquipTable}, {117, nullptr},
    };
    for (const auto& c : byType)
        EXPECT_EQ(GetItemTableByEnum(static_cast<ENUM_ITEM_TABLE_TYPE>(c.type)), c.want) << c.type;

    const struct
    {
        int id;
        CExcelTableMng* want;
    } byId[] = {
        {0, nullptr},
        {-5, nullptr},
        {1, &g_DropItemGroupTable},
        {440000, &g_ItemTable},
        {470000, &g_ItemTable},
        {10000, &g_EquipTable},
        {7250000, &g_EquipTable},
        {1200000, &g_EquipTable},
        {410000, &g_MedicTable},
        {420000, &g_StuffTable},
        {495044, &g_GemTable},
        {570000, &g_GhostTable},
        {900000, nullptr},
        {1100000, nullptr},
        {9000000, nullptr},
    };
    for (const auto& c : byId) EXPECT_EQ(GetItemTableByItemID(c.id), c.want) << c.id;
}

TEST(ItemIdentifiers, SocketsAndGemEffectChecks)
{
    // {ID, sockets, gem-effect check}
    const struct
    {
        int id;
        int sockets;
        int check;
    } cases[] = {
        {0, 0, -1},
        {10000, 0, -1},
        {20000, 0, -1},
        {40000, 3, 0},
        {50000, 3, 0},
        {60000, 3, 3},
        {70000, 3, 3},
        {80000, 3, 0},
        {270000, 3, 0},
        {280000, 3, 1},
        {290000, 3, 2},
        {300000, 3, 0},
        {310000, 3, 3},
        {320000, 3, 1},
        {330000, 3, 2},
        {340000, 3, 0},
        {409999, 3, 0},
        {490000, 6, 0xFF0000},
        {490099, 6, 0xFF0000},
        {580000, 3, 0},
        {590000, 0, 0xFF0000},
        {410000, 0, -1},  // kind 41, but a medicine
        {450000, 0, -1},  // type 10
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetMaxBesetNumByItemID(c.id), c.sockets) << c.id;
        EXPECT_EQ(GetGemEffectCheckIndex(c.id), c.check) << c.id;
    }
}

TEST(ItemIdentifiers, WeaponUseStateAndRiding)
{
    // Kind k is the ID k * 10000 (kinds 41, 42 and 43 through 490000, 590000 and 580000).
    const struct
    {
        int first;
        int second;
        int state;
        int ride;
    } cases[] = {
        {0, 0, 0, 1},          {-1, -1, 0, 1},        {0, 70000, 2, 0},   {-1, 70000, 2, 0},     {0, 60000, 1, 0},
        {0, 20000, 7, 1},      {0, 30000, 8, 1},      {0, 40000, 0, 1},   {20000, 0, -1, 1},     {30000, 0, -1, 1},
        {60000, 0, -1, 1},     {70000, 0, -1, 1},     {280000, 0, -1, 1}, {330000, 0, -1, 1},    {40000, 0, 8, 1},
        {50000, 0, 7, 1},      {80000, 0, 9, 0},      {130000, 0, 9, 0},  {140000, 70000, 2, 0}, {140000, 0, 1, 0},
        {200000, 70000, 2, 0}, {200000, 60000, 1, 0}, {210000, 0, 4, 1},  {220000, 0, 4, 1},     {230000, 0, 3, 1},
        {270000, 0, 3, 1},     {580000, 0, 3, 1},     {340000, 0, 5, 0},  {400000, 0, 5, 0},     {10000, 0, 1, 0},
        {490000, 0, 1, 0},     {590000, 0, 1, 0},     {440000, 0, 1, 0},  {-20000, 0, 1, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetUseWeaponState(c.first, c.second), c.state) << c.first << "," << c.second;
        EXPECT_EQ(IsCanUsedWeaponStateInRide(static_cast<DWORD>(c.first), static_cast<DWORD>(c.second)), c.ride)
            << c.first << "," << c.second;
    }
}

TEST(ItemIdentifiers, RepairToolsAndStoreBoxes)
{
    for (DWORD id : {54001u, 63005u, 154001u, 214001u, 274001u, 300027u}) EXPECT_EQ(IsRepairEquip(id), 1) << id;
    for (DWORD id : {0u, 54000u, 54002u, 63004u, 300028u, kItemIdentifiersNone}) EXPECT_EQ(IsRepairEquip(id), 0) << id;

    const SIntCase boxes[] = {{-1, -1}, {442000, -1}, {442001, 1}, {442050, 1}, {442051, 2}, {442100, 2}, {442101, -1}};
    for (const SIntCase& c : boxes) EXPECT_EQ(GetStoreBoxType(c.id), c.want) << c.id;
}

TEST(ItemIdentifiers, FamilyPredicatesIncludeBothEnds)
{
    const struct
    {
        const char* name;
        int (*fn)(DWORD);
        DWORD lo;
        DWORD hi;
    } families[] = {
        {"IsScrollItem", IsScrollItem, 490000, 490029},
        {"IsChiBang_Item", IsChiBang_Item, 7200000, 7299999},
        {"IsZhanHunItem", IsZhanHunItem, 8000000, 8001000},
        {"IsXiZhanHunItem", IsXiZhanHunItem, 423491, 423591},
        {"IsUpdateLevelZhanHunItem", IsUpdateLevelZhanHunItem, 444050, 444059},
        {"IsStampItem", IsStampItem, 495000, 495043},
        {"IsFuWenItem", IsFuWenItem, 431662, 431691},
        {"IsFuWenXiLianItem", IsFuWenXiLianItem, 443617, 443662},
    };
    for (const auto& f : families)
    {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.fn(f.lo - 1), 0);
        EXPECT_EQ(f.fn(f.lo), 1);
        EXPECT_EQ(f.fn(f.hi), 1);
        EXPECT_EQ(f.fn(f.hi + 1), 0);
        EXPECT_EQ(f.fn(0), 0);
        EXPECT_EQ(f.fn(kItemIdentifiersNone), 0);  // compared unsigned
    }
    // The last stamp ID is one below the end of the stamps' table-type range.
    EXPECT_EQ(GetItemTableTypeByItemID(495044), 5);
}

TEST(ItemIdentifiers, SoldierSoulDigits)
{
    // {ID, equip type (2nd digit), suit (6th), trait (3rd)}
    const struct
    {
        int id;
        int equip;
        int suit;
        int trait;
    } cases[] = {
        {634512, 35, 2, 4}, {610009, 33, 9, 0}, {660000, 38, 0, 0}, {670000, 7, 0, 0},
        {600000, 0, 0, 0},  {690000, 9, 0, 0},  {12345, 34, 0, 3},  {7, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetSoldierSoulEquipTypeByID(c.id), c.equip) << c.id;
        EXPECT_EQ(GetSoldierSoulSuitByID(c.id), c.suit) << c.id;
        EXPECT_EQ(GetSoldierSoulTraitByID(c.id), c.trait) << c.id;
    }
}

TEST(ItemIdentifiers, UIItemTypes)
{
    const SIntCase cases[] = {
        {0, -1},       {1, -1},       {9999, -1},    {440000, 0},   {20000, 13},   {30000, 13},   {60000, 13},
        {70000, 13},   {40000, 14},   {50000, 14},   {80000, 14},   {270000, 14},  {340000, 14},  {400000, 14},
        {580000, 14},  {280000, 11},  {290000, 9},   {300000, 10},  {310000, 15},  {320000, 16},  {330000, 12},
        {490000, 18},  {590000, 20},  {10000, -1},   {410000, 1},   {420000, 2},   {430000, 3},   {431540, 3},
        {431541, 19},  {431640, 19},  {431641, 3},   {431692, 19},  {431706, 19},  {431707, 3},   {431745, 19},
        {431759, 19},  {431760, 3},   {495000, 3},   {460000, 4},   {470000, 5},   {480000, 6},   {450000, 17},
        {490100, -1},  {499999, -1},  {500000, 25},  {560000, 31},  {569999, 31},  {570000, 7},   {900000, 41},
        {1100000, -1}, {610000, 33},  {600000, 0},   {1300001, 39}, {7199999, 39}, {7200000, 21}, {7400000, 21},
        {1200000, 8},  {7300000, 22}, {8000000, 23}, {9000000, -1},
    };
    for (const SIntCase& c : cases) EXPECT_EQ(GetUIItemTypeByID(c.id), c.want) << c.id;
}

TEST(ItemIdentifiers, LegalLinesAndRandomWear)
{
    EXPECT_EQ(IsLegalExcelLine(INT_MIN), 0);
    EXPECT_EQ(IsLegalExcelLine(-1), 0);
    EXPECT_EQ(IsLegalExcelLine(0), 1);
    EXPECT_EQ(IsLegalExcelLine(5), 1);

    const SDwordCase cases[] = {
        {kItemIdentifiersNone, 1},
        {0, 1},
        {1, 1},  // no type, drop pack
        {440000, 0},
        {410000, 0},
        {420000, 0},
        {430000, 0},
        {460000, 0},
        {470000, 0},
        {480000, 0},
        {570000, 0},
        {600000, 0},
        {1300001, 0},
        {7200000, 0},
        {8000000, 0},
        {300000, 0},
        {310000, 0},
        {490000, 0},
        {590000, 0},  // kinds 30, 31, 41, 42
        {400000, 1},
        {410000 - 1, 1},
        {10000, 1},
        {580000, 1},  // other equipment kinds
        {560000, 0},
        {569999, 0},
        {550000, 1},
        {450000, 1},  // type 10
        {900000, 1},
        {1100000, 1},
        {1200000, 1},
        {7300000, 1},
        {9000000, 1},
    };
    for (const SDwordCase& c : cases) EXPECT_EQ(IsRandomWearItem(c.id), c.want) << c.id;
}

namespace
{
using kvtest::ScopedTableLoad;
using kvtest::TableRow;
}  // namespace

TEST(ItemIdentifiers, DropDivisorReadsTheRowOfTheItemTable)
{
    ScopedTableLoad items(g_ItemTable,
                          TableRow(93, {{1, "440001"}, {31, "2.5"}}) + TableRow(93, {{1, "440002"}, {5, "3"}}));
    ScopedTableLoad equips(g_EquipTable,
                           TableRow(93, {{1, "10001"}, {31, "6"}}) + TableRow(93, {{1, "450001"}, {31, "3"}}));
    ScopedTableLoad ghosts(g_GhostTable, TableRow(93, {{1, "570001"}, {31, "7"}}));
    ScopedTableLoad packs(g_DropItemGroupTable, TableRow(24, {{1, "5"}, {2, "4"}}) + TableRow(24, {{1, "6"}}));

    const struct
    {
        int id;
        float want;
    } cases[] = {
        {440001, 2.5f},                              // column 31 of an item row
        {440002, 1.0f},                              // an empty cell: the column default
        {440003, 0.0f},                              // no row
        {10001, 6.0f},   {450001, 3.0f}, {5, 4.0f},  // column 2 of a drop pack
        {6, 0.0f},                                   // its default
        {570001, 0.0f},                              // type 11
        {8000001, 0.0f},                             // type 116
        {410001, 0.0f},                              // an empty table
        {0, 0.0f},       {-5, 0.0f},     {900000, 0.0f}, {9000000, 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(KVD_GetItemDmSet(c.id), c.want) << c.id;
}
