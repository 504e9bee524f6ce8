#include "quillet/Convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/bytes.h"
#include "win32/crt.h"

namespace
{
// Narrow literals are compiled as GBK.
const char kGbk[] = "中文测试";
constexpr char16_t kCanary16 = 0xCCCC;
constexpr char kCanary8 = '\x5A';

TEST(Convert, GbkAndUtf16RoundTrip)
{
    ASSERT_EQ(kvtest::Hex(kGbk, 8), "d6 d0 ce c4 b2 e2 ca d4");
    char16_t wide[16];
    EXPECT_EQ(Quillet_MbcsToWcs(kGbk, wide, 16), 5);
    EXPECT_EQ(std::u16string(wide), u"中文测试");

    char back[16];
    EXPECT_EQ(Quillet_WcsToMbcs(wide, back, 16), 8);
    EXPECT_STREQ(back, kGbk);

    // No destination: the needed size (units with terminator, bytes without).
    EXPECT_EQ(Quillet_MbcsToWcs(kGbk, nullptr, 0), 5);
    EXPECT_EQ(Quillet_WcsToMbcs(u"中文测试", nullptr, 0), 8);
    EXPECT_EQ(Quillet_WcsToMbcs(u"", nullptr, 0), 0);

    // 0x80 is the euro sign in code page 936, whatever the locale.
    EXPECT_EQ(quillet::GbkToUtf16("\x80"), u"\u20AC");
    const std::string utf8 = quillet::Utf16ToUtf8(u"中文");
    EXPECT_EQ(kvtest::Hex(utf8.data(), utf8.size()), "e4 b8 ad e6 96 87");
    EXPECT_EQ(quillet::Utf8ToUtf16(utf8), u"中文");
}

TEST(Convert, ArrayDestinationTakesItsExtentForSizeZero)
{
    char16_t wide[4];
    EXPECT_EQ(Quillet_MbcsToWcs("abcdef", wide, 0), 4);
    EXPECT_EQ(std::u16string(wide), u"abc");
    char narrow[3];
    EXPECT_EQ(Quillet_WcsToMbcs(u"xyz", narrow, 0), 2);
    EXPECT_STREQ(narrow, "xy");
    EXPECT_EQ(Quillet_WcsToMbcs(u"xyz", narrow, 100), 2);  // never beyond the array
    EXPECT_STREQ(narrow, "xy");

    // A pointer with size 0 only measures and writes nothing.
    char16_t* p = wide;
    wide[0] = kCanary16;
    EXPECT_EQ(Quillet_MbcsToWcs("abcdef", p, 0), 7);
    EXPECT_EQ(wide[0], kCanary16);
}

TEST(Convert, TooSmallDestinationsKeepWholeCharactersAndNeverOverrun)
{
    // u"a中b" is 61 | d6 d0 | 62 in GBK.
    const struct
    {
        uint32_t size;
        const char* bytes;
    } narrowCases[] = {{1, ""}, {2, "a"}, {3, "a"}, {4, "a\xD6\xD0"}, {5, "a\xD6\xD0\x62"}};
    for (const auto& c : narrowCases)
    {
        char buf[8];
        std::memset(buf, kCanary8, sizeof buf);
        const int n = Quillet_WcsToMbcs(u"a中b", static_cast<char*>(buf), c.size);
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.bytes))) << "size " << c.size;
        EXPECT_STREQ(buf, c.bytes) << "size " << c.size;
        for (size_t i = c.size; i < sizeof buf; ++i) EXPECT_EQ(buf[i], kCanary8) << "size " << c.size;
    }

    const struct
    {
        const char* gbk;
        uint32_t size;
        std::u16string expected;
    } wideCases[] = {
        {kGbk, 1, u""},
        {kGbk, 3, u"中文"},
        {"\xD6\xD0\xCE", 8, u"中\uFFFD"},  // trail byte cut off at the end of the input
        {"\xD6\xD0\xCE", 2, u"中"},
        {"\xD6", 1, u""},
        {"a\xFF\x62", 8, u"a\uFFFDb"},
    };
    for (const auto& c : wideCases)
    {
        char16_t buf[8];
        std::fill(std::begin(buf), std::end(buf), kCanary16);
        const int n = Quillet_MbcsToWcs(c.gbk, static_cast<char16_t*>(buf), c.size);
        EXPECT_EQ(n, static_cast<int>(c.expected.size() + 1)) << "size " << c.size;
        EXPECT_EQ(std::u16string(buf), c.expected) << "size " << c.size;
        for (size_t i = c.size; i < 8; ++i) EXPECT_EQ(buf[i], kCanary16) << "size " << c.size;
    }
}

TEST(Convert, UnconvertibleTextAndNullInput)
{
    // Outside GBK (an emoji as one surrogate pair) and an unpaired surrogate each become one '?'.
    EXPECT_EQ(quillet::Utf16ToGbk(u"a\U0001F600b"), "a?b");
    EXPECT_EQ(quillet::Utf16ToGbk(std::u16string{u'x', char16_t(0xD800), u'y'}), "x?y");

    char narrow[4] = "zz";
    EXPECT_EQ(Quillet_WcsToMbcs(nullptr, narrow, 4), 0);
    EXPECT_STREQ(narrow, "");
    char16_t wide[4] = u"zz";
    EXPECT_EQ(Quillet_MbcsToWcs(nullptr, wide, 4), 0);
    EXPECT_EQ(wide[0], 0);

    std::u16string out = u"kept";
    EXPECT_FALSE(quillet::Utf8ToUtf16Strict("a\xC3", out));
    EXPECT_FALSE(quillet::GbkToUtf16Strict("\xD6", out));
    EXPECT_EQ(out, u"kept");
}

TEST(Convert, WideFormattingTakesGbkTextThroughThisLayer)
{
    char16_t buf[32];
    ASSERT_EQ(_snwprintf(buf, 32, u"%S|%s", "\xD6\xD0\xCE\xC4", u"ok"), 5);
    EXPECT_EQ(std::u16string(buf), u"\u4E2D\u6587|ok");
}
}  // namespace
