#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "client/hud/player/NUIKeenMouse.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/hud_player_world.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlProgressBar.h"
#include "ui/render/2DBillboardMng.h"
#include "vantor/VantorConfig.h"

namespace
{
// A target whose level, bars and name the test sets.
class KeenUnit : public playertest::TestUnit
{
public:
    explicit KeenUnit(int16_t type = 1100) : TestUnit(type) {}
    DWORD GetLevel() const override { return level; }
    float GetMaxHP() const override { return maxHP; }
    float GetMaxHP0() const override { return 0.0f; }
    float GetHP() const override { return hp; }
    float GetMaxMana() const override { return maxMana; }
    float GetMaxMana0() const override { return 0.0f; }
    float GetMana() const override { return mana; }
    const char16_t* GetNameText() const override { return name; }
    DWORD level = 50;
    float maxHP = 100, hp = 40, maxMana = 2, mana = 0;
    const char16_t* name = u"Wolf";
};

std::unique_ptr<CUIResourceFile> LoadKeenLayouts(const std::string& path)
{
    kvtest::LayoutWriter writer;
    const uint32_t pic = writer.AddClass(12);
    const uint32_t bar = writer.AddClass(8);
    const uint32_t label = writer.AddClass(11);
    for (const char* name : {"KeenBlood", "KeenBloodBoss"})
    {
        kvtest::LayoutDialog d;
        d.name = name;
        d.width = 200;
        d.height = 40;
        for (int i = 0; i < 13; ++i)
            d.ctrls.push_back({i == 5 || i == 6 ? bar
                               : i == 7         ? label
                                                : pic,
                               20, 10, i, i, 0, 0, "c" + std::to_string(i)});
        writer.AddDialog(d);
    }
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(writer.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

TEST(KeenMouse, LevelBandsAndColours)
{
    CNUIKeenMouse keen;
    kvtest::TempDir dir;
    keen.LoadBands(dir.File("missing.cfg").c_str());
    struct Case
    {
        int player, target, npc, band;
        uint32_t color;
    };
    const Case cases[] = {
        {40, 50, 0, 3, 0xFFF6FF00u}, {40, 25, 0, 0, 0xFF6CFBF9u}, {40, 26, 0, 1, 0xFF9CFF00u},
        {40, 45, 0, 2, 0xFFFFFFFFu}, {40, 56, 0, 4, 0xFFC37DFEu}, {40, 90, 1, 2, 0xFFFFFFFFu},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(keen.GetLevelBand(c.player, c.target, c.npc), c.band) << c.target;
        EXPECT_EQ(keen.GetLevelColor(c.player, c.target, c.npc), c.color) << c.target;
    }
}

TEST(KeenMouse, BandsFromTheFileOnlyWhenAllFiveAreValid)
{
    kvtest::TempDir dir;
    const std::string file = dir.File("System.cfg");
    auto write = [&](int band3Red)
    {
        std::ofstream out(file);
        out << "[LevelColor]\n";
        const int edges[5][2] = {{-100, -10}, {-9, -3}, {-2, 2}, {6, 15}, {16, 100}};
        for (int k = 0; k < 5; ++k)
        {
            out << "Level0" << k + 1 << "_Left=" << edges[k][0] << "\nLevel0" << k + 1 << "_Right=" << edges[k][1]
                << "\nLevel0" << k + 1 << "_Color_R=" << (k == 3 ? band3Red : 1) << "\nLevel0" << k + 1
                << "_Color_G=0\nLevel0" << k + 1 << "_Color_B=" << (k == 3 && band3Red == 0 ? 0 : 256 + k) << "\n";
        }
    };
    CNUIKeenMouse keen;
    write(1);
    keen.LoadBands(file.c_str());
    EXPECT_EQ(keen.GetBands()[0].right, -10);
    EXPECT_EQ(keen.GetBands()[1].color, 0xFF010001u);  // each part masked to 8 bits
    EXPECT_EQ(keen.GetLevelBand(0, -10, 0), 0);
    write(0);  // band 3 black: all five fall back
    keen.LoadBands(file.c_str());
    EXPECT_EQ(keen.GetBands()[0].right, -15);
    EXPECT_EQ(keen.GetBands()[3].color, 0xFFF6FF00u);
}

class KeenMouseTask : public hudtest::HudPlayerWorld
{
protected:
    void SetUp() override
    {
        m_layouts = LoadKeenLayouts(m_dir.File("UIResource.dat"));
        LoadTexts({1876});
        ASSERT_EQ(1, m_keen.Create());
        m_world.Place(&m_unit, 12.5f, 12.5f);
    }
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUIKeenMouse m_keen;
    KeenUnit m_unit;
};

TEST_F(KeenMouseTask, ShowsTheSelectedUnitAndHidesWithout)
{
    C2DBillboardMng plates;
    plates.Build();
    EXPECT_EQ(m_keen.Top(), 88);
    m_keen.uicore_task();
    EXPECT_EQ(m_keen.IsShown(), 0);  // nothing selected

    m_checker.SetBeSelectUnitCRID(m_unit.GetCRID());
    m_keen.uicore_task();
    EXPECT_EQ(m_keen.IsShown(), 1);
    EXPECT_EQ(plates.m_dwTargetCRID[0], m_unit.GetCRID());  // the plates learn the selection
    EXPECT_EQ(plates.m_dwTargetCRID[1], m_checker.GetBeActiveUnitCRID());
    EXPECT_EQ(std::u16string(m_keen.GetNameLine()), std::u16string(u"Wolf(50级)"));
    EXPECT_EQ(m_keen.GetLabel(7).GetTextColor(), m_keen.GetLevelColor(static_cast<int>(m_player.GetLevel()), 50, 0));
    EXPECT_EQ(m_keen.GetProgressBar(5).GetPos(), 40);
    EXPECT_EQ(m_keen.GetProgressBar(6).GetPos(), 2);  // a mana maximum of 2 shows full

    m_unit.maxHP = 0;  // a zero maximum leaves the bar
    m_unit.hp = 7;
    m_keen.uicore_task();
    EXPECT_EQ(m_keen.GetProgressBar(5).GetPos(), 40);

    m_unit.Kill();
    m_keen.uicore_task();
    EXPECT_EQ(m_keen.IsShown(), 0);

    m_keen.Close();
    EXPECT_EQ(m_checker.GetBeSelectUnitCRID(), 0xFFFFFFFFu);
}

// A player reads with its level as a monster does, not with a task's ring text.
TEST_F(KeenMouseTask, APlayerShowsItsLevelAsAMonsterDoes)
{
    m_checker.SetBeSelectUnitCRID(m_player.GetCRID());
    m_keen.uicore_task();
    ASSERT_EQ(m_keen.IsShown(), 1);
    const std::u16string name = m_player.GetNameText() ? m_player.GetNameText() : u"";
    std::u16string level;
    for (const char c : std::to_string(m_player.GetLevel())) level.push_back(static_cast<char16_t>(c));
    EXPECT_EQ(std::u16string(m_keen.GetNameLine()), name + u"(" + level + u"级)");
}

// Dragged, at least 80 pixels stay on the screen across; down from 30 - height to the screen
// height - 80.
TEST_F(KeenMouseTask, TheWindowMovesOnlyWithinTheScreen)
{
    const ENUM_VANTOR_RESOLUTION res = g_CfgMirvane.m_VantorCfg.eResolution;
    const LONG w = Vantor_GetWinCxByRes(res), h = Vantor_GetWinCyByRes(res);
    m_keen.MoveWindow(-10000, -10000);
    EXPECT_EQ(m_keen.GetX(), 80 - 200);
    EXPECT_EQ(m_keen.GetY(), 30 - 40);
    m_keen.MoveWindow(20000, 20000);
    EXPECT_EQ(m_keen.GetX(), w - 80);
    EXPECT_EQ(m_keen.GetY(), h - 80);
}

TEST_F(KeenMouseTask, BossFramesAndLayouts)
{
    EXPECT_EQ(m_keen.IsBossLayout(), 1);
    m_keen.SelectBossFrame(3);
    EXPECT_EQ(m_keen.GetBossFrame(), 3);
    EXPECT_EQ(m_keen.GetStaticPic(3).IsRender(), 1);
    EXPECT_EQ(m_keen.GetStaticPic(0).IsRender(), 0);
    m_keen.SelectBossFrame(7);
    EXPECT_EQ(m_keen.GetBossFrame(), -1);
    m_keen.SetBossLayout(0, 0);
    EXPECT_EQ(m_keen.IsBossLayout(), 0);
    m_keen.SetBossLayout(1, 2);
    EXPECT_EQ(m_keen.IsBossLayout(), 1);
    EXPECT_EQ(m_keen.GetBossFrame(), 2);
}
}  // namespace
