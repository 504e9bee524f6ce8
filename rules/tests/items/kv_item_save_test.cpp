// The item record writer: the plain record field by field, the optional parts of each item
// kind, the special-effect values and the tool cap, hair owners and hireling blocks, and
// inlaid items nested in their parent's record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "item_record_world.h"
#include "rules/items/KVItem.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;

class ItemSaveTest : public kvtest::ItemRecordWorld
{
};

// The plain record of a constructed, never created item: every value 0 but attribute 98's
// saved copy.
Bytes BlankRecord()
{
    Bytes b;
    b.u32(1040).i32(0).i32(0).u8(0).i32(0).i32(0).fill(0, 16).i64(0).fill(0, 32).fill(0, 8).f32(0.0f).i32(0);
    b.i32(0).i32(0).u32(0).i32(0).u8(0).fill(0, 3).fill(0, 32).fill(0, 128).i32(0).i32(0).i32(-1).fill(0, 4);
    return b;
}

TEST_F(ItemSaveTest, PlainRecordIsItsFieldsInOrder)
{
    CKVItem* item = Made(200001);
    item->SetInt(104, 7);
    Effect(item, 0, 901, 40, 5);
    Effect(item, 2, 903, 3, -4);
    item->SetEffectRandSeed(17, 9);
    item->SetAdEffectIndex(1, 4);
    item->SetInt(25, 250);
    item->SetInt(97, 3);
    item->SetItemGUID(GUID{0x11223344u, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}});
    item->SetCreateTime(0x0102030405060708);
    item->SetFloat(76, 5.0f);
    item->SetFloat(72, 2.5f);
    item->SetInt(46, 9);
    item->SetHeroStar(5);
    item->SetCollEquid(2);
    item->SetHaveDealEx(1);
    item->SetProStarLv(3);
    item->SetConsolValue(10);
    item->SetCurrentExp(77);
    item->SetCurrentLevel(4);
    item->SetSocketSteps(2);
    item->SetEffectParam(20, -6);
    item->SetInt(23, 2);

    Bytes want;
    want.u32(1040).i32(7).i32(5).u8(0).i32(250).i32(3).u32(0x11223344u).u16(0x5566).u16(0x7788);
    want.raw("\x01\x02\x03\x04\x05\x06\x07\x08", 8).i64(0x0102030405060708);
    Bytes seeds;
    seeds.u8(5).u8(0).u8(0xFC).fill(0, 14).u8(9).fill(0, 14);
    want.raw(seeds.data(), seeds.size()).u8(0).u8(4).fill(0, 6).f32(2.5f).i32(0);
    want.i32(9).i32(1).u32(0).i32(0).u8(0).u8(5).u8(2).u8(3);
    want.i32(10).u32(40).i32(0).u32(77).i32(4).i32(2).u32(50000).u32(50000 + 10 * 240000);
    Bytes params;
    params.i32(40).i32(0).i32(3).fill(0, 17 * 4).i32(-6).fill(0, 11 * 4);
    want.raw(params.data(), params.size()).i32(2).i32(1).i32(2).fill(0, 4);
    ASSERT_EQ(want.size(), 289u);
    int result = 0;
    EXPECT_EQ(Hex(Save(*item, &result)), Hex(want));
    EXPECT_EQ(result, 1);

    CKVItem blank;
    EXPECT_EQ(Hex(Save(blank)), Hex(BlankRecord()));
}

TEST_F(ItemSaveTest, OptionalPartsFollowTheItemKind)
{
    const struct
    {
        int excelID;
        size_t extra;
    } cases[] = {
        {200001, 0},
        {490001, 32},                    // scroll: extra levels
        {495000, 32},                    // stamp: extra levels
        {443560, 32},                    // new use effect: extra levels, again
        {431551, 32 + 4 + 4 + 128},      // enchanting scroll: extra levels, experience, mask, parameters
        {40656, 256 + 8 + 8 + 128 + 8},  // XuanTian: the white/yellow block
        {590071, 32 + 408},              // FaBao: new use effect and the block
        {850000, 256},                   // soldier soul: effect pairs
        {7199950, 256},                  // soldier jewelry set: effect pairs
        {1200005, 0},                    // star soul: its record only when it has one
    };
    for (const auto& c : cases)
    {
        CKVItem* item = Made(c.excelID);
        EXPECT_EQ(Save(*item).size(), 289u + c.extra) << c.excelID;
        // A XuanTian or FaBao item gets a fresh block to write.
        EXPECT_EQ(item->GetWYAttrInfo() != nullptr, c.extra >= 408) << c.excelID;
    }

    // The four presence bytes close the record, each followed by its record.
    CKVItem* souls = Made(200001);
    souls->InitItemSoldierSoullInfo();
    souls->SetLevelupSoldierLevel(6);
    SJewelrySets_Appends sets;
    sets.nValue[0] = 0x01020304;
    souls->SetJewelrySets(sets);
    SKVXingHunInfo star;
    star.dwValue[1] = 5;
    souls->SetXingHunInfo(star);
    SKVJiangHunInfo general;
    general.nValue[7] = -2;
    souls->SetJiangHunInfo(general);
    const std::vector<uint8_t> bytes = Save(*souls);
    ASSERT_EQ(bytes.size(), 289u + 32 + 57 + 8 + 32);
    const std::vector<uint8_t> tail(bytes.begin() + 285, bytes.end());
    Bytes want;
    want.u8(1).i32(6).fill(0, 28).u8(1).i32(0x01020304).fill(0, 53).u8(1).u32(0).u32(5).u8(1).fill(0, 28).i32(-2);
    EXPECT_EQ(Hex(tail), Hex(want));
}

TEST_F(ItemSaveTest, SpecialValuesAndTheToolCap)
{
    // The third value is written as 3 when the tool check is on, the item is no scroll and
    // carries no enchanting scroll; the attribute keeps its value.
    const struct
    {
        int check;
        int excelID;
        bool enchanted;
        uint16_t third;
    } cases[] = {
        {0, 200001, false, 9}, {1, 200001, false, 3}, {1, 490001, false, 9},
        {1, 200001, true, 9},  {2, 200001, false, 9},
    };
    for (const auto& c : cases)
    {
        gFormulaParaSet.MarrowBoatFestival.CHECKFORTOOL = c.check;
        CKVItem* item = Made(c.excelID);
        item->SetInt(65, 0x05);
        for (int k = 0; k < 8; ++k) item->SetInt(50 + 2 * k, 100 + k);
        item->SetInt(54, 9);
        item->SetInt(64, 0x12345);
        if (c.enchanted)
        {
            item->SetInt(96, 1);
            m_world.Move(item, Made(431551));
        }
        const std::vector<uint8_t> bytes = Save(*item);
        // After version, attributes 104 and 66, the presence byte, wear, count, the 64 bytes of
        // identity, seeds and indexes, the scroll's extra levels, the repair intensity, the
        // inlaid items and attributes 46 and 47.
        size_t at = 4 + 4 + 4 + 1 + 8 + 64 + (c.excelID == 490001 ? 32 : 0) + 4 + 4 + 8;
        if (c.enchanted) at += 4 + 289 + 32 + 4 + 4 + 128 + 4;
        ASSERT_GT(bytes.size(), at + 20);
        const std::vector<uint8_t> special(bytes.begin() + static_cast<long>(at),
                                           bytes.begin() + static_cast<long>(at) + 20);
        Bytes want;
        want.u32(0x05).u16(100).u16(101).u16(c.third).u16(103).u16(104).u16(105).u16(106).u16(0x2345);
        EXPECT_EQ(Hex(special), Hex(want)) << c.check << " " << c.excelID;
        EXPECT_EQ(item->GetInt(54), 9);
    }
}

TEST_F(ItemSaveTest, HairOwnerAndHirelingBlock)
{
    CKVItem* hair = Made(200001);
    hair->SetHairOwner(77, u"abcdefghijklmnopqrstuvwxyz");
    std::vector<uint8_t> bytes = Save(*hair);
    ASSERT_EQ(bytes.size(), 289u + 4 + 4 + 20 * 2);
    EXPECT_EQ(bytes[12], 1);
    Bytes owner;
    owner.u32(77).i32(19);
    for (char16_t c : std::u16string(u"abcdefghijklmnopqrs")) owner.u16(c);
    owner.u16(0);
    EXPECT_EQ(Hex(std::vector<uint8_t>(bytes.begin() + 93, bytes.begin() + 93 + 48)), Hex(owner));

    CKVItem* hireling = Made(440600);
    SKVItemHirelInfo h;
    h.exp = 0x0000000500000006;
    h.level = 12;
    h.hp = 1.5f;
    h.mp = 2.5f;
    h.compoundCount = 3;
    h.compoundTimes = 4;
    h.growth = 0.75f;
    h.state = 0x0102;
    h.dead = 5;
    h.phaseAtSummon = 1.0f;
    const std::u16string name = u"ABCDEFGHIJKLMNOPQRST";
    for (size_t i = 0; i < 20; ++i) h.name[i] = name[i];
    h.phase = 8;
    h.fuseReady = 9;
    h.awakened = 10;
    const float points[8] = {16.0f, 17.0f, 18.0f, 19.0f, 20.0f, 21.0f, 22.0f, 23.0f};
    h.strength = points[0];
    h.wisdom = points[1];
    h.constitution = points[2];
    h.agility = points[3];
    h.baseStrength = points[4];
    h.baseWisdom = points[5];
    h.baseConstitution = points[6];
    h.baseAgility = points[7];
    h.star = 24;
    h.scored = 25;
    h.score = 26.5f;
    h.composeRank = 27;
    hireling->SetItemHirelInfo(&h);
    bytes = Save(*hireling);
    Bytes block;
    block.i64(0x0000000500000006).i32(12).f32(1.5f).f32(2.5f).u32(8).u8(1).i32(3).i32(4).f32(0.75f).u8(0);
    block.u8(0x02).u8(1).f32(1.0f).u8(19);
    for (size_t i = 0; i < 19; ++i) block.u16(name[i]);
    block.f32(20.0f).f32(23.0f).f32(22.0f).f32(21.0f).f32(16.0f).f32(19.0f).f32(18.0f).f32(17.0f);
    block.i32(9).i32(10).i32(24).i32(25).f32(26.5f).i32(27);
    ASSERT_EQ(bytes.size(), 289u + block.size());
    const size_t at = 4 + 4 + 4 + 1 + 8 + 64 + 4 + 4 + 8 + 4 + 4;  // after the talisman value
    EXPECT_EQ(bytes[at], 1);
    EXPECT_EQ(Hex(std::vector<uint8_t>(bytes.begin() + static_cast<long>(at) + 1,
                                       bytes.begin() + static_cast<long>(at + 1 + block.size()))),
              Hex(block));

    // A symbol value other than none travels behind its presence byte.
    h.symbolValue = 0x0A0B0C0D;
    hireling->SetItemHirelInfo(&h);
    bytes = Save(*hireling);
    EXPECT_EQ(Hex(std::vector<uint8_t>(bytes.begin() + static_cast<long>(at) + 38,
                                       bytes.begin() + static_cast<long>(at) + 43)),
              "01 0d 0c 0b 0a");
}

TEST_F(ItemSaveTest, InlaidItemsNestInTheirParentsRecord)
{
    CKVItem* parent = Made(200001);
    parent->SetInt(96, 1);
    CKVItem* gem = Made(440001);
    gem->SetInt(39, 2);
    CKVItem* lost = Made(440002);  // the invalid-item placeholder of a lost 431600
    lost->SetInt(100, 431600);
    lost->SetInt(39, 1);
    m_world.Move(parent, gem);
    m_world.Move(parent, lost);
    parent->AddChild(4000);  // names no item

    int result = 0;
    const std::vector<uint8_t> bytes = Save(*parent, &result);
    EXPECT_EQ(result, 1);
    const std::vector<uint8_t> gemRecord = Save(*gem);
    const std::vector<uint8_t> lostRecord = Save(*lost);
    Bytes inlaid;
    inlaid.i32(3).i32(440001).raw(gemRecord.data(), gemRecord.size()).i32(2);
    inlaid.i32(431600).raw(lostRecord.data(), lostRecord.size()).i32(1);
    inlaid.i32(-1).raw(BlankRecord().data(), BlankRecord().size()).i32(-1);
    const size_t at = 4 + 4 + 4 + 1 + 8 + 64 + 4;
    ASSERT_EQ(bytes.size(), 289u + inlaid.size() - 4);
    EXPECT_EQ(Hex(std::vector<uint8_t>(bytes.begin() + static_cast<long>(at),
                                       bytes.begin() + static_cast<long>(at + inlaid.size()))),
              Hex(inlaid));
    EXPECT_THAT(Reports(),
                testing::ElementsAre(testing::StartsWith("BadlyError： 道具<200001>的宝石个数不够(Real)<3>|0x16|")));
}

TEST_F(ItemSaveTest, EntriesRefuseTheWrongDirection)
{
    CKVItem* item = Made(200001);
    const std::vector<uint8_t> record = Save(*item);
    // Saving into a loading archive reads nothing.
    const kvtest::SLoadResult saved = kvtest::Load(record, [&](CBXArchive& ar) { return item->Serialize_Save(ar); });
    EXPECT_EQ(saved.result, -1);
    EXPECT_EQ(saved.consumed, 0);
    // The old-panel entry writes nothing and reads a whole record.
    int result = 0;
    EXPECT_TRUE(kvtest::Store([&](CBXArchive& ar) { return item->Serialize_New(ar); }, &result).empty());
    EXPECT_EQ(result, 1);
    CKVItem other;
    const kvtest::SLoadResult read = kvtest::Load(record, [&](CBXArchive& ar) { return other.Serialize_New(ar); });
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(record.size()));
}
}  // namespace
