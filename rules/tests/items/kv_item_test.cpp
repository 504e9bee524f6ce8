// The rules item: defaults, Create, records and their layouts, slot access, the soul and
// set records, wear and repair, the effect fills without a sub-effect table, and items made
// and destroyed through the object factory.
#include <cstring>
#include <map>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formula_para_guard.h"
#include "kelmor/Kelmor.h"
#include "recording_host.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/KVObjList.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/sub_effect_table.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;
using kvtest::HexOf;

class ItemTest : public testing::Test
{
protected:
    ItemTest() { CORE_Init(); }
    kvtest::TypeTablesGuard m_tables;
};

TEST_F(ItemTest, ConstructionDefaultsAndLiveCount)
{
    const int before = CKVItem::GetItemCount();
    {
        CKVItem item;
        EXPECT_EQ(CKVItem::GetItemCount(), before + 1);
        EXPECT_EQ(item.GetType(), KV_TYPE_ITEM);
        ASSERT_EQ(item.GetAttrCount(), 110);
        std::set<int> floats;
        for (int a = 0; a < 110; ++a)
        {
            EXPECT_EQ(item.GetInt(a), 0) << a;
            if (CKVItem::m_AttrTypeTable[a] == CKVObject::ATTR_FLOAT) floats.insert(a);
        }
        EXPECT_EQ(floats, (std::set<int>{2, 21, 22, 36, 37, 72, 76}));
        EXPECT_EQ(item.GetHirelingCRID(), 0xFFFFFFFFu);
        EXPECT_EQ(item.GetSavedBagFlags(), -1);
        EXPECT_EQ(item.GetWYMark(0), -1);
        EXPECT_EQ(item.GetWYMark(1), -1);
        EXPECT_EQ(item.GetWYAttrInfo(), nullptr);
        EXPECT_EQ(item.GetHairOwner(), nullptr);
        EXPECT_FALSE(item.IsHaveChecked());
        item.SetInt(42, 5);  // a talisman, never switched on
        EXPECT_EQ(item.IsTalismanItem(), 1);
        EXPECT_EQ(item.IsActiveTalismanItem(), 0);
        EXPECT_EQ(item.GetCreateTime(), 0);
        EXPECT_EQ(item.GetItemGUID(), GUID{});
        EXPECT_FLOAT_EQ(item.GetTimeToken().MaxToken(), 61440.0f);
        EXPECT_EQ(CKVItem::GetSavePlayerSize(), 20);
        CKVItem* heap = new CKVItem;
        EXPECT_EQ(CKVItem::GetItemCount(), before + 2);
        delete heap;
    }
    EXPECT_EQ(CKVItem::GetItemCount(), before);
}

TEST_F(ItemTest, CreateSetsIdentityAndAttributeDefaults)
{
    plat::TestClock clock;
    clock.SetTime(1700000000);
    clock.SetTickCount(123456);
    CKVItem item, other;
    for (int a = 0; a < 110; ++a) item.SetInt(a, 77);  // all overwritten or kept
    item.SetHeroStar(9);
    item.SetCollEquid(3);
    item.SetProStarLv(4);
    item.Create();
    other.Create();
    EXPECT_EQ(item.GetCreateTime(), 1700000000);
    EXPECT_NE(item.GetItemGUID(), GUID{});
    EXPECT_NE(item.GetItemGUID(), other.GetItemGUID());
    EXPECT_EQ(item.GetInt(4), 123456);

    std::map<int, int> want = {{101, -1}, {102, 0}, {99, 0},  {96, -1}, {46, 0}, {47, 1}, {48, 0},
                               {65, 0},   {66, 0},  {26, -1}, {73, -1}, {74, 0}, {77, 0}, {108, -1},
                               {39, 0},   {40, 0},  {5, 0},   {6, 0},   {7, 0},  {98, 3}};  // 98 from SetCollEquid
    for (int k = 0; k < 8; ++k)
    {
        want[49 + 2 * k] = -1;
        want[50 + 2 * k] = 0;
    }
    for (int a = 67; a <= 71; ++a) want[a] = 0;
    for (int a = 0; a < 110; ++a)
    {
        if (a == 4 || a == 72 || a == 76) continue;
        auto it = want.find(a);
        EXPECT_EQ(item.GetInt(a), it == want.end() ? 77 : it->second) << a;
    }
    EXPECT_EQ(item.GetFloat(72), 0.0f);
    EXPECT_EQ(item.GetFloat(76), 0.0f);
    EXPECT_EQ(item.GetHeroStar(), 0);
    EXPECT_EQ(item.GetCollEquid(), 0);
    EXPECT_EQ(item.GetProStarLv(), 0);
}

TEST(ItemRecords, PackedLayoutsAndConstructedBytes)
{
    SKVSubEffect effect;
    EXPECT_EQ(HexOf(effect), Hex(Bytes().i32(0).i32(0).u8(0).i32(-1).fill(0, 32).vec()));
    effect.nValueKind = 0;
    EXPECT_EQ(effect.IsUnroundedKind(), 1);
    for (int kind : {-1, 2, 3})
    {
        effect.nValueKind = kind;
        EXPECT_EQ(effect.IsUnroundedKind(), 0) << kind;
    }
    effect.nValueKind = 1;
    EXPECT_EQ(effect.IsUnroundedKind(), 1);

    SKVPersonSubEffect person;
    const std::string cleared = Hex(Bytes()
                                        .i32(0)
                                        .i32(-1)
                                        .u8(0xFF)
                                        .i32(-1)
                                        .i32(-1)
                                        .fill(0, 12)
                                        .u8(0)
                                        .u8(0)
                                        .fill(0xFF, 4)
                                        .u8(0)
                                        .f32(0)
                                        .i32(-1)
                                        .i32(-1)
                                        .u8(0)
                                        .i32(-1)
                                        .u16(0xFFFF)
                                        .u8(0)
                                        .i32(-1)
                                        .i32(0)
                                        .i32(0)
                                        .u8(0)
                                        .i32(-1)
                                        .fill(0, 32)
                                        .vec());
    EXPECT_EQ(HexOf(person), cleared);
    std::memset(static_cast<void*>(&person), 0x5A, sizeof(person));
    person.Clear();
    EXPECT_EQ(HexOf(person), cleared);

    SWhiteAndYellowAttr wy;
    EXPECT_EQ(HexOf(wy), Hex(Bytes().fill(0xFF, 64).fill(0, 192).vec()));

    CKVItem item;
    item.SetHairOwner(0x01020304u, u"ab");
    ASSERT_NE(item.GetHairOwner(), nullptr);
    EXPECT_EQ(HexOf(*item.GetHairOwner()), Hex(Bytes().u32(0x01020304u).u16('a').u16('b').fill(0, 36).vec()));
}

TEST(ItemMembers, HeroStarHairOwnerAndBagFlags)
{
    CKVItem item;
    for (auto [in, want] : {std::pair{0, 0}, {30, 30}, {31, 30}, {200, 30}, {255, 30}})
    {
        item.SetHeroStar(static_cast<unsigned char>(in));
        unsigned char star = 99;
        EXPECT_EQ(item.GetHeroStar(star), 1);
        EXPECT_EQ(star, want) << in;
    }

    item.SetHairOwner(7, nullptr);
    item.SetHairOwner(7, u"");
    EXPECT_EQ(item.GetHairOwner(), nullptr);
    item.SetHairOwner(7, u"abcdefghijklmnopqrstuvwxy");  // 25 characters
    ASSERT_NE(item.GetHairOwner(), nullptr);
    EXPECT_EQ(item.GetHairOwner()->dwOwnerID, 7u);
    EXPECT_EQ(std::u16string(item.GetHairOwner()->szName), u"abcdefghijklmnopqrs");
    const CKVItem::SHairInfo* record = item.GetHairOwner();
    item.SetHairOwner(8, u"z");
    EXPECT_EQ(item.GetHairOwner(), record);
    EXPECT_EQ(std::u16string(item.GetHairOwner()->szName), u"z");

    item.SetCollEquid(7);
    EXPECT_EQ(item.GetInt(98), 7);
    EXPECT_EQ(item.GetCollEquid(), 7);

    // A hireling item reports the star level of its record.
    item.SetProStarLv(2);
    SKVItemHirelInfo info;
    info.star = 0x105;
    item.SetItemHirelInfo(&info);
    EXPECT_EQ(item.GetProStarLv(), 2);  // not a hireling ID
    item.SetInt(3, 442100);
    EXPECT_EQ(item.GetProStarLv(), 5);
    item.SetItemHirelInfo(nullptr);
    EXPECT_EQ(item.GetItemHirelInfo(), nullptr);
    EXPECT_EQ(item.GetProStarLv(), 2);
}

TEST(ItemMembers, SlotAccessStaysInRange)
{
    CKVItem item;
    SKVSubEffect effect;
    effect.nEffectID = 612;
    effect.cSeed = -3;
    effect.fValue = 2.5f;
    EXPECT_EQ(item.SetItemEffect(32, &effect), 0);
    EXPECT_EQ(item.SetItemEffect(-1, &effect), 0);
    EXPECT_EQ(item.SetItemEffect(0, nullptr), 0);
    EXPECT_EQ(item.GetItemEffect(0), nullptr);
    EXPECT_EQ(item.GetItemEffect(-1), nullptr);
    EXPECT_EQ(item.GetItemEffect(32), nullptr);
    ASSERT_EQ(item.SetItemEffect(31, &effect), 1);
    ASSERT_NE(item.GetItemEffect(31), nullptr);
    EXPECT_EQ(HexOf(*item.GetItemEffect(31)), HexOf(effect));
    EXPECT_EQ(item.GetInt(66), 0);  // flags untouched

    item.SetEffectRandSeed(31, 17);
    EXPECT_EQ(item.GetEffectRandSeed(31), 17);
    EXPECT_EQ(item.GetItemEffect(31)->cSeed, 17);
    item.SetEffectRandSeed(32, 5);
    EXPECT_EQ(item.GetEffectRandSeed(32), 0);
    EXPECT_EQ(item.GetEffectRandSeed(-1), 0);

    item.SetAdEffectIndex(2, 6);
    EXPECT_EQ(item.GetAdEffectIndex(2), 6);
    EXPECT_EQ(item.GetAdEffectIndex(8), 0);
    int index = -5;
    item.SetInt(84, -1);  // position 2 without a group
    EXPECT_EQ(item.GetAdEffectIndexEx(2, index), 0);
    EXPECT_EQ(index, -5);
    item.SetInt(84, 900);
    EXPECT_EQ(item.GetAdEffectIndexEx(2, index), 1);
    EXPECT_EQ(index, 6);
    EXPECT_EQ(item.GetAdEffectIndexEx(8, index), 0);
    EXPECT_EQ(item.GetAdEffectIndexEx(-1, index), 0);

    item.SetSubEffectFlags(31, 1);
    EXPECT_EQ(static_cast<uint32_t>(item.GetInt(66)), 0x80000000u);
    EXPECT_EQ(item.IsHaveSubEffectFlags(31), 1);
    item.SetSubEffectFlags(32, 1);
    EXPECT_EQ(item.IsHaveSubEffectFlags(32), 0);
    EXPECT_EQ(static_cast<uint32_t>(item.GetInt(66)), 0x80000000u);
}

TEST(ItemEffects, FillsAndActivationsWithoutAnEffectTable)
{
    kvtest::ErrorLogCapture capture;
    CKVItem item;
    EXPECT_EQ(item.FillItemEffect(0, -1, 3, 0), 0);
    EXPECT_EQ(item.FillItemEffect(32, 5, 3, 1), 0);
    EXPECT_EQ(item.ActiveItemEffect(0, 1, 0, 1), 0);  // empty slot
    EXPECT_TRUE(capture.Lines().empty());

    EXPECT_EQ(item.FillItemEffect(1, 612, 3, 0), 0);  // nothing to mark
    EXPECT_EQ(item.GetItemEffect(1), nullptr);
    EXPECT_EQ(item.FillItemEffect(2, 613, 3, 1), 1);  // kept as a missing effect
    ASSERT_NE(item.GetItemEffect(2), nullptr);
    EXPECT_EQ(item.GetItemEffect(2)->nEffectID, -1);
    EXPECT_EQ(item.ActiveItemEffect(2, 1, 0, 1), 0);  // ID -1
    SKVSubEffect effect;
    effect.nEffectID = 614;
    item.SetItemEffect(3, &effect);
    EXPECT_EQ(item.FillItemEffect(3, 615, 3, 0), 0);
    EXPECT_EQ(item.GetItemEffect(3)->nEffectID, -1);
    EXPECT_EQ(item.GetInt(66), 0);

    // A record placed in the slot is activated without its definition.
    item.SetItemEffect(4, &effect);
    EXPECT_EQ(item.ActiveItemEffect(4, 1, 9, 1), 1);
    EXPECT_EQ(item.GetInt(66), 0x10);
    EXPECT_EQ(item.GetEffectRandSeed(4), 9);
    EXPECT_EQ(item.UnActiveItemEffect(4), 1);
    EXPECT_EQ(item.GetInt(66), 0);
    EXPECT_EQ(item.GetEffectRandSeed(4), 0);
    EXPECT_NE(item.GetItemEffect(4), nullptr);
    EXPECT_EQ(item.UnActiveItemEffect(32), 0);

    const std::string missing = "Error： 找不到ID为<%d>的附加效果！|0x0|4|KvItem|3432";
    auto line = [&](int id)
    {
        std::string text = missing;
        text.replace(text.find("%d"), 2, std::to_string(id));
        return text;
    };
    EXPECT_THAT(kvtest::ReportEntries(capture), testing::ElementsAre(line(612), line(613), line(615)));
}

TEST(ItemEffects, FillsAndActivationsFromTheEffectTable)
{
    kvtest::ErrorLogCapture capture;
    // 101 fixed (the parameter), 102 the parameter x 1.5, 103 the seeded growth kind.
    kvtest::ScopedSubEffectTable effects("101\t-1\t\t0\t0\t95\n102\t2\t\t1.5\t0\t95\n103\t1\t\t1\t0.5\t95\n");
    CKVItem item;
    item.SetInt(66, 0);
    EXPECT_EQ(item.FillItemEffect(5, 102, 4, 0), 1);
    const SKVSubEffect* record = item.GetItemEffect(5);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->nEffectID, 102);
    EXPECT_EQ(record->nParam, 4);
    EXPECT_EQ(item.GetEffectParam(5), 4);
    EXPECT_FLOAT_EQ(+record->fBaseValue, 1.5f);
    EXPECT_EQ(+record->fValue, 0.0f);  // no value, flag or seed yet
    EXPECT_EQ(item.GetInt(66), 0);

    EXPECT_EQ(item.ActiveItemEffect(5, 1, -7, 1), 1);
    EXPECT_FLOAT_EQ(+record->fValue, 6.0f);
    EXPECT_EQ(record->cSeed, -7);
    EXPECT_EQ(item.GetEffectRandSeed(5), -7);
    EXPECT_EQ(item.GetInt(66), 0x20);

    // Without setSeed the seed is drawn in -127..127.
    EXPECT_EQ(item.FillItemEffect(6, 103, 2, 0), 1);
    kvtest::SeedNextRand(kvtest::DrawFor(-127, 127, 50));
    EXPECT_EQ(item.ActiveItemEffect(6, 0, 0, 1), 1);
    EXPECT_EQ(item.GetEffectRandSeed(6), 50);
    EXPECT_EQ(item.GetItemEffect(6)->cSeed, 50);

    // The record and the item's entry stay apart from the record-only setters.
    item.SetEffectLevel(5, 9);
    item.SetEffectID(5, 101);
    EXPECT_EQ(record->nParam, 9);
    EXPECT_EQ(record->nEffectID, 101);
    EXPECT_EQ(item.GetEffectParam(5), 4);
    item.SetEffectLevel(7, 9);
    item.SetEffectID(32, 101);
    EXPECT_EQ(item.GetItemEffect(7), nullptr);

    struct SCase
    {
        int id;
        int unrounded;
    };
    for (const SCase& c : {SCase{101, 0}, SCase{102, 0}, SCase{103, 1}, SCase{104, 0}, SCase{-1, 0}})
        EXPECT_EQ(IsUnroundedEffectID(c.id), c.unrounded) << c.id;
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(ItemEffects, SelfEffectsChangeTheItemOnlyWhileActive)
{
    kvtest::TypeTablesGuard types;
    CORE_Init();
    kvtest::ScopedSubEffectTable effects("122\t-1\t\t0\t0\t22\n");
    CKVItem item;
    item.SetInt(66, 0);
    for (int j = 0; j < 8; ++j) item.SetInt(49 + 2 * j, -1);
    item.SetInt(49, ITEM_SPECIAL_EFFECT_WEAR_MAX);
    item.SetInt(50, 0);
    ASSERT_EQ(item.FillItemEffect(16, 122, 5, 0), 1);
    EXPECT_EQ(item.ActiveItemEffect(16, 1, 0, 1), 1);
    EXPECT_EQ(item.GetInt(50), 5);
    item.UnActiveItemEffect(16);
    EXPECT_EQ(item.GetInt(50), 0);
    item.UnActiveItemEffect(16);  // no longer active: nothing to undo
    EXPECT_EQ(item.GetInt(50), 0);

    // A loaded item already carries its effects: activated without applying, undone when off.
    item.SetInt(50, 5);
    EXPECT_EQ(item.ActiveItemEffect(16, 1, 0, 0), 1);
    EXPECT_EQ(item.GetInt(50), 5);
    item.UnActiveItemEffect(16);
    EXPECT_EQ(item.GetInt(50), 0);
}

TEST(ItemWear, MaxWearFormulaAndRepairIntensity)
{
    const struct
    {
        float rate, divisor;
        int wear, want;
    } formulas[] = {
        {5.0f, 10.0f, 100, 50}, {1.0f, 3.0f, 10, 3}, {0.5f, 1.0f, 3, 2},    {5.0f, 0.0f, 100, 100},
        {5.0f, -1.0f, 7, 7},    {5.0f, 10.0f, 0, 0}, {5.0f, 10.0f, -4, -4},
    };
    for (const auto& f : formulas)
        EXPECT_EQ(KVF_Attrib_Calc_ItemMaxWear(f.rate, f.divisor, f.wear), f.want) << f.rate << " " << f.wear;

    CKVItem item;
    item.SetInt(26, 300);
    item.SetInt(74, 20);
    EXPECT_EQ(item.GetWearMax(), 320);
    item.SetFloat(76, 10.0f);
    item.SetInt(73, 200);
    item.SetInt(25, 500);
    EXPECT_EQ(item.SetRepairIntensity(5.0f), 1);
    EXPECT_FLOAT_EQ(item.GetFloat(72), 5.0f);
    EXPECT_EQ(item.GetInt(26), 100);
    EXPECT_EQ(item.GetInt(25), 120);  // cut to 74 + 26
    item.SetRepairIntensity(25.0f);   // at most the maximum
    EXPECT_FLOAT_EQ(item.GetFloat(72), 10.0f);
    EXPECT_EQ(item.GetInt(26), 200);
    EXPECT_EQ(item.GetInt(25), 120);  // never raised
    item.SetRepairIntensity(-2.0f);
    EXPECT_FLOAT_EQ(item.GetFloat(72), 0.0f);
    EXPECT_EQ(item.GetInt(26), 0);
    EXPECT_EQ(item.GetInt(25), 20);

    item.SetInt(41, 1);  // intensity does not touch the wear
    item.SetRepairIntensity(8.0f);
    EXPECT_EQ(item.GetInt(26), 0);
    EXPECT_FLOAT_EQ(item.GetFloat(72), 8.0f);
    EXPECT_FLOAT_EQ(item.GetMaxRepairIntensity(), 10.0f);
}

TEST(ItemSouls, RangesAndRecords)
{
    const struct
    {
        int id;
        int xing, jiang, sets, enforce;
    } cases[] = {
        {1199999, 0, 0, 0, 0}, {1200000, 1, 0, 0, 0}, {1300000, 1, 0, 0, 0}, {1300001, 0, 0, 0, 0},
        {7299999, 0, 0, 0, 0}, {7300000, 0, 1, 0, 0}, {7399999, 0, 1, 0, 0}, {7400000, 0, 0, 0, 0},
        {7199939, 0, 0, 0, 0}, {7199940, 0, 0, 1, 0}, {7199999, 0, 0, 1, 0}, {7200000, 0, 0, 0, 0},
        {443675, 0, 0, 0, 0},  {443676, 0, 0, 0, 1},  {443679, 0, 0, 0, 1},  {443680, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        CKVItem item;
        item.SetInt(3, c.id);
        EXPECT_EQ(item.IsXingHunItem(), c.xing) << c.id;
        EXPECT_EQ(item.IsJiangHunItem(), c.jiang) << c.id;
        EXPECT_EQ(item.IsSoldiersoulSets(), c.sets) << c.id;
        EXPECT_EQ(item.IsJewelrySets_EnforceItem(), c.enforce) << c.id;
        CreateXingHun(&item);
        CreateJiangHun(&item);
        EXPECT_NE(item.GetXingHunRecord(), nullptr) << c.id;  // any item
        EXPECT_EQ(item.GetJiangHunRecord() != nullptr, c.jiang == 1) << c.id;
    }
    CreateXingHun(nullptr);
    CreateJiangHun(nullptr);

    CKVItem general;
    general.SetInt(3, 7300001);
    SKVJiangHunInfo held;
    held.nValue[3] = 42;
    general.SetJiangHunInfo(held);
    CreateJiangHun(&general);  // keeps the values it holds
    SKVJiangHunInfo out;
    general.GetJiangHunInfo(out);
    EXPECT_EQ(HexOf(out), HexOf(held));

    CKVItem plain;
    SJewelrySets_Appends sets;
    sets.nValue[0] = 9;
    plain.GetJewelrySets(sets);  // no record: unchanged
    EXPECT_EQ(sets.nValue[0], 9);
    plain.SetJewelrySets(sets);
    SJewelrySets_Appends copy;
    plain.GetJewelrySets(copy);
    EXPECT_EQ(HexOf(copy), HexOf(sets));

    plain.SetInt(18, 12);
    EXPECT_EQ(plain.GetLevelupSoldierLevel(), 12);  // no soul
    plain.InitItemSoldierSoullInfo();
    ASSERT_NE(plain.GetSoldierSoul(), nullptr);
    EXPECT_EQ(HexOf(*plain.GetSoldierSoul()), Hex(Bytes().fill(0, 32).vec()));
    EXPECT_EQ(plain.GetLevelupSoldierLevel(), 12);  // level 0
    plain.SetLevelupSoldierLevel(4);
    EXPECT_EQ(plain.GetLevelupSoldierLevel(), 4);
}

TEST(ItemKinds, RangeEnds)
{
    const struct
    {
        DWORD id;
        int wing, soldier, setGem;
    } cases[] = {
        {7199999, 0, 0, 0}, {7200000, 1, 0, 0}, {7300000, 1, 0, 0},     {7300001, 0, 0, 0}, {799999, 0, 0, 0},
        {800000, 0, 1, 0},  {900000, 0, 1, 0},  {900001, 0, 0, 0},      {431706, 0, 0, 0},  {431707, 0, 0, 1},
        {431741, 0, 0, 1},  {431742, 0, 0, 0},  {0xFFFFFFFFu, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsChiBang(c.id), c.wing) << c.id;
        EXPECT_EQ(IsBingHun(c.id), c.soldier) << c.id;
        EXPECT_EQ(IsTaoZhuangBaoShi(c.id), c.setGem) << c.id;
    }
}

class ItemFactoryTest : public testing::Test
{
protected:
    ItemFactoryTest() : m_list(64) { gpKVObjList = &m_list; }
    ~ItemFactoryTest() override { gpKVObjList = nullptr; }
    static uint64_t PoolAllocs()
    {
        SKMTagUsage usage{};
        KM_GetTagUsage("__ALLOC__KV_ITEM_ALLOCATE__", &usage);
        return usage.dwAllocCount;
    }
    CKVObjList m_list;
};

TEST_F(ItemFactoryTest, NewItemsComeFromThePoolCreatedAndListed)
{
    const uint64_t allocs = PoolAllocs();
    CKVObject* listed = newitemex(1);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->GetType(), KV_TYPE_ITEM);
    EXPECT_EQ(m_list.GetByID(listed->ID()), listed);
    EXPECT_EQ(listed->GetInt(47), 1);  // Create ran
    CKVObject* loose = newitemex(0);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->ID(), -1);
    EXPECT_EQ(m_list.Count(), 1);
    EXPECT_EQ(PoolAllocs(), allocs + 2);

    const int id = listed->ID();
    FreeObject(listed);
    EXPECT_EQ(m_list.GetByID(id), nullptr);
    EXPECT_EQ(m_list.Count(), 0);
    FreeObject(loose);
    FreeObject(nullptr);
}

TEST_F(ItemFactoryTest, AFullListRefusesTheItem)
{
    kvtest::ErrorLogCapture capture;
    CKVObjList tiny(0);
    gpKVObjList = &tiny;
    const int before = CKVItem::GetItemCount();
    EXPECT_EQ(newitemex(1), nullptr);
    EXPECT_EQ(CKVItem::GetItemCount(), before);
    const std::vector<std::string> reports = kvtest::ReportEntries(capture);
    ASSERT_FALSE(reports.empty());
    EXPECT_THAT(reports.back(), testing::StartsWith("Error： 创建道具失败！加入链表失败！|0x8|4|KVFunc_Object|"));
}

TEST_F(ItemFactoryTest, DestroyingAnItemHandsItsGemsToItsHolder)
{
    CKVObject* holder = newitemex(1);
    CKVObject* item = newitemex(1);
    CKVObject* gem = newitemex(1);
    ASSERT_TRUE(holder && item && gem);
    m_list.AddAsChild(holder, item);
    m_list.AddAsChild(item, gem);
    const int itemID = item->ID();
    EXPECT_EQ(DestroyObject(item), 1);
    EXPECT_EQ(m_list.GetByID(itemID), nullptr);
    EXPECT_EQ(gem->GetParent(), holder->ID());
    ASSERT_EQ(holder->ChildCount(), 1);
    POSITION pos = holder->GetHeadPosChild();
    EXPECT_EQ(holder->GetNextChild(pos), gem->ID());

    // Without a holder the gem keeps no parent.
    EXPECT_EQ(DestroyObject(holder), 1);
    EXPECT_EQ(gem->GetParent(), -1);
    EXPECT_EQ(DestroyObject(gem), 1);
    EXPECT_EQ(DestroyObject(nullptr), 0);
    EXPECT_EQ(m_list.Count(), 0);
}
}  // namespace

TEST(ItemMembers, HirelingRecordAndComposeCounts)
{
    CKVItem item;
    EXPECT_EQ(item.GetItemHirelInfo(), nullptr);
    EXPECT_EQ(item.GetComposeSuccedNumb(), 0);
    EXPECT_EQ(item.GetComposeTotalNumb(), 0);
    SKVItemHirelInfo info;
    EXPECT_EQ(info.symbolValue, 0xFFFFFFFFu);
    EXPECT_EQ(info.fuseReady, 1);
    info.compoundCount = 3;
    info.compoundTimes = 8;
    item.SetItemHirelInfo(&info);
    const SKVItemHirelInfo* held = item.GetItemHirelInfo();
    ASSERT_NE(held, nullptr);
    info.compoundCount = 4;
    item.SetItemHirelInfo(&info);
    EXPECT_EQ(item.GetItemHirelInfo(), held);
    EXPECT_EQ(item.GetComposeSuccedNumb(), 4);
    EXPECT_EQ(item.GetComposeTotalNumb(), 8);
}

namespace
{
TEST(ItemContents, StackAndWearCountedContents)
{
    // Columns: attribute 73, 97, 25 before; the call; attribute 97 and 25 after.
    enum Op
    {
        SET,
        CHANGE
    };
    const struct
    {
        int perStack, count, wear;
        Op op;
        int n;
        int countAfter, wearAfter;
    } cases[] = {
        {-1, 4, 0, SET, 9, 9, 0},            // stack-counted
        {-1, 4, 0, SET, -3, 0, 0},           // negative counts as 0
        {-1, 4, 0, CHANGE, 3, 7, 0},         //
        {-1, 4, 0, CHANGE, -9, 0, 0},        // never below 0
        {100, 4, 0, SET, 3, 4, 75},          // 100 x 3 / 4
        {100, 4, 0, SET, -1, 4, 0},          //
        {100, 0, 0, SET, 3, 0, 300},         // a count below 1 divides by 1
        {100, 1, 380, CHANGE, 5, 1, 400},    // held at the maximum wear (400)
        {100, 1, 380, CHANGE, -1000, 1, 0},  // and at 0
        {100, 3, 100, CHANGE, -1, 3, 67},    // 100 x -1 / 3 = -33
        {100, 0, 100, CHANGE, 2, 0, 300},    // a count below 1 divides by 1
    };
    for (const auto& c : cases)
    {
        CKVItem item;
        item.SetInt(73, c.perStack);
        item.SetInt(97, c.count);
        item.SetInt(25, c.wear);
        item.SetInt(26, 400);
        EXPECT_EQ(c.op == SET ? item.SetContain(c.n) : item.ChangeContain(c.n), 1);
        EXPECT_EQ(item.GetInt(97), c.countAfter) << c.perStack << " " << c.count << " " << c.n;
        EXPECT_EQ(item.GetInt(25), c.wearAfter) << c.perStack << " " << c.count << " " << c.n;
        EXPECT_EQ(item.IsWearContain(), c.perStack >= 0 ? 1 : 0);
    }

    // The piece count: the stack, or the pieces that still hold wear.
    CKVItem item;
    item.SetInt(73, -1);
    item.SetInt(97, 6);
    EXPECT_EQ(item.GetContain(), 6);
    item.SetInt(73, 100);
    item.SetInt(97, 4);
    item.SetInt(25, 150);
    EXPECT_EQ(item.GetContain(), 6);  // 150 x 4 / 100 rounded up
    item.SetInt(25, 0);
    EXPECT_EQ(item.GetContain(), 0);
}

TEST(ItemMembers, ConsolidationAndDealLock)
{
    plat::TestClock clock;
    clock.SetTickCount(5000);
    CKVItem item;
    item.SetConsolValue(150);
    EXPECT_EQ(item.GetConsolValue(), 100);
    EXPECT_EQ(item.GetConsolCoolTime(), 400u);
    EXPECT_EQ(item.GetCoolDownStart(), 5000u);
    EXPECT_EQ(item.GetCoolDownEnd(), 5000u + 24000000u);
    EXPECT_EQ(item.GetConsolFull(), 1);
    item.SetConsolValue(70);
    EXPECT_EQ(item.GetConsolFull(), 1);  // 60 and above keep the flag
    item.SetConsolValue(30);
    EXPECT_EQ(item.GetConsolFull(), 0);
    EXPECT_EQ(item.GetConsolCoolTime(), 120u);
    item.SetConsolValue(-4);  // ignored
    EXPECT_EQ(item.GetConsolValue(), 30);
    item.SetConsolCoolTime(3);
    EXPECT_EQ(item.GetCoolDownEnd(), 5000u + 180000u);
    item.SetConsolValue(100);
    item.SetConsolValue(0);
    EXPECT_EQ(item.GetCoolDownStart(), 0u);
    EXPECT_EQ(item.GetCoolDownEnd(), 0u);
    EXPECT_EQ(item.GetConsolFull(), 0);
    item.SetConsolValue(5);
    item.SetConsolCoolTime(0);
    EXPECT_EQ(item.GetCoolDownStart(), 0u);
    EXPECT_EQ(item.GetConsolCoolTime(), 0u);

    // Scrolls 490000-490029 only, and only adds of 0 or more.
    for (int id : {489999, 490000, 490029, 490030})
    {
        CKVItem scroll;
        scroll.SetInt(3, id);
        scroll.SetScrollConsol(7);
        scroll.SetScrollConsol(-3);
        scroll.SetScrollConsol(2);
        EXPECT_EQ(scroll.GetConsolValue(), id >= 490000 && id <= 490029 ? 9 : 0) << id;
    }

    // The deal lock keeps the bag flags while on and restores them when switched off.
    CKVItem locked;
    locked.SetCollEquid(5);
    locked.SetHaveDealEx(1);
    EXPECT_EQ(locked.GetHaveDealEx(), 1);
    EXPECT_EQ(locked.GetSavedBagFlags(), 5);
    locked.SetCollEquid(2);
    locked.SetHaveDealEx(0);
    EXPECT_EQ(locked.GetInt(98), 5);
    EXPECT_EQ(locked.GetCollEquid(), 5);
    EXPECT_EQ(locked.GetSavedBagFlags(), -1);
    locked.SetHaveDealEx(0);  // nothing kept
    EXPECT_EQ(locked.GetInt(98), 255);
    EXPECT_EQ(locked.GetCollEquid(), 255);
}

TEST(ItemMembers, SlotValuesSocketsAndSmallTests)
{
    kvtest::TypeTablesGuard tables;
    kvtest::TestWorld world;
    kvtest::FormulaParaGuard para;
    gFormulaParaSet.PreciousItemCoefficient = 7.9f;
    gFormulaParaSet.MinNpcRepairIntensityRate = 0.25f;

    CKVItem* item = world.Item(200001);
    item->SetInt(78, 7);
    EXPECT_EQ(item->IsPrecious(), 1);  // 7.9 truncated
    item->SetInt(78, 6);
    EXPECT_EQ(item->IsPrecious(), 0);
    item->SetFloat(76, 200.0f);
    EXPECT_FLOAT_EQ(item->GetMinRepairIntensity(), 50.0f);
    for (int id : {579999, 580000, 589999, 590000})
    {
        item->SetInt(3, id);
        EXPECT_EQ(item->IsPickaxe(), id >= 580000 && id <= 589999 ? 1 : 0) << id;
    }
    item->SetInt(34, 1);
    EXPECT_EQ(item->IsItemCanSplice(), 0);
    item->SetInt(48, 2);
    EXPECT_EQ(item->IsItemCanStoreInDepot(), 1);

    // Sockets count only with attribute 96 at 1 and something inlaid; an enchanting scroll
    // among the inlaid items is found.
    item->SetInt(96, 1);
    EXPECT_EQ(item->IsHaveBeset(), 0);
    world.Item(431550, item);
    EXPECT_EQ(item->IsHaveBeset(), 1);
    EXPECT_EQ(item->IsHaveFMForTool(), 0);
    world.Item(431551, item);
    EXPECT_EQ(item->IsHaveFMForTool(), 1);
    item->SetInt(96, 0);
    EXPECT_EQ(item->IsHaveBeset(), 0);

    item->SetInt(66, static_cast<int>(0x001F0001u));  // five marked property slots
    EXPECT_EQ(item->GetSonLevel(), 3);

    SKVSubEffect effect;
    effect.fValue = 2.5f;
    item->SetItemEffect(16, &effect);
    effect.fValue = -4.0f;
    item->SetItemEffect(0, &effect);
    item->SetItemEffect(31, &effect);
    EXPECT_EQ(item->GetLevelEx(16), 16);
    EXPECT_EQ(item->GetLevelEx(17), 0);
    EXPECT_EQ(item->GetLevelEx(32), 0);
    const struct
    {
        int pos;
        float value;
    } positions[] = {{0, 2.5f}, {-16, -4.0f}, {15, -4.0f}, {1, 0.0f}, {-17, 0.0f}, {16, 0.0f}, {0x7FFFFFFF, 0.0f}};
    for (const auto& c : positions) EXPECT_FLOAT_EQ(item->GetLevelForCom(c.pos), c.value) << c.pos;
    item->SetEffectParam(23, 12);
    EXPECT_FLOAT_EQ(item->GetRealValue(7), 12.0f);
    EXPECT_FLOAT_EQ(item->GetRealValue(8), 0.0f);
}

TEST(ItemMembers, MoneyOfAnItemObjectCountsItsPieces)
{
    EXPECT_EQ(KVD_CalcItemObjMoney(nullptr, 1.0f, ITEMVALUECALC_NPC_SELL), 1);
    CKVItem item;
    item.SetInt(3, 410001);
    item.SetInt(73, 100);
    item.SetInt(97, 4);
    item.SetInt(25, 150);
    item.SetInt(26, 400);
    for (auto kind : {ITEMVALUECALC_NPC_SELL, ITEMVALUECALC_NPC_BUY, ITEMVALUECALC_MEND})
        EXPECT_EQ(KVD_CalcItemObjMoney(&item, 1.5f, kind), KVD_CalcItemMoney(410001, 0, 6, 150, 400, 100, 1.5f, kind));
}

constexpr int kRuleItemCols = 93;

// Items held by a player in a small world with an item table.
class ItemRulesTest : public testing::Test
{
protected:
    ItemRulesTest()
        : m_items(g_ItemTable, kvtest::TableRow(kRuleItemCols, {{1, "440001"}, {20, "4"}, {27, "0"}, {33, "20"}}) +
                                   kvtest::TableRow(kRuleItemCols, {{1, "440002"}, {13, "90001"}, {27, "1"}}) +
                                   kvtest::TableRow(kRuleItemCols, {{1, "440580"}}) +
                                   kvtest::TableRow(kRuleItemCols, {{1, "440572"}}))
    {
        CORE_Init();
        m_room = m_world.Room(1001);
        m_player = m_world.Player(3, 900, m_room);
    }
    CKVItem* Held(int excelID, int panel = 1)
    {
        CKVItem* item = m_world.Item(excelID, m_player);
        item->SetInt(108, panel);
        m_player->GetItemPanel(panel)->AddChild(item->ID());
        return item;
    }
    size_t PacksOf(WORD id) const
    {
        size_t n = 0;
        for (const auto& pack : m_host.clientPacks)
            if (pack.bytes.size() >= 10 && (pack.bytes[2] | pack.bytes[3] << 8) == id) ++n;
        return n;
    }
    bool Listed(int id) { return m_world.Objects().GetByID(id) != nullptr; }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    kvtest::FormulaParaGuard m_para;
    kvtest::ScopedTableLoad<CItemAttribTable> m_items;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVRoom* m_room = nullptr;
    CKVPlayer* m_player = nullptr;
};

TEST_F(ItemRulesTest, TableColumnsForSplittingFoldingAndPlacement)
{
    EXPECT_EQ(CKVItem::IsItemCanSplice(440001), 1);
    EXPECT_EQ(CKVItem::IsItemCanSplice(440002), 0);
    EXPECT_EQ(CKVItem::GetFoldNum(440001), 20);
    EXPECT_EQ(CKVItem::GetFoldNum(440002), 1);  // empty cell
    EXPECT_EQ(CKVItem::GetPlaceType(440001), 4);
    // No table row: -1 read, so folding gives 1 and splitting is refused.
    EXPECT_EQ(CKVItem::GetFoldNum(-1), 1);
    EXPECT_EQ(CKVItem::IsItemCanSplice(-1), 0);
    EXPECT_EQ(CKVItem::GetPlaceType(-1), -1);
}

TEST_F(ItemRulesTest, GhostCountsAndTheHoldersClient)
{
    CKVItem* ghost = Held(570001, 16);  // UI item type 7: kept one above the count
    ghost->SetInt(38, 5);
    ghost->SetInt(73, -1);
    ghost->SetInt(97, 1);
    EXPECT_EQ(ghost->GetGhostNumber(), 0);
    EXPECT_EQ(ghost->IsGhostEmpty(), 1);
    ghost->SetGhostNumber(9);
    EXPECT_EQ(ghost->GetInt(97), 6);
    EXPECT_EQ(ghost->IsGhostFull(), 1);
    EXPECT_EQ(ghost->IsGhostEmpty(), 0);
    ghost->ChangeGhostNumber(-7);
    EXPECT_EQ(ghost->GetInt(97), 1);
    // Each change tells the player: pack 13329 with {1, the actor CRID, the Excel ID, the pieces}.
    ASSERT_EQ(m_host.clientPacks.size(), 2u);
    const auto& bytes = m_host.clientPacks[1].bytes;
    ASSERT_EQ(bytes.size(), 26u);
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(bytes.begin() + 2, bytes.end())),
              kvtest::Hex(Bytes()
                              .u16(13329)
                              .u16(16)
                              .u16(0)
                              .u16(0)
                              .u32(1)
                              .u32(static_cast<uint32_t>(m_player->GetActorCRID()))
                              .u32(570001)
                              .u32(1)
                              .vec()));

    CKVItem loose;
    loose.SetInt(3, 440001);  // another type, held by nobody
    loose.SetInt(38, 3);
    loose.SetGhostNumber(2);
    EXPECT_EQ(loose.GetInt(97), 2);
    loose.SetInt(97, 0);
    EXPECT_EQ(loose.IsGhostEmpty(), 1);
    EXPECT_EQ(m_host.clientPacks.size(), 2u);
}

TEST_F(ItemRulesTest, TalismansRefusedBySceneOrForNobody)
{
    // No player holds it, no talisman, or no change: nothing.
    CKVItem* loose = m_world.Item(440001);
    loose->SetInt(42, 5);
    loose->SetTalismanItemActive(1);
    EXPECT_EQ(loose->IsActiveTalismanItem(), 0);
    CKVItem* plain = Held(440001);
    plain->SetTalismanItemActive(1);
    EXPECT_EQ(plain->IsActiveTalismanItem(), 0);
    EXPECT_TRUE(Listed(plain->ID()));

    // Column 13 of 90000-99999 is refused in scenes 249 and 253 only.
    CKVItem* banned = Held(440002);
    banned->SetInt(42, -1);
    for (int scene : {249, 253})
    {
        m_player->SetInt(1, scene);
        banned->SetTalismanItemActive(1);
        EXPECT_TRUE(Listed(banned->ID())) << scene;
        EXPECT_EQ(banned->IsActiveTalismanItem(), 0) << scene;
    }

    // A slash order in scene 298: the rolling message, nothing else.
    m_player->SetInt(1, 298);
    CKVItem* order = Held(440580);
    order->SetInt(42, -2);
    order->SetTalismanItemActive(1);
    EXPECT_TRUE(Listed(order->ID()));
    EXPECT_EQ(order->IsActiveTalismanItem(), 0);
    ASSERT_EQ(PacksOf(13372), 1u);
    const auto& bytes = m_host.clientPacks.back().bytes;
    const std::u16string text(u"本场景禁止使用激斩令！");
    ASSERT_EQ(bytes.size(), 10u + 4u + 2u * (text.size() + 1));
    EXPECT_EQ(std::memcmp(bytes.data() + 14, text.data(), 2 * text.size()), 0);
    EXPECT_EQ(PacksOf(CKVItemMng::REMOVE_ITEM_PACK), 0u);
}

// A player whose pack-item rule keeps items.
class KeepingPlayer : public CKVPlayer
{
public:
    int IsCanUsePackItemOfLGC(int) override { return 0; }
};

TEST_F(ItemRulesTest, SwitchingOnDeletesATalismanOnceAndNeverTouchesItAgain)
{
    gFormulaParaSet.KVF_Attrib_Stimulation.StimulationBeginTime = 45;
    // A stimulation item: the burst time is set and the item deleted, once, although the
    // player's pack-item rule would delete it too.
    CKVItem* order = Held(440572);
    order->SetInt(42, 3);
    const int orderID = order->ID();
    order->SetTalismanItemActive(1);
    EXPECT_FALSE(Listed(orderID));
    EXPECT_EQ(m_player->GetStimulationBurstTime(), 45);
    EXPECT_EQ(PacksOf(CKVItemMng::REMOVE_ITEM_PACK), 1u);

    // Another talisman goes through the pack-item rule alone.
    CKVItem* other = Held(440001);
    other->SetInt(42, 3);
    const int otherID = other->ID();
    other->SetTalismanItemActive(1);
    EXPECT_FALSE(Listed(otherID));
    EXPECT_EQ(PacksOf(CKVItemMng::REMOVE_ITEM_PACK), 2u);

    // A player whose rule keeps it: the talisman stays, switched on, then off.
    KeepingPlayer* keeper = m_world.List(new KeepingPlayer);
    keeper->SetIDNet(4);
    CKVItem* kept = m_world.Item(440001, keeper);
    kept->SetInt(42, 3);
    kept->SetTalismanItemActive(1);
    EXPECT_EQ(kept->IsActiveTalismanItem(), 1);
    kept->SetTalismanItemActive(0);
    EXPECT_EQ(kept->IsActiveTalismanItem(), 0);
    EXPECT_EQ(PacksOf(CKVItemMng::REMOVE_ITEM_PACK), 2u);
}
}  // namespace
