// The rules item: defaults, Create, records and their layouts, slot access, the soul and
// set records, wear and repair, the effect fills without a sub-effect table, and items made
// and destroyed through the object factory.
#include <cstring>
#include <map>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kelmor/Kelmor.h"
#include "rules/front/KVCore.h"
#include "rules/front/KVItem.h"
#include "rules/front/KVObjList.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_ItemFormula.h"
#include "rules/functions/KVFunc_ItemKind.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/bytes.h"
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
    item.SetItemEffect(4, &effect);
    EXPECT_EQ(item.ActiveItemEffect(4, 1, 9, 1), 0);
    EXPECT_EQ(item.GetInt(66), 0);

    item.SetInt(66, 0x10001);
    item.SetEffectRandSeed(16, 4);
    EXPECT_EQ(item.ActiveItemAdEffect(SET_AD_EFFECT_ALL, 1), 1);
    EXPECT_EQ(item.GetInt(66), 0x10001);
    EXPECT_EQ(item.UnActiveItemEffect(16), 1);
    EXPECT_EQ(item.GetInt(66), 1);
    EXPECT_EQ(item.GetEffectRandSeed(16), 0);
    EXPECT_EQ(item.UnActiveItemEffect(32), 0);

    const std::string missing = "Error： 找不到ID为<%d>的附加效果！|0x0|4|KvItem|3432";
    auto line = [&](int id)
    {
        std::string text = missing;
        text.replace(text.find("%d"), 2, std::to_string(id));
        return text;
    };
    EXPECT_THAT(kvtest::ReportEntries(capture), testing::ElementsAre(line(612), line(613), line(615), line(614)));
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
        EXPECT_EQ(item.GetXingHunRecord() != nullptr, c.xing == 1) << c.id;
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
