#include <gtest/gtest.h>

#include <string>

#include "client/common/CheckedFormatW.h"
#include "testing/base/error_log_capture.h"

namespace
{
struct SCheckedFormatCase
{
    const char16_t* format;
    const char16_t* expected;
    bool reported;
};

std::string CheckedFormatName(const char16_t* format)
{
    std::string out;
    for (const char16_t* c = format; *c; ++c) out.push_back(static_cast<char>(*c));
    return out;
}
}  // namespace

// With the arguments (text "Atk", int 5, text "pts"): matching conversions print as the
// run-time does; a mismatch (its argument still used up), a missing argument, an unknown
// conversion or "%n" is left out, the rest of the text stays, and one report names the format.
TEST(CheckedFormatW, ChecksEachConversionAgainstItsArgument)
{
    const SCheckedFormatCase cases[] = {
        {u"%s +%d%% %s", u"Atk +5% pts", false},
        {u"%-4s|%3d|%.2s", u"Atk |  5|pt", false},
        {u"%s: %I64d / %s", u"Atk:  / pts", true},  // an int where a 64-bit value is wanted
        {u"%s %.2f %s", u"Atk  pts", true},         // an int where a real is wanted
        {u"%s%n%d", u"Atk5", true},                 // "%n" is never honoured
        {u"%y%s", u"Atk", true},                    // not a conversion: takes no argument
        {u"%s %d %s %d %S", u"Atk 5 pts  ", true},  // missing arguments read nothing
        {u"100%% %s%", u"100% Atk", true},          // a format that ends inside a conversion
    };
    for (const SCheckedFormatCase& c : cases)
    {
        kvtest::ErrorLogCapture capture;
        EXPECT_EQ(FormatCheckedW(c.format, {FmtText(u"Atk"), FmtInt(5), FmtText(u"pts")}), c.expected)
            << CheckedFormatName(c.format);
        EXPECT_EQ(capture.Lines().size(), c.reported ? 1u : 0u) << CheckedFormatName(c.format);
    }
}

TEST(CheckedFormatW, SixtyFourBitsRealsAndBuffers)
{
    kvtest::ErrorLogCapture capture;
    EXPECT_EQ(FormatCheckedW(u"exp: %I64d / %lld", {FmtInt64(5000000000LL), FmtInt64(-7)}), u"exp: 5000000000 / -7");
    EXPECT_EQ(FormatCheckedW(u"%.2f|%S|%hs", {FmtReal(12.345), FmtNarrow("ab"), FmtNarrow("c")}), u"12.35|ab|c");
    EXPECT_EQ(FormatCheckedW(nullptr, {FmtInt(1)}), u"");
    char16_t small[6];
    EXPECT_EQ(FormatCheckedW(small, 6, u"%d-%d", {FmtInt(123), FmtInt(456)}), 5u);
    EXPECT_EQ(std::u16string(small), u"123-4");
    EXPECT_EQ(capture.Lines().size(), 0u);
    EXPECT_EQ(FormatCheckedW(u"[%9999d]", {FmtInt(1)}), u"[]");  // widths beyond the limit are refused
    EXPECT_EQ(capture.Lines().size(), 1u);
}

// Broken and hostile formats print what they can, read no missing argument and report once.
TEST(CheckedFormatW, HostileFormatsReadNothingMissing)
{
    const char16_t* formats[] = {u"%",    u"%%%", u"%I6",
                                 u"%ll",  u"%l",  u"%-",
                                 u"%.",   u"%*d", u"%99999999999999999999d",
                                 u"%I64", u"%hn", u"%s%s%s%s%s%s%s%s"};
    for (const char16_t* format : formats)
    {
        kvtest::ErrorLogCapture capture;
        const std::u16string text = FormatCheckedW(format, {});
        EXPECT_LE(text.size(), 8u) << CheckedFormatName(format);
        EXPECT_EQ(capture.Lines().size(), 1u) << CheckedFormatName(format);
    }
}
