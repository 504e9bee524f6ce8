// Talisman and enchant-book growth: the grade values, the upgrade's refusals, growth to the
// maximum, book promotion, the rate limit and the reset's price.
#include <gtest/gtest.h>

#include <string>

#include "formula_para_guard.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "roll_texts.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/functions/forge/KVFunc_FaBao.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using kvtest::TableRow;

constexpr int kGrowMaterial = 430500;  // gives 1000000 experience

std::string GrowMaterialRows()
{
    return TableRow(3, {{0, std::to_string(kGrowMaterial)}, {1, "1000000"}}) + TableRow(3, {{0, "430501"}, {1, "5"}});
}

class FaBaoGrowthTest : public testing::Test
{
protected:
    FaBaoGrowthTest()
    {
        CORE_Init();
        plat::SetTime(1800000000);
        gFormulaParaSet.FaHunProtect.FaHunProtectTime = 0;
        // The compound work panel opens with the forge item in the special bag.
        gFormulaParaSet.ItemForgeExcelID = 440900;
        m_world.ItemAt(m_player, 440900, 2, 0, 0);
    }
    // The upgraded item in column 0 and six materials of the ID in columns 1-6 of panel 31.
    CKVItem* Fill(int excelID, DWORD exp, int material = kGrowMaterial, int materials = 6)
    {
        CKVItem* item = m_world.ItemAt(m_player, excelID, 31, 0, 0);
        item->SetCurrentExp(exp);
        for (int col = 1; col <= materials; ++col) m_world.ItemAt(m_player, material, 31, col, 0);
        return item;
    }
    int Materials() const { return m_player->GetItemPanel(31)->ChildCount() - 1; }
    int Upgrade(WORD& code) { return FaBaoShengJi(m_player, code); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_params;
    plat::TestClock m_clock;
    kvtest::ScopedTableLoad<CScrollCPTable> m_materials{g_ScrollCPTable, GrowMaterialRows()};
    kvtest::ScopedTableLoad<CFaBaoExpTable> m_exp{g_FaBaoExpTable,
                                                  TableRow(4, {{0, "1"}, {1, "590071"}, {2, "3000000"}, {3, "100"}})};
    kvtest::ScopedTableLoad<CItemAttribTable> m_gems{g_GemTable, kvtest::FreeItemRows({431692, 431755})};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_items;
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST(FaBaoGrade, GroupsOfEightThenTheTopTen)
{
    struct SCase
    {
        int id;
        int value;
    };
    for (const SCase& c : {SCase{590071, 150}, SCase{590078, 1200}, SCase{590079, 150}, SCase{590150, 1200},
                           SCase{590151, 1900}, SCase{590160, 1900}, SCase{590070, 0}, SCase{590161, 0}})
        EXPECT_EQ(FaBaoDengJi(c.id), c.value) << c.id;
}

TEST_F(FaBaoGrowthTest, RefusalsChangeNothing)
{
    WORD code = 0;
    Fill(590071, 0, kGrowMaterial, 5);
    EXPECT_EQ(Upgrade(code), 0);
    EXPECT_EQ(code, 10);
    EXPECT_EQ(Materials(), 5);

    // The sixth material does not qualify.
    m_world.ItemAt(m_player, 430999, 31, 6, 0);
    EXPECT_EQ(Upgrade(code), 0);
    EXPECT_EQ(code, 0xFFFF);
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"某个升级材料不符合要求!!");
    EXPECT_EQ(Materials(), 6);
}

TEST_F(FaBaoGrowthTest, NothingToUpgradeAndNoTables)
{
    WORD code = 0;
    for (int col = 1; col <= 6; ++col) m_world.ItemAt(m_player, kGrowMaterial, 31, col, 0);
    EXPECT_EQ(Upgrade(code), 0);
    EXPECT_EQ(code, 0xFFFF);
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"没有可以升级的道具!!");
    m_world.ItemAt(m_player, 590071, 31, 0, 0);
    g_FaBaoExpTable.Reset();
    EXPECT_EQ(Upgrade(code), 0);
    EXPECT_EQ(code, 29);
}

TEST_F(FaBaoGrowthTest, ATalismanStopsAtItsMaximum)
{
    WORD code = 0;
    CKVItem* talisman = Fill(590071, 0);
    EXPECT_EQ(Upgrade(code), 1);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(talisman->GetCurrentExp(), 3000000u);  // 6000000 capped at the table's maximum
    EXPECT_EQ(Materials(), 0);

    for (int col = 1; col <= 6; ++col) m_world.ItemAt(m_player, kGrowMaterial, 31, col, 0);
    EXPECT_EQ(Upgrade(code), 0);
    EXPECT_EQ(code, 0xFFFF);
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"已经达到最大的经验值!!");
    EXPECT_EQ(Materials(), 6);
}

TEST_F(FaBaoGrowthTest, TheLastBookGrowsWithoutPromotion)
{
    WORD code = 0;
    CKVItem* book = Fill(431749, 89000000);
    EXPECT_EQ(Upgrade(code), 1);
    EXPECT_EQ(book->GetCurrentExp(), 95000000u);
    EXPECT_TRUE(m_world.Holds(book));
}

TEST_F(FaBaoGrowthTest, ABookAtItsMaximumBecomesTheNextBook)
{
    struct SCase
    {
        int book;
        DWORD exp;
        int next;
    };
    for (const SCase& c : {SCase{431610, 2000000, 431692}, SCase{431706, 29000000, 431755}})
    {
        SCOPED_TRACE(c.book);
        WORD code = 0;
        Fill(c.book, c.exp);
        EXPECT_EQ(Upgrade(code), 1);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(m_player->GetItemPanel(31)->ChildCount(), 0);
        EXPECT_NE(m_player->GetItemByExcelID(static_cast<DWORD>(c.next)), nullptr);
    }
}

TEST_F(FaBaoGrowthTest, ABookWithoutANextBookKeepsEverything)
{
    WORD code = 0;
    CKVItem* book = Fill(431580, 2400000);  // its next book, 431697, has no table row
    EXPECT_EQ(Upgrade(code), 0);
    EXPECT_EQ(book->GetCurrentExp(), 2400000u);
    EXPECT_EQ(Materials(), 6);
}

TEST_F(FaBaoGrowthTest, UpgradingTooFastDisconnects)
{
    gFormulaParaSet.FaHunProtect.FaHunProtectTime = 5;
    WORD code = 0;
    CKVItem* talisman = Fill(590071, 0, 430501);
    EXPECT_EQ(Upgrade(code), 1);
    for (int col = 1; col <= 6; ++col) m_world.ItemAt(m_player, 430501, 31, col, 0);
    plat::SetTime(1800000004);
    code = 77;
    EXPECT_EQ(Upgrade(code), 0);
    EXPECT_EQ(code, 77);
    EXPECT_EQ(talisman->GetCurrentExp(), 30u);
    EXPECT_EQ(Materials(), 6);
    ASSERT_EQ(m_host.SentWords(1067).size(), 1u);
    EXPECT_EQ(m_host.SentWords(1067)[0], std::vector<int>{14});

    plat::SetTime(1800000005);
    EXPECT_EQ(Upgrade(code), 1);
    EXPECT_EQ(talisman->GetCurrentExp(), 60u);
}

TEST_F(FaBaoGrowthTest, TheResetCostsTheGradeTimesTheSoulPrice)
{
    kvtest::ScopedTableLoad<CItemAttribTable> equip{g_EquipTable, kvtest::FreeItemRows({590072})};
    gFormulaParaSet.MagicSoul.LgcMagicSoul = 3;
    CKVItem* old = m_world.ItemAt(m_player, 590072, 12, 0, 0);  // grade value 300: 30 x 3 points
    EXPECT_EQ(Is_FaBaoChongZhi(m_player), 1);
    m_player->SetPoint(89);
    EXPECT_EQ(FaBaoChongZhi(m_player), 0);
    EXPECT_TRUE(m_world.Holds(old));

    m_player->SetPoint(100);
    EXPECT_EQ(FaBaoChongZhi(m_player), 1);
    EXPECT_EQ(m_player->GetCurrentPoint(), 10);
    EXPECT_EQ(m_player->GetPointChargeFlag(), 1);
    EXPECT_EQ(m_player->GetItemPanel(12)->ChildCount(), 1);
    EXPECT_FALSE(m_world.Holds(old));
    ASSERT_EQ(m_host.PacksOf(13701).size(), 1u);
    EXPECT_EQ(m_host.SentWords(1029).size(), 1u);

    m_world.ItemAt(m_player, 590072, 12, 2, 0);
    EXPECT_EQ(Is_FaBaoChongZhi(m_player), 0);  // two items
}
}  // namespace
