// Item and star-soul lookups: configured IDs, 64-bit packing, bag flags and item classes of
// items in a small world, bag ranges, star-plate positions and types, and the level and
// plate-effect lookups over small tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "formula_para_guard.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/items/KvItemLookups.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"

namespace
{
TEST(KvItemLookups, ConfiguredIDsMatchOnlyTheirValue)
{
    kvtest::FormulaParaGuard guard;
    gFormulaParaSet.ItemHairExcelID = 440100;
    gFormulaParaSet.ItemWashPointExcelID = 440200;
    gFormulaParaSet.ItemForgeExcelID = 0xFFFFFFFFu;  // not configured
    EXPECT_EQ(GetRoleHairExcelID(), 440100u);
    EXPECT_EQ(IsRoleHairExcelID(440100), 1);
    EXPECT_EQ(IsRoleHairExcelID(440200), 0);
    EXPECT_EQ(GetWashPointItemExcelID(), 440200u);
    EXPECT_EQ(IsWashPointItemExcelID(440200), 1);
    EXPECT_EQ(IsWashPointItemExcelID(440100), 0);
    EXPECT_EQ(GetForgeItemExcelID(), 0xFFFFFFFFu);
    for (DWORD id : {0u, 1u, 440100u, 440200u}) EXPECT_EQ(IsForgeItemExcelID(id), 0) << id;
}

TEST(KvItemLookups, PacksTwoIntsIntoSixtyFourBits)
{
    int64_t v = 0;
    SetInt64ByTowInt(-2, 0x12345678, &v);
    EXPECT_EQ(static_cast<uint64_t>(v), 0x12345678FFFFFFFEull);
    SetInt64ByTowInt(5, -1, &v);
    EXPECT_EQ(v, static_cast<int64_t>(0xFFFFFFFF00000005ull));
    SetInt64ByTowInt(1, 2, nullptr);

    int low = 7;
    int high = 8;
    GetTowIntFromInt64(static_cast<int64_t>(0x80000001FFFFFFFEull), &low, &high);
    EXPECT_EQ(low, -2);
    EXPECT_EQ(high, static_cast<int>(0x80000001u));
    GetTowIntFromInt64(1, nullptr, &high);
    GetTowIntFromInt64(1, &low, nullptr);
    EXPECT_EQ(low, -2);
    EXPECT_EQ(high, static_cast<int>(0x80000001u));
}

TEST(KvItemLookups, BagFlagsAndClassesOfItems)
{
    kvtest::TestWorld world;
    const struct
    {
        int flags, cls;
        int special, stateOK, class3, class4, class1To9;
    } cases[] = {
        {7, 3, 1, 0, 1, 0, 1}, {3, 4, 0, 0, 0, 1, 1},  {5, 9, 0, 1, 0, 0, 1},   {6, 1, 0, 0, 0, 0, 1},
        {4, 0, 0, 1, 0, 0, 0}, {0, 10, 0, 1, 0, 0, 0}, {15, -1, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        CKVItem* item = world.Item(440001);
        item->SetInt(98, c.flags);
        item->SetInt(24, c.cls);
        EXPECT_EQ(IsSpecialBagItem(item), c.special) << c.flags;
        EXPECT_EQ(IsItemStateFlagSet(item->ID()), c.special) << c.flags;
        EXPECT_EQ(CheckItemStateFlags(item->ID()), c.stateOK) << c.flags;
        EXPECT_EQ(IsItemClass3(item), c.class3) << c.cls;
        EXPECT_EQ(IsItemClass3ByID(item->ID()), c.class3) << c.cls;
        EXPECT_EQ(IsItemClass4(item), c.class4) << c.cls;
        EXPECT_EQ(IsItemClass1To9(item), c.class1To9) << c.cls;
        EXPECT_EQ(IsItemClass1To9ByID(item->ID()), c.class1To9) << c.cls;
    }
    // A person is no item, and an ID without an item passes the state check.
    CKVPerson* person = world.Person();
    person->SetInt(98, 7);
    person->SetInt(24, 3);
    EXPECT_EQ(IsSpecialBagItem(person), 0);
    EXPECT_EQ(IsItemStateFlagSet(person->ID()), 0);
    EXPECT_EQ(CheckItemStateFlags(person->ID()), 1);
    EXPECT_EQ(IsItemClass3(person), 0);
    EXPECT_EQ(IsItemClass3ByID(person->ID()), 0);
    for (int id : {-1, 255, 100000})
    {
        EXPECT_EQ(CheckItemStateFlags(id), 1) << id;
        EXPECT_EQ(IsItemStateFlagSet(id), 0) << id;
        EXPECT_EQ(IsItemClass1To9ByID(id), 0) << id;
    }
    EXPECT_EQ(IsSpecialBagItem(static_cast<CKVObject*>(nullptr)), 0);
    EXPECT_EQ(IsItemClass4(nullptr), 0);
    EXPECT_EQ(IsItemClass1To9(nullptr), 0);
}

TEST(KvItemLookups, BagRangesAndStarSouls)
{
    const std::map<DWORD, std::pair<int, int>> bags = {
        {443664, {0, 0}}, {443665, {0, 1}}, {443672, {0, 1}}, {443673, {1, 0}}, {443683, {1, 0}},      {443684, {0, 1}},
        {443800, {0, 1}}, {443801, {1, 0}}, {443999, {1, 0}}, {444000, {0, 0}}, {0xFFFFFFFFu, {0, 0}},
    };
    for (const auto& [id, kinds] : bags)
    {
        EXPECT_EQ(IsGiveGiftBag(id), kinds.first) << id;
        EXPECT_EQ(IsSoldierBag(id), kinds.second) << id;
    }

    const int positions[][3] = {{0, 0, 0},  {0, 2, 2},  {1, 0, 3},   {2, 2, 8},
                                {3, 0, -1}, {0, 3, -1}, {-1, 0, -1}, {0, -1, -1}};
    for (const auto& c : positions) EXPECT_EQ(GetXingHunPos(c[0], c[1]), c[2]) << c[0] << "," << c[1];

    const std::pair<DWORD, int> types[] = {
        {1199999, -1}, {1200000, 1}, {1201549, 1}, {1201550, -1}, {1220000, 2}, {1220549, 2}, {1220550, -1},
        {1240000, 3},  {1241549, 3}, {1260000, 4}, {1261549, 4},  {1280000, 5}, {1286549, 5}, {1286550, -1},
    };
    for (auto [id, type] : types) EXPECT_EQ(GetXingHunType(id), type) << id;
}

TEST(KvItemLookups, StarSoulLevelsAndPlateEffects)
{
    EXPECT_EQ(GetXingHunLevel(1200001), -1);  // empty table
    EXPECT_EQ(GetXingPanEffectEcxleID(1, 1), -1);
    {
        kvtest::ScopedTableLoad<CXingHunUpdateTable> levels(g_XingHunUpdateTable,
                                                            "1200001\t3\n"
                                                            "1200002\t\n");
        EXPECT_EQ(GetXingHunLevel(1200001), 3);
        EXPECT_EQ(GetXingHunLevel(1200002), -1);
        EXPECT_EQ(GetXingHunLevel(1200003), -1);
    }
    // Key, plate, level; the rows of plates 2 and 3 lie between those of plate 1.
    kvtest::ScopedTableLoad<CXingPanDataTable> plates(g_XingPanDataTable,
                                                      "1\t1\t1\n"
                                                      "2\t1\t3\n"
                                                      "3\t2\t2\n"
                                                      "4\t3\t1\n"
                                                      "5\t1\t6\n"
                                                      "6\t1\t10\n");
    const int cases[][3] = {
        {1, 0, -1},  {1, 1, 1}, {1, 2, 1}, {1, 3, 2},  {1, 4, 4}, {1, 6, 5},  {1, 7, 5},  {1, 10, 6},
        {1, 11, -1}, {2, 1, 2}, {2, 2, 3}, {2, 3, -1}, {3, 1, 4}, {3, 2, -1}, {4, 1, -1}, {1, -5, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(GetXingPanEffectEcxleID(c[0], c[1]), c[2]) << c[0] << "," << c[1];
}
}  // namespace
