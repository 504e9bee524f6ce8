// Store boxes and bags: the box and key look-ups, the checks of an opening request and the
// two ways a bag gives its contents.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/records/StoreBoxRecords.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "roll_texts.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/KVCore.h"
#include "rules/functions/items/KVFunc_ItemGive.h"
#include "rules/functions/items/KVFunc_StoreBox.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::TableRow;

constexpr int kBoxA = 440100;
constexpr int kBoxB = 440101;
constexpr int kKeyA = 440200;
constexpr int kKeyAny = 440201;
constexpr int kKeyAny2 = 440202;

std::string BoxRows()
{
    return TableRow(3, {{0, std::to_string(kBoxA)}, {1, "1"}, {2, "0"}}) +
           TableRow(3, {{0, std::to_string(kBoxB)}, {1, "2"}, {2, "1"}});
}

std::string KeyRows(bool universal)
{
    std::string rows = TableRow(3, {{0, "0"}, {1, std::to_string(kKeyA)}, {2, std::to_string(kBoxA)}});
    if (universal)
        rows += TableRow(3, {{0, "1"}, {1, std::to_string(kKeyAny)}, {2, "0"}}) +
                TableRow(3, {{0, "1"}, {1, std::to_string(kKeyAny2)}, {2, "0"}});
    return rows;
}

class StoreBoxTest : public testing::Test
{
protected:
    StoreBoxTest() { CORE_Init(); }
    CTOS_CStoreBox Request(CKVItem* box, CKVItem* key, WORD boxRow, WORD keyRow)
    {
        CTOS_CStoreBox request;
        request.dwValue[0] = static_cast<DWORD>(box->GetInt(3));
        request.dwValue[1] = static_cast<DWORD>(box->ID());
        request.dwValue[2] = 1;
        request.dwValue[3] = static_cast<DWORD>(key->GetInt(3));
        request.dwValue[4] = static_cast<DWORD>(key->ID());
        request.wValue[0] = 1;
        request.wValue[1] = boxRow;
        request.wValue[2] = keyRow;
        request.wValue[3] = 1;
        request.wValue[4] = 1;
        return request;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::ScopedTableLoad<CStoreBoxExc> m_boxes{g_StoreBoxExc, BoxRows()};
    kvtest::ScopedTableLoad<CStoreKeyBoxExc> m_keys{g_StoreKeyBoxExc, KeyRows(true), kvtest::TABLE_TEXT};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_items;
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(StoreBoxTest, BoxLookups)
{
    EXPECT_EQ(GetStoreBoxMaxLine(), 2);
    DWORD level = 7, box = 7, bind = 7;
    WORD row = 7;
    EXPECT_TRUE(GetStoreBoxIdByLine(level, box, 1));
    EXPECT_EQ(box, static_cast<DWORD>(kBoxB));
    EXPECT_EQ(level, 2u);
    EXPECT_FALSE(GetStoreBoxIdByLine(level, box, 2));
    EXPECT_TRUE(GetStoreBoxPropById(kBoxB, level, bind, row));
    EXPECT_EQ(level, 2u);
    EXPECT_EQ(bind, 1u);
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(GetStoreBoxPropById(12345, level, bind, row));
    EXPECT_EQ(level, 0u);
    EXPECT_EQ(bind, 0u);
    EXPECT_EQ(row, 0);
}

TEST_F(StoreBoxTest, KeyLookups)
{
    DWORD id = 9, key = 9, uni1 = 9, uni2 = 9;
    WORD row = 9, uniRow1 = 9, uniRow2 = 9;
    EXPECT_TRUE(GetKeyOrStoreBoxByItemId(kBoxA, id, key, uni1, uni2, row, uniRow1, uniRow2));
    EXPECT_EQ(id, static_cast<DWORD>(kBoxA));
    EXPECT_EQ(key, static_cast<DWORD>(kKeyA));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(uni1, static_cast<DWORD>(kKeyAny));
    EXPECT_EQ(uniRow1, 1);
    EXPECT_EQ(uni2, static_cast<DWORD>(kKeyAny2));
    EXPECT_EQ(uniRow2, 2);

    DWORD box = 5, found = 5;
    EXPECT_TRUE(GetStoreBoxAndKeyByLv(2, box, found));
    EXPECT_EQ(box, static_cast<DWORD>(kBoxB));
    EXPECT_EQ(found, static_cast<DWORD>(kKeyAny));
}

TEST(StoreBoxKeys, OneUniversalKeyLeavesTheSecondAlone)
{
    kvtest::ScopedTableLoad<CStoreKeyBoxExc> keys{
        g_StoreKeyBoxExc, KeyRows(false) + TableRow(3, {{0, "1"}, {1, std::to_string(kKeyAny)}, {2, "0"}}),
        kvtest::TABLE_TEXT};
    DWORD id = 9, key = 9, uni1 = 9, uni2 = 9;
    WORD row = 9, uniRow1 = 9, uniRow2 = 9;
    EXPECT_TRUE(GetKeyOrStoreBoxByItemId(kBoxB, id, key, uni1, uni2, row, uniRow1, uniRow2));
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(uni1, static_cast<DWORD>(kKeyAny));
    EXPECT_EQ(uni2, 9u);
    EXPECT_EQ(uniRow2, 9);
}

TEST(StoreBoxKeys, NoUniversalKeyAnswersFalse)
{
    kvtest::ScopedTableLoad<CStoreBoxExc> boxes{g_StoreBoxExc, BoxRows()};
    kvtest::ScopedTableLoad<CStoreKeyBoxExc> keys{g_StoreKeyBoxExc, KeyRows(false), kvtest::TABLE_TEXT};
    DWORD box = 0, key = 0;
    EXPECT_FALSE(GetStoreBoxAndKeyByLv(1, box, key));
    EXPECT_EQ(box, static_cast<DWORD>(kBoxA));
    EXPECT_EQ(key, static_cast<DWORD>(kKeyA));
}

TEST_F(StoreBoxTest, BagsAndItems)
{
    EXPECT_TRUE(IsHaveBag(1));
    EXPECT_TRUE(IsHaveBag(32));
    EXPECT_FALSE(IsHaveBag(2));
    CKVItem* item = m_world.ItemAt(m_player, kBoxA, 32, 0, 0);
    WORD code = 0;
    EXPECT_FALSE(IsHaveItem(m_player, item->ID(), 32, code));
    EXPECT_EQ(code, 6);
    CKVPlayer::SFunctionalItem bag;
    bag.nExcelID = 440017;
    m_player->AddFunctionalItem(bag);
    EXPECT_TRUE(IsHaveItem(m_player, item->ID(), 32, code));
    EXPECT_FALSE(IsHaveItem(m_player, item->ID(), 1, code));
    EXPECT_EQ(code, 7);
    EXPECT_TRUE(IsHavePack(m_player, 32));
    EXPECT_TRUE(IsHavePack(m_player, 20));
    EXPECT_FALSE(IsHavePack(m_player, 16));
}

TEST_F(StoreBoxTest, OpeningChecksInOrder)
{
    CKVItem* box = m_world.ItemAt(m_player, kBoxA, 1, 0, 0);
    CKVItem* key = m_world.ItemAt(m_player, kKeyA, 1, 1, 0);
    CKVItem* anyKey = m_world.ItemAt(m_player, kKeyAny, 1, 2, 0);
    CKVItem* otherBox = m_world.ItemAt(m_player, kBoxB, 1, 3, 0);
    WORD code = 0;
    CTOS_CStoreBox request = Request(box, key, 0, 0);
    EXPECT_TRUE(IsCanOpenStoreBox(m_player, &request, code));
    EXPECT_FALSE(IsCanOpenStoreBox(nullptr, &request, code));
    EXPECT_EQ(code, 5);

    // The key of box A does not open box B, whichever row the request names.
    request = Request(otherBox, key, 1, 0);
    EXPECT_FALSE(IsCanOpenStoreBox(m_player, &request, code));
    EXPECT_EQ(code, 9);
    // A universal key opens it; a wrong box row alone does not refuse.
    request = Request(otherBox, anyKey, 0, 1);
    EXPECT_TRUE(IsCanOpenStoreBox(m_player, &request, code));
    EXPECT_EQ(code, 8);
    // Naming the universal key row with another key item is refused.
    request = Request(otherBox, key, 1, 1);
    EXPECT_FALSE(IsCanOpenStoreBox(m_player, &request, code));
    EXPECT_EQ(code, 9);
    // The box item must be the box the request names.
    request = Request(box, key, 0, 0);
    request.dwValue[0] = kBoxB;
    EXPECT_FALSE(IsCanOpenStoreBox(m_player, &request, code));
    EXPECT_EQ(code, 8);
    // A key that is not in the named panel.
    request = Request(box, key, 0, 0);
    request.wValue[4] = 16;
    EXPECT_FALSE(IsCanOpenStoreBox(m_player, &request, code));
    EXPECT_EQ(code, 6);
    // The target must be a bag; the code stays.
    request = Request(box, key, 0, 0);
    request.wValue[0] = 2;
    code = 0;
    EXPECT_FALSE(IsCanOpenStoreBox(m_player, &request, code));
    EXPECT_EQ(code, 9);
}

TEST(StoreBoxGift, PromotionGiftRows)
{
    kvtest::ScopedTableLoad<CPromotionGiftSysData> gifts{
        g_PromotionGiftSysData, TableRow(15, {{0, "7"}, {4, "100"}, {5, "200"}, {6, "440300"}})};
    int values[14];
    for (int& v : values) v = 55;
    EXPECT_EQ(GetPromotionGiftSysData(-1, values), 0);
    EXPECT_EQ(GetPromotionGiftSysData(8, values), 0);
    EXPECT_EQ(values[0], 55);
    EXPECT_EQ(GetPromotionGiftSysData(7, values), 1);
    EXPECT_EQ(values[3], 100);
    EXPECT_EQ(values[4], 200);
    EXPECT_EQ(values[5], 440300);
}

class AwardBagTest : public StoreBoxTest
{
protected:
    kvtest::ScopedTableLoad<CItemAttribTable> m_itemRows{g_ItemTable, kvtest::FreeItemRows({440300, 440301})};
};

TEST_F(AwardBagTest, AFixedBagGivesAllOrNothing)
{
    EXPECT_EQ(GiveAwardBag(nullptr, 1), -1);
    {
        kvtest::ScopedTableLoad<CGetAwardBagTable> bags{
            g_GetAwardBagTable, TableRow(21, {{0, "9"}, {1, "440300"}, {2, "0"}, {3, "440301"}, {4, "0"}})};
        EXPECT_EQ(GiveAwardBag(m_player, 9), 0);  // every count 0
        EXPECT_TRUE(m_host.PacksOf(13372).empty());
    }
    kvtest::ScopedTableLoad<CGetAwardBagTable> bags{
        g_GetAwardBagTable, TableRow(21, {{0, "9"}, {1, "440300"}, {2, "1"}, {3, "440301"}, {4, "2"}})};
    EXPECT_EQ(GiveAwardBag(m_player, 9), 1);
    EXPECT_NE(m_player->GetItemByExcelID(440300), nullptr);
    EXPECT_NE(m_player->GetItemByExcelID(440301), nullptr);
}

TEST_F(AwardBagTest, AWeightedBagDrawsByWeight)
{
    kvtest::ScopedTableLoad<CExceltexttableBoxdiaoluo> drops{
        g_ExceltexttableBoxdiaoluo, TableRow(5, {{0, "1"}, {1, "9"}, {2, "440300"}, {3, "1"}, {4, "3"}}) +
                                        TableRow(5, {{0, "2"}, {1, "9"}, {2, "440301"}, {3, "1"}, {4, "1"}})};
    EXPECT_EQ(BoxOpenDiaoluo(m_player, 8), 0);
    // rand % 4: 0, 1 and 2 give the first row, 3 the second.
    for (int r = 0; r < 4; ++r)
    {
        kvtest::SeedNextRand(r);
        EXPECT_EQ(BoxOpenDiaoluo(m_player, 9), 1);
    }
    EXPECT_EQ(GetItemNumByExcelID(440300, m_player, 0), 3);
    EXPECT_EQ(GetItemNumByExcelID(440301, m_player, 0), 1);
}
}  // namespace
