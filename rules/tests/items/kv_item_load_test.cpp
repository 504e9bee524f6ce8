// The item record reader: records of every item kind read back to the bytes they came from,
// older layouts and their repairs, refused and truncated records, and nesting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "item_record_world.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;
using testing::ElementsAre;
using testing::StartsWith;

// The start of a record of an old version: version, sub-effect flags, the wear-or-count
// value (from 1002) and eight old seeds (from 1003).
Bytes OldHead(uint32_t version, uint32_t flags, int32_t value = 0)
{
    Bytes b;
    b.u32(version).u32(flags);
    if (version >= 1002) b.i32(value);
    if (version >= 1003) b.fill(0, 8);
    return b;
}

// A version-1004 record whose inlaid entries are `children` (Excel ID, record, socket each).
Bytes WithInlaid(const std::vector<Bytes>& children, int32_t count)
{
    Bytes b = OldHead(1004, 0);
    b.i32(count);
    for (const Bytes& child : children) b.i32(440001).raw(child.data(), child.size()).i32(3);
    return b;
}

// A version-1009 to 1011 record: identity, seeds and indexes, repair intensity, no inlaid
// items, attributes 46 and 47, no special effects.
Bytes Record1009(uint32_t version, int32_t wear)
{
    Bytes b;
    b.u32(version).u32(0).u8(0).i32(wear).i32(1).u32(0xA1B2C3D4u).u16(1).u16(2).fill(9, 8).i64(1700000000);
    b.fill(0, 32).fill(0, 8);
    if (version >= 1010) b.f32(0.0f);
    b.i32(0).i32(0).i32(1).u32(0);
    return b;
}

class ItemLoadTest : public kvtest::ItemRecordWorld
{
protected:
    // The item as the save's reader makes it: created from its Excel ID, effect slots 0 to 3
    // filled from the table row.
    CKVItem* Fresh(int excelID)
    {
        CKVItem* item = Made(excelID);
        item->SetFloat(76, 10.0f);
        for (int slot = 0; slot < 4; ++slot) item->FillItemEffect(slot, 901 + slot % 3, 0, 0);
        return item;
    }
    int Objects() { return static_cast<int>(m_world.Objects().Count()); }
};

// Every optional part of its kind filled, read back into a fresh item of the kind, written
// again: the same bytes.
class ItemRoundTripTest : public ItemLoadTest, public testing::WithParamInterface<int>
{
};

TEST_P(ItemRoundTripTest, RecordReadsBackToItsBytes)
{
    const int excelID = GetParam();
    // Loading re-activates a soldier soul's base effects with seed 0.
    const int seedOf1 = IsBingHun(static_cast<DWORD>(excelID)) ? 0 : -7;
    CKVItem* item = Fresh(excelID);
    item->SetInt(104, 3);
    Effect(item, 0, 901, 40, seedOf1 == 0 ? 0 : 5);
    Effect(item, 1, 902, 6, seedOf1);
    Effect(item, 2, 903, 1, seedOf1 == 0 ? 0 : 100);
    Effect(item, 3, 901, 12, 0);
    for (int k = 4; k < 32; ++k) item->SetEffectRandSeed(k, k * 3 - 50);
    for (int p = 0; p < 8; ++p) item->SetAdEffectIndex(p, static_cast<BYTE>(p * 7 + 1));
    for (int p = 0; p < 8; ++p) item->SetAdEffectLevelEx(p, 1000 + p);
    for (int k = 0; k < 32; ++k) item->SetEffectParam(k, 10 + k % 16);
    for (int k = 0; k < 32; k += 3) item->SetEffectIDEntry(k, k == 3 ? 901 : 0);
    item->SetInt(25, 250);
    item->SetInt(97, 4);
    item->SetFloat(72, 4.5f);
    item->SetInt(46, 2);
    item->SetInt(65, 0x81);
    for (int k = 0; k < 8; ++k) item->SetInt(50 + 2 * k, 200 + k);
    item->SetHairOwner(91, u"Lin Wu");
    item->SetHeroStar(12);
    item->SetCollEquid(6);
    item->SetHaveDealEx(1);
    item->SetProStarLv(2);
    item->SetConsolValue(20);
    item->SetCurrentExp(900);
    item->SetCurrentLevel(3);
    item->SetSocketSteps(4);
    item->SetInt(23, 3);
    item->SetInt(96, 1);
    CKVItem* gem = Made(440001);
    gem->SetInt(25, 5);
    gem->SetConsolValue(1);  // loading restarts the cool-down from the tick count
    gem->SetInt(39, 2);
    Effect(gem, 0, 902, 3, 9);
    m_world.Move(item, gem);
    SKVItemHirelInfo hireling;
    hireling.exp = 123456789012;
    hireling.level = 40;
    hireling.symbolValue = 77;
    hireling.state = 2;
    hireling.phaseAtSummon = 1.0f;
    hireling.name[0] = u'Q';
    hireling.awakened = 1;
    hireling.strength = 5.5f;
    hireling.baseAgility = 6.5f;
    hireling.star = 59;
    hireling.score = 5900.0f;
    if (CKVItem::IsHousecarl(item)) item->SetItemHirelInfo(&hireling);
    item->InitItemSoldierSoullInfo();
    item->SetLevelupSoldierLevel(4);
    SJewelrySets_Appends sets;
    sets.wLevel[1] = 3;
    item->SetJewelrySets(sets);
    SKVXingHunInfo star;
    star.dwValue[0] = 8;
    item->SetXingHunInfo(star);
    SKVJiangHunInfo general;
    general.nValue[2] = 4;
    item->SetJiangHunInfo(general);
    Save(*item);  // a XuanTian or FaBao item now has its white/yellow block
    if (SWhiteAndYellowAttr* wy = item->GetWYAttrInfo())
    {
        for (int col = 0; col < 8; ++col)
        {
            wy->nChanged[0][col] = col % 2;
            wy->fValue[1][col] = 0.25f * static_cast<float>(col);
            wy->nSrcSlot[1][col] = col + 16;
            wy->nParam[0][col] = col * 11;
        }
    }
    const std::vector<uint8_t> bytes = Save(*item);

    CKVItem* loaded = Fresh(excelID);
    const int before = Objects();
    const kvtest::SLoadResult read = LoadInto(*loaded, bytes);
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(Hex(Save(*loaded)), Hex(bytes));
    EXPECT_EQ(loaded->GetItemGUID(), item->GetItemGUID());
    EXPECT_EQ(loaded->GetInt(96), 1);
    ASSERT_EQ(loaded->ChildCount(), 1);
    EXPECT_EQ(Objects(), before + 1);
    POSITION pos = loaded->GetHeadPosChild();
    const CKVItem* child = CKVOperatorMng::GetItemByID(loaded->GetNextChild(pos));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), loaded->ID());
    EXPECT_EQ(child->GetInt(39), 2);
    EXPECT_EQ(child->GetEffectRandSeed(0), 9);
    ASSERT_NE(loaded->GetItemEffect(1), nullptr);
    EXPECT_EQ(+loaded->GetItemEffect(1)->cSeed, seedOf1);
    EXPECT_EQ(loaded->GetCoolDownStart(), 50000u);
}

INSTANTIATE_TEST_SUITE_P(ItemKinds, ItemRoundTripTest,
                         testing::Values(200001,    // plain equipment
                                         490001,    // scroll
                                         495000,    // stamp
                                         443560,    // new use effect
                                         431551,    // enchanting scroll
                                         40656,     // XuanTian
                                         590071,    // FaBao
                                         850000,    // soldier soul
                                         7199950,   // soldier jewelry set
                                         1200005,   // star soul
                                         7300005,   // general soul
                                         440600));  // hireling

TEST_F(ItemLoadTest, OldVersionsLoadWithTheirDefaults)
{
    // Version 1001: version and flags; a new identity, talisman on, nothing dealt.
    CKVItem* oldest = Fresh(200001);
    oldest->SetInt(42, 1);
    oldest->SetConsolValue(7);
    oldest->SetEffectParam(5, 9);
    oldest->SetItemGUID(GUID{});
    kvtest::SLoadResult read = LoadInto(*oldest, OldHead(1001, 0).vec());
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.consumed, 8);
    EXPECT_NE(oldest->GetItemGUID(), GUID{});
    EXPECT_EQ(oldest->IsActiveTalismanItem(), 1);
    EXPECT_EQ(oldest->GetHaveDealEx(), 0);
    EXPECT_EQ(oldest->GetSavedBagFlags(), -1);
    EXPECT_EQ(oldest->GetConsolValue(), 0);
    EXPECT_EQ(oldest->GetCoolDownEnd(), 0u);
    EXPECT_EQ(oldest->GetEffectParam(5), 0);

    // Versions 1002-1007: the one value is a count for item kinds 2 and 3, else the wear.
    const struct
    {
        int excelID;
        int attribute;
    } single[] = {{20001, 97}, {30001, 97}, {40001, 25}};
    for (const auto& c : single)
    {
        CKVItem* item = Fresh(c.excelID);
        read = LoadInto(*item, (OldHead(1005, 0, 37).i32(0)).vec());
        EXPECT_EQ(read.result, 1) << c.excelID;
        EXPECT_EQ(read.consumed, 24) << c.excelID;
        EXPECT_EQ(item->GetInt(c.attribute), 37) << c.excelID;
    }

    // A loaded wear below 1 becomes 1 unless attribute 33 is set.
    for (int attr33 : {0, 1})
    {
        CKVItem* item = Fresh(200001);
        item->SetInt(33, attr33);
        const Bytes record = Record1009(1010, 0);
        read = LoadInto(*item, record.vec());
        EXPECT_EQ(read.result, 1);
        EXPECT_EQ(read.consumed, static_cast<int64_t>(record.size()));
        EXPECT_EQ(item->GetInt(25), attr33 == 0 ? 1 : 0);
        EXPECT_EQ(item->GetItemGUID().Data1, 0xA1B2C3D4u);
        EXPECT_EQ(item->GetCreateTime(), 1700000000);
    }

    // Version 1011 reads the talisman value only for talismans.
    for (int type : {0, 1})
    {
        CKVItem* item = Fresh(200001);
        item->SetInt(42, type);
        Bytes record = Record1009(1011, 5);
        if (type) record.i32(1);
        read = LoadInto(*item, record.vec());
        EXPECT_EQ(read.result, 1);
        EXPECT_EQ(read.consumed, static_cast<int64_t>(record.size()));
        EXPECT_EQ(item->IsActiveTalismanItem(), type);
    }
}

TEST_F(ItemLoadTest, OldEffectFlagsMoveToTheAdvancedSlots)
{
    // Version 1008: bit 1 names an empty slot and moves to 16 with old seed 1; bit 3 stays.
    CKVItem* item = Made(200001);
    item->FillItemEffect(3, 901, 0, 0);
    item->SetAdEffectIndex(0, 9);
    Bytes record;
    record.u32(1008).u32(0x0A).u8(0).i32(5).i32(1).raw("\x01\x0B\x02\x21\x03\x04\x05\x06", 8);
    record.i32(0).i32(0).i32(1).u32(0);
    const kvtest::SLoadResult read = LoadInto(*item, record.vec());
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(record.size()));
    EXPECT_EQ(static_cast<uint32_t>(item->GetInt(66)), (1u << 3) | (1u << 16));
    EXPECT_EQ(item->GetEffectRandSeed(16), 0x0B);
    EXPECT_EQ(item->GetAdEffectIndex(0), 0);

    // Once a bit moved, every later bit takes a target slot, moved or not.
    CKVItem* spread = Made(200001);
    spread->FillItemEffect(2, 901, 0, 0);
    record = Bytes();
    record.u32(1003).u32(0x0D).i32(1).raw("\x0A\x0B\x0C\x0D\x0E\x0F\x10\x11", 8);
    EXPECT_EQ(LoadInto(*spread, record.vec()).result, 1);
    EXPECT_EQ(static_cast<uint32_t>(spread->GetInt(66)), (1u << 2) | (1u << 16) | (1u << 19));
    EXPECT_EQ(spread->GetEffectRandSeed(16), 0x0A);
    EXPECT_EQ(spread->GetEffectRandSeed(19), 0x0D);
}

TEST_F(ItemLoadTest, RepairsOfHirelingsAndSpecialEffects)
{
    const struct
    {
        int level;
        int wantLevel;
        float wantScore;
    } levels[] = {{200, 60, 6000.0f}, {-5, 10, 1000.0f}, {60, 60, 7.5f}};
    for (const auto& c : levels)
    {
        CKVItem* item = Made(440600);
        SKVItemHirelInfo h;
        h.star = c.level;
        h.score = 7.5f;
        h.state = 1;
        h.composeRank = 44;
        item->SetItemHirelInfo(&h);
        CKVItem* loaded = Made(440600);
        SKVItemHirelInfo held;
        held.composeRank = 5;
        loaded->SetItemHirelInfo(&held);
        ASSERT_EQ(LoadInto(*loaded, Save(*item)).result, 1);
        const SKVItemHirelInfo* info = loaded->GetItemHirelInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->star, c.wantLevel) << c.level;
        EXPECT_FLOAT_EQ(info->score, c.wantScore) << c.level;
        EXPECT_EQ(info->state, 0) << c.level;        // summoned reads as in the panel
        EXPECT_EQ(info->composeRank, 5) << c.level;  // kept from the item
    }

    // The first special value 30000 or more reads as 0, the others as written.
    CKVItem* item = Made(200001);
    item->SetInt(65, 0x03);
    item->SetInt(50, 30000);
    item->SetInt(52, 30000);
    CKVItem* loaded = Made(200001);
    ASSERT_EQ(LoadInto(*loaded, Save(*item)).result, 1);
    EXPECT_EQ(loaded->GetInt(65), 0x03);
    EXPECT_EQ(loaded->GetInt(50), 0);
    EXPECT_EQ(loaded->GetInt(52), 30000);
}

TEST_F(ItemLoadTest, WhiteYellowItemsRestoreTheirChangedSlotsAndExtraEffect)
{
    CKVItem* item = Made(40656);
    item->SetEffectParam(1, 44);
    item->SetWYMark(0, 903);
    Save(*item);
    item->GetWYAttrInfo()->nChanged[0][1] = 1;
    const std::vector<uint8_t> bytes = Save(*item);
    CKVItem* loaded = Fresh(40656);
    ASSERT_EQ(LoadInto(*loaded, bytes).result, 1);
    EXPECT_EQ(+loaded->GetItemEffect(1)->nParam, 44);  // the changed white slot
    EXPECT_EQ(+loaded->GetItemEffect(2)->nParam, 0);
    ASSERT_NE(loaded->GetItemEffect(24), nullptr);  // the extra effect
    EXPECT_EQ(+loaded->GetItemEffect(24)->nEffectID, 903);
    EXPECT_EQ(loaded->GetEffectRandSeed(24), -120);
    EXPECT_EQ(loaded->IsHaveSubEffectFlags(24), 1);
}

TEST_F(ItemLoadTest, HirelingBlockGrowsWithTheVersion)
{
    // Versions 1016 to 1021 of a hireling record; what a version lacks keeps the constructed
    // value.
    for (uint32_t version : {1016u, 1017u, 1018u, 1019u, 1020u, 1021u})
    {
        Bytes record;
        record.u32(version).i32(0).u32(0).u8(0).i32(5).i32(1).fill(0, 16 + 8 + 32 + 8).f32(0.0f).i32(0);
        record.i32(0).i32(1).u32(0).i32(1).u8(1);
        record.i64(77).i32(3).f32(1.0f).f32(2.0f).u32(4).u8(0).u8(1).u32(9).u8(1).u8(1).f32(0.5f).u8(2).u16('H').u16(
            'i');
        if (version >= 1017)
            record.f32(20.0f).f32(23.0f).f32(22.0f).f32(21.0f).f32(16.0f).f32(19.0f).f32(18.0f).f32(17.0f);
        if (version >= 1018) record.i32(14);
        if (version >= 1019) record.i32(15);
        if (version >= 1020) record.i32(24).i32(25);
        if (version >= 1021) record.f32(0.0f).i32(27);
        CKVItem* item = Made(440600);
        const kvtest::SLoadResult read = LoadInto(*item, record.vec());
        ASSERT_EQ(read.result, 1) << version;
        EXPECT_EQ(read.consumed, static_cast<int64_t>(record.size())) << version;
        const SKVItemHirelInfo* h = item->GetItemHirelInfo();
        ASSERT_NE(h, nullptr) << version;
        EXPECT_EQ(+h->exp, 77) << version;
        EXPECT_EQ(h->compoundCount, 0) << version;  // its group was absent
        EXPECT_EQ(h->symbolValue, 9u) << version;
        EXPECT_EQ(h->state, 0) << version;  // summoned reads as in the panel
        EXPECT_EQ(h->name[1], u'i') << version;
        EXPECT_EQ(h->strength, version >= 1017 ? 16.0f : 0.0f) << version;
        EXPECT_EQ(h->baseWisdom, version >= 1017 ? 21.0f : 0.0f) << version;
        EXPECT_EQ(h->fuseReady, version >= 1018 ? 14 : 1) << version;
        EXPECT_EQ(h->awakened, version >= 1019 ? 15 : 0) << version;
        EXPECT_EQ(h->star, version >= 1020 ? 24 : 0) << version;
        EXPECT_EQ(h->composeRank, 0) << version;
        // From 1021 an awakened hireling without a score draws one of 40 or more.
        EXPECT_EQ(h->score >= 40.0f, version >= 1021) << version;
    }
}

TEST_F(ItemLoadTest, HairOwnerLengths)
{
    // A length above 19 reads 20 units; a negative one reads none.
    CKVItem* hair = Made(200001);
    hair->SetHairOwner(8, u"ab");
    const std::vector<uint8_t> bytes = Save(*hair);
    const size_t at = 93;  // owner, length, units
    const struct
    {
        int32_t length;
        size_t units;
        const char16_t* name;
    } cases[] = {{2, 3, u"abc"}, {25, 20, u"abcdefghijklmnopqrs"}, {-1, 0, nullptr}, {-9, 0, nullptr}};
    for (const auto& c : cases)
    {
        kvtest::Bytes record;
        record.raw(bytes.data(), at + 4).i32(c.length);
        const std::u16string units = u"abcdefghijklmnopqrstuvwxyz";
        for (size_t i = 0; i < c.units; ++i) record.u16(units[i]);
        record.raw(bytes.data() + at + 14, bytes.size() - at - 14);
        CKVItem* loaded = Made(200001);
        const kvtest::SLoadResult read = LoadInto(*loaded, record.vec());
        EXPECT_EQ(read.result, 1) << c.length;
        EXPECT_EQ(read.consumed, static_cast<int64_t>(record.size())) << c.length;
        if (!c.name)
        {
            EXPECT_EQ(loaded->GetHairOwner(), nullptr) << c.length;
            continue;
        }
        ASSERT_NE(loaded->GetHairOwner(), nullptr) << c.length;
        char16_t name[20];
        std::memcpy(name, reinterpret_cast<const uint8_t*>(loaded->GetHairOwner()) + 4, sizeof(name));
        EXPECT_EQ(std::u16string(name), c.name) << c.length;
    }
}

TEST_F(ItemLoadTest, RefusedRecords)
{
    for (uint32_t version : {1000u, 10001u, 0u, 0xFFFFFFFFu})
    {
        CKVItem* item = Made(200001);
        const kvtest::SLoadResult read = LoadInto(*item, OldHead(version, 0).vec());
        EXPECT_EQ(read.result, -301) << version;
        EXPECT_EQ(read.consumed, 4) << version;
    }
    // A version above 1040 reads as 1040.
    CKVItem* newer = Made(200001);
    std::vector<uint8_t> bytes = Save(*newer);
    bytes[0] = 0x10;
    bytes[1] = 0x27;  // 10000
    EXPECT_EQ(LoadInto(*Made(200001), bytes).result, 1);

    // A storing archive reads nothing.
    int result = 0;
    EXPECT_TRUE(kvtest::Store([&](CBXArchive& ar) { return newer->Serialize_Load(ar); }, &result).empty());
    EXPECT_EQ(result, -1);

    // Twenty inlaid items load; twenty-one are refused with a report.
    const Bytes gem = OldHead(1001, 0);
    CKVItem* twenty = Made(200001);
    EXPECT_EQ(LoadInto(*twenty, WithInlaid(std::vector<Bytes>(20, gem), 20).vec()).result, 1);
    EXPECT_EQ(twenty->ChildCount(), 20);
    EXPECT_TRUE(Reports().empty());
    CKVItem* crowded = Made(200001);
    EXPECT_EQ(LoadInto(*crowded, WithInlaid(std::vector<Bytes>(21, gem), 21).vec()).result, -1);
    EXPECT_EQ(crowded->ChildCount(), 0);
    EXPECT_THAT(Reports(),
                ElementsAre(StartsWith("BadlyError： 读取角色文件错误警告!道具镶嵌宝石数量过大:<21>|0x15|4|KvItem|")));
}

TEST_F(ItemLoadTest, AFailedInlaidRecordFailsItsParentAndIsDropped)
{
    const int before = Objects();
    // The gem's own record holds too many inlaid items: -1, never read as success.
    CKVItem* parent = Made(200001);
    const Bytes crowdedGem = WithInlaid({}, 21);
    EXPECT_EQ(LoadInto(*parent, WithInlaid({OldHead(1001, 0), crowdedGem}, 2).vec()).result, -1);
    EXPECT_EQ(parent->ChildCount(), 1);  // the first gem stays attached
    EXPECT_EQ(Objects(), before + 2);

    // A bad version nests as its negation.
    CKVItem* other = Made(200001);
    EXPECT_EQ(LoadInto(*other, WithInlaid({OldHead(999, 0)}, 1).vec()).result, 301);
    EXPECT_EQ(other->ChildCount(), 0);
    EXPECT_EQ(Objects(), before + 3);

    // Records nest at most four deep: a gem in a gem in a gem is read, one more is refused.
    for (int depth : {4, 5})
    {
        Bytes record = OldHead(1001, 0);
        for (int level = 1; level < depth; ++level) record = WithInlaid({record}, 1);
        CKVItem* top = Made(200001);
        const int count = Objects();
        const kvtest::SLoadResult read = LoadInto(*top, record.vec());
        EXPECT_EQ(read.result, depth == 4 ? 1 : -1) << depth;
        EXPECT_EQ(Objects(), depth == 4 ? count + 3 : count) << depth;
    }
    EXPECT_THAT(Reports(),
                testing::Contains(StartsWith("BadlyError： 读取角色文件错误警告!道具镶嵌层数过深:<5>|0x15|")));
}

TEST_F(ItemLoadTest, EveryPrefixOfARecordIsRefused)
{
    CKVItem* item = Made(40656);
    Effect(item, 0, 901, 4, 3);
    item->SetHairOwner(5, u"ab");
    item->SetInt(65, 1);
    SKVItemHirelInfo h;
    item->SetItemHirelInfo(&h);
    item->InitItemSoldierSoullInfo();
    item->SetJiangHunInfo(SKVJiangHunInfo());
    item->SetInt(96, 1);
    m_world.Move(item, Made(440001));
    item->AddChild(4000);  // written as a blank entry, read into a temporary item
    const std::vector<uint8_t> bytes = Save(*item);
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        CKVItem loaded;
        loaded.SetInt(3, 40656);
        const kvtest::SLoadResult read = LoadInto(loaded, std::vector<uint8_t>(bytes.begin(), bytes.begin() + size));
        EXPECT_EQ(read.result, -1) << size;
        for (POSITION pos = loaded.GetHeadPosChild(); pos;)
            FreeObject(m_world.Objects().GetByID(loaded.GetNextChild(pos)));
    }
}

TEST_F(ItemLoadTest, TheSecondReaderMakesNoInlaidItems)
{
    CKVItem* item = Made(200001);
    item->SetInt(96, -1);
    const int before = Objects();
    const Bytes record = WithInlaid({OldHead(1001, 0), OldHead(1001, 0)}, 2);
    const kvtest::SLoadResult read =
        kvtest::Load(record.vec(), [&](CBXArchive& ar) { return item->Serialize_Load_New(ar); });
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(record.size()));
    EXPECT_EQ(item->ChildCount(), 0);
    EXPECT_EQ(item->GetInt(96), 1);
    EXPECT_EQ(Objects(), before);
}
}  // namespace

TEST_F(ItemLoadTest, ItemsMadeForARecordTakeTheirIdentityFromIt)
{
    m_clock.SetTime(1600000000);
    // Made for a record: no GUID drawn and no creation time until the record gives them; a
    // record older than 1009 has none, so the reader draws the GUID and takes the time then.
    const struct
    {
        uint32_t version;
        int64_t createTime;
    } cases[] = {{1001, 1600000000}, {1010, 1700000000}};
    for (const auto& c : cases)
    {
        CKVItem* item = m_world.List(new CKVItem);
        {
            CItemIdentityFromRecord fromRecord;
            item->Create();
        }
        item->SetInt(3, 200001);
        for (int p = 0; p < 8; ++p) item->SetInt(80 + 2 * p, -1);
        EXPECT_EQ(item->GetItemGUID(), GUID{}) << c.version;
        EXPECT_EQ(item->GetCreateTime(), 0) << c.version;
        const Bytes record = c.version < 1009 ? OldHead(c.version, 0) : Record1009(c.version, 1);
        EXPECT_EQ(LoadInto(*item, record.vec()).result, 1) << c.version;
        EXPECT_NE(item->GetItemGUID(), GUID{}) << c.version;
        if (c.version >= 1009)
        {
            EXPECT_EQ(item->GetItemGUID().Data1, 0xA1B2C3D4u);
        }
        EXPECT_EQ(item->GetCreateTime(), c.createTime) << c.version;
    }
    // Outside the scope an item draws both when it is created.
    CKVItem* plain = m_world.List(new CKVItem);
    plain->Create();
    EXPECT_NE(plain->GetItemGUID(), GUID{});
    EXPECT_EQ(plain->GetCreateTime(), 1600000000);
}
