// The sub-effect table built from a small table: row order, duplicate IDs, lookups, release
// and rebuild; the type classes and names; record equality; a record's value and seed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "rules/data/schemas/SkillTables.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "testing/base/table_load.h"
#include "testing/rules/rand_seed.h"

namespace
{
using SubMng = CKVSubEffectNewMng;

struct SRow
{
    int id;
    int kind;
    int third;
    float base;
    float growth;
    int type;
};

// id, kind, third, base, growth, type; the third cell of the last row is empty.
const char* const kRows =
    "5\t1\t7\t1.5\t2.5\t40\n"
    "0\t2\t8\t3\t0\t44\n"
    "5\t3\t9\t4\t1\t45\n"
    "12\t-1\t\t\t0.25\t95\n";

TEST(SubEffectNewMng, BuildKeepsEveryRowInOrderAndLooksUpTheFirst)
{
    CSubEffectTable table;
    kvtest::ScopedTableLoad<CSubEffectTable> load(table, kRows);
    SubMng mng;
    EXPECT_NE(SubMng::m_pSubEffectNewMng, &mng);  // the library's instance stays registered
    EXPECT_EQ(mng.Build(nullptr), 0);
    EXPECT_EQ(mng.GetNumber(), 0u);
    ASSERT_EQ(mng.Build(&table), 1);
    ASSERT_EQ(mng.GetNumber(), 4u);

    const SRow want[] = {
        {5, 1, 7, 1.5f, 2.5f, 40}, {0, 2, 8, 3.0f, 0.0f, 44}, {5, 3, 9, 4.0f, 1.0f, 45}, {12, -1, -1, 0.0f, 0.25f, 95}};
    for (DWORD i = 0; i < 4; ++i)
    {
        const SKVSubEffect* e = mng.GetEffectByIndex(i);
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(+e->nEffectID, want[i].id) << i;
        EXPECT_EQ(+e->nValueKind, want[i].kind) << i;
        EXPECT_EQ(+e->nTableValue, want[i].third) << i;
        EXPECT_FLOAT_EQ(+e->fBaseValue, want[i].base) << i;
        EXPECT_FLOAT_EQ(+e->fGrowthValue, want[i].growth) << i;
        EXPECT_EQ(+e->nEffectType, want[i].type) << i;
        EXPECT_EQ(+e->nParam, 0) << i;
        EXPECT_EQ(+e->cSeed, 0) << i;
        EXPECT_EQ(+e->fValue, 0.0f) << i;
    }
    EXPECT_EQ(mng.GetEffectByIndex(4), nullptr);
    EXPECT_EQ(mng.GetEffectByIndex(0xFFFFFFFFu), nullptr);

    EXPECT_EQ(mng.GetEffectByID(5), mng.GetEffectByIndex(0));  // the earlier of two
    EXPECT_EQ(mng.GetEffectByID(12), mng.GetEffectByIndex(3));
    for (int id : {0, -1, 6, 13}) EXPECT_EQ(mng.GetEffectByID(id), nullptr) << id;

    // Without a release a second build appends; after one it starts afresh.
    ASSERT_EQ(mng.Build(&table), 1);
    EXPECT_EQ(mng.GetNumber(), 8u);
    mng.Release();
    EXPECT_EQ(mng.GetNumber(), 0u);
    EXPECT_EQ(mng.GetEffectByID(5), nullptr);
    ASSERT_EQ(mng.Build(&table), 1);
    EXPECT_EQ(mng.GetNumber(), 4u);
}

TEST(SubEffectNewMng, GrowsPastItsInitialCapacity)
{
    std::string rows;
    for (int i = 1; i <= 700; ++i) rows += std::to_string(i) + "\t2\t0\t1\t0\t40\n";
    CSubEffectTable table;
    kvtest::ScopedTableLoad<CSubEffectTable> load(table, rows);
    SubMng mng;
    ASSERT_EQ(mng.Build(&table), 1);
    EXPECT_EQ(mng.GetNumber(), 700u);
    ASSERT_NE(mng.GetEffectByID(700), nullptr);
    EXPECT_EQ(mng.GetEffectByID(700), mng.GetEffectByIndex(699));
}

std::set<int> Members(const std::function<int(int)>& f)
{
    std::set<int> out;
    for (int t = -20; t <= 700; ++t)
        if (f(t)) out.insert(t);
    return out;
}

std::set<int> Ranges(std::initializer_list<std::pair<int, int>> ranges)
{
    std::set<int> out;
    for (auto [lo, hi] : ranges)
        for (int t = lo; t <= hi; ++t) out.insert(t);
    return out;
}

TEST(SubEffectNewMng, ClassesHoldExactlyTheirTypes)
{
    const std::set<int> other = {10, 11, 12, 13, 14, 20, 21, 23, 24, 25, 26, 27, 28, 178};
    std::set<int> item = other;
    item.insert(22);
    std::set<int> undo = Ranges({{-20, -1}, {8, 700}});
    undo.erase(75);
    undo.erase(95);
    const struct
    {
        const char* name;
        std::function<int(int)> f;
        std::set<int> types;
    } cases[] = {
        {"Exp", SubMng::IsItemAttrEffectExp, {6}},
        {"Erp", SubMng::IsItemAttrEffectErp, {7}},
        {"Self", SubMng::IsItemAttrEffectSelf, {22}},
        {"Other", SubMng::IsItemAttrEffectOther, other},
        {"Item", SubMng::IsItemAttrEffect, item},
        {"Switch", SubMng::IsSwitchEffect, {143, 155, 156, 157, 158, 159, 160, 161, 162, 170, 171}},
        {"LgcUse", SubMng::IsLgcUseEffect, {163}},
        {"Summon", SubMng::IsSummonEffect, {95}},
        {"Fireball", SubMng::IsFireballEffect, {117}},
        {"Reinforce", SubMng::IsSkillforReinforce, {183, 184, 185, 186}},
        {"Person", SubMng::IsPersonAttrEffect,
         Ranges({{0, 5}, {10, 14}, {40, 84}, {90, 94}, {110, 116}, {301, 304}, {307, 308}, {410, 411}, {500, 522}})},
        {"Undo", SubMng::IsUndoAttrEffect, undo},
        {"UseSkill", SubMng::IsUseSkillEffect, {}},
        {"SkillAttr", SubMng::IsSkillAttrEffect, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Members(c.f), c.types) << c.name;
    EXPECT_EQ(SubMng::IsUndoAttrEffect(INT32_MIN), 1);
}

TEST(SubEffectNewMng, NamesKnownTypesAndOnlyThose)
{
    const struct
    {
        int type;
        const char* name;
    } cases[] = {
        {0, "生命当前值"},
        {22, "使道具耐久度最大值"},
        {92, "%反弹子弹类型为近身的伤害[%]"},
        {174, "吞噬某个敌人, 吸取的生命50%转化为自己的生命，参数是被吞噬后每秒掉血的速度[点/秒]"},
        {515, "固若金汤"},
        {522, "抗击退几率[%]"},
    };
    for (const auto& c : cases) EXPECT_STREQ(SubMng::GetEffectNameByType(c.type), c.name) << c.type;
    for (int type : {3, 6, 7, 23, 178, 183, 516, 521, -1, 1000})
        EXPECT_STREQ(SubMng::GetEffectNameByType(type), "未知属性类型") << type;
    int named = 0;
    for (int t = -10; t <= 700; ++t)
        if (std::string(SubMng::GetEffectNameByType(t)) != "未知属性类型") ++named;
    EXPECT_EQ(named, 117);
}

SKVPersonSubEffect FilledSubEffect()
{
    SKVPersonSubEffect r;
    r.nCasterID = 77;
    r.sEffect.nEffectID = 5;
    r.sEffect.nParam = 3;
    r.sEffect.cSeed = -4;
    r.sEffect.nValueKind = 2;
    r.sEffect.nTableValue = 9;
    r.sEffect.fBaseValue = 1.5f;
    r.sEffect.fGrowthValue = 0.5f;
    r.sEffect.nEffectType = 44;
    r.sEffect.nCompare[0] = 1;
    r.sEffect.nCompare[1] = 2;
    r.sEffect.fValue = 4.5f;
    return r;
}

TEST(SubEffectNewMng, IsEqualIgnoresOnlyIDBaseAndGrowth)
{
    const SKVPersonSubEffect a = FilledSubEffect();
    EXPECT_EQ(SubMng::IsEqual(nullptr, &a), 0);
    EXPECT_EQ(SubMng::IsEqual(&a, nullptr), 0);
    EXPECT_EQ(SubMng::IsEqual(&a, &a), 1);
    const struct
    {
        const char* name;
        std::function<void(SKVPersonSubEffect&)> change;
        int equal;
    } cases[] = {
        {"id", [](SKVPersonSubEffect& r) { r.sEffect.nEffectID = 6; }, 1},
        {"base", [](SKVPersonSubEffect& r) { r.sEffect.fBaseValue = 9.0f; }, 1},
        {"growth", [](SKVPersonSubEffect& r) { r.sEffect.fGrowthValue = 9.0f; }, 1},
        {"unscaled", [](SKVPersonSubEffect& r) { r.sEffect.fUnscaledValue = 9.0f; }, 1},
        {"value", [](SKVPersonSubEffect& r) { r.sEffect.fValue = 4.0f; }, 0},
        {"nan", [](SKVPersonSubEffect& r) { r.sEffect.fValue = NAN; }, 0},
        {"param", [](SKVPersonSubEffect& r) { r.sEffect.nParam = 4; }, 0},
        {"seed", [](SKVPersonSubEffect& r) { r.sEffect.cSeed = 4; }, 0},
        {"kind", [](SKVPersonSubEffect& r) { r.sEffect.nValueKind = 3; }, 0},
        {"third", [](SKVPersonSubEffect& r) { r.sEffect.nTableValue = 1; }, 0},
        {"type", [](SKVPersonSubEffect& r) { r.sEffect.nEffectType = 45; }, 0},
        {"compare0", [](SKVPersonSubEffect& r) { r.sEffect.nCompare[0] = 0; }, 0},
        {"compare1", [](SKVPersonSubEffect& r) { r.sEffect.nCompare[1] = 0; }, 0},
        {"caster", [](SKVPersonSubEffect& r) { r.nCasterID = 78; }, 0},
    };
    for (const auto& c : cases)
    {
        SKVPersonSubEffect b = FilledSubEffect();
        c.change(b);
        EXPECT_EQ(SubMng::IsEqual(&a, &b), c.equal) << c.name;
    }
}

TEST(SubEffectNewMng, CalculateEffectValueDrawsTheSeedUnlessKept)
{
    SubMng mng;
    mng.CalculateEffectValue(nullptr, 16, 90, 25, 0, 0);  // nothing to do

    SKVSubEffect e;
    e.nValueKind = 1;
    e.nParam = 10;
    e.cSeed = 127;
    e.fBaseValue = 3.0f;
    e.fGrowthValue = 2.0f;
    e.nEffectType = 44;
    mng.CalculateEffectValue(&e, 0, 0, 0, 0, 1);
    EXPECT_EQ(+e.cSeed, 127);
    EXPECT_FLOAT_EQ(+e.fValue, 33.0f);
    // The hero-star bonus of the slot code and stars is added.
    mng.CalculateEffectValue(&e, 16, 90, 25, 0, 1);
    EXPECT_FLOAT_EQ(+e.fValue, 33.0f + 52.5f);

    for (int seed : {-127, 0, 127})
    {
        kvtest::SeedNextRand(kvtest::DrawFor(-127, 127, seed));
        mng.CalculateEffectValue(&e, 0, 0, 0, 0, 0);
        EXPECT_EQ(+e.cSeed, seed);
        EXPECT_FLOAT_EQ(+e.fValue,
                        CalculateEffectValue(1, 10, static_cast<signed char>(seed), 3.0f, 2.0f, 44, 0, 0, 0, 0));
    }
    for (int i = 0; i < 2000; ++i)
    {
        mng.CalculateEffectValue(&e, 0, 0, 0, 0, 0);
        ASSERT_GE(+e.cSeed, -127);
        ASSERT_LE(+e.cSeed, 127);
    }
}
}  // namespace
