#include "client/common/NUIGuide.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/common/NUIHelp.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/hud_layouts.h"
#include "d3d8/D3D8.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/ModuleMng.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/ui_layout_writer.h"
#include "testing/vantor/headless_vantor.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UICtrlMessageBallDesc.h"
#include "ui/text/UIMessageBallMng.h"
#include "vantor/Vantor.h"
#include "win32/cfile.h"

namespace
{
// The four guide layouts: labels up to number 86 and a picture at 32 of the chat layout
// (and at 0 of the left one); the right-top layout is 300 x 100.
std::unique_ptr<CUIResourceFile> LoadGuideLayouts(const std::string& path)
{
    kvtest::LayoutWriter writer;
    const uint32_t label = writer.AddClass(11);
    const uint32_t pic = writer.AddClass(12, {0});
    const char* names[] = {"UIGuideLeft", "UIGuideRightTop", "UIGuideChat", "UIGuideQuickBar"};
    for (int d = 0; d < 4; ++d)
    {
        kvtest::LayoutDialog dialog;
        dialog.name = names[d];
        dialog.width = d == 1 ? 300 : 200;
        dialog.height = d == 1 ? 100 : 80;
        for (int i = 0; i <= 86; ++i)
        {
            const bool isPic = (d == 0 && i == 0) || (d == 2 && i == 32);
            dialog.ctrls.push_back(
                {isPic ? pic : label, 20, 10, 0, 0, isPic ? 40 : i, isPic ? 30 : 0, "c" + std::to_string(i)});
        }
        writer.AddDialog(dialog);
    }
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(writer.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

class GuideTest : public hudtest::HudFixture
{
protected:
    GuideTest() : m_savedVersion(gFormulaParaSet.g_CustomVersion), m_savedRes(Vantor_GetCfg()->eResolution)
    {
        gFormulaParaSet.g_CustomVersion = 3;
        Vantor_GetCfg()->eResolution = VANTOR_RES_1024X768X16;
        EXPECT_EQ(1, m_core.Build(nullptr));
        m_layouts = LoadGuideLayouts(m_dir.File("UIResource.dat"));
    }
    ~GuideTest() override
    {
        gFormulaParaSet.g_CustomVersion = m_savedVersion;
        Vantor_GetCfg()->eResolution = m_savedRes;
    }

    int32_t m_savedVersion;
    ENUM_VANTOR_RESOLUTION m_savedRes;
    hudtest::AudioGuard m_audio;
    CUICore m_core;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CUIMessageBallMng m_balls;
};
}  // namespace

// The layouts stand by the screen and the right-top layout's size; each caption table row
// gives its label a text and a style.
TEST_F(GuideTest, CreatePlacesTheLayoutsAndSetsTheCaptions)
{
    LoadTexts({30701, 30707, 30708, 30718, 30719, 30726, 30727, 30743, 30746, 30747});
    CNUIGuide guide;
    ASSERT_EQ(1, guide.Create());
    EXPECT_NE(0u, guide.GetWindowHandle());
    EXPECT_EQ(1, guide.IsModelDialog());
    EXPECT_EQ(0, guide.IsRender());
    EXPECT_EQ(0, guide.IsActive());

    const struct
    {
        int layout;
        LONG x, y;
    } places[] = {{CNUIGuide::kLeft, 0, 0},
                  {CNUIGuide::kRightTop, 724, 0},
                  {CNUIGuide::kChat, 0, 668},
                  {CNUIGuide::kQuickBar, 362, 668}};
    for (const auto& p : places)
    {
        EXPECT_EQ(p.x, guide.GetLayout(p.layout).GetX()) << p.layout;
        EXPECT_EQ(p.y, guide.GetLayout(p.layout).GetY()) << p.layout;
    }

    const struct
    {
        int layout;
        DWORD label;
        const char16_t* text;
        int style;
    } captions[] = {{CNUIGuide::kLeft, 22, u"T30701", 0},     {CNUIGuide::kLeft, 28, u"T30707", 0},
                    {CNUIGuide::kRightTop, 11, u"T30708", 2}, {CNUIGuide::kRightTop, 42, u"T30718", 2},
                    {CNUIGuide::kChat, 24, u"T30719", 0},     {CNUIGuide::kChat, 31, u"T30726", 0},
                    {CNUIGuide::kQuickBar, 66, u"T30727", 2}, {CNUIGuide::kQuickBar, 82, u"T30743", 2},
                    {CNUIGuide::kQuickBar, 85, u"T30746", 2}, {CNUIGuide::kQuickBar, 86, u"T30747", 0}};
    for (const auto& c : captions)
    {
        CUICtrlLabel& label = guide.GetLayout(c.layout).GetLabel(c.label);
        EXPECT_EQ(std::u16string(c.text), label.GetLabelString().GetString()) << c.layout << " " << c.label;
        EXPECT_EQ(c.style, label.GetCaptionStyle()) << c.layout << " " << c.label;
    }
    EXPECT_EQ(0, guide.GetLayout(CNUIGuide::kQuickBar).GetLabel(83).GetCaptionStyle());
}

// Showing arranges the chat (smallest list keeping its bottom, input shown), stops the balls
// and covers the screen; any click closes and gives everything back.
TEST_F(GuideTest, ShowArrangesTheShellAndAClickRestoresIt)
{
    CNUIChatDlgMng chat;
    CNUIChatList& list = chat.GetChatList();
    list.SetWindowSize(500, 200);
    list.SetWindowPosition(10, 400);
    CNUIGuide guide;
    guide.Create();
    guide.SetNewPlayerFlag(1);

    guide.ShowWindow(1);
    EXPECT_EQ(1, guide.IsShown());
    EXPECT_EQ(1, guide.GetOpenCount());
    EXPECT_EQ(367u, list.GetWindowWidth());
    EXPECT_EQ(82u, list.GetWindowHeight());
    EXPECT_EQ(600, list.Bottom());
    EXPECT_EQ(1, chat.IsInputShown());
    EXPECT_EQ(1, guide.GetBallGfx().bPlaying);
    EXPECT_EQ(GetMsgBallGfxIDByType(0), guide.GetBallGfx().dwGfxID);
    EXPECT_EQ(1024u, guide.GetWindowWidth());
    EXPECT_EQ(768u, guide.GetWindowHeight());
    EXPECT_EQ(1, CUIWndBase::IsHaveModelWnd());

    guide.Click(1, 100, 100);
    EXPECT_EQ(0, guide.IsShown());
    EXPECT_EQ(2, guide.GetOpenCount());
    EXPECT_EQ(500u, list.GetWindowWidth());
    EXPECT_EQ(200u, list.GetWindowHeight());
    EXPECT_EQ(600, list.Bottom());
    EXPECT_EQ(0, chat.IsInputShown());
    EXPECT_EQ(0, guide.GetNewPlayerFlag());
    EXPECT_EQ(0u, guide.GetHeldPic());
    EXPECT_EQ(0, CUIWndBase::IsHaveModelWnd());
}

// At custom version 2 or less nothing opens, closes or counts; another modal window keeps
// the overlay out of the UI while the shell is still arranged.
TEST_F(GuideTest, VersionGateAndAnotherModalWindow)
{
    CNUIChatDlgMng chat;
    chat.GetChatList().SetWindowSize(500, 200);
    CNUIGuide guide;
    guide.Create();
    gFormulaParaSet.g_CustomVersion = 2;
    guide.ShowWindow(1);
    EXPECT_EQ(0, guide.IsShown());
    EXPECT_EQ(0, guide.GetOpenCount());
    EXPECT_EQ(500u, chat.GetChatList().GetWindowWidth());

    gFormulaParaSet.g_CustomVersion = 3;
    CUIWndDialog other;
    other.SetDialogModel(1);
    other.ShowWindow(1);
    ASSERT_EQ(1, CUIWndBase::IsHaveModelWnd());
    guide.ShowWindow(1);
    EXPECT_EQ(0, guide.IsShown());
    EXPECT_EQ(367u, chat.GetChatList().GetWindowWidth());
    other.ShowWindow(0);
    guide.ShowWindow(0);
    EXPECT_EQ(500u, chat.GetChatList().GetWindowWidth());
}

// The first-enter ball: once per new character, with the help key in place of "(&001)";
// without a key text nothing is posted but the notice still counts as shown.
TEST_F(GuideTest, FirstEnterNoticeOncePerNewCharacter)
{
    LoadTexts({}, {{CNUIGuide::kFirstEnterText, u"Press (&001) for help"}});
    COpenSystemButtons bar;
    bar.GetSlot(CNUIGuide::kHelpSlot)->keyText = u"F1";
    CNUIHelp help;
    CNUIGuide& guide = help.GetGuide();

    guide.ShowFirstEnterNotice();  // not a new character
    EXPECT_EQ(nullptr, m_balls.GetWaitBall(0));
    EXPECT_EQ(0, guide.IsFirstNoticeShown());

    guide.SetNewPlayerFlag(1);
    guide.ShowFirstEnterNotice();
    guide.ShowFirstEnterNotice();
    ASSERT_NE(nullptr, m_balls.GetWaitBall(0));
    EXPECT_EQ(std::u16string(u"Press F1 for help"), m_balls.GetWaitBall(0)->m_strText.GetString());
    EXPECT_EQ(9, m_balls.GetWaitBall(0)->m_nType);
    EXPECT_EQ(18u, m_balls.GetWaitBall(0)->m_dwData);
    EXPECT_EQ(nullptr, m_balls.GetWaitBall(1));

    m_balls.Empty();
    help.ResetGuideCounters();
    bar.GetSlot(CNUIGuide::kHelpSlot)->keyText = u"";
    guide.ShowFirstEnterNotice();
    EXPECT_EQ(nullptr, m_balls.GetWaitBall(0));
    EXPECT_EQ(1, guide.IsFirstNoticeShown());
}

// The start address from the "Help" section: a local page under the root, or the page itself
// as an internet address; the browser opens once and builds the guide.
TEST_F(GuideTest, HelpStartAddressAndOpeningOnce)
{
    UseBaseFolder();
    std::filesystem::create_directories(m_dir.Path() + "/Data");
    const std::string root = g_PathMng.GetRootPath();
    const struct
    {
        const char* cfg;
        std::string url;
    } cases[] = {{"", root + "Help\\Html\\index.html"},
                 {"[Help]\r\nIndex=start.htm\r\n", root + "Help\\Html\\start.htm"},
                 {"[Help]\r\nIndex=http://help.example/a.html\r\nbInternet=1\r\n", "http://help.example/a.html"}};
    for (const auto& c : cases)
    {
        m_dir.WriteFile("Data/System.cfg", c.cfg);
        CNUIHelp help;
        help.BuildStartUrl();
        EXPECT_EQ(c.url, help.GetStartUrl()) << c.cfg;
    }

    CNUIHelp help;
    EXPECT_EQ(CNUIGuide::GetGuide(), &help.GetGuide());
    EXPECT_EQ(1, help.OpenHelpBrowser());
    EXPECT_EQ(1, help.IsOpened());
    EXPECT_NE(0u, help.GetGuide().GetWindowHandle());
    const DWORD handle = help.GetGuide().GetWindowHandle();
    help.OpenHelpBrowser();
    EXPECT_EQ(handle, help.GetGuide().GetWindowHandle());
}

// The panel shows only above custom version 2.
TEST_F(GuideTest, HelpPanelShowsOnlyAboveVersionTwo)
{
    CNUIHelp help;
    for (int32_t version : {0, 2})
    {
        gFormulaParaSet.g_CustomVersion = version;
        help.ShowWindow(1);
        EXPECT_EQ(0, help.IsShown()) << version;
    }
    gFormulaParaSet.g_CustomVersion = 3;
    help.ShowWindow(1);
    EXPECT_EQ(1, help.IsShown());
    gFormulaParaSet.g_CustomVersion = 2;
    help.ShowWindow(0);
    EXPECT_EQ(1, help.IsShown());
    gFormulaParaSet.g_CustomVersion = 3;
    help.ShowWindow(0);
    EXPECT_EQ(0, help.IsShown());
}

// On the device the overlay darkens a white frame by its fill, black at alpha 0x35: 202 in
// every channel.
TEST(GuideRender, FillDarkensAWhiteFrame)
{
    kvtest::HeadlessVantor vantor;
    IDirect3DDevice8* device = vantor.Device();
    ASSERT_NE(device, nullptr);
    const ENUM_VANTOR_RESOLUTION saved = Vantor_GetCfg()->eResolution;
    Vantor_GetCfg()->eResolution = VANTOR_RES_640X480X32;
    {
        CUIDriver driver;
        SBUILDUIDRIVER build{device, nullptr, nullptr};
        ASSERT_EQ(1, driver.uidrvBuildUIDriver(&build));
        CNUIGuide guide;
        ASSERT_EQ(S_OK, device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFFu, 1.0f, 0));
        ASSERT_EQ(S_OK, device->BeginScene());
        driver.SetRenderPicState();
        guide.Render(0, 0);
        device->EndScene();
        const std::vector<uint32_t> pixels = kvtest::ReadBackBuffer(device);
        ASSERT_EQ(640u * 480u, pixels.size());
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {320, 240}, {639, 479}})
            EXPECT_TRUE(kvtest::ColorNear(pixels[size_t(y) * 640 + x] | 0xFF000000u, 0xFFCACACAu, 1))
                << x << "," << y << " " << std::hex << pixels[size_t(y) * 640 + x];
    }
    Vantor_GetCfg()->eResolution = saved;
}
