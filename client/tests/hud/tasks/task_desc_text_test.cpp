#include <gtest/gtest.h>

#include <string>

#include "client/hud/tasks/TaskDescText.h"
#include "client/tests/support/hud_fixture.h"

namespace
{
STaskTextContext TaskContext()
{
    STaskTextContext c;
    c.playerName = u"Ann";
    c.currentScene = 7;
    c.itemCount = [](uint32_t id) { return id == 9 ? 3 : 0; };
    c.makeLink = [](int32_t map, int32_t, int32_t, const std::u16string& text)
    { return u"[" + std::u16string(1, static_cast<char16_t>(u'0' + map % 10)) + text + u"]"; };
    return c;
}

class TaskDescText : public hudtest::HudFixture
{
};

// "&001".."&016": numbers, or texts where the kind bit is set; parameter 10 is "&010"; more
// than 16 parameters replace nothing.
TEST_F(TaskDescText, ParametersByKind)
{
    LoadTexts({55});
    STaskUnit t;
    t.nValueCount = 10;
    t.nFirstValue = 1 << 1;
    t.nValues[0] = -4;
    t.nValues[1] = 55;
    t.nValues[9] = 12;
    std::u16string text = u"a&001 b&002 c&010 d&011";
    ASSERT_TRUE(ReplaceTaskParams(text, t));
    EXPECT_EQ(u"a-4 bT55 c12 d&011", text);
    t.nValueCount = 17;
    text = u"&001";
    EXPECT_FALSE(ReplaceTaskParams(text, t));
    EXPECT_EQ(u"&001", text);
}

// The markup: "$$", the removed cue words, the player's name, item counts, other words lose
// their "$", a lone "$" goes.
TEST_F(TaskDescText, Markup)
{
    STaskPositionBlock block;
    EXPECT_EQ(u"$ Ann has 3, 0 other? x",
              ExpandTaskMarkup(u"$$$TASKCUE $myname? has $CI9?, $CI8？ $other? $FLICKERx$END$", TaskContext(), block));
    EXPECT_EQ(0, block.nCount);
}

// Kind-14 tags become links (full-width brackets and commas too, "-" the current scene); other
// kinds, empty or overflowing numbers and unclosed tags stay as written; a 65th tag stays text.
TEST_F(TaskDescText, PositionTags)
{
    const STaskTextContext c = TaskContext();
    STaskPositionBlock block;
    EXPECT_EQ(u"[3Gate( 10 , 20 )] [7( 1 , 2 )]",
              ExpandTaskMarkup(u"&<0014Gate(3,10,20)&> &<0014（-1，1，2）&>", c, block));
    ASSERT_EQ(2, block.nCount);
    EXPECT_EQ(3, block.nMapID[0]);
    EXPECT_EQ(7, block.nMapID[1]);
    EXPECT_FLOAT_EQ(20.0f, block.fY[0]);
    const std::u16string kept[] = {u"&<0013A(1,2,3)&>", u"&<0014A(1,,3)&>", u"&<0014A(1,2,99999999999)&>",
                                   u"&<0014A(1,2,3&>",  u"&<0014A(1,2,3)",  u"&<0014A(1,2,3,4)&>"};
    for (const std::u16string& k : kept)
    {
        STaskPositionBlock none;
        EXPECT_EQ(k, ExpandTaskMarkup(k, c, none)) << std::string(k.begin(), k.end());
        EXPECT_EQ(0, none.nCount);
    }
    std::u16string many;
    for (int i = 0; i < 65; ++i) many += u"&<0014(1,2,3)&>";
    STaskPositionBlock full;
    const std::u16string out = ExpandTaskMarkup(many, c, full);
    EXPECT_EQ(64, full.nCount);
    EXPECT_NE(std::u16string::npos, out.find(u"&<0014(1,2,3)&>"));
    int32_t v = 0;
    EXPECT_TRUE(ParseTaskTagNumber(u"-2147483648", v));
    EXPECT_EQ(INT32_MIN, v);
    EXPECT_FALSE(ParseTaskTagNumber(u"2147483648", v));
    EXPECT_FALSE(ParseTaskTagNumber(u"-", v));
}

// The radar's scan reads "&<0014" tags only, skipping other characters before a number.
TEST_F(TaskDescText, ScanForTheRadar)
{
    STaskPositionBlock block;
    EXPECT_EQ(2,
              ScanTaskPositions(u"&<0014Gate(-1，5,6）&> &<0013(1,2,3)&> &<0014x(4,7,8)&> &<0014(1,,2)&>", 9, block));
    EXPECT_EQ(9, block.nMapID[0]);
    EXPECT_FLOAT_EQ(5.0f, block.fX[0]);
    EXPECT_EQ(4, block.nMapID[1]);
    EXPECT_FLOAT_EQ(8.0f, block.fY[1]);
}
}  // namespace
