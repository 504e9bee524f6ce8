#include "client/common/MyHtmlFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "client/common/NUIHelp.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/tests/support/hud_layouts.h"
#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitHelp.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/PathMng.h"
#include "testing/temp_dir.h"
#include "ui/core/UICore.h"

namespace
{
void FramePut32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i)));
}

// A 24-bit BMP of one colour (0xRRGGBB).
std::string SolidBmp(int w, int h, uint32_t rgb)
{
    const uint32_t stride = (uint32_t(w) * 3 + 3) & ~3u;
    std::string s = "BM";
    FramePut32(s, 54 + stride * uint32_t(h)), FramePut32(s, 0), FramePut32(s, 54), FramePut32(s, 40);
    FramePut32(s, uint32_t(w)), FramePut32(s, uint32_t(h)), FramePut32(s, 1 | (24 << 16));
    for (int i = 0; i < 6; ++i) FramePut32(s, 0);
    for (int y = 0; y < h; ++y)
    {
        std::string row(stride, '\0');
        for (int x = 0; x < w; ++x)
        {
            row[size_t(x) * 3] = char(rgb);
            row[size_t(x) * 3 + 1] = char(rgb >> 8);
            row[size_t(x) * 3 + 2] = char(rgb >> 16);
        }
        s += row;
    }
    return s;
}

constexpr const char* kFramePictures[] = {"home", "next", "prev", "refresh", "uisimple", "ok"};
constexpr uint32_t kBackColor = 0x102030;

// Picture n of button i: a colour that names both.
uint32_t PictureColor(int i, int n)
{
    return 0x400000u + uint32_t(i) * 0x100u + uint32_t(n);
}

class HelpFrame : public testing::Test
{
protected:
    HelpFrame() : m_saved(g_PathMng) { g_PathMng.Init((m_dir.Path() + "/").c_str(), nullptr); }
    ~HelpFrame() override
    {
        g_PathMng = m_saved;
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    }
    void WriteSkin()
    {
        m_dir.WriteFile("Help/back.bmp", SolidBmp(800, 600, kBackColor));
        for (int i = 0; i < 6; ++i)
            for (int n = 1; n <= 4; ++n)
                m_dir.WriteFile("Help/" + std::string(kFramePictures[i]) + std::to_string(n) + ".bmp",
                                SolidBmp(4, 4, PictureColor(i, n)));
    }
    static void Drain()
    {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    }
    static uint32_t Pixel(HWND window, int x, int y)
    {
        POINT at{};
        const plat::BitmapData* bm = plat::BitmapFind(plat::WindowCanvasOf(window, &at));
        if (!bm) return 0xDEADBEEF;
        return bm->pixels[size_t(at.y + y) * size_t(bm->width) + size_t(at.x + x)];
    }

    kvtest::TempDir m_dir;
    CPathMng m_saved;
};
}  // namespace

TEST_F(HelpFrame, InitBuildsTheSkinnedWindowHidden)
{
    WriteSkin();
    CMyHtmlFrame frame;
    ASSERT_EQ(frame.Init(nullptr), 1);
    char title[32] = {};
    GetWindowTextA(frame.m_hWnd, title, sizeof(title));
    EXPECT_STREQ(title, "MyBrowser");
    EXPECT_FALSE(IsWindowVisible(frame.m_hWnd));
    EXPECT_EQ(GetWindowLongA(frame.m_hWnd, GWL_STYLE) & (WS_POPUP | WS_SYSMENU), LONG(WS_POPUP | WS_SYSMENU));
    const RECT rects[] = {{19, 39, 53, 73},   {108, 39, 142, 73},   {63, 39, 97, 73},
                          {155, 39, 189, 73}, {691, 547, 782, 581}, {780, 4, 796, 20}};
    for (int i = 0; i < 6; ++i)
    {
        HWND button = GetDlgItem(frame.m_hWnd, 32772 + i);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(frame.GetButton(i)->m_hWnd, button);
        RECT r{};
        GetWindowRect(button, &r);
        POINT at{r.left, r.top};
        ScreenToClient(frame.m_hWnd, &at);
        EXPECT_EQ(at.x, rects[i].left) << i;
        EXPECT_EQ(at.y, rects[i].top) << i;
        EXPECT_EQ(r.right - r.left, rects[i].right - rects[i].left) << i;
    }
    HWND view = GetDlgItem(frame.m_hWnd, 59648);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view, frame.GetHtmlView()->m_hWnd);
    RECT client{};
    GetClientRect(view, &client);
    EXPECT_EQ(client.right, 793 - 9);
    EXPECT_EQ(client.bottom, 538 - 76);
    ASSERT_NE(GetDlgItem(frame.m_hWnd, 32778), nullptr);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(frame.m_hWnd, 32778)));
    EXPECT_TRUE(frame.ToolTipsEnabled());

    // Tip rectangles: centred 8 pixels above the top buttons, left of the two others.
    const CButtonCtrl* home = frame.GetButton(0);
    ASSERT_GT(home->GetTipWidth(), 0);
    ASSERT_GT(home->GetTipHeight(), 0);
    EXPECT_EQ(home->GetTipRect().left, 19 + 17 - home->GetTipWidth() / 2);
    EXPECT_EQ(home->GetTipRect().top, 39 - home->GetTipHeight() - 8);
    const CButtonCtrl* ok = frame.GetButton(5);
    EXPECT_EQ(ok->GetTipRect().left, 780 - ok->GetTipWidth() - 8);
    EXPECT_EQ(ok->GetTipRect().top, 6);
    EXPECT_EQ(frame.GetButton(4)->GetTipRect().top, 551);

    // Shown: the skin, and each button's first picture.
    frame.ShowWindow(SW_SHOW);
    frame.Invalidate();
    Drain();
    EXPECT_EQ(Pixel(frame.m_hWnd, 2, 2), kBackColor);
    EXPECT_EQ(Pixel(frame.m_hWnd, 300, 20), kBackColor);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Pixel(frame.GetButton(i)->m_hWnd, 3, 3), PictureColor(i, 1)) << i;
}

TEST_F(HelpFrame, HoverTipsPressedPicturesAndCommands)
{
    WriteSkin();
    m_dir.WriteFile("a.html", "<p>first</p>");
    m_dir.WriteFile("b.html", "<p>second</p>");
    CMyHtmlFrame frame;
    ASSERT_EQ(frame.Init(nullptr), 1);
    frame.ShowWindow(SW_SHOW);
    CMyHtmlView* view = frame.GetHtmlView();
    view->Navigate2(m_dir.File("a.html").c_str());
    view->Navigate2(m_dir.File("b.html").c_str());
    Drain();

    // Hovering a button: hover picture and its tip in the label.
    CButtonCtrl* prev = frame.GetButton(2);
    prev->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    Drain();
    EXPECT_EQ(prev->GetState(), CButtonCtrl::kStateHover);
    EXPECT_EQ(Pixel(prev->m_hWnd, 3, 3), PictureColor(2, 3));
    EXPECT_EQ(frame.GetTipButton(), prev);
    CMyLabelCtrl* label = frame.GetTipsLabel();
    EXPECT_TRUE(IsWindowVisible(label->m_hWnd));
    EXPECT_EQ(label->GetText(), "上一页");
    RECT r{};
    label->GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, prev->GetTipWidth() + 2);
    EXPECT_EQ(Pixel(label->m_hWnd, 0, 0), 0x2C702Cu);  // the border

    // Pressed, then released inside: the command goes back a page.
    prev->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    Drain();
    EXPECT_EQ(Pixel(prev->m_hWnd, 3, 3), PictureColor(2, 2));
    prev->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(view->GetShownText(), "first");
    // Released outside: nothing.
    frame.GetButton(1)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    frame.GetButton(1)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 3));
    EXPECT_EQ(view->GetShownText(), "first");
    frame.GetButton(1)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    frame.GetButton(1)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(view->GetShownText(), "second");

    // Moving over the frame itself resets the buttons and hides the tip.
    prev->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    frame.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(300, 300));
    EXPECT_EQ(prev->GetState(), CButtonCtrl::kStateNormal);
    EXPECT_FALSE(IsWindowVisible(label->m_hWnd));
    EXPECT_EQ(frame.GetTipButton(), nullptr);

    // Disabled: the fourth picture.
    prev->EnableWindow(FALSE);
    Drain();
    EXPECT_EQ(Pixel(prev->m_hWnd, 3, 3), PictureColor(2, 4));
}

TEST_F(HelpFrame, MissingSkinFilesAreOnlyReported)
{
    plat::ClearDebugOutput();
    CMyHtmlFrame frame;
    ASSERT_EQ(frame.Init(nullptr), 1);
    const auto lines = plat::DebugOutput();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("SetBackgroundBitmap2() FAILED, File not found<", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("back.bmp>!"), std::string::npos);
    RECT r{};
    frame.GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, 800);
    EXPECT_EQ(frame.GetButton(0)->GetPicture(0), nullptr);
}

TEST_F(HelpFrame, HelpPanelOpensTheStartPageAndShowsTheFrame)
{
    const int32_t savedVersion = gFormulaParaSet.g_CustomVersion;
    gFormulaParaSet.g_CustomVersion = 3;
    WriteSkin();
    m_dir.WriteFile("Help/Html/index.html", "<html><body><h1>Welcome</h1>to the help</body></html>");
    hudtest::AudioGuard audio;  // showing the panel plays its open sound
    CUICore core;
    ASSERT_EQ(1, core.Build(nullptr));
    {
        CNUIHelp help;
        EXPECT_EQ(help.GetFrame(), nullptr);
        EXPECT_EQ(1, help.OpenHelpBrowser());
        ASSERT_NE(help.GetFrame(), nullptr);
        CMyHtmlFrame* frame = help.GetFrame();
        EXPECT_EQ(1, help.IsNavigated());
        EXPECT_EQ(frame->GetHtmlView()->GetShownText(), "Welcome\nto the help");
        EXPECT_FALSE(IsWindowVisible(frame->m_hWnd));
        help.OpenHelpBrowser();
        EXPECT_EQ(help.GetFrame(), frame);

        help.ShowWindow(1);
        EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));
        help.ShowWindow(0);
        EXPECT_FALSE(IsWindowVisible(frame->m_hWnd));

        // The exit button hides the panel and its window.
        help.ShowWindow(1);
        frame->SendMessage(WM_COMMAND, 32777, 0);
        EXPECT_EQ(0, help.IsShown());
        EXPECT_FALSE(IsWindowVisible(frame->m_hWnd));
        // Home: the browser's home, then the start address.
        frame->SendMessage(WM_COMMAND, 32772, 0);
        EXPECT_EQ(frame->GetHtmlView()->GetLocationURL(), help.GetStartUrl());

        // Closing the window with the shell present lets the panel go on without a browser (the
        // frame frees itself); opening again does nothing.
        CNUIShellDlg shell;
        frame->DestroyWindow();
        EXPECT_EQ(help.GetFrame(), nullptr);
        help.OpenHelpBrowser();
        EXPECT_EQ(help.GetFrame(), nullptr);
        help.ShowWindow(1);
        EXPECT_EQ(1, help.IsShown());
    }
    gFormulaParaSet.g_CustomVersion = savedVersion;
}

// The kit's help: the start page its System.cfg names opens in the view on the kit's skin, a
// click on each link of the index opens that page, and a page gone from the folder is reported
// by its name alone.
TEST_F(HelpFrame, TheKitsHelpOpensItsIndexAndLinkedPagesAndReportsAMissingPage)
{
    const int32_t savedVersion = gFormulaParaSet.g_CustomVersion;
    gFormulaParaSet.g_CustomVersion = 3;
    std::string error;
    ASSERT_TRUE(datakit::WriteClientKitHelp(m_dir.Path(), &error)) << error;
    m_dir.WriteFile("Data/System.cfg", datakit::ClientKitHelpConfigText());
    hudtest::AudioGuard audio;
    CUICore core;
    ASSERT_EQ(1, core.Build(nullptr));
    const std::string texts = datakit::ClientFixtureFolder() + "/Region/CHINESEPRC/TxtRes.bin";
    ASSERT_GT(Quillet_LoadRes(texts.c_str()), 0) << texts;
    {
        CNUIHelp help;
        ASSERT_EQ(1, help.OpenHelpBrowser());
        CMyHtmlFrame* frame = help.GetFrame();
        ASSERT_NE(frame, nullptr);
        // The buttons' tips come in the kit's words, each within the frame.
        for (int i = 0; i < CMyHtmlFrame::kButtonCount; ++i)
        {
            const CButtonCtrl* button = frame->GetButton(i);
            const std::string& tip = button->GetTip();
            EXPECT_FALSE(tip.empty()) << i;
            EXPECT_TRUE(
                std::all_of(tip.begin(), tip.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
                << i << ": " << tip;
            const RECT& r = button->GetTipRect();
            EXPECT_GE(r.left, 0) << tip;
            EXPECT_GE(r.top, 0) << tip;
            EXPECT_LE(r.right, 800) << tip;
        }
        CMyHtmlView* view = frame->GetHtmlView();
        EXPECT_EQ(view->GetShownText().rfind("Help\nChoose a topic:\n", 0), 0u) << view->GetShownText();

        // Shown: the kit's background round the view, dark letters on the view's white.
        help.ShowWindow(1);
        frame->Invalidate();
        Drain();
        EXPECT_EQ(Pixel(frame->m_hWnd, 400, 55), datakit::kClientHelpBackColor & 0xFFFFFFu);
        EXPECT_EQ(Pixel(frame->m_hWnd, 8, 300), datakit::kClientHelpEdgeColor & 0xFFFFFFu);
        int dark = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) dark += (Pixel(view->m_hWnd, x, y) & 0xFFu) < 0x60u;
        EXPECT_GT(dark, 40);

        // Each link of the index, clicked, opens its page, headed by the link's words.
        const std::vector<CHtmlView::Link> links = view->GetLinks();
        ASSERT_EQ(links.size(), datakit::ClientKitHelpPages().size() - 1);
        const std::string index = view->GetShownText();
        for (size_t i = 0; i < links.size(); ++i)
        {
            const std::string words = index.substr(links[i].begin, links[i].end - links[i].begin);
            const std::vector<RECT> rects = view->GetLinkRects(i);
            ASSERT_FALSE(rects.empty()) << words;
            const POINT at{(rects[0].left + rects[0].right) / 2, (rects[0].top + rects[0].bottom) / 2};
            view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
            EXPECT_EQ(view->GetShownText().rfind(words + "\n", 0), 0u) << words << ": " << view->GetShownText();
            // Its link back leads to the contents.
            const std::vector<CHtmlView::Link> back = view->GetLinks();
            ASSERT_EQ(back.size(), 1u) << words;
            EXPECT_TRUE(view->FollowLink(0));
            EXPECT_EQ(view->GetShownText(), index);
        }

        // A page gone: its link shows the report, naming the page without the machine's folders.
        std::filesystem::remove(m_dir.File("Help/Html/keys.html"));
        size_t keys = links.size();
        for (size_t i = 0; i < links.size(); ++i)
            if (links[i].href == "keys.html") keys = i;
        ASSERT_LT(keys, links.size());
        EXPECT_TRUE(view->FollowLink(keys));
        EXPECT_EQ(view->GetShownText(), "This page cannot be shown.\nkeys.html was not found.");
        EXPECT_EQ(view->GetShownText().find(m_dir.Path()), std::string::npos);
        help.ShowWindow(0);
    }
    Quillet_UnloadRes();
    gFormulaParaSet.g_CustomVersion = savedVersion;
}
