#include "client/social/chat/ScrollMsgMng.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/time/GameClock.h"
#include "d3d8/D3D8.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/vantor/headless_vantor.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxTextDevice3D.h"
#include "win32/clock.h"

namespace
{
// A frozen clock whose display step is set by the test. The application time starts at 0
// here: seconds kept in a float lose the steps' exactness once they grow large (earlier
// suites' time, or ticks a test moved).
class ScrollMsgTest : public testing::Test
{
protected:
    ScrollMsgTest() : m_game(*CGameClock::GetClock())
    {
        CGameClock::RestartTimeBaseForTest();
        m_game.StartAppClock(1);
        m_game.PassDisplay();
    }
    ~ScrollMsgTest() override
    {
        if (&m_game != &m_local) m_game.StartAppClock(0);
    }
    // The next frame's display step.
    void Step(uint64_t ms)
    {
        m_clock.Advance(ms);
        m_game.PassDisplay();
    }
    static SScrollMsgParam Box(int x, int y, int w, int h, float speed)
    {
        SScrollMsgParam p;
        p.text = u"notice";
        p.x = x;
        p.y = y;
        p.width = w;
        p.height = h;
        p.speed = speed;
        return p;
    }

    plat::TestClock m_clock;
    CGameClock m_local;
    CGameClock& m_game;
    CScrollMsgMng m_mng;
};

struct SScrollFinishCounter
{
    int calls = 0;
    void OnFinish() { ++calls; }
};
}  // namespace

// Ids count up from 0; a freed id comes back only once the counter is exhausted.
TEST_F(ScrollMsgTest, IdsCountUpThenReuseFreedOnes)
{
    EXPECT_EQ(m_mng.AddMessage(Box(0, 0, 10, 10, 1)), 0u);
    EXPECT_EQ(m_mng.AddMessage(Box(0, 0, 10, 10, 1)), 1u);
    EXPECT_EQ(m_mng.AddMessage(Box(0, 0, 10, 10, 1)), 2u);
    m_mng.DelMessage(1);
    m_mng.DelMessage(77);  // no such text
    EXPECT_EQ(m_mng.GetCount(), 2u);
    EXPECT_EQ(m_mng.AddMessage(Box(0, 0, 10, 10, 1)), 3u);
    m_mng.SetNextId(0xFFFFFFFFu);
    EXPECT_EQ(m_mng.AddMessage(Box(0, 0, 10, 10, 1)), 1u);
    EXPECT_EQ(m_mng.AddMessage(Box(0, 0, 10, 10, 1)), 0xFFFFFFFFu);  // none free
}

// The text starts at the box's right edge, vertically centred, moves left by step × speed,
// and leaves (its owner told once) when it has passed the left edge; speed 0 stays.
TEST_F(ScrollMsgTest, MovesLeftAndLeavesPastTheLeftEdge)
{
    SScrollFinishCounter owner, still;
    const uint32_t moving = m_mng.AddMessage(Box(20, 30, 100, 21, 40.0f));
    const uint32_t parked = m_mng.AddMessage(Box(0, 0, 50, 10, 0.0f));
    ASSERT_EQ(m_mng.SetFinishCallback(moving, &owner, &SScrollFinishCounter::OnFinish), 1);
    ASSERT_EQ(m_mng.SetFinishCallback(parked, &still, &SScrollFinishCounter::OnFinish), 1);
    EXPECT_EQ(m_mng.SetFinishCallback(99, &still, &SScrollFinishCounter::OnFinish), 0);
    const SScrollMsgText* text = m_mng.Find(moving);
    ASSERT_NE(text, nullptr);
    const float startY = 30.0f + static_cast<float>((21 - text->fontHeight) / 2);
    EXPECT_FLOAT_EQ(text->curX, 120.0f);
    EXPECT_FLOAT_EQ(text->curY, startY);

    Step(500);
    m_mng.task_after_render_window();
    ASSERT_NE(m_mng.Find(moving), nullptr);
    EXPECT_NEAR(m_mng.Find(moving)->curX, 100.0f, 0.5f);  // drawn at whole pixels
    EXPECT_FLOAT_EQ(m_mng.Find(moving)->curY, startY);
    for (int i = 0; i < 10 && m_mng.Find(moving); ++i)
    {
        Step(1000);
        m_mng.task_after_render_window();
    }
    EXPECT_EQ(m_mng.Find(moving), nullptr);
    EXPECT_EQ(owner.calls, 1);
    ASSERT_NE(m_mng.Find(parked), nullptr);
    EXPECT_FLOAT_EQ(m_mng.Find(parked)->curX, 50.0f);
    EXPECT_EQ(still.calls, 0);
    m_mng.DelMessage(parked);
    EXPECT_EQ(still.calls, 1);
    EXPECT_EQ(m_mng.GetCount(), 0u);
}

// Drawn on the device: the background fills only the box (cut at the screen's edge), the
// pixels around it stay, and the viewport is given back.
TEST(ScrollMsgPixels, BackgroundIsClippedToTheBox)
{
    kvtest::HeadlessVantor vantor;
    const ENUM_VANTOR_RESOLUTION savedResolution = g_CfgMirvane.m_VantorCfg.eResolution;
    g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_640X480X32;
    IDirect3DDevice8* device = vantor.Device();
    ASSERT_NE(device, nullptr);
    {
        CUIDriver driver;
        SBUILDUIDRIVER build{device, nullptr, nullptr};
        ASSERT_EQ(1, driver.uidrvBuildUIDriver(&build));
        CScrollMsgMng mng;
        const uint32_t back = 0xFF20A040u, clear = 0xFF0000A0u;
        SScrollMsgParam inner;
        inner.x = 100;
        inner.y = 50;
        inner.width = 60;
        inner.height = 20;
        inner.backColor = back;
        inner.speed = 0.0f;
        SScrollMsgParam edge = inner;
        edge.x = 600;
        edge.y = 200;
        edge.width = 100;  // past the right edge of the screen
        mng.AddMessage(inner);
        mng.AddMessage(edge);

        D3DVIEWPORT8 before{};
        ASSERT_EQ(S_OK, device->GetViewport(&before));
        ASSERT_EQ(S_OK, device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, clear, 1.0f, 0));
        ASSERT_EQ(S_OK, device->BeginScene());
        driver.SetRenderPicState();
        mng.task_after_render_window();
        device->EndScene();
        D3DVIEWPORT8 after{};
        ASSERT_EQ(S_OK, device->GetViewport(&after));
        EXPECT_EQ(after.X, before.X);
        EXPECT_EQ(after.Y, before.Y);
        EXPECT_EQ(after.Width, before.Width);
        EXPECT_EQ(after.Height, before.Height);

        const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(device);
        ASSERT_EQ(640u * 480u, pixels.size());
        const auto at = [&pixels](int x, int y) { return pixels[size_t(y) * 640 + x] | 0xFF000000u; };
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{101, 51}, {158, 68}, {130, 60}, {605, 205}, {639, 219}})
            EXPECT_TRUE(kvtest::ColorNear(at(x, y), back, 2)) << x << "," << y;
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{98, 60}, {162, 60}, {130, 48}, {130, 72}, {598, 210}, {620, 222}})
            EXPECT_TRUE(kvtest::ColorNear(at(x, y), clear, 2)) << x << "," << y;
    }
    g_CfgMirvane.m_VantorCfg.eResolution = savedResolution;
}

// A text with an inline picture code and a link code keeps the picture (its gfx id, placed at
// its offset in the line) and the link's area, as the text device lays the line out.
TEST(ScrollMsgLayout, InlinePicturesAndLinkAreas)
{
    kvtest::HeadlessVantor vantor;
    CGfxFont font;
    ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
    CGfxTextDevice3D device;
    ASSERT_EQ(device.Create(vantor.Device(), &font, 64, 0, 64, 4096), S_OK);
    CGfxTextDevice3D* savedDevice = g_SysGobals.pTextDevice;
    g_SysGobals.pTextDevice = &device;
    {
        CUIDriver driver;
        SBUILDUIDRIVER build{vantor.Device(), &device, &font};
        ASSERT_EQ(1, driver.uidrvBuildUIDriver(&build));
        CScrollMsgMng mng;
        SScrollMsgParam p;
        p.text = u"ab&30160160093cd&<0007link&>";
        p.width = 400;
        p.height = 20;
        const uint32_t id = mng.AddMessage(p);
        const SScrollMsgText* text = mng.Find(id);
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(text->pictures.size(), 1u);
        EXPECT_EQ(text->pictures[0].dwGfxID, 93u);
        EXPECT_GT(text->pictures[0].nOffsetX, 0);  // after "ab"
        ASSERT_EQ(text->links.size(), 1u);
        EXPECT_EQ(text->links[0].dwNumber, 7u);
        EXPECT_EQ(text->links[0].IsHyperlink(), 1);
        EXPECT_GT(text->links[0].left, text->pictures[0].nOffsetX);
        EXPECT_GT(text->links[0].right, text->links[0].left);

        SScrollMsgParam plain = p;
        plain.text = u"plain";
        const SScrollMsgText* none = mng.Find(mng.AddMessage(plain));
        ASSERT_NE(none, nullptr);
        EXPECT_TRUE(none->pictures.empty());
        EXPECT_TRUE(none->links.empty());
    }
    g_SysGobals.pTextDevice = savedDevice;
}
