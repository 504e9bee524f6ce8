#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testing/d3d8/pixel_device.h"
#include "ui/core/UICore.h"
#include "ui/render/UIIconMng.h"
#include "ui/tests/controls/ui_controls_fixture.h"
#include "ui/text/UICtrlItemTootips.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
std::u16string LineText(const UI_ITEM_TOOTIPS_DESC& d, DWORD i)
{
    const char16_t* s = d.m_Lines[i].strText.GetString();
    return s ? std::u16string(s) : std::u16string();
}

// Tooltips over a built UI server (font of 16 pixels, screen 640 x 480).
class ItemTips : public uitest::UIControls
{
protected:
    void SetUp() override
    {
        UIControls::SetUp();
        savedMouse = CUICore::s_info;
        gap = CUIWndBase::GetDefTooltipsCharGap();
    }
    void TearDown() override
    {
        CUICore::s_info = savedMouse;
        UIControls::TearDown();
    }
    // How many characters of text fit into width.
    int Fit(const std::u16string& text, int width)
    {
        int w = width;
        return Drv().GetStringNumbInWidth(text.c_str(), gap, 1, w);
    }

    SMOUSEINFO savedMouse;
    int gap = 0;
};

TEST_F(ItemTips, FittingTextIsOneLineAndTheFortyNinthIsIgnored)
{
    UI_ITEM_TOOTIPS_DESC d;
    d.m_nTipsWidth = 50;  // raised to 200
    d.AddString(u"ab", 0xFF00FF00u, 0x10203040u, 2, 7, 0);
    EXPECT_EQ(d.m_nTipsWidth, 200u);
    ASSERT_EQ(d.m_nLineNumb, 1u);
    const UITipsLine& line = d.m_Lines[0];
    EXPECT_EQ(LineText(d, 0), u"ab");
    int measured = 200;
    Drv().SetFontType(1);  // measured in the line's font
    Drv().GetStringNumbInWidth(u"ab", gap, 1, measured);
    Drv().SetFontType(0);
    EXPECT_EQ(line.nWidth, measured);
    EXPECT_EQ(line.dwColor, 0xFF00FF00u);
    EXPECT_EQ(line.dwBkColor, 0x10203040u);
    EXPECT_EQ(line.nAlign, 2);
    EXPECT_EQ(line.nFontType, 1);
    EXPECT_EQ(d.m_nTotalHeight, static_cast<DWORD>(Drv().GetFontHeight() + CUIWndBase::s_nDefTipsLineGap));
    for (int i = 1; i < 60; ++i) d.AddString(u"x", 0, 0, 0, 0, 0);
    EXPECT_EQ(d.m_nLineNumb, 48u);
    d.AddString(nullptr, 0, 0, 0, 0, 0);
    d.AddLine(4);
    d.AddPic(1, 0, 4);
    EXPECT_EQ(d.m_nLineNumb, 48u);
}

TEST_F(ItemTips, LatinTextBreaksBeforeTheSpaceAfterTheLastWordThatFits)
{
    const std::u16string text = u"alpha beta gamma delta epsilon zeta eta theta iota kappa";
    ASSERT_LT(Fit(text, 200), static_cast<int>(text.size()));
    UI_ITEM_TOOTIPS_DESC d;
    d.AddString(text.c_str(), 0, 0, 0, 0, 0);
    ASSERT_GE(d.m_nLineNumb, 2u);
    std::u16string joined;
    for (DWORD i = 0; i < d.m_nLineNumb; ++i)
    {
        const std::u16string line = LineText(d, i);
        EXPECT_LE(d.m_Lines[i].nWidth, 200) << i;
        if (i > 0)
        {
            EXPECT_EQ(line[0], u' ') << i;
        }
        if (i + 1 < d.m_nLineNumb)
        {
            EXPECT_NE(line.back(), u' ') << i;
        }
        joined += line;
    }
    EXPECT_EQ(joined, text);
}

TEST_F(ItemTips, DigitBreaksKeepTheirSignAndShortRemaindersStay)
{
    // A long text whose break falls inside a digit run moves the "+" to the next line.
    const int letters = Fit(std::u16string(60, u'x'), 120);
    const std::u16string signed_ = std::u16string(size_t(letters), u'x') + u"+" + std::u16string(40, u'9');
    UI_ITEM_TOOTIPS_DESC d;
    d.AddString(signed_.c_str(), 0, 0, 0, 0, 0);
    ASSERT_GE(d.m_nLineNumb, 2u);
    EXPECT_EQ(LineText(d, 0), std::u16string(size_t(letters), u'x'));
    EXPECT_EQ(LineText(d, 1)[0], u'+');

    // Under 32 characters one character left over, a digit run or a per-cent with two or more
    // left stays on the line.
    const int fit = Fit(std::u16string(60, u'M'), 200);
    ASSERT_LT(fit + 3, 32);
    const struct
    {
        std::u16string text;
        DWORD lines;
    } cases[] = {
        {std::u16string(size_t(fit) + 1, u'M'), 1},
        {std::u16string(size_t(fit), u'M') + u"12", 1},
        {std::u16string(size_t(fit), u'M') + u"%ab", 1},
        {std::u16string(size_t(fit), u'M') + u"%", 1},   // one left over
        {std::u16string(size_t(fit), u'M') + u"ab", 2},  // no rule keeps it
    };
    for (const auto& c : cases)
    {
        UI_ITEM_TOOTIPS_DESC one;
        one.AddString(c.text.c_str(), 0, 0, 0, 0, 0);
        EXPECT_EQ(one.m_nLineNumb, c.lines) << std::string(c.text.begin(), c.text.end());
        if (c.lines == 1)
        {
            EXPECT_GT(one.m_Lines[0].nWidth, 200);
        }
    }
}

TEST_F(ItemTips, ColourCodeAndPictureAtABreak)
{
    const DWORD pic = Pic(0, 0, 10, 12);
    const std::u16string words = u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll";
    const std::u16string text = u"&2255000000" + words;
    UI_ITEM_TOOTIPS_DESC d;
    d.AddString(text.c_str(), 0xFF112233u, 0, 1, 1, pic);
    ASSERT_GE(d.m_nLineNumb, 2u);
    EXPECT_EQ(LineText(d, 1).substr(0, 11), u"&2255000000");
    EXPECT_EQ(LineText(d, 1)[11], u' ');
    EXPECT_EQ(d.m_Lines[0].dwPic, pic);
    EXPECT_EQ(d.m_Lines[0].nFontType, 1);
    for (DWORD i = 1; i < d.m_nLineNumb; ++i)
    {
        EXPECT_EQ(d.m_Lines[i].dwPic, 0u);
        EXPECT_EQ(d.m_Lines[i].nFontType, 0);
        EXPECT_EQ(d.m_Lines[i].dwColor, 0xFF112233u);
    }
    EXPECT_GE(d.m_nMaxLineWidth, static_cast<DWORD>(d.m_Lines[0].nWidth) + 20);
}

TEST_F(ItemTips, SingleLinesSeparatorsGapsAndAppending)
{
    UI_ITEM_TOOTIPS_DESC d;
    const std::u16string wide(40, u'W');
    d.AddSingleString(wide.c_str(), -1, 1, 2, 0, 0, 0);
    const int w = Drv().GetStringWidth(wide.c_str(), gap, 1);
    ASSERT_GT(w, 200);
    EXPECT_EQ(d.m_nTipsWidth, static_cast<DWORD>(w + 8));
    d.AddSingleString(u"abcdef", 3, 1, 2, 0, 0, 0);
    EXPECT_EQ(LineText(d, 1), u"abc");
    const DWORD h = d.m_nTotalHeight;
    d.AddLine(7);
    d.AddPic(Pic(0, 0, 9, 9), 1, 11);
    EXPECT_EQ(d.m_nTotalHeight, h + 18);
    EXPECT_EQ(d.m_Lines[2].bSeparator, 1);
    EXPECT_EQ(d.m_Lines[3].nWidth, 9);
    d.SetLastLineGap(3);
    EXPECT_EQ(d.m_nTotalHeight, h + 10);

    UI_ITEM_TOOTIPS_DESC other;
    other.AddString(u"tail", 0, 0, 0, 0, 0);
    d += other;
    ASSERT_EQ(d.m_nLineNumb, 5u);
    EXPECT_EQ(LineText(d, 4), u"tail");
    EXPECT_EQ(d.m_nTotalHeight, h + 10 + other.m_nTotalHeight);
    // Copies share the companion.
    UI_ITEM_TOOTIPS_DESC copy(d);
    EXPECT_NE(d.m_pCompareTips, nullptr);
    EXPECT_EQ(copy.m_pCompareTips, d.m_pCompareTips);
    EXPECT_EQ(copy.m_pCompareTips->m_pCompareTips, nullptr);
    EXPECT_EQ(LineText(copy, 4), u"tail");
}

TEST_F(ItemTips, DeleteAllEmptyLineJoinsShortLines)
{
    const int fh = Drv().GetFontHeight();
    const int extra = 2 * (Drv().GetFontWidth(u' ') + gap);
    const int wA = Drv().GetStringWidth(u"A", gap, 1), wB = Drv().GetStringWidth(u"B", gap, 1);
    // An empty line between two short ones: they join; a leading empty line goes and the
    // first line stays its own; a join must stay below the widest line.
    const struct
    {
        std::vector<std::u16string> lines;  // "-" is a separator of 5 pixels
        DWORD widest;
        std::vector<std::u16string> expect;
        DWORD removedHeight;
    } cases[] = {
        {{u"A", u"", u"B"}, 500, {u"A  B"}, DWORD(2 * fh)},
        {{u" ", u"A", u"-", u"B"}, 500, {u"A  B"}, DWORD(2 * fh + 5)},
        {{u"A", u"B"}, DWORD(wA + wB + extra), {u"A", u"B"}, 0},
        {{u"A", u"B"}, DWORD(wA + wB + extra + 1), {u"A  B"}, DWORD(fh)},
        {{u"-", u"  "}, 500, {}, DWORD(fh + 5)},
    };
    for (const auto& c : cases)
    {
        UI_ITEM_TOOTIPS_DESC d;
        for (const std::u16string& line : c.lines)
        {
            if (line == u"-")
                d.AddLine(5);
            else
                d.AddSingleString(line.c_str(), -1, 0, 0, 0, 0, 0);
        }
        d.m_nMaxLineWidth = c.widest;
        const DWORD width = d.m_nTipsWidth, height = d.m_nTotalHeight;
        d.DeleteAllEmptyLine();
        EXPECT_EQ(d.m_nTipsWidth, width + width / 2);
        EXPECT_EQ(d.m_nMaxLineWidth, c.widest);
        ASSERT_EQ(d.m_nLineNumb, c.expect.size()) << c.lines.size();
        for (DWORD i = 0; i < d.m_nLineNumb; ++i) EXPECT_EQ(LineText(d, i), c.expect[i]) << i;
        EXPECT_EQ(d.m_nTotalHeight, height - c.removedHeight);
        if (c.expect.size() == 1 && c.expect[0] == u"A  B")
        {
            EXPECT_EQ(d.m_Lines[0].nWidth, wA + wB + extra);
        }
    }
}

TEST_F(ItemTips, RepairRenderPositionByType)
{
    // W = 100 + 10, H = 40 + 6; anchor 30 x 20; screen 640 x 480.
    const struct
    {
        int type, x, y, ex, ey;
    } cases[] = {
        {0, 2, 100, 5, 34},      {0, 600, 50, 525, 5}, {1, 100, 2, 130, 5},     {1, 600, 470, 525, 429},
        {2, 100, 100, 180, 100}, {3, 1, 100, 5, 120},  {4, 400, 300, 290, 287}, {4, 100, 470, 135, 418},
        {5, 100, 300, 60, 254},  {5, 100, 10, 60, 35}, {5, 630, 10, 514, 35},   {9, 700, 1, 525, 5},
    };
    for (const auto& c : cases)
    {
        UI_ITEM_TOOTIPS_DESC d;
        d.m_nMaxLineWidth = 100;
        d.m_nTotalHeight = 40;
        d.m_rcAnchor[2] = 30;
        d.m_rcAnchor[3] = 20;
        d.m_ePosType = static_cast<ENUM_TOOTIPS_POS_TYPE>(c.type);
        int x = c.x, y = c.y;
        d.RepairRenderPosition(x, y);
        EXPECT_EQ(x, c.ex) << c.type << " " << c.x << "," << c.y;
        EXPECT_EQ(y, c.ey) << c.type << " " << c.x << "," << c.y;
    }
}

TEST_F(ItemTips, FrameSizeAndCompanionsAwayFromTheMouse)
{
    UI_ITEM_TOOTIPS_DESC d;
    d.m_nMaxLineWidth = 100;
    d.m_nTotalHeight = 40;
    d.m_dwIconPic = 3;
    d.m_bIconBorder = 1;
    d.m_nIconTop = 4;
    d.UpdateFrameSize();
    EXPECT_EQ(d.m_nFrameWidth, 124);
    EXPECT_EQ(d.m_nFrameHeight, 44);
    EXPECT_EQ(d.m_nIconX, 200 - 4 - 56);
    EXPECT_EQ(d.m_nIconY, 6);
    EXPECT_EQ(d.m_nTextMargin, 12);
    d.m_nMaxLineWidth = 10;
    d.UpdateFrameSize();  // kept once computed
    EXPECT_EQ(d.m_nFrameWidth, 124);
    d.m_nFrameWidth = d.m_nFrameHeight = 0;
    d.SetTipsWidthFixed(1);
    d.UpdateFrameSize();
    EXPECT_EQ(d.m_nFrameWidth, 200);
    EXPECT_EQ(d.m_nFrameHeight, 64);

    UI_ITEM_TOOTIPS_DESC second(0, nullptr);
    d.m_pCompareTips->m_nFrameWidth = 150;
    d.m_pCompareTips->m_nFrameHeight = 1;
    second.m_nFrameWidth = 120;
    second.m_nFrameHeight = 1;
    d.m_pCompareTips2 = &second;
    // The mouse right of the box: companions go left; the group moves right to stay on screen.
    CUICore::s_info.x = 300;
    d.CalcAllTipsPos(200, 50, 0);
    EXPECT_EQ(d.m_nPosX, 270);
    EXPECT_EQ(d.m_pCompareTips->m_nPosX, 120);
    EXPECT_EQ(second.m_nPosX, 0);
    EXPECT_EQ(second.m_nPosY, 50);
    // The mouse left of the box: companions go right.
    CUICore::s_info.x = 10;
    d.CalcAllTipsPos(100, 50, 0);
    EXPECT_EQ(d.m_nPosX, 100);
    EXPECT_EQ(d.m_pCompareTips->m_nPosX, 250);
    EXPECT_EQ(second.m_nPosX, 370);
    d.m_bPosLocked = 1;
    d.CalcAllTipsPos(5, 5, 0);
    EXPECT_EQ(d.m_nPosX, 100);
}

TEST_F(ItemTips, BoxIsFilledInsideItsFrame)
{
    UI_ITEM_TOOTIPS_DESC d;
    d.AddLine(60);
    d.m_nMaxLineWidth = 120;
    d.m_ePosType = static_cast<ENUM_TOOTIPS_POS_TYPE>(3);
    const uint32_t grey = 0xFF808080u;
    auto clearGrey = [&] { vantor.Device()->Clear(0, nullptr, D3DCLEAR_TARGET, grey, 1.0f, 0); };
    clearGrey();
    d.Render(100, 100);  // type 3: x stays, y moves by the anchor height (0)
    std::vector<uint32_t> px = Pixels();
    // 0xC0000000 over grey leaves a quarter of it inside; the grey outside stays.
    const int W = 130, H = 66;
    // (Off the separator's rule, which lies a few rows down its gap.)
    for (const auto& [x, y] : {std::pair{110, 150}, std::pair{100 + W - 10, 100 + H - 10}, std::pair{165, 133}})
        EXPECT_TRUE(kvtest::ColorNear(At(px, x, y), 0xFF202020u, 2)) << x << "," << y;
    EXPECT_EQ(At(px, 98, 98), grey);
    EXPECT_EQ(At(px, 100 + W + 2, 100 + H + 2), grey);
    // The frame's edge is neither.
    int edge = 0;
    for (int x = 100; x < 100 + W; ++x)
        if (!kvtest::ColorNear(At(px, x, 100), 0xFF202020u, 2) && At(px, x, 100) != grey) ++edge;
    EXPECT_GT(edge, 0);
    // Nothing without lines.
    UI_ITEM_TOOTIPS_DESC empty;
    clearGrey();
    empty.Render(100, 100);
    EXPECT_EQ(CountColor(Pixels(), 90, 90, 200, 100, grey), 200 * 100);
}

TEST_F(ItemTips, TooltipWindowSitsWithItsBottomAtTheMouse)
{
    CUICtrlItemTootips wnd;
    wnd.InitCtrl(nullptr, 0, 0);
    const int edge = wnd.m_nFrameEdge;
    UI_ITEM_TOOTIPS_DESC d;
    d.m_nMaxLineWidth = 100;
    d.m_nTotalHeight = 40;
    const struct
    {
        LONG mx, my, ex, ey;
    } cases[] = {{300, 200, 300 - (104 + 2 * edge) / 2, 200 - (40 + 2 * edge)},
                 {5, 5, 0, 0},
                 {635, 470, 640 - (104 + 2 * edge) - 10, 470 - (40 + 2 * edge)}};
    for (const auto& c : cases)
    {
        CUICore::s_info.x = c.mx;
        CUICore::s_info.y = c.my;
        wnd.AttachTootips(&d);
        EXPECT_EQ(wnd.GetX(), c.ex) << c.mx;
        EXPECT_EQ(wnd.GetY(), c.ey) << c.mx;
    }
    EXPECT_EQ(wnd.GetWindowWidth(), static_cast<DWORD>(104 + 2 * edge));
    EXPECT_EQ(wnd.GetItemTootips(), &d);
    EXPECT_EQ(wnd.IsRender(), 1);
    // Its frame and a text line are drawn inside the window.
    d.AddString(u"tip", 0xFFFFFFFFu, 0, 0, 0, 0);
    Clear();
    wnd.Render(0, 0);
    const int w = static_cast<int>(wnd.GetWindowWidth()), h = static_cast<int>(wnd.GetWindowHeight());
    const std::vector<uint32_t> px = Pixels();
    EXPECT_LT(CountColor(px, wnd.GetX(), wnd.GetY(), w, h, 0xFF000000u), w * h);
    EXPECT_EQ(CountColor(px, 0, 0, 640, wnd.GetY(), 0xFF000000u), 640 * wnd.GetY());
    EXPECT_EQ(wnd.m_bTipsChanged, 0);
    wnd.AttachTootips(nullptr);
    EXPECT_EQ(wnd.IsRender(), 0);
    EXPECT_EQ(wnd.GetWindowWidth(), 0u);
}

// A separator's rule lies below the letters of the line above it: the tooltip shows as many of
// their pixels as the same lines with a plain gap of the same height in place of the rule.
TEST_F(ItemTips, ASeparatorsRuleLeavesTheLettersAboveItWhole)
{
    CUICtrlItemTootips wnd;
    wnd.InitCtrl(nullptr, 0, 0);
    CUICore::s_info.x = 300;
    CUICore::s_info.y = 300;
    const auto lightPixels = [&](bool rule)
    {
        UI_ITEM_TOOTIPS_DESC d;
        d.AddString(u"gjpqy", 0xFFFFFFFFu, 0, 0, 0, 0);
        if (rule)
            d.AddLine(10);
        else
            d.SetLastLineGap(10);
        d.AddString(u"Hx", 0xFFFFFFFFu, 0, 0, 0, 0);
        wnd.AttachTootips(&d);
        Clear();
        wnd.Render(0, 0);
        const std::vector<uint32_t> px = Pixels();
        int light = 0;
        for (const uint32_t c : px) light += (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) > 200;
        wnd.AttachTootips(nullptr);
        return light;
    };
    const int plain = lightPixels(false);
    EXPECT_GT(plain, 40);
    EXPECT_EQ(lightPixels(true), plain);
}

TEST_F(ItemTips, ClearUserDataGivesPicturesBackToTheIconManager)
{
    CUIIconMng* icons = CUIIconMng::s_pIconMng;
    ASSERT_NE(icons, nullptr);
    auto tips = std::make_unique<SCallBackTips>();
    tips->m_nUserID = 4;
    tips->m_nUserData[2] = 9;
    tips->m_nUserEx[1] = 3;
    auto make = [&](void* owner) { return icons->CreatePic(owner, uitest::kTex8, &mng, 0, 0, 4, 4, 8, 8, 0); };
    tips->m_dwIconPic = make(tips.get());
    tips->m_Lines[3].dwPic = make(tips.get());
    tips->m_ExLines[47].dwPic = make(tips.get());
    UI_ITEM_TOOTIPS_DESC* companion = tips->m_pCompareTips;
    companion->m_bPosLocked = 1;
    companion->m_Lines[0].dwPic = make(companion);
    const DWORD ids[] = {tips->m_dwIconPic, tips->m_Lines[3].dwPic, tips->m_ExLines[47].dwPic,
                         companion->m_Lines[0].dwPic};
    int foreign = 0;
    const DWORD kept = make(&foreign);
    tips->ClearUserData();
    EXPECT_EQ(tips->m_nUserID, -1);
    EXPECT_EQ(tips->m_nUserData[2], -1);
    EXPECT_EQ(tips->m_nUserEx[1], 0);
    EXPECT_EQ(tips->m_byUser[0], 255);
    EXPECT_EQ(tips->m_dwIconPic, 0u);
    EXPECT_EQ(tips->m_Lines[3].dwPic, 0u);
    EXPECT_EQ(companion->m_Lines[0].dwPic, 0u);
    for (DWORD id : ids) EXPECT_EQ(icons->IsValid(id), 0) << id;
    EXPECT_EQ(icons->IsValid(kept, &foreign), 1);
    DWORD k = kept;
    icons->DeletePic(&foreign, k);
}
}  // namespace

// A line's colour codes colour the words after them and never show as characters, in the description's own box and
// in the tooltip window alike: the coded line draws the letters of the plain one at the same places, some in red.
TEST_F(ItemTips, ColourCodesColourTheirWordsAndNeverShow)
{
    CUICtrlItemTootips wnd;
    wnd.InitCtrl(nullptr, 0, 0);
    CUICore::s_info.x = 300;
    CUICore::s_info.y = 300;
    const auto draw = [&](const char16_t* text, bool window)
    {
        UI_ITEM_TOOTIPS_DESC d;
        d.AddSingleString(text, -1, 0xFFFFFFFFu, 0, 0, 0, 0);
        d.m_ePosType = static_cast<ENUM_TOOTIPS_POS_TYPE>(3);
        Clear();
        if (window)
        {
            wnd.AttachTootips(&d);
            wnd.Render(0, 0);
            wnd.AttachTootips(nullptr);
        }
        else
            d.Render(100, 100);
        return Pixels();
    };
    for (const bool window : {false, true})
    {
        const std::vector<uint32_t> plain = draw(u"Key: 1,F1", window);
        const std::vector<uint32_t> coded = draw(u"Key: &1021&199,&102F1&199", window);
        const auto light = [](uint32_t c) { return (c >> 16 & 0xFF) > 200; };
        int letters = 0, moved = 0, red = 0;
        for (size_t i = 0; i < plain.size(); ++i)
        {
            letters += light(plain[i]);
            moved += light(plain[i]) != light(coded[i]);
            red += kvtest::ColorNear(coded[i], 0xFFFF0000u, 40) && !kvtest::ColorNear(plain[i], 0xFFFF0000u, 40);
        }
        EXPECT_GT(letters, 40) << window;
        EXPECT_EQ(moved, 0) << window;
        EXPECT_GT(red, 10) << window;
    }
}
