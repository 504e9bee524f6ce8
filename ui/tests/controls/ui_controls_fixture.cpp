#include "ui/tests/controls/ui_controls_fixture.h"

#include "system/core/SysGlobals.h"
#include "testing/base/error_log_capture.h"
#include "testing/d3d8/pixel_device.h"
#include "ui/controls/UICtrlClock.h"
#include "ui/tests/core/ui_test_windows.h"

namespace uitest
{
void UIControls::SetUp()
{
    UITextures::SetUp();
    ResetWindowStatics();
    saved = g_CfgMirvane;
    ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
    ASSERT_EQ(text.Create(vantor.Device(), &font, 64, 0, 64, 4096), S_OK);
    g_SysGobals.pTextDevice = &text;
    CUICtrlClock::s_bIsBuildClock = 0;
    server = std::make_unique<CUIServer>();
    SBUILDUIDRIVER build{vantor.Device(), &text, &font};
    {
        kvtest::ErrorLogCapture quiet;  // no layout file, no font renderers
        ASSERT_EQ(server->svrInitializeServer(&build), 1);
    }
    Drv().SetRenderPicState();
    Clear();
}

void UIControls::TearDown()
{
    ResetWindowStatics();
    server.reset();
    g_SysGobals.pTextDevice = nullptr;
    text.Release();
    font.Release();
    g_CfgMirvane = saved;
    UITextures::TearDown();
}

DWORD UIControls::Pic(int left, int top, int w, int h)
{
    return Drv().BuildPic(kTex256A, &mng, left, top, w, h, 256, 256);
}

void UIControls::Clear()
{
    vantor.Device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
}

std::vector<uint32_t> UIControls::Pixels()
{
    Drv().EndBatch();
    return kvtest::ReadBackBuffer(vantor.Device());
}

int UIControls::CountColor(const std::vector<uint32_t>& px, int x, int y, int w, int h, uint32_t color)
{
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (At(px, i, j) == color) ++n;
    return n;
}
}  // namespace uitest
