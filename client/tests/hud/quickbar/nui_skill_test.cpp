#include "client/hud/quickbar/NUISkill.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/hud/quickbar/NUIFaceTab.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/items/trade/StallBuyItemsDlg.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/quick_bar_layouts.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/records/SkillRows.h"
#include "system/actor/libs/IconLib.h"
#include "testing/base/table_load.h"
#include "testing/bytes.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{
class SkillWindowTest : public hudtest::HudPlayerWorld
{
protected:
    SkillWindowTest() : m_savedVersion(gFormulaParaSet.g_CustomVersion)
    {
        LoadTexts({18475, 33014});
        gFormulaParaSet.g_CustomVersion = 10;
        EXPECT_EQ(1, m_core.Build(nullptr));
        m_layouts = hudtest::LoadQuickBarLayouts(m_dir.File("UIResource.dat"));
        EXPECT_EQ(m_tab.Create(), 1);
        EXPECT_EQ(m_face.Create(), 1);
    }
    ~SkillWindowTest() override { gFormulaParaSet.g_CustomVersion = m_savedVersion; }

    // A skill of panel 4 at the slot.
    SPDItem* AddSkill(int slot, int level, DWORD needStudy = 0, int skillType = 2)
    {
        SPDItem skill;
        skill.m_nType = 41;
        skill.m_nTrueItemType = 41;
        skill.m_dwExcelID = 3000 + static_cast<DWORD>(slot);
        skill.m_nKVID = 100 + slot;
        skill.m_nSkillLevel = level;
        skill.m_dwNeedStudy = needStudy;
        skill.m_nSkillType = skillType;
        skill.m_CurPos.nPanel = 4;
        skill.m_CurPos.byX = static_cast<uint8_t>(slot);
        skill.m_ServerPos = skill.m_CurPos;
        EXPECT_EQ(m_checker.InsertItem(&skill), S_OK);
        return m_checker.GetPDItem(4, slot, 0);
    }

    int32_t m_savedVersion;
    COpenSystemButtons m_buttons;
    hudtest::AudioGuard m_audio;
    CUICore m_core;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUISkill m_window;
    CNUISkillTab m_tab;
    CNUIFaceTab m_face;
};
}  // namespace

TEST(SkillSlotRows, FiveTablesByVersion)
{
    const struct
    {
        int32_t version;
        int lastShown;  // highest slot below 20 with a row
        int scrollMax;
    } cases[] = {{0, 1, -6}, {1, 11, 7}, {2, 12, 6}, {9, 12, 6}, {10, 19, 13}, {4, 19, 13}};
    for (const auto& c : cases)
    {
        int32_t rows[CNUISkillTab::kSlots];
        int scrollMax = 0;
        CNUISkillTab::FillSlotRows(c.version, rows, scrollMax);
        EXPECT_EQ(scrollMax, c.scrollMax) << c.version;
        EXPECT_EQ(rows[20], 0);
        EXPECT_EQ(rows[21], 1);
        EXPECT_EQ(rows[22], -1);
        EXPECT_EQ(rows[23], -1);
        for (int s = 0; s < 20; ++s) EXPECT_EQ(rows[s], s <= c.lastShown ? s + 2 : -1) << c.version << " " << s;
    }
}

// Exactly one of panels 4 and 57 is open while the window is shown; the window reopens on
// the tab last current unless the quick bar's skill button blinks; slot 3 follows.
TEST_F(SkillWindowTest, ShowAndSelectTabKeepOnePanelOpen)
{
    TakePanels();
    m_window.Show(1);
    EXPECT_EQ(TakePanels(), "+4");
    EXPECT_EQ(m_tab.IsShown(), 1);
    EXPECT_EQ(m_face.IsShown(), 0);
    EXPECT_EQ(m_buttons.GetSlot(3)->dialogHidden, 0);
    m_window.SelectTab(1);
    EXPECT_EQ(TakePanels(), "+57 -4");
    EXPECT_EQ(m_tab.IsShown(), 0);
    EXPECT_EQ(m_face.IsShown(), 1);
    m_window.Show(0);
    EXPECT_EQ(TakePanels(), "-57 -4");
    EXPECT_EQ(m_buttons.GetSlot(3)->dialogHidden, 1);
    m_window.Show(1);
    EXPECT_EQ(TakePanels(), "+57");
    m_window.SwitchTabByKey();
    EXPECT_EQ(TakePanels(), "+4 -57");
    m_window.CloseFromInside();
    EXPECT_EQ(TakePanels(), "-57 -4");
    EXPECT_EQ(m_window.IsShown(), 0);

    m_window.SelectTab(1);
    TakePanels();
    CNUIQuickBar bar;
    bar.BlinkButton(28, 0xFFFFFFFFu, 0);  // lays the bar out first: it opens its page
    EXPECT_EQ(bar.IsLaidOut(), 1);
    TakePanels();
    m_window.Show(1);
    EXPECT_EQ(TakePanels(), "+4");
    EXPECT_EQ(bar.IsButtonBlinking(28), 0);
}

// Clicks reach the tab through its layout: the action tab's button selects the action tab,
// child 0 closes the window, a right click on a row's icon uses its skill.
TEST_F(SkillWindowTest, ClicksOnTheSkillTab)
{
    AddSkill(0, 1);
    m_window.Show(1);
    TakePanels();
    hudtest::ClickOn(m_tab, 120, 1);
    EXPECT_EQ(TakePanels(), "+57 -4");
    EXPECT_EQ(m_window.IsSkillTabCurrent(), 0);
    m_window.SelectTab(0);
    TakePanels();
    m_player.SetPlayerRights(2);
    hudtest::ClickOn(m_tab, 60 + 2 - m_tab.GetScrollPos(), 3);  // slot 0 is row 2: blocked
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T33014"});
    hudtest::ClickOn(m_tab, 120, 1);
    TakePanels();
    hudtest::ClickOn(m_face, 88, 1);  // the action tab's skill button: back to the skill tab
    EXPECT_EQ(TakePanels(), "+4 -57");
    EXPECT_EQ(m_tab.IsShown() * 10 + m_face.IsShown(), 10);
    hudtest::ClickOn(m_tab, 0, 1);
    EXPECT_EQ(TakePanels(), "-57 -4");
    EXPECT_EQ(m_window.IsShown(), 0);
    EXPECT_EQ(m_tab.IsShown(), 0);
}

// Washing a level back is allowed for a study group only while the levels up to it stay
// above what the next group needs; the last group never shows the button.
TEST_F(SkillWindowTest, WashButtonsByStudyGroups)
{
    m_checker.SetCanWashSkillPoint(1);
    for (int s = 0; s < 6; ++s) AddSkill(s, 3, s < 2 ? 0 : s < 4 ? 5 : 20);
    m_tab.ShowWindow(1);
    m_tab.Refresh();
    // Group {0,1} sums 6 > 5: shown; group {2,3} sums 12 < 20: hidden (and all before).
    const int expected[] = {0, 0, 0, 0, 0, 0};
    for (int s = 0; s < 6; ++s) EXPECT_EQ(m_tab.GetRow(s + 2 - m_tab.GetScrollPos()).washShown, expected[s]) << s;

    m_checker.GetPDItem(4, 5, 0)->m_dwNeedStudy = 10;
    m_checker.GetPDItem(4, 4, 0)->m_dwNeedStudy = 10;
    m_tab.Refresh();
    // Now {2,3} sums 12 > 10: shown; {0,1} shown; {4,5} is the last group.
    for (int s = 0; s < 6; ++s) EXPECT_EQ(m_tab.GetRow(s + 2).washShown, s < 4 ? 1 : 0) << s;

    m_checker.SetCanWashSkillPoint(0);
    m_tab.Refresh();
    for (int s = 0; s < 6; ++s) EXPECT_EQ(m_tab.GetRow(s + 2).washShown, 0) << s;
}

// Clicks: level-up and wash requests, pick-up rules, use refusals.
TEST_F(SkillWindowTest, RowClicks)
{
    AddSkill(0, 2);
    AddSkill(1, 0);
    AddSkill(2, 1, 0, 5);
    AddSkill(20, 0);
    m_checker.SetCanWashSkillPoint(1);
    playertest::DrainSent();
    m_tab.ClickWash(2);  // slot 0
    m_tab.ClickWash(3);  // slot 1 at level 0: nothing to give back
    const auto sent = playertest::DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4352);
    m_tab.ClickLevelUp(2);  // no skill points and no maximum-level table: nothing
    EXPECT_TRUE(playertest::DrainSent().empty());

    m_tab.ClickIcon(3, 1);  // level 0 below slot 20: not picked up
    EXPECT_EQ(m_checker.GetPDItem(0, 0, 0), nullptr);
    const int rolls = m_checker.GetRollMessageCount();
    m_tab.ClickIcon(4, 1);  // skill type 5
    EXPECT_EQ(m_checker.GetRollMessageCount(), rolls + 1);
    EXPECT_EQ(m_checker.GetLastRollCode(), 41238);
    m_tab.ClickIcon(0, 1);  // slot 20 at level 0 is picked up
    EXPECT_NE(m_checker.GetPDItem(0, 0, 0), nullptr);

    CStallBuyItemsDlg buy;
    buy.ShowWindow(1);
    UseSkillInSlot(0);
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T18475"});
    buy.ShowWindow(0);
    m_player.SetPlayerRights(2);
    UseSkillInSlot(0);
    UseSkillInSlot(2);  // type 5: nothing
    EXPECT_EQ(TakeBalls(), std::vector<std::u16string>{u"T33014"});
}

TEST_F(SkillWindowTest, WheelScrollsInsideTheList)
{
    m_tab.MouseOn(100, 100, -1);
    EXPECT_EQ(m_tab.GetScrollPos(), 1);
    m_tab.MouseOn(10, 100, -1);
    m_tab.MouseOn(100, 411, -1);
    EXPECT_EQ(m_tab.GetScrollPos(), 1);
    m_tab.MouseOn(272, 410, 1);
    m_tab.MouseOn(272, 410, 1);
    EXPECT_EQ(m_tab.GetScrollPos(), 0);
    for (int i = 0; i < 20; ++i) m_tab.MouseOn(16, 72, -1);
    EXPECT_EQ(m_tab.GetScrollPos(), 13);
}

// Only a listed skill that can be used and may be used on horseback counts.
TEST_F(SkillWindowTest, UsableOnHorseback)
{
    SPDItem* skill = AddSkill(0, 1);
    EXPECT_EQ(m_tab.HasUsableSkillItem(), 0);
    skill->m_dwCanUseOnHorse = 1;
    ASSERT_EQ(skill->IsCanUse(), 1);
    EXPECT_EQ(m_tab.HasUsableSkillItem(), 1);
    AddSkill(22, 1)->m_dwCanUseOnHorse = 1;  // slot 22 has no row
    skill->m_dwCanUseOnHorse = 0;
    EXPECT_EQ(m_tab.HasUsableSkillItem(), 0);
}

namespace
{
// Skill records for the Excel ids of slots 0, 17 and 20 (the ids the fixture gives them).
class SkillTooltipTest : public SkillWindowTest
{
protected:
    SkillTooltipTest() : m_savedSkills(CKVSkillNewMng::m_pKVSkillNewMng)
    {
        CKVSkillNewMng::m_pKVSkillNewMng = &m_skills;
        kvtest::ReadRowsThroughBinary(m_skills.GetSkillTable(), m_dir,
                                      kvtest::TableRow(67, {{0, "3000"}}) + kvtest::TableRow(67, {{0, "3017"}}) +
                                          kvtest::TableRow(67, {{0, "3020"}}));
        LoadTexts({18475, 33014, 6492, 4640, 26739, 4512, 15946, 5001, 5002, 5003});
    }
    ~SkillTooltipTest() override { CKVSkillNewMng::m_pKVSkillNewMng = m_savedSkills; }

    // A skill with name 5001, description 5002 (or none) and effect text `effect`.
    SPDItem* AddNamedSkill(int slot, int level, DWORD needStudy, DWORD effect, DWORD info)
    {
        SPDItem* skill = AddSkill(slot, level, needStudy);
        skill->m_dwSkillIcon[3] = 5001;
        skill->m_dwSkillIcon[4] = info;
        skill->m_dwSkillIcon[5] = effect;
        skill->m_dwSkillIcon[7] = 7000 + static_cast<DWORD>(slot);
        return skill;
    }

    // The lines from the name line on, as text and colour.
    static std::vector<std::pair<std::u16string, DWORD>> LinesFromName(const UI_ITEM_TOOTIPS_DESC& tip)
    {
        std::vector<std::pair<std::u16string, DWORD>> lines;
        bool named = false;
        for (DWORD i = 0; i < tip.m_nLineNumb; ++i)
        {
            const char16_t* text = tip.m_Lines[i].strText.GetString();
            const std::u16string line = text ? text : u"";
            named = named || line == u"T5001";
            if (named) lines.emplace_back(line, tip.m_Lines[i].dwColor);
        }
        return lines;
    }

    CKVSkillNewMng* m_savedSkills;
    CKVSkillNewMng m_skills;
};
}  // namespace

// Name, level, study need (red while the ability is short), riding, the profession line for
// slots 16..19 without a profession level, the effect unless it is the "none" text, and the
// description last; level 0 reads "<text>:0" in red.
TEST_F(SkillTooltipTest, LinesFollowTheSkill)
{
    using Lines = std::vector<std::pair<std::u16string, DWORD>>;
    constexpr DWORD white = 0xFFFFFFFFu, red = 0xFFB21900u;
    SPDItem* raised = AddNamedSkill(17, 3, 100000, 5003, 5002);
    raised->m_dwCanUseOnHorse = 1;
    UI_ITEM_TOOTIPS_DESC tip;
    ASSERT_EQ(m_tab.BuildSkillTooltip(&tip, raised, 17, nullptr, 1), 1);
    const Lines got = LinesFromName(tip);
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0], (std::pair<std::u16string, DWORD>{u"T5001", white}));
    EXPECT_EQ(got[1], (std::pair<std::u16string, DWORD>{u"T6492: 3", white}));
    EXPECT_EQ(got[2], (std::pair<std::u16string, DWORD>{u"T4640: 100000", red}));
    EXPECT_EQ(got[3], (std::pair<std::u16string, DWORD>{u"T26739", white}));
    EXPECT_EQ(got[4].first.substr(0, 5), u"T4512");
    EXPECT_EQ(got[4].second, red);
    EXPECT_EQ(got[5], (std::pair<std::u16string, DWORD>{u"T5003", white}));
    EXPECT_EQ(got[6], (std::pair<std::u16string, DWORD>{u"T5002", white}));

    SPDItem* basic = AddNamedSkill(20, 0, 0, 15946, 0xFFFFFFFFu);
    ASSERT_EQ(m_tab.BuildSkillTooltip(&tip, basic, 20, nullptr, 1), 1);
    EXPECT_EQ(LinesFromName(tip), (Lines{{u"T5001", white}, {u"T6492:0", red}}));

    // No skill record, or no item: nothing is built.
    SPDItem* unknown = AddNamedSkill(1, 1, 0, 5003, 5002);
    EXPECT_EQ(m_tab.BuildSkillTooltip(&tip, unknown, 1, nullptr, 1), 0);
    EXPECT_EQ(m_tab.BuildSkillTooltip(&tip, nullptr, 1, nullptr, 1), 0);
    EXPECT_EQ(tip.m_nLineNumb, 0u);
}

// The icon cache keeps one entry per skill, also for a missing icon, so the icon library is
// asked once; the rows carry the tooltip only where one was built.
TEST_F(SkillTooltipTest, IconCacheAndRowTooltips)
{
    SPDItem* first = AddNamedSkill(0, 1, 0, 5003, 5002);
    SPDItem* other = AddNamedSkill(20, 1, 0, 5003, 5002);
    AddNamedSkill(1, 1, 0, 5003, 5002);  // no skill record
    EXPECT_EQ(m_tab.GetSkillIconPic(first), 0u);
    EXPECT_EQ(m_tab.GetSkillIconPic(first), 0u);
    EXPECT_EQ(m_tab.GetIconCacheCount(), 1);
    EXPECT_EQ(m_tab.GetSkillIconPic(other), 0u);
    EXPECT_EQ(m_tab.GetIconCacheCount(), 2);

    m_tab.ShowWindow(1);
    m_tab.Refresh();
    const int row0 = 2 - m_tab.GetScrollPos();
    for (int child : {60 + row0, 69 + row0, 107 + row0}) EXPECT_NE(m_tab.GetChild(child)->GetItemTips(), nullptr);
    EXPECT_NE(m_tab.GetChild(60)->GetItemTips(), nullptr);             // slot 20
    EXPECT_EQ(m_tab.GetChild(60 + row0 + 1)->GetItemTips(), nullptr);  // slot 1: no record
    EXPECT_EQ(m_tab.GetChild(61)->GetItemTips(), nullptr);             // slot 21: empty
    EXPECT_EQ(m_tab.GetIconCacheCount(), 2);
}

// With an icon library, a skill whose icon is missing ends the refresh: the rows before it
// stay filled, the others empty.
TEST_F(SkillTooltipTest, MissingRowIconEndsTheRefresh)
{
    std::filesystem::create_directories(m_dir.File("Data"));
    const std::string idx = m_dir.File("Data/Icon.idx");
    {
        CIconLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "Icon", 1), S_OK);
        kvtest::Bytes record;
        record.u32(0).u32(12).f32(0.0f).f32(0.0f).f32(32.0f).f32(32.0f);
        DWORD id = 0;
        ASSERT_EQ(writer.Import(
                      m_dir.WriteFile("in/a.icon", std::string(record.vec().begin(), record.vec().end())).c_str(), &id),
                  S_OK);
    }
    CIconLib icons;
    ASSERT_EQ(icons.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    const DWORD known = icons.GetItemByIndex(0)->GetID();
    AddSkill(0, 1)->m_dwSkillIcon[0] = known;
    AddSkill(1, 1)->m_dwSkillIcon[0] = known + 1000;  // missing
    AddSkill(2, 1)->m_dwSkillIcon[0] = known;
    m_tab.ShowWindow(1);
    m_tab.Refresh();
    const int row0 = 2 - m_tab.GetScrollPos();
    EXPECT_EQ(m_tab.GetRow(row0).slot, 0);
    EXPECT_EQ(m_tab.GetRow(row0 + 1).slot, -1);
    EXPECT_EQ(m_tab.GetRow(row0 + 2).slot, -1);
}
