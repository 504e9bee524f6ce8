// Legality checks: professions, item use, equipping (level window, attributes, gems, wear),
// dropping and depot storage over small item tables; skill levels, costs, weapon needs and
// weapon states, and the target masks of skill rows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rules/data/schemas/ItemTables.h"
#include "rules/front/person/KVPerson.h"
#include "rules/items/checks/KVCheckFunc_ItemCheck.h"
#include "rules/items/checks/KVCheckFunc_SkillCheck.h"
#include "rules/records/SkillRows.h"
#include "rules/rooms/CityBattleMng.h"
#include "testing/base/table_load.h"

namespace
{
constexpr int kCols = 93;

std::string Row(int id, const std::map<int, int>& cells)
{
    std::map<int, std::string> text = {{1, std::to_string(id)}};
    for (const auto& [col, value] : cells) text[col] = std::to_string(value);
    return kvtest::TableRow(kCols, text);
}

TEST(ItemCheck, ProfessionRequirementsAndTheirCodes)
{
    const struct
    {
        int requirement;
        std::set<int> allowed;
        int code;
    } cases[] = {
        {0, {-1, 0, 1, 2, 3, 4, 5, 6}, 1},
        {1, {0}, -8},
        {2, {1}, -8},
        {3, {2}, -8},
        {4, {3}, -8},
        {5, {4}, -8},
        {6, {5}, -8},
        {7, {1, 3}, -9},
        {8, {0, 1}, -10},
        {9, {4, 5}, -11},
        {10, {1, 4}, -14},
        {11, {0, 5}, -15},
        {12, {0, 1, 2, 4, 5}, -16},
        {13, {}, -17},
        {-1, {}, -17},
    };
    for (const auto& c : cases)
        for (int profession = -1; profession <= 6; ++profession)
        {
            int code = 99;
            EXPECT_EQ(EX_IsItemProLegal(c.requirement, profession, code), c.allowed.count(profession) ? 1 : 0)
                << c.requirement << "/" << profession;
            EXPECT_EQ(code, c.code) << c.requirement << "/" << profession;  // written also on success
        }
}

// A city battle that refuses every relive item.
class CRefusingBattle : public CCityBattleMng
{
public:
    bool IsCanUseReliveItem(CKVPerson*) override { return false; }
};

class ItemCheckTest : public testing::Test
{
protected:
    kvtest::ScopedTableLoad<CItemAttribTable> m_medic{g_MedicTable, Row(410001, {{5, 10}, {10, 0}, {21, 2}, {46, 1}}) +
                                                                        Row(410002, {{12, 1}, {21, 5}}) +
                                                                        Row(410003, {{10, 2}, {46, 0}})};
    kvtest::ScopedTableLoad<CItemAttribTable> m_items{g_ItemTable, Row(480001, {{5, 1}})};
    kvtest::ScopedTableLoad<CItemAttribTable> m_equip{
        g_EquipTable, Row(20001, {{10, 7}}) + Row(20002, {{12, 1}}) + Row(20003, {{10, 13}})};
};

TEST_F(ItemCheckTest, UseItemChecksInOrder)
{
    CKVPerson person;
    CRefusingBattle refusing;
    const struct
    {
        const char* name;
        int id, dead, level, attr173, profession;
        bool withPerson;
        bool battle;
        int result, code;
    } cases[] = {
        {"potion", 410001, 0, 10, 0, 3, false, false, 1, 1},
        {"dead flag 2 is alive", 410001, 2, 10, 0, 3, false, false, 1, 1},
        {"potion while dead", 410001, 1, 10, 0, 3, false, false, 0, -1001},
        {"revive while alive", 480001, 0, 10, 0, 3, false, false, 0, -1002},
        {"revive while dead", 480001, 1, 10, 0, 3, true, false, 1, 1},
        {"revive in the city battle", 480001, 1, 10, 0, 3, true, true, 0, -1007},
        {"revive without a person", 480001, 1, 10, 0, 3, false, true, 1, 1},
        {"no table", 950000, 0, 10, 0, 3, false, false, 0, -1003},
        {"no row", 410099, 0, 10, 0, 3, false, false, 0, -1004},
        {"level too low", 410001, 0, 9, 0, 3, false, false, 0, -1005},
        {"attribute 173 differs", 410002, 0, 1, 0, 3, false, false, 0, -1006},
        {"attribute 173 matches", 410002, 0, 1, 1, 3, false, false, 1, 1},
        {"profession refused", 410003, 0, 1, 0, 0, false, false, 0, -8},
        {"profession allowed keeps its code", 410003, 0, 1, 0, 1, false, false, 1, -8},
    };
    for (const auto& c : cases)
    {
        CCityBattleMng* previous = CCityBattleMng::SetNewCityBattleMng(c.battle ? &refusing : nullptr);
        int code = 99;
        EXPECT_EQ(
            EX_IsCanUseItem(c.id, c.dead, c.level, c.attr173, c.profession, code, c.withPerson ? &person : nullptr),
            c.result)
            << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        CCityBattleMng::SetNewCityBattleMng(previous);
    }
}

TEST_F(ItemCheckTest, EquipChecksLevelWindowAttributesProfessionAndWear)
{
    // level, four attributes, profession, -, attribute 173, wear, level bound, four needs, gems.
    const std::vector<int> base = {45, 10, 10, 10, 10, 1, 0, 1, 100, 0, 5, 5, 5, 5, 0, 0, 0, 0, 0, 0};
    using Edit = std::function<void(std::vector<int>&)>;
    const auto set = [](std::initializer_list<std::pair<int, int>> cells) -> Edit
    {
        std::vector<std::pair<int, int>> list(cells);
        return [list](std::vector<int>& r)
        {
            for (auto [i, v] : list) r[static_cast<size_t>(i)] = v;
        };
    };
    const struct
    {
        const char* name;
        int id;
        int count;
        Edit edit;
        int result, code;
    } cases[] = {
        {"allowed", 20001, 17, set({}), 1, 1},
        {"20 elements", 20001, 20, set({}), 1, 1},
        {"too short", 20001, 16, set({}), 0, -1},
        {"no row", 20099, 17, set({}), 0, -2},
        {"maximum is exclusive", 20001, 17, set({{9, -30}, {0, 30}}), 0, -3},
        {"below the maximum", 20001, 17, set({{9, -30}, {0, 29}}), 1, 1},
        {"below the minimum", 20001, 17, set({{9, 50}}), 0, -3},
        {"at the minimum", 20001, 17, set({{9, 50}, {0, 50}}), 1, 1},
        {"third gem", 20001, 17, set({{16, 50}}), 0, -3},
        {"gem lowers the maximum", 20001, 17, set({{9, -50}, {15, -40}, {0, 40}}), 0, -3},
        {"larger maximum does not widen", 20001, 17, set({{9, -40}, {15, -50}, {0, 45}}), 0, -3},
        {"fifth gem, 20 elements", 20001, 20, set({{18, 60}, {0, 59}}), 0, -3},
        {"fifth gem unread with 17", 20001, 17, set({{18, 60}, {0, 59}}), 1, 1},
        {"18 elements read element 9 alone", 20001, 18, set({{16, 50}}), 1, 1},
        {"level 10000 is past every window", 20001, 17, set({{0, 10000}}), 0, -3},
        {"strength", 20001, 17, set({{10, 11}}), 0, -4},
        {"second attribute", 20001, 17, set({{11, 11}}), 0, -5},
        {"third attribute", 20001, 17, set({{12, 11}}), 0, -6},
        {"fourth attribute", 20001, 17, set({{13, 11}}), 0, -7},
        {"attribute equal to its need", 20001, 17, set({{13, 10}}), 1, 1},
        {"profession", 20001, 17, set({{5, 0}}), 0, -9},
        {"unknown requirement", 20003, 17, set({}), 0, -17},
        {"attribute 173", 20002, 17, set({{7, 0}}), 0, -12},
        {"attribute 173 matches", 20002, 17, set({{5, 4}}), 1, 1},
        {"wear 0 last", 20001, 17, set({{8, 0}}), 0, -13},
        {"profession before wear", 20001, 17, set({{8, 0}, {5, 0}}), 0, -9},
    };
    for (const auto& c : cases)
    {
        std::vector<int> request = base;
        c.edit(request);
        int code = 99;
        EXPECT_EQ(EX_IsCanEquip(c.id, request.data(), c.count, code), c.result) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
    int code = 99;
    EXPECT_EQ(EX_IsCanEquip(20001, nullptr, 17, code), 0);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(EX_IsCanBeset(1, 2, 3, 4), -1);
}

TEST_F(ItemCheckTest, DropAndDepotReadTheirColumns)
{
    const std::pair<int, int> drop[] = {{410001, 0}, {410002, 1}, {410003, 1}, {410099, 0}, {950000, 0}, {-1, 0}};
    for (auto [id, can] : drop) EXPECT_EQ(EX_IsCanDropItem(id), can) << id;
    const std::pair<DWORD, int> depot[] = {{410001, 1}, {410003, 0}, {410099, 0}, {0xFFFFFFFFu, 0}, {0x80000000u, 0}};
    for (auto [id, can] : depot) EXPECT_EQ(EX_IsCanStoreInDepot(id), can) << id;
}

TEST(SkillCheck, LevelsCostsAndWeaponNeeds)
{
    for (auto [index, result] : std::vector<std::pair<int, int>>{{0, 1}, {24, 1}, {25, 41245}, {-1, 41245}})
        EXPECT_EQ(EX_IsCanUseSkill(7, index), result) << index;

    const struct
    {
        const char* name;
        int need, c1, c2, c3, state, v1, v2, v3, skip;
        int result;
    } cases[] = {
        {"costs met", 0, 10, 10, 10, 0, 11, 10, 10, 0, 1},
        {"cost 1 equal", 0, 10, 0, 0, 0, 10, 0, 0, 0, 41219},
        {"cost 1 skipped", 0, 10, 0, 0, 0, 10, 0, 0, 1, 1},
        {"cost 2 above", 0, 0, 11, 0, 0, 0, 10, 0, 0, 41220},
        {"cost 2 skipped", 0, 0, 11, 0, 0, 0, 10, 0, 1, 1},
        {"cost 3 never skipped", 0, 0, 0, 11, 0, 0, 0, 10, 1, 41221},
        {"cost 3 before the weapon", 8, 0, 0, 11, 0, 0, 0, 10, 0, 41221},
        {"no costs", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"negative costs", 0, -5, -5, -5, 0, -10, -10, -10, 0, 1},
        {"weapon present", 1, 0, 0, 0, 1, 0, 0, 0, 0, 1},
        {"one shared bit", 3, 0, 0, 0, 2, 0, 0, 0, 0, 1},
        {"any weapon", -1, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EX_IsCanUseSkillAttack(c.need, c.c1, c.c2, c.c3, c.state, c.v1, c.v2, c.v3, c.skip), c.result)
            << c.name;

    const std::pair<int, int> codes[] = {{1, 41225},  {2, 41227},   {4, 41228},   {16, 41229},  {17, 41235},
                                         {28, 41226}, {32, 41230},  {64, 41231},  {512, 41232}, {1024, 41233},
                                         {8, 41234},  {128, 41234}, {256, 41234}, {3, 41234}};
    for (auto [need, code] : codes)
    {
        EXPECT_EQ(GetWeaponNeedErrorCode(need), code) << need;
        EXPECT_EQ(EX_IsCanUseSkillAttack(need, 0, 0, 0, 0x40000000, 0, 0, 0, 0), code) << need;
    }
}

TEST(SkillCheck, WeaponStatesByItemKind)
{
    const std::pair<int, int> kinds[] = {
        {20001, 1},    {30001, 1},     {60001, 2},   {70001, 2},   {80001, 4},   {130001, 4},   {140001, 8},
        {190001, 8},   {210001, 8},    {260001, 8},  {340001, 8},  {390001, 8},  {430001, 8},   {580001, 8},
        {200001, 16},  {270001, 16},   {400001, 16}, {280001, 32}, {290001, 64}, {300001, 128}, {310001, 256},
        {320001, 512}, {330001, 1024}, {10001, 0},   {40001, 0},   {50001, 0},   {410001, 0},   {420001, 0},
        {440001, 0},   {490001, 0},    {590001, 0},  {0, 0},       {-1, 0},
    };
    for (auto [id, bit] : kinds) EXPECT_EQ(GetWeaponStateByItemID(id), bit) << id;
    EXPECT_EQ(EX_GetWeaponState(20001, 1, 60001, 1, 80001, 0, 330001, 2, 140001, 1, -1, 1), 1 | 2 | 1024 | 8);
    EXPECT_EQ(EX_GetWeaponState(20001, 0, 60001, 0, 80001, 0, 330001, 0, 140001, 0, 0, 0), 0);
}

TEST(SkillCheck, TargetMasksMapRelationAndKindToOneBit)
{
    // [relation][target kind]: relation 0 neutral, 1 friend, 2 enemy; kind 0 player, 1 summon, 2 monster.
    const int bits[3][3] = {{5, 2, 8}, {3, 0, 6}, {4, 1, 7}};
    CKVNewSkillDamage damage;
    CKVNewSkill skill;
    for (int relation = 0; relation < 3; ++relation)
        for (int kind = 0; kind < 3; ++kind)
        {
            damage.GetData().dwCaps = 1u << bits[relation][kind];
            skill.GetData().dwCaps = damage.GetData().dwCaps;
            for (int r = -1; r <= 3; ++r)
                for (int k = -1; k <= 3; ++k)
                {
                    const int want = r == relation && k == kind ? 1 : -1;
                    EXPECT_EQ(EX_IsCanUseSkillDamage(r, &damage, k), want) << relation << kind << r << k;
                    EXPECT_EQ(EX_IsCanUseSkillToOther(r, &skill, k), want) << relation << kind << r << k;
                }
        }
    damage.GetData().dwCaps = 0x1FFu;
    EXPECT_EQ(EX_IsCanUseSkillDamage(1, nullptr, 2), -1);
    EXPECT_EQ(EX_IsCanUseSkillToOther(1, nullptr, 2), -1);
    EXPECT_EQ(EX_IsCanUseSkillDamage(3, &damage, 0), -1);
    EXPECT_EQ(EX_IsCanUseSkillDamage(0, &damage, -1), -1);
}
}  // namespace
