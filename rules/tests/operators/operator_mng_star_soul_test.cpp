// Star souls: the augury's checks in order, its draws and level roll, merging in the augury
// window and the plate bonus removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "roll_texts.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/table_load.h"
#include "testing/rules/rand_seed.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::TableRow;

constexpr int kStarMission = 20180917;

std::string StarRows()
{
    // One line: 1200001 (level 1) -> 1200101 (2) -> 1200201 (3); column 5 what a soul gives.
    return TableRow(6, {{0, "1200001"}, {1, "1"}, {2, "100"}, {3, "1200101"}, {5, "5"}}) +
           TableRow(6, {{0, "1200101"}, {1, "2"}, {2, "200"}, {3, "1200201"}, {5, "10"}}) +
           TableRow(6, {{0, "1200201"}, {1, "3"}, {2, "300"}, {3, "-1"}, {5, "20"}});
}

class StarSoulTest : public testing::Test
{
protected:
    StarSoulTest()
    {
        CORE_Init();
        auto& p = gFormulaParaSet;
        p.XingChenOpen.XingChenOpen = 1;
        for (int i = 0; i < 5; ++i)
        {
            p.AuguryMoney[i] = 100;
            p.AuguryExp[i] = 10;
            p.AuguryProbability[i] = 10000;
        }
        const int thresholds[6] = {100, 50, 0, 0, 0, 0};
        for (int i = 0; i < 6; ++i) p.XingHunCreatePro_1[i] = thresholds[i];
        p.WhiteRandItem[0] = 1200001;
        p.WhiteRandItem[1] = 1200101;
        p.BlueRandItem[0] = 1200101;
        p.BlueRandItem[1] = 1200201;
        p.BlueRandItem[2] = 1200001;
        p.MaxRandItem = 2;
        p.MaxXingHunLevel = 3;
        for (int& id : p.ExpStarExecelId) id = -1;
        m_player->SetInt(156, 1000);
    }
    CKVItem* StarAt(int excelID, int panel, int x, int y, int grade, DWORD exp)
    {
        CKVItem* soul = m_world.ItemAt(m_player, excelID, panel, x, y);
        soul->SetInt(18, grade);
        SKVXingHunInfo info;
        info.dwValue[0] = exp;
        info.dwValue[1] = 0;
        soul->SetXingHunInfo(info);
        return soul;
    }
    int Augury(WORD level) { return m_mng->XingHunAugury(m_player, level, 0, 0, nullptr, 0); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_params;
    kvtest::ScopedTableLoad<CXingHunUpdateTable> m_stars{g_XingHunUpdateTable, StarRows()};
    kvtest::ScopedTableLoad<CItemAttribTable> m_equip{g_EquipTable, kvtest::FreeItemRows({1200001, 1200101, 1200201})};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVItemMng m_items;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(StarSoulTest, TheAuguryChecksInOrder)
{
    EXPECT_EQ(m_mng->XingHunAugury(nullptr, 0, 0, 0, nullptr, 0), -1);
    gFormulaParaSet.XingChenOpen.XingChenOpen = 0;
    EXPECT_EQ(Augury(0), 0);
    gFormulaParaSet.XingChenOpen.XingChenOpen = 1;
    EXPECT_EQ(Augury(5), 0);
    EXPECT_TRUE(m_host.clientPacks.empty());

    EXPECT_EQ(Augury(1), 0);  // above the player's augury level 0
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"占卜等级不一致，请重新占卜！");
    EXPECT_EQ(m_host.PacksOf(13280).size(), 1u);

    m_player->SetInt(156, 99);
    EXPECT_EQ(Augury(0), 0);
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"占卜资金不足!");
    m_player->SetInt(156, 100);
    EXPECT_EQ(Augury(0), 0);  // no augury experience
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"占卜道具不足!");
    EXPECT_EQ(m_player->GetInt(156), 100);

    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) m_world.ItemAt(m_player, 1200001, 49, x, y);
    const size_t texts = kvtest::RollTexts(m_host).size();
    EXPECT_EQ(Augury(0), 0);  // no free cell: silent
    EXPECT_EQ(kvtest::RollTexts(m_host).size(), texts);
}

TEST_F(StarSoulTest, AnAuguryDrawsGradeAndSoulAndPaysOnlyForAPlacedSoul)
{
    ASSERT_EQ(AddMission(m_player, kStarMission, 0, 0, 25, 0), 1);
    // r = 40: the thresholds 100 and 50 hold, 0 does not: grade 1; the second of its first two.
    ASSERT_TRUE(kvtest::SeedNextDraws(1, 101, 40, 1, 2, 2));
    EXPECT_EQ(Augury(0), 1);
    const CKVItem* soul = m_mng->GetItemByPanelPos(m_player, 49, 0, 0);
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->GetInt(3), 1200201);
    EXPECT_EQ(m_player->GetInt(156), 900);
    EXPECT_EQ(GetPersonMissionValue(m_player, kStarMission, 0), 15);
    EXPECT_EQ(m_player->GetAuguryLevel(), 1);  // a chance of 10000 always rises
    EXPECT_EQ(m_player->GetShoppingScore(), 1);
    EXPECT_EQ(m_player->GetAuguryNum(), 1);
    EXPECT_EQ(kvtest::RollTexts(m_host).back(), u"占卜成功！");
    EXPECT_EQ(m_host.PacksOf(13278).size(), 1u);

    // At level 1 with a chance of 0 the level falls back to 0.
    gFormulaParaSet.AuguryProbability[1] = 0;
    for (int i = 0; i < 6; ++i) gFormulaParaSet.XingHunCreatePro_2[i] = i == 0 ? 100 : 0;
    EXPECT_EQ(Augury(1), 1);
    EXPECT_EQ(m_player->GetAuguryLevel(), 0);
}

TEST_F(StarSoulTest, MergingLosesExperienceBeyondTheHighestLevel)
{
    CKVItem* target = StarAt(1200001, 50, 0, 0, 2, 0);
    StarAt(1200001, 49, 0, 0, 2, 150);
    StarAt(1200001, 49, 1, 0, 2, 150);
    CKVItem* plain = StarAt(1200001, 49, 2, 0, 1, 999);  // grade 1 takes no part
    EXPECT_EQ(m_mng->XingHunUpdateLevel(m_player, 49, 0, 0, nullptr, 0), 1);
    EXPECT_EQ(target->GetInt(3), 1200201);
    SKVXingHunInfo info;
    target->GetXingHunInfo(info);
    EXPECT_EQ(info.dwValue[0], 0u);  // 310 - 100 - 200 leaves 10, lost at level 3
    EXPECT_EQ(m_player->GetItemPanel(49)->ChildCount(), 1);
    EXPECT_TRUE(m_world.Holds(plain));
    ASSERT_EQ(m_host.PacksOf(13281).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13281)[0].p1, 1);

    // At the highest level the augury window answers 3.
    target->SetInt(18, 2);
    EXPECT_EQ(m_mng->XingHunUpdateLevel(m_player, 49, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(m_host.PacksOf(13281).back().p1, 3);
    EXPECT_EQ(m_mng->XingHunUpdateLevel(m_player, 44, 0, 0, nullptr, 0), 1);  // any other panel
}

TEST_F(StarSoulTest, APlateLosesItsBonusOnlyFromFive)
{
    CKVItem* leaving = StarAt(1200101, 1, 0, 0, 2, 0);
    EXPECT_EQ(m_mng->UninstallXingPanEffect(nullptr, leaving, 40), -1);
    EXPECT_EQ(m_mng->UninstallXingPanEffect(m_player, leaving, 39), -3);
    for (int i = 0; i < 3; ++i) StarAt(1200101, 40, i, 0, 2, 0);
    EXPECT_EQ(m_mng->UninstallXingPanEffect(m_player, leaving, 40), 1);  // three remain
    CKVItem* unknown = StarAt(1200005, 40, 0, 1, 2, 0);
    EXPECT_EQ(m_mng->UninstallXingPanEffect(m_player, leaving, 40), 0);  // a soul without a row
    unknown->SetInt(3, 1200001);
    EXPECT_EQ(m_mng->UninstallXingPanEffect(m_player, leaving, 40), 1);
}
}  // namespace
