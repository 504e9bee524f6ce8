#include "win32/crt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::vector<int> Draw(int n)
{
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(msvc_rand());
    return values;
}

TEST(CrtRand, WindowsSequenceWithSeedPerThread)
{
    const std::vector<int> fromOne{41, 18467, 6334, 26500, 19169};
    std::vector<int> fresh;
    std::thread([&] { fresh = Draw(5); }).join();  // a new thread starts at seed 1
    EXPECT_EQ(fresh, fromOne);

    msvc_srand(1);
    EXPECT_EQ(Draw(5), fromOne);
    msvc_srand(12345);
    const std::vector<int> seeded = Draw(3);
    std::thread(
        [&]
        {
            msvc_srand(99);
            Draw(10);
        })
        .join();
    msvc_srand(12345);
    EXPECT_EQ(Draw(3), seeded);  // other threads leave this thread's seed alone

    msvc_srand(0);
    EXPECT_EQ(msvc_rand(), 38);  // (2531011 >> 16) & 0x7FFF
    for (int v : Draw(1000))
    {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, MSVC_RAND_MAX);
    }
}

TEST(CrtString, CaseInsensitiveComparesFoldAsciiOnly)
{
    EXPECT_EQ(_stricmp("Item.bin", "ITEM.BIN"), 0);
    EXPECT_LT(_stricmp("a", "B"), 0);
    EXPECT_LT(_stricmp("_", "a"), 0);  // folds to lower case, as the Windows run-time
    EXPECT_GT(_stricmp("abc", "ab"), 0);
    EXPECT_GT(_stricmp("\xC0", "a"), 0);             // bytes above 0x7F compare unsigned
    EXPECT_NE(_stricmp("\x81\x41", "\x81\x61"), 0);  // two different double-byte characters
    EXPECT_EQ(_stricmp("数据A", "数据a"), 0);
    EXPECT_EQ(_strnicmp("abcX", "ABCy", 3), 0);
    EXPECT_NE(_strnicmp("abcX", "ABCy", 4), 0);
}

TEST(CrtString, SnprintfLeavesNoTerminatorWhenTheTextFillsTheBuffer)
{
    char buffer[10];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(_snprintf(buffer, 8, "%s", "abc"), 3);
    EXPECT_STREQ(buffer, "abc");

    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(_snprintf(buffer, 8, "%s%d", "abcdef", 12), 8);
    EXPECT_EQ(std::string(buffer, 10), "abcdef12##");

    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(_snprintf(buffer, 8, "%d", 1234567890), -1);
    EXPECT_EQ(std::string(buffer, 10), "12345678##");
    EXPECT_EQ(_snprintf(buffer, 0, "%s", "x"), -1);
}

TEST(CrtString, NumbersAndCase)
{
    char buffer[80];
    EXPECT_STREQ(_itoa(-123, buffer, 10), "-123");
    EXPECT_STREQ(_itoa(-1, buffer, 16), "ffffffff");
    EXPECT_STREQ(_itoa(255, buffer, 2), "11111111");
    EXPECT_STREQ(_itoa(5, buffer, 1), "");
    EXPECT_STREQ(_ultoa(0, buffer, 36), "0");
    EXPECT_STREQ(_ultoa(35, buffer, 36), "z");
    EXPECT_STREQ(_i64toa(std::numeric_limits<int64_t>::min(), buffer, 10), "-9223372036854775808");
    EXPECT_STREQ(_ui64toa(std::numeric_limits<uint64_t>::max(), buffer, 16), "ffffffffffffffff");

    EXPECT_EQ(_atoi64(" \t-42x"), -42);
    EXPECT_EQ(_atoi64("+7"), 7);
    EXPECT_EQ(_atoi64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(_atoi64("99999999999999999999"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(_atoi64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(_atoi64("-99999999999999999999"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(_atoi64("abc"), 0);
    EXPECT_EQ(_atoi64(nullptr), 0);

    char text[] = "Item.BIN \x81\x41Z";
    EXPECT_STREQ(_strlwr(text), "item.bin \x81\x41z");
    EXPECT_STREQ(_strupr(text), "ITEM.BIN \x81\x41Z");
}

TEST(CrtWide, WtoiAndWcstodReadAsTheWindowsRunTime)
{
    struct Case
    {
        const char16_t* text;
        int value;
    } cases[] = {{u"-12x", -12}, {u"  +42", 42}, {u"abc", 0}, {u"99999999999", INT_MAX}, {u"-99999999999", INT_MIN},
                 {u"", 0},       {nullptr, 0}};
    for (const Case& c : cases) EXPECT_EQ(_wtoi(c.text), c.value);

    const char16_t* text = u" 2.5e2rest";
    char16_t* end = nullptr;
    EXPECT_DOUBLE_EQ(wcstod(text, &end), 250.0);
    EXPECT_EQ(end, text + 6);
    const char16_t* none = u"\u4E2D1";
    EXPECT_EQ(wcstod(none, &end), 0.0);
    EXPECT_EQ(end, none);
}

TEST(CrtWide, FormatterUsesTheWidePrintfMeaningOfStrings)
{
    char16_t buf[64];
    EXPECT_EQ(_snwprintf(buf, 64, u"\"%s\" = \"%S\"\n", u"name", "value"), 17);
    EXPECT_EQ(std::u16string(buf), u"\"name\" = \"value\"\n");
    _snwprintf(buf, 64, u"[%5s|%-4hs|%.2ls|%c%C]", u"ab", "cd", u"xyz", u'\u4E2D', 'k');
    EXPECT_EQ(std::u16string(buf), u"[   ab|cd  |xy|\u4E2Dk]");
    _snwprintf(buf, 64, u"%d %u %ld %I64d %05.1f %x %s", -3, 7u, LONG(-8), int64_t(1) << 40, 2.25, 255u,
               static_cast<const char16_t*>(nullptr));
    EXPECT_EQ(std::u16string(buf), u"-3 7 -8 1099511627776 002.2 ff (null)");
    _snwprintf(buf, 64, u"%.*s|%*d|", -1, u"abc", -4, 7);  // negative star: no precision, left-aligned width
    EXPECT_EQ(std::u16string(buf), u"abc|7   |");

    char16_t small[4];
    EXPECT_EQ(_snwprintf(small, 4, u"%s", u"abcd"), 4);  // fills exactly: no terminator
    EXPECT_EQ(std::u16string(small, 4), u"abcd");
    EXPECT_EQ(_snwprintf(small, 4, u"%s", u"abcde"), -1);
    EXPECT_EQ(_snwprintf(nullptr, 0, u"%d", 12345), 5);
}
}  // namespace
