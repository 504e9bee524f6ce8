// Wings upgraded by their table row and general souls raised one position at a time.
#include <gtest/gtest.h>

#include <string>

#include "formula_para_guard.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "roll_texts.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/functions/forge/KVFunc_ChiBang.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::TableRow;

constexpr int kWing = 7200001;
constexpr int kWingProduct = 7200002;
constexpr int kWingStuff = 420100;

class ChiBangTest : public testing::Test
{
protected:
    ChiBangTest()
    {
        CORE_Init();
        gFormulaParaSet.JiangHun.JiangHunSwitch = 1;
        gFormulaParaSet.JiangHun.JiangHunMaxLevel = 5;
        // The compound work panel opens with the forge item in the special bag.
        gFormulaParaSet.ItemForgeExcelID = 440900;
        m_world.ItemAt(m_player, 440900, 2, 0, 0);
    }
    CKVItem* Soul(std::initializer_list<int> levels)
    {
        CKVItem* soul = m_world.ItemAt(m_player, 7300001, 51, 0, 0);
        SKVJiangHunInfo info;
        int i = 0;
        for (int level : levels) info.nValue[i++] = level;
        soul->SetJiangHunInfo(info);
        return soul;
    }
    CKVItem* Material(int excelID, int count)
    {
        CKVItem* material = m_world.ItemAt(m_player, excelID, 51, 1, 0);
        material->SetInt(97, count);
        return material;
    }
    int Raise()
    {
        WORD code = 0x1234;
        const int result = JiangHunUpdateLevel(m_player, code);
        EXPECT_EQ(code, 0x1234);
        return result;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_params;
    kvtest::ScopedTableLoad<CExcelChiBangUpGrade> m_wings{g_ExcelChiBangUpGrade,
                                                          TableRow(11, {{0, "1"},
                                                                        {1, std::to_string(kWing)},
                                                                        {2, std::to_string(kWingProduct)},
                                                                        {3, std::to_string(kWingStuff)},
                                                                        {4, "3"},
                                                                        {5, "-1"},
                                                                        {6, "-1"},
                                                                        {7, "-1"},
                                                                        {8, "-1"},
                                                                        {9, "-1"},
                                                                        {10, "-1"}})};
    kvtest::ScopedTableLoad<CItemAttribTable> m_equip{g_EquipTable, kvtest::FreeItemRows({kWingProduct})};
    kvtest::ScopedTableLoad<CItemAttribTable> m_stuff{g_StuffTable, kvtest::FreeItemRows({kWingStuff})};
    kvtest::ScopedTableLoad<CJiangHunUpdateLevelDataTable> m_levels{
        g_JiangHunUpdateLevelDataTable,
        TableRow(8, {{0, "1"}, {1, "423502"}, {2, "3"}, {3, "2"}, {4, "5"}, {5, "0"}, {6, "0"}, {7, "0"}}),
        kvtest::TABLE_TEXT};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_items;
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(ChiBangTest, AWingNeedsAllItsMaterialsFirst)
{
    CKVItem* wing = m_world.ItemAt(m_player, kWing, 12, 0, 0);
    EXPECT_EQ(Is_ChiBangSengjiItem(m_player), kWing);
    CKVItem* stuff = m_world.ItemAt(m_player, kWingStuff, 1, 0, 0);
    stuff->SetInt(97, 2);
    EXPECT_EQ(ChiBangSengji(m_player), -1);
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"阁下没有足够的材料。");
    EXPECT_EQ(stuff->GetInt(97), 2);
    EXPECT_TRUE(m_world.Holds(wing));

    // The empty pairs (-1, -1) need nothing.
    stuff->SetInt(97, 3);
    EXPECT_EQ(ChiBangSengji(m_player), 1);
    EXPECT_FALSE(m_world.Holds(wing));
    EXPECT_FALSE(m_world.Holds(stuff));
    ASSERT_NE(m_player->GetItemByExcelID(kWingProduct), nullptr);
    EXPECT_EQ(m_player->GetItemByExcelID(kWingProduct)->GetInt(97), 1);
}

TEST_F(ChiBangTest, OnlyASingleListedWingQualifies)
{
    EXPECT_EQ(Is_ChiBangSengjiItem(nullptr), -1);
    EXPECT_EQ(Is_ChiBangSengjiItem(m_player), -1);
    m_world.ItemAt(m_player, 7200005, 12, 0, 0);
    EXPECT_EQ(Is_ChiBangSengjiItem(m_player), -1);
    m_world.ItemAt(m_player, kWing, 12, 2, 0);
    EXPECT_EQ(Is_ChiBangSengjiItem(m_player), -1);  // two items
}

TEST(JiangHunPosition, EightMaterialsEightPositions)
{
    for (int id = 423495; id <= 423502; ++id) EXPECT_EQ(JiangHunUpdateLevelPos(id), id - 423495);
    EXPECT_EQ(JiangHunUpdateLevelPos(423494), -1);
    EXPECT_EQ(JiangHunUpdateLevelPos(423503), -1);
}

TEST_F(ChiBangTest, APositionNeverRunsAheadOfTheLowest)
{
    CKVItem* soul = Soul({3, 3, 3, 3, 3, 3, 3, 2});
    CKVItem* wrong = Material(423495, 9);  // position 0 to 4 while position 7 is 2
    EXPECT_EQ(Raise(), 0);
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"将魂属性不符合升级条件!");
    EXPECT_EQ(wrong->GetInt(97), 9);
    m_player->GetItemPanel(51)->RemoveChild(wrong->ID());

    CKVItem* right = Material(423502, 2);  // position 7 to 3: two of them, the whole stack
    EXPECT_EQ(Raise(), 1);
    SKVJiangHunInfo info;
    soul->GetJiangHunInfo(info);
    EXPECT_EQ(info.nValue[7], 3);
    EXPECT_FALSE(m_world.Holds(right));
    EXPECT_EQ(m_host.PacksOf(13259).size(), 1u);
}

TEST_F(ChiBangTest, TheRefusalsInTheirOrder)
{
    gFormulaParaSet.JiangHun.JiangHunSwitch = 0;
    EXPECT_EQ(Raise(), 0);
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"将魂升级暂时为开启!");
    gFormulaParaSet.JiangHun.JiangHunSwitch = 1;
    EXPECT_EQ(Raise(), 0);
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"没有放入待强化的装备!!");
    Soul({5, 5, 5, 5, 5, 5, 5, 5});
    CKVItem* material = Material(420001, 1);
    EXPECT_EQ(Raise(), 0);
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"放入强化材料不对!");
    material->SetInt(3, 423502);
    EXPECT_EQ(Raise(), 0);
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"将魂已经强化到最大登记!");
}

TEST_F(ChiBangTest, TooFewMaterialsAndAMissingRow)
{
    CKVItem* soul = Soul({2, 2, 2, 2, 2, 2, 2, 2});
    CKVItem* material = Material(423502, 1);
    EXPECT_EQ(Raise(), 0);
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"将魂材料数量不足!");
    EXPECT_EQ(material->GetInt(97), 1);

    // No row for level 3 of position 0: nothing needed, nothing added.
    material->SetInt(3, 423495);
    EXPECT_EQ(Raise(), 1);
    SKVJiangHunInfo info;
    soul->GetJiangHunInfo(info);
    EXPECT_EQ(info.nValue[0], 3);
    EXPECT_EQ(material->GetInt(97), 1);
}
}  // namespace
