// The console as the program draws it on the headless device: opened with its chord, its
// board where the device data puts it, the lines that commands print, and the render states
// of the frame after a command.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/console/HotKeys.h"
#include "client/data/GlbData.h"
#include "client/tests/support/room_states.h"
#include "system/config/SystemConfig.h"
#include "system/core/ConsoleUI.h"
#include "system/core/IConsole.h"
#include "system/core/SysGlobals.h"
#include "system/env/RSMng.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/GfxFont.h"
#include "vantor/GfxLine2d.h"
#include "win32/keyboard.h"

namespace
{
TEST(ConsoleBoard, OpenedWithTheChordItDrawsThePrintedLinesAndTheFrameFollowsTheCommands)
{
    kvtest::HeadlessVantor vantor;
    IDirect3DDevice8* dev = vantor.Device();
    ASSERT_NE(dev, nullptr);
    const int savedRunMode = g_SysGobals.nRunMode;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    SConfigGraphic& gfx = g_CfgMirvane.m_Graphic;
    SConfigUI& uiCfg = g_CfgMirvane.m_UI;
    const SConfigGraphic savedGfx = gfx;
    const SConfigUI savedUi = uiCfg;
    gfx.r_Fog = 1;

    CGfxFont font;
    ASSERT_EQ(font.CreateFromFile(nullptr, 16), S_OK);
    CGfxLine2d line2d;
    ASSERT_EQ(line2d.Build(dev), S_OK);
    std::unique_ptr<IConsole> console(ComConcreteConsole());
    CConsoleUI ui;
    ASSERT_EQ(ui.Create(dev, 512, console.get(), &font, &line2d, nullptr), S_OK);
    ASSERT_EQ(CConsoleUI::GetConsoleUI(), &ui);
    ui.SetBoard(5, 50, 640 - 5, 50 + 480 * 4 / 5);  // as the device data places it
    CGlbData glb;
    glb.m_pGlbConsole = console.get();
    glb.RegisterConsoleCommands();
    clienttest::RoomStates states;
    states.Enter(MODULE_GAME);
    CRSMng rs;
    ASSERT_EQ(rs.Initialize(dev), S_OK);

    DWORD fog = 0;  // the fog switch of the frame's world under the board
    auto frame = [&]
    {
        dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        dev->BeginScene();
        rs.SetState(RS_STATE_UNIT, 0);  // the world's units, fogged by the option
        dev->GetRenderState(D3DRS_FOGENABLE, &fog);
        if (ui.m_bActive)
        {
            EXPECT_EQ(ui.Render(dev), S_OK);
        }
        dev->EndScene();
        return kvtest::ReadBackBuffer(dev);
    };
    std::vector<uint32_t> pixels;
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 640 + x]; };
    const int h = ui.GetTextDevice()->GetFontHeight() + ui.GetTextDevice()->GetLineSpacing();
    ASSERT_GT(h, 0);
    // Ink in the board's rows above the command line.
    auto linesInk = [&]
    {
        int ink = 0;
        for (int y = 50; y < 434 - h; ++y)
            for (int x = 5; x < 635; ++x)
                if (kvtest::Channel(at(x, y), 8) > 0x80) ++ink;
        return ink;
    };

    pixels = frame();
    EXPECT_TRUE(kvtest::ColorNear(at(300, 200), 0xFF000000u, 0));  // closed: nothing drawn

    plat::ClearKeyboardState();
    plat::SetKeyDown(17, true);
    plat::SetKeyDown(18, true);
    states.GetKBMng()->Refresh();
    SetDeveloperConsole(1);
    EXPECT_EQ(HandleConsoleKey(192), 1);
    SetDeveloperConsole(0);
    plat::ClearKeyboardState();
    states.GetKBMng()->Refresh();
    ASSERT_EQ(ui.m_bActive, 1);
    pixels = frame();
    EXPECT_TRUE(kvtest::ColorNear(at(300, 200), 0xFF101030u, 3));  // the board
    EXPECT_TRUE(kvtest::ColorNear(at(6, 51), 0xFF101030u, 3));     // from (5, 50)
    EXPECT_TRUE(kvtest::ColorNear(at(3, 200), 0xFF000000u, 0));
    EXPECT_TRUE(kvtest::ColorNear(at(300, 47), 0xFF000000u, 0));
    EXPECT_TRUE(kvtest::ColorNear(at(300, 440), 0xFF000000u, 0));
    EXPECT_EQ(linesInk(), 0);
    EXPECT_EQ(fog, 1u);

    ExecuteConsoleLine(u"fps 1");
    ExecuteConsoleLine(u"r_Fog 0");
    EXPECT_EQ(uiCfg.ui_ShowDisplayFps, 1);
    pixels = frame();
    EXPECT_GT(linesInk(), 20);
    EXPECT_TRUE(kvtest::ColorNear(at(300, 47), 0xFF000000u, 0));  // cleared around the board
    EXPECT_EQ(fog, 0u);

    glb.m_pGlbConsole = nullptr;
    gfx = savedGfx;
    uiCfg = savedUi;
    g_SysGobals.nRunMode = savedRunMode;
}
}  // namespace
