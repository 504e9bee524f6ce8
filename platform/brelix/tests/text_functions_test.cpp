#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "brelix/BXCutString.h"
#include "brelix/BXSafeStr.h"
#include "brelix/KVWideStr.h"

namespace
{
struct SafeCase
{
    const char* before;  // destination text before the call, or null for untouched
    uint32_t capacity;
    const char* src;
    const char* after;  // null: nothing may be written at all
};

// Every case runs on a 16-byte buffer of 'X': bytes from the capacity on must stay 'X'.
void CheckSafe(bool append, const SafeCase& c)
{
    char buf[16];
    std::memset(buf, 'X', sizeof buf);
    if (c.before) std::memcpy(buf, c.before, std::strlen(c.before) + 1);
    uint32_t n = append ? BX_SafeStrCat(buf, c.capacity, c.src) : BX_SafeStrCpy(buf, c.capacity, c.src);
    SCOPED_TRACE(std::string(append ? "cat " : "cpy ") + (c.src ? c.src : "(null)") + " cap " +
                 std::to_string(c.capacity));
    size_t from = c.capacity;
    if (c.before && std::strlen(c.before) + 1 > from) from = std::strlen(c.before) + 1;
    for (size_t i = from; i < sizeof buf; ++i) ASSERT_EQ(buf[i], 'X') << "byte " << i;
    if (!c.after)
    {
        EXPECT_EQ(n, 0u);
        if (c.before)
            EXPECT_STREQ(buf, c.before);
        else
            EXPECT_EQ(buf[0], 'X');
        return;
    }
    EXPECT_STREQ(buf, c.after);
    EXPECT_EQ(n, std::strlen(c.after));
}

TEST(SafeStr, CopyAndAppendKeepWithinCapacityAndTerminate)
{
    const SafeCase copies[] = {
        {nullptr, 0, "abc", nullptr}, {nullptr, 1, "abc", ""},   {nullptr, 3, "abc", "ab"},
        {nullptr, 4, "abc", "abc"},   {nullptr, 8, nullptr, ""}, {nullptr, 8, "", ""},
    };
    for (const auto& c : copies) CheckSafe(false, c);

    const SafeCase appends[] = {
        {"ab", 0, "cd", nullptr}, {"ab", 3, "cd", "ab"},    {"ab", 4, "cd", "abc"},
        {"ab", 8, "cd", "abcd"},  {"ab", 8, nullptr, "ab"},
    };
    for (const auto& c : appends) CheckSafe(true, c);

    // A destination without a terminator inside the capacity is cut, not overrun.
    char full[6] = {'a', 'b', 'c', 'd', 'X', 'X'};
    EXPECT_EQ(BX_SafeStrCat(full, 4, "zz"), 3u);
    EXPECT_STREQ(full, "abc");
    EXPECT_EQ(full[4], 'X');
}

TEST(SafeStr, WideFormsCountUtf16Units)
{
    char16_t buf[6];
    std::fill(std::begin(buf), std::end(buf), u'X');
    EXPECT_EQ(BX_SafeStrCpyW(buf, 3, u"中文字"), 2u);
    EXPECT_EQ(KV_wcscmp(buf, u"中文"), 0);
    EXPECT_EQ(buf[3], u'X');
    EXPECT_EQ(BX_SafeStrCatW(buf, 5, u"测试吗"), 4u);
    EXPECT_EQ(KV_wcscmp(buf, u"中文测试"), 0);
    EXPECT_EQ(buf[5], u'X');
    EXPECT_EQ(BX_SafeStrCpyW(buf, 0, u"a"), 0u);
    EXPECT_EQ(buf[0], u'中');

    EXPECT_EQ(KV_wcslen(u"中文"), 2u);
    EXPECT_EQ(KV_wcslen(nullptr), 0u);
    EXPECT_EQ(KV_wcsnlen(u"abcdef", 3), 3u);
    EXPECT_EQ(KV_wcscmp(nullptr, u""), 0);
    EXPECT_LT(KV_wcscmp(u"a", u"\xFFFF"), 0);  // units order unsigned
    EXPECT_GT(KV_wcscmp(u"ab", u"a"), 0);
    EXPECT_EQ(KV_wcsicmp(u"Help", u"hELP"), 0);
    EXPECT_NE(KV_wcsicmp(u"Help", u"hELPs"), 0);
    char16_t copy[4];
    EXPECT_EQ(KV_wcscmp(KV_wcscpy(copy, u"中a"), u"中a"), 0);
}

TEST(CutString, FieldsAndRest)
{
    struct Case
    {
        const char* text;
        int index;
        int size;
        int found;
        const char* field;
        int restFound;
        const char* rest;
    };
    const Case cases[] = {
        {"@ cmd a  b", 0, 64, 1, "@", 1, "cmd a  b"},
        {"@ cmd a  b", 1, 64, 1, "cmd", 1, "a  b"},
        {"@ cmd a  b", 3, 64, 1, "b", 0, ""},
        {"@ cmd a  b", 4, 64, 0, "", 0, ""},
        {"  lead", 0, 64, 1, "lead", 0, ""},
        {"additem 100 ", 1, 64, 1, "100", 0, ""},
        {"abcdef ghij", 0, 4, 1, "abc", 1, "ghi"},  // cut to size - 1
        {"", 0, 64, 0, "", 0, ""},
        {nullptr, 0, 64, 0, "", 0, ""},
        {"a b", -1, 64, 0, "", 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + " #" + std::to_string(c.index));
        char out[65];  // one byte behind the largest size, to see it stay untouched
        std::memset(out, 'X', sizeof out);
        EXPECT_EQ(CutString(c.text, out, c.size, c.index, ' '), c.found);
        EXPECT_STREQ(out, c.field);
        EXPECT_EQ(out[c.size], 'X');
        std::memset(out, 'X', sizeof out);
        EXPECT_EQ(CutStringGetRemain(c.text, out, c.size, c.index, ' '), c.restFound);
        EXPECT_STREQ(out, c.rest);
        EXPECT_EQ(out[c.size], 'X');
    }

    // A size of 0 writes nothing.
    char one = 'X';
    EXPECT_EQ(CutString("a", &one, 0, 0, ' '), 1);
    EXPECT_EQ(one, 'X');

    // The second byte of a GBK character (0x5C here) is not a separator.
    char out[16];
    EXPECT_EQ(CutString("\xD3\x5C\\b", out, sizeof out, 0, '\\'), 1);
    EXPECT_STREQ(out, "\xD3\x5C");
    EXPECT_EQ(CutString("\xD3\x5C\\b", out, sizeof out, 1, '\\'), 1);
    EXPECT_STREQ(out, "b");

    EXPECT_EQ(GetSegmentCount("  a  b ", ' '), 2);
    EXPECT_EQ(GetSegmentCount("", ' '), 0);
    EXPECT_EQ(GetSegmentCount(nullptr, ' '), 0);
    // Table rows count empty fields; a GBK trail byte is no separator.
    EXPECT_EQ(GetSegmentCountTable("a,,b,", ','), 4);
    EXPECT_EQ(GetSegmentCountTable(" a  b ", ' '), 5);
    EXPECT_EQ(GetSegmentCountTable("\xD3\x5C\\b", '\\'), 2);
    EXPECT_EQ(GetSegmentCountTable("x", ','), 1);
    EXPECT_EQ(GetSegmentCountTable("", ','), 0);
    EXPECT_EQ(GetSegmentCountTable(nullptr, ','), 0);
}

TEST(StrCompare, MatchesIgnoringAsciiCaseOnly)
{
    EXPECT_EQ(StrCompare("AnExcuse", "anexcuse"), 0);
    EXPECT_EQ(StrCompare(nullptr, ""), 0);
    EXPECT_LT(StrCompare("abc", "abd"), 0);
    EXPECT_GT(StrCompare("abc", "ab"), 0);
    EXPECT_LT(StrCompare("a", "\xB1"), 0);  // bytes order unsigned
    // Two GBK characters that differ only in a second byte that looks like a letter.
    EXPECT_NE(StrCompare("\x81\x41", "\x81\x61"), 0);
    EXPECT_EQ(StrCompare("中文A", "中文a"), 0);
}
}  // namespace
