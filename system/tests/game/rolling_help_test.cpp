#include "system/game/RollingHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/time/GameClock.h"
#include "system/core/SysGlobals.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/FixtureFile.h"
#include "vantor_fixtures/TextureFixture.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kIconTex = 5;
constexpr uint32_t kIconColor = 0xFF20C040;

SRollingHelp Line(const char16_t* text, int roll, DWORD icon)
{
    SRollingHelp h;
    h.Set(text, 1.0f, 0xFFFFFF00, roll, icon, 0, 0, 0xFFFFFFFF, 0);
    return h;
}

// Display frames of a chosen length on a frozen clock.
struct FrameClock
{
    FrameClock()
    {
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.Run();
        clock.PassDisplay(1000.0f, 1);
    }
    ~FrameClock() { plat::ResetClock(); }
    void Frame(uint64_t ms)
    {
        plat::AdvanceClock(ms);
        clock.Run();
        clock.PassDisplay(1000.0f, 1);
    }
    CGameClock clock;
};

// The headless device at 640 x 480, a 16-pixel text device and an interface texture
// manager holding one solid icon texture.
class RollingHelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
        ASSERT_EQ(text.Create(vantor.Device(), &font, 64, 0, 64, 4096), S_OK);
        const vfix::Bytes index =
            vfix::IndexLibFile({{kIconTex, "Icon.png", vfix::PngOf(8, 8, std::vector<uint32_t>(64, kIconColor))}});
        ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), "UI.idx", index));
        ASSERT_EQ(textures.Load(dir.File("UI.idx").c_str(), 0, 1, 1, 1), S_OK);
        g_SysGobals.pUITexMng = &textures;
        g_SysGobals.pTextDevice = &text;
    }
    void TearDown() override
    {
        g_SysGobals.pUITexMng = nullptr;
        g_SysGobals.pTextDevice = nullptr;
        textures.CleanUp();
        text.Release();
        font.Release();
    }

    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    CGfxFont font;
    CGfxTextDevice3D text;
    CTextureMng textures;
};

TEST(RollingHelpRecord, DefaultsAndABoundedCopyOfTheText)
{
    const SRollingHelp empty;
    EXPECT_FALSE(empty.IsHaveString());
    EXPECT_FALSE(empty.IsHaveIcon());
    EXPECT_EQ(empty.fScale, 1.0f);
    EXPECT_EQ(empty.dwColor, 0xFFFFFFFFu);
    EXPECT_EQ(empty.bRoll, 1);
    EXPECT_EQ(empty.dwExtraInfo, 0xFFFFFFFFu);

    const std::u16string longText(300, u'a');
    SRollingHelp h;
    h.Set(longText.c_str(), 1.5f, 0xFF00FF00, 1, 3, 2, 5, 9, 4);
    EXPECT_EQ(std::u16string(h.szText), longText.substr(0, 255));
    EXPECT_EQ(h.Icon.nKind, 32);
    EXPECT_EQ(h.Icon.nValueA, 2);
    EXPECT_TRUE(h.IsHaveExtraInfo());
    h.Set(nullptr, 1.0f, 0, 0, 0xFFFFFFFF, 0, 0, 9, 0);
    EXPECT_FALSE(h.IsHaveString());
    EXPECT_FALSE(h.IsHaveExtraInfo());  // extra information needs an icon
}

TEST_F(RollingHelpTest, AFullListDropsItsOldestLineAndNoCapacityKeepsNothing)
{
    CRollingHelpMng mng;
    ASSERT_EQ(CRollingHelpMng::GetRollingHelpMng(), &mng);
    ASSERT_EQ(mng.Build(2), S_OK);
    for (const char16_t* t : {u"one", u"two", u"three"})
    {
        const SRollingHelp h = Line(t, 1, 0xFFFFFFFF);
        EXPECT_EQ(mng.AddRollingHelp(&h), S_OK);
    }
    ASSERT_EQ(mng.GetNumItems(), 2);
    EXPECT_EQ(std::u16string(mng.GetItem(0)->GetHelp().szText), u"two");
    EXPECT_EQ(std::u16string(mng.GetItem(1)->GetHelp().szText), u"three");

    CRollingHelpMng none;
    EXPECT_EQ(CRollingHelpMng::GetRollingHelpMng(), &mng);
    ASSERT_EQ(none.Build(0), S_OK);
    const SRollingHelp h = Line(u"x", 1, kIconTex);
    EXPECT_EQ(none.AddRollingHelp(&h), E_FAIL);
    EXPECT_EQ(none.GetNumItems(), 0);
}

TEST_F(RollingHelpTest, ALineSlidesInForOneSecondThenStaysTenSeconds)
{
    FrameClock time;
    CRollingHelpMng mng;
    ASSERT_EQ(mng.Build(4), S_OK);
    const SRollingHelp rolling = Line(u"rolling", 1, kIconTex);
    ASSERT_EQ(mng.AddRollingHelp(&rolling), S_OK);
    CRollingHelpItem* item = mng.GetItem(0);
    EXPECT_EQ(item->GetPosX(), 640.0f - 10.0f);  // at the right edge
    time.Frame(500);
    mng.FrameMove();
    EXPECT_TRUE(item->IsMoving());
    EXPECT_NEAR(item->GetPosX(), 620.0f * 0.5f + 10.0f, 0.5f);
    EXPECT_TRUE(item->IsRolling());
    EXPECT_GT(item->GetAngle(), 0.0f);
    time.Frame(501);
    mng.FrameMove();
    EXPECT_FALSE(item->IsMoving());
    EXPECT_EQ(item->GetPosX(), 10.0f);
    EXPECT_EQ(item->GetShowTime(), 10.0f);
    for (int i = 0; i < 9; ++i)
    {
        time.Frame(1000);
        EXPECT_EQ(mng.FrameMove(), 0);
    }
    // The spin has ended: the icon square stands upright at x 10-42.
    EXPECT_FALSE(item->IsRolling());
    EXPECT_EQ(item->GetIconVertices()[0].x, 10.0f);
    EXPECT_EQ(item->GetIconVertices()[2].x, 42.0f);
    EXPECT_EQ(mng.GetNumItems(), 1);
    time.Frame(1000);
    EXPECT_EQ(mng.FrameMove(), 0);  // exactly ten seconds: still shown
    time.Frame(100);
    EXPECT_EQ(mng.FrameMove(), 1);
    EXPECT_EQ(mng.GetNumItems(), 0);

    // A line that does not roll is shown at once for the whole time.
    const SRollingHelp still = Line(u"still", 0, 0xFFFFFFFF);
    ASSERT_EQ(mng.AddRollingHelp(&still), S_OK);
    time.Frame(100);
    mng.FrameMove();
    ASSERT_EQ(mng.GetNumItems(), 1);
    EXPECT_EQ(mng.GetItem(0)->GetPosX(), 10.0f);
}

LPARAM MousePos(int x, int y)
{
    return static_cast<LPARAM>(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(x)) |
                                                    static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}

TEST_F(RollingHelpTest, LinesStackUpwardAndARightClickOnAnArrivedIconDismissesIt)
{
    FrameClock time;
    CRollingHelpMng mng;
    ASSERT_EQ(mng.Build(4), S_OK);
    const SRollingHelp older = Line(u"older", 1, kIconTex), newer = Line(u"newer", 1, kIconTex);
    ASSERT_EQ(mng.AddRollingHelp(&older), S_OK);
    time.Frame(1100);
    mng.FrameMove();
    ASSERT_EQ(mng.AddRollingHelp(&newer), S_OK);
    mng.FrameMove();
    ASSERT_TRUE(mng.GetItem(1)->IsMoving());

    const int bottom = static_cast<int>(480 * CRollingHelpMng::BOTTOM_LINE);  // 336: the newest line
    const int row = 32 + 3;                                                   // icon taller than the text
    const int olderBaseline = bottom - row;
    // The sliding newest line is not hit; a click below every line hits nothing.
    mng.ReceiveMsg(0x0205, 0, static_cast<int>(MousePos(20, bottom - 10)));
    mng.ReceiveMsg(0x0205, 0, static_cast<int>(MousePos(20, bottom + 10)));
    mng.ReceiveMsg(0x0205, 0, static_cast<int>(MousePos(-20, olderBaseline - 10)));  // signed x
    mng.ReceiveMsg(0x0202, 0, static_cast<int>(MousePos(20, olderBaseline - 10)));   // left: extra info only
    EXPECT_EQ(mng.GetNumItems(), 2);
    mng.ReceiveMsg(0x0205, 0, static_cast<int>(MousePos(20, olderBaseline - 10)));
    ASSERT_EQ(mng.GetNumItems(), 1);
    EXPECT_EQ(std::u16string(mng.GetItem(0)->GetHelp().szText), u"newer");
}

TEST_F(RollingHelpTest, TheNewestLineIsDrawnAtSeventyPercentWithItsIconAndTheAlphaTestRestored)
{
    FrameClock time;
    IDirect3DDevice8* dev = vantor.Device();
    CRollingHelpMng mng;
    ASSERT_EQ(mng.Build(4), S_OK);
    const SRollingHelp h = Line(u"WWWW", 1, kIconTex);
    ASSERT_EQ(mng.AddRollingHelp(&h), S_OK);
    time.Frame(1100);
    mng.FrameMove();
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    dev->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    dev->BeginScene();
    EXPECT_GE(mng.Render(dev), 0);
    dev->EndScene();
    DWORD alphaTest = 1;
    dev->GetRenderState(D3DRS_ALPHATESTENABLE, &alphaTest);
    EXPECT_EQ(alphaTest, 0u);
    const std::vector<uint32_t> px = kvtest::ReadBackBuffer(dev);
    auto at = [&](int x, int y) { return px[size_t(y) * 640 + size_t(x)]; };
    EXPECT_TRUE(kvtest::ColorNear(at(26, 320), kIconColor, 8));   // inside the icon square
    EXPECT_TRUE(kvtest::ColorNear(at(26, 340), 0xFF000000u, 8));  // below the baseline
    int yellow = 0;                                               // the text, right of the icon
    for (int y = 320; y < 336; ++y)
        for (int x = 42; x < 110; ++x) yellow += kvtest::ColorNear(at(x, y), 0xFFFFFF00u, 24) ? 1 : 0;
    EXPECT_GT(yellow, 10);
}
}  // namespace
