#include "client/hud/quickbar/NUIFaceTab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/quickbar/NUISkillEx.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/quickbar/NUISuicide.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/NpcTables.h"
#include "testing/base/table_load.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
class FaceTabTest : public hudtest::HudPlayerWorld
{
protected:
    FaceTabTest() : m_savedVersion(gFormulaParaSet.g_CustomVersion)
    {
        LoadTexts({1950, 1951, 1952, 1954, 4551, 15972, 26741, 31787});
        gFormulaParaSet.g_CustomVersion = 10;
        EXPECT_EQ(1, m_core.Build(nullptr));
        m_layouts = hudtest::LoadQuickBarLayouts(m_dir.File("UIResource.dat"));
        EXPECT_EQ(m_tab.Create(), 1);
        EXPECT_EQ(m_face.Create(), 1);
    }
    ~FaceTabTest() override { gFormulaParaSet.g_CustomVersion = m_savedVersion; }

    // The player-action codes sent since the last call (command 32, its first parameter).
    static std::vector<uint32_t> Actions()
    {
        std::vector<uint32_t> codes;
        for (const auto& s : playertest::DrainSent())
            if (s.words.size() > 2 && s.words[0] == 32) codes.push_back(s.words[2]);
        return codes;
    }

    int32_t m_savedVersion;
    hudtest::AudioGuard m_audio;
    CUICore m_core;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUISkillTab m_tab;
    CNUIFaceTab m_face;
};
}  // namespace

TEST(FaceTabActions, TablesAndScrollRangeByVersion)
{
    const struct
    {
        int32_t version;
        std::vector<int> listed;
        int scrollMax;
    } cases[] = {{0, {2, 3, 4, 9}, -6},
                 {3, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13}, -1},
                 {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 1}};
    for (const auto& c : cases)
    {
        int32_t pos[CNUIFaceTab::kActions];
        EXPECT_EQ(CNUIFaceTab::FillActionPos(c.version, pos), c.scrollMax) << c.version;
        int next = 0;
        for (int s = 0; s < CNUIFaceTab::kActions; ++s)
        {
            const bool listed = next < static_cast<int>(c.listed.size()) && c.listed[next] == s;
            EXPECT_EQ(pos[s], listed ? next : -1) << c.version << " " << s;
            if (listed) ++next;
        }
    }
    const int codes[] = {190, 191, 192, 199, 194, 193, 200, 195, 208, 197, 203, 201, 202, -1, 206, -1, -1, -1};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(CNUIFaceTab::ActionCode(i), codes[i]) << i;
    EXPECT_EQ(CNUIFaceTab::ActionCode(-1), -1);
}

// Every action of panel 57 sends its code with 0xFFFFFFFF; 15 and 16 wait for a target;
// petrified players and riders are refused.
TEST_F(FaceTabTest, DoActionSendsTheTableCodes)
{
    m_world.StepDisplay(2000);
    Actions();
    for (int slot : {0, 3, 8, 14}) m_face.DoAction(slot);
    EXPECT_EQ(Actions(), (std::vector<uint32_t>{190, 199, 208, 206}));

    m_face.DoAction(15);
    EXPECT_EQ(m_checker.GetCmdSlot(1).cmd.m_dwCmdID, 32u);
    EXPECT_EQ(m_checker.GetCmdSlot(1).cmd.m_dwParam[0], 204u);
    m_face.DoAction(16);
    EXPECT_EQ(m_checker.GetCmdSlot(1).cmd.m_dwParam[0], 205u);
    CStallPrepareDlg stall;
    stall.ShowWindow(1);
    m_face.DoAction(15);
    m_face.DoAction(13);
    EXPECT_EQ(TakeBalls(), (std::vector<std::u16string>{u"T1952", u"T1954"}));
    stall.ShowWindow(0);

    m_player.SetPlayerState(11);
    m_face.DoAction(0);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T4551"});
    EXPECT_TRUE(Actions().empty());
    m_player.SetPlayerState(2);
    m_face.ClickIcon(0, 3);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T1951"});
    EXPECT_TRUE(Actions().empty());
}

// The suicide action: refused when dead or not allowed, else the tab hides and asks.
TEST_F(FaceTabTest, SuicideAsksFirst)
{
    CUIMessageBoxDlg boxes;
    CNUISuicide suicide;
    ASSERT_EQ(suicide.Create(), 1);
    m_player.SetPlayerState(1);
    m_face.AskSuicide();
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T26741"});
    m_player.SetPlayerState(0);
    m_face.ShowWindow(1);
    m_face.AskSuicide();
    EXPECT_TRUE(TakeBalls().empty());
    EXPECT_EQ(m_face.IsShown(), 0);
    m_player.Kill();
    m_face.AskSuicide();
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T15972"});
    ShowSuicideDialog();
    EXPECT_EQ(suicide.IsShown(), 1);
}

// The skill bar stays hidden unless "g_CustomVersion" is above 5; then it lists usable
// skills first, then actions below slot 16.
TEST_F(FaceTabTest, SkillBarListsSkillsThenActions)
{
    CNUISkillEx bar;
    ASSERT_EQ(bar.Create(), 1);
    gFormulaParaSet.g_CustomVersion = 5;
    bar.ShowWindow(1);
    EXPECT_EQ(bar.IsShown(), 0);
    gFormulaParaSet.g_CustomVersion = 6;
    for (int slot : {0, 1, 2, 22})
    {
        SPDItem skill;
        skill.m_nType = 41;
        skill.m_nTrueItemType = 41;
        skill.m_dwExcelID = 3000 + static_cast<DWORD>(slot);
        skill.m_nKVID = 100 + slot;
        skill.m_nSkillLevel = slot == 1 ? 0 : 1;
        skill.m_nSkillType = slot == 2 ? 5 : 2;
        skill.m_CurPos.nPanel = 4;
        skill.m_CurPos.byX = static_cast<uint8_t>(slot);
        skill.m_ServerPos = skill.m_CurPos;
        ASSERT_EQ(m_checker.InsertItem(&skill), S_OK);
    }
    bar.ShowWindow(1);
    EXPECT_EQ(bar.IsShown(), 1);
    EXPECT_EQ(bar.GetIconPanel(0), 4);
    EXPECT_EQ(bar.GetIconSlot(0), 0);
    for (int i = 1; i <= 16; ++i)
    {
        EXPECT_EQ(bar.GetIconPanel(i), 57) << i;
        EXPECT_EQ(bar.GetIconSlot(i), i - 1) << i;
    }
    EXPECT_EQ(bar.GetIconPanel(17), -1);
    EXPECT_EQ(bar.GetScrollMax(), 17 - 40);
}

// A double click on an activatable skill: the skill bar switches it even when the player may
// not attack; the skill tab does not.
TEST_F(FaceTabTest, DoubleClickSwitchesOnTheBarOnly)
{
    SPDItem skill;
    skill.m_nType = 41;
    skill.m_nTrueItemType = 41;
    skill.m_dwExcelID = 3000;
    skill.m_nKVID = 100;
    skill.m_nSkillLevel = 1;
    skill.m_nSkillType = 3;
    skill.m_nSkillCoolDownTime = 5;
    skill.m_CurPos.nPanel = 4;
    skill.m_ServerPos = skill.m_CurPos;
    ASSERT_EQ(m_checker.InsertItem(&skill), S_OK);
    SPDItem* item = m_checker.GetPDItem(4, 0, 0);
    ASSERT_TRUE(item->IsCanActiveSkill());
    m_player.SetPlayerRights(2);
    m_tab.DbClickIcon(2 - m_tab.GetScrollPos());  // slot 0 is row 2
    EXPECT_EQ(item->m_nActiveState, 0);

    gFormulaParaSet.g_CustomVersion = 6;
    CNUISkillEx bar;
    ASSERT_EQ(bar.Create(), 1);
    bar.ShowWindow(1);
    ASSERT_EQ(bar.GetIconPanel(0), 4);
    hudtest::ClickOn(bar, 45, 1, true);  // a double click on icon 0
    EXPECT_EQ(item->m_nActiveState, 1);
    hudtest::ClickOn(bar, 45, 1, true);
    EXPECT_EQ(item->m_nActiveState, 0);
    hudtest::ClickOn(bar, 41, 1);  // close
    EXPECT_EQ(bar.IsShown(), 0);
}

// An action's tooltip is the ExpressionIcon row's tooltip text (none for -1); the tab's rows
// carry it with the name of column 1, and the skill bar names its icons.
TEST_F(FaceTabTest, ActionTooltipsComeFromTheExpressionTable)
{
    const int cols = g_ExpressionIconTable.GetMaxCol();
    kvtest::ScopedTableLoad<CExpressionIconTable> icons(g_ExpressionIconTable,
                                                        kvtest::TableRow(cols, {{0, "1"}, {1, "5101"}, {2, "5102"}}) +
                                                            kvtest::TableRow(cols, {{0, "2"}, {1, "5103"}, {2, "-1"}}));
    LoadTexts({5101, 5102, 5103});
    SPDItem* first = m_checker.GetPDItem(57, 0, 0);
    SPDItem* second = m_checker.GetPDItem(57, 1, 0);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->GetExcelID(), 1u);
    UI_ITEM_TOOTIPS_DESC tip;
    ASSERT_EQ(CNUIFaceTab::BuildActionTooltip(&tip, first, nullptr), 1);
    ASSERT_GT(tip.m_nLineNumb, 0u);
    EXPECT_EQ(std::u16string(tip.m_Lines[tip.m_nLineNumb - 1].strText.GetString()), u"T5102");
    EXPECT_EQ(CNUIFaceTab::BuildActionTooltip(&tip, second, nullptr), 0);
    EXPECT_EQ(CNUIFaceTab::BuildActionTooltip(&tip, nullptr, nullptr), 0);

    m_face.Refresh();
    EXPECT_NE(m_face.GetChild(33)->GetItemTips(), nullptr);
    EXPECT_EQ(m_face.GetChild(34)->GetItemTips(), nullptr);
    EXPECT_EQ(std::u16string(m_face.GetChild(65)->GetCaption()), u"T5101");
    EXPECT_EQ(std::u16string(m_face.GetChild(66)->GetCaption()), u"T5103");

    CNUISkillEx bar;
    ASSERT_EQ(bar.Create(), 1);
    bar.ShowWindow(1);
    ASSERT_EQ(bar.GetIconPanel(0), 57);
    EXPECT_NE(bar.GetChild(45)->GetItemTips(), nullptr);
}
