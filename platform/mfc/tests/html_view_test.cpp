#include "mfc/HtmlView.h"

#include <gtest/gtest.h>

#include "testing/graphics_libraries.h"
#include "testing/temp_dir.h"

namespace
{
[[maybe_unused]] const bool g_htmlPinned = (kvtest::PinGraphicsLibraries(), true);
}  // namespace

TEST(MfcHtmlView, PageTextDropsMarkupAndKeepsLines)
{
    const struct
    {
        const char* html;
        const char* text;
    } cases[] = {
        {"<html><head><title>T</title></head><body><p>Hello,   <b>world</b></p>x</body></html>", "Hello, world\nx"},
        {"a<br>b<br/>c", "a\nb\nc"},
        {"<script>var a = '<p>';</script>1 &lt; 2 &amp;&amp; 3 &gt; 2 &#65;", "1 < 2 && 3 > 2 A"},
        {"<!-- <p>hidden</p> -->shown<style>p{}</style>", "shown"},
        {"<ul><li>one</li><li>two</li></ul><a href=\"x.html\">link</a>", "one\ntwo\nlink"},
        {"cut <b", "cut"},
        {"&#9999999999;&unknown;", "&#9999999999;&unknown;"},
    };
    for (const auto& c : cases) EXPECT_EQ(CHtmlView::PageText(c.html), c.text) << c.html;
}

TEST(MfcHtmlView, NavigatesWithAHistoryAndHandsOtherAddressesOut)
{
    kvtest::TempDir dir;
    const std::string a = dir.WriteFile("a.html", "<p>page A</p>");
    const std::string b = dir.WriteFile("b.html", "<p>page B</p>");
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "f", WS_POPUP, RECT{0, 0, 300, 200}));
    CHtmlView view;
    ASSERT_TRUE(view.Create(nullptr, "", WS_VISIBLE, RECT{9, 76, 290, 190}, &frame, AFX_IDW_PANE_FIRST));
    view.Navigate2(a.c_str());
    EXPECT_EQ(view.GetShownText(), "page A");
    view.Navigate2(("file:///" + b).c_str());
    EXPECT_EQ(view.GetShownText(), "page B");
    view.GoBack();
    EXPECT_EQ(view.GetLocationURL(), a);
    view.GoBack();  // nothing before the first
    EXPECT_EQ(view.GetLocationURL(), a);
    view.GoForward();
    EXPECT_EQ(view.GetShownText(), "page B");
    view.GoHome();  // the first page shown
    EXPECT_EQ(view.GetLocationURL(), a);
    EXPECT_EQ(view.GetHistory().size(), 3u);
    view.GoForward();  // a navigation drops what lay ahead
    EXPECT_EQ(view.GetLocationURL(), a);

    dir.WriteFile("a.html", "<p>changed</p>");
    view.Refresh();
    EXPECT_EQ(view.GetShownText(), "changed");
    view.Navigate2((dir.Path() + "/missing.html").c_str());
    EXPECT_NE(view.GetShownText().find("(not found)"), std::string::npos);

    CHtmlView::GetExternalOpens().clear();
    view.Navigate2("http://example.invalid/help");
    EXPECT_EQ(CHtmlView::GetExternalOpens(), std::vector<std::string>{"http://example.invalid/help"});
    EXPECT_NE(view.GetLocationURL(), "http://example.invalid/help");

    // The page's text reaches the window's pixels: dark pixels on white.
    view.Navigate2(a.c_str());
    frame.ShowWindow(SW_SHOW);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    POINT at{};
    const plat::BitmapData* bm = plat::BitmapFind(plat::WindowCanvasOf(view.m_hWnd, &at));
    ASSERT_NE(bm, nullptr);
    int dark = 0;
    for (int y = at.y; y < at.y + 40; ++y)
        for (int x = at.x; x < at.x + 100; ++x)
            if ((bm->pixels[size_t(y) * size_t(bm->width) + size_t(x)] & 0xFF) < 0x80) ++dark;
    EXPECT_GT(dark, 10);
    EXPECT_EQ(bm->pixels[size_t(at.y + 100) * size_t(bm->width) + size_t(at.x + 200)], 0xFFFFFFu);
}
