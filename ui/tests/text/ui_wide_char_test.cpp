#include "ui/text/UIWideChar.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(UIWideChar, CountsCharactersInARange)
{
    EXPECT_EQ(wccountChar(u"banana", u'a', 0, 3), 2);
    EXPECT_EQ(wccountChar(u"banana", u'a', -9, 5), 3);
    EXPECT_EQ(wccountChar(u"banana", u'a', 4, 3), 0);
    EXPECT_EQ(wccountChar(nullptr, u'a', 0, 3), 0);
}

TEST(UIWideChar, DeletesAnsiCharactersInPlace)
{
    char16_t mixed[] = u"a\u4E2D\u0080b\u6587";
    EXPECT_EQ(wcDelANSI_Char(mixed), 2);
    EXPECT_EQ(std::u16string(mixed), u"\u4E2D\u6587");
    char16_t ascii[] = u"abc";
    EXPECT_EQ(wcDelANSI_Char(ascii), 0);
    EXPECT_EQ(ascii[0], 0);
    EXPECT_EQ(wcDelANSI_Char(nullptr), 0);
}

TEST(UIWideChar, FoldsAsciiLettersOnly)
{
    const struct
    {
        char16_t a, b;
        int same;
    } cases[] = {{u'A', u'a', 1}, {u'a', u'A', 1}, {u'z', u'z', 1}, {0x40, 0x60, 0},
                 {0x60, 0x40, 0}, {u'Z', u'z', 1}, {u'[', u'{', 0}, {u'a', u'b', 0}};
    for (const auto& c : cases) EXPECT_EQ(wcIsSafeNoCase(c.a, c.b), c.same) << int(c.a) << " " << int(c.b);
}
}  // namespace
