#include "mfc/HtmlView.h"

#include <gtest/gtest.h>

#include "testing/graphics_libraries.h"
#include "testing/temp_dir.h"

namespace
{
[[maybe_unused]] const bool g_htmlPinned = (kvtest::PinGraphicsLibraries(), true);

void PumpMessages()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// A press and a release of the left button at the client points of the view.
void ClickView(CHtmlView& view, POINT down, POINT up)
{
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
}

POINT CentreOf(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
}  // namespace

TEST(MfcHtmlView, PageTextFindsLinksAndTheirText)
{
    const struct
    {
        const char* html;
        const char* text;
        std::vector<std::pair<std::string, std::string>> links;  // shown text, address
    } cases[] = {
        {"see <a href=\"b.html\">page  B</a>.", "see page B.", {{"page B", "b.html"}}},
        {"<A HREF = 'x y.html' target=_blank>one</A> <a href=z.html>two</a>",
         "one two",
         {{"one", "x y.html"}, {"two", "z.html"}}},
        {"<a href=\"1\">one<a href=\"2\">two", "onetwo", {{"one", "1"}, {"two", "2"}}},
        {"<a name=\"top\">n</a><a href=\"\">e</a><a href=\"x\">  </a><abbr href=\"q\">q</abbr>", "ne q", {}},
        {"<a href=\"a.html?x=1&amp;y=2\n\">x</a>", "x", {{"x", "a.html?x=1&y=2"}}},
        {"<p><a href=\"c.html\"> c </a></p>tail", "c\ntail", {{"c", "c.html"}}},
        {"<a href=\"cut", "", {}},
    };
    for (const auto& c : cases)
    {
        std::vector<CHtmlView::Link> links;
        EXPECT_EQ(CHtmlView::PageText(c.html, &links), c.text) << c.html;
        std::vector<std::pair<std::string, std::string>> got;
        const std::string text = CHtmlView::PageText(c.html);
        for (const auto& l : links) got.emplace_back(text.substr(l.begin, l.end - l.begin), l.href);
        EXPECT_EQ(got, c.links) << c.html;
    }

    // Bounded: over-long addresses and links past the limit stay plain text.
    std::vector<CHtmlView::Link> links;
    CHtmlView::PageText("<a href=\"" + std::string(CHtmlView::kMaxLinkAddress + 1, 'a') + "\">long</a>", &links);
    EXPECT_TRUE(links.empty());
    std::string many;
    for (size_t i = 0; i < CHtmlView::kMaxLinks + 10; ++i) many += "<a href=\"p.html\">p</a> ";
    CHtmlView::PageText(many, &links);
    EXPECT_EQ(links.size(), CHtmlView::kMaxLinks);
}

TEST(MfcHtmlView, LinksResolveInsideTheHelpRootOnly)
{
    using T = CHtmlView::LinkTarget;
    const std::string root = "/game/Help/Html";
    const std::string page = "/game/Help/Html/sub/p.html";
    const struct
    {
        const char* href;
        T target;
        const char* address;
    } cases[] = {
        {"q.html", T::Page, "/game/Help/Html/sub/q.html"},
        {"./q.html#part", T::Page, "/game/Help/Html/sub/q.html"},
        {"../index.html?x=1", T::Page, "/game/Help/Html/index.html"},
        {"..\\deep\\..\\r.html", T::Page, "/game/Help/Html/r.html"},
        {"my%20page.html", T::Page, "/game/Help/Html/sub/my page.html"},
        {"/game/Help/Html/a.html", T::Page, "/game/Help/Html/a.html"},
        {"file:///game/Help/Html/a.html", T::Page, "/game/Help/Html/a.html"},
        {"#top", T::None, ""},
        {"http://example.invalid/x?a=1", T::External, "http://example.invalid/x?a=1"},
        {"HTTPS://example.invalid/", T::External, "HTTPS://example.invalid/"},
        {"mailto:help@example.invalid", T::External, "mailto:help@example.invalid"},
        {"../../outside.html", T::Refused, ""},
        {"../../Html/../../Help/Html/x.html", T::Page, "/game/Help/Html/x.html"},
        {"%2e%2e/%2E%2E/secret", T::Refused, ""},
        {"..%2f..%2fsecret", T::Refused, ""},
        {"../../../../../../etc/passwd", T::Refused, ""},
        {"/etc/passwd", T::Refused, ""},
        {"file:///etc/passwd", T::Refused, ""},
        {"/game/Help/Html", T::Refused, ""},
        {"/game/Help/Html2/a.html", T::Refused, ""},
        {"javascript:alert(1)", T::Refused, ""},
        {"ftp://example.invalid/", T::Refused, ""},
        {"a%00.html", T::Refused, ""},
        {"http://example.invalid/\x01", T::Refused, ""},
    };
    for (const auto& c : cases)
    {
        std::string address = "junk";
        EXPECT_EQ(CHtmlView::ResolveLink(page, root, c.href, &address), c.target) << c.href;
        EXPECT_EQ(address, c.address) << c.href;
    }
}

TEST(MfcHtmlView, ClickingALinkFollowsIt)
{
    kvtest::TempDir dir;
    const std::string index =
        dir.WriteFile("index.html",
                      "<p>Help <a href=\"sub/b.html\">page B</a></p><p><a href=\"../outside.html\">out</a></p>"
                      "<p><a href=\"http://example.invalid/news\">news</a></p><p>plain text</p>");
    const std::string b = dir.WriteFile("sub/b.html", "<p>page B <a href=\"../index.html\">back home</a></p>");
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "f", WS_POPUP, RECT{0, 0, 400, 300}));
    CHtmlView view;
    ASSERT_TRUE(view.Create(nullptr, "", WS_VISIBLE, RECT{9, 76, 390, 290}, &frame, AFX_IDW_PANE_FIRST));
    view.Navigate2(index.c_str());
    ASSERT_EQ(view.GetLinks().size(), 3u);
    const std::vector<RECT> toB = view.GetLinkRects(0), out = view.GetLinkRects(1), news = view.GetLinkRects(2);
    ASSERT_EQ(toB.size(), 3u);  // "page", the space and "B", side by side
    ASSERT_FALSE(out.empty());
    ASSERT_FALSE(news.empty());
    EXPECT_EQ(toB[0].top, toB[2].top);
    EXPECT_EQ(toB[0].right, toB[1].left);
    EXPECT_EQ(toB[1].right, toB[2].left);
    EXPECT_GT(out[0].top, toB[0].top);  // its own line

    // The link text is drawn blue and underlined; the plain text black.
    frame.ShowWindow(SW_SHOW);
    PumpMessages();
    POINT at{};
    const plat::BitmapData* bm = plat::BitmapFind(plat::WindowCanvasOf(view.m_hWnd, &at));
    ASSERT_NE(bm, nullptr);
    auto pixel = [&](int x, int y) { return bm->pixels[size_t(at.y + y) * size_t(bm->width) + size_t(at.x + x)]; };
    int blue = 0, black = 0;
    for (int y = toB[0].top; y < toB[0].bottom; ++y)
        for (int x = toB[0].left; x < toB[0].right; ++x)
        {
            const uint32_t p = pixel(x, y);
            if ((p & 0xFF) > 0xC0 && ((p >> 16) & 0xFF) < 0x40) ++blue;
            if ((p & 0xC0C0C0) == 0) ++black;
        }
    EXPECT_GT(blue, 10);
    EXPECT_EQ(black, 0);
    int underline = 0;
    for (int x = toB[0].left; x < toB[2].right; ++x) underline += pixel(x, toB[0].bottom - 2) == 0x0000FFu;
    EXPECT_EQ(underline, toB[2].right - toB[0].left);

    // Clicks beside a link, or pressed on one link and released on another, follow nothing.
    ClickView(view, POINT{toB[0].left - 2, CentreOf(toB[0]).y}, POINT{toB[0].left - 2, CentreOf(toB[0]).y});
    ClickView(view, CentreOf(news[0]), CentreOf(toB[0]));
    EXPECT_EQ(view.GetLocationURL(), index);

    // A local link opens in the view and joins the history; its own relative link leads back.
    ClickView(view, CentreOf(toB[2]), CentreOf(toB[2]));
    EXPECT_EQ(view.GetLocationURL(), b);
    EXPECT_EQ(view.GetShownText(), "page B back home");
    ASSERT_EQ(view.GetLinks().size(), 1u);
    const RECT home = view.GetLinkRects(0).at(0);
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(CentreOf(home).x, CentreOf(home).y));
    EXPECT_EQ(view.GetLocationURL(), index);
    EXPECT_EQ(view.GetHistory(), (std::vector<std::string>{index, b, index}));
    view.GoBack();
    EXPECT_EQ(view.GetLocationURL(), b);
    view.GoBack();
    EXPECT_EQ(view.GetLocationURL(), index);

    // A link out of the help folder is refused and reported; the page stays.
    plat::ClearDebugOutput();
    ClickView(view, CentreOf(out[0]), CentreOf(out[0]));
    EXPECT_EQ(view.GetLocationURL(), index);
    EXPECT_EQ(view.GetRefusedLink(), "../outside.html");
    ASSERT_FALSE(plat::DebugOutput().empty());
    EXPECT_NE(plat::DebugOutput().back().find("../outside.html"), std::string::npos);

    // A web address goes to the desktop's browser.
    CHtmlView::GetExternalOpens().clear();
    ClickView(view, CentreOf(news[0]), CentreOf(news[0]));
    EXPECT_EQ(CHtmlView::GetExternalOpens(), std::vector<std::string>{"http://example.invalid/news"});
    EXPECT_EQ(view.GetLocationURL(), index);
    EXPECT_EQ(view.GetHistory().size(), 3u);
}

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
    view.Navigate2(("file://" + b).c_str());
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
    EXPECT_EQ(view.GetShownText(), "This page cannot be shown.\nmissing.html was not found.");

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

TEST(MfcHtmlView, LinksWrapWithTheirLinesAndStayClickable)
{
    kvtest::TempDir dir;
    const std::string index =
        dir.WriteFile("index.html",
                      "<p>x <a href=\"far.html\">one two three four five six seven eight nine ten</a> "
                      "<a href=\"long.html\">" +
                          std::string(60, 'w') + "</a></p>");
    const std::string far = dir.WriteFile("far.html", "far");
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "f", WS_POPUP, RECT{0, 0, 200, 300}));
    CHtmlView view;
    ASSERT_TRUE(view.Create(nullptr, "", WS_VISIBLE, RECT{0, 0, 120, 300}, &frame, AFX_IDW_PANE_FIRST));
    view.Navigate2(index.c_str());
    RECT client{};
    view.GetClientRect(&client);
    for (size_t link = 0; link < 2; ++link)
    {
        const std::vector<RECT> rects = view.GetLinkRects(link);
        ASSERT_FALSE(rects.empty());
        EXPECT_GT(rects.back().top, rects.front().top) << link;  // over more than one line
        for (const RECT& r : rects)
        {
            EXPECT_GE(r.left, client.left) << link;
            EXPECT_LE(r.right, client.right) << link;
            EXPECT_EQ(view.LinkAt(CentreOf(r)), int(link)) << link;
        }
    }
    const RECT last = view.GetLinkRects(0).back();
    ClickView(view, CentreOf(last), CentreOf(last));
    EXPECT_EQ(view.GetLocationURL(), far);
}

// A page that cannot be read is named by its path within the help root (the home page's
// folder), whatever separators its address mixes, or by its file name alone outside the root:
// the machine's folders are never shown.
TEST(MfcHtmlView, AMissingPageIsNamedWithinTheHelpRoot)
{
    kvtest::TempDir dir;
    const std::string root = dir.Path() + "/Help/Html";
    const std::string home = dir.WriteFile("Help/Html/index.html", "<p>contents</p>");
    const struct
    {
        std::string address;
        const char* name;
    } cases[] = {
        {dir.Path() + "/Help\\Html\\gone.html", "gone.html"},
        {"file://" + root + "/sub/../deep/gone.html", "deep/gone.html"},
        {dir.Path() + "/elsewhere/gone.html", "gone.html"},
    };
    for (const auto& c : cases)
    {
        CHtmlView view;
        view.Navigate2(home.c_str());
        ASSERT_EQ(view.GetShownText(), "contents");
        view.Navigate2(c.address.c_str());
        EXPECT_EQ(view.GetShownText(), "This page cannot be shown.\n" + std::string(c.name) + " was not found.")
            << c.address;
        EXPECT_EQ(view.GetShownText().find(dir.Path()), std::string::npos) << c.address;
        EXPECT_EQ(view.GetLocationURL(), c.address);
    }
    // The start page itself missing: its own name.
    CHtmlView first;
    first.Navigate2((dir.Path() + "/Help\\Html\\index2.html").c_str());
    EXPECT_EQ(first.GetShownText(), "This page cannot be shown.\nindex2.html was not found.");
}
