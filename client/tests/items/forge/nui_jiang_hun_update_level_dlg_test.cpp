#include "client/items/forge/NUIJiangHunUpdateLevelDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/support/upgrade_windows_fixture.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/SkillTables.h"
#include "testing/base/table_load.h"
#include "testing/rules/sub_effect_table.h"

namespace
{
constexpr uint32_t kSoulID = 7300001;
constexpr uint32_t kFirstMaterial = 423495;  // position 0; 423502 is position 7

class JiangHunWindow : public upgradetest::UpgradeFixture
{
protected:
    void SetUp() override
    {
        UpgradeFixture::SetUp();
        LoadTexts({56329}, {{101, u"Atk"}, {102, u"pts"}});
        kvtest::LayoutWriter writer;
        upgradetest::AddIdLayout(writer, "NUI_JiangHunUpdateLevel", 102, {{1, 1}, {3, 1}, {81, 12}, {84, 12}});
        BuildUI(writer);
        ASSERT_EQ(m_dlg.Create(), 1);
        m_dlg.ShowWindow(1);
    }
    // The soul in slot 0 with its eight counts; position 0 carries effect 5 of level 3.
    SPDItem* AddSoul(const std::vector<int>& counts)
    {
        SPDItem* soul = Add(51, 0, kSoulID, 1, 22);
        SKVJiangHunInfo info;
        for (size_t i = 0; i < counts.size(); ++i) info.nValue[i] = counts[i];
        soul->SetJiangHunInfo(info);
        soul->m_nEffectID[0] = 5;
        soul->m_nEffectLevel[0] = 3;
        return soul;
    }

    // Material rows: (row id, material, step, cost).
    kvtest::ScopedTableLoad<CJiangHunUpdateLevelDataTable> m_steps{
        g_JiangHunUpdateLevelDataTable, "1\t423495\t1\t4\n2\t423495\t2\t6\n3\t423502\t3\t9\n4\t423502\t1\t2\n",
        kvtest::ScopedTableLoad<CJiangHunUpdateLevelDataTable>::TEXT};
    kvtest::ScopedTableLoad<CEffectTooltipsTable> m_tips{g_EffectTooltipsTable, "5\t102\t101\t0\t0\t1\n"};
    kvtest::ScopedSubEffectTable m_sub{"5\t-1\t0\t0\t0\t0\n"};
    CNUIJiangHunUpdateLevelDlg m_dlg;
};

// The labels: count of the material's position, the step's cost and the attribute line; with
// a cell empty they go back to their captions.
TEST_F(JiangHunWindow, InformationOfThePosition)
{
    AddSoul({1, 0, 0, 0, 0, 0, 0, 0});
    Add(51, 1, kFirstMaterial, 5);
    m_dlg.RefreshInfo();
    EXPECT_EQ(Caption(m_dlg, 78), u"强化次数:1");
    EXPECT_EQ(Caption(m_dlg, 77), u"消耗数量:6");
    EXPECT_EQ(Caption(m_dlg, 100), u"附加效果:Atk +3 pts");
    EXPECT_EQ(Caption(m_dlg, 101), u"5");
    EXPECT_EQ(m_dlg.GetCost(), 6);

    m_data->TakeupPDItem(m_data->GetPDItem(51, 1, 0), 0);
    m_dlg.RefreshInfo();
    EXPECT_EQ(Caption(m_dlg, 78), u"强化次数:");
    EXPECT_EQ(Caption(m_dlg, 77), u"消耗数量:");
    EXPECT_EQ(Caption(m_dlg, 100), u"");
    EXPECT_EQ(Caption(m_dlg, 101), u"");
}

// The balance rule: no position may run two counts ahead of another.
TEST_F(JiangHunWindow, BalanceRule)
{
    AddSoul({2, 2, 2, 2, 2, 2, 2, 3});
    SPDItem* material = Add(51, 1, 423502, 20);
    Click(m_dlg, 3);
    EXPECT_EQ(BallTexts().back(), u"将魂属性不符合升级条件");
    EXPECT_TRUE(SentIds().empty());
    material->m_dwExcelID = kFirstMaterial;  // position 0, step 3: no row costs 0
    Click(m_dlg, 3);
    EXPECT_EQ(SentIds(), std::vector<WORD>{18143});
}

// A material of no position, and too few pieces, send nothing; the labels keep their texts.
TEST_F(JiangHunWindow, RefusedSteps)
{
    AddSoul({0, 0, 0, 0, 0, 0, 0, 0});
    SPDItem* material = Add(51, 1, kFirstMaterial, 3);
    m_dlg.RefreshInfo();
    Click(m_dlg, 3);
    EXPECT_EQ(BallTexts().back(), u"将魂材料数量不足");
    material->m_nContain = 4;
    Click(m_dlg, 3);
    EXPECT_EQ(SentIds(), std::vector<WORD>{18143});

    material->m_dwExcelID = 423600;
    m_dlg.RefreshInfo();
    Click(m_dlg, 3);
    EXPECT_EQ(BallTexts().back(), u"没有放入待强化的装备");
    EXPECT_EQ(Caption(m_dlg, 77), u"消耗数量:4");
    EXPECT_EQ(Caption(m_dlg, 78), u"强化次数:0");
    EXPECT_TRUE(SentIds().empty());

    m_data->TakeupPDItem(m_data->GetPDItem(51, 0, 0), 0);
    Click(m_dlg, 3);  // no soul: nothing at all
    EXPECT_EQ(BallTexts().back(), u"没有放入待强化的装备");
    EXPECT_EQ(BallTexts().size(), 2u);
}

// Notice 13259 shows its text and refreshes the window.
TEST_F(JiangHunWindow, LevelNoticeRefreshes)
{
    SPDItem* soul = AddSoul({0, 0, 0, 0, 0, 0, 0, 0});
    Add(51, 1, kFirstMaterial, 3);
    m_dlg.RefreshInfo();
    SKVJiangHunInfo info;
    info.nValue[0] = 1;
    soul->SetJiangHunInfo(info);
    m_data->OnMsgFormServer(13259, 0, 0, 0, nullptr, 0, nullptr);
    EXPECT_EQ(BallTexts().back(), u"强化除成功");
    EXPECT_EQ(Caption(m_dlg, 78), u"强化次数:1");
}

// A dead player's click on a cell shows the text and moves nothing.
TEST_F(JiangHunWindow, DeadPlayerCannotMoveItems)
{
    Add(0, 0, kFirstMaterial, 1);
    m_me.SetLogic(8);
    Click(m_dlg, 84);
    EXPECT_EQ(BallTexts().back(), u" 您已经死亡，暂时不能进行操作！");
    EXPECT_EQ(m_data->GetPDItem(51, 1, 0), nullptr);
    m_me.SetLogic(0);
    Click(m_dlg, 84);
    EXPECT_NE(m_data->GetPDItem(51, 1, 0), nullptr);
}
}  // namespace
