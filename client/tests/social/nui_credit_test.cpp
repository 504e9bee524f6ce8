#include "client/social/NUICredit.h"

#include <gtest/gtest.h>

#include <fstream>

#include "client/tests/hud/hud_fixture.h"
#include "rules/data/FormulaParameter.h"
#include "sorrel/SorrelSound.h"
#include "system/config/SystemConfig.h"
#include "system/sound/BackgroundMusic.h"

namespace
{
class CreditWindow : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        m_savedVersion = gFormulaParaSet.g_CustomVersion;
        gFormulaParaSet.g_CustomVersion = 4;
        UseBaseFolder();
        m_credit.m_Measure = [](const std::u16string& text, int font)
        { return static_cast<int>(text.size()) * (font + 1); };
    }
    void TearDown() override
    {
        gFormulaParaSet.g_CustomVersion = m_savedVersion;
        HudFixture::TearDown();
    }
    void WriteCredits(const std::u16string& text)
    {
        std::ofstream out(m_dir.File("Credit.txt"), std::ios::binary);
        for (char16_t c : text)
        {
            out.put(static_cast<char>(c & 0xFF));
            out.put(static_cast<char>(c >> 8));
        }
    }
    int32_t m_savedVersion = 0;
    CNUICredit m_credit;
};

TEST(CreditLines, SplitTrimStyleAndCut)
{
    const auto lines =
        CNUICredit::ParseLines(u"  [cTitle]\r\n\n\n \t\r\n[xOther]\n[jBright]\n" + std::u16string(120, u'a'));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, u"Title");
    EXPECT_EQ(lines[0].style, u'c');
    EXPECT_EQ(CNUICredit::FontTypeOf(lines[0].style), 1);
    EXPECT_EQ(lines[1].text, u"");
    EXPECT_EQ(lines[2].text, u"[xOther]");
    EXPECT_EQ(lines[2].style, 0);
    EXPECT_EQ(lines[3].style, u'j');
    EXPECT_EQ(lines[4].text.size(), 99u);
    EXPECT_EQ(CNUICredit::FontTypeOf(u'd'), 0);
    EXPECT_EQ(CNUICredit::FontTypeOf(u'i'), 2);
    EXPECT_EQ(CNUICredit::FontTypeOf(0), 2);
    EXPECT_EQ(CNUICredit::LineAlpha(300, 600, 0), 255u);
    EXPECT_EQ(CNUICredit::LineAlpha(150, 600, 0), 128u);
    EXPECT_EQ(CNUICredit::LineAlpha(150, 600, u'j'), 255u);
    EXPECT_EQ(CNUICredit::LineAlpha(0, 600, 0), 0u);
}

TEST_F(CreditWindow, RollsFromBelowTheScreenAndLoops)
{
    WriteCredits(u"AB\nC");
    const float savedVolume = g_CfgMirvane.m_Audio.a_MusicVolume;
    g_CfgMirvane.m_Audio.a_MusicVolume = 62.6f;
    Sorrel_STREAMSND_SetVolume(50);
    m_credit.ShowWindow(1);
    ASSERT_EQ(m_credit.IsShown(), 1);
    EXPECT_EQ(Sorrel_STREAMSND_GetVolume(), 0);
    EXPECT_EQ(GetSceneMusicState().bLocked, 1);
    EXPECT_EQ(GetSceneMusicState().dwMusicID, 37u);
    const int h = m_credit.ScreenHeight();
    const int w = m_credit.ScreenWidth();
    const auto& lines = m_credit.GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].y, h + 30);
    EXPECT_EQ(lines[1].y, h + 60);
    EXPECT_EQ(lines[0].x, (w - 6) / 2);
    m_credit.Render();
    EXPECT_EQ(lines[0].y, h + 29);
    m_credit.KeyDown(0x20);
    EXPECT_EQ(m_credit.GetSpeed(), 5);
    m_credit.KeyDown(0x20);
    EXPECT_EQ(m_credit.GetSpeed(), 1);
    while (m_credit.GetLines()[0].y > 0) m_credit.Render();
    const int last = lines[1].y;
    m_credit.Render();
    EXPECT_EQ(lines[0].y, h + last - 1);
    m_credit.ShowWindow(0);
    EXPECT_EQ(m_credit.IsShown(), 0);
    EXPECT_TRUE(m_credit.GetLines().empty());
    EXPECT_EQ(Sorrel_STREAMSND_GetVolume(), 63);
    EXPECT_EQ(GetSceneMusicState().bLocked, 0);
    g_CfgMirvane.m_Audio.a_MusicVolume = savedVolume;
}

TEST_F(CreditWindow, MissingFileOrOldEditionLeavesItHidden)
{
    Sorrel_STREAMSND_SetVolume(50);
    m_credit.ShowWindow(1);
    EXPECT_EQ(m_credit.IsShown(), 0);
    WriteCredits(u"");
    m_credit.ShowWindow(1);
    EXPECT_EQ(m_credit.IsShown(), 0);
    WriteCredits(u"A");
    gFormulaParaSet.g_CustomVersion = 3;
    m_credit.ShowWindow(1);
    EXPECT_EQ(m_credit.IsShown(), 0);
    EXPECT_EQ(Sorrel_STREAMSND_GetVolume(), 50);
    EXPECT_EQ(GetSceneMusicState().bLocked, 0);
}
}  // namespace
