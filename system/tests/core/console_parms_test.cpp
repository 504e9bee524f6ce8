#include "system/core/ConsoleParms.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(ConsoleParms, TokensAreRunsAndQuotedTokensRunToTheNextMark)
{
    CConsoleParms blanks(u"  ab   cd  ");
    EXPECT_EQ(blanks.NumTokens(), 2);
    CConsoleParms empty(u"");
    EXPECT_EQ(empty.NumTokens(), 1);
    CConsoleParms spaces(u"    ");
    EXPECT_EQ(spaces.NumTokens(), 1);

    CConsoleParms quoted(u"one \"two three\"");
    EXPECT_EQ(quoted.NumTokens(), 3);  // the marks are not honoured when counting
    char16_t buf[32];
    const struct
    {
        int index;
        const char16_t* want;
    } cases[] = {{0, u"one"}, {1, u"two three"}, {2, u"three\""}, {3, u""}, {-1, u""}};
    for (const auto& c : cases)
    {
        ASSERT_EQ(quoted.StringTok(c.index, buf, 32), buf);
        EXPECT_EQ(std::u16string(buf), c.want) << c.index;
    }
    // An unclosed mark runs to the end; the capacity bounds the copy.
    CConsoleParms open(u"a \"bc d");
    EXPECT_EQ(std::u16string(open.StringTok(1, buf, 32)), u"bc d");
    EXPECT_EQ(std::u16string(open.StringTok(1, buf, 3)), u"bc");
    EXPECT_EQ(open.StringTok(1, nullptr, 3), nullptr);
    EXPECT_EQ(open.StringTok(1, buf, 0), nullptr);

    // Another separator.
    CConsoleParms commas(u"1,,22,x");
    EXPECT_EQ(commas.NumTokens(u','), 3);
    EXPECT_EQ(commas.IntTok(1, u','), 22);
}

TEST(ConsoleParms, NumbersNarrowTokensAndTheSharedBuffer)
{
    CConsoleParms line(u"set -17 0.5 名字 99999999999");
    EXPECT_EQ(line.IntTok(1), -17);
    EXPECT_EQ(line.FloatTok(2), 0.5f);
    EXPECT_EQ(line.IntTok(4), 2147483647);  // saturates
    EXPECT_EQ(line.IntTok(9), 0);
    char narrow[8];
    EXPECT_STREQ(line.StringTokA(3, narrow, sizeof(narrow)), "名字");
    EXPECT_STREQ(line.StringTokA(3, narrow, 3), "名");  // whole characters only
    EXPECT_STREQ(line.StringTokA(3, narrow, 2), "");
    EXPECT_STREQ(line.UnsafeStringTokA(0), "set");
    const char16_t* shared = line.UnsafeStringTok(1);
    EXPECT_EQ(std::u16string(shared), u"-17");
    line.UnsafeStringTok(0);
    EXPECT_EQ(std::u16string(shared), u"set");  // the same buffer

    // A token longer than the shared buffer is cut, never written past it.
    std::u16string longToken(5000, u'x');
    CConsoleParms big(longToken.c_str());
    EXPECT_EQ(std::u16string(big.UnsafeStringTok(0)).size(), 1023u);
    EXPECT_EQ(std::string(big.UnsafeStringTokA(0)).size(), 1023u);

    // Set forgets the count; copies are deep.
    CConsoleParms copy(line);
    line.Set(u"a b c d e");
    EXPECT_EQ(line.NumTokens(), 5);
    EXPECT_EQ(copy.NumTokens(), 5);
    copy = u"x";
    EXPECT_EQ(copy.NumTokens(), 1);
    EXPECT_EQ(std::u16string(line.GetText()), u"a b c d e");
}
}  // namespace
