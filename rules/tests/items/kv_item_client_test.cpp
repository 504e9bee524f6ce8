// The client records of an item: each field from its item value under its condition, the
// fields the caller keeps, and the inlaid items of the whole record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/records/ItemChildInfo.h"
#include "base/records/ItemWholeInfo.h"
#include "item_record_world.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/items/KVItem.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Hex;

constexpr uint32_t kKept = 0xABABABABu;

// A child record whose every byte is 0xAB, as a caller's record the filler must keep.
SSTOCUpdateItemChildInfo Marked()
{
    SSTOCUpdateItemChildInfo info;
    std::memset(static_cast<void*>(&info), 0xAB, sizeof(info));
    return info;
}

// The values of an array field of a packed record.
template <class T>
std::vector<T> FieldWords(const void* field, size_t bytes)
{
    std::vector<T> out(bytes / sizeof(T));
    std::memcpy(out.data(), field, bytes);
    return out;
}
#define KV_FIELD_WORDS(T, record, field) FieldWords<T>(&(record).field, sizeof((record).field))

class ItemClientTest : public kvtest::ItemRecordWorld
{
};

TEST_F(ItemClientTest, PlainItemFieldsAndWhatTheCallerKeeps)
{
    CKVItem* item = Made(200001);
    item->SetInt(39, 3);
    item->SetInt(40, 4);
    item->SetInt(108, 7);
    item->SetInt(25, 250);
    item->SetInt(97, 5);
    item->SetFloat(72, 2.5f);
    item->SetInt(66, 0x5);
    item->SetEffectRandSeed(0, 5);
    item->SetEffectRandSeed(1, -3);
    item->SetEffectRandSeed(17, 9);
    item->SetInt(65, 0x3);
    for (int k = 0; k < 8; ++k) item->SetInt(50 + 2 * k, 100 + k);
    item->SetInt(52, 0x12345);
    item->SetHeroStar(5);
    item->SetCollEquid(2);
    item->SetProStarLv(3);
    item->SetEffectParam(0, 9);

    SSTOCUpdateItemChildInfo info = Marked();
    EXPECT_EQ(item->FillSTOCChildData(info), 1);
    EXPECT_EQ(+info.dwKVID, static_cast<DWORD>(item->ID()));
    EXPECT_EQ(+info.dwExcelID, 200001u);
    EXPECT_EQ(Hex(info.byPos, 3), "ab 03 04");  // the panel only for hirelings
    EXPECT_EQ(+info.byChildNum, 0);
    EXPECT_EQ(+info.nCurNum, 5);
    EXPECT_EQ(+info.nWear, 250);
    EXPECT_EQ(+info.fRepairIntensity, 2.5f);
    EXPECT_EQ(+info.dwReserve1, kKept);  // the prices
    EXPECT_EQ(+info.dwState, kKept);
    EXPECT_EQ(+info.dwEffectFlag, 5u);
    EXPECT_EQ(Hex(info.byEffectPoint, 24),
              "05 fd 00 00 00 00 00 00 ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab");  // fields 13-15 kept
    EXPECT_EQ(KV_FIELD_WORDS(DWORD, info, dwEffectValue), std::vector<DWORD>(8, kKept));
    EXPECT_EQ(+info.dwSpecialFlag, 3u);
    EXPECT_EQ(KV_FIELD_WORDS(int16_t, info, wSpecialValue),
              (std::vector<int16_t>{100, 0x2345, 102, 103, 104, 105, 106, 107}));
    EXPECT_EQ(+info.byFlag, 0);
    EXPECT_EQ(Hex(info.byExtra, 3), "05 02 03");
    EXPECT_EQ(KV_FIELD_WORDS(int32_t, info, nHousecarl), std::vector<int32_t>(18, static_cast<int32_t>(kKept)));
    EXPECT_EQ(KV_FIELD_WORDS(int32_t, info, nStone), std::vector<int32_t>(8, static_cast<int32_t>(kKept)));
    EXPECT_EQ(KV_FIELD_WORDS(int32_t, info, nAttrib), std::vector<int32_t>(32, static_cast<int32_t>(kKept)));
    EXPECT_EQ(+info.nXuanTian[0], static_cast<int32_t>(kKept));
    // No soldier soul: its first three fields -1, the counters kept.
    const SKVSoldierSoul soul = info.sSoldierSoul;
    EXPECT_EQ(Hex(&soul, 12), "ff ff ff ff ff ff ff ff ff ff ff ff");
    EXPECT_EQ(soul.nValue[4], static_cast<int32_t>(kKept));
    EXPECT_EQ(KV_FIELD_WORDS(int32_t, info, nBingHunA), std::vector<int32_t>(32, static_cast<int32_t>(kKept)));
    // The set and soul records are zeros without their records.
    EXPECT_EQ(Hex(&info.sJewelrySetsAppends, 57 + 8 + 32), Hex(std::vector<uint8_t>(97, 0)));
}

TEST_F(ItemClientTest, KindsDecideTheirBlocks)
{
    const struct
    {
        int excelID;
        bool extraLevels, consolidation, params, whiteYellow, pairs;
    } cases[] = {
        {200001, false, false, false, false, false}, {490001, true, true, true, false, false},
        {495000, true, false, true, false, false},   {431551, true, true, true, true, false},
        {443560, true, false, true, false, false},   {590071, true, true, true, true, false},
        {40656, false, false, true, true, false},    {7300005, false, false, true, false, false},
        {850000, false, false, false, false, true},  {7199950, false, false, false, false, true},
    };
    for (const auto& c : cases)
    {
        CKVItem* item = Made(c.excelID);
        item->SetInt(66, 1 << 16);
        item->SetEffectRandSeed(16, 7);
        item->SetAdEffectIndex(0, 6);
        item->SetAdEffectLevelEx(0, 11);
        item->SetConsolValue(2);
        item->SetEffectParam(0, 33);
        Effect(item, 3, 901, 8, 0);
        Effect(item, 5, 902, 9, 0);
        item->GetItemEffect(5)->nEffectID = 0;
        item->SetInt(66, 1 << 16);
        SSTOCUpdateItemChildInfo info = Marked();
        item->FillSTOCChildData(info);
        EXPECT_EQ(+info.byEffectPoint[1][0], 7) << c.excelID;
        EXPECT_EQ(+info.byEffectPoint[2][0], 6) << c.excelID;
        EXPECT_EQ(+info.dwEffectValue[0], c.extraLevels ? 11u : kKept) << c.excelID;
        EXPECT_EQ(+info.nStone[0], c.consolidation ? 2 : static_cast<int32_t>(kKept)) << c.excelID;
        EXPECT_EQ(+info.nStone[7], c.consolidation ? 50000 + 2 * 240000 : static_cast<int32_t>(kKept)) << c.excelID;
        EXPECT_EQ(+info.nAttrib[0], c.params ? 33 : static_cast<int32_t>(kKept)) << c.excelID;
        EXPECT_EQ(+info.nXuanTian[0], c.whiteYellow ? -1 : static_cast<int32_t>(kKept)) << c.excelID;
        EXPECT_EQ(+info.nXuanTian[1], static_cast<int32_t>(kKept)) << c.excelID;
        const std::vector<int32_t> ids = KV_FIELD_WORDS(int32_t, info, nBingHunA);
        const std::vector<int32_t> params = KV_FIELD_WORDS(int32_t, info, nBingHunB);
        const int32_t kept = static_cast<int32_t>(kKept);
        EXPECT_EQ(ids[3], c.pairs ? 901 : kept) << c.excelID;
        EXPECT_EQ(params[3], c.pairs ? 8 : kept) << c.excelID;
        EXPECT_EQ(ids[5], c.pairs ? 0 : kept) << c.excelID;  // an ID below 1 goes as 0, 0
        EXPECT_EQ(params[5], c.pairs ? 0 : kept) << c.excelID;
        EXPECT_EQ(ids[6], kept) << c.excelID;  // no record
    }
}

TEST_F(ItemClientTest, TalismansHirelingsAndSoulRecords)
{
    // Records older than 1011 switch talismans on.
    for (int type : {1, 0})
    {
        CKVItem* item = Made(200001);
        item->SetInt(42, type);
        ASSERT_EQ(LoadInto(*item, kvtest::Bytes().u32(1001).u32(0).vec()).result, 1);
        SSTOCUpdateItemChildInfo info;
        item->FillSTOCChildData(info);
        EXPECT_EQ(+info.byFlag, type);
    }

    kvtest::ScopedTableLoad<CHousecarlExp> exp(g_HousecarlExp, "100\t0\n200\t1\n5000000000\t2\n");
    CKVItem* fresh = Made(440600);
    fresh->SetInt(108, 22);
    SSTOCUpdateItemChildInfo info = Marked();
    fresh->FillSTOCChildData(info);
    ASSERT_NE(fresh->GetItemHirelInfo(), nullptr);  // made for the record
    EXPECT_EQ(+info.byPos[0], 22);
    EXPECT_EQ(+info.nHousecarl[0], 1);
    EXPECT_EQ(+info.nHousecarl[1], static_cast<int32_t>(kKept));
    EXPECT_EQ(+info.nHousecarl[5], 200);  // set up at level 1 (no NPC row): row 1

    CKVItem* hireling = Made(440600);
    SKVItemHirelInfo h;
    h.exp = 0x0000000700000008;
    h.level = 2;
    h.phase = 9;
    h.strength = 1.5f;
    h.agility = 4.5f;
    h.awakened = 1;
    h.star = 6;
    h.score = 2.0f;
    hireling->SetItemHirelInfo(&h);
    info = Marked();
    hireling->FillSTOCChildData(info);
    const std::vector<int32_t> words = KV_FIELD_WORDS(int32_t, info, nHousecarl);
    int32_t bits[3];
    std::memcpy(&bits[0], &h.strength, 4);
    std::memcpy(&bits[1], &h.agility, 4);
    std::memcpy(&bits[2], &h.score, 4);
    const int32_t kept = static_cast<int32_t>(kKept);
    EXPECT_EQ(words, (std::vector<int32_t>{1, kept, kept, 8, 7, 705032704, 1, kept, kept, 9, 2, bits[0], 0, 0, bits[1],
                                           6, 1, bits[2]}));
    h.level = 9;  // no such row
    hireling->SetItemHirelInfo(&h);
    hireling->FillSTOCChildData(info);
    EXPECT_EQ(+info.nHousecarl[5], 0);
    EXPECT_EQ(+info.nHousecarl[6], 0);

    CKVItem* souls = Made(200001);
    souls->InitItemSoldierSoullInfo();
    souls->SetLevelupSoldierLevel(8);
    SJewelrySets_Appends sets;
    sets.byValue[4] = 2;
    souls->SetJewelrySets(sets);
    SKVXingHunInfo star;
    star.dwValue[1] = 3;
    souls->SetXingHunInfo(star);
    SKVJiangHunInfo general;
    general.nValue[0] = 4;
    souls->SetJiangHunInfo(general);
    info = Marked();
    souls->FillSTOCChildData(info);
    const SKVSoldierSoul soul = info.sSoldierSoul;
    EXPECT_EQ(soul.nLevel, 8);
    EXPECT_EQ(soul.nValue[4], 0);
    EXPECT_EQ(Hex(&info.sJewelrySetsAppends, 57), kvtest::HexOf(sets));
    EXPECT_EQ(Hex(&info.sXingHun, 8), kvtest::HexOf(star));
    EXPECT_EQ(Hex(&info.sJiangHun, 32), kvtest::HexOf(general));
}

TEST_F(ItemClientTest, WholeRecordCarriesUpToSixInlaidItems)
{
    CKVItem* item = Made(200001);
    item->SetInt(96, 1);
    m_world.Move(item, Made(440001));
    m_world.Move(item, Made(440002));
    item->AddChild(4000);  // names no item
    SSTOCUpdateItemWholeInfo whole;
    whole.sChildInfo[3].dwExcelID = 5;
    EXPECT_EQ(item->FillSTOCWholeData(whole), 1);
    EXPECT_EQ(+whole.sItemInfo.dwExcelID, 200001u);
    EXPECT_EQ(+whole.sItemInfo.byChildNum, 2);
    EXPECT_EQ(+whole.sChildInfo[0].dwExcelID, 440001u);
    EXPECT_EQ(+whole.sChildInfo[1].dwExcelID, 440002u);
    EXPECT_EQ(+whole.sChildInfo[3].dwExcelID, 0xFFFFFFFFu);  // cleared

    item->SetInt(96, 0);  // not inlaid
    EXPECT_EQ(item->FillSTOCWholeData(whole), 1);
    EXPECT_EQ(+whole.sItemInfo.byChildNum, 0);

    item->SetInt(96, 1);
    for (int i = 0; i < 4; ++i) m_world.Move(item, Made(440001));
    EXPECT_EQ(item->FillSTOCWholeData(whole), 1);  // six
    EXPECT_EQ(+whole.sItemInfo.byChildNum, 6);
    m_world.Move(item, Made(440001));
    EXPECT_EQ(item->FillSTOCWholeData(whole), 0);  // a seventh
}
}  // namespace
