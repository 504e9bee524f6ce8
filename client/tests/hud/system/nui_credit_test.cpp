#include "client/hud/system/NUICredit.h"

#include <gtest/gtest.h>

#include <fstream>

#include "client/common/CaptionTexts.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/msg_balls.h"
#include "d3d8/D3D8.h"
#include "rules/data/formula/FormulaParameter.h"
#include "sorrel/SorrelSound.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/sound/BackgroundMusic.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/PicTileInfo.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/TextureFixture.h"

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

// The roll takes every key while shown: Esc closes it, and the music comes back.
TEST_F(CreditWindow, EscClosesTheRoll)
{
    WriteCredits(u"AB\nC");
    m_credit.ShowWindow(1);
    ASSERT_EQ(m_credit.IsShown(), 1);
    m_credit.KeyDown(0x41);
    EXPECT_EQ(m_credit.IsShown(), 1);
    m_credit.KeyDown(0x1B);
    EXPECT_EQ(m_credit.IsShown(), 0);
    EXPECT_TRUE(m_credit.GetLines().empty());
    EXPECT_EQ(GetSceneMusicState().bLocked, 0);
}

// A modal window over the whole screen; on the device its background is texture 145 stretched
// over the screen, given back on hiding.
TEST_F(CreditWindow, FullScreenModalOverTexture145)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    const uint32_t back = 0xFF20A040u;
    ASSERT_TRUE(vfix::WriteFixtureFile(
        dir.Path(), "UITexture.idx",
        vfix::IndexLibFile({{145, "Credit.png", vfix::PngOf(16, 16, std::vector<uint32_t>(256, back))}})));
    CTextureMng textures;
    ASSERT_EQ(S_OK, textures.Load(dir.File("UITexture.idx").c_str(), 0, 1, 1, 1));
    CTextureMng* savedTextures = g_SysGobals.pUITexMng;
    g_SysGobals.pUITexMng = &textures;
    const ENUM_VANTOR_RESOLUTION savedResolution = g_CfgMirvane.m_VantorCfg.eResolution;
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_640X480X32;
    IDirect3DDevice8* device = vantor.Device();
    ASSERT_NE(device, nullptr);
    {
        CUIDriver driver;
        SBUILDUIDRIVER build{device, nullptr, nullptr};
        ASSERT_EQ(1, driver.uidrvBuildUIDriver(&build));
        WriteCredits(u"[cTitle]\nName");
        EXPECT_EQ(CNUICredit::GetInstance(), &m_credit);
        EXPECT_EQ(m_credit.IsModelDialog(), 1);
        m_credit.ShowWindow(1);
        ASSERT_EQ(m_credit.IsShown(), 1);
        EXPECT_EQ(m_credit.GetX(), 0);
        EXPECT_EQ(m_credit.GetY(), 0);
        EXPECT_EQ(m_credit.GetWindowWidth(), 640u);
        EXPECT_EQ(m_credit.GetWindowHeight(), 480u);
        ASSERT_NE(m_credit.GetBackground(), 0u);
        EXPECT_EQ(driver.FastGetPicInfo(m_credit.GetBackground())->dwTexID, CNUICredit::kBackgroundTexture);

        ASSERT_EQ(S_OK, device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000A0u, 1.0f, 0));
        ASSERT_EQ(S_OK, device->BeginScene());
        driver.SetRenderPicState();
        m_credit.Render();
        device->EndScene();
        EXPECT_EQ(CUIWndBase::IsMouseOnWindow(), 1);
        const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(device);
        ASSERT_EQ(640u * 480u, pixels.size());
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {320, 240}, {637, 477}})
            EXPECT_TRUE(kvtest::ColorNear(pixels[size_t(y) * 640 + x] | 0xFF000000u, back, 2))
                << x << "," << y << " " << std::hex << pixels[size_t(y) * 640 + x];
        m_credit.ShowWindow(0);
        EXPECT_EQ(m_credit.GetBackground(), 0u);
    }
    g_CfgMirvane.m_VantorCfg.eResolution = savedResolution;
    g_SysGobals.pUITexMng = savedTextures;
    textures.CleanUp();
}

// A file that cannot be read says so in words; an old edition has no roll at all.
TEST_F(CreditWindow, MissingFileOrOldEditionLeavesItHidden)
{
    CUIMessageBallMng balls;
    LoadTexts({kCaptionNoCredits});
    Sorrel_STREAMSND_SetVolume(50);
    m_credit.ShowWindow(1);
    EXPECT_EQ(m_credit.IsShown(), 0);
    EXPECT_EQ(hudtest::QueuedBallTexts(balls), std::vector<std::u16string>{hudtest::TextOf(kCaptionNoCredits)});
    WriteCredits(u"");
    m_credit.ShowWindow(1);
    EXPECT_EQ(m_credit.IsShown(), 0);
    balls.Empty();
    WriteCredits(u"A");
    gFormulaParaSet.g_CustomVersion = 3;
    m_credit.ShowWindow(1);
    EXPECT_EQ(m_credit.IsShown(), 0);
    EXPECT_TRUE(hudtest::QueuedBallTexts(balls).empty());
    EXPECT_EQ(Sorrel_STREAMSND_GetVolume(), 50);
    EXPECT_EQ(GetSceneMusicState().bLocked, 0);
}
}  // namespace
