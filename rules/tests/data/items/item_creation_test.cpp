// Items made from their table rows and drop packs opened, on tables read as the game reads
// them (binary files with an ID index).
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recording_host.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemPacks.h"
#include "rules/data/items/NpcTradeRows.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/KVItem.h"
#include "rules/rooms/KVRoom.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
using kvtest::ScopedTableLoad;
using kvtest::TableRow;
using testing::ElementsAre;
using testing::StartsWith;

constexpr int kItemCols = 93;

std::string Item(const std::map<int, std::string>& cells)
{
    return TableRow(kItemCols, cells);
}

class ItemCreationTest : public testing::Test
{
protected:
    ItemCreationTest()
        : m_list(256),
          m_equip(
              g_EquipTable,
              Item({{1, "200001"}, {5, "11"}, {6, "12"},   {7, "13"},   {8, "14"},  {9, "15"},   {10, "16"}, {11, "17"},
                    {14, "2"},     {16, "5"}, {17, "4"},   {18, "250"}, {21, "6"},  {22, "0.5"}, {42, "0"},  {48, "3"},
                    {56, "612"},   {57, "3"}, {72, "901"}, {88, "7"},   {90, "90"}, {91, "91"},  {92, "92"}}) +
                  Item({{1, "200003"}, {18, "50"}, {42, "1"}}) + Item({{1, "200004"}, {18, "0"}, {42, "1"}}) +
                  Item({{1, "490050"}, {16, "5"}, {42, "1"}}) + Item({{1, "490001"}, {16, "2"}, {42, "1"}}) +
                  Item({{1, "7199950"}, {42, "1"}}) + Item({{1, "7200005"}, {42, "1"}}) +
                  Item({{1, "1200005"}, {42, "1"}}) + Item({{1, "7300005"}, {42, "1"}}) +
                  Item({{1, "850000"}, {22, "0.5"}, {42, "0"}})),
          m_items(g_ItemTable,
                  Item({{1, "440001"}, {42, "1"}}) + Item({{1, "440002"}, {42, "1"}, {88, "1"}}) +
                      Item({{1, "440003"}, {42, "1"}, {88, "5"}}) + Item({{1, "440004"}, {42, "1"}, {88, "3"}}) +
                      Item({{1, "440005"}, {42, "1"}, {88, "4"}}) + Item({{1, "440006"}, {42, "1"}, {88, "2"}}) +
                      Item({{1, "470001"}, {31, "2.5"}, {42, "1"}}) + Item({{1, "470002"}, {31, "-1"}, {42, "1"}})),
          m_medic(g_MedicTable, Item({{1, "410001"}, {34, "1"}, {42, "1"}})),
          m_ghost(g_GhostTable, Item({{1, "570001"}, {32, "8"}, {42, "1"}})),
          m_packs(g_DropItemGroupTable,
                  TableRow(24, {{1, "5"}, {3, "1"}, {4, "440001"}}) + TableRow(24, {{1, "6"}, {3, "2"}}) +
                      TableRow(24, {{1, "7"}, {3, "3"}, {9, "440001"}}) +
                      TableRow(24, {{1, "8"}, {3, "2"}, {4, "950000"}, {5, "960000"}}) +
                      TableRow(24, {{1, "9"}, {3, "0"}, {4, "440001"}}) +
                      TableRow(24, {{1, "10"}, {3, "25"}, {4, "10"}}) + TableRow(24, {{1, "11"}, {3, "1"}, {4, "5"}}) +
                      TableRow(24, {{1, "12"}}) + TableRow(24, {{1, "13"}, {3, "1"}, {4, "200002"}})),
          m_ghostPot(g_GhostPotTable, TableRow(5, {{0, "570001"}, {1, "9"}, {2, "4"}, {3, "5"}, {4, "6"}})),
          m_scroll(g_ScrollConsolidateTable, TableRow(12, {{0, "490001"}, {3, "300"}, {4, "4"}, {6, "77"}, {7, "2"}})),
          m_wing(g_ExcelChiBangEffect, TableRow(4, {{0, "1"}, {1, "7200005"}, {2, "55"}, {3, "6"}})),
          m_sets(g_JewelrySetsTable,
                 TableRow(7, {{0, "7199950"}, {1, "33"}, {2, "257"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "-1"}}))
    {
        CORE_Init();
        gpKVObjList = &m_list;
        m_savedInvalid = gFormulaParaSet.ItemInvalidExcelID;
        gFormulaParaSet.ItemInvalidExcelID = 440001;
        msvc_srand(11);
    }
    ~ItemCreationTest() override
    {
        gFormulaParaSet.ItemInvalidExcelID = m_savedInvalid;
        for (CKVItem* item : m_made) DestroyObject(item);
        gpKVObjList = nullptr;
    }
    CKVItem* Make(int id, ENUM_CREATE_ITEM_TYPE type = CREATE_ITEM_PLAIN, int randomWear = 0)
    {
        CKVItem* item = CreateItemFromTable(id, type, randomWear, 1, 1);
        if (item) m_made.push_back(item);
        return item;
    }
    std::vector<std::string> Reports() { return kvtest::ReportEntries(m_capture); }

    kvtest::TypeTablesGuard m_tables;
    kvtest::ErrorLogCapture m_capture;
    CKVObjList m_list;
    ScopedTableLoad<CItemAttribTable> m_equip, m_items, m_medic, m_ghost;
    ScopedTableLoad<CDropItemGroupTable> m_packs;
    ScopedTableLoad<CGhostPotTable> m_ghostPot;
    ScopedTableLoad<CScrollConsolidateTable> m_scroll;
    ScopedTableLoad<CExcelChiBangEffect> m_wing;
    ScopedTableLoad<CJewelrySetsTable> m_sets;
    DWORD m_savedInvalid = 0;
    std::vector<CKVItem*> m_made;
};

TEST_F(ItemCreationTest, RowCopyMapsColumnsToAttributesWithItsRules)
{
    CKVItem* item = Make(200001);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(m_list.GetByID(item->ID()), item);
    EXPECT_STREQ(item->GetAlias(), "200001");
    const std::pair<int, int> want[] = {
        {3, 200001}, {78, 7}, {14, 11},  {10, 12},  {13, 13},  {12, 14}, {11, 15},  {9, 16}, {8, 17},
        {23, 3},     {24, 4}, {26, 250}, {73, 250}, {25, 250}, {41, 0},  {98, 6},   {49, 3}, {51, -1},
        {80, 901},   {81, 0}, {5, 90},   {7, 91},   {6, 92},   {47, 1},  {108, -1},
    };
    for (auto [attr, value] : want) EXPECT_EQ(item->GetInt(attr), value) << attr;
    EXPECT_FLOAT_EQ(item->GetFloat(21), 2.0f);
    EXPECT_FLOAT_EQ(item->GetFloat(76), 1.0f);  // raised from 0.5
    EXPECT_FLOAT_EQ(item->GetFloat(72), 1.0f);  // repaired to the maximum
    EXPECT_EQ(item->GetInt(66), 0);             // the effect of slot 0 is missing

    EXPECT_THAT(
        Reports(),
        ElementsAre(StartsWith("Warning： 道具数据表中的可镶嵌宝石数量超出范围<5>|0x0|"),
                    StartsWith("Error： 能修的道具的最大修理强度小于1,为<0.500000>,道具ID<200001>！|0x0|4|KVRandom|"),
                    StartsWith("Error： 找不到ID为<612>的附加效果！|0x0|4|KvItem|3432")));

    // A soldier spirit keeps its repair intensity; a kind-41 item keeps 5 sockets.
    EXPECT_FLOAT_EQ(Make(850000)->GetFloat(76), 0.5f);
    EXPECT_EQ(Make(490050)->GetInt(23), 5);
    EXPECT_EQ(Reports().size(), 3u);
}

TEST_F(ItemCreationTest, RandomWearLiesBetweenOneHundredAndTheTableValue)
{
    for (int seed = 0; seed < 40; ++seed)
    {
        msvc_srand(static_cast<unsigned>(seed));
        const int high = Make(200001, CREATE_ITEM_PLAIN, 1)->GetInt(25);
        EXPECT_GE(high, 100);
        EXPECT_LE(high, 250);
        const int low = Make(200003, CREATE_ITEM_PLAIN, 1)->GetInt(25);
        EXPECT_GE(low, 50);
        EXPECT_LE(low, 100);
    }
    EXPECT_EQ(Make(200004, CREATE_ITEM_PLAIN, 1)->GetInt(25), -1);
    EXPECT_EQ(Make(200003, CREATE_ITEM_PLAIN, 0)->GetInt(25), 50);
}

TEST_F(ItemCreationTest, FailuresLogTheirKindAndGiveNull)
{
    const struct
    {
        int id;
        const char* logged;
    } cases[] = {
        {0, "<0>，错误类型<-2>"},           {-1, "<4294967295>，错误类型<-2>"}, {1100001, "<1100001>，错误类型<-3>"},
        {950000, "<950000>，错误类型<-3>"}, {200002, "<200002>，错误类型<-4>"}, {6, "<4294967295>，错误类型<-7>"},
    };
    for (const auto& c : cases)
    {
        const size_t before = Reports().size();
        EXPECT_EQ(Make(c.id, CREATE_ITEM_AD_BY_ODDS), nullptr) << c.id;
        const std::vector<std::string> reports = Reports();
        ASSERT_GT(reports.size(), before) << c.id;
        EXPECT_THAT(reports.back(),
                    StartsWith(std::string("Error： 创建道具失败!(2)，数据表ID") + c.logged + "。|0x8|4|KVRandom|"));
    }
    EXPECT_EQ(m_list.Count(), 0);

    // A pack resolves first.
    CKVItem* item = Make(5);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetInt(3), 440001);
}

TEST_F(ItemCreationTest, SaveLoadsDropInstantMedicinesAndReplaceLostItems)
{
    EXPECT_EQ(Make(410001, CREATE_ITEM_FROM_SAVE), nullptr);
    EXPECT_NE(Make(410001, CREATE_ITEM_PLAIN), nullptr);  // only a save refuses it
    EXPECT_EQ(Make(0, CREATE_ITEM_FROM_SAVE), nullptr);
    EXPECT_EQ(m_list.Count(), 1);
    EXPECT_THAT(
        Reports(),
        ElementsAre(StartsWith("Error： 检起即使用的道具在存盘文件中出现,这是不正常的!系统将其删除!ID<410001>|0x0|")));

    CKVItem* placeholder = Make(200002, CREATE_ITEM_FROM_SAVE);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetInt(3), 440001);
    EXPECT_EQ(placeholder->GetInt(100), 200002);
    CKVItem* fromPack = Make(13, CREATE_ITEM_FROM_SAVE);  // the pack opens to the lost ID
    ASSERT_NE(fromPack, nullptr);
    EXPECT_EQ(fromPack->GetInt(100), 200002);
    const std::vector<std::string> reports = Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_THAT(reports[1],
                StartsWith("Error： 读取角色文件警告! 创造道具失败: <200002> ,用无效道具代替！|0x15|4|KVRandom|"));

    gFormulaParaSet.ItemInvalidExcelID = 440009;  // no placeholder row either
    EXPECT_EQ(Make(200002, CREATE_ITEM_FROM_SAVE), nullptr);
    EXPECT_THAT(Reports().back(), StartsWith("Error： 创建道具失败!(2)，数据表ID<440009>，错误类型<-4>。"));
}

// Within a save's creation scope, every item equals the one its row gives outside it (the
// creation tick and identity aside), with the same log lines, whether its fill was kept or not.
TEST_F(ItemCreationTest, ASaveScopeGivesRepeatedIDsTheFillOfTheirRow)
{
    const auto same = [](const CKVItem& want, const CKVItem& got, int id)
    {
        for (int a = 0; a < CKVItem::ATTR_COUNT; ++a)
        {
            if (a == 4) continue;  // the creation tick
            EXPECT_EQ(got.GetInt(a), want.GetInt(a)) << id << " attribute " << a;
            EXPECT_EQ(std::bit_cast<uint32_t>(got.GetFloat(a)), std::bit_cast<uint32_t>(want.GetFloat(a))) << id;
        }
        EXPECT_STREQ(got.GetAlias(), want.GetAlias()) << id;
        for (int slot = 0; slot < CKVItem::EFFECT_SLOTS; ++slot)
        {
            const SKVSubEffect* w = want.GetItemEffect(slot);
            const SKVSubEffect* g = got.GetItemEffect(slot);
            ASSERT_EQ(g != nullptr, w != nullptr) << id << " slot " << slot;
            if (w)
            {
                EXPECT_EQ(kvtest::Hex(g, sizeof(*g)), kvtest::Hex(w, sizeof(*w))) << id << " slot " << slot;
            }
        }
        EXPECT_EQ(got.GetCurrentExp(), want.GetCurrentExp()) << id;
        EXPECT_EQ(got.GetScrollEffectID(), want.GetScrollEffectID()) << id;
        EXPECT_EQ(got.GetChiBangEffectID(), want.GetChiBangEffectID()) << id;
        EXPECT_EQ(got.GetXingHunRecord() != nullptr, want.GetXingHunRecord() != nullptr) << id;
        EXPECT_EQ(got.GetJiangHunRecord() != nullptr, want.GetJiangHunRecord() != nullptr) << id;
        EXPECT_EQ(got.GetJewelrySetsRecord() != nullptr, want.GetJewelrySetsRecord() != nullptr) << id;
        EXPECT_NE(got.ID(), want.ID());
        EXPECT_NE(std::memcmp(&got.GetItemGUID(), &want.GetItemGUID(), sizeof(GUID)), 0) << id;
    };
    // Logged fills, plain rows, money, a soul pot, a scroll, a wing, star and general souls, a
    // soldier-soul set, an instant medicine, a pack and a lost ID.
    const int ids[] = {200001, 440002, 470001, 570001, 490001, 7200005, 1200005, 7300005, 7199950, 410001, 13, 200002};
    for (const int id : ids)
    {
        const size_t first = Reports().size();
        CKVItem* want = Make(id, CREATE_ITEM_FROM_SAVE);
        const size_t logged = Reports().size() - first;
        const CItemCreationCacheScope scope;
        const CItemCreationCacheScope nested;  // shares the first
        for (int round = 0; round < 3; ++round)
        {
            const size_t before = Reports().size();
            CKVItem* got = Make(id, CREATE_ITEM_FROM_SAVE);
            EXPECT_EQ(Reports().size() - before, logged) << id << " round " << round;
            ASSERT_EQ(got != nullptr, want != nullptr) << id;
            if (got)
            {
                same(*want, *got, id);
            }
        }
    }
}

TEST_F(ItemCreationTest, MoneySoulPotsAndSpecialSetUps)
{
    EXPECT_EQ(Make(470001)->GetInt(103), 3);
    EXPECT_EQ(Make(470002)->GetInt(103), 0);
    EXPECT_EQ(Make(440001)->GetInt(103), 0);  // only money items

    CKVItem* pot = Make(570001);
    const std::pair<int, int> potWant[] = {{67, 0}, {68, 4}, {38, 5}, {71, 6}, {97, 5}};
    for (auto [attr, value] : potWant) EXPECT_EQ(pot->GetInt(attr), value) << attr;

    CKVItem* scroll = Make(490001);
    EXPECT_EQ(scroll->GetCurrentExp(), 300u);
    EXPECT_EQ(scroll->GetCurrentLevel(), 4);
    EXPECT_EQ(scroll->GetSocketSteps(), 2);
    EXPECT_EQ(scroll->GetScrollEffectID(), 77);
    EXPECT_EQ(scroll->GetScrollEffectPos(), 2);

    CKVItem* wing = Make(7200005);
    EXPECT_EQ(wing->GetChiBangEffectID(), 55);
    EXPECT_EQ(wing->GetChiBangEffectPos(), 6);
    EXPECT_NE(Make(1200005)->GetXingHunRecord(), nullptr);
    EXPECT_NE(Make(7300005)->GetJiangHunRecord(), nullptr);

    CKVItem* sets = Make(7199950);
    ASSERT_NE(sets->GetJewelrySetsRecord(), nullptr);
    SJewelrySets_Appends want;
    want.Clear();
    want.nValue[0] = 7199950;
    want.nValue[1] = 33;
    const uint8_t bytes[5] = {1, 2, 3, 4, 0xFF};
    for (int i = 0; i < 5; ++i) want.byValue[i] = bytes[i];
    SJewelrySets_Appends got;
    sets->GetJewelrySets(got);
    EXPECT_EQ(kvtest::Hex(&got, sizeof(got)), kvtest::Hex(&want, sizeof(want)));
    EXPECT_TRUE(Reports().empty());

    // Set-ups without their rows, and for no item.
    CKVItem bare;
    bare.SetInt(3, 490002);
    bare.SetInt(23, -1);
    EXPECT_EQ(DealScrollItem(&bare), 1);
    EXPECT_EQ(bare.GetCurrentLevel(), 1);
    EXPECT_EQ(bare.GetScrollEffectID(), -1);
    EXPECT_EQ(bare.GetSocketSteps(), 0);
    EXPECT_EQ(ChibangEffectItem(&bare), 1);
    EXPECT_EQ(bare.GetChiBangEffectPos(), -1);
    EXPECT_EQ(DealScrollItem(nullptr), 0);
    EXPECT_EQ(ChibangEffectItem(nullptr), 0);
    CreateGhostPot(nullptr, 570001);
    CreateGhostPot(&bare, 570002);
    EXPECT_THAT(Reports(),
                ElementsAre(StartsWith("Error： 创建灵魂罐道具错误<1>！|"),
                            StartsWith("Error： 创建灵魂罐道具错误，Ghost_Pot.txt中找不到ID为<570002>的道具！|")));
}

TEST_F(ItemCreationTest, PacksOpenToOneValidEntry)
{
    EXPECT_EQ(ExpandItemPack(440001, 30), 440001);
    EXPECT_EQ(ExpandItemPack(440001, 31), -1);
    EXPECT_EQ(ExpandItemPack(0, 1), -1);
    EXPECT_EQ(ExpandItemPack(-1, 1), -1);
    EXPECT_EQ(ExpandItemPack(950000, 1), -1);
    EXPECT_EQ(ExpandItemPack(4, 1), -1);       // no row
    EXPECT_EQ(ExpandItemPack(9, 1), -1);       // count 0
    EXPECT_EQ(ExpandItemPack(12, 1), -1);      // empty count cell
    EXPECT_EQ(ExpandItemPack(11, 1), 440001);  // nested
    EXPECT_TRUE(Reports().empty());

    EXPECT_EQ(ExpandItemPack(10, 1), -1);  // lists itself

    for (int seed = 0; seed < 5; ++seed)
    {
        const size_t before = Reports().size();
        msvc_srand(static_cast<unsigned>(seed));
        EXPECT_EQ(ExpandItemPack(7, 1), 440001);
        const std::vector<std::string> all = Reports();
        const std::vector<std::string> reports(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        ASSERT_GE(reports.size(), 1u);
        EXPECT_THAT(reports[0],
                    StartsWith("Warning： 道具包指定的道具数量不够！道具包ID<7>应有数量<3>现有数量<1>|0x0|"));
        EXPECT_LE(reports.size(), 3u);
        for (size_t i = 1; i < reports.size(); ++i)
            EXPECT_THAT(reports[i], StartsWith("Warning： 道具包里存在无效的道具ID！道具包ID<7>道具ID<0>|"));
    }
    const size_t before = Reports().size();
    EXPECT_EQ(ExpandItemPack(8, 1), -1);
    const std::vector<std::string> all = Reports();
    const std::vector<std::string> reports(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    EXPECT_THAT(reports, testing::UnorderedElementsAre(
                             StartsWith("Warning： 道具包里存在无效的道具ID！道具包ID<8>道具ID<950000>|"),
                             StartsWith("Warning： 道具包里存在无效的道具ID！道具包ID<8>道具ID<960000>|")));
}

// A dead monster in a listed room, a player killer and the host; drop parameters fixed.
class ItemDropTest : public ItemCreationTest
{
protected:
    ItemDropTest() : m_saved(gFormulaParaSet)
    {
        gFormulaParaSet.MaxNpcGroupDropItemNumber = 20;
        gFormulaParaSet.ItemLimitPickTime = 40000;
        gFormulaParaSet.PreciousItemCount = 3;
        gFormulaParaSet.PreciousItemLimitProtectedTime = 90000;
        gFormulaParaSet.ItemDropRandArea = 1.5f;
        m_clock.SetTickCount(1000);
        m_room.SetInt(1, 321);
        m_dead.SetAlias("wolf");
        m_killer.SetIDGlobal(77);
        for (CKVObject* o :
             {static_cast<CKVObject*>(&m_room), static_cast<CKVObject*>(&m_dead), static_cast<CKVObject*>(&m_killer)})
            m_list.Add(o, -1);
    }
    ~ItemDropTest() override
    {
        std::vector<int> ids;
        for (POSITION pos = m_room.GetHeadPosChild(); pos;) ids.push_back(m_room.GetNextChild(pos));
        for (int id : ids) DestroyObject(m_list.GetByID(id));
        for (CKVObject* o :
             {static_cast<CKVObject*>(&m_room), static_cast<CKVObject*>(&m_dead), static_cast<CKVObject*>(&m_killer)})
            m_list.Remove(o->ID());
        gFormulaParaSet = m_saved;
    }
    std::vector<CKVItem*> Dropped()
    {
        std::vector<CKVItem*> items;
        for (POSITION pos = m_room.GetHeadPosChild(); pos;)
            items.push_back(static_cast<CKVItem*>(m_list.GetByID(m_room.GetNextChild(pos))));
        return items;
    }
    // The drop notices among what the host heard (listing an object asks the host too).
    std::vector<kvtest::RecordingHost::Message> Notices() const
    {
        std::vector<kvtest::RecordingHost::Message> notices;
        for (const auto& item : m_host.messages)
            if (item.id == 1003 || item.id == 1008) notices.push_back(item);
        return notices;
    }
    static int FloatBits(float f)
    {
        int bits = 0;
        std::memcpy(&bits, &f, sizeof(bits));
        return bits;
    }

    SFormulaParameter m_saved;
    plat::TestClock m_clock;
    kvtest::RecordingHost m_host;
    CKVRoom m_room;
    CKVPerson m_dead;
    CKVPlayer m_killer;
};

TEST_F(ItemDropTest, ItemsGoToTheRoomBestFirstWithOwnerAndProtection)
{
    const int packs[5] = {440002, 440003, 440004, 440005, 440006};
    const int counts[5] = {1, 1, 1, 1, 1};
    DropPackItemsToRoom(packs, counts, 5, &m_dead, &m_room, &m_killer);
    const std::vector<CKVItem*> items = Dropped();
    ASSERT_EQ(items.size(), 5u);
    for (CKVItem* item : items)
    {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetParent(), m_room.ID());
        EXPECT_EQ(item->GetInt(4), 1000);
        EXPECT_EQ(item->GetInt(101), 77);
        EXPECT_EQ(item->GetInt(77), 1);
        // The three most precious (78 of 5, 4, 3) are protected longer.
        EXPECT_EQ(item->GetInt(102), item->GetInt(78) >= 3 ? 91000 : 41000) << item->GetInt(3);
    }
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 10u);
    int last = 1000;
    for (size_t i = 0; i < 10; i += 2)
    {
        const auto& appear = notices[i];
        const auto& drop = notices[i + 1];
        EXPECT_EQ(appear.scope, 4);
        EXPECT_EQ(appear.id, 1003);
        ASSERT_EQ(appear.words.size(), 1u);
        CKVObject* item = m_list.GetByID(appear.words[0]);
        ASSERT_NE(item, nullptr);
        EXPECT_LT(item->GetInt(78), last);  // highest first
        last = item->GetInt(78);
        EXPECT_EQ(drop.id, 1008);
        EXPECT_EQ(drop.words, (std::vector<int>{appear.words[0], m_dead.ID(), 321, FloatBits(1.0f)}));
        EXPECT_EQ(drop.target, -1);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ItemDropTest, TheCapBoundsEachPackAndSetsTheRadius)
{
    const int packs[2] = {440002, 440003};
    const int counts[2] = {15, 15};
    DropPackItemsToRoom(packs, counts, 2, &m_dead, &m_room, &m_dead);  // a monster killer
    const std::vector<CKVItem*> items = Dropped();
    EXPECT_EQ(items.size(), 30u);
    for (CKVItem* item : items)
    {
        EXPECT_EQ(item->GetInt(101), -1);
        EXPECT_EQ(item->GetInt(77), 0);
    }
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 60u);
    ASSERT_EQ(notices[1].words.size(), 4u);
    EXPECT_EQ(notices[1].words[3], FloatBits(std::sqrt(20 * 1.5f)));
    EXPECT_THAT(Reports(),
                ElementsAre(StartsWith("Warning： NPC死亡掉落物品有误，数量太多。NUM=<30>，NPC别名<wolf> |0x2|")));
}

TEST_F(ItemDropTest, RefusedCallsDropNothing)
{
    const int packs[21] = {440002};
    const int counts[21] = {1};
    const int none[1] = {0};
    CKVObject plain;
    DropPackItemsToRoom(packs, counts, 0, &m_dead, &m_room, &m_killer);
    DropPackItemsToRoom(packs, counts, 21, &m_dead, &m_room, &m_killer);
    DropPackItemsToRoom(packs, counts, 1, &m_dead, nullptr, &m_killer);
    DropPackItemsToRoom(packs, counts, 1, &m_dead, &m_dead, &m_killer);  // not a room
    DropPackItemsToRoom(packs, counts, 1, &plain, &m_room, &m_killer);
    DropPackItemsToRoom(packs, none, 1, &m_dead, &m_room, &m_killer);
    EXPECT_TRUE(Dropped().empty());
    EXPECT_TRUE(Notices().empty());

    // A pack that gives nothing leaves its place; without a host nothing is sent.
    gpKVCmdCentral = nullptr;
    const int mixed[2] = {6, 440002};
    const int two[2] = {1, 1};
    DropPackItemsToRoom(mixed, two, 2, &m_killer, &m_room, nullptr);
    EXPECT_EQ(Dropped().size(), 1u);
    EXPECT_TRUE(Notices().empty());
    EXPECT_THAT(Reports().back(), StartsWith("Error： 从道具包里得到一个道具失败！道具包ID<6>|0x0|"));
}

// Sale tables filled from text; their rows are read by number.
struct SHandedOver
{
    int ok;
    std::vector<int> flags;
    std::vector<int> effects;
};

template <class F>
SHandedOver HandOver(F read, const CKVItem* item, int row)
{
    int flags[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    unsigned char effects[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    SHandedOver out;
    out.ok = read(item, row, flags, effects);
    out.flags.assign(flags, flags + 8);
    out.effects.assign(effects, effects + 8);
    return out;
}

TEST_F(ItemCreationTest, SaleRowsHandOverFlagsAndEffects)
{
    ScopedTableLoad npc(
        g_NpcSellItemsTable,
        TableRow(26,
                 {{0, "5"}, {2, "40001"}, {3, "1"}, {4, "6"}, {7, "1"}, {8, "9"}, {9, "1"}, {10, "-1"}, {20, "1"}}) +
            TableRow(26, {{0, "5"}, {13, "1"}, {14, "3"}}),
        kvtest::TABLE_TEXT);
    ScopedTableLoad sale(
        g_PropSaleSysData,
        TableRow(14, {{0, "1"},
                      {5, "4"},
                      {6, "-1"},
                      {7, "12"},
                      {8, "-1"},
                      {9, "-1"},
                      {10, "-1"},
                      {11, "-1"},
                      {12, "-1"},
                      {13, "1"}}) +
            TableRow(
                14,
                {{0, "2"}, {5, "-1"}, {6, "-1"}, {7, "-1"}, {8, "-1"}, {9, "-1"}, {10, "-1"}, {11, "-1"}, {12, "-1"}}),
        kvtest::TABLE_TEXT);
    CKVItem item;
    item.SetInt(66, (1 << 16) | (1 << 18) | (1 << 19) | 1);  // positions 0, 2 and 3 active
    item.SetAdEffectIndex(0, 2);
    item.SetAdEffectIndex(2, 7);
    item.SetAdEffectIndex(3, 5);

    // Keeps 0, 2 and 3; the row sets 0; slot 2's 9 and slot 3's -1 are reported and kept.
    SHandedOver got = HandOver(ReadNpcTradeItemEffects, &item, 0);
    EXPECT_EQ(got.ok, 1);
    EXPECT_EQ(got.flags, (std::vector<int>{1, 0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(got.effects, (std::vector<int>{6, 0, 7, 5, 0, 0, 0, 0}));
    got = HandOver(ReadNpcTradeItemEffects, &item, 1);  // no keep: only pair 5
    EXPECT_EQ(got.flags, (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(got.effects, (std::vector<int>{0, 0, 0, 0, 0, 3, 0, 0}));
    got = HandOver(ReadNpcTradeItemEffects, &item, 2);  // past the rows: the presets
    EXPECT_EQ(got.flags, (std::vector<int>(8, 0)));
    EXPECT_EQ(HandOver(ReadNpcTradeItemEffects, nullptr, 0).ok, 0);
    EXPECT_EQ(HandOver(ReadNpcTradeItemEffects, &item, -1).ok, 0);

    got = HandOver(ReadSaleItemEffects, &item, 0);  // keeps 0, 2, 3; sets 0; 12 reported
    EXPECT_EQ(got.flags, (std::vector<int>{1, 0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(got.effects, (std::vector<int>{4, 0, 7, 5, 0, 0, 0, 0}));
    got = HandOver(ReadSaleItemEffects, &item, 1);  // all empty, no keep
    EXPECT_EQ(got.flags, (std::vector<int>(8, 0)));
    got = HandOver(ReadSaleItemEffects, &item, 2);  // past the rows: effect 0 everywhere
    EXPECT_EQ(got.flags, (std::vector<int>(8, 1)));
    EXPECT_EQ(got.effects, (std::vector<int>(8, 0)));

    EXPECT_THAT(Reports(),
                ElementsAre(StartsWith("Error： npc所卖道具表有错误,特效的序号超出范围0~7,<9>!|0x0|4|KVRandom|"),
                            StartsWith("Error： npc所卖道具表有错误,特效的序号超出范围0~7,<-1>!|"),
                            StartsWith("Error： 道具销售系统表有错误,特效的序号超出范围0~7,<12>!|")));

    // Applied: positions without a flag are switched off, flagged ones stay.
    EXPECT_EQ(ApplyNpcTradeItemEffects(&item, 1), 1);
    EXPECT_EQ(item.GetInt(66), 1);
    item.SetInt(66, (1 << 16) | (1 << 18));
    EXPECT_EQ(ApplySaleItemEffects(&item, 0), 1);
    EXPECT_EQ(item.GetInt(66), (1 << 16) | (1 << 18));
    EXPECT_EQ(ApplySaleItemEffects(nullptr, 0), 0);
}
}  // namespace
