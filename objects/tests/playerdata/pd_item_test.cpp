#include "objects/playerdata/PDItem.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "base/records/ItemWholeInfo.h"
#include "objects/playerdata/ItemExcelData.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "system/core/SysMessage.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/rules/sub_effect_table.h"

namespace
{
constexpr int kPDItemCols = 93;

// Three drugs: a full row, one whose repair intensity 0.99 stays, one that cannot be repaired.
std::string PDItemMedicRows()
{
    return kvtest::TableRow(kPDItemCols, {{1, "410001"}, {2, "5001"}, {4, "8"},     {5, "12"},  {6, "1"},  {7, "2"},
                                          {8, "3"},      {9, "4"},    {15, "30"},   {16, "-1"}, {17, "3"}, {18, "50"},
                                          {20, "5"},     {21, "7"},   {22, "0.5"},  {30, "4"},  {32, "9"}, {33, "20"},
                                          {37, "-1"},    {48, "1"},   {56, "9001"}, {57, "3"}}) +
           kvtest::TableRow(kPDItemCols, {{1, "410002"}, {22, "0.99"}}) +
           kvtest::TableRow(kPDItemCols, {{1, "410003"}, {22, "0.5"}, {42, "1"}});
}

// The memory image of a server item record, written by offset.
struct PDItemImage
{
    std::vector<uint8_t> bytes = std::vector<uint8_t>(sizeof(SSTOCUpdateItemChildInfo), 0);
    void Put(size_t at, const kvtest::Bytes& b) { std::memcpy(bytes.data() + at, b.data(), b.size()); }
    SSTOCUpdateItemChildInfo Record() const
    {
        SSTOCUpdateItemChildInfo info;
        std::memcpy(static_cast<void*>(&info), bytes.data(), bytes.size());
        return info;
    }
};

PDItemImage DrugImage()
{
    PDItemImage img;
    img.Put(0, kvtest::Bytes().u32(77).u32(410001).u8(16).u8(2).u8(3).u8(0));  // KV id, Excel id, place, children
    img.Put(12, kvtest::Bytes().i32(7).i32(40).f32(0.75f).u32(0).i32(0x55));   // count, wear, repair, -, price point
    img.Put(32, kvtest::Bytes().u32(0x1));                                     // effect flag: base slot 0
    img.Put(36, kvtest::Bytes().u8(0xFD));                                     // base seed 0 = -3
    img.Put(44, kvtest::Bytes().u8(0x05));                                     // affix seed 0
    img.Put(52, kvtest::Bytes().u8(0x02));                                     // affix group slot 0
    img.Put(92, kvtest::Bytes().u32(0x1).u16(5));                              // special flag, value 0 = 5
    img.Put(112, kvtest::Bytes().u8(1).u8(0xA).u8(0xB).u8(0xC));               // active, three flag bytes
    img.Put(116, kvtest::Bytes().u32(0x1234));                                 // hireling block word 0
    img.Put(508, kvtest::Bytes().i32(2).u32(0x10).u32(0x20));                  // soldier soul
    return img;
}

class PDItemTest : public ::testing::Test
{
protected:
    kvtest::ScopedTableLoad<CItemAttribTable> m_medic{g_MedicTable, PDItemMedicRows()};
    kvtest::ScopedSubEffectTable m_effects{"9001\t0\t\t10\t0\t0\n"};
};

TEST_F(PDItemTest, DefaultsAfterConstructionAndCleanup)
{
    SPDItem item;
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_EQ(item.GetType(), -1);
        EXPECT_FALSE(item.IsValid());
        EXPECT_EQ(item.GetExcelWearMax(), 1);
        EXPECT_EQ(item.GetContain(), -1);
        EXPECT_EQ(item.m_nUniteMaxNum, 1);
        EXPECT_EQ(item.GetSkillID(), 0xFFFFFFFFu);
        EXPECT_EQ(item.GetSkillType(), -1);
        EXPECT_EQ(item.GetMaxStateTime(), FLT_MAX);
        EXPECT_EQ(item.m_nTreasure[0], -1);
        EXPECT_EQ(item.m_nTreasure[2], 0);
        EXPECT_EQ(item.GetEffectID(0), -1);
        EXPECT_EQ(item.GetInlaidItem(0), nullptr);
        EXPECT_EQ(item.GetXingHunBlock(), nullptr);
        item.Init(DrugImage().Record());
        item.SetXingHunInfo(SKVXingHunInfo());
        item.Cleanup();
    }
}

TEST_F(PDItemTest, InitFromTheServerRecordReadsEveryFieldAtItsPlace)
{
    SPDItem item;
    item.Init(DrugImage().Record());
    EXPECT_EQ(item.GetType(), 1);
    EXPECT_EQ(item.GetTrueItemType(), 1);
    EXPECT_EQ(item.GetKVID(), 77);
    EXPECT_EQ(item.GetConstCurPos().nPanel, 16);
    EXPECT_EQ(item.GetConstServerPos().byY, 3);
    EXPECT_EQ(item.GetCurNum(), 7u);
    EXPECT_EQ(item.GetContain(), 7);
    EXPECT_EQ(item.GetWear(), 40);
    EXPECT_EQ(item.GetRepairIntensity(), 0.75f);
    EXPECT_EQ(item.GetPricePoint(), 0x55);
    EXPECT_EQ(item.IsActive(), 1);
    EXPECT_EQ(item.m_byFlag[1], 0xB);
    EXPECT_EQ(item.m_dwHousecarl[0], 0x1234u);
    EXPECT_EQ(item.GetEffectPoint(0), -3);
    EXPECT_EQ(item.GetEffectPoint(16), 5);
    EXPECT_EQ(item.m_byAffixGroupSlot[0], 2);
    EXPECT_EQ(item.GetEffectID(0), 9001);
    EXPECT_EQ(item.GetEffectLevel(0), 3);
    EXPECT_EQ(item.GetEffectPr(0), 1000000);
    ASSERT_NE(item.GetSoldierSoul(), nullptr);
    EXPECT_EQ(item.GetSoldierSoul()->nLevel, 2);
    EXPECT_EQ(item.GetSoldierSoul()->dwExp[1], 0x20u);

    // The table part (InitItem, special effects and the drug).
    EXPECT_EQ(item.GetExcelWearMax(), 50);
    EXPECT_EQ(item.GetMaxRepairIntensity(), 1.0f);  // 0.5 raised to 1
    EXPECT_TRUE(item.IsFood());
    EXPECT_EQ(item.GetMaxStoneNun(), 0);
    EXPECT_EQ(item.GetItemSpaceType(), 5u);
    EXPECT_EQ(item.GetItemDefaultIconID(), 964);
    EXPECT_EQ(item.m_nCanUnite, 1);
    EXPECT_EQ(item.m_nUniteMaxNum, 20);
    EXPECT_EQ(item.IsItemCanRepair(), 1);
    EXPECT_TRUE(item.IsAmulet());
    EXPECT_EQ(item.GetEquipLevelNeed(), 8 + 5);  // column 4 without a matching level, + special value 0
    EXPECT_EQ(item.GetEquipStrNeed(), 1);
    EXPECT_EQ(item.GetEquipDexNeed(), 4);
    EXPECT_EQ(item.GetWaitDrugTime(), 30u);
    EXPECT_EQ(item.IsSpecialItem(), 1);  // column 21: the record's flag bytes come after InitItem
    EXPECT_EQ(item.GetPoisonAddSumTime(), 4);
    EXPECT_EQ(item.IsCanAddHP(), 1);
    EXPECT_EQ(item.GetAddHPNum(), 30);  // level 3 x base 10
    EXPECT_EQ(item.IsCanAddMP(), 0);

    // Back into a record: the fields the item carries, at the same places.
    SSTOCUpdateItemChildInfo back;
    item.GetItemInfo(back);
    const std::vector<uint8_t> in = DrugImage().bytes;
    std::vector<uint8_t> out(sizeof(back));
    std::memcpy(out.data(), static_cast<const void*>(&back), sizeof(back));
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(out.begin(), out.begin() + 116)),
              kvtest::Hex(std::vector<uint8_t>(in.begin(), in.begin() + 116)));
    EXPECT_EQ(back.nHousecarl[0], 0);  // the hireling block is not written
    EXPECT_EQ(back.sSoldierSoul.nLevel, SSTOCUpdateItemChildInfo().sSoldierSoul.nLevel);
}

TEST_F(PDItemTest, WearRepairAndFootprintFromTheTable)
{
    SPDItem item;
    item.Init(DrugImage().Record());  // repair intensity 0.75 of 1.0, Excel max wear 50, wear 40
    EXPECT_EQ(item.GetWearMax(), 38);
    EXPECT_EQ(item.IsNeedRepair(), 0);  // 40 and 38 both show as 1
    item.SetWear(0);
    EXPECT_EQ(item.IsNeedRepair(), 1);
    item.m_nCanRepair = 0;
    EXPECT_EQ(item.IsNeedRepair(), 0);
    item.SetExcelWearMax(-1);
    EXPECT_EQ(item.GetWearMax(), -1);
    int h = 0, w = 0;
    EXPECT_EQ(item.GetCubage(h, w), 1);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(w, 2);
}

TEST_F(PDItemTest, RepairIntensityOfTheTable)
{
    const struct
    {
        DWORD id;
        float max;
        int canRepair;
    } cases[] = {{410001, 1.0f, 1}, {410002, 0.99f, 1}, {410003, 0.0f, 0}};
    for (const auto& c : cases)
    {
        SPDItem item;
        item.SetID(c.id);
        item.InitItem();
        EXPECT_EQ(item.GetMaxRepairIntensity(), c.max) << c.id;
        EXPECT_EQ(item.IsItemCanRepair(), c.canRepair) << c.id;
    }
}

TEST_F(PDItemTest, WholeRecordClampsItsInlaidCountToSixAndWritesItBack)
{
    SSTOCUpdateItemWholeInfo whole;
    whole.sItemInfo = DrugImage().Record();
    whole.sItemInfo.byChildNum = 9;
    for (auto& child : whole.sChildInfo)
    {
        child = DrugImage().Record();
        child.byPos[0] = 99;
    }
    SPDItem item;
    item.Init(whole);
    EXPECT_EQ(whole.sItemInfo.byChildNum, 6);
    EXPECT_EQ(item.GetStoneItemNum(), 6);
    ASSERT_NE(item.GetInlaidItem(5), nullptr);
    EXPECT_EQ(item.GetInlaidItem(5)->GetConstCurPos().nPanel, 16);

    SSTOCUpdateItemWholeInfo back;
    item.GetItemInfo(back);
    EXPECT_EQ(back.sItemInfo.byChildNum, 6);
    EXPECT_EQ(back.sChildInfo[5].dwExcelID, 410001u);

    // Inlaid slots cleaned by a later record hold no item and are not written.
    whole.sItemInfo.byChildNum = 2;
    item.Init(whole);
    EXPECT_EQ(item.GetStoneItemNum(), 2);
    item.GetItemInfo(back);
    EXPECT_EQ(back.sItemInfo.byChildNum, 2);
}

TEST_F(PDItemTest, CopiesOwnTheirInlaidItemsAndBlocks)
{
    SSTOCUpdateItemWholeInfo whole;
    whole.sItemInfo = DrugImage().Record();
    whole.sItemInfo.byChildNum = 2;
    whole.sChildInfo[0] = DrugImage().Record();
    whole.sChildInfo[1] = DrugImage().Record();
    SPDItem item;
    item.Init(whole);
    SKVXingHunInfo xing;
    xing.dwValue[0] = 11;
    item.SetXingHunInfo(xing);
    item.SetTBID(5);
    item.SetPricePoint(6);

    SPDItem copy(item);
    ASSERT_NE(copy.GetInlaidItem(1), nullptr);
    EXPECT_NE(copy.GetInlaidItem(1), item.GetInlaidItem(1));
    EXPECT_NE(copy.GetXingHunBlock(), item.GetXingHunBlock());
    EXPECT_EQ(copy.GetXingHunBlock()->dwValue[0], 11u);
    EXPECT_NE(copy.GetSoldierSoul(), item.GetSoldierSoul());

    // Assignment keeps the target's game-shop fields.
    SPDItem target;
    target.SetTBID(9);
    target = item;
    target = target;
    EXPECT_EQ(target.GetTBID(), 9u);
    EXPECT_EQ(target.GetPricePoint(), 0);
    EXPECT_EQ(target.GetStoneItemNum(), 2);
    EXPECT_EQ(target.GetExcelID(), 410001u);

    // Assigning over a target with blocks of its own reuses them; a cleaned source frees
    // nothing of the target.
    target = copy;
    item.Cleanup();
    EXPECT_EQ(item.GetInlaidItem(0), nullptr);
    EXPECT_EQ(item.GetXingHunBlock(), nullptr);
    EXPECT_EQ(target.GetXingHunBlock()->dwValue[0], 11u);
    SKVXingHunInfo out;
    target.GetXingHunInfo(out);
    EXPECT_EQ(out.dwValue[0], 11u);
}

TEST_F(PDItemTest, CompactRecordInlaidItemsAreCopiedNotShared)
{
    SPDItem stone;
    stone.Init(DrugImage().Record());
    SSvrItem svr;
    svr.dwExcelID = 410001;
    svr.nPanel = 2;
    svr.dwCount = 3;
    svr.dwRoleDieTime[0] = 5;
    svr.dwRoleDieTime[1] = 1;
    svr.sSpecialValue[0] = 2;
    svr.pInlaid[1] = &stone;
    {
        SPDItem item;
        item.Init(svr);
        EXPECT_EQ(item.GetConstCurPos().nPanel, 2);
        EXPECT_EQ(item.GetCurNum(), 3u);
        EXPECT_EQ(item.GetRoleDieTime(), (int64_t{1} << 32) | 5);
        ASSERT_NE(item.GetInlaidItem(1), nullptr);
        EXPECT_NE(item.GetInlaidItem(1), &stone);
        EXPECT_EQ(item.GetInlaidItem(1)->GetKVID(), 77);
        EXPECT_EQ(item.GetInlaidItem(0), nullptr);
    }
    EXPECT_EQ(stone.GetKVID(), 77);  // the source stone outlives the item
}

TEST_F(PDItemTest, AHairItemAsksForItsRoleByGlobalId)
{
    while (BYTE* raw = g_SysMsgQueue.GetPointer()) DestroyHPack(reinterpret_cast<char*>(raw), 1);
    SSvrItem svr;
    svr.dwExcelID = 410001;
    SPDItem plain;
    plain.Init(svr);
    EXPECT_EQ(g_SysMsgQueue.GetLength(), 0u);

    svr.dwGlobleID = 9;
    SPDItem hair;
    hair.Init(svr);
    EXPECT_TRUE(hair.IsRoleHair());
    ASSERT_EQ(g_SysMsgQueue.GetLength(), 1u);
    char* pack = reinterpret_cast<char*>(g_SysMsgQueue.GetPointer());
    HPACK_CLIENT_HEADER header;
    std::memcpy(&header, pack, sizeof(header));
    EXPECT_EQ(header.wPara[0], 18149);
    EXPECT_EQ(header.wPara[1], 0xFFFF);
    EXPECT_EQ(header.wPara[3], 0xFFFF);
    std::vector<uint8_t> body(pack + HPACK_HEADER_SIZE, pack + HPACK_HEADER_SIZE + 8);
    EXPECT_EQ(kvtest::Hex(body), kvtest::Hex(kvtest::Bytes().u32(9).u32(0xFFFFFFFF)));
    DestroyHPack(pack, 1);
}

TEST_F(PDItemTest, ShortcutsAndCreation)
{
    SPDItem stuff;
    EXPECT_EQ(stuff.CreateItemShortcut(420001), 0);  // a stuff item (type 2) is no shortcut
    EXPECT_EQ(stuff.GetType(), 2);
    EXPECT_FALSE(stuff.IsValid());

    SPDItem drug;
    EXPECT_EQ(drug.CreateItemShortcut(410001), 1);
    EXPECT_EQ(drug.GetContain(), 9);
    EXPECT_EQ(drug.GetWear(), 50);
    EXPECT_EQ(drug.GetRepairIntensity(), 1.0f);
    EXPECT_EQ(drug.GetEffectFlag() & 0xFFu, 0x1u);  // the one base effect column set
    EXPECT_EQ(drug.GetConstCurPos().nPanel, 1);

    SPDItem shortcut;
    EXPECT_EQ(shortcut.CreateShortcut(nullptr), E_FAIL);
    drug.GetCurPos().byX = 4;
    EXPECT_EQ(shortcut.CreateShortcut(&drug), S_OK);
    EXPECT_EQ(shortcut.GetType(), 42);
    EXPECT_EQ(shortcut.GetTrueItemType(), 1);
    EXPECT_EQ(shortcut.GetConstServerPos().byX, 4);
}

TEST_F(PDItemTest, GameShopItemAssignedToAFreshItemKeepsTheFreshShopFields)
{
    kvtest::ScopedTableLoad<CPropSaleSysData> shop{g_PropSaleSysData,
                                                   kvtest::TableRow(14, {{0, "300"}, {1, "410001"}})};
    SPDItem shopItem;
    EXPECT_EQ(shopItem.CreateGameshopItem(0xFFFFFFFFu), 0);
    EXPECT_EQ(shopItem.CreateGameshopItem(301), 0);
    ASSERT_EQ(shopItem.CreateGameshopItem(300), 1);
    EXPECT_EQ(shopItem.GetTBID(), 300u);
    EXPECT_EQ(shopItem.IsGameshopItem(), 1);
    EXPECT_EQ(shopItem.GetContain(), 9);
    EXPECT_EQ(shopItem.GetEffectFlag(), 0xFFu);
    shopItem.SetPricePoint(8);

    SPDItem fresh;
    fresh = shopItem;
    EXPECT_EQ(fresh.GetExcelID(), 410001u);
    EXPECT_EQ(fresh.GetTBID(), 0u);
    EXPECT_EQ(fresh.IsGameshopItem(), 0);
    EXPECT_EQ(fresh.GetPricePoint(), 0);
}

TEST(PDItemRules, AccessorsWithARule)
{
    SPDItem item;
    EXPECT_EQ(item.GetEffectID(32), -1);
    EXPECT_EQ(item.GetEffectID(-1), -1);
    EXPECT_EQ(item.GetEffectLevel(-1), 0);
    EXPECT_EQ(item.GetEffectPr(32), 0);
    EXPECT_EQ(item.GetEffectPropValue(40), 0.0f);

    item.SetRoleDieTime(-2);
    EXPECT_EQ(item.GetTime1(), 0xFFFFFFFFu);
    EXPECT_EQ(item.GetTime2(), 0xFFFFFFFEu);
    EXPECT_EQ(item.GetRoleDieTime(), -2);

    const struct
    {
        DWORD id;
        int pos, posNum, suit, hc;
    } ids[] = {{810023, 33, 1, 23, 0}, {870045, 7, 7, 45, 0}, {423023, 34, 2, 23, 2}, {423106, 34, 2, 6, 3}};
    for (const auto& c : ids)
    {
        item.m_dwExcelID = c.id;
        EXPECT_EQ(item.GetSoldierSoulPos(), c.pos) << c.id;
        EXPECT_EQ(item.GetSoldierSoulPosNum(), c.posNum) << c.id;
        EXPECT_EQ(item.GetSoldierSoulSuitID(), c.suit) << c.id;
        EXPECT_EQ(item.IsWhichHCSymble(), c.hc) << c.id;
    }

    int h = -5, w = -5;
    const int cubage[][3] = {{0, 1, 1}, {1, 1, 2}, {4, 2, 1}, {7, 2, 4}, {-1, 0, 0}, {9, 1, 1}};
    for (const auto& c : cubage)
    {
        GetCubageBySizeClass(c[0], h, w);
        EXPECT_EQ(h, c[1]) << c[0];
        EXPECT_EQ(w, c[2]) << c[0];
    }

    const struct
    {
        DWORD id;
        bool pickaxe, housecarl;
    } kinds[] = {{580000, true, false},
                 {589999, true, false},
                 {440592, false, true},
                 {440690, false, false},
                 {442544, false, true}};
    for (const auto& c : kinds)
    {
        item.m_dwExcelID = c.id;
        EXPECT_EQ(item.IsPickaxe(), c.pickaxe) << c.id;
        EXPECT_EQ(item.IsHousecarl(), c.housecarl) << c.id;
    }
    EXPECT_FALSE(IsSPDItemValid(nullptr));
    EXPECT_EQ(IsHaveFMShu(nullptr), 0);
}

TEST(PDItemRules, RuneSearchStopsAtTheFirstEmptySocket)
{
    SPDItem item;
    item.m_dwExcelID = 10001;
    item.m_nMaxStoneNum = 3;
    item.m_pInlaid[0] = new SPDItem;
    item.m_pInlaid[0]->m_dwExcelID = 430001;
    item.m_pInlaid[2] = new SPDItem;
    item.m_pInlaid[2]->m_dwExcelID = 431551;  // a rune behind an empty socket
    EXPECT_EQ(IsHaveFMShu(&item), 0);
    item.m_pInlaid[1] = new SPDItem;
    item.m_pInlaid[1]->m_dwExcelID = 431600;
    EXPECT_EQ(IsHaveFMShu(&item), 1);
    EXPECT_EQ(item.GetStoneItemNum(), 3);
}
}  // namespace
