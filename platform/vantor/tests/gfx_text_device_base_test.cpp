#include <gtest/gtest.h>

#include <list>
#include <string>

#include "testing/d3d8/pixel_device.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/Vantor.h"

namespace
{
class GfxTextLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(font.CreateFromFile(nullptr, 24), S_OK) << font.GetLastError();
        ASSERT_EQ(text.Create(dev.Device(), &font, 64, 0, 21, 3200), S_OK);
        w = font.GetCxFont(u'中', kGfxCharWidthGap);  // a character's width in a line
        ASSERT_GT(w, 10);
    }
    int Lines(const std::u16string& s, int width)
    {
        DWORD lines = 12345;
        const int n = text.GetLines(s.c_str(), -1, width, &lines);
        EXPECT_EQ(DWORD(n), lines);
        return n;
    }

    kvtest::PixelDevice dev{8, 8};
    CGfxFont font;
    CGfxTextDevice3D text;
    int w = 0;
};
}  // namespace

TEST_F(GfxTextLayoutTest, GetLinesCountsWrappedLines)
{
    SGfxTextAttri3D* a = text.GetAttrib();
    a->dwFormat = kGfxTextWrap;
    a->nCharGap = 2;
    const int step = w + 2;
    const std::u16string five = u"中中中中中";
    struct Case
    {
        int width, lines;
    } cases[] = {{0, 1}, {4 * step + w, 1}, {4 * step + w - 1, 2}, {3 * step, 2}, {2 * step, 3}, {1, 5}};
    for (const Case& c : cases) EXPECT_EQ(Lines(five, c.width), c.lines) << c.width;
    EXPECT_EQ(Lines(u"中\n中", 1000), 2);
    EXPECT_EQ(Lines(u"", 1000), 0);
    // Without the wrap bit the width does not break lines.
    a->dwFormat = kGfxTextPixelAligned;
    EXPECT_EQ(Lines(five, 1), 1);
    a->dwFormat = kGfxTextOneLine | kGfxTextPixelAligned;
    EXPECT_EQ(Lines(u"中\n中", 1000), 1);
    // Bad input fails.
    DWORD lines = 0;
    EXPECT_LT(text.GetLines(nullptr, -1, 100, &lines), 0);
    EXPECT_LT(text.GetLines(u"中", -2, 100, &lines), 0);
    CGfxTextDevice3D unbuilt;
    EXPECT_LT(unbuilt.GetLines(u"中", -1, 100, &lines), 0);
}

TEST_F(GfxTextLayoutTest, CalcAllInfoReportsLinkPiecesAndSpaces)
{
    SGfxTextAttri3D* a = text.GetAttrib();
    a->dwFormat = 0x388;
    a->nCharGap = 2;
    const int step = w + 2;
    // One character, link 7 of three characters, a space 20 x 18 for picture 42.
    const std::u16string s = u"中&<0007中中中&>&30200180042中";
    DWORD lines = 0;
    int height = 0;
    std::list<SGfxTextHyperlinkInfo> links;
    std::list<SGfxTextSpaceInfo> spaces;
    ASSERT_EQ(text.CalcAllInfo_Lines(s.c_str(), -1, 5, 7, 3 * step, &lines, &links, &spaces, &height), 2);
    EXPECT_EQ(lines, 2u);
    EXPECT_EQ(height, 48);
    // The link wraps after its second character: two pieces of the same id, each with its
    // own part of the link's text (after the "&<" code, up to the "&>").
    ASSERT_EQ(links.size(), 2u);
    const SGfxTextHyperlinkInfo& first = links.front();
    const SGfxTextHyperlinkInfo& second = links.back();
    EXPECT_EQ(first.left, 5 + step);
    EXPECT_EQ(first.right, 5 + 2 * step + w);
    EXPECT_EQ(first.top, 7);
    EXPECT_EQ(first.bottom, 7 + 24);
    EXPECT_EQ(second.left, 5);
    EXPECT_EQ(second.right, 5 + w);
    EXPECT_EQ(second.top, 7 + 24);
    for (const auto& l : links) EXPECT_EQ(l.dwLinkID, 7u);
    EXPECT_EQ(first.dwRange & 0xFFFF, 7u);
    EXPECT_EQ(first.dwRange >> 16, 2u);
    EXPECT_EQ(second.dwRange & 0xFFFF, 9u);
    EXPECT_EQ(second.dwRange >> 16, 1u);
    ASSERT_EQ(spaces.size(), 1u);
    const SGfxTextSpaceInfo& sp = spaces.front();
    EXPECT_EQ(sp.left, 5 + step);
    EXPECT_EQ(sp.top, 7 + 24);
    EXPECT_EQ(sp.right, 5 + step + 20);
    EXPECT_EQ(sp.bottom, 7 + 24 + 18);
    EXPECT_EQ(sp.dwGfxID, 42u);

    // Digits 0012 and four letters on one line: id 12, first index 6, count 4; a link left
    // open runs to the end of the text.
    const struct
    {
        std::u16string text;
        uint32_t id, first, count;
    } oneLine[] = {{u"&<0012abcd&>", 12, 6, 4}, {u"x&<0003ab&>y", 3, 7, 2}, {u"&<0005abc", 5, 6, 3}};
    for (const auto& c : oneLine)
    {
        links.clear();
        ASSERT_EQ(text.CalcAllInfo_Lines(c.text.c_str(), -1, 0, 0, 1000, &lines, &links, nullptr), 1);
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links.front().dwLinkID, c.id);
        EXPECT_EQ(links.front().dwRange & 0xFFFF, c.first);
        EXPECT_EQ(links.front().dwRange >> 16, c.count);
    }

    // Without the link and space bits the codes are characters; with 8 only the count.
    a->dwFormat = kGfxTextWrap;
    links.clear(), spaces.clear();
    EXPECT_GT(text.CalcAllInfo_Lines(s.c_str(), -1, 0, 0, 3 * step, &lines, &links, &spaces), 2);
    EXPECT_TRUE(links.empty());
    EXPECT_TRUE(spaces.empty());
}

TEST_F(GfxTextLayoutTest, MarkupCodesTakeNoWidthAndAmpersandPairsOne)
{
    SGfxTextAttri3D* a = text.GetAttrib();
    auto width = [&](const std::u16string& s)
    {
        int widest = -1;
        DWORD lines = 0;
        text.CalcAllInfo_Lines(s.c_str(), -1, 0, 0, 0, &lines, nullptr, nullptr, nullptr, &widest);
        return widest;
    };
    a->dwFormat = 0x80 | kGfxTextPixelAligned;
    const int plain = width(u"a&b");
    EXPECT_EQ(width(u"a&&b"), plain);
    EXPECT_EQ(width(u"&102a&199&2255000000&b&005"), plain);
    EXPECT_EQ(width(u"&5123456789a&b"), plain);
    // A code short of digits is text.
    EXPECT_GT(width(u"&1a&b"), plain);
    // Markup off: every character counts; the colour-code switch turns it on.
    a->dwFormat = kGfxTextPixelAligned;
    EXPECT_GT(width(u"a&&b"), plain);
    a->bColorCtrl = 1;
    EXPECT_EQ(width(u"a&&b"), plain);
}

TEST(GfxTextMarkup, CharColorsAndSpaceCodes)
{
    EXPECT_EQ(Vantor_GetCharColorByIndex(2), 0xFFFF0000u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Vantor_GetCharColorByIndex(i) >> 24, 0xFFu) << i;
    EXPECT_EQ(Vantor_GetCharColorByIndex(16), 0u);
    EXPECT_EQ(Vantor_GetCharColorByIndex(-1), 0u);
    int wd = 0, ht = 0;
    DWORD id = 0;
    EXPECT_TRUE(Vantor_ReadTextSpace(u"&30201800042", &wd, &ht, &id));
    EXPECT_EQ(wd, 20);
    EXPECT_EQ(ht, 180);
    EXPECT_EQ(id, 42u);
    EXPECT_TRUE(Vantor_ReadTextSpace(u"&30080160000", &wd, &ht, nullptr));
    EXPECT_EQ(wd, 8);
    for (const char16_t* bad : {u"&3008016000", u"&2008016000x", u"&3a080160000", u""})
        EXPECT_FALSE(Vantor_ReadTextSpace(bad, &wd, &ht, &id)) << std::u16string(bad).size();
    EXPECT_FALSE(Vantor_ReadTextSpace(nullptr, &wd, &ht, &id));
}

// A Latin word that would cross the wrap edge moves to the next line whole; a word at a line's
// start, one of 40 characters or more and Chinese text break where the line ends.
TEST_F(GfxTextLayoutTest, LatinWordsWrapWhole)
{
    SGfxTextAttri3D* a = text.GetAttrib();
    a->dwFormat = kGfxTextWrap | kGfxTextHyperlink;
    a->nCharGap = 0;
    auto widthOf = [&](const std::u16string& s)
    {
        int sum = 0;
        for (char16_t c : s) sum += font.GetCxFont(c, kGfxCharWidthGap);
        return sum;
    };
    // The text of the first line: the first piece of a link around the whole text.
    auto firstLine = [&](const std::u16string& s, int width)
    {
        const std::u16string linked = u"&<0001" + s + u"&>";
        std::list<SGfxTextHyperlinkInfo> links;
        DWORD lines = 0;
        text.CalcAllInfo_Lines(linked.c_str(), -1, 0, 0, width, &lines, &links, nullptr);
        return links.empty() ? std::u16string()
                             : linked.substr(links.front().dwRange & 0xFFFF, links.front().dwRange >> 16);
    };
    const std::u16string longWord(45, u'm');
    const struct
    {
        std::u16string text, room, first;
    } cases[] = {
        {u"Quit the game?", u"Quit the ga", u"Quit the "},
        {u"a " + longWord, u"a mmm", u"a mmm"},
        {u"game", u"ga", u"ga"},
        {u"中中game", u"中中ga", u"中中"},
        {u"中中中中", u"中中", u"中中"},
    };
    for (const auto& c : cases) EXPECT_EQ(firstLine(c.text, widthOf(c.room)), c.first) << widthOf(c.room);
    EXPECT_EQ(Lines(u"Quit the game?", widthOf(u"Quit the ga")), 2);
}
